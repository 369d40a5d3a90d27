#pragma once
// b^e for arbitrary base and exponent: the one way the algebra represents
// integer powers, reciprocals (e = -1), roots (rational e) and exponentials
// with a non-constant exponent. Sqrt builds a power with exponent 1/2.

#include "expr/operators/BinaryRValue.h"

class PowerRValue : public BinaryRValue
{
public:
    PowerRValue() = default;
    PowerRValue(SymScalar base, SymScalar exponent) : BinaryRValue(base, exponent) {}

    int KindOf() const override;
    std::wstring GetText(int digits) const override;
    void AppendText(std::wstring& out, int digits) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    void AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const override;
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar PolynomialDerivative(const SymScalar& variable) const override;
    std::uint16_t PolynomialDegree(const SymScalar& variable) const override;
    // The power rules, the first that applies deciding: zero and one bases and
    // exponents, numbers, products, powers of powers, powers of |u|.
    SymScalar Simplify() const override;
    bool IsEvenRoot() const override;
    bool IsExpandable() const override;
    bool IsExpanded() const override;
    // A sum to a small non-negative integer power multiplied out; a product's
    // factors each raised to it.
    SymScalar ExpandNode() const override;
    SymScalar ExpandNumDen() const override;
    SymScalar ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const override;
    SymScalar SplitNumericExponent(SymScalar& base) const override;
    SymScalar GetNumericExponent() const override;
    bool IsPolynomialNode() const override;
    bool HasIntegerExponent() const override;
    bool IsPositivePowerOf(const SymScalar& x) const override;
    int GetSignClass() const override;
    // A negative exponent moves the base's numerator and denominator across.
    void NumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool splitSums) const override;
    SymScalar RationalSimplify() const override;
    // sin(t)^n and cos(t)^n for 1 < |n| < 10 reduced to sines and cosines of
    // multiples of t.
    SymScalar TrigCombine() const override;
    // exp(a)^e as exp(a·e).
    SymScalar ExpCombine() const override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    // As the display: 1 over the positive power for a negative-looking
    // exponent, a root for 1/2, otherwise "<apply><power/>" base exponent.
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override;

    RValue* NewFromOperands(SymScalar base, SymScalar exponent) const override;
    SCReal CombineValues(const SCReal& base, const SCReal& exponent) const override;
    std::wstring OperatorName() const override;

    const SymScalar& Base() const { return m_operands[0]; }
    const SymScalar& Exponent() const { return m_operands[1]; }
    // Groups x, x^2, x^3 as like factors: with numeric exponents the bases are
    // compared (a non-power other against this base), otherwise the nodes
    // whole, by the given ordering.
    int CompareBase(const RValue& other, const SymScalarComparison& comparison) const;
    // The lowest limb of an integer exponent (meaningful for polynomial nodes).
    std::uint16_t GetSmallExponent() const;
    // The common factor of b^n and other for a positive integer n of one
    // limb, found one factor b at a time.
    SymScalar ExtractRepeatedCommonFactor(SymScalar& other, SymScalar& common, int option) const;

private:
    std::wstring SyntaxTextOf(TextSyntax syntax, int option) const;
};
