/*
 * Exercises the trip of the default display properties between memory and a configuration file:
 * loading over the built-in table, refusing bad values, and saving only what differs from the
 * built-ins. The default records are shared by the whole program, one for each display kind, and a
 * kind's entries sit in a group such as /DP_03. An empty vnDisplayProperties has no values of its
 * own, so its getters reveal what the shared record holds. Tests that go through the disk flush
 * the configuration, open a new one on the same file and rebuild the records before loading, or
 * they would see leftovers from memory.
 */
#include "doc/items/vnDisplayProperties.h"
#include "wxext/wxConfigEx.h"

#include "support/WxTestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Built-in defaults on a deep screen, and a configuration on a private file.
class DefaultDisplayProperties : public ::testing::Test
{
protected:
    // The probe must be in place before InitDefaults, because the built-in colours are chosen by
    // the screen depth at that moment. Destroying first makes sure the table is built from nothing
    // and not kept from an earlier test.
    void SetUp() override
    {
        DestroyDefaultDisplayProperties();
        SetScreenDepthProbe([] { return 24; });
        vnDisplayProperties::InitDefaults();
        config = MakeConfig();
    }
    // The records and the probe outlive the fixture object, so they are put back here to keep one
    // test's changes out of the next.
    void TearDown() override
    {
        DestroyDefaultDisplayProperties();
        SetScreenDepthProbe(nullptr);
    }

    // Each call opens a new object on the same user.conf, so it knows only what has reached the
    // file. In "config = MakeConfig()" the new object is built before the old one is destroyed,
    // which is why callers flush first.
    std::unique_ptr<wxConfigEx> MakeConfig() const
    {
        return std::make_unique<wxConfigEx>("Corvane", "Test", folder / "user.conf");
    }

    // Builds the defaults again from the built-ins and loads the configuration.
    void Reload()
    {
        DestroyDefaultDisplayProperties();
        vnDisplayProperties::InitDefaults();
        LoadDefaultDisplayProperties(config.get());
    }

    // Declared before config and so destroyed after it: the configuration is closed while its
    // folder still exists.
    TempFolder folder;
    std::unique_ptr<wxConfigEx> config;
};

// Counts the entries directly in the kind's group, without subgroups; %02d turns kind 3 into
// /DP_03. The call moves the configuration's current path, so a caller that goes on with relative
// keys must set its own path again.
size_t EntryCount(wxConfigEx& config, int kind)
{
    config.SetPath(wxString::Format("/DP_%02d", kind));
    return config.GetNumberOfEntries(false);
}

// Every property the configuration keeps, resolved for the kind.
void ExpectSameStoredProperties(const vnDisplayProperties& a, const vnDisplayProperties& b, int kind)
{
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    // The getters are compared and not the presence bits, so a value set in one record and
    // inherited in the other counts as equal. Axis units are left out because the configuration
    // does not keep them.
    EXPECT_EQ(a.GetFillColour(kind), b.GetFillColour(kind));
    EXPECT_EQ(a.GetFillStyle(kind), b.GetFillStyle(kind));
    EXPECT_EQ(a.GetLineColour(kind), b.GetLineColour(kind));
    EXPECT_EQ(a.GetLineStyle(kind), b.GetLineStyle(kind));
    EXPECT_EQ(a.GetLineWidth(kind), b.GetLineWidth(kind));
    EXPECT_EQ(a.GetArrowPlacement(kind), b.GetArrowPlacement(kind));
    EXPECT_EQ(a.GetArrowhead(kind), b.GetArrowhead(kind));
    EXPECT_EQ(a.GetShowArrowheads(kind), b.GetShowArrowheads(kind));
    EXPECT_EQ(a.GetPointColour(kind), b.GetPointColour(kind));
    EXPECT_EQ(a.GetPointSize(kind), b.GetPointSize(kind));
    EXPECT_EQ(a.GetTextColour(kind), b.GetTextColour(kind));
    EXPECT_EQ(a.GetTextFont(kind), b.GetTextFont(kind));
    EXPECT_EQ(a.IsVisible(kind), b.IsVisible(kind));
    EXPECT_EQ(a.GetAxisSubdivisions(kind), b.GetAxisSubdivisions(kind));
    EXPECT_EQ(a.IsAngleModeDegrees(kind), b.IsAngleModeDegrees(kind));
    EXPECT_EQ(a.GetLineEquationStyle(kind), b.GetLineEquationStyle(kind));
    EXPECT_EQ(a.IsPinned(kind), b.IsPinned(kind));
    EXPECT_EQ(a.GetIntermediateVariableComplexity(kind), b.GetIntermediateVariableComplexity(kind));
    EXPECT_EQ(a.GetDecimalDigits(kind), b.GetDecimalDigits(kind));
    EXPECT_EQ(a.GetAngleDegrees(kind), b.GetAngleDegrees(kind));
    EXPECT_EQ(a.GetTransparency(kind), b.GetTransparency(kind));
    EXPECT_EQ(a.GetHideDuringDrag(kind), b.GetHideDuringDrag(kind));
    EXPECT_EQ(a.GetTouchBoardMode(kind), b.GetTouchBoardMode(kind));
    EXPECT_EQ(a.GetTicCount(kind), b.GetTicCount(kind));
    EXPECT_EQ(a.GetHideSymbol(kind), b.GetHideSymbol(kind));
    EXPECT_EQ(a.GetAngleCongruenceStyle(kind), b.GetAngleCongruenceStyle(kind));
    // The styles are compared field by field so that a failure points to the field; only the list
    // of curves is compared as one value.
    const PlotStyle plotA = a.GetPlotStyle(kind);
    const PlotStyle plotB = b.GetPlotStyle(kind);
    EXPECT_EQ(plotA.axesColour, plotB.axesColour);
    EXPECT_EQ(plotA.axesPenStyle, plotB.axesPenStyle);
    EXPECT_EQ(plotA.axesWidth, plotB.axesWidth);
    EXPECT_EQ(plotA.axesFontColour, plotB.axesFontColour);
    EXPECT_EQ(plotA.axesFont, plotB.axesFont);
    EXPECT_TRUE(plotA.curves == plotB.curves);
    const TextStyle tableA = a.GetTableStyle(kind);
    const TextStyle tableB = b.GetTableStyle(kind);
    EXPECT_EQ(tableA.fontColour, tableB.fontColour);
    EXPECT_EQ(tableA.font, tableB.font);
    EXPECT_EQ(tableA.horizontalAlignment, tableB.horizontalAlignment);
    EXPECT_EQ(tableA.verticalAlignment, tableB.verticalAlignment);
    EXPECT_EQ(tableA.showRowLabels, tableB.showRowLabels);
}

} // namespace

TEST_F(DefaultDisplayProperties, EmptyConfigurationKeepsTheBuiltInTable)
{
    LoadDefaultDisplayProperties(config.get());
    // With nothing set on the item, every getter below falls through to the shared record of the
    // kind it is given.
    const vnDisplayProperties item;
    EXPECT_EQ(item.GetPointColour(0), wxColour(0, 0, 255));
    EXPECT_EQ(item.GetPointSize(0), 3);
    EXPECT_EQ(item.GetFillStyle(2), 112);
    EXPECT_EQ(item.GetTransparency(2), 40);
    EXPECT_EQ(item.GetLineColour(3), wxColour(130, 130, 255));
    EXPECT_EQ(item.GetLineStyle(10), 101);
    EXPECT_EQ(item.GetAxisSubdivisions(10), 999);
    EXPECT_TRUE(item.IsPinned(22));
    EXPECT_EQ(item.GetLineWidth(29), 2);
    EXPECT_EQ(item.GetFillStyle(29), 106);
    // Permanent is never a default; kind 17 keeps step one's values.
    EXPECT_FALSE(GetDefaultDisplayProperties(5)->HasProperty(PropertyMask(kPermanentId)));
    EXPECT_EQ(item.GetFillColour(17), wxColour(192, 192, 192));
}

TEST_F(DefaultDisplayProperties, ShallowScreensGetTheBasicColours)
{
    // SetUp has already built the deep-screen table, and changing the probe does not alter records
    // that exist. They are dropped and built again, after which kind 3's line colour is (0, 0,
    // 255) where the deep screen gives (130, 130, 255).
    SetScreenDepthProbe([] { return 8; });
    DestroyDefaultDisplayProperties();
    vnDisplayProperties::InitDefaults();
    const vnDisplayProperties item;
    EXPECT_EQ(item.GetLineColour(3), wxColour(0, 0, 255));
    EXPECT_EQ(item.GetLineColour(4), wxColour(0, 0, 0));
    EXPECT_EQ(item.GetLineColour(13), wxColour(255, 0, 0));
    EXPECT_EQ(item.GetFillColour(20), wxColour(0, 255, 0));
    EXPECT_EQ(item.GetLineColour(24), wxColour(0, 255, 0));
}

TEST_F(DefaultDisplayProperties, StyleWithoutSizeKeyCarriesTheWidth)
{
    config->SetPath("/DP_03");
    // Without a Line.Size key the number holds both values: 0x2065 has 0x065 = 101 in its low
    // digits, the style, and 2 in its top hex digit, the width.
    config->Write("Line.Style", 0x2065L);
    LoadDefaultDisplayProperties(config.get());
    EXPECT_EQ(vnDisplayProperties().GetLineStyle(3), 101);
    EXPECT_EQ(vnDisplayProperties().GetLineWidth(3), 2);

    // With a size key the style is taken whole.
    config->SetPath("/DP_04");
    config->Write("Line.Style", 103L);
    config->Write("Line.Size", 4L);
    LoadDefaultDisplayProperties(config.get());
    EXPECT_EQ(vnDisplayProperties().GetLineStyle(4), 103);
    EXPECT_EQ(vnDisplayProperties().GetLineWidth(4), 4);
}

TEST_F(DefaultDisplayProperties, RefusedOrUnreadableValuesKeepTheBuiltIns)
{
    config->SetPath("/DP_02");
    // The three numbers are readable but out of range: transparency stops at 100, angles must stay
    // within -359 to 359, and the complexity starts at 2.
    config->Write("Transparency", 150L);
    config->Write("AngleDegrees", 720L);
    config->Write("IntVarComplexity", 1L);
    // The next four are text where a number is needed. "3x" is refused as a whole; its leading 3
    // is not taken, so the point size stays 1.
    config->Write("DecimalDigits", "many");
    config->Write("Point.Size", "3x");
    config->Write("Fill.Color", "red");
    config->Write("Visible", "yes");
    // A complete, valid font is written first and one of its entries is then spoiled. The order
    // matters, since WriteFont would overwrite the bad weight if it came second.
    config->WriteFont("Text.Font", wxFont(wxFontInfo(20).Family(wxFONTFAMILY_ROMAN)));
    config->Write("Text.Font.Weight", 12345L); // a weight the toolkit refuses
    // The two literals join into "TableDisplayPropertiesText.Font"; the prefix runs straight into
    // the key with no dot between them. The negative point size written next spoils this font in
    // the same way.
    config->WriteFont("TableDisplayProperties"
                      "Text.Font",
                      wxFont(wxFontInfo(20)));
    config->Write("TableDisplayProperties"
                  "Text.Font.PointSize",
                  -4L);
    LoadDefaultDisplayProperties(config.get());
    const vnDisplayProperties item;
    EXPECT_EQ(item.GetTransparency(2), 40);
    EXPECT_EQ(item.GetAngleDegrees(2), 0);
    EXPECT_EQ(item.GetIntermediateVariableComplexity(2), 15);
    EXPECT_EQ(item.GetDecimalDigits(2), 8);
    EXPECT_EQ(item.GetPointSize(2), 1);
    EXPECT_EQ(item.GetFillColour(2), wxColour(192, 192, 192));
    EXPECT_TRUE(item.IsVisible(2));
    // A font is taken or refused as a unit. Both fonts in the file ask for 20 points, and one bad
    // entry in each is enough to keep the built-in 10.
    EXPECT_EQ(item.GetTextFont(2).GetPointSize(), 10);
    EXPECT_EQ(item.GetTableStyle(2).GetFont().GetPointSize(), 10);
}

TEST_F(DefaultDisplayProperties, RefusedValuesSetNoPresenceBit)
{
    // With the built-in records gone, a presence bit found after loading can only have been set by
    // the loader.
    DestroyDefaultDisplayProperties(); // the loader creates empty records
    config->SetPath("/DP_05");
    config->Write("Transparency", -3L);
    config->Write("AngleDegrees", "x");
    LoadDefaultDisplayProperties(config.get());
    const vnDisplayProperties* defaults = GetDefaultDisplayProperties(5);
    // Stops the test here if the loader made no record, since the next lines go through the
    // pointer.
    ASSERT_NE(defaults, nullptr);
    EXPECT_FALSE(defaults->HasProperty(PropertyMask(kTransparencyId)));
    EXPECT_FALSE(defaults->HasProperty(PropertyMask(kAngleDegreesId)));
    // With no bit set, the getter answers its own fallback, 0, and not the refused -3.
    EXPECT_EQ(vnDisplayProperties().GetTransparency(5), 0);
}

TEST_F(DefaultDisplayProperties, MissingOrUnreadableFileLeavesTheBuiltIns)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // configuration opens it. It mixes an unclosed group header, control characters, a key without
    // a value and stray brackets.
    std::ofstream(folder / "broken.conf") << "[DP_00\n\x01\x02garbage\nPoint.Size\n[[[\n";
    // A folder that bears the configuration's name exists but cannot be read as a file, which is a
    // different failure from a missing one.
    std::filesystem::create_directory(folder.Path() / "folder.conf");
    for (const char* name : {"missing.conf", "broken.conf", "folder.conf"}) {
        // Mutes the toolkit's log messages until the end of the loop body, since failing to open
        // or parse these files is expected.
        wxLogNull quiet;
        wxConfigEx other("Corvane", "Test", folder / name);
        LoadDefaultDisplayProperties(&other);
        EXPECT_EQ(vnDisplayProperties().GetPointSize(0), 3) << name;
        EXPECT_EQ(vnDisplayProperties().GetFillStyle(2), 112) << name;
    }
}

TEST_F(DefaultDisplayProperties, CurveWithoutColourKeyKeepsItsDefaultStyle)
{
    config->SetPath("/DP_30");
    // Curve 4 gets a style and a size but no colour, and curve 5 gets all three. The loader takes
    // a curve only when its colour key is there, so the 101 and the 5 written for curve 4 have no
    // effect.
    config->Write("PlotDisplayProperties.04.Style", 101L);
    config->Write("PlotDisplayProperties.04.Size", 5L);
    config->Write("PlotDisplayProperties.05.Style", 103L);
    config->Write("PlotDisplayProperties.05.Size", 6L);
    config->WriteColour("PlotDisplayProperties.05.Color", wxColour(1, 2, 3));
    LoadDefaultDisplayProperties(config.get());
    const PlotStyle style = vnDisplayProperties().GetPlotStyle(30);
    // A newly made PlotStyle supplies the expected values for curve 4, so the test does not repeat
    // the default curve table.
    const PlotStyle fresh;
    EXPECT_EQ(style.GetCurvePenStyle(4), fresh.GetCurvePenStyle(4));
    EXPECT_EQ(style.GetCurveWidth(4), fresh.GetCurveWidth(4));
    EXPECT_EQ(style.GetCurveColour(4), fresh.GetCurveColour(4));
    EXPECT_EQ(style.GetCurvePenStyle(5), 103);
    EXPECT_EQ(style.GetCurveWidth(5), 6);
    EXPECT_EQ(style.GetCurveColour(5), wxColour(1, 2, 3));
}

TEST_F(DefaultDisplayProperties, SavingStoresOnlyTheUnitsThatDifferFromTheBuiltIns)
{
    // Nothing has been changed yet, so no kind gets a group. The format version is still written.
    SaveDefaultDisplayProperties(config.get());
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        EXPECT_FALSE(config->HasGroup(wxString::Format("/DP_%02d", kind))) << kind;
    EXPECT_EQ(config->ReadLong("/ConfigVersion", 0), kConfigFormatVersion);

    // A width alone is stored with the style read with it; a curve's width
    // with the curve's style and colour; a font whole.
    vnDisplayProperties::SetDefaultLineWidth(3, 6);
    // Only the width of curve 2 becomes 5; its colour and style are passed back as they were. All
    // three keys are expected in the file even so.
    PlotStyle plot;
    plot.SetCurveStyle(2, plot.GetCurveColour(2), 5, plot.GetCurvePenStyle(2));
    vnDisplayProperties::SetDefaultPlotStyle(plot, 30);
    vnDisplayProperties::SetDefaultTextFont(wxFont(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN)), 8);
    SaveDefaultDisplayProperties(config.get());

    struct Case
    {
        int kind;
        const char* key;
        bool stored;
    };
    // The companions are needed for reading back: a style without a size would be split into style
    // and width, and a curve without a colour would be skipped. The rows marked false check that a
    // change to one unit does not drag in its neighbours, such as the plot's own line or the table
    // font.
    const Case cases[] = {
        {6, "Line.Size", true},
        {6, "Line.Style", true},
        {6, "Fill.Color", false},
        {6, "Visible", false},
        {30, "PlotDisplayProperties.02.Size", true},
        {30, "PlotDisplayProperties.02.Style", true},
        {30, "PlotDisplayProperties.02.Color", true},
        {30, "PlotDisplayPropertiesLine.Size", false},
        {30, "Line.Size", false},
        {8, "Text.Font.PointSize", true},
        {8, "Text.Font.FaceName", true},
        {8, "Text.Font.Encoding", true},
        {8, "TableDisplayPropertiesText.Font.PointSize", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(config->HasEntry(wxString::Format("/DP_%02d/%s", c.kind, c.key)), c.stored)
            << c.kind << " " << c.key;
    EXPECT_FALSE(config->HasGroup("/DP_17"));
}

TEST_F(DefaultDisplayProperties, AValueSetBackToItsBuiltInLeavesNoEntryBehind)
{
    // The default setters take the value first and the kind last: size 9 for kind 0.
    vnDisplayProperties::SetDefaultPointSize(9, 0);
    SaveDefaultDisplayProperties(config.get());
    ASSERT_TRUE(config->HasEntry("/DP_00/Point.Size"));

    // 3 is the built-in size of kind 0. The second save goes to a configuration that still holds
    // the 9, so it has to delete the entry; merely not writing it would bring the 9 back at the
    // next load.
    vnDisplayProperties::SetDefaultPointSize(3, 0);
    SaveDefaultDisplayProperties(config.get());
    ASSERT_TRUE(config->Flush());
    EXPECT_FALSE(config->HasGroup("/DP_00"));
    // Opens the file afresh, so that the size read below comes from what was flushed and not from
    // the old object's memory.
    config = MakeConfig();
    Reload();
    EXPECT_EQ(vnDisplayProperties().GetPointSize(0), 3);
}

// A kind's group as builds that stored every entry wrote it: the built-in
// values of kind 3 on a deep screen, with the line colour and point size
// changed. Its three fonts are written by the test, as the machine gives them.
constexpr const char* kFullGroup = R"(ConfigVersion=2
[DP_03]
Fill.Color=12632256
Fill.Style=100
Line.Color=255
Line.Style=100
Line.Size=1
Arrowhead.Size=0
Arrowhead.Style=0
Arrowhead.Visible=1
Point.Color=0
Point.Size=7
Text.Color=8553215
Visible=1
Subdivisions=0
Angle.Mode=0
LineEquation.Style=0
Pinned=0
IntVarComplexity=15
DecimalDigits=8
AngleDegrees=0
Transparency=0
HideDuringDrag=0
SmartBoardMode=0
TicCount=0
HideSymbol=0
AngleCongruenceStyle=0
PlotDisplayPropertiesLine.Color=0
PlotDisplayPropertiesLine.Style=100
PlotDisplayPropertiesLine.Size=1
PlotDisplayPropertiesText.Color=0
PlotDisplayProperties.00.Style=100
PlotDisplayProperties.00.Size=2
PlotDisplayProperties.00.Color=0
PlotDisplayProperties.01.Style=100
PlotDisplayProperties.01.Size=2
PlotDisplayProperties.01.Color=255
PlotDisplayProperties.02.Style=100
PlotDisplayProperties.02.Size=2
PlotDisplayProperties.02.Color=65280
PlotDisplayProperties.03.Style=100
PlotDisplayProperties.03.Size=2
PlotDisplayProperties.03.Color=16711680
PlotDisplayProperties.04.Style=100
PlotDisplayProperties.04.Size=2
PlotDisplayProperties.04.Color=12632256
PlotDisplayProperties.05.Style=100
PlotDisplayProperties.05.Size=2
PlotDisplayProperties.05.Color=65535
PlotDisplayProperties.06.Style=100
PlotDisplayProperties.06.Size=2
PlotDisplayProperties.06.Color=11397866
PlotDisplayProperties.07.Style=100
PlotDisplayProperties.07.Size=2
PlotDisplayProperties.07.Color=3329074
PlotDisplayProperties.08.Style=100
PlotDisplayProperties.08.Size=2
PlotDisplayProperties.08.Color=13382194
PlotDisplayProperties.09.Style=100
PlotDisplayProperties.09.Size=2
PlotDisplayProperties.09.Color=16776960
TableDisplayPropertiesText.Color=0
TableDisplayProperties.Horz=512
TableDisplayProperties.Vert=2304
TableDisplayProperties.ShowLabel=1
)";

TEST_F(DefaultDisplayProperties, AConfigurationHoldingEveryEntryReadsAsBeforeAndShrinksWhenSaved)
{
    // Closes the configuration before the file is written behind its back, so the old object can
    // neither keep stale entries nor write over the new text.
    config.reset();
    std::ofstream(folder / "user.conf") << kFullGroup;
    config = MakeConfig();
    // Refers to the live shared record and is no copy. It is read here before the setters below
    // change that record, and it must not be used after Reload, which destroys it.
    const vnDisplayProperties& builtIn = *GetDefaultDisplayProperties(3);
    config->SetPath("/DP_03");
    config->WriteFont("Text.Font", builtIn.GetTextFont(3));
    config->WriteFont("PlotDisplayPropertiesText.Font", builtIn.GetPlotStyle(3).GetAxesFont());
    config->WriteFont("TableDisplayPropertiesText.Font", builtIn.GetTableStyle(3).GetFont());
    ASSERT_TRUE(config->Flush());
    // The text above supplies 63 entries for the group, and each of the three fonts adds 7: 63 +
    // 21 = 84.
    EXPECT_EQ(EntryCount(*config, 3), 84u);
    // What the file means: the built-ins with its two changes.
    vnDisplayProperties::SetDefaultLineColour(wxColour(0, 0, 255), 3);
    // Line.Color=255 is 0x0000FF with blue in the lowest byte, hence (0, 0, 255) above;
    // Point.Size=7 is the second change.
    vnDisplayProperties::SetDefaultPointSize(7, 3);
    // A copy, because both calls to Reload below destroy the shared records.
    const vnDisplayProperties meant = *GetDefaultDisplayProperties(3);

    config = MakeConfig();
    Reload();
    ExpectSameStoredProperties(meant, *GetDefaultDisplayProperties(3), 3);

    // Each entry equal to its built-in is removed from the file here, although this test did not
    // write them through the save function.
    SaveDefaultDisplayProperties(config.get());
    ASSERT_TRUE(config->Flush());
    config->SetPath("/DP_03");
    EXPECT_TRUE(config->HasEntry("Line.Color"));
    EXPECT_TRUE(config->HasEntry("Point.Size"));
    for (const char* gone : {"Fill.Color", "Visible", "Text.Font.PointSize", "PlotDisplayProperties.05.Color",
                             "TableDisplayProperties.Horz"})
        EXPECT_FALSE(config->HasEntry(gone)) << gone;
    // Two changed values leave only their own small units behind. The limit is loose on purpose of
    // the grouping: a changed value may bring the entries that are read with it.
    EXPECT_LT(EntryCount(*config, 3), 12u);

    // The shrunken file must mean the same as the full one, with the removed values now coming
    // from the built-in table.
    config = MakeConfig();
    Reload();
    ExpectSameStoredProperties(meant, *GetDefaultDisplayProperties(3), 3);
}

TEST_F(DefaultDisplayProperties, SaveThenLoadReproducesTheStoredProperties)
{
    // Change something of every stored kind of value in a few kinds.
    vnDisplayProperties::SetDefaultFillColour(wxColour(1, 2, 3), 6);
    // Style and width of the same kind are both changed, so the pair must come back as two values
    // and not as one packed number.
    vnDisplayProperties::SetDefaultLineStyle(104, 6);
    vnDisplayProperties::SetDefaultLineWidth(3, 6);
    vnDisplayProperties::SetDefaultTextFont(
        wxFont(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).Bold().Underlined()), 8);
    vnDisplayProperties::SetDefaultVisible(false, 8);
    vnDisplayProperties::SetDefaultTransparency(55, 21);
    vnDisplayProperties::SetDefaultTouchBoardMode(true, 7);
    vnDisplayProperties::SetDefaultTicCount(3, 25);
    vnDisplayProperties::SetDefaultHideSymbol(true, 4);
    vnDisplayProperties::SetDefaultAngleModeDegrees(1, 16);
    vnDisplayProperties::SetDefaultIntermediateVariableComplexity(40, 16);
    PlotStyle plot;
    plot.SetCurveStyle(2, wxColour(9, 8, 7), 5, 102);
    plot.axesWidth = 3;
    vnDisplayProperties::SetDefaultPlotStyle(plot, 30);
    TextStyle table;
    table.showRowLabels = false;
    table.horizontalAlignment = 0;
    table.fontColour = wxColour(4, 5, 6);
    vnDisplayProperties::SetDefaultTableStyle(table, 31);
    vnDisplayProperties::SetDefaultAxisUnits(2, 11); // not stored

    // Holds copies, since Reload destroys the shared records before the comparison.
    std::array<vnDisplayProperties, kDisplayKindCount> before;
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        before[static_cast<size_t>(kind)] = *GetDefaultDisplayProperties(kind);
    SaveDefaultDisplayProperties(config.get());
    ASSERT_TRUE(config->Flush());

    config = MakeConfig(); // read back from the file
    Reload();
    // Kinds that were not touched are compared too; they have no group in the file and must come
    // back from the built-ins.
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        ExpectSameStoredProperties(before[static_cast<size_t>(kind)], *GetDefaultDisplayProperties(kind),
                                   kind);
    // The 2 set above was never written, so rebuilding the records brings back 0.
    EXPECT_EQ(vnDisplayProperties().GetAxisUnits(11), 0);
}

TEST_F(DefaultDisplayProperties, NoRecordsNoSavingAndNoDefaultSetting)
{
    DestroyDefaultDisplayProperties();
    // With no records there is nothing to compare with the built-ins, and the save leaves the
    // group empty.
    SaveDefaultDisplayProperties(config.get());
    EXPECT_EQ(EntryCount(*config, 0), 0u);
    // Unlike the loader, a default setter does not create missing records, so the 9 is dropped.
    // The 1 read back is the getter's fallback without records; kind 0's built-in size would be 3.
    vnDisplayProperties::SetDefaultPointSize(9, 0);
    EXPECT_EQ(vnDisplayProperties().GetPointSize(0), 1);
}

TEST_F(DefaultDisplayProperties, ProgramConfigurationIsUsedWhenNoneIsGiven)
{
    // Set returns the configuration that was in use. It is put back right after the load, before
    // the check, because the program would otherwise keep a pointer to an object that dies with
    // the fixture.
    wxConfigEx* previous = wxConfigEx::Set(config.get());
    config->SetPath("/DP_00");
    config->Write("Point.Size", 6L);
    LoadDefaultDisplayProperties();
    wxConfigEx::Set(previous);
    EXPECT_EQ(vnDisplayProperties().GetPointSize(0), 6);
}
