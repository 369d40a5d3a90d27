#include <map>
#include <string>

#include "doc/items/vnExpression.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"

namespace {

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

void vnDoc::GetMeasurementsAndExpressionsForExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListForExpressions(*this, measurements, expressions, false);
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
