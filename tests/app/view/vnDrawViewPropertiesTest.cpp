// The Properties submenus of the drawing's context menu and the Set
// Properties command, on a view of a test document.

#include <set>

#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>

#include "dialogs/vnDisplayPropertiesDialog.h"
#include "dialogs/vnDisplayPropertiesMenuManager.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "wxext/vnPrompts.h"

// Runs during static initialisation, because googletest has to know its environments before the
// tests start. Googletest owns the object and deletes it.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Answers the display-properties dialog: lets a test work the grid, then
// presses OK or Cancel.
class ScriptedDialogs : public vnPrompts
{
public:
    // Called while the dialog is up, and only for a display-properties dialog. When it is empty
    // the dialog is answered with its grid untouched.
    std::function<void(vnDisplayPropertiesDialog&)> work;
    int answer = wxID_OK;
    // Counts the dialogs of every kind, so a test can tell that a command opened exactly one.
    int shown = 0;
    int ShowDialog(wxDialog& dialog) override
    {
        ++shown;
        if (auto* properties = dynamic_cast<vnDisplayPropertiesDialog*>(&dialog); properties && work)
            work(*properties);
        return answer;
    }
};

// Replaces the program's prompts with ScriptedDialogs for each test and offers helpers to walk a
// built menu. The lookups accept a missing menu and pass the absence on, so calls can be nested
// and a wrong label shows up as a failed Choose or an empty result. Menu and entry pointers belong
// to the menu BuildContextMenu returned and end with it.
class DrawViewPropertiesTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        ASSERT_TRUE(LoadMenus());
        auto prompts = std::make_unique<ScriptedDialogs>();
        // The pointer has to be taken before the move, which hands the object to vnPrompts.
        dialogs = prompts.get();
        previous = vnPrompts::Set(std::move(prompts));
    }
    void TearDown() override
    {
        // Putting the previous prompts back destroys the scripted ones, so the dialogs pointer
        // must not be used from here on.
        vnPrompts::Set(std::move(previous));
        ViewTestFixture::TearDown();
    }

    // The submenu under the label path; null when one is missing.
    static wxMenu* Submenu(wxMenu* menu, std::initializer_list<const char*> path)
    {
        // Goes down one level for each label. An empty path gives the menu itself, and if two
        // submenus share a label the last one is taken, since the search does not stop at a match.
        for (const char* label : path) {
            wxMenu* next = nullptr;
            for (wxMenuItem* item : menu->GetMenuItems())
                if (item->GetSubMenu() && item->GetItemLabelText() == label)
                    next = item->GetSubMenu();
            if (!next)
                return nullptr;
            menu = next;
        }
        return menu;
    }
    // The first entry with the label, or null if there is none or the menu itself is null. Labels
    // are compared without mnemonics and accelerators.
    static wxMenuItem* Entry(wxMenu* menu, const wxString& label)
    {
        if (menu)
            for (wxMenuItem* item : menu->GetMenuItems())
                if (item->GetItemLabelText() == label)
                    return item;
        return nullptr;
    }
    static std::vector<wxString> Labels(wxMenu* menu)
    {
        std::vector<wxString> labels;
        if (menu)
            for (wxMenuItem* item : menu->GetMenuItems())
                labels.push_back(item->GetItemLabelText());
        return labels;
    }
    // The labels of the checked entries, each followed by a semicolon: "Yes;" for one, an empty
    // string for none or for a null menu. More than one checked entry therefore shows up in a
    // comparison too.
    static wxString Checked(wxMenu* menu)
    {
        wxString checked;
        if (menu)
            for (wxMenuItem* item : menu->GetMenuItems())
                if (item->IsCheckable() && item->IsChecked())
                    checked += item->GetItemLabelText() + ";";
        return checked;
    }
    // Chooses the entry as the menu would: the command reaches the manager.
    bool Choose(wxMenuItem* entry)
    {
        // A lookup that found nothing fails the test's assertion here instead of being
        // dereferenced.
        if (!entry)
            return false;
        wxCommandEvent event(wxEVT_MENU, entry->GetId());
        // True when the manager had a handler for the id, even if the choice changed nothing in
        // the document.
        return view->GetMenuManager()->ProcessEvent(event);
    }
    int LineWidth(const vnItemPtr& item)
    {
        // A display record keeps values by kind, so the width is read for the kind the item is
        // displayed as.
        return item->GetDisplayProperties()->GetLineWidth(item->GetDisplayKind());
    }

    // Not owned: vnPrompts holds the object between SetUp and TearDown.
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<vnPrompts> previous;
};

TEST_F(DrawViewPropertiesTest, ALineThicknessChoiceIsOneUndoableStepAndTheSameValueStoresNothing)
{
    std::shared_ptr<vnLineSegment> ab;
    {
        // A first entry to come back to.
        vnDocUndo step(doc, "Add Segment");
        ab = Segment(Point(0, 0), Point(3, 4));
        step.Commit();
    }
    Select({ab});
    const int before = LineWidth(ab);
    // The choice of 4 further down has to be a real change, otherwise no undo step would be
    // stored.
    ASSERT_NE(before, 4);
    const std::size_t entries = History().GetCount();

    std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
    ASSERT_TRUE(menu);
    wxMenu* thickness = Submenu(menu.get(), {"Line Properties", "Line Thickness"});
    ASSERT_TRUE(thickness);
    EXPECT_EQ(Labels(thickness), (std::vector<wxString>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Checked(thickness), wxString::Format("%d;", before));
    // The submenus stand before the Properties entry.
    const wxMenuItem* properties = menu->FindChildItem(XRCID("EDIT_PROPERTIES"));
    ASSERT_TRUE(properties);
    // Position 0 would mean that nothing stands before the entry. An entry that is not found gives
    // a negative index and fails as well.
    EXPECT_GT(menu->GetMenuItems().IndexOf(const_cast<wxMenuItem*>(properties)), 0);

    ASSERT_TRUE(Choose(Entry(thickness, "4")));
    EXPECT_EQ(LineWidth(ab), 4);
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Set Line Thickness");
    EXPECT_TRUE(doc->IsModified());

    // The value it already has: no entry.
    menu = view->BuildContextMenu();
    // The choice is handled, so Choose still returns true; only the history shows that nothing was
    // stored.
    ASSERT_TRUE(Choose(Entry(Submenu(menu.get(), {"Line Properties", "Line Thickness"}), "4")));
    EXPECT_EQ(History().GetCount(), entries + 1);

    ASSERT_TRUE(History().Undo());
    // The segment is looked up in the document again rather than through ab, so the check does not
    // depend on the undo keeping the same object. Finding one segment also shows that only the
    // thickness step was undone.
    const auto segments = ItemsOf<vnLineSegment>();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(LineWidth(segments.front()), before);
}

TEST_F(DrawViewPropertiesTest, OnlySharedPropertiesAreOfferedAndOutputRowsFollowTheMeasures)
{
    auto a = Point(0, 0);
    auto b = Point(3, 4);
    auto ab = Segment(a, b);
    auto first = DistanceMeasure(a, b);
    auto second = DistanceMeasure(b, a);
    // Both measures get the same settings, with assumptions and substitution off, so the differing
    // marks expected below come from the number of selected measures and not from their flags.
    vnResultSettings settings;
    ASSERT_TRUE(first->GetResultSettings(settings));
    settings.assumptions = false;
    settings.substitute = false;
    first->SetResultSettings(settings);
    second->SetResultSettings(settings);

    // A group is offered only when all the selected items have it, so a point together with a
    // segment offers none. With one measure the checked entry shows its stored flag, "No;"; with
    // two it is "Yes;" although both store false.
    const struct
    {
        const char* name;
        vnItemRefList selection;
        std::vector<wxString> groups;
        const char* assumptions; // checked entry of Use Assumptions, "" when absent
    } cases[] = {
        {"point", {a}, {"Point Properties"}, ""},
        {"point and segment", {a, ab}, {}, ""},
        {"segment", {ab}, {"Arrow Heads", "Line Properties"}, ""},
        {"one measure",
         {first},
         {"Line Properties", "Output Properties", "Show Symbol", "Text Properties"},
         "No;"},
        {"two measures",
         {first, second},
         {"Line Properties", "Output Properties", "Show Symbol", "Text Properties"},
         "Yes;"},
    };
    for (const auto& c : cases) {
        Select(c.selection);
        std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
        ASSERT_TRUE(menu) << c.name;
        std::vector<wxString> offered;
        // The constrain, construct and calculate submenus stand in the same context menu but are
        // not property groups, so they are left out by id.
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->GetSubMenu() && item->GetId() != XRCID("CONSTRAIN_MENU") &&
                item->GetId() != XRCID("CONSTRUCT_MENU") && item->GetId() != XRCID("CALCULATE_MENU"))
                offered.push_back(item->GetItemLabelText());
        // The expected groups are written in alphabetical order; sorting makes the comparison
        // independent of their order in the menu.
        std::sort(offered.begin(), offered.end());
        EXPECT_EQ(offered, c.groups) << c.name;
        wxMenu* output = Submenu(menu.get(), {"Output Properties"});
        // Without output properties the submenu is null and Checked gives an empty string, which
        // is what the table holds for those rows.
        EXPECT_EQ(Checked(Submenu(menu.get(), {"Output Properties", "Use Assumptions"})), c.assumptions)
            << c.name;
        if (output) {
            EXPECT_EQ(Labels(output),
                      (std::vector<wxString>{"Show Name", "Use Assumptions", "Use Intermediate Variables"}));
            const bool single = c.selection.size() == 1;
            EXPECT_EQ(Checked(Submenu(menu.get(), {"Output Properties", "Use Intermediate Variables"})),
                      single ? "No;" : "Yes;")
                << c.name;
        }
    }

    // "No" for show name on one measure changes only its show-name flag.
    Select({first});
    // Show name has to be on for "No" to change something. Assumptions and substitution are still
    // off from above and must stay off after the choice.
    settings.showName = true;
    settings.diagram = true;
    settings.output = false;
    first->SetResultSettings(settings);
    std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
    ASSERT_TRUE(Choose(Entry(Submenu(menu.get(), {"Output Properties", "Show Name"}), "No")));
    vnResultSettings after;
    ASSERT_TRUE(first->GetResultSettings(after));
    EXPECT_FALSE(after.showName);
    EXPECT_FALSE(after.assumptions);
    EXPECT_FALSE(after.substitute);
    EXPECT_EQ(CurrentStepName(), "Set Show Name");
}

TEST_F(DrawViewPropertiesTest, TicCountsTextStylesAndSymbolsFollowTheItems)
{
    auto a = Point(0, 0);
    auto b = Point(3, 4);
    auto c = Point(3, 0);
    auto ab = Segment(a, b);
    auto ac = Segment(a, c);
    // The two segments share the point a, which makes it the vertex of the angle.
    auto angle = std::make_shared<vnAngleAnnotation>(vqAngleQuadrant(), ab, ac, MUIObjectRef());
    Items().Add(angle);
    Select({angle});
    std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Labels(Submenu(menu.get(), {"Tic Count"})),
              (std::vector<wxString>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_TRUE(Submenu(menu.get(), {"Congruence Style"}));

    // A measure's text: "Bold" on bold text makes it normal; "Show Symbol"
    // "No" sets the hide-symbol flag.
    auto measure = DistanceMeasure(a, b);
    const int kind = measure->GetDisplayKind();
    // A copy is edited and then given back through SetDisplayProperties; changing the copy alone
    // would not reach the measure.
    vnDisplayProperties record = *measure->GetDisplayProperties();
    wxFont bold = record.GetTextFont(kind);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    record.SetTextFont(bold);
    measure->SetDisplayProperties(record);
    Select({measure});
    menu = view->BuildContextMenu();
    wxMenu* style = Submenu(menu.get(), {"Text Properties", "Text Style"});
    EXPECT_EQ(Checked(style), "Bold;");
    // The style entry works as a switch: it is checked for bold text, and choosing it again takes
    // the weight back to normal.
    ASSERT_TRUE(Choose(Entry(style, "Bold")));
    EXPECT_EQ(measure->GetDisplayProperties()->GetTextFont(kind).GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(CurrentStepName(), "Set Text Style");

    menu = view->BuildContextMenu();
    ASSERT_TRUE(Choose(Entry(Submenu(menu.get(), {"Show Symbol"}), "No")));
    // The stored flag has the opposite sense of the menu: "No" to showing the symbol sets hide to
    // true.
    EXPECT_TRUE(measure->GetDisplayProperties()->GetHideSymbol(kind));
}

TEST_F(DrawViewPropertiesTest, AnAxisChoiceChangesBothAxesButNotTheDefaults)
{
    AddPointStep(1, 1);
    doc->EnsureAxes();
    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    ASSERT_FALSE(horizontal.expired());
    ASSERT_FALSE(vertical.expired());
    const int defaultWidth = GetDefaultDisplayProperties(11)->GetLineWidth(11);
    // Picks a width that differs from the default, so that the choice is a change: a default of 3
    // gives 4, any other gives 3.
    const int width = defaultWidth == 3 ? 4 : 3;
    Select({horizontal});
    std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
    const std::size_t entries = History().GetCount();
    ASSERT_TRUE(Choose(
        Entry(Submenu(menu.get(), {"Line Properties", "Line Thickness"}), wxString::Format("%d", width))));
    EXPECT_EQ(LineWidth(horizontal.lock()), width);
    // Only the horizontal axis was selected, yet the vertical one must follow, and both changes
    // share a single undo step.
    EXPECT_EQ(LineWidth(vertical.lock()), width);
    // The default record for kind 11 has to keep its width, so the axes may not be changed by
    // writing to the shared defaults.
    EXPECT_EQ(GetDefaultDisplayProperties(11)->GetLineWidth(11), defaultWidth);
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Set Line Thickness");
}

TEST_F(DrawViewPropertiesTest, DeletedItemsAreSkippedAndEachBuildOwnsItsIds)
{
    auto a = Point(0, 0);
    auto b = Point(3, 4);
    auto c = Point(1, 1);
    Select({a, c});
    std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
    wxMenuItem* five = Entry(Submenu(menu.get(), {"Point Properties", "Point Size"}), "5");
    ASSERT_TRUE(five);
    const int id = five->GetId();
    EXPECT_TRUE(view->GetMenuManager()->HandlesId(id));
    // c goes before the choice.
    Items().Remove(c);
    // This reference would keep the point alive after its removal from the document.
    c.reset();
    ASSERT_TRUE(Choose(five));
    EXPECT_EQ(a->GetDisplayProperties()->GetPointSize(0), 5);
    // The point b was not selected when the menu was built, so it keeps its own size.
    EXPECT_NE(b->GetDisplayProperties()->GetPointSize(0), 5);

    // Another view's manager takes none of these ids.
    vnDisplayPropertiesMenuManager other(view);
    // A manager answers only for ids it has given out itself, so one that has built no menu yet
    // handles none, even on the same view.
    EXPECT_FALSE(other.HandlesId(id));
    wxMenu otherMenu;
    other.AddPropertiesMenus(&otherMenu, 0, {b});
    wxMenuItem* otherFive = Entry(Submenu(&otherMenu, {"Point Properties", "Point Size"}), "5");
    ASSERT_TRUE(otherFive);
    EXPECT_NE(otherFive->GetId(), id);
    // An event with the first manager's id must pass through the second one unhandled, though both
    // offer a "Point Size" of 5.
    wxCommandEvent stale(wxEVT_MENU, id);
    EXPECT_FALSE(other.ProcessEvent(stale));

    // A new build unbinds the entries of the one before: an id the smaller
    // menu does not reach again is answered by nobody.
    auto measure = DistanceMeasure(a, b);
    Select({measure});
    menu = view->BuildContextMenu();
    wxMenuItem* large = Entry(Submenu(menu.get(), {"Text Properties", "Text Size"}), "72");
    ASSERT_TRUE(large);
    // The number is copied because the next build replaces the menu and the entry goes with it.
    const int largeId = large->GetId();
    Select({a});
    menu = view->BuildContextMenu();
    EXPECT_FALSE(view->GetMenuManager()->HandlesId(largeId));
    wxCommandEvent gone(wxEVT_MENU, largeId);
    EXPECT_FALSE(view->GetMenuManager()->ProcessEvent(gone));
}

TEST_F(DrawViewPropertiesTest, PoolIdsRunOutIntoFreshIds)
{
    vnDisplayPropertiesMenuManager manager(view);
    std::set<int> ids;
    // Five more ids than the pool holds are drawn. The set drops duplicates, so its size matches
    // only if the ids from beyond the pool differ from those in it and from each other.
    for (std::size_t i = 0; i < vnDisplayPropertiesMenuManager::kPoolSize + 5; ++i)
        ids.insert(manager.NextMenuId());
    EXPECT_EQ(ids.size(), vnDisplayPropertiesMenuManager::kPoolSize + 5);
}

TEST_F(DrawViewPropertiesTest, SetPropertiesAppliesTheFirstItemsRecordToAllInOneStep)
{
    AddPointStep(5, 5);
    auto a = Point(0, 0);
    auto b = Point(3, 4);
    auto c = Point(4, 0);
    auto ab = Segment(a, b);
    auto bc = Segment(b, c);
    Select({ab, bc});
    // The dialog shows the first item in selection order.
    vnItemRefList order;
    // The order is read back from the document, since it need not be the order given to Select.
    // The item at the front supplies the values the dialog starts with.
    doc->GetSelection(order);
    ASSERT_EQ(order.size(), 2u);
    const vnItemPtr first = order.front().lock();
    vnDisplayProperties thick = *first->GetDisplayProperties();
    // Set directly on the item and not through a command, so it adds no step, and the entry count
    // taken below starts after it.
    thick.SetLineWidth(3);
    first->SetDisplayProperties(thick);
    EXPECT_TRUE(Update("EDIT_PROPERTIES").enabled);
    const std::size_t entries = History().GetCount();

    // Cancel changes nothing and stores nothing.
    dialogs->answer = wxID_CANCEL;
    // The grid is really edited before the cancel, which shows that edits stay in the dialog until
    // OK.
    dialogs->work = [](vnDisplayPropertiesDialog& dialog) {
        wxVariant red;
        red << *wxRED;
        dialog.GetGrid()->ChangePropertyValue(MakeRowName(1, kLineColourId), red);
    };
    Command("EDIT_PROPERTIES");
    EXPECT_EQ(dialogs->shown, 1);
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_NE(bc->GetDisplayProperties()->GetLineColour(1), *wxRED);

    // OK: the first one's values, the new colour, on both.
    dialogs->answer = wxID_OK;
    wxString shownWidth;
    dialogs->work = [&](vnDisplayPropertiesDialog& dialog) {
        // Read while the dialog is open, because the grid is out of reach once the command has
        // returned.
        shownWidth = dialog.GetGrid()->GetPropertyValueAsString(MakeRowName(1, kLineWidthId));
        wxVariant red;
        red << *wxRED;
        dialog.GetGrid()->ChangePropertyValue(MakeRowName(1, kLineColourId), red);
    };
    Command("EDIT_PROPERTIES");
    EXPECT_EQ(shownWidth, "3");
    for (const vnItemPtr& item : {vnItemPtr(ab), vnItemPtr(bc)}) {
        EXPECT_EQ(item->GetDisplayProperties()->GetLineColour(1), *wxRED);
        // Only the colour was edited, but the other segment takes the width of 3 as well: the
        // whole record of the first item is applied, not just the changed row.
        EXPECT_EQ(LineWidth(item), 3);
    }
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Set Properties");

    // OK again with nothing changed stores nothing.
    dialogs->work = nullptr;
    // The answer is still OK and no work is set, so the record comes back as it was shown and the
    // history must not grow.
    Command("EDIT_PROPERTIES");
    EXPECT_EQ(History().GetCount(), entries + 1);
}

TEST_F(DrawViewPropertiesTest, SetPropertiesGivesAMeasureTheOutputRowsChanged)
{
    AddPointStep(5, 5);
    auto measure = DistanceMeasure(Point(0, 0), Point(3, 4));
    vnResultSettings settings;
    ASSERT_TRUE(measure->GetResultSettings(settings));
    // Show name and assumptions both start as true, so that the one switched off in the grid can
    // be told from the one that has to survive.
    settings.diagram = true;
    settings.output = false;
    settings.showName = true;
    settings.assumptions = true;
    measure->SetResultSettings(settings);
    Select({measure});
    bool outputShown = false;
    dialogs->work = [&](vnDisplayPropertiesDialog& dialog) {
        // The output rows hang under a parent row named "17", the same number MakeRowName takes
        // for them. A measure in the selection must make that parent appear.
        outputShown = dialog.GetGrid()->GetPropertyByName("17") != nullptr;
        dialog.GetGrid()->ChangePropertyValue(MakeRowName(17, kShowNameId), wxVariant(false));
    };
    const std::size_t entries = History().GetCount();
    Command("EDIT_PROPERTIES");
    EXPECT_TRUE(outputShown);
    vnResultSettings after;
    ASSERT_TRUE(measure->GetResultSettings(after));
    EXPECT_FALSE(after.showName);
    // Output rows are applied one by one: the flag whose row was not edited keeps its value, and
    // the change to the other is stored as one step.
    EXPECT_TRUE(after.assumptions);
    EXPECT_EQ(History().GetCount(), entries + 1);
}

} // namespace
