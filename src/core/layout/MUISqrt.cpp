/*
 * Places a radicand inside a radical sign. The display system derives the radicand's corner and
 * the total size from the radicand's measured size, so the child is laid out before it is asked,
 * and Draw then works from the stored box.
 */
#include "layout/MUISqrt.h"

#include "layout/MathDisplaySystem.h"

void MUISqrt::Layout(int level)
{
    ResetOffsets();
    m_child->Layout(level);
    MUIBox& radicand = m_child->GetBox();
    int contentX = 0;
    int contentY = 0;
    int width = 0;
    int height = 0;
    MathDisplaySystem::GetCurrent().GetRadicalExtent(level, radicand.width, radicand.height, contentX,
                                                     contentY, width, height);
    m_contentX = contentX;
    m_contentY = contentY;
    radicand.offsetX = contentX;
    radicand.offsetY = contentY;
    m_box.width = width;
    m_box.height = height;
    // The radicand's axis counts from its own top, so its shift down is added: axis 8 at offset 3
    // gives 11. Neighbours thus line up with the content, not with the middle of the sign.
    m_box.axis = radicand.axis + radicand.offsetY;
}

void MUISqrt::Draw(int level, int x, int y)
{
    PlaceAt(x, y);
    MathDisplaySystem::GetCurrent().DrawRadical(level, m_box.absoluteX, m_box.absoluteY, m_box.width,
                                                m_box.height);
    m_child->Draw(level, m_box.absoluteX, m_box.absoluteY);
}

std::wstring MUISqrt::GetLinearText() const
{
    return L"sqrt(" + m_child->GetLinearText() + L")";
}

std::wstring MUISqrt::GetMathML() const
{
    return L"<msqrt>" + m_child->GetMathML() + L"</msqrt>";
}

MUIObjectRef MUISqrt::CloneWith(const MUIObjectRef& child) const
{
    return MUIObjectRef(new MUISqrt(child));
}
