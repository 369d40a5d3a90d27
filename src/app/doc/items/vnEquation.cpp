#include "doc/items/vnEquation.h"

#include <wx/intl.h>

#include "algebra/OperationMorphers.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnItemVisitor.h"
#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymLineEquation.h"
#include "expr/core/RValue.h"
#include "expr/logic/EqualRValue.h"
#include "geom/SymVector.h"

namespace {

SymScalar Variable(const wchar_t* name)
{
    return SymScalar(std::wstring(name), SCReal(0));
}

SymScalar Equation(const SymScalar& lhs, const SymScalar& rhs)
{
    return SymScalar(new EqualRValue(lhs, rhs));
}

bool HasEquationNode(const SymScalar& s)
{
    return s.ContainsType(RValue::kEqual);
}

} // namespace

// ---- vnEquation ----

vnEquation::vnEquation(const vnItemRef& parent, int form) : form(form)
{
    SetParentItem(parent, 0);
    const vnItemPtr item = parent.lock();
    if (dynamic_cast<const vnCircle*>(item.get()) != nullptr ||
        dynamic_cast<const vnConic*>(item.get()) != nullptr)
        SetBehavior(std::make_shared<vnThreePointAttachment>());
    else
        SetBehavior(std::make_shared<vnPointAttachment>());
}

void vnEquation::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnAttachedItem::GetExtraPropertiesMask(added, kept);
    added.set(kDecimalDigitsId);
}

wxString vnEquation::GetTypeName() const
{
    return TranslatedTypeName("equation");
}

SymExpression vnEquation::GetSymbolicValue(int index) const
{
    if (index < 0 || index >= GetSymbolicValueCount())
        return SymExpression();
    return GetCurrentResult().value2.GetExpression(0);
}

bool vnEquation::IsEquationOf(const SCGObject& object) const
{
    const vnItemPtr parent = GetParentItem(0).lock();
    if (!parent || object.Get() == nullptr)
        return false;
    return parent->GetSCGObject().Get() == object.Get();
}

void vnEquation::UpdateFormula()
{
    const vnResult r = GetCurrentResult();
    if (!formulaDirty && r.kind == shownResult.kind && r.name.GetText() == shownResult.name.GetText()) {
        formulaDirty = false;
        return;
    }
    const SymExpression v = r.value2.GetExpression(0);
    SymExpression c;
    if (form == kParametric) {
        c = v;
        if (v.IsVector()) {
            const SymVector vector = v.Get()->ToVector();
            SymScalar x = vector.Component(0);
            SymScalar y = vector.Component(1);
            if (!HasEquationNode(x))
                x = Equation(Variable(L"X"), x);
            if (!HasEquationNode(y))
                y = Equation(Variable(L"Y"), y);
            c = SymExpression(SymVector(x, y));
        }
    } else if (form == kImplicit) {
        if (v.IsScalar() && HasEquationNode(v.ToScalar()))
            c = v;
        else
            c = SymExpression(Equation(v.IsScalar() ? v.ToScalar() : Variable(L"?"), SymScalar(0)));
    }
    shownResult = r;
    shownResult.value2 = vnValueRef(c, 0);
    shownResult.value2.SetIsAngle(r.value2.IsAngle());
    if (!shownResult.value.HasExpression())
        shownResult.value = shownResult.value2;
    // A finished implicit form that still holds its implicitize request is
    // a parametric curve no implicit equation was found for: that is said
    // in words, and the request is not shown as if it were the equation.
    if (form == kImplicit && r.kind == kResultComplete && v.IsScalar() &&
        v.ToScalar().ContainsType(RValue::kImplicitize))
        shownResult.text = wxGetTranslation("(No implicit equation found)").ToStdWstring();
    formulaDirty = false;
}

// ---- vnEquationConstraint ----

vnEquationConstraint::vnEquationConstraint(const SCGObject& edgeObject, const vnItemRef& parent, int form)
    : vnEquation(parent, form)
{
    SetSCGObject(edgeObject);
}

void vnEquationConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitEquationConstraint(*this, self);
}

bool vnEquationConstraint::UsesSlopeIntercept() const
{
    return displayProperties.GetLineEquationStyle(4) != 0;
}

bool vnEquationConstraint::SetSCGObject(const SCGObject& object)
{
    if (object.Get() == nullptr)
        return false;
    switch (object->type_code()) {
    case gobject::kCodeLineEquation: {
        const auto* line = dynamic_cast<const SymLineEquation*>(object.Get());
        if (line == nullptr)
            return false;
        edge = object;
        if (form == kImplicit) {
            value = vnValueRef(SymExpression(line->exact_line().Equation(UsesSlopeIntercept())), 0);
        } else {
            SymScalar x, y;
            line->exact_line().PointAtParameter(Variable(L"t"), x, y);
            value = vnValueRef(SymExpression(SymVector(x, y)), 0);
        }
        break;
    }
    case gobject::kCodeCircleEquation: {
        const auto* circle = dynamic_cast<const SymCircleEquation*>(object.Get());
        if (circle == nullptr)
            return false;
        edge = object;
        if (form == kImplicit) {
            value = vnValueRef(circle->exact_circle().Equation().Simplified(), 0);
        } else {
            SymScalar x, y;
            circle->exact_circle().PointAtAngle(Variable(L"\u03b8"), x, y);
            value = vnValueRef(SymExpression(SymVector(x, y)), 0);
        }
        break;
    }
    case 83: {
        const auto* conic = dynamic_cast<const SymEllipseEquation*>(object.Get());
        if (conic == nullptr || form != kImplicit)
            return false;
        edge = object;
        value = vnValueRef(conic->exact_conic().ImplicitEquation().Simplified(), 0);
        break;
    }
    default:
        return false;
    }
    formulaDirty = true;
    return true;
}

vnResult vnEquationConstraint::GetCurrentResult() const
{
    return vnResult(value, kResultComplete);
}

std::wstring vnEquationConstraint::GetEditText() const
{
    if (edge.Get() != nullptr && edge->type_code() == gobject::kCodeLineEquation) {
        if (const auto* line = dynamic_cast<const SymLineEquation*>(edge.Get()))
            return line->exact_line().Equation(UsesSlopeIntercept()).GetText(15);
    }
    const SymExpression e = GetCurrentResult().value2.GetExpression(0);
    return e.IsScalar() ? e.ToScalar().GetText(15) : std::wstring();
}

// ---- vnEquationMeasure ----

vnEquationMeasure::vnEquationMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                                     std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                     const vnResultSettings& settings, const vnItemRef& parent, int form,
                                     int valueType_, const vnValueRef* storedValue, int lineEquationStyle)
    : vnQuantityMeasure(std::move(manager), std::move(handler), settings, parent, form),
      lastLineEquationStyle(lineEquationStyle)
{
    valueType = valueType_;
    TakeStoredValue(storedValue);
}

void vnEquationMeasure::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitEquationMeasure(*this, self);
}

bool vnEquationMeasure::SetResultSettings(const vnResultSettings& settings)
{
    generator.SetSettings(settings);
    formulaDirty = true;
    return true;
}

vnResult vnEquationMeasure::GetCurrentResult() const
{
    return generator.GetResult(valueType == 0);
}

vnResult vnEquationMeasure::GetShownResult() const
{
    vnResult shown = shownResult;
    shown.settings = GetCurrentResult().settings;
    return shown;
}

int vnEquationMeasure::GetLineEquationStyle() const
{
    return displayProperties.GetLineEquationStyle(GetDisplayKind());
}

bool vnEquationMeasure::NeedsEvaluation() const
{
    if (valueType != 0)
        return false;
    return dirty || generator.IsIdle() || GetLineEquationStyle() != lastLineEquationStyle;
}

bool vnEquationMeasure::Update(GeometryEngine* engine)
{
    if (engine == nullptr)
        return false;
    const bool wanted = NeedsEvaluation();
    if (!NeedsUpdate())
        return false;
    formulaDirty = true;
    const SCGObject o = GetAttachedObject(0);
    if (o.Get() == nullptr) {
        UpdateFormula();
        return false;
    }
    vnValueRef v;
    if (form == kParametric) {
        SymScalar x, y;
        if (engine->ParametricEquations(o, x, y, true))
            v = vnValueRef(SymExpression(SymVector(x, y)), 0);
    } else {
        SymScalar e;
        if (engine->ImplicitCurveEquation(o, e, GetLineEquationStyle(), true))
            v = vnValueRef(SymExpression(e), 0);
    }
    if (wanted) {
        generator.Evaluate(v);
        if (form == kImplicit)
            lastLineEquationStyle = GetLineEquationStyle();
        dirty = false;
    } else {
        generator.KeepValue(v);
    }
    UpdateFormula();
    return true;
}

void vnEquationMeasure::UpdateReal(GeometryEngine* engine)
{
    if (valueType != 1)
        return;
    if (engine != nullptr) {
        formulaDirty = true;
        const SCGObject o = GetAttachedObject(0);
        if (o.Get() != nullptr) {
            if (form == kParametric) {
                SymScalar x, y;
                if (engine->ParametricEquations(o, x, y, false))
                    generator.SetResult(vnValueRef(SymExpression(SymVector(x, y)), 0));
            } else {
                SymScalar e;
                if (engine->ImplicitCurveEquation(o, e, GetLineEquationStyle(), false)) {
                    PerformImplicitizationMorpher morpher(generator.GetSettings(true).assumptions);
                    // A curve the engine answers directly (a circle, a conic)
                    // comes with its numbers unworked: they are collected.
                    const SymExpression value =
                        morpher.IsApplicable(e) ? SymExpression(morpher.Morph(e)) : e.Simplified();
                    generator.SetResult(vnValueRef(value, 0));
                }
            }
        }
    }
    lastLineEquationStyle = GetLineEquationStyle();
}

// ---- classification ----

int GetItemGeometryKind(vnItemRef item)
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return 0;
    const SCGObject object = locked->GetSCGObject();
    if (object.Get() == nullptr)
        return 0;
    switch (object->type_code()) {
    case 5:
        return 1;
    case 7:
    case 11:
    case 14:
        return 2;
    case 27:
        return 3;
    case 18:
    case 19:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
        return 4;
    default:
        return 0;
    }
}
