#pragma once
// An equation to be solved for an unknown: Solve(equation, unknown), with the
// reference value that picks the wanted root. Numerically undecided until
// carried out.

#include "expr/operators/BinaryRValue.h"

class SolveRValue : public BinaryRValue
{
public:
    SolveRValue() = default;
    SolveRValue(SymScalar a0, SymScalar a1, const SCReal& reference)
        : BinaryRValue(a0, a1), m_reference(reference)
    {
    }

    int Kind() const override;
    // "solve(" operands joined by "," ")"
    std::wstring GetText(int digits) const override;
    RValue* NewFromOperands(SymScalar a0, SymScalar a1) const override;
    SCReal CombineValues(const SCReal& v0, const SCReal& v1) const override;
    std::wstring OperatorName() const override;

    const SCReal& GetReference() const { return m_reference; }

private:
    SCReal m_reference;
};
