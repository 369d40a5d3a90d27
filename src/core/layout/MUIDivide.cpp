/*
 * Lays out, draws and navigates a fraction, and writes it as linear text or MathML. Layout sizes
 * both parts before aligning them and widening the box; drawing or positioning then fixes the
 * absolute boxes, on which CursorAt and the steps across the bar depend. Left and right steps out
 * of a part land on the fraction's own positions, from which a further step inwards enters the
 * wider part again.
 */
#include "layout/MUIDivide.h"

#include "layout/MUIAligner.h"
#include "layout/MUICursor.h"
#include "layout/MathDisplaySystem.h"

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
    // The side gap is added after the alignment has set the width: a width of 20 with a gap of 3
    // becomes 26, and both parts move right by 3, so they stay centred.
    const int sideGap = display.GetFractionSideGap(level);
    numerator.offsetX += sideGap;
    denominator.offsetX += sideGap;
    m_box.width += 2 * sideGap;
}

void MUIDivide::Draw(int level, int x, int y)
{
    PlaceAt(x, y);
    // CursorAt later takes its margin from this level.
    m_level = level;
    m_first->Draw(level, m_box.absoluteX, m_box.absoluteY);
    m_second->Draw(level, m_box.absoluteX, m_box.absoluteY);
    MathDisplaySystem::GetCurrent().DrawFractionBar(level, m_box.absoluteX, m_box.absoluteX + m_box.width,
                                                    m_box.absoluteY + m_box.axis);
}

std::wstring MUIDivide::GetLinearText() const
{
    // Both parts are bracketed so that a+b over c reads (a+b)/(c) and keeps its grouping.
    return L"(" + m_first->GetLinearText() + L")/(" + m_second->GetLinearText() + L")";
}

std::wstring MUIDivide::GetMathML() const
{
    return L"<mfrac>" + m_first->GetMathML() + m_second->GetMathML() + L"</mfrac>";
}

int MUIDivide::MoveCursor(MUICursor& cursor, int direction, bool descend) const
{
    if (cursor.IsOn(this)) {
        const MUIObjectRef& wider = m_first->GetBox().width > m_second->GetBox().width ? m_first : m_second;
        const int position = cursor.ClampedPosition();
        if (position == 1 && direction == kCursorLeft) {
            cursor.Set(wider, wider->GetLength());
            return kCursorMoved;
        }
        if (position == 0 && direction == kCursorRight) {
            cursor.Set(wider, 0);
            return kCursorMoved;
        }
        return kCursorAtEdge;
    }
    for (const bool numerator : {true, false}) {
        const MUIObjectRef& part = numerator ? m_first : m_second;
        const int result = part->MoveCursor(cursor, direction, descend);
        if (result == kCursorNotInside)
            continue;
        if (result == kCursorMoved)
            return result;
        // The part holding the cursor could not take the step itself, so the fraction handles it.
        int x = 0;
        int top = 0;
        int bottom = 0;
        switch (direction) {
        case kCursorLeft:
            cursor.Set(Self(), 0);
            return kCursorMoved;
        case kCursorRight:
            cursor.Set(Self(), 1);
            return kCursorMoved;
        case kCursorDown:
            if (!numerator)
                return kCursorAtEdge;
            // The caret's x and lower edge serve as the point for the denominator's hit test, so
            // the caret stays near the same column when it crosses the bar.
            cursor.GetCaret(x, top, bottom);
            cursor = m_second->CursorAt(x, bottom);
            return kCursorMoved;
        default:
            if (numerator)
                return kCursorAtEdge;
            cursor.GetCaret(x, top, bottom);
            cursor = m_first->CursorAt(x, top);
            return kCursorMoved;
        }
    }
    return kCursorNotInside;
}

MUICursor MUIDivide::CursorAt(int x, int y) const
{
    const int margin = MathDisplaySystem::GetCurrent().GetFractionMargin(m_level);
    if (x < m_box.absoluteX + margin)
        return MUICursor(Self(), 0);
    if (x > m_box.absoluteX + m_box.width - margin)
        return MUICursor(Self(), 1);
    const MUIBox& numerator = m_first->GetBox();
    const MUIBox& denominator = m_second->GetBox();
    // The dividing line is the middle of the gap: a numerator from 10 to 22 and a denominator
    // starting at 28 give (28 + 22) / 2 = 25, so y = 24 goes up and y = 25 goes down.
    if (y < (denominator.absoluteY + numerator.absoluteY + numerator.height) / 2)
        return m_first->CursorAt(x, y);
    return m_second->CursorAt(x, y);
}

MUIObjectRef MUIDivide::CloneWith(const MUIObjectRef& first, const MUIObjectRef& second) const
{
    return MUIObjectRef(new MUIDivide(first, second));
}
