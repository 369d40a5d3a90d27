#include <map>
#include <set>
#include <utility>
#include <vector>

#include <wx/intl.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalentItems.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gobject.h"

// Keeping the axes in step with the view, pinning, relaxing constraints into
// measurements, the marks of the constraints a conflict may give up, and the
// limit on result sizes shown in the diagram.

namespace {

// The weights of the diagram limit's indexes; the last is no limit.
constexpr int kResultWeights[] = {0, 16, 32, 64, 128, 256, 2147483647};
constexpr int kWeightCount = 7;

// The processing states a relax mark gives an engine object.
constexpr uint16_t kMarkedState = gobject::kRemoved;
constexpr uint16_t kInUseState = gobject::kNewlyAdded;

class HideAxesVisitor : public vnItemVisitor
{
public:
    HideAxesVisitor(vnDoc& doc, bool hide) : doc(doc), hide(hide) {}
    void VisitLineAxis(vnLineAxis&, const vnItemRef& self) override
    {
        if (doc.ShowItem(self, hide))
            ++total;
    }
    vnDoc& doc;
    bool hide;
    int total = 0;
};

} // namespace

void vnDoc::HideAxes(bool hide)
{
    const bool modified = IsModified();
    // Never committed: the axes follow the view without an undo entry.
    vnDocUndo undo(this, _("Hide Axes"));
    HideAxesVisitor visitor(*this, hide);
    Accept(visitor, false);
    if (visitor.total > 0)
        UpdateAllViews();
    Modify(modified);
}

void vnDoc::EnsureAxes()
{
    GetAxis(0, s_line(SCReal(0), SCReal(1), SCReal(0)));
    GetAxis(1, s_line(SCReal(-1), SCReal(0), SCReal(0)));
}

bool vnDoc::PinItem(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return false;
    vnDisplayProperties copy = *locked->GetDisplayProperties();
    const bool pinned = copy.IsPinned(locked->GetDisplayKind());
    vnDocUndo undo(this, pinned ? _("Unpin item") : _("Pin item"));
    copy.SetPinned(!pinned);
    locked->SetDisplayProperties(copy);
    Modify(true);
    undo.Commit();
    return true;
}

// Removes the item and, for a value constraint, adds the measurement of its
// quantity; the measurement is kept for naming once the figure is resolved.
static void RelaxOne(vnDoc& doc, const vnItemRef& item,
                     std::vector<vnDoc::AddEquivalentMeasurementVisitor>& added)
{
    vnItemPtr locked = item.lock();
    if (!locked)
        return;
    vnDocUndo undo(&doc, _("Relax item"));
    vnDocResolveConstraints batch(&doc);
    doc.ClearSelection();
    locked->SetSelected(true);
    doc.SelectionChanged();
    doc.DeleteSelectedItems();
    if (locked->IsValueConstraint()) {
        added.emplace_back(&doc, 0);
        locked->Accept(added.back(), item);
    }
    undo.Commit();
}

// The measurements take their constraints' names, which the constraints'
// value variables held until the figure was resolved without them.
static void TakeRequestedNames(const std::vector<vnDoc::AddEquivalentMeasurementVisitor>& added)
{
    for (const auto& measure : added)
        measure.TakeRequestedName();
}

void vnDoc::RelaxItem(const vnItemRef& item)
{
    if (item.expired())
        return;
    vnDocUndo undo(this, _("Relax item"));
    std::vector<AddEquivalentMeasurementVisitor> added;
    RelaxOne(*this, item, added);
    TakeRequestedNames(added);
    undo.Commit();
}

void vnDoc::RelaxItem(const vnItemRefList& items)
{
    // Committed by the conflicting addition whose step is still open.
    vnDocUndo undo(this, _("Relax item"));
    std::vector<AddEquivalentMeasurementVisitor> added;
    {
        vnDocResolveConstraints batch(this);
        for (const vnItemRef& item : items)
            RelaxOne(*this, item, added);
    }
    TakeRequestedNames(added);
}

bool vnDoc::IsActiveConstraint(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    if (!locked || !locked->IsConstraint())
        return false;
    // The planner leaves its processed mark on every planned edge, so only a
    // removed (or relax-marked) edge counts as switched off.
    const SCGObject object = locked->GetSCGObject();
    return object && object->is_live();
}

bool vnDoc::IsRelaxMarked(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    const SCGObject object = locked ? locked->GetSCGObject() : SCGObject();
    return object && m_relaxMarks.count(object) > 0;
}

void vnDoc::MarkForRelax(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    const SCGObject object = locked ? locked->GetSCGObject() : SCGObject();
    if (!object || !m_engine)
        return;
    GeometryEngine::SetTrialState(object.Get(), kMarkedState);
    m_relaxMarks.insert(object);
}

void vnDoc::UnmarkForRelax(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    const SCGObject object = locked ? locked->GetSCGObject() : SCGObject();
    if (!object || !m_engine)
        return;
    GeometryEngine::SetTrialState(object.Get(), kInUseState);
    m_relaxMarks.erase(object);
}

void vnDoc::ClearRelaxMarks()
{
    if (!m_engine)
        return;
    for (const SCGObject& object : m_relaxMarks)
        GeometryEngine::SetTrialState(object.Get(), kInUseState);
    m_relaxMarks.clear();
}

namespace {

// The constraints that may be relaxed for the added one: live, enforced and
// not the added one; those without a value first, each group in item order.
class ConflictCandidatesVisitor : public vnItemVisitor
{
public:
    explicit ConflictCandidatesVisitor(const vnItemPtr& added) : added(added) {}
    void VisitItem(vnItem& item, const vnItemRef& self) override
    {
        if (&item == added.get() || !item.IsConstraint())
            return;
        const SCGObject object = item.GetSCGObject();
        if (!object || !object->is_live() || !seen.insert(object.Get()).second)
            return;
        (item.IsValueConstraint() ? valued : plain).push_back({object.Get(), self});
    }
    vnItemPtr added;
    std::set<const gobject*> seen;
    std::vector<std::pair<gobject*, vnItemRef>> plain;
    std::vector<std::pair<gobject*, vnItemRef>> valued;
};

} // namespace

vnDoc::ConflictFinding vnDoc::FindConflictingConstraints(const vnItemRef& added, vnItemRefList& named)
{
    named.clear();
    const vnItemPtr locked = added.lock();
    if (!m_engine || !locked)
        return kFigureSolves;
    ConflictCandidatesVisitor candidates(locked);
    Accept(candidates, false);
    std::vector<gobject*> objects;
    std::map<const gobject*, vnItemRef> items;
    for (const auto* group : {&candidates.plain, &candidates.valued})
        for (const auto& [object, item] : *group) {
            objects.push_back(object);
            items.emplace(object, item);
        }
    // The added constraint counts as enforced, whatever the trial says.
    const SCGObject addedObject = locked->IsConstraint() ? locked->GetSCGObject() : SCGObject();
    const uint16_t addedState = addedObject ? addedObject->list_state() : kInUseState;
    if (addedObject)
        GeometryEngine::SetTrialState(addedObject.Get(), kInUseState);
    std::vector<gobject*> found;
    const bool solvable = m_engine->FindConstraintsToRelax(objects, found);
    if (addedObject)
        GeometryEngine::SetTrialState(addedObject.Get(), addedState);
    // The marks of the last plan follow the figure as it is on trial.
    m_engine->TestPlan();
    if (!solvable)
        return kNotSolvable;
    for (const gobject* object : found)
        named.push_back(items[object]);
    return named.empty() ? kFigureSolves : kNamed;
}

int vnDoc::GetSelectedResultWeight(bool& found)
{
    vnItemRef item;
    if (GetSelectionCount() != 1 || !GetSelectedItem(item))
        return 0;
    const vnItemPtr locked = item.lock();
    if (!locked)
        return 0;
    found = true;
    return locked->GetResult(0).GetValue().GetSize();
}

bool vnDoc::ChangeMaxDiagramResultWeight(bool tooBig)
{
    bool found = false;
    const int weight = GetSelectedResultWeight(found);
    if (!found)
        return false;
    const int current = GetMaxDiagramResultWeight();
    if (tooBig) {
        int index = -1;
        for (int i = 0; i < kWeightCount; ++i)
            if (kResultWeights[i] < weight)
                index = i;
        if (index < current)
            SetMaxDiagramResultWeight(index);
    } else {
        int index = kWeightCount;
        for (int i = kWeightCount - 1; i >= 0; --i)
            if (kResultWeights[i] >= weight)
                index = i;
        if (index > current)
            SetMaxDiagramResultWeight(index);
    }
    return true;
}
