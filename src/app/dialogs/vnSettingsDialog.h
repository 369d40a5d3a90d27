#pragma once
// The "Preferences" dialog: the default looks of every display kind and the
// default result settings, on six pages of display-properties grids behind a
// bar of picture buttons. The drawing view's settings command shows it
// modally and, after OK, calls ApplyPreferences; nothing is stored before.
//
// Each grid row shows the current default of its kind and remembers whether
// the user changed it; only changed rows are stored. The Conic rows stand
// for the three conic kinds together.

#include <array>
#include <initializer_list>
#include <vector>

#include "wxext/wxOutBar.h"

class vnDisplayPropertiesGrid;

class vnSettingsDialog : public wxOutbarDialog
{
public:
    // The pages in the bar's order.
    enum Page { kSelectionPage, kGeometryPage, kTextPage, kMathPage, kGridPage, kPlotsPage, kPageCount };
    // The Math page's Output rows: assumptions, intermediate variables (use
    // and show), name, system variables and the largest size on the diagram.
    static constexpr int kOutputRows = 399;

    explicit vnSettingsDialog(wxWindow* parent);
    ~vnSettingsDialog() override;

    // Stores every changed row: each kind's rows as that kind's defaults, the
    // Output rows as the default result settings.
    void ApplyPreferences();
    // Whether the line-equation style of calculations was changed; results
    // must then be recomputed.
    bool LineEquationStyleChanged() const;

    // The grid of a page; none outside the pages.
    vnDisplayPropertiesGrid* GetGrid(Page page) const;
    // The display kinds a page shows, in row order.
    static const std::vector<int>& GetPageKinds(Page page);

private:
    // The page panel at the page size, holding a new grid that fills it.
    wxWindow* CreateGridPage(vnDisplayPropertiesGrid*& grid);
    // Collects the kind's changed rows into a fresh record and stores them as
    // the defaults of every kind of targets.
    void StoreChangedRows(Page page, std::initializer_list<int> kinds, std::initializer_list<int> targets);
    void OnOK(wxCommandEvent& event);

    std::array<vnDisplayPropertiesGrid*, kPageCount> m_grids{};

    wxDECLARE_EVENT_TABLE();
};
