// The listing of the figure's results by name: measurements in one map,
// expressions in the other, in one of several selections.

#include <map>
#include <string>

#include "doc/items/vnExpression.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"

namespace {

// Group A: the quantities that expressions may name; group B: coordinates,
// vector coefficients and equations.
enum ListingGroup { kGroupA, kGroupB };

// Mode 0 everything, 2 group B, 4 group A, 6 only complete results.
class GetMeasurementsAndExpressionsVisitor : public vnItemVisitor
{
public:
    GetMeasurementsAndExpressionsVisitor(vnDoc::ResultMap& measurements, vnDoc::ResultMap& expressions, int mode)
        : measurements(measurements), expressions(expressions), mode(mode)
    {
    }
    void VisitExpression(vnExpression& item, const vnItemRef&) override
    {
        if (mode == 2)
            return;
        const vnResult result = item.GetCurrentResult();
        const std::wstring key = result.name.GetText();
        if (key.empty() || (mode == 6 && result.kind != kResultComplete))
            return;
        expressions[key] = result;
    }
    void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef&) override { List(item, kGroupA); }
    void VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef&) override { List(item, kGroupA); }
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupA);
    }
    void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef&) override { List(item, kGroupA); }
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef&) override { List(item, kGroupA); }
    void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef&) override { List(item, kGroupA); }
    void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item, const vnItemRef&) override
    {
        List(item, kGroupB);
    }
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef&) override { List(item, kGroupB); }
    void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef&) override { List(item, kGroupB); }

private:
    void List(const vnItemSymbolicResult& item, ListingGroup group)
    {
        const vnResult result = item.GetCurrentResult();
        if ((mode == 2 && group != kGroupB) || (mode == 4 && group != kGroupA) ||
            (mode == 6 && result.kind != kResultComplete))
            return;
        const std::wstring key = result.name.GetText();
        if (key.empty())
            return;
        measurements[key] = result;
    }

    vnDoc::ResultMap& measurements;
    vnDoc::ResultMap& expressions;
    int mode;
};

void ListResults(vnDoc& doc, vnDoc::ResultMap& measurements, vnDoc::ResultMap& expressions, int mode)
{
    measurements.clear();
    expressions.clear();
    GetMeasurementsAndExpressionsVisitor visitor(measurements, expressions, mode);
    doc.Accept(visitor, false);
}

// Lists the results that expressions may name: those of the angle, area,
// radius, direction, distance and perimeter measures and of the expressions,
// each under its name's text (a later item of the same name replaces an
// earlier one; unnamed results stay out). With `real` every item is read for
// a moment as if its value type were real.
class ExpressionResultsVisitor : public vnItemVisitor
{
public:
    ExpressionResultsVisitor(std::map<std::wstring, vnResult>& measurements,
                             std::map<std::wstring, vnResult>& expressions, bool real)
        : measurements(measurements), expressions(expressions), real(real)
    {
    }

    void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef&) override { List(item, measurements); }
    void VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef&) override { List(item, measurements); }
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef&) override
    {
        List(item, measurements);
    }
    void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef&) override
    {
        List(item, measurements);
    }
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef&) override
    {
        List(item, measurements);
    }
    void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef&) override
    {
        List(item, measurements);
    }
    void VisitExpression(vnExpression& item, const vnItemRef&) override { List(item, expressions); }

private:
    template <class Item> void List(Item& item, std::map<std::wstring, vnResult>& into)
    {
        std::wstring key = item.GetCurrentResult().name.GetText();
        if (key.empty())
            return;
        const int valueType = item.GetValueType();
        if (real)
            item.SetValueType(1);
        vnResult result = item.GetCurrentResult();
        if (real)
            item.SetValueType(valueType);
        // Read as real, an expression is unnamed and so not listed.
        if (result.name.GetText().empty())
            return;
        into.insert_or_assign(std::move(key), std::move(result));
    }

    std::map<std::wstring, vnResult>& measurements;
    std::map<std::wstring, vnResult>& expressions;
    bool real;
};

void ListForExpressions(vnDoc& doc, vnDoc::ResultMap& measurements, vnDoc::ResultMap& expressions, bool real)
{
    std::map<std::wstring, vnResult> m, e;
    ExpressionResultsVisitor visitor(m, e, real);
    doc.Accept(visitor, false);
    measurements.clear();
    expressions.clear();
    for (auto& [name, result] : m)
        measurements[wxString(name)] = std::move(result);
    for (auto& [name, result] : e)
        expressions[wxString(name)] = std::move(result);
}

} // namespace

void vnDoc::GetMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults(*this, measurements, expressions, 0);
}

void vnDoc::GetCompleteMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults(*this, measurements, expressions, 6);
}

void vnDoc::GetMeasurementsAndExpressionsForExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults(*this, measurements, expressions, 4);
}

void vnDoc::GetRealMeasurementsAndExpressionsForExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListForExpressions(*this, measurements, expressions, true);
}

void vnDoc::GetExpressionResults(std::map<std::wstring, vnResult>& results)
{
    results.clear();
    ExpressionResultsVisitor visitor(results, results, false);
    Accept(visitor, false);
}

void vnDoc::GetExpressionRealResults(std::map<std::wstring, vnResult>& results)
{
    results.clear();
    ExpressionResultsVisitor visitor(results, results, true);
    Accept(visitor, false);
}
