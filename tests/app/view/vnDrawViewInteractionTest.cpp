#include <algorithm>

#include <wx/menu.h>

#include "dialogs/vnDisplayPropertiesMenuManager.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocItemLookup.h"
#include "engine/graph/gobject.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "view/images/vnItemImage.h"
#include "view/modes/DragGridMode.h"
#include "view/modes/EditSymbolicMode.h"
#include "view/modes/SelectMode.h"
#include "view/modes/TransformModes.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class DrawViewInteractionTest : public ViewTestFixture
{
protected:
    int Kind() const { return view->GetModeKind(); }
    std::shared_ptr<KindMode> Install(int kind)
    {
        // On an empty stack: the same kind again would mean selecting.
        auto mode = std::make_shared<KindMode>(kind);
        view->ClearModes();
        view->SetMode(mode);
        return mode;
    }
    void Key(int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        key.m_altDown = (modifiers & wxMOD_ALT) != 0;
        key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        view->OnKeyDown(key);
    }
    // A mouse event as the canvas hands it on; true when it was left
    // skipped for the toolkit.
    bool Mouse(wxEventType type, const wxPoint& at, bool right = false, int rotation = 0)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_rightDown = right;
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
        return event.GetSkipped();
    }
};

// ---- Mode stack and tool commands ----

TEST_F(DrawViewInteractionTest, ToolCommandsInstallTheirModesAndTheCurrentToolAgainSelects)
{
    const struct
    {
        const char* command;
        int kind;
    } cases[] = {
        {"DRAW_POINT_MODE", 4},
        {"DRAW_LINE_SEGMENT_MODE", 5},
        {"DRAW_LINE_INFINITE_MODE", 6},
        {"DRAW_POLYGON_MODE", 7},
        {"DRAW_LINE_VECTOR_MODE", 8},
        {"DRAW_CIRCLE_MODE", 9},
        {"DRAW_ELLIPSE_MODE", 10},
        {"DRAW_HYPERBOLA_MODE", 11},
        {"DRAW_PARABOLA_MODE", 12},
        {"DRAW_TEXT_MODE", 23},
        {"DRAW_EXPRESSION_MODE", 24},
        {"DRAW_EXPRESSION_ANNOTATION_MODE", 25},
        {"DRAW_PICTURE_MODE", 32},
        {"DRAW_PLOT_MODE", 33},
        {"DRAW_TABLE_MODE", 34},
        {"DRAW_CURVE_APPROXIMATION", 36},
        {"DRAW_ARC", 38},
        {"DRAW_NGON_MODE", 40},
        {"EDIT_DRAG_GRID_MODE", 3},
        {"VIEW_PAN_MODE", 30},
    };
    for (const auto& c : cases) {
        Command("EDIT_SELECT_MODE");
        Command(c.command);
        EXPECT_EQ(Kind(), c.kind) << c.command;
        // Its button is the one checked.
        EXPECT_TRUE(Update(c.command).checked) << c.command;
        EXPECT_FALSE(Update("EDIT_SELECT_MODE").checked) << c.command;
    }
    Command("DRAW_CIRCLE_MODE");
    Command("DRAW_CIRCLE_MODE");
    EXPECT_EQ(Kind(), 0);
    EXPECT_TRUE(Update("EDIT_SELECT_MODE").checked);
    // Moving and panning again keep the mode that is there.
    Command("VIEW_PAN_MODE");
    const auto pan = view->GetMode();
    Command("VIEW_PAN_MODE");
    EXPECT_EQ(view->GetMode(), pan);
    EXPECT_TRUE(Update("MOVE_OR_PAN_MODE").checked);
}

TEST_F(DrawViewInteractionTest, DrawingClearsTheSelectionTransformsTakeItAndArePushed)
{
    auto a = Point(0, 0);
    auto b = Point(1, 0);
    a->SetSelected(true);
    Command("EDIT_SELECT_MODE");
    EXPECT_TRUE(a->IsSelected());
    Command("DRAW_POINT_MODE");
    EXPECT_FALSE(a->IsSelected());

    Command("EDIT_SELECT_MODE");
    b->SetSelected(true);
    doc->SelectionChanged();
    Command("CONSTRUCT_ROTATION");
    EXPECT_EQ(Kind(), 26);
    EXPECT_FALSE(b->IsSelected());
    auto rotation = std::dynamic_pointer_cast<vnDrawView::RotationMode>(view->GetMode());
    ASSERT_TRUE(rotation);
    ASSERT_EQ(rotation->GetItems().size(), 1u);
    EXPECT_EQ(rotation->GetItems().front().lock(), b);
    // Pushed: ending it returns to the mode below.
    view->PopMode();
    EXPECT_EQ(Kind(), 0);
    for (const char* pushed : {"VIEW_TOGGLE_SHOW", "EDIT_COPY_MARQUEE"}) {
        Command(pushed);
        EXPECT_NE(Kind(), 0) << pushed;
        view->PopMode();
        EXPECT_EQ(Kind(), 0) << pushed;
    }
}

TEST_F(DrawViewInteractionTest, TheConflictLockGreysModeButtonsAndBlockedCommands)
{
    view->SetConflictLock(true);
    for (const char* command : {"EDIT_SELECT_MODE", "DRAW_CIRCLE_MODE", "VIEW_PAN_MODE", "MOVE_OR_PAN_MODE",
                                "VIEW_ZOOM_IN", "GEOMETRY_SCALE_UP", "EDIT_SELECT_ALL", "FILE_EXPORT_SVG",
                                "LANGUAGE_07", "EDIT_PROPERTIES", "CALC_DISTANCE_REAL", "VIEW_OUTPUT"})
        EXPECT_FALSE(Update(command).enabled) << command;
    EXPECT_FALSE(Update(wxID_SAVEAS).enabled);
    EXPECT_FALSE(Update(wxID_PASTE).enabled);
    EXPECT_TRUE(Update("VIEW_TOGGLE_SHOW").enabled);
    view->SetConflictLock(false);
    EXPECT_TRUE(Update("DRAW_CIRCLE_MODE").enabled);
    EXPECT_TRUE(Update(wxID_SAVEAS).enabled);
}

TEST_F(DrawViewInteractionTest, FinishEditingEndsValueEditsButNotAnOutputNameEdit)
{
    const struct
    {
        int kind;
        bool popped;
    } cases[] = {{15, true}, {16, true}, {18, true}, {19, true}, {39, false}, {4, false}};
    for (const auto& c : cases) {
        Install(4);
        view->PushMode(std::make_shared<KindMode>(c.kind));
        EXPECT_TRUE(view->FinishEditing());
        EXPECT_EQ(Kind(), c.popped ? 4 : c.kind) << c.kind;
    }
}

TEST_F(DrawViewInteractionTest, SaveAndCloseEndTheEditEvenForASavedDocument)
{
    doc->SetFilename("/tmp/saved.cvn");
    doc->SetDocumentSaved(true);
    for (const int id : {wxID_SAVE, wxID_SAVEAS, wxID_CLOSE, wxID_CLOSE_ALL}) {
        Install(0);
        view->PushMode(std::make_shared<KindMode>(18));
        wxCommandEvent save(wxEVT_MENU, id);
        view->ProcessEvent(save);
        EXPECT_EQ(Kind(), 0) << id;
        // The command goes on to the document manager.
        EXPECT_TRUE(save.GetSkipped()) << id;
    }
}

// ---- Input routing ----

TEST_F(DrawViewInteractionTest, EscAlwaysEndsInAFreshSelectionMode)
{
    for (const int kind : {0, 4, 20}) {
        auto mode = Install(kind);
        Key(WXK_ESCAPE);
        EXPECT_EQ(mode->cancels, 1) << kind;
        EXPECT_EQ(Kind(), 0) << kind;
        EXPECT_NE(view->GetMode(), mode) << kind;
        EXPECT_TRUE(std::dynamic_pointer_cast<vnDrawView::SelectMode>(view->GetMode())) << kind;
    }
}

TEST_F(DrawViewInteractionTest, ZoomKeysZoomTheViewOrScaleTheGeometry)
{
    Paint();
    const struct
    {
        int key;
        int modifiers;
        bool zooms; // else the geometry is scaled
        bool larger;
    } cases[] = {
        {'+', wxMOD_CONTROL, true, true},
        {'-', wxMOD_CONTROL, true, false},
        {'+', wxMOD_ALT, false, true},
        {'+', wxMOD_CONTROL | wxMOD_ALT, false, true}, // Alt is asked first
        {'-', wxMOD_ALT, false, false},
        // '+' on the main keyboard comes as '=' with or without Shift.
        {'=', wxMOD_CONTROL, true, true},
        {'=', wxMOD_CONTROL | wxMOD_SHIFT, true, true},
        {WXK_NUMPAD_ADD, wxMOD_CONTROL, true, true},
        {WXK_NUMPAD_SUBTRACT, wxMOD_CONTROL, true, false},
    };
    for (const auto& c : cases) {
        const double zoom = view->GetScale();
        const double scale = Zoom().GetGeometryScale();
        auto mode = Install(4);
        Key(c.key, c.modifiers);
        const double changedZoom = view->GetScale() / zoom;
        const double changedScale = Zoom().GetGeometryScale() / scale;
        if (c.zooms) {
            EXPECT_NEAR(changedScale, 1, 1e-12) << c.key << " " << c.modifiers;
            EXPECT_EQ(changedZoom > 1, c.larger) << c.key << " " << c.modifiers;
            EXPECT_NE(changedZoom, 1);
        } else {
            EXPECT_NEAR(changedZoom, 1, 1e-12) << c.key << " " << c.modifiers;
            EXPECT_EQ(changedScale > 1, c.larger) << c.key << " " << c.modifiers;
            EXPECT_NE(changedScale, 1);
        }
        // The zoom keys are the view's: the mode does not see them.
        EXPECT_EQ(mode->keyDowns, 0);
    }
    // A plain key goes to the mode, '=' without a modifier too.
    auto mode = Install(4);
    Key('a');
    Key('=');
    EXPECT_EQ(mode->keyDowns, 2);
}

TEST_F(DrawViewInteractionTest, OneWheelStepZoomsOnceAndTheModeSeesItOnce)
{
    Paint();
    for (const int rotation : {120, -120, 0}) {
        auto mode = Install(4);
        const double before = view->GetScale() * Zoom().GetGeometryScale();
        Mouse(wxEVT_MOUSEWHEEL, wxPoint(50, 50), false, rotation);
        EXPECT_EQ(mode->mouseEvents, 1) << rotation;
        const double after = view->GetScale() * Zoom().GetGeometryScale();
        // One step of √2; a rotation of 0 counts as a step down.
        EXPECT_NEAR(after / before, rotation > 0 ? std::sqrt(2.0) : 1 / std::sqrt(2.0), 1e-9) << rotation;
    }
}

TEST_F(DrawViewInteractionTest, ARightDragPansOverTheCurrentModeAndARightClickOpensTheMenu)
{
    ASSERT_TRUE(LoadMenus());
    int popups = 0;
    wxString title;
    vnDrawView::SetMenuPopup([&](wxWindow*, wxMenu& menu, const wxPoint&) {
        ++popups;
        title = menu.GetTitle();
        return true;
    });
    doc->SetTitle("Triangle");
    Paint();
    auto mode = Install(4);
    const wxPoint start(100, 100);
    // The program's default decides: panning the view (kind 30) or moving
    // the geometry (kind 3); either way the figure follows the pointer.
    for (const int navigation : {0, 1}) {
        vnDrawView::s_navigationDefault = navigation;
        const wxPoint before = Pixel(0, 0);
        EXPECT_FALSE(Mouse(wxEVT_RIGHT_DOWN, start, true));
        Mouse(wxEVT_MOTION, start + wxPoint(40, -10), true);
        EXPECT_TRUE(view->IsTemporaryPan());
        EXPECT_EQ(Kind(), navigation ? 3 : 30);
        EXPECT_FALSE(Mouse(wxEVT_RIGHT_UP, start + wxPoint(40, -10)));
        EXPECT_NEAR(Pixel(0, 0).x, before.x + 40, 1) << navigation;
        EXPECT_NEAR(Pixel(0, 0).y, before.y - 10, 1) << navigation;
        EXPECT_EQ(view->GetMode(), mode);
        EXPECT_EQ(popups, 0);
    }

    // Without movement the release opens the menu of an empty selection,
    // but only in the selection mode: any other mode takes it silently.
    Mouse(wxEVT_RIGHT_DOWN, start, true);
    EXPECT_FALSE(Mouse(wxEVT_RIGHT_UP, start));
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(view->GetMode(), mode);
    wxContextMenuEvent key(wxEVT_CONTEXT_MENU, canvas->GetId(), wxDefaultPosition);
    key.SetEventObject(canvas);
    view->OnContextMenu(key);
    EXPECT_EQ(popups, 0);
    Install(0);
    Mouse(wxEVT_RIGHT_DOWN, start, true);
    Mouse(wxEVT_RIGHT_UP, start);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(title, "Triangle");
    view->OnContextMenu(key);
    EXPECT_EQ(popups, 2);
    vnDrawView::SetMenuPopup(nullptr);
    vnDrawView::s_navigationDefault = 1;
}

TEST_F(DrawViewInteractionTest, SymbolAndCursorCommandsReachTheModeAsCharacters)
{
    auto mode = Install(18);
    Command("SYMBOL_LC_SIGMA");
    Command("SYMBOL_UC_OMEGA");
    Command("SYMBOL_PLUS_MINUS");
    Command("CURSOR_LEFT_SHIFT");
    Command("CURSOR_DOWN");
    EXPECT_EQ(mode->chars.substr(0, 3), L"\u03C3\u03A9\u00B1");
    ASSERT_EQ(mode->charCodes.size(), 5u);
    EXPECT_EQ(mode->charCodes[3], WXK_LEFT);
    EXPECT_TRUE(mode->shifts[3]);
    EXPECT_EQ(mode->charCodes[4], WXK_DOWN);
    EXPECT_FALSE(mode->shifts[4]);
    EXPECT_EQ(vnDrawView::SymbolForCommand(XRCID("SYMBOL_DEGREES")), L'\u00B0');
    EXPECT_EQ(vnDrawView::SymbolForCommand(XRCID("SYMBOL_NOT_A_SYMBOL")), 0);
    EXPECT_EQ(vnDrawView::SymbolForCommand(-1), 0);
    // Without a mode nothing happens.
    view->ClearModes();
    Command("SYMBOL_LC_PI");
    Command("CURSOR_UP");
    Command("OPERATION_SQRT");
}

// ---- Picking and snapping ----

// An engine object that only answers its type code.
class CodedObject : public gobject
{
public:
    explicit CodedObject(int code) : m_code(code) {}
    int type_code() const override { return m_code; }

private:
    int m_code;
};

class ClassifyTest : public DrawViewInteractionTest
{
protected:
    // A target of a test item whose engine object has the code.
    std::shared_ptr<vnItemTarget> Target(int code)
    {
        auto item = std::make_shared<TestDocItem>(0, SCGObject(gobject_ptr(new CodedObject(code))));
        Items().Add(item);
        items.push_back(item);
        return std::make_shared<vnItemTarget>(item, 1);
    }
    SCGObject ObjectOf(size_t i) { return items[i]->GetSCGObject(); }
    std::vector<std::shared_ptr<TestDocItem>> items;
};

TEST_F(ClassifyTest, PickedObjectsAreClassifiedByKindOrderAndFilter)
{
    enum { kPoint = 6, kLine = 7, kSegment = 11, kCircle = 5, kConic = 27, kCurve = 19, kRotation = 32 };
    const struct
    {
        std::vector<int> codes;
        int filter;
        int result;
        int a; // index of the object in A, -1 for none
        int b;
    } cases[] = {
        {{kLine, kPoint}, 0x7F, 1, 1, -1}, // a point wins whatever the order
        {{kConic, kLine}, 0x7F, 5, 0, 1},  // a conic with a line
        {{kLine, kConic}, 0x7F, 5, 1, 0},
        {{kConic, kPoint}, 0x7F, 1, 1, -1}, // a point on a curve is the point
        {{kConic, kLine, kPoint}, 0x7F, 1, 2, -1},
        {{kConic, kPoint}, 0x7D, 5, 0, -1},  // without points the conic alone
        {{kCircle, kConic}, 0x7F, 5, 1, -1}, // the circle is dropped
        {{kCircle, kLine}, 0x7F, 4, 0, 1},
        {{kCircle, kLine}, 0x7E, 3, 0, -1},          // no intersections
        {{kLine, kSegment, kPoint}, 0x7F, 1, 2, -1}, // two lines through a point: the point
        {{kLine, kSegment, kCircle}, 0x7F, 4, 0, 1}, // a third is never looked at
        {{kCurve}, 0x7F, 5, 0, -1},
        {{kRotation}, 0x7F, 0, -1, -1}, // transforms only by their bit
        {{kRotation}, 0x80, 6, 0, -1},
        {{}, 0x7F, 0, -1, -1},
    };
    for (const auto& c : cases) {
        items.clear();
        vnDrawView::TargetList targets;
        for (const int code : c.codes)
            targets.push_back(Target(code));
        SCGObject a, b;
        const int result = view->ClassifyPickedObjects(targets, a, b, s_region(), c.filter);
        EXPECT_EQ(result, c.result) << c.codes.size() << " " << c.filter;
        EXPECT_EQ(a.Get(), c.a < 0 ? nullptr : ObjectOf(c.a).Get()) << c.codes.size();
        EXPECT_EQ(b.Get(), c.b < 0 ? nullptr : ObjectOf(c.b).Get()) << c.codes.size();
    }
}

TEST_F(DrawViewInteractionTest, ASnappedPointNearTwoCrossingSegmentsGoesToTheirCrossing)
{
    Segment(Point(-3, -3), Point(3, 3));
    Segment(Point(-3, 3), Point(3, -3));
    Paint();
    const s_point near(SCReal(0.05), SCReal(-0.04));
    const s_point snapped = view->SnapModelPoint(near, Zoom().GetPickRegion(near, 10));
    EXPECT_NEAR(snapped.x.x, 0, 1e-9);
    EXPECT_NEAR(snapped.y.x, 0, 1e-9);
    // Far from everything the point stays where it is.
    const s_point far(SCReal(2), SCReal(-0.5));
    const s_point kept = view->SnapModelPoint(far, Zoom().GetPickRegion(far, 10));
    EXPECT_NEAR(kept.x.x, 2, 1e-9);
    EXPECT_NEAR(kept.y.x, -0.5, 1e-9);
}

TEST_F(DrawViewInteractionTest, PickingStartsFromAnEmptySelection)
{
    auto p = Point(0, 0);
    Paint();
    p->SetSelected(true);
    auto mode = Install(0);
    view->PickClosestItemsTargets(wxPoint(1, 1), 10, 0);
    EXPECT_FALSE(p->IsSelected());
    EXPECT_EQ(mode->selectionCleared, 1);
}

// ---- In-place edits ----

TEST_F(DrawViewInteractionTest, AnEditStartsInTheModeOfItsRequestAndTakesTheStartingKey)
{
    Install(0);
    const struct
    {
        std::shared_ptr<vnEditRequest> request;
        int kind;
    } cases[] = {
        {std::make_shared<vnEditRequestSymbolic>(), 18},   {std::make_shared<vnEditRequestLabel>(), 16},
        {std::make_shared<vnEditRequestExpression>(), 15}, {std::make_shared<vnEditRequestAnnotation>(), 19},
        {std::make_shared<vnEditRequestOutputName>(), 39},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(view->StartEdit(c.request));
        EXPECT_EQ(Kind(), c.kind);
        view->PopMode();
        // The mode below stays beneath the edit.
        EXPECT_EQ(Kind(), 0);
    }

    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_keyCode = '7';
    typed.m_uniChar = L'7';
    vnDrawView::EditStart start;
    start.request = std::make_shared<vnEditRequestSymbolic>();
    start.key = &typed;
    start.flag = true;
    ASSERT_TRUE(view->StartEdit(start));
    auto edit = std::dynamic_pointer_cast<vnDrawView::EditSymbolicMode>(view->GetMode());
    ASSERT_TRUE(edit);
    // The key waits for the box's first drawing pass.
    EXPECT_EQ(edit->GetPendingCount(), 1u);
    EXPECT_TRUE(edit->GetFlag());
}

TEST_F(DrawViewInteractionTest, AnEditNeedsARequestAndADocument)
{
    Install(0);
    EXPECT_FALSE(view->StartEdit(std::shared_ptr<vnEditRequest>()));
    auto* bare = new vnDrawView;
    bare->UseOwnZoom(true);
    EXPECT_FALSE(bare->StartEdit(std::make_shared<vnEditRequestSymbolic>()));
    EXPECT_EQ(bare->GetModeKind(), 0);
    delete bare;
    EXPECT_EQ(Kind(), 0);
}

// ---- Generator commands ----

TEST_F(DrawViewInteractionTest, TheGeneratorMapSharesKindsAndLeavesThePerpendicularAnnotationOut)
{
    const struct
    {
        const char* command;
        int kind;
    } cases[] = {
        {"CREATE_SLOPE_ANNOTATION", 16}, {"CREATE_DIRECTION_ANNOTATION", 16},
        {"CONSTRAIN_SLOPE", 17},         {"CALC_SLOPE_REAL", 18},
        {"CALC_DIRECTION_SYMBOLIC", 18}, {"CALC_DISTANCE_REAL", 21},
        {"CONSTRAIN_PERPENDICULAR", 40}, {"DRAW_ENVELOPE", 22},
        {"CONSTRUCT_TRANSLATION", 52},   {"CREATE_PERPENDICULAR_ANNOTATION", -1},
        {"EDIT_SELECT_MODE", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view->GeneratorKindForCommand(XRCID(c.command)), c.kind) << c.command;
        EXPECT_EQ(view->GetGeneratorKind(XRCID(c.command)), c.kind) << c.command;
    }
}

TEST_F(DrawViewInteractionTest, GeneratorCommandsAreOffBesideTheSelectionModeAndForUnknownIds)
{
    auto a = Point(0, 0);
    auto b = Point(1, 1);
    a->SetSelected(true);
    b->SetSelected(true);
    doc->SelectionChanged();
    Install(4);
    for (const char* command : {"CALC_DISTANCE_SYMBOLIC", "CALC_DISTANCE_REAL", "CONSTRAIN_DISTANCE"})
        EXPECT_FALSE(Update(command).enabled) << command;
    Command("EDIT_SELECT_MODE");
    EXPECT_FALSE(Update("CONSTRAIN_NO_SUCH_COMMAND").enabled);
}

// The document's command mask comes with the document's command
// availability; these run once it is in the library.
TEST_F(DrawViewInteractionTest, TwoPointsOfferTheDistanceInBothFormsAndTwoLinesThePerpendicularMark)
{
    auto a = Point(0, 0);
    auto b = Point(1, 1);
    a->SetSelected(true);
    b->SetSelected(true);
    doc->SelectionChanged();
    Command("EDIT_SELECT_MODE");
    EXPECT_TRUE(Update("CALC_DISTANCE_SYMBOLIC").enabled);
    EXPECT_TRUE(Update("CALC_DISTANCE_REAL").enabled);
    doc->ClearSelection();
    auto s = Segment(a, b);
    auto t = Segment(Point(0, 1), Point(1, 3));
    s->SetSelected(true);
    t->SetSelected(true);
    doc->SelectionChanged();
    Command("EDIT_SELECT_MODE");
    EXPECT_TRUE(Update("CREATE_PERPENDICULAR_ANNOTATION").enabled);
}

// ---- Selection, visibility and the context menu ----

TEST_F(DrawViewInteractionTest, SelectAllLeavesTheAxesOutAndEndsOtherModes)
{
    auto p = Point(0, 0);
    const vnItemRef x = doc->GetAxis(0, s_line(0, 1, 0));
    ASSERT_FALSE(x.expired());
    Install(9);
    Command("EDIT_SELECT_ALL");
    EXPECT_EQ(Kind(), 0);
    EXPECT_TRUE(p->IsSelected());
    EXPECT_FALSE(x.lock()->IsSelected());
    EXPECT_TRUE(Update("VIEW_HIDE").enabled);

    // An axis in the selection keeps hiding off.
    x.lock()->SetSelected(true);
    doc->SelectionChanged();
    EXPECT_FALSE(Update("VIEW_HIDE").enabled);
    Command("EDIT_CLEAR_SELECTION");
    EXPECT_FALSE(p->IsSelected());
    EXPECT_FALSE(Update("VIEW_HIDE").enabled);
}

TEST_F(DrawViewInteractionTest, TheSettingsTheClipboardAndPreviewAreOffered)
{
    auto a = Point(0, 0);
    Select({a});
    for (const int id :
         {int(wxID_CUT), int(wxID_COPY), int(wxID_PASTE), int(wxID_PREVIEW), XRCID("EDIT_SETTINGS")}) {
        EXPECT_TRUE(Update(id).enabled) << id;
        EXPECT_TRUE(vnDrawView::HasCommandHandler(id)) << id;
    }
    for (const char* handled :
         {"EDIT_DELETE", "EDIT_SELECT_ALL", "EDIT_CLEAR_SELECTION", "CONSTRAIN_DISTANCE", "EDIT_COPY_DRAWING",
          "LANGUAGE_01", "LANGUAGE_20", "CONSTRUCT_AREA_UNDER_ARC"})
        EXPECT_TRUE(vnDrawView::HasCommandHandler(XRCID(handled))) << handled;
    EXPECT_TRUE(vnDrawView::HasCommandHandler(wxID_PRINT));
    EXPECT_TRUE(vnDrawView::HasCommandHandler(wxID_PRINT_SETUP));
}

// Every item of the menu and its submenus that a person could choose (its
// resource state, then what the view answers) has a handler in the view.
void ExpectEnabledItemsHandled(vnDrawView& view, wxMenu& menu, const std::string& context)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        if (item->GetSubMenu()) {
            ExpectEnabledItemsHandled(view, *item->GetSubMenu(), context);
            continue;
        }
        bool enabled = item->IsEnabled();
        wxUpdateUIEvent update(item->GetId());
        if (view.ProcessEvent(update) && update.GetSetEnabled())
            enabled = update.GetEnabled();
        // The Properties submenus' entries go to the view's menu manager.
        const vnDisplayPropertiesMenuManager* manager = view.GetMenuManager();
        if (enabled && !(manager && manager->HandlesId(item->GetId()))) {
            EXPECT_TRUE(vnDrawView::HasCommandHandler(item->GetId()))
                << context << ": " << item->GetItemLabelText().utf8_string();
        }
    }
}

TEST_F(DrawViewInteractionTest, ContextMenusOfferOnlyCommandsThatRun)
{
    ASSERT_TRUE(LoadMenus());
    auto a = Point(0, 0);
    auto b = Point(3, 4);
    auto ab = Segment(a, b);
    auto measure = DistanceMeasure(a, b);
    Install(0);
    const struct
    {
        const char* name;
        vnItemRefList selection;
        std::vector<int> offered;
    } cases[] = {
        {"nothing", {}, {XRCID("EDIT_SELECT_ALL"), XRCID("VIEW_SHOW"), wxID_PASTE}},
        {"two points", {a, b}, {XRCID("EDIT_DELETE"), XRCID("VIEW_HIDE"), wxID_CUT, wxID_COPY}},
        {"a segment", {ab}, {XRCID("EDIT_DELETE"), XRCID("EDIT_CLEAR_SELECTION")}},
        {"a measurement", {measure}, {XRCID("EDIT_DELETE"), XRCID("EDIT_CONVERT_REAL_TO_SYMBOLIC")}},
    };
    for (const auto& c : cases) {
        Select(c.selection);
        const std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
        ASSERT_TRUE(menu) << c.name;
        for (const int id : c.offered)
            EXPECT_TRUE(menu->FindChildItem(id)) << c.name << ": " << id;
        ExpectEnabledItemsHandled(*view, *menu, c.name);
    }
    // Cut and Paste are there, greyed.
    Select({a});
    const std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->FindChildItem(wxID_CUT));
    EXPECT_FALSE(menu->FindChildItem(wxID_CUT)->IsEnabled());
}

TEST_F(DrawViewInteractionTest, PropertiesNeedOneDisplayKindInTheSelection)
{
    const auto properties = [&] { return Update("EDIT_PROPERTIES").enabled; };
    auto a = Point(0, 0);
    auto b = Point(1, 0);
    auto line = Segment(a, b);
    a->SetSelected(true);
    line->SetSelected(true);
    doc->SelectionChanged();
    EXPECT_FALSE(properties());
    line->SetSelected(false);
    b->SetSelected(true);
    doc->SelectionChanged();
    EXPECT_TRUE(properties());
    doc->ClearSelection();
    EXPECT_FALSE(properties());
}

TEST_F(DrawViewInteractionTest, AContextMenuWithoutGeneratorSubmenusEndsWithoutASeparator)
{
    ASSERT_TRUE(LoadMenus());
    auto p = Point(0, 0);
    p->SetSelected(true);
    doc->SelectionChanged();
    // Beside the selection mode no generator command is offered.
    Install(4);
    const std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
    ASSERT_TRUE(menu);
    for (const char* gone :
         {"CONSTRAIN_MENU", "CONSTRUCT_MENU", "CALCULATE_MENU", "SEND_TO_MATHEMATICA", "EDIT_CURVE_DOMAIN"})
        EXPECT_FALSE(menu->FindChildItem(XRCID(gone))) << gone;
    ASSERT_GT(menu->GetMenuItemCount(), 0u);
    EXPECT_FALSE(menu->FindItemByPosition(menu->GetMenuItemCount() - 1)->IsSeparator());
    bool previousSeparator = false;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        EXPECT_FALSE(previousSeparator && item->IsSeparator());
        previousSeparator = item->IsSeparator();
    }
    EXPECT_TRUE(menu->FindChildItem(XRCID("EDIT_PROPERTIES")));
}

TEST_F(DrawViewInteractionTest, AMeasurementsConversionsStandBeforeItsProperties)
{
    ASSERT_TRUE(LoadMenus());
    auto measure = DistanceMeasure(Point(0, 0), Point(3, 4));
    measure->SetSelected(true);
    doc->SelectionChanged();
    Install(4);
    const std::unique_ptr<wxMenu> menu = view->BuildContextMenu();
    ASSERT_TRUE(menu);
    std::vector<int> ids;
    for (const wxMenuItem* item : menu->GetMenuItems())
        ids.push_back(item->IsSeparator() ? 0 : item->GetId());
    const auto at = [&](int id) { return std::find(ids.begin(), ids.end(), id) - ids.begin(); };
    const long properties = at(XRCID("EDIT_PROPERTIES"));
    ASSERT_LT(properties, static_cast<long>(ids.size()));
    // A real measure converts to symbolic; the item taken last stands first.
    const long symbolic = at(XRCID("EDIT_CONVERT_REAL_TO_SYMBOLIC"));
    EXPECT_LT(symbolic, properties);
    EXPECT_EQ(at(XRCID("EDIT_CONVERT_SYMBOLIC_TO_REAL")), static_cast<long>(ids.size()));
    EXPECT_EQ(at(XRCID("EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT")), static_cast<long>(ids.size()));
    // A separator sets the conversions off from what stands before them.
    ASSERT_GT(symbolic, 0);
    EXPECT_EQ(ids[symbolic - 1], 0);
}

TEST_F(DrawViewInteractionTest, EnteringWithTheLeftButtonDownStartsADragFromOutside)
{
    Install(0);
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    enter.m_leftDown = true;
    enter.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(Kind(), 2);
    EXPECT_TRUE(view->IsPointerInside());
    // The first event without the button ends it.
    Mouse(wxEVT_MOTION, wxPoint(10, 10));
    EXPECT_EQ(Kind(), 0);
}

TEST_F(DrawViewInteractionTest, AMissingMenuResourceOpensNothing)
{
    auto* other = new wxFrame(nullptr, wxID_ANY, "other");
    auto* panel = new wxPanel(other);
    // The menus may be loaded by another test: unload them here.
    wxXmlResource::Get()->Unload(MenuResourcePath());
    int popups = 0;
    vnDrawView::SetMenuPopup([&](wxWindow*, wxMenu&, const wxPoint&) { return ++popups > 0; });
    EXPECT_FALSE(view->ShowContextMenu(panel, wxPoint(0, 0)));
    EXPECT_FALSE(view->ShowContextMenu(other, wxPoint(0, 0))); // not a panel
    EXPECT_EQ(popups, 0);
    vnDrawView::SetMenuPopup(nullptr);
    other->Destroy();
}

// ---- Output settings ----

TEST_F(DrawViewInteractionTest, ShowingInTheOutputSetsBothOutputFlagsAndClosingItsTabClearsOne)
{
    auto measure = DistanceMeasure(Point(0, 0), Point(3, 4));
    measure->SetSelected(true);
    doc->SelectionChanged();
    vnResultSettings settings;
    ASSERT_TRUE(measure->GetResultSettings(settings));
    ASSERT_FALSE(settings.tooBig);
    settings.output = false;
    settings.outputIfTooBig = false;
    measure->SetResultSettings(settings);
    doc->SelectionChanged();
    Command("CALC_SHOW_IN_OUTPUT_WINDOW", true);
    ASSERT_TRUE(measure->GetResultSettings(settings));
    EXPECT_TRUE(settings.output);
    EXPECT_TRUE(settings.outputIfTooBig);
    EXPECT_TRUE(Update("CALC_SHOW_IN_OUTPUT_WINDOW").checked);
    EXPECT_TRUE(History().CanUndo());
    Command("CALC_CLOSE_OUTPUT_TAB");
    ASSERT_TRUE(measure->GetResultSettings(settings));
    EXPECT_FALSE(settings.output);
    EXPECT_TRUE(settings.outputIfTooBig);
}

TEST_F(DrawViewInteractionTest, OutputSettingsWithoutASelectedResultStoreNothing)
{
    AddPointStep(0, 0)->SetSelected(true);
    doc->SelectionChanged();
    const size_t entries = History().GetCommands().GetCount();
    for (const char* command :
         {"CALC_SHOW_NAME", "CALC_USE_IV", "CALC_SHOW_ON_DIAGRAM", "CALC_CLOSE_OUTPUT_TAB"}) {
        Command(command, true);
        EXPECT_FALSE(Update(command).enabled) << command;
    }
    EXPECT_EQ(History().GetCommands().GetCount(), entries);
}

TEST_F(DrawViewInteractionTest, UsingIntermediateVariablesEnablesShowingThem)
{
    // A symbolic measure: its results take the options.
    auto measure = std::make_shared<vnDistanceMeasure>(names, resultHandler, vnResultSettings(), Point(0, 0),
                                                       Point(1, 0), 0, nullptr);
    Items().Add(measure);
    measure->SetSelected(true);
    doc->SelectionChanged();
    vnResultSettings settings;
    ASSERT_TRUE(measure->GetResultSettings(settings));
    settings.substitute = true;
    measure->SetResultSettings(settings);
    doc->SelectionChanged();
    EXPECT_FALSE(Update("CALC_SHOW_IV").enabled);
    EXPECT_FALSE(Update("CALC_SHOW_IV").checked);
    Command("CALC_USE_IV", true);
    ASSERT_TRUE(measure->GetResultSettings(settings));
    EXPECT_FALSE(settings.substitute);
    EXPECT_TRUE(Update("CALC_USE_IV").checked);
    EXPECT_TRUE(Update("CALC_SHOW_IV").enabled);
}

} // namespace
