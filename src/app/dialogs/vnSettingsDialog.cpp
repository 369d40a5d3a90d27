#include "dialogs/vnSettingsDialog.h"

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "wxext/vnAppServices.h"
#include "dialogs/vnDisplayPropertiesGrid.h"
#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnDisplayProperties.h"

wxBEGIN_EVENT_TABLE(vnSettingsDialog, wxOutbarDialog) EVT_BUTTON(wxID_OK, vnSettingsDialog::OnOK)
    wxEND_EVENT_TABLE()

        namespace
{

    constexpr int kCalculationKind = 4;

    struct PageInfo
    {
        const char* label;
        const char* title;
        const char* picture;
    };
    // In the bar's order (vnSettingsDialog::Page).
    const PageInfo kPages[vnSettingsDialog::kPageCount] = {
        {"Selection", "Selection properties", "DB48_selection.png"},
        {"Geometry", "Geometry properties", "DB48_geometry.png"},
        {"Text & Pictures", "Text and picture properties", "DB48_properties.png"},
        {"Math", "Math properties", "DB48_constraint.png"},
        {"Grid, Axis, Page", "Grid, axis and page properties", "DB48_grid.png"},
        {"Plots and Tables", "Plot and Table properties", "DB48_graph_and_table.png"},
    };

    // The picture's location in the program's resources; none without the
    // program (the button then shows its label alone).
    wxString PicturePath(const char* name)
    {
        const vnAppServices* app = vnAppServices::Get();
        return app ? app->GetResourcePath(name) : wxString();
    }

    // The properties that StoreAsDefaults leaves to their own setters: a row
    // of them the user changed is stored here, so that it is not lost.
    void StoreItemLevelDefaults(const vnDisplayProperties& record, int kind)
    {
        if (record.HasProperty(PropertyMask(kShowArrowheadsId)))
            vnDisplayProperties::SetDefaultShowArrowheads(record.GetShowArrowheads(kind), kind);
        if (record.HasProperty(PropertyMask(kTicCountId)))
            vnDisplayProperties::SetDefaultTicCount(record.GetTicCount(kind), kind);
        if (record.HasProperty(PropertyMask(kHideSymbolId)))
            vnDisplayProperties::SetDefaultHideSymbol(record.GetHideSymbol(kind), kind);
        if (record.HasProperty(PropertyMask(kAngleCongruenceStyleId)))
            vnDisplayProperties::SetDefaultAngleCongruenceStyle(record.GetAngleCongruenceStyle(kind), kind);
    }

} // namespace

vnSettingsDialog::vnSettingsDialog(wxWindow* parent)
    : wxOutbarDialog(parent, wxID_ANY, _("Preferences"), wxDefaultPosition, wxSize(600, 400), 0)
{
    for (int page = 0; page < kPageCount; ++page) {
        vnDisplayPropertiesGrid*& grid = m_grids[static_cast<std::size_t>(page)];
        wxWindow* panel = CreateGridPage(grid);
        // A record with nothing set: every row shows its kind's default.
        const vnDisplayProperties defaults;
        for (const int kind : GetPageKinds(static_cast<Page>(page)))
            grid->AddCategoryForKind(defaults, kind);
        if (page == kMathPage)
            grid->BuildOutputPage(GetResultSettingsDefaults(), kOutputRows);
        grid->SetSplitterLeft(true);
        const PageInfo& info = kPages[page];
        AddOutbarPage(PicturePath(info.picture), wxGetTranslation(info.label), panel,
                      wxGetTranslation(info.title));
    }
    SelectPage(wxGetTranslation(kPages[kSelectionPage].label));
}

vnSettingsDialog::~vnSettingsDialog() = default;

const std::vector<int>& vnSettingsDialog::GetPageKinds(Page page)
{
    static const std::vector<int> kinds[kPageCount] = {
        {7, 20, 14, 15, 13},              // Selection
        {8, 0, 32, 1, 29, 2, 18, 26, 21}, // Geometry; 26 stands for the three conic kinds
        {22, 6},                          // Text & Pictures
        {25, 3, 4, 5, 16},                // Math, then the Output rows
        {9, 10, 11, 12},                  // Grid, Axis, Page
        {31, 30},                         // Plots and Tables
    };
    static const std::vector<int> none;
    return page >= 0 && page < kPageCount ? kinds[page] : none;
}

vnDisplayPropertiesGrid* vnSettingsDialog::GetGrid(Page page) const
{
    return page >= 0 && page < kPageCount ? m_grids[static_cast<std::size_t>(page)] : nullptr;
}

wxWindow* vnSettingsDialog::CreateGridPage(vnDisplayPropertiesGrid*& grid)
{
    auto* panel = new wxPanel(GetPageArea(), wxID_ANY, wxDefaultPosition, GetPageSize(),
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    grid = new vnDisplayPropertiesGrid;
    grid->Create(panel, wxID_ANY, wxDefaultPosition, panel->GetSize(), 0, "wxPropertyGrid");
    // The grid lays out its columns before any row exists.
    wxSizeEvent size(panel->GetSize(), grid->GetId());
    size.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(size);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(grid, 1, wxEXPAND);
    panel->SetSizer(sizer);
    return panel;
}

void vnSettingsDialog::StoreChangedRows(Page page, std::initializer_list<int> kinds,
                                        std::initializer_list<int> targets)
{
    const vnDisplayPropertiesGrid* grid = GetGrid(page);
    if (!grid)
        return;
    // A fresh record for each collection: a row of an earlier kind must not
    // reach a later kind's defaults.
    vnDisplayProperties record;
    bool collected = false;
    for (const int kind : kinds)
        collected = grid->ApplyToRecordForKind(record, kind) || collected;
    if (!collected)
        return;
    for (const int kind : targets) {
        record.StoreAsDefaults(kind);
        StoreItemLevelDefaults(record, kind);
    }
}

void vnSettingsDialog::ApplyPreferences()
{
    const auto store = [this](Page page, std::initializer_list<int> kinds) {
        for (const int kind : kinds)
            StoreChangedRows(page, {kind}, {kind});
    };
    store(kGeometryPage, {8, 0, 1, 29, 2, 18});
    StoreChangedRows(kGeometryPage, {26, 27, 28}, {26, 27, 28});
    store(kGeometryPage, {21, 32});
    store(kGridPage, {9, 10, 11, 12});
    store(kMathPage, {25, 3, 4, 16, 5});
    if (const vnDisplayPropertiesGrid* math = GetGrid(kMathPage)) {
        vnResultSettings settings = GetResultSettingsDefaults();
        if (math->GetOutputSettings(settings))
            SetResultSettingsDefaults(settings);
    }
    store(kSelectionPage, {7, 20, 14, 15, 13});
    store(kTextPage, {6, 22});
    store(kPlotsPage, {30, 31});
}

bool vnSettingsDialog::LineEquationStyleChanged() const
{
    const vnDisplayPropertiesGrid* math = GetGrid(kMathPage);
    return math && math->IsModified(MakeRowName(kCalculationKind, kLineEquationStyleId));
}

void vnSettingsDialog::OnOK(wxCommandEvent& event)
{
    // The toolkit's own handling: validate the rows, transfer, end with OK.
    event.Skip();
}
