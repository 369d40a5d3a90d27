#include "doc/vnDocItemLookup.h"

#include "doc/vnDocItemSet.h"
#include "doc/vnItemManager.h"

vnItemRef vnDoc::FindItem(const SCGObject& object, bool askManagers)
{
    vnItemRef result;
    if (m_items)
        result = m_items->FindItemForObject(object);
    if (!askManagers || !object || !result.expired())
        return result;
    for (const std::shared_ptr<vnItemManager>& manager : m_managers) {
        if (!manager)
            continue;
        result = manager->FindItemForObject(*this, object);
        if (!result.expired())
            break;
    }
    return result;
}

std::shared_ptr<vnDoc::ItemLookup> vnDoc::CreateItemLookup()
{
    return std::make_shared<ItemLookup>(this);
}

vnItemRef vnDoc::FindLabelForPoint(const vnItemRef& point)
{
    FindLabelForPointVisitor visitor(point);
    Accept(visitor, false);
    return visitor.GetFoundItem();
}

vnItemRef vnDoc::FindPointInRegion(const s_region& region)
{
    FindPointVisitor visitor(region);
    Accept(visitor, false);
    return visitor.GetFoundItem();
}

vnItemRef vnDoc::ItemLookup::FindItem(const SCGObject& object) const
{
    return m_doc ? m_doc->FindItem(object, true) : vnItemRef();
}

vnDoc::FindPointVisitor::FindPointVisitor(const s_region& region_)
    : region(region_), centre((region_.GetMinCorner() + region_.GetMaxCorner()) * SCReal(0.5))
{
}

void vnDoc::FindPointVisitor::VisitPoint(vnPoint& item, const vnItemRef& self)
{
    const s_point position = item.GetPosition();
    if (!region.Contains(position))
        return;
    const SCReal distance = s_vector::Distance(position, centre);
    if (best < SCReal(0) || distance < best) {
        found = self;
        best = distance;
    }
}

void vnDoc::FindLabelForPointVisitor::VisitLabel(vnLabel& item, const vnItemRef& self)
{
    if (isFound)
        return;
    const vnItemPtr parent = item.GetParentItem(0).lock();
    const vnItemPtr wanted = point.lock();
    if (parent && parent == wanted) {
        found = self;
        isFound = true;
    }
}
