#pragma once
// The two axis layers of a plot. Each draws its axis line, tick marks (or
// dotted grid lines) at the multiples of a power-of-ten step at most 128
// pixels long, the tick values and its title. An axis stands at the value 0
// of the other direction while that line is in view, and otherwise at a step
// multiple near the window edge, so that it never leaves the drawing. Scales
// have no box: they never take part in fitting.

#include "plots/mpWindow.h"

// Where an axis stood at its last drawing.
enum mpScalePosition {
    kScaleAtFarEdge = 0,          // near the top (horizontal) or right (vertical) edge; no title
    kScaleAtZero = 1,             // on the other direction's zero line
    kScaleAtNearEdge = 2,         // near the bottom (horizontal) or left (vertical) edge
    kScaleAtZeroLabelsInside = 4, // on the zero line close to the near edge; labels inside
};

// The tick step for a scale (pixels per unit): the largest power of ten at
// most 128 pixels long, and its exponent.
double PlotTickStep(double scale, int* exponent = nullptr);
// How a tick value of that exponent reads: no decimals for steps of 10 and
// more, else two.
wxString PlotTickLabel(double value, int exponent);
// The number of ticks a loop from `first` below `last` in steps of `step`
// draws, at most kPlotMaxTicks.
constexpr int kPlotMaxTicks = 1000;
int PlotTickCount(double first, double last, double step);

class mpScaleX : public mpLayer
{
public:
    mpScaleX(const wxString& title = wxString(), int mode = kScaleAtNearEdge, bool ticks = true);

    bool HasBoundingBox() const override { return false; }
    void Plot(wxDC& dc, const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY,
              unsigned char alpha) override;
    using mpLayer::Plot;

    int GetPositionMode() const { return mode; }
    void SetTicks(bool on) { ticks = on; }

private:
    int mode;
    bool ticks;
};

class mpScaleY : public mpLayer
{
public:
    mpScaleY(const wxString& title = wxString(), int mode = kScaleAtNearEdge, bool ticks = true);

    bool HasBoundingBox() const override { return false; }
    void Plot(wxDC& dc, const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY,
              unsigned char alpha) override;
    using mpLayer::Plot;

    int GetPositionMode() const { return mode; }
    void SetTicks(bool on) { ticks = on; }

private:
    int mode;
    bool ticks;
};
