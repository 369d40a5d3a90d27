/*
 * Writes an absolute value as linear text and MathML, and leaves the measuring and drawing of its
 * two bars to the current MathDisplaySystem.
 */
#include "layout/MUIAbs.h"

#include "layout/MathDisplaySystem.h"

std::wstring MUIAbs::GetLinearText() const
{
    return L"abs(" + m_child->GetLinearText() + L")";
}

std::wstring MUIAbs::GetMathML() const
{
    return L"<mfenced open = '|' close = '|'>" + m_child->GetMathML() + L"</mfenced>";
}

void MUIAbs::MeasureFence(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    MathDisplaySystem::GetCurrent().GetAbsBarExtent(level, contentWidth, contentHeight, width, height);
}

void MUIAbs::DrawLeftFence(int level, int x, int y, int width, int height)
{
    MathDisplaySystem::GetCurrent().DrawAbsBar(level, x + width / 2, y, height);
}

void MUIAbs::DrawRightFence(int level, int x, int y, int width, int height)
{
    // The half is rounded up here and down on the left, so the bars mirror each other: with width
    // 5 they stand at x + 2 and x + 3.
    MathDisplaySystem::GetCurrent().DrawAbsBar(level, x + width - width / 2, y, height);
}

MUIObjectRef MUIAbs::CloneWith(const MUIObjectRef& child) const
{
    return MUIObjectRef(new MUIAbs(child));
}
