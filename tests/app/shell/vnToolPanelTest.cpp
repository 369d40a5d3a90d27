// The tool panes as a person meets them: where they dock, which mode button is
// pressed, what a click on one starts, and a pane whose resource is missing.

#include "shell/vnToolPanel.h"
#include "shell/FrameTestFixture.h"
#include "wxext/awxRadioButton.h"
#include "wxext/wxAuiManagerEx.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

namespace {

const char* const kShownPanes[] = {"Draw", "Constrain (Input)", "Construct", "Calculate (Output)", "Symbols"};
const char* const kHiddenPanes[] = {"Annotate", "Annotation Symbols"};

class vnToolPanelTest : public FrameTestFixture
{
protected:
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
