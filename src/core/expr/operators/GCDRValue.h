#pragma once
// The command gcd(a, b): simplifying it expands both operands and gives the
// factor that they have in common, factor by factor. Numerically always 1.

#include "expr/operators/BinaryRValue.h"
#include "expr/operators/SyntaxText.h"

class GCDRValue : public SyntaxTextNode<BinaryRValue>
{
public:
    GCDRValue() = default;
    GCDRValue(SymScalar a0, SymScalar a1) : SyntaxTextNode<BinaryRValue>(a0, a1) {}

    int KindOf() const override;
    // The unevaluated derivative of this node: the common factor is only
    // known once the node is simplified.
    SymScalar Derivative(const SymScalar& variable) const override;
    // Both operand handles are expanded in place; the result is their common
    // factor (1 when either is one).
    SymScalar Simplify() const override;
    // "gcd" before the parenthesised a "," b.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar a0, SymScalar a1) const override;
    SCReal CombineValues(const SCReal& v0, const SCReal& v1) const override;
    std::wstring OperatorName() const override;

    std::wstring GetName() const;

protected:
    // "gcd(" a "," b ")"; Mathematica "GCD[" a "," b "]".
    std::wstring TextIn(TextSyntax syntax, int option) const override;
};
