// The listing of the figure's results by name: measurements in one map,
// expressions in the other, in one of several selections, and the
// document's variables that a result uses.

#include <map>
#include <set>
#include <string>
#include <type_traits>

#include "algebra/SymScalarFunctional.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "expr/core/RVVariable.h"

namespace {

// Group A: the quantities that expressions may name, and the expressions;
// group B: coordinates, vector coefficients and equations.
enum ListingGroup { kGroupA, kGroupB };

// Reads an item's current result, for a moment as a real value when asked.
template <class Item> vnResult ReadResult(vnItem& base, bool real)
{
    Item& item = static_cast<Item&>(base);
    if (!real)
        return item.GetCurrentResult();
    const int valueType = item.GetValueType();
    item.SetValueType(1);
    vnResult result = item.GetCurrentResult();
    item.SetValueType(valueType);
    return result;
}

// Selections: 0 everything, 2 group B, 4 group A, 6 only complete results.
// With `real` every listed item is read for a moment as if its value type
// were real. The key is the name of the item's own result; of two items of
// one name the later one in item order is listed. Both maps may be one.
// Given an index, the visitor reads no result: it notes each item of the
// selection under its result's name, to be read when asked for.
template <class Map> class GetMeasurementsAndExpressionsVisitor : public vnItemVisitor
{
public:
    GetMeasurementsAndExpressionsVisitor(Map& measurements, Map& expressions, int mode, bool real,
                                         vnDoc::ResultIndex* index = nullptr)
        : measurements(measurements), expressions(expressions), mode(mode), real(real), index(index)
    {
    }

    void VisitExpression(vnExpression& item, const vnItemRef&) override { List(item, kGroupA, expressions); }
    void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupA, measurements);
    }
    void VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupA, measurements);
    }
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupA, measurements);
    }
    void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupA, measurements);
    }
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupA, measurements);
    }
    void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupA, measurements);
    }
    void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupB, measurements);
    }
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupB, measurements);
    }
    void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupB, measurements);
    }

private:
    template <class Item> void List(Item& item, ListingGroup group, Map& into)
    {
        if ((mode == 2 && group != kGroupB) || (mode == 4 && group != kGroupA))
            return;
        if (index != nullptr) {
            Index(item);
            return;
        }
        vnResult result = item.GetCurrentResult();
        if (mode == 6 && result.kind != kResultComplete)
            return;
        std::wstring key = result.name.GetText();
        if (key.empty())
            return;
        if (real)
            result = ReadResult<Item>(item, true);
        into.insert_or_assign(typename Map::key_type(std::move(key)), std::move(result));
    }

    // The key the listing would give, without reading the result: the
    // result's name, which a real expression's result does not carry.
    template <class Item> void Index(Item& item)
    {
        if constexpr (std::is_same_v<Item, vnExpression>)
            if (item.GetValueType() == 1)
                return;
        std::wstring key = item.GetGenerator().GetName().GetText();
        if (!key.empty())
            index->entries.insert_or_assign(std::move(key),
                                            std::make_pair(static_cast<vnItem*>(&item), &ReadResult<Item>));
    }

    Map& measurements;
    Map& expressions;
    const int mode;
    const bool real;
    vnDoc::ResultIndex* const index;
};

template <class Map> void ListResults(vnDoc& doc, Map& measurements, Map& expressions, int mode, bool real)
{
    measurements.clear();
    expressions.clear();
    GetMeasurementsAndExpressionsVisitor<Map> visitor(measurements, expressions, mode, real);
    doc.Accept(visitor, false);
}

// The names of the variables of an expression tree, each once, in string
// order; the definitions of intermediate variables are not entered.
class GetVariableSetFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override
    {
        const RValue* node = handle.GetNode();
        if (node != nullptr && node->Kind() == RValue::kVariable)
            if (const auto* variable = dynamic_cast<const RVVariable*>(node))
                variables.insert(variable->GetName().GetText());
    }
    std::set<std::wstring> GetVariables() const { return variables; }

private:
    std::set<std::wstring> variables;
};

} // namespace

void vnDoc::GetMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults(*this, measurements, expressions, 0, false);
}

void vnDoc::GetCompleteMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults(*this, measurements, expressions, 6, false);
}

void vnDoc::GetMeasurementsAndExpressionsForExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults(*this, measurements, expressions, 4, false);
}

void vnDoc::GetRealMeasurementsAndExpressionsForExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults(*this, measurements, expressions, 4, true);
}

void vnDoc::GetMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions, int mode)
{
    if (mode < 0 || mode > 6) {
        measurements.clear();
        expressions.clear();
        return;
    }
    ListResults(*this, measurements, expressions, mode == 6 ? 6 : mode & ~1, mode != 6 && (mode & 1) != 0);
}

std::map<wxString, std::shared_ptr<vnVariable>> vnDoc::GetResultVariables(const vnResult& result)
{
    std::map<wxString, std::shared_ptr<vnVariable>> answer;
    const SymExpression expression = result.GetValue2().GetExpression(0);
    if (!expression.IsScalar() || !m_variables)
        return answer;
    SymScalar scalar = expression.ToScalar();
    GetVariableSetFunctional names;
    names.Apply(scalar);
    for (const std::wstring& name : names.GetVariables()) {
        auto record = std::make_shared<vnVariable>();
        if (m_variables->Find(name, *record))
            answer.emplace(wxString(name), std::move(record));
    }
    return answer;
}

void vnDoc::GetExpressionResults(std::map<std::wstring, vnResult>& results)
{
    ListResults(*this, results, results, 4, false);
}

void vnDoc::GetExpressionRealResults(std::map<std::wstring, vnResult>& results)
{
    ListResults(*this, results, results, 4, true);
}

bool vnDoc::ResultIndex::Find(const std::wstring& name, bool real, vnResult& result) const
{
    const auto found = entries.find(name);
    if (found == entries.end())
        return false;
    result = found->second.second(*found->second.first, real);
    return true;
}

void vnDoc::IndexExpressionResults(ResultIndex& index)
{
    index.entries.clear();
    std::map<std::wstring, vnResult> unused;
    GetMeasurementsAndExpressionsVisitor<std::map<std::wstring, vnResult>> visitor(unused, unused, 4, false,
                                                                                   &index);
    Accept(visitor, false);
}
