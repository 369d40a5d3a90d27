// The tool panes as a person meets them: where they dock, which mode button is
// pressed, what a click on one starts, and a pane whose resource is missing.

#include "shell/vnToolPanel.h"
#include "shell/FrameTestFixture.h"
#include "wxext/awxRadioButton.h"
#include "wxext/wxAuiManagerEx.h"
#include "wxext/wxConfigEx.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

namespace {

const char* const kShownPanes[] = {"Draw", "Constrain (Input)", "Construct", "Calculate (Output)", "Symbols"};
const char* const kHiddenPanes[] = {"Annotate", "Annotation Symbols"};

class vnToolPanelTest : public FrameTestFixture
{
protected:
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        // Each test starts with the panes as the frame builds them, not as
        // the layout kept at the end of the test before left them.
        wxConfigEx stored("Corvane", "Tamberlo Software");
        stored.DeleteGroup("/Perspectives");
        stored.Flush();
    }

    // Runs right after the start-up, before the first events (and paint).
    void Started() override
    {
        if (onStarted)
            onStarted();
    }
    std::function<void()> onStarted;

    wxAuiPaneInfo& Pane(const char* name) { return frame->GetAuiManager().FindPaneByName(name); }

    vnToolPanel* Panel(const char* name) { return dynamic_cast<vnToolPanel*>(Pane(name).window); }

    // The mode buttons of a pane that are shown pressed, by command name.
    std::set<std::string> Pressed(const char* pane)
    {
        std::set<std::string> pressed;
        vnToolPanel* panel = Panel(pane);
        if (!panel)
            return pressed;
        for (wxWindow* child : panel->GetChildren())
            if (auto* button = dynamic_cast<awxRadioButton*>(child); button && button->GetValue())
                pressed.insert(wxXmlResource::FindXRCIDById(button->GetId()).ToStdString());
        return pressed;
    }

    // What the view tells both panes after its mode changed.
    void Notify(int kind, int value = 0)
    {
        vnToolPanelMessage message;
        message.kind = kind;
        message.value = value;
        frame->NotifyToolPanel(XRCID("wxID_PANEL_DRAWING_AUI"), message);
        frame->NotifyToolPanel(XRCID("wxID_PANEL_ANNOTATIONS_AUI"), message);
    }

    // The View menu's toggle of a pane, as a person picks it.
    void Toggle(const char* command, bool checked)
    {
        wxCommandEvent event(wxEVT_MENU, XRCID(command));
        event.SetInt(checked ? 1 : 0);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        Settle(3);
    }

    // The check mark as a person opening the menu sees it.
    bool Checked(const char* command)
    {
        frame->GetMenuBar()->UpdateMenus();
        const wxMenuItem* item = frame->GetMenuBar()->FindItem(XRCID(command));
        return item && item->IsChecked();
    }

    // The control (a button of that name, else the panel's first row of
    // tools) shows within the pane's window, which is on screen.
    void ExpectLaidOutWithItsControls(const char* name, const char* control = nullptr)
    {
        SCOPED_TRACE(name);
        const wxAuiPaneInfo& pane = Pane(name);
        ASSERT_TRUE(pane.IsOk() && pane.IsShown());
        EXPECT_GT(pane.best_size.x, 0);
        EXPECT_GT(pane.best_size.y, 0);
        wxWindow* button = control ? Panel(name)->FindWindow(XRCID(control)) : nullptr;
        for (wxWindow* child : Panel(name)->GetChildren())
            if (!button && dynamic_cast<wxAuiToolBar*>(child))
                button = child;
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->IsShownOnScreen());
        const wxSize shown = pane.window->GetClientSize();
        EXPECT_GE(shown.x, button->GetRect().GetRight());
        EXPECT_GE(shown.y, button->GetRect().GetBottom());
    }
};

using Names = std::set<std::string>;

TEST_F(vnToolPanelTest, PanesDockRightInOrderWithCloseAndPinButtonsAndTheAnnotationPanesHidden)
{
    Start();
    int previousTop = -1;
    int previousColumn = -1;
    for (const char* name : kShownPanes) {
        SCOPED_TRACE(name);
        const wxAuiPaneInfo& pane = Pane(name);
        ASSERT_TRUE(pane.IsOk() && pane.window);
        EXPECT_TRUE(pane.IsShown());
        EXPECT_TRUE(pane.window->IsShownOnScreen());
        EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
        EXPECT_TRUE(pane.HasCloseButton());
        EXPECT_TRUE(pane.HasPinButton());
        EXPECT_FALSE(pane.IsResizable());
        EXPECT_EQ(pane.caption, name);
        // Stacked from the top in this order, column by column.
        const int top = pane.window->GetScreenPosition().y;
        if (pane.dock_row != previousColumn)
            previousTop = -1;
        EXPECT_GT(top, previousTop);
        previousTop = top;
        previousColumn = pane.dock_row;
    }
    for (const char* name : kHiddenPanes) {
        SCOPED_TRACE(name);
        const wxAuiPaneInfo& pane = Pane(name);
        ASSERT_TRUE(pane.IsOk() && pane.window);
        EXPECT_FALSE(pane.IsShown());
        EXPECT_FALSE(pane.window->IsShown());
    }
    EXPECT_TRUE(dynamic_cast<vnToolPanelDrawing*>(Pane("Draw").window));
    EXPECT_TRUE(dynamic_cast<vnToolPanelAnnotation*>(Pane("Annotate").window));
}

TEST_F(vnToolPanelTest, DrawShowsSelectPressedAndAClickOnPointStartsPointDrawing)
{
    Start();
    ASSERT_TRUE(ViewOfPage(0));
    EXPECT_EQ(Pressed("Draw"), Names{"EDIT_SELECT_MODE"});
    EXPECT_EQ(Pressed("Annotate"), Names{});

    wxWindow* button = Panel("Draw")->FindWindow(XRCID("DRAW_POINT_MODE"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsEnabled());
    wxUIActionSimulator sim;
    sim.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
    Settle(3);
    sim.MouseClick();
    Settle();

    EXPECT_EQ(ViewOfPage(0)->GetModeKind(), 4);
    EXPECT_EQ(Pressed("Draw"), Names{"DRAW_POINT_MODE"});
}

TEST_F(vnToolPanelTest, ASymbolClickSendsItsCommandUpFromThePane)
{
    Start();
    ASSERT_TRUE(ViewOfPage(0));
    vnToolPanel* panel = Panel("Symbols");
    ASSERT_TRUE(panel);
    wxAuiToolBar* row = nullptr;
    for (wxWindow* child : panel->GetChildren())
        if (auto* toolbar = dynamic_cast<wxAuiToolBar*>(child);
            toolbar && toolbar->FindTool(XRCID("SYMBOL_LC_PI")))
            row = toolbar;
    ASSERT_TRUE(row);
    std::vector<int> sent;
    panel->Bind(wxEVT_MENU, [&sent](wxCommandEvent& event) {
        sent.push_back(event.GetId());
        event.Skip();
    });

    const wxRect tool = row->GetToolRect(XRCID("SYMBOL_LC_PI"));
    ASSERT_FALSE(tool.IsEmpty());
    wxUIActionSimulator sim;
    sim.MouseMove(row->ClientToScreen(tool.GetPosition() + tool.GetSize() / 2));
    Settle(3);
    sim.MouseClick();
    Settle();

    EXPECT_EQ(sent, std::vector<int>{XRCID("SYMBOL_LC_PI")});
}

TEST_F(vnToolPanelTest, ModeMessagesPressTheButtonOfTheModeInWhicheverPaneHasIt)
{
    Start();
    struct Case
    {
        int kind;
        int value;
        Names draw;
        Names annotate;
    };
    // Each case starts from point drawing with the annotation button pressed
    // as well, so that a release shows in both panes.
    const Case cases[] = {
        {1, 0, {"EDIT_SELECT_MODE"}, {}},
        {1, 9, {"DRAW_CIRCLE_MODE"}, {}},
        {1, 24, {"DRAW_EXPRESSION_MODE"}, {}},
        {1, 25, {}, {"DRAW_EXPRESSION_ANNOTATION_MODE"}},
        {1, 32, {"DRAW_PICTURE_MODE"}, {}},
        // The curve-approximation command starts a mode of kind 36.
        {1, 36, {"DRAW_CURVE_APPROXIMATION"}, {}},
        // Modes without a button, and numbers that name no mode.
        {1, 2, {}, {}},
        {1, 1, {}, {}},
        {1, 13, {}, {}},
        {1, 14, {}, {}},
        {1, 31, {}, {}},
        {1, -1, {}, {}},
        // The mode stack was cleared.
        {0, 0, {}, {}},
        // A closed view, and kinds the panes do not take, change nothing.
        {3, 25, {"DRAW_POINT_MODE"}, {"DRAW_EXPRESSION_ANNOTATION_MODE"}},
        {2, 0, {"DRAW_POINT_MODE"}, {"DRAW_EXPRESSION_ANNOTATION_MODE"}},
    };
    Toggle("VIEW_TOOL_PANEL_ANNOTATIONS", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", value " << c.value);
        Notify(1, 25);
        vnToolPanelMessage point;
        point.kind = 1;
        point.value = 4;
        frame->NotifyToolPanel(XRCID("wxID_PANEL_DRAWING_AUI"), point);
        ASSERT_EQ(Pressed("Draw"), Names{"DRAW_POINT_MODE"});
        ASSERT_EQ(Pressed("Annotate"), Names{"DRAW_EXPRESSION_ANNOTATION_MODE"});

        Notify(c.kind, c.value);
        EXPECT_EQ(Pressed("Draw"), c.draw);
        EXPECT_EQ(Pressed("Annotate"), c.annotate);
    }
}

TEST_F(vnToolPanelTest, AHiddenPaneGetsItsControlsWhenItsCommandFirstShowsIt)
{
    Start();
    ASSERT_TRUE(ViewOfPage(0));
    for (const char* name : kHiddenPanes) {
        EXPECT_TRUE(frame->IsToolPaneEmpty(name)) << name;
        EXPECT_TRUE(Panel(name)->GetChildren().empty()) << name;
    }
    // The annotation mode starts, from its menu command, while its pane is
    // hidden.
    wxCommandEvent command(wxEVT_MENU, XRCID("DRAW_EXPRESSION_ANNOTATION_MODE"));
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    Settle(3);
    ASSERT_EQ(ViewOfPage(0)->GetModeKind(), 25);
    ASSERT_FALSE(Pane("Annotate").IsShown());

    Toggle("VIEW_TOOL_PANEL_ANNOTATIONS", true);
    EXPECT_FALSE(frame->IsToolPaneEmpty("Annotate"));
    EXPECT_TRUE(Checked("VIEW_TOOL_PANEL_ANNOTATIONS"));
    ExpectLaidOutWithItsControls("Annotate", "DRAW_EXPRESSION_ANNOTATION_MODE");
    EXPECT_EQ(Pressed("Annotate"), Names{"DRAW_EXPRESSION_ANNOTATION_MODE"});
    // The other stays empty until it shows.
    EXPECT_TRUE(frame->IsToolPaneEmpty("Annotation Symbols"));
    EXPECT_FALSE(Checked("VIEW_TOOL_PANEL_ANNOTATION_SYMBOLS"));

    // Its buttons work: a click starts their mode.
    ViewOfPage(0)->ClearModes();
    Settle(3);
    ASSERT_EQ(Pressed("Annotate"), Names{});
    wxWindow* button = Panel("Annotate")->FindWindow(XRCID("DRAW_EXPRESSION_ANNOTATION_MODE"));
    wxUIActionSimulator sim;
    sim.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
    Settle(3);
    sim.MouseClick();
    Settle();
    EXPECT_EQ(ViewOfPage(0)->GetModeKind(), 25);
    EXPECT_EQ(Pressed("Annotate"), Names{"DRAW_EXPRESSION_ANNOTATION_MODE"});

    // Hidden and shown again, it keeps what it has.
    Toggle("VIEW_TOOL_PANEL_ANNOTATIONS", false);
    EXPECT_FALSE(Checked("VIEW_TOOL_PANEL_ANNOTATIONS"));
    Toggle("VIEW_TOOL_PANEL_ANNOTATIONS", true);
    ExpectLaidOutWithItsControls("Annotate", "DRAW_EXPRESSION_ANNOTATION_MODE");
}

TEST_F(vnToolPanelTest, TheLayoutRestoredAtStartFillsTheHiddenPanesItShows)
{
    Start();
    Toggle("VIEW_TOOL_PANEL_ANNOTATION_SYMBOLS", true);
    ASSERT_TRUE(Pane("Annotation Symbols").IsShown());
    Stop(); // the layout is kept at the end of the run

    Start();
    EXPECT_TRUE(Pane("Annotation Symbols").IsShown());
    EXPECT_FALSE(frame->IsToolPaneEmpty("Annotation Symbols"));
    EXPECT_TRUE(Checked("VIEW_TOOL_PANEL_ANNOTATION_SYMBOLS"));
    ExpectLaidOutWithItsControls("Annotation Symbols");
    // The pane the layout leaves hidden stays empty.
    EXPECT_FALSE(Pane("Annotate").IsShown());
    EXPECT_TRUE(frame->IsToolPaneEmpty("Annotate"));
}

// With the layout kept at the last exit the window paints before the shown
// panes get their controls: the layout places them meanwhile, and once filled
// they stay where they were, show the figure's mode, work, and the default
// layout is the one a frame filled at once builds.
TEST_F(vnToolPanelTest, WithAKeptLayoutTheShownPanesAreFilledAfterTheFirstPaintWhereTheyStand)
{
    Start();
    const wxString builtDefault = frame->GetDefaultLayout();
    std::map<std::string, wxRect> firstRun;
    for (const char* name : kShownPanes)
        firstRun[name] = Pane(name).window->GetRect();
    Stop(); // the layout is kept at the end of the run

    std::map<std::string, wxRect> beforePaint;
    onStarted = [&] {
        for (const char* name : kShownPanes) {
            EXPECT_TRUE(frame->IsToolPaneEmpty(name)) << name << " was filled before the first paint";
            beforePaint[name] = Pane(name).window->GetRect();
        }
        // A mode started while the panes wait shows once they are filled.
        wxCommandEvent point(wxEVT_MENU, XRCID("DRAW_POINT_MODE"));
        point.SetEventObject(frame);
        frame->ProcessWindowEvent(point);
    };
    Start();
    for (int i = 0; i < 50 && frame->IsToolPaneEmpty("Draw"); ++i)
        Settle(2);
    for (const char* name : kShownPanes) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(frame->IsToolPaneEmpty(name));
        EXPECT_FALSE(Panel(name)->GetChildren().empty());
        EXPECT_EQ(Pane(name).window->GetRect(), beforePaint[name]);
        EXPECT_EQ(Pane(name).window->GetRect(), firstRun[name]);
    }
    EXPECT_FALSE(frame->IsToolPaneEmpty("Variables"));
    EXPECT_EQ(frame->GetDefaultLayout(), builtDefault);
    ExpectLaidOutWithItsControls("Draw", "DRAW_POINT_MODE");
    ASSERT_TRUE(ViewOfPage(0));
    EXPECT_EQ(ViewOfPage(0)->GetModeKind(), 4);
    EXPECT_EQ(Pressed("Draw"), Names{"DRAW_POINT_MODE"});

    wxWindow* button = Panel("Draw")->FindWindow(XRCID("DRAW_LINE_SEGMENT_MODE"));
    wxUIActionSimulator sim;
    sim.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
    Settle(3);
    sim.MouseClick();
    Settle();
    EXPECT_EQ(ViewOfPage(0)->GetModeKind(), 5);
    EXPECT_EQ(Pressed("Draw"), Names{"DRAW_LINE_SEGMENT_MODE"});
}

// A copy of the program's resources to spoil, removed at the end.
class SpoiledResources
{
public:
    SpoiledResources()
    {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("corvane-panels-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(std::getenv("CORVANE_SOURCE_DIR")) / "res", root / "res",
                 fs::copy_options::recursive);
    }
    ~SpoiledResources() { std::filesystem::remove_all(root); }

    void Remove(const char* file) { std::filesystem::remove(root / "res" / file); }

    // Drops the resource object of that name from the file.
    void RemoveObject(const char* file, const std::string& name)
    {
        const std::filesystem::path path = root / "res" / file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string open =
            "<object class=\"sizeritem\">\n          <object class=\"wxBitmapButton\" name=\"" + name;
        const size_t start = text.find(open);
        ASSERT_NE(start, std::string::npos);
        const std::string close = "</object>\n        </object>\n";
        const size_t end = text.find(close, start);
        text.erase(start, end + close.size() - start);
        std::ofstream(path) << text;
    }

    std::filesystem::path root;
};

TEST_F(vnToolPanelTest, AMissingPanelResourceLeavesItsPaneOutAndAMissingButtonOnlyItself)
{
    SpoiledResources resources;
    resources.Remove("vn_panel_constraints.xrc");
    resources.RemoveObject("vn_panel_drawing.xrc", "DRAW_CIRCLE_MODE");
    wxSetWorkingDirectory(resources.root.string());
    Start();

    EXPECT_FALSE(Pane("Constrain (Input)").IsOk());
    EXPECT_EQ(frame->GetPaneWidths().count("Constrain (Input)"), 0u);
    for (const char* name : {"Draw", "Construct", "Calculate (Output)", "Symbols"})
        EXPECT_TRUE(Pane(name).IsOk() && Pane(name).IsShown()) << name;

    EXPECT_FALSE(Panel("Draw")->FindWindow(XRCID("DRAW_CIRCLE_MODE")));
    EXPECT_EQ(Pressed("Draw"), Names{"EDIT_SELECT_MODE"});
    Notify(1, 9);
    EXPECT_EQ(Pressed("Draw"), Names{});
    Notify(1, 5);
    EXPECT_EQ(Pressed("Draw"), Names{"DRAW_LINE_SEGMENT_MODE"});
}

} // namespace
