// The grid's categories and rows: which rows a display kind and a property
// mask produce, in which order, with which labels, values and choices; and
// the Output category of a result item's settings.

#include "dialogs/vnDisplayPropertiesGrid.h"

#include <map>

#include <wx/intl.h>
#include <wx/propgrid/advprops.h>

#include "dialogs/vnEventData.h"
#include "dialogs/vnPropertyClasses.h"
#include "doc/vnDoc.h"

// EVT_PG_CHANGING arrives before a new value is committed, so OnPropertyChanged, in spite of its
// name, runs while the row still holds the old value.
wxBEGIN_EVENT_TABLE(vnDisplayPropertiesGrid, wxPropertyGrid)
    EVT_PG_CHANGING(wxID_ANY, vnDisplayPropertiesGrid::OnPropertyChanged) wxEND_EVENT_TABLE()

        namespace
{

    // 17 has the caption Unknown in GetCategoryLabel, so the Output category gets its own caption
    // and uses the number only as a key.
    constexpr int kOutputKind = 17;
    constexpr int kExpressionKind = 5;

    // The bit of a property id as a number, id 3 giving 8. The id must lie from 0 to 63, the width
    // of the shifted type.
    unsigned long long MaskValue(int id)
    {
        return 1ull << static_cast<int>(id);
    }

    // Each choice carries its own value, which the row uses instead of the position in the list,
    // so entries can be reordered but their values have to match what the record stores.
    wxPGChoices Choices(std::initializer_list<std::pair<const char*, int>> entries, bool translate = true)
    {
        wxPGChoices choices;
        for (const auto& [label, value] : entries)
            choices.Add(translate ? wxGetTranslation(label) : wxString(label), value);
        return choices;
    }

    // Kept for the run: these labels do not change while the program runs.
    const wxPGChoices& UnitsChoices()
    {
        // Built at the first call, so the labels are in the language set by then.
        static const wxPGChoices choices = Choices({{"Decimal", 0}, {"Degrees", 1}, {"Radians", 2}});
        return choices;
    }
    const wxPGChoices& SubdivisionChoices()
    {
        static const wxPGChoices choices =
            Choices({{"Auto", 999}, {"None", 0}, {"2", 2}, {"4", 4}, {"5", 5}, {"8", 8}});
        return choices;
    }
    const wxPGChoices& AngleModeChoices()
    {
        // Numbered so that a bool can select the entry: IsAngleModeDegrees true becomes 1, which
        // is Degrees.
        static const wxPGChoices choices = Choices({{"Radians", 0}, {"Degrees", 1}});
        return choices;
    }
    const wxPGChoices& ArrowHeadChoices()
    {
        static const wxPGChoices choices = Choices(
            {{"None", 0}, {"Start Point", 1}, {"End Point", 2}, {"Mid Point", 3}, {"Start & End Points", 4}});
        return choices;
    }
    const wxPGChoices& LineEquationChoices()
    {
        static const wxPGChoices choices = Choices({{"ax+by+c=0", 0}, {"y=mx+b", 1}});
        return choices;
    }
    const wxPGChoices& HorizontalChoices()
    {
        static const wxPGChoices choices = Choices({{"Left", 0}, {"Center", 2304}, {"Right", 512}});
        return choices;
    }
    const wxPGChoices& VerticalChoices()
    {
        // Top and Left are both 0 and Center is 2304 in both alignment lists, so a value means
        // something only together with its row.
        static const wxPGChoices choices = Choices({{"Top", 0}, {"Center", 2304}, {"Bottom", 1024}});
        return choices;
    }
    const wxPGChoices& MaximumSizeChoices()
    {
        static const wxPGChoices choices =
            Choices({{"0 (Small)", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6 (Large)", 6}});
        return choices;
    }

    // Gives nine choices, 0 to 8, whose values are the digit counts. 0 and 1 have texts of their
    // own; the blank at the end of "1 Digit " is part of the key under which the translation is
    // looked up.
    wxPGChoices DecimalDigitChoices()
    {
        wxPGChoices choices;
        // Each label is formatted with its own number after translation.
        choices.Add(wxString::Format(_("0 Digits"), 0), 0);
        choices.Add(wxString::Format(_("1 Digit "), 1), 1);
        for (int n = 2; n <= 8; ++n)
            choices.Add(wxString::Format(_("%d Digits"), n), n);
        return choices;
    }

    // Runs from 0 to 5 with zeroTics, otherwise from 1 to 5.
    wxPGChoices TicCountChoices(bool zeroTics)
    {
        wxPGChoices choices;
        for (int n = zeroTics ? 0 : 1; n <= 5; ++n)
            choices.Add(wxString::Format("%d", n), n);
        return choices;
    }

    // An invalid font or colour is replaced by the normal font or by black, so the font row starts
    // from usable data. The font is stored both as initial and as chosen, so either accessor
    // yields it.
    wxFontData FontData(const wxFont& font, const wxColour& colour)
    {
        wxFontData data;
        data.SetInitialFont(font.IsOk() ? font : *wxNORMAL_FONT);
        data.SetChosenFont(data.GetInitialFont());
        data.SetColour(colour.IsOk() ? colour : *wxBLACK);
        return data;
    }

    struct OutputRow
    {
        int flag;
        const char* label;
        int id;
    };
    // In the order of the category.
    const OutputRow kOutputRows[] = {
        {vnDisplayPropertiesGrid::kUseAssumptionsRow, "Use Assumptions", kUseAssumptionsId},
        {vnDisplayPropertiesGrid::kUseIntermediateVariablesRow, "Use Intermediate Variables",
         kUseIntermediateVariablesId},
        {vnDisplayPropertiesGrid::kShowIntermediateVariablesRow, "Show Intermediate Variables",
         kShowIntermediateVariablesId},
        {vnDisplayPropertiesGrid::kShowNameRow, "Show Name", kShowNameId},
        {vnDisplayPropertiesGrid::kShowOnDiagramRow, "Show On Diagram", kShowOnDiagramId},
        {vnDisplayPropertiesGrid::kShowInOutputWindowRow, "Show In Output Window", kShowInOutputWindowId},
        {vnDisplayPropertiesGrid::kShowSystemVariablesRow, "Show System Variables", kShowSystemVariablesId},
        {vnDisplayPropertiesGrid::kTooBigForDiagramRow, "Too Big for Diagram", kTooBigForDiagramId},
        {vnDisplayPropertiesGrid::kMaximumSizeRow, "Maximum Size Allowed On Diagram",
         kMaximumSizeOnDiagramId},
    };

} // namespace

// Padded to two digits: kind 5 gives 05. The same text names the category and starts the names of
// its rows.
wxString MakeKindKey(int kind)
{
    return wxString::Format("%02d", kind);
}

// The second part is the property's bit, not its id: kind 5 with id 3 gives 05.08. Two digits are
// a minimum, so id 10 gives 05.1024.
wxString MakeRowName(int kind, int id)
{
    return wxString::Format("%s.%02llu", MakeKindKey(kind), MaskValue(id));
}

// For properties that need several rows under one id: kind 30, id 4 and suffix 01 give 30.16.01.
wxString MakeSubRowName(int kind, int id, const wxString& suffix)
{
    return MakeRowName(kind, id) + "." + suffix;
}

// The rows are deleted here, while this class and its members still exist; left to the base
// destructor, that would happen after they are gone.
vnDisplayPropertiesGrid::~vnDisplayPropertiesGrid()
{
    m_changed.clear();
    Clear();
}

// The kind is the index into 33 captions, so the order of the list must not change. A negative
// kind cast to unsigned becomes a huge number and, like 33 and above, gives Unknown. Several kinds
// share a caption, as 26 to 28 do with Conic, which matters to AddCategories.
wxString vnDisplayPropertiesGrid::GetCategoryLabel(unsigned kind)
{
    static const char* const kCaptions[] = {"Point",
                                            "Line",
                                            "Polygon",
                                            "Constrain (Input)",
                                            "Calculation (Output)",
                                            "Expression",
                                            "Text",
                                            "Selection",
                                            "Label",
                                            "Major Grid",
                                            "Minor Grid",
                                            "Axes",
                                            "Page Boundary",
                                            "Error Highlight",
                                            "Found Highlight",
                                            "Search Highlight",
                                            "Math",
                                            "Unknown",
                                            "Curve",
                                            "Unknown",
                                            "Secondary Selection",
                                            "Trace",
                                            "Picture",
                                            "Unknown",
                                            "Unknown",
                                            "Annotation",
                                            "Conic",
                                            "Conic",
                                            "Conic",
                                            "Circle",
                                            "Plots",
                                            "Table",
                                            "Vector"};
    return wxGetTranslation(kind < std::size(kCaptions) ? kCaptions[kind] : "Unknown");
}

// The grid owns the row from here on and puts it under the category appended last. added is only
// ever set, so it tells the caller whether the category got at least one row.
void vnDisplayPropertiesGrid::AddRow(wxPGProperty* row, bool& added)
{
    Append(row);
    added = true;
}

void vnDisplayPropertiesGrid::AddIntRow(const wxString& label, const wxString& name, int value, int min,
                                        int max, bool& added)
{
    wxPGProperty* row = Append(new wxIntProperty(label, name, value));
    // The row keeps its own copy, attached once the row is in the grid.
    row->SetValidator(wxIntPropertyValidator(min, max));
    added = true;
}

// Adds rows for the properties whose bits are set in the mask, in the fixed order below, with the
// values the record holds for the kind. Row names are made from kind and id, so a row can be found
// again by its property. The answer is true when at least one row was added.
bool vnDisplayPropertiesGrid::AddCategory(const vnDisplayProperties& record, int kind,
                                          const vnPropertyMask& mask)
{
    // The grid hands back a category of the same name that exists already;
    // only a new one is removed again when it stays empty.
    const bool existed = GetPropertyByName(MakeKindKey(kind)) != nullptr;
    wxPGProperty* category = Append(new wxPropertyCategory(GetCategoryLabel(kind), MakeKindKey(kind)));
    bool added = false;
    const auto has = [&](int id) { return mask.test(id); };
    const auto name = [&](int id) { return MakeRowName(kind, id); };
    // wxEnumProperty takes its choices by non-const reference, so the shared constant list cannot
    // be passed directly. The label is translated here, whereas boolRow expects a translated one.
    const auto enumRow = [&](const char* label, int id, const wxPGChoices& shared, int value) {
        wxPGChoices choices = shared; // shares the labels' data
        AddRow(new wxEnumProperty(wxGetTranslation(label), name(id), choices, value), added);
    };
    const auto boolRow = [&](const wxString& label, int id, bool value) {
        AddRow(new wxBoolProperty(label, name(id), value), added);
    };

    if (has(kPointColourId))
        AddRow(new wxColourProperty(_("Point Color"), name(kPointColourId), record.GetPointColour(kind)),
               added);
    if (has(kPointSizeId))
        AddRow(new vnPointSizeProperty(_("Point Size"), name(kPointSizeId), record.GetPointSize(kind)),
               added);
    if (has(kLineColourId))
        AddRow(new wxColourProperty(_("Line Color"), name(kLineColourId), record.GetLineColour(kind)), added);
    if (has(kLineStyleId))
        AddRow(new vnLineStyleProperty(_("Line Style"), name(kLineStyleId), record.GetLineStyle(kind)),
               added);
    if (has(kLineWidthId))
        AddRow(
            new vnLineThicknessProperty(_("Line Thickness"), name(kLineWidthId), record.GetLineWidth(kind)),
            added);
    if (has(kFillColourId))
        AddRow(new wxColourProperty(_("Fill Color"), name(kFillColourId), record.GetFillColour(kind)), added);
    if (has(kFillStyleId))
        AddRow(new vnFillStyleProperty(_("Fill Style"), name(kFillStyleId), record.GetFillStyle(kind)),
               added);
    // Colour and font are edited in one row. Either bit brings it up, and it is named after the
    // font id even if only the colour bit is set.
    if (has(kTextColourId) || has(kTextFontId))
        AddRow(new vnFontDataProperty(_("Font"), name(kTextFontId),
                                      FontData(record.GetTextFont(kind), record.GetTextColour(kind))),
               added);
    if (has(kAxisUnitsId))
        enumRow("Units", kAxisUnitsId, UnitsChoices(), record.GetAxisUnits(kind));
    if (has(kAxisSubdivisionsId))
        enumRow("Subdivisions", kAxisSubdivisionsId, SubdivisionChoices(), record.GetAxisSubdivisions(kind));
    if (has(kVisibleId))
        boolRow(_("Visible"), kVisibleId, record.IsVisible(kind));
    if (has(kAngleModeDegreesId))
        enumRow("Angle Mode", kAngleModeDegreesId, AngleModeChoices(), record.IsAngleModeDegrees(kind));
    if (has(kArrowPlacementId))
        enumRow("Arrow Head", kArrowPlacementId, ArrowHeadChoices(), record.GetArrowPlacement(kind));
    if (has(kLineEquationStyleId))
        enumRow("Line Equation Style", kLineEquationStyleId, LineEquationChoices(),
                record.GetLineEquationStyle(kind));
    if (has(kPinnedId))
        boolRow(_("Pinned"), kPinnedId, record.IsPinned(kind));
    if (has(kHideSymbolId))
        boolRow(kind == kExpressionKind ? _("Hide Expression") : _("Hide Symbol"), kHideSymbolId,
                record.GetHideSymbol(kind));
    // The limits stand twice, in the label and in the validator, and must be changed together.
    if (has(kIntermediateVariableComplexityId))
        AddIntRow(wxString::Format(_("Intermediate Variable Complexity (%d to %d)"), 2, 100),
                  name(kIntermediateVariableComplexityId), record.GetIntermediateVariableComplexity(kind), 2,
                  100, added);
    if (has(kDecimalDigitsId)) {
        const wxString label = wxString::Format(_("Decimal Digits (%d to %d)"), 0, 8);
        wxPGChoices digits = DecimalDigitChoices();
        AddRow(new wxEnumProperty(label, name(kDecimalDigitsId), digits, record.GetDecimalDigits(kind)),
               added);
    }
    if (has(kAngleDegreesId))
        AddIntRow(wxString::Format(_("Angle In Degrees (%d to %d)"), -359, 359), name(kAngleDegreesId),
                  record.GetAngleDegrees(kind), -359, 359, added);
    // The wording follows the mask: beside a fill style the value is named as the fill's
    // transparency. The percent signs are doubled because the label is a format string.
    if (has(kTransparencyId)) {
        const wxString label = has(kFillStyleId)
                                   ? wxString::Format(_("Fill Transparency (%d%% to %d%%)"), 0, 100)
                                   : wxString::Format(_("Transparency (%d%% to %d%%)"), 0, 100);
        AddIntRow(label, name(kTransparencyId), record.GetTransparency(kind), 0, 100, added);
    }
    if (has(kHideDuringDragId))
        boolRow(_("Hide during drag"), kHideDuringDragId, record.GetHideDuringDrag(kind));
    // One property unfolds into several rows. The axes rows reuse the names of the ordinary line
    // style, width and font rows, so a mask that also had those bits would put two rows under one
    // name.
    if (has(kPlotStyleId)) {
        const PlotStyle style = record.GetPlotStyle(kind);
        AddRow(new vnLineStyleProperty(_("Axes Line Style"), name(kLineStyleId), style.axesPenStyle), added);
        AddRow(new vnLineThicknessProperty(_("Axes Line Thickness"), name(kLineWidthId), style.axesWidth),
               added);
        AddRow(new vnFontDataProperty(_("Axes Font"), name(kTextFontId),
                                      FontData(style.GetAxesFont(), style.GetAxesFontColour())),
               added);
        // Counts from 1 for label and name, and from 0 for the style's curves: Plot 1 Style has
        // the suffix 01 and shows curve 0.
        for (int i = 1; i <= PlotStyle::kCurveCount; ++i)
            AddRow(new vnGraphStyleProperty(wxString::Format(_("Plot %d Style"), i),
                                            MakeSubRowName(kind, kPlotStyleId, wxString::Format("%02d", i)),
                                            wxStyleAndColor(style.GetCurveColour(i - 1),
                                                            style.GetCurvePenStyle(i - 1),
                                                            style.GetCurveWidth(i - 1))),
                   added);
    }
    // The font takes the ordinary font row's name; the other three parts share the table style id
    // and are told apart by their suffixes.
    if (has(kTableStyleId)) {
        const TextStyle style = record.GetTableStyle(kind);
        AddRow(new vnFontDataProperty(_("Font"), name(kTextFontId),
                                      FontData(style.GetFont(), style.GetFontColour())),
               added);
        AddRow(new wxBoolProperty(_("Show Row Labels"), MakeSubRowName(kind, kTableStyleId, "ShowLabel"),
                                  style.showRowLabels),
               added);
        wxPGChoices horizontal = HorizontalChoices();
        wxPGChoices vertical = VerticalChoices();
        AddRow(new wxEnumProperty(_("Horizontal Alignment"), MakeSubRowName(kind, kTableStyleId, "Horz"),
                                  horizontal, style.horizontalAlignment),
               added);
        AddRow(new wxEnumProperty(_("Vertical Alignment"), MakeSubRowName(kind, kTableStyleId, "Vert"),
                                  vertical, style.verticalAlignment),
               added);
    }
    if (has(kTouchBoardModeId))
        boolRow(_("Touch-board mode"), kTouchBoardModeId, record.GetTouchBoardMode(kind));
    if (has(kTicCountId)) {
        wxPGChoices tics = TicCountChoices(m_zeroTics);
        AddRow(new wxEnumProperty(_("Tic Count"), name(kTicCountId), tics, record.GetTicCount(kind)), added);
    }
    if (has(kAngleCongruenceStyleId)) {
        const wxPGChoices styles = Choices({{"Tics", 0}, {"Arcs", 1}});
        enumRow("Congruence Style", kAngleCongruenceStyleId, styles, record.GetAngleCongruenceStyle(kind));
    }
    if (has(kShowArrowheadsId))
        boolRow(_("Show arrow heads"), kShowArrowheadsId, record.GetShowArrowheads(kind));

    if (!added) {
        if (!existed)
            DeleteProperty(category);
        return false;
    }
    return true;
}

bool vnDisplayPropertiesGrid::AddCategoryForKind(const vnDisplayProperties& record, int kind)
{
    return AddCategory(record, kind, GetApplicablePropertiesMask(kind));
}

// Going through the map gives one category per caption, in the order of the translated captions.
// Of kinds that share a caption the last one in the list wins: with English captions, 26, 27, 29
// gives Circle for 29 and then Conic for 27. The answer is true only if each category got a row,
// and also for an empty list.
bool vnDisplayPropertiesGrid::AddCategories(const vnDisplayProperties& record, const std::vector<int>& kinds)
{
    std::map<wxString, int> byCaption;
    for (const int kind : kinds)
        byCaption[GetCategoryLabel(static_cast<unsigned>(kind))] = kind;
    bool all = true;
    // The call stands before && so that it runs even after an earlier category came out empty.
    for (const auto& [caption, kind] : byCaption)
        all = AddCategoryForKind(record, kind) && all;
    return all;
}

// Adds the Output category with the rows whose flags are set, in the order of kOutputRows. Flags
// and settings are stored first, whether or not a row results.
bool vnDisplayPropertiesGrid::BuildOutputPage(const vnResultSettings& settings, int flags)
{
    m_outputFlags = flags;
    m_settings = settings;
    const bool existed = GetPropertyByName(MakeKindKey(kOutputKind)) != nullptr;
    wxPGProperty* category = Append(new wxPropertyCategory(_("Output"), MakeKindKey(kOutputKind)));
    bool added = false;
    for (const OutputRow& row : kOutputRows) {
        if (!(flags & row.flag))
            continue;
        const wxString label = wxGetTranslation(row.label);
        const wxString name = MakeRowName(kOutputKind, row.id);
        // This row's value comes from vnDoc, not from the settings passed in.
        if (row.id == kMaximumSizeOnDiagramId) {
            wxPGChoices sizes = MaximumSizeChoices();
            AddRow(new wxEnumProperty(label, name, sizes, vnDoc::GetMaxDiagramResultWeight()), added);
        } else
            AddRow(new wxBoolProperty(label, name, false), added);
    }
    if (!added) {
        if (!existed)
            DeleteProperty(category);
        return false;
    }
    // Unlike the changing event in the table, this one arrives after the value is committed, and
    // it is bound only when there are Output rows.
    Bind(wxEVT_PG_CHANGED, &vnDisplayPropertiesGrid::OnOutputChanged, this);
    // The bool rows above start as false, so this has to follow the loop that creates them.
    RefreshOutputValues();
    return true;
}
