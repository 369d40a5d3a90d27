#pragma once
// The negation −a as a node of its own. Made only when a stored expression
// names the kind, or by its own rebuilds; simplification keeps it.

#include "expr/operators/UnaryRValue.h"

class UMinusRValue : public UnaryRValue
{
public:
    UMinusRValue() = default;
    explicit UMinusRValue(SymScalar a) : UnaryRValue(a) {}

    int KindOf() const override;
    // "-(" a ")" in Mathematica as in the other syntaxes.
    std::wstring GetMathematicaText(int option) const override;
    void AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const override;
    // The operand itself: no double negation.
    SymScalar Negated() const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    RValue* NewFromOperands(SymScalar a) const override;
    SCReal CombineValues(const SCReal& a) const override;
    // "-": the texts are "-(" a ")".
    std::wstring OperatorName() const override;
    // "-(" a ")" in Java/C as well.
    std::wstring GetJavaName() const override;
    std::wstring GetMathMLName() const override;
};
