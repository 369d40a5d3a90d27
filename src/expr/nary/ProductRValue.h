#pragma once
// The n-ary product. Factors are kept in reverse canonical order, so the
// numeric factor, when there is one, is the last factor; every text output
// writes the factors in this stored order. A quotient a / b is the product of
// a and b^(-1).

#include "expr/nary/NaryRValue.h"

class ProductRValue : public NaryRValue
{
public:
    ProductRValue() = default;
    ProductRValue(const SymScalar& a, const SymScalar& b) : NaryRValue(a, b) {}
    explicit ProductRValue(const SymScalarList& factors) : NaryRValue(factors) {}

    int Kind() const override;
    SCReal NumericValue() const override;
    void Reevaluate() override;
    std::wstring GetText(int digits) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    std::uint16_t PolynomialDegree(const SymScalar& variable) const override;
    SymScalar Simplify() const override;
    bool IsSumOrProduct() const override;
    bool IsExpandable() const override;
    bool IsExpanded() const override;
    SymScalar GetLastFactor() const override;
    SymScalar GetNumericFactor() const override;
    SymScalar SplitNumericFactor(SymScalar& rest) const override;
    // The factors multiplied out from the left.
    SymScalar ExpandNode() const override;
    SymScalar ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const override;
    // That of the numeric factor (1 without one).
    BigInteger Denominator() const override;
    // sin(k·x) and kin for a small integer last factor k.
    SymScalar SplitDispatch(TrigExpander& callback) const override;
    bool IsPolynomialNode() const override;
    bool IsSorted() const override;
    void Sort() override;
    // A negative numeric factor comes out as a minus sign: -1 is dropped,
    // another negative number negates the whole product.
    bool ExtractMinusSign(SymScalar& out) const override;
    // A leading minus sign, then the factors in reverse stored order (the
    // number first) joined by middle dots.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    // Like factors are merged (the operands must be sorted already).
    SymScalar CollectLikeTerms(bool& changed) const override;
    // In place: ordered for collection in the variable.
    SymScalar Collect(const SymScalar& variable) override;

    SCReal CombineValue(const SCReal& accumulated, const SCReal& value) const override;
    RValue* NewFromList(const SymScalarList& operands) const override;
    SymScalar CombineNumbers(const SymScalar& accumulated, const SymScalar& number) const override;
    SymScalar Recombine(const SymScalar& coefficient, const SymScalar& rest) const override;
    std::wstring OperatorName() const override;
    bool IsNeutral(const SymScalar& value) const override;
    bool IsAbsorbing(const SymScalar& value) const override;
    bool NumberGoesFirst() const override;
    SymScalar NeutralElement() const override;
};
