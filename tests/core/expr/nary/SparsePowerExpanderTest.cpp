#include "expr/nary/SparsePowerExpander.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expr/core/AlgebraException.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/names/SCName.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/numbers/RVRational.h"
#include "expr/operators/PowerRValue.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

SymScalar Rational(int p, int q)
{
    return SymScalar(new RVRational(static_cast<std::int16_t>(p), static_cast<std::int16_t>(q)));
}

SymScalar SumOf(std::initializer_list<SymScalar> terms)
{
    SymScalarList list;
    for (const SymScalar& s : terms)
        list.Append(s);
    return SymScalar(new SumRValue(list));
}

// The product multiplied out one factor at a time, as the power did before
// the sparse form: each step distributes, sorts and collects.
SymScalar StepByStep(const SymScalar& base, int n)
{
    if (n == 0)
        return SymScalar(1);
    SymScalar s = base;
    s.Rebuild();
    for (int i = 1; i < n; ++i) {
        const SymScalar partial = s;
        s = partial.GetNode()->MultiplyBy(base);
    }
    return s;
}

// The product of the factors multiplied out one operand at a time, as the
// product did before the sparse form.
SymScalar StepByStepProduct(const std::vector<SymScalar>& factors)
{
    SymScalar acc = factors.front();
    for (std::size_t i = 1; i < factors.size(); ++i) {
        const SymScalar left = acc;
        acc = left.GetNode()->MultiplyBy(factors[i]);
    }
    return acc;
}

SymScalar ProductOf(const std::vector<SymScalar>& factors)
{
    SymScalarList list;
    for (const SymScalar& s : factors)
        list.Append(s);
    return SymScalar(new ProductRValue(list));
}

SymScalar Expanded(const SymScalar& base, int n)
{
    const SymScalar power(new PowerRValue(base, SymScalar(n)));
    return power.GetNode()->ExpandNode();
}

} // namespace

// The power multiplied out through the sparse form gives the very terms, in
// the very order, that the step-by-step product gives, for every kind of base
// term the sparse form takes and for some it leaves to the product.
TEST(SparsePowerExpander, AgreesWithTheStepByStepProduct)
{
    const SymScalar x = Var(L"x", 0.7), y = Var(L"y", -1.3), z = Var(L"z", 2.1);
    const SymScalar u(new RVIntermediateVariable(SCName(std::wstring(L"u")), x * y));
    const std::vector<SymScalar> bases = {
        x + y + z + SymScalar(1),
        x - y,
        Rational(1, 2) * x + Rational(2, 3) * y - SymScalar(1),
        Sin(x) + x,
        Pow(x, SymScalar(2)) + SymScalar(2) * x * y + SymScalar(3),
        x * y - Rational(1, 3) * Pow(Cos(x), SymScalar(2)) + Pow(y, SymScalar(3)),
        Exp(z) - Log(y) * x + u,
        SymScalar(-1) - x - SymScalar(5) * z,
        SymScalar(1000003) * x + SymScalar(999983) * y, // coefficients beyond a machine word
        Fabs(x) + SymScalar(1),                         // left to the step-by-step product
        Sqrt(x) + y,                                    // left to the step-by-step product
        x + SymScalar(SCReal(0.5)),                     // left to the step-by-step product
    };
    const CanonicalComparison canonical;
    for (const SymScalar& b : bases) {
        SymScalar base = b.GetNode()->SimplifiedCopy();
        ASSERT_EQ(base.GetNode()->Kind(), RValue::kSum) << base.GetText(10);
        for (int n = 0; n <= 12; ++n) {
            const SymScalar expected = StepByStep(base, n);
            const SymScalar actual = Expanded(base, n);
            EXPECT_EQ(actual.GetText(12), expected.GetText(12)) << base.GetText(10) << " ^ " << n;
            EXPECT_EQ(canonical.Compare(*actual.GetNode(), *expected.GetNode()), kCompareEqual);
            const double e = expected.GetValue().x, a = actual.GetValue().x;
            EXPECT_NEAR(a, e, 1e-9 * (1 + std::fabs(e))) << base.GetText(10) << " ^ " << n;
            // The expansion is not simplified a second time; simplifying the
            // step-by-step product again must not change it either.
            EXPECT_EQ(actual.GetNode()->SimplifiedCopy().GetText(12),
                      expected.GetNode()->SimplifiedCopy().GetText(12));
        }
    }
    // A sum that was never simplified: like terms and numbers meet on the way.
    const SymScalar raw = SumOf({x, SymScalar(2), x, y, SymScalar(-2)});
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(Expanded(raw, n).GetText(12), StepByStep(raw, n).GetText(12)) << n;
}

// Bases whose exponents need more than one machine word (two bits for each
// of 25 to 40 atoms) take the wide form and still agree with the product.
TEST(SparsePowerExpander, ManyAtomsAgreeWithTheStepByStepProduct)
{
    struct Case
    {
        int atoms;
        int power;
    };
    const Case cases[] = {{33, 2}, {40, 2}, {25, 3}};
    for (const Case& c : cases) {
        SymScalar base(1);
        for (int i = 0; i < c.atoms; ++i) {
            const SymScalar angle = Var((L"t" + std::to_wstring(i)).c_str(), 0.1 * i);
            base = base + Rational(-(i % 7) - 1, 500) * (i % 2 == 0 ? Sin(angle) : Cos(angle));
        }
        base = base.GetNode()->SimplifiedCopy();
        const SymScalar expected = StepByStep(base, c.power);
        SymScalar actual;
        ASSERT_TRUE(SparsePowerExpander::Expand(*static_cast<const SumRValue*>(base.GetNode()),
                                                static_cast<std::uint16_t>(c.power), actual));
        EXPECT_EQ(actual.GetText(12), expected.GetText(12)) << c.atoms << " atoms ^ " << c.power;
        EXPECT_NEAR(actual.GetValue().x, expected.GetValue().x,
                    1e-9 * (1 + std::fabs(expected.GetValue().x)));
    }
}

TEST(SparsePowerExpander, StopsWhereAPartialPowerPassesTheTermLimit)
{
    // (x1 + ... + x10 + 1)^i has C(10 + i, 10) terms: 19448 for i = 7, 43758 for i = 8.
    SymScalar base(1);
    for (int i = 1; i <= 10; ++i)
        base = base + Var((L"x" + std::to_wstring(i)).c_str(), 0.1 * i);
    base = base.GetNode()->SimplifiedCopy();
    EXPECT_EQ(Expanded(base, 8).GetNode()->OperandCount(), 43758);
    EXPECT_THROW(Expanded(base, 9), AlgebraException);
    SymScalar power = Pow(base, SymScalar(8));
    EXPECT_THROW(power.Expand(), AlgebraException);
}

// A product of sums, or of one sum and plain factors, multiplied out through
// the sparse form gives the very terms, in the very order, that multiplying
// operand by operand gives, with plain factors and expanded powers of sums
// among the operands.
TEST(SparsePowerExpander, ProductsOfSumsAgreeWithTheStepByStepProduct)
{
    const SymScalar x = Var(L"x", 0.7), y = Var(L"y", -1.3), z = Var(L"z", 2.1);
    const SymScalar u(new RVIntermediateVariable(SCName(std::wstring(L"u")), x * y));
    const auto simplified = [](const SymScalar& s) { return s.GetNode()->SimplifiedCopy(); };
    const auto power = [&](const SymScalar& base, int n) { return Expanded(simplified(base), n); };
    const std::vector<std::vector<SymScalar>> products = {
        {x + y, x - y},
        {x + SymScalar(1), x - SymScalar(1), x + SymScalar(2)},
        {Rational(1, 2) * x - Rational(3, 4) * y, Rational(-2, 3) * y + z + Rational(1, 5)},
        {SymScalar(3), x + y, Rational(-1, 2), y - z},
        {x, Sin(x) + y, Cos(x) - Sin(x), Pow(y, SymScalar(2))},
        {power(x + y + z + SymScalar(1), 3), x - y + SymScalar(2)},
        {power(x - y + SymScalar(2), 4), power(x + y, 3), Sin(x) - SymScalar(1)},
        {Exp(z) - Log(y) * x + u, u - x, x * y + SymScalar(-7)},
        {SymScalar(1000003) * x + SymScalar(999983) * y, power(SymScalar(99991) * x - y, 3)},
        {x + y, x - y, -x + y, -x - y}, // terms cancel on the way
        {x, x + y},                     // one sum among plain factors
        {Rational(-3, 2), Sin(x) - y * z, Pow(y, SymScalar(2)), u},
        {Fabs(x) + SymScalar(1), x + y},                                // left to the step-by-step product
        {x + SymScalar(SCReal(0.5)), x - y},                            // left to the step-by-step product
        {Sqrt(x), x + y, x - y},                                        // left to the step-by-step product
        {Pow(x, SymScalar(-1)), x + Rational(1, 3) * y - SymScalar(1)}, // left to it as well
    };
    const std::size_t sparseRows = products.size() - 4;
    const CanonicalComparison canonical;
    for (std::size_t row = 0; row < products.size(); ++row) {
        std::vector<SymScalar> factors;
        for (const SymScalar& f : products[row])
            factors.push_back(simplified(f));
        const SymScalar expected = StepByStepProduct(factors);
        const SymScalar product = ProductOf(factors);
        const SymScalar actual = product.GetNode()->ExpandNode();
        const std::wstring name = product.GetText(10);
        SymScalar sparse;
        EXPECT_EQ(
            SparsePowerExpander::ExpandProduct(*static_cast<const ProductRValue*>(product.GetNode()), sparse),
            row < sparseRows)
            << name;
        EXPECT_EQ(actual.GetText(12), expected.GetText(12)) << name;
        EXPECT_EQ(canonical.Compare(*actual.GetNode(), *expected.GetNode()), kCompareEqual) << name;
        const double e = expected.GetValue().x, a = actual.GetValue().x;
        EXPECT_NEAR(a, e, 1e-9 * (1 + std::fabs(e))) << name;
        EXPECT_EQ(actual.GetNode()->SimplifiedCopy().GetText(12),
                  expected.GetNode()->SimplifiedCopy().GetText(12))
            << name;
    }
}

TEST(SparsePowerExpander, ProductStopsWhereAPartialProductPassesTheTermLimit)
{
    // (x1 + ... + x10 + 1)^4 has 1001 terms, its product with
    // (x1 + ... + x10 + 2)^3 19448 and with one more linear factor 43758.
    SymScalar a(1), b(2);
    for (int i = 1; i <= 10; ++i) {
        const SymScalar v = Var((L"x" + std::to_wstring(i)).c_str(), 0.1 * i);
        a = a + v;
        b = b + v;
    }
    const SymScalar a4 = Expanded(a.GetNode()->SimplifiedCopy(), 4);
    const SymScalar b3 = Expanded(b.GetNode()->SimplifiedCopy(), 3);
    const SymScalar a1 = a.GetNode()->SimplifiedCopy();
    ASSERT_EQ(a4.GetNode()->OperandCount(), 1001);
    // The whole product is not checked here: 43758 terms stop nowhere.
    const SymScalar big = ProductOf({a4, b3, a1}).GetNode()->ExpandNode();
    EXPECT_EQ(big.GetNode()->OperandCount(), 43758);
    // A partial product of 43758 terms stops the next step, where the step by
    // step product checks the sum it distributes. (Multiplying these out step
    // by step takes tens of seconds, so only the sparse side runs here.)
    EXPECT_THROW(ProductOf({a4, b3, a1, a1}).GetNode()->ExpandNode(), AlgebraException);
    // An operand over the limit stops the product wherever it stands.
    EXPECT_THROW(ProductOf({a1, a1, big}).GetNode()->ExpandNode(), AlgebraException);
    EXPECT_THROW(StepByStepProduct({a1, a1, big}), AlgebraException);
}
