/*
 * Checks relations that tie three members together, such as two points and their midpoint, and the
 * construction each one offers for the member still to be found. Peeled marks one member's edge as
 * processed and lowers the counter; the relation then picks a construction that places that member
 * from the other two. Running it moves the numeric position and, for points with formulas, the
 * exact value as well. The ratio and bisector tests also check what the relations hold from the
 * start: a shared ratio expression, or a line they create themselves.
 */
#include "engine/symbolic/SymGMidpoint.h"
#include "engine/graph/constraint_engine.h"
#include "engine/symbolic/SymConstructMidpoint.h"
#include "engine/symbolic/SymConstructPerpendicularBisector.h"
#include "engine/symbolic/SymConstructReflection.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPerpendicularBisector.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RValue.h"

#include "geom/GeomTestSupport.h"

#include <typeinfo>

namespace {

class SymRelations : public ::testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    SymGPoint* Point(double x, double y)
    {
        return Add(new SymGPoint(&formulas, SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)))));
    }
    // The construction the relation answers with one member's edge processed.
    static std::unique_ptr<construction> Peeled(grelation& r, int member)
    {
        // For a midpoint recount gives 6, and taking off 2 for the peeled edge leaves 4. The
        // processed flag tells the relation which member is wanted. It is cleared before returning
        // so that the next call can peel another member, while the counter stays lowered until the
        // next recount.
        r.recount();
        r.dependency(member)->set_state(gobject::kProcessed);
        r.add_to_counter(-2);
        std::unique_ptr<construction> c;
        EXPECT_TRUE(r.make_construction(c, true));
        r.dependency(member)->set_state(gobject::kProcessed, false);
        return c;
    }

    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
    constraint_engine engine;
};

} // namespace

TEST_F(SymRelations, MidpointPicksTheSymbolicConstructionForThePeeledMember)
{
    SymGPoint* a = Point(0, 0);
    SymGPoint* b = Point(2, 0);
    SymGPoint* m = Point(3, 3);
    // M starts away from the true midpoint (1, 0), so the constructions have something to move.
    auto* mid = Add(new SymGMidpoint(&formulas, a, b, m));
    mid->recount();
    std::unique_ptr<construction> c;
    // With no member peeled there is nothing to solve for, so the relation declines.
    EXPECT_FALSE(mid->make_construction(c, false)); // counter 6

    // B peeled first: B = 2M - A.
    c = Peeled(*mid, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(typeid(*c), typeid(SymConstructMidpoint));
    EXPECT_NE(dynamic_cast<SymConstruction*>(c.get())->GetFormulas(), nullptr);
    c->construct();
    EXPECT_TRUE(NearPoint(b->as_point(), 6, 6));
    // The exact side follows: B's formulas read 2M - A.
    EXPECT_TRUE(b->has_state(gobject::kExactDone));
    EXPECT_TRUE(NearValue(b->SymbolicPoint().GetX().GetValue(), 6));
    EXPECT_TRUE(NearValue(b->SymbolicPoint().GetY().GetValue(), 6));
    // Uses B as just moved: the midpoint of (0, 0) and (6, 6) is (3, 3).
    c = Peeled(*mid, 2);
    c->construct();
    EXPECT_TRUE(NearPoint(m->as_point(), 3, 3));
}

TEST_F(SymRelations, RatioEstimateIsTheParameterOfTheFoot)
{
    struct Case
    {
        double bx, by, px, py, ratio;
    };
    // The estimate is (P - A) . (B - A) / |B - A|^2. For B = (4, 0) and P = (2, 3) that is 8 / 16
    // = 0.5. When A and B nearly coincide the answer is 0 instead of a division by a tiny number.
    const Case cases[] = {
        {0, 0, 5, 5, 0},    // coincident A and B
        {4, 0, 1, 0, 0.25}, // a quarter of the way
        {4, 0, 6, 0, 1.5},  // beyond B
        {4, 0, 2, 3, 0.5},  // off the line: its foot
        {1e-5, 0, 0, 0, 0}, // |B - A|^2 below 1e-8
    };
    for (const Case& k : cases) {
        SymGPoint* a = Point(0, 0);
        auto* ratio = Add(new SymGProportionalpoint(&formulas, a, Point(k.bx, k.by), Point(k.px, k.py),
                                                    SymScalar(SCReal(0.5))));
        // Measured from the positions, not read from the stored ratio of 0.5.
        EXPECT_TRUE(NearValue(ratio->current_measure_value(), k.ratio));
    }
}

TEST_F(SymRelations, ProportionalPointKeepsAnExactRatio)
{
    const SymScalar r(L"r", SCReal(0.25));
    SymGPoint* a = Point(0, 0);
    SymGPoint* b = Point(4, 0);
    SymGPoint* p = Point(9, 9);
    auto* ratio = Add(new SymGProportionalpoint(&formulas, a, b, p, r));
    // Comparing nodes shows that the relation holds the expression r itself and not just its
    // present value.
    EXPECT_EQ(ratio->value_ref().GetNode(), r.GetNode());
    EXPECT_TRUE(NearValue(ratio->ratio(), 0.25));
    // The exact value is the ratio itself, which the construction reads.
    EXPECT_EQ(ratio->Value().GetNode(), r.GetNode());
    ratio->set_number(SCReal(0.75));
    EXPECT_TRUE(NearValue(ratio->ratio(), 0.75));
    EXPECT_TRUE(NearValue(ratio->value_ref().GetValue(), 0.75));

    auto c = Peeled(*ratio, 2);
    EXPECT_EQ(typeid(*c), typeid(SymConstructProportionalpoint));
    // 0 + 0.75 * 4 = 3, so the construction reads the new ratio; the old 0.25 would give 1.
    c->construct();
    EXPECT_TRUE(NearPoint(p->as_point(), 3, 0));
}

TEST_F(SymRelations, BisectorsStartWithAnExactLineOfNumbers)
{
    SymGPoint* a = Point(0, 0);
    SymGPoint* b = Point(2, 0);
    auto* bisector = Add(new SymGPerpendicularBisector(&formulas, a, b));
    // No line was passed in: the relation makes its third member itself.
    auto* line = dynamic_cast<SymGLine*>(bisector->member(2));
    ASSERT_NE(line, nullptr);
    const SymLine exact = line->SymbolicLine();
    EXPECT_TRUE(exact.GetA().GetNode()->IsNumeric());
    // The coefficients describe x - 1 = 0, the line halfway between (0, 0) and (2, 0).
    EXPECT_TRUE(NearValue(exact.GetA().GetValue(), 1));
    EXPECT_TRUE(NearValue(exact.GetB().GetValue(), 0));
    EXPECT_TRUE(NearValue(exact.GetConstant().GetValue(), -1));
    EXPECT_EQ(bisector->dependency(2)->second(), line);

    auto c = Peeled(*bisector, 2);
    EXPECT_EQ(typeid(*c), typeid(SymConstructPerpendicularBisector));
    // Peeling an end point instead of the line calls for reflecting the other point in the
    // bisector.
    c = Peeled(*bisector, 0);
    EXPECT_EQ(typeid(*c), typeid(SymConstructReflection));

    auto* x = Add(new SymGLine(&formulas, SymLine(SymScalar(0), SymScalar(1), SymScalar(0))));
    auto* y = Add(new SymGLine(&formulas, SymLine(SymScalar(-1), SymScalar(0), SymScalar(0))));
    auto* angle = Add(new SymGAngleBisector(&formulas, x, y, nullptr, 1, 1));
    auto* mid = dynamic_cast<SymGLine*>(angle->member(2));
    ASSERT_NE(mid, nullptr);
    // The given lines are y = 0 and x = 0, with normals (0, 1) and (-1, 0). Their difference (1,
    // 1) is the normal of x + y = 0; their sum would belong to the other bisector.
    EXPECT_TRUE(SameLine(mid->SymbolicLine().ToNumeric(), 1, 1, 0));
    c = Peeled(*angle, 1);
    EXPECT_EQ(typeid(*c), typeid(SymConstructReflection));
    c = Peeled(*angle, 2);
    EXPECT_EQ(typeid(*c), typeid(SymConstructAngleBisectorMidLine));
}
