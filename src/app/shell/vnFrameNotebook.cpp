/*
 * Keeps the figure notebook, the document manager's current view and the frame's title and status
 * text in step. A page is tied to its figure only by window pointer: FindViewOfPage searches the
 * open documents for the view that owns it, and the page events, GetSelectedView and the title all
 * go through that search. Selecting a page activates its view, while closing one goes through the
 * document, whose view then takes the page away. SyncWithSelectedFigure recomputes title and
 * status text from the selection, so it can be called again at any time.
 */
#include "shell/vnFrame.h"

#include "doc/vnVariableContainer.h"
#include "shell/vnZoomSliderPanel.h"
#include "view/modes/vnDrawViewMode.h"
#include "view/vnDrawView.h"
#include "wxext/wxAuiNotebookEx.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/statusbr.h>

void vnFrame::OnNotebookPageChanged(wxAuiNotebookEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    const int selection = event.GetSelection();
    if (manager && m_notebook && selection >= 0 &&
        static_cast<size_t>(selection) < m_notebook->GetPageCount()) {
        if (vnDrawView* view = FindViewOfPage(m_notebook->GetPage(selection))) {
            manager->ActivateView(view, true);
            view->Activate(true);
            if (m_zoomSlider)
                m_zoomSlider->SetView(view);
            // Must follow ActivateView, which makes this view the manager's current one;
            // GetCurrentDocument then yields the newly selected figure's document. The event is
            // queued, so the view handles it after this handler returns, and the queue owns it.
            auto* changed = new wxCommandEvent(vnEVT_DOC_VARIABLES_CHANGED, wxID_ANY);
            changed->SetEventObject(manager->GetCurrentDocument());
            changed->SetInt(2);
            wxQueueEvent(view, changed);
        }
    }
    // Runs for a page without a view too, so the title falls back to the product name alone.
    SyncWithSelectedFigure(true);
    event.Skip();
}

void vnFrame::OnNotebookPageClose(wxAuiNotebookEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager || !m_notebook)
        return;
    // The page the request is about, which need not be the selected one (a
    // middle click on a background tab).
    const int index = event.GetSelection();
    if (index < 0 || static_cast<size_t>(index) >= m_notebook->GetPageCount())
        return;
    vnDrawView* view = FindViewOfPage(m_notebook->GetPage(index));
    if (!view) {
        // A page of no document: the notebook closes it.
        return;
    }
    // The current mode may refuse to end; the page then stays open and the document is not asked
    // to close.
    if (!view->LeaveCurrentMode()) {
        event.Veto();
        return;
    }
    // Closing the document removes and destroys the page through its view.
    // The notebook is then told no: it must not touch the page any more.
    if (wxDocument* doc = view->GetDocument())
        manager->CloseDocument(doc, false);
    // Reached as well when CloseDocument fails: it is not forced, so the document can decline, and
    // the page must then stay.
    event.Veto();
}

bool vnFrame::AddPage(wxWindow* page, const wxString& caption, bool select, const wxBitmap& bitmap)
{
    if (!m_notebook)
        return false;
    // The qualified name calls the toolkit's own AddPage directly, past any override in the
    // notebook's class.
    return m_notebook->wxAuiNotebook::AddPage(page, caption, select, bitmap);
}

bool vnFrame::SelectPage(int index)
{
    // A negative index is refused here, which lets SelectPageOf pass on FindPage's -1 for an
    // unknown page unchecked.
    if (!m_notebook || index < 0 || static_cast<size_t>(index) >= m_notebook->GetPageCount())
        return false;
    m_notebook->SetSelection(index);
    return true;
}

int vnFrame::FindPage(const wxWindow* page) const
{
    if (!m_notebook || !page)
        return -1;
    return m_notebook->FindPage(page);
}

wxSize vnFrame::GetNotebookClientSize() const
{
    return m_notebook ? m_notebook->GetClientSize() : wxSize(0, 0);
}

bool vnFrame::SetPageTextOf(const wxWindow* page, const wxString& text)
{
    const int index = FindPage(page);
    return index >= 0 && m_notebook->SetPageText(index, text);
}

bool vnFrame::SelectPageOf(const wxWindow* page)
{
    return SelectPage(FindPage(page));
}

bool vnFrame::RemovePageOf(const wxWindow* page)
{
    const int index = FindPage(page);
    // RemovePage detaches the window without destroying it, so the page still needs an owner
    // afterwards. The title is synced because the selection may have moved or gone.
    const bool removed = index >= 0 && m_notebook->RemovePage(index);
    if (removed)
        SyncWithSelectedFigure(true);
    return removed;
}

vnDrawView* vnFrame::FindViewOfPage(const wxWindow* page) const
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager || !page)
        return nullptr;
    for (wxObject* docObject : manager->GetDocuments()) {
        for (wxObject* viewObject : static_cast<wxDocument*>(docObject)->GetViews()) {
            // Views of other kinds are skipped.
            auto* view = dynamic_cast<vnDrawView*>(viewObject);
            if (view && view->GetPageWindow() == page)
                return view;
        }
    }
    return nullptr;
}

vnDrawView* vnFrame::GetSelectedView() const
{
    if (!m_notebook)
        return nullptr;
    const int selection = m_notebook->GetSelection();
    if (selection < 0 || static_cast<size_t>(selection) >= m_notebook->GetPageCount())
        return nullptr;
    return FindViewOfPage(m_notebook->GetPage(selection));
}

wxString vnFrame::MakeTitle(const wxString& figure, bool modified)
{
    const wxString product = wxTheApp && !wxTheApp->GetAppDisplayName().empty()
                                 ? wxTheApp->GetAppDisplayName()
                                 : wxString(_("Corvane"));
    if (figure.empty())
        return product;
    // A modified figure "A" gives "*A", the dash and the product name; with no figure the modified
    // flag is ignored.
    return (modified ? "*" : "") + figure + L" \u2014 " + product;
}

void vnFrame::SyncWithSelectedFigure(bool modeText)
{
    const vnDrawView* view = GetSelectedView();
    const wxDocument* doc = view ? view->GetDocument() : nullptr;
    const wxString title =
        doc ? MakeTitle(doc->GetUserReadableName(), doc->IsModified()) : MakeTitle({}, false);
    // Compared first because every status bar refresh comes through here, and mostly nothing has
    // changed.
    if (GetTitle() != title)
        SetTitle(title);
    if (!GetStatusBar())
        return;
    if (view) {
        // Without modeText, field 1 keeps whatever text it shows.
        if (!modeText)
            return;
        const vnDrawView::ModePtr mode = view->GetMode();
        const wxString text = mode ? mode->GetStatusText() : wxString();
        if (GetStatusBar()->GetStatusText(1) != text)
            SetStatusText(text, 1);
    } else if (!m_notebook || m_notebook->GetPageCount() == 0) {
        // Cleared only when no page is left; a selected page without a view leaves both fields as
        // they are.
        SetStatusText(wxString(), 1);
        SetStatusText(wxString(), 2);
    }
}
