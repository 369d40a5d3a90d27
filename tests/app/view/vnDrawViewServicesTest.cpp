/*
 * Drives the services a draw view offers around the drawing itself: language choice, variable
 * dialogs, the area under an arc, label placement and touch board mode, plus a digit counter and
 * the reading of MathLink tokens as text. The fixture swaps the global prompts for a recorder, so
 * a test calls the view or sends a command and then looks at the messages, the undo history and
 * the items. The MathLink tests need no view and feed scripted tokens to MathLinkToText. Settings
 * changed in shared storage are cleared or restored by the test that changed them.
 */
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/config.h>

#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnPolygon.h"
#include "engine/VariableValueArray.h"
#include "view/ExportPrompts.h"
#include "view/MathLinkText.h"
#include "view/ViewTestFixture.h"
#include "view/modes/SelectMode.h"
#include "wxext/wxConfigEx.h"

namespace {

// Message boxes kept as "caption: text" and answered OK; dialogs counted and
// answered OK.
using RecordingPrompts = ExportPrompts;

class DrawViewServicesTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the recorder is installed and
        // removed while the view exists.
        ViewTestFixture::SetUp();
        // A plain pointer is kept for reading the record, since ownership goes to vnPrompts in the
        // next statement.
        prompts = new RecordingPrompts;
        kept = vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts));
    }
    void TearDown() override
    {
        // Hands the former prompts back. The recorder is no longer installed after this, so the
        // prompts pointer must not be used any more.
        vnPrompts::Set(std::move(kept));
        ViewTestFixture::TearDown();
    }
    RecordingPrompts* prompts = nullptr;
    std::unique_ptr<vnPrompts> kept;
};

TEST_F(DrawViewServicesTest, ALanguageBeyondTheTableIsAnErrorAndWritesNothing)
{
    wxConfigEx* config = wxConfigEx::Get(true);
    ASSERT_TRUE(config);
    // The entry has to be absent at the start, or the later check that the failed choice wrote
    // nothing would prove nothing.
    config->DeleteEntry("/Locale");
    const std::map<wxString, int> table{{"English", wxLANGUAGE_ENGLISH}, {"German", wxLANGUAGE_GERMAN}};

    // Choices count from 1 in the key order of the map: 1 is English, 2 is German, and 3 lies one
    // past the end.
    EXPECT_FALSE(view->ChooseLanguage(3, table));
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0], "Language Settings: There was an error trying to set your language.");
    EXPECT_FALSE(config->HasEntry("/Locale"));

    EXPECT_TRUE(view->ChooseLanguage(2, table));
    // The error from the first call is still in the list, so the new message is the last one and
    // not the first.
    EXPECT_EQ(prompts->messages.back(),
              "Language Settings: Corvane must be restarted for your changes to take affect.");
    // What is stored is the wxWidgets language id, not the position 2 that was chosen.
    EXPECT_EQ(config->ReadLong("/Locale", -1), wxLANGUAGE_GERMAN);
    config->DeleteEntry("/Locale");
}

TEST_F(DrawViewServicesTest, AnEmptyVariableArrayShowsNoDialog)
{
    VariableValueArray none;
    // True here means there was nothing to ask for, not that the user confirmed something.
    EXPECT_TRUE(view->AssignVariables(none));
    EXPECT_EQ(prompts->dialogs, 0);
}

// The upper half of the circle about (0, 1) through (2, 1) over the x axis:
// the rectangle 4 by 1 and the half disc of radius 2, 4 + 2 pi.
TEST_F(DrawViewServicesTest, TheAreaUnderAnArcIsOneUndoEntryEndingWithTheSelectedPolygon)
{
    // No axis items yet, as in a new figure whose axes were never shown.
    auto centre = Point(0, 1);
    vnItemRef from = Point(2, 1);
    vnItemRef to = Point(-2, 1);
    auto circle = Circle(centre, from.lock());
    // Runs from angle 0 to pi about (0, 1) with radius 2, so it starts at (2, 1), passes over (0,
    // 3) and ends at (-2, 1), where both points already exist.
    const vnItemRef arc = doc->AddArc(circle, SCReal(0), SCReal(M_PI), false, from, to);
    ASSERT_FALSE(arc.expired());
    doc->ClearSelection();
    EXPECT_FALSE(view->ConstructAreaUnderArc(true)); // nothing selected
    doc->SelectItems({arc}, true, true);
    // With true the call reports whether the area can be built. The single polygon found after the
    // command shows that this call made none.
    EXPECT_TRUE(view->ConstructAreaUnderArc(true));
    StartHistory();
    // The counts are taken after the arc and its points exist, so the differences below belong to
    // the command alone.
    const size_t entries = History().GetCount();
    const size_t points = ItemsOf<vnPoint>().size();
    const size_t segments = ItemsOf<vnLineSegment>().size();

    Command("CONSTRUCT_AREA_UNDER_ARC");
    EXPECT_TRUE(prompts->messages.empty());
    ASSERT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Construct Area Under Arc");
    // The two new points are the feet at (-2, 0) and (2, 0). The three segments are the two
    // uprights and the base, while the arc itself closes the top.
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points + 2);
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), segments + 3);
    const auto polygons = ItemsOf<vnPolygon>();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_TRUE(polygons.front()->IsSelected());
    EXPECT_EQ(doc->GetSelectionCount(), 1);
    // About 10.283. The rectangle alone would give 4, so this shows that the polygon's edge
    // follows the arc and not its chord.
    EXPECT_NEAR(Engine().NumericArea(polygons.front()->GetSCGObject()).x, 4 + 2 * M_PI, 1e-6);
    // The corners in outline order make the 4 by 1 rectangle under the
    // chord, not a crossed figure: each side runs on from the last.
    std::vector<s_point> corners;
    polygons.front()->GetOutline(corners, s_region());
    ASSERT_EQ(corners.size(), 4u);
    // Shoelace sum, twice the signed area. For (2, 1), (-2, 1), (-2, 0), (2, 0) the terms are 4,
    // 2, 0 and 2, so half of 8 is 4. With the last two corners swapped the terms cancel to 0. The
    // sign depends on the direction of travel, hence fabs below.
    double twice = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const s_point& p = corners[i];
        const s_point& q = corners[(i + 1) % corners.size()];
        twice += p.x.x * q.y.x - q.x.x * p.y.x;
    }
    EXPECT_NEAR(std::fabs(twice) / 2, 4, 1e-6);

    // One undo has to take back the points, the segments and the polygon together.
    ASSERT_TRUE(History().Undo());
    EXPECT_TRUE(ItemsOf<vnPolygon>().empty());
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points);
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), segments);
}

// An arc that does not end on two points makes nothing and stores nothing.
TEST_F(DrawViewServicesTest, AnArcWithoutEndPointsMakesNoArea)
{
    // The axes are made before the items are counted, so their creation cannot show up in the
    // comparison.
    doc->EnsureAxes();
    auto circle = Circle(Point(0, 1), Point(2, 1));
    auto arc = Arc(circle, nullptr, nullptr);
    doc->SelectItems({arc}, true, true);
    StartHistory();
    const size_t entries = History().GetCount();
    const size_t items = Items().Size();
    EXPECT_FALSE(view->ConstructAreaUnderArc(false));
    EXPECT_EQ(Items().Size(), items);
    Command("CONSTRUCT_AREA_UNDER_ARC");
    EXPECT_EQ(History().GetCount(), entries);
    // One message over both calls: the user is told once, although the construction was refused
    // twice.
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->messages[0].Contains("could not be made"));
}

// Drawing puts distance and radius labels hung at a constant clearance at a
// constant distance, where they stand; an arc's length keeps its mode.
TEST_F(DrawViewServicesTest, DrawingKeepsDistanceAndRadiusLabelsAtAConstantDistance)
{
    vnItemRef a = Point(0, 0);
    vnItemRef b = Point(4, 0);
    auto circle = Circle(a.lock(), b.lock());
    vnItemRef end;
    const vnItemRef arc = doc->AddArc(circle, SCReal(0), SCReal(M_PI / 2), false, b, end);
    ASSERT_FALSE(arc.expired());
    // Each label is paired with the attach mode expected after the first paint.
    const std::pair<vnItemRef, int> cases[] = {
        {doc->AddDistanceMeasure(a, b), vnAttachedItem::kConstantDistance},
        {doc->AddCircleRadiusMeasure(circle), vnAttachedItem::kConstantDistance},
        {doc->AddArcDistanceMeasure(arc), vnAttachedItem::kConstantClearance},
    };
    // Locks the weak reference anew on each use and yields null if the item is gone or is no
    // attached item, which the first loop rules out.
    const auto attached = [&](size_t i) {
        return std::dynamic_pointer_cast<vnAttachedItem>(cases[i].first.lock());
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(attached(i));
        // All three start at constant clearance, so a different mode later is the work of
        // painting.
        ASSERT_EQ(attached(i)->GetAttachMode(), vnAttachedItem::kConstantClearance);
    }
    // The first paint lays the labels out at their clearance and then keeps
    // them there: the distance's label stands off its segment, and a second
    // paint moves nothing.
    Paint();
    std::vector<s_point> placed;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(attached(i)->GetAttachMode(), cases[i].second) << i;
        placed.push_back(attached(i)->ComputeAttachedPosition(0));
    }
    // The measured segment lies on y = 0 between (0, 0) and (4, 0), so a y other than zero means
    // the label stands clear of it.
    EXPECT_GT(std::abs(placed[0].y.x), 1e-3);
    Paint();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const s_point again = attached(i)->ComputeAttachedPosition(0);
        EXPECT_NEAR(again.x.x, placed[i].x.x, 1e-9) << i;
        EXPECT_NEAR(again.y.x, placed[i].y.x, 1e-9) << i;
    }
}

TEST(CountDecimalDigits, CountsTheDigitsOfTheMagnitude)
{
    // Zero counts as one digit and a sign counts as none. INT_MIN is the hard case: its magnitude
    // 2147483648 does not fit in an int, so simply negating it would overflow.
    const std::pair<int, int> cases[] = {{0, 1},    {7, 1},       {-7, 1},       {10, 2},      {99, 2},
                                         {-100, 3}, {1000000, 7}, {INT_MAX, 10}, {INT_MIN, 10}};
    for (const auto& [n, digits] : cases)
        EXPECT_EQ(CountDecimalDigits(n), digits) << n;
}

TEST_F(DrawViewServicesTest, TouchBoardModeFollowsTheDefaultsIntoTheSelectionMode)
{
    // The selection mode has to be the active one, as the setting is meant to reach it through the
    // view.
    view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
    const bool kept = vnDisplayProperties().GetTouchBoardMode(7);
    // The default is flipped from whatever it was, so the first sync must bring a change. The
    // second half restores it, as the default is static and outlives this test.
    vnDisplayProperties::SetDefaultTouchBoardMode(!kept, 7);
    view->SyncTouchBoardMode();
    EXPECT_EQ(view->GetTouchBoardMode(), !kept);
    vnDisplayProperties::SetDefaultTouchBoardMode(kept, 7);
    view->SyncTouchBoardMode();
    EXPECT_EQ(view->GetTouchBoardMode(), kept);
}

// A link that hands out a scripted sequence of tokens.
class ScriptedLink : public vnNullMathLink
{
public:
    struct Token
    {
        int code;
        std::string text;
        int count = 0;
    };
    explicit ScriptedLink(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}
    // Moves past the token it returns, so GetString and GetArgCount look at m_next - 1 and need a
    // GetNext before them. Past the end it keeps answering 0.
    int GetNext(Link) override { return m_next < m_tokens.size() ? m_tokens[m_next++].code : 0; }
    bool GetString(Link, std::string& text) override
    {
        text = m_tokens[m_next - 1].text;
        return true;
    }
    bool GetArgCount(Link, int& count) override
    {
        count = m_tokens[m_next - 1].count;
        return true;
    }
    int Error(Link) override { return 0; }

private:
    std::vector<Token> m_tokens;
    size_t m_next = 0;
};

TEST(MathLinkText, FunctionsReadBackAsHeadAndBracketedArguments)
{
    // A function token carries its argument count and is followed by the head and then the
    // arguments. Here f takes two, and the first of them is itself a function, g with one
    // argument.
    ScriptedLink link({{kMathLinkFunction, "", 2},
                       {kMathLinkSymbol, "f"},
                       {kMathLinkFunction, "", 1},
                       {kMathLinkSymbol, "g"},
                       {kMathLinkSymbol, "x"},
                       {kMathLinkInteger, "2"}});
    std::string text;
    EXPECT_TRUE(MathLinkToText(link, nullptr, text));
    EXPECT_EQ(text, "f[g[x], 2]");
}

TEST(MathLinkText, BadRepliesAnswerFalse)
{
    // Claims three arguments and sends two.
    ScriptedLink lying({{kMathLinkFunction, "", 3},
                        {kMathLinkSymbol, "f"},
                        {kMathLinkInteger, "1"},
                        {kMathLinkInteger, "2"}});
    std::string text;
    // After the fourth token GetNext answers 0, where the third promised argument should begin.
    EXPECT_FALSE(MathLinkToText(lying, nullptr, text));

    ScriptedLink huge({{kMathLinkFunction, "", kMathLinkMaxArguments + 1}, {kMathLinkSymbol, "f"}});
    EXPECT_FALSE(MathLinkToText(huge, nullptr, text));

    // Each round opens an f whose one argument is the next f, and the final integer completes the
    // innermost. The sequence is well formed, so its depth is the reason for the refusal.
    std::vector<ScriptedLink::Token> deep;
    for (int i = 0; i < kMathLinkMaxDepth + 5; ++i) {
        deep.push_back({kMathLinkFunction, "", 1});
        deep.push_back({kMathLinkSymbol, "f"});
    }
    deep.push_back({kMathLinkInteger, "1"});
    ScriptedLink nested(deep);
    EXPECT_FALSE(MathLinkToText(nested, nullptr, text));

    // A token code the reader does not handle must fail, not turn into empty text.
    ScriptedLink other({{99, ""}});
    EXPECT_FALSE(MathLinkToText(other, nullptr, text));
}

} // namespace
