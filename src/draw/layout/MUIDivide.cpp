/*
 * Measures both parts of a fraction, stacks them and draws them with a bar. Layout leaves offsets
 * relative to the fraction's corner, which Draw turns into absolute positions, so Layout has to
 * run first.
 */
#include "draw/layout/MUIDivide.h"

#include "draw/layout/MUIAligner.h"
#include "draw/layout/MathDisplaySystem.h"

void MUIDivide::Layout(int level)
{
    ResetOffsets();
    m_first->Layout(level);
    m_second->Layout(level);
    MUIBox& numerator = m_first->GetBox();
    MUIBox& denominator = m_second->GetBox();
    MathDisplaySystem& display = MathDisplaySystem::GetCurrent();

    CentreHorizontally(numerator, denominator, m_box);
    ColumnAligner(display.GetFractionGap(level)).Align(numerator, denominator, m_box);
    // Both parts move right by the gap and the box grows by twice that: a gap of 2 turns a width
    // of 10, and so the bar, into 14.
    const int sideGap = display.GetFractionSideGap(level);
    numerator.offsetX += sideGap;
    denominator.offsetX += sideGap;
    m_box.width += 2 * sideGap;
}

void MUIDivide::Draw(int level, int x, int y)
{
    PlaceAt(x, y);
    m_level = level;
    m_first->Draw(level, m_box.absoluteX, m_box.absoluteY);
    m_second->Draw(level, m_box.absoluteX, m_box.absoluteY);
    MathDisplaySystem::GetCurrent().DrawFractionBar(level, m_box.absoluteX, m_box.absoluteX + m_box.width,
                                                    m_box.absoluteY + m_box.axis);
}

std::wstring MUIDivide::GetLinearText() const
{
    // The parentheses keep the grouping: a+b over c gives (a+b)/(c).
    return L"(" + m_first->GetLinearText() + L")/(" + m_second->GetLinearText() + L")";
}

std::wstring MUIDivide::GetMathML() const
{
    return L"<mfrac>" + m_first->GetMathML() + m_second->GetMathML() + L"</mfrac>";
}
