#pragma once
// The command solve(equation, unknown): numerically worth a root of the
// equation (or of the expression, taken as = 0) searched around the start
// value, which then moves to the root found, so that each evaluation follows
// the root of the one before. Copies start again from 1.

#include "expr/operators/BinaryRValue.h"
#include "expr/operators/SyntaxText.h"

class SolveRValue : public SyntaxTextNode<BinaryRValue>
{
public:
    SolveRValue() = default;
    SolveRValue(SymScalar equation, SymScalar unknown, const SCReal& start)
        : SyntaxTextNode<BinaryRValue>(equation, unknown), m_start(start)
    {
    }

    int KindOf() const override;
    // Start value := value, when it is finite.
    void SetValue(const SCReal& value) override;
    // The unevaluated derivative of this node.
    SymScalar Derivative(const SymScalar& variable) const override;
    // "solve" before the parenthesised equation "," unknown.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    // Start value 1.
    RValue* NewFromOperands(SymScalar equation, SymScalar unknown) const override;
    // The root found near the start value; indeterminate, start value kept,
    // when none is found.
    SCReal CombineValues(const SCReal& equation, const SCReal& unknown) const override;
    std::wstring OperatorName() const override;

    const SCReal& GetStartValue() const { return m_start; }

protected:
    // "solve(" a "," x ")"; Mathematica "Solve[" a "," x "]"; Derive the same
    // quoted; Java/C and TI-Nspire the linear text.
    std::wstring TextIn(TextSyntax syntax, int option) const override;

private:
    // Moves with every successful evaluation; not part of the value.
    mutable SCReal m_start = SCReal(0.0);
};
