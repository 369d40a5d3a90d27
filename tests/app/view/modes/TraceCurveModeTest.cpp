/*
 * Tests tracing a piece of a curve with the mouse, on circles and on a function graph. The fixture
 * draws a circle and installs a recording tool, and simulated mouse events then drive the view.
 * When a trace ends with a usable piece, the base mode calls CreateFromTrace, and the tests read
 * the curve, parameter range, closed flag and end points from the recorder. Cancelled traces must
 * leave the recorder empty. The last test swaps the recorder for the real arc tool and checks the
 * item and the history entry it makes.
 */
#include <cmath>
#include <vector>

#include <wx/intl.h>

#include "doc/items/vnCircle.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnPoint.h"
#include "engine/GeometryEngine.h"
#include "view/modes/DrawModeTestFixture.h"
#include "view/modes/TraceCurveMode.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A tracing tool that only records the piece each trace hands over.
class RecordingTrace : public vnDrawView::TraceCurveMode
{
public:
    using TraceCurveMode::TraceCurveMode;
    int GetKind() const override { return 38; }
    void CreateFromTrace(const vnItemRef& curve, const SCReal& t0, const SCReal& t1, bool closed,
                         const vnItemRef& startPoint, const vnItemRef& endPoint) override
    {
        // Locking turns the weak references into owning pointers, so a recorded piece can be
        // compared by identity with the test's items. An end with no point item is recorded as
        // null.
        pieces.push_back({curve.lock(), t0.x, t1.x, closed, startPoint.lock(), endPoint.lock()});
    }
    struct Piece
    {
        vnItemPtr curve;
        // On a circle these are radians, and t1 may pass 2 pi so that t0 stays the smaller. On a
        // function graph they are x values.
        double t0, t1;
        bool closed;
        vnItemPtr start, end;
    };
    std::vector<Piece> pieces;
};

class TraceCurveModeTest : public DrawModeTestFixture
{
protected:
    void SetUp() override
    {
        DrawModeTestFixture::SetUp();
        UseFileFormatSnapshots();
        // The radius is 2, so the point at angle t is (2 cos t, 2 sin t), which OnCircle relies
        // on.
        circle = Circle(Point(0, 0), Point(2, 0));
        Paint();
        StartHistory();
        recorder = std::make_shared<RecordingTrace>(view);
        view->SetMode(recorder);
    }
    // The pixel of the circle's point at the angle (degrees).
    wxPoint OnCircle(double degrees)
    {
        // Angles past 360 are allowed: 390 gives the same pixel as 30, but lets DragAlong go on
        // round instead of turning back.
        const double a = degrees * kPi / 180;
        return Pixel(2 * std::cos(a), 2 * std::sin(a));
    }
    // Presses at the first angle, drags through the angles between in steps
    // of at most 10 degrees, releases at the last.
    void DragAlong(const std::vector<double>& angles)
    {
        Mouse(wxEVT_MOTION, OnCircle(angles.front()));
        Mouse(wxEVT_LEFT_DOWN, OnCircle(angles.front()), true);
        for (std::size_t i = 1; i < angles.size(); ++i) {
            const double from = angles[i - 1], to = angles[i];
            // From 30 to 120 this gives 9 moves of 10 degrees. The moves between matter because
            // 120 to 30 and 120 to 390 end on the same pixel, and only the path tells them apart.
            // The minimum of 1 still sends one move when two angles are equal.
            const int steps = std::max(1, int(std::ceil(std::abs(to - from) / 10)));
            for (int k = 1; k <= steps; ++k)
                Mouse(wxEVT_MOTION, OnCircle(from + (to - from) * k / steps), true);
        }
        Mouse(wxEVT_LEFT_UP, OnCircle(angles.back()));
    }

    std::shared_ptr<vnCircle> circle;
    std::shared_ptr<RecordingTrace> recorder;
};

TEST_F(TraceCurveModeTest, TheDirectionOfTravelDecidesWhichWayRoundThePieceGoes)
{
    // Point items lie exactly where the traces begin and end, so each piece should name them as
    // its start and end.
    const auto p30 = Point(2 * std::cos(kPi / 6), 2 * std::sin(kPi / 6));
    const auto p120 = Point(2 * std::cos(2 * kPi / 3), 2 * std::sin(2 * kPi / 3));
    Paint();
    struct Case
    {
        const char* name;
        std::vector<double> path;
        double t0, t1;
        vnItemPtr start, end;
    };
    // The expected range always ascends. The long way round from 120 degrees ends at 30 + 360 =
    // 390 degrees, hence the added 2 pi.
    const Case cases[] = {
        {"counter-clockwise", {30, 120}, kPi / 6, 2 * kPi / 3, p30, p120},
        // Clockwise swaps the ends, so the piece is the same.
        {"clockwise", {120, 30}, kPi / 6, 2 * kPi / 3, p30, p120},
        // The long way round is the other piece.
        {"counter-clockwise the long way", {120, 390}, 2 * kPi / 3, kPi / 6 + 2 * kPi, p120, p30},
    };
    for (const Case& c : cases) {
        // The cases share one recorder, so an earlier piece would spoil the count below.
        recorder->pieces.clear();
        DragAlong(c.path);
        ASSERT_EQ(recorder->pieces.size(), 1u) << c.name;
        const auto& piece = recorder->pieces.front();
        EXPECT_EQ(piece.curve, circle) << c.name;
        EXPECT_NEAR(piece.t0, c.t0, 0.03) << c.name;
        EXPECT_NEAR(piece.t1, c.t1, 0.03) << c.name;
        EXPECT_FALSE(piece.closed) << c.name;
        EXPECT_EQ(piece.start, c.start) << c.name;
        EXPECT_EQ(piece.end, c.end) << c.name;
        EXPECT_FALSE(recorder->IsTracing()) << c.name;
    }
}

TEST_F(TraceCurveModeTest, TracingAllTheWayRoundGivesTheWholeCircleClosed)
{
    // Press, then move round without the button and click back at the start.
    ToolClick(OnCircle(45));
    // A click without a drag leaves the trace running, so the moves that follow need no button.
    ASSERT_TRUE(recorder->IsTracing());
    EXPECT_EQ(recorder->GetCandidateMask(), vnDrawView::kPickPoints) << "tracing snaps to points only";
    // The moves stop at 395 degrees, 10 short of a full turn from 45. The click at 46 then lands
    // one degree past the start and must still count as closing the circle.
    for (double a = 55; a <= 395; a += 10)
        Mouse(wxEVT_MOTION, OnCircle(a));
    ToolClick(OnCircle(46));
    ASSERT_EQ(recorder->pieces.size(), 1u);
    const auto& piece = recorder->pieces.front();
    EXPECT_TRUE(piece.closed);
    EXPECT_NEAR(piece.t0, kPi / 4, 0.03);
    // The end is compared almost exactly because a closed piece spans one full turn from t0.
    // Taking the click's own angle would be off by about 0.017.
    EXPECT_DOUBLE_EQ(piece.t1, piece.t0 + 2 * kPi);
    EXPECT_EQ(recorder->GetCandidateMask(), vnDrawView::kPickSnapFilter);
}

TEST_F(TraceCurveModeTest, APressAwayFromCurvesStartsNothingAndEscOrUndoCancelATrace)
{
    // Three pixels from the centre is far from the circle's line, so there is no curve under the
    // press.
    ToolClick(Pixel(0, 0) + wxPoint(3, 3));
    EXPECT_FALSE(recorder->IsTracing());
    EXPECT_TRUE(recorder->GetTracedCurve().expired());

    // The first pass cancels by undo, the second by Escape with a fresh recorder as the mode.
    for (const bool escape : {false, true}) {
        if (escape) {
            recorder = std::make_shared<RecordingTrace>(view);
            view->ClearModes();
            view->PushMode(recorder);
        }
        // A cancelled trace must add no history entry, so this count has to hold afterwards.
        const std::size_t steps = History().GetCount();
        ToolClick(OnCircle(0));
        Mouse(wxEVT_MOTION, OnCircle(20));
        ASSERT_TRUE(recorder->IsTracing()) << escape;
        if (escape)
            Escape();
        else
            EXPECT_TRUE(Undo());
        EXPECT_FALSE(recorder->IsTracing()) << escape;
        EXPECT_TRUE(recorder->pieces.empty()) << escape;
        EXPECT_EQ(History().GetCount(), steps) << escape;
    }
}

TEST_F(TraceCurveModeTest, TheTracedPieceShowsHighlightedWhileTracing)
{
    Cross(true, OnCircle(0));
    ToolClick(OnCircle(0));
    Mouse(wxEVT_MOTION, OnCircle(5));
    // The baseline already includes a short highlight of 5 degrees, so the comparison measures
    // growth along the curve.
    const int small = Covered(Paint());
    for (double a = 15; a <= 90; a += 10)
        Mouse(wxEVT_MOTION, OnCircle(a));
    // A quarter of a circle of radius 2, six pixels wider than the line.
    EXPECT_GT(Covered(Paint()), small + int(kPi * Scale() / 2));
}

// Two circles through the start: the trace follows the one the pointer
// moves onto.
TEST_F(TraceCurveModeTest, MovingOntoASecondCurveThroughTheStartSwitchesToIt)
{
    const auto other = Circle(Point(4, 0), Point(2, 0));
    Paint();
    ToolClick(OnCircle(0));
    ASSERT_TRUE(recorder->IsTracing());
    const vnItemPtr first = recorder->GetTracedCurve().lock();
    ASSERT_TRUE(first);
    // Either circle may be picked at the shared point (2, 0), so the test takes whichever was not
    // chosen.
    const vnItemPtr second = first == circle ? vnItemPtr(other) : vnItemPtr(circle);
    // Follow the second circle away from the shared point.
    const double cx = second == other ? 4 : 0;
    const double start = second == other ? 180 : 0;
    // The second circle is followed from 180 degrees downwards and the first from 0 upwards, so
    // both paths climb from the shared point. At 8 degrees they are only about 0.04 units apart,
    // at 40 about 0.94.
    const double turn = second == other ? -1 : 1;
    for (double a = 8; a <= 40; a += 8) {
        const double r = (start + turn * a) * kPi / 180;
        Mouse(wxEVT_MOTION, Pixel(cx + 2 * std::cos(r), 2 * std::sin(r)));
    }
    EXPECT_EQ(recorder->GetTracedCurve().lock(), second);
}

// A function graph is an open curve: its piece runs from the smaller
// parameter to the larger whichever way it was traced, and ends that
// coincide make nothing.
TEST_F(TraceCurveModeTest, OnAnOpenCurveTheRangeIsOrderedAndAZeroPieceIsCancelled)
{
    const SymScalar x(std::wstring(L"X"), SCReal(0));
    const SCGObject graph = Engine().AddFunction(x * x * SymScalar(SCReal(0.25)), x);
    ASSERT_TRUE(graph);
    const auto function = std::make_shared<vnCartesianFunction>(graph, SCReal(-3), SCReal(3));
    Items().Add(function);
    vnItemRef ref = function;
    vnDrawView::TraceCurveMode::CurveKind kind;
    ASSERT_TRUE(vnDrawView::TraceCurveMode::IsTraceable(ref, &kind));
    EXPECT_EQ(kind, vnDrawView::TraceCurveMode::kFunctionGraph);
    EXPECT_FALSE(vnDrawView::TraceCurveMode::IsTraceable(Point(5, 5)));

    // Gives the point of y = x * x / 4 at px, so at(1) is (1, 0.25).
    const auto at = [](double px) { return s_point(SCReal(px), SCReal(px * px / 4)); };
    for (const int direction : {1, -1}) {
        recorder->pieces.clear();
        // BeginTrace takes a document position, so no press is needed. With direction -1 the trace
        // runs from x = 1 to -1 and must still report -1 to 1.
        ASSERT_TRUE(recorder->BeginTrace(function, at(-1.0 * direction)));
        for (double px = -1; px <= 1.01; px += 0.25)
            Mouse(wxEVT_MOTION, Zoom().ToPixel(at(px * direction)));
        ToolClick(Zoom().ToPixel(at(1.0 * direction)));
        ASSERT_EQ(recorder->pieces.size(), 1u) << direction;
        EXPECT_NEAR(recorder->pieces.front().t0, -1, 0.05) << direction;
        EXPECT_NEAR(recorder->pieces.front().t1, 1, 0.05) << direction;
    }
    recorder->pieces.clear();
    ASSERT_TRUE(recorder->BeginTrace(function, at(0.5)));
    // Two pixels from the start counts as the same place, so the trace ends without a piece.
    ToolClick(Zoom().ToPixel(at(0.5)) + wxPoint(2, 0));
    EXPECT_TRUE(recorder->pieces.empty());
    EXPECT_FALSE(recorder->IsTracing());
}

// The arc tool as a person uses it: a press on the circle and a quarter
// turn make an arc over the traced piece in one step.
TEST_F(TraceCurveModeTest, TheArcToolMakesAnArcOfTheTracedPiece)
{
    // The recorder from SetUp has to go first, so that the arc tool receives the mouse events.
    view->ClearModes();
    auto arcMode = Use<vnDrawView::DrawArcMode>("DRAW_ARC");
    ASSERT_TRUE(arcMode);
    EXPECT_EQ(view->GetModeKind(), 38);
    EXPECT_EQ(arcMode->GetStatusText(), "Drawing Arcs");
    EXPECT_EQ(arcMode->GetCursor(), wxCROSS_CURSOR);
    const std::size_t steps = History().GetCount();
    DragAlong({0, 90});
    const auto arcs = ItemsOf<vnArc>();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs.front()->GetCurve().lock(), circle);
    s_point start, end;
    ASSERT_TRUE(arcs.front()->GetStartPoint(start));
    ASSERT_TRUE(arcs.front()->GetEndPoint(end));
    // The arc runs from (2, 0) at 0 degrees to (0, 2) at 90.
    EXPECT_NEAR(start.x.x, 2, 0.05);
    EXPECT_NEAR(start.y.x, 0, 0.05);
    EXPECT_NEAR(end.x.x, 0, 0.05);
    EXPECT_NEAR(end.y.x, 2, 0.05);
    EXPECT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(LastLabel(), "Add Arc");
    ASSERT_TRUE(History().Undo());
    EXPECT_TRUE(ItemsOf<vnArc>().empty());

    auto approximation = Use<vnDrawView::DrawCurveApproximationMode>("DRAW_CURVE_APPROXIMATION");
    ASSERT_TRUE(approximation);
    EXPECT_EQ(view->GetModeKind(), 36);
    EXPECT_EQ(approximation->GetStatusText(), "Drawing Curve Approximation");
}

} // namespace
