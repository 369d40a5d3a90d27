/*
 * Places an item relative to its parent items. The parents are weak references, and a replaceable
 * behavior object holds the placement and turns it into a position and back. Dragging, storing and
 * reading a position are passed on to that behavior, and without one they do nothing or give a
 * default point. The attach mode belongs to the item, so changing it while keeping the place means
 * reading the position under the old mode and storing it under the new one.
 */
#include "doc/items/vnAttachedItem.h"

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"

namespace {

// Guards the calls that change the stored placement: an infinite or undefined coordinate is
// dropped before it reaches the behavior.
bool IsFiniteVector(const s_vector& v)
{
    return v.x.IsFinite() && v.y.IsFinite();
}

} // namespace

// The behavior is cloned because it holds the placement; sharing it would make a drag of the copy
// move the original too. The parents stay the same items.
vnAttachedItem::vnAttachedItem(const vnAttachedItem& other)
    : vnItem(other), parents(other.parents), behavior(other.behavior ? other.behavior->Clone() : nullptr),
      attachMode(other.attachMode)
{
}

vnAttachedItem::~vnAttachedItem()
{
    behavior.reset();
    parents.clear();
}

void vnAttachedItem::DragBy(const s_vector& delta, int dragMode)
{
    // In these modes a selected parent stops the drag. The item is placed relative to its parents,
    // so it would be shifted twice if the parent moved by the same drag.
    if (dragMode > 1) {
        for (const vnItemRef& ref : parents) {
            const vnItemPtr parent = ref.lock();
            if (parent && parent->IsSelected())
                return;
        }
    }
    if (behavior && IsFiniteVector(delta))
        behavior->DragBy(*this, delta);
}

void vnAttachedItem::OnDragEnd(int selectedCount)
{
    if (selectedCount == 1 && behavior)
        behavior->OnDragEnd(*this);
}

vnItemRefList vnAttachedItem::GetParentItems(const ItemLookup&) const
{
    return parents;
}

bool vnAttachedItem::HasLostParent() const
{
    for (const vnItemRef& ref : parents)
        if (ref.expired())
            return true;
    return false;
}

void vnAttachedItem::CopyDisplayPropertiesFrom(const vnItemPtr& other)
{
    vnItem::CopyDisplayPropertiesFrom(other);
    const auto* attached = dynamic_cast<const vnAttachedItem*>(other.get());
    // A placement only has meaning relative to its parents, so it is taken over only from another
    // item hanging on the same parents in the same order.
    if (attached != nullptr && attached != this && behavior && HasSameParents(*attached))
        behavior->Assign(attached->behavior);
}

s_point vnAttachedItem::ComputeAttachedPosition(int withoutClearance) const
{
    s_point p;
    if (behavior)
        behavior->ComputePosition(p, *this, withoutClearance);
    return s_point(p.x, p.y);
}

void vnAttachedItem::SetAttachedPosition(const s_point& position, int withoutClearance)
{
    if (behavior && IsFiniteVector(position))
        behavior->StorePosition(*this, position, withoutClearance);
}

void vnAttachedItem::FinishPlacement()
{
    if (behavior)
        behavior->FinishPlacement();
}

s_vector vnAttachedItem::GetBoxExtent() const
{
    return s_vector(0, 0);
}

vnItemRef vnAttachedItem::GetParentItem(int index) const
{
    // An index out of range gives an empty reference, which locks to null, so GetAttachedObject
    // needs no range check of its own.
    if (index < 0 || index >= GetParentCount())
        return {};
    return parents[static_cast<size_t>(index)];
}

void vnAttachedItem::SetParentItem(const vnItemRef& parent, int index)
{
    // An index equal to the count appends and a larger one is ignored, so parents must be set in
    // order: index 1 has no effect while the list is empty.
    if (index < 0 || index > GetParentCount())
        return;
    if (index == GetParentCount())
        parents.push_back(parent);
    else
        parents[static_cast<size_t>(index)] = parent;
}

void vnAttachedItem::ClearParents()
{
    parents.clear();
}

SCGObject vnAttachedItem::GetAttachedObject(int index) const
{
    const vnItemPtr parent = GetParentItem(index).lock();
    return parent ? parent->GetSCGObject() : SCGObject();
}

void vnAttachedItem::SetBehavior(std::shared_ptr<vnAttachedItemBehavior> newBehavior)
{
    behavior = std::move(newBehavior);
}

void vnAttachedItem::SetTwoPointAttachmentParameter(const SCReal& value)
{
    // Has no effect on an item with another kind of attachment or with none.
    if (auto* twoPoint = dynamic_cast<vnTwoPointAttachment*>(behavior.get()))
        twoPoint->margin = value;
}

void vnAttachedItem::SetAttachMode(int mode, bool keepPlace)
{
    if (mode == attachMode)
        return;
    if (!keepPlace) {
        attachMode = mode;
        return;
    }
    // Without a behavior there is no place to keep, and the mode stays unchanged too.
    if (!behavior)
        return;
    // The position has to be read before the mode changes, since the behavior computes it from
    // this item. Storing it afterwards expresses the same point in terms of the new mode.
    const s_point p = ComputeAttachedPosition(0);
    attachMode = mode;
    SetAttachedPosition(p, 0);
}

s_point vnAttachedItem::GetPositionForMode(int mode, int withoutClearance)
{
    s_point p = ComputeAttachedPosition(withoutClearance);
    if (mode == attachMode || !behavior)
        return p;
    // The mode change below rewrites the stored placement, so it is tried on a clone while the
    // item's own behavior is set aside.
    std::shared_ptr<vnAttachedItemBehavior> clone = behavior->Clone();
    if (!clone)
        return p;
    std::shared_ptr<vnAttachedItemBehavior> own = behavior;
    const int ownMode = attachMode;
    SetBehavior(clone);
    SetAttachMode(mode, true);
    p = ComputeAttachedPosition(withoutClearance);
    SetBehavior(own);
    // Assigned directly: going through SetAttachMode with keepPlace would store a position again
    // and could alter the behavior just put back.
    attachMode = ownMode;
    return p;
}

bool vnAttachedItem::HasSameParents(const vnAttachedItem& other) const
{
    // Two items without parents don't count as having the same ones.
    if (parents.empty() || parents.size() != other.parents.size())
        return false;
    for (size_t i = 0; i < parents.size(); ++i)
        if (parents[i].lock() != other.parents[i].lock())
            return false;
    return true;
}

std::shared_ptr<vnAttachedItemBehavior> MakeTwoParentAttachment(const vnItemRef& a, const vnItemRef& b)
{
    const vnItemPtr first = a.lock();
    const vnItemPtr second = b.lock();
    if (!first || !second)
        return nullptr;
    // The casts accept derived classes as well. A point and a line may come in either order, while
    // a lost parent or any other pairing gives null, which leaves the choice of a behavior to the
    // caller.
    const bool firstPoint = dynamic_cast<const vnPoint*>(first.get()) != nullptr;
    const bool secondPoint = dynamic_cast<const vnPoint*>(second.get()) != nullptr;
    const bool firstLine = dynamic_cast<const vnLine*>(first.get()) != nullptr;
    const bool secondLine = dynamic_cast<const vnLine*>(second.get()) != nullptr;
    if (firstPoint && secondPoint)
        return std::make_shared<vnTwoPointAttachment>();
    if ((firstPoint && secondLine) || (firstLine && secondPoint))
        return std::make_shared<vnPointLineAttachment>();
    if (firstLine && secondLine)
        return std::make_shared<vnLineLineAttachment>();
    return nullptr;
}
