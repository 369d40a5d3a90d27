/*
 * Builds, measures and draws a row of formula pieces. Layout folds the children from left to right
 * into one running box, then shifts them down so that none sticks out above the row; SetPosition
 * and Draw turn the resulting offsets into absolute coordinates. The joining methods copy the
 * child list into a new row instead of changing this one. The copies share the child objects, so a
 * child's box holds the result of whichever layout ran last.
 */
#include "draw/layout/MUILinearObject.h"

#include "draw/layout/MUIAligner.h"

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
    m_children.Add(MUIOrEmpty(child));
    m_lengthStale = true;
}

void MUILinearObject::PrependChild(const MUIObjectRef& child)
{
    m_children.AddFront(MUIOrEmpty(child));
    m_lengthStale = true;
}

void MUILinearObject::Layout(int level)
{
    ResetOffsets();
    SCMUIObjectListIterator it(m_children);
    MUIObjectRef* child = it.FirstRef();
    // Without a first child there is no box to start the fold from, so the row gets zero size.
    if (!child) {
        m_box.height = 0;
        m_box.width = 0;
        m_box.axis = 0;
        RecomputeLength();
        return;
    }
    (*child)->Layout(level);
    // This is a copy, because the running box grows with each step while the first child's own box
    // has to keep its size.
    MUIBox running = (*child)->GetBox();
    const RowAligner row(0);
    while ((child = it.NextRef()) != nullptr) {
        (*child)->Layout(level);
        MUIBox& box = (*child)->GetBox();
        MUIBox joined;
        // The running box stands for everything joined so far: with children a, b and c, a is
        // joined with b first, and that result with c.
        row.Align(running, box, joined);
        JoinOnAxis(running, box, joined);
        running = joined;
    }
    // Children above the first one's axis line got negative offsets: move
    // everything down so that the row's top is the highest child's top.
    const int shift = -m_children.MinOffsetY();
    m_children.Translate(0, shift);
    m_box.offsetX = running.offsetX;
    m_box.offsetY = running.offsetY;
    m_box.width = running.width;
    // The axis is measured from the row's top, so it moves with the children: a smallest offset of
    // -3 gives a shift of 3, added to both height and axis.
    m_box.height = running.height + shift;
    m_box.axis = running.axis + shift;
    RecomputeLength();
}

void MUILinearObject::SetPosition(int level, int x, int y)
{
    MUIObject::SetPosition(level, x, y);
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        (*child)->SetPosition(level, m_box.absoluteX, m_box.absoluteY);
}

void MUILinearObject::Draw(int level, int x, int y)
{
    // The position is worked out afresh from x, y and the row's offset, so drawing needs a Layout
    // but no earlier SetPosition.
    PlaceAt(x, y);
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        (*child)->Draw(level, m_box.absoluteX, m_box.absoluteY);
}

MUIObjectRef MUILinearObject::AppendString(const MUIObjectRef& run) const
{
    auto* result = new MUILinearObject();
    // The counted reference owns the new row from here on; result is only used to reach
    // AppendChild.
    MUIObjectRef held(result);
    // This is the address of the slot in the list, so the same object standing earlier in the row
    // is not mistaken for the last child.
    const auto* last = static_cast<const MUIObjectRef*>(m_children.GetLast());
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef()) {
        // A text run at the end joins with the new run itself and the outcome takes its slot, so
        // the number of children stays the same.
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
    // The run has to go in before the copy loop, which only adds at the end. An empty row gives a
    // row with just the run.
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

// Adds other as one child even when it is a row itself; Concat is the method that splices in a
// row's children. A null other becomes an empty text run in AppendChild.
MUIObjectRef MUILinearObject::Append(const MUIObjectRef& other) const
{
    MUILinearObject* result = nullptr;
    // CopyRow points result at the row owned by held, so result must not outlive held.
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

int MUILinearObject::GetLength() const
{
    // The flag follows changes to this row's own child list only; a child that changed its length
    // later would go unnoticed here.
    if (m_lengthStale)
        RecomputeLength();
    return m_length;
}

// Nothing to add gives this row itself, a text run may merge with the last run, a row is spliced
// in child by child, and other layouts become one more child. For example, [a, b] with the row [c,
// d] gives [a, b, c, d].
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
        const auto& otherChildren = static_cast<const MUILinearObject*>(other.Get())->m_children;
        // Children are added to the copy, so joining a row with itself does not lengthen the list
        // being walked.
        SCMUIObjectListIterator it(otherChildren);
        for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
            result->AppendChild(*child);
        return held;
    }
    default:
        return Append(other);
    }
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
    // The row itself counts as 1: three children of length 1 give 4, and an empty row gives 1.
    int length = 1;
    SCMUIObjectListIterator it(m_children);
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        length += (*child)->GetLength();
    m_length = length;
    m_lengthStale = false;
}
