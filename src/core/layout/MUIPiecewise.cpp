/*
 * Turns the parenthesised layout into one with a single left brace by replacing the fence
 * measuring, the left fence drawing and the text forms; box arithmetic and drawing order stay with
 * MUIParentheses.
 */
#include "layout/MUIPiecewise.h"

#include "layout/MathDisplaySystem.h"

std::wstring MUIPiecewise::GetLinearText() const
{
    return L"piecewise(" + m_child->GetLinearText() + L")";
}

std::wstring MUIPiecewise::GetMathML() const
{
    return L"<mfenced open = '{' close = ''>" + m_child->GetMathML() + L"</mfenced>";
}

void MUIPiecewise::MeasureFence(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    MathDisplaySystem::GetCurrent().GetBraceExtent(level, contentWidth, contentHeight, width, height);
}

void MUIPiecewise::DrawLeftFence(int level, int x, int y, int width, int height)
{
    MathDisplaySystem::GetCurrent().DrawLeftBrace(level, x, y, width, height);
}

MUIObjectRef MUIPiecewise::CloneWith(const MUIObjectRef& child) const
{
    // Without this override a rebuilt copy would come from the base class and turn into plain
    // parentheses.
    return MUIObjectRef(new MUIPiecewise(child));
}
