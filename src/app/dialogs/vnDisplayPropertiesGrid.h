#pragma once
// A property grid that shows display properties as rows, one category per
// display kind, plus an "Output" category for a result item's settings. The
// display-properties dialog shows one item's record in it; the preferences
// show the default records of several kinds.
//
// Rows are named "<kind as two digits>.<property's mask as a decimal>" (the
// Point category's "Point Color" is 00.128), so a row belongs to exactly one
// category and one property. The grid remembers every row the user was about
// to change; writing back takes only those rows, so untouched properties keep
// what the record held (absent ones stay absent).

#include <set>

#include <wx/propgrid/propgrid.h>

#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnDisplayProperties.h"

class wxFont;

// "%02d" of the kind; the Output category is "17".
wxString MakeKindKey(int kind);
// The kind key, "." and the id's mask as a decimal number of at least two
// digits.
wxString MakeRowName(int kind, int id);
// The row name, "." and the suffix.
wxString MakeSubRowName(int kind, int id, const wxString& suffix);

class vnDisplayPropertiesGrid : public wxPropertyGrid
{
public:
    // Which Output rows exist.
    enum OutputRowFlags {
        kUseAssumptionsRow = 0x1,
        kUseIntermediateVariablesRow = 0x2,
        kShowIntermediateVariablesRow = 0x4,
        kShowNameRow = 0x8,
        kShowOnDiagramRow = 0x10,
        kShowInOutputWindowRow = 0x20,
        kTooBigForDiagramRow = 0x40,
        kMaximumSizeRow = 0x80,
        kShowSystemVariablesRow = 0x100,
        // What the display-properties dialog offers a result item.
        kResultItemRows = 0x7F,
    };

    vnDisplayPropertiesGrid() = default;
    ~vnDisplayPropertiesGrid() override;

    void SetZeroTics(bool allowed) { m_zeroTics = allowed; }

    // ---- Building (rows are built once, before the grid is shown) ----
    static wxString GetCategoryLabel(unsigned kind);
    // Appends the kind's category with the rows of the mask; false, with the
    // category removed again, when no row was added.
    bool AddCategory(const vnDisplayProperties& record, int kind, const vnPropertyMask& mask);
    bool AddCategoryForKind(const vnDisplayProperties& record, int kind);
    // One category per kind, ordered by caption (a later kind of the same
    // caption replaces an earlier one); true when each got a row.
    bool AddCategories(const vnDisplayProperties& record, const std::vector<int>& kinds);
    bool BuildOutputPage(const vnResultSettings& settings, int flags);

    // ---- Changes and writing back ----
    void OnPropertyChanged(wxPropertyGridEvent& event);
    bool IsModified(const wxString& name) const;
    bool IsModified(const wxPGProperty* row) const;
    void RefreshOutputValues();
    void OnOutputChanged(wxPropertyGridEvent& event);
    bool GetOutputSettings(vnResultSettings& out) const;
    bool ApplyToRecord(vnDisplayProperties& record, int kind, const vnPropertyMask& mask) const;
    bool ApplyToRecordForKind(vnDisplayProperties& record, int kind) const;
    bool ApplyFont(vnDisplayProperties& record, int kind) const;
    bool ApplyPlotStyle(vnDisplayProperties& record, int kind) const;
    bool ApplyTableStyle(vnDisplayProperties& record, int kind) const;
    // The changed font row's font and colour; false when the row is missing,
    // unchanged or holds no font data.
    bool ReadFontRow(const wxString& name, wxFont& font, wxColour& colour) const;
    // Whether the row's current value holds a value of the type name.
    static bool ValueIsKindOf(const wxPGProperty* row, const wxString& type);

    const vnResultSettings& GetWorkingSettings() const { return m_settings; }
    int GetOutputRowFlags() const { return m_outputFlags; }

private:
    // One simple property: the changed row of the kind, passed to the setter.
    bool ApplyProperty(vnDisplayProperties& record, int kind, int id) const;
    // Appends the row and remembers it was added.
    void AddRow(wxPGProperty* row, bool& added);
    void AddIntRow(const wxString& label, const wxString& name, int value, int min, int max, bool& added);

    int m_outputFlags = 0;
    vnResultSettings m_settings;
    std::set<wxString> m_changed;
    bool m_zeroTics = false;

    wxDECLARE_EVENT_TABLE();
};
