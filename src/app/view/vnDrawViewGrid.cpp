// The drawing view's background: the coordinate grid, the tick marks and
// numbers of the axes, and the choice of their spacings.

#include "view/vnDrawView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <wx/dcmemory.h>

#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/images/OutputLabel.h"
#include "view/vnCanvas.h"

namespace {

// Draws the grid by tiling one prepared bitmap over the visible region, and draws axis ticks by
// walking outwards from the origin. Both take their major step from the zoom's AxisTickSpacing and
// their minor count from ChooseSubdivisions, which works in model units against a least width in
// pixels. DrawGrid keeps the tile in m_background and rebuilds it through BuildGridCell when
// m_backgroundStale is set or a grid pen changed. DrawAxisTicks fills one AxisTicks record and
// passes it to DrawHalfAxisTicks once for each direction of each requested axis.
constexpr int kAutomaticSubdivisions = 999;
constexpr int kMajorGridKind = 9;
constexpr int kMinorGridKind = 10;
constexpr int kAxesKind = 11;
// A major cell under this many pixels is not drawn.
constexpr int kLeastGridCellPixels = 10;
// A cell past this many pixels on a side is not built: at such a zoom the
// grid shows at most one major line, and the bitmap would be huge.
constexpr int kGreatestGridCellPixels = 8192;
// Minor intervals of the ticks are at least this many pixels wide.
constexpr int kLeastTickIntervalPixels = 5;

} // namespace

// What the tick drawing of one half-axis needs.
struct vnDrawView::AxisTicks
{
    int subdivisions = 0;
    int units = 0;
    // Both steps are unsigned lengths in model units; the direction supplies the sign later.
    double majorStep = 0;
    double minorStep = 0;
    wxPoint origin;
    int majorStepPixels = 0;
    int majorHalfLength = 0;
    int minorHalfLength = 0;
    int placement = 0;
    // One of the two is 1 or -1 and the other 0; a nonzero dx selects the horizontal axis.
    int dx = 0, dy = 0;
};

// An empty rectangle stands for no canvas or no page, and DrawGrid draws nothing for it. The
// canvas is needed even when printing.
wxRect vnDrawView::GetVisibleRect(bool printing) const
{
    if (!m_canvas)
        return wxRect(0, 0, 0, 0);
    if (printing) {
        wxRect paper, printable;
        return GetPageRects(paper, printable) ? printable : wxRect(0, 0, 0, 0);
    }
    return m_canvas->GetClientRect();
}

// Returns how many minor intervals split a major step, or 0 for none. The least width is turned
// into model units first: with a step of 1, a pixel size of 0.015 and 10 pixels, an interval must
// span 0.15. Ten intervals of 0.1 fail and five of 0.2 fit, so the automatic decimal choice is 5.
int vnDrawView::ChooseSubdivisions(int setting, int minPixels, bool decimal, bool printing) const
{
    const vnZoom* zoom = GetZoom();
    if (!zoom)
        return setting;
    if (setting == 0)
        return 0;
    const wxRect visible = GetVisibleRect(printing);
    const double step = zoom->AxisTickSpacing(visible.width, visible.height, decimal ? 1 : 0).x;
    const double least = minPixels * zoom->GetPixelSize().x.x;
    const auto fits = [&](int n) { return step / n >= least; };
    // A fixed count that does not fit gives 0; no coarser count is tried in its place.
    if (setting != kAutomaticSubdivisions)
        return fits(setting) ? setting : 0;
    static constexpr std::array<int, 3> kDecimalChoices{10, 5, 2};
    static constexpr std::array<int, 3> kPiChoices{8, 4, 2};
    // The choices run from finest to coarsest, so the first that fits is the densest one allowed.
    for (int n : decimal ? kDecimalChoices : kPiChoices)
        if (fits(n))
            return n;
    return 0;
}

bool vnDrawView::GetAxisGridParameters(const vnItemRef& axis, int& units, int& subdivisions, bool& decimal)
{
    // The outputs get usable defaults before anything can fail: DrawGrid ignores the result and
    // then works with decimal spacing and no subdivisions.
    units = 0;
    subdivisions = 0;
    decimal = true;
    // This owning pointer keeps the item alive while the raw line pointer is in use.
    const vnItemPtr item = axis.lock();
    auto* line = dynamic_cast<vnLineAxis*>(item.get());
    if (!line)
        return false;
    const vnDisplayProperties* properties = line->GetDisplayProperties();
    if (!properties)
        return false;
    const int kind = line->GetDisplayKind();
    units = properties->GetAxisUnits(kind);
    subdivisions = properties->GetAxisSubdivisions(kind);
    decimal = units == 0;
    return true;
}

void vnDrawView::DrawGrid(wxDC* dc, const vnDisplayProperties&, bool printing)
{
    vnZoom* zoom = GetZoom();
    vnDoc* doc = GetDoc();
    // Checked first: most repaints draw no grid.
    if (!dc || !zoom || !doc || !m_gridProperties.IsVisible(kMajorGridKind))
        return;
    const wxRect visible = GetVisibleRect(printing);
    if (visible.width <= 0 || visible.height <= 0)
        return;
    const s_point corner = zoom->FromPixel(visible.GetTopLeft());
    const s_point farCorner =
        zoom->FromPixel(wxPoint(visible.x + visible.width - 1, visible.y + visible.height - 1));
    const double ten = kLeastGridCellPixels * zoom->GetPixelSize().x.x;

    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    int xUnits = 0, xSubdivisions = 0, yUnits = 0, ySubdivisions = 0;
    bool xDecimal = true, yDecimal = true;
    GetAxisGridParameters(horizontal, xUnits, xSubdivisions, xDecimal);
    GetAxisGridParameters(vertical, yUnits, ySubdivisions, yDecimal);
    const double tx = zoom->AxisTickSpacing(visible.width, visible.height, xDecimal ? 1 : 0).x;
    const double ty = zoom->AxisTickSpacing(visible.width, visible.height, yDecimal ? 1 : 0).x;
    // Written as a negated comparison so that a NaN spacing is rejected as well.
    if (!(tx >= ten) || !(ty >= ten))
        return;
    const int sx = ChooseSubdivisions(xSubdivisions, kLeastGridCellPixels, xDecimal, printing);
    const int sy = ChooseSubdivisions(ySubdivisions, kLeastGridCellPixels, yDecimal, printing);

    // Called on its own line because it also records the current style. Inside the condition, a
    // stale background would skip it, and the next repaint would find a change and rebuild the
    // cell again. A new zoom or subdivision count does not rebuild the cell by itself;
    // m_backgroundStale must be set for that.
    const bool restyled = GridStyleChanged();
    if (m_backgroundStale || restyled) {
        m_backgroundStale = false;
        // Minor lines need a count on both axes; if either is 0, neither axis gets any.
        const s_vector minor =
            sx != 0 && sy != 0 ? s_vector(SCReal(tx / sx), SCReal(ty / sy)) : s_vector(0, 0);
        BuildGridCell(*zoom, m_gridProperties.GetPen(kMajorGridKind), m_gridProperties.GetPen(kMinorGridKind),
                      s_vector(SCReal(tx), SCReal(ty)), minor);
    }
    if (!m_background.IsOk())
        return;

    // Tiles lie on the major grid, the first one reaching over the region's
    // lower edge on each axis. A tile is copied with its top-left corner at
    // the device point of a grid corner, so it covers the step below that
    // corner: the rows run one step past the region's top.
    const double left = std::min(corner.x.x, farCorner.x.x), right = std::max(corner.x.x, farCorner.x.x);
    const double bottom = std::min(corner.y.x, farCorner.y.x), top = std::max(corner.y.x, farCorner.y.x);
    // Truncation rounds towards zero, so one more step is taken off to start at or before the
    // edge. With tx 1, a left edge of -3.5 gives -3 and then -4; an edge of 2.5 gives 1, which
    // costs one tile outside the region.
    const double firstX = (std::trunc(left / tx) - 1) * tx;
    const double firstY = (std::trunc(bottom / ty) - 1) * ty;
    wxMemoryDC cell(m_background);
    for (double x = firstX; x <= right; x += tx)
        for (double y = firstY; y <= top + ty; y += ty) {
            const wxPoint at = zoom->ToPixel(s_point(SCReal(x), SCReal(y)));
            // The copy is opaque and the cell has a white ground, so it covers what was drawn
            // there earlier.
            dc->Blit(at.x, at.y, m_background.GetWidth(), m_background.GetHeight(), &cell, 0, 0, wxCOPY,
                     false);
        }
}

bool vnDrawView::GridStyleChanged()
{
    bool changed = m_gridProperties.GetPen(kMajorGridKind) != m_lastGridProperties.GetPen(kMajorGridKind);
    if (!changed)
        changed = m_gridProperties.GetPen(kMinorGridKind) != m_lastGridProperties.GetPen(kMinorGridKind);
    // Only the two pens are compared, though the whole set of properties is stored.
    m_lastGridProperties = m_gridProperties;
    return changed;
}

void vnDrawView::BuildGridCell(vnZoom& zoom, const wxPen& major, const wxPen& minor,
                               const s_vector& majorStep, const s_vector& minorStep)
{
    const wxPoint origin = zoom.ToPixel(s_point(0, 0));
    const wxPoint across = zoom.ToPixel(s_point(majorStep.x, majorStep.y));
    const int width = across.x - origin.x;
    // Device y runs opposite to model y, so the difference needs its absolute value.
    const int height = std::abs(across.y - origin.y);
    if (width <= 0 || height <= 0 || width > kGreatestGridCellPixels || height > kGreatestGridCellPixels) {
        m_background = wxBitmap();
        return;
    }
    m_background = wxBitmap(width, height);
    wxMemoryDC dc(m_background);
    const int penWidth = std::max(major.GetWidth(), 0);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, width + penWidth, height + penWidth);
    dc.SetBrush(wxNullBrush);

    dc.SetPen(minor);
    // The step in pixels stays fractional and is cut only when a line is drawn, so rounding does
    // not add up: 12.5 in a cell of 50 gives lines at 0, 12, 25 and 37. Requiring at least 1 also
    // keeps a zero step from looping forever.
    const double kx = minorStep.x.x / zoom.GetPixelSize().x.x;
    const double ky = minorStep.y.x / zoom.GetPixelSize().y.x;
    if (minorStep.x.x != 0 && kx >= 1)
        for (double x = 0; x < width; x += kx)
            dc.DrawLine(static_cast<int>(x), 0, static_cast<int>(x), height);
    if (minorStep.y.x != 0 && ky >= 1)
        for (double y = 0; y < height; y += ky)
            dc.DrawLine(0, static_cast<int>(y), width, static_cast<int>(y));

    dc.SetPen(major);
    // The major lines come last, over the minor ones, inset by half the pen. With a pen of 1, half
    // is 0 and the far lines fall just outside the bitmap, so neighbouring tiles do not double the
    // line; with a pen of 3 they are drawn one pixel in.
    const int half = penWidth / 2;
    dc.DrawLine(0, half, width, half);
    dc.DrawLine(half, 0, half, height);
    dc.DrawLine(0, height - half, width, height - half);
    dc.DrawLine(width - half, 0, width - half, height);
    // A bitmap may be selected into only one memory DC at a time, and DrawGrid selects this one
    // next.
    dc.SelectObject(wxNullBitmap);
}

void vnDrawView::DrawAxisTicks(vqDC& dc, const vnDisplayProperties&, bool printing, int orientation)
{
    SyncAxesItem();
    vnZoom* zoom = GetZoom();
    if (!m_axesProperties.IsVisible(kAxesKind) || !zoom || !m_canvas)
        return;
    const wxPen pen = m_axesProperties.GetPen(kAxesKind);
    dc.SetPen(pen);
    wxFont font = m_axesProperties.GetTextFont(kAxesKind);
    if (font.IsOk()) {
        const double points = font.GetFractionalPointSize() * zoom->GetScale().x;
        // The scaled size is cut to whole points and held at 1 or more: 10 points at scale 0.05
        // would otherwise become 0.
        font.SetPointSize(std::max(1, static_cast<int>(points)));
        dc.SetFont(font);
    }
    dc.SetTextForeground(m_axesProperties.GetTextColour(kAxesKind));

    const wxRect visible = GetVisibleRect(printing);
    const int units = m_axesProperties.GetAxisUnits(kAxesKind);
    const bool decimal = units == 0;
    const double step = zoom->AxisTickSpacing(visible.width, visible.height, decimal ? 1 : 0).x;
    const int stepPixels = zoom->ToPixelVector(s_vector(SCReal(step), SCReal(step))).x;
    if (stepPixels <= 4)
        return;
    const int n = ChooseSubdivisions(m_axesProperties.GetAxisSubdivisions(kAxesKind),
                                     kLeastTickIntervalPixels, decimal, printing);
    const int width = std::max(pen.GetWidth(), 1);

    AxisTicks ticks;
    ticks.subdivisions = n;
    ticks.units = units;
    ticks.majorStep = step;
    ticks.minorStep = n != 0 ? step / n : 0;
    ticks.origin = zoom->ToPixel(s_point(0, 0));
    ticks.majorStepPixels = stepPixels;
    ticks.majorHalfLength = 2 * width;
    ticks.minorHalfLength = width;
    // Orientation is a bit set: 1 asks for the horizontal axis, 2 for the vertical, 3 for both.
    if (orientation & 1) {
        ticks.placement = AxisTick::kBelow;
        for (int direction : {1, -1}) {
            ticks.dx = direction;
            ticks.dy = 0;
            DrawHalfAxisTicks(dc, ticks);
        }
    }
    if (orientation & 2) {
        ticks.placement = AxisTick::kRight;
        for (int direction : {1, -1}) {
            ticks.dx = 0;
            ticks.dy = direction;
            DrawHalfAxisTicks(dc, ticks);
        }
    }
}

void vnDrawView::DrawHalfAxisTicks(vqDC& dc, const AxisTicks& ticks)
{
    vnZoom* zoom = GetZoom();
    if (!zoom || !(ticks.majorStep > 0))
        return;
    const bool horizontal = ticks.dx != 0;
    const int direction = horizontal ? ticks.dx : ticks.dy;
    const double step = ticks.majorStep * direction;
    const double minorStep = ticks.minorStep * direction;
    const s_region region = zoom->GetRegion();
    const double low = horizontal ? region.minX.x : region.minY.x;
    const double high = horizontal ? region.maxX.x : region.maxY.x;
    const auto within = [&](double p) { return p >= low && p <= high; };
    // Tests only the edge ahead, so the walk goes on while the region still lies further out. If
    // the region lies wholly behind the origin, the walk ends at once.
    const auto beyond = [&](double p) { return direction > 0 ? p > high : p < low; };
    const auto pixelOf = [&](double p) {
        return zoom->ToPixel(horizontal ? s_point(SCReal(p), SCReal(0)) : s_point(SCReal(0), SCReal(p)));
    };
    const auto tick = [&](const wxPoint& at, int half) {
        if (horizontal)
            dc.DrawDeviceLine(at.x, ticks.origin.y - half, at.x, ticks.origin.y + half);
        else
            dc.DrawDeviceLine(ticks.origin.x - half, at.y, ticks.origin.x + half, at.y);
    };

    bool stagger = true;
    // The walk ends at the region's edge; the count guards a step too small
    // to move p.
    for (long i = 0; i < 1000000; ++i) {
        // Multiplying instead of adding keeps rounding errors from growing along the axis.
        const double p = i * step;
        if (beyond(p))
            break;
        if (i != 0 && within(p)) {
            const wxPoint at = pixelOf(p);
            tick(at, ticks.majorHalfLength);
            AxisTick label;
            label.step = ticks.majorStep;
            label.spacing = ticks.majorStepPixels;
            label.value = p;
            label.anchor = horizontal ? wxPoint(at.x, ticks.origin.y + ticks.majorHalfLength)
                                      : wxPoint(ticks.origin.x + ticks.majorHalfLength, at.y);
            label.placement = ticks.placement;
            label.stagger = stagger;
            label.numberMode = ticks.units;
            FormatAxisTickLabel(&dc, label);
        }
        // Runs even when p itself is out of sight, so an interval cut by the region's edge keeps
        // its visible minor ticks. Five subdivisions give k from 1 to 4; the next major tick
        // belongs to the next turn.
        for (int k = 1; k < ticks.subdivisions; ++k) {
            const double q = p + k * minorStep;
            if (within(q))
                tick(pixelOf(q), ticks.minorHalfLength);
        }
        // Flips on each step, drawn or not, so a label's stagger depends on its distance from the
        // origin and stays the same when the region moves.
        stagger = !stagger;
    }
}
