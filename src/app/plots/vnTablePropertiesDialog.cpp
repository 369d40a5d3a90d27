#include "plots/vnTablePropertiesDialog.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include "dialogs/vnPropertyClasses.h"
#include "doc/output/vnVisualOutputData.h"
#include "plots/vnOutputChoice.h"
#include "plots/vnTable.h"
#include "wxext/vnPrompts.h"

namespace {

wxFontData FontDataOf(const wxFont& font, const wxColour& colour)
{
    wxFontData data;
    data.SetInitialFont(font);
    data.SetChosenFont(font);
    data.SetColour(colour);
    return data;
}

// The alignment choices, built the first time a grid needs them.
wxPGChoices& HorizontalChoices()
{
    static wxPGChoices choices = [] {
        wxPGChoices c;
        c.Add(_("Left"), 0);
        c.Add(_("Center"), 0x900);
        c.Add("Right", 0x200);
        return c;
    }();
    return choices;
}

wxPGChoices& VerticalChoices()
{
    static wxPGChoices choices = [] {
        wxPGChoices c;
        c.Add(_("Top"), 0);
        c.Add(_("Center"), 0x900);
        c.Add("Bottom", 0x400);
        return c;
    }();
    return choices;
}

bool ParseRows(const wxString& text, long& rows)
{
    return wxString(text).Trim(true).Trim(false).ToLong(&rows, 10);
}

} // namespace

vnTablePropertiesDialog::vnTablePropertiesDialog(wxWindow* parent, std::shared_ptr<vnTableData> data,
                                                 const wxString& title)
    : wxDialogEx(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                 "dialogBox"),
      m_data(data ? std::move(data) : std::make_shared<vnTableData>())
{
    m_grid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxSize(400, 200), wxPG_DEFAULT_STYLE,
                                "wxPropertyGrid");
    m_grid->SetMinSize(wxSize(400, 200));
    wxSizeEvent size(wxSize(400, 200), m_grid->GetId());
    size.SetEventObject(m_grid);
    m_grid->GetEventHandler()->ProcessEvent(size);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    BuildRows();
    SetSizerAndFit(sizer);
}

void vnTablePropertiesDialog::BuildRows()
{
    const TextStyle& style = m_data->textStyle;
    m_grid->Append(new wxPropertyCategory(_("Table Title"), _("Table Title")));
    m_grid->Append(new wxStringProperty(_("Title"), "title", style.title));
    m_grid->Append(
        new vnFontDataProperty(_("Title Font"), "titlefont", FontDataOf(style.titleFont, style.titleColour)));

    m_grid->Append(new wxPropertyCategory(_("Display"), _("Display")));
    m_grid->Append(new vnFontDataProperty(_("Font"), "font", FontDataOf(style.font, style.fontColour)));
    m_grid->Append(new wxBoolProperty(_("Show Row Labels"), "labels", style.showRowLabels));
    m_grid->Append(new wxEnumProperty(_("Horizontal Alignment"), "horz", HorizontalChoices(),
                                      style.horizontalAlignment));
    m_grid->Append(
        new wxEnumProperty(_("Vertical Alignment"), "vert", VerticalChoices(), style.verticalAlignment));

    const wxString variable(m_data->GetVariableName());
    m_grid->Append(new wxPropertyCategory(_("Data"), _("Data")));
    m_grid->Append(new wxIntProperty(_("Row Count"), "rows", m_data->rowCount));
    m_grid->Append(new wxStringProperty(wxString::Format(_("%s Min"), variable), "min",
                                        wxString::FromCDouble(m_data->start)));
    m_grid->Append(new wxStringProperty(wxString::Format(_("%s Max"), variable), "max",
                                        wxString::FromCDouble(m_data->end)));
}

int vnTablePropertiesDialog::ShowModal()
{
    // The prompts run the dialog: the toolkit's comes back here for its
    // modal loop, a scripted one answers for the user.
    if (m_running)
        return wxDialogEx::ShowModal();
    m_running = true;
    const int result = vnPrompts::Get().ShowDialog(*this);
    m_running = false;
    if (result == wxID_OK)
        ApplyToTableData();
    return result;
}

bool vnTablePropertiesDialog::Validate()
{
    double min = 0, max = 0;
    long rows = 0;
    const wxString caption = _("Validation Error");
    if (!ParseReal(m_grid->GetPropertyValueAsString("min"), min) ||
        !ParseReal(m_grid->GetPropertyValueAsString("max"), max) ||
        !ParseRows(m_grid->GetPropertyValueAsString("rows"), rows)) {
        vnPrompts::Get().Message(
            _("There is an error with your input.  Please make sure all values are valid numbers."), caption,
            wxOK | wxICON_ERROR, this);
        return false;
    }
    if (!(max > min)) {
        vnPrompts::Get().Message(
            _("There is an error with the table bounds.  Please make sure the min value is "
              "less than the max value."),
            caption, wxOK | wxICON_ERROR, this);
        return false;
    }
    if (rows < 1 || rows > vnTable::kMaxRows) {
        vnPrompts::Get().Message(
            wxString::Format(
                _("The number of rows in a table must be an integer greater than zero and less than %d."),
                vnTable::kMaxRows + 1),
            caption, wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

void vnTablePropertiesDialog::ApplyToTableData()
{
    TextStyle& style = m_data->textStyle;
    style.horizontalAlignment = m_grid->GetPropertyValueAsInt("horz");
    style.verticalAlignment = m_grid->GetPropertyValueAsInt("vert");
    double value = 0;
    if (ParseReal(m_grid->GetPropertyValueAsString("min"), value))
        m_data->start = value;
    if (ParseReal(m_grid->GetPropertyValueAsString("max"), value))
        m_data->end = value;
    long rows = 0;
    if (ParseRows(m_grid->GetPropertyValueAsString("rows"), rows) && rows >= 0 && rows <= vnTable::kMaxRows)
        m_data->rowCount = static_cast<int>(rows);
    style.showRowLabels = m_grid->GetPropertyValueAsBool("labels");
    wxFontData font;
    if (m_grid->GetPropertyValue("font") >> font) {
        style.font = font.GetChosenFont();
        style.fontColour = font.GetColour();
    }
    style.title = m_grid->GetPropertyValueAsString("title");
    if (m_grid->GetPropertyValue("titlefont") >> font) {
        style.titleFont = font.GetChosenFont();
        style.titleColour = font.GetColour();
    }
}
