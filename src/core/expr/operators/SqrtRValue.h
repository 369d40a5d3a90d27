#pragma once
// Node of the square root as its own node (stored expressions); the builder Sqrt makes a power with exponent
// 1/2 instead.

#include "expr/operators/UnaryRValue.h"

class SqrtRValue : public UnaryRValue
{
public:
    SqrtRValue() = default;
    explicit SqrtRValue(SymScalar operand) : UnaryRValue(operand) {}

    int KindOf() const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    std::wstring GetText(int digits) const override;
    void AppendText(std::wstring& out, int digits) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    void AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const override;
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override;
    // A root sign over the radicand, as a power with exponent 1/2 shows.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;

    RValue* NewFromOperands(SymScalar operand) const override;
    SCReal CombineValues(const SCReal& v0) const override;
};
