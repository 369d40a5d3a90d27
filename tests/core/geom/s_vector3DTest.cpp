/*
 * Checks s_vector3D cross products, sums, scaling and component access, and the mapping of circles
 * to 3D vectors. Finite vectors are compared through ExpectVector, infinite results by the kind of
 * a single component.
 */
#include "geom/s_circle.h"
#include "geom/s_vector3D.h"

#include "geom/GeomTestSupport.h"

namespace {

void ExpectVector(const s_vector3D& v, double x, double y, double z)
{
    EXPECT_TRUE(NearValue(v.x, x));
    EXPECT_TRUE(NearValue(v.y, y));
    EXPECT_TRUE(NearValue(v.z, z));
}

} // namespace

TEST(s_vector3D, CrossProductsSumsAndCircles)
{
    const s_vector3D ex(1, 0, 0), ey(0, 1, 0);
    ExpectVector(CrossProduct(ex, ey), 0, 0, 1);
    ExpectVector(CrossProduct(ey, ex), 0, 0, -1);
    const s_vector3D v(1, -2, 3);
    ExpectVector(CrossProduct(v, v), 0, 0, 0);
    ExpectVector(v + ex, 2, -2, 3);
    ExpectVector(SCReal(-2) * v, -2, 4, -6);
    EXPECT_EQ(v.Component(2), SCReal(3));
    EXPECT_EQ(v.Component(3), SCReal(0));

    // The third component is x squared plus y squared minus r squared: 1 + 4 - 4 = 1.
    ExpectVector(CircleToVector3D(s_circle(1, 2, 2)), 1, 2, 1);
    ExpectVector(CircleToVector3D(s_circle(0, 0, 1)), 0, 0, -1);
}

TEST(s_vector3D, InfiniteComponentsFollowExtendedRealSums)
{
    const s_vector3D plus(PlusInfinity(), 0, 0);
    EXPECT_EQ((plus + s_vector3D(5, 1, 1)).x.kind, SCReal::kPlusInfinity);
    EXPECT_TRUE((plus + s_vector3D(SCReal(SCReal::kMinusInfinity), 0, 0)).x.IsIndeterminate());
}
