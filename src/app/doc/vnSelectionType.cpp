/*
 * Sorts a handful of items into three codes by counting them per kind. Each Visit method adds one
 * to total and one to the counter of its kind, and for some kinds to wider ones too, so a vector
 * is also a segment and a line. Classify then reads nothing but the counts, so the order of the
 * visits has no effect on the codes. The vnDoc functions wrap this for one to three items, with
 * empty references in the unused places.
 */
#include "doc/vnSelectionType.h"

#include <initializer_list>

void vnFindSelectionTypeVisitor::VisitPoint(vnPoint&, const vnItemRef&)
{
    ++counts.total, ++counts.points;
}
void vnFindSelectionTypeVisitor::VisitLineSegment(vnLineSegment&, const vnItemRef&)
{
    ++counts.total, ++counts.segments, ++counts.lines;
}
// Raises three kind counters for one item, which keeps vectors <= segments <= lines; Classify must
// therefore test the narrower kind before the wider one.
void vnFindSelectionTypeVisitor::VisitVector(vnVector&, const vnItemRef&)
{
    ++counts.total, ++counts.vectors, ++counts.segments, ++counts.lines;
}
void vnFindSelectionTypeVisitor::VisitLine(vnLine&, const vnItemRef&)
{
    ++counts.total, ++counts.lines;
}
void vnFindSelectionTypeVisitor::VisitLineInfinite(vnLineInfinite&, const vnItemRef&)
{
    ++counts.total, ++counts.lines;
}
void vnFindSelectionTypeVisitor::VisitLineAxis(vnLineAxis&, const vnItemRef&)
{
    ++counts.total, ++counts.lines, ++counts.axes;
}
void vnFindSelectionTypeVisitor::VisitCircle(vnCircle&, const vnItemRef&)
{
    ++counts.total, ++counts.circles;
}
void vnFindSelectionTypeVisitor::VisitConic(vnConic&, const vnItemRef&)
{
    ++counts.total, ++counts.conics;
}
void vnFindSelectionTypeVisitor::VisitLocus(vnLocus&, const vnItemRef&)
{
    ++counts.total, ++counts.loci;
}
void vnFindSelectionTypeVisitor::VisitFunction(vnFunction&, const vnItemRef&)
{
    ++counts.total, ++counts.functions;
}
// Shares the counter of plain functions, as the polar and parametric kinds do, so the codes cannot
// tell these apart.
void vnFindSelectionTypeVisitor::VisitCartesianFunction(vnCartesianFunction&, const vnItemRef&)
{
    ++counts.total, ++counts.functions;
}
void vnFindSelectionTypeVisitor::VisitPolarFunction(vnPolarFunction&, const vnItemRef&)
{
    ++counts.total, ++counts.functions;
}
void vnFindSelectionTypeVisitor::VisitParametricCurve(vnParametricCurve&, const vnItemRef&)
{
    ++counts.total, ++counts.functions;
}
void vnFindSelectionTypeVisitor::VisitPolygon(vnPolygon&, const vnItemRef&)
{
    ++counts.total, ++counts.polygons;
}
// Not added to polygons: a single ngon ends with 33, where a polygon gets 8.
void vnFindSelectionTypeVisitor::VisitNgon(vnNgon&, const vnItemRef&)
{
    ++counts.total, ++counts.ngons;
}
void vnFindSelectionTypeVisitor::VisitCurveApproximation(vnCurveApproximation&, const vnItemRef&)
{
    ++counts.total, ++counts.curveApproximations;
}
void vnFindSelectionTypeVisitor::VisitArc(vnArc&, const vnItemRef&)
{
    ++counts.total, ++counts.arcs;
}
void vnFindSelectionTypeVisitor::VisitEnvelope(vnEnvelope&, const vnItemRef&)
{
    ++counts.total, ++counts.envelopes;
}
void vnFindSelectionTypeVisitor::VisitExpression(vnExpression&, const vnItemRef&)
{
    ++counts.total, ++counts.expressions;
}
void vnFindSelectionTypeVisitor::VisitLabel(vnLabel&, const vnItemRef&)
{
    ++counts.total, ++counts.labels;
}
void vnFindSelectionTypeVisitor::VisitText(vnText&, const vnItemRef&)
{
    ++counts.total, ++counts.textsAndPictures;
}
void vnFindSelectionTypeVisitor::VisitPicture(vnPicture&, const vnItemRef&)
{
    ++counts.total, ++counts.textsAndPictures;
}
void vnFindSelectionTypeVisitor::VisitPlotBox(vnPlotBox&, const vnItemRef&)
{
    ++counts.total, ++counts.plots;
}
void vnFindSelectionTypeVisitor::VisitTableBox(vnTableBox&, const vnItemRef&)
{
    ++counts.total, ++counts.tables;
}
void vnFindSelectionTypeVisitor::VisitAngleMeasure(vnAngleMeasure&, const vnItemRef&)
{
    Measurement();
}
void vnFindSelectionTypeVisitor::VisitAreaMeasure(vnAreaMeasure&, const vnItemRef&)
{
    Measurement();
}
void vnFindSelectionTypeVisitor::VisitCircleRadiusMeasure(vnCircleRadiusMeasure&, const vnItemRef&)
{
    Measurement();
}
void vnFindSelectionTypeVisitor::VisitCoordinateMeasure(vnCoordinateMeasure&, const vnItemRef&)
{
    Measurement();
}
void vnFindSelectionTypeVisitor::VisitDirectionMeasure(vnDirectionMeasure&, const vnItemRef&)
{
    Measurement();
}
void vnFindSelectionTypeVisitor::VisitDistanceMeasure(vnDistanceMeasure&, const vnItemRef&)
{
    Measurement();
}
void vnFindSelectionTypeVisitor::VisitEquationMeasure(vnEquationMeasure&, const vnItemRef&)
{
    Measurement();
}
void vnFindSelectionTypeVisitor::VisitPerimeterMeasure(vnPerimeterMeasure&, const vnItemRef&)
{
    Measurement();
}
void vnFindSelectionTypeVisitor::VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure&, const vnItemRef&)
{
    Measurement();
}

// Works from the general to the particular: the first rules set a fallback for any number of
// items, and the rules for one, two or three items overwrite it. The order of the rules is part of
// the result.
vnSelectionType vnFindSelectionTypeVisitor::Classify(const Counts& c)
{
    vnSelectionType t; // (1, 0, 0)
    const int n = c.total;
    if (n == 0)
        return t;
    t.first = 40;
    // Labels, measurements, ngons and curve approximations neither bring about 29 nor prevent it:
    // a point with a label gives 29, a point with a text stays at 40.
    if (c.lines + c.points + c.circles + c.loci + c.polygons + c.functions + c.conics + c.arcs > 0 &&
        c.textsAndPictures + c.plots + c.tables + c.envelopes + c.expressions == 0)
        t.first = 29;
    if (c.axes > 0)
        t.first = 39;
    // Conics, expressions, measurements, ngons and curve approximations are left out of the sum,
    // so a single one passes. A conic is overwritten with 5 further down, an expression keeps 34,
    // and a measurement ends as (34, 36, 0).
    if (c.labels + c.textsAndPictures + c.envelopes + c.tables + c.plots + c.points + c.lines + c.circles +
                c.loci + c.polygons + c.functions + c.arcs ==
            0 &&
        n == 1) {
        t.first = 34;
        if (c.measurements == n)
            t.second = 36;
    }
    if (c.curveApproximations + c.segments == n)
        t.first = 24;
    // Must follow the rule for 24, because segments alone satisfy both: four segments go through
    // 29 and 24 and end as (25, 0, 0).
    if (c.segments + c.ngons == n)
        t.first = 25;
    if (c.measurements == n && n > 1)
        t.first = 37;

    // An argument left at -1 keeps the code that t already holds in that place.
    const auto set = [&t](int a, int b = -1, int d = -1) {
        t.first = a;
        if (b >= 0)
            t.second = b;
        if (d >= 0)
            t.third = d;
    };
    // Axes and vectors come before segments, and segments before lines, since the wider counters
    // are raised for them too. A label or a text matches no branch and leaves with 40.
    if (n == 1) {
        if (c.points > 0)
            set(2);
        else if (c.axes == 1)
            set(38, 39);
        else if (c.vectors > 0)
            set(3, 7, 11);
        else if (c.segments > 0)
            set(3, 11);
        else if (c.lines > 0)
            set(3);
        else if (c.circles > 0)
            set(4);
        else if (c.conics > 0)
            set(5);
        else if (c.loci > 0)
            set(6, 9);
        else if (c.envelopes > 0)
            set(35);
        else if (c.polygons > 0)
            set(8);
        else if (c.functions > 0)
            set(9);
        else if (c.curveApproximations > 0)
            set(32);
        else if (c.ngons > 0)
            set(33);
        else if (c.tables > 0)
            set(31);
        else if (c.plots > 0)
            set(30);
        else if (c.arcs > 0)
            set(10);
        return t;
    }
    if (n == 2) {
        if (c.points == 2) {
            set(11);
            return t;
        }
        if (c.axes == 2) {
            set(38, 39);
            return t;
        }
        // Has to come before the test for two lines, which two segments also meet.
        if (c.segments == 2) {
            set(13, 12);
            return t;
        }
        // Does not return, so the axis rule at the end still applies: a segment with an axis
        // becomes (12, 28, 0) here and (12, 39, 0) there.
        if (c.lines == 2) {
            t.first = 12;
            if (c.segments == 1)
                t.second = 28;
        } else if (c.circles == 2) {
            set(14);
            return t;
        } else if (c.conics == 2) {
            set(15);
            return t;
        } else if (c.points == 1) {
            // A point with a segment gives (19, 16, 0); a point with an axis gets its 39 from the
            // last rule, as (19, 39, 0).
            if (c.lines == 1) {
                t.first = 19;
                if (c.segments == 1)
                    t.second = 16;
            } else {
                if (c.circles == 1)
                    set(20, 21);
                else if (c.conics == 1)
                    set(20, 22);
                else if (c.loci == 1 || c.functions == 1)
                    set(20);
                return t;
            }
        } else {
            if (c.lines == 1) {
                if (c.circles == 1)
                    set(23, 26);
                if (c.conics == 1)
                    set(23, 27);
                else if (c.loci == 1 || c.functions == 1)
                    t.first = 23;
                // The axis goes into the third code here because the second may already hold 26 or
                // 27: a circle with an axis gives (23, 26, 39).
                if (c.axes > 0)
                    t.third = 39;
            }
            return t;
        }
    } else if (n == 3) {
        if (c.points == 3) {
            set(16);
            return t;
        }
        if (c.segments == 3) {
            set(18, 17);
            return t;
        }
        if (c.lines == 3) {
            t.first = 17;
        } else if (c.points == 2 && c.segments == 1) {
            set(16);
            return t;
        } else if (c.points == 2 && c.lines == 1) {
            t.first = 28;
        }
    } else {
        // Four or more items skip the axis rule below, so a larger set with an axis stays at (39,
        // 0, 0).
        return t;
    }
    // Three items that matched no branch above arrive here as well: an axis with two circles gives
    // (39, 39, 0).
    if (c.axes > 0)
        t.second = 39;
    return t;
}

vnSelectionType vnDoc::ClassifyItem(const vnItemRef& item)
{
    return ClassifyItemTriple(item, vnItemRef(), vnItemRef());
}

vnSelectionType vnDoc::ClassifyItemPair(const vnItemRef& a, const vnItemRef& b)
{
    return ClassifyItemTriple(a, b, vnItemRef());
}

vnSelectionType vnDoc::ClassifyItemTriple(const vnItemRef& a, const vnItemRef& b, const vnItemRef& c)
{
    vnFindSelectionTypeVisitor visitor;
    // A reference that locks to no item is not counted, so a pair with one item gone is classified
    // as a single item. An item passed twice counts twice.
    for (const vnItemRef* ref : {&a, &b, &c})
        if (const vnItemPtr item = ref->lock())
            item->Accept(visitor, *ref);
    return visitor.GetSelectionType();
}
