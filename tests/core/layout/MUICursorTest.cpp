// Caret positions, hit testing, cursor steps and selections on laid-out
// formulas, against the fixed metrics of RecordingMathDisplay (8 x 12 pixels
// a character at level 0; fraction gap and side gap 3, margin 2).
#include "layout/MUICursor.h"

#include <gtest/gtest.h>

#include <string>

#include "LayoutTreeBuilders.h"
#include "RecordingMathDisplay.h"
#include "layout/MUIArray.h"
#include "layout/MUIDivide.h"
#include "layout/MUILinearObject.h"
#include "layout/MUIString.h"
#include "layout/MUISummation.h"
#include "layout/MUISuperscript.h"

namespace {

// a over bcd: the denominator is the wider part; 30 pixels wide.
MUIObjectRef Fraction()
{
    return MUIObjectRef(new MUIDivide(TextRun(L"a"), TextRun(L"bcd")));
}

const MUIObjectRef& Child(const MUIObjectRef& row, int index)
{
    SCMUIObjectListIterator it(static_cast<const MUILinearObject*>(row.Get())->GetChildren());
    MUIObjectRef* child = it.FirstRef();
    while (index-- > 0)
        child = it.NextRef();
    return *child;
}

// Display whose "W" is 30 pixels wide; every other character 8.
class WideLetterDisplay : public RecordingMathDisplay
{
public:
    void GetTextExtent(const std::wstring& text, int, int& width, int& height) override
    {
        width = 0;
        for (wchar_t c : text)
            width += c == L'W' ? 30 : 8;
        height = 12;
    }
};

class MUICursorTest : public ::testing::Test
{
protected:
    void SetUp() override { MathDisplaySystem::SetCurrent(&display); }
    void TearDown() override { MathDisplaySystem::SetCurrent(nullptr); }

    static void Place(const MUIObjectRef& root, int x = 0, int y = 0)
    {
        root->Layout(0);
        root->SetPosition(0, x, y);
    }

    RecordingMathDisplay display;
};

} // namespace

TEST_F(MUICursorTest, StepsAcrossTheSeamOfTwoRunsOneCharacterAtATime)
{
    const MUIObjectRef row = Row({TextRun(L"ab"), TextRun(L"cd")});
    Place(row);
    struct Case
    {
        MUICursor from;
        int direction;
        MUICursor to;
    };
    const Case cases[] = {
        {MUICursor(row, 1), kCursorRight, MUICursor(row, 2)},
        {MUICursor(row, 2), kCursorRight, MUICursor(row, 3)},
        // The end of the first run is the seam: one more step passes c.
        {MUICursor(Child(row, 0), 2), kCursorRight, MUICursor(row, 3)},
        {MUICursor(row, 2), kCursorLeft, MUICursor(row, 1)},
        {MUICursor(row, 4), kCursorLeft, MUICursor(row, 3)},
    };
    for (const Case& c : cases) {
        MUICursor cursor = c.from;
        EXPECT_EQ(row->MoveCursor(cursor, c.direction, true), kCursorMoved);
        EXPECT_TRUE(cursor == c.to) << c.from.GetPosition() << " -> " << cursor.GetPosition();
    }
    // At either end the row reports its edge and the cursor stays.
    for (const auto& [position, direction] : {std::pair{0, kCursorLeft}, std::pair{4, kCursorRight}}) {
        MUICursor cursor(row, position);
        EXPECT_EQ(row->MoveCursor(cursor, direction, true), kCursorAtEdge);
        EXPECT_TRUE(cursor == MUICursor(row, position));
    }
}

TEST_F(MUICursorTest, StepLeftFromARunAfterAFractionEntersTheWiderPartAndSelectsTheFraction)
{
    const MUIObjectRef fraction = Fraction();
    const MUIObjectRef row = Row({fraction, TextRun(L"xy")});
    Place(row);
    const MUICursor start(row, 1);
    MUICursor cursor = start;
    ASSERT_EQ(row->MoveCursor(cursor, kCursorLeft, true), kCursorMoved);
    const MUIObjectRef& denominator = static_cast<const MUIDivide*>(fraction.Get())->GetDenominator();
    EXPECT_TRUE(cursor == MUICursor(denominator, 3));
    EXPECT_TRUE(row->GetSelection(start, cursor) == MUISelection(row, 0, 1));
    EXPECT_TRUE(row->GetSelection(cursor, start) == MUISelection(row, 0, 1));

    // Left at the start of the denominator leaves the fraction; down from
    // the numerator crosses the bar.
    cursor.Set(denominator, 0);
    EXPECT_EQ(row->MoveCursor(cursor, kCursorLeft, true), kCursorMoved);
    EXPECT_TRUE(cursor == MUICursor(row, 0));
    const MUIObjectRef& numerator = static_cast<const MUIDivide*>(fraction.Get())->GetNumerator();
    cursor.Set(numerator, 1);
    EXPECT_EQ(row->MoveCursor(cursor, kCursorDown, true), kCursorMoved);
    EXPECT_EQ(cursor.GetObject().Get(), denominator.Get());
    EXPECT_EQ(row->MoveCursor(cursor, kCursorDown, true), kCursorAtEdge);
}

TEST_F(MUICursorTest, ClicksFindPositions)
{
    // x occupies 0..8, the fraction 8..38 (margins 8..10 and 36..38), its
    // numerator a at 19..27 on top, its denominator bcd at 11..35 below.
    const MUIObjectRef fraction = Fraction();
    const MUIObjectRef row = Row({TextRun(L"x"), fraction});
    Place(row);
    const MUIObjectRef& numerator = static_cast<const MUIDivide*>(fraction.Get())->GetNumerator();
    const MUIObjectRef& denominator = static_cast<const MUIDivide*>(fraction.Get())->GetDenominator();
    struct Case
    {
        int x, y;
        MUICursor expected;
    };
    const Case cases[] = {
        {-5, 5, MUICursor(row, 0)},          // left of the row
        {3, 5, MUICursor(row, 0)},           // nearer the start of x
        {6, 5, MUICursor(row, 1)},           // nearer its end
        {9, 5, MUICursor(row, 1)},           // left margin: before the fraction
        {37, 5, MUICursor(row, 2)},          // right margin: after it
        {26, 5, MUICursor(numerator, 1)},    // above the bar
        {26, 20, MUICursor(denominator, 2)}, // below it
        {90, 5, MUICursor(row, 2)},          // right of everything
    };
    for (const Case& c : cases) {
        const MUICursor hit = row->CursorAt(c.x, c.y);
        EXPECT_TRUE(hit == c.expected) << "click at " << c.x << "," << c.y << " gave " << hit.GetPosition();
    }
}

TEST_F(MUICursorTest, ClicksInUnevenTextLandOnTheNearestCaret)
{
    WideLetterDisplay wide;
    MathDisplaySystem::SetCurrent(&wide);
    // A wide first letter: clicks left of it never give the run's end.
    const MUIObjectRef wab = TextRun(L"Wab");
    Place(wab, 100, 0);
    for (int x : {70, 95, 99, 100, 105}) {
        const int position = wab->CursorAt(x, 6).GetPosition();
        EXPECT_LE(position, 1) << "x " << x;
    }
    EXPECT_EQ(wab->CursorAt(125, 6).GetPosition(), 1);

    // Carets of WWWWaaaaaaaaaa: 0 30 60 90 120 128 ... The estimate from the
    // average width (14) lands several characters off; 110 is nearer 120
    // than 90, 100 nearer 90.
    const MUIObjectRef text = TextRun(L"WWWWaaaaaaaaaa");
    Place(text);
    EXPECT_EQ(text->CursorAt(110, 6).GetPosition(), 4);
    EXPECT_EQ(text->CursorAt(100, 6).GetPosition(), 3);
    EXPECT_EQ(text->CursorAt(500, 6).GetPosition(), 14);
}

TEST_F(MUICursorTest, ArrayStepsWalkTheRowsOfAColumn)
{
    auto* table = new MUIArray(2, 1);
    const MUIObjectRef array(table);
    table->SetCell(0, 0, TextRun(L"ab"));
    table->SetCell(1, 0, TextRun(L"cd"));
    Place(array);
    const MUIObjectRef& top = table->GetCell(0, 0);
    const MUIObjectRef& bottom = table->GetCell(1, 0);

    MUICursor cursor(top, 2);
    EXPECT_EQ(array->MoveCursor(cursor, kCursorRight, true), kCursorMoved);
    EXPECT_TRUE(cursor == MUICursor(bottom, 0));
    cursor.Set(bottom, 2);
    EXPECT_EQ(array->MoveCursor(cursor, kCursorRight, true), kCursorMoved);
    EXPECT_TRUE(cursor == MUICursor(array, 1));
    cursor.Set(bottom, 1);
    EXPECT_EQ(array->MoveCursor(cursor, kCursorUp, true), kCursorMoved);
    EXPECT_TRUE(cursor == MUICursor(top, 1));
    EXPECT_EQ(array->MoveCursor(cursor, kCursorUp, true), kCursorNotInside);
}

TEST_F(MUICursorTest, ArrowKeysInASumLimitDoNotMoveTheCaret)
{
    const MUIObjectRef upper = TextRun(L"n");
    const MUIObjectRef row =
        Row({TextRun(L"x"), MUIObjectRef(new MUISummation(upper, TextRun(L"k"), TextRun(L"y")))});
    Place(row);
    for (int direction : {kCursorUp, kCursorDown, kCursorLeft, kCursorRight}) {
        MUICursor cursor(upper, 1);
        EXPECT_EQ(row->MoveCursor(cursor, direction, true), kCursorNotInside);
        EXPECT_TRUE(cursor == MUICursor(upper, 1));
    }
}

TEST_F(MUICursorTest, SelectionsTakePartlyCoveredObjectsWhole)
{
    const MUIObjectRef fraction = Fraction();
    const MUIObjectRef row = Row({TextRun(L"ab"), fraction, TextRun(L"cd")});
    Place(row);
    const MUIObjectRef& numerator = static_cast<const MUIDivide*>(fraction.Get())->GetNumerator();
    const MUIObjectRef& denominator = static_cast<const MUIDivide*>(fraction.Get())->GetDenominator();
    struct Case
    {
        MUICursor a, b;
        MUISelection expected;
    };
    const Case cases[] = {
        {MUICursor(numerator, 0), MUICursor(row, 4), MUISelection(row, 2, 4)},
        {MUICursor(row, 1), MUICursor(numerator, 1), MUISelection(row, 1, 3)},
        {MUICursor(Child(row, 0), 1), MUICursor(Child(row, 2), 1), MUISelection(row, 1, 4)},
        // A cursor just before the fraction and one inside it.
        {MUICursor(numerator, 0), MUICursor(row, 2), MUISelection(row, 2, 3)},
        {MUICursor(row, 2), MUICursor(denominator, 0), MUISelection(row, 2, 3)},
        // Both ends in one child: that child's selection.
        {MUICursor(denominator, 3), MUICursor(denominator, 1), MUISelection(denominator, 1, 3)},
        // Numerator and denominator: the fraction whole, as row positions.
        {MUICursor(numerator, 0), MUICursor(denominator, 1), MUISelection(row, 2, 3)},
        // An end outside the tree selects nothing.
        {MUICursor(TextRun(L"zz"), 1), MUICursor(row, 1), MUISelection(row, 0, 0)},
    };
    for (const Case& c : cases) {
        const MUISelection s = row->GetSelection(c.a, c.b);
        EXPECT_TRUE(s == c.expected) << s.GetStart() << ".." << s.GetEnd();
    }
}

TEST_F(MUICursorTest, CaretAndBoundsComeFromTheHoldingObject)
{
    const MUIObjectRef fraction = Fraction();
    const MUIObjectRef row = Row({TextRun(L"xy"), fraction});
    Place(row, 10, 20);
    // The caret spans the object that holds it: the row, 27 high, for row
    // positions; the numerator run for positions inside it.
    int x = 0;
    int top = 0;
    int bottom = 0;
    MUICursor(row, 1).GetCaret(x, top, bottom);
    EXPECT_EQ(x, 18);
    EXPECT_EQ(top, 20);
    EXPECT_EQ(bottom, 47);
    MUICursor(row, 3).GetCaret(x, top, bottom);
    EXPECT_EQ(x, 10 + 16 + 30);
    const MUIObjectRef& numerator = static_cast<const MUIDivide*>(fraction.Get())->GetNumerator();
    MUICursor(numerator, 1).GetCaret(x, top, bottom);
    EXPECT_EQ(x, 10 + 16 + 11 + 8);
    EXPECT_EQ(top, 20);
    EXPECT_EQ(bottom, 32);

    int startX = 0;
    int endX = 0;
    MUISelection(row, 1, 3).GetBounds(startX, top, endX, bottom);
    EXPECT_EQ(startX, 18);
    EXPECT_EQ(endX, 56);
}

TEST_F(MUICursorTest, OutOfRangePositionsAndForeignCursorsAreHarmless)
{
    const MUIObjectRef run = TextRun(L"abc");
    const MUIObjectRef row = Row({run, Fraction()});
    Place(row);
    int x = 0;
    int y = 0;
    run->GetCursorPosition(-4, x, y);
    EXPECT_EQ(x, 0);
    run->GetCursorPosition(99, x, y);
    EXPECT_EQ(x, 24);
    row->GetCursorPosition(99, x, y);
    EXPECT_EQ(x, row->GetBox().width);

    // Beyond the end counts as the end, below 0 as the start.
    MUICursor cursor(run, 99);
    EXPECT_EQ(run->MoveCursor(cursor, kCursorLeft, true), kCursorMoved);
    EXPECT_EQ(cursor.GetPosition(), 2);
    cursor.Set(row, -3);
    EXPECT_EQ(row->MoveCursor(cursor, kCursorRight, true), kCursorMoved);
    EXPECT_TRUE(cursor == MUICursor(row, 1));
    EXPECT_TRUE(row->GetSelection(MUICursor(row, -2), MUICursor(row, 50)) == MUISelection(row, 0, 4));

    // A cursor on an object of another tree is not inside this one.
    const MUIObjectRef stranger = TextRun(L"q");
    cursor.Set(stranger, 0);
    EXPECT_EQ(row->MoveCursor(cursor, kCursorRight, true), kCursorNotInside);
    EXPECT_TRUE(cursor == MUICursor(stranger, 0));
}

TEST_F(MUICursorTest, LiftCursorMovesOntoTheObjectsOwnPositions)
{
    const MUIObjectRef base = TextRun(L"x");
    const MUIObjectRef power(new MUISuperscript(base, TextRun(L"2")));
    const MUIObjectRef row = Row({TextRun(L"ab"), power});
    MUICursor cursor(base, 1);
    power->LiftCursor(cursor, kCursorLeft);
    EXPECT_TRUE(cursor == MUICursor(power, 0));
    cursor.Set(base, 1);
    row->LiftCursor(cursor, kCursorRight);
    EXPECT_TRUE(cursor == MUICursor(row, 3));
    cursor.Set(base, 1);
    row->LiftCursor(cursor, kCursorLeft);
    EXPECT_TRUE(cursor == MUICursor(row, 2));
}
