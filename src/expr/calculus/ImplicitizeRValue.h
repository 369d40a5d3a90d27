#pragma once
// The implicit equation of the parametric curve (a, b) in the parameter c, not
// yet computed. Numerically undecided until carried out.

#include "expr/operators/TernaryRValue.h"

class ImplicitizeRValue : public TernaryRValue
{
public:
    ImplicitizeRValue() = default;
    ImplicitizeRValue(SymScalar a0, SymScalar a1, SymScalar a2) : TernaryRValue(a0, a1, a2) {}

    int Kind() const override;
    // "Implicitize(" operands joined by "," ")"
    std::wstring GetText(int digits) const override;
    RValue* NewFromOperands(SymScalar a0, SymScalar a1, SymScalar a2) const override;
    SCReal CombineValues(const SCReal& v0, const SCReal& v1, const SCReal& v2) const override;
    std::wstring OperatorName() const override;
};
