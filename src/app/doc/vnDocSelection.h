#pragma once
// The document's view of its selection. Every item knows whether it is
// selected; the list collects the selected items in priority order with the
// three selection-type codes and the result settings of a single selected
// measurement, and is rebuilt on the first query after a change marks it
// stale.

#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"

class vnDoc::SelectionList
{
public:
    explicit SelectionList(vnDoc* doc) : doc(doc) {}

    // Rebuilds the list when stale.
    void Update();
    void MarkStale() { stale = true; }
    bool IsStale() const { return stale; }
    // Visits the listed items that still exist, in list order, without a
    // refresh.
    void Accept(vnItemVisitor& visitor);
    // The codes of the listed items.
    SelectionInfo GetSelectionType();
    SelectionInfo GetStoredType() const { return type; }

    bool GetSingleSelectedItem(vnItemRef& item);
    // Two entries, or the end points of a single selected segment.
    bool GetTwoSelectedItems(vnItemRef& a, vnItemRef& b);
    // Three entries, or a segment's end points with one other item, the other
    // after the ends when the segment is first and before them otherwise.
    bool GetThreeSelectedItems(vnItemRef& a, vnItemRef& b, vnItemRef& c);
    bool GetResultSettings(vnResultSettings& settings);
    bool SetResultSettings(const vnResultSettings& settings);

    const vnItemRefList& GetItems() const { return items; }

private:
    bool hasResultSettings = false;
    vnResultSettings resultSettings;
    vnDoc* doc;
    vnItemRefList items;
    SelectionInfo type;
    bool stale = false;
};
