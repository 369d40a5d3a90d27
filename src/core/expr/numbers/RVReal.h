/*
 * Declares the leaf in which exact arithmetic ends: once a real takes part, the results of Times,
 * Plus and Power are reals too. The value is already a double with a kind, so there is no
 * converted copy to keep in step, unlike in the rational and integer leaves.
 */
#pragma once
// Inexact real number: an extended real (finite, infinite or indeterminate).

#include "expr/numbers/RVNumeric.h"

class RVReal : public RVNumeric
{
public:
    RVReal() = default;
    explicit RVReal(const SCReal& value) : m_value(value) {}

    void Write(SCWriteFile& file) override;
    void Read(SCReadFile& file) override;
    int KindOf() const override;
    SCReal NumericValue() const override;
    std::wstring GetText(int digits) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    SymScalar Negated() const override;
    bool IsOne() const override;
    bool IsZero() const override;
    int CompareCanonical(const RValue& other) const override;
    int GetSignClass() const override;
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;

    SymScalar Times(const SymScalar& other) const override;
    SymScalar Plus(const SymScalar& other) const override;
    SymScalar Power(const SymScalar& exponent) const override;

    const SCReal& GetValue() const { return m_value; }

private:
    // Kind and double belong together. For an infinity the double is just a sign marker, 1 or -1,
    // and for indeterminate it is 0, so test the kind before using it as a magnitude.
    SCReal m_value;
};
