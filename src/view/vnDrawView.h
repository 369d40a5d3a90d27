#pragma once
// The drawing view of a figure document: it shows the figure on a canvas in a
// page of the main frame's figure notebook, draws it, and answers the frame's
// questions about zoom and closing.

#include <array>
#include <memory>
#include <vector>

#include <wx/docview.h>
#include <wx/weakref.h>

#include "doc/items/vnItem.h"
#include "view/vnPickSet.h"

class vnCanvas;
class vnDoc;
class vnEditRequest;
class vnItemImage;
class vnItemTarget;
class vnZoom;
class vqDC;
class wxGCDC;
class wxPrintout;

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
    // Shows the view on a canvas made by its host rather than on a notebook
    // page (an off-screen or embedded view).
    void SetCanvas(vnCanvas* canvas);

    // ==== Drawing ====
    // Wraps the device context in a drawing context whose visible rectangle
    // is the zoom's visible region, then draws.
    void OnDraw(wxDC* dc) override;
    // The whole view: on the first run the zoom takes the context's
    // resolution and the model origin goes to the canvas centre; then a
    // recording pass fills the pick set and the draw pass paints every item
    // over its highlight.
    virtual void Draw(vqDC& dc);
    // Repaints the canvas.
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;

    // ==== Zoom ====
    // The view's scale, 1.0 at 100 %.
    double GetScale() const { return m_scale; }
    // Multiplies the scale when the result stays within 0.1 to 8, then
    // refreshes; otherwise changes nothing.
    void ZoomBy(double factor);

    // ==== Item images and picking ====
    // Pick flags: selected items beat unselected ones; items that are not
    // shown are considered.
    static constexpr int kPickSelectedFirst = 1;
    static constexpr int kPickHidden = 2;

    // The image slots; a kind whose image has not been made holds the
    // stand-in that draws and records nothing.
    enum ImageKind { kPointImage, kLineSegmentImage, kLineInfiniteImage, kCircleImage, kImageKindCount };

    class ImageVisitor;
    class DrawVisitor;
    class HighlightVisitor;
    class GetItemImageVisitor;
    class PickItemTargetVisitor;
    class PickClosestItemsTargetVisitor;
    class ExtentVisitor;

    vnItemImage* GetImage(ImageKind kind) const;
    // The image of the item's kind; none for an item that is gone or has none.
    vnItemImage* GetItemImage(const vnItemRef& item);
    // Redraws one item over the figure: records it again, then its highlight
    // and the item itself.
    void DrawItem(vqDC* dc, const vnItemRef& item);
    // The item's highlight, unselected and selected filter each once; nothing
    // while the context records.
    void HighlightItem(vqDC* dc, const vnItemRef& item, vnItemImage* image);
    // The best target within `radius` pixels of the point, topmost first.
    std::shared_ptr<vnItemTarget> PickItemTarget(const wxPoint& at, int radius, int flags);
    // The targets in the square of side `size` about the point, bottom first;
    // clears the selection first.
    std::vector<std::shared_ptr<vnItemTarget>> PickClosestItemsTargets(const wxPoint& at, int size,
                                                                       int flags);
    // The device box of the drawn figure: of what the window shows, of the
    // selection, or of everything.
    wxRect GetExtent(bool insideWindowOnly, bool selectedOnly);
    // The figure on a printed page at the context's resolution; the pick set
    // is empty and the canvas's zoom back afterwards.
    void DrawPage(wxGCDC* gc, double scale, wxPrintout* printout);
    // Opens the in-place editor of the item's value part; false when the
    // item has no such part or it was not drawn.
    bool EditItemValue(const vnItemRef& item, void* undoStep = nullptr, void* batch = nullptr);
    // Starts the edit mode of a request (none yet: false).
    bool StartEdit(const std::shared_ptr<vnEditRequest>& request, bool fromKey = false);

    vnDoc* GetDoc() const;
    // The zoom in use: the printing one while a page is drawn, else the canvas's.
    vnZoom* GetZoom() const;
    vnPickSet& GetPickSet() { return m_pickSet; }
    const vnPickSet& GetPickSet() const { return m_pickSet; }
    bool IsShowHidden() const { return m_showHidden; }
    void SetShowHidden(bool show) { m_showHidden = show; }
    bool IsSelectedOnly() const { return m_selectedOnly; }
    void SetSelectedOnly(bool only) { m_selectedOnly = only; }
    bool IsPrinting() const { return m_printing; }
    // The kind of the current interaction mode (0 selection; 22 hide/show
    // draws hidden items faintly); set directly until the mode stack lands.
    int GetModeKind() const { return m_modeKind; }
    void SetModeKind(int kind) { m_modeKind = kind; }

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
    void MakeImages();
    // Every item in drawing order (mode 1), reverse (2) or priority order (0).
    void VisitItems(vnItemVisitor& visitor, int mode);

    wxWeakRef<vnCanvas> m_canvas;
    std::array<std::shared_ptr<vnItemImage>, kImageKindCount> m_images;
    vnPickSet m_pickSet;
    bool m_showHidden = false;
    bool m_selectedOnly = false;
    bool m_printing = false;
    int m_modeKind = 0;
    vnZoom* m_printZoom = nullptr;
    double m_scale = 1.0;
    int m_drawCount = 0;
    int m_updateCount = 0;

    wxDECLARE_DYNAMIC_CLASS(vnDrawView);
};
