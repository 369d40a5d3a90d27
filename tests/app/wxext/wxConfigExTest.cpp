/*
 * Checks the configuration class: colours and fonts stored as plain entries, the installed global
 * instance, and the layering of a user's file over a machine-wide one. The fixture works on a
 * private file and in the group "/Test", so names without a leading slash land there. Installing a
 * configuration hands back the previous one, and each test restores the earlier state, on which
 * the test of first creation depends. Tests of files on disk first flush or destroy the
 * configuration, since entries may still be only in memory.
 */
#include "wxext/wxConfigEx.h"

#include "support/WxTestEnvironment.h"

#include <fstream>
#include <memory>

#include <wx/filename.h>

namespace {

// A configuration on a private file, installed for the test and uninstalled after.
class wxConfigExFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = std::make_unique<wxConfigEx>("Corvane", "Tamberlo Software", folder / "user.conf");
        previous = wxConfigEx::Set(config.get());
        config->SetPath("/Test");
    }
    void TearDown() override { wxConfigEx::Set(previous); }

    TempFolder folder;
    std::unique_ptr<wxConfigEx> config;
    wxConfigEx* previous = nullptr;
};

} // namespace

TEST_F(wxConfigExFile, ColourIsReadFromTheThreeLowBytesWithFullAlpha)
{
    struct Case
    {
        long stored;
        int red, green, blue;
    };
    // The second value differs from the first only in its top byte, 0x7F, which must be ignored
    // and not taken as alpha.
    const Case cases[] = {{0x123456, 0x12, 0x34, 0x56}, {0x7F123456, 0x12, 0x34, 0x56}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        config->Write("Colour", c.stored);
        // Starts with an alpha of 4, so the expected 255 shows that reading sets alpha as well.
        wxColour colour(1, 2, 3, 4);
        ASSERT_TRUE(config->ReadColour("Colour", &colour)) << c.stored;
        EXPECT_EQ(colour, wxColour(c.red, c.green, c.blue, 255)) << c.stored;
    }
}

TEST_F(wxConfigExFile, ColourIsWrittenAsRgbIntegerAndLosesAlpha)
{
    ASSERT_TRUE(config->WriteColour("Pen", wxColour(0x12, 0x34, 0x56, 128)));
    // The alpha of 128 is not stored, so reading the colour back gives 255.
    EXPECT_EQ(config->ReadLong("Pen", -1), 0x123456);
    wxColour back;
    ASSERT_TRUE(config->ReadColour("Pen", &back));
    EXPECT_EQ(back, wxColour(0x12, 0x34, 0x56, 255));
}

TEST_F(wxConfigExFile, MissingColourOrNoTargetLeavesColourUnchanged)
{
    wxColour colour(1, 2, 3);
    EXPECT_FALSE(config->ReadColour("Nothing", &colour));
    EXPECT_EQ(colour, wxColour(1, 2, 3));
    config->Write("Colour", 5L);
    // The entry exists here, so the failure comes from the null target alone.
    EXPECT_FALSE(config->ReadColour("Colour", nullptr));
}

TEST_F(wxConfigExFile, FontRoundTripsThroughItsSevenEntries)
{
    wxFont font(wxFontInfo(13).Family(wxFONTFAMILY_SWISS).Italic().Bold().Underlined().FaceName("Sans"));
    ASSERT_TRUE(config->WriteFont("Label", font));
    for (const char* suffix :
         {".PointSize", ".Family", ".Style", ".Weight", ".FaceName", ".Underlined", ".Encoding"})
        EXPECT_TRUE(config->HasEntry(wxString("Label") + suffix)) << suffix;
    EXPECT_EQ(config->ReadLong("Label.PointSize", 0), 13);
    EXPECT_EQ(config->ReadLong("Label.Weight", 0), long(wxFONTWEIGHT_BOLD));

    // Starts with another size and without the styles, so what matches below was read from the
    // entries.
    wxFont back(wxFontInfo(8));
    ASSERT_TRUE(config->ReadFont("Label", &back));
    EXPECT_EQ(back.GetPointSize(), 13);
    EXPECT_EQ(back.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(back.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(back.GetUnderlined());
}

TEST_F(wxConfigExFile, FontMissingWeightStopsAfterStyleWithEarlierFieldsApplied)
{
    config->Write("F.PointSize", 17L);
    config->Write("F.Family", long(wxFONTFAMILY_MODERN));
    config->Write("F.Style", long(wxFONTSTYLE_ITALIC));
    // Stored but never reached, because reading stops at the missing weight.
    config->Write("F.Underlined", true); // after the missing entry: must not be applied
    wxFont font(wxFontInfo(9));
    // Fields are applied one by one, so a failed read leaves the font partly changed: the size
    // went from 9 to 17 and the style to italic, while the weight is the old one. A caller that
    // needs all or nothing should read into a copy.
    EXPECT_FALSE(config->ReadFont("F", &font));
    EXPECT_EQ(font.GetPointSize(), 17);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_FALSE(font.GetUnderlined());
    EXPECT_FALSE(config->ReadFont("F", nullptr));
}

TEST_F(wxConfigExFile, InstallingSetsTheToolkitGlobalAndReturnsThePrevious)
{
    EXPECT_EQ(wxConfigEx::Get(false), config.get());
    EXPECT_EQ(wxConfigBase::Get(false), config.get());
    wxConfigEx other("Other", "Vendor", folder / "other.conf");
    EXPECT_EQ(wxConfigEx::Set(&other), config.get());
    EXPECT_EQ(wxConfigBase::Get(false), &other);
    // Puts the fixture's configuration back before the local one goes out of scope, or the global
    // pointer would outlive its object.
    EXPECT_EQ(wxConfigEx::Set(config.get()), &other);
}

TEST(wxConfigEx, MachineWideFileFillsEntriesTheUserLacks)
{
    TempFolder folder;
    std::ofstream(folder / "machine.conf") << "[Settings]\nShared=7\nOwn=1\n";
    {
        // Lives in its own block because its destructor writes the user's file, which is opened
        // again below.
        wxConfigEx config("Corvane", "Tamberlo Software", folder / "user.conf", folder / "machine.conf",
                          wxCONFIG_USE_GLOBAL_FILE);
        // "Own" is in both files, and the user's 2 hides the machine's 1. "Shared" is only in the
        // machine's file, so its 7 shows through.
        config.Write("/Settings/Own", 2L);
        EXPECT_EQ(config.ReadLong("/Settings/Shared", 0), 7);
        EXPECT_EQ(config.ReadLong("/Settings/Own", 0), 2);
    }
    // The user's entries are kept in the user's file, which is written even
    // though only the machine-wide style bit was given.
    wxConfigEx reread("Corvane", "Tamberlo Software", folder / "user.conf");
    EXPECT_EQ(reread.ReadLong("/Settings/Own", 0), 2);
    // Values seen through the machine-wide file are not copied into the user's.
    EXPECT_FALSE(reread.HasEntry("/Settings/Shared"));
}

TEST(wxConfigEx, GetCreatesOnceInTheUsersConfigurationFolder)
{
    // Passing false only looks and creates nothing. This holds only if every test before it has
    // uninstalled its configuration.
    ASSERT_EQ(wxConfigEx::Get(false), nullptr);
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);

    // The names must be set before Get(true), because the folder and the file name are taken from
    // them.
    wxTheApp->SetAppName("CorvaneProbe");
    wxTheApp->SetVendorName("Probe Vendor");
    wxConfigEx* created = wxConfigEx::Get(true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(wxConfigEx::Get(true), created);
    EXPECT_EQ(wxConfigBase::Get(false), created);

    created->Write("/Key", 1L);
    created->Flush();
    // HOME and XDG_CONFIG_HOME point into the test's own folder.
    EXPECT_TRUE(wxFileExists(wxConfigEx::UserConfigFolder() + "/Probe Vendor/CorvaneProbe.conf"));
    EXPECT_TRUE(wxConfigEx::UserConfigFolder().StartsWith(wxGetenv("HOME")));
    // Set hands back the created object, and deleting it is then up to the caller. Later tests
    // again find nothing installed.
    delete wxConfigEx::Set(nullptr);
}
