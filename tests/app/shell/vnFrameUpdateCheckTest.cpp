/*
 * Checks when the program asks the update service and how it reports the answer, with a scripted
 * service in place of the HTTP transport. Tests write the config and the reply before Start; the
 * Started hook notes what has happened so far, and the tests then let events run until the first
 * paint has set off the request. Each request is recorded in the service's list, which keeps
 * growing through a test. A second fixture adds two steps of its own to the work that waits for
 * the first paint.
 */
#include "shell/ShellTestFixture.h"
#include "shell/vnStartupProbe.h"
#include "shell/vnUpdateChecker.h"

#include "ScriptedUpdateService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

namespace {

class FrameUpdateCheck : public ShellTestFixture
{
protected:
    void SetUp() override
    {
        ShellTestFixture::SetUp();
        auto owned = std::make_unique<ScriptedUpdateService>();
        // HttpTransport takes over the object, so the pointer for the tests is taken before the
        // move.
        service = owned.get();
        HttpTransport::Set(std::move(owned));
    }
    void TearDown() override
    {
        // The program ends first, while the scripted service is still installed; only then is the
        // transport reset.
        ShellTestFixture::TearDown();
        HttpTransport::Set(nullptr);
    }
    void Started() override { askedBeforeFirstEvents = service->asked.size(); }

    // Enabled as the menu would show it now.
    bool CommandEnabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        return event.GetEnabled();
    }

    ScriptedUpdateService* service = nullptr;
    size_t askedBeforeFirstEvents = 0;
};

// XRCID gives a name a number on first use and the same number afterwards, so this can be set
// before the menus are loaded.
const int kCheckForUpdates = XRCID("HELP_CHECK_UPDATES");

} // namespace

TEST_F(FrameUpdateCheck, WithoutAServiceTheCommandIsDisabledAndStartUpAsksNothing)
{
    Start();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_TRUE(bar);
    // The command follows About in the Help menu.
    wxMenu* help = bar->GetMenu(bar->FindMenu("Help"));
    ASSERT_TRUE(help);
    const wxMenuItemList& items = help->GetMenuItems();
    auto about = std::find_if(items.begin(), items.end(),
                              [](const wxMenuItem* item) { return item->GetId() == XRCID("HELP_ABOUT"); });
    ASSERT_NE(about, items.end());
    // About must not be the last item, or the next lines would read past the end of the list.
    ASSERT_NE(std::next(about), items.end());
    EXPECT_EQ((*std::next(about))->GetId(), kCheckForUpdates);
    EXPECT_EQ((*std::next(about))->GetItemLabelText(), "Check for Updates");

    EXPECT_FALSE(CommandEnabled(kCheckForUpdates));
    EXPECT_TRUE(service->asked.empty());
}

TEST_F(FrameUpdateCheck, StartUpChecksOnceTheWindowHasPainted)
{
    WriteConfig("[Updates]\nService=https://updates.example.org\n");
    service->reply = "<vnupdate_result result=\"5\"/>";
    Start();
    EXPECT_EQ(askedBeforeFirstEvents, 0u);
    // The first paint may come late on a busy machine.
    for (int round = 0; round < 50 && service->asked.empty(); ++round)
        Settle(2);
    ASSERT_EQ(service->asked.size(), 1u);
    ASSERT_EQ(prompts->htmlMessages.size(), 1u);
    EXPECT_EQ(prompts->htmlMessages[0].first, "Update Available");
    EXPECT_NE(prompts->htmlMessages[0].second.Find("major upgrade"), wxNOT_FOUND);

    // The menu command asks again at once and reports even "up to date".
    EXPECT_TRUE(CommandEnabled(kCheckForUpdates));
    // Result 5 came as an HTML message about an upgrade; result 1 comes as a plain one, so it
    // lands in the other list.
    service->reply = "<vnupdate_result result=\"1\"/>";
    MenuCommand(kCheckForUpdates);
    EXPECT_EQ(service->asked.size(), 2u);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages[0], "You are currently using the most recent version of Corvane.");
}

// Start-up hands several steps to the first paint: each runs, once, in the
// order given, and none runs before the window has painted.
class StepsAfterFirstPaint : public FrameUpdateCheck
{
protected:
    void Started() override
    {
        // Keeps the base class's count of early requests.
        FrameUpdateCheck::Started();
        vnStartupProbe::AfterFirstPaint([this] { ran += "a"; });
        vnStartupProbe::AfterFirstPaint([this] { ran += "b"; });
        // Copied right after both steps are handed over, so a step that ran at once would show up
        // here.
        ranBeforeFirstEvents = ran;
    }

    std::string ran;
    std::string ranBeforeFirstEvents;
};

TEST_F(StepsAfterFirstPaint, AllRunInTheirOrderAlongsideTheUpdateCheck)
{
    WriteConfig("[Updates]\nService=https://updates.example.org\n");
    service->reply = "<vnupdate_result result=\"1\"/>";
    Start();
    EXPECT_TRUE(ranBeforeFirstEvents.empty());
    for (int round = 0; round < 50 && (ran.size() < 2 || service->asked.empty()); ++round)
        Settle(2);
    // The string records order and number together: a swap would give "ba", a repeat a longer
    // string.
    EXPECT_EQ(ran, "ab");
    EXPECT_EQ(service->asked.size(), 1u);
    // More events, and with them perhaps more paints, must not run the steps again.
    Settle(4);
    EXPECT_EQ(ran, "ab");
}
