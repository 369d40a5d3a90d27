/*
 * Drives the four transform tools through the view's commands and mouse events, then checks the
 * items made, the undo history and the view's mode. The fixture lays out a triangle and starts the
 * history; Start selects items, sends the command and returns the mode the view then has. Each
 * test compares counts with ones taken just before, so it does not depend on what the document
 * already holds. A test that keeps the returned pointer has to drop it before the tool ends,
 * because the tool's undo step closes only when the tool is destroyed.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <wx/intl.h>

#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnTransform.h"
#include "support/WxTestEnvironment.h"
#include "view/generators/GeneratorTestFixture.h"
#include "view/modes/DrawModeTestFixture.h"
#include "view/modes/TransformModes.h"

// The call registers the environment during static initialisation, before any test runs, and
// googletest takes ownership of the object. The variable exists only to make that call happen.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class TransformModesTest : public DrawModeTestFixture
{
protected:
    void SetUp() override
    {
        DrawModeTestFixture::SetUp();
        previousPrompts = vnPrompts::Set(std::make_unique<RecordingPrompts>(&dialogs));
        UseFileFormatSnapshots();
        a = Point(-3, -1);
        b = Point(-1, -1);
        c = Point(-2, 1);
        // Three points and three segments, so a tool that takes the whole triangle holds six
        // items, while a transform of it adds just three new points.
        triangle = {a, b, c, Segment(a, b), Segment(b, c), Segment(c, a)};
        Paint();
        StartHistory();
    }
    void TearDown() override
    {
        // The recording prompts write through a pointer to dialogs, a member of this fixture, so
        // they are replaced before the fixture goes away.
        vnPrompts::Set(std::move(previousPrompts));
        DrawModeTestFixture::TearDown();
    }
    // Selects the items and starts the tool by its command.
    template <class ModeClass>
    std::shared_ptr<ModeClass> Start(const char* command, const vnItemRefList& items)
    {
        Select(items);
        Command(command);
        // The cast gives null when the view's mode is not a ModeClass, which is why callers assert
        // on the result. A non-null result shares ownership of the tool with the view.
        return std::dynamic_pointer_cast<ModeClass>(view->GetMode());
    }
    template <class T> std::size_t Count() { return ItemsOf<T>().size(); }

    std::shared_ptr<vnPoint> a, b, c;
    vnItemRefList triangle;
    std::vector<wxString> dialogs;
    std::unique_ptr<vnPrompts> previousPrompts;
};

TEST_F(TransformModesTest, EachToolTakesTheSelectionAndEscAtOnceStoresNothing)
{
    struct Case
    {
        const char* command;
        int kind;
        const char* status;
        const wxCursor* cursor;
    };
    const Case cases[] = {
        {"CONSTRUCT_REFLECTION", 28, "Choose the axis of reflection", wxSTANDARD_CURSOR},
        {"CONSTRUCT_ROTATION", 26, "Choose the center of rotation", wxCROSS_CURSOR},
        {"CONSTRUCT_DILATION", 27, "Choose the center of dilation", wxCROSS_CURSOR},
        {"CONSTRUCT_TRANSLATION", 29, "Choose the vector of translation", wxCROSS_CURSOR},
    };
    for (const Case& c : cases) {
        // Taken anew for each tool, so that a step left behind by one of them fails under that
        // tool's own command name.
        const std::size_t steps = History().GetCount();
        auto mode = Start<vnDrawView::TransformMode>(c.command, triangle);
        ASSERT_TRUE(mode) << c.command;
        EXPECT_EQ(mode->GetKind(), c.kind);
        EXPECT_EQ(mode->GetStatusText(), c.status);
        // Both sides are pointers to stock cursors, so this compares identity, not appearance.
        EXPECT_EQ(mode->GetCursor(), c.cursor) << c.command;
        EXPECT_EQ(mode->GetItems().size(), triangle.size()) << c.command;
        // The items have moved from the selection into the tool: it holds all six while nothing
        // stays selected.
        EXPECT_EQ(doc->GetSelectionCount(), 0) << c.command;
        // The tool's step closes when the tool goes: hold it no longer.
        mode.reset();
        Escape();
        EXPECT_EQ(view->GetModeKind(), 0) << c.command;
        EXPECT_EQ(History().GetCount(), steps) << c.command;
        EXPECT_EQ(doc->GetUndoNesting(), 0) << c.command;
    }
}

// A line dragged on empty canvas is the mirror: the reflection follows as
// soon as the line exists, and both undo together.
TEST_F(TransformModesTest, ReflectionInALineDrawnOnTheSpotIsOneStep)
{
    const std::size_t points = Count<vnPoint>();
    const std::size_t lines = Count<vnLineInfinite>();
    const std::size_t steps = History().GetCount();
    // The returned pointer is a temporary that dies with this statement, so it cannot keep the
    // tool's step open during the drag.
    ASSERT_TRUE(Start<vnDrawView::ReflectionMode>("CONSTRUCT_REFLECTION", triangle));
    Drag(Pixel(1, -2), Pixel(1, 2));
    EXPECT_EQ(Count<vnLineInfinite>(), lines + 1);
    ASSERT_EQ(Count<vnReflection>(), 1u);
    EXPECT_EQ(Count<vnPoint>(), points + 3) << "the reflected triangle's corners";
    // The image of (-3, -1) in x = 1 lies at (5, -1).
    bool found = false;
    for (const auto& point : ItemsOf<vnPoint>()) {
        const s_point at = point->GetSCGObject()->as_point();
        // Mirroring in x = 1 maps x to 2 - x and keeps y: -3 becomes 5 and -1 stays -1, hence the
        // + 1 on y. The tolerance allows for a mirror that was placed by pixel positions.
        found = found || (std::abs(at.x.x - 5) < 0.05 && std::abs(at.y.x + 1) < 0.05);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(doc->GetSelectionCount(), 0);
    ASSERT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(LastLabel(), "Add Reflection");

    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Count<vnLineInfinite>(), lines);
    EXPECT_EQ(Count<vnReflection>(), 0u);
    EXPECT_EQ(Count<vnPoint>(), points);
}

TEST_F(TransformModesTest, ARotationOrDilationAboutAClickedSpotGetsAFreshParameter)
{
    struct Case
    {
        const char* command;
        const char* label;
        bool rotation;
    };
    for (const Case& c : {Case{"CONSTRUCT_ROTATION", "Add Rotation", true},
                          Case{"CONSTRUCT_DILATION", "Add Dilation", false}}) {
        // Nothing is undone between the two cases, so the dilation starts with the rotation's
        // centre and image already present and needs its own base counts.
        const std::size_t points = Count<vnPoint>();
        const std::size_t steps = History().GetCount();
        // The cast to RotationMode has to succeed for both commands, so the dilation tool must be
        // a RotationMode too.
        ASSERT_TRUE(Start<vnDrawView::RotationMode>(c.command, {a}));
        ToolClick(Pixel(2, 2));
        // The tool ends; the new value may be open for editing.
        view->FinishEditing();
        EXPECT_EQ(view->GetModeKind(), 0) << c.label;
        // The centre and the image of a.
        EXPECT_EQ(Count<vnPoint>(), points + 2) << c.label;
        ASSERT_EQ(History().GetCount(), steps + 1) << c.label;
        EXPECT_EQ(LastLabel(), c.label);
        if (c.rotation) {
            const auto rotations = ItemsOf<vnRotation>();
            ASSERT_EQ(rotations.size(), 1u);
            const std::wstring angle = rotations.front()->GetAngleText();
            // With the length fixed at one character, checking angle[0] checks the whole text.
            ASSERT_EQ(angle.size(), 1u);
            EXPECT_TRUE(angle[0] >= L'\u03b1' && angle[0] <= L'\u03c9') << "a Greek letter";
        } else {
            const auto dilations = ItemsOf<vnDilation>();
            ASSERT_EQ(dilations.size(), 1u);
            EXPECT_EQ(dilations.front()->GetFactorText(), L"a");
        }
    }
}

TEST_F(TransformModesTest, TranslationByAVectorDrawnOnTheSpotAndUndoWhileDrawing)
{
    const std::size_t points = Count<vnPoint>();
    const std::size_t steps = History().GetCount();
    ASSERT_TRUE(Start<vnDrawView::TranslationMode>("CONSTRUCT_TRANSLATION", triangle));
    Drag(Pixel(1, 1), Pixel(3, 1));
    ASSERT_EQ(Count<vnTranslation>(), 1u);
    // The vector's two ends and the three images.
    EXPECT_EQ(Count<vnPoint>(), points + 5);
    EXPECT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(LastLabel(), "Add Translation");
    EXPECT_EQ(view->GetModeKind(), 0);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Count<vnPoint>(), points);

    // Undo with the vector half drawn ends the tool; nothing was made.
    auto mode = Start<vnDrawView::TranslationMode>("CONSTRUCT_TRANSLATION", {});
    ASSERT_TRUE(mode);
    ToolClick(Pixel(1, 1));
    EXPECT_TRUE(mode->IsDrawing());
    // Drops the test's own hold on the tool, so that undo can end it and close its step.
    mode.reset();
    EXPECT_TRUE(Undo());
    EXPECT_EQ(view->GetModeKind(), 0);
    // The translation undone above still counts as an entry; the abandoned vector adds none.
    EXPECT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(Count<vnPoint>(), points);
}

} // namespace
