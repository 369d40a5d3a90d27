// The drawing view's background: the coordinate grid, the tick marks and
// numbers of the axes, and the choice of their spacings.

#include "view/vnDrawView.h"

#include <array>

#include "doc/items/vnLine.h"
#include "draw/vnCanvas.h"
#include "view/vnZoom.h"

namespace {

constexpr int kAutomaticSubdivisions = 999;
constexpr int kMajorGridKind = 9;
constexpr int kMinorGridKind = 10;

} // namespace

// What the tick drawing of one half-axis needs.
struct vnDrawView::AxisTicks
{
    int subdivisions = 0;
    int units = 0;
    double majorStep = 0;
    double minorStep = 0;
    wxPoint origin;
    int majorStepPixels = 0;
    int majorHalfLength = 0;
    int minorHalfLength = 0;
    int placement = 0;
    int dx = 0, dy = 0;
};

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
    if (setting != kAutomaticSubdivisions)
        return fits(setting) ? setting : 0;
    static constexpr std::array<int, 3> kDecimalChoices{10, 5, 2};
    static constexpr std::array<int, 3> kPiChoices{8, 4, 2};
    for (int n : decimal ? kDecimalChoices : kPiChoices)
        if (fits(n))
            return n;
    return 0;
}

bool vnDrawView::GetAxisGridParameters(const vnItemRef& axis, int& units, int& subdivisions, bool& decimal)
{
    units = 0;
    subdivisions = 0;
    decimal = true;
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

// Will tile the cached grid cell across the visible region.
void vnDrawView::DrawGrid(wxDC*, const vnDisplayProperties&, bool) {}

bool vnDrawView::GridStyleChanged()
{
    bool changed = m_gridProperties.GetPen(kMajorGridKind) != m_lastGridProperties.GetPen(kMajorGridKind);
    if (!changed)
        changed = m_gridProperties.GetPen(kMinorGridKind) != m_lastGridProperties.GetPen(kMinorGridKind);
    m_lastGridProperties = m_gridProperties;
    return changed;
}

// Will render one major grid cell with its minor lines into the grid bitmap.
void vnDrawView::BuildGridCell(vnZoom&, const wxPen&, const wxPen&, const s_vector&, const s_vector&) {}

// Will draw the ticks and numbers of the axes the orientation names.
void vnDrawView::DrawAxisTicks(vqDC&, const vnDisplayProperties&, bool, int) {}

// Will walk one half-axis drawing its major ticks, numbers and minor ticks.
void vnDrawView::DrawHalfAxisTicks(vqDC&, const AxisTicks&) {}
