/*
 * Lays out and draws a base with a script one level higher. Layout measures both children before
 * aligning their boxes, and Draw fixes this object's absolute position before handing it to them.
 * The text forms and CloneWith work from the same two children.
 */
#include "layout/MUISuperscript.h"

#include "layout/MUIAligner.h"
#include "layout/MathDisplaySystem.h"

void MUISuperscript::Layout(int level)
{
    ResetOffsets();
    m_first->Layout(level);
    m_second->Layout(level + 1);
    MUIBox& base = m_first->GetBox();
    MUIBox& script = m_second->GetBox();
    // The row step comes first and is common to both script kinds; the virtual call then settles
    // only the vertical placement.
    RowAligner(0).Align(base, script, m_box);
    AlignScript(base, script, MathDisplaySystem::GetCurrent().GetScriptShift(level));
}

void MUISuperscript::AlignScript(MUIBox& base, MUIBox& script, int overlap)
{
    SuperscriptAligner(overlap).Align(base, script, m_box);
}

void MUISuperscript::Draw(int level, int x, int y)
{
    PlaceAt(x, y);
    m_first->Draw(level, m_box.absoluteX, m_box.absoluteY);
    m_second->Draw(level + 1, m_box.absoluteX, m_box.absoluteY);
}

std::wstring MUISuperscript::GetLinearText() const
{
    return m_first->GetLinearText() + L"^(" + m_second->GetLinearText() + L")";
}

std::wstring MUISuperscript::GetMathML() const
{
    return L"<msup> " + m_first->GetMathML() + m_second->GetMathML() + L"</msup>";
}

MUIObjectRef MUISuperscript::CloneWith(const MUIObjectRef& first, const MUIObjectRef& second) const
{
    return MUIObjectRef(new MUISuperscript(first, second));
}
