#include <vector>

#include <gtest/gtest.h>

#include "plots/PlotFixture.h"
#include "plots/vnPlotModes.h"

using plottest::Named;
using plottest::Screenshot;
using plottest::Settle;
using plottest::VariableX;
using plottest::X;

namespace {

// A plot of y = 0 over a 500 x 300 window at 10 pixels per unit, centred
// on (0, 0), whose frame counts the events the modes post.
class PlotModes : public plottest::PlotFixture
{
protected:
    void SetUp() override
    {
        auto line = std::make_shared<vnPlotData>();
        line->SetVariable(VariableX());
        line->start = -10;
        line->end = 10;
        line->AddResult(Named(L"f", X() * SymScalar(0)));
        line->SetViewRect(-25, -15, 50, 30, 500, 300);
        Open(line, 500, 300);
        frame->Bind(vnEVT_PLOT_ZOOMBOX_FINISHED, [this](wxCommandEvent&) { ++zoomBoxes; });
        frame->Bind(vnEVT_PLOT_TRACE_POSITION,
                    [this](wxCommandEvent& e) { traces.push_back(e.GetString()); });
    }

    int zoomBoxes = 0;
    std::vector<wxString> traces;
};

} // namespace

TEST_F(PlotModes, PanMovesTheViewByTheDraggedPixelsOverTheScale)
{
    plot->SetPanMode();
    Mouse(wxEVT_LEFT_DOWN, wxPoint(100, 100), true);
    Mouse(wxEVT_MOTION, wxPoint(130, 90), true);
    Mouse(wxEVT_MOTION, wxPoint(150, 90), true);
    Mouse(wxEVT_LEFT_UP, wxPoint(150, 90), false);
    EXPECT_DOUBLE_EQ(plot->GetPosX(), -5);
    EXPECT_DOUBLE_EQ(plot->GetPosY(), -1);
    // Motion without the button moves nothing.
    Mouse(wxEVT_MOTION, wxPoint(300, 300), false);
    EXPECT_DOUBLE_EQ(plot->GetPosX(), -5);
}

TEST_F(PlotModes, AZoomBoxFillsTheWindowAndPostsOneEvent)
{
    plot->SetZoomBoxMode();
    // A click without motion zooms nothing and posts nothing.
    Mouse(wxEVT_LEFT_DOWN, wxPoint(100, 100), true);
    Mouse(wxEVT_LEFT_UP, wxPoint(100, 100), false);
    Settle(3);
    EXPECT_EQ(zoomBoxes, 0);
    EXPECT_DOUBLE_EQ(plot->GetScaleX(), 10);

    Mouse(wxEVT_LEFT_DOWN, wxPoint(100, 100), true);
    Mouse(wxEVT_MOTION, wxPoint(120, 110), true);
    Mouse(wxEVT_MOTION, wxPoint(149, 124), true);
    Mouse(wxEVT_LEFT_UP, wxPoint(149, 124), false);
    Settle(3);
    EXPECT_EQ(zoomBoxes, 1);
    // 50 x 25 pixels of the old view fill 500 x 300.
    EXPECT_DOUBLE_EQ(plot->GetScaleX(), 100);
    EXPECT_DOUBLE_EQ(plot->GetScaleY(), 120);
    const wxRealPoint corner = plot->PixelToModel(wxPoint(0, 0));
    EXPECT_NEAR(corner.x, -15, 1e-9);
    // The box's centre row is 100 + 25 / 2 in whole pixels.
    EXPECT_NEAR(corner.y, 5.05, 1e-9);
}

TEST_F(PlotModes, TracingReportsTheCurvePointNearbyAndThePointerElsewhere)
{
    plot->SetTraceMode();
    plot->Refresh();
    Settle();
    auto* trace = dynamic_cast<vnPlotTraceMode*>(plot->GetMode().get());
    ASSERT_NE(trace, nullptr);

    // Five pixels above y = 0: the curve point under the pointer.
    Mouse(wxEVT_MOTION, wxPoint(300, 145), false);
    Settle(3);
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "(5.000000, 0.000000)");
    EXPECT_TRUE(trace->IsOnCurve());
    EXPECT_EQ(trace->GetMarker(), wxPoint(300, 150));

    // Seven pixels: outside the search box, the pointer's own position.
    Mouse(wxEVT_MOTION, wxPoint(300, 143), false);
    Settle();
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[1], "(5.000000, 0.700000)");
    EXPECT_FALSE(trace->IsOnCurve());
    ASSERT_TRUE(trace->IsActive());
    // The cross at the pointer.
    EXPECT_TRUE(plottest::InkNear(Screenshot(plot), 303, 140, 1));

    Mouse(wxEVT_LEAVE_WINDOW, wxPoint(300, 143), false);
    Settle();
    EXPECT_FALSE(trace->IsActive());
    EXPECT_FALSE(trace->IsOnCurve());
    EXPECT_FALSE(plottest::InkNear(Screenshot(plot), 303, 140, 1));
}
