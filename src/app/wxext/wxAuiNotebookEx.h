#pragma once
// The program's docking notebook: page pictures taken from an image list by
// index, and a lock under which page changes and page closes are refused.

#include <wx/aui/auibook.h>

class wxImageList;

class wxAuiNotebookEx : public wxAuiNotebook
{
public:
    wxAuiNotebookEx();
    wxAuiNotebookEx(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxAUI_NB_DEFAULT_STYLE);
    ~wxAuiNotebookEx() override;

    // The notebook takes (AssignImageList) or borrows (SetImageList) the
    // list; either replaces the held one without deleting it: call
    // ClearImageList first.
    void AssignImageList(wxImageList* list);
    void SetImageList(wxImageList* list);
    void ClearImageList();
    wxImageList* GetImageListEx() const { return m_images; }

    // A page with the picture at that index of the list; none without a list
    // or outside it.
    bool AddPage(wxWindow* page, const wxString& caption, bool select, int imageIndex) override;
    using wxAuiNotebook::AddPage;
    // False, changing nothing, when the page or the picture index is outside.
    bool SetPageImage(size_t page, int imageIndex) override;

    void OnPageEvent(wxAuiNotebookEvent& event);

    bool m_locked = false;

private:
    wxImageList* m_images = nullptr;
    bool m_ownsImages = false;

    wxDECLARE_DYNAMIC_CLASS(wxAuiNotebookEx);
    wxDECLARE_EVENT_TABLE();
};
