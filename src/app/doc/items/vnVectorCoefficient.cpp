#include "doc/items/vnVectorCoefficient.h"

#include <utility>

#include "doc/items/vnDistance.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLineLineAngleAttachment.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymScalar.h"
#include "geom/SymVector.h"
#include "layout/MUIString.h"

// ---- vnVectorCoefficient ----

vnVectorCoefficient::vnVectorCoefficient(const vnItemRef& vector)
{
    SetParentItem(vector, 0);
    SetBehavior(std::make_shared<vnLineAngleAttachment>(0));
}

void vnVectorCoefficient::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnAttachedItem::GetExtraPropertiesMask(added, kept);
    added.set(kDecimalDigitsId);
}

wxString vnVectorCoefficient::GetTypeName() const
{
    return TranslatedTypeName("coefficient");
}

SymExpression vnVectorCoefficient::GetSymbolicValue(int index) const
{
    if (index < 0 || index >= GetSymbolicValueCount())
        return SymExpression();
    return GetCurrentResult().value2.GetExpression(0);
}

vnResult vnVectorCoefficient::GetCurrentResult() const
{
    return vnResult();
}

const vnVector* vnVectorCoefficient::GetVectorItem() const
{
    return dynamic_cast<const vnVector*>(GetParentItem(0).lock().get());
}

bool vnVectorCoefficient::IsCoefficientOf(const SCGObject& object) const
{
    const vnItemPtr parent = GetParentItem(0).lock();
    if (dynamic_cast<const vnVector*>(parent.get()) == nullptr)
        return false;
    return parent->GetSCGObject() == object;
}

void vnVectorCoefficient::SetLabelMargin(const SCReal& margin)
{
    if (auto* attachment = dynamic_cast<vnLineLineAngleAttachment*>(GetBehavior().get()))
        attachment->margin = margin;
}

// ---- vnVectorCoefficientAnnotation ----

vnVectorCoefficientAnnotation::vnVectorCoefficientAnnotation(const vnItemRef& vector,
                                                             const MUIObjectRef& formula_)
    : vnQuantityAnnotation(formula_, vector)
{
}

void vnVectorCoefficientAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitVectorCoefficientAnnotation(*this, self);
}

// ---- vnVectorCoefficientConstraint ----

vnVectorCoefficientConstraint::vnVectorCoefficientConstraint(const SCGObject& edge_, const vnItemRef& vector,
                                                             const vnValueRef& value_)
    : vnVectorCoefficient(vector)
{
    SetSCGObject(edge_);
    if (value_.HasExpression())
        value = value_;
}

void vnVectorCoefficientConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitVectorCoefficientConstraint(*this, self);
}

bool vnVectorCoefficientConstraint::SetSCGObject(const SCGObject& object)
{
    constexpr int kCodeVectorDifference = 69;
    SymScalar x;
    SymScalar y;
    if (!object || object->type_code() != kCodeVectorDifference || !QuantityEdgeComponents(object, x, y))
        return false;
    edge = object;
    value = vnValueRef(SymExpression(SymVector(x, y)), 0);
    return true;
}

vnResult vnVectorCoefficientConstraint::GetCurrentResult() const
{
    return vnResult(value, kResultComplete);
}

std::wstring vnVectorCoefficientConstraint::GetValueText() const
{
    return QuantityValueText(GetCurrentResult().value2);
}

// ---- vnVectorCoefficientMeasure ----

vnVectorCoefficientMeasure::vnVectorCoefficientMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                                                       std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                                       const vnResultSettings& settings,
                                                       const vnItemRef& vector, int valueType_,
                                                       const vnValueRef* storedValue)
    : vnQuantityMeasure(std::move(manager), std::move(handler), settings, vector)
{
    valueType = valueType_;
    TakeStoredValue(storedValue);
}

void vnVectorCoefficientMeasure::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitVectorCoefficientMeasure(*this, self);
}

wxString vnVectorCoefficientMeasure::GetTypeName() const
{
    return TranslatedTypeName("Coefficient measure");
}

vnResult vnVectorCoefficientMeasure::GetCurrentResult() const
{
    if (valueType == 0)
        return ConfirmedResult();
    SymExpression d;
    MeasureOnFigure(d);
    return RealResult(d, false);
}

bool vnVectorCoefficientMeasure::MeasureOnFigure(SymExpression& value) const
{
    s_vector d(0, 0);
    const vnItemPtr parent = GetParentItem(0).lock();
    const auto* vector = dynamic_cast<const vnVector*>(parent.get());
    if (vector != nullptr) {
        s_point a;
        s_point b;
        vector->GetStartPoint(a);
        vector->GetEndPoint(b);
        d = b - a;
    }
    value = SymExpression(SymVector(SymScalar(d.x), SymScalar(d.y)));
    return vector != nullptr;
}

bool vnVectorCoefficientMeasure::Rederive(GeometryEngine& engine)
{
    dirty = true;
    return Update(engine);
}

bool vnVectorCoefficientMeasure::Update(GeometryEngine& engine)
{
    const bool wanted = NeedsEvaluation();
    if (!NeedsUpdate())
        return false;
    const SCGObject vector = GetAttachedObject(0);
    if (!vector)
        return false;
    SymScalar x(0);
    SymScalar y(0);
    engine.MeasureCoordinates(vector, x, y);
    // A vector without an exact value has neither component.
    if (!GeometryEngine::HasMeasuredValue(x))
        TakeMeasuredValue(x, wanted);
    else
        TakeMeasuredValue(vnValueRef(SymExpression(SymVector(x, y)), 0), wanted);
    return true;
}
