#pragma once
// The visitors of the update pipeline: after the engine resolved the figure
// they refresh what the items derive from it. Each visits only the item
// classes it names; the item classes bring the operations they call, and
// their visits are added here as those classes join the document.

#include "doc/vnDoc.h"

class GeometryEngine;

// Loci recompute their parametric form from the engine.
class vnDoc::UpdateLocusParametricVisitor : public vnItemVisitor
{
public:
    explicit UpdateLocusParametricVisitor(vnDoc* doc) : doc(doc) {}
    void VisitLocus(vnLocus& item, const vnItemRef& self) override;
    vnDoc* doc;
};

// Equation measures recompute their numeric equation from the engine.
class vnDoc::UpdateRealEquationsVisitor : public vnItemVisitor
{
public:
    explicit UpdateRealEquationsVisitor(vnDoc* doc) : doc(doc) {}
    // Function-equation measures come here too.
    void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef& self) override;
    vnDoc* doc;
};

// Arcs, functions, loci and parametric curves drop their cached samples.
class vnDoc::InvalidateCurveCacheVisitor : public vnItemVisitor
{
};

// Expressions with a numeric value recompute it.
class vnDoc::InvalidateNumericExpressionsVisitor : public vnItemVisitor
{
public:
    explicit InvalidateNumericExpressionsVisitor(vnDoc* doc) : doc(doc) {}
    void VisitExpression(vnExpression& item, const vnItemRef& self) override;
    vnDoc* doc;
};

// Recomputes the symbolic results of measurements (phase bit 1) and
// expressions (phase bit 2). Mode 0 recomputes what is stale, 1 marks every
// result stale first, 2 only finds out whether something is stale, 3 starts
// only the exact results never asked for; changed tells whether any visited
// result was stale.
class vnDoc::UpdateSymbolicResultsVisitor : public vnItemVisitor
{
public:
    UpdateSymbolicResultsVisitor(vnDoc* doc, GeometryEngine* engine, int mode, int phases)
        : doc(doc), engine(engine), mode(mode), phases(phases)
    {
    }
    void VisitExpression(vnExpression& item, const vnItemRef& self) override;
    // Measurements take their quantity from the engine again and have it
    // evaluated when needed (the first phase).
    void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef& self) override;
    void VisitArcDistanceMeasure(vnArcDistanceMeasure& item, const vnItemRef& self) override;
    void VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef& self) override;
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef& self) override;
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef& self) override;
    void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef& self) override;
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef& self) override;
    // Function-equation measures come here too.
    void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef& self) override;
    void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef& self) override;
    void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item, const vnItemRef& self) override;
    template <class Measure> void UpdateMeasure(Measure& item);
    vnDoc* doc;
    GeometryEngine* engine;
    int mode;
    int phases;
    bool changed = false;
};

// Angle measures report whether the orientation of their lines changed.
class vnDoc::OnVariableValueChangedVisitor : public vnItemVisitor
{
public:
    bool changed = false;
};
