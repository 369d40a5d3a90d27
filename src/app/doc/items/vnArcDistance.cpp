/*
 * Measures the length of an arc along its circle, or labels the arc with a typed formula. The arc
 * is held as a weak reference apart from the parent list, while its circle becomes parent 0 and
 * carries the mark. A symbolic measure (value type 0) takes its length from the engine, and a real
 * one (value type 1) from the drawn figure first. Both go through Update, whose answer tells
 * whether a new value was taken in.
 */
#include "doc/items/vnArcDistance.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLineCacheItem.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "geom/s_circle.h"
#include "geom/s_point.h"
#include "layout/MUIString.h"

// ---- vnArcDistance ----

vnArcDistance::vnArcDistance(const vnItemRef& parent0, const vnItemRef& parent1, const vnItemRef& arc_)
    : vnDistance(parent0, parent1), arc(arc_)
{
    showMeasureLine = true;
    unusedFlag = false;
    valueType = 0;
    // The list has to be empty before the circle goes in: SetParentItem at index 0 replaces an
    // existing first entry but leaves later ones standing. On the early returns below the item
    // therefore ends up with no parent at all.
    ClearParents();
    const vnItemPtr arcItem = arc.lock();
    // An arc that is gone locks to null, and the cast of null is null too, so this one test covers
    // both a lost arc and an item of another type.
    const auto* arcOf = dynamic_cast<const vnArc*>(arcItem.get());
    if (arcOf == nullptr)
        return;
    const vnItemRef circle = arcOf->GetCurve();
    const vnItemPtr circleItem = circle.lock();
    if (!circleItem)
        return;
    const SCGObject object = circleItem->GetSCGObject();
    if (object.Get() == nullptr || object->type_code() != gobject::kCodeCircle)
        return;
    SetParentItem(circle, 0);
    SetBehavior(std::make_shared<vnCircleAttachment>());
}

wxString vnArcDistance::GetTypeName() const
{
    return TranslatedTypeName("arc measure");
}

SCGObject vnArcDistance::GetArcObject() const
{
    const vnItemPtr arcItem = arc.lock();
    return arcItem ? arcItem->GetSCGObject() : SCGObject();
}

bool vnArcDistance::MeasuresArc(const SCGObject& object) const
{
    const SCGObject own = GetArcObject();
    // The null test comes first because two empty objects would compare equal, and an item whose
    // arc is gone would then claim to measure an empty object.
    return own.Get() != nullptr && own.Get() == object.Get();
}

// ---- vnArcDistanceAnnotation ----

vnArcDistanceAnnotation::vnArcDistanceAnnotation(const vnItemRef& parent0, const vnItemRef& parent1,
                                                 const vnItemRef& arc_, const MUIObjectRef& formula_)
    : vnQuantityAnnotation(formula_, parent0, parent1, arc_)
{
}

void vnArcDistanceAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitArcDistanceAnnotation(*this, self);
}

// ---- vnArcDistanceMeasure ----

vnArcDistanceMeasure::vnArcDistanceMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                                           std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                           const vnResultSettings& settings, const vnItemRef& parent0,
                                           const vnItemRef& parent1, const vnItemRef& arc_, int valueType_,
                                           const vnValueRef* storedValue)
    : vnQuantityMeasure(std::move(manager), std::move(handler), settings, parent0, parent1, arc_)
{
    // The vnArcDistance constructor has already set the value type to 0, so the wanted type can
    // only be assigned here, after the bases are built.
    valueType = valueType_;
    TakeStoredValue(storedValue);
}

void vnArcDistanceMeasure::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitArcDistanceMeasure(*this, self);
}

vnResult vnArcDistanceMeasure::GetCurrentResult() const
{
    return valueType == 1 ? HeldRealResult(generator.GetResult(true)) : ConfirmedResult();
}

bool vnArcDistanceMeasure::MeasureOnFigure(SymExpression& value) const
{
    const vnItemPtr arcItem = arc.lock();
    const auto* arcOf = dynamic_cast<const vnArc*>(arcItem.get());
    s_point start, end;
    // value is written only at the very end, so a caller that gets false still has its expression
    // unchanged.
    if (arcOf == nullptr || !arcOf->GetStartPoint(start) || !arcOf->GetEndPoint(end))
        return false;
    const vnItemPtr circleItem = arcOf->GetCurve().lock();
    const SCGObject circle = circleItem ? circleItem->GetSCGObject() : SCGObject();
    if (circle.Get() == nullptr || circle->type_code() != gobject::kCodeCircle)
        return false;
    const s_circle drawn = circle->as_circle();
    const double from = std::atan2((start.y - drawn.centre.y).x, (start.x - drawn.centre.x).x);
    const double to = std::atan2((end.y - drawn.centre.y).x, (end.x - drawn.centre.x).x);
    // Each atan2 lies in [-pi, pi], so the difference can be negative when the arc crosses the
    // negative x axis. One full turn added brings it back to the counterclockwise angle. From 3 to
    // -3 radians gives -6, and adding 2 pi gives about 0.283; with radius 10 the length is about
    // 2.83.
    double turn = to - from;
    if (turn < 0)
        turn += 2 * std::numbers::pi;
    const double length = drawn.radius.x * turn;
    if (!std::isfinite(length))
        return false;
    value = SymExpression(SymScalar(SCReal(length)));
    return true;
}

bool vnArcDistanceMeasure::Rederive(GeometryEngine& engine)
{
    // Set before Update, which asks NeedsUpdate for a symbolic measure. A real measure is computed
    // again in any case, and there the answer is true only if its number changed.
    dirty = true;
    return Update(engine);
}

bool vnArcDistanceMeasure::Update(GeometryEngine& engine)
{
    // Read on entry, before a new value is handed over, so that TakeMeasuredValue learns whether
    // an evaluation was wanted at the start of this pass.
    const bool wanted = NeedsEvaluation();
    if (valueType == 0) {
        if (!NeedsUpdate())
            return false;
        const SCGObject object = GetArcObject();
        if (object.Get() == nullptr)
            return false;
        SymScalar length;
        // A failed measurement hands over an empty value instead of leaving the call out, and it
        // still counts as an update.
        if (engine.MeasureArcLength(object, length))
            TakeMeasuredValue(length, wanted);
        else
            TakeMeasuredValue(vnValueRef(), wanted);
        return true;
    }
    if (valueType != 1)
        return false;
    const SCGObject object = GetArcObject();
    SCReal length;
    SymExpression measured;
    // The engine is asked only if the figure gives no number. When both fail, the result held so
    // far stays as it was.
    if (MeasureOnFigure(measured) && measured.IsScalar())
        length = measured.ToScalar().GetValue();
    else if (object.Get() == nullptr || !engine.MeasureArcLengthValue(object, length))
        return false;
    // The same number again is no change.
    const SymExpression shown = GetCurrentResult().value2.GetExpression(0);
    // Only a complete scalar can be compared; otherwise the new length is stored without a test.
    // Since NeedsUpdate is true on every pass for a real measure, answering true for an equal
    // number would report a change each time.
    if (GetCurrentResult().kind == kResultComplete && shown.IsScalar()) {
        const SCReal old = shown.ToScalar().GetValue();
        if (old.kind == length.kind && old.x == length.x)
            return false;
    }
    generator.SetResult(vnValueRef(SymExpression(SymScalar(length)), 0));
    return true;
}
