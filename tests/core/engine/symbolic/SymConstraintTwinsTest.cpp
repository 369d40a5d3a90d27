/*
 * Checks symbolic edges, which carry an exact formula beside the number used for numeric work.
 * Several tests drive an edge through one cycle: bind_value_nodes asks the engine for a node,
 * register_nodes hands that node over, the test changes the node's number, and update_from_nodes
 * reads it back into the edge. Binding has to come first, because without a node the later calls
 * fall back on the formula. The engine_double records what it is handed, so the tests can count
 * it. The closing test sends accept through a table of objects and checks which visitor operation
 * each one reaches.
 */
#include <iterator>
#include <string>
#include <vector>

#include "engine/VariableEngine.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymAnimation.h"
#include "engine/symbolic/SymCoordinates.h"
#include "engine/symbolic/SymDirectionBetweenPoints.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymIncidence.h"
#include "engine/symbolic/gobjectVisitor.h"
#include "geom/transform.h"

#include "engine/symbolic/VariableEngineDouble.h"
#include "geom/GeomTestSupport.h"

namespace {

struct Figure
{
    // The points are 3 apart, so a result of 3 may be the measured distance, while 2 or 4 can only
    // come from a stated value.
    gobject_ptr a{new gpoint(s_point(0, 0))};
    gobject_ptr b{new gpoint(s_point(3, 0))};
};

} // namespace

// Binding needs both the symbolic flag and a formula with a variable in it. The constant 4 stays
// unbound although flagged, and a + 1 stays unbound when the flag is off.
TEST(SymDistance, BindsANodeOnlyForAFormulaGivenAsOne)
{
    Figure f;
    engine_double engine;
    const SymScalar a(L"a", SCReal(2));
    struct Case
    {
        SymScalar value;
        bool symbolic;
        bool bound;
    };
    for (const Case& c : {Case{SymScalar(4), true, false}, Case{a + SymScalar(1), false, false},
                          Case{a + SymScalar(1), true, true}}) {
        // A fresh edge for each case keeps a node bound in one case from showing up in the next.
        // The engine is shared on purpose, because its totals are checked after the loop.
        RefCountPtr<SymDistance> d(new SymDistance(f.a.Get(), f.b.Get(), c.value, c.symbolic));
        d->bind_value_nodes(engine);
        EXPECT_EQ(d->has_bound_nodes(), c.bound);
        d->register_nodes(engine);
        // Every twin still reports its value and refreshes its number from it.
        EXPECT_TRUE(NearValue(d->Value().GetValue(), c.value.GetValue().x));
        d->refresh_numeric_value();
        EXPECT_TRUE(NearValue(d->edge_value(), c.value.GetValue().x));
        if (c.bound) {
            // The measure went into the node; the solved number comes back.
            EXPECT_TRUE(NearValue(d->node()->numeric_value(), 3));
            // 5 differs from the measured distance and from the formula's 2 + 1 = 3, so reading 5
            // back proves that the number came from the node.
            d->node()->set_value(SCReal(5));
            d->update_from_nodes(engine);
            EXPECT_TRUE(NearValue(d->edge_value(), 5));
        }
    }
    EXPECT_EQ(engine.consolidated, 2); // the plain number and the bound formula
    // One of the three cases is bound, so exactly one node is added. The plain number is
    // consolidated without a node, and the unflagged formula does neither.
    EXPECT_EQ(engine.added.size(), 1u);
}

TEST(SymDistance, NullEngineAndUnboundEdgesDoNothing)
{
    Figure f;
    // With its variable and the flag set, this edge qualifies for a node, so the null engine is
    // what keeps it unbound.
    RefCountPtr<SymDistance> d(new SymDistance(f.a.Get(), f.b.Get(), SymScalar(L"a", SCReal(2)), true));
    d->bind_value_node(nullptr);
    EXPECT_FALSE(d->is_bound());
    engine_double engine;
    d->register_node(engine);
    EXPECT_TRUE(engine.added.empty());
    // Unbound: the number comes from the formula.
    d->update_from_node(engine);
    // The result is the value 2 of the variable, not the distance of 3 between the points.
    EXPECT_TRUE(NearValue(d->edge_value(), 2));
}

TEST(SymDistance, ReportsItsFormula)
{
    struct collector : SymValueCollector
    {
        // Keeps a copy of each reported value, so the test can look at the formula after
        // report_values has returned.
        void Collect(const SymScalar& value) override { values.push_back(value); }
        std::vector<SymScalar> values;
    } collected;
    Figure f;
    const SymScalar formula = SymScalar(L"a", SCReal(2)) + SymScalar(1);
    RefCountPtr<SymDistance> d(new SymDistance(f.a.Get(), f.b.Get(), formula, false));
    d->report_values(collected);
    ASSERT_EQ(collected.values.size(), 1u);
    EXPECT_TRUE(NearValue(collected.values[0].GetValue(), 3));
    // The value 3 would also fit a bare number or the measured distance. This check shows that the
    // formula itself was reported, even though the edge was built with the flag off.
    EXPECT_FALSE(is_numeric_constant(collected.values[0]));
}

// A distance given as a plain number pins the size of the figure, while one given through a
// variable leaves it open. The transforms come after that check because they change the stored
// values.
TEST(SymDistance, ScaleAndTransforms)
{
    Figure f;
    RefCountPtr<SymDistance> formula(new SymDistance(f.a.Get(), f.b.Get(), SymScalar(L"a", SCReal(2)), true));
    RefCountPtr<SymDistance> number(new SymDistance(f.a.Get(), f.b.Get(), SymScalar(2), false));
    EXPECT_FALSE(formula->fixes_scale());
    EXPECT_TRUE(number->fixes_scale());

    // A stated formula keeps its form under a scaling; a plain number takes
    // the scaled measure.
    formula->apply_transform(transform::UniformScaling(SCReal(2)));
    EXPECT_FALSE(is_numeric_constant(formula->value_ref()));
    // The new value is the measured distance times the factor, 3 * 2 = 6. Scaling the stated 2
    // instead would give 4.
    EXPECT_TRUE(NearValue(formula->edge_value(), 6));
    number->apply_transform(transform::UniformScaling(SCReal(2)));
    EXPECT_TRUE(is_numeric_constant(number->value_ref()));
    EXPECT_TRUE(NearValue(number->value_ref().GetValue(), 6));

    // A clone keeps a copy of the value and the flag.
    edge_ptr copy(formula->clone_onto(f.b.Get(), f.a.Get()));
    // The copy is made with its endpoints exchanged and after the scaling. The cast fails if
    // cloning yields a purely numeric distance, which would lose the formula.
    auto* twin = dynamic_cast<SymDistance*>(copy.Get());
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(twin->is_symbolic());
    EXPECT_FALSE(is_numeric_constant(twin->value_ref()));
}

TEST(SymAngleValue, RadiansAndUnitVector)
{
    struct Case
    {
        int value;
        bool supplement, degrees;
        double radians;
    };
    // The supplement is taken from a straight angle after any conversion from degrees: 60 degrees
    // becomes 180 - 60 = 120, or 2 pi / 3, and 0 becomes pi. Without the degrees flag, 1 is
    // already in radians.
    for (const Case& c : {Case{90, false, true, M_PI / 2}, Case{0, true, false, M_PI},
                          Case{60, true, true, 2 * M_PI / 3}, Case{1, false, false, 1}}) {
        const SymAngleValue v(SymScalar(c.value), c.supplement, c.degrees);
        EXPECT_TRUE(NearValue(v.radians(), c.radians));
        EXPECT_TRUE(NearValue(v.symbolic_radians().GetValue(), c.radians));
        EXPECT_TRUE(NearPoint(v.UnitVector(), std::cos(c.radians), std::sin(c.radians)));
    }
}

// A symbolic angle whose value is exactly 0 reports a zero angle, but a numeric edge holding the
// number 0 does not. Code that asks for parallel lines therefore can't swap one for the other.
TEST(SymAngle, ZeroAngleMeansParallelAndTheNumericEdgeTakesRadians)
{
    gobject_ptr l1(new gline(s_line(0, 1, 0)));
    gobject_ptr l2(new gline(s_line(0, 1, -2)));
    edge_ptr zero(new SymAngle(l1.Get(), l2.Get(), SymAngleValue(SymScalar(0), false, false)));
    EXPECT_TRUE(static_cast<gangle*>(zero.Get())->is_zero_angle());
    edge_ptr numeric(new gangle(l1.Get(), l2.Get(), SCReal(0)));
    EXPECT_FALSE(static_cast<gangle*>(numeric.Get())->is_zero_angle());

    RefCountPtr<SymAngle> right(
        new SymAngle(l1.Get(), l2.Get(), SymAngleValue(SymScalar(90), false, true), 1, 1));
    // The two lines are parallel, so pi / 2 is the stated 90 degrees in radians and not an angle
    // measured from the drawing.
    EXPECT_TRUE(NearValue(right->edge_value(), M_PI / 2));
    EXPECT_TRUE(NearValue(right->Value().GetValue(), M_PI / 2));
    const SCReal oriented = right->oriented_value(l1.Get()).GetValue();
    // Only the range is fixed here: the oriented value lies between 0 and a full turn, both ends
    // included.
    EXPECT_FALSE(oriented < SCReal(0));
    EXPECT_FALSE(oriented > SCReal(2 * M_PI));
}

TEST(SymDirection, AngleAndSlopeForms)
{
    gobject_ptr line(new gline(s_line(0, 1, 0)));
    RefCountPtr<SymDirection> byAngle(
        new SymDirection(line.Get(), SymAngleValue(SymScalar(90), false, true), false));
    EXPECT_FALSE(byAngle->slope_form());
    EXPECT_TRUE(NearPoint(byAngle->as_vector(), 0, 1));
    // In this form the number is an angle, so 0 turns the vector from (0, 1) to (1, 0).
    byAngle->set_number(SCReal(0));
    EXPECT_TRUE(NearPoint(byAngle->as_vector(), 1, 0));

    RefCountPtr<SymDirection> bySlope(
        new SymDirection(line.Get(), SymScalar(L"m", SCReal(1)), s_vector(1, 1)));
    EXPECT_TRUE(bySlope->slope_form());
    // In slope form the number is a slope. A vertical direction needs infinity, which has to give
    // exactly (0, 1) and not a quotient of infinities; slope 1 gives both components sqrt(0.5).
    bySlope->set_number(PlusInfinity());
    EXPECT_TRUE(NearPoint(bySlope->as_vector(), 0, 1));
    bySlope->set_number(SCReal(1));
    EXPECT_TRUE(NearPoint(bySlope->as_vector(), std::sqrt(0.5), std::sqrt(0.5)));
    // The measure is read from the line as drawn, so it is 0 although the edge's own number was
    // just set to 1.
    EXPECT_TRUE(NearValue(bySlope->current_measure_value(), 0)); // the x axis
}

TEST(SymAnimation, KeepsItsParameterAndRange)
{
    gobject_ptr line(new gline(s_line(0, 1, 0)));
    gobject_ptr p(new gpoint(s_point(2, 0)));
    RefCountPtr<SymAnimation> a(new SymAnimation(p.Get(), line.Get(), SymScalar(L"t", SCReal(0.5))));
    EXPECT_TRUE(NearValue(a->exact_start().GetValue(), 0));
    EXPECT_TRUE(NearValue(a->exact_end().GetValue(), 1));
    EXPECT_TRUE(NearValue(a->Value().GetValue(), 0.5));
    // Setting the number moves the current parameter. The range of 0 to 1 checked above was never
    // passed in; it is what the constructor supplies.
    a->set_number(SCReal(0.25));
    EXPECT_TRUE(NearValue(a->parameter(), 0.25));

    edge_ptr on(new SymIncidence(p.Get(), line.Get()));
    // An incidence has no number to state, yet it answers through the same SymEdge interface with
    // an exact zero.
    EXPECT_TRUE(dynamic_cast<SymEdge*>(on.Get())->Value().IsZero());
}

// Reading numbers back must not replace a formula by a decimal, or the exact side of the figure
// would be lost after the first solve.
TEST(QuantitativeSymEdge, RefreshingKeepsTheFormula)
{
    Figure f;
    engine_double engine;
    const SymScalar a(L"a", SCReal(2));
    RefCountPtr<SymDistance> bound(new SymDistance(f.a.Get(), f.b.Get(), a + SymScalar(1), true));
    bound->bind_value_nodes(engine);
    ASSERT_TRUE(bound->has_bound_nodes());
    bound->node()->set_value(SCReal(5));
    bound->update_from_nodes(engine);
    EXPECT_TRUE(NearValue(bound->edge_value(), 5));
    EXPECT_TRUE(bound->value_ref().Contains(a));
    // The formula still contains its variable, yet it now evaluates to the solved 5 and no longer
    // to 2 + 1 = 3.
    EXPECT_TRUE(NearValue(bound->value_ref().GetValue(), 5));

    // An exact number without variables stays exact too.
    gobject_ptr l1(new gline(s_line(0, 1, 0)));
    gobject_ptr l2(new gline(s_line(1, 0, 0)));
    // The value has no variable to bind, so the refresh must leave pi / 2 as an expression in pi
    // and not store its rounded double.
    RefCountPtr<SymAngle> right(
        new SymAngle(l1.Get(), l2.Get(), SymAngleValue(Pi() / SymScalar(2), false, false)));
    right->update_from_nodes(engine);
    EXPECT_TRUE(right->value_ref().Contains(Pi()));
    EXPECT_TRUE(NearValue(right->edge_value(), M_PI / 2));
}

TEST(SymConstraintTwins, AnEngineThatHandsBackNoNodeBindsNothing)
{
    // Claims to have made a node but hands back none.
    class no_node_engine : public engine_double
    {
    public:
        // Returning true with an empty pointer forces callers to test the pointer itself; going by
        // the result alone would make them use a null node.
        bool MakeValueNode(const SymScalar&, gobject_ptr& out) override
        {
            out.Reset();
            return true;
        }
    } engine;
    Figure f;
    gobject_ptr line(new gline(s_line(0, 1, 0)));
    gobject_ptr other(new gline(s_line(1, 0, 0)));
    const SymScalar a(L"a", SCReal(2));
    std::vector<edge_ptr> twins{
        new SymDistance(f.a.Get(), f.b.Get(), a, true),
        new SymAngle(line.Get(), other.Get(), SymAngleValue(a, false, false)),
        new SymCoordinates(f.a.Get(), SymVector(a, a)),
    };
    for (const edge_ptr& twin : twins) {
        SCOPED_TRACE(twin->type_code());
        twin->bind_value_nodes(engine);
        EXPECT_FALSE(twin->has_bound_nodes());
        // Pushing and registering follow a failed bind here, so both must tolerate an edge without
        // nodes and pass nothing to the engine.
        twin->push_to_nodes(engine);
        twin->register_nodes(engine);
        EXPECT_TRUE(engine.added.empty());
        // Unbound, the numbers still come from the formulas.
        twin->update_from_nodes(engine);
    }
    // The drawing would give 3 for the distance and 0 for the coordinate, so 2 in both places
    // shows that the formulas were used.
    EXPECT_TRUE(NearValue(twins[0]->edge_value(), 2));
    EXPECT_TRUE(NearValue(twins[2]->as_vector().x, 2));
}

namespace {

// Names the operation each object reaches; the general one only for
// objects that have none of their own.
class KindRecorder : public gobjectVisitor
{
public:
    void visit(gobject&) override { seen = "general"; }
    void visit_incidence(SymIncidence&) override { seen = "incidence"; }
    void visit_tangency(SymTangency&) override { seen = "tangency"; }
    void visit_distance(SymDistance&) override { seen = "distance"; }
    void visit_angle(SymAngle&) override { seen = "angle"; }
    void visit_direction_between_points(SymDirectionBetweenPoints&) override { seen = "direction between points"; }
    void visit_direction(SymDirection&) override { seen = "direction"; }
    void visit_vector_difference(SymVectorDifference&) override { seen = "vector difference"; }
    void visit_animation(SymAnimation&) override { seen = "animation"; }
    std::string seen;
};

// Overrides nothing but the general operation.
class GeneralCounter : public gobjectVisitor
{
public:
    // The operations for particular kinds are not overridden, so the count also shows that their
    // defaults end up in this one.
    void visit(gobject&) override { ++count; }
    int count = 0;
};

} // namespace

TEST(SymConstraintTwins, EachTwinReachesTheVisitorOperationOfItsKind)
{
    Figure f;
    gobject_ptr line(new gline(s_line(s_vector(0, 1), SCReal(0))));
    const SymScalar v(L"v", SCReal(1));
    const struct
    {
        gobject_ptr object;
        const char* expected;
    } cases[] = {
        {gobject_ptr(new SymIncidence(f.a.Get(), line.Get())), "incidence"},
        {gobject_ptr(new SymTangency(line.Get(), f.b.Get())), "tangency"},
        {gobject_ptr(new SymDistance(f.a.Get(), f.b.Get(), v, true)), "distance"},
        {gobject_ptr(new SymAngle(line.Get(), line.Get(), SymAngleValue(v, false, false))), "angle"},
        {gobject_ptr(new SymDirectionBetweenPoints(f.a.Get(), f.b.Get(), v)), "direction between points"},
        {gobject_ptr(new SymDirection(line.Get(), SymAngleValue(v, false, false), false)), "direction"},
        {gobject_ptr(new SymVectorDifference(f.a.Get(), f.b.Get(), SymVector(v, v))), "vector difference"},
        {gobject_ptr(new SymAnimation(f.a.Get(), line.Get(), v)), "animation"},
        // Kinds without an operation of their own, and numeric objects.
        {gobject_ptr(new SymRadius(f.a.Get(), v)), "general"},
        {gobject_ptr(new SymCoordinates(f.a.Get(), SymVector(v, v))), "general"},
        {f.a, "general"},
        {line, "general"},
    };
    GeneralCounter general;
    for (const auto& c : cases) {
        // A new recorder for each object starts with an empty name, so an object that reached no
        // operation could not pass on the name left by the one before.
        KindRecorder recorder;
        c.object->accept(recorder);
        EXPECT_EQ(recorder.seen, c.expected);
        // A visitor with the general operation alone sees every object.
        c.object->accept(general);
    }
    // The counter lives across the loop, and the twelve objects in the table must add up to twelve
    // visits.
    EXPECT_EQ(general.count, static_cast<int>(std::size(cases)));
}
