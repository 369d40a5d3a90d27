/*
 * Keeps a slider, a percent label and a drawing view at the same zoom. The buttons and the slider
 * both end in SetZoom, which clamps the value, scales the view and updates label and slider. The
 * buttons start from the slider's position, not from the view's scale. Until SetView has supplied
 * a view, SetZoom does nothing.
 */
#include "shell/vnZoomSliderPanel.h"

#include "view/vnDrawView.h"
#include "wxext/wxXmlResourceEx.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace {

// Must stay half of kSliderMax, since both conversions join their two halves here at zoom 1.0.
constexpr int kMiddle = 1400;

double RoundToTenth(double z)
{
    return std::floor(z * 10.0 + 0.5) / 10.0;
}

// Needed because fmod on tenths is inexact: fmod(1.3, 0.1) gives almost 0.1 instead of 0.
bool IsNearlyZero(double v)
{
    return std::fabs(v) < 1e-8;
}

} // namespace

wxBEGIN_EVENT_TABLE(vnZoomSliderPanel, wxPanel)
    EVT_BUTTON(XRCID("STATUS_BAR_ZOOM_IN"), vnZoomSliderPanel::OnZoomIn)
        EVT_BUTTON(XRCID("STATUS_BAR_ZOOM_OUT"), vnZoomSliderPanel::OnZoomOut)
            EVT_COMMAND_SCROLL_THUMBTRACK(XRCID("STATUS_BAR_ZOOM_SLIDER"), vnZoomSliderPanel::OnSlider)
                wxEND_EVENT_TABLE()

                    vnZoomSliderPanel::vnZoomSliderPanel(wxWindow* parent)
{
    if (!wxXmlResourceEx::Get()->LoadPanel(this, parent, "STATUSBAR_ZOOM"))
        return;
    m_zoomIn = dynamic_cast<wxButton*>(FindWindow(XRCID("STATUS_BAR_ZOOM_IN")));
    m_zoomOut = dynamic_cast<wxButton*>(FindWindow(XRCID("STATUS_BAR_ZOOM_OUT")));
    m_value = dynamic_cast<wxStaticText*>(FindWindow(XRCID("STATUS_BAR_ZOOM_VALUE")));
    m_slider = dynamic_cast<wxSlider*>(FindWindow(XRCID("STATUS_BAR_ZOOM_SLIDER")));
    // All or nothing: clearing every pointer lets the other methods test just the ones they use.
    if (!IsUsable()) {
        m_zoomIn = m_zoomOut = nullptr;
        m_value = nullptr;
        m_slider = nullptr;
        return;
    }
    m_slider->SetRange(0, kSliderMax);
    m_slider->SetValue(ZoomToPosition(1.3));
}

double vnZoomSliderPanel::PositionToZoom(int p)
{
    // Position 0 gives 0.1, 700 gives 0.55, 1400 gives 1.0 and 2800 gives 8.0.
    if (p <= kMiddle)
        return 0.1 + 0.9 * p / kMiddle;
    return 1.0 + 7.0 * (p - kMiddle) / kMiddle;
}

int vnZoomSliderPanel::ZoomToPosition(double z)
{
    if (z <= 1.0)
        return static_cast<int>((z - 0.1) / 0.9 * kMiddle);
    // 200 is 1400 / 7, the inverse of the right half's slope: 1.3 becomes 1460.
    return static_cast<int>(kMiddle + (z - 1.0) * 200.0);
}

double vnZoomSliderPanel::StepUp(double zoom)
{
    // Rounding first undoes the slider's truncation: 0.5 is stored as position 622, which reads
    // back as 0.4999, and still steps to 0.6.
    const double c = RoundToTenth(zoom);
    double e = 0.1 - std::fmod(c, 0.1);
    if (IsNearlyZero(e) || IsNearlyZero(e - 0.1))
        e = 0.1;
    return c + e;
}

double vnZoomSliderPanel::StepDown(double zoom)
{
    const double c = RoundToTenth(zoom);
    double d = std::fmod(c, 0.1);
    if (IsNearlyZero(d) || IsNearlyZero(d - 0.1))
        d = 0.1;
    // From 0.1 this gives about 0, which SetZoom clamps back to 0.1.
    return c - d;
}

void vnZoomSliderPanel::SetView(wxObject* view)
{
    auto* drawView = dynamic_cast<vnDrawView*>(view);
    // Null or another kind of object leaves the previous view in place.
    if (!drawView)
        return;
    m_view = drawView;
    SetZoom(drawView->GetScale());
}

void vnZoomSliderPanel::SetZoom(double zoom)
{
    // m_view is a weak reference and turns null when the view is destroyed.
    if (!m_slider || !m_value || !m_view)
        return;
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    m_value->SetLabel(wxString::Format("%d%%", static_cast<int>(std::floor(zoom * 100.0 + 0.5))));
    const double current = m_view->GetScale();
    // ZoomBy takes a factor, so going from 1.0 to 1.5 passes 1.5, and from 2.0 to 1.0 passes 0.5.
    // A scale of 0 would divide by zero.
    if (current != 0)
        m_view->ZoomBy(zoom / current);
    m_slider->SetValue(ZoomToPosition(zoom));
}

double vnZoomSliderPanel::GetZoom() const
{
    return m_slider ? PositionToZoom(m_slider->GetValue()) : 0.0;
}

wxString vnZoomSliderPanel::GetLabelText() const
{
    return m_value ? m_value->GetLabel() : wxString();
}

int vnZoomSliderPanel::GetSliderValue() const
{
    return m_slider ? m_slider->GetValue() : -1;
}

void vnZoomSliderPanel::OnZoomIn(wxCommandEvent&)
{
    if (m_slider)
        SetZoom(StepUp(GetZoom()));
}

void vnZoomSliderPanel::OnZoomOut(wxCommandEvent&)
{
    if (m_slider)
        SetZoom(StepDown(GetZoom()));
}

void vnZoomSliderPanel::OnSlider(wxScrollEvent&)
{
    SetZoom(GetZoom());
}
