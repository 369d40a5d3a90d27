#include "doc/vnDocItemRemover.h"

#include <wx/intl.h>

#include "doc/items/vnLabel.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocSelection.h"
#include "doc/vnDocUndo.h"
#include "doc/vnItemManager.h"
#include "engine/GeometryEngine.h"

vnDocItemRemover::vnDocItemRemover(vnDoc* doc)
    : m_undo(std::make_shared<vnDocUndo>(doc, _("Remove Items"))),
      m_batch(std::make_shared<vnDocResolveConstraints>(doc)), m_doc(doc)
{
}

vnDocItemRemover::~vnDocItemRemover()
{
    if (m_doc && m_removedAny) {
        m_doc->Modify(true);
        m_doc->SelectionChanged();
        m_undo->Commit();
    }
    m_batch.reset();
    m_undo.reset();
}

void vnDocItemRemover::OnObjectRemoved(const SCGObject& object)
{
    if (!m_doc || !m_doc->GetItemSet())
        return;
    const vnItemRef item = m_doc->FindItem(object, false);
    const vnItemPtr locked = item.lock();
    if (!locked)
        return;
    m_doc->MarkSymbolicUpdatePending();
    for (const std::shared_ptr<vnItemManager>& manager : m_doc->GetItemManagers())
        if (manager)
            manager->OnItemRemoved(*m_doc, item);
    m_doc->GetItemSet()->Remove(locked);
    m_removedAny = true;
}

void vnDocItemRemover::RemoveItem(const vnItemRef& item, bool leaveToEngine)
{
    if (!m_doc)
        return;
    GeometryEngine* engine = m_doc->GetGeometryEngine();
    const vnItemPtr locked = item.lock();
    if (!engine || !locked)
        return;
    const SCGObject object = locked->GetSCGObject();
    if (object)
        engine->RemoveObject(object, m_doc, false);
    if (!object || !leaveToEngine)
        m_doc->GetItemSet()->Remove(locked);
    m_removedAny = true;
}

void vnDocItemRemover::Execute()
{
    if (!m_doc)
        return;
    GeometryEngine* engine = m_doc->GetGeometryEngine();
    if (!engine)
        return;
    engine->RemoveSelected(m_doc, false);
    if (const auto selection = m_doc->GetSelectionList())
        selection->MarkStale();
    vnItemRefList remaining;
    m_doc->GetSelection(remaining);
    for (const vnItemRef& ref : remaining) {
        const vnItemPtr item = ref.lock();
        if (!item || m_doc->GetItemSet()->FindShared(item.get()) == nullptr)
            continue;
        if (dynamic_cast<const vnLabel*>(item.get()) != nullptr) {
            m_doc->ShowItem(ref, true);
            m_removedAny = true;
        } else {
            RemoveItem(ref, true);
        }
    }
}

// ---- The document's side ----

std::shared_ptr<vnDocItemRemover> vnDoc::GetItemRemover()
{
    std::shared_ptr<vnDocItemRemover> remover = m_remover.lock();
    if (!remover) {
        remover = std::make_shared<vnDocItemRemover>(this);
        m_remover = remover;
    }
    return remover;
}

void vnDoc::OnObjectNotification(const SCGObject& object)
{
    GetItemRemover()->OnObjectRemoved(object);
}

void vnDoc::Collect(const gobject_ptr& object)
{
    OnObjectNotification(SCGObject(object));
}

void vnDoc::DeleteSelectedItems()
{
    std::shared_ptr<vnDocItemRemover> remover = GetItemRemover();
    if (!remover)
        return;
    vnItemRefList selection;
    GetSelection(selection);
    const std::shared_ptr<vnDocUndo> undo = remover->GetUndo();
    for (const std::shared_ptr<vnItemManager>& manager : m_managers)
        if (manager)
            manager->OnItemsRemoving(*this, selection, undo);
    remover->Execute();
    for (const std::shared_ptr<vnItemManager>& manager : m_managers)
        if (manager)
            manager->OnItemsRemoved(*this);
}

void vnDoc::DeleteItemsKeepingSelection(const vnItemRefList& items)
{
    if (items.empty())
        return;
    vnItemRefList remembered;
    GetSelection(remembered);
    SelectItems(items, true, true);
    SelectionChanged();
    DeleteSelectedItems();
    SelectItems(remembered, true, true);
    SelectionChanged();
}
