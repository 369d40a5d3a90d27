#include "doc/items/vnCoordinate.h"

#include <utility>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPoint.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymScalar.h"
#include "geom/SymPoint.h"
#include "layout/MUIString.h"

// ---- vnCoordinate ----

vnCoordinate::vnCoordinate(const vnItemRef& point)
{
    SetParentItem(point, 0);
    SetBehavior(std::make_shared<vnPointAttachment>());
}

void vnCoordinate::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnAttachedItem::GetExtraPropertiesMask(added, kept);
    added.set(kDecimalDigitsId);
}

wxString vnCoordinate::GetTypeName() const
{
    return TranslatedTypeName("coordinate");
}

SymExpression vnCoordinate::GetSymbolicValue(int index) const
{
    if (index < 0 || index >= GetSymbolicValueCount())
        return SymExpression();
    return GetCurrentResult().value2.GetExpression(0);
}

vnResult vnCoordinate::GetCurrentResult() const
{
    return vnResult();
}

const vnPoint* vnCoordinate::GetParentPoint() const
{
    return dynamic_cast<const vnPoint*>(GetParentItem(0).lock().get());
}

bool vnCoordinate::IsOfPoint(const SCGObject& obj) const
{
    const vnItemPtr parent = GetParentItem(0).lock();
    if (dynamic_cast<const vnPoint*>(parent.get()) == nullptr)
        return false;
    const SCGObject object = parent->GetSCGObject();
    return object && object == obj;
}

// ---- vnCoordinateAnnotation ----

vnCoordinateAnnotation::vnCoordinateAnnotation(const vnItemRef& point, const MUIObjectRef& formula_)
    : vnQuantityAnnotation(formula_, point)
{
}

void vnCoordinateAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCoordinateAnnotation(*this, self);
}

// ---- vnCoordinateConstraint ----

vnCoordinateConstraint::vnCoordinateConstraint(const SCGObject& edge_, const vnItemRef& point,
                                               const vnValueRef& value_)
    : vnCoordinate(point)
{
    SetSCGObject(edge_);
    if (value_.HasExpression())
        value = value_;
}

void vnCoordinateConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCoordinateConstraint(*this, self);
}

bool vnCoordinateConstraint::SetSCGObject(const SCGObject& object)
{
    SymScalar x;
    SymScalar y;
    if (!object || object->type_code() != gobject::kCodeCoordinates || !QuantityEdgeComponents(object, x, y))
        return false;
    edge = object;
    value = vnValueRef(SymExpression(SymPoint(x, y)), 0);
    return true;
}

vnResult vnCoordinateConstraint::GetCurrentResult() const
{
    return vnResult(value, kResultComplete);
}

std::wstring vnCoordinateConstraint::GetValueText() const
{
    return QuantityValueText(GetCurrentResult().value2);
}

// ---- vnCoordinateMeasure ----

vnCoordinateMeasure::vnCoordinateMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                                         std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                         const vnResultSettings& settings, const vnItemRef& point,
                                         int valueType_, const vnValueRef* storedValue)
    : vnQuantityMeasure(std::move(manager), std::move(handler), settings, point)
{
    valueType = valueType_;
    TakeStoredValue(storedValue);
}

void vnCoordinateMeasure::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCoordinateMeasure(*this, self);
}

vnResult vnCoordinateMeasure::GetCurrentResult() const
{
    if (valueType == 0)
        return ConfirmedResult();
    SymExpression position;
    MeasureOnFigure(position);
    return RealResult(position, false);
}

bool vnCoordinateMeasure::MeasureOnFigure(SymExpression& value) const
{
    s_point position(0, 0);
    const vnItemPtr parent = GetParentItem(0).lock();
    const bool measured = dynamic_cast<const vnPoint*>(parent.get()) != nullptr;
    if (measured)
        position = parent->GetPosition();
    value = SymExpression(SymPoint(SymScalar(position.x), SymScalar(position.y)));
    return measured;
}

bool vnCoordinateMeasure::Rederive(GeometryEngine& engine)
{
    dirty = true;
    return Update(engine);
}

bool vnCoordinateMeasure::Update(GeometryEngine& engine)
{
    const bool wanted = NeedsEvaluation();
    if (!NeedsUpdate())
        return false;
    const SCGObject point = GetAttachedObject(0);
    if (!point)
        return false;
    SymScalar x;
    SymScalar y;
    engine.MeasureCoordinates(point, x, y);
    // A point without an exact value has neither coordinate.
    if (!GeometryEngine::HasMeasuredValue(x))
        TakeMeasuredValue(x, wanted);
    else
        TakeMeasuredValue(vnValueRef(SymExpression(SymPoint(x, y)), 0), wanted);
    return true;
}
