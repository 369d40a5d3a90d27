#pragma once
// The definite integral of f over x from a to b. Numerically it is worth a
// Simpson-rule approximation over the current values of its limits, computed
// once per evaluation pass; Evaluate finds the exact value through an
// antiderivative where the integration rules know one. Simplifying the node
// alone leaves it unchanged: the integral strategy carries it out.

#include "expr/operators/QuaternaryRValue.h"
#include "expr/operators/SyntaxText.h"

class IntegralRValue : public SyntaxTextNode<QuaternaryRValue>
{
public:
    IntegralRValue() = default;
    IntegralRValue(SymScalar integrand, SymScalar variable, SymScalar lower, SymScalar upper)
        : SyntaxTextNode<QuaternaryRValue>(integrand, variable, lower, upper)
    {
    }

    int KindOf() const override;
    // Bound variable and limits in their own elements (bvar, lowlimit, uplimit).
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // Leibniz's rule: f(b)·b' − f(a)·a', plus the integral of the partial
    // derivative of f unless the variable is the bound one.
    SymScalar Derivative(const SymScalar& variable) const override;
    bool IsExpandable() const override;
    bool IsExpanded() const override;
    // A sum integrand split into one integral per term, not carried out.
    SymScalar ExpandNode() const override;
    // The integral sign with both limits, the integrand, "d" and the variable.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar integrand, SymScalar variable, SymScalar lower,
                            SymScalar upper) const override;
    // Simpson's rule with 40 intervals over the limits' values, once per pass.
    SCReal CombineValues(const SCReal& integrand, const SCReal& variable, const SCReal& lower,
                         const SCReal& upper) const override;
    std::wstring OperatorName() const override;

    // F(b) − F(a) simplified, F an antiderivative; this node when the rules
    // find none.
    SymScalar Evaluate() const;

protected:
    // "int(" f "," x "," a "," b ")"; Maple "int(" f "," x "=" a ".." b ")".
    std::wstring TextIn(TextSyntax syntax, int option) const override;

private:
    // The quadrature of the pass in the node's evaluation stamp.
    mutable SCReal m_integralValue = SCReal(0.0);
};
