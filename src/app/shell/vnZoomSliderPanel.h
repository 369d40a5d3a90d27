#pragma once
// The status bar's zoom control: a label with the zoom in percent, zoom-in and
// zoom-out buttons and a slider, following the zoom of one drawing view. The
// left half of the slider covers 10 % to 100 %, the right half 100 % to 800 %.

#include <wx/panel.h>
#include <wx/weakref.h>

class vnDrawView;
class wxButton;
class wxSlider;
class wxStaticText;

class vnZoomSliderPanel : public wxPanel
{
public:
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 8.0;
    static constexpr int kSliderMax = 2800;

    // Loads the panel resource with the status bar as parent; without it, or
    // without one of its four controls, the panel does nothing.
    explicit vnZoomSliderPanel(wxWindow* parent);

    // Follows the object when it is a drawing view, showing its scale (a
    // scale outside the range brings the view to the nearer bound).
    void SetView(wxObject* view);
    vnDrawView* GetView() const { return m_view.get(); }

    // Clamps, shows and applies the zoom to the view.
    void SetZoom(double zoom);
    // The zoom of the slider's position; 0 without a slider.
    double GetZoom() const;
    bool IsUsable() const { return m_slider && m_value && m_zoomIn && m_zoomOut; }
    wxString GetLabelText() const;
    int GetSliderValue() const;

    static double PositionToZoom(int position);
    static int ZoomToPosition(double zoom);
    // The next (previous) multiple of 0.1 from the zoom rounded to one decimal.
    static double StepUp(double zoom);
    static double StepDown(double zoom);

    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnSlider(wxScrollEvent& event);

private:
    wxWeakRef<vnDrawView> m_view;
    wxStaticText* m_value = nullptr;
    wxButton* m_zoomIn = nullptr;
    wxButton* m_zoomOut = nullptr;
    wxSlider* m_slider = nullptr;

    wxDECLARE_EVENT_TABLE();
};
