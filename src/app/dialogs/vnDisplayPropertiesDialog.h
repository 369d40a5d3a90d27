#pragma once
// The modal "Display Properties" dialog: one item's display-properties record
// of one display kind, and optionally its result settings, on a property
// grid with OK and Cancel. Nothing is written while it is open; after OK the
// caller reads the record and the settings with the changed rows applied.

#include "dialogs/vnDisplayPropertiesGrid.h"
#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnDisplayProperties.h"
#include "wxext/wxDialogEx.h"

class vnDisplayPropertiesDialog : public wxDialogEx
{
public:
    // The splitter between labels and values lies at least this far from
    // the grid's left edge once the columns are fitted.
    static constexpr int kMinimumSplitter = 120;

    // outputRows 0 shows no Output category.
    vnDisplayPropertiesDialog(wxWindow* parent, const vnDisplayProperties& record, int kind,
                              const vnPropertyMask& mask, const vnResultSettings& settings, int outputRows,
                              bool zeroTics);
    ~vnDisplayPropertiesDialog() override;

    // Fits the grid's columns, then the modal loop: wxID_OK or wxID_CANCEL.
    int ShowModal() override;
    // The columns fitted and the splitter kept clear of the left edge, as
    // ShowModal does before the loop.
    void FitGridColumns();

    vnDisplayProperties GetDisplayProperties();
    vnResultSettings GetResultSettings();
    vnDisplayPropertiesGrid* GetGrid() const { return m_grid; }

private:
    void OnOK(wxCommandEvent& event);

    vnDisplayProperties m_record;
    int m_kind;
    vnDisplayPropertiesGrid* m_grid = nullptr;
    vnResultSettings m_settings;
    vnPropertyMask m_mask;

    wxDECLARE_EVENT_TABLE();
};
