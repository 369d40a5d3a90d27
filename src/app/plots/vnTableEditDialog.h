#pragma once
// The window in which the user looks at a table box's table at full size:
// the table grid under a toolbar (edit rows, print preview, print, copy,
// copy as HTML) and a popup menu on the cells. It works on its own deep copy
// of the box's data, so that Cancel leaves the box's data untouched; on OK
// the copy takes the grid's scroll position and the sizes the user dragged,
// and the caller takes the copy. The window's place and size are kept under
// "/Settings" as "TableEdit.*".

#include <memory>

#include <wx/menu.h>

#include "doc/output/vnVisualOutputData.h"
#include "wxext/wxDialogEx.h"

class vnDoc;
class vnTable;
class wxGridEvent;
class wxPrintData;
class wxToolBar;
class wxUpdateUIEvent;

class vnTableEditDialog : public wxDialogEx
{
public:
    vnTableEditDialog(vnDoc* doc, wxWindow* parent, const std::shared_ptr<vnTableData>& data, wxWindowID id,
                      const wxString& title, const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxSize(640, 480),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER,
                      const wxString& name = "dialogBox");
    ~vnTableEditDialog() override;

    // The modal run through the prompts; on OK the grid's state is stored.
    // Without its toolbar's layout the window logs that and answers Cancel
    // unshown.
    int ShowModal() override;

    std::shared_ptr<vnTableData> GetTableData() const { return m_data; }
    vnTable* GetTable() const { return m_table; }
    wxToolBar* GetToolBar() const { return m_toolBar; }
    wxMenu& GetPopupMenu() { return m_menu; }
    int GetPropertiesId() const { return m_propertiesId; }
    bool HasLayout() const { return m_toolBar != nullptr; }

    // What OK does: the scroll position and every column width and row
    // height into the data (a size equal to the default drops a stored one).
    void StoreGridState();

    void OnEditRows(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnCopyHtml(wxCommandEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    void OnProperties(wxCommandEvent& event);
    void OnCellRightClick(wxGridEvent& event);

    // The print data of the document's page setup, or none without a
    // document: what Print and Print Preview hand to the grid.
    bool GetPrintData(wxPrintData& data) const;

private:
    void Print(bool preview);

    vnDoc* m_doc;
    std::shared_ptr<vnTableData> m_data;
    vnTable* m_table = nullptr;
    wxToolBar* m_toolBar = nullptr;
    wxMenu m_menu;
    int m_propertiesId = wxID_NONE;
    bool m_running = false;
};
