// The preferences dialog: its pages, what its rows show, and which defaults
// a changed row reaches after OK.

#include "dialogs/vnSettingsDialog.h"

#include <map>
#include <string>

#include "dialogs/vnDisplayPropertiesGrid.h"
#include "dialogs/vnEventData.h"
#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnDisplayProperties.h"
#include "support/WxTestEnvironment.h"

namespace {

using Page = vnSettingsDialog::Page;

// Wraps the colour with the shift operator that the property grid's colour rows read back, since a
// colour cannot be passed to the variant's constructor directly.
wxVariant ColourValue(const wxColour& colour)
{
    wxVariant value;
    value << colour;
    return value;
}

// The defaults of a kind as one text, enough to tell whether a row reached it.
std::string Describe(int kind)
{
    // A newly made record starts from the current defaults, so its getters show what was last
    // stored for the kind.
    const vnDisplayProperties d;
    const TextStyle table = d.GetTableStyle(kind);
    // A difference is noticed only if the property is printed here. A test row for a property not
    // in this list would seem to change nothing, so add the property to the format first.
    return wxString::Format("point %s/%d line %s/%d/%d fill %s/%d text %s/%s t%d v%d pin%d arrows%d/%d "
                            "tics%d digits%d eq%d rows%d",
                            d.GetPointColour(kind).GetAsString(), d.GetPointSize(kind),
                            d.GetLineColour(kind).GetAsString(), d.GetLineStyle(kind), d.GetLineWidth(kind),
                            d.GetFillColour(kind).GetAsString(), d.GetFillStyle(kind),
                            d.GetTextFont(kind).GetNativeFontInfoDesc(), d.GetTextColour(kind).GetAsString(),
                            d.GetTransparency(kind), d.IsVisible(kind), d.IsPinned(kind),
                            d.GetArrowPlacement(kind), d.GetShowArrowheads(kind), d.GetTicCount(kind),
                            d.GetDecimalDigits(kind), d.GetLineEquationStyle(kind), table.showRowLabels)
        .ToStdString();
}

std::map<int, std::string> DescribeAll()
{
    // One snapshot covers every kind from 0 up to kDisplayKindCount - 1, which lets a test see
    // unwanted changes in kinds it did not touch.
    std::map<int, std::string> all;
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        all[kind] = Describe(kind);
    return all;
}

// The kinds whose defaults differ between two descriptions.
std::vector<int> Changed(const std::map<int, std::string>& before, const std::map<int, std::string>& after)
{
    // Both maps must come from DescribeAll, since at() throws for a kind that is absent. The map
    // is walked in rising order, so the result can be compared directly with a sorted list such as
    // 26, 27, 28.
    std::vector<int> kinds;
    for (const auto& [kind, text] : before)
        if (after.at(kind) != text)
            kinds.push_back(kind);
    return kinds;
}

std::vector<wxString> ChildLabels(const wxPGProperty* parent)
{
    // A null parent gives an empty list, so a category that was not found fails the comparison
    // instead of crashing the test.
    std::vector<wxString> labels;
    for (unsigned i = 0; parent && i < parent->GetChildCount(); ++i)
        labels.push_back(parent->Item(i)->GetLabel());
    return labels;
}

// Display defaults and result settings outlive a single dialog, so the fixture resets the first
// and saves the second around each test. Without that, a value stored by one test would be the
// starting point of the next.
class SettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vnDisplayProperties::InitDefaults();
        savedSettings = GetResultSettingsDefaults();
    }
    void TearDown() override
    {
        SetResultSettingsDefaults(savedSettings);
        vnDisplayProperties::InitDefaults();
    }

    // A row changed as the user changes it; the dialog is made on first use.
    void Change(Page page, const wxString& row, const wxVariant& value)
    {
        // A failed assertion leaves this helper only, not the test that called it; the test runs
        // on and reports its later checks too.
        vnDisplayPropertiesGrid* grid = Dialog().GetGrid(page);
        ASSERT_TRUE(grid && grid->GetPropertyByName(row)) << row;
        ASSERT_TRUE(grid->ChangePropertyValue(row, value)) << row;
    }
    vnSettingsDialog& Dialog()
    {
        // Making the dialog late lets a test set defaults before the rows are filled. After
        // dialog.reset() the next call builds a new dialog that reads the defaults of that moment.
        if (!dialog)
            dialog = std::make_unique<vnSettingsDialog>(nullptr);
        return *dialog;
    }

    std::unique_ptr<vnSettingsDialog> dialog;
    vnResultSettings savedSettings;
};

TEST_F(SettingsDialogTest, SixPagesOpenOnSelectionAndEachGridShowsItsKindsInOrder)
{
    // This must come before the first call of Dialog(): the rows take their values when the dialog
    // is made, and the last check looks for this colour.
    vnDisplayProperties::SetDefaultPointColour(wxColour(1, 2, 3), 0);
    vnSettingsDialog& d = Dialog();
    EXPECT_EQ(d.GetTitle(), "Preferences");
    EXPECT_EQ(d.GetSize().x, 600);
    EXPECT_GE(d.GetSize().y, 400);
    ASSERT_EQ(d.GetPageCount(), vnSettingsDialog::kPageCount);
    EXPECT_EQ(d.GetSelection(), vnSettingsDialog::kSelectionPage);
    EXPECT_TRUE(d.GetPage(0)->IsShown());
    EXPECT_FALSE(d.GetPage(1)->IsShown());

    const char* const labels[] = {"Selection", "Geometry",         "Text & Pictures",
                                  "Math",      "Grid, Axis, Page", "Plots and Tables"};
    for (int i = 0; i < d.GetPageCount(); ++i) {
        // A page button's id is 6000 plus the page index, so page 2 is looked up as 6002.
        ASSERT_TRUE(d.GetBar()->FindItem(6000 + i));
        EXPECT_EQ(d.GetBar()->FindItem(6000 + i)->GetLabel(), labels[i]);
        EXPECT_EQ(d.GetPage(i)->GetSize().x, d.GetPageSize().x) << i;
        // Every page button shows whole without scrolling the bar.
        const wxRect shown(d.GetBar()->GetClientSize());
        EXPECT_TRUE(shown.Contains(d.GetBar()->FindItem(6000 + i)->GetRect())) << i;
    }
    EXPECT_EQ(d.GetPageTitle(vnSettingsDialog::kGeometryPage), "Geometry properties");

    // The outer list follows the page order and each inner list the order of the categories under
    // the grid's root, so a moved category fails as well as a missing one.
    const std::vector<std::vector<wxString>> categories = {
        {"Selection", "Secondary Selection", "Found Highlight", "Search Highlight", "Error Highlight"},
        {"Label", "Point", "Vector", "Line", "Circle", "Polygon", "Curve", "Conic", "Trace"},
        {"Picture", "Text"},
        {"Annotation", "Constrain (Input)", "Calculation (Output)", "Expression", "Math", "Output"},
        {"Major Grid", "Minor Grid", "Axes", "Page Boundary"},
        {"Table", "Plots"},
    };
    for (int page = 0; page < vnSettingsDialog::kPageCount; ++page)
        EXPECT_EQ(ChildLabels(d.GetGrid(static_cast<Page>(page))->GetRoot()), categories[page]) << page;

    vnDisplayPropertiesGrid* math = d.GetGrid(vnSettingsDialog::kMathPage);
    // Kind 17 is the "Output" category of the math page. Its rows belong to the result settings
    // and not to a kind's display defaults, which a later test relies on.
    EXPECT_EQ(
        ChildLabels(math->GetPropertyByName(MakeKindKey(17))),
        (std::vector<wxString>{"Use Assumptions", "Use Intermediate Variables", "Show Intermediate Variables",
                               "Show Name", "Show System Variables", "Maximum Size Allowed On Diagram"}));
    // Rows show the current defaults.
    wxColour shown;
    shown << d.GetGrid(vnSettingsDialog::kGeometryPage)->GetPropertyValue(MakeRowName(0, kPointColourId));
    EXPECT_EQ(shown, wxColour(1, 2, 3));
}

// Applying an untouched dialog must not write back what the rows show, or a rounding or conversion
// in a row could alter a default nobody changed.
TEST_F(SettingsDialogTest, ConfirmingWithoutChangesStoresNothing)
{
    const auto before = DescribeAll();
    Dialog().ApplyPreferences();
    EXPECT_EQ(Changed(before, DescribeAll()), std::vector<int>{});
    EXPECT_TRUE(GetResultSettingsDefaults() == savedSettings);
    EXPECT_FALSE(Dialog().LineEquationStyleChanged());
}

TEST_F(SettingsDialogTest, AChangedRowReachesItsKindsDefaultsAndNoOthers)
{
    const wxColour violet(150, 20, 200);
    // Each value has to differ from the default it replaces, or the comparison would find nothing
    // changed. That is why the yes/no rows are given the opposite of the present default, read
    // here just after SetUp has reset the defaults.
    const struct
    {
        Page page;
        wxString row;
        wxVariant value;
        std::vector<int> kinds; // whose defaults change
    } cases[] = {
        {vnSettingsDialog::kSelectionPage, MakeRowName(7, kLineColourId), ColourValue(violet), {7}},
        {vnSettingsDialog::kGeometryPage, MakeRowName(0, kPointColourId), ColourValue(violet), {0}},
        {vnSettingsDialog::kGeometryPage, MakeRowName(32, kLineColourId), ColourValue(violet), {32}},
        {vnSettingsDialog::kGeometryPage, MakeRowName(21, kTransparencyId), wxVariant(65L), {21}},
        // The Conic rows stand for all three conic kinds.
        {vnSettingsDialog::kGeometryPage, MakeRowName(26, kLineColourId), ColourValue(violet), {26, 27, 28}},
        // Properties that the record's own store leaves out are stored too.
        {vnSettingsDialog::kGeometryPage,
         MakeRowName(1, kShowArrowheadsId),
         wxVariant(!vnDisplayProperties().GetShowArrowheads(1)),
         {1}},
        {vnSettingsDialog::kTextPage,
         MakeRowName(22, kPinnedId),
         wxVariant(!vnDisplayProperties().IsPinned(22)),
         {22}},
        {vnSettingsDialog::kMathPage, MakeRowName(25, kLineColourId), ColourValue(violet), {25}},
        {vnSettingsDialog::kMathPage, MakeRowName(16, kDecimalDigitsId), wxVariant(7L), {16}},
        {vnSettingsDialog::kGridPage, MakeRowName(9, kLineColourId), ColourValue(violet), {9}},
        {vnSettingsDialog::kPlotsPage,
         MakeSubRowName(31, kTableStyleId, "ShowLabel"),
         wxVariant(!vnDisplayProperties().GetTableStyle(31).showRowLabels),
         {31}},
    };
    for (const auto& c : cases) {
        // The order matters. The defaults are reset and the old dialog dropped before the snapshot
        // is taken, so each case starts from the same state that the table's values were worked
        // out from, with no change left over from the case before.
        vnDisplayProperties::InitDefaults();
        dialog.reset();
        const auto before = DescribeAll();
        Change(c.page, c.row, c.value);
        Dialog().ApplyPreferences();
        // The list must match exactly: a kind too many fails just like a kind missing. For the
        // conic row the expected answer is 26, 27 and 28 from a single change.
        EXPECT_EQ(Changed(before, DescribeAll()), c.kinds) << c.row;
        EXPECT_TRUE(GetResultSettingsDefaults() == savedSettings) << c.row;
    }
}

TEST_F(SettingsDialogTest, EachKindIsStoredFromItsOwnRowsOnly)
{
    const wxColour circleColour = vnDisplayProperties().GetLineColour(29);
    // If the circle's default were already red, the last check could not tell a leaked colour from
    // an untouched one.
    ASSERT_NE(circleColour, *wxRED);
    // Two kinds on the same page get different changes in one dialog: a colour for kind 1 and a
    // width for kind 29. Values gathered for the first must not still be there when the second is
    // stored.
    Change(vnSettingsDialog::kGeometryPage, MakeRowName(1, kLineColourId), ColourValue(*wxRED));
    Change(vnSettingsDialog::kGeometryPage, MakeRowName(29, kLineWidthId), wxVariant(5L));
    Dialog().ApplyPreferences();
    const vnDisplayProperties defaults;
    EXPECT_EQ(defaults.GetLineColour(1), *wxRED);
    EXPECT_EQ(defaults.GetLineWidth(29), 5);
    // The line's colour, collected first, does not reach the circle.
    EXPECT_EQ(defaults.GetLineColour(29), circleColour);
}

TEST_F(SettingsDialogTest, OutputRowsChangeOnlyTheResultSettingsAndTheEquationStyleAsksForResults)
{
    const auto before = DescribeAll();
    // The row is set to the opposite of the saved setting, so an unchanged result would show. The
    // name setting is checked below as a neighbour that must stay put.
    Change(vnSettingsDialog::kMathPage, MakeRowName(17, kUseAssumptionsId),
           wxVariant(!savedSettings.assumptions));
    EXPECT_FALSE(Dialog().LineEquationStyleChanged());
    Dialog().ApplyPreferences();
    EXPECT_EQ(GetResultSettingsDefaults().assumptions, !savedSettings.assumptions);
    EXPECT_EQ(GetResultSettingsDefaults().showName, savedSettings.showName);
    EXPECT_EQ(Changed(before, DescribeAll()), std::vector<int>{});

    // The first dialog has been applied, so a new one is needed for its change flag to start out
    // unset.
    dialog.reset();
    // Switches between the two styles 0 and 1: a current 0 gives 1 - 0 = 1, and a current 1 gives
    // 0.
    const long style = 1 - vnDisplayProperties().GetLineEquationStyle(4);
    Change(vnSettingsDialog::kMathPage, MakeRowName(4, kLineEquationStyleId), wxVariant(style));
    // The flag is asked for before the defaults are stored, while the row still differs from them.
    EXPECT_TRUE(Dialog().LineEquationStyleChanged());
    Dialog().ApplyPreferences();
    EXPECT_EQ(vnDisplayProperties().GetLineEquationStyle(4), style);
}

} // namespace
