// Exact points on curves and at approximation nodes, exact approximation
// maps, and exact curve tangents.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graph/constraint_engine.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gon_curve.h"
#include "engine/symbolic/SymConstructCCurveApproximationPoint.h"
#include "engine/symbolic/SymConstructCurveApproximation.h"
#include "engine/symbolic/SymConstructCurveTangent.h"
#include "engine/symbolic/SymConstructPOnCurve.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymEngineGraphAccess.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/GeomTestSupport.h"
#include "support/ExprTestSupport.h"
#include "support/SymValueTestSupport.h"

namespace {

constexpr double kPi = SCReal::kPi;

// The graph access, context, formulas and engine are shared by all objects of one test, and each
// test gets a new fixture, so curve parameter names start again at index 0. Members are destroyed
// in reverse order: the engine goes first, while the formulas and context are still there.
class SymCurvePoints : public ::testing::Test
{
protected:
    SymCurvePoints() { context.SetGraphAccess(&access); }
    template <class T> T* Add(T* object)
    {
        // A refused object is reported as a test failure, but the pointer is still returned and
        // the test runs on.
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    SymGPoint* Point(double x, double y)
    {
        auto* p = Add(new SymGPoint(&formulas, SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)))));
        // The numeric position is set to the same coordinates as the exact value, so both start
        // out in agreement.
        p->set_position(s_point(x, y));
        return p;
    }
    // The next curve parameter's name.
    std::wstring NextPhi() { return context.NewCurveParameter(SCReal(0)).GetText(15); }

    SymEngineGraphAccess access;
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
    constraint_engine engine;
};

} // namespace

TEST_F(SymCurvePoints, PointOnAGraphStartsItsParameterWhereItIs)
{
    const SymScalar x = Var(L"x", 0.0);
    auto* graph = Add(new SymGFunction(&formulas, x * x, x));
    // The flag is set by hand here because the construction gives the point an exact value only
    // while the curve counts as valid.
    graph->set_state(gobject::kValid);
    // The drawn point lies off the curve on purpose: its x of 0.3 becomes the parameter, and its y
    // moves from 0.5 to 0.3 * 0.3 = 0.09.
    SymGPoint* p = Point(0.3, 0.5);
    auto* tie = new gon_curve(p, graph, gon_curve::kDefaultMode);
    engine.init_gobject(tie);
    SymConstructPOnCurve k(&formulas, p, tie);
    k.refresh();
    k.construct();
    ASSERT_TRUE(p->has_state(gobject::kExactDone));
    // (phi, phi^2) with phi = 0.3: the exact point is the drawn one.
    EXPECT_EQ(p->scalar(3).GetText(15), L"\x3C6[0]");
    EXPECT_NEAR(Value(p->scalar(3)), 0.3, 1e-12);
    EXPECT_TRUE(AtPoint(p->SymbolicPoint(), 0.3, 0.09));
    EXPECT_TRUE(NearPoint(p->as_point(), 0.3, 0.09));

    // Without its numeric value the curve gives the point no exact value.
    p->set_state(gobject::kExactDone, false);
    // The done bit of the first run is already cleared, so the last check sees only what the
    // second construct does.
    graph->set_state(gobject::kValid, false);
    k.construct();
    EXPECT_FALSE(p->has_state(gobject::kExactDone));
}

TEST_F(SymCurvePoints, TangentFollowsTheDrawnOrientation)
{
    const SymScalar x = Var(L"x", 0.0);
    auto* graph = Add(new SymGFunction(&formulas, x * x, x));
    SymGPoint* p = Point(1, 1);
    // No point-on-curve construction runs here, so the exact and the numeric parameter are both
    // set by hand, to the same value.
    p->SetCurveParameter(SymScalar(1));
    p->set_parameter(SCReal(1));
    // The line starts as y = 0, for which A + B + C is 1 at (1, 1), so an unchanged line would
    // fail the checks.
    auto* line = Add(new SymGLine(&formulas, SymLine(SymScalar(0), SymScalar(1), SymScalar(0))));
    SymConstructCurveTangent k(&formulas, graph, p, line);
    k.refresh();
    k.construct();
    ASSERT_TRUE(line->has_state(gobject::kExactDone));
    const SymLine exact = line->SymbolicLine();
    // Through (1, 1) along (1, 2), oriented like the drawn line, which is
    // the exact one normalised.
    EXPECT_NEAR(Value(exact.GetA()) + Value(exact.GetB()) + Value(exact.GetConstant()), 0, 1e-9);
    EXPECT_NEAR(Value(exact.GetA()) + 2 * Value(exact.GetB()), 0, 1e-9);
    const s_line drawn = line->as_line();
    const double dot = Value(exact.GetA()) * drawn.n.x.x + Value(exact.GetB()) * drawn.n.y.x;
    // The dot product equals the length of the exact normal only if both normals point the same
    // way; for a normal (2, -1) it is sqrt(5), and a reversed line would give -sqrt(5).
    EXPECT_NEAR(dot, std::hypot(Value(exact.GetA()), Value(exact.GetB())), 1e-9);
}

TEST_F(SymCurvePoints, ClosedApproximationTakesItsStepFromTheNodeCount)
{
    // Eight nodes round the unit circle, node 2 at the angle pi: start pi/2
    // and step pi/4, no free parameter; node 4 then sits at (0, -1).
    SymGPoint* centre = Point(0, 0);
    SymGPoint* through = Point(1, 0);
    auto* circle = Add(new SymGCircle(&formulas, centre, through));
    circle->set_state(gobject::kValid);
    auto* approximation = Add(new SymGCurveApproximation(&formulas, circle, SymScalar(8), true, false));
    engine.init_gobject(new gdependency(approximation, circle));
    SymGPoint* atPi = Point(-1, 0);
    auto* sample = new gcurve_approximation_point(atPi, approximation, 2);
    engine.init_gobject(sample);
    SymConstructCurveApproximationP fit(&formulas, approximation, sample);
    fit.refresh();
    fit.construct();
    // Eight nodes make the step 2 pi / 8 = pi/4, and going back two steps from pi gives the start
    // pi/2.
    EXPECT_NEAR(Fresh(approximation->start()), kPi / 2, 1e-12);
    EXPECT_NEAR(Fresh(approximation->step()), kPi / 4, 1e-12);
    // NextPhi creates a parameter itself, so index 0 shows that the fit used none.
    EXPECT_EQ(NextPhi(), L"\x3C6[0]");

    SymGPoint* node = Point(0.5, 0.5);
    // With eight nodes, -4 and 4 name the same place: pi/2 - pi = -pi/2 is one full turn from 3
    // pi/2.
    auto* at4 = new gcurve_approximation_point(node, approximation, -4);
    engine.init_gobject(at4);
    SymConstructCCurveApproximationPoint k(&formulas, node, at4);
    k.refresh();
    k.construct();
    EXPECT_TRUE(AtPoint(node->SymbolicPoint(), 0, -1, 1e-9));
}
