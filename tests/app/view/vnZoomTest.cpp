#include "draw/vnZoom.h"

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "draw/RealRect.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = std::numbers::pi;

// Records the bits of every notification; optionally runs an action on the
// first one.
class Recorder final : public vnZoom::Handler
{
public:
    void OnZoomChanged(unsigned bits) override
    {
        told.push_back(bits);
        if (onFirst) {
            auto action = std::move(onFirst);
            onFirst = nullptr;
            action();
        }
    }
    std::vector<unsigned> told;
    std::function<void()> onFirst;
};

std::shared_ptr<Recorder> Listen(vnZoom& zoom)
{
    auto recorder = std::make_shared<Recorder>();
    zoom.AddHandler(recorder);
    return recorder;
}

s_point P(double x, double y)
{
    return s_point(SCReal(x), SCReal(y));
}

s_vector V(double x, double y)
{
    return s_vector(SCReal(x), SCReal(y));
}

void ExpectNear(const s_vector& actual, double x, double y, const char* what = "")
{
    EXPECT_NEAR(actual.x.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y.x, y, 1e-9) << what;
}

// A zoom without a window whose model unit is one pixel, y up: the model
// point (x, y) is the pixel (x, -y).
vnZoom UnitZoom()
{
    vnZoom zoom(nullptr);
    zoom.SetGeometryScale(1);
    return zoom;
}

} // namespace

TEST(vnZoom, NewZoomMapsAModelUnitToTwelvePointSevenPageMillimetres)
{
    vnZoom zoom(nullptr);
    EXPECT_DOUBLE_EQ(zoom.GetScale().x, 1);
    EXPECT_FALSE(zoom.IsResolutionSet());
    ExpectNear(zoom.ModelToPage(P(1, 1)), 12.7, -12.7);
    EXPECT_EQ(zoom.ToPixel(P(1, 1)), wxPoint(13, -13)); // one millimetre is one pixel
    ExpectNear(zoom.PageToModel(P(12.7, -12.7)), 1, 1);
}

TEST(vnZoom, ResolutionKeepsAModelUnitAtFortyEightPixels)
{
    for (int ppi : {96, 120}) {
        vnZoom zoom(nullptr);
        zoom.SetResolution(ppi, ppi);
        zoom.ZoomBy(96.0 / ppi); // what InitResolution does after it
        EXPECT_TRUE(zoom.IsResolutionSet());
        EXPECT_NEAR(zoom.VectorToDevice(V(1, 0)).Length().x, 48, 1e-9) << ppi;
        EXPECT_NEAR(zoom.GetScale().x, 96.0 / ppi, 1e-12) << ppi;
    }
}

TEST(vnZoom, PixelRoundingAndClamping)
{
    const vnZoom zoom = UnitZoom();
    EXPECT_EQ(zoom.ToPixel(P(2.5, -2.5)), wxPoint(3, 3));
    EXPECT_EQ(zoom.ToPixel(P(-2.5, 2.5)), wxPoint(-3, -3));
    ExpectNear(zoom.ToDevice(P(2.5, -2.5)), 3, 3);
    ExpectNear(zoom.ToDevice(P(-2.5, 2.5)), -2, -2);
    EXPECT_EQ(zoom.VectorToPixels(V(-2.5, 2.5)), wxPoint(-3, -3));

    const struct
    {
        const char* name;
        SCReal x;
        int pixel;
    } far[] = {
        {"3e9", SCReal(3e9), INT_MAX},
        {"-3e9", SCReal(-3e9), INT_MIN},
        {"1e300", SCReal(1e300), INT_MAX},
        {"-1e300", SCReal(-1e300), INT_MIN},
        {"plus infinity", SCReal(SCReal::kPlusInfinity), INT_MAX},
        {"minus infinity", SCReal(SCReal::kMinusInfinity), INT_MIN},
        {"indeterminate", SCReal(SCReal::kIndeterminate), 0},
    };
    for (const auto& f : far) {
        EXPECT_EQ(zoom.ToPixel(s_point(f.x, SCReal(0))).x, f.pixel) << f.name;
        EXPECT_EQ(zoom.ToPixelBase(s_point(f.x, SCReal(0))).x, f.pixel) << f.name;
    }
}

TEST(vnZoom, PixelRectanglesRoundTrip)
{
    const vnZoom zoom = UnitZoom();
    const wxRect rect = zoom.ToPixelRect(s_region(P(10, -20), P(4, -8)));
    EXPECT_EQ(rect, wxRect(4, 8, 7, 13));
    EXPECT_EQ(zoom.ToPixelRect(zoom.FromPixelRect(rect)), rect);
    EXPECT_EQ(zoom.ToPixelRectBase(RealRect(4, 8, 6, 12)), wxRect(4, 8, 7, 13));
    // A region past the int range still gives a rectangle of positive size.
    const wxRect huge = zoom.ToPixelRect(s_region(P(-1e300, -1e300), P(1e300, 1e300)));
    EXPECT_EQ(huge.x, INT_MIN);
    EXPECT_EQ(huge.width, INT_MAX);
}

TEST(vnZoom, LengthsAndPickRegions)
{
    vnZoom zoom(nullptr);
    ASSERT_TRUE(zoom.SetGeometryScale(2)); // a pixel is half a model unit
    ExpectNear(zoom.GetPixelSize(), 0.5, 0.5);
    EXPECT_EQ(zoom.LengthToPixels(SCReal(4.995)), 9); // 9.99 pixels' worth, truncated
    EXPECT_EQ(zoom.LengthToPixels(SCReal(-4.995)), -9);
    EXPECT_EQ(zoom.LengthToPixels(SCReal(SCReal::kPlusInfinity)), INT_MAX);
    EXPECT_DOUBLE_EQ(zoom.PixelsToLength(10).x, 5);
    EXPECT_DOUBLE_EQ(zoom.ModelToPixels(SCReal(4.995)).x, 9.99); // not truncated

    const s_region pick = zoom.GetPickRegion(P(1, 2), 10);
    EXPECT_DOUBLE_EQ(pick.minX.x, -4);
    EXPECT_DOUBLE_EQ(pick.maxX.x, 6);
    EXPECT_DOUBLE_EQ(pick.minY.x, -3);
    EXPECT_DOUBLE_EQ(pick.maxY.x, 7);

    ASSERT_TRUE(zoom.SetGeometryScale(2e8)); // a pixel of 5e-9 model units
    EXPECT_EQ(zoom.LengthToPixels(SCReal(1)), 0);
    EXPECT_EQ(zoom.ModelToPixels(SCReal(1)).x, 0);
}

TEST(vnZoom, AxisTickSpacing)
{
    vnZoom zoom(nullptr);
    ASSERT_TRUE(zoom.SetGeometryScale(64)); // a pixel is exactly 1/64 model unit
    // t, the tenth of the larger extent in model units, is pixels / 640.
    const struct
    {
        double t;
        int kind;
        double step;
    } cases[] = {
        {0.3, 1, 0.2},   {1.5, 1, 1},       {3.5, 1, 2},       {7.5, 1, 5},     {0.9, 1, 1},
        {40, 1, 50},     {0.3, 0, kPi / 8}, {0.5, 0, kPi / 4}, {1, 0, kPi / 2}, {2, 0, kPi},
        {7, 0, 2 * kPi}, {13, 0, 4 * kPi},  {1, 2, 0},
    };
    for (const auto& c : cases) {
        const int pixels = static_cast<int>(c.t * 640);
        EXPECT_NEAR(zoom.AxisTickSpacing(pixels, 10, c.kind).x, c.step, 1e-12) << c.t << " kind " << c.kind;
        EXPECT_NEAR(zoom.AxisTickSpacing(10, pixels, c.kind).x, c.step, 1e-12) << c.t << " kind " << c.kind;
    }
    EXPECT_EQ(zoom.AxisTickSpacing(0, 0, 1).x, 0);
    EXPECT_EQ(zoom.AxisTickSpacing(0, 0, 0).x, 0);
}

TEST(vnZoom, ZoomInThenOutRestoresScaleAndLeavesThePan)
{
    vnZoom zoom(nullptr);
    zoom.SetPan(V(3, 4));
    const s_point centre = zoom.GetPageCentre();
    zoom.ZoomIn();
    EXPECT_NEAR(zoom.GetScale().x, std::sqrt(2.0), 1e-12);
    ExpectNear(zoom.GetPageCentre(), centre.x.x, centre.y.x, "after ZoomIn");
    zoom.ZoomOut();
    EXPECT_NEAR(zoom.GetScale().x, 1, 1e-12);
    ExpectNear(zoom.GetPageCentre(), centre.x.x, centre.y.x, "after ZoomOut");
    ExpectNear(zoom.GetPan(), 3, 4);
}

TEST(vnZoom, GeometryOperationsLeavePagePlacedBoxesWhereTheyAre)
{
    vnZoom zoom(nullptr);
    zoom.MoveGeometry(V(10, 20));
    const s_point box = P(30, 40); // a page point, where a text box would sit
    const wxPoint boxPixel = zoom.ToPixelBase(box);
    const s_point origin = zoom.GetGeometryOrigin();
    ExpectNear(origin, 10, 20);
    const s_point unitPage = zoom.ModelToPage(P(1, 1));

    zoom.ScaleGeometry(2);
    EXPECT_EQ(zoom.ToPixelBase(box), boxPixel);
    ExpectNear(zoom.GetGeometryOrigin(), 10, 20, "origin after ScaleGeometry");
    ExpectNear(zoom.ModelToPage(P(1, 1)) - origin, 2 * (unitPage.x.x - 10), 2 * (unitPage.y.x - 20),
               "a model point after ScaleGeometry");
    EXPECT_NEAR(zoom.GetGeometryScale(), 25.4, 1e-12);

    ASSERT_TRUE(zoom.SetGeometryScale(12.7));
    ExpectNear(zoom.GetGeometryOrigin(), 10, 20, "origin after SetGeometryScale");
    ExpectNear(zoom.ModelToPage(P(1, 1)), 22.7, 7.3);

    // A view zoom moves boxes and geometry alike: both scale about the
    // device origin, the window centre of a zoom without window.
    EXPECT_EQ(zoom.ToPixel(P(0, 0)), wxPoint(10, 20));
    zoom.ZoomBy(2);
    EXPECT_EQ(zoom.ToPixelBase(box), wxPoint(2 * boxPixel.x, 2 * boxPixel.y));
    EXPECT_EQ(zoom.ToPixel(P(0, 0)), wxPoint(20, 40));
    ExpectNear(zoom.ModelToPage(P(1, 1)), 22.7, 7.3, "ZoomBy leaves the page");
}

TEST(vnZoom, SetScaleAndPanReachesItsValues)
{
    vnZoom zoom(nullptr);
    zoom.ZoomBy(3);
    zoom.Translate(V(1, 1));
    zoom.SetScaleAndPan(SCReal(0.5), V(-7, 2));
    EXPECT_NEAR(zoom.GetScale().x, 0.5, 1e-12);
    ExpectNear(zoom.GetPan(), -7, 2);
    zoom.SetPanX(4);
    zoom.SetPanY(5);
    ExpectNear(zoom.GetPan(), 4, 5);
    zoom.ResetPan();
    ExpectNear(zoom.GetPan(), 0, 0);
}

TEST(vnZoom, EachChangeTellsItsBits)
{
    using Op = std::function<void(vnZoom&)>;
    const struct
    {
        const char* name;
        Op op;
        std::vector<unsigned> told;
    } cases[] = {
        {"Reset", [](vnZoom& z) { z.Reset(); }, {7}},
        {"SetResolution", [](vnZoom& z) { z.SetResolution(96, 96); }, {7}},
        {"Translate", [](vnZoom& z) { z.Translate(V(1, 2)); }, {1}},
        {"ResetPan", [](vnZoom& z) { z.ResetPan(); }, {1}},
        {"SetPan", [](vnZoom& z) { z.SetPan(V(1, 2)); }, {1, 1}},
        {"SetPanX", [](vnZoom& z) { z.SetPanX(1); }, {1, 1}},
        {"ZoomBy", [](vnZoom& z) { z.ZoomBy(2); }, {2}},
        {"ZoomOut", [](vnZoom& z) { z.ZoomOut(); }, {2}},
        {"SetScaleAndPan", [](vnZoom& z) { z.SetScaleAndPan(SCReal(2), V(1, 1)); }, {3}},
        {"MoveGeometry", [](vnZoom& z) { z.MoveGeometry(V(1, 2)); }, {1}},
        {"SetGeometryOrigin", [](vnZoom& z) { z.SetGeometryOrigin(P(1, 2)); }, {1}},
        {"CentreOn", [](vnZoom& z) { z.CentreOn(P(1, 2)); }, {1}},
        {"ScaleGeometry", [](vnZoom& z) { z.ScaleGeometry(2); }, {5}},
        {"SetGeometryScale", [](vnZoom& z) { z.SetGeometryScale(3); }, {5}},
        {"EnlargeGeometry", [](vnZoom& z) { z.EnlargeGeometry(); }, {5}},
        {"SetRegionFromPixelRect", [](vnZoom& z) { z.SetRegionFromPixelRect(wxRect(0, 0, 10, 10)); }, {}},
    };
    for (const auto& c : cases) {
        vnZoom zoom(nullptr);
        const auto recorder = Listen(zoom);
        c.op(zoom);
        EXPECT_EQ(recorder->told, c.told) << c.name;
    }
}

TEST(vnZoom, RefusedInputChangesNothingAndTellsNobody)
{
    using Op = std::function<void(vnZoom&)>;
    const struct
    {
        const char* name;
        Op op;
    } cases[] = {
        {"SetGeometryScale(0)", [](vnZoom& z) { EXPECT_FALSE(z.SetGeometryScale(0)); }},
        {"SetGeometryScale(NaN)", [](vnZoom& z) { EXPECT_FALSE(z.SetGeometryScale(kNaN)); }},
        {"SetGeometryScale(5e-7)", [](vnZoom& z) { EXPECT_FALSE(z.SetGeometryScale(5e-7)); }},
        {"SetGeometryScale(inf)", [](vnZoom& z) { EXPECT_FALSE(z.SetGeometryScale(kInf)); }},
        {"ZoomBy(0)", [](vnZoom& z) { z.ZoomBy(0); }},
        {"ZoomBy(-2)", [](vnZoom& z) { z.ZoomBy(-2); }},
        {"ZoomBy(NaN)", [](vnZoom& z) { z.ZoomBy(kNaN); }},
        {"ZoomBy(inf)", [](vnZoom& z) { z.ZoomBy(kInf); }},
        {"SetScaleAndPan(0)", [](vnZoom& z) { z.SetScaleAndPan(SCReal(0), V(1, 1)); }},
        {"SetScaleAndPan(5e-7)", [](vnZoom& z) { z.SetScaleAndPan(SCReal(5e-7), V(1, 1)); }},
        {"SetScaleAndPan(infinity)",
         [](vnZoom& z) { z.SetScaleAndPan(SCReal(SCReal::kPlusInfinity), V(1, 1)); }},
        {"SetScaleAndPan(pan NaN)", [](vnZoom& z) { z.SetScaleAndPan(SCReal(2), V(kNaN, 1)); }},
        {"Translate(inf)", [](vnZoom& z) { z.Translate(V(kInf, 0)); }},
        {"SetPan(indeterminate)",
         [](vnZoom& z) { z.SetPan(s_vector(SCReal(SCReal::kIndeterminate), SCReal(0))); }},
        {"SetPanX(NaN)", [](vnZoom& z) { z.SetPanX(kNaN); }},
        {"SetPanY(inf)", [](vnZoom& z) { z.SetPanY(-kInf); }},
        {"MoveGeometry(NaN)", [](vnZoom& z) { z.MoveGeometry(V(0, kNaN)); }},
        {"SetGeometryOrigin(inf)", [](vnZoom& z) { z.SetGeometryOrigin(P(kInf, 0)); }},
        {"CentreOn(NaN)", [](vnZoom& z) { z.CentreOn(P(kNaN, 0)); }},
        {"ScaleGeometry(0)", [](vnZoom& z) { z.ScaleGeometry(0); }},
        {"ScaleGeometry(-1)", [](vnZoom& z) { z.ScaleGeometry(-1); }},
        {"ScaleGeometry(NaN)", [](vnZoom& z) { z.ScaleGeometry(kNaN); }},
        {"SetResolution(0)", [](vnZoom& z) { z.SetResolution(0, 0); }},
    };
    const s_point probes[] = {P(0, 0), P(1, 1), P(-3.5, 7)};
    for (const auto& c : cases) {
        vnZoom zoom(nullptr);
        zoom.ZoomBy(1.5);
        zoom.Translate(V(2, 3));
        zoom.MoveGeometry(V(-1, 4));
        const SCReal scale = zoom.GetScale();
        const double geometryScale = zoom.GetGeometryScale();
        std::vector<s_point> before;
        for (const s_point& p : probes)
            before.push_back(zoom.ToDevice(p));
        const auto recorder = Listen(zoom);

        c.op(zoom);

        EXPECT_TRUE(recorder->told.empty()) << c.name;
        EXPECT_EQ(zoom.GetScale(), scale) << c.name;
        EXPECT_EQ(zoom.GetGeometryScale(), geometryScale) << c.name;
        ExpectNear(zoom.GetPan(), 2, 3, c.name);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(zoom.ToDevice(probes[i]), before[i]) << c.name;
        }
        const s_point back = zoom.FromPixel(wxPoint(5, 5));
        EXPECT_TRUE(back.x.IsFinite() && back.y.IsFinite()) << c.name;
    }
}

TEST(vnZoom, ListenersAreToldPerRegistrationWhileTheyLive)
{
    vnZoom zoom(nullptr);
    auto twice = std::make_shared<Recorder>();
    zoom.AddHandler(twice);
    zoom.AddHandler(twice);
    auto gone = std::make_shared<Recorder>();
    zoom.AddHandler(gone);
    const std::weak_ptr<Recorder> goneRef = gone;
    gone.reset();
    EXPECT_TRUE(goneRef.expired());

    zoom.ZoomBy(2);
    EXPECT_EQ(twice->told, std::vector<unsigned>({2, 2}));

    // Adding a dead listener keeps nothing of it.
    auto dead = std::make_shared<Recorder>();
    std::weak_ptr<Recorder> deadRef = dead;
    dead.reset();
    zoom.AddHandler(deadRef);
    zoom.ScaleGeometry(2);
    EXPECT_EQ(twice->told, std::vector<unsigned>({2, 2, 5, 5}));
}

TEST(vnZoom, AChangeFromInsideAListenerIsToldSeparately)
{
    vnZoom zoom(nullptr);
    auto recorder = Listen(zoom);
    recorder->onFirst = [&zoom] { zoom.Translate(V(1, 0)); };
    zoom.ZoomBy(2);
    EXPECT_EQ(recorder->told, std::vector<unsigned>({2, 1}));
    ExpectNear(zoom.GetPan(), 1, 0);
}

TEST(vnZoom, CopyTakesTheMappingButNotTheListeners)
{
    vnZoom zoom(nullptr);
    zoom.SetResolution(120, 120);
    zoom.ZoomBy(1.5);
    zoom.SetPan(V(2, 5));
    zoom.SetGeometryScale(3);
    const auto recorder = Listen(zoom);

    vnZoom copy(zoom);
    EXPECT_EQ(copy.ToPixel(P(3, -4)), zoom.ToPixel(P(3, -4)));
    EXPECT_EQ(copy.GetScale(), zoom.GetScale());
    ExpectNear(copy.GetPan(), 2, 5);
    EXPECT_TRUE(copy.IsResolutionSet());
    copy.ZoomBy(2);
    EXPECT_TRUE(recorder->told.empty());
}

TEST(vnZoom, OffScreenRegionFromAPixelRectangle)
{
    vnZoom zoom = UnitZoom();
    zoom.SetRegionFromPixelRect(wxRect(0, 0, 101, 51));
    const s_region region = zoom.GetRegion();
    EXPECT_DOUBLE_EQ(region.minX.x, 0);
    EXPECT_DOUBLE_EQ(region.maxX.x, 100);
    EXPECT_DOUBLE_EQ(region.minY.x, -50);
    EXPECT_DOUBLE_EQ(region.maxY.x, 0);
    ExpectNear(zoom.GetRegionCentre(), 50, -25);
    EXPECT_EQ(zoom.GetPixelRect(), wxRect(0, 0, 101, 51));
    EXPECT_EQ(zoom.GetWindowCentre(), wxPoint(0, 0));

    // CentreOn moves the model so that the point shows in the region's middle.
    zoom.CentreOn(P(10, 10));
    ExpectNear(zoom.FromPixel(wxPoint(50, 25)), 10, 10);
}
