#pragma once
// The request implicitize(x, y, t): the implicit equation of the plane curve
// (x(t), y(t)). The node holds, prints and differentiates the request; the
// implicitisation strategy carries it out. Numerically it is worth its first
// operand.

#include "expr/operators/SyntaxText.h"
#include "expr/operators/TernaryRValue.h"

class ImplicitizeRValue : public SyntaxTextNode<TernaryRValue>
{
public:
    ImplicitizeRValue() = default;
    ImplicitizeRValue(SymScalar x, SymScalar y, SymScalar parameter)
        : SyntaxTextNode<TernaryRValue>(x, y, parameter)
    {
    }

    int KindOf() const override;
    // An unevaluated derivative of this node.
    SymScalar Derivative(const SymScalar& variable) const override;
    // "implicitize" before the parenthesised x "," y "," t.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar x, SymScalar y, SymScalar parameter) const override;
    SCReal CombineValues(const SCReal& x, const SCReal& y, const SCReal& parameter) const override;
    // "Implicitize", the content-MathML name.
    std::wstring OperatorName() const override;

protected:
    // "implicitize(" x "," y "," t ")"; Mathematica "Implicitize[" ... "]".
    std::wstring TextIn(TextSyntax syntax, int option) const override;
};
