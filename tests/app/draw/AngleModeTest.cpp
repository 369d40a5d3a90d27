#include "draw/AngleMode.h"
#include "doc/items/vnDisplayProperties.h"

#include <gtest/gtest.h>

namespace {

// Each test starts and ends without default display properties.
class AngleMode : public ::testing::Test
{
protected:
    void SetUp() override { DestroyDefaultDisplayProperties(); }
    void TearDown() override { DestroyDefaultDisplayProperties(); }
};

} // namespace

TEST_F(AngleMode, IsRadiansAndUnsettableBeforeTheDefaultsExist)
{
    EXPECT_EQ(GetAngleMode(), kAngleModeRadians);
    SetAngleMode(kAngleModeDegrees);
    EXPECT_EQ(GetAngleMode(), kAngleModeRadians);

    CreateDefaultDisplayProperties();
    EXPECT_EQ(GetAngleMode(), kAngleModeRadians); // the default record holds none yet
}

TEST_F(AngleMode, LivesInTheMathKindsDefaultRecord)
{
    CreateDefaultDisplayProperties();
    SetAngleMode(kAngleModeDegrees);
    EXPECT_EQ(GetAngleMode(), kAngleModeDegrees);
    EXPECT_TRUE(
        GetDefaultDisplayProperties(kMathDisplayKind)->HasProperty(PropertyMask(kAngleModeDegreesId)));
    EXPECT_FALSE(GetDefaultDisplayProperties(4)->HasProperty(PropertyMask(kAngleModeDegreesId)));

    // A record's own value wins over the default; other kinds fall back to 0.
    vnDisplayProperties own;
    own.SetAngleModeDegrees(kAngleModeRadians);
    EXPECT_EQ(own.IsAngleModeDegrees(kMathDisplayKind), kAngleModeRadians);
    EXPECT_EQ(vnDisplayProperties().IsAngleModeDegrees(4), kAngleModeRadians);

    SetAngleMode(5); // stored as given
    EXPECT_EQ(GetAngleMode(), 5);

    CreateDefaultDisplayProperties(); // existing records are kept
    EXPECT_EQ(GetAngleMode(), 5);
}

TEST_F(AngleMode, NamesEveryMode)
{
    EXPECT_EQ(AngleModeName(0), "Radians");
    EXPECT_EQ(AngleModeName(1), "Degrees");
    EXPECT_EQ(AngleModeName(2), "Unknown Angle Mode");
    EXPECT_EQ(AngleModeName(-1), "Unknown Angle Mode");
}
