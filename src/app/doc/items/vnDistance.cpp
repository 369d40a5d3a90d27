#include "doc/items/vnDistance.h"

#include <utility>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnItemVisitor.h"
#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymEdge.h"
#include "expr/core/SymScalar.h"
#include "layout/MUIString.h"

#include "engine/symbolic/VectorSymEdge.h"

namespace {

constexpr int kCodeCircle = 5;
constexpr int kCodePoint = 6;

} // namespace

SymExpression QuantityEdgeValue(const SCGObject& edge)
{
    const auto* symbolic = dynamic_cast<const SymEdge*>(edge.Get());
    return symbolic != nullptr ? SymExpression(symbolic->Value()) : SymExpression();
}

bool QuantityEdgeComponents(const SCGObject& edge, SymScalar& x, SymScalar& y)
{
    const auto* symbolic = dynamic_cast<const VectorSymEdge*>(edge.Get());
    if (symbolic == nullptr || symbolic->component_count() < 2)
        return false;
    x = symbolic->component(0);
    y = symbolic->component(1);
    return true;
}

std::wstring QuantityValueText(const vnValueRef& value)
{
    return value.GetExpression(0).GetText(15);
}

bool IsLineTypeCode(int code)
{
    return code == 7 || code == 11 || code == 12 || code == 14;
}

SCReal NumericDistance(const gobject* a, const gobject* b)
{
    if (a == nullptr || b == nullptr)
        return 0;
    if (b->type_code() < a->type_code())
        std::swap(a, b);
    const int ka = a->type_code();
    const int kb = b->type_code();
    if (ka == kCodePoint && kb == kCodePoint)
        return s_vector::Distance(a->as_point(), b->as_point());
    if (ka == kCodePoint && IsLineTypeCode(kb)) {
        s_line line = b->as_line();
        line.Normalize();
        return Fabs(s_line::Evaluate(a->as_point(), line));
    }
    if (ka == kCodeCircle && kb == kCodePoint) {
        const s_circle circle = a->as_circle();
        return s_vector::Distance(circle.centre, b->as_point()) - circle.radius;
    }
    return 0;
}

// ---- vnDistance ----

vnDistance::vnDistance(const vnItemRef& parent0, const vnItemRef& parent1)
{
    SetParentItem(parent0, 0);
    SetParentItem(parent1, 1);
    SetBehavior(MakeTwoParentAttachment(parent0, parent1));
}

void vnDistance::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnAttachedItem::GetExtraPropertiesMask(added, kept);
    added.set(kHideSymbolId);
    added.set(kDecimalDigitsId);
}

wxString vnDistance::GetTypeName() const
{
    return TranslatedTypeName("distance");
}

SymExpression vnDistance::GetSymbolicValue(int index) const
{
    if (index < 0 || index >= GetSymbolicValueCount())
        return SymExpression();
    return GetCurrentResult().value2.GetExpression(0);
}

vnResult vnDistance::GetCurrentResult() const
{
    return vnResult();
}

bool vnDistance::Connects(const SCGObject& a, const SCGObject& b) const
{
    const SCGObject o0 = GetParentObject(0);
    const SCGObject o1 = GetParentObject(1);
    if (!o0 || !o1)
        return false;
    return (o0 == a && o1 == b) || (o0 == b && o1 == a);
}

s_point vnDistance::GetEndPosition(int index) const
{
    s_point point;
    if (const auto* twoPoint = dynamic_cast<const vnTwoPointAttachment*>(GetBehavior().get())) {
        if (!twoPoint->GetEndPoint(*this, point, index))
            return s_point();
    }
    return point;
}

// ---- vnDistanceAnnotation ----

vnDistanceAnnotation::vnDistanceAnnotation(const vnItemRef& parent0, const vnItemRef& parent1,
                                           const MUIObjectRef& formula_)
    : vnQuantityAnnotation(formula_, parent0, parent1)
{
}

void vnDistanceAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitDistanceAnnotation(*this, self);
}

// ---- vnDistanceConstraint ----

vnDistanceConstraint::vnDistanceConstraint(const SCGObject& edge_, const vnItemRef& parent0,
                                           const vnItemRef& parent1, const vnValueRef& value_)
    : vnDistance(parent0, parent1)
{
    SetSCGObject(edge_);
    if (value_.HasExpression())
        value = value_;
}

void vnDistanceConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitDistanceConstraint(*this, self);
}

bool vnDistanceConstraint::SetSCGObject(const SCGObject& object)
{
    if (!object || object->type_code() != gobject::kCodeDistance)
        return false;
    edge = object;
    value = vnValueRef(QuantityEdgeValue(object), 0);
    return true;
}

vnResult vnDistanceConstraint::GetCurrentResult() const
{
    return vnResult(GetValue(), kResultComplete);
}

vnValueRef vnDistanceConstraint::GetValue() const
{
    if (!edge || edge->type_code() != gobject::kCodeDistance)
        return vnValueRef();
    return value;
}

std::wstring vnDistanceConstraint::GetValueText() const
{
    return QuantityValueText(GetValue());
}

bool vnDistanceConstraint::IsBetweenLines() const
{
    if (!edge || edge->type_code() != gobject::kCodeDistance)
        return false;
    const auto* distance = static_cast<const ::edge*>(edge.Get());
    return distance->second() != nullptr && IsLineTypeCode(distance->first()->type_code()) &&
           IsLineTypeCode(distance->second()->type_code());
}

// ---- vnDistanceMeasure ----

vnDistanceMeasure::vnDistanceMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                                     std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                     const vnResultSettings& settings, const vnItemRef& parent0,
                                     const vnItemRef& parent1, int valueType_, const vnValueRef* storedValue)
    : vnQuantityMeasure(std::move(manager), std::move(handler), settings, parent0, parent1)
{
    valueType = valueType_;
    TakeStoredValue(storedValue);
}

void vnDistanceMeasure::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitDistanceMeasure(*this, self);
}

vnResult vnDistanceMeasure::GetCurrentResult() const
{
    if (valueType == 0)
        return ConfirmedResult();
    SymExpression length;
    MeasureOnFigure(length);
    return RealResult(length, false);
}

bool vnDistanceMeasure::MeasureOnFigure(SymExpression& value) const
{
    SCReal length;
    if (dynamic_cast<const vnTwoPointAttachment*>(GetBehavior().get()) != nullptr)
        length = (GetEndPosition(0) - GetEndPosition(1)).Length();
    else
        length = NumericDistance(GetParentObject(0).Get(), GetParentObject(1).Get());
    value = SymExpression(SymScalar(length));
    return true;
}

bool vnDistanceMeasure::Rederive(GeometryEngine& engine)
{
    dirty = true;
    return Update(engine);
}

bool vnDistanceMeasure::Update(GeometryEngine& engine)
{
    const bool wanted = NeedsEvaluation();
    if (!NeedsUpdate())
        return false;
    const SCGObject o0 = GetParentObject(0);
    const SCGObject o1 = GetParentObject(1);
    if (!o0 || !o1)
        return false;
    TakeMeasuredValue(engine.MeasureDistance(o0, o1), wanted);
    return true;
}
