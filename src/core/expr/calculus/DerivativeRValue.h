#pragma once
// A derivative not yet carried out: diff(expression, variable). Simplifying
// carries it out; numerically it is worth the carried-out derivative, which
// the node keeps (built on first need, dropped when a visitor may have
// replaced an operand) so that evaluation passes can follow the variables.
// An expression that cannot differentiate itself leaves the node as it is
// under simplification, with an indeterminate value.

#include <cstdint>

#include "expr/operators/BinaryRValue.h"

class DerivativeRValue : public BinaryRValue
{
public:
    // Most nodes a carried-out derivative may hold, counting a shared
    // sub-tree once for each place it holds: past it the node stays
    // unevaluated, with an indeterminate value.
    static constexpr int kMaxCarriedOutNodes = 10000;

    DerivativeRValue() = default;
    DerivativeRValue(SymScalar expression, SymScalar variable) : BinaryRValue(expression, variable) {}

    void Read(SCReadFile& file) override;
    int KindOf() const override;
    SCReal NumericValue() const override;
    void Reevaluate() override;
    // "diff(" expression "," variable ")", no spaces.
    std::wstring GetText(int digits) const override;
    // "D[" f "," x "]".
    std::wstring GetMathematicaText(int option) const override;
    // The carried-out derivative: Java and C have no differentiation.
    std::wstring GetJavaText() const override;
    // "diff(" f "," x ")" in each system's syntax.
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    // "DIF(" f "," x ")".
    std::wstring GetDeriveText(int option) const override;
    // "d(" f "," x ")".
    std::wstring GetNspireText(int option) const override;
    // d/dv diff(f, x) = diff(df/dv, x), left unsimplified. While another
    // derivative is being carried out, the derivative by v of this node's
    // simplified form instead.
    SymScalar Derivative(const SymScalar& variable) const override;
    // The simplified carried-out derivative.
    SymScalar Simplify() const override;
    // Kept, and answered again while it is still in its simplified form.
    SymScalar SimplifiedCopy() const override;
    void VisitOperands(SymScalarFunctional& functional) override;

    RValue* NewFromOperands(SymScalar expression, SymScalar variable) const override;
    // How many derivatives this thread has left unevaluated for the limit;
    // readers compare it before and after building a value.
    static std::uint64_t TooLargeCount();
    SCReal CombineValues(const SCReal& expression, const SCReal& variable) const override;
    std::wstring OperatorName() const override;

private:
    using SyntaxText = std::wstring (RValue::*)(int) const;
    // head, the expression's text, ",", the variable's text, close.
    std::wstring CallText(const wchar_t* head, const wchar_t* close, SyntaxText text, int option) const;
    // The derivative of the expression by the variable, unsimplified; null
    // when the expression cannot differentiate itself (it answers a
    // derivative node of itself). The dependency marks of the expression's
    // tree are put aside while it is built and restored after, so marks of a
    // differentiation in progress elsewhere neither prune this one nor are
    // disturbed by it.
    const RValue* CarriedOut() const;
    void ForgetCarriedOut();

    mutable SymScalar m_carriedOut{static_cast<RValue*>(nullptr)};
    mutable SymScalar m_simplified{static_cast<RValue*>(nullptr)};
    mutable bool m_cannotCarryOut = false;
    mutable bool m_tooLarge = false; // past kMaxCarriedOutNodes
};
