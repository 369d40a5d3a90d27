/*
 * Creates the notebook inside the toolbar on first request and refits it to the parent's width on
 * each size event, so a size event can also be what creates it.
 */
#include "wxext/wxTabbedToolBar.h"

#include <wx/notebook.h>
#include <wx/panel.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxTabbedToolBar, wxToolBar);

wxBEGIN_EVENT_TABLE(wxTabbedToolBar, wxToolBar) EVT_SIZE(wxTabbedToolBar::OnSize) wxEND_EVENT_TABLE()

    wxNotebook* wxTabbedToolBar::GetNotebook()
{
    if (!m_notebook) {
        m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                              "panel");
        m_notebook =
            new wxNotebook(m_panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBK_BOTTOM, "notebook");
        m_notebook->SetPageSize(wxSize(320, 54));
    }
    return m_notebook;
}

void wxTabbedToolBar::OnSize(wxSizeEvent& event)
{
    wxNotebook* notebook = GetNotebook();
    if (notebook && GetParent()) {
        notebook->SetPageSize(wxSize(GetParent()->GetSize().x, m_pageHeight));
        // The tools take the notebook's own height, tabs included, so the page size has to be set
        // before it is read.
        SetToolBitmapSize(wxSize(m_toolWidth, notebook->GetSize().y));
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            notebook->GetPage(i)->Move(0, 0);
    }
    event.Skip();
}
