#pragma once
// Equations of function items. A constraint wraps the engine's function
// equation edge (y = f(x) or r = f(theta)) or parametric equations edge
// ((x(t), y(t))) and shows it as Y = ..., r = ... or the pair of parametric
// equations; a measure shows the equation the engine computes for the curve,
// its box kept on the curve by a curve parameter and an offset.

#include <vector>

#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnEquation.h"

class vnFunctionEquation : public vnEquation
{
public:
    using vnEquation::vnEquation;
};

class vnFunctionEquationConstraint : public vnFunctionEquation
{
public:
    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    wxString GetTypeName() const override;
    int GetConstraintKind() const override { return 2; }
    bool IsValueConstraint() const override { return false; }
    bool CanConvertToConstraint() const override { return false; }
    // Takes an edge of the class's kind and refreshes the value from it; an
    // empty handle or an edge of another kind answers false and changes
    // nothing.
    bool SetSCGObject(const SCGObject& object) override;
    SCGObject GetSCGObject() const override { return edge; }
    vnResult GetCurrentResult() const override;
    // Pins the function's position for the time of the store, then leaves
    // it pinned after an interactive placement and free after a file read.
    void SetAttachedPosition(const s_point& position, int withoutClearance) override;

    // The left side of the shown equation ("Y", "r"); empty for parametric.
    virtual wxString GetKindName() const = 0;
    // The function kind of the parent item; 4 without a function parent.
    int GetFunctionKind() const;
    vnValueRef GetValue() const { return value; }
    // The value in the program's own syntax, for editing in place.
    std::wstring GetValueText() const;

    // A copy of the expression whose variables are replaced by the
    // instances of the same names among the given variables.
    static SymScalar ConsolidateVariables(const SymScalar& expression,
                                          const std::vector<SymScalar>& variables);

protected:
    // edgeCode is the type code of the edges the class takes. A typed value
    // with an expression wins over the edge's.
    vnFunctionEquationConstraint(const SCGObject& edge, const vnItemRef& function, const vnValueRef& typed,
                                 int form, int edgeCode);
    // The value from the bound edge, when it is of the class's kind.
    void RefreshFromEdge();

private:
    vnValueRef value;
    SCGObject edge;
    int edgeCode;
};

// Shared by the Cartesian and polar constraints: the value shown as
// `kind = value` in the implicit form.
class vnFunctionValueEquationConstraint : public vnFunctionEquationConstraint
{
public:
    // A value that already is an equation is shown unchanged; one that is
    // not a scalar as `kind = ?`.
    void UpdateFormula() override;

protected:
    vnFunctionValueEquationConstraint(const SCGObject& edge, const vnItemRef& function,
                                      const vnValueRef& typed, int form);
};

class vnCartesianFunctionEquationConstraint : public vnFunctionValueEquationConstraint
{
public:
    vnCartesianFunctionEquationConstraint(const SCGObject& edge, const vnItemRef& function,
                                          const vnValueRef& typed, int form);
    wxString GetKindName() const override;
};

class vnPolarFunctionEquationConstraint : public vnFunctionValueEquationConstraint
{
public:
    vnPolarFunctionEquationConstraint(const SCGObject& edge, const vnItemRef& function,
                                      const vnValueRef& typed, int form);
    wxString GetKindName() const override;
};

class vnParametricFunctionEquationConstraint : public vnFunctionEquationConstraint
{
public:
    // The edge's formulas replace a typed value.
    vnParametricFunctionEquationConstraint(const SCGObject& edge, const vnItemRef& function,
                                           const vnValueRef& typed, int form);
    wxString GetKindName() const override;
};

class vnFunctionEquationMeasure : public vnEquationMeasure
{
public:
    // As an equation measure; the box hangs on the curve.
    vnFunctionEquationMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                              std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                              const vnResultSettings& settings, const vnItemRef& function, int form,
                              int valueType, const vnValueRef* storedValue, int lineEquationStyle);

    bool CanConvertToConstraint() const override { return false; }
};

// The box of a function-equation measure: an offset from the curve point at
// a stored parameter; the last point found is kept as the anchor for when
// the formulas give no point there.
class vnFunctionEquationMeasureAttachment : public vnPointAttachment
{
public:
    // A plain point attachment with the same offset.
    std::shared_ptr<vnAttachedItemBehavior> Clone() const override;
    void ComputePosition(s_point& position, const vnAttachedItem& item, int withoutClearance) override;
    // Keeps the offset from the curve point; a file read (withoutClearance
    // 1) changes nothing.
    void StorePosition(const vnAttachedItem& item, const s_point& position, int withoutClearance) override;

    void SetOffset(const s_vector& newOffset) { offset = newOffset; }
    void SetParameter(const SCReal& t) { parameter = t; }
    const SCReal& GetParameter() const { return parameter; }
    const s_point& GetAnchor() const { return anchor; }

private:
    // The curve point at `parameter`; false when parent 0 is no function
    // item on a curve.
    bool FindAnchor(const vnAttachedItem& item, s_point& point);

    SCReal parameter = 0;
    s_point anchor;
};
