/*
 * Sets content between two fences and draws the three parts. Layout measures the child, asks
 * MeasureFence for one size that serves both fences, and then composes the box in two stages: left
 * fence with content, and that pair with the right fence. Draw relies on the offsets found there,
 * so Layout must have run. A derived class changes the fences through the virtual fence operations
 * and keeps these steps.
 */
#include "layout/MUIParentheses.h"

#include "layout/MUIAligner.h"
#include "layout/MathDisplaySystem.h"

void MUIParentheses::Layout(int level)
{
    ResetOffsets();
    m_child->Layout(level);
    MUIBox& content = m_child->GetBox();

    m_leftFence = MUIBox();
    MeasureFence(level, content.width, content.height, m_leftFence.width, m_leftFence.height);
    // Copied before any alignment, while the left fence holds nothing but its measured size.
    m_rightFence = m_leftFence;

    // Stands for left fence and content as a single box, against which the right fence can be
    // aligned.
    MUIBox fenced;
    CentreVertically(content, m_leftFence, fenced);
    CentreVertically(fenced, m_rightFence, m_box);
    const RowAligner row(0);
    row.Align(m_leftFence, content, fenced);
    if (HasRightFence()) {
        row.Align(fenced, m_rightFence, m_box);
    } else {
        // Without a right fence the pair is the whole object. Only the layout fields are taken
        // over, so the absolute corner in m_box stays as it was.
        m_box.offsetX = fenced.offsetX;
        m_box.offsetY = fenced.offsetY;
        m_box.height = fenced.height;
        m_box.width = fenced.width;
        m_box.axis = fenced.axis;
    }
}

void MUIParentheses::Draw(int level, int x, int y)
{
    PlaceAt(x, y);
    const int ax = m_box.absoluteX;
    const int ay = m_box.absoluteY;
    DrawLeftFence(level, ax + m_leftFence.offsetX, ay + m_leftFence.offsetY, m_leftFence.width,
                  m_leftFence.height);
    // The child adds its own offsets when it places itself, so it gets the bare corner; the fences
    // are plain boxes whose offsets have to be added here.
    m_child->Draw(level, ax, ay);
    if (HasRightFence())
        DrawRightFence(level, ax + m_rightFence.offsetX, ay + m_rightFence.offsetY, m_rightFence.width,
                       m_rightFence.height);
}

std::wstring MUIParentheses::GetLinearText() const
{
    return L"(" + m_child->GetLinearText() + L")";
}

std::wstring MUIParentheses::GetMathML() const
{
    return L"<mfenced>" + m_child->GetMathML() + L"</mfenced>";
}

void MUIParentheses::MeasureFence(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    MathDisplaySystem::GetCurrent().GetParenthesisExtent(level, contentWidth, contentHeight, width, height);
}

void MUIParentheses::DrawLeftFence(int level, int x, int y, int width, int height)
{
    MathDisplaySystem::GetCurrent().DrawLeftParenthesis(level, x, y, width, height);
}

void MUIParentheses::DrawRightFence(int level, int x, int y, int width, int height)
{
    MathDisplaySystem::GetCurrent().DrawRightParenthesis(level, x, y, width, height);
}

MUIObjectRef MUIParentheses::CloneWith(const MUIObjectRef& child) const
{
    return MUIObjectRef(new MUIParentheses(child));
}
