/*
 * Takes certain items out of the selection while selected items are removed, and selects them
 * again afterwards. The hook called before a removal records and deselects the items, and the one
 * called after it restores them, so the two belong together. One manager does this for items
 * marked permanent, the other for axes, whose selection the document can also stash and restore
 * directly. The base class hooks do nothing.
 */
#include "doc/vnItemManager.h"

#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"
#include "doc/vnDocSelection.h"

vnItemRef vnItemManager::FindItemForObject(vnDoc&, const SCGObject&)
{
    return vnItemRef();
}

void vnItemManager::OnSelectionCleared(vnDoc&) {}

void vnItemManager::OnItemsRemoving(vnDoc&, const vnItemRefList&, const std::shared_ptr<vnDocUndo>&) {}

void vnItemManager::OnItemRemoved(vnDoc&, const vnItemRef&) {}

void vnItemManager::OnItemsRemoved(vnDoc&) {}

// ---- Permanent items ----

void vnPermanentItemManager::OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                                             const std::shared_ptr<vnDocUndo>&)
{
    // References left from an earlier removal must go, or their items would be selected again at
    // the end of this one.
    m_kept.clear();
    for (const vnItemRef& ref : selection) {
        const vnItemPtr item = ref.lock();
        if (!item)
            continue;
        const vnDisplayProperties* properties = item->GetDisplayProperties();
        // An item without display properties counts as not permanent and stays selected.
        if (properties != nullptr && properties->IsPermanent(item->GetDisplayKind())) {
            item->SetSelected(false);
            m_kept.push_back(ref);
        }
    }
    if (!m_kept.empty())
        doc.SelectionChanged();
}

void vnPermanentItemManager::OnItemsRemoved(vnDoc&)
{
    // The references are weak, so an item that vanished in the meantime is passed over.
    for (const vnItemRef& ref : m_kept)
        if (const vnItemPtr item = ref.lock())
            item->SetSelected(true);
    m_kept.clear();
}

// ---- Axes ----

namespace {

class SelectedAxesVisitor : public vnItemVisitor
{
public:
    void VisitLineAxis(vnLineAxis& item, const vnItemRef& self) override
    {
        if (item.IsSelected())
            axes.push_back(self);
    }
    vnItemRefList axes;
};

} // namespace

bool vnAxesManager::Stash(vnDoc& doc)
{
    SelectedAxesVisitor visitor;
    doc.Accept(visitor, false);
    // The list is replaced, not extended. Restore has to come before the next Stash, since axes
    // already deselected would not be found again.
    m_axes = visitor.axes;
    for (const vnItemRef& ref : m_axes)
        if (const vnItemPtr item = ref.lock())
            item->SetSelected(false);
    return !m_axes.empty();
}

void vnAxesManager::Restore()
{
    for (const vnItemRef& ref : m_axes)
        if (const vnItemPtr item = ref.lock())
            item->SetSelected(true);
    m_axes.clear();
}

void vnAxesManager::OnItemsRemoving(vnDoc& doc, const vnItemRefList&, const std::shared_ptr<vnDocUndo>&)
{
    if (Stash(doc))
        if (const auto selection = doc.GetSelectionList())
            selection->MarkStale();
}

void vnAxesManager::OnItemsRemoved(vnDoc&)
{
    Restore();
}

// ---- The document's side ----

void vnDoc::StashAxesSelection(bool restore)
{
    for (const std::shared_ptr<vnItemManager>& manager : m_managers) {
        auto* axes = dynamic_cast<vnAxesManager*>(manager.get());
        if (axes == nullptr)
            continue;
        if (restore)
            axes->Restore();
        else if (axes->Stash(*this) && m_selection)
            m_selection->MarkStale();
        // Only the first axes manager found is used; without one the call has no effect.
        return;
    }
}
