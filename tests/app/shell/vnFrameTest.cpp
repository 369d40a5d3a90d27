/*
 * Runs the program with its main frame and checks start-up, closing, zooming, the angle mode,
 * stored settings and notebook pages. The fixture puts in a scripted prompt service after the base
 * set-up, so questions are answered from a queue and recorded, and takes it out after the base
 * tear-down. Tests call Start, act through simulated input, hand-made events or direct calls, and
 * call Settle where pending events must run before the checks. Recorded messages pile up within a
 * test, so their expected counts are totals. Tests of stored settings look at the config after a
 * run or start a second one.
 */
#include "shell/vnFrame.h"
#include "dialogs/vnDisplayPropertiesMenuManager.h"
#include "doc/vnDoc.h"
#include "draw/AngleMode.h"
#include "shell/FrameTestFixture.h"
#include "shell/vnZoomSliderPanel.h"
#include "shell/wxDocManagerEx.h"
#include "support/TestPrompts.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"
#include "view/vnViewFrame.h"
#include "wxext/vnAppServices.h"
#include "wxext/wxAuiLayoutStore.h"
#include "wxext/wxAuiNotebookEx.h"
#include "wxext/wxConfigEx.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

namespace {

// Answers the program's questions from a script (Cancel once it runs out)
// and records them.
class ScriptedPrompts : public TestPrompts
{
public:
    ScriptedPrompts() { messageAnswer = wxCANCEL; }

    std::vector<wxString> messages;
    // The open-file chooser's wildcards; it is cancelled.
    std::vector<wxString>& wildcards = openWildcards;

protected:
    void OnMessage(const Box& box) override { messages.push_back(box.text); }
};

// The frame's run with the program's questions answered from a script.
class vnFrameTest : public FrameTestFixture
{
protected:
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        auto owned = std::make_unique<ScriptedPrompts>();
        // Ownership moves to vnPrompts in the next step, so the plain pointer has to be taken
        // first; it is how the tests reach the script and the records.
        prompts = owned.get();
        vnPrompts::Set(std::move(owned));
    }
    void TearDown() override
    {
        // A test's message sink may refer to what the test has ended.
        vnDoc::SetMessageSink(nullptr);
        // The scripted prompts stay installed while the base class tears down, so a question asked
        // during that time still gets a scripted answer.
        FrameTestFixture::TearDown();
        vnPrompts::Set(nullptr);
    }

    wxConfigEx& Config()
    {
        wxConfigEx* config = wxConfigEx::Get(false);
        EXPECT_TRUE(config);
        // A config object remembers its current path. Going back to the root makes relative keys
        // such as Frame.Width resolve the same way, whatever path was used before.
        config->SetPath("/");
        return *config;
    }

    ScriptedPrompts* prompts = nullptr;
};

// The screen point of the middle of a notebook tab.
wxPoint TabCentre(wxAuiNotebook& notebook, size_t page)
{
    for (wxWindow* child : notebook.GetChildren()) {
        // The notebook's children are not all tab strips, and a split notebook has several, so
        // each child is tested by its type.
        auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
        if (!tabs)
            continue;
        for (size_t i = 0; i < tabs->GetPageCount(); ++i) {
            // Pages are matched by window, because a tab's position within its strip need not
            // equal the page's index in the notebook.
            if (tabs->GetPage(i).window == notebook.GetPage(page)) {
                const wxRect r = tabs->GetPage(i).rect;
                // The rectangle is relative to the tab strip, hence the conversion. The point lies
                // a third of the way across and halfway down: a tab at (30, 0) of 90 by 24 gives
                // (60, 12) in the strip.
                return tabs->ClientToScreen(wxPoint(r.x + r.width / 3, r.y + r.height / 2));
            }
        }
    }
    // No strip holds the page. Callers compare with this value before they move the mouse.
    return wxDefaultPosition;
}

} // namespace

TEST_F(vnFrameTest, StartShowsOneWhitePageMenusToolbarAndAReadyStatusBar)
{
    Start();
    EXPECT_TRUE(frame->GetTitle().EndsWith(L" \u2014 Corvane")) << frame->GetTitle();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_TRUE(bar);
    const char* titles[] = {"File",      "Edit",     "View",      "Draw", "Construct",
                            "Constrain", "Annotate", "Calculate", "Help"};
    // Has to stop the test on failure, since the loop below indexes the menus by the number of
    // expected titles.
    ASSERT_EQ(bar->GetMenuCount(), std::size(titles));
    for (size_t i = 0; i < std::size(titles); ++i)
        EXPECT_EQ(bar->GetMenuLabelText(i), titles[i]);
    // The tools are checkable, so that the current one can show a check.
    wxMenuItem* pointTool = bar->FindItem(XRCID("DRAW_POINT_MODE"));
    ASSERT_TRUE(pointTool);
    EXPECT_TRUE(pointTool->IsCheckable());
    // Updating every menu item asks nothing of an item that it cannot do
    // (a toolkit assertion fails the test).
    frame->DoMenuUpdates();
    EXPECT_TRUE(GetEditMenu());
    // Without catalogues the language menu still offers English, checked.
    wxMenuItem* languages = bar->FindItem(XRCID("LANGUAGE_MENU"));
    ASSERT_TRUE(languages && languages->GetSubMenu());
    ASSERT_EQ(languages->GetSubMenu()->GetMenuItemCount(), 1u);
    EXPECT_EQ(languages->GetSubMenu()->FindItemByPosition(0)->GetId(), XRCID("LANGUAGE_01"));
    EXPECT_TRUE(languages->GetSubMenu()->FindItemByPosition(0)->IsChecked());
    EXPECT_TRUE(frame->GetAuiManager().FindPaneByName("Main Toolbar").IsShown());
    EXPECT_EQ(frame->GetAuiManager().FindPaneByName("Main Toolbar").dock_direction, wxAUI_DOCK_TOP);
    ASSERT_EQ(Notebook().GetPageCount(), 1u);
    ASSERT_TRUE(frame->GetStatusBar());
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 5);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Ready");
    ASSERT_TRUE(frame->GetAngleChoice());
    EXPECT_EQ(frame->GetAngleChoice()->GetString(0), "Degrees");
    // The entries are in the order degrees, radians, so the selection must agree with the mode in
    // force, whichever one the run began with.
    EXPECT_EQ(frame->GetAngleChoice()->GetSelection(), GetAngleMode() == kAngleModeDegrees ? 0 : 1);
    ASSERT_TRUE(frame->GetZoomSlider() && frame->GetZoomSlider()->IsUsable());
    EXPECT_EQ(frame->GetZoomSlider()->GetView(), ViewOfPage(0));
    EXPECT_EQ(frame->GetZoomSlider()->GetLabelText(), "100%");

    wxWindow* page = Notebook().GetPage(0);
    // Refresh only marks the page as needing paint; Update paints it at once, and Settle lets what
    // follows from that finish before the picture is taken.
    page->Refresh();
    page->Update();
    Settle();
    const wxImage image = Screenshot(page);
    // An image without pixels would give 0 white of 0 samples and pass the last check, so the
    // width is asserted first.
    ASSERT_GT(image.GetWidth(), 100);
    // The page is larger than the window: the toolkit's scroll bars overlay
    // the canvas's right and bottom edges.
    constexpr int kScrollBarRoom = 12;
    int white = 0, samples = 0;
    // Samples a grid with a step of 7 pixels both ways. For an image 112 wide, x runs from 0 to
    // 98, which is 15 columns. A single sample that is not pure white makes the two counts differ.
    for (int y = 0; y < image.GetHeight() - kScrollBarRoom; y += 7)
        for (int x = 0; x < image.GetWidth() - kScrollBarRoom; x += 7) {
            white += image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
            ++samples;
        }
    EXPECT_EQ(white, samples);
}

TEST_F(vnFrameTest, NewPageThenAMiddleClickClosesTheBackgroundPagesOwnDocument)
{
    Start();
    wxDocManager* manager = frame->GetDocumentManager();
    wxDocument* first = manager->GetCurrentDocument();
    ASSERT_TRUE(first);

    wxUIActionSimulator sim;
    const wxRect canvas = Notebook().GetPage(0)->GetScreenRect();
    // Simulated keys go to the window that has the focus, so the pointer and the focus are put on
    // the canvas before Ctrl+N is sent.
    sim.MouseMove(canvas.GetPosition() + wxPoint(canvas.width / 2, canvas.height / 2));
    Notebook().GetPage(0)->SetFocus();
    Settle();
    sim.Char('n', wxMOD_CONTROL);
    Settle(30);
    ASSERT_EQ(Notebook().GetPageCount(), 2u);
    EXPECT_EQ(Notebook().GetSelection(), 1);
    wxDocument* second = manager->GetCurrentDocument();
    ASSERT_NE(second, first);
    EXPECT_EQ(ViewOfPage(1)->GetDocument(), second);
    EXPECT_EQ(frame->GetZoomSlider()->GetView(), ViewOfPage(1));

    // The second page zooms; then the first, in the background, is closed.
    ViewOfPage(1)->ZoomBy(2.0);
    const wxPoint tab = TabCentre(Notebook(), 0);
    ASSERT_NE(tab, wxDefaultPosition);
    sim.MouseMove(tab);
    Settle();
    sim.MouseClick(wxMOUSE_BTN_MIDDLE);
    Settle(30);
    ASSERT_EQ(Notebook().GetPageCount(), 1u);
    ASSERT_EQ(manager->GetDocuments().GetCount(), 1u);
    // The second document is the current one during the click. That it survives shows that the
    // click closed the document of the tab under the pointer, not the current document.
    EXPECT_EQ(manager->GetDocuments().GetFirst()->GetData(), second);
    vnDrawView* remaining = ViewOfPage(0);
    ASSERT_TRUE(remaining);
    EXPECT_EQ(remaining->GetDocument(), second);
    frame->UpdateZoomSlider();
    EXPECT_EQ(frame->GetZoomSlider()->GetView(), remaining);
    EXPECT_EQ(frame->GetZoomSlider()->GetLabelText(), "200%");
}

// The buttons add or subtract a fixed 0.1: from 1.0 one step in gives 1.1, and two steps out give
// 1.0 and then 0.9. A step by a factor of 1.1 would end near 0.909 and fail the tolerance of 1e-9.
TEST_F(vnFrameTest, ZoomButtonsStepTheFollowedView)
{
    Start();
    vnZoomSliderPanel* slider = frame->GetZoomSlider();
    vnDrawView* view = ViewOfPage(0);
    auto press = [&](const char* id) {
        wxCommandEvent click(wxEVT_BUTTON, XRCID(id));
        // The event goes straight to the button's handler and names the button as its source, as a
        // real click would, but needs no pointer position.
        click.SetEventObject(slider->FindWindow(XRCID(id)));
        slider->FindWindow(XRCID(id))->GetEventHandler()->ProcessEvent(click);
    };
    press("STATUS_BAR_ZOOM_IN");
    EXPECT_NEAR(view->GetScale(), 1.1, 1e-9);
    EXPECT_EQ(slider->GetLabelText(), "110%");
    press("STATUS_BAR_ZOOM_OUT");
    press("STATUS_BAR_ZOOM_OUT");
    EXPECT_NEAR(view->GetScale(), 0.9, 1e-9);
    EXPECT_EQ(slider->GetLabelText(), "90%");
    // A zoom beyond the upper limit is cut to it: 20.0 is asked for and the view ends at 8.0.
    slider->SetZoom(20.0);
    EXPECT_NEAR(view->GetScale(), 8.0, 1e-9);
    EXPECT_EQ(slider->GetSliderValue(), 2800);
}

TEST_F(vnFrameTest, ClosingTheWindowAsksAboutTheModifiedDocument)
{
    Start();
    wxDocument* doc = frame->GetDocumentManager()->GetCurrentDocument();
    ASSERT_TRUE(doc);
    doc->Modify(true);

    // Close(false) lets the frame refuse. Cancel makes it do so: the call returns false, and the
    // frame and its page stay.
    prompts->answers = {wxCANCEL};
    EXPECT_FALSE(frame->Close(false));
    Settle();
    ASSERT_EQ(GetMainFrame(), frame);
    EXPECT_EQ(prompts->messages.size(), 1u);
    EXPECT_NE(prompts->messages[0].Find(doc->GetUserReadableName()), wxNOT_FOUND);
    EXPECT_EQ(Notebook().GetPageCount(), 1u);

    // No drops the changes and lets the closing go on. The frame's destruction is deferred, so
    // Settle has to run before the main frame and the top-level windows are checked. The message
    // count of 2 includes the question from the cancelled attempt.
    prompts->answers = {wxNO};
    frame->Close(false);
    Settle();
    EXPECT_EQ(prompts->messages.size(), 2u);
    EXPECT_EQ(GetMainFrame(), nullptr);
    EXPECT_TRUE(wxTopLevelWindows.empty());
    EXPECT_EQ(App().GetDocManager()->GetDocuments().GetCount(), 0u);
}

// The windows below the application reach the frame, the resource paths and
// the algebra-system link through interfaces; each answers with the running
// program's objects, and the frame's only while it lives.
TEST_F(vnFrameTest, TheWindowsReachTheFrameAndTheProgramThroughTheirInterfaces)
{
    // Checked before Start, because the application object answers for these two interfaces
    // without a frame. The casts turn the application's address into that of the matching base
    // class, which can differ from it.
    EXPECT_EQ(vnAppServices::Get(), static_cast<vnAppServices*>(&App()));
    EXPECT_EQ(vnMathLinkSession::Get(), static_cast<vnMathLinkSession*>(&App()));
    EXPECT_EQ(vnAppServices::Get()->GetResourcePath("cursors/x.png"), App().GetResourcePath("cursors/x.png"));

    Start();
    EXPECT_EQ(GetViewFrame(), static_cast<vnViewFrame*>(frame));
    EXPECT_EQ(GetViewFrameWindow(), static_cast<wxWindow*>(frame));

    // Close(true) cannot be refused, so the accessors are sure to be tested without a frame.
    frame->Close(true);
    Settle();
    EXPECT_EQ(GetMainFrame(), nullptr);
    EXPECT_EQ(GetViewFrame(), nullptr);
    EXPECT_EQ(GetViewFrameWindow(), nullptr);
}

TEST_F(vnFrameTest, ClosingTheWindowAsksAboutEveryModifiedDocument)
{
    Start();
    wxDocManager* manager = frame->GetDocumentManager();
    manager->CreateDocument(wxString(), wxDOC_NEW);
    Settle();
    ASSERT_EQ(manager->GetDocuments().GetCount(), 2u);
    for (wxObject* doc : manager->GetDocuments())
        static_cast<wxDocument*>(doc)->Modify(true);
    // No current view: the remaining document is still asked about.
    manager->ActivateView(manager->GetCurrentView(), false);
    // The first document is asked about, answered No and closed; the second is answered Cancel,
    // which stops the closing. That leaves two questions, one document and a living frame.
    prompts->answers = {wxNO, wxCANCEL};
    EXPECT_FALSE(frame->Close(false));
    Settle();
    EXPECT_EQ(prompts->messages.size(), 2u);
    EXPECT_EQ(manager->GetDocuments().GetCount(), 1u);
    ASSERT_EQ(GetMainFrame(), frame);
}

// Both pages must be updated exactly once for a switch of mode, the one in the background as well
// as the selected one.
TEST_F(vnFrameTest, RadiansSetsModeZeroRefreshesEveryPageAndIsStoredAtExit)
{
    Start();
    frame->GetDocumentManager()->CreateDocument(wxString(), wxDOC_NEW);
    Settle();
    ASSERT_EQ(Notebook().GetPageCount(), 2u);
    const int before0 = ViewOfPage(0)->GetUpdateCount();
    const int before1 = ViewOfPage(1)->GetUpdateCount();

    wxChoice* choice = frame->GetAngleChoice();
    // SetSelection sends no event, so the choice event is made and sent by hand.
    choice->SetSelection(1);
    wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
    picked.SetEventObject(choice);
    picked.SetInt(1);
    choice->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(GetAngleMode(), kAngleModeRadians);
    EXPECT_EQ(ViewOfPage(0)->GetUpdateCount(), before0 + 1);
    EXPECT_EQ(ViewOfPage(1)->GetUpdateCount(), before1 + 1);

    // Only the event's value changes here; the control still has entry 1 selected. The mode
    // follows the value carried by the event.
    picked.SetInt(0);
    choice->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(GetAngleMode(), kAngleModeDegrees);
    // Ends on radians, so that the text stored at exit differs from the one for degrees.
    picked.SetInt(1);
    choice->GetEventHandler()->ProcessEvent(picked);

    frame->Close(true);
    Settle();
    EXPECT_EQ(Config().Read("Frame.AngleMode", ""), "RADIANS");
}

TEST_F(vnFrameTest, SwitchingTheAngleModeMarksEveryOpenFigureModified)
{
    Start();
    frame->GetDocumentManager()->CreateDocument(wxString(), wxDOC_NEW);
    Settle();
    ASSERT_EQ(Notebook().GetPageCount(), 2u);
    wxDocument* first = ViewOfPage(0)->GetDocument();
    wxDocument* second = ViewOfPage(1)->GetDocument();
    const auto pick = [&](int entry) {
        wxChoice* choice = frame->GetAngleChoice();
        choice->SetSelection(entry);
        wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
        picked.SetEventObject(choice);
        picked.SetInt(entry);
        choice->GetEventHandler()->ProcessEvent(picked);
    };
    const auto unmodify = [&] {
        first->Modify(false);
        second->Modify(false);
    };
    // Entry 0 is degrees, entry 1 radians; picking the mode in force changes
    // nothing.
    for (const int entry : {0, 1, 1, 0}) {
        const int before = GetAngleMode();
        unmodify();
        pick(entry);
        const bool changed = GetAngleMode() != before;
        EXPECT_EQ(first->IsModified(), changed) << entry;
        EXPECT_EQ(second->IsModified(), changed) << entry;
    }
    EXPECT_EQ(GetAngleMode(), kAngleModeDegrees);
    // The last pick leaves both documents modified; clearing the flags keeps the tear-down from
    // having to ask about them.
    unmodify();
}

TEST_F(vnFrameTest, StoredSizeAndLayoutComeBackUnlessTheSizeIsTooSmall)
{
    // The frame's minimum of 400 by 300 keeps a 390-wide window at 400; the
    // height alone makes such a size acceptable.
    Start();
    // A maximized window would not keep the size set next, so that state is ended first.
    frame->Maximize(false);
    frame->SetSize(390, 310);
    Settle();
    // The size is read back rather than assumed, as the minimum width changes what was asked for.
    // The second run is compared with this value.
    const wxSize closed = frame->GetSize();
    EXPECT_EQ(closed.y, 310);
    frame->GetAuiManager().FindPaneByName("Main Toolbar").Hide();
    frame->GetAuiManager().Update();
    Stop();

    Start();
    EXPECT_EQ(Config().ReadLong("Frame.Width", 0), closed.x);
    EXPECT_EQ(Config().ReadLong("Frame.Height", 0), 310);
    EXPECT_FALSE(Config().ReadBool("Frame.FullScreen", true));
    EXPECT_EQ(frame->GetSize(), closed);
    EXPECT_FALSE(frame->GetAuiManager().FindPaneByName("Main Toolbar").IsShown());
    Stop();

    {
        // The block destroys this separate config object before Start reads the settings. Both 300
        // and 200 lie below the frame's minimum of 400 by 300.
        wxConfigEx small("Corvane", "Tamberlo Software");
        small.SetPath("/");
        small.Write("Frame.Width", 300L);
        small.Write("Frame.Height", 200L);
        small.Write("Frame.FullScreen", false);
    }
    Start();
    // The rejected size gives way to the full size of the display, and the toolbar hidden in the
    // first run shows again.
    EXPECT_EQ(frame->GetSize(), wxDisplay().GetGeometry().GetSize());
    EXPECT_TRUE(frame->GetAuiManager().FindPaneByName("Main Toolbar").IsShown());
}

TEST_F(vnFrameTest, OpenDialogOffersTheXmlTemplateFirstAndTheWorkbookOnce)
{
    for (const bool xml : {true, false}) {
        Start(xml ? std::vector<std::string>{"-x"} : std::vector<std::string>{});
        // The same prompts object serves both rounds, so the first round's wildcard has to go
        // before the count of one is checked.
        prompts->wildcards.clear();
        wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
        frame->GetEventHandler()->ProcessEvent(open);
        ASSERT_EQ(prompts->wildcards.size(), 1u);
        const wxString wildcard = prompts->wildcards[0];
        if (xml)
            EXPECT_TRUE(wildcard.StartsWith("Corvane Files (*.xml;*.cvn) |*.xml;*.cvn|")) << wildcard;
        else
            EXPECT_TRUE(wildcard.StartsWith("Corvane Files (*.cvn) |*.cvn|")) << wildcard;
        // A wildcard is a chain of description and pattern pairs joined by bars, so n pairs have
        // 2n - 1 bars: 5 bars mean three pairs with -x, and 3 bars mean two without it.
        EXPECT_EQ(wildcard.Freq('|'), xml ? 5 : 3) << wildcard;
        EXPECT_NE(wildcard.Find("Corvane Workbook Files (*.cvnw) |*.cvnw"), wxNOT_FOUND);
        EXPECT_EQ(Notebook().GetPageCount(), 1u);
        Stop();
    }
}

TEST_F(vnFrameTest, AMissingCommandLineFileIsReportedAndNoEmptyDocumentIsMade)
{
    std::vector<wxString> messages;
    // Has to be in place before Start, because the file named on the command line is opened during
    // start-up.
    vnDoc::SetMessageSink([&](const wxString& message, const wxString&) { messages.push_back(message); });
    TempFolder folder;
    Start({folder / "missing.cvn"});
    EXPECT_EQ(Notebook().GetPageCount(), 0u);
    EXPECT_EQ(App().GetDocManager()->GetDocuments().GetCount(), 0u);
    EXPECT_EQ(messages.size(), 1u);
}

namespace {

// The views' menu managers pushed onto the window, newest first.
std::vector<wxEvtHandler*> PushedHandlers(wxWindow& window)
{
    std::vector<wxEvtHandler*> handlers;
    // A window's handler chain starts with the one pushed last and ends at the window itself,
    // which is where the walk stops. Handlers of other kinds can sit in the same chain, so only
    // the menu managers are collected.
    for (wxEvtHandler* h = window.GetEventHandler(); h && h != &window; h = h->GetNextHandler())
        if (dynamic_cast<vnDisplayPropertiesMenuManager*>(h))
            handlers.push_back(h);
    return handlers;
}

} // namespace

TEST_F(vnFrameTest, EachViewLivesOnAFramePageAndTakesItsMenuManagerAndLockAlong)
{
    Start();
    wxDocManager* manager = frame->GetDocumentManager();
    ASSERT_EQ(Notebook().GetPageCount(), 1u);
    vnDrawView* first = ViewOfPage(0);
    ASSERT_TRUE(first);
    // The page is a splitter holding the canvas; the view starts selecting.
    EXPECT_EQ(Notebook().GetPage(0)->GetName(), "vnFramePage");
    ASSERT_TRUE(first->GetCanvas());
    EXPECT_EQ(first->GetCanvas()->GetParent(), Notebook().GetPage(0));
    EXPECT_EQ(first->GetModeKind(), 0);
    ASSERT_EQ(PushedHandlers(*frame).size(), 1u);

    manager->CreateNewDocument();
    Settle(10);
    ASSERT_EQ(Notebook().GetPageCount(), 2u);
    const std::vector<wxEvtHandler*> both = PushedHandlers(*frame);
    ASSERT_EQ(both.size(), 2u);

    // Closing the first document while its view holds the conflict lock
    // gives the frame its commands back and keeps the other view's manager.
    first->SetConflictLock(true);
    EXPECT_TRUE(frame->IsLocked());
    // The second argument forces the close, so no question is asked.
    ASSERT_TRUE(manager->CloseDocument(first->GetDocument(), true));
    Settle(10);
    EXPECT_FALSE(frame->IsLocked());
    ASSERT_EQ(Notebook().GetPageCount(), 1u);
    // The front entry belongs to the view made last, the second one, so exactly that manager must
    // remain.
    EXPECT_EQ(PushedHandlers(*frame), std::vector<wxEvtHandler*>{both.front()});
}

TEST_F(vnFrameTest, OpeningFromTheSkerryIsOfferedOnlyWhileTheServiceHasAHost)
{
    Start();
    const int id = XRCID("FILE_LOAD_FIGURE_FROM_SKERRY");
    ASSERT_NE(frame->GetMenuBar()->FindItem(id), nullptr);
    auto enabled = [&] {
        // Asks the frame through an update event, as the toolkit does for a menu item, so each
        // call sees the config as it is at that moment.
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return update.GetEnabled();
    };
    Config().DeleteGroup("/Repository");
    EXPECT_FALSE(enabled());
    Config().Write("/Repository/SkerryHost", "figures.example.org");
    EXPECT_TRUE(enabled());
    // Removes the host again, so that the setting does not outlast this test.
    Config().DeleteGroup("/Repository");
}
