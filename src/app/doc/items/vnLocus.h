#pragma once
// Traced curves. vnLocus is the item of the engine's locus of a point or
// envelope of a line or circle: it keeps its own copy of the curve's
// parametric equations, refreshed after every resolve, and draws from it.
// vnEnvelope is a trace: a variable run from a start to an end in a number
// of steps, with the items to draw once for each value; it only keeps these
// parameters and tells its listeners when the picture must be redrawn.

#include <list>
#include <memory>

#include "doc/items/vnFunction.h"

class GeometryEngine;

class vnLocus : public vnParametricCurve
{
public:
    vnLocus(const SCGObject& engineObject, const SCReal& domainStart, const SCReal& domainEnd);
    vnLocus(const vnLocus& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    int GetFunctionKind() const override { return kLocus; }
    using vnItem::GetPosition;
    bool GetPosition(s_point&) const override { return false; }
    bool SetSCGObject(const SCGObject& object) override;
    // Not shown when constant; an empty cache does not hide it.
    bool IsShown(const ItemLookup& lookup, bool ignoreVisibility) const override;
    std::unique_ptr<Graph> CreateGraph() const override;
    std::unique_ptr<Graph> CreateGraphWithValue(const SymScalar& variable,
                                                const SCReal& value) const override;

    // The locus object's driving parameter; false (t untouched) when the
    // engine object is not a locus.
    bool GetParameter(SymScalar& t) const;
    // The parameter of the copied equations: the engine hands them back over
    // instances of its own, which the copy replaces by this one, so that
    // evaluating them at a parameter value sets it. False before the first
    // successful update.
    bool GetFormulaParameter(SymScalar& t) const;
    SymScalar GetParametricX() const { return parametricX; }
    SymScalar GetParametricY() const { return parametricY; }
    bool HasParametricForm() const { return hasParametricForm; }
    bool IsConstant() const { return isConstant; }
    // The object whose locus this is; empty when the object is not a locus.
    SCGObject GetTracedObject() const;
    int GetCircleEnvelopePosition() const { return circleEnvelopePosition; }
    void SetCircleEnvelopePosition(int position) { circleEnvelopePosition = position; }
    // Copies the engine curve's current equations; a failure keeps the last.
    void UpdateParametricForm(GeometryEngine* engine);
    using vnItem::IsEquivalent;
    bool IsEquivalent(const SCGObject& traced, const SymScalar& parameter, int envelopePosition) const;
    // Points, lines, segments, rays, vectors and circles can be traced.
    static bool IsTraceable(const SCGObject& object);

private:
    // Makes every variable of the copied equations named as t that very
    // instance, so that setting t for a pass moves both coordinates.
    void BindParameter(const SymScalar& t);

    bool hasParametricForm = false;
    bool isConstant = false;
    SymScalar parametricX;
    SymScalar parametricY;
    SymScalar formulaParameter;
    int circleEnvelopePosition = -1;
};

// Told when an envelope's picture must be redrawn.
class vnEnvelopeItemListener
{
public:
    virtual ~vnEnvelopeItemListener() = default;
    virtual void OnEnvelopeChanged(const vnItemRef& envelope) = 0;
};

class vnEnvelope : public vnItem
{
public:
    static constexpr int kMinSteps = 1;
    static constexpr int kMaxSteps = 200;

    vnEnvelope(const SymScalar& variable, const SCReal& start, const SCReal& end, const SCReal& stepCount,
               const std::list<vnItemRef>& tracedItems);
    vnEnvelope(const vnEnvelope& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 21; }
    int GetCategory() const override { return 99; }
    wxString GetTypeName() const override;
    bool IsSelected() const override { return selected; }
    void SetSelected(bool isSelected) override { selected = isSelected; }
    bool IsShown(const ItemLookup& lookup, bool ignoreVisibility) const override;

    void GetParameters(SymScalar& variable, SCReal& start, SCReal& end, SCReal& stepCount) const;
    // Stores the parameters, the step count clamped into 1..200; true when
    // anything changed.
    bool SetParameters(const SymScalar& variable, const SCReal& start, const SCReal& end,
                       const SCReal& stepCount);
    // The distance between traced values; above the range for one step.
    SCReal GetStepSize() const;
    // The values of the variable to draw at: start + i step for i below the
    // step count; start alone for one step or when the range or the step is
    // not finite, nothing when start is not.
    std::vector<SCReal> GetTraceValues() const;
    bool TracesItem(const vnItemRef& item) const;
    const std::list<vnItemRef>& GetTracedItems() const { return tracedItems; }
    bool IsActive() const { return active; }
    void SetActive(bool isActive) { active = isActive; }

    void AddListener(const std::weak_ptr<vnEnvelopeItemListener>& listener);
    void NotifyListeners(const vnItemRef& self) const;

    // A step count as a whole number within 1..200 (non-finite gives 1).
    static SCReal ClampStepCount(const SCReal& stepCount);

private:
    SymScalar variable;
    SCReal start;
    SCReal end;
    SCReal stepCount;
    std::list<vnItemRef> tracedItems;
    bool active = true;
    std::list<std::weak_ptr<vnEnvelopeItemListener>> listeners;
    bool selected = false;
};
