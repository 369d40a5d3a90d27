#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "doc/OlympiadTriangle.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnPoint.h"
#include "view/generators/GeneratorTestFixture.h"
#include "view/images/vnItemImage.h"
#include "view/modes/DrawModeTestFixture.h"
#include "view/modes/ResolveConstraintConflictMode.h"

namespace {

using ConflictMode = vnDrawView::ResolveConstraintConflictMode;

class ResolveConstraintConflictModeTest : public DrawModeTestFixture
{
protected:
    void SetUp() override
    {
        DrawModeTestFixture::SetUp();
        previousPrompts = vnPrompts::Set(std::make_unique<RecordingPrompts>(&dialogs));
        UseFileFormatSnapshots();
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        ASSERT_TRUE(source);
        wxXmlResource::Get()->InitAllHandlers();
        // The three files start-up loads for the conflict dialog.
        for (const char* file :
             {"vn_resolve_constraint_conflict_dialog.xrc", "vn_resolve_constraint_conflict_qual_dialog.xrc",
              "vn_resolve_constraint_conflict_dialog_draw.xrc"}) {
            const wxString path = wxString(source) + "/res/" + file;
            wxXmlResource::Get()->Unload(path);
            ASSERT_TRUE(wxXmlResource::Get()->Load(path));
        }
        // Wide enough for the dialog beside the canvas.
        frame->SetSize(1100, 800);
        frame->Show();
        // A rectangle held by five distances: rigid, and a sixth over-determines it.
        a = Point(-2, -1.5);
        b = Point(2, -1.5);
        c = Point(-2, 1.5);
        d = Point(2, 1.5);
        for (const auto& [p, q, value] : {std::tuple{a, b, 4}, std::tuple{b, c, 5}, std::tuple{c, a, 3},
                                          std::tuple{a, d, 5}, std::tuple{b, d, 3}})
            ASSERT_FALSE(doc->AddDistanceConstraint(p, q, Value(value)).expired());
        Paint();
        StartHistory();
    }
    void TearDown() override
    {
        view->ClearModes();
        vnPrompts::Set(std::move(previousPrompts));
        DrawModeTestFixture::TearDown();
    }
    // What a person sees of the figure: the constraints and measures, and
    // where the points are.
    std::string Summary()
    {
        std::string text = std::to_string(ItemsOf<vnDistanceConstraint>().size()) + " constraints, " +
                           std::to_string(ItemsOf<vnDistanceMeasure>().size()) + " measures;";
        for (const auto& point : ItemsOf<vnPoint>()) {
            const s_point at = point->GetSCGObject()->as_point();
            text += " (" + std::to_string(at.x.x) + ", " + std::to_string(at.y.x) + ")";
        }
        return text;
    }
    static vnValueRef Value(int n) { return vnValueRef(SymExpression(SymScalar(n)), 0); }
    // Adds the over-determining constraint as a command would and lets the
    // view take up the conflict at idle time.
    std::shared_ptr<ConflictMode> Conflict(const std::function<vnItemRef()>& add)
    {
        before = Summary();
        steps = History().GetCount();
        {
            vnDocUndo step(doc, "Add Distance Constraint");
            added = add();
            step.Commit();
        }
        Idle();
        Paint();
        return std::dynamic_pointer_cast<ConflictMode>(view->GetMode());
    }
    std::shared_ptr<ConflictMode> DistanceConflict()
    {
        return Conflict([&] { return doc->AddDistanceConstraint(c, d, Value(4)); });
    }
    template <class Window> Window* Find(ConflictMode& mode, const char* name)
    {
        return mode.GetDialog() ? dynamic_cast<Window*>(mode.GetDialog()->FindWindow(XRCID(name))) : nullptr;
    }
    // What the dialog's update handlers say of a control.
    UiState DialogState(ConflictMode& mode, const char* name)
    {
        wxUpdateUIEvent event(XRCID(name));
        if (std::string(name) == "wxID_OK")
            event.SetId(wxID_OK);
        event.SetEventObject(mode.GetDialog());
        mode.GetDialog()->ProcessWindowEvent(event);
        UiState state;
        state.enabled = !event.GetSetEnabled() || event.GetEnabled();
        state.checked = event.GetSetChecked() && event.GetChecked();
        return state;
    }
    void Press(ConflictMode& mode, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(mode.GetDialog());
        mode.GetDialog()->ProcessWindowEvent(event);
    }
    void Choose(ConflictMode& mode, const char* radio)
    {
        wxCommandEvent event(wxEVT_RADIOBUTTON, XRCID(radio));
        event.SetEventObject(mode.GetDialog());
        mode.GetDialog()->ProcessWindowEvent(event);
    }
    // The other conflicting constraints the mode names.
    std::vector<vnItemPtr> OtherConflicts(const ConflictMode& mode)
    {
        std::vector<vnItemPtr> found;
        for (const auto& item : ItemsOf<vnDistanceConstraint>())
            if (item != added.lock() && mode.IsConflicting(item))
                found.push_back(item);
        return found;
    }

    std::shared_ptr<vnPoint> a, b, c, d;
    vnItemRef added;
    std::string before;
    std::size_t steps = 0;
    std::vector<wxString> dialogs;
    std::unique_ptr<vnPrompts> previousPrompts;
};

TEST_F(ResolveConstraintConflictModeTest, AConflictLocksTheViewAndShowsTheDialogBesideTheWindow)
{
    const auto mode = DistanceConflict();
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->GetKind(), 21);
    EXPECT_EQ(mode->GetStatusText(), "Resolving Constraint Conflicts");
    EXPECT_TRUE(view->IsConflictLocked());
    EXPECT_TRUE(view->IsConflictDisplay());
    EXPECT_EQ(doc->GetUndoNesting(), 1) << "the addition's step stays open";
    ASSERT_TRUE(mode->GetDialog());
    EXPECT_TRUE(mode->GetDialog()->IsShown());
    // The value constraint's dialog, its labels filled with the kind name.
    auto* text = Find<wxStaticText>(*mode, "RCC_STATIC");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetLabel().Find("%s"), wxNOT_FOUND);
    EXPECT_NE(text->GetLabel().Find(added.lock()->GetTypeName()), wxNOT_FOUND);
    const wxRect window = frame->GetScreenRect();
    const wxRect box = mode->GetDialog()->GetScreenRect();
    EXPECT_NEAR(box.GetRight(), window.GetRight(), 2) << "at the window's top right";
    EXPECT_NEAR(box.y, window.y, 2);

    // The added distance is relaxed on trial at once: the figure solves,
    // the added constraint alone is relaxed, choice 1 is on. The dialog
    // names the constraints that over-determine the figure with it: one of
    // the five distances does, relaxing any one of them would.
    EXPECT_TRUE(mode->CanRelaxAdded());
    EXPECT_TRUE(mode->IsAddedRelaxed());
    EXPECT_EQ(mode->GetRelaxedCount(), 1);
    EXPECT_EQ(mode->GetConflictCount(), 1);
    EXPECT_EQ(Find<wxStaticText>(*mode, "RCC_CONFLICT_COUNT_STATIC")->GetLabel(), "1");
    EXPECT_EQ(Find<wxStaticText>(*mode, "RCC_RELAXED_COUNT_STATIC")->GetLabel(), "1");
    EXPECT_TRUE(DialogState(*mode, "RCC_DISCARD_ADDED_RADIO").checked);
    EXPECT_FALSE(DialogState(*mode, "RCC_RELAX_ADDED_RADIO").checked);
    EXPECT_TRUE(DialogState(*mode, "wxID_OK").enabled);
}

TEST_F(ResolveConstraintConflictModeTest, TheDialogShowsExactlyOneChoiceAsTaken)
{
    const auto mode = DistanceConflict();
    ASSERT_TRUE(mode);
    ASSERT_TRUE(mode->GetDialog());
    const char* const radios[] = {"RCC_DISCARD_ADDED_RADIO", "RCC_RELAX_ADDED_RADIO",
                                  "RCC_RELAX_OTHER_RADIO"};
    // The buttons themselves, as the dialog's update pass leaves them.
    const auto shown = [&]() {
        mode->GetDialog()->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        std::vector<int> on;
        for (int i = 0; i < 3; ++i) {
            auto* radio = Find<wxRadioButton>(*mode, radios[i]);
            if (radio && radio->GetValue())
                on.push_back(i);
        }
        return on;
    };
    EXPECT_EQ(shown(), std::vector<int>{0});
    for (const int choice : {1, 2, 0, 2}) {
        Choose(*mode, radios[choice]);
        EXPECT_EQ(shown(), std::vector<int>{choice}) << radios[choice];
    }
}

TEST_F(ResolveConstraintConflictModeTest, ChoiceOneWithOkReturnsTheFigureToItsStateBeforeTheAddition)
{
    for (const bool escape : {false, true}) {
        const auto mode = DistanceConflict();
        ASSERT_TRUE(mode) << escape;
        if (escape)
            Escape();
        else
            Press(*mode, wxID_OK);
        EXPECT_EQ(view->GetModeKind(), 0) << escape;
        EXPECT_FALSE(view->IsConflictLocked()) << escape;
        EXPECT_FALSE(view->IsConflictDisplay()) << escape;
        EXPECT_EQ(doc->GetUndoNesting(), 0) << escape;
        EXPECT_EQ(History().GetCount(), steps) << escape;
        EXPECT_EQ(Summary(), before) << escape;
        EXPECT_TRUE(added.expired()) << escape;
        EXPECT_EQ(doc->GetSelectionCount(), 0) << escape;
    }
}

TEST_F(ResolveConstraintConflictModeTest, ChoiceTwoKeepsTheAddedDistanceAsAMeasurementUndoneInOneStep)
{
    const auto mode = DistanceConflict();
    ASSERT_TRUE(mode);
    const std::size_t constraints = ItemsOf<vnDistanceConstraint>().size();
    Choose(*mode, "RCC_RELAX_ADDED_RADIO");
    EXPECT_TRUE(DialogState(*mode, "RCC_RELAX_ADDED_RADIO").checked);
    EXPECT_FALSE(DialogState(*mode, "RCC_DISCARD_ADDED_RADIO").checked);
    Press(*mode, wxID_OK);
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_FALSE(view->IsConflictLocked());
    EXPECT_EQ(ItemsOf<vnDistanceConstraint>().size(), constraints - 1);
    EXPECT_EQ(ItemsOf<vnDistanceMeasure>().size(), 1u);
    ASSERT_EQ(History().GetCount(), steps + 1);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Summary(), before);
}

// Choice 3 enforces the added constraint again; OK waits until every
// conflicting constraint is relaxed, which a click in the drawing does.
TEST_F(ResolveConstraintConflictModeTest, ChoiceThreeRelaxesClickedConstraintsAndOneUndoRestoresAll)
{
    const auto mode = DistanceConflict();
    ASSERT_TRUE(mode);
    ASSERT_TRUE(mode->CanRelaxOther()) << "the planner left only the added constraint unplaced";
    Choose(*mode, "RCC_RELAX_OTHER_RADIO");
    EXPECT_FALSE(mode->IsAddedRelaxed());
    EXPECT_GT(mode->GetConflictCount(), 0);
    EXPECT_TRUE(DialogState(*mode, "RCC_RELAX_OTHER_RADIO").checked);
    EXPECT_FALSE(DialogState(*mode, "wxID_OK").enabled);
    const auto others = OtherConflicts(*mode);
    ASSERT_FALSE(others.empty());
    EXPECT_EQ(others.front()->highlightKind, 13) << "drawn in the error highlight";

    // Clicking the first conflicting constraint in the drawing relaxes it.
    Paint();
    const ShapeRecorder* shapes = Shapes(others.front());
    ASSERT_TRUE(shapes);
    const wxRect bounds = shapes->GetBounds();
    bool relaxed = false;
    for (int y = bounds.y; y < bounds.GetBottom() && !relaxed; y += 2)
        for (int x = bounds.x; x < bounds.GetRight() && !relaxed; x += 2) {
            const auto target = view->PickItemTarget(wxPoint(x, y), 2, vnDrawView::kPickHidden);
            if (target && target->item.lock() == others.front()) {
                Click(wxPoint(x, y));
                relaxed = true;
            }
        }
    ASSERT_TRUE(relaxed);
    EXPECT_TRUE(doc->IsRelaxMarked(others.front()));
    EXPECT_EQ(mode->GetRelaxedCount(), 1);
    // Relax the rest that still conflict, then OK.
    for (int guard = 0; guard < 6 && mode->GetConflictCount() > 0; ++guard) {
        const auto rest = OtherConflicts(*mode);
        for (const auto& item : rest)
            if (!item->IsSelected()) {
                mode->SetRelaxed(item, true);
                break;
            }
    }
    EXPECT_EQ(mode->GetConflictCount(), 0);
    EXPECT_TRUE(DialogState(*mode, "wxID_OK").enabled);
    const std::size_t constraints = ItemsOf<vnDistanceConstraint>().size();
    const int relaxedCount = mode->GetRelaxedCount();
    Press(*mode, wxID_OK);
    EXPECT_FALSE(added.expired()) << "the added constraint stays";
    EXPECT_EQ(ItemsOf<vnDistanceConstraint>().size(), constraints - relaxedCount);
    ASSERT_EQ(History().GetCount(), steps + 1);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Summary(), before);
}

// The person may give up another value than the one the dialog names, and
// that is enough when it frees the figure.
TEST_F(ResolveConstraintConflictModeTest, AnUnnamedConstraintMayBeRelaxedInsteadOfTheNamedOne)
{
    const auto mode = DistanceConflict();
    ASSERT_TRUE(mode);
    Choose(*mode, "RCC_RELAX_OTHER_RADIO");
    ASSERT_GT(mode->GetConflictCount(), 0);
    std::vector<vnItemPtr> unnamed;
    for (const auto& item : ItemsOf<vnDistanceConstraint>())
        if (item != added.lock() && !mode->IsConflicting(item))
            unnamed.push_back(item);
    ASSERT_FALSE(unnamed.empty()) << "every constraint is named";
    vnItemPtr freeing;
    for (const auto& item : unnamed) {
        if (!mode->SetRelaxed(item, true))
            continue; // giving it up would not free the figure
        if (mode->GetConflictCount() == 0) {
            freeing = item;
            break;
        }
        ASSERT_TRUE(mode->SetRelaxed(item, false)) << "and a second click enforces it again";
    }
    ASSERT_TRUE(freeing) << "no unnamed constraint frees the figure on its own";
    EXPECT_TRUE(DialogState(*mode, "wxID_OK").enabled);
    const std::size_t constraints = ItemsOf<vnDistanceConstraint>().size();
    Press(*mode, wxID_OK);
    EXPECT_FALSE(added.expired()) << "the added constraint stays";
    const auto left = ItemsOf<vnDistanceConstraint>();
    EXPECT_EQ(left.size(), constraints - 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), freeing), 0) << "the one given up is a measurement now";
}

// A side the planner placed may be the value the new constraint fixes: in a
// triangle with |AB|, |AC| and the angle at A given, |OG| (circumcentre to
// centroid) made a constraint leaves no constraint unplaced but the one
// named, and giving up |AC| is what a person means.
TEST_F(ResolveConstraintConflictModeTest, APlacedSideTheNewConstraintFixesMayBeRelaxed)
{
    doc->ClearContents();
    const s_point pa(0, 0), pb(5, 1), pc(1, 3.5);
    const olympiad::Triangle t = olympiad::Build(*doc, pa, pb, pc);
    const vnItemRef g = olympiad::AddCentroid(*doc, t, pa, pb, pc);
    doc->UpdateAll(false);
    ASSERT_FALSE(doc->HasUnconstructedObjects());
    const s_vector og = g.lock()->GetSCGObject()->as_point() - t.o.lock()->GetSCGObject()->as_point();
    const double d = std::hypot(og.x.x, og.y.x);
    const auto mode = Conflict([&] {
        return doc->AddDistanceConstraint(t.o, g, vnValueRef(SymExpression(SymScalar(SCReal(d))), 0));
    });
    ASSERT_TRUE(mode);
    Choose(*mode, "RCC_RELAX_OTHER_RADIO");
    ASSERT_GT(mode->GetConflictCount(), 0);
    EXPECT_FALSE(mode->IsConflicting(t.sideB));
    ASSERT_TRUE(mode->SetRelaxed(t.sideB, true)) << "a click on |AC| relaxes it";
    EXPECT_EQ(mode->GetConflictCount(), 0);
    EXPECT_TRUE(DialogState(*mode, "wxID_OK").enabled);
    Press(*mode, wxID_OK);
    EXPECT_FALSE(added.expired()) << "the added constraint stays";
    EXPECT_TRUE(t.sideB.expired()) << "|AC| is a measurement now";
    EXPECT_FALSE(doc->HasUnconstructedObjects());
}

// A parallel constraint cannot be relaxed: its radio is off, the figure
// keeps showing the conflict, and with nothing else to relax OK discards.
TEST_F(ResolveConstraintConflictModeTest, AnAddedParallelCannotBeRelaxedAndOkThenDiscards)
{
    const auto ab = Segment(a, b);
    const auto cd = Segment(c, b);
    Paint();
    const auto mode = Conflict([&] { return doc->AddParallelConstraint(ab, cd, false); });
    ASSERT_TRUE(mode) << "the parallel did not over-determine the figure";
    EXPECT_FALSE(mode->CanRelaxAdded());
    EXPECT_FALSE(mode->IsAddedRelaxed());
    EXPECT_FALSE(DialogState(*mode, "RCC_RELAX_ADDED_RADIO").enabled);
    if (!mode->CanRelaxOther()) {
        EXPECT_TRUE(DialogState(*mode, "RCC_DISCARD_ADDED_RADIO").checked);
        EXPECT_TRUE(DialogState(*mode, "wxID_OK").enabled);
        EXPECT_FALSE(DialogState(*mode, "RCC_RELAX_OTHER_INSTRUCTIONS").enabled);
    }
    Choose(*mode, "RCC_DISCARD_ADDED_RADIO");
    Press(*mode, wxID_OK);
    EXPECT_EQ(view->GetModeKind(), 0);
    EXPECT_EQ(Summary(), before);
    EXPECT_EQ(History().GetCount(), steps);
}

// The labels name the added kind once: a kind whose name holds the word
// "constraint" is not called a "constraint constraint".
TEST_F(ResolveConstraintConflictModeTest, TheDialogNamesAPerpendicularOnce)
{
    const auto ab = Segment(a, b);
    const auto ca = Segment(c, a);
    Paint();
    const auto mode = Conflict([&] { return doc->AddPerpendicularConstraint(ab, ca); });
    ASSERT_TRUE(mode) << "the perpendicular did not over-determine the figure";
    ASSERT_TRUE(mode->GetDialog());
    for (const char* name : {"RCC_STATIC", "RCC_DISCARD_ADDED_RADIO", "RCC_ADDED_STATIC"}) {
        const auto* control = dynamic_cast<wxControl*>(mode->GetDialog()->FindWindow(XRCID(name)));
        ASSERT_TRUE(control) << name;
        const wxString label = control->GetLabel();
        EXPECT_NE(label.Find("perpendicular constraint"), wxNOT_FOUND) << name << ": " << label;
        EXPECT_EQ(label.Find("constraint constraint"), wxNOT_FOUND) << name << ": " << label;
    }
}

// Without its resources no dialog shows; Esc still discards, and a view
// going away while the mode runs closes the step and lifts the lock.
TEST_F(ResolveConstraintConflictModeTest, MissingResourcesOrAClosingViewStillReleaseTheStep)
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    wxXmlResource::Get()->Unload(wxString(source) + "/res/vn_resolve_constraint_conflict_dialog.xrc");
    auto mode = DistanceConflict();
    ASSERT_TRUE(mode);
    EXPECT_FALSE(mode->GetDialog());
    EXPECT_TRUE(view->IsConflictLocked());
    Escape();
    EXPECT_FALSE(view->IsConflictLocked());
    EXPECT_EQ(doc->GetUndoNesting(), 0);
    EXPECT_EQ(Summary(), before);

    mode = DistanceConflict();
    ASSERT_TRUE(mode);
    mode.reset();
    view->ClearModes();
    EXPECT_FALSE(view->IsConflictLocked());
    EXPECT_FALSE(view->IsConflictInProgress());
    EXPECT_EQ(doc->GetUndoNesting(), 0);
    EXPECT_EQ(Summary(), before);
}

} // namespace
