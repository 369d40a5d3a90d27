/*
 * Checks that the drawing view's commands arrive where they should, in two ways. The fixture tests
 * send real menu events and update queries to a view holding two points and look at the answers,
 * the mode and the document. The table test needs no view: it looks up the first handler for each
 * command id and compares it with a list written out by hand. That list is built from literal
 * names plus generated symbol and language names, which live in static storage because the groups
 * hold only pointers to them.
 */
#include <vector>

#include "view/ViewTestFixture.h"

// The toolkit environment is registered by vnDrawViewInteractionTest.cpp.

namespace {

class DrawViewCommandsTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        // The two points differ in x and in y, so the drawing has both a width and a height when
        // the fit commands measure it.
        Point(0, 0);
        Point(2, 1);
        Paint();
    }
    // Sends the menu event straight to the view and returns whether a handler took it.
    // ProcessEvent gives false both when no handler matches and when the handler that ran skipped
    // the event, so true means taken for good.
    bool Handled(const char* name)
    {
        wxCommandEvent event(wxEVT_MENU, XRCID(name));
        return view->ProcessEvent(event);
    }
};

TEST_F(DrawViewCommandsTest, ZoomScaleAlignAndViewCommandsReachTheirHandlers)
{
    // The commands run one after another on the same view, so each must also be taken in the mode
    // its predecessor left behind. VIEW_ZOOM_SELECTION, for example, enters a region mode, and no
    // drag follows here to leave it.
    for (const char* name :
         {"VIEW_ZOOM_FIT", "VIEW_ZOOM_PAGE", "VIEW_ZOOM_SELECTION", "VIEW_BUTTON_ZOOM_FIT",
          "VIEW_BUTTON_ZOOM_PAGE", "VIEW_BUTTON_ZOOM_SELECTION", "GEOMETRY_SCALE_FIT", "GEOMETRY_SCALE_PAGE",
          "GEOMETRY_SCALE_SELECTION", "ALIGN_VERTICALLY", "ALIGN_HORIZONTALLY", "VIEW_AXES", "VIEW_GRID",
          "VIEW_PAGE_BOUNDARIES", "VIEW_TOGGLE_GRID", "MOVE_OR_PAN_MODE"})
        EXPECT_TRUE(Handled(name)) << name;
    // XRCID gives an unknown name an id of its own instead of failing. This line therefore shows
    // that Handled can return false, without which the expectations above would prove little.
    EXPECT_FALSE(Handled("NO_SUCH_COMMAND"));
    // Here the entries are only asked for their state and not run; the two zoom steps, in and out,
    // appear in this list alone.
    for (const char* name :
         {"VIEW_BUTTON_ZOOM_IN", "VIEW_BUTTON_ZOOM_OUT", "VIEW_BUTTON_ZOOM_FIT", "VIEW_BUTTON_ZOOM_PAGE",
          "VIEW_BUTTON_ZOOM_SELECTION", "VIEW_AXES", "VIEW_GRID", "VIEW_PAGE_BOUNDARIES"})
        EXPECT_TRUE(Update(name).enabled) << name;
}

TEST_F(DrawViewCommandsTest, MoveOrPanFollowsTheNavigationChoice)
{
    // The navigation choice is a static member shared by every view, so the value found here has
    // to be put back at the end or later tests would run with the last one tried. The expectations
    // in between do not end the test when they fail, so the restoring line is still reached.
    const int kept = vnDrawView::s_navigationDefault;
    for (const int navigation : {1, 0}) {
        vnDrawView::s_navigationDefault = navigation;
        // Returning to select mode first makes each round start alike. Otherwise the second round
        // would begin in the mode that the first one entered.
        Command("EDIT_SELECT_MODE");
        Command("MOVE_OR_PAN_MODE");
        // A choice of 1 must lead to mode kind 3 and a choice of 0 to mode kind 30.
        EXPECT_EQ(view->GetModeKind(), navigation ? 3 : 30);
        // The menu entry shows as checked in either of the two modes, since one command stands for
        // both.
        EXPECT_TRUE(Update("MOVE_OR_PAN_MODE").checked);
    }
    vnDrawView::s_navigationDefault = kept;
}

// Every command of the drawing window, by the handler its menu (and tool
// button) entry calls; the export commands are the export layer's.
struct HandlerGroup
{
    // The general function type to which wxWidgets' handler macros cast, so handlers for command,
    // update and focus events can all be compared with what FirstHandlerOf returns.
    wxObjectEventFunction handler;
    // Borrowed pointers: they refer to string literals or to the static strings inside
    // MenuHandlerGroups and must not be freed.
    std::vector<const char*> names;
};

// Builds the expected table. The generated names are made on the first call and kept; each call
// then sorts them into symbols and languages and joins them with the literal names. That gives 56
// symbols, 20 languages and 179 literal names, 255 in all, the number the table test expects.
std::vector<HandlerGroup> MenuHandlerGroups()
{
    std::vector<const char*> symbols, languages;
    // Static because the returned groups keep the c_str() pointers of these strings after the
    // function has returned. The vector must not grow once pointers have been taken, since moving
    // short strings to a new buffer would leave those pointers dangling.
    static std::vector<std::string> storage;
    // Without this check a second call would append the 76 names again, which would raise the
    // count and could move the strings that earlier results point to.
    if (storage.empty()) {
        // Each of the 24 letters is made in two forms, which gives 48 names such as
        // SYMBOL_LC_ALPHA and SYMBOL_UC_ALPHA. The spelling must match the resource names exactly,
        // LAMDA included, because XRCID would quietly give a misspelt name a new id that has no
        // handler.
        for (const char* letter :
             {"ALPHA", "BETA",  "CHI",   "DELTA",   "EPSILON", "PHI",     "GAMMA", "ETA",
              "IOTA",  "KAPPA", "LAMDA", "MU",      "NU",      "OMICRON", "PI",    "THETA",
              "RHO",   "SIGMA", "TAU",   "UPSILON", "OMEGA",   "XI",      "PSI",   "ZETA"})
            for (const char* c : {"LC", "UC"})
                storage.push_back(std::string("SYMBOL_") + c + "_" + letter);
        // These eight carry no LC or UC part and bring the symbols to 56.
        for (const char* other :
             {"APPROX_EQUAL", "DEGREES", "GT", "GT_EQUAL", "LT", "LT_EQUAL", "NOT_EQUAL", "PLUS_MINUS"})
            storage.push_back(std::string("SYMBOL_") + other);
        // The number is padded to two digits, so the names run from LANGUAGE_01 to LANGUAGE_20.
        for (int i = 1; i <= 20; ++i)
            storage.push_back(wxString::Format("LANGUAGE_%02d", i).ToStdString());
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. SYMBOL_GT gives 0 and goes to the symbols; LANGUAGE_01 gives npos and goes to the
    // languages. The loop variable is a reference on purpose: a copy would die at the end of its
    // round and take the pointer's target with it.
    for (const std::string& name : storage)
        (name.rfind("SYMBOL_", 0) == 0 ? symbols : languages).push_back(name.c_str());
    // Each handler has one group with all its names. A new menu command needs its name here and a
    // matching change to the total in the table test.
    return {
        {wxCommandEventHandler(vnDrawView::OnPrintSetup), {"wxID_PRINT_SETUP"}},
        {wxCommandEventHandler(vnDrawView::OnPrintPreview), {"wxID_PREVIEW"}},
        {wxCommandEventHandler(vnDrawView::OnPrint), {"wxID_PRINT"}},
        {wxCommandEventHandler(vnDrawView::OnEditUndo), {"wxID_UNDO"}},
        {wxCommandEventHandler(vnDrawView::OnSelectModeCommand), {"EDIT_SELECT_MODE"}},
        {wxCommandEventHandler(vnDrawView::OnArrange),
         {"BRING_TO_FRONT", "BRING_FORWARD", "SEND_BACKWARD", "SEND_TO_BACK"}},
        {wxCommandEventHandler(vnDrawView::OnAlignVertically), {"ALIGN_VERTICALLY"}},
        {wxCommandEventHandler(vnDrawView::OnAlignHorizontally), {"ALIGN_HORIZONTALLY"}},
        {wxCommandEventHandler(vnDrawView::OnDragGridModeCommand), {"EDIT_DRAG_GRID_MODE"}},
        {wxCommandEventHandler(vnDrawView::OnPanModeCommand), {"VIEW_PAN_MODE"}},
        {wxCommandEventHandler(vnDrawView::OnMoveOrPanMode), {"MOVE_OR_PAN_MODE"}},
        {wxCommandEventHandler(vnDrawView::OnDrawModeCommand),
         {"DRAW_POINT_MODE", "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE", "DRAW_POLYGON_MODE",
          "DRAW_LINE_INFINITE_MODE", "DRAW_CIRCLE_MODE", "DRAW_NGON_MODE", "DRAW_ELLIPSE_MODE",
          "DRAW_PARABOLA_MODE", "DRAW_HYPERBOLA_MODE", "DRAW_TEXT_MODE", "DRAW_PICTURE_MODE",
          "DRAW_PLOT_MODE", "DRAW_TABLE_MODE", "DRAW_EXPRESSION_MODE", "DRAW_EXPRESSION_ANNOTATION_MODE",
          "DRAW_CURVE_APPROXIMATION", "DRAW_ARC"}},
        {wxCommandEventHandler(vnDrawView::OnGeneratorCommand),
         {"DRAW_LOCUS",
          "DRAW_ENVELOPE",
          "DRAW_FUNCTION",
          "CREATE_ANGLE_ANNOTATION",
          "CREATE_CIRCLE_RADIUS_ANNOTATION",
          "CREATE_CONGRUENCE_ANNOTATION",
          "CREATE_COORDINATE_ANNOTATION",
          "CREATE_DIRECTION_ANNOTATION",
          "CREATE_DISTANCE_ANNOTATION",
          "CREATE_SLOPE_ANNOTATION",
          "CREATE_VECTOR_COEFFICIENT_ANNOTATION",
          "CREATE_PERPENDICULAR_ANNOTATION",
          "CREATE_PARALLEL_ANNOTATION",
          "CONSTRAIN_TANGENCY",
          "CONSTRAIN_SLOPE",
          "CONSTRAIN_PERPENDICULAR",
          "CONSTRAIN_INCIDENCE",
          "CONSTRAIN_DIRECTION",
          "CONSTRAIN_DISTANCE",
          "CONSTRAIN_ANGLE",
          "CONSTRAIN_CONGRUENCE",
          "CONSTRAIN_COORDINATE",
          "CONSTRAIN_CIRCLE_RADIUS",
          "CONSTRAIN_EQUATION_IMPLICIT",
          "CONSTRAIN_PARALLEL",
          "CONSTRAIN_POINT_PROPORTIONAL",
          "CONSTRAIN_VECTOR_COEFFICIENT",
          "CONSTRUCT_ANGLE_BISECTOR",
          "CONSTRUCT_INTERSECTION",
          "CONSTRUCT_MIDPOINT",
          "CONSTRUCT_PARALLEL",
          "CONSTRUCT_PERP_BISECTOR",
          "CONSTRUCT_POLYGON",
          "CONSTRUCT_PERPENDICULAR",
          "CONSTRUCT_TANGENT_TO_CURVE",
          "CALC_ANGLE_SYMBOLIC",
          "CALC_ANGLE_REAL",
          "CALC_AREA_SYMBOLIC",
          "CALC_AREA_REAL",
          "CALC_CIRCLE_RADIUS_SYMBOLIC",
          "CALC_CIRCLE_RADIUS_REAL",
          "CALC_COORDINATE_SYMBOLIC",
          "CALC_COORDINATE_REAL",
          "CALC_DIRECTION_SYMBOLIC",
          "CALC_DIRECTION_REAL",
          "CALC_DISTANCE_SYMBOLIC",
          "CALC_DISTANCE_REAL",
          "CALC_EQUATION_IMPLICIT_SYMBOLIC",
          "CALC_EQUATION_IMPLICIT_REAL",
          "CALC_EQUATION_PARAMETRIC_SYMBOLIC",
          "CALC_EQUATION_PARAMETRIC_REAL",
          "CALC_PERIMETER_SYMBOLIC",
          "CALC_PERIMETER_REAL",
          "CALC_SLOPE_SYMBOLIC",
          "CALC_SLOPE_REAL",
          "CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC",
          "CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL"}},
        {wxCommandEventHandler(vnDrawView::OnTransformCommand),
         {"CONSTRUCT_DILATION", "CONSTRUCT_REFLECTION", "CONSTRUCT_ROTATION", "CONSTRUCT_TRANSLATION"}},
        {wxCommandEventHandler(vnDrawView::OnConstructAreaUnderArc), {"CONSTRUCT_AREA_UNDER_ARC"}},
        {wxCommandEventHandler(vnDrawView::OnCalcStop), {"CALC_STOP"}},
        {wxCommandEventHandler(vnDrawView::OnCalcGo), {"CALC_GO"}},
        {wxCommandEventHandler(vnDrawView::OnOutputSetting),
         {"CALC_USE_ASSUMPTIONS", "CALC_USE_IV", "CALC_SHOW_NAME", "CALC_SHOW_IV",
          "CALC_SHOW_IN_OUTPUT_WINDOW", "CALC_SHOW_ON_DIAGRAM", "CALC_CLOSE_OUTPUT_TAB"}},
        {wxCommandEventHandler(vnDrawView::OnSaveOrClose),
         {"wxID_SAVE", "wxID_SAVEAS", "wxID_CLOSE", "wxID_CLOSE_ALL"}},
        {wxCommandEventHandler(vnDrawView::OnHide), {"VIEW_HIDE"}},
        {wxCommandEventHandler(vnDrawView::OnShowHidden), {"VIEW_SHOW"}},
        {wxCommandEventHandler(vnDrawView::OnToggleShowCommand), {"VIEW_TOGGLE_SHOW"}},
        {wxCommandEventHandler(vnDrawView::OnViewAxes), {"VIEW_AXES"}},
        {wxCommandEventHandler(vnDrawView::OnViewGrid), {"VIEW_GRID"}},
        {wxCommandEventHandler(vnDrawView::OnPageBoundaries), {"VIEW_PAGE_BOUNDARIES"}},
        {wxCommandEventHandler(vnDrawView::OnViewOutput), {"VIEW_OUTPUT"}},
        {wxCommandEventHandler(vnDrawView::OnViewToggleGrid), {"VIEW_TOGGLE_GRID"}},
        {wxCommandEventHandler(vnDrawView::OnToggleMarkup), {"VIEW_TOGGLE_MARKUP"}},
        {wxCommandEventHandler(vnDrawView::OnButtonZoomIn), {"VIEW_BUTTON_ZOOM_IN"}},
        {wxCommandEventHandler(vnDrawView::OnButtonZoomOut), {"VIEW_BUTTON_ZOOM_OUT"}},
        {wxCommandEventHandler(vnDrawView::OnButtonZoomFit), {"VIEW_BUTTON_ZOOM_FIT"}},
        {wxCommandEventHandler(vnDrawView::OnButtonZoomPage), {"VIEW_BUTTON_ZOOM_PAGE"}},
        {wxCommandEventHandler(vnDrawView::OnButtonZoomSelection), {"VIEW_BUTTON_ZOOM_SELECTION"}},
        {wxCommandEventHandler(vnDrawView::OnZoomIn), {"VIEW_ZOOM_IN"}},
        {wxCommandEventHandler(vnDrawView::OnZoomOut), {"VIEW_ZOOM_OUT"}},
        {wxCommandEventHandler(vnDrawView::OnZoomFit), {"VIEW_ZOOM_FIT"}},
        {wxCommandEventHandler(vnDrawView::OnZoomPage), {"VIEW_ZOOM_PAGE"}},
        {wxCommandEventHandler(vnDrawView::OnZoomSelection), {"VIEW_ZOOM_SELECTION"}},
        {wxCommandEventHandler(vnDrawView::OnScaleGeometryUp), {"GEOMETRY_SCALE_UP"}},
        {wxCommandEventHandler(vnDrawView::OnScaleGeometryDown), {"GEOMETRY_SCALE_DOWN"}},
        {wxCommandEventHandler(vnDrawView::OnScaleGeometryFit), {"GEOMETRY_SCALE_FIT"}},
        {wxCommandEventHandler(vnDrawView::OnScaleGeometryPage), {"GEOMETRY_SCALE_PAGE"}},
        {wxCommandEventHandler(vnDrawView::OnScaleGeometrySelection), {"GEOMETRY_SCALE_SELECTION"}},
        {wxCommandEventHandler(vnDrawView::OnSelectAll), {"EDIT_SELECT_ALL"}},
        {wxCommandEventHandler(vnDrawView::OnClearSelection), {"EDIT_CLEAR_SELECTION"}},
        {wxCommandEventHandler(vnDrawView::OnEditDelete), {"EDIT_DELETE"}},
        {wxCommandEventHandler(vnDrawView::OnEditCopy), {"wxID_COPY"}},
        {wxCommandEventHandler(vnDrawView::OnEditCut), {"wxID_CUT"}},
        {wxCommandEventHandler(vnDrawView::OnEditPaste), {"wxID_PASTE"}},
        {wxCommandEventHandler(vnDrawView::OnSettings), {"EDIT_SETTINGS"}},
        {wxCommandEventHandler(vnDrawView::OnCopyMarqueeCommand), {"EDIT_COPY_MARQUEE"}},
        {wxCommandEventHandler(vnDrawView::OnCopyAs),
         {"COPY_CONTENT_MATHML", "COPY_PRESENTATION_MATHML", "COPY_DERIVE_INPUT", "COPY_MAPLE_INPUT",
          "COPY_MATHEMATICA_INPUT", "COPY_MUPAD_INPUT", "COPY_MAXIMA_INPUT", "COPY_NSPIRE_INPUT",
          "COPY_STRING_INPUT"}},
        {wxCommandEventHandler(vnDrawView::OnSendToMathematica), {"SEND_TO_MATHEMATICA"}},
        {wxCommandEventHandler(vnDrawView::OnCopyDrawing), {"EDIT_COPY_DRAWING"}},
        {wxCommandEventHandler(vnDrawView::OnSetProperties), {"EDIT_PROPERTIES"}},
        {wxCommandEventHandler(vnDrawView::OnCurveDomain), {"EDIT_CURVE_DOMAIN"}},
        {wxCommandEventHandler(vnDrawView::OnLanguage), languages},
        {wxCommandEventHandler(vnDrawView::OnConvert),
         {"EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT", "EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT",
          "EDIT_CONVERT_SYMBOLIC_TO_REAL", "EDIT_CONVERT_REAL_TO_SYMBOLIC"}},
        {wxCommandEventHandler(vnDrawView::OnCursorCommand),
         {"CURSOR_DOWN", "CURSOR_DOWN_SHIFT", "CURSOR_LEFT", "CURSOR_LEFT_SHIFT", "CURSOR_RIGHT",
          "CURSOR_RIGHT_SHIFT", "CURSOR_UP", "CURSOR_UP_SHIFT"}},
        {wxCommandEventHandler(vnDrawView::OnOperationCommand),
         {"OPERATION_ABS", "OPERATION_DIVIDE", "OPERATION_MULTIPLY", "OPERATION_PARENTHESES",
          "OPERATION_SQRT", "OPERATION_SUBSCRIPT", "OPERATION_SUPERSCRIPT"}},
        {wxCommandEventHandler(vnDrawView::OnSymbolCommand), symbols},
        {wxCommandEventHandler(vnDrawView::OnGalleryTestCommand),
         {"TEST_SAVE_TO_DB", "TEST_LOAD_FROM_DB", "TEST_SAVE_FIGURE_TO_DB", "TEST_EDIT_FIGURE_CATEGORIES"}},
        {wxCommandEventHandler(vnDrawView::OnLoadFigureFromDb), {"TEST_LOAD_FIGURE_FROM_DB"}},
        {wxCommandEventHandler(vnDrawView::OnLoadFigureFromSkerry), {"TEST_LOAD_FIGURE_FROM_SKERRY"}},
        {wxCommandEventHandler(vnDrawView::OnSaveFigureToDb), {"FILE_SAVE_FIGURE_TO_DB"}},
        {wxCommandEventHandler(vnDrawView::OnLoadFigureFromDB), {"FILE_LOAD_FIGURE_FROM_DB"}},
    };
}

// Uses no fixture, because FirstHandlerOf is called on the class itself. No handler runs, so
// commands that would print, close or open a dialog can be checked as well.
TEST(DrawViewCommandTable, EveryCommandReachesItsHandler)
{
    size_t names = 0;
    for (const HandlerGroup& group : MenuHandlerGroups())
        for (const char* name : group.names) {
            // Counting guards the list itself. The comparison below would still pass if a name
            // were dropped from the groups, but the total after the loop would then be short.
            ++names;
            EXPECT_EQ(vnDrawView::FirstHandlerOf(wxEVT_MENU, XRCID(name)), group.handler) << name;
        }
    // All 263 but the seven export commands and the check box that has no
    // menu entry.
    EXPECT_EQ(names, 263u - 8u);
    // The tool panels' buttons and check boxes reach the menu's handlers.
    for (const char* name : {"wxID_UNDO", "EDIT_SELECT_MODE", "DRAW_POINT_MODE", "DRAW_ARC",
                             "CALC_SLOPE_REAL", "CONSTRUCT_ROTATION", "CONSTRUCT_AREA_UNDER_ARC"})
        EXPECT_EQ(vnDrawView::FirstHandlerOf(wxEVT_BUTTON, XRCID(name)),
                  vnDrawView::FirstHandlerOf(wxEVT_MENU, XRCID(name)))
            << name;
    // This is the check box left out of the menu count above, so it is looked up under its own
    // event type.
    EXPECT_EQ(vnDrawView::FirstHandlerOf(wxEVT_CHECKBOX, XRCID("CALC_TOO_BIG_FOR_DIAGRAM")),
              wxCommandEventHandler(vnDrawView::OnTooBigForDiagram));
    // Moving and panning answer their update query by what there is to move.
    for (const char* name : {"EDIT_DRAG_GRID_MODE", "VIEW_PAN_MODE"})
        EXPECT_EQ(vnDrawView::FirstHandlerOf(wxEVT_UPDATE_UI, XRCID(name)),
                  wxUpdateUIEventHandler(vnDrawView::OnUpdateMoveAvailable))
            << name;
    // A focus event belongs to no command, so it is looked up with wxID_ANY and not with a
    // resource id.
    EXPECT_EQ(vnDrawView::FirstHandlerOf(wxEVT_SET_FOCUS, wxID_ANY),
              wxFocusEventHandler(vnDrawView::OnSetFocus));
}

TEST_F(DrawViewCommandsTest, TheConflictLockDisablesGenericCommandsGeneratorsAndModeButtons)
{
    // Selecting the points gives commands that work on a selection, such as copy and cut,
    // something to act on, so that they can be enabled before the lock is set.
    doc->SelectAll();
    const char* locked[] = {
        "wxID_PRINT",    "wxID_PREVIEW",    "wxID_PRINT_SETUP", "wxID_COPY",          "wxID_CUT",
        "wxID_PASTE",    "EDIT_SELECT_ALL", "VIEW_ZOOM_IN",     "GEOMETRY_SCALE_UP",  "EDIT_DRAG_GRID_MODE",
        "VIEW_PAN_MODE", "DRAW_POINT_MODE", "EDIT_SELECT_MODE", "CALC_DISTANCE_REAL", "CONSTRUCT_MIDPOINT"};
    // The entries must be enabled first. Otherwise an entry that was disabled for some other
    // reason would pass the check under the lock.
    for (const char* name : locked)
        EXPECT_TRUE(Update(name).enabled) << name;
    view->SetConflictLock(true);
    for (const char* name : locked)
        EXPECT_FALSE(Update(name).enabled) << name;
    // The lock has to go before the document is emptied, so that the two disabled answers below
    // come from the empty drawing and not from the lock.
    view->SetConflictLock(false);
    // With nothing but the axes there is nothing to move or pan.
    doc->ClearContents();
    EXPECT_FALSE(Update("EDIT_DRAG_GRID_MODE").enabled);
    EXPECT_FALSE(Update("VIEW_PAN_MODE").enabled);
    // Drawing a point needs nothing in the document, so it stays enabled. This also shows that the
    // lock is really off.
    EXPECT_TRUE(Update("DRAW_POINT_MODE").enabled);
}

TEST_F(DrawViewCommandsTest, FocusAndTheGalleryTestCommandsAreTakenAndChangeNothing)
{
    // Clearing the flag after SetUp has added its points means that a set flag at the end can come
    // only from the events sent here.
    doc->Modify(false);
    // The event is sent by hand, so the test does not depend on the window system giving the
    // window the focus.
    wxFocusEvent focus(wxEVT_SET_FOCUS);
    EXPECT_TRUE(view->ProcessEvent(focus));
    for (const char* name :
         {"TEST_SAVE_TO_DB", "TEST_LOAD_FROM_DB", "TEST_SAVE_FIGURE_TO_DB", "TEST_EDIT_FIGURE_CATEGORIES"})
        EXPECT_TRUE(Handled(name)) << name;
    EXPECT_FALSE(doc->IsModified());
    // SetUp selects nothing, so a count other than zero would mean that one of the commands had
    // changed the selection.
    EXPECT_EQ(doc->GetSelectionCount(), 0);
}

} // namespace
