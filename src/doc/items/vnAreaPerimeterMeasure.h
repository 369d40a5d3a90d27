#pragma once
// The area or the perimeter of one polygon or circle item, as an exact
// expression evaluated in the background (value type 0) or as the engine's
// number, stored afresh at every pass (value type 1). The value box hangs at
// an offset from the measured item and moves with it.

#include <cstdint>

#include "doc/eval/vnValueRef.h"
#include "doc/items/vnAttachedItem.h"

class GeometryEngine;

class vnAreaPerimeterMeasure : public vnAttachedItem, public vnItemSymbolicResult
{
public:
    vnAreaPerimeterMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                           std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                           const vnResultSettings& settings, const vnItemRef& parent, int valueType,
                           const vnValueRef* storedValue);

    int GetDisplayKind() const override { return 4; }
    // Adds decimal digits.
    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    int GetCategory() const override { return kCategoryMeasure; }
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }
    bool GetResultSettings(vnResultSettings& settings) const override;
    bool SetResultSettings(const vnResultSettings& settings) override;
    int GetResultCount() const override { return 1; }
    vnResult GetResult(int index) const override;
    bool CanConvertToConstraint() const override { return false; }
    int GetValueType() const override { return valueType; }
    // Listing results as if real switches the value type for a moment.
    void SetValueType(int type) { valueType = type; }
    int GetSymbolicValueCount() const override { return 0; }
    vnResult GetCurrentResult() const override { return generator.GetResult(true); }
    // Symbolic: measures the parent's object exactly when needed and
    // evaluates it when asked (true). Real: stores the engine's number as
    // the complete result (false).
    virtual bool Update(GeometryEngine& engine) = 0;

    bool NeedsEvaluation() const { return NeedsMeasureEvaluation(valueType); }
    bool NeedsUpdate() const { return NeedsEvaluation() || !generator.HasValue(); }

protected:
    using ExactMeasure = SymScalar (GeometryEngine::*)(const gobject_ptr&);
    using NumericMeasure = SCReal (GeometryEngine::*)(const gobject_ptr&);
    bool UpdateWith(GeometryEngine& engine, ExactMeasure exact, NumericMeasure numeric);

    bool selected = false;
    int32_t valueType;
};

class vnAreaMeasure : public vnAreaPerimeterMeasure
{
public:
    using vnAreaPerimeterMeasure::vnAreaPerimeterMeasure;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    bool Update(GeometryEngine& engine) override;
};

class vnPerimeterMeasure : public vnAreaPerimeterMeasure
{
public:
    using vnAreaPerimeterMeasure::vnAreaPerimeterMeasure;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    bool Update(GeometryEngine& engine) override;
};
