/*
 * Collects and caches the items whose selected flag is set, and answers the document's questions
 * about them. The flag lives on the items; SelectionList::Update gathers the flagged ones in one
 * visitor pass and works out the type codes and result settings from them, but only after
 * MarkStale. The queries refresh the list before they read it, while Accept and GetSelectionType
 * read it as it stands. Queries for two or three items may replace a segment by its ends, and the
 * queries for objects build on them and turn the found items into engine objects.
 */
#include "doc/vnDocSelection.h"

#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnItemManager.h"
#include "doc/vnSelectionType.h"

namespace {

// Collects the selected items.
class SelectedItemsVisitor : public vnItemVisitor
{
public:
    explicit SelectedItemsVisitor(vnItemRefList& items) : items(items) {}
    void VisitItem(vnItem& item, const vnItemRef& self) override
    {
        if (item.IsSelected())
            items.push_back(self);
    }
    vnItemRefList& items;
};

// Deselects every visited item and drops its highlight, keeping the
// multi-constraint items for the managers.
class ClearSelectionVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem& item, const vnItemRef&) override
    {
        item.SetSelected(false);
        // -1 means no highlight; ClearHighlight passes the same value.
        item.highlightKind = -1;
        // These are plain pointers that own nothing. ClearSelection passes them on right after the
        // pass, while the document still holds the items.
        if (item.IsMultiConstraint())
            multiConstraints.push_back(&item);
    }
    std::vector<vnItem*> multiConstraints;
};

// Selects every item but the axes.
class SelectItemsVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem& item, const vnItemRef&) override { item.SetSelected(true); }
    // The empty override keeps the axes from getting the flag that VisitItem sets.
    void VisitLineAxis(vnLineAxis&, const vnItemRef&) override {}
};

class HighlightVisitor : public vnItemVisitor
{
public:
    explicit HighlightVisitor(int value) : value(value) {}
    void VisitItem(vnItem& item, const vnItemRef&) override { item.highlightKind = value; }
    int value;
};

// The items of a segment's two end objects; false for anything else.
bool SegmentEnds(vnDoc* doc, const vnItemRef& segment, vnItemRef& first, vnItemRef& second)
{
    // Held by a shared pointer, so that the segment stays alive while its ends are read. An
    // expired reference gives a null line and so false.
    const vnItemPtr item = segment.lock();
    const auto* line = dynamic_cast<const vnLineSegment*>(item.get());
    if (line == nullptr || doc == nullptr)
        return false;
    // True says only that the item is a segment; the two references are whatever FindItem gives
    // for its ends.
    first = doc->FindItem(SCGObject(line->GetFirstPointObject()), false);
    second = doc->FindItem(SCGObject(line->GetSecondPointObject()), false);
    return true;
}

bool IsSegment(const vnItemRef& item)
{
    return dynamic_cast<const vnLineSegment*>(item.lock().get()) != nullptr;
}

} // namespace

// ---- The list ----

void vnDoc::SelectionList::Update()
{
    if (!stale)
        return;
    // Cleared even without a document, so that the list then ends up empty instead of keeping old
    // references.
    items.clear();
    if (doc) {
        SelectedItemsVisitor visitor(items);
        doc->Accept(visitor, false);
    }
    // This runs while stale is still set, so GetSelectionType and Accept must not call Update, or
    // the calls would recurse without end.
    type = GetSelectionType();
    hasResultSettings = false;
    if (items.size() == 1) {
        if (const vnItemPtr item = items.front().lock()) {
            if (item->GetResultSettings(resultSettings)) {
                // flag16 is worked out here from the item's value type, replacing whatever
                // GetResultSettings put there.
                resultSettings.flag16 = item->GetValueType() == 0;
                hasResultSettings = true;
            }
        }
    }
    stale = false;
}

void vnDoc::SelectionList::Accept(vnItemVisitor& visitor)
{
    for (const vnItemRef& ref : items)
        if (const vnItemPtr item = ref.lock())
            item->Accept(visitor, ref);
}

vnDoc::SelectionInfo vnDoc::SelectionList::GetSelectionType()
{
    vnFindSelectionTypeVisitor visitor;
    Accept(visitor);
    return visitor.GetSelectionType();
}

bool vnDoc::SelectionList::GetSingleSelectedItem(vnItemRef& item)
{
    Update();
    if (items.size() != 1)
        return false;
    item = items.front();
    return true;
}

bool vnDoc::SelectionList::GetTwoSelectedItems(vnItemRef& a, vnItemRef& b)
{
    Update();
    if (items.size() == 2) {
        a = items[0];
        b = items[1];
        return true;
    }
    vnItemRef first, second;
    // The ends go to locals first, so a and b are written only on success. With one segment from A
    // to B selected, the caller gets A and B.
    if (items.size() == 1 && SegmentEnds(doc, items.front(), first, second)) {
        a = first;
        b = second;
        return true;
    }
    return false;
}

bool vnDoc::SelectionList::GetThreeSelectedItems(vnItemRef& a, vnItemRef& b, vnItemRef& c)
{
    Update();
    if (items.size() == 3) {
        a = items[0];
        b = items[1];
        c = items[2];
        return true;
    }
    if (items.size() != 2)
        return false;
    const bool firstIsSegment = IsSegment(items[0]);
    const bool secondIsSegment = IsSegment(items[1]);
    // Exactly one of the two must be a segment. Two segments would give four ends and two other
    // items only two, so neither makes three.
    if (firstIsSegment == secondIsSegment)
        return false;
    vnItemRef first, second;
    if (firstIsSegment) {
        SegmentEnds(doc, items[0], first, second);
        a = first;
        b = second;
        c = items[1];
    } else {
        SegmentEnds(doc, items[1], first, second);
        a = items[0];
        b = first;
        c = second;
    }
    return true;
}

bool vnDoc::SelectionList::GetResultSettings(vnResultSettings& settings)
{
    Update();
    if (!hasResultSettings)
        return false;
    settings = resultSettings;
    return true;
}

bool vnDoc::SelectionList::SetResultSettings(const vnResultSettings& settings)
{
    // Works on the list as last refreshed. SetSelectionResultSettings calls GetResultSettings
    // first, which has done the refresh.
    if (items.size() != 1)
        return false;
    const vnItemPtr item = items.front().lock();
    if (!item || !item->SetResultSettings(settings))
        return false;
    // The stored copy follows the item, so the next GetResultSettings answers with the new
    // settings without a rebuild.
    resultSettings = settings;
    hasResultSettings = true;
    return true;
}

// ---- Document operations ----

void vnDoc::SelectionChanged()
{
    UpdateAllViews(nullptr, nullptr);
    if (m_selection)
        m_selection->MarkStale();
    m_commandMask.stale = true;
}

void vnDoc::SelectAll()
{
    SelectItemsVisitor visitor;
    Accept(visitor, false);
    if (m_selection)
        m_selection->MarkStale();
}

void vnDoc::ClearSelection()
{
    ClearSelectionVisitor visitor;
    Accept(visitor, false);
    // The managers hear of it after every flag is cleared and before the views refresh, so they
    // see the final state of the items.
    for (const std::shared_ptr<vnItemManager>& manager : m_managers)
        if (manager)
            manager->OnSelectionCleared(*this, visitor.multiConstraints);
    SelectionChanged();
}

void vnDoc::SelectItems(const vnItemRefList& items, bool selected, bool clearFirst)
{
    // Clearing comes first, so that with selected true just the listed items that still exist end
    // up selected.
    if (clearFirst)
        ClearSelection();
    for (const vnItemRef& ref : items)
        if (const vnItemPtr item = ref.lock())
            item->SetSelected(selected);
}

void vnDoc::ClearHighlight()
{
    HighlightVisitor visitor(-1);
    Accept(visitor, false);
    UpdateAllViews(nullptr, nullptr);
}

void vnDoc::HighlightItems(const vnItemRefList& items, int value)
{
    HighlightVisitor visitor(value);
    // Only the listed items are visited; an item highlighted earlier keeps its highlight unless it
    // is in the list.
    for (const vnItemRef& ref : items)
        if (const vnItemPtr item = ref.lock())
            item->Accept(visitor, ref);
    UpdateAllViews(nullptr, nullptr);
}

void vnDoc::GetSelection(vnItemRefList& items)
{
    // Without a selection list the caller's items stay as they were; they are not emptied.
    if (!m_selection)
        return;
    m_selection->Update();
    items = m_selection->GetItems();
}

bool vnDoc::GetSelectedItems(vnItemRefList& items)
{
    if (!m_selection)
        return false;
    m_selection->Update();
    items = m_selection->GetItems();
    return !items.empty();
}

int vnDoc::GetSelectionCount()
{
    if (!m_selection)
        return 0;
    m_selection->Update();
    return static_cast<int>(m_selection->GetItems().size());
}

vnDoc::SelectionInfo vnDoc::GetSelectionInfo()
{
    if (!m_selection)
        return SelectionInfo();
    m_selection->Update();
    return m_selection->GetStoredType();
}

bool vnDoc::GetSelectedItem(vnItemRef& item)
{
    return m_selection && m_selection->GetSingleSelectedItem(item);
}

bool vnDoc::GetTwoSelectedItems(vnItemRef& a, vnItemRef& b)
{
    return m_selection && m_selection->GetTwoSelectedItems(a, b);
}

bool vnDoc::GetThreeSelectedItems(vnItemRef& a, vnItemRef& b, vnItemRef& c)
{
    return m_selection && m_selection->GetThreeSelectedItems(a, b, c);
}

vnItemRef vnDoc::GetSingleSelectedItem()
{
    vnItemRefList items;
    // The local list starts empty, so a document without a selection list gives an empty
    // reference.
    GetSelection(items);
    return items.size() == 1 ? items.front() : vnItemRef();
}

bool vnDoc::GetSelectionResultSettings(vnResultSettings& settings)
{
    return m_selection && m_selection->GetResultSettings(settings);
}

bool vnDoc::SetSelectionResultSettings(const vnResultSettings& settings)
{
    vnResultSettings current;
    // This refreshes the list and proves that a single item with settings is selected, both of
    // which SetResultSettings relies on. current is a copy, so it still holds the old settings for
    // the comparison below.
    if (!m_selection || !m_selection->GetResultSettings(current))
        return false;
    if (settings == current)
        return true;
    const bool result = m_selection->SetResultSettings(settings);
    // Runs after the new settings are stored, so that the forced evaluation works with them.
    if (settings.NeedsReevaluation(current))
        UpdateSelectedSymbolicResults(true);
    UpdateAllViews(nullptr, nullptr);
    return result;
}

bool vnDoc::UpdateSelectedSymbolicResults(bool force)
{
    if (!m_selection)
        return false;
    m_selection->Update();
    GeometryEngine* engine = GetGeometryEngine();
    // The pass with 1 is complete before the pass with 2 starts. Both go over the list as
    // refreshed above, since Accept does no refresh.
    UpdateSymbolicResultsVisitor measurements(this, engine, force ? 1 : 0, 1);
    m_selection->Accept(measurements);
    UpdateSymbolicResultsVisitor expressions(this, engine, force ? 1 : 0, 2);
    m_selection->Accept(expressions);
    m_selection->MarkStale();
    return measurements.changed || expressions.changed;
}

bool vnDoc::GetSelectedPointAndOther(vnItemRef& point, vnItemRef& other)
{
    vnItemRef a, b;
    if (!GetTwoSelectedItems(a, b))
        return false;
    const bool aIsPoint = dynamic_cast<const vnPoint*>(a.lock().get()) != nullptr;
    const bool bIsPoint = dynamic_cast<const vnPoint*>(b.lock().get()) != nullptr;
    // Two points, or no point at all, leave it open which one is meant, so both cases are refused.
    if (aIsPoint == bIsPoint)
        return false;
    // The order of selection does not matter: a line picked first and a point second still puts
    // the point in point.
    point = aIsPoint ? a : b;
    other = aIsPoint ? b : a;
    return true;
}

namespace {

} // namespace

bool vnDoc::GetSingleSelectedObject(SCGObject& object)
{
    // Emptied first, so that each early return leaves the caller with an empty object instead of
    // an old one.
    object = SCGObject();
    vnItemRef ref;
    if (!GetSelectedItem(ref))
        return false;
    const vnItemPtr item = ref.lock();
    if (!item)
        return false;
    object = item->GetSCGObject();
    return true;
}

bool vnDoc::GetTwoSelectedObjects(SCGObject& a, SCGObject& b)
{
    a = b = SCGObject();
    vnItemRef first, second;
    if (!GetTwoSelectedItems(first, second))
        return false;
    a = ObjectOf(first);
    b = ObjectOf(second);
    // Both items were found, but either may have no engine object. In that case the answer is
    // false although the other output may be filled.
    return a && b;
}

bool vnDoc::GetSelectedPointAndOtherObjects(SCGObject& point, SCGObject& other)
{
    point = other = SCGObject();
    vnItemRef first, second;
    if (!GetSelectedPointAndOther(first, second))
        return false;
    point = ObjectOf(first);
    other = ObjectOf(second);
    return point && other;
}

bool vnDoc::GetThreeSelectedObjects(SCGObject& a, SCGObject& b, SCGObject& c)
{
    a = b = c = SCGObject();
    vnItemRef first, second, third;
    if (!GetThreeSelectedItems(first, second, third))
        return false;
    a = ObjectOf(first);
    b = ObjectOf(second);
    c = ObjectOf(third);
    return a && b && c;
}
