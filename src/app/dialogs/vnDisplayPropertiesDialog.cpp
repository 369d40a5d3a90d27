/*
 * Builds the dialog around one property grid. The constructor copies the record and the settings
 * and fills the grid from the copies, ShowModal fits the columns before the modal loop, and the
 * two getters write the grid's rows back into the copies and return them. The caller's own objects
 * are not changed here; it takes the results from the getters.
 */
#include "dialogs/vnDisplayPropertiesDialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(vnDisplayPropertiesDialog, wxDialogEx)
    EVT_BUTTON(wxID_OK, vnDisplayPropertiesDialog::OnOK) wxEND_EVENT_TABLE()

        namespace
{

    const wxSize kGridSize(400, 200);

} // namespace

vnDisplayPropertiesDialog::vnDisplayPropertiesDialog(wxWindow* parent, const vnDisplayProperties& record,
                                                     int kind, const vnPropertyMask& mask,
                                                     const vnResultSettings& settings, int outputRows,
                                                     bool zeroTics)
    : wxDialogEx(parent, wxID_ANY, _("Display Properties"), wxDefaultPosition, wxDefaultSize,
                 wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_record(record), m_kind(kind), m_settings(settings), m_mask(mask)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_grid = new vnDisplayPropertiesGrid;
    m_grid->Create(this, wxID_ANY, wxDefaultPosition, kGridSize, wxPG_DEFAULT_STYLE, "wxPropertyGrid");
    // Has to come before AddCategory, which reads the setting when it makes the tic count choices.
    m_grid->SetZeroTics(zeroTics);
    m_grid->SetMinSize(kGridSize);
    // The grid lays out its columns before any row exists.
    wxSizeEvent size(kGridSize, m_grid->GetId());
    size.SetEventObject(m_grid);
    m_grid->GetEventHandler()->ProcessEvent(size);
    m_grid->AddCategory(m_record, m_kind, m_mask);
    // outputRows is a set of row flags, not a count.
    if (outputRows != 0)
        m_grid->BuildOutputPage(m_settings, outputRows);
    sizer->Add(m_grid, 1, wxALL | wxALIGN_CENTER, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_CENTER, 5);
    SetSizerAndFit(sizer);
}

vnDisplayPropertiesDialog::~vnDisplayPropertiesDialog() = default;

void vnDisplayPropertiesDialog::FitGridColumns()
{
    // Fitting can leave the splitter too far left, so a position below 120 is moved to 120.
    m_grid->FitColumns();
    if (m_grid->GetSplitterPosition() < kMinimumSplitter)
        m_grid->SetSplitterPosition(kMinimumSplitter);
}

int vnDisplayPropertiesDialog::ShowModal()
{
    FitGridColumns();
    return wxDialogEx::ShowModal();
}

void vnDisplayPropertiesDialog::OnOK(wxCommandEvent& event)
{
    // The toolkit's own handling: validate, transfer, end with OK.
    event.Skip();
}

vnDisplayProperties vnDisplayPropertiesDialog::GetDisplayProperties()
{
    m_grid->ApplyToRecord(m_record, m_kind, m_mask);
    return m_record;
}

vnResultSettings vnDisplayPropertiesDialog::GetResultSettings()
{
    m_grid->GetOutputSettings(m_settings);
    return m_settings;
}
