/*
 * Decides which items of a document go into the XML and supplies the numbers and attributes that
 * their elements share. Pass 0 settles a mark for the items it visits; in later passes ShouldWrite
 * admits an item only when the pass is its group's and its mark is set. Ids, engine positions,
 * labels and marks are kept in tables keyed by object address, so the items must stay alive and
 * the figure unchanged until the write ends. In a selection copy, polygons and loci also force the
 * marks of objects they depend on.
 */
#include "doc/xml/vnDocXmlOutputVisitor.h"

#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnPolygon.h"
#include "doc/items/vnTangency.h"
#include "doc/vnDoc.h"
#include "engine/GeometryEngine.h"
#include "engine/SCGObject.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "engine/graph/gob_list.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

// The index is the pass number, so the order here has to agree with the group passes the items are
// written in. Entry 0 is blank because pass 0 writes nothing.
const wchar_t* const kGroupTitles[vnDocXmlOutputVisitor::kPassCount] = {
    L"",
    L"points",
    L"lines",
    L"functions",
    L"loci",
    L"arcs",
    L"polyline collections",
    L"polygons",
    L"envelope",
    L"constraints",
    L"annotation",
    L"transformations",
    L"measurements",
    L"expressions",
    L"labels",
    L"plots and tables",
};

} // namespace

vnDocXmlOutputVisitor::vnDocXmlOutputVisitor(vnDoc* document, wxXmlOutputStream* stream, bool embedData,
                                             bool selectionOnly)
    : m_document(document), m_stream(stream), m_embedData(embedData), m_selectionOnly(selectionOnly)
{
    // The drawing order is read once, here; a later change to the document's order does not reach
    // this write.
    if (m_document)
        m_document->GetDrawOrderIndexes(m_drawOrder);
}

bool vnDocXmlOutputVisitor::NextPass()
{
    // The count starts at 0, so the caller does pass 0 before its first call. The call made after
    // pass 15 moves to 16 and returns false.
    ++m_pass;
    return m_pass < kPassCount;
}

wxString vnDocXmlOutputVisitor::GroupTitle(int pass)
{
    if (pass <= 0 || pass >= kPassCount)
        return wxString();
    return kGroupTitles[pass];
}

void vnDocXmlOutputVisitor::WriteGroupComment()
{
    if (m_pass > 0 && m_pass < kPassCount && m_stream)
        m_stream->WriteCommentBanner(GroupTitle(m_pass), "*", 3);
}

unsigned long vnDocXmlOutputVisitor::GetItemId(const vnItemRef& item)
{
    const vnItemPtr live = item.lock();
    if (!live)
        return 0;
    const auto found = m_ids.find(live.get());
    if (found != m_ids.end())
        return found->second;
    // Referring to an item is enough to number it: a parent met first through its child gets its
    // id then and keeps it when its own element is written. The first item gets 0 + 1 = 1.
    const unsigned long id = static_cast<unsigned long>(m_ids.size()) + 1;
    m_ids.emplace(live.get(), id);
    return id;
}

// The index is the object's place among the live entries of the engine's list, counted from 0.
// Items without an engine object get -1, which the parser's ApplyIndexes passes over.
int vnDocXmlOutputVisitor::GetItemIndex(const vnItemRef& item)
{
    const vnItemPtr live = item.lock();
    if (!m_document || !live)
        return -1;
    const SCGObject object = live->GetSCGObject();
    GeometryEngine* engine = object ? m_document->GetGeometryEngine() : nullptr;
    if (!engine)
        return -1;
    if (!m_objectIndexesBuilt) {
        // Set before the walk and kept apart from the table, so that a list without live objects
        // is not walked again for each item.
        m_objectIndexesBuilt = true;
        gob_list_iterator walk(engine->objects());
        int index = 0;
        for (const gobject* entry = walk.first_live(); entry != nullptr; entry = walk.next_live())
            m_objectIndexes.emplace(entry, index++);
    }
    const auto found = m_objectIndexes.find(object.Get());
    return found == m_objectIndexes.end() ? -1 : found->second;
}

namespace {

// Each point item's label: the first label whose first parent it is.
class CollectLabels : public vnItemVisitor
{
public:
    explicit CollectLabels(std::unordered_map<const vnItem*, vnItemRef>& labels) : m_labels(labels) {}

    void VisitLabel(vnLabel& item, const vnItemRef& self) override
    {
        // try_emplace leaves an entry that is already there, which is what makes the first label
        // win.
        if (const vnItemPtr parent = item.GetParentItem(0).lock())
            m_labels.try_emplace(parent.get(), self);
    }

private:
    std::unordered_map<const vnItem*, vnItemRef>& m_labels;
};

} // namespace

vnItemRef vnDocXmlOutputVisitor::FindLabelOf(const vnItemRef& point)
{
    const vnItemPtr live = point.lock();
    if (!m_document || !live)
        return {};
    if (!m_labelsBuilt) {
        // A flag and not a test for an empty table: a document without labels is walked once, too.
        m_labelsBuilt = true;
        CollectLabels collect(m_labels);
        m_document->Accept(collect, false);
    }
    const auto found = m_labels.find(live.get());
    return found == m_labels.end() ? vnItemRef() : found->second;
}

int vnDocXmlOutputVisitor::GetDrawIndex(const vnItemRef& item)
{
    const vnItemPtr live = item.lock();
    if (!live)
        return -1;
    // An item missing from the draw order is recorded at 0.
    return m_drawOrder.try_emplace(live.get(), 0).first->second;
}

bool vnDocXmlOutputVisitor::GetMark(const vnItemRef& item)
{
    const vnItemPtr live = item.lock();
    if (!live)
        return false;
    // Asking about an item that has no mark yet records false, and an unforced SetMark cannot
    // change that later. MarkItem therefore has to run before GetMark.
    return m_marks.try_emplace(live.get(), false).first->second;
}

bool vnDocXmlOutputVisitor::SetMark(const vnItemRef& item, bool value, bool forced)
{
    const vnItemPtr live = item.lock();
    if (!live)
        return false;
    // Without forced, the first decision stands. A corner point forced in by its polygon before
    // its own visit keeps its mark when MarkItem reaches it. The result is the mark now stored,
    // which may differ from the value passed in.
    const auto [entry, inserted] = m_marks.try_emplace(live.get(), value);
    if (!inserted && forced)
        entry->second = value;
    return entry->second;
}

void vnDocXmlOutputVisitor::SetRememberedSelected(bool selected)
{
    for (const vnItemRef& item : m_remembered)
        if (const vnItemPtr live = item.lock())
            live->SetSelected(selected);
}

bool vnDocXmlOutputVisitor::HasSelection()
{
    // -1 means not counted yet. The count is taken once, so selecting items during pass 0 does not
    // change the answer.
    if (m_selectionCount < 0)
        m_selectionCount = m_document ? m_document->GetSelectionCount() : 0;
    return m_selectionCount > 0;
}

void vnDocXmlOutputVisitor::MarkItem(const vnItemRef& item)
{
    const vnItemPtr live = item.lock();
    if (!live)
        return;
    // An item is left out only when all three hold: a selection copy, something selected, and this
    // item not selected. A copy made with nothing selected thus marks every item that comes here.
    const bool left = m_selectionOnly && HasSelection() && !live->IsSelected();
    SetMark(item, !left, false);
}

void vnDocXmlOutputVisitor::MarkAttachedItem(vnAttachedItem& item, const vnItemRef& self)
{
    MarkItem(self);
    bool mark = GetMark(self);
    if (mark && m_selectionOnly) {
        // In a selection copy an attached item also needs each of its parents selected. A selected
        // label on an unselected point is left out, and so is an item whose parent no longer
        // exists.
        for (int i = 0; i < item.GetParentCount() && mark; ++i) {
            const vnItemPtr parent = item.GetParentItem(i).lock();
            mark = parent && parent->IsSelected();
        }
    }
    SetMark(self, mark, true);
}

void vnDocXmlOutputVisitor::ForceObjectAndLabel(const SCGObject& object)
{
    if (!m_document || !object)
        return;
    const vnItemRef found = m_document->FindItem(object);
    if (found.expired())
        return;
    // Forced, because the item's own visit may already have marked it false.
    SetMark(found, true, true);
    const vnItemRef label = FindLabelOf(found);
    if (!label.expired())
        SetMark(label, true, true);
}

bool vnDocXmlOutputVisitor::ShouldWrite(int groupPass, const vnItemRef& item)
{
    // Testing for a pass above 0 keeps anything from being written while the marks are still being
    // decided.
    return m_pass == groupPass && m_pass > 0 && GetMark(item);
}

void vnDocXmlOutputVisitor::WriteIntAttribute(const wxString& name, int value)
{
    m_stream->WriteAttribute(name, static_cast<long>(value));
}

void vnDocXmlOutputVisitor::WriteVisible(bool visible)
{
    m_stream->WriteAttribute("visible", static_cast<long>(visible ? 1 : 0));
}

void vnDocXmlOutputVisitor::WriteColour(const wxColour& colour, const wxString& name)
{
    // An unset colour is left out; the reader then keeps its default.
    if (!colour.IsOk())
        return;
    // Red 255, green 128, blue 0 becomes ff8000. The six digits are zero-padded and carry no
    // alpha.
    const unsigned long rgb = (static_cast<unsigned long>(colour.Red()) << 16) |
                              (static_cast<unsigned long>(colour.Green()) << 8) | colour.Blue();
    m_stream->WriteAttribute(name, wxString::Format("%06lx", rgb));
}

void vnDocXmlOutputVisitor::WriteAttachMode(const vnAttachedItem& item)
{
    switch (item.GetAttachMode()) {
    case 0:
        m_stream->WriteAttribute("attach_mode", L"constant_distance");
        break;
    case 1:
        m_stream->WriteAttribute("attach_mode", L"constant_clearance");
        break;
    // Any other mode writes no attribute, and the parser's ParseAttachMode takes empty text as
    // constant clearance.
    default:
        break;
    }
}

// ---- Pass-0 steps ----

void vnDocXmlOutputVisitor::VisitItem(vnItem&, const vnItemRef& self)
{
    if (m_pass == 0)
        MarkItem(self);
}

void vnDocXmlOutputVisitor::MarkByEngineSelection(vnItem&, const vnItemRef& self, const SCGObject& a,
                                                  const SCGObject& b)
{
    MarkItem(self);
    // In a selection copy the engine marks of both operands have the last word; the item's own
    // selection only decides whether they are asked.
    if (m_selectionOnly && GetMark(self))
        SetMark(self, a.IsMarked() && b.IsMarked(), true);
}

// In a selection copy the three operands decide and the item's own selection does not matter: one
// unmarked operand leaves the constraint out.
void vnDocXmlOutputVisitor::MarkThreeOperands(vnItem& item, const vnItemRef& self, const SCGObject& a,
                                              const SCGObject& b, const SCGObject& c)
{
    if (!m_selectionOnly) {
        MarkItem(self);
        return;
    }
    bool mark = false;
    if (a.IsMarked() && b.IsMarked() && c.IsMarked()) {
        // The copy takes the constraint along and leaves it selected.
        item.SetSelected(true);
        const bool left = HasSelection() && !item.IsSelected();
        mark = !left;
    }
    SetMark(self, mark, true);
}

void vnDocXmlOutputVisitor::VisitPolygon(vnPolygon& item, const vnItemRef& self)
{
    if (m_pass != 0) {
        WritePolygon(item, self);
        return;
    }
    MarkItem(self);
    // Without a selection copy the corner points get their marks from their own visits, so nothing
    // has to be forced.
    if (!m_selectionOnly || !GetMark(self))
        return;
    // A copied polygon takes the points of its corners along.
    const SCGObject object = item.GetSCGObject();
    const auto* polygon = object ? dynamic_cast<const gcurvilinear_polygon*>(object.Get()) : nullptr;
    if (polygon == nullptr)
        return;
    gob_list vertices;
    polygon->visit_vertices(vertices);
    for (gobject* vertex = vertices.first_live(); vertex != nullptr; vertex = vertices.next_live())
        ForceObjectAndLabel(SCGObject(gobject_ptr(vertex)));
}

void vnDocXmlOutputVisitor::VisitLocus(vnLocus& item, const vnItemRef& self)
{
    if (m_pass != 0) {
        WriteLocus(item, self);
        return;
    }
    MarkItem(self);
    if (!m_selectionOnly || !GetMark(self) || !m_document)
        return;
    // The object the locus traces comes along when it is selected.
    const SCGObject traced = item.GetTracedObject();
    // Only the traced object's item is forced here, not its label as for a polygon's corners.
    if (traced && traced.IsMarked()) {
        const vnItemRef found = m_document->FindItem(traced);
        if (!found.expired())
            SetMark(found, true, true);
    }
}
