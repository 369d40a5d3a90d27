#include "algebra/TrigCombinationBound.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "AlgebraTestSupport.h"
#include "algebra/ExpandFunctional.h"
#include "algebra/ExpressionMorpher.h"
#include "algebra/SimplificationMorphers.h"
#include "expr/core/RValue.h"

using algebra_test::Text;
using algebra_test::Var;

namespace {

SymScalar Square(const SymScalar& e)
{
    return Pow(e, SymScalar(2));
}

// What the combination builds of y, simplified.
SymScalar CombinedForm(const SymScalar& y)
{
    RecursiveTrigCombineFunctional combine;
    return ApplyStep(y, combine);
}

// The expansion that the quick simplification tries, without its early stop.
class UnboundedExpansion : public ExpressionMorpher
{
public:
    UnboundedExpansion(int kindA, int kindB) : m_kindA(kindA), m_kindB(kindB) {}
    SymScalar Morph(const SymScalar& e) override
    {
        return ExpandAndSinSquaredRemovalMorpher(m_kindA, m_kindB).Morph(e);
    }

private:
    int m_kindA;
    int m_kindB;
};

// The trigonometric simplification without its early stop.
class UnboundedTrigSimplify : public ExpressionMorpher
{
public:
    SymScalar Morph(const SymScalar& e) override { return TrigSimplifyMorpher().Morph(e); }
    bool IsApplicable(const SymScalar& e) override { return TrigSimplifyMorpher().IsApplicable(e); }
};

struct Atoms
{
    SymScalar a = Var(L"a", 0.7);
    SymScalar b = Var(L"b", 1.3);
    SymScalar x = Var(L"x", 0.4);
    SymScalar y = Var(L"y", 1.1);
    SymScalar z = Var(L"z", 2.3);
};

// Polynomials in a, b and the sines and cosines of x, y and z with small
// rational coefficients: sums of products, squares of sums and of single
// products, sums of such squares, roots of them, and products of two sums.
class RandomTrigPolynomials
{
public:
    explicit RandomTrigPolynomials(std::uint32_t seed) : m_random(seed) {}

    SymScalar Next(const Atoms& v)
    {
        switch (Pick(0, 6)) {
        case 0:
            return Square(Polynomial(v, 1));
        case 1:
            return Square(Polynomial(v, 3));
        case 2: {
            const SymScalar first = Square(Polynomial(v, 1));
            return Sqrt(first + Square(Polynomial(v, 1)));
        }
        case 3: {
            const SymScalar first = Square(Polynomial(v, 2));
            return first + Polynomial(v, 1);
        }
        case 4:
            return Polynomial(v, 3);
        case 5: {
            const SymScalar first = Polynomial(v, 1);
            return first * Polynomial(v, 2);
        }
        default: {
            const int numerator = Pick(-3, 3);
            return Square(SymScalar(numerator) * Factor(v) * Factor(v));
        }
        }
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // A sum of products of up to maxFactors factors.
    SymScalar Polynomial(const Atoms& v, int maxFactors)
    {
        SymScalar sum(0);
        const int terms = Pick(1, 5);
        for (int t = 0; t < terms; ++t) {
            const int numerator = Pick(-4, 4);
            SymScalar product = SymScalar(numerator) / SymScalar(Pick(1, 3));
            const int factors = Pick(1, maxFactors);
            for (int f = 0; f < factors; ++f)
                product = product * Factor(v);
            sum = sum + product;
        }
        return sum;
    }

    SymScalar Factor(const Atoms& v)
    {
        const SymScalar angles[] = {v.x, v.y, v.z};
        const SymScalar& angle = angles[Pick(0, 2)];
        switch (Pick(0, 5)) {
        case 0:
            return v.a;
        case 1:
            return v.b;
        case 2:
        case 3:
            return Sin(angle);
        default:
            return Cos(angle);
        }
    }

    std::mt19937 m_random;
};

} // namespace

// The bound holds on every polynomial it covers: the combined form is never
// smaller, including where terms cancel.
TEST(TrigCombinationBound, NeverExceedsTheSizeOfTheCombinedForm)
{
    const Atoms v;
    RandomTrigPolynomials polynomials(7);
    int covered = 0;
    for (int i = 0; i < 400; ++i) {
        const SymScalar e = polynomials.Next(v);
        const int bound = TrigCombinationBound::LowerBound(e);
        if (bound < 0)
            continue;
        ++covered;
        const SymScalar combined = CombinedForm(e);
        EXPECT_LE(bound, combined.Complexity()) << Text(e) << " -> " << Text(combined);
    }
    EXPECT_GT(covered, 100);
}

// The same for the expansion with squares of sines, or of cosines, written
// through the partner.
TEST(TrigCombinationBound, NeverExceedsTheSizeOfTheRewrittenExpansion)
{
    const Atoms v;
    RandomTrigPolynomials polynomials(5);
    int covered = 0;
    for (int i = 0; i < 300; ++i) {
        const SymScalar e = polynomials.Next(v);
        for (const auto& [kind, partner] :
             {std::pair{RValue::kSin, RValue::kCosh}, std::pair{RValue::kCos, RValue::kSinh}}) {
            const int bound = TrigCombinationBound::ExpansionLowerBound(e, kind);
            if (bound < 0)
                continue;
            ++covered;
            const SymScalar expanded = UnboundedExpansion(kind, partner).Morph(e);
            EXPECT_LE(bound, expanded.Complexity()) << Text(e) << " -> " << Text(expanded);
        }
    }
    EXPECT_GT(covered, 100);
    // 1 + 2 sin x cos x: the squares meet in the number.
    const SymScalar square = Square(Sin(v.x) + Cos(v.x));
    EXPECT_EQ(TrigCombinationBound::ExpansionLowerBound(square, RValue::kSin), 1 + 1 + 4);
    // A root is not multiplied out.
    EXPECT_EQ(TrigCombinationBound::ExpansionLowerBound(Sqrt(square), RValue::kSin), -1);
}

TEST(TrigCombinationBound, CancellingTermsCountAsWhatTheyCombineTo)
{
    const Atoms v;
    const SymScalar x = v.x;
    const SymScalar y = v.y;
    struct Case
    {
        SymScalar e;
        int bound;
    };
    const SymScalar a = v.a;
    const SymScalar b = v.b;
    const Case cases[] = {
        // 1 + sin 2x.
        {Square(Sin(x) + Cos(x)), 1 + 2},
        // 2 + 2 cos(x - y): a function over a sum of two leaves.
        {Square(Sin(x) + Sin(y)) + Square(Cos(x) + Cos(y)), 1 + 4},
        // The sines of 2x cancel: 2.
        {Square(Sin(x) - Cos(x)) + Square(Sin(x) + Cos(x)), 1},
        // A root keeps the combined sum under it: 2 + 2 cos(x + y).
        {Sqrt(Square(Cos(x) + Cos(y)) + Square(Sin(x) - Sin(y))), 1 + 4},
        // a²/2 + b²/2 + (b² - a²)/2 cos 2x + a b sin 2x: two functions.
        {Square(a * Sin(x) + b * Cos(x)), 1 + 2 + 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrigCombinationBound::LowerBound(c.e), c.bound) << Text(c.e);
        EXPECT_LE(c.bound, CombinedForm(c.e).Complexity()) << Text(c.e);
    }
}

TEST(TrigCombinationBound, TreesOutsideTheCoveredPolynomialsHaveNoBound)
{
    const Atoms v;
    const SymScalar outside[] = {
        Tan(v.x) * Sin(v.y),                            // another function
        Sin(v.x + v.y) * Cos(v.x),                      // an argument that is not a leaf
        Sin(v.x) / v.a,                                 // a negative power
        Pow(Sin(v.x), SymScalar(10)),                   // beyond the rewritten degrees
        Square(Pow(Sin(v.x) + Cos(v.y), SymScalar(5))), // the same, through a product of powers
        Sin(v.x) * SymScalar(SCReal(0.5)),              // a floating-point number
        Pow(Sin(v.x), SymScalar(1) / SymScalar(2)),     // a root of a sine
    };
    for (const SymScalar& e : outside)
        EXPECT_EQ(TrigCombinationBound::LowerBound(e), -1) << Text(e);
}

// Stopping early changes no outcome: the trigonometric simplification and the
// expansions with the bounds answer exactly what they answer without them,
// accepted or rejected.
TEST(TrigCombinationBound, TrigSimplificationAnswersWhatItAnsweredWithoutTheBound)
{
    const Atoms v;
    RandomTrigPolynomials polynomials(11);
    std::vector<SymScalar> inputs;
    for (int i = 0; i < 150; ++i)
        inputs.push_back(polynomials.Next(v));
    // Long square sums of the kind a jointed chain measures, rejected early.
    std::vector<SymScalar> angles = {v.x, v.y, v.z};
    for (const wchar_t* name : {L"p", L"q", L"r", L"s", L"t"})
        angles.push_back(Var(name, 0.3));
    for (std::size_t n = 6; n <= angles.size(); ++n) {
        SymScalar sines(0);
        SymScalar cosines(0);
        for (std::size_t i = 0; i < n; ++i) {
            const SymScalar length = SymScalar(static_cast<int>(i) + 2) / SymScalar(3);
            sines = sines + length * Sin(angles[i]);
            cosines = cosines + length * Cos(angles[i]);
        }
        inputs.push_back(Sqrt(Square(sines) + Square(cosines)));
    }
    int stopped = 0;
    int expansionsStopped = 0;
    for (const SymScalar& e : inputs) {
        SymScalar bounded(e);
        SymScalar unbounded(e);
        const bool changed = TrigSimplifyMorpher().TrySimplify(bounded);
        EXPECT_EQ(changed, UnboundedTrigSimplify().TrySimplify(unbounded)) << Text(e);
        EXPECT_EQ(Text(bounded), Text(unbounded));
        SymScalar result;
        if (!TrigSimplifyMorpher().MorphBelow(e, e.Complexity(), result))
            ++stopped;
        for (const auto& [kind, partner] :
             {std::pair{RValue::kSin, RValue::kCosh}, std::pair{RValue::kCos, RValue::kSinh}}) {
            SymScalar expandedBounded(e);
            SymScalar expandedUnbounded(e);
            ExpandAndSinSquaredRemovalMorpher expansion(kind, partner);
            EXPECT_EQ(expansion.TrySimplify(expandedBounded),
                      UnboundedExpansion(kind, partner).TrySimplify(expandedUnbounded))
                << Text(e);
            EXPECT_EQ(Text(expandedBounded), Text(expandedUnbounded));
            if (!expansion.MorphBelow(e, e.Complexity(), result))
                ++expansionsStopped;
        }
    }
    EXPECT_GE(stopped, 2);
    EXPECT_GE(expansionsStopped, 5);
}
