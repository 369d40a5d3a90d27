#pragma once
// The sum of a summand f over an integer index i from a to b, sum(f,i,a,b).
// Simplifying carries it out where a rule applies: a short range written out
// term by term, a summand free of the index, sums and constant factors split
// off, integer powers of the index through Bernoulli polynomials, and
// exponentials, sines, cosines, hyperbolic sines and cosines of a linear
// argument and powers of a constant base through the closed antidifference
// of a rule object (TranscendentalIndefiniteSumGenerator). Every closed form
// is S(b+1) − S(a) for an antidifference S. Numerically the node is the
// explicit sum of the summand's values over the range.

#include "expr/operators/QuaternaryRValue.h"
#include "expr/operators/SyntaxText.h"

class UnevaluatedSumRValue : public SyntaxTextNode<QuaternaryRValue>
{
public:
    // One antidifference rule, for the summand f(p·i + q).
    class TranscendentalIndefiniteSumGenerator
    {
    public:
        virtual ~TranscendentalIndefiniteSumGenerator() = default;
        virtual SymScalar Antidifference(const SymScalar& p, const SymScalar& q,
                                         const SymScalar& i) const = 0;
        virtual SymScalar Function(const SymScalar& u) const = 0;
    };

    // Ranges shorter than this many terms are written out.
    static constexpr int kWriteOutLimit = 15;
    // Powers of the index up to this exponent are summed in closed form.
    static constexpr int kMaxPowerOfIndex = 255;
    // The numeric value adds at most this many terms; a longer or infinite
    // range is indeterminate.
    static constexpr double kMaxNumericTerms = 1.0e6;

    UnevaluatedSumRValue() = default;
    UnevaluatedSumRValue(SymScalar summand, SymScalar index, SymScalar lower, SymScalar upper)
        : SyntaxTextNode<QuaternaryRValue>(summand, index, lower, upper)
    {
    }

    int KindOf() const override;
    // Bound variable and limits in their own elements (bvar, lowlimit, uplimit).
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    // The sum of the summand's derivative over the same range.
    SymScalar Derivative(const SymScalar& variable) const override;
    SymScalar Simplify() const override;
    bool IsExpandable() const override;
    bool IsExpanded() const override;
    // A sum summand split into one simplified sum per term.
    SymScalar ExpandNode() const override;
    // The summation sign with b above and i = a below, the parenthesised summand.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    RValue* NewFromOperands(SymScalar summand, SymScalar index, SymScalar lower,
                            SymScalar upper) const override;
    SCReal CombineValues(const SCReal& summand, const SCReal& index, const SCReal& lower,
                         const SCReal& upper) const override;
    std::wstring OperatorName() const override;

    // The Bernoulli polynomial of degree n in the index, expanded, with exact
    // coefficients.
    SymScalar BernoulliPolynomial(int n) const;

protected:
    // "sum(" f "," i "," a "," b ")"; Maple "sum(" f "," i "=" a ".." b ")".
    std::wstring TextIn(TextSyntax syntax, int option) const override;

private:
    SymScalar WriteOut(int count) const;
    SymScalar ApplyLimits(const SymScalar& antidifference) const;
    SymScalar ApplyGenerator(const TranscendentalIndefiniteSumGenerator& generator, const SymScalar& u) const;
    // An antidifference of i^k.
    SymScalar PowerAntidifference(int k) const;
    SymScalar SumOf(const SymScalar& summand) const;
};
