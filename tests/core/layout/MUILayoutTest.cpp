// Measuring, positioning and drawing of formula layouts against a display
// system with fixed metrics (see RecordingMathDisplay.h for the numbers).
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "RecordingMathDisplay.h"
#include "layout/MUIAbs.h"
#include "layout/MUIArray.h"
#include "layout/MUIDivide.h"
#include "layout/MUIIntegration.h"
#include "layout/MUILinearObject.h"
#include "layout/MUIParentheses.h"
#include "layout/MUIPiecewise.h"
#include "layout/MUISqrt.h"
#include "layout/MUIString.h"
#include "layout/MUISubscript.h"
#include "layout/MUISummation.h"
#include "layout/MUISuperscript.h"

namespace {

using Calls = std::vector<std::string>;

MUIObjectRef TextRun(const wchar_t* text)
{
    return MUIString::CreateFromText(text);
}

// a over bcd: 30 x 27, axis 13 at level 0.
MUIObjectRef Fraction()
{
    return MUIObjectRef(new MUIDivide(TextRun(L"a"), TextRun(L"bcd")));
}

struct BoxValues
{
    int offsetX, offsetY, width, height, axis;
};

void ExpectBox(const MUIObjectRef& obj, BoxValues expected, const char* what)
{
    const MUIBox& box = obj->GetBox();
    EXPECT_EQ(box.offsetX, expected.offsetX) << what;
    EXPECT_EQ(box.offsetY, expected.offsetY) << what;
    EXPECT_EQ(box.width, expected.width) << what;
    EXPECT_EQ(box.height, expected.height) << what;
    EXPECT_EQ(box.axis, expected.axis) << what;
}

class MUILayout : public ::testing::Test
{
protected:
    void SetUp() override { MathDisplaySystem::SetCurrent(&display); }
    void TearDown() override { MathDisplaySystem::SetCurrent(nullptr); }

    Calls LayOutAndDraw(const MUIObjectRef& root, int x, int y)
    {
        display.calls.clear();
        root->Layout(0);
        root->Draw(0, x, y);
        return display.calls;
    }

    RecordingMathDisplay display;
};

} // namespace

TEST_F(MUILayout, EmptyRunTakesThePlaceholderSizeAndDrawsIt)
{
    MUIObjectRef empty = TextRun(L"");
    empty->Layout(1);
    ExpectBox(empty, {0, 0, 6, 9, 4}, "level 1");

    EXPECT_EQ(LayOutAndDraw(empty, 5, 7), Calls{"placeholder (5,7) 8x12"});
    ExpectBox(empty, {0, 0, 8, 12, 6}, "level 0");
}

TEST_F(MUILayout, FractionCentresTheNarrowerPartAndDrawsTheBarOnItsAxis)
{
    MUIObjectRef frac = Fraction();
    const Calls calls = LayOutAndDraw(frac, 100, 50);

    auto* divide = static_cast<MUIDivide*>(frac.Get());
    // Numerator: half the width difference plus the side gap; denominator:
    // the side gap alone, below the numerator and the gap.
    ExpectBox(divide->GetNumerator(), {8 + 3, 0, 8, 12, 6}, "numerator");
    ExpectBox(divide->GetDenominator(), {3, 15, 24, 12, 6}, "denominator");
    // Axis: numerator height plus half the gap; height: both parts plus gap.
    ExpectBox(frac, {0, 0, 30, 27, 13}, "fraction");
    EXPECT_EQ(calls, (Calls{"text a L0 (111,50)", "text bcd L0 (103,65)", "bar L0 100..130 y63"}));
}

TEST_F(MUILayout, RowLinesChildrenUpOnTheTallestChildsAxis)
{
    MUIObjectRef row(new MUILinearObject(TextRun(L"x"), Fraction()));
    static_cast<MUILinearObject*>(row.Get())->AppendChild(TextRun(L"y"));

    const Calls calls = LayOutAndDraw(row, 0, 0);

    // The runs sit 7 px down so that their axes (6) meet the fraction's (13);
    // the row's top is the fraction's top.
    ExpectBox(row, {0, 0, 46, 27, 13}, "row");
    EXPECT_EQ(calls, (Calls{"text x L0 (0,7)", "text a L0 (19,0)", "text bcd L0 (11,15)", "bar L0 8..38 y13",
                            "text y L0 (38,7)"}));
}

TEST_F(MUILayout, RowOfOneChildHasItsSizeAndEmptyRowMeasuresNothing)
{
    MUIObjectRef single(new MUILinearObject(TextRun(L"ab")));
    single->Layout(0);
    ExpectBox(single, {0, 0, 16, 12, 6}, "single child");

    MUIObjectRef empty(new MUILinearObject());
    EXPECT_TRUE(LayOutAndDraw(empty, 3, 4).empty());
    ExpectBox(empty, {0, 0, 0, 0, 0}, "empty row");
}

TEST_F(MUILayout, ScriptsSitOneLevelUpAndOverlapTheBase)
{
    MUIObjectRef power(new MUISuperscript(TextRun(L"x"), TextRun(L"2")));
    EXPECT_EQ(LayOutAndDraw(power, 0, 0), (Calls{"text x L0 (0,4)", "text 2 L1 (8,0)"}));
    // The 9 px script overlaps the base by the script shift (5): raised by 4.
    ExpectBox(power, {0, 0, 14, 16, 10}, "superscript");

    MUIObjectRef indexed(new MUISubscript(TextRun(L"x"), TextRun(L"i")));
    EXPECT_EQ(LayOutAndDraw(indexed, 0, 0), (Calls{"text x L0 (0,0)", "text i L1 (8,7)"}));
    ExpectBox(indexed, {0, 0, 14, 16, 6}, "subscript");
}

TEST_F(MUILayout, SquareRootPlacesTheRadicandByTheRadicalGeometry)
{
    MUIObjectRef root(new MUISqrt(TextRun(L"ab")));
    EXPECT_EQ(LayOutAndDraw(root, 10, 10), (Calls{"radical (10,10) 25x15", "text ab L0 (17,12)"}));
    ExpectBox(root, {0, 0, 25, 15, 8}, "sqrt");
}

TEST_F(MUILayout, FencesAreCentredOnTheContent)
{
    MUIObjectRef parens(new MUIParentheses(Fraction()));
    EXPECT_EQ(LayOutAndDraw(parens, 0, 0),
              (Calls{"lparen (0,0) 4x29", "text a L0 (15,1)", "text bcd L0 (7,16)", "bar L0 4..34 y14",
                     "rparen (34,0) 4x29"}));
    ExpectBox(parens, {0, 0, 38, 29, 14}, "parentheses");

    // Bars stand in the middle of their 3 px fence boxes.
    MUIObjectRef abs(new MUIAbs(TextRun(L"ab")));
    EXPECT_EQ(LayOutAndDraw(abs, 0, 0), (Calls{"absbar (1,0) h14", "text ab L0 (3,1)", "absbar (21,0) h14"}));
    ExpectBox(abs, {0, 0, 22, 14, 7}, "abs");

    // A piecewise definition has a left brace and no right fence.
    MUIObjectRef cases(new MUIPiecewise(TextRun(L"ab")));
    EXPECT_EQ(LayOutAndDraw(cases, 0, 0), (Calls{"lbrace (0,0) 4x14", "text ab L0 (4,1)"}));
    ExpectBox(cases, {0, 0, 20, 14, 7}, "piecewise");
}

TEST_F(MUILayout, SumCentresAShortBodyAgainstTheLimitsColumn)
{
    MUIObjectRef sum(new MUISummation(TextRun(L"n"), TextRun(L"k"), TextRun(L"x")));
    EXPECT_EQ(LayOutAndDraw(sum, 0, 0),
              (Calls{"text n L1 (0,0)", "text k L1 (0,24)", "sum (0,9) w6", "text x L0 (6,10)"}));
    // Axis in the middle of the 15 px sign below the 9 px upper limit.
    ExpectBox(sum, {0, 0, 14, 33, 16}, "sum");
}

TEST_F(MUILayout, IntegralWithATallBodyKeepsItsLimitsAtTheTop)
{
    MUIObjectRef column(new MUIArray(3, 1)); // three placeholders: 8 x 56
    MUIObjectRef integral(new MUIIntegration(TextRun(L"1"), TextRun(L"0"), column));
    EXPECT_EQ(LayOutAndDraw(integral, 0, 0),
              (Calls{"text 1 L1 (0,0)", "text 0 L1 (0,24)", "int (0,9) w6", "placeholder (6,0) 8x12",
                     "placeholder (6,22) 8x12", "placeholder (6,44) 8x12"}));
    // Height from the body; axis = the column's (16) + half the difference.
    ExpectBox(integral, {0, 0, 14, 56, 16 + 11}, "integral");
}

TEST_F(MUILayout, ArrayAlignsRowsOnTheAxisAndCellsLeftInTheirColumn)
{
    auto* table = new MUIArray(2, 2);
    MUIObjectRef array(table);
    table->SetCell(0, 0, TextRun(L"y"));
    table->SetCell(0, 1, Fraction());
    table->SetCell(1, 0, TextRun(L"long"));
    table->SetCell(1, 1, TextRun(L"z"));
    array->Layout(0);

    ExpectBox(table->GetCell(0, 0), {0, 7, 8, 12, 6}, "y");
    ExpectBox(table->GetCell(0, 1), {42, 0, 30, 27, 13}, "fraction");
    ExpectBox(table->GetCell(1, 0), {0, 37, 32, 12, 6}, "long");
    ExpectBox(table->GetCell(1, 1), {42, 37, 8, 12, 6}, "z");
    // The axis comes from the tall first row, not the middle of the table.
    ExpectBox(array, {0, 0, 72, 49, 13}, "array");
}

TEST_F(MUILayout, ArrayWithoutCellsMeasuresNothing)
{
    MUIObjectRef none(new MUIArray(0, 3));
    EXPECT_TRUE(LayOutAndDraw(none, 0, 0).empty());
    ExpectBox(none, {0, 0, 0, 0, 0}, "no rows");
}

TEST(MUIArray, OversizedOrNegativeTablesFailAsAllocationFailures)
{
    EXPECT_THROW(MUIArray(1 << 15, 1 << 15), std::bad_alloc);
    EXPECT_THROW(MUIArray(-1, 2), std::bad_alloc);
    MUIArray ok(2, 3);
    EXPECT_THROW(ok.GetCell(2, 0), std::out_of_range);
    EXPECT_THROW(ok.SetCell(0, -1, MUIObjectRef()), std::out_of_range);
    EXPECT_TRUE(ok.GetCell(1, 2)->IsEmpty());
}

TEST_F(MUILayout, SetPositionWritesAbsoluteCornersAndLevels)
{
    MUIObjectRef power(new MUISuperscript(TextRun(L"x"), TextRun(L"2")));
    MUIObjectRef sum(new MUISummation(TextRun(L"n"), TextRun(L"k"), TextRun(L"x")));
    MUIObjectRef row(new MUILinearObject(power, sum));
    row->Layout(0);
    row->SetPosition(0, 100, 200);

    struct Expected
    {
        const MUIObjectRef& obj;
        int x, y, level;
        const char* what;
    };
    auto* script = static_cast<MUISuperscript*>(power.Get());
    auto* big = static_cast<MUISummation*>(sum.Get());
    // Row: power (16 high, axis 10) and sum (33 high, axis 16): power 6 down.
    const Expected cases[] = {
        {row, 100, 200, 0, "row"},
        {power, 100, 206, 0, "power"},
        {script->GetBase(), 100, 210, 0, "base"},
        {script->GetScript(), 108, 206, 1, "exponent"},
        {sum, 114, 200, 0, "sum"},
        // Limits are positioned at the sum's own level (they are drawn one up).
        {big->GetUpper(), 114, 200, 0, "upper limit"},
        {big->GetLower(), 114, 224, 0, "lower limit"},
        {big->GetBody(), 120, 210, 0, "summand"},
    };
    for (const Expected& e : cases) {
        EXPECT_EQ(e.obj->GetBox().absoluteX, e.x) << e.what;
        EXPECT_EQ(e.obj->GetBox().absoluteY, e.y) << e.what;
        EXPECT_EQ(e.obj->GetLevel(), e.level) << e.what;
    }
}

TEST(MUILayoutWithoutDisplay, LayoutAndDrawWorkWithTheDefaultDisplaySystem)
{
    MathDisplaySystem::SetCurrent(nullptr);
    MUIObjectRef frac(new MUIDivide(TextRun(L"a"), TextRun(L"")));
    frac->Layout(0);
    frac->Draw(0, 0, 0);
    // Text measures nothing by default; only the fixed gaps remain.
    EXPECT_EQ(frac->GetBox().height, 3);
    EXPECT_EQ(frac->GetBox().width, 6);
}
