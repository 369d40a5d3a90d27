#pragma once
// Equations of curve items (circles, lines, segments, vectors and conics) in
// the figure's variables X and Y, implicit (one equation) or parametric (two
// equations in a parameter): a constraint wraps the engine's equation edge,
// a measure asks the engine for the curve's equation and keeps the result.
// Both also keep the shown equation, the result with its value made into an
// equation, which the image draws.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "doc/eval/vnResult.h"
#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnQuantityMeasure.h"
#include "draw/vnValueRef.h"

class GeometryEngine;

class vnEquation : public vnAttachedItem
{
public:
    // Equation forms.
    enum : int {
        kParametric = 0,
        kImplicit = 1,
    };

    // The mark hangs on a circle or a conic through three points, on
    // anything else at an offset.
    vnEquation(const vnItemRef& parent, int form);

    int GetCategory() const override { return kCategoryNone; }
    // Adds decimal digits.
    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    int GetValueType() const override { return valueType; }
    void SetValueType(int type) { valueType = type; }
    wxString GetTypeName() const override;
    int GetSymbolicValueCount() const override { return 1; }
    SymExpression GetSymbolicValue(int index) const override;

    virtual vnResult GetCurrentResult() const = 0;
    // Rebuilds the shown equation when it is stale.
    virtual void UpdateFormula();

    int GetForm() const { return form; }
    // Whether parent 0 lives and wraps the given non-empty object.
    bool IsEquationOf(const SCGObject& object) const;
    const vnResult& GetShownResultRaw() const { return shownResult; }
    bool IsFormulaDirty() const { return formulaDirty; }

protected:
    int valueType = 0;
    int form;
    vnResult shownResult;
    bool formulaDirty = true;
};

class vnEquationConstraint : public vnEquation
{
public:
    vnEquationConstraint(const SCGObject& edge, const vnItemRef& parent, int form);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintKind() const override { return 2; }
    // Takes a line, circle or conic equation edge (a conic only in the
    // implicit form); anything else answers false and changes nothing.
    bool SetSCGObject(const SCGObject& object) override;
    SCGObject GetSCGObject() const override { return edge; }
    vnResult GetCurrentResult() const override;
    vnValueRef GetValue() const { return value; }
    // The equation offered for editing, in the program's own syntax.
    std::wstring GetEditText() const;

private:
    // The line-equation style of the display properties (true: slope-intercept).
    bool UsesSlopeIntercept() const;

    vnValueRef value;
    SCGObject edge;
};

class vnEquationMeasure : public vnQuantityMeasure<vnEquation>
{
public:
    vnEquationMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                      std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                      const vnResultSettings& settings, const vnItemRef& parent, int form, int valueType,
                      const vnValueRef* storedValue, int lineEquationStyle);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }
    bool SetResultSettings(const vnResultSettings& settings) override;
    vnResult GetOutputResult(int) const override { return GetShownResult(); }
    bool HasSymbolicResult() const override { return form == kImplicit; }
    // A symbolic measure's result as checked against the figure.
    vnResult GetCurrentResult() const override;
    // Points of the drawn curve (a line, circle or conic), x and y of each:
    // the implicit equation's figure side. Empty for the parametric form
    // and for other curves.
    std::vector<double> FigureNumbers() const override;
    // For each of those points, the point the equation's curve is found at
    // by one Newton step from it along the gradient of left minus right
    // side: the point itself where the equation holds there.
    std::vector<double> FormulaNumbers(const SymExpression& formula,
                                       const std::map<std::wstring, double>& values) const override;
    bool Rederive(GeometryEngine& engine) override;

    // The shown equation with the current result's settings.
    vnResult GetShownResult() const;
    int GetLineEquationStyle() const;
    bool NeedsEvaluation() const;
    bool NeedsUpdate() const { return NeedsEvaluation() || !generator.HasValue(); }
    // Asks the engine for the parent's equation, evaluating it when needed;
    // false when nothing was asked.
    bool Update(GeometryEngine* engine);
    // A real measure's equation in the current numbers.
    void UpdateReal(GeometryEngine* engine);

private:
    int lastLineEquationStyle;
};

// 1 circle, 2 line, segment or vector, 3 central conic, 4 function, locus,
// envelope or parametric curve, 0 anything else or no item.
int GetItemGeometryKind(vnItemRef item);
