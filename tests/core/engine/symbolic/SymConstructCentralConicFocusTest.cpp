/*
 * Runs the symbolic constructions for a conic and for a focus point on plain figures and checks
 * that they place things as the numeric ones do. An ellipse is first built from two foci and a
 * point. A free point tied to that ellipse by a focus edge is then asked for its own construction,
 * which must move it to a focus.
 */
#include "engine/symbolic/SymConstructCentralConicFocus.h"
#include "engine/graph/gcentral_conic.h"
#include "engine/graph/gconic_focus.h"
#include "engine/graph/gon_curve.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymConstructCConicFocus.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

#include "geom/GeomTestSupport.h"

#include <memory>

TEST(SymConstructionShells, ConicKindsPlaceLikeTheirBasesAndRestartTheParameters)
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas(&context);
    gobject_ptr f1(new gpoint(s_point(-3, 0)));
    gobject_ptr f2(new gpoint(s_point(3, 0)));
    gobject_ptr p(new gpoint(s_point(0, 4)));
    RefCountPtr<gellipse> conic(new gellipse());
    edge_ptr on(new gon_curve(p.Get(), conic.Get(), gon_curve::kDefaultMode));
    edge_ptr first(new gconic_focus(f1.Get(), conic.Get(), 0));
    edge_ptr second(new gconic_focus(f2.Get(), conic.Get(), 1));

    SymConstructCentralConicOncurveFocusFocus c(&formulas, conic.Get(), on.Get(), first.Get(), second.Get(),
                                                0);
    // Issuing a parameter beforehand gives refresh something to clear; otherwise the check after
    // it would hold trivially.
    context.NewDistanceParameter(SCReal(1));
    c.refresh();
    EXPECT_FALSE(context.HasIssued());
    EXPECT_TRUE(c.solution_exists());
    c.construct();
    c.after_construct();
    // The distances from (0, 4) to the foci are 5 + 5 = 10, so the semi-axis is 5 and the vertex
    // is (5, 0).
    EXPECT_TRUE(NearPoint(conic->conic().GetPoint2(), 5, 0));

    // A point whose only constraint is a focus edge takes the focus shell,
    // which places it at the focus on its side of the centre.
    RefCountPtr<SymGPoint> focus(new SymGPoint(&formulas, SymPoint(SymScalar(2), SymScalar(1))));
    focus->set_placement(gobject::kPinned | gobject::kHeld, false);
    edge_ptr link(new gconic_focus(focus.Get(), conic.Get(), 0));
    link->attach_to_endpoints();
    // The edge must be attached and the constraints recounted before the point can choose a
    // construction by them.
    focus->recount();
    std::unique_ptr<construction> k;
    ASSERT_TRUE(focus->make_construction(k, true));
    auto* shell = dynamic_cast<SymConstructCConicFocus*>(k.get());
    ASSERT_NE(shell, nullptr);
    shell->refresh();
    shell->construct();
    EXPECT_TRUE(NearPoint(focus->as_point(), 3, 0));
    // The point is drawn at (2, 1), right of the centre, so focus 1 is chosen although the edge
    // was made with index 0.
    EXPECT_EQ(shell->chosen_index(), 1);
    link->detach();
}
