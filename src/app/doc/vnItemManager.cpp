#include "doc/vnItemManager.h"

#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocSelection.h"
#include "engine/GeometryEngine.h"

vnItemRef vnItemManager::FindItemForObject(vnDoc&, const SCGObject&)
{
    return vnItemRef();
}

void vnItemManager::OnSelectionCleared(vnDoc&, const std::vector<vnItem*>&) {}

void vnItemManager::OnItemsRemoving(vnDoc&, const vnItemRefList&, const std::shared_ptr<vnDocUndo>&) {}

void vnItemManager::OnItemRemoved(vnDoc&, const vnItemRef&) {}

void vnItemManager::OnItemsRemoved(vnDoc&) {}

// ---- Transformations ----

namespace {

class GetTransformConstraintsVisitor : public vnItemVisitor
{
public:
    void VisitRotation(vnRotation&, const vnItemRef& self) override { found.push_back(self); }
    void VisitDilation(vnDilation&, const vnItemRef& self) override { found.push_back(self); }
    void VisitReflection(vnReflection&, const vnItemRef& self) override { found.push_back(self); }
    void VisitTranslation(vnTranslation&, const vnItemRef& self) override { found.push_back(self); }
    vnItemRefList found;
};

// Calls visit(source item, image item) for every explicit pair of the two
// lists, walked side by side; stops early when visit answers true. With an
// item set, an item exists only while the set holds it (someone else may
// still hold an item the document removed).
template <class Visit>
bool ForEachExplicitPair(const vnDoc::ItemSet* items, const vnTransform::EntryList& sources,
                         const vnTransform::EntryList& images, Visit visit)
{
    auto exists = [items](const vnItemPtr& item) {
        return item && (items == nullptr || items->FindShared(item.get()) != nullptr);
    };
    auto source = sources.begin();
    auto image = images.begin();
    for (; source != sources.end() && image != images.end(); ++source, ++image) {
        if (!source->explicitTransform || !image->explicitTransform)
            continue;
        const vnItemPtr sourceItem = source->item.lock();
        const vnItemPtr imageItem = image->item.lock();
        if (exists(sourceItem) && exists(imageItem) && visit(*sourceItem, *imageItem))
            return true;
    }
    return false;
}

} // namespace

bool vnTransformConstraintManager::CollectTransformations(vnDoc& doc, vnItemRefList& transformations) const
{
    GetTransformConstraintsVisitor visitor;
    doc.Accept(visitor, false);
    transformations = std::move(visitor.found);
    return true;
}

bool vnTransformConstraintManager::LinkExplicitPairs(vnDoc& doc, const SCGObject& transformation,
                                                     const vnTransform::EntryList& sources,
                                                     const vnTransform::EntryList& images) const
{
    GeometryEngine* engine = doc.GetGeometryEngine();
    if (!engine)
        return false;
    bool linked = false;
    ForEachExplicitPair(nullptr, sources, images, [&](const vnItem& source, const vnItem& image) {
        if (engine->LinkImages(source.GetSCGObject(), image.GetSCGObject(), transformation))
            linked = true;
        return false;
    });
    return linked;
}

void vnTransformConstraintManager::OnItemsRemoved(vnDoc& doc)
{
    if (m_deleting)
        return;
    m_deleting = true;
    vnItemRefList transformations;
    CollectTransformations(doc, transformations);
    for (const vnItemRef& ref : transformations) {
        const auto transform = std::dynamic_pointer_cast<vnTransform>(ref.lock());
        if (!transform || doc.GetItemSet()->FindShared(transform.get()) == nullptr)
            continue;
        const bool keeps = ForEachExplicitPair(doc.GetItemSet(), transform->GetSourceItems(),
                                               transform->GetTransformedItems(),
                                               [](const vnItem&, const vnItem&) { return true; });
        if (keeps)
            continue;
        transform->SetSelected(true);
        // The nested deletion's managers must see it in the selection.
        if (const auto selection = doc.GetSelectionList())
            selection->MarkStale();
        doc.DeleteSelectedItems();
    }
    m_deleting = false;
}

bool vnDoc::AddLoadedTransformation(const vnItemRef& transformation, const SCGObject& object,
                                    const std::vector<SCGObject>&, const std::vector<SCGObject>&)
{
    const auto transform = std::dynamic_pointer_cast<vnTransform>(transformation.lock());
    if (!transform || !m_items)
        return false;
    const vnTransformConstraintManager* manager = nullptr;
    for (const std::shared_ptr<vnItemManager>& candidate : m_managers)
        if ((manager = dynamic_cast<const vnTransformConstraintManager*>(candidate.get())) != nullptr)
            break;
    if (!manager || !manager->LinkExplicitPairs(*this, object, transform->GetSourceItems(),
                                                transform->GetTransformedItems()))
        return false;
    m_items->Add(transform);
    return true;
}

// ---- Function equations ----

void vnFunctionEquationConstraintManager::OnItemsRemoving(vnDoc&, const vnItemRefList& selection,
                                                          const std::shared_ptr<vnDocUndo>&)
{
    for (const vnItemRef& ref : selection) {
        const auto constraint = std::dynamic_pointer_cast<vnFunctionEquationConstraint>(ref.lock());
        if (!constraint)
            continue;
        if (const vnItemPtr function = constraint->GetParentItem(0).lock())
            function->SetSelected(true);
    }
}

namespace {

class FindConstraintForFunctionVisitor : public vnItemVisitor
{
public:
    explicit FindConstraintForFunctionVisitor(const vnItemPtr& function) : function(function) {}
    void VisitFunctionEquationConstraint(vnFunctionEquationConstraint& item, const vnItemRef& self) override
    {
        if (!found.expired())
            return;
        if (item.GetParentItem(0).lock() == function)
            found = self;
    }
    const vnItemPtr function;
    vnItemRef found;
};

} // namespace

bool vnDoc::FindConstraintForFunction(const vnItemRef& function, vnItemRef& constraint)
{
    constraint.reset();
    const vnItemPtr locked = function.lock();
    if (!locked)
        return false;
    FindConstraintForFunctionVisitor visitor(locked);
    Accept(visitor, false);
    constraint = visitor.found;
    return !constraint.expired();
}

// ---- Curve approximations ----

namespace {

class KeepApproximationEndsVisitor : public vnItemVisitor
{
public:
    void VisitCurveApproximation(vnCurveApproximation& item, const vnItemRef&) override
    {
        item.SetAllPartsSelected(true);
        const vnItemRefList& vertices = item.GetVertices();
        if (vertices.empty())
            return;
        auto keep = [](const vnItemRef& vertex, const vnItemRef& end) {
            const vnItemPtr locked = vertex.lock();
            if (locked && locked == end.lock())
                locked->SetSelected(false);
        };
        keep(vertices.front(), item.GetStartPointItem());
        keep(vertices.back(), item.GetEndPointItem());
    }
};

} // namespace

void vnCurveApproximationManager::OnItemsRemoving(vnDoc&, const vnItemRefList& selection,
                                                  const std::shared_ptr<vnDocUndo>&)
{
    KeepApproximationEndsVisitor visitor;
    for (const vnItemRef& ref : selection)
        if (const vnItemPtr item = ref.lock())
            item->Accept(visitor, ref);
}

// ---- Permanent items ----

void vnPermanentItemManager::OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                                             const std::shared_ptr<vnDocUndo>&)
{
    m_kept.clear();
    for (const vnItemRef& ref : selection) {
        const vnItemPtr item = ref.lock();
        if (!item)
            continue;
        const vnDisplayProperties* properties = item->GetDisplayProperties();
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
        return;
    }
}
