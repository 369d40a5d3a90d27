/*
 * Represents both infinities with one node type that carries just a sign. As an RVNumeric it takes
 * part in numeric arithmetic, where RVInteger hands its sums and products with an infinity over to
 * the Times and Plus declared here.
 */
#pragma once
// Plus or minus infinity (sign +1 or -1); both report kind 5.

#include "expr/numbers/RVNumeric.h"

class RVInfiniteNumber : public RVNumeric
{
public:
    RVInfiniteNumber() = default; // plus infinity
    // Every sign value is accepted and folded: -7 becomes -1, while 0 and 7 become 1.
    explicit RVInfiniteNumber(int sign) : m_sign(sign < 0 ? -1 : 1) {}

    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    int KindOf() const override;
    SCReal NumericValue() const override;
    std::wstring GetText(int digits) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    SymScalar Negated() const override;
    int GetSignClass() const override;
    bool IsInfinite() const override;

    SymScalar Times(const SymScalar& other) const override;
    SymScalar Plus(const SymScalar& other) const override;
    SymScalar Power(const SymScalar& exponent) const override;

    int GetSign() const { return m_sign; }

private:
    // Minus infinity is written as the negation of the plus text.
    std::wstring Signed(const std::wstring& plus) const;

    // Either 1 or -1, never 0; the constructor and Read both keep to this, and Negated relies on
    // it.
    std::int32_t m_sign = 1;
};
