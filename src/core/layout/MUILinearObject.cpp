/*
 * Keeps child layouts in a row and answers layout, drawing, caret, selection and editing requests
 * by translating between row positions and the children's own. Positions run through the children
 * in order, each child starting at the sum of the lengths before it. Layout sets the offsets, and
 * SetPosition or Draw then gives the absolute coordinates that CursorAt and GetCursorPosition
 * read. The joining, cutting and replacing methods build new rows that share the old children;
 * only AppendChild and PrependChild change a row's list.
 */
#include "layout/MUILinearObject.h"

#include <algorithm>

#include "layout/MUIAligner.h"
#include "layout/MUICursor.h"
#include "layout/MUIFunctional.h"
#include "layout/MUIString.h"

MUILinearObject::MUILinearObject(const MUIObjectRef& child)
{
    AppendChild(child);
}

MUILinearObject::MUILinearObject(const MUIObjectRef& first, const MUIObjectRef& second)
{
    AppendChild(first);
    AppendChild(second);
}

void MUILinearObject::AppendChild(const MUIObjectRef& child)
{
    // The list must not hold an empty reference, because the loops below dereference each child
    // without a check.
    m_children.Add(MUIOrEmpty(child));
    m_lengthStale = true;
}

void MUILinearObject::PrependChild(const MUIObjectRef& child)
{
    m_children.AddFront(MUIOrEmpty(child));
    m_lengthStale = true;
}

// Joins whole children up to position and cuts the one it falls in. With lengths 3 and 4, Left(5)
// takes the first child whole and Left(2) of the second.
MUIObjectRef MUILinearObject::Left(int position) const
{
    if (position <= 0)
        return MUIString::CreateFromText(std::wstring());
    if (position >= GetLength())
        return Self();
    MUIObjectRef result = MUIString::CreateFromText(std::wstring());
    int start = 0;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child && start < position; child = it.NextRef()) {
        const int length = (*child)->GetLength();
        if (position >= start + length)
            result.ConcatInPlace(*child);
        else
            result.ConcatInPlace((*child)->Left(position - start));
        start += length;
    }
    return result;
}

void MUILinearObject::Layout(int level)
{
    ResetOffsets();
    SCMUIObjectListIterator it(m_children);
    MUIObjectRef* child = it.FirstRef();
    // Without a first child there is no box to start the running one from, so an empty row gets a
    // zero box and length 1.
    if (!child) {
        m_box.height = 0;
        m_box.width = 0;
        m_box.axis = 0;
        RecomputeLength();
        return;
    }
    (*child)->Layout(level);
    MUIBox running = (*child)->GetBox();
    const RowAligner row(0);
    while ((child = it.NextRef()) != nullptr) {
        (*child)->Layout(level);
        // This must be a reference: the offset that aligning gives the child has to land in its
        // own box, while running is only a copy.
        MUIBox& box = (*child)->GetBox();
        MUIBox joined;
        row.Align(running, box, joined);
        JoinOnAxis(running, box, joined);
        running = joined;
    }
    // Children above the first one's axis line got negative offsets: move
    // everything down so that the row's top is the highest child's top.
    const int shift = -m_children.MinOffsetY();
    // A smallest offset of -4 gives a shift of 4: the children move down by 4, and the row's
    // height and axis grow by the same 4 to stay in step with them.
    m_children.Translate(0, shift);
    m_box.offsetX = running.offsetX;
    m_box.offsetY = running.offsetY;
    m_box.width = running.width;
    m_box.height = running.height + shift;
    m_box.axis = running.axis + shift;
    RecomputeLength();
}

void MUILinearObject::SetPosition(int level, int x, int y)
{
    // The row's own position has to be settled first, since the children are placed from its
    // absolute corner.
    MUIObject::SetPosition(level, x, y);
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        (*child)->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
}

void MUILinearObject::Draw(int level, int x, int y)
{
    PlaceAt(x, y);
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        (*child)->Draw(level, m_box.absoluteX, m_box.absoluteY);
}

// Merges the run into a last child that is text, so that typing does not pile up neighbouring text
// children; otherwise the run becomes a new last child.
MUIObjectRef MUILinearObject::AppendString(const MUIObjectRef& run) const
{
    auto* result = new MUILinearObject();
    MUIObjectRef held(result);
    const auto* last = static_cast<const MUIObjectRef*>(m_children.GetLast());
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        if (child == last && (*child)->GetType() == kMUIString)
            result->AppendChild((*child)->AppendString(run));
        else
            result->AppendChild(*child);
    }
    // Also on an empty row: the run must not get lost.
    if (!last || (*last)->GetType() != kMUIString)
        result->AppendChild(run);
    return held;
}

MUIObjectRef MUILinearObject::PrependString(const MUIObjectRef& run) const
{
    auto* result = new MUILinearObject();
    MUIObjectRef held(result);
    const auto* first = static_cast<const MUIObjectRef*>(m_children.GetFirst());
    // Added before the loop so that the run comes first; this also covers an empty row.
    if (!first || (*first)->GetType() != kMUIString)
        result->AppendChild(run);
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        if (child == first && (*child)->GetType() == kMUIString)
            result->AppendChild((*child)->PrependString(run));
        else
            result->AppendChild(*child);
    }
    return held;
}

MUIObjectRef MUILinearObject::Append(const MUIObjectRef& other) const
{
    MUILinearObject* result = nullptr;
    MUIObjectRef held = CopyRow(result);
    result->AppendChild(other);
    return held;
}

MUIObjectRef MUILinearObject::Prepend(const MUIObjectRef& other) const
{
    MUILinearObject* result = nullptr;
    MUIObjectRef held = CopyRow(result);
    result->PrependChild(other);
    return held;
}

// A position on a boundary belongs to the child on its right. With lengths 3 and 2, position 3
// gives the second child with start 3, and position 5, the row's end, gives the second child too.
const MUIObjectRef* MUILinearObject::ChildAt(int position, int& start) const
{
    const MUIObjectRef* last = nullptr;
    int lastStart = 0;
    int s = 0;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        const int length = (*child)->GetLength();
        if (position >= s && position < s + length) {
            start = s;
            return child;
        }
        last = child;
        lastStart = s;
        s += length;
    }
    start = lastStart;
    return last;
}

const MUIObjectRef* MUILinearObject::ChildHolding(const MUIObject* obj, int& start) const
{
    int s = 0;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        if ((*child)->Contains(obj)) {
            start = s;
            return child;
        }
        s += (*child)->GetLength();
    }
    return nullptr;
}

// Changes only a cursor on the child itself: position 1 in a child starting at 3 becomes row
// position 4. A cursor deeper in the child keeps its object.
void MUILinearObject::ToRowPosition(MUICursor& cursor, const MUIObjectRef& child, int start) const
{
    if (cursor.IsOn(child.Get()))
        cursor.Set(Self(), start + cursor.ClampedPosition());
}

// Hands the step to the child that holds the cursor and crosses to a neighbour when that child
// reports its edge. Children that answer kCursorNotInside are passed over.
int MUILinearObject::MoveCursor(MUICursor& cursor, int direction, bool descend) const
{
    if (!descend && cursor.IsOn(this))
        return MUIObject::MoveCursor(cursor, direction, descend);
    // Needed because the cursor is rewritten to child positions below; both failing exits put it
    // back so that the parent sees it unchanged.
    const MUICursor original = cursor;
    if (cursor.IsOn(this)) {
        int start = 0;
        const MUIObjectRef* child = ChildAt(std::min(cursor.ClampedPosition(), EndPosition()), start);
        if (!child)
            return kCursorAtEdge;
        // A row position becomes a child position: with lengths 3 and 2, row position 5 becomes
        // position 2 of the second child.
        cursor.Set(*child, std::min(cursor.ClampedPosition() - start, (*child)->GetLength()));
    }
    const MUIObjectRef* previous = nullptr;
    int previousStart = 0;
    int start = 0;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        const int length = (*child)->GetLength();
        const int result = (*child)->MoveCursor(cursor, direction, descend);
        if (result == kCursorMoved) {
            ToRowPosition(cursor, *child, start);
            return kCursorMoved;
        }
        if (result == kCursorAtEdge) {
            if (direction == kCursorLeft && previous) {
                // The end of the previous child is the same row position as the start of this one,
                // so setting the cursor there is not yet a step; the move that follows makes it.
                cursor.Set(*previous, (*previous)->GetLength());
                (*previous)->MoveCursor(cursor, kCursorLeft, descend);
                ToRowPosition(cursor, *previous, previousStart);
                return kCursorMoved;
            }
            if (direction == kCursorRight) {
                // Advancing the loop's own iterator does no harm, since both outcomes return
                // before the loop goes on. Position 0 of the next child is again the spot just
                // left, hence the extra move.
                if (MUIObjectRef* next = it.NextRef()) {
                    cursor.Set(*next, 0);
                    (*next)->MoveCursor(cursor, kCursorRight, descend);
                    ToRowPosition(cursor, *next, start + length);
                    return kCursorMoved;
                }
            }
            // The row's own edge, or up and down: the parent decides.
            cursor = original;
            return kCursorAtEdge;
        }
        previous = child;
        previousStart = start;
        start += length;
    }
    cursor = original;
    return kCursorNotInside;
}

// Finds the innermost object that can hold both ends. Ends in the same child are left to that
// child; ends in different children give a range on this row.
MUISelection MUILinearObject::GetSelection(const MUICursor& first, const MUICursor& second) const
{
    const int end = EndPosition();
    if (first.IsOn(this) && second.IsOn(this))
        return MUISelection(Self(), std::min(first.ClampedPosition(), end),
                            std::min(second.ClampedPosition(), end));

    int firstStart = 0;
    int secondStart = 0;
    const MUIObjectRef* firstChild =
        first.IsOn(this) ? nullptr : ChildHolding(first.GetObject().Get(), firstStart);
    const MUIObjectRef* secondChild =
        second.IsOn(this) ? nullptr : ChildHolding(second.GetObject().Get(), secondStart);
    if (firstChild && firstChild == secondChild) {
        const MUISelection inner = (*firstChild)->GetSelection(first, second);
        // A range on the child's own positions is lifted to the row: 1 to 2 in a child starting at
        // 3 becomes 4 to 5. A deeper range is returned as it is.
        if (inner.GetObject() == *firstChild)
            return MUISelection(Self(), firstStart + inner.GetStart(), firstStart + inner.GetEnd());
        return inner;
    }
    // An end that is neither on the row nor inside a child gives an empty selection at the row's
    // start.
    if ((!first.IsOn(this) && !firstChild) || (!second.IsOn(this) && !secondChild))
        return MUISelection(Self(), 0, 0);

    // Row position of each end; an end deeper than its child's own positions
    // counts from the child's start and is flagged, so that the child is
    // taken whole.
    struct End
    {
        int position;
        bool deep;
        int childLength;
    };
    auto rowEnd = [&](const MUICursor& cursor, const MUIObjectRef* child, int childStart) -> End {
        if (!child)
            return {std::min(cursor.ClampedPosition(), end), false, 0};
        if (cursor.IsOn(child->Get()))
            return {childStart + cursor.ClampedPosition(), false, 0};
        return {childStart, true, (*child)->GetLength()};
    };
    const End a = rowEnd(first, firstChild, firstStart);
    const End b = rowEnd(second, secondChild, secondStart);
    // On equal positions the deeper end is the later one, so that the child
    // it lies in is still taken whole.
    const bool aFirst = a.position < b.position || (a.position == b.position && !a.deep);
    const End& low = aFirst ? a : b;
    const End& high = aFirst ? b : a;
    // Only the high end needs the child's length, as a deep low end already counts from its
    // child's start. From row position 1 to deep inside a child with start 3 and length 4, the
    // range is 1 to 7.
    return MUISelection(Self(), low.position, high.position + (high.deep ? high.childLength : 0));
}

void MUILinearObject::LiftCursor(MUICursor& cursor, int direction) const
{
    if (cursor.IsOn(this) || !cursor.GetObject())
        return;
    int start = 0;
    const MUIObjectRef* child = ChildHolding(cursor.GetObject().Get(), start);
    if (!child)
        return;
    // Moves the cursor out to the side it is heading for. For a child with start 3 and length 4,
    // right gives 7 and any other direction gives 3.
    cursor.Set(Self(), direction == kCursorRight ? start + (*child)->GetLength() : start);
}

bool MUILinearObject::Contains(const MUIObject* obj) const
{
    if (obj == this)
        return true;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        if ((*child)->Contains(obj))
            return true;
    }
    return false;
}

// Needs absolute boxes, so the row must have been placed. Only x picks the child; y matters inside
// it.
MUICursor MUILinearObject::CursorAt(int x, int y) const
{
    int start = 0;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        const MUIBox& box = (*child)->GetBox();
        // A point left of this child, but not within an earlier one, goes to the boundary before
        // it.
        if (box.absoluteX > x)
            return MUICursor(Self(), start);
        if (x < box.absoluteX + box.width) {
            MUICursor hit = (*child)->CursorAt(x, y);
            ToRowPosition(hit, *child, start);
            return hit;
        }
        start += (*child)->GetLength();
    }
    return MUICursor(Self(), start);
}

void MUILinearObject::GetCursorPosition(int position, int& x, int& y) const
{
    // A negative position counts as 0; the row's end, and any position in an empty row, falls
    // through to the right edge.
    const int p = std::max(position, 0);
    if (p < EndPosition()) {
        int start = 0;
        if (const MUIObjectRef* child = ChildAt(p, start)) {
            (*child)->GetCursorPosition(p - start, x, y);
            return;
        }
    }
    x = m_box.absoluteX + m_box.width;
    y = MiddleY();
}

// Returns an empty reference when no child was replaced, which tells the caller to keep the old
// row.
MUIObjectRef MUILinearObject::VisitChildren(MUIFunctional& functional) const
{
    // The copy is made only once a child was replaced.
    MUILinearObject* rebuilt = nullptr;
    MUIObjectRef held;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        MUIObjectRef ref = *child;
        // Works on a copy of the reference, so a replacement never reaches this row's own list.
        functional.Apply(ref);
        if (!rebuilt && ref.Get() != child->Get()) {
            rebuilt = new MUILinearObject();
            held = MUIObjectRef(rebuilt);
            SCMUIObjectListIterator before(m_children);
            // Comparing addresses works because both iterators walk the same list.
            for (MUIObjectRef* kept = before.FirstRef(); kept != child; kept = before.NextRef())
                rebuilt->AppendChild(*kept);
        }
        if (rebuilt)
            rebuilt->AppendChild(ref);
    }
    return held;
}

bool MUILinearObject::CoversWholeChildren(int start, int end) const
{
    const int last = EndPosition();
    auto onBoundary = [&](int p) {
        // With lengths 3 and 2 the boundaries are 0, 3 and 5, so a range 3 to 5 passes and one
        // ending at 4 does not.
        if (p >= last)
            return true;
        int s = 0;
        SCMUIObjectListIterator it(m_children);
        for (MUIObjectRef* child = it.FirstRef(); child && s <= p; child = it.NextRef()) {
            if (s == p)
                return true;
            s += (*child)->GetLength();
        }
        return false;
    };
    return onBoundary(start) && onBoundary(end);
}

MUIObjectRef MUILinearObject::WithoutChildren(int start, int end) const
{
    auto* row = new MUILinearObject();
    MUIObjectRef held(row);
    int s = 0;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        // A child is judged by its start alone, so the range must lie on child boundaries; with
        // lengths 3, 2 and 4, the range 3 to 5 drops just the second child.
        if (s < start || s >= end)
            row->AppendChild(*child);
        s += (*child)->GetLength();
    }
    if (row->GetChildCount() == 0)
        return MUIString::CreateFromText(std::wstring());
    if (row->GetChildCount() == 1)
        return *static_cast<const MUIObjectRef*>(row->m_children.GetFirst());
    return held;
}

int MUILinearObject::GetLength() const
{
    // Relies on children keeping their length once added, since only adding a child or laying out
    // the row refreshes the cache.
    if (m_lengthStale)
        RecomputeLength();
    return m_length;
}

MUIObjectRef MUILinearObject::Concat(const MUIObjectRef& other) const
{
    if (!other || other->IsEmpty())
        return Self();
    switch (other->GetType()) {
    case kMUIString:
        return AppendString(other);
    case kMUILinear: {
        MUILinearObject* result = nullptr;
        MUIObjectRef held = CopyRow(result);
        // Takes over the other row's children one by one, so that rows do not nest. Text runs
        // meeting at the seam stay separate children.
        const auto& otherChildren = static_cast<const MUILinearObject*>(other.Get())->m_children;
        SCMUIObjectListIterator it(otherChildren);
        for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
            result->AppendChild(*child);
        return held;
    }
    default:
        return Append(other);
    }
}

MUIObjectRef MUILinearObject::Right(int position) const
{
    if (position <= 0)
        return Self();
    MUIObjectRef result = MUIString::CreateFromText(std::wstring());
    int sum = 0;
    bool reached = false;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        if (reached) {
            result.ConcatInPlace(*child);
            continue;
        }
        sum += (*child)->GetLength();
        if (sum >= position) {
            reached = true;
            // When sum equals position the cut falls on the child's end and nothing of it is kept.
            // With lengths 3 and 4, Right(5) reaches sum 7 and takes the last 2 positions of the
            // second child.
            if (sum > position)
                result.ConcatInPlace(child->Last(sum - position));
        }
    }
    return result;
}

std::wstring MUILinearObject::GetLinearText() const
{
    std::wstring text;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        text += (*child)->GetLinearText();
    return text;
}

std::wstring MUILinearObject::GetMathML() const
{
    std::wstring markup = L"<mrow> ";
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        markup += (*child)->GetMathML();
    return markup + L"</mrow>";
}

// The copy shares the children and duplicates only the list. The caller must keep the returned
// reference while it uses row.
MUIObjectRef MUILinearObject::CopyRow(MUILinearObject*& row) const
{
    row = new MUILinearObject();
    MUIObjectRef held(row);
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        row->AppendChild(*child);
    return held;
}

void MUILinearObject::RecomputeLength() const
{
    // The extra 1 stands for the position after the last child, so lengths 3 and 2 give 6 and the
    // end position is 5.
    int length = 1;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        length += (*child)->GetLength();
    m_length = length;
    m_lengthStale = false;
}
