// An angle written as a multiple of a sum and the same angle multiplied out
// are one angle: the sine and cosine of both are one term, so that terms in
// them merge at every simplification level and a quotient of equal roots
// reduces to its number.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AlgebraTestSupport.h"
#include "algebra/SimplificationLevels.h"
#include "algebra/SimplificationMorphers.h"

using algebra_test::SameFunction;
using algebra_test::Text;
using algebra_test::Var;

namespace {

struct Simplification
{
    const char* name;
    std::function<SymScalar(const SymScalar&)> apply;
};

std::vector<Simplification> Simplifications()
{
    return {
        {"simplified copy", [](const SymScalar& e) { return e.GetNode()->SimplifiedCopy(); }},
        {"level 0", [](const SymScalar& e) { return SimplifyAtLevel(e, false, 0); }},
        {"level 1", [](const SymScalar& e) { return SimplifyAtLevel(e, false, 1); }},
        {"level 3", [](const SymScalar& e) { return SimplifyAtLevel(e, false, 3); }},
        {"level 4", [](const SymScalar& e) { return SimplifyAtLevel(e, false, 4); }},
        {"all levels", [](const SymScalar& e) { return SimplifyAllLevels(e, false); }},
        {"quick", [](const SymScalar& e) { return QuickSimplifyMorpher().Morph(e); }},
        {"full", [](const SymScalar& e) { return FullSimplifyMorpher().Morph(e); }},
    };
}

class EqualTerms : public ::testing::Test
{
protected:
    const SymScalar x = Var(L"x", 0.7);
    const SymScalar y = Var(L"y", 0.2);
    const SymScalar z = Var(L"z", 1.3);
    const SymScalar one{1};
    const SymScalar two{2};
    const SymScalar three{3};

    // Pairs of one angle in two forms: a multiple of a sum, and the sum
    // multiplied out.
    struct Angles
    {
        const char* name;
        SymScalar multiple;
        SymScalar expanded;
    };
    std::vector<Angles> Table() const
    {
        return {
            {"2(x-y) and 2x-2y", (x - y) * two, two * x - two * y},
            {"-(x-y) and y-x", (x - y) * SymScalar(-1), y - x},
            {"-2(x-y) and 2y-2x", (x - y) * SymScalar(-2), two * y - two * x},
            {"(x-y)/2 and x/2-y/2", (x - y) / two, x / two - y / two},
            {"x+2(y-z) and x+2y-2z", x + (y - z) * two, x + two * y - two * z},
            {"2(x+(y-z)/2) and 2x+y-z", (x + (y - z) / two) * two, two * x + y - z},
            {"2(x+pi/2) and 2x+pi", (x + Pi() / two) * two, two * x + Pi()},
        };
    }
};

} // namespace

TEST_F(EqualTerms, SineAndCosineOfAMultipleOfASumMergeWithTheExpandedSum)
{
    const std::vector<SymScalar> vars{x, y, z};
    for (const Angles& angles : Table()) {
        for (const bool sine : {true, false}) {
            const auto f = [sine](const SymScalar& a) { return sine ? Sin(a) : Cos(a); };
            // 1 + 3 f(a) - 4 f(b) is 1 - f(b), as 1 - f(b) itself simplifies.
            const SymScalar sum = one + three * f(angles.multiple) - SymScalar(4) * f(angles.expanded);
            const SymScalar difference = f(angles.multiple) - f(angles.expanded);
            for (const Simplification& s : Simplifications()) {
                const std::string where = std::string(angles.name) + (sine ? ", sin, " : ", cos, ") + s.name;
                EXPECT_EQ(Text(s.apply(difference)), "0") << where;
                const SymScalar merged = s.apply(sum);
                EXPECT_EQ(Text(merged), Text(s.apply(one - f(angles.expanded)))) << where;
                EXPECT_TRUE(SameFunction(merged, sum, vars)) << where;
            }
        }
    }
}

// A median is cut 2:1: the quotient of the two parts, as measured on a
// triangle inscribed in a circle, is the number 2 at every level.
TEST_F(EqualTerms, QuotientOfEqualRootsIsItsNumber)
{
    const SymScalar t0 = Var(L"t0", 0.4);
    const SymScalar t1 = Var(L"t1", 2.1);
    const SymScalar ratio = two * Sqrt(one - Cos(two * t0 - two * t1)) /
                            Sqrt(one + three * Cos(two * (t0 - t1)) - SymScalar(4) * Cos(two * t0 - two * t1));
    for (const Simplification& s : Simplifications())
        EXPECT_EQ(Text(s.apply(ratio)), "2") << s.name;
}

// Different angles stay apart, and a multiple of a sum that appears alone
// keeps the value it had.
TEST_F(EqualTerms, DifferentMultiplesStayApart)
{
    const std::vector<SymScalar> vars{x, y};
    const SymScalar e = Cos((x - y) * two) - Cos(three * x - three * y) + Sin((x - y) * three);
    for (const Simplification& s : Simplifications()) {
        const SymScalar r = s.apply(e);
        EXPECT_NE(Text(r), "0") << s.name;
        EXPECT_TRUE(SameFunction(r, e, vars)) << s.name;
    }
}

// Square and cube roots, tan, exp, log and the hyperbolic functions have no
// rule that puts their argument in one form: the power rule takes the
// number out of a product base (√(2·(x − y)) is √2·√(x − y)) and leaves a
// sum base whole, and the other functions keep their argument as it
// simplifies. Their terms merge where the levels' own steps bring the two
// arguments together: a negated sum, a multiple that the expansion makes
// less complex, a right angle collected with the other numbers. A multiple
// 2·(x − y) against 2·x − 2·y stays two terms: multiplying it out makes it
// more complex, so it is never kept, and the light factorisation of the
// levels only brings a sum over a common denominator. exp alone merges
// them, through the combination of exponentials.
TEST_F(EqualTerms, OtherFunctionsMergeWhereTheLevelsBringTheArgumentsTogether)
{
    struct Function
    {
        const char* name;
        std::function<SymScalar(const SymScalar&)> apply;
    };
    const std::vector<Function> functions{
        {"sqrt", [](const SymScalar& a) { return Sqrt(a); }},
        {"cbrt", [](const SymScalar& a) { return Pow(a, SymScalar(1) / SymScalar(3)); }},
        {"tan", [](const SymScalar& a) { return Tan(a); }},
        {"exp", [](const SymScalar& a) { return Exp(a); }},
        {"log", [](const SymScalar& a) { return Log(a); }},
        {"sinh", [](const SymScalar& a) { return Sinh(a); }},
        {"cosh", [](const SymScalar& a) { return Cosh(a); }},
        {"tanh", [](const SymScalar& a) { return Tanh(a); }},
    };
    // Levels 0 to 4, each on the result of the one before.
    const auto evaluated = [](const SymScalar& e) {
        SymScalar s = e;
        for (int level = 0; level <= 4; ++level)
            s = SimplifyAtLevel(s, false, level);
        return s;
    };
    const std::vector<SymScalar> vars{x, y, z};
    for (const Angles& angles : Table()) {
        const std::string name = angles.name;
        const bool numericMultiple = name == "2(x-y) and 2x-2y" || name == "-2(x-y) and 2y-2x";
        for (const Function& f : functions) {
            const bool merges = !numericMultiple || std::string(f.name) == "exp";
            const SymScalar difference = f.apply(angles.multiple) - f.apply(angles.expanded);
            const SymScalar r = evaluated(difference);
            EXPECT_EQ(Text(r) == "0", merges) << name << ", " << f.name << ": " << Text(r);
            if (!merges) {
                EXPECT_TRUE(SameFunction(r, difference, vars)) << name << ", " << f.name;
            }
        }
    }
}
