#pragma once
// What a Properties submenu entry carries to its handler, and the small
// helpers the submenus' appliers share: the ids of the output rows, the line
// axis test and the three result-setting flags a menu choice can change.

#include <wx/object.h>
#include <wx/string.h>
#include <wx/variant.h>

#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnItem.h"

// The output rows of a result item's settings: property ids above the
// record's own.
constexpr int kUseAssumptionsId = 30;
constexpr int kUseIntermediateVariablesId = 31;
constexpr int kShowIntermediateVariablesId = 32;
constexpr int kShowNameId = 33;
constexpr int kShowOnDiagramId = 34;
constexpr int kShowInOutputWindowId = 35;
constexpr int kTooBigForDiagramId = 36;
constexpr int kMaximumSizeOnDiagramId = 37;
constexpr int kShowSystemVariablesId = 38;

// The payload of one value entry: the submenu's label (for the undo label),
// the value it sets (an integer or a wxColour) and the property.
class vnEventData : public wxObject
{
public:
    vnEventData(const wxString& label, const wxVariant& value, int id) : label(label), value(value), id(id) {}
    ~vnEventData() override = default;

    wxString label;
    wxVariant value;
    int id;
};

// Whether the item is an axis line.
bool IsLineAxis(const vnItemPtr& item);

// Each sets one flag of a result item's settings to the value read as a
// bool; true only when the item has settings and the flag changed. Show name
// compares with what the settings show (IsNameShown); the others with the
// flag itself. Substitute is stored as given.
bool SetResultShowName(const vnItemPtr& item, const wxVariant& value);
bool SetResultUseAssumptions(const vnItemPtr& item, const wxVariant& value);
bool SetResultSubstitute(const vnItemPtr& item, const wxVariant& value);
