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

    int KindOf() const override;
    SCReal NumericValue() const override;
    void Reevaluate() override;
    std::wstring GetText(int digits) const override;
    void AppendText(std::wstring& out, int digits) const override;
    void AppendSyntaxText(std::wstring& out, ::TextSyntax syntax, int option) const override;
    std::wstring GetMathematicaText(int option) const override;
    std::wstring GetJavaText() const override;
    std::wstring GetMapleText(int option) const override;
    std::wstring GetMupadText(int option) const override;
    std::wstring GetDeriveText(int option) const override;
    std::wstring GetMaximaText(int option) const override;
    std::wstring GetNspireText(int option) const override;
    // A product with a denominator is written as the quotient of its
    // numerator and denominator.
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    void AppendMathMLText(std::wstring& out, const MathMLOptions& options) const override;
    // The product rule, unsimplified: one product per factor, the factor
    // removed and its derivative appended.
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar PolynomialDerivative(const SymScalar& variable) const override;
    std::uint16_t PolynomialDegree(const SymScalar& variable) const override;
    SymScalar Simplify() const override;
    SymScalar SimplifyOwned() override;
    bool IsSumOrProduct() const override;
    bool IsExpandable() const override;
    bool IsExpanded() const override;
    SymScalar GetLastFactor() const override;
    SymScalar GetNumericFactor() const override;
    SymScalar SplitNumericFactor(SymScalar& rest) const override;
    // The factors multiplied out from the left.
    SymScalar ExpandNode() const override;
    SymScalar ExpandNumDen() const override;
    SymScalar ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const override;
    // That of the numeric factor (1 without one).
    BigInteger Denominator() const override;
    BigInteger IntegerFactor() const override;
    // Only the numeric factor is offered to the transformer.
    void TransformIntegers(IntegerTransformer& transformer) override;
    // sin(k·x) and kin for a small integer last factor k.
    SymScalar SplitDispatch(TrigExpander& callback) const override;
    bool IsPolynomialNode() const override;
    bool IsSorted() const override;
    void Sort() override;
    // pi times a small integer or fraction, the numerator reduced below two
    // full turns.
    bool GetPiMultiple(std::int16_t* numerator, std::int16_t* denominator) const override;
    int GetSignClass() const override;
    void NumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool splitSums) const override;
    std::int16_t SignFactor() const override;
    SymScalar RationalSimplify() const override;
    // Products of sines and cosines become sums (product-to-sum rules).
    SymScalar TrigCombine() const override;
    // Products of exponentials merge into one exponential.
    SymScalar ExpCombine() const override;
    // A negative numeric factor comes out as a minus sign: -1 is dropped,
    // another negative number negates the whole product.
    bool ExtractMinusSign(SymScalar& out) const override;
    // A fraction when there is a denominator; otherwise a leading minus sign,
    // then the factors in reverse stored order (the number first) joined by
    // middle dots.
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

    // The product of the non-negative factors; rest := the product of the
    // others (both simplified).
    SymScalar SplitNonNegative(SymScalar& rest) const;
    // The product of the factors of known sign; sign := -1 for an odd number
    // of negative ones, else 1; rest := the product of the others.
    SymScalar SplitKnownSign(SymScalar& rest, int& sign) const;
    // sin a · cos b and kin as a sum, simplified.
    static SymScalar ProductToSum(const SymScalar& a, const SymScalar& b);
    // exp(a) · exp(b) as exp(a + b), simplified; the plain product otherwise.
    static SymScalar CombineExpPair(const SymScalar& a, const SymScalar& b);
    // The numerator and denominator of a node (sums not split), each
    // multiplied out, as a quotient.
    static SymScalar ExpandedQuotient(const RValue& node);
    // The numerator of a node over its denominator with their common factor
    // cancelled; powers simplify the reciprocal of the denominator first.
    static SymScalar CancelledQuotient(const RValue& node, bool simplifyReciprocal);

private:
    SymScalar PolynomialDerivative(const SymScalar& variable, bool polynomial) const;
    // "<apply><times/>" factors "</apply>", for a product without denominator.
    void AppendFactorsMathML(std::wstring& out, const MathMLOptions& options) const;
};
