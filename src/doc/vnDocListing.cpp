// The listing of the figure's results by name: measurements in one map,
// expressions in the other, in one of several selections.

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
    // The visitor keeps a reference to the caller's map and writes straight into it, so it must
    // not outlive that map. ListResults uses it only as a local.
    GetMeasurementsAndExpressionsVisitor(vnDoc::ResultMap& measurements, int mode)
        : measurements(measurements), mode(mode)
    {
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
    // The visit methods differ only in the group they pass, so the selection is decided here
    // alone. In mode 4 a distance passes and a coordinate is left out; mode 6 ignores the group
    // and looks at the kind of the result; mode 0 meets none of the conditions and lets both
    // groups through.
    void List(const vnItemSymbolicResult& item, ListingGroup group)
    {
        const vnResult result = item.GetCurrentResult();
        if ((mode == 2 && group != kGroupB) || (mode == 4 && group != kGroupA) ||
            (mode == 6 && result.kind != kResultComplete))
            return;
        const std::wstring key = result.name.GetText();
        // Results without a name would otherwise overwrite each other under the one empty key.
        if (key.empty())
            return;
        // When two measurements share a name, the one visited last stays in the map.
        measurements[key] = result;
    }

    vnDoc::ResultMap& measurements;
    int mode;
};

void ListResults(vnDoc& doc, vnDoc::ResultMap& measurements, vnDoc::ResultMap& expressions, int mode)
{
    // Both maps are emptied first, so nothing from an earlier listing survives in them.
    measurements.clear();
    expressions.clear();
    GetMeasurementsAndExpressionsVisitor visitor(measurements, mode);
    doc.Accept(visitor, false);
}

} // namespace

void vnDoc::GetMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults(*this, measurements, expressions, 0);
}

// Mode 6 takes results from both groups as long as their kind is kResultComplete.
void vnDoc::GetCompleteMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults(*this, measurements, expressions, 6);
}

// Mode 4 leaves out coordinates, vector coefficients and equations, which belong to group B.
void vnDoc::GetMeasurementsAndExpressionsForExpressions(ResultMap& measurements, ResultMap& expressions)
{
    ListResults(*this, measurements, expressions, 4);
}
