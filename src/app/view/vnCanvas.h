#pragma once
// The window in which a drawing view shows its figure: it owns the view's
// zoom and the caches of rendered values and envelopes, paints through an
// off-screen buffer and an anti-aliasing graphics context, hands the drawing
// to the view through a drawing context, and passes mouse and keys on to it.

#include <functional>
#include <memory>

#include <wx/panel.h>

class vnDrawView;
class vnEnvelopeBufferSet;
class vnItem;
class vnValueBufferSet;
class vnZoom;
class vqDC;
class wxBitmap;
class wxDC;
class wxView;

class vnCanvas : public wxPanel
{
public:
    vnCanvas(wxView* view, wxWindow* parent, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~vnCanvas() override;

    wxView* GetView() const { return m_view; }
    vnDrawView* GetDrawView() const { return m_drawView; }
    // The view is gone before the canvas: from now on the canvas paints
    // nothing and passes no event on.
    void ForgetView()
    {
        m_view = nullptr;
        m_drawView = nullptr;
    }
    vnZoom* GetZoom() const { return m_zoom; }
    const std::shared_ptr<vnValueBufferSet>& GetValueBufferSet() const { return m_valueBuffers; }
    const std::shared_ptr<vnEnvelopeBufferSet>& GetEnvelopeBufferSet() const { return m_envelopeBuffers; }
    // The envelope buffer set's requests: drop one envelope's rendering, all
    // of them, or those of the envelopes that trace the item (true when one
    // was dropped).
    void RemoveEnvelopeBuffer(const std::weak_ptr<vnItem>& item);
    void ClearEnvelopeBuffers();
    bool InvalidateEnvelopeBuffers(const std::weak_ptr<vnItem>& item);
    // The off-screen bitmap, made at the first resize.
    const std::shared_ptr<wxBitmap>& GetOffscreenBitmap() const { return m_bitmap; }

    // A drawing context over the device context (none: a bare one), with the
    // canvas's value and envelope buffers when asked.
    std::shared_ptr<vqDC> MakeDC(wxDC* dc, bool valueBuffers, bool envelopeBuffers);
    // The same over a device context that the drawing context keeps alive.
    std::shared_ptr<vqDC> MakeSharedDC(std::shared_ptr<wxDC> dc, bool valueBuffers, bool envelopeBuffers);
    // Draws the figure (or the plain view) on the device context.
    virtual void DrawOn(wxDC& dc, bool valueBuffers, bool envelopeBuffers);
    // Every paint the program asks for comes through here: the picture of
    // the last paint is dropped and the next paint draws the figure again.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    // Draws the figure when a Refresh asked for it; a paint the toolkit
    // makes on its own (the window around the canvas laid out again, a
    // pointer moved over it) shows the last picture again.
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    // Mouse, window-scroll and idle events go to the drawing view's own
    // event processing; without one they are skipped.
    void ForwardEvent(wxEvent& event);
    void OnMouse(wxMouseEvent& event);
    // Another window took the pointer: the view ends the gesture under way.
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnScrollWin(wxScrollWinEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    // Called once, after the first paint of any canvas (the start-up probe).
    static void SetFirstPaintHook(std::function<void()> hook);

private:
    wxView* m_view;
    vnDrawView* m_drawView;
    vnZoom* m_zoom;
    // The off-screen bitmap, which holds the last paint's picture, and
    // whether that picture still shows the figure.
    std::shared_ptr<wxBitmap> m_bitmap;
    bool m_paintedHolds = false;
    std::shared_ptr<vnValueBufferSet> m_valueBuffers;
    std::shared_ptr<vnEnvelopeBufferSet> m_envelopeBuffers;
    int m_flag = 0;

    wxDECLARE_EVENT_TABLE();
};
