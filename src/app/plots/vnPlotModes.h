#pragma once
// The interaction modes of a plot of results. A plot has at most one; every
// mouse event of the plot reaches it first, and during a paint it draws
// under and over the layers (origin at the window's top-left corner) and
// chooses the cursor. The pan mode moves the view with the left button, the
// zoom-box mode zooms into a dragged rectangle and posts
// vnEVT_PLOT_ZOOMBOX_FINISHED, the trace mode follows the nearest curve under
// the pointer and posts vnEVT_PLOT_TRACE_POSITION with "(x, y)".

#include <wx/cursor.h>
#include <wx/gdicmn.h>

#include "plots/vnPlot.h"
#include "plots/vnVariablePlot.h"

class wxDC;
class wxMouseEvent;

class vnPlot::PlotMode
{
public:
    // The plot owns its mode, so the pointer back is plain.
    explicit PlotMode(vnPlot* plot) : plot(plot) {}
    virtual ~PlotMode() = default;
    PlotMode(const PlotMode&) = delete;
    PlotMode& operator=(const PlotMode&) = delete;

    virtual void OnMouse(wxMouseEvent& /*event*/) {}
    virtual void DrawUnderlay(wxDC& /*dc*/) {}
    virtual void DrawOverlay(wxDC& /*dc*/) {}
    virtual wxCursor GetCursor() const { return *wxSTANDARD_CURSOR; }

protected:
    vnPlot* plot;
};

class vnPlotPanMode : public vnPlot::PlotMode
{
public:
    using PlotMode::PlotMode;

    void OnMouse(wxMouseEvent& event) override;
    wxCursor GetCursor() const override;

private:
    int lastX = 0;
    int lastY = 0;
    bool dragging = false;
};

class vnPlotZoomBoxMode : public vnPlot::PlotMode
{
public:
    using PlotMode::PlotMode;

    void OnMouse(wxMouseEvent& event) override;
    void DrawOverlay(wxDC& dc) override;
    wxCursor GetCursor() const override;

private:
    wxPoint start;
    wxPoint end;
    wxPoint current;
    bool active = false;
};

class vnPlotTraceMode : public vnPlot::PlotMode
{
public:
    // The pointer finds a curve within this many pixels (a square box).
    static constexpr int kSearchBox = 12;

    using PlotMode::PlotMode;

    void OnMouse(wxMouseEvent& event) override;
    void DrawUnderlay(wxDC& dc) override;
    void DrawOverlay(wxDC& dc) override;
    wxCursor GetCursor() const override { return *wxCROSS_CURSOR; }

    bool IsActive() const { return active; }
    bool IsOnCurve() const { return onCurve; }
    const wxPoint& GetMarker() const { return marker; }

private:
    wxPoint marker;
    bool active = false;
    bool onCurve = false;
    vnVariablePlot traced; // a copy of the curve found last
};
