// Exact steps of the constructions that build points and lines directly
// from given points, equations and free parameters.
#include <gtest/gtest.h>

#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymConstructLEquation.h"
#include "engine/symbolic/SymConstructMidpoint.h"
#include "engine/symbolic/SymConstructPerpendicularBisector.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymLineEquation.h"
#include "expr/core/RValue.h"
#include "support/SymValueTestSupport.h"

namespace {

// The name stays in the expression, so a test can look for it in a result, while the value gives
// the number to compare against.
SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// The cast to a reference throws std::bad_cast for an object without an exact side, so a wrong
// object fails the test instead of yielding a null pointer.
const SymBasicGeomObj& Part(const gobject_ptr& object)
{
    return dynamic_cast<const SymBasicGeomObj&>(*object);
}

// A ratio of one half, as value and as number.
class half_ratio : public vertex, public SymEdge
{
public:
    // One stored value serves both the numeric and the exact reading, so the two cannot disagree.
    // Any ratio may be passed, and the proportional point test also uses 1.
    explicit half_ratio(const SymScalar& value) : value_(value) {}
    SCReal numeric_value() const override { return value_.GetValue(); }
    SymScalar Value() const override { return value_; }

private:
    SymScalar value_;
};

struct Points
{
    GeometryEngine engine;
    // Initialised from engine, so it has to stay declared after it.
    SymConstructionFormulas* formulas = engine.GetFormulas();

    // Places the point at the current values of its exact coordinates: with x = Var(L"s", 2) it is
    // drawn at 2 while the exact x stays s.
    gobject_ptr Point(const SymScalar& x, const SymScalar& y)
    {
        gobject_ptr p(new SymGPoint(formulas, SymPoint(x, y)));
        static_cast<SymGPoint&>(*p).set_position(s_point(x.GetValue(), y.GetValue()));
        return p;
    }
    // The cast is unchecked, so pass only objects made by Point. The result is a bare pointer, and
    // the caller's gobject_ptr has to keep the object alive.
    gbasic_geomobj* Target(const gobject_ptr& p) { return static_cast<SymGPoint*>(p.Get()); }
};

} // namespace

TEST(SymConstructPointsAndLines, FreeLineTakesTheSameParameterNamesRunAfterRun)
{
    GeometryEngine engine;
    const gobject_ptr line = engine.AddLine(Real(1), Real(1), Real(-2), false);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    ASSERT_TRUE(line->has_state(gobject::kExactDone));
    const SymLine first = Part(line).SymbolicLine();
    // Nothing changes between the two runs, so differing texts could only come from the naming.
    // The single stored edge expected at the end also shows that this run adds no duplicate.
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const SymLine second = Part(line).SymbolicLine();
    EXPECT_EQ(first.GetA().GetText(15), second.GetA().GetText(15));
    EXPECT_EQ(first.GetConstant().GetText(15), second.GetConstant().GetText(15));
    EXPECT_EQ(second.GetConstant().GetNode()->Kind(), RValue::kVariable);
    // Valued at the drawn line: x + y - 2 = 0 normalised.
    EXPECT_NEAR(Fresh(second.GetConstant()), -std::sqrt(2.0), 1e-12);
    // The normal (1, 1) has length sqrt(2), so A is 1 / sqrt(2) = sqrt(0.5) and the constant is -2
    // / sqrt(2) = -sqrt(2).
    EXPECT_NEAR(Fresh(second.GetA()), std::sqrt(0.5), 1e-12);
    // The free line's equation is kept for later measurements.
    EXPECT_EQ(engine.GetContext().Notifier().StoredEdges().GetCount(), 1);
}

TEST(SymConstructPointsAndLines, EquationAgainstTheDrawnNormalIsNegated)
{
    GeometryEngine engine;
    // With the value 0, p does not affect the numeric normal, yet it stays visible in the exact
    // coefficient.
    const SymScalar p = Var(L"p", 0);
    // Drawn with normal (0, -1); the equation p x + y - 2 = 0 has (0, 1).
    gobject_ptr line(new SymGLine(engine.GetFormulas(), SymLine(Real(0), Real(-1), Real(2))));
    edge_ptr equation(new SymLineEquation(line.Get(), SymLine(p, Real(1), Real(-2)), Real(0), false));
    SymConstructLEquation c(engine.GetFormulas(), static_cast<gline*>(static_cast<SymGLine*>(line.Get())),
                            equation.Get());
    c.refresh();
    c.construct();
    // The normals (0, 1) and (0, -1) have the product -1, so all three coefficients change sign:
    // (p, 1, -2) becomes (-p, -1, 2), which is the same line with its normal reversed.
    ASSERT_TRUE(c.flip());
    const s_line numeric = line->as_line();
    EXPECT_DOUBLE_EQ(numeric.n.y.x, -1.0);
    EXPECT_DOUBLE_EQ(numeric.c.x, 2.0);
    const SymLine exact = Part(line).SymbolicLine();
    EXPECT_DOUBLE_EQ(Fresh(exact.GetB()), -1.0);
    EXPECT_DOUBLE_EQ(Fresh(exact.GetConstant()), 2.0);
    // The value of A is 0 with or without p, so only this check shows that the expression was
    // stored and not its number.
    EXPECT_TRUE(exact.GetA().Contains(p));
    EXPECT_TRUE(line->has_state(gobject::kExactDone));
}

TEST(SymConstructPointsAndLines, MidpointsAndProportionalPoints)
{
    Points f;
    const SymScalar s = Var(L"s", 2);
    const gobject_ptr a = f.Point(Var(L"u", 0), Real(0));
    const gobject_ptr b = f.Point(s, Real(0));
    const gobject_ptr target = f.Point(Real(9), Real(9));

    // Mode 0: a is the midpoint, the target the far end.
    SymConstructMidpoint far(f.formulas, a.Get(), b.Get(), f.Target(target), false);
    far.construct();
    // With a halfway between b and the target, the target is 2a - b, here 2 * 0 - 2 = -2.
    EXPECT_TRUE(AtPoint(Part(target).SymbolicPoint(), -2, 0));
    EXPECT_TRUE(Part(target).SymbolicPoint().GetX().Contains(s));

    // r = 1/2 between a and b: (1 - 1/2) a + (1/2) b.
    const SymScalar half = SymScalar(1) / SymScalar(2);
    gobject_ptr ratio(new half_ratio(half));
    // Writes to the same target as the midpoint step, so the old x of -2 has to be replaced by 0.5
    // * 0 + 0.5 * 2 = 1.
    SymConstructProportionalpoint between(f.formulas, a.Get(), b.Get(), f.Target(target), ratio.Get(),
                                          construct_proportional_point::kTargetR);
    between.construct();
    const SymScalar x = Part(target).SymbolicPoint().GetX();
    EXPECT_DOUBLE_EQ(Fresh(x), 1.0);
    // The form is checked as well as the value: a sum whose first term starts with the factor 1 -
    // r.
    ASSERT_EQ(x.GetNode()->Kind(), RValue::kSum);
    EXPECT_EQ(x.GetNode()->GetFirstOperand().GetNode()->GetFirstOperand().GetText(15),
              (SymScalar(1) - half).GetText(15));
    EXPECT_TRUE(target->has_state(gobject::kExactDone));

    // r = 1 with the target at the first end cannot be built: nothing is
    // stored and the exact value is not marked current.
    target->set_state(gobject::kExactDone, false);
    gobject_ptr one(new half_ratio(SymScalar(1)));
    // The roles change here: a is now the point to find and the former target divides the segment.
    // Solving t = (1 - r) a + r b for a divides by 1 - r, which is 0 for r = 1.
    SymConstructProportionalpoint none(f.formulas, target.Get(), b.Get(), f.Target(a), one.Get(),
                                       construct_proportional_point::kTargetA);
    none.construct();
    EXPECT_FALSE(a->has_state(gobject::kExactDone));
    EXPECT_TRUE(AtPoint(Part(a).SymbolicPoint(), 0, 0));
    EXPECT_FALSE(none.is_valid());
}

TEST(SymConstructPointsAndLines, SwappedPerpendicularBisectorsAreNegated)
{
    Points f;
    const gobject_ptr a = f.Point(Real(0), Real(0));
    const gobject_ptr b = f.Point(Real(2), Real(4));
    // No engine run resolves these points, so their valid state is set by hand.
    a->set_state(gobject::kValid);
    b->set_state(gobject::kValid);
    gobject_ptr l1(new SymGLine(f.formulas, SymLine()));
    gobject_ptr l2(new SymGLine(f.formulas, SymLine()));
    SymConstructPerpendicularBisector ab(f.formulas, a.Get(), b.Get(), static_cast<SymGLine*>(l1.Get()));
    SymConstructPerpendicularBisector ba(f.formulas, b.Get(), a.Get(), static_cast<SymGLine*>(l2.Get()));
    ab.construct();
    ba.construct();
    const SymLine first = Part(l1).SymbolicLine();
    const SymLine second = Part(l2).SymbolicLine();
    // The normal b - a keeps its full length. Through the midpoint (1, 2) the constant is -(2 * 1
    // + 4 * 2) = -10, and with the points swapped it is 10.
    EXPECT_TRUE(AtPoint(first.GetNormal(), 2, 4));
    EXPECT_DOUBLE_EQ(Fresh(first.GetA()), -Fresh(second.GetA()));
    EXPECT_DOUBLE_EQ(Fresh(first.GetB()), -Fresh(second.GetB()));
    EXPECT_DOUBLE_EQ(Fresh(first.GetConstant()), -Fresh(second.GetConstant()));
    EXPECT_TRUE(l1->has_state(gobject::kExactDone));
}

// Through two points that meet the perpendicular bisector keeps the
// direction it was drawn with, as the numeric step keeps it, whichever way
// that runs: the exact line turns about the point with a new angle, where
// the normal b - a would be zero.
TEST(SymConstructPointsAndLines, PerpendicularBisectorOfPointsThatMeetKeepsItsDrawnDirection)
{
    // Unit normals, one inside each quadrant and two along the axes, so an angle recovered from
    // its sine or its cosine alone would fail for some of them.
    const double normals[][2] = {{0.6, 0.8}, {-0.8, 0.6}, {-0.6, -0.8}, {0.8, -0.6}, {0, 1}, {-1, 0}};
    for (const auto& n : normals) {
        // A new engine for each normal, so the count of angle parameters at the end of the loop
        // starts from nothing.
        Points f;
        const gobject_ptr a = f.Point(Real(2), Real(1));
        const gobject_ptr b = f.Point(Real(2), Real(1));
        a->set_state(gobject::kValid);
        b->set_state(gobject::kValid);
        // The constant puts the drawn line through (2, 1): for (0.6, 0.8) it is -(1.2 + 0.8) = -2.
        gobject_ptr line(new SymGLine(f.formulas, SymLine(Real(n[0]), Real(n[1]), Real(-(2 * n[0] + n[1])))));
        SymConstructPerpendicularBisector bisector(f.formulas, a.Get(), b.Get(),
                                                   static_cast<SymGLine*>(line.Get()));
        bisector.construct();
        ASSERT_TRUE(line->has_state(gobject::kExactDone));
        const SymLine exact = Part(line).SymbolicLine();
        const double ea = Fresh(exact.GetA()), eb = Fresh(exact.GetB());
        EXPECT_NEAR(ea, n[0], 1e-12) << "drawn normal (" << n[0] << ", " << n[1] << ")";
        EXPECT_NEAR(eb, n[1], 1e-12) << "drawn normal (" << n[0] << ", " << n[1] << ")";
        // Puts (2, 1) into the exact equation: the line may turn about the common point but must
        // not leave it.
        EXPECT_NEAR(2 * ea + eb + Fresh(exact.GetConstant()), 0, 1e-12);
        EXPECT_EQ(f.engine.GetContext().AngleParameters().GetCount(), 1);
    }
}
