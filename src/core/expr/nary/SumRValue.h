#pragma once
// The n-ary sum: the one node in which the algebra keeps a sum of two or more
// terms (differences are sums with negated terms). A simplified sum is flat,
// its terms are in canonical order with at most one number, first, and no
// term is 0.

#include "expr/nary/NaryRValue.h"

class SumRValue : public NaryRValue
{
public:
    SumRValue() = default;
    SumRValue(const SymScalar& a, const SymScalar& b) : NaryRValue(a, b) {}
    explicit SumRValue(const SymScalarList& terms) : NaryRValue(terms) {}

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
    SymScalar Negated() const override;
    std::uint16_t PolynomialDegree(const SymScalar& variable) const override;
    SymScalar Simplify() const override;
    SymScalar SimplifyOwned() override;
    bool IsSumOrProduct() const override;
    bool IsExpanded() const override;
    // The sum multiplied out by a factor; AlgebraException above 20000 terms.
    SymScalar MultiplyBy(const SymScalar& factor) const override;
    SymScalar ExtractCommonFactor(SymScalar& other, SymScalar& common, int option) const override;
    // The least common multiple of the terms' denominators.
    BigInteger Denominator() const override;
    // sin(a + b) and kin: (all terms but the last, the last term).
    SymScalar SplitDispatch(TrigExpander& callback) const override;
    bool IsPolynomialNode() const override;
    bool IsSorted() const override;
    void Sort() override;
    // The gcd of the terms' integer factors (from the first term on).
    BigInteger IntegerFactor() const override;
    void TransformIntegers(IntegerTransformer& transformer) override;
    // 1 when every term is non-negative, 2 when every term is negative, else 0.
    int GetSignClass() const override;
    std::int16_t SignFactor() const override;
    // With splitSums the terms over their common denominator, the numerator
    // expanded; otherwise the sum over 1.
    void NumeratorDenominator(SymScalar& numerator, SymScalar& denominator, bool splitSums) const override;
    SymScalar CombineOverCommonDenominator() const override;
    SymScalar RationalSimplify() const override;
    // The sum without its multiples of a right angle; code tells the last one
    // removed (1: even multiple of pi, 2: odd multiple, 3: pi/2, 4: 3pi/2).
    SymScalar SplitPiMultiples(int* code) const override;
    SymScalar TrigCombine() const override;
    SymScalar ExpCombine() const override;
    // The terms without a minus sign, and the negations of those with one,
    // each summed and simplified.
    void SplitBySign(SymScalar& positive, SymScalar& negative) const;
    // x with every numeric multiple of a sum in it multiplied out, when x is
    // such a multiple or a sum with one among its terms (also nested):
    // 2·(a − b) and a + 2·(b − c) become 2·a − 2·b and a + 2·b − 2·c,
    // simplified. False, with out untouched, for anything else.
    static bool MultiplyOutNumericMultiples(const SymScalar& x, SymScalar& out);
    // a + b with the terms of both (the operands of a sum, else the value
    // itself) that stand on the very same nodes gathered into one integer
    // multiple, at the place of the first: (x + 2·v) + (v + w) gives
    // x + 3·v + w. A term k·f·g counts as k times the factors f, g; terms
    // whose multiples cancel drop out. Nodes are compared by identity only,
    // so the cost is linear in the terms. For sums built from the same parts
    // again and again (a point moved by one vector step after step), whose
    // plain sums would grow by a term each step; not simplified otherwise.
    static SymScalar GatherRepeatedTerms(const SymScalar& a, const SymScalar& b);
    // Terms that carry a minus sign are shown as subtractions.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    // Like terms are merged (the operands must be sorted already).
    SymScalar CollectLikeTerms(bool& changed) const override;
    // In place: ordered for collection in the variable, then the powers of the variable are collected.
    SymScalar Collect(const SymScalar& variable) override;

    SCReal CombineValue(const SCReal& accumulated, const SCReal& value) const override;
    RValue* NewFromList(const SymScalarList& operands) const override;
    SymScalar CombineNumbers(const SymScalar& accumulated, const SymScalar& number) const override;
    SymScalar Recombine(const SymScalar& coefficient, const SymScalar& rest) const override;
    std::wstring OperatorName() const override;
    bool IsNeutral(const SymScalar& value) const override;
    SymScalar NeutralElement() const override;
};
