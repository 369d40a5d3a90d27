/*
 * Turns image list indexes into page bitmaps and filters the notebook's own page events. The event
 * table sends both closing and changing to OnPageEvent, where m_locked decides. The list is
 * deleted by ClearImageList, also from the destructor, only if it was assigned.
 */
#include "wxext/wxAuiNotebookEx.h"

#include <wx/imaglist.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxAuiNotebookEx, wxAuiNotebook);

wxBEGIN_EVENT_TABLE(wxAuiNotebookEx, wxAuiNotebook)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, wxAuiNotebookEx::OnPageEvent)
        EVT_AUINOTEBOOK_PAGE_CHANGING(wxID_ANY, wxAuiNotebookEx::OnPageEvent) wxEND_EVENT_TABLE()

            wxAuiNotebookEx::wxAuiNotebookEx() = default;

wxAuiNotebookEx::wxAuiNotebookEx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : wxAuiNotebook(parent, id, pos, size, style)
{
}

wxAuiNotebookEx::~wxAuiNotebookEx()
{
    ClearImageList();
}

void wxAuiNotebookEx::AssignImageList(wxImageList* list)
{
    m_images = list;
    m_ownsImages = true;
}

// The caller keeps ownership, so the list must outlive its use here.
void wxAuiNotebookEx::SetImageList(wxImageList* list)
{
    m_images = list;
    m_ownsImages = false;
}

void wxAuiNotebookEx::ClearImageList()
{
    if (m_ownsImages)
        delete m_images;
    m_images = nullptr;
    m_ownsImages = false;
}

bool wxAuiNotebookEx::AddPage(wxWindow* page, const wxString& caption, bool select, int imageIndex)
{
    wxBitmap bitmap;
    // An index outside the list, such as -1, leaves the bitmap null; the page is still added.
    if (m_images && imageIndex >= 0 && imageIndex < m_images->GetImageCount())
        bitmap = m_images->GetBitmap(imageIndex);
    return wxAuiNotebook::AddPage(page, caption, select, bitmap);
}

bool wxAuiNotebookEx::SetPageImage(size_t page, int imageIndex)
{
    if (page >= GetPageCount() || !m_images || imageIndex < 0 || imageIndex >= m_images->GetImageCount())
        return false;
    return SetPageBitmap(page, m_images->GetBitmap(imageIndex));
}

void wxAuiNotebookEx::OnPageEvent(wxAuiNotebookEvent& event)
{
    // Veto without Skip also ends the handling here, while Skip lets further handlers see the
    // event.
    if (m_locked)
        event.Veto();
    else
        event.Skip();
}
