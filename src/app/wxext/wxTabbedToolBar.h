#pragma once
// A toolbar that hosts a notebook with its tabs at the bottom; the toolbar
// grows to the notebook's height.

#include <wx/toolbar.h>

class wxNotebook;
class wxPanel;
class wxSizeEvent;

class wxTabbedToolBar : public wxToolBar
{
public:
    // The window is created by the resource loader or the owner.
    wxTabbedToolBar() = default;

    // Created with its panel on the first call.
    wxNotebook* GetNotebook();

    // Set by the owner: the tool width and the height of the notebook's pages.
    int m_toolWidth = 0;
    int m_pageHeight = 0;

private:
    void OnSize(wxSizeEvent& event);

    wxPanel* m_panel = nullptr;
    wxNotebook* m_notebook = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxTabbedToolBar);
    wxDECLARE_EVENT_TABLE();
};
