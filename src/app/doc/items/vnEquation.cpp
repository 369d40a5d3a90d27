#include "doc/items/vnEquation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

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
#include "expr/nary/SymScalarList.h"
#include "geom/s_point.h"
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
    return valueType == 0 ? ConfirmedResult() : generator.GetResult(false);
}

std::vector<double> vnEquationMeasure::FigureNumbers() const
{
    if (form != kImplicit)
        return {};
    const SCGObject curve = GetAttachedObject(0);
    if (curve.Get() == nullptr)
        return {};
    switch (curve->type_code()) {
    case 2:
    case 3:
    case 4:
    case gobject::kCodeCircle:
    case gobject::kCodeLine:
    case gobject::kCodeSegment:
    case gobject::kCodeVector:
    case gobject::kCodeCentralConic:
        break;
    default:
        return {};
    }
    // Parameters that give finite points of every kind: angles of a
    // circle or an ellipse, both branches of a hyperbola (sec t, tan t),
    // either side of a parabola's vertex, places along a line.
    std::vector<double> numbers;
    for (const double t : {0.2, 0.9, 2.3, 3.5, 4.4, 5.9}) {
        const s_point p = curve->point_at(SCReal(t));
        if (p.x.IsFinite() && p.y.IsFinite()) {
            numbers.push_back(p.x.x);
            numbers.push_back(p.y.x);
        }
    }
    return numbers;
}

std::vector<double> vnEquationMeasure::FormulaNumbers(const SymExpression& formula,
                                                      const std::map<std::wstring, double>& values) const
{
    if (!formula.IsScalar())
        return {};
    SymScalar f = formula.ToScalar();
    if (f.ContainsType(RValue::kImplicitize))
        return {};
    if (const RValue* node = f.GetNode(); node != nullptr && node->Kind() == RValue::kEqual)
        f = node->GetFirstOperand() - node->GetSecondOperand();
    // A formula in neither X nor Y is no curve's equation: nothing to
    // compare.
    SymScalarList used;
    f.GetVariables(used);
    bool inXY = false;
    SymScalarListIterator u(used);
    for (SymScalar* v = u.FirstScalar(); v != nullptr && !inXY; v = u.NextScalar())
        inXY = v->GetText(15) == L"X" || v->GetText(15) == L"Y";
    if (!inXY)
        return {};
    // X and Y are set point by point; a variable without a value leaves
    // nothing to compare.
    std::map<std::wstring, double> at = values;
    bool unknown = false;
    const auto valueAt = [&](double x, double y) {
        at[L"X"] = x;
        at[L"Y"] = y;
        const std::optional<double> value = ValueAt(f, at);
        unknown = unknown || !value;
        return value.value_or(std::nan(""));
    };
    const std::vector<double> points = FigureNumbers();
    std::vector<double> found;
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        const double x = points[i];
        const double y = points[i + 1];
        const double h = 1e-4 * std::max({1.0, std::fabs(x), std::fabs(y)});
        const double value = valueAt(x, y);
        const double dx = (valueAt(x + h, y) - valueAt(x - h, y)) / (2 * h);
        const double dy = (valueAt(x, y + h) - valueAt(x, y - h)) / (2 * h);
        const double slope = dx * dx + dy * dy;
        if (std::isfinite(value) && std::isfinite(slope) && slope > 0) {
            found.push_back(x - value * dx / slope);
            found.push_back(y - value * dy / slope);
        } else {
            const double kept = value == 0 ? 0 : std::nan("");
            found.push_back(x + kept);
            found.push_back(y + kept);
        }
        if (unknown)
            return {};
    }
    return found;
}

bool vnEquationMeasure::Rederive(GeometryEngine& engine)
{
    dirty = true;
    return Update(&engine);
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
