/*
 * Turns a plot's shared data into layers on a scrolling window: two axes, then one curve for each
 * result. Rebuild recreates the layers from the data and takes the view from its stored pan and
 * scale, while a changed or renamed result is passed on to the existing curves. The current mode
 * gets the mouse events and draws beneath and above the layers. Rebuild deletes the old layers, so
 * no curve pointer may be kept across it.
 */
#include "plots/vnPlot.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>

#include "algebra/GetNamedVariableFunctional.h"
#include "doc/items/vnDisplayProperties.h"
#include "engine/VariableValueArray.h"
#include "plots/mpScale.h"
#include "plots/vnPlotModes.h"
#include "wxext/wxGCDCEx.h"

wxDEFINE_EVENT(vnEVT_PLOT_ZOOMBOX_FINISHED, wxCommandEvent);
wxDEFINE_EVENT(vnEVT_PLOT_TRACE_POSITION, wxCommandEvent);

namespace {

// The display kind whose line draws the outline of a box region.
constexpr int kPageBoundaryKind = 12;

// A degenerate side of the curves' union gets this half size, or this share
// of the other side when that is larger, so that a view never has no size.
constexpr double kMinimumHalfSide = 1;
constexpr double kHalfSideShare = 0.01;

// Low 3, size 0 and otherSize 500 give a half of 5, so the side starts at -2 with size 10. A side
// that already has a size is left alone.
void WidenDegenerate(double& low, double& size, double otherSize)
{
    if (size != 0)
        return;
    const double half = std::max(kMinimumHalfSide, std::abs(otherSize) * kHalfSideShare);
    low -= half;
    size = 2 * half;
}

wxPen PenOf(const wxColour& colour, int width, int style)
{
    return wxPen(colour.IsOk() ? colour : *wxBLACK, width, static_cast<wxPenStyle>(style));
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(vnPlot, mpWindow)
    EVT_MOUSE_EVENTS(vnPlot::OnMouse)
wxEND_EVENT_TABLE()
    // clang-format on

    vnPlot::vnPlot(wxWindow* parent, std::shared_ptr<vnPlotData> plotData, const wxPoint& position,
                   const wxSize& size, long style)
    : mpWindow(parent, wxID_ANY, position, size, style),
      data(plotData ? std::move(plotData) : std::make_shared<vnPlotData>())
{
    doubleBuffer = true;
    Rebuild();
}

vnPlot::~vnPlot()
{
    // The mode points back at this window.
    mode.reset();
}

void vnPlot::SetPlotData(std::shared_ptr<vnPlotData> newData)
{
    // A null keeps the present data, so that Rebuild can use it without a check.
    if (newData)
        data = std::move(newData);
    Rebuild();
}

void vnPlot::Rebuild()
{
    DeleteAllLayers();
    const PlotStyle& style = data->plotStyle;
    const wxPen axisPen = PenOf(style.GetAxesColour(), style.axesWidth, style.axesPenStyle);
    auto addScale = [&](mpLayer* scale) {
        scale->SetPen(axisPen);
        scale->SetFont(style.GetAxesFont());
        scale->SetColour(style.GetAxesFontColour());
        AddLayer(scale);
    };
    // Layers draw in the order added, so the curves go over the axes.
    addScale(new mpScaleX(data->GetVariableName(), kScaleAtNearEdge, true));
    addScale(new mpScaleY(wxString(), kScaleAtNearEdge, true));

    // U: the union of the curves' boxes.
    bool any = false;
    double ux0 = 0, ux1 = 0, uy0 = 0, uy1 = 0;
    const vnVariable variable = data->GetVariable();
    for (int i = 0; i < data->GetResultCount(); ++i) {
        auto* curve = new vnVariablePlot(variable, data->GetResult(i), data->start, data->end,
                                         data->GetVariableValues());
        curve->SetPen(PenOf(style.GetCurveColour(i), style.GetCurveWidth(i), style.GetCurvePenStyle(i)));
        curve->SetFont(style.GetAxesFont());
        curve->SetColour(style.GetCurveColour(i).IsOk() ? style.GetCurveColour(i) : *wxBLACK);
        AddLayer(curve);
        if (!any) {
            ux0 = curve->GetMinX();
            ux1 = curve->GetMaxX();
            uy0 = curve->GetMinY();
            uy1 = curve->GetMaxY();
            any = true;
        } else {
            ux0 = std::min(ux0, curve->GetMinX());
            ux1 = std::max(ux1, curve->GetMaxX());
            uy0 = std::min(uy0, curve->GetMinY());
            uy1 = std::max(uy1, curve->GetMaxY());
        }
    }

    double bx = 0, by = 0, bw = 0, bh = 0;
    data->GetBoundary(bx, by, bw, bh);
    // A stored width of 0 means no boundary yet; an existing one is kept across rebuilds. A
    // constant curve y = 4 over x from 0 to 10 gets y from 3 to 5, because the half side is max(1,
    // 0.1).
    if (bw == 0 && any) {
        double width = ux1 - ux0;
        double height = uy1 - uy0;
        WidenDegenerate(ux0, width, height);
        WidenDegenerate(uy0, height, width);
        data->SetBoundary(ux0, uy0, width, height);
        if (boxOutline.width > 0)
            data->SetViewRect(ux0, uy0, width, height, boxOutline.width, boxOutline.height);
    }

    double centreX = 0, centreY = 0, sx = 1, sy = 1;
    data->GetPan(centreX, centreY);
    data->GetScale(sx, sy);
    posX = centreX;
    posY = centreY;
    UpdateView();
    SetScaleX(sx);
    if (sy != 0)
        scaleY = ClampPlotScale(std::abs(sy));
    UpdateView();
    UpdateView();
}

// Sets the fields alone: scroll bars and repaint are left to the caller, through UpdateView.
void vnPlot::TakeViewFromData()
{
    double centreX = 0, centreY = 0, sx = 1, sy = 1;
    data->GetPan(centreX, centreY);
    data->GetScale(sx, sy);
    posX = centreX;
    posY = centreY;
    scaleX = ClampPlotScale(sx);
    scaleY = ClampPlotScale(sy);
}

void vnPlot::SetBoxRegion(const RealRect& region)
{
    boxRegion = region;
    // An empty outline makes the next Render compute it afresh from the region and the view at
    // that time.
    boxOutline = wxRect();
}

wxRect vnPlot::OutlineOf(const wxPoint& a, const wxPoint& b) const
{
    // Corners may come in any order, which matters because the lower model y is the larger pixel
    // y. The + 1 takes in both corner pixels: 10 and 30 give a width of 21.
    return wxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x) + 1, std::abs(b.y - a.y) + 1);
}

void vnPlot::SetMode(std::shared_ptr<PlotMode> newMode)
{
    // The old mode goes away once no call still holds it; Render and OnMouse keep their own
    // reference while they use it, so a handler may switch modes.
    mode = std::move(newMode);
    UpdateCursor();
}

void vnPlot::SetPanMode()
{
    SetMode(std::make_shared<vnPlotPanMode>(this));
}

void vnPlot::SetZoomBoxMode()
{
    SetMode(std::make_shared<vnPlotZoomBoxMode>(this));
}

void vnPlot::SetTraceMode()
{
    SetMode(std::make_shared<vnPlotTraceMode>(this));
}

void vnPlot::UpdateCursor()
{
    if (mode)
        SetCursor(mode->GetCursor());
}

bool vnPlot::UsesVariable(const VariableValueArray& values) const
{
    const std::wstring name = data->GetVariableName();
    for (int i = 0; i < values.Count(); ++i)
        if (values.NameAt(i).GetText() == name)
            return true;
    return false;
}

void vnPlot::ApplyVariableValues(const vnVariableValues& values)
{
    // Curves receive the variable values when they are constructed, so new values need new curves.
    data->SetVariableValues(values);
    Rebuild();
}

bool vnPlot::DropCurvesWithoutVariable()
{
    const std::wstring name = data->GetVariableName();
    std::vector<int> lost;
    for (int i = 0; i < data->GetResultCount(); ++i) {
        const SymExpression value = data->GetResultValue(i).GetExpression(0);
        SymScalar found;
        if (!value.IsScalar() || !FindVariableNamed(value.ToScalar(), name, found))
            lost.push_back(i);
    }
    // Removal runs from the highest index down, so the ones still waiting stay valid: for 1 and 3,
    // 3 goes first. The layers are untouched until the next Rebuild.
    for (auto it = lost.rbegin(); it != lost.rend(); ++it)
        data->RemoveResultAt(*it);
    return data->GetResultCount() == 0;
}

void vnPlot::OnResultChanged(const vnResult& result)
{
    // Data first, as the values handed to the curves are read from it afterwards. The layers are
    // kept, and no repaint is requested here.
    data->UpdateResult(result);
    const vnVariableValues values = data->GetVariableValues();
    for (mpLayer* layer : layers)
        if (auto* curve = dynamic_cast<vnVariablePlot*>(layer))
            curve->RebindIfSameName(result, values);
}

void vnPlot::OnResultRenamed(const std::wstring& oldName, const std::wstring& newName)
{
    data->RenameResult(oldName, newName);
    for (mpLayer* layer : layers)
        if (auto* curve = dynamic_cast<vnVariablePlot*>(layer))
            curve->RenameIfSame(oldName, newName);
}

void vnPlot::OnResultRemoved(const vnResult& result)
{
    data->RemoveResult(result);
    // A layer has to go, and curve styles are looked up by result index, so all layers are built
    // anew.
    Rebuild();
}

// Each curve offers one nearest point, and a point outside the box rules that curve out. Distance
// is in model units, not pixels, and on a tie the earlier curve wins. The outputs are written just
// when something is found; the curve is a copy, so it outlives a Rebuild.
bool vnPlot::FindNearestCurvePoint(const s_point& point, s_point& out, vnVariablePlot& curveCopy,
                                   const RealRect& box) const
{
    bool found = false;
    double best = 0;
    for (mpLayer* layer : layers) {
        const auto* curve = dynamic_cast<const vnVariablePlot*>(layer);
        s_point q;
        if (curve == nullptr || !curve->NearestPoint(point, q) || !box.Contains(q.x.x, q.y.x))
            continue;
        const double d = std::hypot(q.x.x - point.x.x, q.y.x - point.y.x);
        if (!found || d < best) {
            best = d;
            out = q;
            curveCopy = *curve;
            found = true;
        }
    }
    return found;
}

void vnPlot::OnPaint(wxPaintEvent&)
{
    wxPaintDC paint(this);
    paint.GetSize(&scrX, &scrY);
    // The size must be stored by now, since Render maps the view with it. Render's graphics
    // context is gone by the time the bitmap is copied to the window.
    wxMemoryDC& memory = PrepareBuffer(scrX, scrY);
    Render(memory);
    paint.SetDeviceOrigin(0, 0);
    paint.Blit(0, 0, scrX, scrY, &memory, 0, 0);
}

void vnPlot::Render(wxMemoryDC& memory)
{
    const std::shared_ptr<PlotMode> current = mode;
    wxGCDCEx gc(memory);
    gc.GetImplEx(&memory);
    gc.SetDeviceOrigin(0, 0);
    gc.SetPen(*wxWHITE_PEN);
    gc.SetBrush(wxBrush(GetBackgroundColour()));
    gc.DrawRectangle(0, 0, scrX, scrY);

    if (boxRegion.width > 0) {
        // Worked out once and reused by later paints, so the outline stays in place on screen
        // while the curves pan and zoom.
        if (boxOutline.width == 0)
            boxOutline =
                OutlineOf(ModelToPixel(boxRegion.x, boxRegion.y),
                          ModelToPixel(boxRegion.x + boxRegion.width, boxRegion.y + boxRegion.height));
        const vnDisplayProperties defaults;
        const wxPen kept = gc.GetPen();
        gc.SetPen(PenOf(defaults.GetLineColour(kPageBoundaryKind), defaults.GetLineWidth(kPageBoundaryKind),
                        defaults.GetLineStyle(kPageBoundaryKind)));
        // The rectangle is filled with the background brush, so it has to come before the layers.
        gc.DrawRectangle(boxOutline);
        gc.SetPen(kept);
    }
    if (current) {
        gc.SetDeviceOrigin(0, 0);
        current->DrawUnderlay(gc);
    }
    gc.SetDeviceOrigin(scrX / 2, scrY / 2);
    for (mpLayer* layer : layers)
        layer->Plot(gc, *this);
    if (current) {
        gc.SetDeviceOrigin(0, 0);
        current->DrawOverlay(gc);
    }
    gc.SetDeviceOrigin(0, 0);
}

void vnPlot::OnSize(wxSizeEvent&)
{
    if (boxOutline.width <= 0) {
        UpdateView();
        return;
    }
    // The corners become model points while scrX and scrY still hold the old size; UpdateView then
    // reads the new one if a layer has a box. At scale 1 and centre 0, pixel 100 in a 400-pixel
    // window is -100, which lands at pixel 200 once the window is 600 wide.
    const wxRealPoint a = PixelToModel(boxOutline.GetTopLeft());
    const wxRealPoint b =
        PixelToModel(wxPoint(boxOutline.x + boxOutline.width - 1, boxOutline.y + boxOutline.height - 1));
    UpdateView();
    boxOutline = OutlineOf(ModelToPixel(a.x, a.y), ModelToPixel(b.x, b.y));
}

void vnPlot::OnMouse(wxMouseEvent& event)
{
    if (const std::shared_ptr<PlotMode> current = mode)
        current->OnMouse(event);
    // The parent sees the event too, with coordinates still relative to this window. This class's
    // event table is searched before the base's, so the base mouse handlers run just for events
    // left skipped here.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
}
