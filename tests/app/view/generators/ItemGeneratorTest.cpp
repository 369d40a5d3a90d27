/*
 * Runs the measurement, constraint and delete commands on a shown drawing view and checks what
 * they leave in the document, the undo history, the selection and the recorded dialogs. The
 * fixture draws a small figure as one undo step. Tests then select items, send a command by name
 * or hand a generator straight to the view's runner, and compare the entry count with the one
 * taken before. A fake generator forces outcomes that are hard to reach with real commands, such
 * as failure codes or a vanished item. The value editor tests feed key events to the view and
 * paint between typing and checking.
 */
#include <cmath>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnDistance.h"
#include "doc/vnDocItemSet.h"
#include "support/WxTestEnvironment.h"
#include "view/generators/GeneratorTestFixture.h"
#include "view/generators/MeasurementGenerators.h"
#include "view/images/vnItemImage.h"
#include "view/modes/EditMode.h"
#include "view/modes/SelectMode.h"

// Registered during static initialisation, so the wx application environment is in place before
// the first test is set up. The test framework owns the object and deletes it; the pointer here
// only gives the registration a place to happen.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// A generator of the test's making: it adds a real distance measure or a
// distance constraint of two points (or nothing), reports a code, asks for
// editing, or makes an item that is gone by the time the runner sees it.
class FakeGenerator : public vnDrawView::ItemGenerator
{
public:
    // The code is stored before the points are checked, so a generator without both points returns
    // an empty reference together with the chosen code. That is how the failure tests produce an
    // arbitrary error without touching the document.
    vnItemRef Generate(vnDoc& doc) override
    {
        ++generated;
        m_result = code;
        if (!first || !second)
            return {};
        const vnItemRef item =
            constraint ? doc.AddDistanceConstraint(first, second, vnValueRef(SymExpression(SymScalar(4)), 0))
                       : doc.AddDistanceMeasure(first, second, 1);
        // The reference still goes back to the runner, but the document's item set no longer holds
        // the item it names.
        if (removeItem)
            doc.GetItemSet()->Remove(item.lock());
        return item;
    }
    wxString GetName() const override { return "Fake Step"; }
    bool EditsResult() const override { return edits; }
    // Only counts, so a test can tell whether the runner got as far as placing the result.
    void PlaceResult(vnDrawView&, const vnItemRef&) override { ++placed; }

    vnItemPtr first, second;
    // Handed on as the generator's result. Zero with no item ends in silence; other values make
    // the runner show a message.
    int code = 0;
    bool edits = false;
    bool constraint = false;
    bool removeItem = false;
    int generated = 0;
    int placed = 0;
};

// A segment ab and a point c.
class ItemGeneratorTest : public GeneratorTestFixture
{
protected:
    void SetUp() override
    {
        // The base set-up must come first: it shows the frame and waits for the first paint that
        // the later drawing relies on.
        GeneratorTestFixture::SetUp();
        {
            // The figure is the first entry of the history, so that Undo
            // goes back to it.
            vnDocUndo step(doc, "Figure");
            // The segment ab is horizontal and 4 long, which is the value the symbolic distance
            // test expects. c lies at the square root of 13, about 3.6, from both a and b.
            a = Point(-2, 1);
            b = Point(2, 1);
            c = Point(0, -2);
            ab = Segment(a, b);
            // The step has to be committed inside this block. The undo test expects to find
            // "Figure" as the current step once a run has been undone.
            step.Commit();
        }
        Paint();
    }

    // Uses the point's present position and the present zoom, so a pixel taken before a drag is
    // out of date after it.
    wxPoint At(const std::shared_ptr<vnPoint>& point)
    {
        return Zoom().ToPixel(GetPointLocation(point->GetSCGObject()));
    }

    std::shared_ptr<vnPoint> a, b, c;
    std::shared_ptr<vnLineSegment> ab;
};

// Dark pixels of the image inside the rectangle.
int DarkIn(const wxImage& image, const wxRect& rect)
{
    // Counts pixels whose three channels add up to less than 480, so a grey of 159 counts and one
    // of 160 does not. The rectangle is clipped to the image, and one is added to GetBottom and
    // GetRight because wxRect reports its last row and column as still inside.
    int count = 0;
    for (int y = std::max(rect.y, 0); y < std::min(rect.GetBottom() + 1, image.GetHeight()); ++y)
        for (int x = std::max(rect.x, 0); x < std::min(rect.GetRight() + 1, image.GetWidth()); ++x)
            if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 160)
                ++count;
    return count;
}

TEST_F(ItemGeneratorTest, SymbolicDistanceOfASegmentFollowsItsEndPoint)
{
    // The band beside the segment where its label goes, clear of the points.
    const wxPoint left = At(a), right = At(b);
    // Starts 15 pixels right of a and ends 15 pixels left of b: with a at 100 and b at 300 it
    // covers 115 to 284. It reaches 60 pixels above the segment and 60 below, so the label may
    // fall on either side.
    const wxRect beside(left.x + 15, left.y - 60, right.x - left.x - 30, 120);
    // The segment itself crosses the band and is dark too, so the label is recognised by the
    // increase over this count.
    const int before = DarkIn(Paint(), beside);
    const std::size_t entries = Entries();

    Select({ab});
    ASSERT_TRUE(Update("CALC_DISTANCE_SYMBOLIC").enabled);
    Command("CALC_DISTANCE_SYMBOLIC");

    // One entry with the command's label; the selection is cleared.
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Add Distance Measure");
    EXPECT_TRUE(Selection().empty());
    const auto measures = ItemsOf<vnDistanceMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    const auto measure = measures.front();
    EXPECT_EQ(measure->GetValueType(), 0);
    // The segment stands for its end points, in its own order.
    EXPECT_EQ(measure->GetParentItem(0).lock(), a);
    EXPECT_EQ(measure->GetParentItem(1).lock(), b);
    vnResult result = WaitForResult(*measure);
    ASSERT_EQ(result.kind, kResultComplete);
    EXPECT_NEAR(Number(result), 4.0, 1e-9);
    EXPECT_GT(DarkIn(Paint(), beside), before + 20);

    // Dragging b with the mouse changes the value the same measure shows.
    view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
    // Both ends are converted to pixels before the button goes down, since At(b) changes as soon
    // as b moves.
    const wxPoint from = At(b), to = Pixel(2, 4);
    LeftMouse(wxEVT_LEFT_DOWN, from, true);
    LeftMouse(wxEVT_MOTION, (from + to) / 2, true);
    Idle();
    LeftMouse(wxEVT_MOTION, to, true);
    Idle();
    LeftMouse(wxEVT_LEFT_UP, to, false);
    // The mouse works in whole pixels, so b may land slightly off (2, 4); hence the wide
    // tolerance.
    ASSERT_NEAR(GetPointLocation(b->GetSCGObject()).y.x, 4.0, 0.1);
    // The expected length is taken from where b really landed, with a still at (-2, 1). At exactly
    // (2, 4) it would be the hypotenuse of 4 and 3, which is 5. This allows the tight tolerance on
    // the measured value below.
    const double moved =
        std::hypot(GetPointLocation(b->GetSCGObject()).x.x + 2, GetPointLocation(b->GetSCGObject()).y.x - 1);
    result = WaitForResult(*measure);
    ASSERT_EQ(result.kind, kResultComplete);
    EXPECT_NEAR(Number(result), moved, 1e-6);
    // The drag must update the existing measure and not add a second one.
    EXPECT_EQ(ItemsOf<vnDistanceMeasure>().size(), 1u);
    EXPECT_EQ(measure->GetValueType(), 0);
}

TEST_F(ItemGeneratorTest, ASlowSymbolicResultLeavesTheWindowAnswering)
{
    // The evaluation holds every result pending, as a long one would.
    const auto evaluator = std::make_shared<vnPendingEvaluator>();
    // The test keeps its own shared pointer so that it can read the evaluator's counter while the
    // background evaluation uses it.
    vnBackgroundEvaluate::SetEvaluator(evaluator);
    // The evaluator setting is global to the program. A destructor resets it even when a failed
    // ASSERT returns early, so later tests do not inherit results that stay pending.
    struct Restore
    {
        ~Restore() { vnBackgroundEvaluate::SetEvaluator(nullptr); }
    } restore;
    Select({ab});
    Command("CALC_DISTANCE_SYMBOLIC");
    const auto measures = ItemsOf<vnDistanceMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(measures.front()->GetCurrentResult().kind, kResultPending);
    // Taken before the drag; the count must grow afterwards, which shows that the moved figure was
    // submitted again and not left with its first request.
    const int started = evaluator->started;
    EXPECT_GE(started, 1);
    Paint();

    // A drag of an end point goes through while the result is pending, and
    // the moved figure is evaluated again.
    view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
    const wxPoint from = At(a), to = Pixel(-2, -1);
    LeftMouse(wxEVT_LEFT_DOWN, from, true);
    LeftMouse(wxEVT_MOTION, to, true);
    Idle();
    LeftMouse(wxEVT_LEFT_UP, to, false);
    EXPECT_NEAR(GetPointLocation(a->GetSCGObject()).y.x, -1.0, 0.1);
    EXPECT_GT(evaluator->started, started);
    EXPECT_EQ(measures.front()->GetCurrentResult().kind, kResultPending);
    Paint();
}

TEST_F(ItemGeneratorTest, OneUndoRemovesWhatOneRunMade)
{
    Select({a, c});
    Command("CALC_DISTANCE_REAL");
    ASSERT_EQ(ItemsOf<vnDistanceMeasure>().size(), 1u);
    EXPECT_EQ(CurrentStepName(), "Add Distance Measure");
    // One undo must lead straight back to "Figure": the measure is gone, while the segment and the
    // three points made in SetUp remain.
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(CurrentStepName(), "Figure");
    EXPECT_TRUE(ItemsOf<vnDistanceMeasure>().empty());
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 1u);
    EXPECT_EQ(ItemsOf<vnPoint>().size(), 3u);
}

TEST_F(ItemGeneratorTest, ASelectionThatDoesNotFitStoresNothingAndKeepsTheSelection)
{
    // Each row pairs a command with a selection of the wrong number or kind of items, for example
    // one point for a distance, two points for a coordinate, or a segment for a circle's radius.
    const struct
    {
        const char* command;
        std::vector<int> selection; // 0 a, 1 b, 2 c, 3 ab
    } cases[] = {
        {"CALC_DISTANCE_SYMBOLIC", {0}},      {"CALC_DISTANCE_REAL", {}},
        {"CALC_CIRCLE_RADIUS_SYMBOLIC", {3}}, {"CALC_AREA_REAL", {3}},
        {"CALC_COORDINATE_REAL", {0, 1}},     {"CALC_ANGLE_SYMBOLIC", {3}},
        {"CALC_EQUATION_IMPLICIT_REAL", {2}}, {"CALC_DIRECTION_SYMBOLIC", {0, 2}},
    };
    // The order must match the indices used in the table above.
    const vnItemPtr items[] = {a, b, c, ab};
    for (const auto& t : cases) {
        vnItemRefList chosen;
        for (const int i : t.selection)
            chosen.push_back(items[i]);
        Select(chosen);
        const std::size_t entries = Entries(), count = Items().Size();
        EXPECT_FALSE(Update(t.command).enabled) << t.command;
        // Sent although the command is disabled, to check that its handler leaves the document
        // alone too and does not depend on the menu state.
        Command(t.command);
        EXPECT_EQ(Entries(), entries) << t.command;
        EXPECT_EQ(Items().Size(), count) << t.command;
        EXPECT_TRUE(Same(Selection(), chosen)) << t.command;
    }
    // The generators themselves refuse such a selection as well, in silence.
    Select({a});
    vnDrawView::DistanceMeasureGenerator distance;
    vnDrawView::CircleRadiusMeasureGenerator radius;
    // The casts give both list elements one pointer type; a braced list of two different pointer
    // types would not compile in this loop.
    for (vnDrawView::ItemGenerator* generator : {static_cast<vnDrawView::ItemGenerator*>(&distance),
                                                 static_cast<vnDrawView::ItemGenerator*>(&radius)}) {
        const std::size_t entries = Entries();
        // Goes past the command and its enabled state, so the refusal has to come from the
        // generator.
        view->RunGenerator(*generator);
        EXPECT_EQ(Entries(), entries);
        EXPECT_TRUE(Same(Selection(), {a}));
    }
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(ItemGeneratorTest, CommandsAreDisabledOutsideTheSelectionModeAndDuringAConflict)
{
    Select({a, c});
    ASSERT_TRUE(Update("CALC_DISTANCE_SYMBOLIC").enabled);

    // The selection is left as it is throughout this test, so the changes in the enabled state
    // come from the mode and the lock alone.
    view->PushMode(std::make_shared<KindMode>(1));
    EXPECT_FALSE(Update("CALC_DISTANCE_SYMBOLIC").enabled);
    const std::size_t entries = Entries();
    Command("CALC_DISTANCE_SYMBOLIC");
    EXPECT_EQ(Entries(), entries);
    view->PopMode();

    view->SetConflictLock(true);
    EXPECT_FALSE(Update("CALC_DISTANCE_SYMBOLIC").enabled);
    Command("CALC_DISTANCE_SYMBOLIC");
    EXPECT_EQ(Entries(), entries);
    EXPECT_TRUE(ItemsOf<vnDistanceMeasure>().empty());
    view->SetConflictLock(false);

    // With the mode popped and the lock lifted, the same selection works again, which rules out
    // that one of the refused commands had cleared it.
    EXPECT_TRUE(Update("CALC_DISTANCE_SYMBOLIC").enabled);
    Command("CALC_DISTANCE_SYMBOLIC");
    EXPECT_EQ(ItemsOf<vnDistanceMeasure>().size(), 1u);
}

TEST_F(ItemGeneratorTest, AFailureShowsTheReasonItGaveAndNeverAnEmptyMessage)
{
    Select({c});
    // Codes 1 and 3 have texts of their own. Codes 7 and -4 stand for the ones without, where the
    // message falls back to naming the number, sign included.
    const struct
    {
        int code;
        const char* shown; // null: nothing shown
    } cases[] = {
        {0, nullptr},
        {1, "Object not found"},
        {3, "Wrong object type"},
        {7, "The operation failed (code 7)."},
        {-4, "The operation failed (code -4)."},
    };
    for (const auto& t : cases) {
        // The recorded texts pile up over the whole test, so each row starts from an empty list.
        dialogs.clear();
        // Its points stay unset, so Generate returns no item and the code alone decides what is
        // shown.
        FakeGenerator generator;
        generator.code = t.code;
        const std::size_t entries = Entries();
        view->RunGenerator(generator);
        EXPECT_EQ(Entries(), entries);
        EXPECT_EQ(generator.placed, 0);
        EXPECT_TRUE(Same(Selection(), {c}));
        if (t.shown) {
            ASSERT_EQ(dialogs.size(), 1u) << t.code;
            EXPECT_EQ(dialogs.front(), t.shown);
        } else {
            EXPECT_TRUE(dialogs.empty()) << t.code;
        }
    }
}

TEST_F(ItemGeneratorTest, AnItemGoneBeforeTheRunEndsStoresNothing)
{
    Select({a, c});
    FakeGenerator generator;
    generator.first = a;
    generator.second = c;
    // The code stays 0, so nothing is reported: the run must drop its step quietly and keep the
    // selection, though Generate did add and remove an item.
    generator.removeItem = true;
    const std::size_t entries = Entries();
    view->RunGenerator(generator);
    EXPECT_EQ(generator.generated, 1);
    EXPECT_EQ(generator.placed, 0);
    EXPECT_EQ(Entries(), entries);
    EXPECT_TRUE(Same(Selection(), {a, c}));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(ItemGeneratorTest, InsideAnOpenStepARunAddsNoEntryOfItsOwn)
{
    const std::size_t entries = Entries();
    {
        vnDocUndo outer(doc, "Outer");
        FakeGenerator generator;
        generator.first = a;
        generator.second = c;
        view->RunGenerator(generator);
        EXPECT_EQ(generator.placed, 1);
        // Checked while the outer step is still open: the run has placed its item, but the history
        // must not grow until the outer step commits.
        EXPECT_EQ(Entries(), entries);
        outer.Commit();
    }
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Outer");
}

TEST_F(ItemGeneratorTest, AnEditedValueBelongsToTheStepThatMadeTheItem)
{
    FakeGenerator generator;
    generator.first = a;
    generator.second = c;
    generator.edits = true;
    // A constraint is needed here because it carries a value that can be edited, starting at the 4
    // that Generate gives it.
    generator.constraint = true;
    const std::size_t entries = Entries();
    view->RunGenerator(generator);
    // The value editor is open and holds the step: no entry yet.
    auto edit = std::dynamic_pointer_cast<vnDrawView::EditMode>(view->GetMode());
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->HoldsStep());
    EXPECT_TRUE(edit->GetFlag());
    EXPECT_EQ(Entries(), entries);
    // The runner's batch and the value box's own.
    EXPECT_EQ(doc->GetResolveBatchCount(), 2);
    // The test's own shared pointer would otherwise keep the editor object alive beyond PopMode.
    edit.reset();
    // Ending the edit closes the batch, then stores the one entry.
    view->PopMode();
    EXPECT_EQ(doc->GetResolveBatchCount(), 0);
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Fake Step");
    EXPECT_EQ(ItemsOf<vnDistanceConstraint>().size(), 1u);
}

} // namespace

// ---- Deleting ----

TEST_F(ItemGeneratorTest, DeleteRemovesTheSelectionInOneUndoStep)
{
    view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
    // The enabled state is read before and after selecting, so the later checks are known to
    // depend on the selection.
    EXPECT_FALSE(Update("EDIT_DELETE").enabled); // nothing selected
    Select({c});
    EXPECT_TRUE(Update("EDIT_DELETE").enabled);
    const std::size_t entries = Entries();
    Command("EDIT_DELETE");
    // c goes; the segment and its ends stay.
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 1u);
    ASSERT_EQ(ItemsOf<vnPoint>().size(), 2u);
    // Compared by identity, so it is the original ends of the segment that survive and not equal
    // copies.
    EXPECT_TRUE(Items().FindShared(a.get()) && Items().FindShared(b.get()));
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_FALSE(Update("EDIT_DELETE").enabled);

    History().Undo();
    EXPECT_EQ(ItemsOf<vnPoint>().size(), 3u);
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 1u);

    // An axis is never deleted, and a locked program deletes nothing.
    const vnItemRef x = doc->GetAxis(0, s_line(0, 1, 0));
    ASSERT_FALSE(x.expired());
    Select({x});
    EXPECT_FALSE(Update("EDIT_DELETE").enabled);
    Command("EDIT_DELETE");
    EXPECT_FALSE(x.expired());
    Select({ItemsOf<vnPoint>().front()});
    // The selected point could be deleted otherwise, so only the lock can be what disables the
    // command here.
    view->SetConflictLock(true);
    EXPECT_FALSE(Update("EDIT_DELETE").enabled);
    Command("EDIT_DELETE");
    EXPECT_EQ(ItemsOf<vnPoint>().size(), 3u);
    view->SetConflictLock(false);
}

// ---- The value editor a constraint opens ----

class ValueEditorTest : public ItemGeneratorTest
{
protected:
    // Constrains the distance of the two points; the editor opens on its
    // variable.
    std::shared_ptr<vnDrawView::EditMode> Constrain(const vnItemPtr& first, const vnItemPtr& second)
    {
        Select({first, second});
        Command("CONSTRAIN_DISTANCE");
        // Null when the command did not open a value editor, so callers assert the pointer before
        // using it.
        return std::dynamic_pointer_cast<vnDrawView::EditMode>(view->GetMode());
    }
    // Sends a character event straight to the view, without needing keyboard focus. Keys that
    // write nothing, such as the arrows, leave the character at zero.
    void Type(int code, wchar_t character = 0)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.m_uniChar = character;
        view->ProcessEvent(key);
    }
    void Type(const std::wstring& text)
    {
        for (const wchar_t ch : text)
            Type(ch, ch);
    }
    void Enter() { Type(WXK_RETURN, 13); }
    // Sent as a key-down event, unlike the keys from Type, which arrive as character events.
    void Escape()
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_ESCAPE;
        view->ProcessEvent(key);
    }
    // The distance constraint between the two points; none when there is not
    // exactly one.
    std::shared_ptr<vnDistanceConstraint> ConstraintOf(const vnItemPtr& first, const vnItemPtr& second)
    {
        std::shared_ptr<vnDistanceConstraint> found;
        int count = 0;
        for (const auto& item : ItemsOf<vnDistanceConstraint>()) {
            const vnItemPtr p = item->GetParentItem(0).lock(), q = item->GetParentItem(1).lock();
            // The parents may be stored in either order, so both are accepted. Two constraints on
            // the same pair give a count of 2 and therefore null, which lets callers detect a
            // duplicate as well as a missing one.
            if ((p == first && q == second) || (p == second && q == first))
                found = item, ++count;
        }
        return count == 1 ? found : nullptr;
    }
    // Measured from the points' positions and not from the constraint's value, so it shows whether
    // the figure really obeys the constraint.
    static double Distance(const vnItemPtr& first, const vnItemPtr& second)
    {
        const s_point p = GetPointLocation(first->GetSCGObject());
        const s_point q = GetPointLocation(second->GetSCGObject());
        return std::hypot(p.x.x - q.x.x, p.y.x - q.y.x);
    }
};

TEST_F(ValueEditorTest, ATypedNumberIsTheConstraintsValueAndADragKeepsIt)
{
    const std::size_t entries = Entries();
    auto edit = Constrain(a, c);
    ASSERT_TRUE(edit);
    const std::wstring variable = edit->GetText();
    EXPECT_FALSE(variable.empty());
    Paint();
    EXPECT_TRUE(edit->IsMarked());
    // Read after the paint above, and kept so that the typed digit can be looked for in the same
    // place.
    const wxRect box = edit->GetBoxRect();

    // The marked variable is replaced by what is typed, drawn in the
    // label's place; the next drawing pass applies the key.
    Type(L"5");
    EXPECT_GT(DarkIn(Paint(), box), 3);
    EXPECT_EQ(edit->GetText(), L"5");
    EXPECT_FALSE(edit->IsMarked());

    Enter();
    EXPECT_EQ(view->GetModeKind(), 0);
    const auto constraint = ConstraintOf(a, c);
    ASSERT_TRUE(constraint);
    EXPECT_EQ(constraint->GetValueText(), L"5");
    // The points began about 3.6 apart, so a distance of 5 proves that the figure was solved again
    // for the typed value.
    EXPECT_NEAR(Distance(a, c), 5, 1e-9);
    // One step: the constraint with its value.
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Add Distance Constraint");
    EXPECT_EQ(doc->GetResolveBatchCount(), 0);

    // c dragged away stays at the distance 5 from a.
    Paint();
    const wxPoint from = At(c), to = from + wxPoint(40, 25);
    LeftMouse(wxEVT_LEFT_DOWN, from, true);
    LeftMouse(wxEVT_MOTION, (from + to) / 2, true);
    Idle();
    LeftMouse(wxEVT_MOTION, to, true);
    Idle();
    LeftMouse(wxEVT_LEFT_UP, to, false);
    // Makes sure the drag really moved c, by more than 5 pixels across and down together. Without
    // this, the distance check below would also pass for a drag that did nothing.
    EXPECT_GT(std::abs(At(c).x - from.x) + std::abs(At(c).y - from.y), 5);
    EXPECT_NEAR(Distance(a, c), 5, 1e-9);
    EXPECT_EQ(constraint->GetValueText(), L"5");
}

TEST_F(ValueEditorTest, EscapeLeavesTheVariableAndAnAlgebraTextIsTaken)
{
    auto edit = Constrain(a, c);
    ASSERT_TRUE(edit);
    // Read from the constraint before typing, since Escape must bring back exactly this text and
    // discard the 7.
    const std::wstring variable = ConstraintOf(a, c)->GetValueText();
    Paint();
    Type(L"7");
    Paint();
    edit.reset();
    Escape();
    EXPECT_EQ(view->GetModeKind(), 0);
    ASSERT_TRUE(ConstraintOf(a, c));
    EXPECT_EQ(ConstraintOf(a, c)->GetValueText(), variable);

    // Fresh points, because a and c already carry the constraint left by the first half. They
    // start 1 apart, so reaching 6 shows that the product was evaluated and applied.
    const auto p = Point(3, 3), q = Point(4, 3);
    edit = Constrain(p, q);
    ASSERT_TRUE(edit);
    Paint();
    Type(L"2*3");
    Paint();
    Enter();
    ASSERT_TRUE(ConstraintOf(p, q));
    EXPECT_EQ(ConstraintOf(p, q)->GetValueText(), L"6");
    EXPECT_NEAR(Distance(p, q), 6, 1e-9);
}

TEST_F(ValueEditorTest, ATextThatIsNoValueKeepsTheEditorOpenAndChangesNothing)
{
    const struct
    {
        const wchar_t* text;
        const char* message;
    } cases[] = {
        {L"5+", "There was a syntax error with your input."},
        {L"-3", "Input must be a positive value."},
        {L"x=2", "Input cannot be an equation."},
    };
    for (const auto& row : cases) {
        auto edit = Constrain(a, c);
        ASSERT_TRUE(edit) << row.text;
        const std::wstring variable = ConstraintOf(a, c)->GetValueText();
        // Taken with the editor already open, so the refused Enter must neither store the pending
        // step nor add another.
        const std::size_t entries = Entries();
        const double before = Distance(a, c);
        dialogs.clear();
        Paint();
        Type(row.text);
        Paint();
        Enter();
        // The prompt was answered OK: still editing the same text, the
        // figure as it was.
        ASSERT_EQ(dialogs.size(), 1u) << row.text;
        EXPECT_EQ(dialogs.front(), row.message);
        // The same editor object must still be the current mode, not a new one opened with the
        // same text.
        EXPECT_EQ(view->GetMode(), edit) << row.text;
        EXPECT_EQ(edit->GetText(), row.text);
        ASSERT_TRUE(ConstraintOf(a, c));
        EXPECT_EQ(ConstraintOf(a, c)->GetValueText(), variable) << row.text;
        EXPECT_NEAR(Distance(a, c), before, 1e-12) << row.text;
        EXPECT_EQ(Entries(), entries) << row.text;
        edit.reset();
        Escape();
        // The constraint goes again, so that the next row makes its own.
        Select({ConstraintOf(a, c)});
        Command("EDIT_DELETE");
        // Escape keeps the constraint with its variable, so it has to be deleted explicitly. If it
        // stayed, the next row would make a second one and ConstraintOf would return null.
        ASSERT_FALSE(ConstraintOf(a, c)) << row.text;
    }
}

TEST_F(ValueEditorTest, TheCaretKeysEditInsideTheFormula)
{
    // In the first row the caret steps back between 1 and 2, so the 3 lands there and gives 132.
    // In the third it goes back to the start, and Delete removes the 1 after it, leaving 2.
    const struct
    {
        std::vector<int> keys; // characters, or key codes above 255
        const wchar_t* text;
    } cases[] = {
        {{'1', '2', WXK_LEFT, '3'}, L"132"},
        {{'1', '2', WXK_BACK}, L"1"},
        {{'1', '2', WXK_LEFT, WXK_LEFT, WXK_DELETE}, L"2"},
        {{WXK_BACK}, L""}, // the selected variable goes
    };
    for (const auto& row : cases) {
        auto edit = Constrain(a, c);
        ASSERT_TRUE(edit);
        Paint();
        // Digits are sent with their character; the other codes go with a zero character and act
        // as editing keys only.
        for (const int key : row.keys)
            Type(key, key >= '0' && key <= '9' ? static_cast<wchar_t>(key) : 0);
        Paint();
        EXPECT_EQ(edit->GetText(), row.text);
        // The Delete command goes to the editor, not to the selection.
        EXPECT_TRUE(Update("EDIT_DELETE").enabled);
        edit.reset();
        Escape();
        // Clears the constraint that Escape left behind, so that the next row starts with none
        // between a and c.
        Select({ConstraintOf(a, c)});
        Command("EDIT_DELETE");
    }
}
