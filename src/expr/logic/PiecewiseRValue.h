#pragma once
// A function defined by pieces: each operand is a two-item list (value,
// condition) or a bare default value, tried in order. This is the part the
// input languages need: construction over the pieces, access and text; the
// evaluation by active branch builds on it.

#include "expr/nary/NaryRValue.h"

class PiecewiseRValue : public NaryRValue
{
public:
    PiecewiseRValue() = default;
    explicit PiecewiseRValue(const SymScalarList& pieces) : NaryRValue(pieces) {}

    int Kind() const override;
    // "piecewise(" pieces joined by "," ")"
    std::wstring GetText(int digits) const override;
    RValue* NewFromList(const SymScalarList& operands) const override;
    std::wstring OperatorName() const override;
    SymScalar NeutralElement() const override;
};
