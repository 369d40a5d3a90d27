/*
 * Gathers counts from items that accept the visitor one after another, and GetSelectionType turns
 * whatever has been counted so far into codes. The two inline helpers then question such a result
 * without regard to which of its three places a code stands in. Nothing here resets the counters,
 * so a visitor serves one set of items.
 */
#pragma once
// Classifies a few items, or the selection, by kind: a visitor counts the
// visited items per kind and turns the counts into three selection-type codes
// (1, 0, 0 for nothing) that the command availability and the add operations
// are written in.

#include <initializer_list>

#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"

using vnSelectionType = vnDoc::SelectionInfo;

// Whether any of the three codes is code.
inline bool HasSelectionCode(const vnSelectionType& type, int code)
{
    // Places that no rule filled hold 0, so asking for 0 finds a free place rather than a kind.
    // Code 1 stands for an empty set alone, since Classify overwrites it once one item is counted.
    return type.first == code || type.second == code || type.third == code;
}

// Whether any of the three codes is one of codes.
inline bool HasAnyCode(const vnSelectionType& type, std::initializer_list<int> codes)
{
    for (const int code : codes)
        if (HasSelectionCode(type, code))
            return true;
    // An empty list of codes also ends here.
    return false;
}

class vnFindSelectionTypeVisitor : public vnItemVisitor
{
public:
    // The counters, in the order the classification names them.
    struct Counts
    {
        // Rises by one per visit, while the kind counters can add up to more: one vector gives
        // total 1 with vectors, segments and lines at 1 each. Comparing a sum of kinds with total
        // asks whether anything else is among the items.
        int total = 0;
        int points = 0;
        // Includes vectors.
        int segments = 0;
        // Includes segments, vectors, infinite lines and axes.
        int lines = 0;
        int circles = 0;
        int loci = 0;
        int vectors = 0;
        int polygons = 0;
        int textsAndPictures = 0;
        int expressions = 0;
        int labels = 0;
        int functions = 0;
        // Counted in lines as well, but not in segments.
        int axes = 0;
        int envelopes = 0;
        int conics = 0;
        int measurements = 0;
        int curveApproximations = 0;
        int tables = 0;
        int plots = 0;
        int ngons = 0;
        int arcs = 0;
    };

    // The three codes of the counted items.
    vnSelectionType GetSelectionType() const { return Classify(counts); }
    // Needs no visitor, but counts filled by hand must keep what the visits keep: vectors <=
    // segments <= lines, and axes <= lines.
    static vnSelectionType Classify(const Counts& counts);
    const Counts& GetCounts() const { return counts; }

    // Leaves the kind counters alone: such an item on its own gets 34, and among others it makes
    // the tests for sets of one kind fail.
    void VisitItem(vnItem&, const vnItemRef&) override { ++counts.total; }
    void VisitPoint(vnPoint&, const vnItemRef&) override;
    void VisitLineSegment(vnLineSegment&, const vnItemRef&) override;
    void VisitVector(vnVector&, const vnItemRef&) override;
    void VisitLine(vnLine&, const vnItemRef&) override;
    void VisitLineInfinite(vnLineInfinite&, const vnItemRef&) override;
    void VisitLineAxis(vnLineAxis&, const vnItemRef&) override;
    void VisitCircle(vnCircle&, const vnItemRef&) override;
    void VisitConic(vnConic&, const vnItemRef&) override;
    void VisitLocus(vnLocus&, const vnItemRef&) override;
    void VisitFunction(vnFunction&, const vnItemRef&) override;
    void VisitCartesianFunction(vnCartesianFunction&, const vnItemRef&) override;
    void VisitPolarFunction(vnPolarFunction&, const vnItemRef&) override;
    void VisitParametricCurve(vnParametricCurve&, const vnItemRef&) override;
    void VisitPolygon(vnPolygon&, const vnItemRef&) override;
    void VisitNgon(vnNgon&, const vnItemRef&) override;
    void VisitCurveApproximation(vnCurveApproximation&, const vnItemRef&) override;
    void VisitArc(vnArc&, const vnItemRef&) override;
    void VisitEnvelope(vnEnvelope&, const vnItemRef&) override;
    void VisitExpression(vnExpression&, const vnItemRef&) override;
    void VisitLabel(vnLabel&, const vnItemRef&) override;
    void VisitText(vnText&, const vnItemRef&) override;
    void VisitPicture(vnPicture&, const vnItemRef&) override;
    void VisitPlotBox(vnPlotBox&, const vnItemRef&) override;
    void VisitTableBox(vnTableBox&, const vnItemRef&) override;
    void VisitAngleMeasure(vnAngleMeasure&, const vnItemRef&) override;
    void VisitAreaMeasure(vnAreaMeasure&, const vnItemRef&) override;
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure&, const vnItemRef&) override;
    void VisitCoordinateMeasure(vnCoordinateMeasure&, const vnItemRef&) override;
    void VisitDirectionMeasure(vnDirectionMeasure&, const vnItemRef&) override;
    void VisitDistanceMeasure(vnDistanceMeasure&, const vnItemRef&) override;
    void VisitEquationMeasure(vnEquationMeasure&, const vnItemRef&) override;
    void VisitPerimeterMeasure(vnPerimeterMeasure&, const vnItemRef&) override;
    void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure&, const vnItemRef&) override;

private:
    // Shared by the measure visits, so the codes do not depend on what was measured.
    void Measurement() { ++counts.total, ++counts.measurements; }

    Counts counts;
};
