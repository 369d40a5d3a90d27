#include "doc/items/vnItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <wx/intl.h>

#include "doc/items/vnAttachedItem.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gobject.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"

#include "layout/MUIString.h"

namespace {

// Parent chains come from documents; a chain deeper than this (which only a
// cycle can give) counts as not shown instead of exhausting the stack.
constexpr int kMaxParentDepth = 1000;
int g_isShownDepth = 0; // items are used on the interface thread only

class DepthGuard
{
public:
    DepthGuard() { ++g_isShownDepth; }
    ~DepthGuard() { --g_isShownDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    bool TooDeep() const { return g_isShownDepth > kMaxParentDepth; }
};

bool IsParentShown(const vnItemRef& parent, const vnItem::ItemLookup& lookup)
{
    const vnItemPtr item = parent.lock();
    return item && item->IsShown(lookup, false);
}

} // namespace

void vnItem::SetDisplayProperties(const vnDisplayProperties& properties)
{
    displayProperties = properties;
}

void vnItem::ApplySharedMarkStyle(const vnDisplayProperties&) {}

vnDisplayProperties* vnItem::GetDisplayProperties()
{
    return &displayProperties;
}

bool vnItem::IsAngleAnnotation() const
{
    return false;
}

void vnItem::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    added.reset();
    kept.set();
}

void vnItem::DragBy(const s_vector&, int) {}

void vnItem::Drag(const s_point& from, const s_point& to, int dragMode)
{
    DragBy(to - from, dragMode);
}

void vnItem::MoveBy(const s_vector&, int) {}

void vnItem::Move(const s_point& from, const s_point& to, int part)
{
    MoveBy(to - from, part);
}

void vnItem::OnDragEnd(int) {}

int vnItem::GetCategory() const
{
    return kCategoryNone;
}

int vnItem::GetDrawLayer() const
{
    return GetCategory();
}

bool vnItem::IsSelected() const
{
    return GetSCGObject().IsMarked();
}

vnItemRefList vnItem::GetParentItems(const ItemLookup&) const
{
    return {};
}

bool vnItem::IsAutoHidden() const
{
    return false;
}

bool vnItem::IsShown(const ItemLookup& lookup, bool ignoreVisibility) const
{
    const DepthGuard depth;
    if (depth.TooDeep())
        return false;
    if (!ignoreVisibility && !displayProperties.IsVisible(GetDisplayKind()))
        return false;
    const SCGObject object = GetSCGObject();
    if (object && !object.IsDefined())
        return false;

    const vnItemRefList parents = GetParentItems(lookup);
    if (IsMultiConstraint()) {
        bool anyShown = false;
        for (const vnItemRef& parent : parents) {
            if (IsParentShown(parent, lookup)) {
                anyShown = true;
                break;
            }
        }
        if (!anyShown)
            return false;
    } else {
        for (const vnItemRef& parent : parents) {
            if (!IsParentShown(parent, lookup))
                return false;
        }
    }

    if (!IsAutoHidden() || autoHideSuspended || IsSelected())
        return true;
    for (const vnItemRef& parent : parents) {
        const vnItemPtr item = parent.lock();
        if (item && item->IsSelected())
            return true;
    }
    return false;
}

bool vnItem::IsMultiConstraint() const
{
    return false;
}

bool vnItem::HasLostParent() const
{
    return false;
}

void vnItem::SetSelected(bool selected)
{
    GetSCGObject().SetMarked(selected);
}

bool vnItem::SetSCGObject(const SCGObject&)
{
    return false;
}

SCGObject vnItem::GetSCGObject() const
{
    return SCGObject();
}

bool vnItem::GetPosition(s_point&) const
{
    return false;
}

bool vnItem::GetAxes(s_point&, s_vector&, s_vector&) const
{
    return false;
}

bool vnItem::GetPickPoint(s_point&) const
{
    return false;
}

bool vnItem::GetResultSettings(vnResultSettings&) const
{
    return false;
}

bool vnItem::SetResultSettings(const vnResultSettings&)
{
    return false;
}

int vnItem::GetResultCount() const
{
    return 0;
}

vnResult vnItem::GetResult(int) const
{
    return vnResult();
}

vnResult vnItem::GetOutputResult(int index) const
{
    return GetResult(index);
}

bool vnItem::CanConvertToConstraint() const
{
    return GetValueType() == 0 && GetResultCount() >= 1;
}

int vnItem::GetValueType() const
{
    return 0;
}

int vnItem::GetConstraintKind() const
{
    return kNotAConstraint;
}

bool vnItem::IsAnnotation() const
{
    return GetCategory() == kCategoryAnnotation;
}

bool vnItem::IsMeasure() const
{
    return GetCategory() == kCategoryMeasure;
}

bool vnItem::IsValueConstraint() const
{
    return GetConstraintKind() == kConstraintWithValue;
}

bool vnItem::HasSymbolicResult() const
{
    return GetValueType() == 0 && GetResultCount() >= 1;
}

bool vnItem::HasRealResult() const
{
    return GetValueType() == 1 && GetResultCount() >= 1;
}

void vnItem::CopyDisplayPropertiesFrom(const vnItemPtr& other)
{
    if (other)
        SetDisplayProperties(*other->GetDisplayProperties());
}

int vnItem::GetSymbolicValueCount() const
{
    return 0;
}

SymExpression vnItem::GetSymbolicValue(int) const
{
    return SymExpression();
}

bool vnItem::IsEquivalent(const vnItemRef&) const
{
    return false;
}

void vnItem::SetPickPoint(const s_point& point)
{
    pickPoint = point;
    hasPickPoint = true;
}

s_point vnItem::GetPosition() const
{
    s_point position;
    GetPosition(position);
    return position;
}

wxString vnItem::TranslatedTypeName(const char* literal)
{
    return wxString(wxGetTranslation(wxString::FromUTF8(literal)));
}

void vnAnnotation::SetFormula(const MUIObjectRef&) {}

MUIObjectRef vnAnnotation::GetFormula() const
{
    return MUIString::CreateFromText(std::wstring());
}

std::wstring vnAnnotation::GetFormulaText() const
{
    return formula ? formula->GetLinearText() : std::wstring();
}

vnItemSymbolicResult::vnItemSymbolicResult(std::shared_ptr<vnResultGenerator::Manager> manager,
                                           std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                           const vnResultSettings& settings)
    : generator(std::move(manager), std::move(handler), settings)
{
}

bool vnItemSymbolicResult::NeedsMeasureEvaluation(int valueType) const
{
    return valueType == 0 && (dirty || generator.IsIdle());
}

void vnItemSymbolicResult::TakeStoredValue(const vnValueRef* storedValue)
{
    if (storedValue == nullptr)
        return;
    measuredWithoutValue = false;
    generator.SetResult(*storedValue);
    dirty = false;
}

void vnItemSymbolicResult::TakeMeasuredValue(const vnValueRef& value, bool evaluate)
{
    measuredWithoutValue = false;
    if (evaluate) {
        generator.Evaluate(value);
        dirty = false;
    } else {
        generator.KeepValue(value);
    }
}

void vnItemSymbolicResult::TakeMeasuredValue(const SymScalar& answer, bool evaluate, bool isAngle)
{
    if (GeometryEngine::HasMeasuredValue(answer)) {
        vnValueRef value(answer, 0);
        value.SetIsAngle(isAngle);
        TakeMeasuredValue(value, evaluate);
        return;
    }
    // The result the measure had before holds no more, evaluated or not:
    // it goes, and the next update measures again.
    generator.Evaluate(vnValueRef());
    measuredWithoutValue = true;
    dirty = false;
}

vnResult vnItemSymbolicResult::RealResult(const SymExpression& value, bool isAngle) const
{
    vnResult result(vnValueRef(value, 0), kResultComplete);
    result.value.SetIsAngle(isAngle);
    result.name = generator.GetName();
    result.settings = generator.GetSettings(true);
    result.settings.exact = false;
    return HeldRealResult(result);
}

namespace {

// How far an exact formula's value may lie from the figure's measure of the
// same quantity, relative to its size: the engine's coordinates are solved
// to far better than this.
constexpr double kStaleTolerance = 1e-6;

// The numbers of a value: a scalar's, or a point's or vector's x and y;
// with values, each taken at the named variables' values. Empty when a
// variable of it has no value there (a parameter of the engine's own, whose
// node keeps the number it was made with).
std::vector<double> NumbersOf(const SymExpression& value, const std::map<std::wstring, double>* values)
{
    std::vector<double> numbers;
    SymScalarList components(value);
    SymScalarListIterator it(components);
    for (SymScalar* c = it.FirstScalar(); c != nullptr; c = it.NextScalar()) {
        std::vector<SymScalar> variables;
        std::vector<SCReal> at;
        if (values != nullptr) {
            SymScalarList used;
            c->GetVariables(used);
            SymScalarListIterator u(used);
            for (SymScalar* v = u.FirstScalar(); v != nullptr; v = u.NextScalar()) {
                const auto found = values->find(v->GetText(15));
                if (found == values->end())
                    return {};
                variables.push_back(*v);
                at.push_back(SCReal(found->second));
            }
        }
        SCReal number;
        if (variables.empty()) {
            SymScalar copy(*c);
            copy.Reevaluate();
            number = copy.GetValue();
        } else {
            number = c->ValueAt(variables.data(), at.data(), static_cast<int>(variables.size()));
        }
        numbers.push_back(number.IsFinite() ? number.x : std::nan(""));
    }
    return numbers;
}

// Whether two values are made of the same expression nodes, component by
// component: the same formula, not merely an equal one.
bool SameNodes(const SymExpression& a, const SymExpression& b)
{
    if (a.IsEmpty() || b.IsEmpty())
        return false;
    SymScalarList aList(a);
    SymScalarList bList(b);
    SymScalarListIterator aIt(aList);
    SymScalarListIterator bIt(bList);
    const SymScalar* x = aIt.FirstScalar();
    const SymScalar* y = bIt.FirstScalar();
    for (; x != nullptr && y != nullptr; x = aIt.NextScalar(), y = bIt.NextScalar())
        if (x->GetNode() == nullptr || x->GetNode() != y->GetNode())
            return false;
    return x == nullptr && y == nullptr;
}

bool SameNumbers(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::isnan(a[i]) && std::isnan(b[i]))
            continue;
        if (!(std::fabs(a[i] - b[i]) <= kStaleTolerance * std::max(1.0, std::fabs(b[i]))))
            return false;
    }
    return true;
}

} // namespace

std::optional<double> vnItemSymbolicResult::ValueAt(const SymScalar& scalar,
                                                    const std::map<std::wstring, double>& values)
{
    SymScalarList used;
    scalar.GetVariables(used);
    std::vector<SymScalar> variables;
    std::vector<SCReal> at;
    SymScalarListIterator u(used);
    for (SymScalar* v = u.FirstScalar(); v != nullptr; v = u.NextScalar()) {
        // A named subexpression is taken through its definition, and a
        // variable marked to stand for 0 is 0; any other by its name.
        const RValue* node = v->GetNode();
        const auto* variable = node != nullptr && node->Kind() == RValue::kVariable
                                   ? static_cast<const RVVariable*>(node)
                                   : nullptr;
        if ((node != nullptr && node->Kind() == RValue::kIntermediateVariable) ||
            (variable != nullptr && variable->IsMarked()))
            continue;
        const std::wstring name = variable != nullptr ? variable->GetName().GetText() : v->GetText(15);
        const auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        variables.push_back(*v);
        at.emplace_back(found->second);
    }
    SCReal number;
    if (variables.empty()) {
        SymScalar copy(scalar);
        copy.Reevaluate();
        number = copy.GetValue();
    } else {
        number = scalar.ValueAt(variables.data(), at.data(), static_cast<int>(variables.size()));
    }
    return number.IsFinite() ? number.x : std::nan("");
}

bool vnItemSymbolicResult::MeasureOnFigure(SymExpression&) const
{
    return false;
}

bool vnItemSymbolicResult::MeasuresUnplacedObject() const
{
    if (const auto* attached = dynamic_cast<const vnAttachedItem*>(this))
        for (int i = 0; i < attached->GetParentCount(); ++i)
            if (const SCGObject object = attached->GetAttachedObject(i); object && !object->is_valid())
                return true;
    return false;
}

std::vector<double> vnItemSymbolicResult::FigureNumbers() const
{
    SymExpression measured;
    if (!MeasureOnFigure(measured))
        return {};
    // An object the last resolve left without a place keeps the numbers of
    // where it last stood: a measure of it has no number on the figure.
    if (MeasuresUnplacedObject())
        return {std::nan("")};
    return NumbersOf(measured, nullptr);
}

std::vector<double> vnItemSymbolicResult::FormulaNumbers(const SymExpression& formula,
                                                         const std::map<std::wstring, double>& values) const
{
    return NumbersOf(formula, &values);
}

std::vector<double> vnItemSymbolicResult::NumbersByName(const SymExpression& formula,
                                                        const std::map<std::wstring, double>& values)
{
    std::vector<double> numbers;
    SymScalarList components(formula);
    SymScalarListIterator it(components);
    for (SymScalar* c = it.FirstScalar(); c != nullptr; c = it.NextScalar()) {
        const std::optional<double> number = ValueAt(*c, values);
        if (!number)
            return {};
        numbers.push_back(*number);
    }
    return numbers;
}

bool vnItemSymbolicResult::TwinNumbers(const SymExpression& formula, const std::map<std::wstring, double>& values,
                                       std::vector<double>& exact, std::vector<double>& figure) const
{
    // While a slider or an animation holds the figure at values where it
    // has no solution, the figure stays where it last had one: its numbers
    // are not those of the values now, and its Real results have none.
    if (!generator.FigureHasSolution()) {
        exact.clear();
        figure.clear();
        return false;
    }
    figure = FigureNumbers();
    if (figure.empty() || formula.IsEmpty() ||
        std::any_of(figure.begin(), figure.end(), [](double x) { return std::isnan(x); }))
        return false;
    exact = FormulaNumbers(formula, values);
    return !exact.empty();
}

bool vnItemSymbolicResult::Rederive(GeometryEngine&)
{
    return false;
}

namespace {
thread_local int g_readAsStored = 0;
} // namespace

vnItemSymbolicResult::AsStoredScope::AsStoredScope()
{
    ++g_readAsStored;
}

vnItemSymbolicResult::AsStoredScope::~AsStoredScope()
{
    --g_readAsStored;
}

vnResult vnItemSymbolicResult::ConfirmedResult() const
{
    vnResult result = generator.GetResult(true);
    if (measuredWithoutValue)
        return WithoutValue(result);
    vnResultGenerator::Manager* manager = generator.GetManager();
    if (g_readAsStored > 0 || manager == nullptr || result.kind != kResultComplete || !generator.FigureHasSolution())
        return result;
    const SymExpression formula = result.value2.GetExpression(0);
    if (formula.IsEmpty() || rederiving)
        return result;
    const std::vector<double> figure = FigureNumbers();
    if (figure.empty() || std::any_of(figure.begin(), figure.end(), [](double x) { return std::isnan(x); }))
        return result;
    // Checked at this state of the figure already: the same formula, the
    // same measure and no resolve or change of a value since. The check
    // would answer as it did then: the result as it stands.
    const std::uint64_t stamp = manager->FigureStamp();
    if (stamp != 0 && stamp == checkedStamp && figure == checkedFigure && SameNodes(formula, checkedFormula))
        return result;
    const auto remember = [&](const SymExpression& answered) {
        checkedStamp = stamp;
        checkedFigure = figure;
        checkedFormula = answered;
    };
    const std::map<std::wstring, double> values = manager->VariableValues();
    const std::vector<double> numbers = FormulaNumbers(formula, values);
    if (numbers.empty() || SameNumbers(numbers, figure) ||
        (SameNumbers(rederivedAt, figure) && SameNumbers(rederivedTo, numbers))) {
        remember(formula);
        return result;
    }
    // The holder is the item itself, which the document owns and changes;
    // reading its result is what finds the formula stale.
    rederiving = true;
    const bool derived = manager->RederiveStale(const_cast<vnItemSymbolicResult&>(*this));
    rederiving = false;
    if (derived)
        result = generator.GetResult(true);
    // A derivation that did not mend the formula is not asked for again
    // while the figure and the formula stay as they are.
    rederivedAt = figure;
    const SymExpression left = result.kind == kResultComplete ? result.value2.GetExpression(0) : formula;
    rederivedTo = FormulaNumbers(left, values);
    // The next read of the same state finds the derived formula confirmed,
    // or stale and already derived anew: it stands either way.
    if (result.kind == kResultComplete && manager->FigureStamp() == stamp)
        remember(left);
    return result;
}

vnResult vnItemSymbolicResult::HeldRealResult(const vnResult& result) const
{
    if (generator.FigureHasSolution() && !MeasuresUnplacedObject())
        return result;
    return WithoutValue(result);
}

vnResult vnItemSymbolicResult::WithoutValue(const vnResult& result)
{
    vnResult none(kResultNone);
    none.name = result.name;
    none.settings = result.settings;
    none.id = result.id;
    none.text = wxGetTranslation("(No value)").ToStdWstring();
    none.withoutValue = true;
    return none;
}

SCGObject ObjectOf(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    return locked ? locked->GetSCGObject() : SCGObject();
}
