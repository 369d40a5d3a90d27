#include "layout/MUISummation.h"

#include <algorithm>

#include "layout/MUIAligner.h"
#include "layout/MathDisplaySystem.h"

void MUISummation::Layout(int level)
{
    ResetOffsets();
    m_upper->Layout(level + 1);
    m_lower->Layout(level + 1);
    m_body->Layout(level);
    MUIBox& upper = m_upper->GetBox();
    MUIBox& lower = m_lower->GetBox();
    MUIBox& body = m_body->GetBox();

    // The column of limits, with the sign's height between them.
    CentreHorizontally(upper, lower, m_box);
    ColumnAligner(GetSignHeight(level)).Align(upper, lower, m_box);
    // Body right of the column. The column is passed as a copy, so a body
    // taller than the column leaves the limits at the top of the box.
    MUIBox column = m_box;
    RowAligner(0).Align(column, body, m_box);
    column = m_box;
    CentreVertically(column, body, m_box);
}

void MUISummation::Draw(int level, int x, int y)
{
    PlaceAt(x, y);
    m_level = level;
    const int ax = m_box.absoluteX;
    const int ay = m_box.absoluteY;
    m_upper->Draw(level + 1, ax, ay);
    m_lower->Draw(level + 1, ax, ay);
    const MUIBox& upper = m_upper->GetBox();
    DrawSign(ax, ay + upper.height, std::max(upper.width, m_lower->GetBox().width));
    m_body->Draw(level, ax, ay);
}

std::wstring MUISummation::GetLinearText() const
{
    return std::wstring(LinearName()) + L"(" + m_body->GetLinearText() + L"," + m_upper->GetLinearText() +
           L"," + m_lower->GetLinearText() + L")";
}

std::wstring MUISummation::GetMathML() const
{
    // The sign is an operator; the limits' markup follows it as the
    // under- and overscript.
    return std::wstring(L"<mrow><munderover><mo>") + SignMarkup() + L"</mo>" + m_lower->GetMathML() +
           m_upper->GetMathML() + L"</munderover>" + m_body->GetMathML() + L"</mrow>";
}

int MUISummation::GetSignHeight(int level)
{
    return MathDisplaySystem::GetCurrent().GetSumSignHeight(level);
}

void MUISummation::DrawSign(int x, int y, int width)
{
    MathDisplaySystem::GetCurrent().DrawSumSign(x, y, width);
}

// A numeric character reference, so that the markup stays well-formed XML.
const wchar_t* MUISummation::SignMarkup() const
{
    return L"&#x03a3;";
}

MUIObjectRef MUISummation::CloneWith(const MUIObjectRef& upper, const MUIObjectRef& lower,
                                     const MUIObjectRef& body) const
{
    return MUIObjectRef(new MUISummation(upper, lower, body));
}
