#pragma once
// A shown frame whose client area is one plot of results of the given size.

#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "plots/PlotTestSupport.h"
#include "plots/vnPlot.h"

namespace plottest {

class PlotFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (frame != nullptr)
            frame->Destroy();
        Settle(2);
    }

    vnPlot& Open(std::shared_ptr<vnPlotData> plotData, int width, int height)
    {
        data = std::move(plotData);
        frame = new wxFrame(nullptr, wxID_ANY, "plot", wxPoint(10, 10), wxDefaultSize);
        frame->SetClientSize(width, height);
        plot = new vnPlot(frame, data, wxDefaultPosition, wxSize(width, height));
        frame->Show();
        Settle();
        EXPECT_EQ(plot->GetClientSize(), wxSize(width, height));
        return *plot;
    }

    // Sends a mouse event of the type at the client pixel, as the toolkit would.
    void Mouse(wxEventType type, const wxPoint& at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetEventObject(plot);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        plot->GetEventHandler()->ProcessEvent(event);
    }

    std::shared_ptr<vnPlotData> data;
    wxFrame* frame = nullptr;
    vnPlot* plot = nullptr;
};

} // namespace plottest
