/*
 * Checks that an ellipse built from an equation takes over the equation's curve but keeps the
 * direction of its own first axis.
 */
#include "engine/construct/construct_ellipse_equation.h"
#include "engine/graph/gline_equation.h"

#include "ConicTestSupport.h"
#include "ConstructTestSupport.h"

TEST(construct_ellipse_equation, KeepsTheSideOfTheFirstAxis)
{
    // (x - 1)^2 / 4 + y^2 = 1, from its coefficients.
    const s_ellipse equation(SCReal(1), SCReal(4), SCReal(0), SCReal(-1), SCReal(0), SCReal(-3));
    // The coefficient -1 is half of the x term: x^2 + 4y^2 - 2x - 3 = 0 is (x - 1)^2 + 4y^2 = 4.
    ASSERT_EQ(equation.kind, s_ellipse::kEllipse);
    const s_vector axis = equation.point2 - equation.point1;
    for (int side : {1, -1}) {
        SCOPED_TRACE(side);
        // The current conic's first axis points along or against the
        // equation's.
        const s_point end = equation.point1 + SCReal(side) * axis;
        TestFigure f;
        gellipse* conic = f.Keep(new gellipse(s_ellipse(equation.point1, end, equation.point3, 0)));
        construct_ellipse_equation k(conic, f.Keep(new gellipse_equation(conic, equation)));
        // construct is called directly here, so the readiness of the inputs is asserted first.
        ASSERT_TRUE(k.inputs_ready());
        k.construct();
        const s_ellipse& out = conic->conic();
        EXPECT_TRUE(conic->is_valid() && conic->has_value());
        EXPECT_TRUE(SameConic(out, equation));
        // The curve is the same for both sides, so only the axis end tells them apart.
        EXPECT_TRUE(NearPoint(out.point2, end.x.x, end.y.x));
    }
}
