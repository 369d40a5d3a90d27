#pragma once
// Conjunction and disjunction of two conditions, left first. They decide
// themselves in three-valued logic from their operands' truth values, and are
// numerically 1 when both (either) operand values are exactly 1, else 0.
// Nothing checks that the operands are conditions.

#include "expr/operators/BinaryRValue.h"
#include "expr/operators/SyntaxText.h"

class LogicalAndRValue : public SyntaxTextNode<BinaryRValue>
{
public:
    LogicalAndRValue() = default;
    LogicalAndRValue(SymScalar left, SymScalar right) : SyntaxTextNode<BinaryRValue>(left, right) {}

    int KindOf() const override;
    // The conjunction of the operands' derivatives.
    SymScalar Derivative(const SymScalar& variable) const override;
    // False when either side is false, true when both are true.
    int TruthValue() const override;
    bool IsCondition() const override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar left, SymScalar right) const override;
    SCReal CombineValues(const SCReal& left, const SCReal& right) const override;
    std::wstring OperatorName() const override;

protected:
    // "(" L ") and (" R ")"; Mathematica and Java/C "(" L ") && (" R ")".
    std::wstring TextIn(TextSyntax syntax, int option) const override;
};

class LogicalOrRValue : public SyntaxTextNode<BinaryRValue>
{
public:
    LogicalOrRValue() = default;
    LogicalOrRValue(SymScalar left, SymScalar right) : SyntaxTextNode<BinaryRValue>(left, right) {}

    int KindOf() const override;
    // The disjunction of the operands' derivatives.
    SymScalar Derivative(const SymScalar& variable) const override;
    // True when either side is true, false when both are false.
    int TruthValue() const override;
    bool IsCondition() const override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar left, SymScalar right) const override;
    SCReal CombineValues(const SCReal& left, const SCReal& right) const override;
    std::wstring OperatorName() const override;

protected:
    // "(" L ") or (" R ")"; Mathematica and Java/C "(" L ") || (" R ")".
    std::wstring TextIn(TextSyntax syntax, int option) const override;
};
