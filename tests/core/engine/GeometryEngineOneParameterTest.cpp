// A figure that one distance over-determines until a point keeps one
// freedom: A, B and C with |AB| given and AC in a given direction; P a third
// of the way from A to C and Q half way from B to C. |PQ| ties P and Q,
// which both follow C, so the planner can only place them with |PQ| set
// aside and C left to slide along its line.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GeometryEngine.h"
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
