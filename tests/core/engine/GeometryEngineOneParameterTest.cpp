// A figure that one distance over-determines until a point keeps one
// freedom: A, B and C with |AB| given and AC in a given direction; P a third
// of the way from A to C and Q half way from B to C. |PQ| ties P and Q,
// which both follow C, so the planner can only place them with |PQ| set
// aside and C left to slide along its line.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "expr/core/SymScalar.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

double Length(const gobject_ptr& a, const gobject_ptr& b)
{
    return s_vector::Distance(a->as_point(), b->as_point()).x;
}

struct Figure
{
    gobject_ptr a, b, c, p, q, ab, ac;
};

Figure Build(GeometryEngine& engine)
{
    Figure f;
    f.a = engine.AddPoint(SymScalar(0), SymScalar(0));
    f.b = engine.AddPoint(SymScalar(4), SymScalar(0));
    f.c = engine.AddPoint(SymScalar(1), SymScalar(3));
    f.ab = engine.AddSegment(f.a, f.b, false);
    f.ac = engine.AddSegment(f.a, f.c, false);
    const gobject_ptr bc = engine.AddSegment(f.b, f.c, false);
    f.p = engine.AddPoint(SymScalar(SCReal(1.0 / 3)), SymScalar(1));
    f.q = engine.AddPoint(SymScalar(SCReal(2.5)), SymScalar(SCReal(1.5)));
    EXPECT_TRUE(engine.AddDistance(f.a, f.b, Var(L"a", 4)));
    EXPECT_TRUE(engine.AddDirection(f.ac, Var(L"\u03c6", std::atan2(3.0, 1.0)), false));
    EXPECT_TRUE(engine.AddPointProportionality(f.p, f.ac, SymScalar(SCReal(1.0 / 3))));
    EXPECT_TRUE(engine.AddPointProportionality(f.q, bc, SymScalar(SCReal(0.5))));
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    return f;
}

} // namespace

// The figure keeps the distance as drawn; moving C is tried in the document
// tests, where a value changes as a person changes it.
TEST(GeometryEngineOneParameter, ADistanceThatAFreePointCanMeetIsPlannedWithThatPoint)
{
    GeometryEngine engine;
    const Figure f = Build(engine);
    const double drawn = Length(f.p, f.q);
    ASSERT_TRUE(engine.AddDistance(f.p, f.q, Var(L"d", drawn)));
    ASSERT_EQ(engine.ResolveConstraints(), 0) << "the figure is solved";
    EXPECT_TRUE(engine.has_cluster());
    EXPECT_FALSE(engine.TestPlan());
    EXPECT_NEAR(Length(f.p, f.q), drawn, 1e-9);
    EXPECT_NEAR(Length(f.a, f.b), 4, 1e-9);
}

// With |AC| and the direction of AB given as well, nothing but the whole
// figure can move: the distance over-determines it and the planner says so.
TEST(GeometryEngineOneParameter, WithoutAFreedomTheDistanceStillOverDetermines)
{
    GeometryEngine engine;
    const Figure f = Build(engine);
    ASSERT_TRUE(engine.AddDistance(f.a, f.c, Var(L"b", Length(f.a, f.c))));
    ASSERT_TRUE(engine.AddDirection(f.ab, Var(L"\u03c8", 0), false));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    ASSERT_TRUE(engine.AddDistance(f.p, f.q, Var(L"d", Length(f.p, f.q))));
    EXPECT_TRUE(engine.TestPlan()) << "some object is left unplaced";
    EXPECT_FALSE(engine.has_cluster());
}

// The exact run keeps the roots of |PQ|² = d² in C's parameter for the next
// run. |PQ|² is a quadratic in |AC| with a root on each side of A: with C
// carried over to the far side, the search lands on the other root, and the
// formulas behind C must follow it there rather than keep the root the last
// run used.
TEST(GeometryEngineOneParameter, TheExactRootFollowsTheSearchToTheOtherRoot)
{
    GeometryEngine engine;
    const Figure f = Build(engine);
    const double drawn = Length(f.p, f.q);
    ASSERT_TRUE(engine.AddDistance(f.p, f.q, Var(L"d", drawn)));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    ASSERT_TRUE(engine.has_cluster());
    // Where the formula of |AC| stands at the variables' values, and whether
    // it holds d.
    const auto exact_side = [&](bool& holds_d) {
        SymScalar side = engine.MeasureDistance(f.a, f.c);
        side.Reevaluate();
        holds_d = side.Contains(Var(L"d", drawn), true);
        return side.GetValue().x;
    };
    bool holds_d = false;
    EXPECT_NEAR(exact_side(holds_d), Length(f.a, f.c), 1e-9);
    ASSERT_TRUE(holds_d) << "|AC| is a formula in d";
    const double near_root = Length(f.a, f.c);

    // The same d, C carried through A to (-3, -9): the nearer root is there.
    f.c->translate_by(s_point(-3, -9) - f.c->as_point());
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(Length(f.p, f.q), drawn, 1e-9);
    const double far_root = Length(f.a, f.c);
    ASSERT_GT(far_root, near_root + 1) << "C stays at the other root the search found";
    EXPECT_NEAR(exact_side(holds_d), far_root, 1e-9) << "the formula of |AC| is the other root's";
    EXPECT_TRUE(holds_d);

    // A new d on that side, and back: each run's formula is its own root.
    VariableValueArray values;
    engine.GetVariableEngine().GetVariables(values);
    int d = -1;
    for (int i = 0; i < values.Count(); ++i)
        if (values.ValueAt(i).GetText(0) == L"d")
            d = i;
    ASSERT_GE(d, 0);
    for (const double factor : {1.02, 1.0}) {
        values.SetValueAt(d, SCReal(drawn * factor));
        engine.SetVariableValues(values);
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        EXPECT_NEAR(Length(f.p, f.q), drawn * factor, 1e-9);
        EXPECT_NEAR(exact_side(holds_d), Length(f.a, f.c), 1e-9) << "d = " << drawn * factor;
        EXPECT_GT(Length(f.a, f.c), near_root + 1) << "C stays on its side";
    }
}

// R hangs at a given distance from Q, which the plan builds behind C: R is
// placed on its circle about Q from where it stands. The search tries C at
// many places before it settles, and R must not be carried along the circle
// by those trials: a solved figure solved again, planned anew as an opened
// file is, leaves R where it stood.
TEST(GeometryEngineOneParameter, APointBuiltBehindTheSlidingPointStaysWhereTheSolvedFigureLeftIt)
{
    GeometryEngine engine;
    const Figure f = Build(engine);
    ASSERT_TRUE(engine.AddDistance(f.p, f.q, Var(L"d", Length(f.p, f.q))));
    const gobject_ptr r = engine.AddPoint(SymScalar(SCReal(-2.0)), SymScalar(SCReal(1.0)));
    const double hang = Length(f.q, r);
    ASSERT_TRUE(engine.AddDistance(f.q, r, Var(L"e", hang)));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    ASSERT_TRUE(engine.has_cluster());
    const s_point solved = r->as_point();
    for (const bool keepPlan : {false, true, false}) {
        ASSERT_EQ(engine.ResolveConstraints(keepPlan), 0);
        EXPECT_NEAR(Length(f.q, r), hang, 1e-9);
        EXPECT_NEAR(r->as_point().x.x, solved.x.x, 1e-12) << "R walked along its circle, keepPlan " << keepPlan;
        EXPECT_NEAR(r->as_point().y.x, solved.y.x, 1e-12) << "R walked along its circle, keepPlan " << keepPlan;
    }
}

// L is held at an angle to BC and nothing else places it: the plan builds it
// behind C turned about where it crosses BC, its offset kept from where it
// stands. As the search tries C at many places, BC and that crossing move
// with it, and L must not be carried off by those trials either: a solved
// figure solved again leaves L where it stood.
TEST(GeometryEngineOneParameter, ALineBuiltBehindTheSlidingPointStaysWhereTheSolvedFigureLeftIt)
{
    GeometryEngine engine;
    const Figure f = Build(engine);
    ASSERT_TRUE(engine.AddDistance(f.p, f.q, Var(L"d", Length(f.p, f.q))));
    const gobject_ptr bc = engine.AddSegment(f.b, f.c, false);
    const gobject_ptr l = engine.AddLine(SymScalar(1), SymScalar(2), SymScalar(-3), false);
    ASSERT_TRUE(engine.AddAngle(l, bc, Var(L"\u03b1", 1.0), 1, 1, false));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    ASSERT_TRUE(engine.has_cluster());
    const auto unit = [&l] {
        s_line line = l->as_line();
        line.Normalize();
        return line;
    };
    const s_line solved = unit();
    for (const bool keepPlan : {false, true, false}) {
        ASSERT_EQ(engine.ResolveConstraints(keepPlan), 0);
        const s_line now = unit();
        EXPECT_NEAR(now.GetVector().x.x, solved.GetVector().x.x, 1e-12) << "L turned, keepPlan " << keepPlan;
        EXPECT_NEAR(now.GetVector().y.x, solved.GetVector().y.x, 1e-12) << "L turned, keepPlan " << keepPlan;
        EXPECT_NEAR(now.c.x, solved.c.x, 1e-12) << "L slid off its place, keepPlan " << keepPlan;
    }
}
