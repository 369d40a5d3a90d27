#pragma once
// Formulas the user types and places on the drawing. An expression annotation
// only shows its formula; an expression is also a named result of the
// document: before it is evaluated it substitutes the current results of the
// measures and expressions whose names its formula uses (it compiles), and in
// the real mode the numbers of the document's variables too.

#include <set>
#include <string>

#include "doc/items/vnItem.h"
#include "expr/core/SymExpression.h"
#include "geom/s_point.h"

class GeometryEngine;
class vnDoc;
class vnZoom;

class vnExpressionAnnotation : public vnItem, public vnAnnotation
{
public:
    // (x, y) is where the formula is drawn, in view units.
    vnExpressionAnnotation(double x, double y, const MUIObjectRef& formula);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 25; }
    int GetCategory() const override { return kCategoryAnnotation; }
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }
    wxString GetTypeName() const override;
    // True for another expression item whose frame position falls in the same
    // 0.01 cell on both axes.
    bool IsEquivalent(const vnItemRef& other) const override;
    // Moves the frame; the anchor is taken again at the next drawing.
    void MoveBy(const s_vector& delta, int part) override;

    // Empty for an annotation.
    virtual vnResult GetCurrentResult() const { return vnResult(); }

    void SetFormula(const MUIObjectRef& newFormula) override { formula = newFormula; }
    MUIObjectRef GetFormula() const override { return formula; }

    // The entered and the quick-simplified formula, radians form.
    SymExpression GetExpression() const { return expressionValue.GetExpression(0); }
    SymExpression GetSimplifiedExpression() const { return simplifiedValue.GetExpression(0); }
    void SetAnchor(const s_point& model);
    void AnchorToPosition(const vnZoom* zoom);
    void PositionToAnchor(const vnZoom* zoom);
    // A pinned or not yet anchored formula keeps its view position and
    // renews its anchor; otherwise the position follows the anchor.
    s_point GetFramePosition(const vnZoom* zoom);
    double GetFrameX() const { return frameX; }
    double GetFrameY() const { return frameY; }

protected:
    double frameX;
    double frameY;
    vnValueRef expressionValue;
    vnValueRef simplifiedValue;
    bool selected = false;
    int valueType = 0;
    s_point anchor{0, 0};
    bool anchorValid = false;
};

class vnExpression : public vnExpressionAnnotation, public vnItemSymbolicResult
{
public:
    class DependencyGraph;
    class DependsOnVisitor;

    // The formula is read through the algebra parser (its degree trigs made
    // radian ones when `degrees`); a stored value becomes the complete
    // result at once and leaves the item clean.
    vnExpression(double x, double y, const MUIObjectRef& formula,
                 std::shared_ptr<vnResultGenerator::Manager> manager,
                 std::shared_ptr<vnBackgroundEvaluate::Handler> handler, const vnResultSettings& settings,
                 int valueType, const SymExpression* storedValue, bool degrees);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 5; }
    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    bool GetResultSettings(vnResultSettings& settings) const override;
    bool SetResultSettings(const vnResultSettings& settings) override;
    int GetResultCount() const override { return 1; }
    vnResult GetResult(int index) const override;
    bool CanConvertToConstraint() const override { return false; }
    int GetValueType() const override { return valueType; }
    wxString GetTypeName() const override;
    bool HasSymbolicResult() const override { return false; }
    bool HasRealResult() const override { return false; }

    // Real: the typed formula, complete, exact and unnamed. Symbolic: the
    // latest result under the expression's name, its text "Circular
    // Reference" while the expression is marked circular.
    vnResult GetCurrentResult() const override;
    // A new formula: the entered and simplified values, and dirty.
    void SetExpression(const SymExpression& e);

    vnValueRef GetEnteredValue() const { return expressionValue; }
    bool NeedsEvaluation() const { return NeedsMeasureEvaluation(valueType); }
    bool NeedsUpdate() const;
    // Compiles the formula against the document's results and evaluates it
    // when due. False, changing no result, when nothing was due, the formula
    // has no value, or the compile met the expression's own name or a name
    // it had already replaced (the expression is then marked circular).
    bool Update(vnDoc* document, GeometryEngine* engine);
    // Whether the last compile met the name; with a document also through
    // the expressions of the names it met.
    bool DependsOn(vnDoc* document, const std::wstring& name) const;

    std::wstring GetNameText() const { return generator.GetName().GetText(); }
    bool UsesRealValues() const { return useRealValues; }
    bool IsCompiled() const { return compiled; }
    const std::set<std::wstring>& GetDependsOn() const { return dependsOn; }
    bool IsCircular() const { return circular; }
    void SetCircular(bool on) { circular = on; }
    void SetValueType(int type) { valueType = type; }

private:
    bool DependsOn(vnDoc* document, const std::wstring& name, std::set<std::wstring>& followed) const;

    bool useRealValues = false;
    bool compiled = false;
    std::set<std::wstring> dependsOn;
    bool circular = false;

    friend class DependsOnVisitor;
};
