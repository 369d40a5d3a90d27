#include "draw/vnZoom.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcsvg.h>
#include <wx/frame.h>

#include "support/WxTestEnvironment.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class Recorder final : public vnZoom::Handler
{
public:
    void OnZoomChanged(unsigned bits) override { told.push_back(bits); }
    std::vector<unsigned> told;
};

// A plain frame whose client area is the zoom's device, and a drawing context
// of a chosen resolution to initialise it from.
class ZoomWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "zoom");
        frame->SetClientSize(960, 480);
        ASSERT_EQ(frame->GetClientSize(), wxSize(960, 480));
    }
    void TearDown() override { frame->Destroy(); }

    void InitResolution(vnZoom& zoom, int ppi)
    {
        wxSVGFileDC dc(m_folder / "resolution.svg", 10, 10, ppi);
        ASSERT_EQ(dc.GetPPI(), wxSize(ppi, ppi));
        zoom.InitResolution(dc);
    }

    wxFrame* frame = nullptr;

private:
    TempFolder m_folder;
};

void ExpectNear(const s_vector& actual, double x, double y, const char* what = "")
{
    EXPECT_NEAR(actual.x.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y.x, y, 1e-9) << what;
}

} // namespace

TEST_F(ZoomWindow, RegionAfterInitResolutionAtNinetySixPpi)
{
    vnZoom zoom(frame);
    auto recorder = std::make_shared<Recorder>();
    zoom.AddHandler(recorder);
    InitResolution(zoom, 96);
    EXPECT_EQ(recorder->told, std::vector<unsigned>({7, 2}));
    EXPECT_TRUE(zoom.IsResolutionSet());
    EXPECT_EQ(zoom.ToPixel(s_point(SCReal(0), SCReal(0))), wxPoint(0, 0));
    const s_region region = zoom.GetRegion();
    EXPECT_NEAR(region.minX.x, 0, 1e-9);
    EXPECT_NEAR(region.maxX.x, 20, 1e-9);
    EXPECT_NEAR(region.minY.x, -10, 1e-9);
    EXPECT_NEAR(region.maxY.x, 0, 1e-9);
    EXPECT_EQ(zoom.GetPixelRect(), frame->GetRect());

    // The region follows the client area when asked to.
    frame->SetClientSize(480, 240);
    zoom.UpdateRegion();
    EXPECT_NEAR(zoom.GetRegion().maxX.x, 10, 1e-9);
    EXPECT_NEAR(zoom.GetRegion().minY.x, -5, 1e-9);
}

TEST_F(ZoomWindow, LowerResolutionDevicesDrawAtTheSameSize)
{
    vnZoom zoom(frame);
    InitResolution(zoom, 120);
    EXPECT_NEAR(zoom.VectorToDevice(s_vector(SCReal(1), SCReal(0))).Length().x, 48, 1e-9);
    EXPECT_NEAR(zoom.GetScale().x, 0.8, 1e-12);
}

TEST_F(ZoomWindow, ZoomingKeepsThePageUnderTheWindowCentre)
{
    vnZoom zoom(frame);
    InitResolution(zoom, 96);
    zoom.SetPan(s_vector(SCReal(4), SCReal(-6)));
    const s_point centre = zoom.GetPageCentre();
    zoom.ZoomIn();
    ExpectNear(zoom.GetPageCentre(), centre.x.x, centre.y.x, "after ZoomIn");
    zoom.ZoomOut();
    ExpectNear(zoom.GetPageCentre(), centre.x.x, centre.y.x, "after ZoomOut");
    EXPECT_NEAR(zoom.GetScale().x, 1, 1e-12);
    ExpectNear(zoom.GetPan(), 4, -6);
}

TEST_F(ZoomWindow, CentreOnPutsThePointInTheMiddleOfTheRegion)
{
    vnZoom zoom(frame);
    InitResolution(zoom, 96);
    zoom.CentreOn(s_point(SCReal(3), SCReal(-2)));
    ExpectNear(zoom.GetRegionCentre(), 3, -2);
}
