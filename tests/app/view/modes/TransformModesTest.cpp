#include <cmath>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/intl.h>

#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnTransform.h"
#include "draw/vnValueRef.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "support/WxTestEnvironment.h"
#include "view/generators/GeneratorTestFixture.h"
#include "view/images/vnItemImage.h"
#include "view/modes/DrawModeTestFixture.h"
#include "view/modes/EditMode.h"
#include "view/modes/TransformModes.h"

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
        triangle = {a, b, c, Segment(a, b), Segment(b, c), Segment(c, a)};
        Paint();
        StartHistory();
    }
    void TearDown() override
    {
        vnPrompts::Set(std::move(previousPrompts));
        DrawModeTestFixture::TearDown();
    }
    // Selects the items and starts the tool by its command.
    template <class ModeClass>
    std::shared_ptr<ModeClass> Start(const char* command, const vnItemRefList& items)
    {
        Select(items);
        Command(command);
        return std::dynamic_pointer_cast<ModeClass>(view->GetMode());
    }
    template <class T> std::size_t Count() { return ItemsOf<T>().size(); }
    int PointsAt(double x, double y)
    {
        int n = 0;
        for (const auto& point : ItemsOf<vnPoint>()) {
            const s_point at = point->GetSCGObject()->as_point();
            n += std::abs(at.x.x - x) < 0.05 && std::abs(at.y.x - y) < 0.05;
        }
        return n;
    }
    // The entries of the history up to the current one: entries undone
    // are left out.
    std::size_t Done()
    {
        const wxCommand* current = History().GetCurrentCommand();
        std::size_t n = 0;
        for (auto* node = History().GetCommands().GetFirst(); node; node = node->GetNext()) {
            ++n;
            if (node->GetData() == current)
                return n;
        }
        return 0;
    }
    vnItemRef PointNear(double x, double y)
    {
        for (const auto& point : ItemsOf<vnPoint>()) {
            const s_point at = point->GetSCGObject()->as_point();
            if (std::abs(at.x.x - x) < 0.05 && std::abs(at.y.x - y) < 0.05)
                return point;
        }
        return vnItemRef();
    }
    // A typed key as the canvas hands it to the view.
    void Type(int code, wchar_t character)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.m_uniChar = character;
        view->ProcessEvent(key);
    }
    void Type(const std::wstring& text)
    {
        for (const wchar_t ch : text)
            Type(ch < 128 ? ch : 0, ch);
    }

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
        const std::size_t steps = History().GetCount();
        auto mode = Start<vnDrawView::TransformMode>(c.command, triangle);
        ASSERT_TRUE(mode) << c.command;
        EXPECT_EQ(mode->GetKind(), c.kind);
        EXPECT_EQ(mode->GetStatusText(), c.status);
        EXPECT_EQ(mode->GetCursor(), c.cursor) << c.command;
        EXPECT_EQ(mode->GetItems().size(), triangle.size()) << c.command;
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
    ASSERT_TRUE(Start<vnDrawView::ReflectionMode>("CONSTRUCT_REFLECTION", triangle));
    Drag(Pixel(1, -2), Pixel(1, 2));
    EXPECT_EQ(Count<vnLineInfinite>(), lines + 1);
    ASSERT_EQ(Count<vnReflection>(), 1u);
    EXPECT_EQ(Count<vnPoint>(), points + 3) << "the reflected triangle's corners";
    // The image of (-3, -1) in x = 1 lies at (5, -1).
    bool found = false;
    for (const auto& point : ItemsOf<vnPoint>()) {
        const s_point at = point->GetSCGObject()->as_point();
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

// A new rotation starts at the angle 0 and a new dilation at the factor 1,
// so the image first lies on its source; the value opens for editing in
// place, and what is typed there belongs to the tool's one step.
TEST_F(TransformModesTest, ARotationOrDilationAboutAClickedSpotStartsNeutralAndEditsItsValueInPlace)
{
    struct Case
    {
        const char* command;
        const char* label;
        bool rotation;
    };
    // The value box opens over the value as the canvas last painted it.
    frame->Show();
    wxYield();
    for (const Case& c : {Case{"CONSTRUCT_ROTATION", "Add Rotation", true},
                          Case{"CONSTRUCT_DILATION", "Add Dilation", false}}) {
        const std::size_t points = Count<vnPoint>();
        const std::size_t steps = Done();
        // Undo brings the figure back as new items: a is looked up afresh.
        ASSERT_TRUE(Start<vnDrawView::RotationMode>(c.command, {PointNear(-3, -1)}));
        ToolClick(Pixel(2, 2));
        // The centre and the image of a, which starts on a.
        EXPECT_EQ(Count<vnPoint>(), points + 2) << c.label;
        EXPECT_EQ(PointsAt(-3, -1), 2) << c.label;
        vnItemRef made;
        if (c.rotation) {
            const auto rotations = ItemsOf<vnRotation>();
            ASSERT_EQ(rotations.size(), 1u);
            made = rotations.front();
            const std::wstring angle = rotations.front()->GetAngleText();
            ASSERT_EQ(angle.size(), 1u);
            EXPECT_TRUE(angle[0] >= L'\u03b1' && angle[0] <= L'\u03c9') << "a Greek letter";
        } else {
            const auto dilations = ItemsOf<vnDilation>();
            ASSERT_EQ(dilations.size(), 1u);
            made = dilations.front();
            EXPECT_EQ(dilations.front()->GetFactorText(), L"a");
        }
        const auto edit = std::dynamic_pointer_cast<vnDrawView::EditMode>(view->GetMode());
        ASSERT_TRUE(edit) << c.label << ": the new value is open for editing";
        EXPECT_EQ(edit->GetRequest()->item.lock(), made.lock());
        if (c.rotation) {
            view->FinishEditing();
        } else {
            // The factor 2 about (2, 2) takes a = (-3, -1) to (-8, -4).
            Paint();
            Type(L"2");
            Type(WXK_RETURN, 13);
            EXPECT_EQ(PointsAt(-8, -4), 1);
            EXPECT_EQ(PointsAt(-3, -1), 1);
        }
        EXPECT_EQ(view->GetModeKind(), 0) << c.label;
        ASSERT_EQ(Done(), steps + 1) << c.label;
        EXPECT_EQ(LastLabel(), c.label);
        // A later step undone brings the figure back from its snapshot with
        // the value where it was.
        {
            vnDocUndo later(doc, "Add Point");
            doc->AddPoint(s_point(SCReal(6), SCReal(6)), SCReal(0));
            later.Commit();
        }
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(PointsAt(c.rotation ? -3 : -8, c.rotation ? -1 : -4), c.rotation ? 2 : 1) << c.label;
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Count<vnPoint>(), points) << c.label;
        EXPECT_EQ(Count<vnCentralTransform>(), 0u) << c.label;
        doc->ClearSelection();
    }
}

// Clicking a transformation of another kind while reflecting applies that
// transformation to the selection and ends the tool, with nothing selected.
TEST_F(TransformModesTest, ClickingAnExistingRotationWhileReflectingAppliesIt)
{
    vnItemRef rotation;
    {
        vnDocUndo step(doc, "Add Rotation");
        const vnItemRef centre = doc->AddPoint(s_point(SCReal(2), SCReal(2)), SCReal(0));
        const vnItemRef p = doc->AddPoint(s_point(SCReal(4), SCReal(2)), SCReal(0));
        rotation = doc->AddRotation({p}, centre, vnValueRef(SymExpression(Pi() / SymScalar(2)), 0));
        step.Commit();
    }
    ASSERT_FALSE(rotation.expired());
    doc->ClearSelection();
    Paint();
    // A pixel on the rotation's mark, found as the tool's pick finds it.
    const wxPoint around = Pixel(2, 2);
    wxPoint on(-1, -1);
    for (int dy = -40; dy <= 40 && on.x < 0; dy += 2)
        for (int dx = -40; dx <= 40 && on.x < 0; dx += 2) {
            const auto target = view->PickItemTarget(around + wxPoint(dx, dy), 2, 0);
            if (target && target->item.lock() == rotation.lock())
                on = around + wxPoint(dx, dy);
        }
    ASSERT_GE(on.x, 0) << "the rotation's mark is drawn near its centre";

    const std::size_t points = Count<vnPoint>();
    const std::size_t steps = History().GetCount();
    ASSERT_TRUE(Start<vnDrawView::ReflectionMode>("CONSTRUCT_REFLECTION", triangle));
    ToolClick(on);
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(Count<vnReflection>(), 0u);
    EXPECT_EQ(Count<vnRotation>(), 1u);
    EXPECT_EQ(Count<vnPoint>(), points + 3) << "the rotated triangle's corners";
    // A quarter turn about (2, 2) takes (-3, -1) to (5, -3).
    EXPECT_EQ(PointsAt(5, -3), 1);
    EXPECT_EQ(doc->GetSelectionCount(), 0);
    ASSERT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(LastLabel(), "Add Reflection");
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Count<vnPoint>(), points);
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
    mode.reset();
    EXPECT_TRUE(Undo());
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(Count<vnPoint>(), points);
}

// The vector of a translation between two points of the figure, here the
// ends of a side of the triangle, by click, click and by press, drag,
// release: the vector is made and the images follow in one step, and no
// point is added.
TEST_F(TransformModesTest, TranslationByAVectorBetweenExistingPointsMakesTheVector)
{
    AddPointStep(1, 1);
    const std::size_t steps = History().GetCount();
    struct Gesture
    {
        const char* name;
        bool drag;
    };
    for (const Gesture gesture : {Gesture{"click, click", false}, Gesture{"press, drag, release", true}}) {
        SCOPED_TRACE(gesture.name);
        Paint();
        const std::size_t points = Count<vnPoint>();
        // The point as the document has it now: an undo brings back items
        // of its own.
        const vnItemRef p = PointNear(1, 1);
        ASSERT_FALSE(p.expired());
        ASSERT_TRUE(Start<vnDrawView::TranslationMode>("CONSTRUCT_TRANSLATION", {p}));
        if (gesture.drag) {
            Drag(Pixel(-3, -1), Pixel(-1, -1));
        } else {
            ToolClick(Pixel(-3, -1));
            ToolClick(Pixel(-1, -1));
        }
        ASSERT_EQ(Count<vnVector>(), 1u) << "no vector from A to B";
        ASSERT_EQ(Count<vnTranslation>(), 1u);
        // The image of P, and no other point.
        EXPECT_EQ(Count<vnPoint>(), points + 1);
        EXPECT_EQ(PointsAt(3, 1), 1);
        EXPECT_EQ(History().GetCount(), steps + 1);
        EXPECT_EQ(LastLabel(), "Add Translation");
        EXPECT_EQ(view->GetModeKind(), 0);
        ASSERT_TRUE(History().Undo());
        EXPECT_EQ(Count<vnPoint>(), points);
        EXPECT_EQ(Count<vnVector>(), 0u);
    }
}

} // namespace
