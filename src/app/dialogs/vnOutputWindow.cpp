/*
 * Keeps a notebook of result pages in step with the document's items, and paints the pages and
 * their tab pictures. AddMeasurement creates a page and registers it under the item's address and
 * result index; UpdatePages later drops the entries of dead or hidden results and deletes their
 * pages. Pages hold weak item references, so an item must be locked before it is used.
 * m_internalChange is raised around the window's own page changes, so that OnPageChanged does not
 * report them to the listener. Window and notebook may be destroyed in either order, and each
 * destructor unhooks one from the other.
 */
#include "dialogs/vnOutputWindow.h"

#include <algorithm>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/xrc/xmlres.h>

#include "doc/eval/vnResult.h"
#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/vnDocItemLookup.h"
#include "draw/vnValueBufferSet.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "view/images/OutputLabel.h"

namespace {

// Passed to the default display properties to get the line width used as the page margin and the
// colour of the selection highlight.
constexpr int kSelectionKind = 7;
constexpr int kTabImageWidth = 32;
constexpr int kTabImageHeight = 16;
constexpr int kScrollRate = 20;

} // namespace

// ---- Listeners the window gives its notebook and pages ----

class vnOutputWindow::NotebookHandler : public vnOutputWindow::Notebook::Handler
{
public:
    explicit NotebookHandler(vnOutputWindow* window) : m_window(window) {}
    void OnNotebookDestroyed() override { m_window->NotebookGone(); }
    void OnPageClosing(wxWindow* page) override { m_window->ForgetPage(page); }

private:
    vnOutputWindow* m_window;
};

class vnOutputWindow::MeasurementPageHandler : public vnOutputWindow::MeasurementPage::Handler
{
public:
    explicit MeasurementPageHandler(vnOutputWindow* window) : m_window(window) {}
    void OnPageClicked(MeasurementPage& page) override
    {
        // The local shared pointers keep the listener and the item alive through the call, even if
        // it replaces m_handler or removes the item. A click on the page of an item that is
        // already selected is not reported.
        const std::shared_ptr<vnOutputWindow::Handler> handler = m_window->m_handler;
        const vnItemPtr item = page.GetItem().lock();
        if (handler && item && !item->IsSelected())
            handler->OnMeasurementActivated(page.GetItem(), page.GetIndex());
    }

private:
    vnOutputWindow* m_window;
};

// ---- The window ----

vnOutputWindow::vnOutputWindow(std::shared_ptr<vnDoc::ItemLookup> lookup, wxWindow* parent, wxWindowID id)
    : m_lookup(std::move(lookup))
{
    m_notebook = new Notebook(parent, id);
    m_notebook->Hide();
    // The notebook keeps only a weak reference to its listener, so the window must hold the owning
    // one.
    m_notebookHandler = std::make_shared<NotebookHandler>(this);
    m_notebook->SetHandler(m_notebookHandler);
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &vnOutputWindow::OnPageChanged, this, m_notebook->GetId());
    Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &vnOutputWindow::OnPageClose, this, m_notebook->GetId());
    // On top of the notebook's handler stack, the window sees notebook events before the notebook
    // does, so its handlers must Skip them to let the notebook act. SetOwner lets the notebook
    // take the window off the stack again if the notebook is destroyed first.
    m_notebook->PushEventHandler(this);
    m_notebook->SetOwner(this);
    m_pageHandler = std::make_shared<MeasurementPageHandler>(this);
}

vnOutputWindow::~vnOutputWindow()
{
    // A notebook that outlives the window must not call into it.
    if (m_notebook) {
        m_notebook->SetHandler(nullptr);
        m_notebook->SetOwner(nullptr);
        // RemoveEventHandler takes the window out wherever it stands in the stack; popping would
        // be right only with the window on top.
        m_notebook->RemoveEventHandler(this);
    }
}

bool vnOutputWindow::IsEmpty() const
{
    return !m_notebook || m_notebook->GetPageCount() == 0;
}

vnOutputWindow::MeasurementPage* vnOutputWindow::FindPage(const vnItemRef& item, int index)
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return nullptr;
    const auto found = m_pages.find(Key(locked.get(), index));
    if (found == m_pages.end())
        return nullptr;
    // The key holds a raw address, which a new item can reuse after the old one has died. An entry
    // whose own reference has expired belongs to such an earlier item, so it is dropped and the
    // caller gets no page. The old page window stays until UpdatePages closes it.
    if (found->second->GetItem().expired()) {
        m_pages.erase(found);
        return nullptr;
    }
    return found->second;
}

void vnOutputWindow::InsertPage(const vnItemRef& item, int index, MeasurementPage* page)
{
    // emplace keeps an entry already under the key, which is why AddMeasurement looks with
    // FindPage first.
    if (const vnItemPtr locked = item.lock())
        m_pages.emplace(Key(locked.get(), index), page);
}

bool vnOutputWindow::AddMeasurement(const vnItemRef& item, int index)
{
    if (!m_notebook)
        return false;
    const vnItemPtr locked = item.lock();
    if (!locked)
        return false;
    // The settings are not checked again for an existing page; UpdatePages does that.
    if (MeasurementPage* page = FindPage(item, index)) {
        page->Refresh(false);
        return false;
    }
    vnResultSettings settings;
    if (!locked->GetResultSettings(settings) || !settings.IsShownInOutput())
        return false;
    // Noted before the page is added, so that the listener hears only of the step from no pages to
    // the first.
    const bool wasEmpty = IsEmpty();
    auto* page = new MeasurementPage(item, index, m_lookup, m_notebook);
    page->SetHandler(m_pageHandler);
    // Adding a page can change the selection and send a page-changed event, which must not reach
    // the listener as a choice of the user.
    m_internalChange = true;
    InsertPage(item, index, page);
    m_notebook->wxAuiNotebook::AddPage(page, wxString(), locked->IsSelected());
    m_internalChange = false;
    RebuildTabImages();
    if (wasEmpty && !IsEmpty() && m_handler)
        m_handler->OnBecameNonEmpty();
    return false;
}

void vnOutputWindow::SelectMeasurement(const vnItemRef& item, int index)
{
    if (!m_notebook || item.expired())
        return;
    MeasurementPage* page = FindPage(item, index);
    if (!page)
        return;
    const int found = m_notebook->GetPageIndex(page);
    if (found == wxNOT_FOUND)
        return;
    // Without the flag the selection would come back to the listener through OnPageChanged.
    m_internalChange = true;
    m_notebook->SetSelection(found);
    m_internalChange = false;
}

// Removes map entries only, not page windows. erase returns the following iterator, so the loop
// goes on correctly past a removed entry.
void vnOutputWindow::PruneDeadPages()
{
    for (auto it = m_pages.begin(); it != m_pages.end();)
        it = it->second->GetItem().expired() ? m_pages.erase(it) : std::next(it);
}

void vnOutputWindow::UpdatePages()
{
    PruneDeadPages();
    if (!m_notebook)
        return;
    // Filled from the front, so the indices end up descending: pages 1 and 3 give {3, 1}. Deleting
    // 3 first leaves index 1 valid, while the other order would move page 3 to index 2.
    std::vector<size_t> closing;
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
        auto* page = dynamic_cast<MeasurementPage*>(m_notebook->GetPage(i));
        // Pages that are not measurement pages stay open.
        if (!page)
            continue;
        const vnItemPtr item = page->GetItem().lock();
        if (!item) {
            closing.insert(closing.begin(), i);
            continue;
        }
        vnResultSettings settings;
        if (!item->GetResultSettings(settings) || !settings.IsShownInOutput()) {
            // Drops the map entry while the page still exists, because DeletePage destroys the
            // window the entry points to.
            RemoveMeasurement(page->GetItem(), page->GetIndex());
            closing.insert(closing.begin(), i);
        }
    }
    for (const size_t index : closing) {
        m_internalChange = true;
        m_notebook->DeletePage(index);
        m_internalChange = false;
    }
    if (closing.empty())
        return;
    // Image numbers equal page positions, which have moved after a deletion.
    RebuildTabImages();
    if (IsEmpty() && m_handler)
        m_handler->OnBecameEmpty();
}

// An item already gone or a result without an entry is left alone, so a second call for the same
// page changes nothing.
void vnOutputWindow::RemoveMeasurement(const vnItemRef& item, int index)
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return;
    const auto found = m_pages.find(Key(locked.get(), index));
    if (found == m_pages.end())
        return;
    // With the flag cleared in the item's settings, the next AddMeasurement does not make the page
    // again. The settings are read, changed and written back whole, which keeps the other ones.
    vnResultSettings settings;
    if (locked->GetResultSettings(settings)) {
        settings.SetShownInOutput(false);
        locked->SetResultSettings(settings);
    }
    m_pages.erase(found);
}

void vnOutputWindow::ForgetPage(wxWindow* page)
{
    if (!page)
        return;
    if (auto* measurement = dynamic_cast<MeasurementPage*>(page))
        RemoveMeasurement(measurement->GetItem(), measurement->GetIndex());
    else
        m_labels.erase(page);
    // The closing page is still counted at this point, so a count of 1 means that the notebook is
    // about to be empty.
    if (m_notebook && m_notebook->GetPageCount() == 1 && m_handler)
        m_handler->OnBecameEmpty();
}

void vnOutputWindow::RebuildTabImages()
{
    if (!m_notebook)
        return;
    const size_t count = m_notebook->GetPageCount();
    const wxFont font = *wxNORMAL_FONT;
    // Tall enough for a name's subscripts, which hang half a line below it.
    int lineHeight = 0;
    {
        wxBitmap scratch(1, 1);
        wxMemoryDC measuring(scratch);
        measuring.SetFont(font);
        lineHeight = measuring.GetCharHeight();
    }
    // A line height of 16 gives 16 + 8 + 2 = 26 pixels. A line height of 8 gives only 14, so the
    // minimum of 16 applies.
    const int height = std::max(kTabImageHeight, lineHeight + (lineHeight + 1) / 2 + 2);
    auto* images = new wxImageList(kTabImageWidth, height, true, static_cast<int>(count));
    m_notebook->ClearImageList();
    m_notebook->SetImageList(images);
    for (size_t i = 0; i < count; ++i) {
        wxBitmap picture(kTabImageWidth, height);
        wxWindow* window = m_notebook->GetPage(i);
        {
            // The inner block ends the memory DC before the picture is used, because a bitmap must
            // not stay selected in a DC while it is copied into the image list.
            wxMemoryDC memory(picture);
            memory.SetBackground(*wxWHITE_BRUSH);
            memory.Clear();
            memory.SetFont(font);
            memory.SetTextForeground(*wxBLACK);
            if (auto* page = dynamic_cast<MeasurementPage*>(window)) {
                if (const vnItemPtr item = page->GetItem().lock()) {
                    vqDC dc(&memory);
                    dc.DrawName(item->GetResult(page->GetIndex()).name, wxPoint(0, 0), &font, *wxBLACK);
                }
            } else {
                const auto label = m_labels.find(window);
                if (label != m_labels.end())
                    memory.DrawText(label->second, 0, 0);
            }
        }
        // White becomes the transparent colour. Every page adds exactly one picture, even a blank
        // one, so that image i belongs to page i.
        images->Add(picture, *wxWHITE);
        m_notebook->SetPageImage(i, static_cast<int>(i));
    }
    // The notebook owns the finished list.
    m_notebook->ClearImageList();
    m_notebook->AssignImageList(images);
}

void vnOutputWindow::OnPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (m_internalChange || !m_notebook)
        return;
    const int selection = event.GetSelection();
    if (selection < 0 || static_cast<size_t>(selection) >= m_notebook->GetPageCount())
        return;
    auto* page = dynamic_cast<MeasurementPage*>(m_notebook->GetPage(selection));
    if (page && m_handler)
        m_handler->OnMeasurementActivated(page->GetItem(), page->GetIndex());
}

void vnOutputWindow::OnPageClose(wxAuiNotebookEvent& event)
{
    event.Skip();
    if (!m_notebook)
        return;
    const int selection = event.GetSelection();
    if (selection >= 0 && static_cast<size_t>(selection) < m_notebook->GetPageCount())
        ForgetPage(m_notebook->GetPage(selection));
}

// ---- The notebook ----

vnOutputWindow::Notebook::Notebook(wxWindow* parent, wxWindowID id)
    : wxAuiNotebookEx(parent, id, wxDefaultPosition, wxDefaultSize, wxAUI_NB_DEFAULT_STYLE)
{
    SetName("notebook");
}

vnOutputWindow::Notebook::~Notebook()
{
    // The window is popped only while it is on top of the stack, and false keeps it from being
    // deleted, since the notebook does not own it.
    if (m_owner && GetEventHandler() == m_owner)
        PopEventHandler(false);
    m_owner = nullptr;
    // The lock gives null when the window has already gone; otherwise the window forgets its
    // notebook and page pointers here.
    if (const std::shared_ptr<Handler> handler = m_handler.lock())
        handler->OnNotebookDestroyed();
}

void vnOutputWindow::Notebook::CloseSelectedTab()
{
    // Queued rather than processed at once, so the command runs after the current event has been
    // handled. QueueEvent takes ownership of the event object.
    auto* command = new wxCommandEvent(wxEVT_MENU, XRCID("CALC_CLOSE_OUTPUT_TAB"));
    command->SetEventObject(this);
    GetEventHandler()->QueueEvent(command);
}

void vnOutputWindow::Notebook::NotifyPageClosing(wxWindow* page)
{
    if (const std::shared_ptr<Handler> handler = m_handler.lock())
        handler->OnPageClosing(page);
}

// ---- One page ----

wxBEGIN_EVENT_TABLE(vnOutputWindow::MeasurementPage, wxScrolledWindow)
    EVT_PAINT(vnOutputWindow::MeasurementPage::OnPaint)
        EVT_MOUSE_EVENTS(vnOutputWindow::MeasurementPage::OnMouse) wxEND_EVENT_TABLE()

            vnOutputWindow::MeasurementPage::MeasurementPage(const vnItemRef& item, int index,
                                                             std::shared_ptr<vnDoc::ItemLookup> lookup,
                                                             wxWindow* parent, wxWindowID id)
    : wxScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel"),
      m_item(item), m_index(index), m_valueBuffers(std::make_shared<vnValueBufferSet>(nullptr)),
      m_lookup(std::move(lookup))
{
    SetScrollRate(kScrollRate, kScrollRate);
}

vnOutputWindow::MeasurementPage::~MeasurementPage() = default;

void vnOutputWindow::MeasurementPage::OnPaint(wxPaintEvent&)
{
    wxPaintDC paint(this);
    PaintOn(paint);
}

void vnOutputWindow::MeasurementPage::PaintOn(wxDC& target)
{
    if (!m_lookup)
        return;
    // Shifts the origin by the scroll position, so that drawing on target uses page coordinates.
    DoPrepareDC(target);
    const wxSize client = GetClientSize();
    const vnItemPtr item = m_item.lock();
    if (!item || !item->IsShown(*m_lookup, false)) {
        target.SetBackground(*wxWHITE_BRUSH);
        target.Clear();
        return;
    }
    const vnDisplayProperties defaults;
    const int margin = defaults.GetLineWidth(kSelectionKind);
    const bool selected = item->IsSelected();
    const wxBrush highlight(defaults.GetLineColour(kSelectionKind));

    const vnResult result = item->GetResult(m_index);
    vqMath2DStyle style;
    if (const vnDisplayProperties* own = item->GetDisplayProperties()) {
        style.colour = own->GetTextColour(item->GetDisplayKind());
        style.font = own->GetTextFont(item->GetDisplayKind());
    }
    vqDC measuring(&target);
    measuring.SetValueBufferSet(m_valueBuffers);
    const wxRect measured = MeasureOutputLabel(&measuring, result, wxPoint(margin, margin), style,
                                               kLabelForOutput | kLabelWithName);
    // With a margin of 3, a label measured as 100 by 20 at (3, 3) gives the rectangle (0, 0, 106,
    // 26).
    const wxRect resultRect(measured.x - margin, measured.y - margin, measured.width + 2 * margin,
                            measured.height + 2 * margin);

    // Only the part in view is drawn: a result may be far wider than any
    // bitmap can be.
    int startX = 0, startY = 0;
    GetViewStart(&startX, &startY);
    int rateX = 0, rateY = 0;
    GetScrollPixelsPerUnit(&rateX, &rateY);
    // The view start counts scroll units: 2 units at a rate of 20 are 40 pixels.
    const wxPoint shown(startX * rateX, startY * rateY);
    // A bitmap cannot have a zero side, so an empty client area still gets one pixel each way.
    const wxSize visible(std::max(client.x, 1), std::max(client.y, 1));
    vqDC& dc = m_buffer.BeginOpaque(visible, *wxWHITE_BRUSH);
    if (!dc.GetDC()) {
        target.SetBackground(*wxWHITE_BRUSH);
        target.Clear();
    } else {
        dc.SetValueBufferSet(m_valueBuffers);
        if (selected) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(highlight);
            wxRect box = resultRect;
            box.Offset(-shown.x, -shown.y);
            dc.GetDC()->DrawRoundedRectangle(box, margin);
        }
        // The buffer covers the visible part only, so the scroll offset is subtracted here.
        // Drawing the buffer at shown adds it back, because target is already shifted.
        DrawOutputLabel(&dc, result, wxPoint(margin - shown.x, margin - shown.y), style,
                        kLabelForOutput | kLabelWithName);
        m_buffer.Finish();
        vqDC out(&target);
        m_buffer.Draw(out, shown.x, shown.y);
    }
    // The virtual size is set only when the result's rectangle has changed; setting it in every
    // paint could keep causing new paints.
    if (resultRect != m_resultRect) {
        m_resultRect = resultRect;
        SetVirtualSize(resultRect.width, resultRect.height);
    }
}

void vnOutputWindow::MeasurementPage::OnMouse(wxMouseEvent& event)
{
    // One handler object serves all pages, so the page passes itself along.
    if (event.GetEventType() == wxEVT_LEFT_DOWN && m_handler)
        m_handler->OnPageClicked(*this);
}
