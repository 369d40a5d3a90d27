/*
 * Checks symbolic edges that carry several values at once, such as coordinates, vector differences
 * and line, circle or conic equations. The main path starts with bind_value_nodes, which gives a
 * node to each component that is not a plain number and fills it with the measured value. A test
 * may then overwrite a node, as a solve would, and update_from_nodes carries the number back into
 * the edge. Other tests compare twins made from plain numbers with the numeric edges and rewrite
 * the stored formulas through a visitor. Each test builds its own figure, while the variable t is
 * shared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "algebra/SymScalarFunctional.h"
#include "engine/VariableEngine.h"
#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymCoordinates.h"
#include "engine/symbolic/SymLineEquation.h"
#include "expr/core/RValue.h"
#include "geom/s_circle.h"

#include "engine/symbolic/VariableEngineDouble.h"
#include "geom/GeomTestSupport.h"

namespace {

// Keeps the numeric value of each reported scalar in call order, so the results can be compared
// index by index.
class collector_double : public SymValueCollector
{
public:
    void Collect(const SymScalar& value) override { values.push_back(value.GetValue().x); }
    std::vector<double> values;
};

// A variable is not a numeric constant, so a component containing t gets a node from
// engine_double. Its value 2 enters the expected numbers, for example 2t = 4.
const SymScalar t(L"t", SCReal(2));

} // namespace

// Point (1, 4), line y = 3 (0, 1, -3), circle about (1, 2) of radius 3.
struct VectorFigure
{
    gobject_ptr p{new gpoint(s_point(1, 4))};
    // q - p = (4 - 1, 8 - 4) = (3, 4), the vector that the difference cases use.
    gobject_ptr q{new gpoint(s_point(4, 8))};
    gobject_ptr line{new gline(s_line(0, 1, -3))};
    // Expanded, this circle is x^2 + y^2 - 2x - 4y - 4 = 0, so D = -2, E = -4 and F = 1 + 4 - 9 =
    // -4.
    gobject_ptr circle{new gbasic_circle(s_circle(1, 2, 3))};
};

TEST(VectorSymEdge, BindPushRegisterAndReadBack)
{
    VectorFigure f;
    struct Case
    {
        const char* name;
        edge_ptr twin;
        // One flag per component, while pushed has entries for the bound components only.
        std::vector<bool> bound;
        std::vector<double> pushed; // into the bound nodes, in order
        // Coordinates and vector differences report each component; the line and circle equations
        // report the one value of the equation.
        std::vector<double> reported;
    };
    std::vector<Case> cases;
    // Coordinates (t, 5) at (1, 4): only x is bound; the measured 1 goes in
    // at the formulas' scale, t / 1 = 2 from the first usable component.
    cases.push_back({"coordinates",
                     new SymCoordinates(f.p.Get(), SymVector(t, SymScalar(5))),
                     {true, false},
                     {2},
                     {2, 5}});
    // The vector (3, 2t) from p to q: y is bound and receives 4.
    cases.push_back({"vector difference",
                     new SymVectorDifference(f.p.Get(), f.q.Get(), SymVector(SymScalar(3), t * SymScalar(2))),
                     {false, true},
                     {4},
                     {3, 4}});
    // 0 x + 2 y + t = 0 given for y = 3: scaled to the formulas by the ratio
    // 2 / 1 of the unbound b, the node of c receives -6.
    const SymScalar line_eq = SymScalar(2) * SymScalar(L"y", SCReal(0)) + t;
    // The reported number is the value of the equation scalar, 2 * 0 + 2 = 2, and not the three
    // coefficients.
    cases.push_back(
        {"line equation",
         new SymLineEquation(f.line.Get(), SymLine(SymScalar(0), SymScalar(2), t), line_eq, false),
         {false, false, true},
         {-6},
         {line_eq.GetValue().x}});
    // Circle with D = u matching the figure: the node takes the measured -2.
    const SymScalar u(L"u", SCReal(-2));
    SymCircle exact;
    exact.SetCoefficients(u, SymScalar(-4), SymScalar(-4));
    // The same scalar is handed to the edge and expected back from report_values.
    const SymScalar circle_eq = exact.Equation();
    cases.push_back({"circle equation",
                     new SymCircleEquation(f.circle.Get(), exact, circle_eq),
                     {true, false, false},
                     {-2},
                     {circle_eq.GetValue().x}});

    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The binding calls go through the edge pointer, the component calls through this cast.
        // c.twin keeps the object alive, so part needs no hold of its own.
        auto* part = dynamic_cast<VectorSymEdge*>(c.twin.Get());
        ASSERT_NE(part, nullptr);
        // A new engine for each case keeps the consolidation count and the list of added nodes
        // down to one edge.
        engine_double engine;
        c.twin->bind_value_nodes(engine);
        // Every component is consolidated, plain numbers included: (t, 5) counts two although only
        // x gets a node.
        EXPECT_EQ(engine.consolidated, part->component_count());
        EXPECT_TRUE(c.twin->has_bound_nodes());
        std::vector<const gobject*> expected_order;
        size_t pushed = 0;
        for (int i = 0; i < part->component_count(); ++i) {
            EXPECT_EQ(static_cast<bool>(part->node(i)), c.bound[static_cast<size_t>(i)]);
            if (part->node(i)) {
                // pushed advances only when a node exists, so for the line the single entry -6 is
                // matched with component 2.
                EXPECT_TRUE(NearValue(part->node(i)->numeric_value(), c.pushed[pushed++]));
                // Inserting at the front turns this ascending walk into the descending order in
                // which the nodes are to be registered.
                expected_order.insert(expected_order.begin(), part->node(i).Get());
            }
        }
        c.twin->register_nodes(engine);
        EXPECT_EQ(engine.added, expected_order); // last component first

        collector_double collected;
        part->report_values(collected);
        // The sizes must agree before the loop indexes both vectors, so a mismatch ends the test
        // here.
        ASSERT_EQ(collected.values.size(), c.reported.size());
        for (size_t i = 0; i < c.reported.size(); ++i)
            EXPECT_TRUE(NearValue(collected.values[i], c.reported[i]));
    }
}

TEST(VectorSymEdge, UpdateTakesBoundNodesAndUnboundFormulas)
{
    VectorFigure f;
    engine_double engine;

    RefCountPtr<SymCoordinates> coords(new SymCoordinates(f.p.Get(), SymVector(t, SymScalar(5))));
    coords->bind_value_nodes(engine);
    // Binding left 2 in this node, which is also the value of t. Writing 7 therefore shows that x
    // is read from the node, while the unbound y still comes from its formula, 5.
    coords->node(0)->set_value(SCReal(7));
    coords->update_from_nodes(engine);
    EXPECT_TRUE(NearValue(coords->as_vector().x, 7));
    EXPECT_TRUE(NearValue(coords->as_vector().y, 5));

    // D = t solved to -6 with E = -4, F = 4: centre (3, 2), radius 3.
    SymCircle exact;
    exact.SetCoefficients(t, SymScalar(-4), SymScalar(4));
    RefCountPtr<SymCircleEquation> circle(new SymCircleEquation(f.circle.Get(), exact, exact.Equation()));
    circle->bind_value_nodes(engine);
    // With D = -6 the centre is (6 / 2, 4 / 2) = (3, 2) and the squared radius is 9 + 4 - 4 = 9.
    circle->node(0)->set_value(SCReal(-6));
    circle->update_from_nodes(engine);
    EXPECT_TRUE(NearValue(circle->equation().centre.x, 3));
    EXPECT_TRUE(NearValue(circle->equation().centre.y, 2));
    EXPECT_TRUE(NearValue(circle->equation().radius, 3));
    // An equation without real points gives radius 0, not a failure.
    const SCReal none[3] = {SCReal(0), SCReal(0), SCReal(1)};
    // D = E = 0 and F = 1 describe x^2 + y^2 = -1, whose squared radius would be -1.
    circle->set_numbers(none);
    EXPECT_TRUE(NearValue(circle->equation().radius, 0));

    // The line's numbers are stored normalised.
    RefCountPtr<SymLineEquation> line(
        new SymLineEquation(f.line.Get(), SymLine(SymScalar(0), SymScalar(2), t), SymScalar(0), false));
    line->bind_value_nodes(engine);
    line->node(2)->set_value(SCReal(-8));
    line->update_from_nodes(engine);
    EXPECT_TRUE(NearValue(line->equation().n.y, 1));
    EXPECT_TRUE(NearValue(line->equation().c, -4));
}

TEST(VectorSymEdge, NullEngineAndPlainNumbersBindNothing)
{
    VectorFigure f;
    // Both components are formulas and would get nodes from an engine, so the missing nodes below
    // are due to the null engine alone. Registering and pushing must then cope with components
    // that have no node.
    RefCountPtr<SymCoordinates> formula(new SymCoordinates(f.p.Get(), SymVector(t, t)));
    formula->bind_component_nodes(nullptr);
    EXPECT_FALSE(formula->has_bound_nodes());
    engine_double engine;
    formula->register_nodes(engine);
    formula->push_to_nodes(engine);
    EXPECT_TRUE(engine.added.empty());
    // Unbound: the numbers come from the formulas.
    formula->update_from_nodes(engine);
    // 2 is the value of t; the point itself lies at x = 1, so the number was not measured from the
    // figure.
    EXPECT_TRUE(NearValue(formula->as_vector().x, 2));

    RefCountPtr<SymCoordinates> plain(new SymCoordinates(f.p.Get(), SymVector(SymScalar(1), SymScalar(4))));
    plain->bind_value_nodes(engine);
    EXPECT_FALSE(plain->has_bound_nodes());
    // The single scalar Value() is zero here although both coordinates are nonzero; the numbers
    // are read through as_vector instead.
    EXPECT_TRUE(plain->Value().IsZero());
}

TEST(VectorSymEdge, PlainNumberTwinsFixWhatTheNumericEdgeFixes)
{
    VectorFigure f;
    const SCReal tolerance(1e-9);
    struct Case
    {
        const char* name;
        edge_ptr numeric;
        edge_ptr twin;
        // Compared with is_given for lines, circles and vector differences; coordinates are
        // checked through both_given.
        bool twin_given;
    };
    SymCircle exact(SymScalar(1), SymScalar(2), SymScalar(3));
    std::vector<Case> cases;
    cases.push_back({"coordinates", new gcoordinates(f.p.Get(), s_vector(1, 4)),
                     new SymCoordinates(f.p.Get(), SymVector(SymScalar(1), SymScalar(4))), true});
    // The point is at (1, 4), so neither edge holds. This pair checks that numeric edge and twin
    // also agree on a failed constraint.
    cases.push_back({"coordinates elsewhere", new gcoordinates(f.p.Get(), s_vector(1, 5)),
                     new SymCoordinates(f.p.Get(), SymVector(SymScalar(1), SymScalar(5))), true});
    cases.push_back({"vector difference", new gvector_difference(f.p.Get(), f.q.Get(), s_vector(3, 4)),
                     new SymVectorDifference(f.p.Get(), f.q.Get(), SymVector(SymScalar(3), SymScalar(4))),
                     true});
    cases.push_back({"line equation", new gline_equation(f.line.Get(), s_line(0, 1, -3)),
                     new SymLineEquation(f.line.Get(), SymLine(SymScalar(0), SymScalar(2), SymScalar(-6)),
                                         SymScalar(0), false),
                     true});
    // Only the last constructor argument differs from the case before: true makes the edge not
    // given, yet it must still match the numeric edge in kind, weight and satisfaction.
    cases.push_back({"line equation not given", new gline_equation(f.line.Get(), s_line(0, 1, -3)),
                     new SymLineEquation(f.line.Get(), SymLine(SymScalar(0), SymScalar(2), SymScalar(-6)),
                                         SymScalar(0), true),
                     false});
    cases.push_back({"circle equation", new gcircle_equation(f.circle.Get(), s_circle(1, 2, 3)),
                     new SymCircleEquation(f.circle.Get(), exact, exact.Equation()), true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.twin->type_code(), c.numeric->type_code());
        EXPECT_EQ(c.twin->solver_category(), c.numeric->solver_category());
        EXPECT_EQ(c.twin->weight(), c.numeric->weight());
        EXPECT_EQ(c.twin->is_satisfied(tolerance), c.numeric->is_satisfied(tolerance));
        if (auto* coords = dynamic_cast<SymCoordinates*>(c.twin.Get())) {
            EXPECT_TRUE(coords->both_given());
            EXPECT_TRUE(NearValue(coords->as_vector().y, c.numeric->as_vector().y.x));
        }
        if (auto* line = dynamic_cast<SymLineEquation*>(c.twin.Get())) {
            EXPECT_EQ(line->is_given(), c.twin_given);
        }
        if (auto* circle = dynamic_cast<SymCircleEquation*>(c.twin.Get())) {
            EXPECT_EQ(circle->is_given(), c.twin_given);
        }
        if (auto* diff = dynamic_cast<SymVectorDifference*>(c.twin.Get())) {
            EXPECT_EQ(diff->is_given(), c.twin_given);
        }
        // The numeric clone carries the same numbers and no value part.
        edge_ptr copy(c.twin->clone_onto(c.twin->first(), c.twin->second()));
        ASSERT_NE(copy.Get(), nullptr);
        EXPECT_EQ(dynamic_cast<VectorSymEdge*>(copy.Get()), nullptr);
        EXPECT_EQ(copy->is_satisfied(tolerance), c.numeric->is_satisfied(tolerance));
    }

    // A coordinate with a variable is given, but not both.
    RefCountPtr<SymCoordinates> half(new SymCoordinates(f.p.Get(), SymVector(t, SymScalar(4))));
    EXPECT_TRUE(half->is_given());
    EXPECT_FALSE(half->both_given());
    // Replacing both components, t among them, with the numbers of the point (1, 4) makes both
    // given and the edge satisfied.
    half->set_coordinates(SymScalar(1), SymScalar(4));
    EXPECT_TRUE(half->both_given());
    EXPECT_TRUE(half->is_satisfied(tolerance));
}

TEST(VectorSymEdge, ConicEquationRegistersNothingAndReevaluates)
{
    VectorFigure f;
    engine_double engine;
    // x^2 + y^2 + v = 0 with v = -4: only F is bound.
    const SymScalar v(L"v", SCReal(-4));
    const SymEllipse exact(nullptr, SymScalar(1), SymScalar(1), SymScalar(0), SymScalar(0), SymScalar(0), v);
    RefCountPtr<SymEllipseEquation> conic(
        new SymEllipseEquation(f.circle.Get(), exact, exact.ImplicitEquation()));
    EXPECT_EQ(conic->component_count(), 6);
    EXPECT_TRUE(conic->is_given());
    conic->bind_value_nodes(engine);
    ASSERT_TRUE(conic->has_bound_nodes());
    ASSERT_TRUE(static_cast<bool>(conic->node(5)));
    // A conic's coefficients are fixed only up to a common factor. The formula of component 0 is
    // 1, so dividing the measured F by the measured component 0 brings it to the scale of the
    // formulas, which the node uses.
    const SCReal ratio_a = conic->current_component_measure(0);
    EXPECT_TRUE(
        NearValue(conic->node(5)->numeric_value(), conic->current_component_measure(5).x / ratio_a.x));
    conic->register_nodes(engine);
    // Unlike the edges in the first test, this one adds no node to the engine even though F is
    // bound.
    EXPECT_TRUE(engine.added.empty());
    conic->node(5)->set_value(SCReal(-9));
    conic->update_from_nodes(engine);
    // The ratio is compared and not F itself, since the update may store the coefficients at
    // another scale.
    EXPECT_TRUE(NearValue(conic->current_component_measure(5) / conic->current_component_measure(0), -9));
}

TEST(VectorSymEdge, VisitedFormulasCanBeRewritten)
{
    // Replaces the variable t by u wherever it stands.
    struct rename : RecurseFirstSymScalarFunctional
    {
        void Visit(SymScalar& handle) override
        {
            // Contains is also true for t + 1, so the IsVariable test limits the replacement to
            // the handle that is t itself. Without it the whole sum would become u.
            if (handle.Contains(t) && handle.GetNode()->IsVariable())
                handle = u;
        }
        SymScalar u{L"u", SCReal(5)};
    } renamed;
    VectorFigure f;
    // x is the bare variable, a root that is replaced as a whole; in y the variable is an operand
    // inside a sum.
    RefCountPtr<SymCoordinates> coords(new SymCoordinates(f.p.Get(), SymVector(t, t + SymScalar(1))));
    coords->visit_expressions(renamed);
    // A replaced root is stored back; a replaced operand changes the tree.
    EXPECT_EQ(coords->exact_coordinates().GetX().GetText(6), L"u");
    EXPECT_TRUE(coords->exact_coordinates().GetY().Contains(renamed.u));
    EXPECT_FALSE(coords->exact_coordinates().GetY().Contains(t));
}
