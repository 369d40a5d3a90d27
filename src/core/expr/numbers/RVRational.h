#pragma once
// Exact fraction. One made by the arithmetic is in lowest terms with a
// denominator other than 1 (whole results become integers, MakeNumber); the
// node factory's empty one is 0/0 until it reads its value.

#include "expr/numbers/BigRational.h"
#include "expr/numbers/RVNumeric.h"

class RVRational : public RVNumeric
{
public:
    RVRational() = default; // 0/0
    RVRational(std::int16_t numerator, std::int16_t denominator) : m_value(numerator, denominator) {}
    RVRational(const BigInteger& numerator, const BigInteger& denominator) : m_value(numerator, denominator)
    {
    }
    explicit RVRational(const BigRational& value) : m_value(value) {}
    // A copy converts its value again when first evaluated.
    RVRational(const RVRational& other) : RVNumeric(other), m_value(other.m_value) {}

    // A rational node, or an integer node when the denominator is 1.
    static SymScalar MakeNumber(const BigRational& value);
    // Both parts when both fit a signed 16-bit value.
    bool GetSmallFraction(std::int16_t* numerator, std::int16_t* denominator) const;

    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    int KindOf() const override;
    SCReal NumericValue() const override;
    // The value is converted from the digits once, not on every pass.
    void Reevaluate() override;
    std::wstring GetText(int digits) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    SymScalar Negated() const override;
    bool IsOneHalf() const override;
    bool IsInSimplifiedForm() const override { return true; }
    bool IsMinusOneHalf() const override;
    int CompareCanonical(const RValue& other) const override;
    BigInteger Denominator() const override;
    int GetSignClass() const override;
    void NumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool splitSums) const override;
    std::int16_t SignFactor() const override;
    // The numerator over the denominator.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;

    SymScalar Times(const SymScalar& other) const override;
    SymScalar Plus(const SymScalar& other) const override;
    SymScalar Power(const SymScalar& exponent) const override;

    const BigRational& GetValue() const { return m_value; }

private:
    BigRational m_value;
    // m_value as a double, once converted.
    mutable SCReal m_converted;
    mutable bool m_valueConverted = false;
};
