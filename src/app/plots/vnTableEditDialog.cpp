#include "plots/vnTableEditDialog.h"

#include <wx/cmndata.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "doc/vnDoc.h"
#include "plots/vnTable.h"
#include "plots/vnTableDialog.h"
#include "plots/vnTablePropertiesDialog.h"
#include "plots/vnWindowGeometry.h"
#include "wxext/vnPrompts.h"

namespace {

const char* const kGeometryKeys[] = {"TableEdit.PosX", "TableEdit.PosY", "TableEdit.Width",
                                     "TableEdit.Height"};

} // namespace

vnTableEditDialog::vnTableEditDialog(vnDoc* doc, wxWindow* parent, const std::shared_ptr<vnTableData>& data,
                                     wxWindowID id, const wxString& title, const wxPoint& position,
                                     const wxSize& size, long style, const wxString& name)
    : wxDialogEx(parent, id, title, position, size, style, name), m_doc(doc),
      m_data(std::make_shared<vnTableData>(data ? *data : vnTableData()))
{
    if (wxXmlResource* resources = wxXmlResource::Get();
        resources && resources->GetResourceNode("TABLE_EDIT_TOOLBAR"))
        m_toolBar = resources->LoadToolBar(this, "TABLE_EDIT_TOOLBAR");
    if (!m_toolBar) {
        wxLogDebug("The table window's toolbar TABLE_EDIT_TOOLBAR is missing.");
        return;
    }
    m_toolBar->Realize();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_toolBar, 0);
    m_table = new vnTable(m_data, this, true, false, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
    sizer->Add(m_table, 1, wxEXPAND);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_CENTER | wxALL, 4);
    SetSizer(sizer);

    m_menu.Append(XRCID("TE_PRINT_PREVIEW"), _("Print Preview"), _("Print Preview"));
    m_menu.Append(XRCID("TE_PRINT"), _("Print"), _("Print"));
    m_menu.AppendSeparator();
    m_menu.Append(XRCID("TE_COPY"), _("Copy"), _("Copy"));
    m_menu.Append(XRCID("TE_COPY_HTML"), _("Copy as HTML"), _("Copy as HTML"));
    m_menu.AppendSeparator();
    m_propertiesId = wxWindow::NewControlId();
    m_menu.Append(m_propertiesId, _("Properties..."), _("Set Table Properties"));

    Bind(wxEVT_MENU, &vnTableEditDialog::OnEditRows, this, XRCID("TE_EDIT_ROWS"));
    Bind(wxEVT_MENU, &vnTableEditDialog::OnPrintPreview, this, XRCID("TE_PRINT_PREVIEW"));
    Bind(wxEVT_MENU, &vnTableEditDialog::OnPrint, this, XRCID("TE_PRINT"));
    Bind(wxEVT_MENU, &vnTableEditDialog::OnCopy, this, XRCID("TE_COPY"));
    Bind(wxEVT_MENU, &vnTableEditDialog::OnCopyHtml, this, XRCID("TE_COPY_HTML"));
    Bind(wxEVT_UPDATE_UI, &vnTableEditDialog::OnUpdateCopy, this, XRCID("TE_COPY"));
    Bind(wxEVT_UPDATE_UI, &vnTableEditDialog::OnUpdateCopy, this, XRCID("TE_COPY_HTML"));
    Bind(wxEVT_MENU, &vnTableEditDialog::OnProperties, this, m_propertiesId);
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &vnTableEditDialog::OnCellRightClick, this);
    // Ctrl+C copies the selected cells as text.
    wxAcceleratorEntry copy(wxACCEL_CTRL, 'C', XRCID("TE_COPY"));
    SetAcceleratorTable(wxAcceleratorTable(1, &copy));

    wxRect rect;
    if (ReadStoredGeometry(kGeometryKeys, rect))
        SetSize(OnSomeScreen(rect));
}

vnTableEditDialog::~vnTableEditDialog()
{
    WriteStoredGeometry(kGeometryKeys, GetRect());
}

int vnTableEditDialog::ShowModal()
{
    if (m_running)
        return wxDialogEx::ShowModal();
    if (!HasLayout())
        return wxID_CANCEL;
    m_running = true;
    const int result = vnPrompts::Get().ShowDialog(*this);
    m_running = false;
    if (result == wxID_OK)
        StoreGridState();
    return result;
}

void vnTableEditDialog::StoreGridState()
{
    if (!m_table)
        return;
    m_table->GetViewStart(&m_data->scrollX, &m_data->scrollY);
    // A size equal to the default is written too: it replaces a size stored
    // earlier, and the document leaves default sizes out of the file.
    for (int i = 0; i < m_table->GetNumberCols(); ++i)
        m_data->SetColumnWidth(i, m_table->GetColSize(i));
    for (int i = 0; i < m_table->GetNumberRows(); ++i)
        m_data->SetRowHeight(i, m_table->GetRowSize(i));
}

void vnTableEditDialog::OnEditRows(wxCommandEvent&)
{
    vnTableDialog dialog(m_doc, this);
    dialog.EditExistingTable(m_data);
    m_table->SetTableData(m_data);
}

void vnTableEditDialog::OnProperties(wxCommandEvent&)
{
    vnTablePropertiesDialog dialog(this, m_data, _("Table Properties"));
    if (dialog.ShowModal() == wxID_OK) {
        m_data = dialog.GetTableData();
        m_table->SetTableData(m_data);
    }
}

bool vnTableEditDialog::GetPrintData(wxPrintData& data) const
{
    if (!m_doc)
        return false;
    data = m_doc->GetPageSetupData().GetPrintData();
    return true;
}

void vnTableEditDialog::Print(bool preview)
{
    wxPrintData data;
    if (m_table && GetPrintData(data))
        m_table->Print(preview, &data);
}

void vnTableEditDialog::OnPrintPreview(wxCommandEvent&)
{
    Print(true);
}

void vnTableEditDialog::OnPrint(wxCommandEvent&)
{
    Print(false);
}

void vnTableEditDialog::OnCopy(wxCommandEvent&)
{
    if (m_table && m_table->IsSelection())
        m_table->CopySelectionAsText();
}

void vnTableEditDialog::OnCopyHtml(wxCommandEvent&)
{
    if (m_table && m_table->IsSelection())
        m_table->CopySelectionAsHtml();
}

void vnTableEditDialog::OnUpdateCopy(wxUpdateUIEvent& event)
{
    event.Enable(m_table && m_table->IsSelection());
}

void vnTableEditDialog::OnCellRightClick(wxGridEvent& event)
{
    if (m_table)
        m_table->PopupMenu(&m_menu, event.GetPosition());
}
