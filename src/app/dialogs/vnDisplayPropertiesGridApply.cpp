// The grid's change handling: which rows the user changed, keeping the
// Output rows consistent while they are edited, and writing the changed rows
// back into a record and into result settings.

#include <wx/docview.h>

#include "dialogs/vnDisplayPropertiesGrid.h"
#include "dialogs/vnEventData.h"
#include "dialogs/vnPropertyClasses.h"
#include "doc/vnDoc.h"

namespace {

// Serves as the kind number of the Output rows, so they follow the same naming scheme as the
// display kinds and share the grid's lookup and change marks.
constexpr int kOutputKind = 17;

wxString OutputName(int id)
{
    return MakeRowName(kOutputKind, id);
}

// The program-wide largest size of results drawn on the diagram; it lives
// with the documents, so it is set through the current one.
void SetMaximumDiagramSize(int size)
{
    // Sizes run from 0 to 6. Another value is dropped without a message and the old limit stays;
    // nothing happens either when there is no document manager or the current document is not a
    // vnDoc.
    if (size < 0 || size > 6)
        return;
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        if (auto* doc = dynamic_cast<vnDoc*>(manager->GetCurrentDocument()))
            doc->SetMaxDiagramResultWeight(size);
}

// Writes one Output property's value into the settings, as the grid's rows
// mean it.
bool AssignOutput(vnResultSettings& settings, const wxString& name, const wxVariant& value)
{
    // Picks the property by comparing full row names. The result says whether the name is an
    // Output row, not whether the value differs. Use Intermediate Variables is the opposite of
    // substitute: a ticked row stores substitute = false, and RefreshOutputValues turns it round
    // again for display. The maximum size goes to the current document, leaves the settings as
    // they were and still counts as written.
    if (name == OutputName(kUseAssumptionsId))
        settings.assumptions = value.GetBool();
    else if (name == OutputName(kUseIntermediateVariablesId))
        settings.substitute = !value.GetBool();
    else if (name == OutputName(kShowIntermediateVariablesId))
        settings.intermediate = value.GetBool();
    else if (name == OutputName(kShowNameId))
        settings.showName = value.GetBool();
    else if (name == OutputName(kShowOnDiagramId))
        settings.diagram = value.GetBool();
    else if (name == OutputName(kShowInOutputWindowId))
        settings.SetShownInOutput(value.GetBool());
    else if (name == OutputName(kShowSystemVariablesId))
        settings.system = value.GetBool();
    else if (name == OutputName(kTooBigForDiagramId))
        settings.tooBig = value.GetBool();
    else if (name == OutputName(kMaximumSizeOnDiagramId))
        SetMaximumDiagramSize(static_cast<int>(value.GetLong()));
    else
        return false;
    return true;
}

} // namespace

// Keeps row names and no old values, so a row the user sets back to its first value still counts
// as changed. The set absorbs repeated edits of one row. The write-back methods ask IsModified and
// depend on this mark being set for each edit.
void vnDisplayPropertiesGrid::OnPropertyChanged(wxPropertyGridEvent& event)
{
    // Values set by the program send no changing event and mark nothing.
    if (event.GetProperty())
        m_changed.insert(event.GetProperty()->GetName());
    // Lets the event travel on, so that further handlers of the same change still run.
    event.Skip();
}

bool vnDisplayPropertiesGrid::IsModified(const wxString& name) const
{
    return m_changed.count(name) != 0;
}

bool vnDisplayPropertiesGrid::IsModified(const wxPGProperty* row) const
{
    return row && IsModified(row->GetName());
}

// A missing row gives false, so the result of a failed lookup may be passed straight in.
bool vnDisplayPropertiesGrid::ValueIsKindOf(const wxPGProperty* row, const wxString& type)
{
    return row && VariantHolds(row->GetValue(), type);
}

// Copies the working settings into the Output rows and sets which of them can be edited. Show
// Intermediate Variables is open only while variables are not substituted, Show Name only for a
// result shown on the diagram and not in the output window, and Show on Diagram only while the
// result is not marked too big. Rows set here are not marked as changed, so a row that merely
// follows another is not written back by GetOutputSettings.
void vnDisplayPropertiesGrid::RefreshOutputValues()
{
    const vnResultSettings& s = m_settings;
    const auto set = [&](int flag, int id, const wxVariant& value, bool enabled) {
        // The flag says whether the row was asked for and the lookup whether it exists; both are
        // needed, since a page may carry just some of the rows.
        if (!(m_outputFlags & flag))
            return;
        const wxString name = OutputName(id);
        if (!GetPropertyByName(name))
            return;
        SetPropertyValue(name, value);
        EnableProperty(name, enabled);
    };
    set(kUseAssumptionsRow, kUseAssumptionsId, wxVariant(s.assumptions), true);
    set(kUseIntermediateVariablesRow, kUseIntermediateVariablesId, wxVariant(!s.substitute), true);
    set(kShowIntermediateVariablesRow, kShowIntermediateVariablesId, wxVariant(s.intermediate),
        !s.substitute);
    set(kShowNameRow, kShowNameId, wxVariant(s.IsNameShown()), s.IsShownInDiagram() && !s.IsShownInOutput());
    set(kShowOnDiagramRow, kShowOnDiagramId, wxVariant(s.IsShownInDiagram()), !s.tooBig);
    set(kShowInOutputWindowRow, kShowInOutputWindowId, wxVariant(s.IsShownInOutput()), true);
    set(kShowSystemVariablesRow, kShowSystemVariablesId, wxVariant(s.system), true);
    set(kTooBigForDiagramRow, kTooBigForDiagramId, wxVariant(s.tooBig), true);
    set(kMaximumSizeRow, kMaximumSizeOnDiagramId,
        wxVariant(static_cast<long>(vnDoc::GetMaxDiagramResultWeight())), true);
}

// Takes the edited value into the working settings first and then refreshes all Output rows,
// because one value can open or close another. Ticking Use Intermediate Variables, for example,
// sets substitute to false, and the refresh then enables Show Intermediate Variables.
void vnDisplayPropertiesGrid::OnOutputChanged(wxPropertyGridEvent& event)
{
    event.Skip();
    const wxPGProperty* row = event.GetProperty();
    if (!row)
        return;
    // A row of another category makes AssignOutput return false, and the Output rows are left
    // alone.
    if (AssignOutput(m_settings, row->GetName(), row->GetValue()))
        RefreshOutputValues();
}

// Writes the changed rows straight into the caller's settings, not by way of the working copy, so
// fields whose rows were not edited keep what the caller passed in. True means that at least one
// row was written, even if its value was the same as before.
bool vnDisplayPropertiesGrid::GetOutputSettings(vnResultSettings& out) const
{
    bool wrote = false;
    // This array and ids are read with the same index: the flag at a position belongs to the id at
    // that position. A new row needs an entry at the same place in both, since the loop takes its
    // length from this one.
    const OutputRowFlags order[] = {
        kUseAssumptionsRow, kUseIntermediateVariablesRow, kShowIntermediateVariablesRow, kShowNameRow,
        kShowOnDiagramRow,  kShowInOutputWindowRow,       kShowSystemVariablesRow,       kTooBigForDiagramRow,
        kMaximumSizeRow};
    const int ids[] = {kUseAssumptionsId,
                       kUseIntermediateVariablesId,
                       kShowIntermediateVariablesId,
                       kShowNameId,
                       kShowOnDiagramId,
                       kShowInOutputWindowId,
                       kShowSystemVariablesId,
                       kTooBigForDiagramId,
                       kMaximumSizeOnDiagramId};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        if (!(m_outputFlags & order[i]))
            continue;
        const wxString name = OutputName(ids[i]);
        const wxPGProperty* row = GetPropertyByName(name);
        if (!row || !IsModified(name))
            continue;
        // The call stands before the "or", so it runs even when an earlier row has already set
        // wrote.
        wrote = AssignOutput(out, name, row->GetValue()) || wrote;
    }
    return wrote;
}

// True means that the setter was called, not that the value differs from the record's. A row that
// is missing or unchanged leaves the record alone.
bool vnDisplayPropertiesGrid::ApplyProperty(vnDisplayProperties& record, int kind, int id) const
{
    const wxString name = MakeRowName(kind, id);
    const wxPGProperty* row = GetPropertyByName(name);
    if (!row || !IsModified(name))
        return false;
    const wxVariant value = row->GetValue();
    // A wxVariant stores whole numbers as long, while the record's setters take int.
    const auto asInt = [&] { return static_cast<int>(value.GetLong()); };
    // Takes the setter as a member pointer, so the three colour properties share one type check. A
    // row holding something else reports false and leaves the record's colour as it was.
    const auto colour = [&](void (vnDisplayProperties::*set)(const wxColour&)) {
        // A colour row is taken only when it holds a colour.
        if (!ValueIsKindOf(row, "wxColour"))
            return false;
        wxColour c;
        // With a colour on the left, this operator reads out of the variant, despite its
        // direction.
        c << value;
        (record.*set)(c);
        return true;
    };
    switch (static_cast<int>(id)) {
    case kAngleDegreesId:
        record.SetAngleDegrees(asInt());
        break;
    case kAngleModeDegreesId:
        record.SetAngleModeDegrees(asInt());
        break;
    case kArrowPlacementId:
        record.SetArrowPlacement(asInt());
        break;
    case kShowArrowheadsId:
        record.SetShowArrowheads(value.GetBool());
        break;
    case kAxisUnitsId:
        record.SetAxisUnits(asInt());
        break;
    case kFillColourId:
        return colour(&vnDisplayProperties::SetFillColour);
    case kFillStyleId:
        record.SetFillStyle(asInt());
        break;
    case kDecimalDigitsId:
        record.SetDecimalDigits(asInt());
        break;
    case kHideDuringDragId:
        record.SetHideDuringDrag(value.GetBool());
        break;
    case kIntermediateVariableComplexityId:
        record.SetIntermediateVariableComplexity(asInt());
        break;
    case kLineColourId:
        return colour(&vnDisplayProperties::SetLineColour);
    case kLineStyleId:
        record.SetLineStyle(asInt());
        break;
    case kLineWidthId:
        record.SetLineWidth(asInt());
        break;
    case kLineEquationStyleId:
        record.SetLineEquationStyle(asInt());
        break;
    case kPinnedId:
        record.SetPinned(value.GetBool());
        break;
    case kPointColourId:
        return colour(&vnDisplayProperties::SetPointColour);
    case kPointSizeId:
        record.SetPointSize(asInt());
        break;
    case kTouchBoardModeId:
        record.SetTouchBoardMode(value.GetBool());
        break;
    case kTicCountId:
        record.SetTicCount(asInt());
        break;
    case kHideSymbolId:
        record.SetHideSymbol(value.GetBool());
        break;
    case kAngleCongruenceStyleId:
        record.SetAngleCongruenceStyle(asInt());
        break;
    case kAxisSubdivisionsId:
        record.SetAxisSubdivisions(asInt());
        break;
    case kTransparencyId:
        record.SetTransparency(asInt());
        break;
    case kVisibleId:
        record.SetVisible(value.GetBool());
        break;
    // Text font, text colour, plot style and table style have no case here, because ApplyToRecord
    // sends them to methods of their own.
    default:
        return false;
    }
    return true;
}

// Font and colour are assigned only after the last check, so on false the caller's variables are
// untouched.
bool vnDisplayPropertiesGrid::ReadFontRow(const wxString& name, wxFont& font, wxColour& colour) const
{
    const wxPGProperty* row = GetPropertyByName(name);
    if (!row || !IsModified(name))
        return false;
    wxFontData data;
    if (!(row->GetValue() >> data))
        return false;
    font = data.GetChosenFont();
    colour = data.GetColour();
    return true;
}

// One row carries both font and colour, so both are stored together: changing just the size writes
// the colour shown in the row as well.
bool vnDisplayPropertiesGrid::ApplyFont(vnDisplayProperties& record, int kind) const
{
    wxFont font;
    wxColour colour;
    if (!ReadFontRow(MakeRowName(kind, kTextFontId), font, colour))
        return false;
    record.SetTextFont(font);
    record.SetTextColour(colour);
    return true;
}

// Starts from the style the record gives for the kind, replaces the parts the rows supply and
// stores the whole style again. Editing a single curve therefore keeps the other curves and the
// axes font.
bool vnDisplayPropertiesGrid::ApplyPlotStyle(vnDisplayProperties& record, int kind) const
{
    PlotStyle style = record.GetPlotStyle(kind);
    bool took = false;
    wxFont font;
    wxColour colour;
    if (ReadFontRow(MakeRowName(kind, kTextFontId), font, colour)) {
        style.axesFont = font;
        style.axesFontColour = colour;
        took = true;
    }
    // The axes rows are taken whether changed or not.
    if (const wxPGProperty* row = GetPropertyByName(MakeRowName(kind, kLineStyleId))) {
        // Where this row exists, took becomes true without an edit, so the style is written and
        // the caller is told so. The width row below works the same way.
        style.axesPenStyle = static_cast<int>(row->GetValue().GetLong());
        took = true;
    }
    if (const wxPGProperty* row = GetPropertyByName(MakeRowName(kind, kLineWidthId))) {
        style.axesWidth = static_cast<int>(row->GetValue().GetLong());
        took = true;
    }
    // Row suffixes count from 1 with two digits, while SetCurveStyle counts from 0: the row ending
    // in "03" sets curve 2.
    for (int i = 1; i <= PlotStyle::kCurveCount; ++i) {
        const wxString name = MakeSubRowName(kind, kPlotStyleId, wxString::Format("%02d", i));
        const wxPGProperty* row = GetPropertyByName(name);
        if (!row || !IsModified(name) || !ValueIsKindOf(row, "wxStyleAndColor"))
            continue;
        wxStyleAndColor curve;
        curve << row->GetValue();
        style.SetCurveStyle(i - 1, curve.colour, curve.width, curve.style);
        took = true;
    }
    if (took)
        record.SetPlotStyle(style);
    return took;
}

// Edits a copy of the kind's table style and hands it back only when a changed row supplied
// something. Unlike the axes rows of a plot, no row is taken here without an edit.
bool vnDisplayPropertiesGrid::ApplyTableStyle(vnDisplayProperties& record, int kind) const
{
    TextStyle style = record.GetTableStyle(kind);
    bool took = false;
    wxFont font;
    wxColour colour;
    if (ReadFontRow(MakeRowName(kind, kTextFontId), font, colour)) {
        style.font = font;
        style.fontColour = colour;
        took = true;
    }
    // Gives null both for an unchanged row and for a missing one, so the blocks below need a
    // single test.
    const auto changed = [&](const char* suffix) -> const wxPGProperty* {
        const wxString name = MakeSubRowName(kind, kTableStyleId, suffix);
        return IsModified(name) ? GetPropertyByName(name) : nullptr;
    };
    if (const wxPGProperty* row = changed("ShowLabel")) {
        style.showRowLabels = row->GetValue().GetBool();
        took = true;
    }
    if (const wxPGProperty* row = changed("Horz")) {
        style.horizontalAlignment = static_cast<int>(row->GetValue().GetLong());
        took = true;
    }
    if (const wxPGProperty* row = changed("Vert")) {
        style.verticalAlignment = static_cast<int>(row->GetValue().GetLong());
        took = true;
    }
    if (took)
        record.SetTableStyle(style);
    return took;
}

// The mask limits which properties are considered, and the change marks decide which of those are
// written. The result is true as soon as one writer reports a write.
bool vnDisplayPropertiesGrid::ApplyToRecord(vnDisplayProperties& record, int kind,
                                            const vnPropertyMask& mask) const
{
    bool wrote = false;
    const int simpleBeforeFont[] = {kAngleDegreesId,
                                    kAngleModeDegreesId,
                                    kArrowPlacementId,
                                    kShowArrowheadsId,
                                    kAxisUnitsId,
                                    kFillColourId,
                                    kFillStyleId,
                                    kDecimalDigitsId,
                                    kHideDuringDragId,
                                    kIntermediateVariableComplexityId,
                                    kLineColourId,
                                    kLineStyleId,
                                    kLineWidthId,
                                    kLineEquationStyleId,
                                    kPinnedId,
                                    kPointColourId,
                                    kPointSizeId,
                                    kTouchBoardModeId,
                                    kTicCountId,
                                    kHideSymbolId,
                                    kAngleCongruenceStyleId,
                                    kAxisSubdivisionsId};
    // ApplyProperty is called ahead of the "or", so a property already written does not stop the
    // later ones.
    for (const int id : simpleBeforeFont)
        if (mask.test(id))
            wrote = ApplyProperty(record, kind, id) || wrote;
    // Either text bit leads to ApplyFont, as the font row holds both values; with both bits set it
    // still runs once.
    if (mask.test(kTextColourId) || mask.test(kTextFontId))
        wrote = ApplyFont(record, kind) || wrote;
    for (const int id : {kTransparencyId, kVisibleId})
        if (mask.test(id))
            wrote = ApplyProperty(record, kind, id) || wrote;
    // The plot and table writers read the same font row as ApplyFont but store it in their own
    // style, so for a mask with both bits one edit reaches both places.
    if (mask.test(kPlotStyleId))
        wrote = ApplyPlotStyle(record, kind) || wrote;
    if (mask.test(kTableStyleId))
        wrote = ApplyTableStyle(record, kind) || wrote;
    return wrote;
}

bool vnDisplayPropertiesGrid::ApplyToRecordForKind(vnDisplayProperties& record, int kind) const
{
    return ApplyToRecord(record, kind, GetApplicablePropertiesMask(kind));
}
