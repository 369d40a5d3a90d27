/*
 * Checks geometric objects that carry two descriptions side by side: plain numbers for the current
 * position and symbolic formulas for the exact one. The tests store formulas in bare symbolic
 * parts, then in points, lines, segments and vectors, and see that numeric moves and symbolic
 * transforms keep both sides in step. They also check which construction an object makes for
 * itself, and that a symbolic construction shell acts like its numeric base. Objects share a
 * formulas object, which in turn points to a context, so both must outlive the objects in a test.
 */
#include "engine/construct/construct_l_d.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gincidence.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymConstructLD.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymNullPointConstruction.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"
#include "geom/SymTransform.h"

#include "geom/GeomTestSupport.h"

namespace {

struct Formulas
{
    // Must stay declared before formulas, which takes its address; members are destroyed in
    // reverse order, so the context also goes last.
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
};

} // namespace

TEST(SymBasicGeomObj, StoresAndReadsShareNodes)
{
    const SymScalar u(L"u", SCReal(1));
    const SymScalar v(L"v", SCReal(2));
    SymGCirc part(nullptr, SymBasicGeomObj::kPoint);
    part.SetSymbolicPoint(SymPoint(u, v));
    const SymPoint p = part.SymbolicPoint();
    EXPECT_EQ(p.GetX().GetNode(), u.GetNode());
    EXPECT_EQ(p.GetY().GetNode(), v.GetNode());
    // Storing a point leaves the scalar slot at an integer zero node, so it can be read without
    // having been set.
    EXPECT_TRUE(part.SymbolicScalar().IsZero());
    EXPECT_EQ(part.SymbolicScalar().GetNode()->Kind(), RValue::kInteger);

    // A copy shares the nodes; a later store into one leaves the other.
    SymGCirc copy(part);
    // Self-assignment must keep the shared nodes; the swapped store that follows then changes the
    // copy alone.
    copy = copy;
    copy.SetSymbolicPoint(SymPoint(v, u));
    EXPECT_EQ(part.SymbolicPoint().GetX().GetNode(), u.GetNode());
    EXPECT_EQ(copy.SymbolicPoint().GetX().GetNode(), v.GetNode());
}

TEST(SymBasicGeomObj, CircleMeasuresAndTransforms)
{
    SymGCirc circle(nullptr, SymBasicGeomObj::kCircle);
    circle.SetSymbolicCircle(SymCircle(SymScalar(1), SymScalar(2), SymScalar(3)));
    EXPECT_TRUE(NearValue(circle.SymbolicArea().GetValue(), 9 * M_PI));
    EXPECT_TRUE(NearValue(circle.SymbolicCircumference().GetValue(), 6 * M_PI));
    // Pi must remain a symbol inside the area: a rounded 28.27 would pass the numeric check above
    // but fail here.
    EXPECT_TRUE(circle.SymbolicArea().Contains(Pi(), true));

    // A line stored into another with mode -1 has its coefficients negated.
    SymGBasicLine line(nullptr);
    line.SetSymbolicLine(SymLine(SymScalar(1), SymScalar(2), SymScalar(3)));
    SymGBasicLine target(nullptr);
    line.StoreTransformedInto(target, SymTransform(), false, -1);
    const SymLine negated = target.SymbolicLine();
    EXPECT_TRUE(NearValue(negated.GetA().GetValue(), -1));
    EXPECT_TRUE(NearValue(negated.GetB().GetValue(), -2));
    EXPECT_TRUE(NearValue(negated.GetConstant().GetValue(), -3));
    // Mode 0 keeps the signs, so the constant in target goes from -3 back to 3. The next check
    // relies on that 3 to show that nothing was written.
    line.StoreTransformedInto(target, SymTransform(), false, 0);
    EXPECT_TRUE(NearValue(target.SymbolicLine().GetConstant().GetValue(), 3));

    // A part that never stored a kind is left by transforms.
    SymBasicGeomObj none(nullptr, SymBasicGeomObj::kNone);
    none.StoreTransformedInto(target, SymTransform(), false, 0);
    EXPECT_TRUE(NearValue(target.SymbolicLine().GetConstant().GetValue(), 3));
}

TEST(SymGPoint, FreePointMovesItsParametersNotItsFormulas)
{
    Formulas f;
    const SymScalar u(L"u", SCReal(1));
    const SymScalar v(L"v", SCReal(2));
    RefCountPtr<SymGPoint> p(new SymGPoint(&f.formulas, SymPoint(u, v)));
    EXPECT_TRUE(NearPoint(p->as_point(), 1, 2));
    // The move goes into the numbers held by u and v: 1 + 1 = 2 and 2 + 2 = 4. The formulas keep
    // the same nodes, so reevaluating x gives the moved position.
    p->translate_by(s_vector(1, 2));
    EXPECT_TRUE(NearPoint(p->as_point(), 2, 4));
    EXPECT_EQ(p->SymbolicPoint().GetX().GetNode(), u.GetNode());
    SymScalar x = p->SymbolicPoint().GetX();
    x.Reevaluate();
    EXPECT_TRUE(NearValue(x.GetValue(), 2));
    EXPECT_TRUE(NearValue(p->SymbolicPoint().GetY().GetValue(), 4));
}

TEST(SymGPoint, PinnedHeldAndFree)
{
    Formulas f;
    struct Case
    {
        bool pinned, held, numbers;
        bool isPinned;
        bool nullPoint; // SymNullPointConstruction rather than null_construction
    };
    // The pinned placement counts only when the coordinates are plain numbers: the second case
    // sets it on a point with variables and is_pinned stays false. The held point, though also
    // given by numbers, is not pinned and gets the symbolic construction.
    for (const Case& c : {Case{true, false, true, true, false}, Case{true, false, false, false, false},
                          Case{false, true, true, false, true}}) {
        const SymPoint at = c.numbers ? SymPoint(SymScalar(1), SymScalar(2))
                                      : SymPoint(SymScalar(L"u", SCReal(1)), SymScalar(L"v", SCReal(2)));
        RefCountPtr<SymGPoint> p(new SymGPoint(&f.formulas, at));
        p->set_placement(gobject::kPinned, c.pinned);
        p->set_placement(gobject::kHeld, c.held);
        EXPECT_EQ(p->is_pinned(), c.isPinned);
        p->set_counter(2);
        std::unique_ptr<construction> k;
        ASSERT_TRUE(p->make_construction(k, true));
        EXPECT_EQ(dynamic_cast<SymNullPointConstruction*>(k.get()) != nullptr, c.nullPoint);
        // Holds in all three cases, so a SymNullPointConstruction is also a null_construction and
        // the cast above is what tells them apart.
        EXPECT_NE(dynamic_cast<null_construction*>(k.get()), nullptr);
    }
    RefCountPtr<SymGPoint> free(new SymGPoint(&f.formulas, SymPoint(SymScalar(0), SymScalar(0))));
    // With neither placement set and a counter of 0, a point given by numbers still gets the
    // symbolic construction.
    free->set_counter(0);
    std::unique_ptr<construction> k;
    ASSERT_TRUE(free->make_construction(k, true));
    EXPECT_NE(dynamic_cast<SymNullPointConstruction*>(k.get()), nullptr);
}

TEST(SymGLine, BasePointAndPointAt)
{
    Formulas f;
    // The line y = 3. Parameter 0 gives its base point (0, 3), the foot of the perpendicular from
    // the origin, and parameter 2 lies two units along (1, 0), at (2, 3).
    RefCountPtr<SymGLine> l(new SymGLine(&f.formulas, SymLine(SymScalar(0), SymScalar(1), SymScalar(-3))));
    EXPECT_TRUE(NearPoint(l->PointAt(SymScalar(0)).ToNumericPoint(), 0, 3));
    EXPECT_TRUE(NearPoint(l->PointAt(SymScalar(2)).ToNumericPoint(), 2, 3));
    EXPECT_TRUE(SameLine(l->as_line(), 0, 1, -3));
}

TEST(SymConstructionShells, LineAtTwoDistancesBehavesLikeItsNumericBase)
{
    Formulas f;
    gobject_ptr a(new gbasic_circle(s_circle(0, 0, 1)));
    gobject_ptr b(new gbasic_circle(s_circle(2, 0, 2)));
    // The centres are 2 apart. With radius 2 the circles cross, as 2 - 1 < 2 < 2 + 1, and have
    // common tangents; with radius 4 the first lies strictly inside the second, as 2 + 1 < 4, and
    // there are none. The shell must agree with the numeric class both ways.
    for (double rb : {2.0, 4.0}) {
        b = new gbasic_circle(s_circle(2, 0, rb));
        RefCountPtr<SymGLine> exact(
            new SymGLine(&f.formulas, SymLine(SymScalar(0), SymScalar(1), SymScalar(-3))));
        // Starts from the same line as exact but has its own edges, so constructing one line
        // cannot move the other before they are compared.
        RefCountPtr<gline> plain(new gline(s_line(0, 1, -3)));
        edge_ptr ea(new gtangency(a.Get(), exact.Get()));
        edge_ptr eb(new gtangency(b.Get(), exact.Get()));
        edge_ptr pa(new gtangency(a.Get(), plain.Get()));
        edge_ptr pb(new gtangency(b.Get(), plain.Get()));
        SymConstructLDD shell(&f.formulas, exact.Get(), ea.Get(), eb.Get());
        construct_l_d_d numeric(plain.Get(), pa.Get(), pb.Get());
        EXPECT_EQ(shell.GetFormulas(), &f.formulas);
        EXPECT_EQ(shell.solution_exists(), numeric.solution_exists());
        // Refresh comes before construct on both sides, so the branches are compared while the
        // lines still stand at y = 3.
        shell.refresh();
        numeric.refresh();
        EXPECT_EQ(shell.branch(), numeric.branch());
        shell.construct();
        numeric.construct();
        EXPECT_EQ(shell.is_valid(), numeric.is_valid());
        EXPECT_TRUE(exact->current().equals(plain->current()));
        // Constructing through the shell does not set this state, even when the numeric line has
        // been placed.
        EXPECT_FALSE(exact->has_state(gobject::kExactDone));
    }
}

TEST(SymGSegment, ExactLineAndPointsBetweenItsEnds)
{
    Formulas f;
    RefCountPtr<SymGPoint> a(new SymGPoint(&f.formulas, SymPoint(SymScalar(0), SymScalar(0))));
    RefCountPtr<SymGPoint> b(new SymGPoint(&f.formulas, SymPoint(SymScalar(2), SymScalar(0))));
    RefCountPtr<SymGSegment> s(new SymGSegment(&f.formulas, a.Get(), b.Get()));
    EXPECT_TRUE(SameLine(s->SymbolicLine().ToNumeric(), 0, 1, 0));
    // The parameter is a fraction of the way from the first end to the second, not a length: 1/2
    // gives (1, 0) and 1 gives the end (2, 0), although the segment is 2 long.
    EXPECT_TRUE(NearPoint(s->PointAt(SymScalar(1) / SymScalar(2)).ToNumericPoint(), 1, 0));
    EXPECT_TRUE(NearPoint(s->PointAt(SymScalar(1)).ToNumericPoint(), 2, 0));

    RefCountPtr<SymGVector> v(new SymGVector(&f.formulas, a.Get(), b.Get()));
    EXPECT_TRUE(NearPoint(v->ExactVector().ToNumeric(), 2, 0));
    s->set_counter(0);
    std::unique_ptr<construction> k;
    ASSERT_TRUE(s->make_construction(k, true));
    // A segment falls back to the line version of the null construction, not the point version.
    EXPECT_NE(dynamic_cast<SymNullLineConstruction*>(k.get()), nullptr);
}

TEST(SymGPoint, SymbolicTransformMovesBothSides)
{
    Formulas f;
    RefCountPtr<SymGPoint> p(new SymGPoint(&f.formulas, SymPoint(SymScalar(1), SymScalar(2))));
    const SymVector e1(SymScalar(1), SymScalar(0));
    const SymVector e2(SymScalar(0), SymScalar(1));
    // The first three vectors send (1, 2) to (1 + 3, 2 - 1) = (4, 1); the last three describe the
    // opposite shift and must be kept matching if the first change.
    const SymTransform shift(e1, e2, SymVector(SymScalar(3), SymScalar(-1)), e1, e2,
                             SymVector(SymScalar(-3), SymScalar(1)));
    p->transform_symbolic(shift);
    EXPECT_TRUE(NearPoint(p->as_point(), 4, 1));
    EXPECT_TRUE(NearPoint(p->SymbolicPoint().ToNumericPoint(), 4, 1));
}
