/*
 * Builds the small title-editing dialogs for plots and tables and the descriptions of their data.
 * Both dialogs copy the given record, fill a title field from the copy through BuildTitleRow, and
 * write the field back to the copy in TransferDataFromWindow.
 */
#include "plots/vnPlotEditDialog.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxString Describe(const vnVisualOutputData& data, const wxString& title)
{
    if (!title.empty())
        return title;
    wxString names;
    for (int i = 0; i < data.GetResultCount(); ++i) {
        if (i > 0)
            names << ", ";
        names << wxString(data.GetResultName(i));
    }
    // Without a title, results f and g over x give "f, g vs x" in the untranslated format.
    return wxString::Format(_("%s vs %s"), names, wxString(data.GetVariableName()));
}

// The returned field is a child of the dialog, which destroys it, so the caller keeps a plain
// pointer and must not delete it.
wxTextCtrl* BuildTitleRow(wxDialog& dialog, const wxString& title)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(&dialog, wxID_ANY, _("Title:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* field = new wxTextCtrl(&dialog, wxID_ANY, title);
    row->Add(field, 1, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND | wxALL, 10);
    // Takes up the spare height, so the buttons stay at the bottom when the dialog is enlarged.
    sizer->AddStretchSpacer();
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    dialog.SetSizer(sizer);
    return field;
}

} // namespace

wxString DescribePlotData(const vnPlotData& data)
{
    return Describe(data, data.plotStyle.GetTitle());
}

wxString DescribeTableData(const vnTableData& data)
{
    return Describe(data, data.textStyle.GetTitle());
}

// The record is copied by value, so edits do not reach the caller's object; null starts from a
// default record.
vnPlotEditDialog::vnPlotEditDialog(vnDoc*, wxWindow* parent, const std::shared_ptr<vnPlotData>& data,
                                   const wxSize& plotSize, wxWindowID id, const wxString& title,
                                   const wxPoint& position, const wxSize& size, long style,
                                   const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name),
      m_data(std::make_shared<vnPlotData>(data ? *data : vnPlotData())), m_plotSize(plotSize)
{
    // Runs after the copy exists, since the field starts with the copy's title.
    m_title = BuildTitleRow(*this, m_data->plotStyle.GetTitle());
}

bool vnPlotEditDialog::TransferDataFromWindow()
{
    if (m_title)
        m_data->plotStyle.title = m_title->GetValue();
    // True lets the dialog go on to close with OK.
    return true;
}

vnTableEditDialog::vnTableEditDialog(vnDoc*, wxWindow* parent, const std::shared_ptr<vnTableData>& data,
                                     wxWindowID id, const wxString& title, const wxPoint& position,
                                     const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, position, size, style, name),
      m_data(std::make_shared<vnTableData>(data ? *data : vnTableData()))
{
    // As in the plot dialog, but the title lives in the text style.
    m_title = BuildTitleRow(*this, m_data->textStyle.GetTitle());
}

bool vnTableEditDialog::TransferDataFromWindow()
{
    if (m_title)
        m_data->textStyle.title = m_title->GetValue();
    return true;
}
