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
constexpr vnDisplayPropertyId kUseAssumptionsId = static_cast<vnDisplayPropertyId>(30);
constexpr vnDisplayPropertyId kUseIntermediateVariablesId = static_cast<vnDisplayPropertyId>(31);
constexpr vnDisplayPropertyId kShowIntermediateVariablesId = static_cast<vnDisplayPropertyId>(32);
constexpr vnDisplayPropertyId kShowNameId = static_cast<vnDisplayPropertyId>(33);
constexpr vnDisplayPropertyId kShowOnDiagramId = static_cast<vnDisplayPropertyId>(34);
constexpr vnDisplayPropertyId kShowInOutputWindowId = static_cast<vnDisplayPropertyId>(35);
constexpr vnDisplayPropertyId kTooBigForDiagramId = static_cast<vnDisplayPropertyId>(36);
constexpr vnDisplayPropertyId kMaximumSizeOnDiagramId = static_cast<vnDisplayPropertyId>(37);
constexpr vnDisplayPropertyId kShowSystemVariablesId = static_cast<vnDisplayPropertyId>(38);

// The payload of one value entry: the submenu's label (for the undo label),
// the value it sets (an integer or a wxColour) and the property.
class vnEventData : public wxObject
{
public:
    vnEventData(const wxString& label, const wxVariant& value, vnDisplayPropertyId id)
        : label(label), value(value), id(id)
    {
    }
    ~vnEventData() override = default;

    wxString label;
    wxVariant value;
    vnDisplayPropertyId id;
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
