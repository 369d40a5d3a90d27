#pragma once
// The output pane under a drawing's canvas: one notebook page per result
// whose settings ask for the output window. The drawing pass offers results
// (AddMeasurement), idle time closes the pages that must go (UpdatePages),
// and the window tells its listener when it gets its first page or loses its
// last, so that the view shows or hides the pane. The notebook belongs to
// its parent window; the output window only steers it and stops touching it
// once the notebook says it is being destroyed.

#include <map>
#include <memory>
#include <utility>

#include <wx/event.h>
#include <wx/scrolwin.h>

#include "doc/items/vnItem.h"
#include "doc/vnDoc.h"
#include "draw/vnImageBuffer.h"
#include "wxext/wxAuiNotebookEx.h"

class vnValueBufferSet;

class vnOutputWindow : public wxEvtHandler
{
public:
    // What the window tells its owner.
    class Handler
    {
    public:
        virtual ~Handler() = default;
        // The user chose the page of this item's result.
        virtual void OnMeasurementActivated(const vnItemRef& item, int index) = 0;
        virtual void OnClearSelection() = 0;
        virtual void OnBecameEmpty() = 0;
        virtual void OnBecameNonEmpty() = 0;
    };

    class Notebook;
    class MeasurementPage;

    vnOutputWindow(std::shared_ptr<vnDoc::ItemLookup> lookup, wxWindow* parent, wxWindowID id);
    ~vnOutputWindow() override;
    vnOutputWindow(const vnOutputWindow&) = delete;
    vnOutputWindow& operator=(const vnOutputWindow&) = delete;

    void SetHandler(std::shared_ptr<Handler> handler) { m_handler = std::move(handler); }
    // The notebook, or null once it is gone.
    Notebook* GetNotebook() const { return m_notebook; }
    // True without a notebook or without pages.
    bool IsEmpty() const;

    // Makes a page for the item's result when its settings ask for the
    // output window and it has none yet; an existing page is repainted.
    // Always false.
    bool AddMeasurement(const vnItemRef& item, int index);
    // Brings the result's page to the front without telling the listener.
    void SelectMeasurement(const vnItemRef& item, int index);
    // Closes the pages of items that are gone and of results no longer
    // meant for the output window, highest index first.
    void UpdatePages();
    void RefreshTabImages() { RebuildTabImages(); }
    // The page is about to close: its result leaves the output window.
    void ForgetPage(wxWindow* page);
    // The page of the item's result, or null.
    MeasurementPage* FindPage(const vnItemRef& item, int index);

private:
    class NotebookHandler;
    class MeasurementPageHandler;
    using Key = std::pair<const vnItem*, int>;

    void InsertPage(const vnItemRef& item, int index, MeasurementPage* page);
    void RemoveMeasurement(const vnItemRef& item, int index);
    void PruneDeadPages();
    void RebuildTabImages();
    void OnPageChanged(wxAuiNotebookEvent& event);
    void OnPageClose(wxAuiNotebookEvent& event);
    // The pages are the notebook's children and go with it.
    void NotebookGone()
    {
        m_notebook = nullptr;
        m_pages.clear();
        m_labels.clear();
    }

    std::shared_ptr<vnDoc::ItemLookup> m_lookup;
    std::shared_ptr<Handler> m_handler;
    std::shared_ptr<MeasurementPageHandler> m_pageHandler;
    std::shared_ptr<NotebookHandler> m_notebookHandler;
    Notebook* m_notebook = nullptr;
    std::map<Key, MeasurementPage*> m_pages;
    std::map<wxWindow*, wxString> m_labels;
    bool m_internalChange = false;
};

// The tabbed control of the output window.
class vnOutputWindow::Notebook : public wxAuiNotebookEx
{
public:
    class Handler
    {
    public:
        virtual ~Handler() = default;
        virtual void OnNotebookDestroyed() = 0;
        virtual void OnPageClosing(wxWindow* page) = 0;
    };

    Notebook(wxWindow* parent, wxWindowID id);
    ~Notebook() override;

    void SetHandler(const std::shared_ptr<Handler>& handler) { m_handler = handler; }
    // Asks the view (through the command chain) to take the selected page's
    // result out of the output window.
    virtual void CloseSelectedTab();
    virtual void NotifyPageClosing(wxWindow* page);
    // The output window pushed on this notebook's handler stack.
    void SetOwner(wxEvtHandler* owner) { m_owner = owner; }

private:
    std::weak_ptr<Handler> m_handler;
    wxEvtHandler* m_owner = nullptr;
};

// One result drawn large (name, expression, value), scrolled when larger
// than the page.
class vnOutputWindow::MeasurementPage : public wxScrolledWindow
{
public:
    class Handler
    {
    public:
        virtual ~Handler() = default;
        virtual void OnPageClicked(MeasurementPage& page) = 0;
    };

    MeasurementPage(const vnItemRef& item, int index, std::shared_ptr<vnDoc::ItemLookup> lookup,
                    wxWindow* parent, wxWindowID id = -1);
    ~MeasurementPage() override;

    void SetHandler(std::shared_ptr<Handler> handler) { m_handler = std::move(handler); }
    const vnItemRef& GetItem() const { return m_item; }
    int GetIndex() const { return m_index; }
    // The drawn result grown by the margin, in page coordinates.
    const wxRect& GetResultRect() const { return m_resultRect; }
    const vnMath2DImageBuffer& GetBuffer() const { return m_buffer; }
    // Draws the page onto a device context as a paint would.
    void PaintOn(wxDC& dc);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    vnItemRef m_item;
    int m_index;
    std::shared_ptr<vnValueBufferSet> m_valueBuffers;
    std::shared_ptr<Handler> m_handler;
    std::shared_ptr<vnDoc::ItemLookup> m_lookup;
    vnMath2DImageBuffer m_buffer;
    wxRect m_resultRect{0, 0, 0, 0};

    wxDECLARE_EVENT_TABLE();
};
