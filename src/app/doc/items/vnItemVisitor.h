/*
 * Lets an operation over items be written as one class, with the item's run-time class choosing
 * the code that runs. Control goes from vnItem::Accept to the visit for that class and, unless the
 * visitor overrides it, on to VisitItem, with lines passing through VisitLine on the way. A
 * visitor therefore overrides at the level it needs: one class, the lines, or whatever is left
 * over. Visits return nothing and the base holds no state, so an answer has to be gathered in
 * fields of the derived visitor and read once Accept has returned.
 */
#pragma once
// Double dispatch over items: one visit operation per item class, in a fixed
// order, each called by that class's Accept with the item and the reference
// Accept received. Every operation over "all items" (saving, drawing, picking,
// searching, selecting, highlighting, updating results) is a visitor. A
// visitor keeps the reference when it needs the item later, never the address.
//
// Every visit defaults to VisitItem, except the axis, infinite-line and
// segment visits, which default to VisitLine. A visitor class may add
// operations of its own after these. The defaults of the classes whose
// headers are heavy (boxes, transformations, expressions) are defined in
// vnItemVisitor.cpp, where those classes are complete.

#include "doc/items/vnAngle.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnNgon.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnPointProportional.h"
#include "doc/items/vnPolygon.h"
#include "doc/items/vnTangency.h"
#include "doc/items/vnVectorCoefficient.h"

// These declarations let the signatures name classes whose headers are not included here, such as
// vnPicture or vnRotation, because a reference parameter accepts an incomplete type. The upcast in
// an inline default does not: it needs the full class to find its vnItem base. A default can
// therefore stand inline only for a class that the includes above define. Declaring such a class
// again is harmless.
class vnAngleAnnotation;
class vnAngleBisectorConstraint;
class vnAngleConstraint;
class vnAngleMeasure;
class vnArc;
class vnArcDistanceAnnotation;
class vnArcDistanceMeasure;
class vnAreaMeasure;
class vnCartesianFunction;
class vnCircleRadiusAnnotation;
class vnCircleRadiusConstraint;
class vnCircleRadiusMeasure;
class vnCongruenceAnnotation;
class vnCongruenceConstraint;
class vnCoordinateAnnotation;
class vnCoordinateConstraint;
class vnCoordinateMeasure;
class vnCurveApproximation;
class vnDilation;
class vnDirectionAnnotation;
class vnDirectionConstraint;
class vnDirectionMeasure;
class vnDistanceAnnotation;
class vnDistanceConstraint;
class vnDistanceMeasure;
class vnEnvelope;
class vnEquationConstraint;
class vnEquationMeasure;
class vnExpression;
class vnExpressionAnnotation;
class vnFunction;
class vnFunctionEquationConstraint;
class vnIncidence;
class vnLocus;
class vnMidpointConstraint;
class vnNgon;
class vnParallelAnnotation;
class vnParallelConstraint;
class vnParametricCurve;
class vnPerimeterMeasure;
class vnPerpendicularAnnotation;
class vnPerpendicularBisectorConstraint;
class vnPerpendicularConstraint;
class vnPicture;
class vnPlotBox;
class vnPointProportional;
class vnPolarFunction;
class vnPolygon;
class vnReflection;
class vnRotation;
class vnTableBox;
class vnTangency;
class vnText;
class vnTranslation;
class vnVectorCoefficientAnnotation;
class vnVectorCoefficientConstraint;
class vnVectorCoefficientMeasure;

// The place numbers in the comments below count VisitAngleAnnotation as 1, with VisitItem as 0;
// this makes VisitFunction 30, VisitLine 35 and VisitPointProportional 57. Inserting, removing or
// swapping a visit shifts the places after it, and the compiler does not object. Derived visitors
// do well to mark their visits override: with a parameter type that differs slightly, the function
// would be a new one, and the default here would run in its place without any message.
class vnItemVisitor
{
public:
    // Virtual, so that deleting a visitor through a pointer to this base also destroys what the
    // derived class has gathered.
    virtual ~vnItemVisitor() = default;

    // Does nothing; most visits end here.
    virtual void VisitItem(vnItem&, const vnItemRef&) {}
    // The pattern of most defaults below: the item loses its static type, self is handed on
    // untouched, and the virtual call picks the visitor's own VisitItem. An override replaces this
    // body, so VisitItem no longer runs for the class unless the override calls it. self is weak:
    // a copy kept for later must be locked before use, and the lock comes back empty once the item
    // is gone.
    virtual void VisitAngleAnnotation(vnAngleAnnotation& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitAngleBisectorConstraint(vnAngleBisectorConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // The annotation, constraint and measure of one quantity have no shared step before VisitItem.
    // A visitor interested in angles as a whole overrides each of them; one interested in every
    // constraint can override VisitItem alone and ask the item's IsConstraint.
    virtual void VisitAngleConstraint(vnAngleConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // An arc goes straight to VisitItem, not by way of VisitCircle or VisitConic, and a circle
    // likewise does not pass through VisitConic. A visitor that treats these curves alike has to
    // override all three.
    virtual void VisitArc(vnArc& item, const vnItemRef& self) { VisitItem(static_cast<vnItem&>(item), self); }
    virtual void VisitArcDistanceAnnotation(vnArcDistanceAnnotation& item, const vnItemRef& self);
    virtual void VisitArcDistanceMeasure(vnArcDistanceMeasure& item, const vnItemRef& self);
    virtual void VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // Falls back to VisitItem and not to VisitFunction, so overriding VisitFunction does not catch
    // Cartesian functions. The same holds for VisitPolarFunction and VisitParametricCurve.
    virtual void VisitCartesianFunction(vnCartesianFunction& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitConic(vnConic& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitCircle(vnCircle& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitCircleRadiusAnnotation(vnCircleRadiusAnnotation& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // Here the measure comes before the constraint, while the angle, coordinate, direction and
    // distance groups have the constraint first. The difference belongs to the fixed order, so the
    // groups cannot be rearranged to match one another.
    virtual void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitCircleRadiusConstraint(vnCircleRadiusConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitCongruenceAnnotation(vnCongruenceAnnotation& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitCongruenceConstraint(vnCongruenceConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitCoordinateAnnotation(vnCoordinateAnnotation& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitCoordinateConstraint(vnCoordinateConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitCurveApproximation(vnCurveApproximation& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitDilation(vnDilation& item, const vnItemRef& self);
    virtual void VisitDirectionAnnotation(vnDirectionAnnotation& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitDirectionConstraint(vnDirectionConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitDistanceAnnotation(vnDistanceAnnotation& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitDistanceConstraint(vnDistanceConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // Independent of VisitLocus: a visitor that handles both curves the same way needs both
    // overrides.
    virtual void VisitEnvelope(vnEnvelope& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitExpression(vnExpression& item, const vnItemRef& self);
    // 30: no concrete class dispatches here
    virtual void VisitFunction(vnFunction& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // 31: the Cartesian, polar and parametric function-equation constraints
    virtual void VisitFunctionEquationConstraint(vnFunctionEquationConstraint& item, const vnItemRef& self);
    // 32: vnIncidence, vnTempIncidence
    // Defined beside vnIncidence, whose header derives a visitor.
    virtual void VisitIncidence(vnIncidence& item, const vnItemRef& self);
    virtual void VisitExpressionAnnotation(vnExpressionAnnotation& item, const vnItemRef& self);
    virtual void VisitLabel(vnLabel& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // 35: no concrete class dispatches here
    virtual void VisitLine(vnLine& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // With nothing overridden an axis takes two steps, VisitLine and then VisitItem. Because
    // VisitLine is called virtually, one override of it receives axes, infinite lines and segments
    // together. If a visitor overrides this visit as well, axes stop here and reach VisitLine only
    // when the override passes them on.
    virtual void VisitLineAxis(vnLineAxis& item, const vnItemRef& self)
    {
        VisitLine(static_cast<vnLine&>(item), self);
    }
    virtual void VisitLineInfinite(vnLineInfinite& item, const vnItemRef& self)
    {
        VisitLine(static_cast<vnLine&>(item), self);
    }
    // 38: vnLineSegment, vnSystemVariableLine
    virtual void VisitLineSegment(vnLineSegment& item, const vnItemRef& self)
    {
        // Both classes arrive typed as vnLineSegment, so an override that must tell them apart has
        // to ask the item itself.
        VisitLine(static_cast<vnLine&>(item), self);
    }
    virtual void VisitLocus(vnLocus& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitEquationConstraint(vnEquationConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // 41: vnEquationMeasure, vnFunctionEquationMeasure
    virtual void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef& self)
    {
        // Measures are not split as constraints are: equation and function-equation constraints
        // have a visit each, while both kinds of measure arrive here as vnEquationMeasure.
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // 42: no item class; the document writer answers it with an empty "math2d" element
    virtual void VisitMath2D(vnItem& item, const vnItemRef& self) { VisitItem(item, self); }
    virtual void VisitMidpointConstraint(vnMidpointConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitNgon(vnNgon& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitParallelAnnotation(vnParallelAnnotation& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitParallelConstraint(vnParallelConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitParametricCurve(vnParametricCurve& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // The constraint precedes the annotation here, the reverse of the parallel pair above: these
    // two hold places 49 and 50, the parallel annotation and constraint 45 and 46.
    virtual void VisitPerpendicularConstraint(vnPerpendicularConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitPerpendicularAnnotation(vnPerpendicularAnnotation& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitPerpendicularBisectorConstraint(vnPerpendicularBisectorConstraint& item,
                                                      const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitPicture(vnPicture& item, const vnItemRef& self);
    virtual void VisitPlotBox(vnPlotBox& item, const vnItemRef& self);
    // Items that dispatch to VisitPointProportional do not come through here, since that visit
    // falls back to VisitItem.
    virtual void VisitPoint(vnPoint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitPolarFunction(vnPolarFunction& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // An override here does not receive vnNgon items, which go from VisitNgon directly to
    // VisitItem.
    virtual void VisitPolygon(vnPolygon& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // 57: vnPointProportional, vnSystemVariablePointProportional
    virtual void VisitPointProportional(vnPointProportional& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitReflection(vnReflection& item, const vnItemRef& self);
    virtual void VisitRotation(vnRotation& item, const vnItemRef& self);
    virtual void VisitTableBox(vnTableBox& item, const vnItemRef& self);
    virtual void VisitTangency(vnTangency& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitText(vnText& item, const vnItemRef& self);
    virtual void VisitTranslation(vnTranslation& item, const vnItemRef& self);
    // A vector is not forwarded to VisitLine, unlike a segment. A visitor that draws or picks
    // straight items through VisitLine alone would leave vectors to VisitItem, which does nothing
    // by default.
    virtual void VisitVector(vnVector& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitVectorCoefficientAnnotation(vnVectorCoefficientAnnotation& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    virtual void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
    // The last of the fixed order, at place 67. A visit for a new item class keeps places 1 to 67
    // as they are only when it is added after this one, and the new class's Accept has to call it,
    // since nothing else leads there.
    virtual void VisitVectorCoefficientConstraint(vnVectorCoefficientConstraint& item, const vnItemRef& self)
    {
        VisitItem(static_cast<vnItem&>(item), self);
    }
};
