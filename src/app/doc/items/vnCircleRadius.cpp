/*
 * Implements a circle's radius as an item attached to that circle, in three uses: an annotation
 * with a formula, a constraint and a measurement. The shared base sets up the parent and its
 * placement and finds the two ends of the radius. Values reach callers through GetCurrentResult,
 * which the constraint answers from its engine edge's value and the measurement from either a
 * confirmed result or the drawn figure.
 */
#include "doc/items/vnCircleRadius.h"

#include <utility>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnItemVisitor.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymScalar.h"
#include "layout/MUIString.h"

// ---- vnCircleRadius ----

vnCircleRadius::vnCircleRadius(const vnItemRef& circle)
{
    // The circle must be parent 0, since the attachment and GetEndPosition both read it there.
    SetParentItem(circle, 0);
    SetBehavior(std::make_shared<vnCircleCenterRadiusAttachment>());
}

void vnCircleRadius::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnAttachedItem::GetExtraPropertiesMask(added, kept);
    added.set(kHideSymbolId);
    added.set(kDecimalDigitsId);
}

wxString vnCircleRadius::GetTypeName() const
{
    return TranslatedTypeName("circle radius");
}

SymExpression vnCircleRadius::GetSymbolicValue(int index) const
{
    if (index < 0 || index >= GetSymbolicValueCount())
        return SymExpression();
    // Reads through the virtual GetCurrentResult, so each kind supplies its own value; a valid
    // index does not change which expression is taken.
    return GetCurrentResult().value2.GetExpression(0);
}

// An empty result for kinds that have no value of their own; the constraint and the measurement
// override it.
vnResult vnCircleRadius::GetCurrentResult() const
{
    return vnResult();
}

// Both sides must be present, so an empty argument does not match a circle that is gone.
bool vnCircleRadius::IsRadiusOf(const SCGObject& object) const
{
    if (!object)
        return false;
    const SCGObject circle = GetAttachedObject(0);
    return circle && circle == object;
}

// Index 0 is the centre and 1 the circle point. Another index, another behaviour or a gone circle
// gives the origin, so callers cannot tell these cases from a real point there.
s_point vnCircleRadius::GetEndPosition(int index) const
{
    if (dynamic_cast<const vnCircleCenterRadiusAttachment*>(GetBehavior().get()) == nullptr)
        return s_point();
    const vnItemPtr parent = GetParentItem(0).lock();
    const auto* circle = dynamic_cast<const vnCircle*>(parent.get());
    if (circle == nullptr)
        return s_point();
    if (index == 0)
        return circle->GetFirstDefiningPoint();
    if (index == 1)
        return circle->GetSecondDefiningPoint();
    return s_point();
}

// ---- vnCircleRadiusAnnotation ----

vnCircleRadiusAnnotation::vnCircleRadiusAnnotation(const vnItemRef& circle, const MUIObjectRef& formula_)
    : vnQuantityAnnotation(formula_, circle)
{
}

void vnCircleRadiusAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCircleRadiusAnnotation(*this, self);
}

// ---- vnCircleRadiusConstraint ----

vnCircleRadiusConstraint::vnCircleRadiusConstraint(const SCGObject& edge_, const vnItemRef& circle,
                                                   const vnValueRef& value_)
    : vnCircleRadius(circle)
{
    // Must come before the given value is taken: a successful call refreshes the value from the
    // edge and would overwrite it. This way a value that has an expression wins.
    SetSCGObject(edge_);
    if (value_.HasExpression())
        value = value_;
}

void vnCircleRadiusConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCircleRadiusConstraint(*this, self);
}

// An empty object or one of another type is refused, and the previous edge and value remain.
bool vnCircleRadiusConstraint::SetSCGObject(const SCGObject& object)
{
    if (!object || object->type_code() != gobject::kCodeRadius)
        return false;
    edge = object;
    RefreshValue();
    return true;
}

vnResult vnCircleRadiusConstraint::GetCurrentResult() const
{
    return vnResult(value, kResultComplete);
}

// Without a usable edge the last value is kept, not cleared.
void vnCircleRadiusConstraint::RefreshValue()
{
    if (edge && edge->type_code() == gobject::kCodeRadius)
        value = vnValueRef(QuantityEdgeValue(edge), 0);
}

std::wstring vnCircleRadiusConstraint::GetValueText() const
{
    return QuantityValueText(GetCurrentResult().value2);
}

// ---- vnCircleRadiusMeasure ----

vnCircleRadiusMeasure::vnCircleRadiusMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                                             std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                             const vnResultSettings& settings, const vnItemRef& circle,
                                             int valueType_, const vnValueRef* storedValue)
    : vnQuantityMeasure(std::move(manager), std::move(handler), settings, circle)
{
    valueType = valueType_;
    TakeStoredValue(storedValue);
}

void vnCircleRadiusMeasure::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCircleRadiusMeasure(*this, self);
}

// Type 0 reports the confirmed result; the other types measure the figure afresh at each call, so
// they follow a drag.
vnResult vnCircleRadiusMeasure::GetCurrentResult() const
{
    if (valueType == 0)
        return ConfirmedResult();
    SymExpression radius;
    MeasureOnFigure(radius);
    return RealResult(radius, false);
}

// Centre (0, 0) and circle point (3, 4) give 5. With the circle gone both ends are the origin, so
// the value is 0 and the call still returns true.
bool vnCircleRadiusMeasure::MeasureOnFigure(SymExpression& value) const
{
    value = SymExpression(SymScalar((GetEndPosition(0) - GetEndPosition(1)).Length()));
    return true;
}

bool vnCircleRadiusMeasure::Rederive(GeometryEngine& engine)
{
    // Set before Update so that the item counts as changed when it is checked there.
    dirty = true;
    return Update(engine);
}

bool vnCircleRadiusMeasure::Update(GeometryEngine& engine)
{
    // Read before anything changes and handed on with the measured value.
    const bool wanted = NeedsEvaluation();
    if (!NeedsUpdate())
        return false;
    const SCGObject circle = GetAttachedObject(0);
    if (!circle)
        return false;
    // True is returned once a measurement has been handed over, whether or not the value differs
    // from the earlier one.
    TakeMeasuredValue(engine.MeasureRadius(circle), wanted);
    return true;
}
