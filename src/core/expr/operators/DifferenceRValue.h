#pragma once
// The difference a − b. Made only when a stored expression names the kind, or by
// its own rebuilds: the algebra's own arithmetic builds n-ary sums, products
// and powers, and simplification keeps this node as it is.

#include "expr/operators/BinaryRValue.h"

class DifferenceRValue : public BinaryRValue
{
public:
    DifferenceRValue() = default;
    DifferenceRValue(SymScalar a, SymScalar b) : BinaryRValue(a, b) {}

    int KindOf() const override;
    // "(" a ")-(" b ")"; the other syntaxes fall back to it.
    std::wstring GetText(int digits) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    RValue* NewFromOperands(SymScalar a, SymScalar b) const override;
    SCReal CombineValues(const SCReal& a, const SCReal& b) const override;
    std::wstring OperatorName() const override;
};
