#pragma once
// The base of every item whose place follows other items, its parents: marks
// of measurements and annotations, labels, proportional points, poly-line
// collections and transforms. It keeps weak references to the parents and an
// attachment behaviour holding a placement relative to them; the drawn
// position is always computed from the parents' current geometry.

#include <cstdint>
#include <memory>

#include "doc/items/vnItem.h"

class vnAttachedItemBehavior;

class vnAttachedItem : public vnItem
{
public:
    // Attach modes.
    static constexpr int kConstantDistance = 0;
    static constexpr int kConstantClearance = 1;

    vnAttachedItem() = default;
    // Copies the parents and a clone of the behaviour.
    vnAttachedItem(const vnAttachedItem& other);
    ~vnAttachedItem() override;

    // Moves the placement by delta unless, in a drag mode above 1, a parent
    // is selected and carries the item along.
    void DragBy(const s_vector& delta, int dragMode) override;
    // Reaches the behaviour only when the item was dragged alone.
    void OnDragEnd(int selectedCount) override;
    vnItemRefList GetParentItems(const ItemLookup& lookup) const override;
    bool HasLostParent() const override;
    // Also takes the other's placement when it hangs on the same parents.
    void CopyDisplayPropertiesFrom(const vnItemPtr& other) override;

    // The point the behaviour computes; the origin without one. withoutClearance
    // is 1 when positions are written to or read from a file.
    virtual s_point ComputeAttachedPosition(int withoutClearance) const;
    virtual void SetAttachedPosition(const s_point& position, int withoutClearance);
    virtual void FinishPlacement();
    // The extent of the item's value box in model units; zero here.
    virtual s_vector GetBoxExtent() const;

    // An empty reference for an index out of range.
    vnItemRef GetParentItem(int index) const;
    // Stores parent `index`; an index at the end appends. Negative indexes
    // and indexes beyond the end do nothing.
    void SetParentItem(const vnItemRef& parent, int index);
    void ClearParents();
    int GetParentCount() const { return static_cast<int>(parents.size()); }
    // The engine object of parent i; empty when it is gone.
    SCGObject GetAttachedObject(int index) const;

    std::shared_ptr<vnAttachedItemBehavior> GetBehavior() const { return behavior; }
    void SetBehavior(std::shared_ptr<vnAttachedItemBehavior> newBehavior);
    // The extra clearance of a two-point behaviour; nothing for other kinds.
    void SetTwoPointAttachmentParameter(const SCReal& value);

    int GetAttachMode() const { return attachMode; }
    // With keepPlace the item stays where it is drawn and its placement is
    // expressed again under the new mode.
    void SetAttachMode(int mode, bool keepPlace);
    // The position the item would have under another mode; the item's
    // behaviour, placement and mode are unchanged afterwards.
    s_point GetPositionForMode(int mode, int withoutClearance);
    // Whether both items hang on the same parents in the same order.
    bool HasSameParents(const vnAttachedItem& other) const;

protected:
    vnItemRefList parents;
    std::shared_ptr<vnAttachedItemBehavior> behavior;
    int32_t attachMode = kConstantClearance;
};

// A two-point, point-line or line-line behaviour for the two items; empty for
// any other pair or a gone reference.
std::shared_ptr<vnAttachedItemBehavior> MakeTwoParentAttachment(const vnItemRef& a, const vnItemRef& b);
