#pragma once
// The length of an arc item measured along its circle: an annotation (a
// typed label on the arc) and a measure (the exact length evaluated in the
// background, or the real length from the drawing). The mark hangs on the
// arc's circle, the item's only parent; equal arc distances are found by the
// arc they measure.

#include <map>
#include <string>
#include <vector>

#include "doc/items/vnDistance.h"
#include "doc/items/vnQuantityAnnotation.h"
#include "doc/items/vnQuantityMeasure.h"

class vnArcDistance : public vnDistance
{
public:
    // Parent of the item is the arc's circle item, with a circle attachment;
    // an arc that is not on a circle leaves the item without a parent.
    vnArcDistance(const vnItemRef& parent0, const vnItemRef& parent1, const vnItemRef& arc);

    wxString GetTypeName() const override;

    // Whether the arc lives and its engine object is the given one.
    bool MeasuresArc(const SCGObject& object) const;
    vnItemRef GetArc() const { return arc; }

protected:
    // The engine object of the arc; empty when it is gone.
    SCGObject GetArcObject() const;

    vnItemRef arc;
};

class vnArcDistanceAnnotation : public vnQuantityAnnotation<vnArcDistance>
{
public:
    vnArcDistanceAnnotation(const vnItemRef& parent0, const vnItemRef& parent1, const vnItemRef& arc,
                            const MUIObjectRef& formula);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }
};

class vnArcDistanceMeasure : public vnQuantityMeasure<vnArcDistance>
{
public:
    vnArcDistanceMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                         std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                         const vnResultSettings& settings, const vnItemRef& parent0, const vnItemRef& parent1,
                         const vnItemRef& arc, int valueType, const vnValueRef* storedValue);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }
    // The generator's latest result, for real measures too; a symbolic
    // one as checked against the figure.
    vnResult GetCurrentResult() const override;
    // The radius of the drawn circle times the angle, counterclockwise,
    // from the arc's start point to its end point about the centre.
    bool MeasureOnFigure(SymExpression& value) const override;
    bool Rederive(GeometryEngine& engine) override;
    // The formula with every variable by its name (NumbersByName).
    std::vector<double> FormulaNumbers(const SymExpression& formula,
                                       const std::map<std::wstring, double>& values) const override
    {
        return NumbersByName(formula, values);
    }
    bool NeedsEvaluation() const override { return NeedsMeasureEvaluation(valueType); }

    // A real measure is looked at on every pass.
    bool NeedsUpdate() const { return valueType == 1 || NeedsEvaluation() || !generator.HasValue(); }
    // Symbolic: measures the arc and evaluates the length when needed; true
    // when it measured. Real: stores the length measured on the figure (the
    // engine's where the figure gives none) as a complete result; true only
    // when the number differs from the one shown.
    bool Update(GeometryEngine& engine);
};
