// The Variables pane of the running program: listing the figure's variables
// and functions, typing values and limits, the lock, the slider, and the
// animation on an injected millisecond clock.

#include "shell/vnToolPanelVariables.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "expr/names/SymBaseFunction.h"
#include "shell/ShellTestFixture.h"
#include "wxext/wxBitmapButtonEx.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <wx/listctrl.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

namespace {

// Drives the pane through its own controls with hand-made toolkit events and checks the outcome in
// the document's variable container, the engine's points and the undo history. A test calls
// Start() first, because doc and panel are null until Started() has run. It then builds a figure
// with AddVariable, puts a variable into a known state with SetVariable, and acts through Select,
// Enter, Click or DragSliderTo. Time stands still unless a test moves the member now, which the
// pane reads as its clock.
class VariablesPaneTest : public ShellTestFixture
{
protected:
    void Started() override
    {
        doc = dynamic_cast<vnDoc*>(Manager().GetCurrentDocument());
        ASSERT_TRUE(doc);
        panel = dynamic_cast<vnToolPanelVariables*>(frame->GetAuiManager().GetPane("Variables").window);
        ASSERT_TRUE(panel);
        // The lambda reads the member at the moment of the call, so a test moves the pane's time
        // just by assigning now.
        panel->SetClock([this] { return now; });
        // The pane's own behaviour is under test, not the layout: the other
        // panes step aside so that its list has room for the clicks.
        wxAuiManager& aui = frame->GetAuiManager();
        // This is a reference to the manager's own array, so hiding an entry here acts on the real
        // pane; the layout changes only with the Update() after the loop.
        wxAuiPaneInfoArray& panes = aui.GetAllPanes();
        for (size_t i = 0; i < panes.GetCount(); ++i)
            if (panes[i].name != "Variables" && panes[i].dock_direction == wxAUI_DOCK_RIGHT)
                panes[i].Hide();
        aui.Update();
    }

    // Gives null when the pane has no window with that XRC name or when the window is of another
    // type, so a wrong T looks the same as a missing control.
    template <class T> T* Control(const char* id)
    {
        return dynamic_cast<T*>(panel->FindWindow(wxXmlResource::GetXRCID(id)));
    }
    wxListCtrl* List() { return Control<wxListCtrl>("wxID_PV_LIST"); }
    wxTextCtrl* Field(const char* id) { return Control<wxTextCtrl>(id); }
    wxSlider* Slider() { return Control<wxSlider>("wxID_PVD_SLIDER"); }
    wxBitmapButtonEx* Button(const char* id) { return Control<wxBitmapButtonEx>(id); }

    // A variable of the figure: the distance of two points, with a segment
    // between them so that the figure shows it. Returns the two points.
    std::pair<SCGObject, SCGObject> AddVariable(const std::wstring& name, double value)
    {
        // The points are placed exactly value apart on the x axis, so the figure already satisfies
        // the distance when it is added and nothing has to move. For AddVariable(L"a", 3) they are
        // (0, 0) and (3, 0).
        GeometryEngine& engine = *doc->GetGeometryEngine();
        const SCGObject a = engine.AddPoint(SymScalar(SCReal(0)), SymScalar(SCReal(0)));
        const SCGObject b = engine.AddPoint(SymScalar(SCReal(value)), SymScalar(SCReal(0)));
        bool ok = false;
        // The name inside the scalar is what makes this distance a variable; the constraint item
        // made below gets an empty vnValueRef and only wraps the engine's edge.
        const SCGObject edge = engine.AddDistance(a, b, SymScalar(name, SCReal(value)), &ok);
        EXPECT_TRUE(ok);
        auto first = std::make_shared<vnPoint>(a);
        auto second = std::make_shared<vnPoint>(b);
        doc->GetItemSet()->Add(first);
        doc->GetItemSet()->Add(second);
        // The two points are in the item set before the items that name them as parents, here and
        // for the segment below.
        doc->GetItemSet()->AddWithParents(
            std::make_shared<vnDistanceConstraint>(edge, first, second, vnValueRef()), {first, second});
        doc->GetItemSet()->AddWithParents(std::make_shared<vnLineSegment>(engine.AddSegment(a, b, false)),
                                          {first, second});
        // The engine was changed directly and not through a document command, so the variables are
        // brought up to date by hand before callers look the name up in the container or the list.
        engine.UpdateVariables(true);
        Settle();
        return {a, b};
    }

    // Returns a reference into the container, which SetVariable writes through. A caller that
    // wants to keep a record across Clear() has to copy it.
    vnVariable& Variable(const std::wstring& name) { return doc->GetVariableContainer()->Get(name); }
    double Value(const std::wstring& name) { return Variable(name).value.GetValue().x; }

    // Puts the variable at a value within limits, as the file would give them.
    void SetVariable(const std::wstring& name, double value, double lower, double upper, int mode = 0,
                     int duration = 5)
    {
        // Writes the record directly and not through the pane, so no limit is adjusted, no value
        // is refused and the undo history does not grow. Tests rely on this to reset a variable
        // between cases without disturbing their step counts.
        vnVariable& variable = Variable(name);
        variable.value.SetValue(SCReal(value));
        variable.minimum = SCReal(lower);
        variable.maximum = SCReal(upper);
        variable.animationMode = mode;
        variable.animationDuration = duration;
        // The record alone does not move the figure: the new value goes to the engine first, and
        // only then are the details read again, so that the fields and the slider show the state
        // just set.
        doc->GetVariableContainer()->ApplyToEngine(name);
        Settle();
        panel->RefreshDetails();
    }

    // Searches from the first row and gives -1 when the name is not listed, which the undo test
    // uses to see that a row has gone.
    long RowOf(const wxString& name) { return List()->FindItem(-1, name); }
    std::vector<wxString> Rows(wxListCtrl* list)
    {
        std::vector<wxString> rows;
        for (long row = 0; row < list->GetItemCount(); ++row)
            rows.push_back(list->GetItemText(row));
        return rows;
    }

    void Select(const wxString& name)
    {
        // Changing the state makes the list send its selection event, so the pane reacts as it
        // does to a click. The name must be listed, since RowOf gives -1 otherwise.
        List()->SetItemState(RowOf(name), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Settle(2);
    }

    // Enter in a text field, as the toolkit sends it.
    void Enter(wxWindow* field, const wxString& text)
    {
        // ChangeValue sends no text event, so the pane sees nothing until the Enter below. For a
        // control that is not a wxTextCtrl the text is ignored; the duration spin control is
        // therefore filled by its test before this is called.
        if (auto* textField = dynamic_cast<wxTextCtrl*>(field))
            textField->ChangeValue(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        // An event built by hand carries no source object, so it is set here as the toolkit would
        // for a handler that asks which field sent it.
        enter.SetEventObject(field);
        field->ProcessWindowEvent(enter);
        Settle(2);
    }

    // The handler has run when this returns, but nothing is settled, unlike in Enter and
    // DragSliderTo. A test of the animation thus decides itself when the pane gets its next idle
    // event.
    void Click(const char* id)
    {
        wxCommandEvent click(wxEVT_BUTTON, wxXmlResource::GetXRCID(id));
        click.SetEventObject(Button(id));
        Button(id)->ProcessWindowEvent(click);
    }

    // One idle event of the pane at the given clock time; true when it asked
    // for another.
    bool IdleAt(long long time)
    {
        // The time is absolute, in milliseconds, not a step from the last call, and it has to be
        // set before the event because the pane reads the clock while handling it.
        now = time;
        wxIdleEvent idle;
        panel->ProcessWindowEvent(idle);
        return idle.MoreRequested();
    }

    // The slider's thumb dragged to a position, as the toolkit reports it.
    void DragSliderTo(int position)
    {
        // Setting the position from code sends no scroll event, so the event is built by hand with
        // the same position.
        Slider()->SetValue(position);
        wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, Slider()->GetId(), position);
        scroll.SetEventObject(Slider());
        Slider()->ProcessWindowEvent(scroll);
        Settle(2);
    }

    // Play, one animation step at the given clock time, then Pause.
    void AnimateOneStepAt(long long time)
    {
        // Play puts the value at the lower limit and one idle event moves it on. With limits 0 and
        // 8, a duration of 8 seconds and time 1000 it ends at 1. Pausing comes before Settle
        // because a playing pane keeps asking for idle events.
        now = 0;
        Click("wxID_PVD_PLAY");
        IdleAt(time);
        Click("wxID_PVD_PAUSE");
        Settle(2);
    }

    // The first step of a document also stores the state it starts from; after
    // this one, each step adds one entry.
    void FirstStep()
    {
        // Call this before taking a HistoryCount() that is to grow by exactly one; otherwise the
        // first counted step would bring the starting state with it.
        vnDocUndo step(doc, "Start");
        step.Commit();
    }
    size_t HistoryCount()
    {
        // The cast is unchecked and holds only while the document's command processor is of this
        // type.
        return static_cast<vnDocXmlCommandProcessor*>(doc->GetCommandProcessor())->GetCount();
    }
    wxString UndoLabel() { return doc->GetCommandProcessor()->GetUndoMenuLabel(); }

    // The helpers reach the figure through this pointer, so a test that opens a second document
    // assigns it anew to aim them there.
    vnDoc* doc = nullptr;
    vnToolPanelVariables* panel = nullptr;
    long long now = 0;
};

// The animation's tests, a suite of their own.
class VariablesAnimationTest : public VariablesPaneTest
{
};

// Measures the figure itself from the engine's point locations, independent of the value stored in
// the variable. The last .x of each difference takes the double out of the SCReal.
double Distance(const SCGObject& a, const SCGObject& b)
{
    const s_point p = GetPointLocation(a), q = GetPointLocation(b);
    return std::hypot((p.x - q.x).x, (p.y - q.y).x);
}

// The pane in the frame's own layout, on the screen sizes people use.
class VariablesLayoutTest : public ShellTestFixture, public testing::WithParamInterface<wxSize>
{
protected:
    // Only the frame's size is set. Unlike in VariablesPaneTest the neighbouring panes stay, since
    // sharing the space with them is what is tested.
    void Started() override { frame->SetSize(GetParam()); }

    wxWindow* Pane() { return frame->GetAuiManager().GetPane("Variables").window; }
    // Whether the control lies wholly inside the pane's client area with a
    // size of its own.
    bool ShowsWhole(const char* id)
    {
        wxWindow* control = Pane()->FindWindow(wxXmlResource::GetXRCID(id));
        if (!control || !control->IsShownOnScreen())
            return false;
        // The position goes through screen coordinates because a control's own position is
        // relative to its direct parent, which need not be the pane.
        const wxRect r(Pane()->ScreenToClient(control->GetScreenPosition()), control->GetSize());
        // The size check comes on top of the containment check because a control squeezed to
        // almost nothing would still lie inside the pane.
        return r.width > 4 && r.height > 4 && wxRect(Pane()->GetClientSize()).Contains(r);
    }
};

TEST_P(VariablesLayoutTest, TheDefaultLayoutShowsTheWholePaneWhichGrowsWhenANeighbourCloses)
{
    Start();
    ASSERT_TRUE(Pane());
    ASSERT_TRUE(Pane()->IsShownOnScreen());
    for (const char* id : {"wxID_PV_LIST", "wxID_PVD_VALUE", "wxID_PVD_VALUE_MIN", "wxID_PVD_VALUE_MAX",
                           "wxID_PVD_SLIDER", "wxID_PVD_BEGINNING", "wxID_PVD_PLAY", "wxID_PVD_PAUSE",
                           "wxID_PVD_STOP", "wxID_PVD_END", "wxID_PVD_DURATION"})
        EXPECT_TRUE(ShowsWhole(id)) << id;
    // The list has room for rows, not half of one.
    const auto* list = dynamic_cast<wxListCtrl*>(Pane()->FindWindow(wxXmlResource::GetXRCID("wxID_PV_LIST")));
    ASSERT_TRUE(list);
    EXPECT_GE(list->GetClientSize().y, 60);

    // The height is measured before the neighbour is hidden, so the last check shows that the
    // freed space went to this pane. More than 50 pixels is asked for, so a shift of a pixel or
    // two does not pass as growth.
    const int before = Pane()->GetSize().y;
    wxAuiManager& aui = frame->GetAuiManager();
    aui.GetPane("Symbols").Hide();
    aui.Update();
    Settle();
    EXPECT_GT(Pane()->GetSize().y, before + 50);
}

INSTANTIATE_TEST_SUITE_P(Screens, VariablesLayoutTest,
                         testing::Values(wxSize(1280, 1024), wxSize(1600, 1000)),
                         [](const testing::TestParamInfo<wxSize>& info) {
                             // Gives suite names such as 1280x1024. The framework accepts only
                             // letters, digits and underscores here, so the two numbers are joined
                             // by a plain x.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// The one test of this suite that uses simulated mouse and keyboard input; the others send events
// straight to the controls.
TEST_F(VariablesPaneTest, APersonSelectsAVariableAndTypesItsValue)
{
    Start();
    const auto [first, second] = AddVariable(L"a", 3);
    AddVariable(L"b", 4);
    ASSERT_EQ(List()->GetItemCount(), 2);
    EXPECT_EQ(List()->GetItemText(0, 0), "a");
    EXPECT_EQ(List()->GetItemText(0, 1), wxString(Variable(L"a").GetValueText()));
    EXPECT_EQ(List()->GetItemText(0, 2), "-");
    // With no row selected there is no variable to edit, so the field is disabled until the click
    // below.
    EXPECT_FALSE(Field("wxID_PVD_VALUE")->IsEnabled());
    SetVariable(L"a", 3, 0, 10);

    wxUIActionSimulator sim;
    wxRect row;
    ASSERT_TRUE(List()->GetItemRect(0, row));
    // The simulator works in screen coordinates, so the point is converted from the list's own: 10
    // pixels into the row, at half its height. The move is settled before the click so that the
    // pointer has arrived.
    sim.MouseMove(List()->ClientToScreen(row.GetPosition() + wxPoint(10, row.height / 2)));
    Settle(2);
    sim.MouseClick();
    Settle();
    // Where the window manager left the pane too short for the row, select it
    // as the click would.
    if (List()->GetItemState(0, wxLIST_STATE_SELECTED) == 0) {
        List()->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        Settle();
    }
    EXPECT_EQ(Control<wxStaticText>("wxID_PVD_NAME")->GetLabel(), "a");
    EXPECT_EQ(Field("wxID_PVD_VALUE_MIN")->GetValue(), wxString(Variable(L"a").GetMinimumText()));
    // The slider maps the limits onto 0 to 1000, so 3 between 0 and 10 stands at 300.
    EXPECT_EQ(Slider()->GetValue(), 300);
    EXPECT_TRUE(Field("wxID_PVD_VALUE")->IsEnabled());
    EXPECT_EQ(doc->GetVariableContainer()->GetSelectedName(), L"a");

    // Simulated keys go to the focused window, and selecting the whole text makes the typed
    // characters replace it instead of being added to it.
    Field("wxID_PVD_VALUE")->SetFocus();
    Field("wxID_PVD_VALUE")->SelectAll();
    Settle(2);
    sim.Text("2.5");
    sim.Char(WXK_RETURN);
    Settle();
    EXPECT_DOUBLE_EQ(Value(L"a"), 2.5);
    // The figure follows: the points are 2.5 apart.
    EXPECT_NEAR(Distance(first, second), 2.5, 1e-9);
    EXPECT_EQ(Slider()->GetValue(), 250);
    EXPECT_TRUE(UndoLabel().Contains("Set Variable Value")) << UndoLabel();
    EXPECT_EQ(List()->GetItemText(0, 1), wxString(Variable(L"a").GetValueText()));
}

TEST_F(VariablesPaneTest, TypedNumbersKeepTheLimitsInOrderAndRefusedOnesChangeNothing)
{
    Start();
    AddVariable(L"a", 5);
    Select("a");
    // Stores the starting state now, so that in the loop an accepted number adds exactly one entry
    // to the history.
    FirstStep();
    // One number typed into one field while the variable is 5 within 0 to 10, with the value and
    // limits expected afterwards. A case that is not taken expects exactly that start again.
    struct Case
    {
        const char* field;
        const char* text;
        bool taken;
        double value, lower, upper;
    };
    // Traced from 5 within 0 to 10: a maximum of 3 pulls the value down to 3; a minimum of 20
    // leaves limits 20 and 10, which change places, and 5 is then raised to 10. The refused cases
    // cover numbers out of range, text that is no finite number, empty text and a number that
    // changes nothing.
    const Case cases[] = {
        {"wxID_PVD_VALUE", "12", true, 12, 0, 12},      // above the upper limit: it rises
        {"wxID_PVD_VALUE_MAX", "3", true, 3, 0, 3},     // below the value: the value follows
        {"wxID_PVD_VALUE_MIN", "20", true, 10, 10, 20}, // above the upper: swapped, value clamped
        {"wxID_PVD_VALUE", "0", false, 5, 0, 10}, // the segment's ends would meet, as no drag may make them
        {"wxID_PVD_VALUE", "0.001", true, 0.001, 0, 10},
        {"wxID_PVD_VALUE", "-1e-6", false, 5, 0, 10}, // a distance the figure cannot have
        {"wxID_PVD_VALUE", "1e-7", false, 5, 0, 10},
        {"wxID_PVD_VALUE", "2e7", false, 5, 0, 10},
        {"wxID_PVD_VALUE_MAX", "-2e7", false, 5, 0, 10},
        {"wxID_PVD_VALUE", "5", false, 5, 0, 10}, // the current value again
        {"wxID_PVD_VALUE", "five", false, 5, 0, 10},
        {"wxID_PVD_VALUE_MIN", "nan", false, 5, 0, 10},
        {"wxID_PVD_VALUE", "", false, 5, 0, 10},
    };
    for (const Case& c : cases) {
        // Each case starts from the same state. The field's text and the step count are read only
        // after this reset, so they describe the variable as it was just before the typing.
        SetVariable(L"a", 5, 0, 10);
        const wxString before = Field(c.field)->GetValue();
        const size_t steps = HistoryCount();
        Enter(Field(c.field), c.text);
        const vnVariable& a = Variable(L"a");
        EXPECT_DOUBLE_EQ(a.value.GetValue().x, c.value) << c.field << " " << c.text;
        EXPECT_DOUBLE_EQ(a.minimum.x, c.lower) << c.field << " " << c.text;
        EXPECT_DOUBLE_EQ(a.maximum.x, c.upper) << c.field << " " << c.text;
        // An accepted number is one undo step even when it moves a limit and the value together,
        // and a refused one leaves no step.
        EXPECT_EQ(HistoryCount(), steps + (c.taken ? 1 : 0)) << c.field << " " << c.text;
        if (!c.taken) {
            EXPECT_EQ(Field(c.field)->GetValue(), before) << c.field << " " << c.text;
        }
    }
    SetVariable(L"a", 5, 0, 10);
    // The value 5 lies inside both new limits, so each entry changes just its own limit and the
    // undo label can be matched to the field used.
    Enter(Field("wxID_PVD_VALUE_MAX"), "20");
    EXPECT_TRUE(UndoLabel().Contains("Set Variable Maximum Value")) << UndoLabel();
    Enter(Field("wxID_PVD_VALUE_MIN"), "1");
    EXPECT_TRUE(UndoLabel().Contains("Set Variable Minimum Value")) << UndoLabel();
}

TEST_F(VariablesPaneTest, TheSliderShowsAndSetsTheValueWithoutUndoSteps)
{
    Start();
    AddVariable(L"a", 5);
    Select("a");
    SetVariable(L"a", 2.5, 0, 10);
    EXPECT_EQ(Slider()->GetValue(), 250);
    // Equal limits leave no range to divide by, so the position cannot be computed from the value
    // and is expected at 0.
    SetVariable(L"a", 4, 4, 4);
    EXPECT_EQ(Slider()->GetValue(), 0);

    SetVariable(L"a", 5, 0, 10);
    const size_t steps = HistoryCount();
    // 750 of 1000 between 0 and 10 is 7.5.
    DragSliderTo(750);
    EXPECT_DOUBLE_EQ(Value(L"a"), 7.5);
    EXPECT_EQ(HistoryCount(), steps);
    EXPECT_EQ(Field("wxID_PVD_VALUE")->GetValue(), wxString(Variable(L"a").GetValueText()));
}

// A circle whose radius is the variable r, with its Real area measured.
class VariableResultsTest : public VariablesPaneTest
{
protected:
    // Centre (0, 0) and through point (3, 0) already give the radius 3 that the constraint on r
    // asks for. The constraint is added before the area, and the undo test depends on this order
    // when it takes the two back one by one.
    vnItemRef CircleWithArea()
    {
        GeometryEngine& engine = *doc->GetGeometryEngine();
        const SCGObject a = engine.AddPoint(SymScalar(SCReal(0)), SymScalar(SCReal(0)));
        const SCGObject b = engine.AddPoint(SymScalar(SCReal(3)), SymScalar(SCReal(0)));
        auto centre = std::make_shared<vnPoint>(a);
        auto through = std::make_shared<vnPoint>(b);
        auto circle = std::make_shared<vnCircle>(engine.AddCircle(a, b, false));
        doc->GetItemSet()->Add(centre);
        doc->GetItemSet()->Add(through);
        doc->GetItemSet()->AddWithParents(circle, {centre, through});
        // The result is a weak reference, and an expired one means that the constraint was not
        // added.
        EXPECT_FALSE(
            doc->AddCircleRadiusConstraint(circle, vnValueRef(SymExpression(SymScalar(L"r", SCReal(3))), 0))
                .expired());
        const vnItemRef area = doc->AddAreaMeasure(circle, 1);
        doc->UpdateItemSymbolicResult(area, false);
        Settle();
        return area;
    }
    // A result that is not a plain number becomes NAN. No comparison with NAN holds, so the
    // EXPECT_NEAR that uses it fails instead of passing on a meaningless value.
    static double Number(const vnItemRef& item)
    {
        const SymExpression value = item.lock()->GetResult(0).value.GetExpression(0);
        return value.IsScalar() ? value.ToScalar().GetValue().x : NAN;
    }
};

TEST_F(VariableResultsTest, ARealAreaFollowsTheValueBoxTheSliderAndTheAnimation)
{
    // Four ways to change r from 3 within 0 to 8, with a sweep of 8 seconds. The value box gives
    // 2, the slider 250/1000 of 8, also 2, the animation 1 after one second, and the end button 8,
    // so the areas are 4, 4, 1 and 64 times pi. The lambdas use the controls only when called, so
    // they may be made before Start().
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"value box", [this] { Enter(Field("wxID_PVD_VALUE"), "2"); }},
        {"slider", [this] { DragSliderTo(250); }},
        {"animation step", [this] { AnimateOneStepAt(1000); }},
        {"end button", [this] { Click("wxID_PVD_END"); }},
    };
    Start();
    const vnItemRef area = CircleWithArea();
    ASSERT_NEAR(Number(area), 9 * std::numbers::pi, 1e-9);
    Select("r");
    for (const auto& [name, change] : routes) {
        SCOPED_TRACE(name);
        SetVariable(L"r", 3, 0, 8, 0, 8);
        // Shows that the area also followed the reset, so that a result left from the previous
        // route cannot pass for this one.
        ASSERT_NEAR(Number(area), 9 * std::numbers::pi, 1e-9);
        change();
        const double r = Value(L"r");
        // Without this a route that did nothing would pass, since the old radius and the old area
        // also agree with each other.
        EXPECT_NE(r, 3);
        EXPECT_NEAR(Number(area), std::numbers::pi * r * r, 1e-9);
        // The row shows the value the figure has.
        EXPECT_EQ(List()->GetItemText(RowOf("r"), 1), wxString(Variable(L"r").GetValueText()));
    }
}

TEST_F(VariableResultsTest, UndoingTheConstraintOfAVariableTakesItsRowAway)
{
    Start();
    // The state before the circle is stored here, so the two undo steps below have something to go
    // back to.
    FirstStep();
    CircleWithArea();
    ASSERT_NE(RowOf("r"), -1);
    Select("r");
    SetVariable(L"r", 3, 0, 8);
    // 3 within 0 to 8 is 0.375 of the range, so the slider stands at 375. It is checked to be away
    // from 0 here so that the later check for 0 means something.
    ASSERT_EQ(Slider()->GetValue(), 375);
    // The area, then the radius constraint.
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    Settle(3);
    EXPECT_EQ(doc->GetVariableContainer()->GetEntries().count(L"r"), 0u);
    EXPECT_EQ(RowOf("r"), -1);
    EXPECT_TRUE(Control<wxStaticText>("wxID_PVD_NAME")->GetLabel().empty());
    // The slider of no variable stands at its start.
    EXPECT_EQ(Slider()->GetValue(), 0);
    // One redo brings back the radius constraint alone, without the area, and that is enough for r
    // to be listed again.
    ASSERT_TRUE(doc->GetCommandProcessor()->Redo());
    Settle(3);
    EXPECT_NE(RowOf("r"), -1);
}

// A right triangle ABC, the right angle at A, held by A's coordinates and
// the direction of AB: the leg AB is 3, the hypotenuse BC the variable c.
class RefusedValueTest : public VariablesPaneTest
{
protected:
    std::shared_ptr<vnPoint> PointAt(double x, double y)
    {
        auto point = std::make_shared<vnPoint>(
            doc->GetGeometryEngine()->AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
        doc->GetItemSet()->Add(point);
        return point;
    }
    std::shared_ptr<vnLineSegment> SegmentOf(const vnItemPtr& from, const vnItemPtr& to)
    {
        auto segment = std::make_shared<vnLineSegment>(
            doc->GetGeometryEngine()->AddSegment(from->GetSCGObject(), to->GetSCGObject(), false));
        doc->GetItemSet()->AddWithParents(segment, {from, to});
        return segment;
    }
    // The points are placed as a 3-4-5 triangle, so the constraints already hold when they are
    // added and BC is 5, the value the tests give c. With A, the direction of AB and the right
    // angle fixed, C can only move along its leg when c changes, which makes a value of c below 3
    // impossible.
    void RightTriangle()
    {
        const auto a = PointAt(0, 0), b = PointAt(3, 0), c = PointAt(0, 4);
        const auto ab = SegmentOf(a, b), ac = SegmentOf(a, c);
        SegmentOf(b, c);
        ASSERT_FALSE(doc->AddCoordinateConstraint(a, vnValueRef(L"(0, 0)", 0)).expired());
        ASSERT_FALSE(doc->AddDirectionConstraint(ab, 1, vnValueRef(L"0", 0)).expired());
        ASSERT_FALSE(doc->AddPerpendicularConstraint(ab, ac).expired());
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, vnValueRef(L"3", 0)).expired());
        ASSERT_FALSE(doc->AddDistanceConstraint(b, c, vnValueRef(L"c", 0)).expired());
        Settle();
    }
    // The leg's constraint as the figure has it now (a rollback brings back
    // new items).
    vnItemRef Leg()
    {
        // The figure has two distance constraints, the leg and the hypotenuse, and they are told
        // apart by their value text: the one that is not c is the leg. An empty reference comes
        // back when there is none.
        for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder())
            if (auto distance = std::dynamic_pointer_cast<vnDistanceConstraint>(item);
                distance && distance->GetValueText() != L"c")
                return distance;
        return {};
    }
    // The places of the points, in drawing order.
    std::vector<std::pair<double, double>> Points()
    {
        // RightTriangle adds A, B and C in this order, so callers take index 1 and 2 as the ends
        // of the hypotenuse.
        std::vector<std::pair<double, double>> places;
        for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder())
            if (std::dynamic_pointer_cast<vnPoint>(item)) {
                const s_point p = GetPointLocation(item->GetSCGObject());
                places.emplace_back(p.x.x, p.y.x);
            }
        return places;
    }
};

TEST_F(RefusedValueTest, ARefusedValueKeepsWhatTheSliderOrTheAnimationDid)
{
    // Limits 4 and 10 make a range of 6. The slider at 500 gives 4 + 0.5 * 6 = 7, and so does the
    // animation after 5000 of 10000 milliseconds.
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"slider", [this] { DragSliderTo(500); }},
        {"animation step", [this] { AnimateOneStepAt(5000); }},
    };
    Start();
    FirstStep();
    RightTriangle();
    Select("c");
    for (const auto& [name, change] : routes) {
        SCOPED_TRACE(name);
        // From 4 to 10 in 10 seconds; both routes take c half way, to 7.
        SetVariable(L"c", 5, 4, 10, 0, 10);
        // Taken before the change, so the checks below show that neither the slider or animation
        // nor the refusal adds a step.
        const size_t steps = HistoryCount();
        const wxString undoLabel = UndoLabel();
        change();
        ASSERT_DOUBLE_EQ(Value(L"c"), 7);
        ASSERT_EQ(HistoryCount(), steps);
        // The reference figure is read after the change and not before it: a rollback to the last
        // undo step would bring c back to 5 and fail the comparison below.
        const auto figure = Points();
        ASSERT_EQ(figure.size(), 3u);
        EXPECT_NEAR(std::hypot(figure[2].first - figure[1].first, figure[2].second - figure[1].second), 7,
                    1e-9);

        // A leg longer than the hypotenuse is refused, and the figure is the
        // one the slider or the animation left.
        prompts->messages.clear();
        // With c at 7 and this leg at 8 the other leg would be the root of 49 - 64, so no triangle
        // exists and the call reports false.
        EXPECT_FALSE(doc->SetDistanceConstraintValue(Leg(), vnValueRef(L"8", 0), true));
        Settle(2);
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(prompts->messages[0], "The value was not taken: the figure has no solution with it.");
        // Read back as the document keeps a figure, to ten decimals.
        EXPECT_NEAR(Value(L"c"), 7, 1e-9);
        const auto after = Points();
        ASSERT_EQ(after.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(after[i].first, figure[i].first, 1e-9) << i;
            EXPECT_NEAR(after[i].second, figure[i].second, 1e-9) << i;
        }
        EXPECT_EQ(HistoryCount(), steps);
        EXPECT_EQ(UndoLabel(), undoLabel);
        // The pane shows the value the figure has (the thumb's position is
        // cut towards zero).
        EXPECT_NEAR(Slider()->GetValue(), 500, 1);
        EXPECT_EQ(Field("wxID_PVD_VALUE")->GetValue(), wxString(Variable(L"c").GetValueText()));
        EXPECT_EQ(List()->GetItemText(RowOf("c"), 1), wxString(Variable(L"c").GetValueText()));
        // The animation route leaves the pane paused, and this ends that playback. After the
        // slider route nothing is playing and the value stays.
        Click("wxID_PVD_STOP");
    }
}

TEST_F(RefusedValueTest, AValueTypedInThePaneThatTheFigureCannotHaveIsRefusedAndTheOldOneKept)
{
    Start();
    FirstStep();
    RightTriangle();
    Select("c");
    SetVariable(L"c", 5, 4, 10);
    {
        // SetVariable adds no step of its own, so this one stores c as 5 within 4 to 10 before the
        // refusal is tried.
        vnDocUndo step(doc, "Hypotenuse");
        step.Commit();
    }
    // Cleared after the step above, so IsModified() and the title later tell whether the refused
    // value alone marked the document as changed.
    doc->Modify(false);
    Settle(2);
    const wxString title = frame->GetTitle();
    const size_t steps = HistoryCount();
    const wxString undoLabel = UndoLabel();
    const auto figure = Points();
    ASSERT_EQ(figure.size(), 3u);

    // A hypotenuse shorter than the leg of 3.
    prompts->messages.clear();
    Enter(Field("wxID_PVD_VALUE"), "2");
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0], "The value was not taken: the figure has no solution with it.");
    EXPECT_NEAR(Value(L"c"), 5, 1e-9);
    EXPECT_EQ(Field("wxID_PVD_VALUE")->GetValue(), wxString(Variable(L"c").GetValueText()));
    EXPECT_EQ(List()->GetItemText(RowOf("c"), 1), wxString(Variable(L"c").GetValueText()));
    const auto after = Points();
    ASSERT_EQ(after.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(after[i].first, figure[i].first, 1e-9) << i;
        EXPECT_NEAR(after[i].second, figure[i].second, 1e-9) << i;
    }
    EXPECT_EQ(HistoryCount(), steps);
    EXPECT_EQ(UndoLabel(), undoLabel);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(frame->GetTitle(), title);

    // One the figure can have is taken, as one step.
    prompts->messages.clear();
    // 6 is longer than the leg of 3, so C finds a place on its leg at the root of 36 - 9, about
    // 5.2.
    Enter(Field("wxID_PVD_VALUE"), "6");
    EXPECT_TRUE(prompts->messages.empty());
    EXPECT_NEAR(Value(L"c"), 6, 1e-9);
    const auto taken = Points();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_NEAR(std::hypot(taken[2].first - taken[1].first, taken[2].second - taken[1].second), 6, 1e-9);
    EXPECT_EQ(HistoryCount(), steps + 1);
    EXPECT_TRUE(doc->IsModified());
}

// The refusal's message box takes the focus from the value field, which
// applies a field it leaves: the same text is not applied a second time.
TEST_F(RefusedValueTest, ARefusedValueOpensOneMessageThoughTheBoxTakesTheFocus)
{
    Start();
    FirstStep();
    RightTriangle();
    Select("c");
    SetVariable(L"c", 5, 4, 10);
    Settle(2);
    const size_t steps = HistoryCount();
    auto* field = Field("wxID_PVD_VALUE");
    prompts->messages.clear();
    // Runs while the message is up and hands the field the focus loss a real box would cause, so
    // the field's leave handling is entered while its Enter is still being handled.
    prompts->whileShown = [field] {
        wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
        lost.SetEventObject(field);
        field->ProcessWindowEvent(lost);
    };
    Enter(field, "2");
    // The callback holds a pointer to the field, so it is taken out as soon as the one message it
    // is meant for has been shown.
    prompts->whileShown = nullptr;
    EXPECT_EQ(prompts->messages.size(), 1u) << "one refusal, one message";
    EXPECT_NEAR(Value(L"c"), 5, 1e-9);
    EXPECT_EQ(HistoryCount(), steps);
    EXPECT_EQ(field->GetValue(), wxString(Variable(L"c").GetValueText()));
}

TEST_F(VariablesPaneTest, TheLockButtonTogglesAsNamedSteps)
{
    Start();
    AddVariable(L"a", 5);
    Select("a");
    wxBitmapButtonEx* lock = Button("wxID_PVD_LOCKED");
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->m_checked);
    Click("wxID_PVD_LOCKED");
    Settle(2);
    EXPECT_TRUE(Variable(L"a").locked);
    EXPECT_TRUE(lock->m_checked);
    EXPECT_TRUE(lock->GetBitmapLabel().IsSameAs(lock->m_checkedBitmap));
    EXPECT_EQ(List()->GetItemText(0, 2), "+");
    EXPECT_TRUE(UndoLabel().Contains("Lock Variable")) << UndoLabel();
    Click("wxID_PVD_LOCKED");
    Settle(2);
    EXPECT_FALSE(Variable(L"a").locked);
    EXPECT_FALSE(lock->m_checked);
    // The search is case-sensitive, so the earlier check for "Lock Variable" would not match this
    // label, and the two directions are told apart.
    EXPECT_TRUE(UndoLabel().Contains("Unlock Variable")) << UndoLabel();
    EXPECT_EQ(List()->GetItemText(0, 2), "-");
}

TEST_F(VariablesPaneTest, TheListsFollowTheDocumentAndKeepTheSelection)
{
    Start();
    AddVariable(L"a", 1);
    AddVariable(L"b", 2);
    Select("b");
    // A new name goes to the end, not into its sorted place.
    AddVariable(L"aa", 3);
    EXPECT_EQ(Rows(List()), (std::vector<wxString>{"a", "b", "aa"}));

    // The document loses a: its row goes, b stays selected.
    vnVariableContainer& variables = *doc->GetVariableContainer();
    // Copies, not references, because Clear() below empties the container they come from.
    const vnVariable kept = variables.Get(L"b"), added = variables.Get(L"aa");
    variables.Clear();
    variables.Set(kept);
    variables.Set(added);
    // The container was changed behind the pane's back, so the pane is told by a message of kind 2
    // that names the document.
    vnToolPanelMessage changed;
    changed.kind = 2;
    changed.object = doc;
    panel->OnNotify(changed);
    EXPECT_EQ(Rows(List()), (std::vector<wxString>{"b", "aa"}));
    // b was in row 1 and is now in row 0, so the selection has to follow the name and not the row
    // number.
    EXPECT_EQ(List()->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    EXPECT_EQ(Control<wxStaticText>("wxID_PVD_NAME")->GetLabel(), "b");
    EXPECT_EQ(Field("wxID_PVD_VALUE")->GetValue(), wxString(kept.GetValueText()));

    // Conflict resolution switches the controls off and on again.
    vnToolPanelMessage message;
    message.kind = 1;
    panel->OnNotify(message);
    EXPECT_FALSE(List()->IsEnabled());
    EXPECT_FALSE(Field("wxID_PVD_VALUE")->IsEnabled());
    message.kind = 0;
    panel->OnNotify(message);
    EXPECT_TRUE(List()->IsEnabled());
    EXPECT_TRUE(Field("wxID_PVD_VALUE")->IsEnabled());

    // The view closed: the list and the details are empty.
    message.kind = 3;
    panel->OnNotify(message);
    EXPECT_EQ(List()->GetItemCount(), 0);
    EXPECT_EQ(List()->GetColumnCount(), 3);
    EXPECT_TRUE(Field("wxID_PVD_VALUE")->GetValue().empty());
}

TEST_F(VariablesPaneTest, ThePaneFollowsTheSelectedFigureWithItsOwnSelection)
{
    Start();
    AddVariable(L"a", 1);
    Select("a");
    vnDoc* first = doc;
    MenuCommand(wxID_NEW);
    ASSERT_EQ(Notebook().GetPageCount(), 2u);
    // From here on AddVariable works on the new document. The pointer stays there after the page
    // is switched back, which is harmless because the checks after that read only the pane.
    doc = dynamic_cast<vnDoc*>(Manager().GetCurrentDocument());
    ASSERT_NE(doc, first);
    AddVariable(L"c", 2);
    EXPECT_EQ(Rows(List()), (std::vector<wxString>{"c"}));
    EXPECT_TRUE(Control<wxStaticText>("wxID_PVD_NAME")->GetLabel().empty());
    EXPECT_TRUE(Field("wxID_PVD_VALUE")->GetValue().empty());
    EXPECT_FALSE(Field("wxID_PVD_VALUE")->IsEnabled());

    // Back on the first figure: its variables and its selection.
    Notebook().SetSelection(0);
    Settle();
    EXPECT_EQ(Rows(List()), (std::vector<wxString>{"a"}));
    EXPECT_EQ(Control<wxStaticText>("wxID_PVD_NAME")->GetLabel(), "a");
    EXPECT_EQ(List()->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
    EXPECT_TRUE(Field("wxID_PVD_VALUE")->IsEnabled());
}

TEST_F(VariablesPaneTest, TheFunctionFieldChangesADefinitionOnlyWhenItParsesAndDiffers)
{
    Start();
    AddVariable(L"a", 2);
    // x is the function's argument, while a is a variable of the figure, so the definition a * x
    // shows whether the field displays a name from the figure.
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    vnFunctionVariable record(SCName(L"f"), SymScalar());
    record.SetDefinition(Variable(L"a").value * x, doc);
    SymFunctionArray list;
    list.Resize(1);
    list.SetFunctionAt(0, record.GetFunction());
    // The list goes straight into the engine, and the pane picks it up in the Settle below without
    // an undo step.
    doc->GetGeometryEngine()->SetFunctions(list);
    Settle();
    auto* functions = Control<wxListCtrl>("wxID_FUNCTION_LIST");
    ASSERT_EQ(functions->GetItemCount(), 1);
    EXPECT_EQ(functions->GetItemText(0), "f");
    functions->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Settle(2);
    wxTextCtrl* field = Field("wxID_FUNCTION_VALUE");
    const wxString shown = field->GetValue();
    EXPECT_TRUE(shown.Contains("a")) << shown;
    EXPECT_TRUE(field->IsEnabled());

    FirstStep();
    size_t steps = HistoryCount();
    Enter(field, shown); // left as it was
    EXPECT_EQ(HistoryCount(), steps);
    // The open parenthesis keeps this from parsing. The text stays in the field to be corrected,
    // unlike a refused number in the value box, which is replaced by the old one.
    Enter(field, "2*(x");
    EXPECT_EQ(field->GetValue(), "2*(x");
    EXPECT_EQ(HistoryCount(), steps);

    Enter(field, "x^2+1");
    EXPECT_EQ(HistoryCount(), steps + 1);
    EXPECT_TRUE(UndoLabel().Contains("Set Function Value")) << UndoLabel();
    SymFunctionArray engine;
    doc->GetEngineFunctions(engine);
    ASSERT_EQ(engine.Count(), 1);
    // 3^2 + 1 is 10, which shows that the engine's function was replaced and not just the text in
    // the pane.
    EXPECT_DOUBLE_EQ(engine.FunctionAt(0)->Evaluate(SCReal(3)).x, 10);
    // The field and the list show the definition, not the name.
    EXPECT_TRUE(field->GetValue().Contains("X")) << field->GetValue();
    EXPECT_FALSE(field->GetValue().Contains("f")) << field->GetValue();
    EXPECT_EQ(functions->GetItemText(0, 1), field->GetValue());
}

TEST_F(VariablesAnimationTest, AnimationModesOnTheClock)
{
    Start();
    AddVariable(L"a", 5);
    Select("a");
    // Lower 0, upper 10, 5 seconds a sweep: 2 per second. Play at 0 starts
    // from the lower limit; the start value is 5.
    struct Tick
    {
        long long time;
        double value;
        int state;
    };
    struct Case
    {
        int mode;
        std::vector<Tick> ticks;
    };
    const auto playing = vnToolPanelVariables::kPlaying, stopped = vnToolPanelVariables::kStopped;
    // At 2 per second, mode 0 sweeps up once and goes back to the start value 5. Mode 1 begins
    // again at 0 after 5 seconds, so 6000 gives 2. Mode 2 goes up and down once, with 10 - 2 = 8
    // at 6000. Mode 3 repeats that, so 11500 is 1.5 seconds into the next rise and gives 3.
    const Case cases[] = {
        {0, {{1000, 2, playing}, {4000, 8, playing}, {5000, 5, stopped}}},
        {1, {{1000, 2, playing}, {5000, 0, playing}, {6000, 2, playing}}},
        {2, {{5000, 10, playing}, {6000, 8, playing}, {10000, 5, stopped}}},
        {3, {{5000, 10, playing}, {9000, 2, playing}, {10000, 0, playing}, {11500, 3, playing}}},
        {7, {{1000, 2, playing}, {5000, 5, stopped}}}, // no such mode: once, as mode 0
    };
    for (const Case& c : cases) {
        SetVariable(L"a", 5, 0, 10, c.mode, 5);
        now = 0;
        Click("wxID_PVD_PLAY");
        // Play itself moves the value to the lower limit, before the first idle event.
        EXPECT_DOUBLE_EQ(Value(L"a"), 0) << c.mode;
        EXPECT_TRUE(Button("wxID_PVD_PLAY")->m_checked);
        for (const Tick& t : c.ticks) {
            const bool more = IdleAt(t.time);
            EXPECT_NEAR(Value(L"a"), t.value, 1e-9) << "mode " << c.mode << " at " << t.time;
            EXPECT_EQ(panel->GetAnimationState(), t.state) << "mode " << c.mode << " at " << t.time;
            // While playing the pane keeps the idle events coming.
            EXPECT_EQ(more, t.state == playing);
        }
        // Modes 1 and 3 are still playing here, and Stop brings back the value from before Play.
        // In the modes that ended by themselves the value is 5 already and has to stay.
        Click("wxID_PVD_STOP");
        EXPECT_DOUBLE_EQ(Value(L"a"), 5) << c.mode;
        EXPECT_FALSE(Button("wxID_PVD_PLAY")->m_checked);
    }
    // The last case used mode 7, so this shows that an unknown mode is also drawn with the picture
    // of mode 0.
    EXPECT_TRUE(
        Control<wxStaticBitmap>("wxID_PVD_MODE_BITMAP")->GetBitmap().IsSameAs(panel->GetModePicture(0)));
    EXPECT_TRUE(panel->GetModePicture(0).IsOk());
}

TEST_F(VariablesAnimationTest, PlayPauseAndStop)
{
    Start();
    AddVariable(L"a", 5);
    Select("a");
    SetVariable(L"a", 7, 0, 10, 3, 5);
    // Stop before any playback keeps the value; Pause while stopped does
    // nothing.
    Click("wxID_PVD_STOP");
    EXPECT_DOUBLE_EQ(Value(L"a"), 7);
    Click("wxID_PVD_PAUSE");
    EXPECT_EQ(panel->GetAnimationState(), vnToolPanelVariables::kStopped);

    // Counted before playback, so the check after Stop covers Play, Pause and Stop together and
    // shows that an animation leaves no undo steps.
    const size_t steps = HistoryCount();
    SetVariable(L"a", 5, 0, 10, 3, 5);
    now = 0;
    Click("wxID_PVD_PLAY");
    IdleAt(1000);
    Click("wxID_PVD_PAUSE");
    EXPECT_EQ(panel->GetAnimationState(), vnToolPanelVariables::kPaused);
    EXPECT_TRUE(Button("wxID_PVD_PAUSE")->m_checked);
    // A paused pane asks for no further idle events, and the value stays at the 2 reached at 1000
    // although the clock has moved on.
    EXPECT_FALSE(IdleAt(3000));
    EXPECT_DOUBLE_EQ(Value(L"a"), 2);
    // Play while paused goes on from where the value is.
    Click("wxID_PVD_PLAY");
    IdleAt(4000);
    EXPECT_DOUBLE_EQ(Value(L"a"), 4);
    Click("wxID_PVD_PLAY"); // pauses
    EXPECT_EQ(panel->GetAnimationState(), vnToolPanelVariables::kPaused);
    Click("wxID_PVD_STOP");
    EXPECT_DOUBLE_EQ(Value(L"a"), 5);
    EXPECT_EQ(HistoryCount(), steps);

    // Beginning and End move the value and leave the state alone.
    Click("wxID_PVD_END");
    EXPECT_DOUBLE_EQ(Value(L"a"), 10);
    Click("wxID_PVD_BEGINNING");
    EXPECT_DOUBLE_EQ(Value(L"a"), 0);

    // No duration, or no range: the value waits at the lower limit.
    for (const auto& [lower, upper, duration] : {std::tuple{0.0, 10.0, 0}, std::tuple{4.0, 4.0, 5}}) {
        SetVariable(L"a", 5, lower, upper, 3, duration);
        now = 0;
        Click("wxID_PVD_PLAY");
        IdleAt(2000);
        EXPECT_DOUBLE_EQ(Value(L"a"), lower);
        EXPECT_EQ(panel->GetAnimationState(), vnToolPanelVariables::kPlaying);
        Click("wxID_PVD_STOP");
        // Stop brings back the start value within the limits: 5 for 0 to 10, but 4 when both
        // limits are 4.
        EXPECT_DOUBLE_EQ(Value(L"a"), std::clamp(5.0, lower, upper));
    }
}

TEST_F(VariablesAnimationTest, ModeAndDurationSettings)
{
    Start();
    AddVariable(L"a", 5);
    Select("a");
    SetVariable(L"a", 5, 0, 10, 0, 5);
    auto* spinner = Control<wxSpinButton>("wxID_PVD_MODE_SPINNER");
    spinner->SetValue(2);
    // A spin button reports its changes with scroll event types, so this is the event its handler
    // receives. SetValue alone sends none.
    wxSpinEvent spin(wxEVT_SCROLL_THUMBTRACK, spinner->GetId());
    spin.SetPosition(2);
    spin.SetEventObject(spinner);
    spinner->ProcessWindowEvent(spin);
    EXPECT_EQ(Variable(L"a").animationMode, 2);
    EXPECT_TRUE(UndoLabel().Contains("Set Animation Mode")) << UndoLabel();
    EXPECT_TRUE(
        Control<wxStaticBitmap>("wxID_PVD_MODE_BITMAP")->GetBitmap().IsSameAs(panel->GetModePicture(2)));

    auto* duration = Control<wxSpinCtrl>("wxID_PVD_DURATION");
    const size_t steps = HistoryCount();
    // A duration above the control's maximum has to end as the maximum in both the variable and
    // the control, as a single step.
    duration->SetValue("999");
    // Enter fills only wxTextCtrl fields, so the empty text is ignored here and the 999 set above
    // is what gets applied.
    Enter(duration, wxString());
    EXPECT_EQ(Variable(L"a").animationDuration, duration->GetMax());
    EXPECT_EQ(duration->GetValue(), duration->GetMax());
    EXPECT_EQ(HistoryCount(), steps + 1);
    EXPECT_TRUE(UndoLabel().Contains("Set Animation Duration")) << UndoLabel();
    Enter(duration, wxString()); // unchanged: no step
    EXPECT_EQ(HistoryCount(), steps + 1);

    // The clock shows the duration as a red slice from 12 o'clock clockwise.
    auto red = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100;
    };
    // 15 fills a quarter of the clock and 30 half of it, so a full turn stands for 60.
    const wxImage quarter = panel->GetDurationPicture(15).ConvertToImage();
    const wxImage half = panel->GetDurationPicture(30).ConvertToImage();

    // The four points sampled lie one in each quarter of the picture: the quarter slice may colour
    // only the upper right one, the half slice the lower right one as well, and the left side
    // stays free.
    EXPECT_TRUE(red(quarter, 14, 10));
    EXPECT_FALSE(red(quarter, 14, 16));
    EXPECT_FALSE(red(quarter, 8, 10));
    EXPECT_TRUE(red(half, 14, 16));
    EXPECT_FALSE(red(half, 8, 16));
    // A negative duration has no picture, and an invalid bitmap is returned for it.
    EXPECT_FALSE(panel->GetDurationPicture(-1).IsOk());
    EXPECT_TRUE(Control<wxStaticBitmap>("wxID_PVD_DURATION_BM")
                    ->GetBitmap()
                    .IsSameAs(panel->GetDurationPicture(duration->GetMax())));
}

} // namespace
