#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include <chrono>
#include <thread>

#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "draw/RectGeometry.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "view/modes/DragMode.h"
#include "view/modes/SelectMode.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Three free points: a and b joined by a segment, c alone.
class SelectModeTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        // The mode captures the mouse, which needs a shown window.
        frame->Show();
        for (int i = 0; i < 20 && !canvas->IsShownOnScreen(); ++i)
            wxYield();
        wxYield();
        a = Point(-2, 1);
        b = Point(2, 1);
        c = Point(0, -2);
        ab = Segment(a, b);
        Paint();
        ASSERT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
    }

    wxPoint At(const std::shared_ptr<vnPoint>& point)
    {
        return Zoom().ToPixel(GetPointLocation(point->GetSCGObject()));
    }
    // Which of a, b, c and ab are selected, as a string of 0 and 1.
    std::string Selected() const
    {
        std::string bits;
        for (const vnItemPtr& item : {vnItemPtr(a), vnItemPtr(b), vnItemPtr(c), vnItemPtr(ab)})
            bits += item->IsSelected() ? '1' : '0';
        return bits;
    }
    // A point of the segment away from its ends.
    wxPoint OnSegment() { return (At(a) + At(b)) / 2; }
    void LoseCapture()
    {
        wxMouseCaptureLostEvent lost(canvas->GetId());
        lost.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(lost);
        wxTheApp->ProcessPendingEvents();
    }
    static constexpr int kNone = wxMOD_NONE;
    static constexpr int kShift = wxMOD_SHIFT;
    static constexpr int kCtrl = wxMOD_CONTROL;

    std::shared_ptr<vnPoint> a, b, c;
    std::shared_ptr<vnLineSegment> ab;
};

TEST_F(SelectModeTest, ClicksSelectAddToggleAndClear)
{
    const wxPoint empty(5, 5);
    const struct
    {
        const char* before;
        int item; // 0 a, 1 b, 2 c, 3 ab, -1 empty canvas
        int modifiers;
        wxPoint travel;
        const char* after;
    } cases[] = {
        {"0000", 0, kNone, {}, "1000"},
        {"0110", 0, kNone, {}, "1000"},     // a plain click replaces the
                                            // selection
        {"1100", 0, kNone, {}, "1000"},     // even when the item was selected
        {"0000", 3, kNone, {2, 0}, "0001"}, // 2 pixels of travel is still a click
        {"0100", 0, kShift, {}, "1100"},
        {"1100", 0, kShift, {}, "1100"},
        {"0100", 0, kCtrl, {}, "1100"},
        {"1100", 0, kCtrl, {}, "0100"},
        {"1011", -1, kNone, {}, "0000"},
        {"1011", -1, kShift, {}, "1011"},
        {"1011", -1, kCtrl, {}, "1011"},
    };
    for (const auto& t : cases) {
        vnItemRefList before;
        const vnItemPtr items[] = {a, b, c, ab};
        for (int i = 0; i < 4; ++i)
            if (t.before[i] == '1')
                before.push_back(items[i]);
        Select(before);
        const wxPoint at = t.item < 0    ? empty
                           : t.item == 3 ? OnSegment()
                                         : At(std::static_pointer_cast<vnPoint>(items[t.item]));
        Click(at, t.modifiers, t.travel);
        EXPECT_EQ(Selected(), t.after) << t.before << " item " << t.item << " modifiers " << t.modifiers;
        EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
    }
}

TEST_F(SelectModeTest, ACtrlDoubleClickTogglesInsteadOfEditing)
{
    Select({c});
    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    dclick.SetPosition(At(a));
    dclick.m_controlDown = true;
    canvas->GetEventHandler()->ProcessEvent(dclick);
    EXPECT_EQ(Selected(), "1010");
    EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
}

TEST_F(SelectModeTest, RubberBandSelectsTheSameInEveryDirectionAndCtrlNarrowsIt)
{
    // A band around a and the left half of the segment, clear of b and c.
    const wxPoint from = At(a) + wxPoint(-10, -10);
    const wxPoint to = OnSegment() + wxPoint(0, 10);
    const wxPoint corners[][2] = {{from, to}, {to, from}, {wxPoint(from.x, to.y), wxPoint(to.x, from.y)}};
    for (const auto& band : corners) {
        Select({c});
        LeftMouse(wxEVT_LEFT_DOWN, band[0], true);
        LeftMouse(wxEVT_MOTION, band[1], true);
        auto mode = std::dynamic_pointer_cast<vnDrawView::SelectMode>(view->GetMode());
        ASSERT_TRUE(mode);
        EXPECT_TRUE(mode->IsRubberBandActive());
        EXPECT_EQ(Selected(), "1001");
        // Ctrl pressed during the band: only what lies wholly inside stays.
        wxKeyEvent ctrl(wxEVT_KEY_DOWN);
        ctrl.m_keyCode = WXK_CONTROL;
        ctrl.m_controlDown = true;
        view->OnKeyDown(ctrl);
        EXPECT_EQ(Selected(), "1000");
        LeftMouse(wxEVT_LEFT_UP, band[1], false);
        EXPECT_FALSE(mode->IsRubberBandActive());
        EXPECT_EQ(Selected(), "1001");
    }
}

TEST_F(SelectModeTest, DraggingAnItemMovesTheSelectionInOneUndoStep)
{
    const wxPoint a0 = At(a), b0 = At(b), c0 = At(c);
    // A press on a selected item drags the whole selection.
    Select({a, c});
    LeftMouse(wxEVT_LEFT_DOWN, a0, true);
    LeftMouse(wxEVT_MOTION, a0 + wxPoint(3, 0), true);
    EXPECT_EQ(view->GetModeKind(), vnDrawView::DragMode::kKind);
    for (int x = 10; x <= 50; x += 10) {
        LeftMouse(wxEVT_MOTION, a0 + wxPoint(x, 0), true);
        Idle();
    }
    LeftMouse(wxEVT_LEFT_UP, a0 + wxPoint(50, 0), false);
    EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
    EXPECT_EQ(Selected(), "1010");
    EXPECT_NEAR(At(a).x, a0.x + 50, 1);
    EXPECT_NEAR(At(c).x, c0.x + 50, 1);
    EXPECT_EQ(At(b), b0);
    EXPECT_EQ(CurrentStepName(), "Drag");

    // Undo rebuilds the items: all three points are back where they were.
    ASSERT_TRUE(History().Undo());
    std::set<std::pair<int, int>> undone;
    for (const auto& point : ItemsOf<vnPoint>())
        undone.emplace(At(point).x, At(point).y);
    EXPECT_EQ(undone, (std::set<std::pair<int, int>>{{a0.x, a0.y}, {b0.x, b0.y}, {c0.x, c0.y}}));
}

TEST_F(SelectModeTest, ADragReleasedBeforeAnyIdleStepStillMovesTheItem)
{
    // An unselected item is selected first, then dragged alone.
    Select({c});
    const wxPoint c0 = At(c), b0 = At(b);
    LeftMouse(wxEVT_LEFT_DOWN, b0, true);
    LeftMouse(wxEVT_MOTION, b0 + wxPoint(0, 3), true);
    LeftMouse(wxEVT_LEFT_UP, b0 + wxPoint(0, 3), false);
    EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
    EXPECT_EQ(Selected(), "0100");
    EXPECT_NEAR(At(b).y, b0.y + 3, 1);
    EXPECT_EQ(At(c), c0);
    EXPECT_EQ(CurrentStepName(), "Drag");
}

TEST_F(SelectModeTest, MotionsAfterTheReleaseChangeNothing)
{
    const wxPoint b0 = At(b);
    LeftMouse(wxEVT_LEFT_DOWN, b0, true);
    LeftMouse(wxEVT_MOTION, b0 + wxPoint(20, 0), true);
    Idle();
    LeftMouse(wxEVT_LEFT_UP, b0 + wxPoint(20, 0), false);
    const wxPoint moved = At(b);
    const size_t steps = History().GetCommands().GetCount();
    LeftMouse(wxEVT_MOTION, b0 + wxPoint(60, 0), false);
    Idle();
    EXPECT_EQ(At(b), moved);
    EXPECT_EQ(History().GetCommands().GetCount(), steps);
    EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
}

TEST_F(SelectModeTest, ArrowKeysNudgeTheSelectionAndAHeldKeyIsOneStep)
{
    const struct
    {
        int key;
        int modifiers;
        wxPoint perRepeat;
    } cases[] = {
        {WXK_RIGHT, kNone, {1, 0}},
        {WXK_NUMPAD_LEFT, kCtrl, {-2, 0}},
        {WXK_DOWN, kShift, {0, 5}},
    };
    AddPointStep(3, 3); // the history's first entry holds the starting figure
    Select({c});
    for (const auto& t : cases) {
        const wxPoint c0 = At(c);
        const size_t steps = History().GetCommands().GetCount();
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = t.key;
        key.m_controlDown = (t.modifiers & kCtrl) != 0;
        key.m_shiftDown = (t.modifiers & kShift) != 0;
        for (int repeat = 0; repeat < 3; ++repeat)
            view->OnKeyDown(key);
        wxKeyEvent up(wxEVT_KEY_UP);
        up.m_keyCode = t.key;
        view->OnKeyUp(up);
        EXPECT_NEAR(At(c).x, c0.x + 3 * t.perRepeat.x, 1) << t.key;
        EXPECT_NEAR(At(c).y, c0.y + 3 * t.perRepeat.y, 1) << t.key;
        EXPECT_EQ(History().GetCommands().GetCount(), steps + 1) << t.key;
        EXPECT_EQ(CurrentStepName(), "Drag Selection");
    }
}

TEST_F(SelectModeTest, ADragWhoseSelectionIsEmptiedMeanwhileEndsCleanly)
{
    const wxPoint b0 = At(b);
    LeftMouse(wxEVT_LEFT_DOWN, b0, true);
    LeftMouse(wxEVT_MOTION, b0 + wxPoint(10, 0), true);
    Idle();
    const wxPoint moved = At(b);
    // Another view empties the selection while the button is still down.
    doc->ClearSelection();
    LeftMouse(wxEVT_MOTION, b0 + wxPoint(40, 0), true);
    Idle();
    LeftMouse(wxEVT_LEFT_UP, b0 + wxPoint(40, 0), false);
    EXPECT_EQ(At(b), moved);
    EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
    EXPECT_EQ(CurrentStepName(), "Drag");
}

TEST_F(SelectModeTest, ALostCaptureEndsADragOrABandWhereItIs)
{
    const wxPoint b0 = At(b);
    LeftMouse(wxEVT_LEFT_DOWN, b0, true);
    LeftMouse(wxEVT_MOTION, b0 + wxPoint(10, 0), true);
    Idle();
    ASSERT_EQ(view->GetModeKind(), vnDrawView::DragMode::kKind);
    LoseCapture();
    EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
    EXPECT_EQ(CurrentStepName(), "Drag");
    const wxPoint moved = At(b);
    EXPECT_NEAR(moved.x, b0.x + 10, 1);
    // The release and motions that still arrive change nothing.
    LeftMouse(wxEVT_MOTION, b0 + wxPoint(40, 0), false);
    LeftMouse(wxEVT_LEFT_UP, b0 + wxPoint(40, 0), false);
    Idle();
    EXPECT_EQ(At(b), moved);
    EXPECT_EQ(Selected(), "0100");

    // A band ends without its final pass.
    const wxPoint empty(5, 5);
    LeftMouse(wxEVT_LEFT_DOWN, empty, true);
    LeftMouse(wxEVT_MOTION, empty + wxPoint(20, 20), true);
    auto mode = std::dynamic_pointer_cast<vnDrawView::SelectMode>(view->GetMode());
    ASSERT_TRUE(mode && mode->IsRubberBandActive());
    LoseCapture();
    EXPECT_FALSE(mode->IsRubberBandActive());
    LeftMouse(wxEVT_LEFT_UP, OnSegment(), false);
    EXPECT_EQ(Selected(), "0000");
}

TEST_F(SelectModeTest, SelectingOneItemHighlightsItsParentsForAWhile)
{
    const auto measure = DistanceMeasure(a, c);
    Paint();
    ASSERT_TRUE(Shapes(measure));
    Click(GetCentre(Shapes(measure)->GetBounds()));
    ASSERT_TRUE(measure->IsSelected());
    EXPECT_EQ(a->highlightKind, 20);
    EXPECT_EQ(c->highlightKind, 20);
    EXPECT_EQ(b->highlightKind, -1);
    auto mode = std::dynamic_pointer_cast<vnDrawView::SelectMode>(view->GetMode());
    ASSERT_TRUE(mode && mode->IsParentHighlightRunning());
    // The highlight goes when the timer fires.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (a->highlightKind != -1 && std::chrono::steady_clock::now() < until) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(a->highlightKind, -1);
    EXPECT_EQ(c->highlightKind, -1);
}

TEST_F(SelectModeTest, TypingALetterEditsTheSelectedValueUnlessAModifierIsHeld)
{
    const auto measure = DistanceConstraint(a, c, SymScalar(SCReal(std::sqrt(13.0))));
    Paint();
    for (const int modifiers : {wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT, wxMOD_META, wxMOD_NONE}) {
        view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
        Select({measure});
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = 'x';
        key.m_uniChar = L'x';
        key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        key.m_altDown = (modifiers & wxMOD_ALT) != 0;
        key.m_metaDown = (modifiers & wxMOD_META) != 0;
        view->OnChar(key);
        const bool edits = modifiers == wxMOD_NONE;
        EXPECT_EQ(key.GetSkipped(), !edits) << modifiers;
        EXPECT_EQ(view->GetModeKind() != vnDrawView::SelectMode::kKind, edits) << modifiers;
    }
    // Two selected items: the key goes on.
    view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
    Select({measure, a});
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 'x';
    key.m_uniChar = L'x';
    view->OnChar(key);
    EXPECT_TRUE(key.GetSkipped());
    EXPECT_EQ(view->GetModeKind(), vnDrawView::SelectMode::kKind);
}

TEST_F(SelectModeTest, APolygonsPerimeterShowsItsCornersAndTheSegmentsJoiningThem)
{
    const auto d = Point(4, -2);
    const auto cd = Segment(c, d);
    const vnItemRef polygon =
        doc->AddPolygon(std::vector<SCGObject>{a->GetSCGObject(), b->GetSCGObject(), c->GetSCGObject()},
                        vnItemRefList{a, b, c});
    ASSERT_FALSE(polygon.expired());
    const vnItemRef perimeter = doc->AddPerimeterMeasure(polygon);
    ASSERT_TRUE(std::dynamic_pointer_cast<vnPerimeterMeasure>(perimeter.lock()));
    std::set<const vnItem*> found;
    for (const vnItemRef& item : vnDrawView::SelectMode::FindSelectionParents(*doc, perimeter))
        found.insert(item.lock().get());
    EXPECT_EQ(found, (std::set<const vnItem*>{a.get(), b.get(), c.get(), ab.get()}));
    // Anything else shows its own parents.
    found.clear();
    for (const vnItemRef& item : vnDrawView::SelectMode::FindSelectionParents(*doc, DistanceMeasure(b, d)))
        found.insert(item.lock().get());
    EXPECT_EQ(found, (std::set<const vnItem*>{b.get(), d.get()}));
    EXPECT_TRUE(vnDrawView::SelectMode::FindSelectionParents(*doc, cd).empty());
}

// A horizontal line through the model origin, selected with a click at x = 1.
class LineHandleTest : public SelectModeTest
{
protected:
    void SetUp() override
    {
        SelectModeTest::SetUp();
        line = InfiniteLine(0, 1, 0);
        Paint();
        at = Pixel(1, 0);
        Click(at);
        ASSERT_TRUE(line->IsSelected());
        mode = std::dynamic_pointer_cast<vnDrawView::SelectMode>(view->GetMode());
        ASSERT_TRUE(mode && mode->GetLineHandle());
        AddPointStep(4, 3); // the history's first entry holds the starting figure
    }
    s_line Numeric()
    {
        s_line numeric = line->GetNumericLine();
        numeric.Normalize();
        return numeric;
    }
    // A left drag through the points, with an idle step after each motion.
    void DragThrough(const wxPoint& press, std::initializer_list<wxPoint> motions)
    {
        LeftMouse(wxEVT_LEFT_DOWN, press, true);
        wxPoint last = press;
        for (const wxPoint& p : motions) {
            LeftMouse(wxEVT_MOTION, p, true);
            Idle();
            last = p;
        }
        LeftMouse(wxEVT_LEFT_UP, last, false);
    }

    std::shared_ptr<vnLineInfinite> line;
    std::shared_ptr<vnDrawView::SelectMode> mode;
    wxPoint at;
};

TEST_F(LineHandleTest, TheHandleIsDrawnAsACircleOnTheLine)
{
    const wxImage shot = Paint();
    // The circle's white inside covers the line; the line shows beside it.
    EXPECT_TRUE(IsWhite(ViewTestFixture::At(shot, at)));
    EXPECT_FALSE(IsWhite(ViewTestFixture::At(shot, at + wxPoint(40, 0))));
    EXPECT_FALSE(IsWhite(ViewTestFixture::At(shot, at + wxPoint(0, -6))));
}

TEST_F(LineHandleTest, DraggingTheHandleMovesTheLineParallelToItself)
{
    const size_t steps = History().GetCommands().GetCount();
    // The first idle step of a drag only catches up with the pointer.
    DragThrough(at, {at + wxPoint(0, 5), at + wxPoint(0, 25)});
    const s_line moved = Numeric();
    EXPECT_NEAR(std::abs(moved.n.y.x), 1, 1e-9);
    EXPECT_NEAR(Pixel(0, -moved.c.x / moved.n.y.x).y, at.y + 20, 1);
    EXPECT_EQ(History().GetCommands().GetCount(), steps + 1);
    EXPECT_EQ(CurrentStepName(), "Drag Selection");
    // The handle sits on the moved line.
    ASSERT_TRUE(mode->GetLineHandle());
    EXPECT_NEAR(s_line::Evaluate(mode->GetLineHandle()->GetHandlePoint(), moved).x, 0, 1e-9);
    EXPECT_TRUE(line->IsSelected());
}

TEST_F(LineHandleTest, DraggingNearTheLineTurnsItAboutTheHandle)
{
    const wxPoint press = at + wxPoint(10, 0);
    DragThrough(press, {press + wxPoint(0, -3), press + wxPoint(0, -20)});
    const s_line turned = Numeric();
    EXPECT_GT(std::abs(turned.n.x.x), 0.1);
    EXPECT_NEAR(s_line::Evaluate(s_point(SCReal(1), SCReal(0)), turned).x, 0, 1e-6);
    EXPECT_EQ(CurrentStepName(), "Drag Selection");
}

TEST_F(LineHandleTest, ADragFarFromTheLineIsTheSelectionModes)
{
    const s_line before = Numeric();
    const size_t steps = History().GetCommands().GetCount();
    const wxPoint press = at + wxPoint(0, 30);
    DragThrough(press, {press + wxPoint(10, 10), press + wxPoint(20, 20)});
    EXPECT_EQ(Numeric().n.x.x, before.n.x.x);
    EXPECT_EQ(Numeric().c.x, before.c.x);
    EXPECT_EQ(History().GetCommands().GetCount(), steps);
    // A band over empty canvas selected nothing and dropped the handle.
    EXPECT_FALSE(line->IsSelected());
    EXPECT_FALSE(mode->GetLineHandle());
}

// With b held at a distance r from a, the exact coordinates of b are written
// in parameters of the figure's own: where a lies and the direction from a
// to b. Once the measure is selected, these are drawn by a, as a person
// sees them, while results show such parameters.
TEST_F(SelectModeTest, ASelectedExactMeasureDrawsTheParametersItsAnswerUses)
{
    DistanceConstraint(a, b, SymScalar(std::wstring(L"r"), SCReal(4)));
    doc->UpdateAll(false);
    doc->SelectItems({b}, true, true);
    doc->SelectionChanged();
    Command("CALC_COORDINATE_SYMBOLIC");
    const auto measures = ItemsOf<vnCoordinateMeasure>();
    ASSERT_EQ(measures.size(), 1u);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (measures[0]->GetCurrentResult().kind != kResultComplete && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        wxTheApp->ProcessPendingEvents();
    }
    ASSERT_EQ(measures[0]->GetCurrentResult().kind, kResultComplete);
    // The measure alone selected; the mode looks at the selection afresh.
    doc->ClearSelection();
    doc->SelectItems({measures[0]}, true, true);
    doc->SelectionChanged();
    auto mode = std::dynamic_pointer_cast<vnDrawView::SelectMode>(view->GetMode());
    ASSERT_TRUE(mode);
    mode->OnSelectionCleared();
    EXPECT_EQ(mode->GetSystemVariables().GetItems(L"coordinate").size(), 1u);
    EXPECT_EQ(mode->GetSystemVariables().GetItems(L"angle").size(), 1u);

    const vnResultSettings saved = GetResultSettingsDefaults();
    vnResultSettings hidden = saved;
    hidden.system = false;
    SetResultSettingsDefaults(hidden);
    const wxImage without = Paint();
    EXPECT_FALSE(mode->AreSystemVariablesShown());
    vnResultSettings shown = saved;
    shown.system = true;
    SetResultSettingsDefaults(shown);
    const wxImage with = Paint();
    EXPECT_TRUE(mode->AreSystemVariablesShown());
    SetResultSettingsDefaults(saved);
    // What they add lies by a, where both quantities start.
    int added = 0;
    wxRect box;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (ViewTestFixture::At(with, wxPoint(x, y)) != ViewTestFixture::At(without, wxPoint(x, y))) {
                ++added;
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
            }
    EXPECT_GT(added, 40);
    EXPECT_TRUE(box.Inflate(4).Contains(At(a)) || std::hypot(GetCentre(box).x - At(a).x, GetCentre(box).y - At(a).y) < 80)
        << box.x << "," << box.y << " " << box.width << "x" << box.height << " a at " << At(a).x << "," << At(a).y;
}

// The graph y = a x² + b with a = 1 and b = 0 free to follow drags.
class FunctionHandleTest : public SelectModeTest
{
protected:
    void SetUp() override
    {
        SelectModeTest::SetUp();
        const SymScalar x(std::wstring(L"x"), SCReal(1));
        const SymScalar a(std::wstring(L"a"), SCReal(1));
        const SymScalar b(std::wstring(L"b"), SCReal(0));
        graph = std::dynamic_pointer_cast<vnFunction>(
            doc->AddFunction(SymExpression(x), SymExpression(a * x * x + b), SymExpression(x),
                             vnFunction::kCartesian, SymExpression(SymScalar(-3)),
                             SymExpression(SymScalar(3)))
                .lock());
        ASSERT_TRUE(graph);
        Select({graph});
        handle = std::make_shared<vnDrawView::SelectMode::Function>(view, graph, Pixel(1, 1));
    }
    // y of the graph at x.
    double Y(double x)
    {
        SCReal t;
        return graph->GetSCGObject()->nearest_point(s_point(SCReal(x), SCReal(0)), t).y.x;
    }
    // Press, drag through the pixels and release, as the selection mode
    // hands the events on; true when the handle kept the release.
    bool DragHandle(const wxPoint& press, std::initializer_list<wxPoint> motions)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(press);
        down.m_leftDown = true;
        handle->OnMouse(view, down);
        wxPoint last = press;
        for (const wxPoint& p : motions) {
            wxMouseEvent motion(wxEVT_MOTION);
            motion.SetPosition(p);
            motion.m_leftDown = true;
            EXPECT_TRUE(handle->OnMouse(view, motion));
            last = p;
        }
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetPosition(last);
        return handle->OnMouse(view, up);
    }

    std::shared_ptr<vnFunction> graph;
    std::shared_ptr<vnDrawView::SelectMode::Function> handle;
};

TEST_F(FunctionHandleTest, EachDragElsewherePinsAPointUntilTheFreeParametersRunOut)
{
    const double y1 = Y(1);
    // The first drag pins the point it started on and reshapes the graph
    // through where the pointer went.
    EXPECT_FALSE(DragHandle(Pixel(1, y1), {Pixel(1, y1 + 1)}));
    ASSERT_EQ(handle->GetHandles().size(), 1u);
    EXPECT_EQ(handle->GetActiveHandle(), 0);
    EXPECT_NEAR(Y(1), y1 + 1, 0.05);
    // Pressing on the pinned point again moves it without pinning another.
    DragHandle(Pixel(1, y1), {Pixel(1, y1) + wxPoint(0, -2), Pixel(1, y1 + 2)});
    EXPECT_EQ(handle->GetHandles().size(), 1u);
    EXPECT_NEAR(Y(1), y1 + 2, 0.05);
    // A drag elsewhere on the graph pins the second parameter.
    const double y0 = Y(0);
    DragHandle(Pixel(0, y0), {Pixel(0, y0 - 1)});
    EXPECT_EQ(handle->GetHandles().size(), 2u);
    // None is left for a third. That drag ends off the graph: the handle
    // keeps the release, so that it does not clear the selection.
    const double y2 = Y(-1);
    EXPECT_TRUE(DragHandle(Pixel(-1, y2), {Pixel(-1, y2 + 1)}));
    EXPECT_EQ(handle->GetHandles().size(), 2u);
    EXPECT_EQ(handle->GetActiveHandle(), -1);
    EXPECT_TRUE(graph->IsSelected());
}

// A pinned point is labelled with its parameter drawn as a formula: a
// fraction stands over its bar, taller than a name on one line.
TEST_F(FunctionHandleTest, APinnedPointsLabelIsItsParameterAsAFormula)
{
    const double y0 = Y(0);
    DragHandle(Pixel(0, y0), {Pixel(0, y0 - 1)});
    ASSERT_EQ(handle->GetHandles().size(), 1u);
    const s_point pinned = handle->GetHandles()[0].point;
    const wxPoint at = Zoom().ToPixel(pinned);
    // The label's ink outside the handle's circle, and the longest run of
    // ink along one row.
    struct Ink
    {
        wxRect box;
        int longestRow = 0;
    };
    const auto labelInk = [&](const SymScalar& parameter) {
        handle->SetHandle(0, pinned, parameter);
        wxBitmap bitmap(kWidth, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            FixedMetricsDC surface(&dc);
            handle->Draw(view, surface);
        }
        const wxImage image = bitmap.ConvertToImage();
        // The circle and its outline.
        constexpr int kCircle = vnDrawView::SelectMode::Function::kHandleRadius + 4;
        Ink ink;
        for (int y = std::max(0, at.y - 20); y < std::min(kHeight, at.y + 80); ++y) {
            int run = 0;
            for (int x = std::max(0, at.x - 20); x < std::min(kWidth, at.x + 160); ++x) {
                const bool circle = std::hypot(x - at.x, y - at.y) <= kCircle;
                if (circle || IsWhite(ViewTestFixture::At(image, wxPoint(x, y)))) {
                    run = 0;
                    continue;
                }
                ink.longestRow = std::max(ink.longestRow, ++run);
                ink.box = ink.box.IsEmpty() ? wxRect(x, y, 1, 1) : ink.box.Union(wxRect(x, y, 1, 1));
            }
        }
        return ink;
    };
    const SymScalar a(std::wstring(L"a"), SCReal(1));
    const Ink name = labelInk(a);
    ASSERT_FALSE(name.box.IsEmpty());
    // Below and right of the point.
    EXPECT_GT(name.box.x, at.x);
    EXPECT_GT(name.box.y, at.y);
    const Ink fraction = labelInk(a / SymScalar(3));
    ASSERT_FALSE(fraction.box.IsEmpty());
    // Numerator over denominator, with the bar between them.
    EXPECT_GE(fraction.box.height * 10, name.box.height * 18) << name.box.height << " " << fraction.box.height;
    EXPECT_GE(fraction.longestRow, 6);
}

} // namespace

