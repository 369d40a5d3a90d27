#include "doc/vnItemManager.h"

vnItemRef vnItemManager::FindItemForObject(vnDoc&, const SCGObject&)
{
    return vnItemRef();
}

void vnItemManager::OnSelectionCleared(vnDoc&) {}

void vnItemManager::OnItemsRemoving(vnDoc&, const vnItemRefList&, const std::shared_ptr<vnDocUndo>&) {}

void vnItemManager::OnItemRemoved(vnDoc&, const vnItemRef&) {}

void vnItemManager::OnItemsRemoved(vnDoc&) {}
