#pragma once
// Negation of one condition: true for a false operand, false for a true one,
// undecided otherwise; numerically 1 when the operand's value is exactly 0,
// else 0.

#include "expr/operators/SyntaxText.h"
#include "expr/operators/UnaryRValue.h"

class LogicalNotRValue : public SyntaxTextNode<UnaryRValue>
{
public:
    LogicalNotRValue() = default;
    explicit LogicalNotRValue(SymScalar operand) : SyntaxTextNode<UnaryRValue>(operand) {}

    int KindOf() const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    int TruthValue() const override;
    bool IsCondition() const override;
    // " not " followed by the operand.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar operand) const override;
    SCReal CombineValues(const SCReal& operand) const override;
    std::wstring GetMathMLName() const override;

protected:
    // Linear " not (" X ")", Mathematica and Java/C "!(" X ")", the others
    // "not (" X ")".
    std::wstring TextIn(TextSyntax syntax, int option) const override;
};
