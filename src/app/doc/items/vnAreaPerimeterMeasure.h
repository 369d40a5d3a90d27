#pragma once
// The area or the perimeter of one polygon or circle item, as an exact
// expression evaluated in the background (value type 0) or as the engine's
// number, stored afresh at every pass (value type 1). The value box hangs at
// an offset from the measured item and moves with it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnQuantityMeasure.h"
#include "draw/vnValueRef.h"
#include "geom/s_circle.h"
#include "geom/s_point.h"

class GeometryEngine;

class vnAreaPerimeterMeasure : public vnQuantityMeasure<vnAttachedItem>
{
public:
    vnAreaPerimeterMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                           std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                           const vnResultSettings& settings, const vnItemRef& parent, int valueType,
                           const vnValueRef* storedValue);

    // Adds decimal digits.
    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }
    bool CanConvertToConstraint() const override { return false; }
    int GetValueType() const override { return valueType; }
    // Listing results as if real switches the value type for a moment.
    void SetValueType(int type) { valueType = type; }
    int GetSymbolicValueCount() const override { return 0; }
    vnResult GetCurrentResult() const override
    {
        return valueType == 1 ? HeldRealResult(generator.GetResult(true)) : ConfirmedResult();
    }
    bool Rederive(GeometryEngine& engine) override;
    // The formula with every variable by its name (NumbersByName).
    std::vector<double> FormulaNumbers(const SymExpression& formula,
                                       const std::map<std::wstring, double>& values) const override
    {
        return NumbersByName(formula, values);
    }
    // Symbolic: measures the parent's object exactly when needed and
    // evaluates it when asked (true). Real: stores the engine's number as
    // the complete result (false).
    virtual bool Update(GeometryEngine& engine) = 0;

    bool NeedsEvaluation() const { return NeedsMeasureEvaluation(valueType); }
    bool NeedsUpdate() const { return NeedsEvaluation() || !generator.HasValue(); }

protected:
    using ExactMeasure = SymScalar (GeometryEngine::*)(const gobject_ptr&);
    using NumericMeasure = SCReal (GeometryEngine::*)(const gobject_ptr&);
    // A real measure stores the number measured on the figure, or the
    // engine's number where the figure gives none.
    bool UpdateWith(GeometryEngine& engine, ExactMeasure exact, NumericMeasure numeric);
    // The drawn circle of a circle parent; false for anything else.
    bool MeasuredCircle(s_circle& circle) const;
    // The corners of a polygon parent whose sides all run straight.
    bool MeasuredCorners(std::vector<s_point>& corners) const;

    int32_t valueType;
};

class vnAreaMeasure : public vnAreaPerimeterMeasure
{
public:
    using vnAreaPerimeterMeasure::vnAreaPerimeterMeasure;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    bool Update(GeometryEngine& engine) override;
    // Pi r^2 of the drawn circle, or the shoelace sum over a straight
    // polygon's corners.
    bool MeasureOnFigure(SymExpression& value) const override;
};

class vnPerimeterMeasure : public vnAreaPerimeterMeasure
{
public:
    using vnAreaPerimeterMeasure::vnAreaPerimeterMeasure;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    bool Update(GeometryEngine& engine) override;
    // 2 pi r of the drawn circle, or the sum of a straight polygon's
    // sides.
    bool MeasureOnFigure(SymExpression& value) const override;
};
