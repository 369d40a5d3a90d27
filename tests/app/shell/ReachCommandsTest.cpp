// The commands a person reaches through the menus and tool panes of the real
// frame: plots and tables from the Draw menu and pane, the trace from the
// Construct menu and a point's context menu, the curve domain from the Edit
// menu; and every menu level giving each item a mnemonic of its own.

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnEnvelopeDialog.h"
#include "dialogs/vnFunctionDialog.h"
#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnTableBox.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnVariableContainer.h"
#include "layout/MUIString.h"
#include "plots/vnPlotDialog.h"
#include "plots/vnTableDialog.h"
#include "shell/FrameTestFixture.h"
#include "shell/vnToolPanel.h"
#include "support/TestPrompts.h"
#include "view/vnCanvas.h"
#include "wxext/awxRadioButton.h"

namespace {

// Message boxes are recorded; a dialog is worked by the test's script, then
// OK is pressed the way a person would (the dialog's checks decide).
class ScriptedPrompts : public TestPrompts
{
public:
    std::vector<wxString> messages;
    int& shown = dialogsShown;

protected:
    void OnMessage(const Box& box) override { messages.push_back(box.text); }
};

// The letter after a single "&" of a label, lower case; 0 without one.
char Mnemonic(const wxString& label)
{
    const std::string text = label.ToStdString(wxConvUTF8);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// "level: letter shared by a, b" for each letter two labels of one level share.
void FindClashes(const wxString& level, const std::vector<wxString>& labels, std::vector<std::string>& clashes)
{
    std::map<char, wxString> taken;
    for (const wxString& label : labels) {
        const char letter = Mnemonic(label);
        if (!letter)
            continue;
        const auto [at, fresh] = taken.emplace(letter, label);
        if (!fresh)
            clashes.push_back((level + ": '" + wxString(letter) + "' in " + at->second + " and " + label)
                                  .ToStdString(wxConvUTF8));
    }
}

void FindClashes(const wxString& level, const wxMenu& menu, std::vector<std::string>& clashes)
{
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        labels.push_back(item->GetItemLabel());
        if (const wxMenu* sub = item->GetSubMenu())
            FindClashes(level + " > " + item->GetItemLabelText(), *sub, clashes);
    }
    FindClashes(level, labels, clashes);
}

// Each menu of a resource file: the labels of its own items, then its
// submenus in turn.
void FindClashes(const wxString& level, const wxXmlNode* menu, std::vector<std::string>& clashes)
{
    std::vector<wxString> labels;
    for (const wxXmlNode* child = menu->GetChildren(); child; child = child->GetNext()) {
        if (child->GetName() != "object")
            continue;
        const wxString kind = child->GetAttribute("class");
        if (kind != "wxMenuItem" && kind != "wxMenu")
            continue;
        wxString label;
        for (const wxXmlNode* field = child->GetChildren(); field; field = field->GetNext())
            if (field->GetName() == "label")
                label = field->GetNodeContent();
        labels.push_back(label);
        if (kind == "wxMenu")
            FindClashes(level + " > " + child->GetAttribute("name"), child, clashes);
    }
    FindClashes(level, labels, clashes);
}

class ReachCommandsTest : public FrameTestFixture
{
protected:
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        auto owned = std::make_unique<ScriptedPrompts>();
        prompts = owned.get();
        previous = vnPrompts::Set(std::move(owned));
        Start({"-t"});
        if (HasFatalFailure())
            return;
        view = ViewOfPage(0);
        ASSERT_TRUE(view);
        doc = view->GetDoc();
        ASSERT_TRUE(doc);
    }
    void Started() override { frame->SetSize(1280, 900); }
    void TearDown() override
    {
        FrameTestFixture::TearDown();
        vnPrompts::Set(std::move(previous));
    }

    // The item of that command in the menu of that title, after the update
    // handlers ran, as a person opening the menu sees it.
    wxMenuItem* MenuItem(const char* menu, const char* command)
    {
        wxMenuBar* bar = frame->GetMenuBar();
        bar->UpdateMenus();
        const int index = bar->FindMenu(menu);
        if (index == wxNOT_FOUND)
            return nullptr;
        // Submenus included.
        return bar->GetMenu(index)->FindItem(XRCID(command));
    }
    // A click on the menu item: a checkable item sends its new check.
    void Choose(const char* menu, const char* command)
    {
        wxMenuItem* item = MenuItem(menu, command);
        ASSERT_TRUE(item) << menu << " > " << command;
        ASSERT_TRUE(item->IsEnabled()) << menu << " > " << command;
        wxCommandEvent event(wxEVT_MENU, item->GetId());
        // A checkable item turns over, as a click on it does.
        event.SetInt(item->IsCheckable() && !item->IsChecked() ? 1 : 0);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        Settle(3);
    }
    // A click with the simulated mouse on the pane's button.
    void ClickPaneButton(const char* pane, const char* command)
    {
        wxWindow* panel = frame->GetAuiManager().FindPaneByName(pane).window;
        ASSERT_TRUE(panel) << pane;
        auto* button = dynamic_cast<awxRadioButton*>(panel->FindWindow(XRCID(command)));
        ASSERT_TRUE(button) << command;
        wxUIActionSimulator sim;
        sim.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
        Settle(3);
        sim.MouseClick();
        Settle();
    }
    bool PaneButtonPressed(const char* pane, const char* command)
    {
        wxWindow* panel = frame->GetAuiManager().FindPaneByName(pane).window;
        auto* button = panel ? dynamic_cast<awxRadioButton*>(panel->FindWindow(XRCID(command))) : nullptr;
        return button && button->GetValue();
    }

    template <class T> std::vector<std::shared_ptr<T>> ItemsOf()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder())
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found.push_back(typed);
        return found;
    }

    void Enter()
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = WXK_RETURN;
        key.m_uniChar = 13;
        view->ProcessEvent(key);
        Settle(3);
    }
    void Command(const char* name)
    {
        wxCommandEvent command(wxEVT_MENU, XRCID(name));
        frame->ProcessWindowEvent(command);
        Settle(3);
    }
    void Select(const vnItemRefList& items)
    {
        doc->SelectItems(items, true, true);
        doc->SelectionChanged();
        Settle(2);
    }

    // As a person makes them: a segment drawn with the tool, its length
    // constrained to the proposed name a, and its length calculated, the
    // result z0 = a. Answers the segment.
    std::shared_ptr<vnLineSegment> MakeVariableAndResult()
    {
        Command("DRAW_LINE_SEGMENT_MODE");
        Drag(*view, wxPoint(120, 400), wxPoint(320, 400));
        Command("EDIT_SELECT_MODE");
        const auto segments = ItemsOf<vnLineSegment>();
        if (segments.size() != 1)
            return nullptr;
        Select({segments[0]});
        Command("CONSTRAIN_DISTANCE");
        Enter();
        Select({segments[0]});
        Command("CALC_DISTANCE_SYMBOLIC");
        Select({});
        // The result is worked out in the background.
        Settle(100);
        return segments[0];
    }

    ScriptedPrompts* prompts = nullptr;
    std::unique_ptr<vnPrompts> previous;
    vnDrawView* view = nullptr;
    vnDoc* doc = nullptr;
};

} // namespace

// Alt+E, A reaches Select All, and Alt+D, S one item: every menu level of the
// frame (those built in code included) and of the resource files gives each
// item its own mnemonic.
TEST_F(ReachCommandsTest, EveryMenuLevelGivesEachItemItsOwnMnemonic)
{
    std::vector<std::string> clashes;
    wxMenuBar* bar = frame->GetMenuBar();
    std::vector<wxString> titles;
    for (std::size_t i = 0; i < bar->GetMenuCount(); ++i) {
        titles.push_back(bar->GetMenuLabel(i));
        FindClashes(bar->GetMenuLabelText(i), *bar->GetMenu(i), clashes);
    }
    FindClashes("menu bar", titles, clashes);
    EXPECT_TRUE(bar->GetMenu(bar->FindMenu("Test")));

    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    ASSERT_TRUE(source);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(source) / "res")) {
        if (entry.path().extension() != ".xrc")
            continue;
        ++files;
        wxXmlDocument xml;
        ASSERT_TRUE(xml.Load(entry.path().string())) << entry.path();
        const std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
            for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
                if (child->GetName() != "object")
                    continue;
                const wxString kind = child->GetAttribute("class");
                if (kind == "wxMenu")
                    FindClashes(entry.path().filename().string() + ": " + child->GetAttribute("name"), child,
                                clashes);
                else if (kind == "wxMenuBar")
                    walk(child);
            }
        };
        walk(xml.GetRoot());
    }
    EXPECT_GT(files, 20);
    EXPECT_TRUE(clashes.empty()) << [&] {
        std::string all;
        for (const std::string& clash : clashes)
            all += clash + "\n";
        return all;
    }();

    // The letters a person types.
    const auto itemOf = [&](const char* menu, char letter) {
        std::vector<wxString> found;
        for (const wxMenuItem* item : bar->GetMenu(bar->FindMenu(menu))->GetMenuItems())
            if (!item->IsSeparator() && Mnemonic(item->GetItemLabel()) == letter)
                found.push_back(wxXmlResource::FindXRCIDById(item->GetId()));
        return found;
    };
    EXPECT_EQ(itemOf("Edit", 'a'), std::vector<wxString>{"EDIT_SELECT_ALL"});
    EXPECT_EQ(itemOf("Draw", 's').size(), 1u);
    // The context menu built for a selection, with its properties items.
    const vnItemRef point = doc->AddPoint(s_point(SCReal(0), SCReal(0)), SCReal(0));
    Select({point});
    const std::unique_ptr<wxMenu> context = view->BuildContextMenu();
    ASSERT_TRUE(context);
    clashes.clear();
    FindClashes("point's context menu", *context, clashes);
    EXPECT_TRUE(clashes.empty()) << (clashes.empty() ? std::string() : clashes.front());
}

// Every file of the start-up list is in the resource folder and was loaded:
// each object in it is known to the program's resources and builds, as the
// window or menu that shows it builds it.
TEST_F(ReachCommandsTest, EveryListedResourceFileIsThereAndEachOfItsObjectsBuilds)
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    ASSERT_TRUE(source);
    wxXmlResource* resources = wxXmlResource::Get();
    // A plain panel in a window of its own: a toolbar built on a frame would
    // become that frame's toolbar.
    auto* host = new wxFrame(nullptr, wxID_ANY, "resources");
    auto* parent = new wxPanel(host);
    int objects = 0;
    for (const wxString& name : vnApp::ResourceFileNames(true)) {
        SCOPED_TRACE(name.ToStdString());
        const std::filesystem::path path = std::filesystem::path(source) / "res" / name.ToStdString();
        ASSERT_TRUE(std::filesystem::is_regular_file(path));
        wxXmlDocument xml;
        ASSERT_TRUE(xml.Load(path.string()));
        for (const wxXmlNode* node = xml.GetRoot()->GetChildren(); node; node = node->GetNext()) {
            if (node->GetName() != "object")
                continue;
            const wxString object = node->GetAttribute("name");
            const wxString kind = node->GetAttribute("class");
            SCOPED_TRACE((object + " " + kind).ToStdString());
            EXPECT_TRUE(resources->GetResourceNode(object));
            wxObject* built = resources->LoadObject(parent, object, kind);
            ASSERT_TRUE(built);
            ++objects;
            if (auto* window = dynamic_cast<wxWindow*>(built))
                window->Destroy();
            else
                delete built;
        }
    }
    host->Destroy();
    Settle(2);
    EXPECT_GT(objects, 30);
}

// Draw > Plot and the Draw pane's table button start their modes, show them
// pressed, and a box dragged out makes a plot and a table of f over x.
TEST_F(ReachCommandsTest, PlotsAndTablesAreMadeFromTheDrawMenuAndPane)
{
    ASSERT_TRUE(MakeVariableAndResult());
    vnVariable a;
    ASSERT_TRUE(doc->GetVariableContainer()->Find(L"a", a));
    // An expression f = 2a over the variable's own node.
    vnResultSettings settings;
    settings.name = SCName(std::wstring(L"f"));
    const SymExpression known(SymScalar(2) * a.value);
    doc->AddExpression(s_point(SCReal(1), SCReal(1)), MUIString::CreateFromText(L"2*a"), 0, &known, &settings,
                       false);
    Settle(20);
    for (const char* command : {"DRAW_PLOT_MODE", "DRAW_TABLE_MODE"}) {
        EXPECT_TRUE(MenuItem("Draw", command)) << command;
        wxWindow* panel = frame->GetAuiManager().FindPaneByName("Draw").window;
        EXPECT_TRUE(panel && dynamic_cast<awxRadioButton*>(panel->FindWindow(XRCID(command)))) << command;
    }

    Choose("Draw", "DRAW_PLOT_MODE");
    EXPECT_EQ(view->GetModeKind(), 33);
    EXPECT_TRUE(PaneButtonPressed("Draw", "DRAW_PLOT_MODE"));
    EXPECT_TRUE(MenuItem("Draw", "DRAW_PLOT_MODE")->IsChecked());
    prompts->script = [](wxDialog& d) {
        auto& dialog = dynamic_cast<vnPlotDialog&>(d);
        dialog.GetVariableChoice()->SetStringSelection("a");
        dialog.OnVariableSelected();
        const int f = dialog.GetResultList()->FindString("f", true);
        ASSERT_NE(f, wxNOT_FOUND);
        dialog.GetResultList()->SetSelection(f);
    };
    Drag(*view, wxPoint(60, 60), wxPoint(300, 220));
    ASSERT_EQ(ItemsOf<vnPlotBox>().size(), 1u);
    EXPECT_EQ(doc->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Add Plot");

    ClickPaneButton("Draw", "DRAW_TABLE_MODE");
    EXPECT_EQ(view->GetModeKind(), 34);
    EXPECT_TRUE(PaneButtonPressed("Draw", "DRAW_TABLE_MODE"));
    prompts->script = [](wxDialog& d) {
        auto& dialog = dynamic_cast<vnTableDialog&>(d);
        dialog.GetVariableChoice()->SetStringSelection("a");
        dialog.OnVariableSelected();
        const int f = dialog.GetResultList()->FindString("f", true);
        ASSERT_NE(f, wxNOT_FOUND);
        dialog.GetResultList()->SetSelection(f);
        dialog.GetRowCountField()->ChangeValue("3");
    };
    Drag(*view, wxPoint(360, 60), wxPoint(520, 200));
    ASSERT_EQ(ItemsOf<vnTableBox>().size(), 1u);
    EXPECT_EQ(doc->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Add Table");
    EXPECT_EQ(prompts->shown, 2);
}

// Construct > Trace and the point's context menu offer the trace of the
// selected point; it is made over the variable and range the dialog takes,
// and Edit > Curve Domain changes that range.
TEST_F(ReachCommandsTest, ATraceIsMadeFromTheConstructMenuAndItsDomainEdited)
{
    const auto segment = MakeVariableAndResult();
    ASSERT_TRUE(segment);
    // The right end point: it moves with a.
    vnItemRef point;
    double right = -1e300;
    for (const auto& p : ItemsOf<vnPoint>())
        if (const double x = GetPointLocation(p->GetSCGObject()).x.x; x > right) {
            right = x;
            point = p;
        }
    ASSERT_FALSE(point.expired());
    EXPECT_FALSE(MenuItem("Construct", "DRAW_ENVELOPE")->IsEnabled());
    Select({point});
    {
        const std::unique_ptr<wxMenu> context = view->BuildContextMenu();
        ASSERT_TRUE(context);
        const wxMenuItem* construct = context->FindChildItem(XRCID("CONSTRUCT_MENU"));
        ASSERT_TRUE(construct && construct->GetSubMenu());
        EXPECT_TRUE(construct->GetSubMenu()->FindChildItem(XRCID("DRAW_ENVELOPE")));
    }
    prompts->script = [](wxDialog& d) {
        auto& dialog = dynamic_cast<vnEnvelopeDialog&>(d);
        dialog.GetVariableChoice()->SetStringSelection("a");
        dialog.OnVariableChanged();
        dialog.GetStartField()->ChangeValue("1");
        dialog.GetEndField()->ChangeValue("2");
        dialog.GetStepCountField()->ChangeValue("5");
    };
    Choose("Construct", "DRAW_ENVELOPE");
    const auto traces = ItemsOf<vnEnvelope>();
    ASSERT_EQ(traces.size(), 1u) << prompts->shown << " "
                                 << (prompts->messages.empty() ? wxString() : prompts->messages.back());
    SymScalar variable;
    SCReal start, end, steps;
    traces[0]->GetParameters(variable, start, end, steps);
    EXPECT_DOUBLE_EQ(end.x, 2);
    EXPECT_DOUBLE_EQ(steps.x, 5);
    ASSERT_EQ(traces[0]->GetTracedItems().size(), 1u);
    EXPECT_EQ(traces[0]->GetTracedItems().front().lock(), point.lock());

    // The domain of the trace: only for a single curve.
    Select({point});
    EXPECT_FALSE(MenuItem("Edit", "EDIT_CURVE_DOMAIN")->IsEnabled());
    Select({traces[0]});
    prompts->script = [](wxDialog& d) {
        auto& dialog = dynamic_cast<vnEnvelopeDialog&>(d);
        EXPECT_EQ(dialog.GetEndField()->GetValue(), "2");
        dialog.GetEndField()->ChangeValue("1.5");
    };
    Choose("Edit", "EDIT_CURVE_DOMAIN");
    traces[0]->GetParameters(variable, start, end, steps);
    EXPECT_DOUBLE_EQ(end.x, 1.5);
    EXPECT_EQ(doc->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Set Trace Parameters");
}

// A function's domain from the Edit menu: the function dialog opens on it and
// its new end is the function's.
TEST_F(ReachCommandsTest, CurveDomainEditsTheSelectedFunction)
{
    prompts->script = [](wxDialog& d) {
        auto& dialog = dynamic_cast<vnFunctionDialog&>(d);
        dialog.GetFirstField()->ChangeValue("x^2");
        dialog.GetStartField()->ChangeValue("-2");
        dialog.GetEndField()->ChangeValue("2");
    };
    wxCommandEvent draw(wxEVT_MENU, XRCID("DRAW_FUNCTION"));
    frame->ProcessWindowEvent(draw);
    Settle(3);
    const auto functions = ItemsOf<vnFunction>();
    ASSERT_EQ(functions.size(), 1u) << (prompts->messages.empty() ? wxString() : prompts->messages.back());
    EXPECT_DOUBLE_EQ(functions[0]->GetEnd().x, 2);

    Select({functions[0]});
    prompts->script = [](wxDialog& d) {
        auto& dialog = dynamic_cast<vnFunctionDialog&>(d);
        EXPECT_TRUE(dialog.GetFirstField()->GetValue().Lower().Contains("x"));
        dialog.GetEndField()->ChangeValue("3");
    };
    const int shown = prompts->shown;
    Choose("Edit", "EDIT_CURVE_DOMAIN");
    EXPECT_EQ(prompts->shown, shown + 1);
    EXPECT_DOUBLE_EQ(functions[0]->GetEnd().x, 3);
}

// The selected result's output settings: checked items of Calculate > Output
// following the result and changing it in one undo step each.
TEST_F(ReachCommandsTest, TheSelectedResultsOutputSettingsAreInTheCalculateMenu)
{
    ASSERT_TRUE(MakeVariableAndResult());
    // The exact coordinates of the segment's end.
    Select({ItemsOf<vnPoint>().front()});
    Command("CALC_COORDINATE_SYMBOLIC");
    Settle(50);
    std::vector<vnItemPtr> results;
    for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder())
        if (item->IsMeasure())
            results.push_back(item);
    ASSERT_EQ(results.size(), 1u);
    const auto settings = [&] {
        vnResultSettings read;
        EXPECT_TRUE(doc->GetSelectionResultSettings(read));
        return read;
    };
    const char* const commands[] = {"CALC_SHOW_ON_DIAGRAM", "CALC_SHOW_IN_OUTPUT_WINDOW", "CALC_SHOW_NAME",
                                    "CALC_USE_IV",          "CALC_SHOW_IV",               "CALC_USE_ASSUMPTIONS"};
    // Nothing to set without a result.
    for (const char* command : commands) {
        ASSERT_TRUE(MenuItem("Calculate", command)) << command;
        EXPECT_TRUE(MenuItem("Calculate", command)->IsCheckable()) << command;
        EXPECT_FALSE(MenuItem("Calculate", command)->IsEnabled()) << command;
    }
    Select({results[0]});
    EXPECT_TRUE(MenuItem("Calculate", "CALC_SHOW_ON_DIAGRAM")->IsChecked());
    EXPECT_FALSE(MenuItem("Calculate", "CALC_SHOW_IN_OUTPUT_WINDOW")->IsChecked());
    EXPECT_FALSE(view->IsOutputPaneShown());

    // From the menu: the result gets its page below the drawing.
    const size_t steps = doc->GetCommandProcessor()->GetCommands().GetCount();
    Choose("Calculate", "CALC_SHOW_IN_OUTPUT_WINDOW");
    EXPECT_TRUE(settings().IsShownInOutput());
    EXPECT_EQ(doc->GetCommandProcessor()->GetCommands().GetCount(), steps + 1);
    EXPECT_EQ(doc->GetCommandProcessor()->GetCurrentCommand()->GetName(), "Change Output Settings");
    Settle(5);
    EXPECT_TRUE(view->IsOutputPaneShown());
    EXPECT_TRUE(MenuItem("Calculate", "CALC_SHOW_IN_OUTPUT_WINDOW")->IsChecked());

    // Taking the result off the drawing and putting it back.
    ASSERT_TRUE(MenuItem("Calculate", "CALC_SHOW_ON_DIAGRAM")->IsEnabled());
    Choose("Calculate", "CALC_SHOW_ON_DIAGRAM");
    EXPECT_FALSE(settings().diagram);
    EXPECT_FALSE(MenuItem("Calculate", "CALC_SHOW_ON_DIAGRAM")->IsChecked());
    EXPECT_EQ(doc->GetCommandProcessor()->GetCommands().GetCount(), steps + 2);
    Choose("Calculate", "CALC_SHOW_ON_DIAGRAM");
    EXPECT_TRUE(settings().diagram);

    // The size limit is offered for the result.
    ASSERT_TRUE(MenuItem("Calculate", "CALC_TOO_BIG_FOR_DIAGRAM"));
    EXPECT_TRUE(MenuItem("Calculate", "CALC_TOO_BIG_FOR_DIAGRAM")->IsCheckable());
    EXPECT_TRUE(MenuItem("Calculate", "CALC_TOO_BIG_FOR_DIAGRAM")->IsEnabled());
    EXPECT_FALSE(MenuItem("Calculate", "CALC_TOO_BIG_FOR_DIAGRAM")->IsChecked());

    // Calculate Now and Stop Calculating are there too.
    EXPECT_TRUE(MenuItem("Calculate", "CALC_GO"));
    EXPECT_TRUE(MenuItem("Calculate", "CALC_STOP"));
}
