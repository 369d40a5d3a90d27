/*
 * Runs four ellipse constructions directly on plain graph objects and checks the numeric points
 * they leave behind. They work in sequence on one shared ellipse, so each starts from the shape
 * the previous one left. All of them use one formulas object, whose context must have issued
 * nothing by the end.
 */
#include "engine/graph/gellipse.h"
#include "engine/graph/gline_equation.h"
#include "engine/graph/gon_curve.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymConstructCEllipseSpecialPoint.h"
#include "engine/symbolic/SymConstructConicEquation.h"
#include "engine/symbolic/SymConstructEllipseAx.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

#include "geom/GeomTestSupport.h"

TEST(SymConstructionShells, EllipseKindsPlaceLikeTheirBases)
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas(&context);
    RefCountPtr<gellipse> conic(
        new gellipse(s_ellipse(s_point(1, 1), s_point(3, 1), s_point(1, 2), s_ellipse::kEllipse)));
    gobject_ptr point(new gpoint(s_point(4, 5)));
    edge_ptr tie(new gon_curve(point.Get(), conic.Get(), gon_curve::kDefaultMode));

    SymConstructEllipseC centre(&formulas, conic.Get(), tie.Get());
    centre.refresh();
    centre.construct();
    centre.after_construct();
    EXPECT_TRUE(NearPoint(conic->conic().point1, 4, 5));
    // Uses the same tie as the centre, so this end lands on the spot where the centre was just
    // placed; only its position is checked, and validity waits for the equation below.
    SymConstructEllipseAx end(&formulas, conic.Get(), tie.Get(), 1);
    end.refresh();
    end.construct();
    EXPECT_TRUE(NearPoint(conic->conic().point2, 4, 5));

    // (x - 1)^2 / 4 + y^2 = 1.
    const s_ellipse equation(SCReal(1), SCReal(4), SCReal(0), SCReal(-1), SCReal(0), SCReal(-3));
    // Multiplied out, this is x^2 + 4y^2 - 2x - 3 = 0; the linear coefficients are passed halved,
    // hence -1.
    edge_ptr stated(new gellipse_equation(conic.Get(), equation));
    SymConstructConicEquation byEquation(&formulas, conic.Get(), stated.Get());
    byEquation.refresh();
    byEquation.construct();
    byEquation.after_construct();
    EXPECT_TRUE(NearPoint(conic->conic().point1, 1, 0));
    EXPECT_TRUE(conic->is_valid());

    // The point goes to the end of the first axis it lies towards.
    RefCountPtr<gpoint> special(new gpoint(s_point(2, 0.1)));
    edge_ptr bound(new gon_curve(special.Get(), conic.Get(), gon_curve::kDefaultMode));
    SymConstructCEllipseSpecialPoint axisEnd(&formulas, special.Get(), bound.Get(), false);
    axisEnd.refresh();
    axisEnd.construct();
    axisEnd.after_construct();
    // Seen from the centre (1, 0), the point lies at (1, 0.1), almost along the x axis.
    EXPECT_TRUE(NearPoint(special->as_point(), conic->conic().point2.x.x, conic->conic().point2.y.x));
    // One check covers all four constructions, since they share the context.
    EXPECT_FALSE(context.HasIssued());
}
