#pragma once
// The drawing view of a figure document: it shows the figure on a canvas in a
// page of the main frame's figure notebook, draws it, and answers the frame's
// questions about zoom and closing.

#include <wx/docview.h>
#include <wx/weakref.h>

class vnCanvas;
class vqDC;

class vnDrawView : public wxView
{
public:
    vnDrawView();
    ~vnDrawView() override;

    // ==== Frame and page ====
    // Makes the canvas on a new, selected page of the figure notebook.
    bool OnCreate(wxDocument* doc, long flags) override;
    // Removes the view's page from the notebook and destroys it.
    bool OnClose(bool deleteWindow) override;
    // The page's tab text follows the document's name.
    void OnChangeFilename() override;
    // Selects the notebook page of this view; false without a main frame,
    // a figure document or such a page.
    bool ShowInFrame();
    // The notebook page that shows this view; none once it is gone.
    wxWindow* GetPageWindow() const;
    vnCanvas* GetCanvas() const { return m_canvas.get(); }

    // ==== Drawing ====
    void OnDraw(wxDC* dc) override;
    virtual void Draw(vqDC& dc);
    // Repaints the canvas.
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;

    // ==== Zoom ====
    // The view's scale, 1.0 at 100 %.
    double GetScale() const { return m_scale; }
    // Multiplies the scale when the result stays within 0.1 to 8, then
    // refreshes; otherwise changes nothing.
    void ZoomBy(double factor);

    // ==== Interaction ====
    // Ends an edit in progress; false when the view must stay open.
    bool LeaveCurrentMode() { return true; }
    void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
    void OnKeyUp(wxKeyEvent& event) { event.Skip(); }
    void OnChar(wxKeyEvent& event) { event.Skip(); }

    // The navigation choice used while neither Alt nor Control is held: 1,
    // or 0 when the program was started with the zoom switch.
    static int s_navigationDefault;

    // How often Draw and OnUpdate ran since the view was made.
    int GetDrawCount() const { return m_drawCount; }
    int GetUpdateCount() const { return m_updateCount; }

private:
    wxWeakRef<vnCanvas> m_canvas;
    double m_scale = 1.0;
    int m_drawCount = 0;
    int m_updateCount = 0;

    wxDECLARE_DYNAMIC_CLASS(vnDrawView);
};
