#pragma once
// An item manager keeps one family of items consistent when the document
// changes which items exist or are selected. The document calls each of its
// managers, in a fixed order, when an engine object has no item in the item
// set, when the selection is cleared, around the deletion of the selection and
// for every item that leaves because its engine object was removed. Every
// operation does nothing by default.

#include <memory>
#include <vector>

#include "doc/items/vnItem.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnTransform.h"
#include "engine/SCGObject.h"

class vnDoc;
class vnDocUndo;

class vnItemManager
{
public:
    virtual ~vnItemManager() = default;
    // The item that stands for an object the item set does not know.
    virtual vnItemRef FindItemForObject(vnDoc& doc, const SCGObject& object);
    // After every item was deselected; multiConstraints are the items that
    // say IsMultiConstraint, met by that same walk in item order.
    virtual void OnSelectionCleared(vnDoc& doc, const std::vector<vnItem*>& multiConstraints);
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

class GeometryEngine;
class vnDocItemRemover;

// Keeps the groups of one kind of pairwise constraint (congruent segments,
// parallel lines): each group is one item whose members the engine sees as a
// chain of pairwise constraints, first with second, second with third. The
// manager rebuilds the chain whenever the members change, removes groups left
// with fewer than two members and numbers the groups 1, 2, 3 ... for the
// drawing.
class vnConstraintGroupManager : public vnItemManager
{
public:
    // Joins the objects of the two items; returns the group that now holds
    // both, or an empty reference when nothing changed.
    vnItemRef AddToGroup(vnDoc& doc, const vnItemRef& first, const vnItemRef& second, bool renumber);
    // One chain over a's members then b's; the group with the lower number
    // survives (b on a tie) and the other leaves the document.
    vnItemRef MergeGroups(vnDoc& doc, const vnItemRef& a, const vnItemRef& b, vnDocItemRemover& remover);
    void AddMember(vnDoc& doc, vnMultiConstraintBase& group, const SCGObject& object);
    // Drops the members whose part flag is set; true when one was dropped.
    bool RemoveFlaggedMembers(vnDoc& doc, vnMultiConstraintBase& group);
    // Drops the members that are any of the objects.
    void RemoveMembers(vnDoc& doc, vnMultiConstraintBase& group, const SCGObjectList& objects);
    // The groups of this kind in the document's item order.
    bool CollectGroups(vnDoc& doc, vnItemRefList& groups) const;
    void Renumber(vnDoc& doc);

    vnItemRef FindItemForObject(vnDoc& doc, const SCGObject& object) override;
    void OnSelectionCleared(vnDoc& doc, const std::vector<vnItem*>& multiConstraints) override;
    void OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                         const std::shared_ptr<vnDocUndo>& undo) override;
    void OnItemRemoved(vnDoc& doc, const vnItemRef& item) override;
    void OnItemsRemoved(vnDoc& doc) override;

protected:
    virtual bool IsGroup(const vnItem& item) const = 0;
    // The pairwise constraint of a and b, empty when the engine refused it.
    virtual SCGObject MakePair(GeometryEngine& engine, const SCGObject& a, const SCGObject& b) const = 0;
    virtual vnItemPtr MakeGroup(const SCGObject& pair) const = 0;

private:
    // Retires the old constraints and stores a chain over the members; a
    // member the engine will not join to the chain is left out, and fewer
    // than two members give an empty list.
    void Rebuild(vnDoc& doc, vnMultiConstraintBase& group, const SCGObjectList& members,
                 const SCGObjectList& retire) const;

    // Engine objects of items that left during the current deletion.
    SCGObjectList m_pending;
    int32_t m_nextNumber = 1;
};

class vnCongruenceConstraintManager : public vnConstraintGroupManager
{
protected:
    bool IsGroup(const vnItem& item) const override;
    SCGObject MakePair(GeometryEngine& engine, const SCGObject& a, const SCGObject& b) const override;
    vnItemPtr MakeGroup(const SCGObject& pair) const override;
};

class vnParallelConstraintManager : public vnConstraintGroupManager
{
protected:
    bool IsGroup(const vnItem& item) const override;
    SCGObject MakePair(GeometryEngine& engine, const SCGObject& a, const SCGObject& b) const override;
    vnItemPtr MakeGroup(const SCGObject& pair) const override;
};

// Deletes, after a deletion, every transformation that has no explicit
// source-image pair left.
class vnTransformConstraintManager : public vnItemManager
{
public:
    // Rotations, dilations, reflections and translations in item order.
    bool CollectTransformations(vnDoc& doc, vnItemRefList& transformations) const;
    // Links each explicit pair's image to its source under the
    // transformation; true when one was linked.
    bool LinkExplicitPairs(vnDoc& doc, const SCGObject& transformation, const vnTransform::EntryList& sources,
                           const vnTransform::EntryList& images) const;
    void OnItemsRemoved(vnDoc& doc) override;

private:
    // Set while this manager's own nested deletions run: a transformation
    // that stays (a permanent one) must not be tried again inside them.
    bool m_deleting = false;
};

// Deletes the function whose equation a deleted constraint fixes.
class vnFunctionEquationConstraintManager : public vnItemManager
{
public:
    void OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                         const std::shared_ptr<vnDocUndo>& undo) override;
};

// Keeps, when a curve approximation is deleted, the user's own start and end
// points it runs between; every generated vertex and side goes with it.
class vnCurveApproximationManager : public vnItemManager
{
public:
    void OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                         const std::shared_ptr<vnDocUndo>& undo) override;
};
