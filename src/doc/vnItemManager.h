#pragma once
// An item manager keeps one family of items consistent when the document
// changes which items exist or are selected. The document calls each of its
// managers, in a fixed order, when an engine object has no item in the item
// set, when the selection is cleared, around the deletion of the selection and
// for every item that leaves because its engine object was removed. Every
// operation does nothing by default.

#include <memory>

#include "doc/items/vnItem.h"
#include "engine/SCGObject.h"

class vnDoc;
class vnDocUndo;

class vnItemManager
{
public:
    virtual ~vnItemManager() = default;
    // The item that stands for an object the item set does not know.
    virtual vnItemRef FindItemForObject(vnDoc& doc, const SCGObject& object);
    virtual void OnSelectionCleared(vnDoc& doc);
    // Before the selected items are deleted; selection is the selection as it
    // was before the first manager ran, undo the step of the deletion.
    virtual void OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                                 const std::shared_ptr<vnDocUndo>& undo);
    // The item is about to leave the item set because its object was removed.
    virtual void OnItemRemoved(vnDoc& doc, const vnItemRef& item);
    // After the selected items were deleted.
    virtual void OnItemsRemoved(vnDoc& doc);
};

// Keeps permanent items out of a deletion: they are deselected before it and
// selected again after.
class vnPermanentItemManager : public vnItemManager
{
public:
    void OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                         const std::shared_ptr<vnDocUndo>& undo) override;
    void OnItemsRemoved(vnDoc& doc) override;

private:
    vnItemRefList m_kept;
};

// Keeps the coordinate axes out of a deletion in the same way; it also
// stashes their selection for the view (a rubber band never selects them).
class vnAxesManager : public vnItemManager
{
public:
    void OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                         const std::shared_ptr<vnDocUndo>& undo) override;
    void OnItemsRemoved(vnDoc& doc) override;
    // Records the selected axes and deselects them; true when any was.
    bool Stash(vnDoc& doc);
    // Selects the recorded axes again and forgets them.
    void Restore();

private:
    vnItemRefList m_axes;
};
