#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "plots/PlotTestSupport.h"
#include "plots/mpScale.h"
#include "plots/mpWindow.h"
#include "wxext/vnPrompts.h"

using plottest::Settle;

namespace {

// A layer with a fixed box that draws nothing.
class BoxLayer : public mpLayer
{
public:
    BoxLayer(double x0, double x1, double y0, double y1) : x0(x0), x1(x1), y0(y0), y1(y1) {}
    double GetMinX() const override { return x0; }
    double GetMaxX() const override { return x1; }
    double GetMinY() const override { return y0; }
    double GetMaxY() const override { return y1; }
    void Plot(wxDC&, const wxRect&, const wxRealPoint&, double, double, unsigned char) override {}

private:
    double x0, x1, y0, y1;
};

// Remembers where the context menu would open instead of opening it.
class MenuRecordingWindow : public mpWindow
{
public:
    using mpWindow::mpWindow;
    std::vector<wxPoint> menus;

protected:
    void ShowPopupMenu(const wxPoint& at) override { menus.push_back(at); }
};

class RecordingPrompts : public vnPrompts
{
public:
    int Message(const wxString& message, const wxString& caption, long, wxWindow*) override
    {
        messages.push_back({message, caption});
        return wxOK;
    }
    std::vector<std::pair<wxString, wxString>> messages;
};

class PlotWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "plot", wxPoint(20, 20), wxDefaultSize);
        window = new MenuRecordingWindow(frame, wxID_ANY);
        frame->SetClientSize(500, 300);
        frame->Show();
        Settle();
        ASSERT_EQ(window->GetClientSize(), wxSize(500, 300));
    }
    void TearDown() override
    {
        frame->Destroy();
        Settle(2);
    }

    void Wheel(int rotation, bool control, bool shift)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(window);
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.m_controlDown = control;
        event.m_shiftDown = shift;
        window->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    MenuRecordingWindow* window = nullptr;
};

} // namespace

TEST_F(PlotWindow, FitFillsTheWindowWithTheLayersBox)
{
    window->AddLayer(new BoxLayer(0, 10, 0, 5));
    window->AddLayer(new mpScaleX("x"));
    window->Fit();
    EXPECT_DOUBLE_EQ(window->GetScaleX(), 50);
    EXPECT_DOUBLE_EQ(window->GetPosX(), 5);
    EXPECT_DOUBLE_EQ(window->GetScaleY(), 60);
    EXPECT_DOUBLE_EQ(window->GetPosY(), 2.5);

    window->SetLockAspect(true);
    EXPECT_TRUE(window->GetPopupMenu().IsChecked(mpWindow::kMenuLockAspect));
    window->Fit();
    EXPECT_DOUBLE_EQ(window->GetScaleX(), 55);
    EXPECT_DOUBLE_EQ(window->GetScaleY(), 55);

    EXPECT_FALSE(window->AddLayer(nullptr));
    EXPECT_EQ(window->GetLayerCount(), 2);
}

TEST_F(PlotWindow, ScalesAloneHaveNoBoxSoFitChangesNothing)
{
    window->AddLayer(new mpScaleX("x"));
    window->AddLayer(new mpScaleY("y"));
    window->SetScaleX(3);
    window->Fit();
    EXPECT_FALSE(window->UpdateBoundingBox());
    EXPECT_DOUBLE_EQ(window->GetScaleX(), 3);
    EXPECT_DOUBLE_EQ(window->GetScaleY(), 1);
    // A zero scale is ignored.
    window->SetScaleX(0);
    EXPECT_DOUBLE_EQ(window->GetScaleX(), 3);
}

TEST_F(PlotWindow, ZoomsDoubleAndHalveBothScalesWithinTheLimits)
{
    window->SetScaleX(3);
    window->SetScaleY(7);
    window->ZoomIn();
    window->ZoomIn();
    window->ZoomOut();
    window->ZoomOut();
    EXPECT_EQ(window->GetScaleX(), 3);
    EXPECT_EQ(window->GetScaleY(), 7);

    // Ctrl with the wheel zooms: up doubles, down halves.
    Wheel(120, true, false);
    EXPECT_EQ(window->GetScaleX(), 6);
    EXPECT_EQ(window->GetScaleY(), 14);
    Wheel(-120, true, false);
    EXPECT_EQ(window->GetScaleX(), 3);

    window->SetScaleX(kPlotMaxScale / 1.5);
    window->ZoomIn();
    EXPECT_EQ(window->GetScaleX(), kPlotMaxScale);
    window->SetScaleY(kPlotMinScale * 1.5);
    window->ZoomOut();
    EXPECT_EQ(window->GetScaleY(), kPlotMinScale);
}

TEST_F(PlotWindow, WheelScrollsOnePixelPerWheelUnit)
{
    window->SetScaleX(10);
    window->SetScaleY(10);
    Wheel(120, false, false);
    EXPECT_DOUBLE_EQ(window->GetPosY(), 12);
    Wheel(120, false, true);
    EXPECT_DOUBLE_EQ(window->GetPosX(), -12);
}

TEST_F(PlotWindow, RightClickWithoutDragOpensTheMenuAndCenterMovesThatPoint)
{
    wxMenu& menu = window->GetPopupMenu();
    const char* labels[] = {"Center", "Fit", "Zoom in", "Zoom out", "Lock aspect", "Show mouse commands..."};
    ASSERT_EQ(menu.GetMenuItemCount(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(menu.FindItemByPosition(i)->GetItemLabelText(), labels[i]);

    window->SetScaleX(10);
    window->SetScaleY(10);
    wxUIActionSimulator sim;
    const wxPoint click(100, 60);
    sim.MouseMove(window->ClientToScreen(click));
    Settle(3);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle();
    ASSERT_EQ(window->menus.size(), 1u);
    EXPECT_EQ(window->menus[0], click);

    const wxRealPoint clicked = window->PixelToModel(click);
    wxCommandEvent center(wxEVT_MENU, mpWindow::kMenuCenter);
    window->GetEventHandler()->ProcessEvent(center);
    EXPECT_EQ(window->ModelToPixel(clicked.x, clicked.y), wxPoint(250, 150));

    // A right-button drag pans and opens no menu.
    const double before = window->GetPosX();
    sim.MouseDown(wxMOUSE_BTN_RIGHT);
    Settle(3);
    sim.MouseMove(window->ClientToScreen(click + wxPoint(40, 0)));
    Settle(3);
    sim.MouseUp(wxMOUSE_BTN_RIGHT);
    Settle();
    EXPECT_EQ(window->menus.size(), 1u);
    EXPECT_NEAR(window->GetPosX(), before - 4, 1e-6);
}

TEST_F(PlotWindow, MouseHelpIsAMessageCaptionedPlotHelp)
{
    auto owned = std::make_unique<RecordingPrompts>();
    RecordingPrompts* prompts = owned.get();
    auto previous = vnPrompts::Set(std::move(owned));
    wxCommandEvent help(wxEVT_MENU, mpWindow::kMenuMouseHelp);
    window->GetEventHandler()->ProcessEvent(help);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0].second, "Plot help");
    EXPECT_TRUE(
        prompts->messages[0].first.StartsWith("Supported Mouse commands:\n         - Mouse Move+CTRL"));
    vnPrompts::Set(std::move(previous));
}
