#pragma once
// Exact integer of any size.

#include "expr/numbers/BigInteger.h"
#include "expr/numbers/RVNumeric.h"

class RVInteger : public RVNumeric
{
public:
    RVInteger() = default;
    explicit RVInteger(const BigInteger& value) : m_value(value) {}
    explicit RVInteger(int value);
    // A copy converts its value again when first evaluated.
    RVInteger(const RVInteger& other) : RVNumeric(other), m_value(other.m_value) {}

    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    int KindOf() const override;
    SCReal NumericValue() const override;
    // The value is converted from the digits once, not on every pass.
    void Reevaluate() override;
    std::wstring GetText(int digits) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override;
    SymScalar Negated() const override;
    bool IsMinusOne() const override;
    bool IsOne() const override;
    bool IsInSimplifiedForm() const override { return true; }
    bool IsZero() const override;
    int CompareCanonical(const RValue& other) const override;
    SymScalar ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const override;
    BigInteger IntegerFactor() const override;
    void TransformIntegers(IntegerTransformer& transformer) override;
    int GetSignClass() const override;
    bool IsSmallInteger() const override;
    std::int16_t SignFactor() const override;
    // The decimal text, without the parentheses of the linear form.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;

    SymScalar Times(const SymScalar& other) const override;
    SymScalar Plus(const SymScalar& other) const override;
    SymScalar Power(const SymScalar& exponent) const override;

    const BigInteger& GetValue() const { return m_value; }

private:
    SymScalar IntegerPower(const BigInteger& exponent) const;
    SymScalar RationalPower(const BigInteger& p, const BigInteger& q) const;

    BigInteger m_value;
    // m_value as a double, once converted.
    mutable SCReal m_converted;
    mutable bool m_valueConverted = false;
};
