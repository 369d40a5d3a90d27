#include "plots/mpScale.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>

#include "doc/items/vnTableBox.h"

namespace {

constexpr int kTickLength = 4;
constexpr int kLabelGap = 4;
// Margins that keep an axis off the window edges, in pixels.
constexpr int kTopMargin = 10;
constexpr int kBottomMargin = 25;
constexpr int kLeftMargin = 40;
constexpr int kRightMargin = 10;
// The least distance between two labels.
constexpr int kLabelSpacingX = 64;
constexpr int kLabelSpacingY = 32;

// The origin, clipping, pen, font and text colour of one scale drawing, put
// back when it ends; a clipping the surface had before comes back too, so
// that the layers drawn after the scale stay inside it.
class ScaleFrame
{
public:
    ScaleFrame(wxDC& dc, const wxRect& rect, wxPen& pen, wxColour& colour, const wxFont& font,
               unsigned char alpha)
        : dc(dc), origin(dc.GetDeviceOrigin()), clipped(dc.GetClippingBox(kept))
    {
        dc.SetClippingRegion(rect.x - origin.x, rect.y - origin.y, rect.width, rect.height);
        dc.SetDeviceOrigin(rect.x + rect.width / 2, rect.y + rect.height / 2);
        pen.SetColour(ColourWithAlpha(pen.GetColour().IsOk() ? pen.GetColour() : *wxBLACK, alpha));
        colour = ColourWithAlpha(colour.IsOk() ? colour : *wxBLACK, alpha);
        dc.SetPen(pen);
        dc.SetFont(font);
        dc.SetTextForeground(colour);
    }
    ~ScaleFrame()
    {
        dc.DestroyClippingRegion();
        dc.SetDeviceOrigin(origin.x, origin.y);
        if (clipped)
            dc.SetClippingRegion(kept);
    }
    ScaleFrame(const ScaleFrame&) = delete;
    ScaleFrame& operator=(const ScaleFrame&) = delete;

private:
    wxDC& dc;
    const wxPoint origin;
    wxRect kept;
    const bool clipped;
};

// The first multiple of `step` that the tick loop visits for a view whose
// low edge is at `low`, as a whole number of steps.
double FirstStepIndex(double low, double step)
{
    return std::floor(low / step);
}

// A dotted copy of the pen for grid lines.
void DrawGridLine(wxDC& dc, wxPen& pen, int x1, int y1, int x2, int y2)
{
    pen.SetStyle(wxPENSTYLE_DOT);
    dc.SetPen(pen);
    dc.DrawLine(x1, y1, x2, y2);
    pen.SetStyle(wxPENSTYLE_SOLID);
    dc.SetPen(pen);
}

// Where the horizontal axis runs: its row relative to the centre of a
// drawing of half width hw and half height hh, and its position mode (every
// row it may take decides the mode).
struct HorizontalAxis
{
    int mode;
    int row;
};

HorizontalAxis PlaceHorizontalAxis(int hw, int hh, double posX, double posY, double scaleX, double scaleY)
{
    // Where y = 0 and x = 0 fall, relative to the centre.
    const int D = PlotPixel(posY * scaleY);
    const int T = -PlotPixel(posX * scaleX);
    int stored = kScaleAtZero;
    if (D >= hh - kBottomMargin)
        stored = kScaleAtNearEdge;
    if (D <= kTopMargin - hh)
        stored = kScaleAtFarEdge;
    int drawing = stored;
    if (-hh <= D && D <= hh && -hw <= T && T <= hw) {
        if (stored == kScaleAtNearEdge)
            stored = kScaleAtZeroLabelsInside;
        drawing = kScaleAtZero;
    }

    int M = D;
    if (drawing == kScaleAtNearEdge || drawing == kScaleAtFarEdge) {
        const double K = PlotTickStep(scaleY);
        const bool nearEdge = drawing == kScaleAtNearEdge;
        double index = nearEdge ? FirstStepIndex(posY - hh / scaleY, K) : std::ceil((hh / scaleY + posY) / K);
        M = PlotPixel(scaleY * (posY - index * K));
        for (int i = 0; i < kPlotMaxTicks; ++i) {
            if (nearEdge ? M <= hh - kBottomMargin : M >= kTopMargin - hh)
                break;
            index += nearEdge ? 1 : -1;
            M = PlotPixel(scaleY * (posY - index * K));
        }
    }
    return {stored, M};
}

} // namespace

double PlotTickStep(double scale, int* exponent)
{
    const double decades = std::floor(std::log(128 / scale) / std::log(10.0));
    if (exponent != nullptr)
        *exponent = std::isfinite(decades) ? static_cast<int>(std::clamp(decades, -400.0, 400.0)) : 0;
    // pow gives powers of ten exactly (exp of a logarithm is off in the last
    // bit, which moves an axis a pixel when positions are truncated).
    return std::pow(10.0, decades);
}

wxString PlotTickLabel(double value, int exponent)
{
    if (value == 0)
        value = 0; // no "-0.00"
    if (exponent >= 1)
        return wxString::Format("%.f", value);
    return wxString::Format(wxString::Format("%%.%df", 2), value);
}

int PlotTickCount(double first, double last, double step)
{
    if (!(step > 0) || !std::isfinite(first) || !std::isfinite(last) || !(last > first))
        return 0;
    const double count = std::ceil((last - first) / step);
    return std::isfinite(count) ? static_cast<int>(std::min(count, static_cast<double>(kPlotMaxTicks))) : 0;
}

// ---- mpScaleX ----

mpScaleX::mpScaleX(const wxString& title, int mode, bool ticks) : mode(mode), ticks(ticks)
{
    name = title;
    font = *wxSMALL_FONT;
    pen = *wxLIGHT_GREY_PEN;
}

void mpScaleX::Plot(wxDC& dc, const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY,
                    unsigned char alpha)
{
    if (rect.width <= 0 || rect.height <= 0 || !(scaleX > 0) || !(scaleY > 0))
        return;
    ScaleFrame frame(dc, rect, pen, colour, font, alpha);
    const double posX = position.x;
    const double posY = position.y;
    const int hw = rect.width / 2;
    const int hh = rect.height / 2;

    const HorizontalAxis axis = PlaceHorizontalAxis(hw, hh, posX, posY, scaleX, scaleY);
    const int stored = axis.mode;
    const int M = axis.row;
    dc.DrawLine(-hw, M, hw, M);

    int exponent = 0;
    const double t = PlotTickStep(scaleX, &exponent);
    const double right = hw / scaleX + posX;
    const double first = FirstStepIndex(posX - hw / scaleX, t);
    mode = stored;
    const bool inside = stored == kScaleAtZeroLabelsInside;
    int lastRight = -65535;
    const int count = PlotTickCount(first * t, right, t);
    for (int i = 0; i < count; ++i) {
        const double n = (first + i) * t;
        const int X = PlotPixel((n - posX) * scaleX);
        if (ticks)
            dc.DrawLine(X, M, X, inside ? M - kTickLength : M + kTickLength);
        else
            DrawGridLine(dc, pen, X, -rect.height, X, rect.height);
        const wxString label = PlotTickLabel(n, exponent);
        wxCoord tw = 0;
        wxCoord th = 0;
        dc.GetTextExtent(label, &tw, &th);
        const int left = X - tw / 2;
        if (left - lastRight > kLabelSpacingX) {
            dc.DrawText(label, left, inside ? M - th - kLabelGap : M + kLabelGap);
            lastRight = X + tw / 2;
        }
    }

    if (stored != kScaleAtFarEdge && !name.empty()) {
        wxCoord tw = 0;
        wxCoord th = 0;
        dc.GetTextExtent(name, &tw, &th);
        dc.DrawText(name, hw - tw - kLabelGap, inside ? M - 2 * th - kLabelGap : M - th - kLabelGap);
    }
}

// ---- mpScaleY ----

mpScaleY::mpScaleY(const wxString& title, int mode, bool ticks) : mode(mode), ticks(ticks)
{
    name = title;
    font = *wxSMALL_FONT;
    pen = *wxLIGHT_GREY_PEN;
}

void mpScaleY::Plot(wxDC& dc, const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY,
                    unsigned char alpha)
{
    if (rect.width <= 0 || rect.height <= 0 || !(scaleX > 0) || !(scaleY > 0))
        return;
    ScaleFrame frame(dc, rect, pen, colour, font, alpha);
    const double posX = position.x;
    const double posY = position.y;
    const int hw = rect.width / 2;
    const int hh = rect.height / 2;

    // Where x = 0 and y = 0 fall, relative to the centre.
    const int D = -PlotPixel(posX * scaleX);
    const int E = PlotPixel(posY * scaleY);
    int stored = mode;
    if (-hw < D && D < hw)
        stored = kScaleAtZero;
    if (D <= kLeftMargin - hw)
        stored = kScaleAtNearEdge;
    if (D >= hw - kRightMargin)
        stored = kScaleAtFarEdge;
    int drawing = stored;
    if (-hh <= E && E <= hh && -hw <= D && D <= hw) {
        if (stored == kScaleAtNearEdge)
            stored = kScaleAtZeroLabelsInside;
        drawing = kScaleAtZero;
    }
    // The horizontal axis crosses this one at one of its ticks and labels
    // its own ticks on one side (above only when it runs along the bottom
    // margin): the label of that tick goes to the other side.
    const HorizontalAxis horizontal = PlaceHorizontalAxis(hw, hh, posX, posY, scaleX, scaleY);
    const bool horizontalLabelsAbove = horizontal.mode == kScaleAtZeroLabelsInside;

    int M = D;
    if (drawing == kScaleAtNearEdge || drawing == kScaleAtFarEdge) {
        const double K = PlotTickStep(scaleX);
        const bool nearEdge = drawing == kScaleAtNearEdge;
        double index = nearEdge ? FirstStepIndex(posX - hw / scaleX, K) : std::ceil((hw / scaleX + posX) / K);
        M = PlotPixel(scaleX * (index * K - posX));
        for (int i = 0; i < kPlotMaxTicks; ++i) {
            if (nearEdge ? M >= kLeftMargin - hw : M <= hw - kRightMargin)
                break;
            index += nearEdge ? 1 : -1;
            M = PlotPixel(scaleX * (index * K - posX));
        }
    }
    dc.DrawLine(M, -hh, M, hh);

    int exponent = 0;
    const double t = PlotTickStep(scaleY, &exponent);
    const double top = hh / scaleY + posY;
    const double first = FirstStepIndex(posY - hh / scaleY, t);
    mode = stored;
    const bool inside = stored == kScaleAtZeroLabelsInside;
    int lastTop = 65536;
    const int count = PlotTickCount(first * t, top, t);
    for (int i = 0; i < count; ++i) {
        const double n = (first + i) * t;
        const int V = PlotPixel((posY - n) * scaleY);
        if (ticks) {
            if (inside)
                dc.DrawLine(M, V, M + kTickLength, V);
            else
                dc.DrawLine(M - kTickLength, V, M, V);
        } else {
            DrawGridLine(dc, pen, -rect.width, V, rect.width, V);
        }
        const wxString label = PlotTickLabel(n, exponent);
        wxCoord tw = 0;
        wxCoord th = 0;
        dc.GetTextExtent(label, &tw, &th);
        int labelTop = V - th / 2;
        if (V == horizontal.row)
            labelTop = horizontalLabelsAbove ? V + kLabelGap / 2 : V - th - kLabelGap / 2;
        if (lastTop - labelTop > kLabelSpacingY) {
            dc.DrawText(label, inside ? M + kLabelGap : M - tw - kLabelGap, labelTop);
            lastTop = labelTop;
        }
    }

    if (stored != kScaleAtFarEdge && !name.empty()) {
        wxCoord tw = 0;
        wxCoord th = 0;
        dc.GetTextExtent(name, &tw, &th);
        if (inside)
            dc.DrawText(name, M - tw - kLabelGap, th + kLabelGap - hh);
        else
            dc.DrawText(name, M + kLabelGap, kLabelGap - hh);
    }
}
