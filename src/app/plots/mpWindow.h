#pragma once
// A scrollable window that draws plot layers in model coordinates: a view
// centre (posX, posY) and two scales in pixels per model unit map the model
// onto the window, y growing upwards. The user pans and zooms with the right
// button, the wheel and a context menu; the scroll bars follow the view.
// Plot boxes in the drawing draw a window's layers into any drawing context
// through DrawAllLayers, with the window's view.

#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/menu.h>
#include <wx/pen.h>
#include <wx/scrolwin.h>
#include <wx/string.h>

#include "doc/output/PlotScaleLimits.h"

class mpWindow;

// A pixel coordinate as an int: truncated toward zero, with NaN as 0 and
// values beyond a million pixels pulled to a million, so that no cast of a
// huge or non-finite value happens.
int PlotPixel(double value);

// The model-to-pixel mapping of a drawing rectangle (left, top, W, H) whose
// centre shows the model point `position`.
wxPoint PlotModelToPixel(const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY,
                         double x, double y);
wxRealPoint PlotPixelToModel(const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY,
                             const wxPoint& pixel);

// One drawable layer of a plot: an axis scale or a result curve.
class mpLayer : public wxObject
{
public:
    mpLayer();

    // Whether the layer takes part in fitting the view, and its model box.
    virtual bool HasBoundingBox() const { return true; }
    virtual double GetMinX() const { return -1; }
    virtual double GetMaxX() const { return 1; }
    virtual double GetMinY() const { return -1; }
    virtual double GetMaxY() const { return 1; }
    // Draws into any drawing context: `rect` is the pixel rectangle to draw
    // into, `position` the model point at its centre, the scales pixels per
    // unit; alpha (0-255) replaces the alpha of the pen and text colours.
    virtual void Plot(wxDC& dc, const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY,
                      unsigned char alpha) = 0;
    // Draws into the window's own drawing: the whole window, its view, alpha 255.
    virtual void Plot(wxDC& dc, mpWindow& window);

    const wxString& GetName() const { return name; }
    void SetName(const wxString& text) { name = text; }
    const wxFont& GetFont() const { return font; }
    void SetFont(const wxFont& f) { font = f; }
    const wxColour& GetColour() const { return colour; }
    void SetColour(const wxColour& c) { colour = c; }
    const wxPen& GetPen() const { return pen; }
    void SetPen(const wxPen& p) { pen = p; }

protected:
    wxFont font;
    wxColour colour; // text colour
    wxPen pen;
    wxString name; // axis title, or the name of the plotted result
};

class mpWindow : public wxScrolledWindow
{
public:
    // Context menu ids.
    enum {
        kMenuFit = 2000,
        kMenuZoomIn = 2001,
        kMenuZoomOut = 2002,
        kMenuCenter = 2003,
        kMenuLockAspect = 2004,
        kMenuMouseHelp = 2005,
    };

    mpWindow();
    mpWindow(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);
    ~mpWindow() override;

    // Adds the layer last; false for none. The window owns its layers.
    bool AddLayer(mpLayer* layer);
    void DeleteAllLayers();
    int GetLayerCount() const { return static_cast<int>(layers.size()); }
    mpLayer* GetLayer(int index) const;

    // The union of the layers' boxes; false, keeping the old box, when no
    // layer has one.
    bool UpdateBoundingBox();
    // Scroll bars from the box and the view; then a repaint.
    void UpdateView();

    // Ignores 0 and keeps the scale within the plot limits.
    void SetScaleX(double scale);
    void SetScaleY(double scale);
    double GetScaleX() const { return scaleX; }
    double GetScaleY() const { return scaleY; }
    double GetPosX() const { return posX; }
    double GetPosY() const { return posY; }
    void SetPos(double x, double y);
    int GetScrX() const { return scrX; }
    int GetScrY() const { return scrY; }

    // Fits the view to the layers' box, without margin.
    void Fit() override;
    void ZoomIn();
    void ZoomOut();
    void SetLockAspect(bool on);
    bool IsAspectLocked() const { return lockAspect; }
    // Fills the window with the pixel rectangle of the current view.
    void ZoomToRect(const wxRect& rect);

    wxRealPoint PixelToModel(const wxPoint& pixel) const;
    wxPoint ModelToPixel(double x, double y) const;

    // Every layer, in order, into the rectangle with the window's view.
    void DrawAllLayers(wxDC& dc, const wxRect& rect, unsigned char alpha);

    void EnableMouseNavigation(bool on) { mouseNavigation = on; }
    void EnableDoubleBuffer(bool on) { doubleBuffer = on; }
    wxMenu& GetPopupMenu() { return popup; }

protected:
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnSize(wxSizeEvent& event);
    // Shows the context menu at the window pixel; tests replace it.
    virtual void ShowPopupMenu(const wxPoint& at);

    // The off-screen bitmap of the window's size, selected into the memory
    // context.
    wxMemoryDC& PrepareBuffer(int width, int height);

    std::vector<mpLayer*> layers;
    bool ownsLayers = true;
    wxMenu popup;
    bool lockAspect = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    double scaleX = 1, scaleY = 1;
    double posX = 0, posY = 0;
    int scrX = 64, scrY = 0;
    int clickedX = 0, clickedY = 0;
    bool doubleBuffer = false;
    wxBitmap buffer;
    wxSize bufferSize;
    wxMemoryDC bufferDC;
    bool mouseNavigation = true;
    bool panned = false;
    int lastX = 0, lastY = 0;

private:
    void BuildPopupMenu();
    void OnScroll(wxScrollWinEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMouseUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnCenter(wxCommandEvent& event);
    void OnFit(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnLockAspect(wxCommandEvent& event);
    void OnMouseHelp(wxCommandEvent& event);
    void CenterAtClick();

    void OnPaintEvent(wxPaintEvent& event) { OnPaint(event); }
    void OnSizeEvent(wxSizeEvent& event) { OnSize(event); }

    wxDECLARE_DYNAMIC_CLASS(mpWindow);
    wxDECLARE_EVENT_TABLE();
};
