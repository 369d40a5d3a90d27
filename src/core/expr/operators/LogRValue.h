/*
 * Declares the natural logarithm as a unary operator with its own spelling in two syntaxes:
 * GetMupadText and GetDeriveText both go through AppendSyntaxText, so the name used there is
 * decided in one place.
 */
#pragma once
// Node of the natural logarithm.

#include "expr/operators/UnaryRValue.h"

class LogRValue : public UnaryRValue
{
public:
    LogRValue() = default;
    explicit LogRValue(SymScalar operand) : UnaryRValue(operand) {}

    int KindOf() const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    void AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const override;

    RValue* NewFromOperands(SymScalar operand) const override;
    SCReal CombineValues(const SCReal& v0) const override;
    std::wstring OperatorName() const override;
    std::wstring GetMathMLName() const override;
};
