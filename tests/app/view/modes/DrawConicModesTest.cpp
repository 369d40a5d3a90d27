/*
 * Checks the ellipse, hyperbola and parabola tools, then runs extreme clicks and missing owners
 * through the circle tool and others too. An ellipse or hyperbola takes two foci and a point on
 * the curve, and its progress counter goes from 0 to 1 to 2 and back to 0; a parabola takes only a
 * focus and a vertex. Finished items are fetched from the tool as weak pointers and examined
 * through their engine objects. Choosing the active tool a second time returns to selection, and
 * several tests rely on this to reset the view between rounds.
 */
#include <climits>
#include <cmath>

#include <wx/intl.h>

#include "doc/items/vnConic.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "engine/graph/gcentral_conic.h"
#include "view/modes/DrawCircleMode.h"
#include "view/modes/DrawConicModes.h"
#include "view/modes/DrawModeTestFixture.h"

namespace {

using ConicMode = vnDrawView::DrawCentralConicMode;
using ParabolaMode = vnDrawView::DrawParabolaMode;

class DrawConicModesTest : public DrawModeTestFixture
{
protected:
    // The index follows the engine's order, which depends on the curve. For ellipses and
    // hyperbolas 0 and 1 are the foci and 2 is the point on the curve; for parabolas 0 is the
    // vertex and 1 the focus.
    static const gobject* Member(const vnItemPtr& conic, int index)
    {
        return conic->GetSCGObject()->part(index);
    }
};

TEST_F(DrawConicModesTest, TheToolsShowTheirKindsAndTextsAndChoosingOneAgainSelects)
{
    struct Case
    {
        const char* tool;
        int kind;
        const char* text;
    };
    for (const Case& c : {Case{"DRAW_ELLIPSE_MODE", 10, "Drawing Ellipses"},
                          Case{"DRAW_HYPERBOLA_MODE", 11, "Drawing Hyperbolas"},
                          Case{"DRAW_PARABOLA_MODE", 12, "Drawing Parabolas"}}) {
        // All three tools are reached through their common base, so one loop can serve them.
        const auto mode = Use<vnDrawView::DrawPointMode>(c.tool);
        ASSERT_TRUE(mode) << c.tool;
        EXPECT_EQ(view->GetModeKind(), c.kind);
        EXPECT_EQ(mode->GetStatusText(), c.text);
        EXPECT_EQ(mode->GetCursor(), wxCROSS_CURSOR);
        EXPECT_TRUE(mode->OverlayFollowsPointer());
        Command(c.tool);
        EXPECT_EQ(view->GetModeKind(), 0) << c.tool;
    }
}

TEST_F(DrawConicModesTest, ThreeClicksMakeAConicOfTheKindThroughTheThirdPointInOneStep)
{
    struct Case
    {
        const char* tool;
        const char* label;
        int kind;
    };
    for (const Case& c :
         {Case{"DRAW_ELLIPSE_MODE", "Add Conic", 0}, Case{"DRAW_HYPERBOLA_MODE", "Add Hyperbola", 1}}) {
        const auto mode = Use<ConicMode>(c.tool);
        ASSERT_TRUE(mode) << c.tool;
        const std::size_t steps = History().GetCount();
        const std::size_t conics = ItemsOf<vnConic>().size();
        const std::size_t points = ItemsOf<vnPoint>().size();
        // The hyperbola is drawn 1.5 lower, which keeps its clicks away from the ellipse's points.
        // Each round then makes three new points and reuses none.
        const double y = c.kind == 0 ? 0 : -1.5;
        Paint();
        ToolClick(Pixel(-2, y));
        EXPECT_EQ(mode->GetFociChosen(), 1);
        ToolClick(Pixel(2, y));
        EXPECT_EQ(mode->GetFociChosen(), 2);
        ToolClick(Pixel(1, y + 2));
        EXPECT_EQ(mode->GetFociChosen(), 0) << c.tool;

        const auto conic = mode->GetLastConic().lock();
        ASSERT_TRUE(conic) << c.tool;
        EXPECT_EQ(ItemsOf<vnConic>().size(), conics + 1);
        EXPECT_EQ(ItemsOf<vnPoint>().size(), points + 3);
        ASSERT_EQ(History().GetCount(), steps + 1) << c.tool;
        EXPECT_EQ(LastLabel(), c.label);
        const auto* engine = dynamic_cast<const gcentral_conic*>(conic->GetSCGObject().Get());
        ASSERT_TRUE(engine);
        EXPECT_EQ(engine->kind(), c.kind);
        // Foci at the first two clicks, the curve through the third.
        s_ellipse shape;
        // Fills the shape only for a conic it can describe, so the result is asserted before the
        // semi-axis is read.
        ASSERT_TRUE(GetEngineConicEllipse(*engine, shape));
        const s_point third = Member(conic, 2)->as_point();
        const double d1 = s_vector::Distance(Member(conic, 0)->as_point(), third).x;
        const double d2 = s_vector::Distance(Member(conic, 1)->as_point(), third).x;
        // An ellipse has a constant sum of focal distances and a hyperbola a constant difference,
        // both equal to the major axis. With foci 4 apart and the third point at (1, 2) relative
        // to their middle, the distances are about 3.606 and 2.236, giving 5.842 for the ellipse
        // and 1.369 for the hyperbola. They are measured between the stored points, so pixel
        // rounding does not matter and 1e-6 is enough.
        EXPECT_NEAR(c.kind == 0 ? d1 + d2 : std::abs(d1 - d2), 2 * shape.GetMajorSemiAxis().x, 1e-6)
            << c.tool;
        EXPECT_NEAR(third.x.x, 1, 1 / Scale());
        EXPECT_NEAR(third.y.x, y + 2, 1 / Scale());
        Command(c.tool); // back to the selection tool
    }
}

TEST_F(DrawConicModesTest, AThirdClickOnAnExistingPointReusesIt)
{
    const auto p = Point(0, 2);
    const auto mode = Use<ConicMode>("DRAW_ELLIPSE_MODE");
    ASSERT_TRUE(mode);
    Paint();
    // The last click misses the existing point by 4 and 5 pixels and still picks it.
    for (const wxPoint& at : {Pixel(-2, 0), Pixel(2, 0), Pixel(0, 2) + wxPoint(-4, 5)})
        ToolClick(at);
    const auto conic = mode->GetLastConic().lock();
    ASSERT_TRUE(conic);
    EXPECT_EQ(Member(conic, 2), p->GetSCGObject().Get());
    // Two new foci and the reused point.
    EXPECT_EQ(ItemsOf<vnPoint>().size(), 3u);
}

// A conic refused by the document: both foci on one point. A point made
// for it stays with one step, so that Undo takes it away; when no point was
// made nothing is stored.
TEST_F(DrawConicModesTest, ARefusedConicKeepsAStepOnlyForThePointsItMade)
{
    const auto mode = Use<ConicMode>("DRAW_ELLIPSE_MODE");
    ASSERT_TRUE(mode);
    // Both points get history steps of their own before the loop, so the counts read inside it
    // cover only the refused conic.
    AddPointStep(-2, 0);
    AddPointStep(1, -2);
    struct Case
    {
        wxPoint third;
        std::size_t newPoints;
    };
    // The first third click falls on the existing point at (1, -2), so nothing is made and nothing
    // stored. The second, at (1, 2), hits free space and makes one point. The number serves as
    // both the expected new points and the expected new entries.
    for (const Case& c : {Case{Pixel(1, -2) + wxPoint(3, 3), 0}, Case{Pixel(1, 2), 1}}) {
        const std::size_t steps = History().GetCount();
        const std::size_t points = ItemsOf<vnPoint>().size();
        // The second click is 2 pixels off the first in each direction, so both foci pick the
        // point at (-2, 0).
        for (const wxPoint& at : {Pixel(-2, 0), Pixel(-2, 0) + wxPoint(2, -2), c.third}) {
            Paint();
            ToolClick(at);
        }
        EXPECT_EQ(mode->GetFociChosen(), 0);
        EXPECT_TRUE(ItemsOf<vnConic>().empty());
        EXPECT_EQ(ItemsOf<vnPoint>().size(), points + c.newPoints);
        ASSERT_EQ(History().GetCount(), steps + c.newPoints) << c.newPoints;
        if (c.newPoints) {
            EXPECT_EQ(LastLabel(), "Add Conic");
            ASSERT_TRUE(History().Undo());
            // Undo takes away the lone point even though no conic came with it.
            EXPECT_EQ(ItemsOf<vnPoint>().size(), points);
        }
    }
}

TEST_F(DrawConicModesTest, EscAndUndoEndAConicInProgressWithoutAnEntry)
{
    // Undo is tried first and Esc second.
    for (const bool escape : {false, true}) {
        const auto mode = Use<ConicMode>("DRAW_HYPERBOLA_MODE");
        ASSERT_TRUE(mode);
        const std::size_t steps = History().GetCount();
        const std::size_t items = Items().Size();
        ToolClick(Pixel(-2, 0));
        ASSERT_EQ(mode->GetFociChosen(), 1);
        if (escape)
            Escape();
        else
            EXPECT_TRUE(Undo());
        EXPECT_EQ(mode->GetFociChosen(), 0) << escape;
        EXPECT_EQ(History().GetCount(), steps) << escape;
        // The first focus must not remain as a point, so the item count is compared as well as the
        // history.
        EXPECT_EQ(Items().Size(), items) << escape;
        if (!escape) {
            // The next click starts a new conic; Undo with nothing in
            // progress goes on to the history.
            ToolClick(Pixel(1, 1));
            EXPECT_EQ(mode->GetFociChosen(), 1);
            EXPECT_TRUE(Undo());
            EXPECT_EQ(mode->GetFociChosen(), 0);
            EXPECT_FALSE(Undo()) << "nothing in progress: the history's turn";
            // Switches back to selection, so that the Esc round selects the tool afresh and does
            // not toggle it off.
            Command("DRAW_HYPERBOLA_MODE");
        }
    }
}

TEST_F(DrawConicModesTest, AParabolaTakesItsTwoPointsInClickOrder)
{
    const auto mode = Use<ParabolaMode>("DRAW_PARABOLA_MODE");
    ASSERT_TRUE(mode);
    const std::size_t steps = History().GetCount();
    ToolClick(Pixel(0, 1));
    EXPECT_TRUE(mode->HasFirstPoint());
    // A second click in the pick square of the first makes nothing.
    ToolClick(Pixel(0, 1) + wxPoint(6, 6));
    EXPECT_FALSE(mode->HasFirstPoint());
    EXPECT_EQ(History().GetCount(), steps);

    Paint();
    // The same construction as a press, drag and release. The entry count still refers to the
    // start of the test, so the abandoned try above must have added nothing.
    Drag(Pixel(0, 1), Pixel(0, -1));
    EXPECT_FALSE(mode->HasFirstPoint());
    const auto parabola = mode->GetLastParabola().lock();
    ASSERT_TRUE(parabola);
    ASSERT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(LastLabel(), "Add Parabola");
    // The focus is the first point handed over, the vertex the second.
    EXPECT_NEAR(Member(parabola, 1)->as_point().y.x, 1, 1 / Scale());
    EXPECT_NEAR(Member(parabola, 0)->as_point().y.x, -1, 1 / Scale());
}

// Far outside the page, at pixels that clamp: what the tools make has finite
// coordinates, and one gesture stores at most one entry.
TEST_F(DrawConicModesTest, ClicksFarOutsideThePageMakeFiniteItemsOrNothing)
{
    // Rejects both infinities and NaN. Points' positions and line normals share this check.
    const auto finite = [](const s_vector& v) { return std::isfinite(v.x.x) && std::isfinite(v.y.x); };
    for (const char* tool :
         {"DRAW_CIRCLE_MODE", "DRAW_ELLIPSE_MODE", "DRAW_PARABOLA_MODE", "DRAW_LINE_INFINITE_MODE"}) {
        ASSERT_TRUE(Use<vnDrawView::Mode>(tool)) << tool;
        const std::size_t steps = History().GetCount();
        // The last pair holds the limits of int, where careless pixel arithmetic would overflow. A
        // tool that needs two points may finish an item on the second click and begin another on
        // the third, so one entry is the most that can appear.
        for (const wxPoint& at :
             {wxPoint(-100000, 50), wxPoint(2000000000, -2000000000), wxPoint(INT_MIN, INT_MAX)})
            ToolClick(at);
        EXPECT_LE(History().GetCount(), steps + 1) << tool;
        for (const auto& point : ItemsOf<vnPoint>())
            EXPECT_TRUE(finite(point->GetPosition())) << tool;
        for (const auto& line : ItemsOf<vnLineInfinite>()) {
            // A line is stored as a normal and a constant, and both have to be finite.
            const s_line value = line->GetSCGObject().GetNumericLine();
            EXPECT_TRUE(finite(value.n) && std::isfinite(value.c.x)) << tool;
        }
        // Drops a construction the third click may have begun, before the command switches the
        // tool off.
        view->GetMode()->Cancel();
        Command(tool);
    }
}

// Without a view, or a view without zoom and document, the tools ignore
// every event and command and make nothing.
TEST_F(DrawConicModesTest, ToolsWithoutViewOrDocumentIgnoreEverything)
{
    vnDrawView bare;
    // The cast gives both list elements the same pointer type, which the loop needs to deduce the
    // list. The bare view is declared outside the loop, so it outlives the tools that point to it.
    for (vnDrawView* owner : {&bare, static_cast<vnDrawView*>(nullptr)}) {
        vnDrawView::DrawCircleMode circle(owner);
        ConicMode ellipse(owner, ConicMode::kEllipse);
        ParabolaMode parabola(owner);
        for (vnDrawView::DrawPointMode* mode : {static_cast<vnDrawView::DrawPointMode*>(&circle),
                                                static_cast<vnDrawView::DrawPointMode*>(&ellipse),
                                                static_cast<vnDrawView::DrawPointMode*>(&parabola)}) {
            // The second press comes after a full press and release, so a tool that had wrongly
            // kept a first point would be caught on its second. Each event goes to all three
            // handlers whatever its type.
            for (const wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DOWN}) {
                wxMouseEvent event(type);
                event.SetPosition(wxPoint(20, 20));
                mode->OnMouseEvent(event);
                mode->OnLeftDown(event);
                mode->OnLeftUp(event);
            }
            wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
            mode->OnUndo(undo);
            // A skipped event is passed on, which is how an Undo the tool does not need reaches
            // the history.
            EXPECT_TRUE(undo.GetSkipped()) << "nothing in progress";
            mode->Cancel();
            EXPECT_TRUE(mode->GetLastPoint().expired());
        }
        wxMouseEvent up(wxEVT_LEFT_UP);
        // The creating methods are called directly, because the ignored clicks would not lead to
        // them. They have to report failure without a document.
        EXPECT_FALSE(circle.CreateItem(up));
        EXPECT_FALSE(ellipse.AddConic(up));
        EXPECT_FALSE(parabola.AddParabola(up));
    }
}

} // namespace
