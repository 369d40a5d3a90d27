/*
 * Copies a plot record into property rows and, after OK, copies the rows back. BuildRows runs
 * once, in the constructor, and gives each row a name; Validate and ApplyToPlotData find the
 * values again by those same names, so a name changed in one place must change in the others.
 * Between the two the grid alone holds the edits, which is why Cancel needs no undo. ShowModal
 * ties the steps together: it runs the dialog through the prompts and applies the rows when the
 * answer is OK.
 */
#include "plots/vnPlotPropertiesDialog.h"

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include "dialogs/vnPropertyClasses.h"
#include "doc/output/vnVisualOutputData.h"
#include "plots/vnOutputChoice.h"
#include "wxext/vnPrompts.h"

namespace {

// The font is set as the chosen one as well as the initial one because ApplyToPlotData reads the
// chosen font. A row the user leaves alone thus gives back the font it was built with.
wxFontData FontDataOf(const wxFont& font, const wxColour& colour)
{
    wxFontData data;
    data.SetInitialFont(font);
    data.SetChosenFont(font);
    data.SetColour(colour);
    return data;
}

// An invalid colour is shown as unspecified; black serves only to construct the property. The
// row's value is then null, which ApplyToPlotData takes as "leave the colour as it is", so opening
// the dialog and pressing OK does not turn an unset colour black.
wxPGProperty* ColourRow(const wxString& label, const wxString& name, const wxColour& colour)
{
    auto* row = new wxColourProperty(label, name, colour.IsOk() ? colour : *wxBLACK);
    if (!colour.IsOk())
        row->SetValueToUnspecified();
    return row;
}

// Builds the row name of one curve, for example "GraphColor2" for base "GraphColor" and index 2.
// The index keeps the names of different curves apart in the one grid.
wxString CurveName(const char* base, int index)
{
    return wxString::Format("%s%d", base, index);
}

} // namespace

// A null record is replaced by a new one, so the other methods can use m_data without a check. The
// grid has to exist before BuildRows appends to it.
vnPlotPropertiesDialog::vnPlotPropertiesDialog(wxWindow* parent, std::shared_ptr<vnPlotData> data,
                                               const wxString& title)
    : wxDialogEx(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                 "dialogBox"),
      m_data(data ? std::move(data) : std::make_shared<vnPlotData>())
{
    m_grid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxSize(400, 200));
    m_grid->SetMinSize(wxSize(400, 200));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    BuildRows();
    SetSizerAndFit(sizer);
}

void vnPlotPropertiesDialog::BuildRows()
{
    const PlotStyle& style = m_data->plotStyle;
    m_grid->Append(new wxPropertyCategory(_("Graph Title"), _("Graph Title")));
    m_grid->Append(new wxStringProperty(_("Title"), "GraphTitle", style.title));
    m_grid->Append(new vnFontDataProperty(_("Title Font"), "GraphTitleFont",
                                          FontDataOf(style.titleFont, style.titleColour)));

    m_grid->Append(new wxPropertyCategory(_("Axes"), _("Axes")));
    m_grid->Append(ColourRow(_("Line Color"), "AxesColor", style.axesColour));
    m_grid->Append(new vnLineStyleProperty(_("Line Style"), "AxesStyle", style.axesPenStyle));
    m_grid->Append(new vnLineThicknessProperty(_("Line Thickness"), "AxesThickness", style.axesWidth));
    m_grid->Append(
        new vnFontDataProperty(_("Font"), "AxesFont", FontDataOf(style.axesFont, style.axesFontColour)));

    for (int i = 0; i < m_data->GetResultCount(); ++i) {
        const wxString label = wxString::Format(_("Graph of %s"), wxString(m_data->GetResultName(i)));
        m_grid->Append(new wxPropertyCategory(label, label));
        wxPGProperty* rows[] = {
            m_grid->Append(ColourRow(_("Color"), CurveName("GraphColor", i), style.GetCurveColour(i))),
            m_grid->Append(new vnLineStyleProperty(_("Line Style"), CurveName("GraphStyle", i),
                                                   style.GetCurvePenStyle(i))),
            m_grid->Append(new vnLineThicknessProperty(_("Line Thickness"), CurveName("GraphThickness", i),
                                                       style.GetCurveWidth(i))),
        };
        // The style keeps ten curves: the rows of further ones show their
        // pens but take no edits.
        if (i >= PlotStyle::kCurveCount)
            for (wxPGProperty* row : rows)
                row->ChangeFlag(wxPG_PROP_READONLY, true);
    }

    // The record stores a corner and a size, the rows show limits: x = -2 with width 5 appears as
    // X-Min -2 and X-Max 3. ApplyToPlotData does the reverse.
    double x = 0, y = 0, width = 0, height = 0;
    m_data->GetBoundary(x, y, width, height);
    m_grid->Append(new wxPropertyCategory(_("Bounds"), _("Bounds")));
    m_grid->Append(new wxStringProperty(_("X-Min"), "MinX", wxString::FromCDouble(x)));
    m_grid->Append(new wxStringProperty(_("X-Max"), "MaxX", wxString::FromCDouble(x + width)));
    m_grid->Append(new wxStringProperty(_("Y-Min"), "MinY", wxString::FromCDouble(y)));
    m_grid->Append(new wxStringProperty(_("Y-Max"), "MaxY", wxString::FromCDouble(y + height)));
}

int vnPlotPropertiesDialog::ShowModal()
{
    // The prompts run the dialog: the toolkit's comes back here for its
    // modal loop, a scripted one answers for the user.
    if (m_running)
        return wxDialogEx::ShowModal();
    // The flag marks the outer call. When the prompts call ShowModal again, that inner call goes
    // straight to the base class and returns its result, so the rows are applied once, by the
    // outer call. Clearing the flag afterwards lets the dialog be run another time.
    m_running = true;
    const int result = vnPrompts::Get().ShowDialog(*this);
    m_running = false;
    if (result == wxID_OK)
        ApplyToPlotData();
    return result;
}

// The toolkit calls this when OK is pressed, and a false result keeps the dialog open with the
// user's text still in the rows.
bool vnPlotPropertiesDialog::Validate()
{
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    const bool numbers = ParseReal(m_grid->GetPropertyValueAsString("MinX"), minX) &&
                         ParseReal(m_grid->GetPropertyValueAsString("MaxX"), maxX) &&
                         ParseReal(m_grid->GetPropertyValueAsString("MinY"), minY) &&
                         ParseReal(m_grid->GetPropertyValueAsString("MaxY"), maxY);
    // The comparison is strict, so limits of 2 and 2 are refused as well: they would leave a
    // boundary with no width or height.
    if (numbers && minX < maxX && minY < maxY)
        return true;
    vnPrompts::Get().Message(
        _("There is an error with the graph bounds.  Please make sure all min values are "
          "less than the max values."),
        _("Error in bounds"), wxOK | wxICON_ERROR, this);
    return false;
}

void vnPlotPropertiesDialog::ApplyToPlotData()
{
    PlotStyle& style = m_data->plotStyle;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // Validate has normally checked these rows, but this method is public and may be called
    // without it. If one limit does not parse, the old boundary stays as a whole, while the rows
    // below are still applied. Limits of -2 and 3 are stored as corner -2 and width 5.
    if (ParseReal(m_grid->GetPropertyValueAsString("MinX"), minX) &&
        ParseReal(m_grid->GetPropertyValueAsString("MaxX"), maxX) &&
        ParseReal(m_grid->GetPropertyValueAsString("MinY"), minY) &&
        ParseReal(m_grid->GetPropertyValueAsString("MaxY"), maxY))
        m_data->SetBoundary(minX, minY, maxX - minX, maxY - minY);

    const wxVariant axesColour = m_grid->GetPropertyValue("AxesColor");
    if (!axesColour.IsNull())
        style.axesColour << axesColour;
    wxFontData font;
    // One row carries both the font and its colour, so they are replaced together or, when the
    // value holds no font data, both kept.
    if (m_grid->GetPropertyValue("AxesFont") >> font) {
        style.axesFont = font.GetChosenFont();
        style.axesFontColour = font.GetColour();
    }
    style.axesPenStyle = m_grid->GetPropertyValueAsInt("AxesStyle");
    style.axesWidth = m_grid->GetPropertyValueAsInt("AxesThickness");
    style.title = m_grid->GetPropertyValueAsString("GraphTitle");
    if (m_grid->GetPropertyValue("GraphTitleFont") >> font) {
        style.titleFont = font.GetChosenFont();
        style.titleColour = font.GetColour();
    }
    // Stops at the smaller of the two counts: with twelve results and ten kept curves, indexes 0
    // to 9 are written, and the read-only rows of the last two are not read.
    for (int i = 0; i < m_data->GetResultCount() && i < PlotStyle::kCurveCount; ++i) {
        const wxVariant colourValue = m_grid->GetPropertyValue(CurveName("GraphColor", i));
        if (colourValue.IsNull())
            continue;
        wxColour colour;
        colour << colourValue;
        style.SetCurveStyle(i, colour, m_grid->GetPropertyValueAsInt(CurveName("GraphThickness", i)),
                            m_grid->GetPropertyValueAsInt(CurveName("GraphStyle", i)));
    }
}
