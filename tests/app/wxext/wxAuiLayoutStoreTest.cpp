/*
 * Checks a store of named window layouts: names are trimmed, names that act as paths are refused,
 * and a saved text wins over a built-in one of the same name. The fixture installs a configuration
 * on a private file before each test body, and the store, which is handed no configuration, works
 * on the installed one. A walk over the whole configuration shows that a refused call wrote
 * nothing. The built-in texts are compared without the fixture, since they need no stored state.
 */
#include "wxext/wxAuiLayoutStore.h"

#include "wxext/wxConfigEx.h"

#include "support/WxTestEnvironment.h"

#include <memory>

namespace {

// The store over a configuration of its own file.
class wxAuiLayoutStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = std::make_unique<wxConfigEx>("Corvane", "Tamberlo Software", folder / "user.conf");
        previous = wxConfigEx::Set(config.get());
    }
    // Uninstalls the configuration before the config member is destroyed, so the global pointer is
    // not left on a dead object.
    void TearDown() override { wxConfigEx::Set(previous); }

    // Every entry of the configuration, as "group/name" paths.
    std::vector<wxString> AllEntries()
    {
        std::vector<wxString> found;
        Collect("/", found);
        return found;
    }

    // Both enumerations work on the current group, which SetPath selects. The subgroups are
    // gathered before the recursion because every nested call moves the current path, which would
    // upset an enumeration still under way.
    void Collect(const wxString& group, std::vector<wxString>& found)
    {
        config->SetPath(group);
        wxString name;
        long cookie = 0;
        for (bool more = config->GetFirstEntry(name, cookie); more; more = config->GetNextEntry(name, cookie))
            found.push_back(config->GetPath() + "/" + name);
        std::vector<wxString> groups;
        for (bool more = config->GetFirstGroup(name, cookie); more; more = config->GetNextGroup(name, cookie))
            groups.push_back(config->GetPath() + "/" + name);
        for (const wxString& g : groups)
            Collect(g, found);
    }

    TempFolder folder;
    std::unique_ptr<wxConfigEx> config;
    wxConfigEx* previous = nullptr;
    // Constructed before SetUp installs the configuration, so the store has to find it later than
    // in its own constructor.
    wxAuiLayoutStore store;
};

} // namespace

TEST_F(wxAuiLayoutStoreTest, NamesAreTrimmedAndBlankNamesRefused)
{
    EXPECT_TRUE(store.Save("  Work \t", "layout2|a"));
    EXPECT_EQ(store.Get("Work"), "layout2|a");
    EXPECT_EQ(store.Get(" Work "), "layout2|a");
    wxArrayString names;
    store.GetNames(names);
    EXPECT_NE(names.Index("Work"), wxNOT_FOUND);
    // Two built-in layouts and the saved one. Once "Work" is removed the count falls back to 2.
    EXPECT_EQ(store.GetCount(), 3);

    EXPECT_FALSE(store.Save("   ", "layout2|b"));
    EXPECT_FALSE(store.Save("Other", ""));
    EXPECT_TRUE(store.Remove(" Work"));
    EXPECT_EQ(store.Get("Work"), "");
    EXPECT_EQ(store.GetCount(), 2);
}

TEST_F(wxAuiLayoutStoreTest, NamesThatWouldLeaveTheSavedGroupAreRefused)
{
    // In a configuration path a slash separates groups and ".." is the parent group, so such names
    // would reach outside the saved layouts. The padded " .. " must fail as well, or trimming
    // would turn it into the parent path.
    for (const char* name : {"a/b", "/abs", "a\\b", ".", "..", " .. "}) {
        EXPECT_FALSE(store.Save(name, "layout2|x")) << name;
        EXPECT_FALSE(store.Remove(name)) << name;
        EXPECT_EQ(store.Get(name), "") << name;
    }
    EXPECT_TRUE(AllEntries().empty());
    wxArrayString names;
    store.GetNames(names);
    EXPECT_EQ(names.size(), 2u);
}

TEST_F(wxAuiLayoutStoreTest, SavedLayoutNamedLikeABuiltInWinsUntilRemoved)
{
    const wxString builtIn = wxAuiLayoutStore::DynamicGeometryName();
    EXPECT_EQ(store.Get(builtIn), wxAuiLayoutStore::DynamicGeometryLayout());
    // A built-in layout with no saved one over it cannot be removed, and its text is still
    // returned afterwards.
    EXPECT_FALSE(store.Remove(wxAuiLayoutStore::GeometryPublishingName()));
    EXPECT_EQ(store.Get(wxAuiLayoutStore::GeometryPublishingName()),
              wxAuiLayoutStore::GeometryPublishingLayout());

    ASSERT_TRUE(store.Save(builtIn, "layout2|mine"));
    EXPECT_EQ(store.Get(builtIn), "layout2|mine");
    wxArrayString names;
    store.GetNames(names);
    // The saved name comes first and does not hide the built-in of the same name, so that name is
    // listed twice: 1 saved + 2 built in = 3.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], builtIn);
    EXPECT_EQ(names[1], builtIn);
    EXPECT_EQ(names[2], wxAuiLayoutStore::GeometryPublishingName());

    EXPECT_TRUE(store.Remove(builtIn));
    EXPECT_EQ(store.Get(builtIn), wxAuiLayoutStore::DynamicGeometryLayout());
}

TEST_F(wxAuiLayoutStoreTest, CurrentLayoutRoundTripsAndEmptyIsRefused)
{
    EXPECT_EQ(store.GetCurrent(), "");
    EXPECT_FALSE(store.SetCurrent(""));
    EXPECT_TRUE(store.SetCurrent("layout2|now"));
    EXPECT_EQ(store.GetCurrent(), "layout2|now");
    config->SetPath("/Perspectives/Current");
    EXPECT_EQ(config->Read("Current", ""), "layout2|now");
}

TEST(wxAuiLayoutStoreBuiltIn, TextsHoldEveryPaneAndTheDockSizes)
{
    const wxString dynamic = wxAuiLayoutStore::DynamicGeometryLayout();
    EXPECT_TRUE(
        dynamic.StartsWith("layout2|name=Main Toolbar;caption=Main Toolbar;state=2106096;dir=1;layer=10;"
                           "row=0;pos=0;prop=100000;bestw=855;besth=34;minw=-1;minh=-1;maxw=-1;maxh=-1;"
                           "floatx=-1;floaty=-1;floatw=-1;floath=-1|name=FrameNotebook;caption=;"));
    EXPECT_TRUE(dynamic.EndsWith("|dock_size(1,10,0)=36|dock_size(5,0,0)=432|dock_size(2,0,0)=241|"));
    // Each part ends with a bar: the "layout2" head, nine panes and three dock sizes give 13. The
    // publishing text has ten panes and so 14.
    EXPECT_EQ(dynamic.Freq('|'), 1 + 9 + 3);
    const wxString publishing = wxAuiLayoutStore::GeometryPublishingLayout();
    EXPECT_NE(
        publishing.Find("name=Annotation Symbols;caption=Annotation Symbols;state=18876156;dir=2;layer=0;"
                        "row=0;pos=463;prop=100000;bestw=204;besth=34;minw=-1;minh=-1;maxw=-1;maxh=-1;"
                        "floatx=1038;floaty=584;floatw=212;floath=60|"),
        wxNOT_FOUND);
    EXPECT_TRUE(publishing.EndsWith("dock_size(2,0,0)=243|"));
    EXPECT_EQ(publishing.Freq('|'), 1 + 10 + 3);
}
