#pragma once
// The quotient a / b. Powers and products also build one for a moment to show
// themselves as a fraction. Made only when a stored expression names the kind, or by
// its own rebuilds: the algebra's own arithmetic builds n-ary sums, products
// and powers, and simplification keeps this node as it is.

#include "expr/operators/BinaryRValue.h"

class DivideRValue : public BinaryRValue
{
public:
    DivideRValue() = default;
    DivideRValue(SymScalar a, SymScalar b) : BinaryRValue(a, b) {}

    int KindOf() const override;
    // "(" a ")/(" b ")"; the other syntaxes fall back to it.
    std::wstring GetText(int digits) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    // a's display over b's display.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar a, SymScalar b) const override;
    SCReal CombineValues(const SCReal& a, const SCReal& b) const override;
    std::wstring OperatorName() const override;
};
