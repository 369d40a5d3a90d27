/*
 * Checks how a display property record finds its values and what it does when copied, resolved or
 * stored for a kind. A getter takes the record's own value if its presence bit is set, then the
 * shared default of the kind, then a fixed built-in. The shared defaults exist only after
 * InitDefaults, so the tests call it just where they need that middle step. Other tests cover
 * range checks, pens and brushes, the properties each kind offers, and the row names.
 */
#include "doc/items/vnDisplayProperties.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Each test starts and ends without default records; the screen is deep.
class DisplayProperties : public ::testing::Test
{
protected:
    // InitDefaults is left to the tests, but the probe is set here because it must be in place
    // before that call for the deep-screen colours.
    void SetUp() override
    {
        DestroyDefaultDisplayProperties();
        SetScreenDepthProbe([] { return 24; });
    }
    void TearDown() override
    {
        DestroyDefaultDisplayProperties();
        SetScreenDepthProbe(nullptr);
    }
};

// GetDashes hands out a pointer to the pen's own array and returns its length. The copy lets the
// result be compared after the pen is gone; a count of 0 gives an empty vector.
std::vector<wxDash> Dashes(const wxPen& pen)
{
    wxDash* dashes = nullptr;
    const int count = pen.GetDashes(&dashes);
    return std::vector<wxDash>(dashes, dashes + count);
}

} // namespace

TEST_F(DisplayProperties, EmptyRecordAnswersBuiltInsWithoutDefaultsAndKindDefaultsWithThem)
{
    const vnDisplayProperties empty;
    EXPECT_FALSE(empty.HasAnyProperty());
    EXPECT_EQ(empty.GetFillColour(0), wxColour(255, 255, 255));
    EXPECT_EQ(empty.GetLineEquationStyle(4), 1);
    EXPECT_EQ(empty.GetIntermediateVariableComplexity(16), 15);
    EXPECT_EQ(empty.GetDecimalDigits(4), 8);
    EXPECT_EQ(empty.GetTicCount(25), 1);
    EXPECT_TRUE(empty.GetHideSymbol(4));
    EXPECT_TRUE(empty.IsVisible(9));
    EXPECT_EQ(empty.GetTextFont(8).GetPointSize(), 10);
    EXPECT_EQ(empty.GetTextFont(8).GetFamily(), wxFONTFAMILY_SWISS);

    // The same empty record answers differently from here on, because defaults are looked up at
    // each call and not copied in when the record is made. Visibility of kind 9, for one, turns
    // from true to false.
    vnDisplayProperties::InitDefaults();
    EXPECT_EQ(empty.GetFillColour(0), wxColour(192, 192, 192));
    EXPECT_EQ(empty.GetLineEquationStyle(4), 0);
    EXPECT_EQ(empty.GetTicCount(25), 0);
    EXPECT_FALSE(empty.GetHideSymbol(4));
    EXPECT_FALSE(empty.IsVisible(9));
    EXPECT_EQ(empty.GetPointColour(0), wxColour(0, 0, 255));
    // The record's own value wins over the kind's default.
    vnDisplayProperties own;
    own.SetPointSize(7);
    EXPECT_EQ(own.GetPointSize(0), 7);
}

TEST_F(DisplayProperties, KindOutsideTheDefaultsResolvesToBuiltInsAndTouchesNothing)
{
    vnDisplayProperties::InitDefaults();
    // One kind below the range and two above it; none may index the shared table.
    for (int kind : {-1, 33, 1000}) {
        const vnDisplayProperties empty;
        EXPECT_EQ(empty.GetLineWidth(kind), 1) << kind;
        EXPECT_EQ(empty.GetFillColour(kind), wxColour(255, 255, 255)) << kind;
        vnDisplayProperties::SetDefaultLineWidth(9, kind); // nothing to set
        vnDisplayProperties resolved;
        resolved.SetLineWidth(4);
        // Resolve drops the record's own values before it fills in the kind's. For a kind without
        // defaults nothing is filled in, so the width 4 is lost and the record ends up empty.
        resolved.Resolve(kind);
        EXPECT_FALSE(resolved.HasAnyProperty()) << kind;
        const vnDisplayProperties copy(resolved, kind);
        EXPECT_FALSE(copy.HasAnyProperty()) << kind;
        copy.StoreAsDefaults(kind);
    }
    // Looks for the 9 in the valid kinds, where it would turn up if a bad kind had been mapped to
    // a neighbour.
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        EXPECT_NE(vnDisplayProperties().GetLineWidth(kind), 9) << kind;
}

TEST_F(DisplayProperties, TableStyleAndTouchBoardModeAreSeparateProperties)
{
    // Each setter must raise its own bit and leave the other alone; with a shared bit, setting a
    // table style would also switch on the board mode's presence.
    vnDisplayProperties table;
    table.SetTableStyle(TextStyle());
    EXPECT_TRUE(table.HasProperty(PropertyMask(kTableStyleId)));
    EXPECT_FALSE(table.HasProperty(PropertyMask(kTouchBoardModeId)));

    vnDisplayProperties touch;
    touch.SetTouchBoardMode(true);
    EXPECT_TRUE(touch.HasProperty(PropertyMask(kTouchBoardModeId)));
    EXPECT_FALSE(touch.HasProperty(PropertyMask(kTableStyleId)));
    EXPECT_TRUE(touch.GetTouchBoardMode(7));
}

TEST_F(DisplayProperties, RangeCheckedSettersDropRefusedValues)
{
    struct Case
    {
        vnDisplayPropertyId id;
        // Setter and getter are held as member pointers, so one loop can run the same check on
        // three properties. The getter's int is the kind.
        void (vnDisplayProperties::*set)(int);
        int (vnDisplayProperties::*get)(int) const;
        int value;
        bool accepted;
    };
    // The values sit on both sides of the limits: 100 passes and 101 fails for transparency, 359
    // passes and 360 fails for angles, 2 passes and 1 fails for the complexity.
    const Case cases[] = {
        {kTransparencyId, &vnDisplayProperties::SetTransparency, &vnDisplayProperties::GetTransparency, 101,
         false},
        {kTransparencyId, &vnDisplayProperties::SetTransparency, &vnDisplayProperties::GetTransparency, -1,
         false},
        {kTransparencyId, &vnDisplayProperties::SetTransparency, &vnDisplayProperties::GetTransparency, 100,
         true},
        {kAngleDegreesId, &vnDisplayProperties::SetAngleDegrees, &vnDisplayProperties::GetAngleDegrees, -359,
         true},
        {kAngleDegreesId, &vnDisplayProperties::SetAngleDegrees, &vnDisplayProperties::GetAngleDegrees, 359,
         true},
        {kAngleDegreesId, &vnDisplayProperties::SetAngleDegrees, &vnDisplayProperties::GetAngleDegrees, 360,
         false},
        {kAngleDegreesId, &vnDisplayProperties::SetAngleDegrees, &vnDisplayProperties::GetAngleDegrees, -360,
         false},
        {kIntermediateVariableComplexityId, &vnDisplayProperties::SetIntermediateVariableComplexity,
         &vnDisplayProperties::GetIntermediateVariableComplexity, 1, false},
        {kIntermediateVariableComplexityId, &vnDisplayProperties::SetIntermediateVariableComplexity,
         &vnDisplayProperties::GetIntermediateVariableComplexity, 2, true},
        {kIntermediateVariableComplexityId, &vnDisplayProperties::SetIntermediateVariableComplexity,
         &vnDisplayProperties::GetIntermediateVariableComplexity, 101, false},
    };
    for (const Case& c : cases) {
        // A new record for each case, so the presence bit can only come from this one call.
        vnDisplayProperties record;
        (record.*c.set)(c.value);
        EXPECT_EQ(record.HasProperty(PropertyMask(c.id)), c.accepted) << c.id << " " << c.value;
        // After a refusal the getter would answer a fallback, which says nothing about the setter,
        // so it is read only for accepted values.
        if (c.accepted) {
            EXPECT_EQ((record.*c.get)(0), c.value) << c.id;
        }
    }
    // A refused value leaves an earlier one in place.
    vnDisplayProperties record;
    record.SetTransparency(30);
    record.SetTransparency(150);
    EXPECT_EQ(record.GetTransparency(0), 30);
}

TEST_F(DisplayProperties, LineStyleIsKeptAsChosenWhileThePenDashes)
{
    vnDisplayProperties record;
    record.SetLineStyle(102);
    EXPECT_EQ(record.GetLineStyle(1), 102);
    // The pen cannot carry the number 102 itself; GetPen turns it into a user dash with its own
    // lengths, while GetLineStyle still returns the chosen number.
    const wxPen pen = record.GetPen(1);
    EXPECT_EQ(pen.GetStyle(), wxPENSTYLE_USER_DASH);
    EXPECT_EQ(Dashes(pen), (std::vector<wxDash>{18, 7}));

    struct Case
    {
        int style;
        std::vector<wxDash> dashes;
    };
    // Lengths alternate between drawn and blank: style 104 draws 10, skips 7, draws 3 and skips 7,
    // a long dash followed by a short one.
    const Case cases[] = {{101, {3, 3}}, {103, {10, 3}}, {104, {10, 7, 3, 7}}};
    for (const Case& c : cases) {
        vnDisplayProperties styled;
        styled.SetLineStyle(c.style);
        styled.SetLineColour(wxColour(1, 2, 3));
        styled.SetLineWidth(4);
        const wxPen dashed = styled.GetPen(1);
        EXPECT_EQ(dashed.GetStyle(), wxPENSTYLE_USER_DASH) << c.style;
        EXPECT_EQ(Dashes(dashed), c.dashes) << c.style;
        EXPECT_EQ(dashed.GetColour(), wxColour(1, 2, 3));
        EXPECT_EQ(dashed.GetWidth(), 4);
    }
    vnDisplayProperties solid;
    // Style 106 draws nothing, so it becomes a transparent pen and not a dashed one.
    solid.SetLineStyle(106);
    EXPECT_EQ(solid.GetPen(1).GetStyle(), wxPENSTYLE_TRANSPARENT);
}

TEST_F(DisplayProperties, BrushCarriesTheTransparencyAsAlpha)
{
    struct Case
    {
        int transparency;
        int alpha;
    };
    // Alpha runs against transparency: 40 leaves 60 percent of 255, which is 153.
    for (const Case& c : {Case{0, 255}, Case{40, 153}, Case{100, 0}}) {
        vnDisplayProperties record;
        record.SetFillColour(wxColour(10, 20, 30));
        record.SetFillStyle(112);
        record.SetTransparency(c.transparency);
        const wxBrush brush = record.GetBrush(2);
        EXPECT_EQ(brush.GetColour(), wxColour(10, 20, 30, static_cast<unsigned char>(c.alpha)))
            << c.transparency;
        EXPECT_EQ(brush.GetStyle(), wxBRUSHSTYLE_CROSSDIAG_HATCH);
        EXPECT_EQ(TransparencyToAlpha(c.transparency), c.alpha);
    }
    EXPECT_EQ(AlphaToTransparency(255), 0);
    EXPECT_EQ(AlphaToTransparency(153), 40);
    EXPECT_EQ(AlphaToTransparency(0), 100);
    // The rounding step matters: (255 - 128) * 100 / 255 is 49.8 and is cut to 49, whereas cutting
    // 128 * 100 / 255 to 50 first and subtracting it from 100 would give 50.
    EXPECT_EQ(AlphaToTransparency(128), 49); // 49.8 truncated
}

TEST_F(DisplayProperties, KindRestrictedCopyTakesTheKindsOwnMarkStyle)
{
    vnDisplayProperties record;
    record.SetTicCount(3);
    record.SetShowArrowheads(true);
    record.SetLineWidth(5);
    record.SetTransparency(20);
    record.SetPermanent(true);

    // The tic count and the arrowhead flag are not taken from the source record. Without defaults
    // they fall back to 1 and false, so neither the 3 nor the true set above shows up.
    const vnDisplayProperties withoutDefaults(record, 3);
    EXPECT_EQ(withoutDefaults.GetTicCount(3), 1);
    EXPECT_FALSE(withoutDefaults.GetShowArrowheads(3));

    vnDisplayProperties::InitDefaults();
    const vnDisplayProperties copy(record, 3);
    EXPECT_EQ(copy.GetTicCount(3), 0);
    EXPECT_TRUE(copy.GetShowArrowheads(3)); // kind 3's default, not the record's
    EXPECT_EQ(copy.GetLineWidth(3), 5);
    EXPECT_EQ(copy.GetTransparency(3), 0); // taken, but kind 3 does not offer it
    EXPECT_FALSE(copy.IsPermanent(3));
    // Only the kind's applicable properties count as present.
    for (int id = 0; id < kDisplayPropertyIdCount; ++id)
        EXPECT_EQ(copy.HasProperty(PropertyMask(vnDisplayPropertyId(id))),
                  GetApplicablePropertiesMask(3).test(static_cast<size_t>(id)))
            << id;
}

TEST_F(DisplayProperties, ResolveFillsFromTheKindAndKeepsTheMarkStyle)
{
    vnDisplayProperties::InitDefaults();
    vnDisplayProperties record;
    record.SetShowArrowheads(true);
    record.SetLineWidth(7);
    record.SetTicCount(4);
    // Resolve replaces the line width 7 by kind 1's default but lets the arrowhead flag through.
    // The tic count, though set before, no longer counts as present.
    record.Resolve(1);
    EXPECT_TRUE(record.HasProperty(PropertyMask(kShowArrowheadsId)));
    EXPECT_TRUE(record.GetShowArrowheads(1));
    EXPECT_EQ(record.GetLineWidth(1), 2); // the record's own width was cleared first
    EXPECT_FALSE(record.HasProperty(PropertyMask(kTicCountId)));
    EXPECT_EQ(record.HasProperty(PropertyMask(kPointColourId)), false);
}

TEST_F(DisplayProperties, StoreAsDefaultsWritesTheResolvedValuesButNotTheMarkStyle)
{
    vnDisplayProperties::InitDefaults();
    vnDisplayProperties record;
    record.SetLineColour(wxColour(1, 2, 3));
    record.SetTicCount(5);
    // Writes to the shared record of kind 18 alone; kind 19 keeps its black line. The tic count 5
    // stays behind in the record and the default remains 0.
    record.StoreAsDefaults(18);
    const vnDisplayProperties empty;
    EXPECT_EQ(empty.GetLineColour(18), wxColour(1, 2, 3));
    EXPECT_EQ(empty.GetTicCount(18), 0);
    EXPECT_EQ(empty.GetLineColour(19), wxColour(0, 0, 0));
}

TEST_F(DisplayProperties, ApplicableMasksFollowTheKindTable)
{
    // Kinds 17 and 24 are valid but offer no properties, while 33 and -1 lie outside the table and
    // get an empty mask too.
    for (int kind : {17, 24, 33, -1})
        EXPECT_TRUE(GetApplicablePropertiesMask(kind).none()) << kind;
    // Whole masks are compared, so a property added to or dropped from one of these kinds fails
    // here.
    EXPECT_EQ(GetApplicablePropertiesMask(0), PointGroup);
    EXPECT_EQ(GetApplicablePropertiesMask(1), LineGroup | ArrowGroup);
    EXPECT_EQ(GetApplicablePropertiesMask(16), MathGroup);
    EXPECT_EQ(GetApplicablePropertiesMask(30), PropertyMask(kPlotStyleId));
}

TEST_F(DisplayProperties, ClearPropertyFallsBackToTheDefault)
{
    vnDisplayProperties record;
    record.SetDecimalDigits(3);
    record.SetVisible(false);
    // Clearing removes the presence bit, and the getter then answers 8 again and not the 3.
    record.ClearProperty(kDecimalDigitsId);
    EXPECT_FALSE(record.HasProperty(PropertyMask(kDecimalDigitsId)));
    EXPECT_EQ(record.GetDecimalDigits(4), 8);
    // Visibility was set to false but still counts as a property: presence is tracked apart from
    // the value.
    EXPECT_TRUE(record.HasAnyProperty());
    record.ClearProperty(kVisibleId);
    EXPECT_FALSE(record.HasAnyProperty());
}

TEST_F(DisplayProperties, EveryPropertyIdGetsItsOwnRowName)
{
    // A set drops duplicates, so two ids that formatted to the same name would make it smaller
    // than the number of ids.
    std::set<wxString> names;
    for (int id = 0; id < kDisplayPropertyIdCount; ++id)
        names.insert(FormatStyleKeyIndexed(3, id));
    EXPECT_EQ(names.size(), static_cast<size_t>(kDisplayPropertyIdCount));
    // Kind and id are padded to two digits each, so kind 3 with id 31 gives 03.31.
    EXPECT_EQ(FormatStyleKeyIndexed(3, 31), "03.31");
    EXPECT_EQ(FormatStyleKeyIndexed(12, 5), "12.05");
    EXPECT_EQ(FormatStyleKeyIndexedSuffix(7, 38, "Name"), "07.38.Name");
    EXPECT_EQ(FormatTwoDigits(4), "04");
}

TEST_F(DisplayProperties, DiffersComparesTheResolvedValues)
{
    vnDisplayProperties::InitDefaults();
    vnDisplayProperties a;
    vnDisplayProperties b;
    b.SetLineEquationStyle(0); // equal to kind 4's default
    // b has a value and a has none, yet both resolve to 0 for kind 4. A difference in presence
    // alone is not reported.
    EXPECT_FALSE(a.LineEquationStyleDiffers(b));
    b.SetLineEquationStyle(1);
    EXPECT_TRUE(a.LineEquationStyleDiffers(b));
    a.SetTransparency(40); // kind 21's default
    // Here b is the record without a value; it takes 40 from kind 21 and so matches a until it
    // gets its own 10.
    EXPECT_FALSE(a.TransparencyDiffers(b));
    b.SetTransparency(10);
    EXPECT_TRUE(a.TransparencyDiffers(b));
}
