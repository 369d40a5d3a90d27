// Constructions that rest on points: the midpoint, the perpendicular
// bisector, the parallel line through a point, loci and envelopes, and arcs.
// The composites chain nested edits into one undo step under their own label;
// when their constraint cannot be made they take back what they added, so a
// failed composite leaves neither an item nor a history entry.

#include <wx/intl.h>

#include "doc/TypedItemRef.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocSuspendUpdates.h"
#include "doc/vnDocUndo.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"

namespace {

constexpr int kDigits = 15;

// Whether the item is alive and has an engine object.
bool HasObject(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    return locked && locked->GetSCGObject();
}

bool IsLineKind(const SCGObject& object)
{
    return object.AsLine() != nullptr;
}

} // namespace

// Takes the item's engine object out of the figure; the document's removal
// notification takes the item (and what depended on it) along.
static void RemoveAddedObject(vnDoc& doc, const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    GeometryEngine* engine = doc.GetGeometryEngine();
    if (!locked || !engine || !locked->GetSCGObject())
        return;
    engine->RemoveObject(locked->GetSCGObject(), &doc, true);
}

// A composite whose constraint cannot be made takes back what it added, and
// the figure gets back the numbers it stood at, which the solver moved
// meanwhile.
static void TakeBack(vnDoc& doc, vnDocKeptNumbers& kept, const vnItemRef& added)
{
    RemoveAddedObject(doc, added);
    kept.Refuse();
}

vnItemRef vnDoc::AddMidpoint(const vnItemRef& first, const vnItemRef& second)
{
    if (!m_items || !HasObject(first) || !HasObject(second))
        return {};
    vnItemRef result;
    vnDocKeptNumbers kept(this);
    vnDocUndo undo(this, _("Add Midpoint"));
    vnDocResolveConstraints batch(this);
    const vnDocSuspendUpdates suspend(this);
    const vnItemRef point = AddPoint(s_point(0, 0), SCReal(0));
    if (point.expired())
        return result;
    result = AddMidpointConstraint(first, second, point);
    if (!result.expired())
        undo.Commit();
    else
        TakeBack(*this, kept, point);
    return result;
}

vnItemRef vnDoc::AddPerpendicularBisector(const vnItemRef& first, const vnItemRef& second)
{
    if (!m_items || !HasObject(first) || !HasObject(second))
        return {};
    vnItemRef result;
    vnDocKeptNumbers kept(this);
    vnDocUndo undo(this, _("Add Perpendicular Bisector"));
    vnDocResolveConstraints batch(this);
    const vnDocSuspendUpdates suspend(this);
    // The line x = 0 until the planner places it.
    const vnItemRef line = AddLineInfinite(s_line(SCReal(1), SCReal(0), SCReal(0)), {});
    if (line.expired())
        return result;
    result = AddPerpendicularBisectorConstraint(first, second, line);
    if (!result.expired())
        undo.Commit();
    else
        TakeBack(*this, kept, line);
    return result;
}

vnItemRef vnDoc::AddParallelLine(const vnItemRef& line, const vnItemRef& point)
{
    const TypedItemRef<vnLine> original(line);
    const TypedItemRef<vnPoint> through(point);
    // A line without its engine object has no direction to copy: the line
    // built from it would have no normal.
    if (!m_items || !original || !through || !original->GetSCGObject())
        return {};
    vnItemRef result;
    vnDocUndo undo(this, _("Add Parallel Line"));
    vnDocResolveConstraints batch(this);
    const vnDocSuspendUpdates suspend(this);
    // It starts parallel to the line through the point; the constraints keep it so.
    const s_line start(original->GetNumericLine().GetVector(), through->GetPosition());
    const vnItemRef added = AddLineInfinite(start, {});
    if (added.expired())
        return result;
    AddIncidence(point, added);
    AddParallelConstraint(line, added, true);
    result = added;
    undo.Commit();
    return result;
}

vnItemRef vnDoc::AddLocus(const vnItemRef& traced, const SymScalar& parameter, const SCReal& start,
                          const SCReal& end, bool setRange)
{
    const vnItemPtr item = traced.lock();
    const SCGObject object = item ? item->GetSCGObject() : SCGObject();
    GeometryEngine* engine = m_items && object ? GetGeometryEngine() : nullptr;
    if (!engine)
        return {};

    if (object->type_code() == gobject::kCodeCircle) {
        vnItemRef result;
        vnDocUndo undo(this, _("Add Locus"));
        vnDocResolveConstraints batch(this);
        FindEquivalentLocusVisitor finder(this, object, parameter, 0);
        Accept(finder, false);
        const bool update = !finder.GetFoundItem().expired() && finder.IsNearMatch();
        const vnItemRef inner = AddLocus(traced, parameter, 0, start, end, update);
        const vnItemRef outer = AddLocus(traced, parameter, 1, start, end, update);
        result = outer.expired() ? inner : outer;
        if (!result.expired())
            undo.Commit();
        return result;
    }
    if (object.AsPoint() == nullptr && !IsLineKind(object))
        return {};

    FindEquivalentLocusVisitor finder(this, object, parameter, -1);
    Accept(finder, false);
    const vnItemRef found = finder.GetFoundItem();
    if (!found.expired()) {
        ShowItem(found, false);
        if (TypedItemRef<vnLocus>(found))
            SetCurveParameters(found, parameter.GetText(kDigits), start.ToString(kDigits),
                               end.ToString(kDigits), true);
        return found;
    }

    vnItemRef result;
    vnDocUndo undo(this, _("Add Locus"));
    vnDocResolveConstraints batch(this);
    // The engine takes the range in increasing order; a range given backwards
    // is the same stretch of the curve.
    const bool ordered = !(end < start);
    const SCReal low = ordered ? start : end;
    const SCReal high = ordered ? end : start;
    const SCGObject locus = object.AsPoint() != nullptr ? engine->AddLocus(object, parameter, low, high)
                                                        : engine->AddEnvelope(object, parameter, low, high);
    if (locus) {
        auto added = std::make_shared<vnLocus>(locus, low, high);
        m_items->Add(added, item);
        Modify(true);
        result = added;
        undo.Commit();
        if (setRange && m_variables) {
            // The engine knows the parameter once the locus is bound to it; a
            // variable the container has never seen is fetched first rather
            // than written into the container's shared default record.
            const std::wstring name = parameter.GetText(kDigits);
            if (m_variables->GetEntries().count(name) == 0)
                m_variables->UpdateFromEngine();
            if (m_variables->GetEntries().count(name) != 0) {
                vnVariable& variable = m_variables->Get(name);
                variable.minimum = low;
                variable.maximum = high;
                m_variables->ApplyToEngine(name);
            }
        }
    }
    return result;
}

vnItemRef vnDoc::AddLocus(const vnItemRef& circle, const SymScalar& parameter, int position,
                          const SCReal& start, const SCReal& end, bool updateFound)
{
    if (position == -1)
        return {};
    const vnItemPtr item = circle.lock();
    const SCGObject object = item ? item->GetSCGObject() : SCGObject();
    GeometryEngine* engine = object ? GetGeometryEngine() : nullptr;
    if (!engine || object->type_code() != gobject::kCodeCircle)
        return {};

    FindEquivalentLocusVisitor finder(this, object, parameter, position);
    Accept(finder, false);
    const vnItemRef found = finder.GetFoundItem();
    if (!found.expired()) {
        ShowItem(found, false);
        if (updateFound && TypedItemRef<vnLocus>(found))
            SetCurveParameters(found, parameter.GetText(kDigits), start.ToString(kDigits),
                               end.ToString(kDigits), true);
        return found;
    }

    vnItemRef result;
    vnDocUndo undo(this, _("Add Locus"));
    vnDocResolveConstraints batch(this);
    const bool ordered = !(end < start);
    const SCReal low = ordered ? start : end;
    const SCReal high = ordered ? end : start;
    const SCGObject locus = engine->AddCircleEnvelope(object, parameter, position, low, high);
    if (locus && m_items) {
        auto added = std::make_shared<vnLocus>(locus, low, high);
        added->SetCircleEnvelopePosition(position);
        m_items->Add(added);
        Modify(true);
        result = added;
        undo.Commit();
    }
    return result;
}

vnItemRef vnDoc::AddArc(const vnItemRef& circle, const SCReal& startAngle, const SCReal& endAngle,
                        bool /*flag*/, vnItemRef& startPoint, vnItemRef& endPoint)
{
    const vnItemPtr curve = circle.lock();
    const SCGObject object = curve ? curve->GetSCGObject() : SCGObject();
    GeometryEngine* engine = m_items && object ? GetGeometryEngine() : nullptr;
    if (!engine || object->type_code() != gobject::kCodeCircle)
        return {};
    // End points that are given must be points.
    for (const vnItemRef* given : {&startPoint, &endPoint})
        if (!given->expired() && !TypedItemRef<vnPoint>(*given))
            return {};

    vnItemRef result;
    vnDocUndo undo(this, _("Add Arc"));
    vnDocResolveConstraints batch(this);

    // What this call adds, so that it can take it back when no arc results.
    vnItemRefList addedPoints;
    vnItemRefList addedIncidences;
    for (auto [end, angle] : {std::pair{&startPoint, startAngle}, std::pair{&endPoint, endAngle}}) {
        if (!end->expired())
            continue;
        *end = AddPoint(object->point_at(angle), SCReal(0));
        addedPoints.push_back(*end);
    }

    const bool visible = IsItemVisible(*curve);
    for (const vnItemRef* end : {&startPoint, &endPoint}) {
        const vnItemPtr point = end->lock();
        if (!point)
            continue;
        FindEquivalentIncidenceVisitor existing(this, point->GetSCGObject(), object);
        Accept(existing, false);
        const vnItemRef incidence = AddIncidence(*end, circle);
        if (existing.GetFoundItem().expired() && !incidence.expired())
            addedIncidences.push_back(incidence);
    }
    if (IsItemVisible(*curve) != visible)
        ShowItem(circle, !visible);

    bool ok = false;
    const SCGObject arc = engine->AddArc(object, &ok);
    if (arc && ok) {
        const vnItemPtr first = startPoint.lock();
        const vnItemPtr second = endPoint.lock();
        if (first && second && first->GetSCGObject() && second->GetSCGObject()) {
            engine->AddCurveApproximationPoint(first->GetSCGObject(), arc, 0);
            engine->AddCurveApproximationPoint(second->GetSCGObject(), arc, 1);
        }
        auto added = std::make_shared<vnArc>(arc, circle, startPoint, endPoint);
        m_items->Add(added);
        Modify(true);
        result = added;
        undo.Commit();
        return result;
    }

    // No arc: the figure goes back to what it was, and the caller's end
    // points to what it gave.
    for (const vnItemRef& incidence : addedIncidences)
        RemoveAddedObject(*this, incidence);
    for (const vnItemRef& point : addedPoints)
        RemoveAddedObject(*this, point);
    for (vnItemRef* end : {&startPoint, &endPoint})
        if (end->expired())
            end->reset();
    return result;
}
