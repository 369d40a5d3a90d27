/*
 * Keeps a plot's view as a centre, two scales and a client size, and redraws its layers when that
 * view changes. Menu, wheel, drag and setter calls alter the centre or scales and end in
 * UpdateView, which sets the scroll bars from the layers' union box and asks for a repaint.
 * Scroll-bar moves go the opposite way, from bar position to centre. While ownsLayers is set the
 * window deletes its layers, so a pointer from GetLayer ends with DeleteAllLayers.
 */
#include "plots/mpWindow.h"

#include <algorithm>
#include <cmath>

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "wxext/vnPrompts.h"

namespace {

// No pixel coordinate leaves this range: far beyond any window, far inside int.
constexpr double kMaxPixel = 1e6;
// Scroll-bar ranges stay within this many pixels.
constexpr double kMaxVirtualSize = 1e7;

} // namespace

int PlotPixel(double value)
{
    // NaN passes through std::clamp unchanged, and casting it to int is undefined, so it is caught
    // first.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -kMaxPixel, kMaxPixel));
}

wxPoint PlotModelToPixel(const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY,
                         double x, double y)
{
    // The left edge shows position.x - W / (2 * scaleX). With W 200, scaleX 10, centre 0 and
    // rect.x 0 that is -10, so x = 3 gives 10 * 13 + 0.5 and truncates to pixel 130. The half
    // makes truncation round to nearest for coordinates from 0 up.
    const double px = scaleX * (x - (position.x - rect.width / scaleX * 0.5)) + rect.x + 0.5;
    const double py = scaleY * (rect.height / scaleY * 0.5 + position.y - y) + rect.y + 0.5;
    return wxPoint(PlotPixel(px), PlotPixel(py));
}

wxRealPoint PlotPixelToModel(const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY,
                             const wxPoint& pixel)
{
    return wxRealPoint(position.x - rect.width / scaleX * 0.5 + pixel.x / scaleX,
                       rect.height / scaleY * 0.5 + position.y - pixel.y / scaleY);
}

// ---- mpLayer ----

mpLayer::mpLayer() : font(*wxNORMAL_FONT), pen(*wxBLACK_PEN) {}

void mpLayer::Plot(wxDC& dc, mpWindow& window)
{
    Plot(dc, wxRect(0, 0, window.GetScrX(), window.GetScrY()),
         wxRealPoint(window.GetPosX(), window.GetPosY()), window.GetScaleX(), window.GetScaleY(), 255);
}

// ---- mpWindow ----

wxIMPLEMENT_DYNAMIC_CLASS(mpWindow, wxScrolledWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(mpWindow, wxScrolledWindow)
    EVT_PAINT(mpWindow::OnPaintEvent)
    EVT_SIZE(mpWindow::OnSizeEvent)
    EVT_SCROLLWIN(mpWindow::OnScroll)
    EVT_MIDDLE_UP(mpWindow::OnMouseUp)
    EVT_RIGHT_UP(mpWindow::OnMouseUp)
    EVT_RIGHT_DOWN(mpWindow::OnRightDown)
    EVT_MOUSEWHEEL(mpWindow::OnWheel)
    EVT_MOTION(mpWindow::OnMotion)
    EVT_MENU(mpWindow::kMenuCenter, mpWindow::OnCenter)
    EVT_MENU(mpWindow::kMenuFit, mpWindow::OnFit)
    EVT_MENU(mpWindow::kMenuZoomIn, mpWindow::OnZoomIn)
    EVT_MENU(mpWindow::kMenuZoomOut, mpWindow::OnZoomOut)
    EVT_MENU(mpWindow::kMenuLockAspect, mpWindow::OnLockAspect)
    EVT_MENU(mpWindow::kMenuMouseHelp, mpWindow::OnMouseHelp)
wxEND_EVENT_TABLE()
    // clang-format on

    mpWindow::mpWindow() = default;

mpWindow::mpWindow(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, position, size, style, "mathplot")
{
    BuildPopupMenu();
    SetBackgroundColour(*wxWHITE);
    // The window repaints itself rather than letting the toolkit shift pixels.
    EnableScrolling(false, false);
    SetMinSize(wxSize(128, 128));
    // OnPaint fills the whole background itself, so the toolkit must not erase it first, which
    // would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    UpdateView();
}

mpWindow::~mpWindow()
{
    DeleteAllLayers();
    if (bufferDC.IsOk())
        bufferDC.SelectObject(wxNullBitmap);
}

void mpWindow::BuildPopupMenu()
{
    popup.Append(kMenuCenter, _("Center"), _("Center plot view to this position"));
    popup.Append(kMenuFit, _("Fit"), _("Set plot view to show all items"));
    popup.Append(kMenuZoomIn, _("Zoom in"), _("Zoom in plot view."));
    popup.Append(kMenuZoomOut, _("Zoom out"), _("Zoom out plot view."));
    popup.AppendCheckItem(kMenuLockAspect, _("Lock aspect"), _("Lock horizontal and vertical zoom aspect."));
    popup.Append(kMenuMouseHelp, _("Show mouse commands..."), _("Show help about the mouse commands."));
}

bool mpWindow::AddLayer(mpLayer* layer)
{
    if (layer == nullptr)
        return false;
    layers.push_back(layer);
    UpdateView();
    return true;
}

// Neither the box nor the scroll bars change here, and no repaint is requested: that waits for the
// next UpdateView.
void mpWindow::DeleteAllLayers()
{
    if (ownsLayers)
        for (mpLayer* layer : layers)
            delete layer;
    layers.clear();
}

mpLayer* mpWindow::GetLayer(int index) const
{
    return index >= 0 && index < GetLayerCount() ? layers[static_cast<std::size_t>(index)] : nullptr;
}

bool mpWindow::UpdateBoundingBox()
{
    bool first = true;
    for (const mpLayer* layer : layers) {
        if (!layer->HasBoundingBox())
            continue;
        // The first box replaces the stored one; merging with it would keep the extent of layers
        // already gone.
        if (first) {
            minX = layer->GetMinX();
            maxX = layer->GetMaxX();
            minY = layer->GetMinY();
            maxY = layer->GetMaxY();
            first = false;
        } else {
            minX = std::min(minX, layer->GetMinX());
            maxX = std::max(maxX, layer->GetMaxX());
            minY = std::min(minY, layer->GetMinY());
            maxY = std::max(maxY, layer->GetMaxY());
        }
    }
    return !first;
}

void mpWindow::UpdateView()
{
    if (GetHandle() == nullptr)
        return;
    if (UpdateBoundingBox()) {
        GetClientSize(&scrX, &scrY);
        auto range = [](double v) {
            return static_cast<int>(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, kMaxVirtualSize));
        };
        // One scroll unit is one pixel. For a box from 0 to 10, scaleX 100, posX 5 and a 400-pixel
        // window, the width is 1000 and the start 500 - 200 = 300. The vertical start counts down
        // from maxY, as y grows upwards. The clamp keeps huge products and NaN out of the int
        // cast.
        const int virtualWidth = range((maxX - minX) * scaleX);
        const int virtualHeight = range((maxY - minY) * scaleY);
        const int x = range(std::trunc((posX - minX) * scaleX) - scrX / 2);
        const int y = range(std::trunc((maxY - posY) * scaleY) - scrY / 2);
        SetScrollbars(1, 1, virtualWidth, virtualHeight, x, y, true);
    }
    FitInside();
    Refresh(false);
}

void mpWindow::SetScaleX(double scale)
{
    if (scale != 0 && !std::isnan(scale))
        scaleX = ClampPlotScale(std::abs(scale));
    UpdateView();
}

void mpWindow::SetScaleY(double scale)
{
    if (scale != 0 && !std::isnan(scale))
        scaleY = ClampPlotScale(std::abs(scale));
    UpdateView();
}

void mpWindow::SetPos(double x, double y)
{
    // Each coordinate is judged by itself, so a non-finite x does not stop a valid y.
    if (std::isfinite(x))
        posX = x;
    if (std::isfinite(y))
        posY = y;
    UpdateView();
}

void mpWindow::Fit()
{
    if (!UpdateBoundingBox())
        return;
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    // An axis whose box has no size, or no finite one, keeps its scale and centre, which avoids a
    // division by zero. Otherwise a box from 0 to 20 in 400 pixels gives 20 pixels per unit around
    // 10.
    if (maxX - minX != 0 && std::isfinite(maxX - minX)) {
        scaleX = ClampPlotScale(width / (maxX - minX));
        posX = minX + (maxX - minX) * 0.5;
    }
    if (maxY - minY != 0 && std::isfinite(maxY - minY)) {
        scaleY = ClampPlotScale(height / (maxY - minY));
        posY = minY + (maxY - minY) * 0.5;
    }
    // The lock takes the mean, so scales of 20 and 10 both become 15.
    if (lockAspect)
        scaleX = scaleY = (scaleX + scaleY) * 0.5;
    UpdateView();
}

void mpWindow::ZoomIn()
{
    // The centre stays put. Both scales get the same factor and clamp, so equal ones stay equal
    // and a locked aspect survives.
    scaleX = ClampPlotScale(scaleX * 2);
    scaleY = ClampPlotScale(scaleY * 2);
    UpdateView();
}

void mpWindow::ZoomOut()
{
    scaleX = ClampPlotScale(scaleX * 0.5);
    scaleY = ClampPlotScale(scaleY * 0.5);
    UpdateView();
}

void mpWindow::SetLockAspect(bool on)
{
    lockAspect = on;
    popup.Check(kMenuLockAspect, on);
    if (on)
        scaleX = scaleY = (scaleX + scaleY) * 0.5;
    UpdateView();
}

void mpWindow::ZoomToRect(const wxRect& rect)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // Everything is worked out from the old scales and centre before a setter changes them. In a
    // 400-pixel window at scale 1 and centre 0, a rectangle from pixel 100 with width 100 gives
    // scale 4 and centre 150 - 200 = -50.
    const double sx = scaleX;
    const double sy = scaleY;
    const double newScaleX = scrX / (rect.width / sx);
    const double newScaleY = scrY / (rect.height / sy);
    const double newPosX = (rect.width / 2 + rect.x) / sx - scrX / sx * 0.5 + posX;
    const double newPosY = scrY / sy * 0.5 - (rect.height / 2 + rect.y) / sy + posY;
    SetScaleX(newScaleX);
    if (newScaleY != 0)
        scaleY = ClampPlotScale(newScaleY);
    UpdateView();
    posX = newPosX;
    UpdateView();
    posY = newPosY;
    UpdateView();
}

wxRealPoint mpWindow::PixelToModel(const wxPoint& pixel) const
{
    return PlotPixelToModel(wxRect(0, 0, scrX, scrY), wxRealPoint(posX, posY), scaleX, scaleY, pixel);
}

wxPoint mpWindow::ModelToPixel(double x, double y) const
{
    return PlotModelToPixel(wxRect(0, 0, scrX, scrY), wxRealPoint(posX, posY), scaleX, scaleY, x, y);
}

// A rectangle of another size than the window keeps the centre and scales, so it shows more or
// less of the model rather than a stretched copy.
void mpWindow::DrawAllLayers(wxDC& dc, const wxRect& rect, unsigned char alpha)
{
    for (mpLayer* layer : layers)
        layer->Plot(dc, rect, wxRealPoint(posX, posY), scaleX, scaleY, alpha);
}

wxMemoryDC& mpWindow::PrepareBuffer(int width, int height)
{
    const wxSize size(std::max(width, 1), std::max(height, 1));
    if (!buffer.IsOk() || bufferSize != size) {
        // The old bitmap has to leave the context before it is replaced.
        bufferDC.SelectObject(wxNullBitmap);
        buffer = wxBitmap(size);
        bufferSize = size;
    }
    if (!bufferDC.IsOk() || !bufferDC.GetSelectedBitmap().IsSameAs(buffer))
        bufferDC.SelectObject(buffer);
    return bufferDC;
}

void mpWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC paint(this);
    // Layers read this size through Plot(dc, window), so it must be current before they draw.
    paint.GetSize(&scrX, &scrY);
    wxDC& target = doubleBuffer ? static_cast<wxDC&>(PrepareBuffer(scrX, scrY)) : static_cast<wxDC&>(paint);
    target.SetDeviceOrigin(0, 0);
    target.SetPen(*wxWHITE_PEN);
    target.SetBrush(wxBrush(GetBackgroundColour()));
    target.DrawRectangle(0, 0, scrX, scrY);
    target.SetDeviceOrigin(scrX / 2, scrY / 2);
    for (mpLayer* layer : layers)
        layer->Plot(target, *this);
    if (doubleBuffer) {
        // Both origins go back to the corner; otherwise the centred origin would shift the copied
        // image by half a window.
        target.SetDeviceOrigin(0, 0);
        paint.SetDeviceOrigin(0, 0);
        paint.Blit(0, 0, scrX, scrY, &target, 0, 0);
    }
}

void mpWindow::OnSize(wxSizeEvent&)
{
    UpdateView();
}

void mpWindow::ShowPopupMenu(const wxPoint& at)
{
    PopupMenu(&popup, at.x, at.y);
}

void mpWindow::OnScroll(wxScrollWinEvent& event)
{
    const int orientation = event.GetOrientation();
    // The toolkit moves the view start first; the view follows it.
    CallAfter([this, orientation] {
        int width = 0;
        int height = 0;
        GetClientSize(&width, &height);
        int vx = 0;
        int vy = 0;
        GetViewStart(&vx, &vy);
        // Inverse of the start computed in UpdateView: a start of 300 in a 400-pixel window at
        // scale 100 gives (200 + 300) / 100 = 5 units right of minX. Vertically the distance is
        // taken down from maxY.
        if (orientation == wxHORIZONTAL)
            posX = (width / 2 + vx) / scaleX + minX;
        else
            posY = maxY - (height / 2 + vy) / scaleY;
        FitInside();
        Refresh(false);
    });
    // Without Skip the base class would not move the view start that the deferred call reads.
    event.Skip();
}

void mpWindow::OnRightDown(wxMouseEvent& event)
{
    // Cleared at each press, so that the release can tell a click, which opens the menu, from a
    // drag.
    panned = false;
    lastX = event.GetX();
    lastY = event.GetY();
    if (mouseNavigation)
        SetCursor(*wxCROSS_CURSOR);
}

void mpWindow::OnMotion(wxMouseEvent& event)
{
    if (!mouseNavigation || !event.RightIsDown()) {
        event.Skip();
        return;
    }
    panned = true;
    // The centre moves against the pointer, so the content follows it: 50 pixels to the right at
    // scale 10 lower posX by 5. Storing the new pointer position makes each event add just its own
    // step.
    posX += static_cast<float>((lastX - event.GetX()) / scaleX);
    posY += static_cast<float>((event.GetY() - lastY) / scaleY);
    lastX = event.GetX();
    lastY = event.GetY();
    UpdateView();
}

void mpWindow::OnMouseUp(wxMouseEvent& event)
{
    if (mouseNavigation)
        SetCursor(*wxSTANDARD_CURSOR);
    if (panned)
        return;
    clickedX = event.GetX();
    clickedY = event.GetY();
    ShowPopupMenu(wxPoint(clickedX, clickedY));
}

void mpWindow::OnWheel(wxMouseEvent& event)
{
    if (!mouseNavigation) {
        event.Skip();
        return;
    }
    const int rotation = event.GetWheelRotation();
    if (event.ControlDown()) {
        if (rotation > 0)
            ZoomIn();
        else
            ZoomOut();
        return;
    }
    // A rotation of 120 at scale 40 shifts the centre 3 units: up for a plain wheel, left with
    // Shift.
    if (event.ShiftDown())
        posX += static_cast<float>(-rotation / scaleX);
    else
        posY -= static_cast<float>(-rotation / scaleY);
    UpdateView();
}

void mpWindow::CenterAtClick()
{
    int width = 0;
    int height = 0;
    GetClientSize(&width, &height);
    // A click at pixel 300 in a 400-pixel window at scale 50 moves the centre 2 units right. The
    // vertical difference is reversed because pixels count downwards.
    posX += (clickedX - width / 2) / scaleX;
    posY += (height / 2 - clickedY) / scaleY;
    UpdateView();
}

void mpWindow::OnCenter(wxCommandEvent&)
{
    CenterAtClick();
}

void mpWindow::OnFit(wxCommandEvent&)
{
    Fit();
}

void mpWindow::OnZoomIn(wxCommandEvent&)
{
    // Centre first: the click offset is in pixels of the present scale, and after doubling it
    // would convert to half the distance.
    CenterAtClick();
    ZoomIn();
}

void mpWindow::OnZoomOut(wxCommandEvent&)
{
    ZoomOut();
}

void mpWindow::OnLockAspect(wxCommandEvent&)
{
    SetLockAspect(!lockAspect);
}

void mpWindow::OnMouseHelp(wxCommandEvent&)
{
    vnPrompts::Get().Message(
        _("Supported Mouse commands:\n         - Mouse Move+CTRL: Pan (Move)\n         - "
          "Mouse Wheel: Vertical scroll\n         - Mouse Wheel+SHIFT: Horizontal "
          "scroll\n         - Mouse Wheel+CTRL: Zoom in/out"),
        _("Plot help"), wxOK, this);
}
