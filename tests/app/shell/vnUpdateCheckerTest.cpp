/*
 * Exercises the update checker from the request it builds to the file it keeps. For each test the
 * fixture installs its own configuration, prompts and HTTP transport through global setters, and
 * puts the old state back afterwards. Most tests write a service address and a last-check date,
 * call Check, and read what was asked, what was shown and which date is stored; where an update
 * was accepted, Run follows on the same checker, because it needs what Check took from the reply.
 * Two tests drop the scripted transport and talk to a loopback server, to see that windows stay
 * responsive while a reply is late.
 */
#include "shell/vnUpdateChecker.h"
#include "shell/vnApp.h"
#include "wxext/wxConfigEx.h"

#include "ScriptedUpdateService.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPrompts.h"
#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uri.h>
#include <wx/utils.h>

// Registered during static initialisation, so the application environment is known before the
// tests are run. GoogleTest takes ownership of the object, which is why nothing here deletes it.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<vnApp>);

namespace fs = std::filesystem;

namespace {

// Keeps every message with its caption and style; answers questions from a
// script (wxNO when it runs out).
class ScriptedPrompts : public TestPrompts
{
public:
    struct Shown
    {
        wxString caption;
        wxString message;
        long style; // -1 for the HTML message box
    };
    ScriptedPrompts()
    {
        questionsOnly = true;
        questionAnswer = wxNO;
    }
    // Records the text and answers at once, so no dialog can block the run. The style of -1 is
    // what lets a test tell an HTML message from a plain one.
    int HtmlMessage(const wxString& html, const wxString& caption, wxWindow*) override
    {
        shown.push_back({caption, html, -1});
        return wxOK;
    }

    // Grows through a whole test, also across several checkers; a test that looks at index 0 for a
    // later case has to clear it first.
    std::vector<Shown> shown;

protected:
    void OnMessage(const Box& box) override { shown.push_back({box.caption, box.text, box.style}); }
};

// Builds a repeatable payload: index 7 gives 259 % 253 = 6. The pattern repeats every 253 bytes,
// which does not line up with usual buffer sizes, so a lost or doubled 4096-byte block would shift
// what follows by 48 positions and show up in a comparison.
std::string Bytes(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 37 % 253);
    return s;
}

// Opened in binary mode so no byte is translated. A missing file reads as an empty string, which
// makes the comparison fail instead of throwing.
std::string FileBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Looks in the system's temporary folder, which other programs share. Searching backwards from
// position 0 matches the prefix at the very start of the name and nowhere else.
std::set<fs::path> DownloadFolders()
{
    std::set<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(wxFileName::GetTempDir().utf8_string()))
        if (entry.path().filename().string().rfind("corvane-download-", 0) == 0)
            folders.insert(entry.path());
    return folders;
}

class UpdateCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set hands back the configuration that was installed before; it is kept so that TearDown
        // can reinstall it. The new one lives in a temporary folder, away from the user's own
        // settings.
        previousConfig =
            wxConfigEx::Set(new wxConfigEx("Corvane", "Tamberlo Software", folder / "Corvane.conf"));
        auto ownedPrompts = std::make_unique<ScriptedPrompts>();
        // The plain pointer is taken before the move, because ownership goes to the global holder.
        // It serves for scripting and inspection and must not be deleted here; the same goes for
        // the service below.
        prompts = ownedPrompts.get();
        vnPrompts::Set(std::move(ownedPrompts));
        auto ownedService = std::make_unique<ScriptedUpdateService>();
        service = ownedService.get();
        HttpTransport::Set(std::move(ownedService));
        Config().SetPath("/Updates");
        Config().Write("Service", wxString(ScriptedUpdateService::kService));
        // The current path is state shared by all users of the configuration, so it goes back to
        // the root after each visit to a group. Relative keys would otherwise land in "/Updates".
        Config().SetPath("/");
        // Folders that exist already are remembered, so that a test neither counts nor deletes
        // what another run left in the shared temporary folder.
        downloadsBefore = DownloadFolders();
    }
    void TearDown() override
    {
        HttpTransport::Set(nullptr);
        vnPrompts::Set(nullptr);
        // Set returns the configuration of this test, which is then deleted. Its temporary folder
        // still exists at this point, since members of the fixture are destroyed after TearDown.
        delete wxConfigEx::Set(previousConfig);
        // Whatever the checker kept or left behind goes with the test.
        for (const fs::path& kept : DownloadFolders())
            if (!downloadsBefore.count(kept))
                fs::remove_all(kept);
    }

    // Dereferenced without a check, so it may be called only while a configuration is installed,
    // as it is between SetUp and TearDown.
    static wxConfigEx& Config() { return *wxConfigEx::Get(false); }

    // Starts from the root, so a bare key such as "update_test" is stored there, while a key such
    // as "/Updates/Service" brings its own path.
    static void Set(const wxString& key, const wxString& value)
    {
        Config().SetPath("/");
        Config().Write(key, value);
    }
    static void SetLastCheck(int daysAgo)
    {
        // Subtracts calendar days rather than multiples of 24 hours, so a clock change in between
        // cannot move the result to a neighbouring day.
        const wxDateTime date = wxDateTime::Today() - wxDateSpan::Days(daysAgo);
        SetLastCheck(date.GetYear(), date.GetMonth(), date.GetDay());
    }
    // Writes the three numbers unchecked, which lets a test store a date that does not exist.
    // Months count from 0, as in wxDateTime.
    static void SetLastCheck(long year, long month, long day)
    {
        Config().SetPath("/Updates");
        Config().Write("Year", year);
        Config().Write("Month", month);
        Config().Write("Day", day);
        Config().SetPath("/");
    }
    // The stored date of the last check as "year-month-day", month from 0.
    static std::string LastCheck()
    {
        Config().SetPath("/Updates");
        // A missing part reads as -1, so a configuration without a stored check gives "-1--1--1".
        const std::string date = std::to_string(Config().ReadLong("Year", -1)) + "-" +
                                 std::to_string(Config().ReadLong("Month", -1)) + "-" +
                                 std::to_string(Config().ReadLong("Day", -1));
        Config().SetPath("/");
        return date;
    }
    // Gives the same form as LastCheck, with the month from 0 and no padding, so the two strings
    // can be compared directly.
    static std::string DaysAgo(int days)
    {
        const wxDateTime date = wxDateTime::Today() - wxDateSpan::Days(days);
        return std::to_string(date.GetYear()) + "-" + std::to_string(date.GetMonth()) + "-" +
               std::to_string(date.GetDay());
    }

    // Compares against the snapshot from SetUp, so the result holds what has appeared since the
    // test began.
    std::vector<fs::path> NewDownloadFolders() const
    {
        std::vector<fs::path> made;
        for (const fs::path& p : DownloadFolders())
            if (!downloadsBefore.count(p))
                made.push_back(p);
        return made;
    }

    TempFolder folder;
    wxConfigEx* previousConfig = nullptr;
    ScriptedPrompts* prompts = nullptr;
    ScriptedUpdateService* service = nullptr;
    std::set<fs::path> downloadsBefore;

    static constexpr const char* kRequest =
        "https://updates.example.org/updates/checkForUpdates.php?major=2&minor=2&build=5&platform=1";
    static constexpr const char* kUpToDate = "<vnupdate_result result=\"1\"/>";
};

} // namespace

TEST_F(UpdateCheck, WithoutAServiceNothingIsAsked)
{
    for (const char* empty : {"", "   "}) {
        Set("/Updates/Service", empty);
        EXPECT_FALSE(vnUpdateChecker::IsServiceConfigured());
        vnUpdateChecker checker;
        // Even kAskNow cannot force a request when the address is empty or blank, and the
        // last-check date stays unwritten.
        EXPECT_FALSE(checker.Check(vnUpdateChecker::kReportUpdate | vnUpdateChecker::kAskNow));
        EXPECT_EQ(checker.GetState(), vnUpdateChecker::kNoAnswer);
    }
    EXPECT_TRUE(service->asked.empty());
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_EQ(LastCheck(), "-1--1--1");
}

TEST_F(UpdateCheck, TheRequestCarriesTheVersionAndOnlyGoesOverHttps)
{
    struct Case
    {
        const char* service;
        const char* test;
        const char* request; // empty: no request can be made
    };
    const Case cases[] = {
        {"https://updates.example.org", "", kRequest},
        {"https://updates.example.org/", "0", kRequest},
        {"https://updates.example.org", "1",
         "https://updates.example.org/updates/checkForUpdates.php?major=2&minor=2&build=5&platform=1&d=1"},
        {"http://127.0.0.1:8080", "",
         "http://127.0.0.1:8080/updates/checkForUpdates.php?major=2&minor=2&build=5&platform=1"},
        {"http://updates.example.org", "", ""},
        {"ftp://updates.example.org", "", ""},
        {"https://updates.example.org/?site=1", "", ""},
        {"updates.example.org", "", ""},
    };
    service->reply = kUpToDate;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        Set("/Updates/Service", c.service);
        Set("update_test", c.test);
        service->asked.clear();
        vnUpdateChecker checker;
        wxURI uri;
        EXPECT_EQ(checker.BuildRequestUrl(uri), *c.request != '\0');
        // kAskNow is needed because the first answered case stores today's date, after which a
        // check by date would no longer be due.
        checker.Check(vnUpdateChecker::kAskNow);
        if (*c.request != '\0') {
            ASSERT_EQ(service->asked.size(), 1u);
            EXPECT_EQ(service->asked[0], c.request);
            EXPECT_EQ(checker.GetState(), vnUpdateChecker::kUpToDate);
        } else {
            EXPECT_TRUE(service->asked.empty());
            EXPECT_EQ(checker.GetState(), vnUpdateChecker::kNoAnswer);
        }
    }
}

TEST_F(UpdateCheck, StartUpAsksOnlyOnceThirtyDaysHavePassed)
{
    struct Case
    {
        int daysAgo; // -1: no stored date
        bool asks;
    };
    // The limit is inclusive: 29 days are too few, 30 are enough.
    const Case cases[] = {{-1, true}, {0, false}, {29, false}, {30, true}, {400, true}};
    service->reply = kUpToDate;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysAgo);
        // Clears the year an earlier case may have stored, so the case without a date does not
        // depend on its place in the table. The other cases write all three parts again.
        Config().DeleteEntry("/Updates/Year");
        if (c.daysAgo >= 0)
            SetLastCheck(c.daysAgo);
        service->asked.clear();
        vnUpdateChecker checker;
        EXPECT_FALSE(checker.Check(vnUpdateChecker::kReportUpdate));
        EXPECT_EQ(service->asked.size(), c.asks ? 1u : 0u);
        // A check that is not yet due ends in kNoAnswer, the same state as a service that cannot
        // be reached.
        EXPECT_EQ(checker.GetState(), c.asks ? vnUpdateChecker::kUpToDate : vnUpdateChecker::kNoAnswer);
        // Asked: the date is today's and the version is noted with it.
        EXPECT_EQ(LastCheck(), DaysAgo(c.asks ? 0 : c.daysAgo));
    }
    Config().SetPath("/Updates");
    // Folds the stored version into one number: 2 * 10000 + 2 * 100 + 5 = 20205. A missing part
    // would count as 0 and change the sum.
    EXPECT_EQ(Config().ReadLong("major", 0) * 10000 + Config().ReadLong("minor", 0) * 100 +
                  Config().ReadLong("build", 0),
              20205);
    Config().SetPath("/");
    // Up to date is no news at start-up.
    EXPECT_TRUE(prompts->shown.empty());

    // A stored date that is no date counts as none.
    const std::tuple<long, long, long> notDates[] = {{2026, 12, 1}, {2026, 1, 30}, {0, 0, 1}};
    // With months from 0, 12 lies past December and month 1 with day 30 is 30 February. The date
    // is written anew in each round, because a successful check replaces it with today's.
    for (const auto& [year, month, day] : notDates) {
        SetLastCheck(year, month, day);
        service->asked.clear();
        vnUpdateChecker checker;
        checker.Check(vnUpdateChecker::kReportUpdate);
        EXPECT_EQ(service->asked.size(), 1u) << year << "-" << month << "-" << day;
    }
}

TEST_F(UpdateCheck, TheMenuCommandAsksAtOnceAndReportsEveryOutcome)
{
    // A check made yesterday is not due, so the request that follows can come only from kAskNow.
    SetLastCheck(1);
    service->reply = kUpToDate;
    {
        vnUpdateChecker checker;
        // Returns false although the service answered, because there is nothing to download.
        EXPECT_FALSE(checker.Check(vnUpdateChecker::kAskNow | vnUpdateChecker::kReportAll));
    }
    ASSERT_EQ(service->asked.size(), 1u);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].caption, "Up to Date");
    EXPECT_EQ(prompts->shown[0].message, "You are currently using the most recent version of Corvane.");
    EXPECT_EQ(prompts->shown[0].style, wxOK | wxICON_INFORMATION);
    EXPECT_EQ(LastCheck(), DaysAgo(0));

    // Unreachable: the error, and the date of the last successful check stays.
    SetLastCheck(1);
    // The first check stored today's date, so it was set back to yesterday just before; otherwise
    // an unchanged date could not be told from one written again.
    service->down = true;
    {
        vnUpdateChecker checker;
        EXPECT_FALSE(checker.Check(vnUpdateChecker::kAskNow | vnUpdateChecker::kReportAll));
        EXPECT_EQ(checker.GetState(), vnUpdateChecker::kNoAnswer);
    }
    ASSERT_EQ(prompts->shown.size(), 2u);
    EXPECT_EQ(prompts->shown[1].caption, "Update Error");
    EXPECT_EQ(prompts->shown[1].style, -1);
    EXPECT_NE(prompts->shown[1].message.Find("<p>Corvane is unable to connect to the internet to check for "
                                             "updates. <br/>Please make sure:<br/><ul>"),
              wxNOT_FOUND);
    EXPECT_EQ(LastCheck(), DaysAgo(1));
}

// The menu command against a service of this machine that never answers,
// sends its reply a byte a second, or answers at once with text that is no
// reply: the window goes on handling its events (a timer keeps firing) and
// the check ends within a few time-outs in one message that says what went
// wrong.
TEST_F(UpdateCheck, ALateOrUnreadableReplyEndsInAMessageWhileTheWindowAnswers)
{
    // Without the scripted transport the request travels over a real connection to the loopback
    // server. From here on the test leaves service alone, since the fixture does not own it.
    HttpTransport::Set(nullptr);
    const std::string upToDate = LoopbackHttpServer::Ok(kUpToDate);
    // The silent case holds its reply for a minute. The trickling one keeps sending, so a limit on
    // silence alone might never be reached: the 29-byte body would take about half a minute at one
    // byte a second. The whole wait has to be bounded as well.
    const struct
    {
        const char* name;
        int replyDelayMs;
        int byteIntervalMs;
        std::string reply;
        const char* says;
    } cases[] = {
        {"silent", 60000, 0, upToDate, "did not answer in time"},
        {"trickling", 0, 1000, upToDate, "did not answer in time"},
        {"unreadable", 0, 0, LoopbackHttpServer::Ok("<html>Service moved</html>"), "cannot read"},
        // The service is there and refuses: no advice about the connection.
        {"error status", 0, 0, "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n",
         "The update service answered with an error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server({c.reply});
        server.SetReplyDelay(c.replyDelayMs);
        server.SetByteInterval(c.byteIntervalMs);
        Config().SetPath("/Updates");
        Config().Write("Service", wxString::Format("http://127.0.0.1:%u", server.Port()));
        Config().SetPath("/");
        prompts->shown.clear();

        int ticks = 0;
        wxTimer timer;
        // Timer events are delivered only while events are being dispatched, so the count shows
        // whether the wait kept the window alive.
        timer.Bind(wxEVT_TIMER, [&ticks](wxTimerEvent&) { ++ticks; });
        timer.Start(50);
        // The steady clock is used because a change of the system time must not stretch or shorten
        // the measured wait.
        const auto start = std::chrono::steady_clock::now();
        vnUpdateChecker checker;
        EXPECT_FALSE(checker.Check(vnUpdateChecker::kAskNow | vnUpdateChecker::kReportAll));
        const auto waited = std::chrono::steady_clock::now() - start;
        timer.Stop();

        EXPECT_LT(waited, std::chrono::seconds(3 * vnUpdateChecker::kStallSeconds));
        ASSERT_EQ(server.Requests().size(), 1u);
        // Replies that come at once may end the check before the 50 ms timer fires, so ticks are
        // expected only of the slow cases. Ten of them stand for about half a second of handled
        // events.
        if (c.replyDelayMs != 0 || c.byteIntervalMs != 0) {
            EXPECT_GE(ticks, 10) << "the wait held the window's events";
        }
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].caption, "Update Error");
        EXPECT_NE(prompts->shown[0].message.Find(c.says), wxNOT_FOUND) << prompts->shown[0].message;
    }
}

// The check of the start-up against a slow service of this machine: the
// program's windows stay enabled and go on handling their events while the
// request waits on its worker thread, and the offer comes once the reply is in.
TEST_F(UpdateCheck, TheStartUpCheckNeverDisablesTheWindowsAndOffersTheUpdateLater)
{
    HttpTransport::Set(nullptr);
    // 45 days is past the limit of 30, so the start-up check is due without being forced.
    SetLastCheck(45);
    LoopbackHttpServer server({LoopbackHttpServer::Ok(
        "<vnupdate_result result=\"2\" url=\"https://updates.example.org/files/corvane-2.3.0.run\" "
        "hash=\"0123456789abcdef0123456789abcdef\" size=\"10\"/>")});
    // Long enough for about twelve ticks of the 50 ms timer; five are required below, which leaves
    // room for a busy machine.
    server.SetReplyDelay(600);
    Set("/Updates/Service", wxString::Format("http://127.0.0.1:%u", server.Port()));
    auto* window = new wxFrame(nullptr, wxID_ANY, "main");
    window->Show();
    int ticks = 0;
    int disabledTicks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++ticks;
        if (!window->IsEnabled())
            ++disabledTicks;
    });
    timer.Start(50);
    const vnBackgroundUpdateCheck* check = static_cast<vnApp*>(wxTheApp)->StartUpdateCheck();
    ASSERT_NE(check, nullptr);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3 * vnUpdateChecker::kStallSeconds);
    // The test dispatches the events itself, which both the timer and the end of the check rely
    // on. The short sleep keeps the loop from spinning, and the deadline ends it if the check
    // never finishes.
    while (!check->IsFinished() && std::chrono::steady_clock::now() < give_up) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    // Stopped before the window is destroyed, because the timer's handler reads the window.
    timer.Stop();
    window->Destroy();
    EXPECT_TRUE(check->IsFinished());
    EXPECT_EQ(disabledTicks, 0) << "the start-up check disabled the windows while it waited";
    EXPECT_GE(ticks, 5) << "the windows' events waited for the start-up check";
    ASSERT_EQ(server.Requests().size(), 1u);
    // The offer, answered No: nothing is downloaded.
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].caption, "Update Available");
    // The date records that the service answered; declining the offer does not hold it back.
    EXPECT_EQ(LastCheck(), DaysAgo(0));
}

TEST_F(UpdateCheck, AnUnreachableServiceAtStartUpShowsNothingAndKeepsTheDate)
{
    SetLastCheck(45);
    service->down = true;
    vnUpdateChecker checker;
    EXPECT_FALSE(checker.Check(vnUpdateChecker::kReportUpdate));
    EXPECT_EQ(service->asked.size(), 1u);
    EXPECT_TRUE(prompts->shown.empty());
    // Keeping the old date leaves the check due, so the next start asks again instead of waiting
    // another 30 days.
    EXPECT_EQ(LastCheck(), DaysAgo(45));
}

TEST_F(UpdateCheck, AMajorUpgradeIsAnnouncedAndNothingDownloaded)
{
    service->reply = "<vnupdate_result result=\"5\" url=\"https://updates.example.org/x.run\" hash=\"00\"/>";
    vnUpdateChecker checker;
    // A fresh configuration holds no date, so the check is due without kAskNow.
    EXPECT_FALSE(checker.Check(vnUpdateChecker::kReportUpdate));
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].caption, "Update Available");
    EXPECT_EQ(prompts->shown[0].style, -1);
    // The link leads to the site itself, not to the file named in the reply.
    EXPECT_EQ(prompts->shown[0].message,
              "<p>There is a new major upgrade of Corvane available.</p><p>Please visit <a "
              "href=\"https://updates.example.org\">updates.example.org</a> for details on pricing.</p>");
    // Without an accepted update Run returns false before any transfer: the request count stays at
    // the one made by Check.
    EXPECT_FALSE(checker.Run(nullptr));
    EXPECT_EQ(service->asked.size(), 1u);
    EXPECT_TRUE(NewDownloadFolders().empty());
}

TEST_F(UpdateCheck, RepliesWithoutAUsableResultOfferNothing)
{
    // An offer needs well-formed XML, a numeric result, an https address, a hash and a size that
    // is a plain number, not negative and without a unit. A reply that falls short is dropped as a
    // whole.
    const char* replies[] = {
        "not XML at all",
        "<vnupdate_result result=\"2\" url=\"https://updates.example.org/x.run\" hash=\"ab\"",
        "<vnupdate_result url=\"https://updates.example.org/x.run\" hash=\"ab\" size=\"3\"/>",
        "<vnupdate_result result=\"two\"/>",
        "<vnupdate_result result=\"2\" url=\"https://updates.example.org/x.run\" hash=\"ab\" size=\"12kB\"/>",
        "<vnupdate_result result=\"2\" url=\"https://updates.example.org/x.run\" hash=\"ab\" size=\"-3\"/>",
        "<vnupdate_result result=\"2\" url=\"https://updates.example.org/x.run\" size=\"3\"/>",
        "<vnupdate_result result=\"2\" url=\"http://updates.example.org/x.run\" hash=\"ab\" size=\"3\"/>",
        "<other result=\"2\"/>",
        "",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        service->reply = reply;
        service->asked.clear();
        vnUpdateChecker checker;
        EXPECT_FALSE(checker.Check(vnUpdateChecker::kReportUpdate | vnUpdateChecker::kAskNow));
        // An unusable reply puts the state back to kNotAsked, unlike an unreachable service, which
        // leaves kNoAnswer. That is why the second Check on the same object sends another request.
        EXPECT_EQ(checker.GetState(), vnUpdateChecker::kNotAsked);
        // The checker may ask again.
        checker.Check(vnUpdateChecker::kAskNow);
        EXPECT_EQ(service->asked.size(), 2u);
    }
    // kReportUpdate alone announces updates and stays quiet about failures; kReportAll would be
    // needed to show them.
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(UpdateCheck, TheReplysAttributesAreTaken)
{
    vnUpdateChecker checker;
    // Fed in directly, without a request. The result on the note element must be ignored, the
    // right element must be found below the root, and the unknown attribute must do no harm. The
    // size is 2^32, one more than 32 bits can hold.
    checker.ReadReply("<?xml version=\"1.0\"?><reply><note result=\"1\"/><vnupdate_result result=\"2\" "
                      "url=\"https://updates.example.org/a/setup.run\" hash=\"0123abcd\" size=\"4294967296\" "
                      "extra=\"x\"/></reply>");
    EXPECT_EQ(checker.GetState(), vnUpdateChecker::kUpdateAvailable);
    EXPECT_EQ(checker.GetUrl(), "https://updates.example.org/a/setup.run");
    EXPECT_EQ(checker.GetHash(), "0123abcd");
    EXPECT_EQ(checker.GetSize(), 4294967296LL);
    // A second reply to the same checker must clear the address and size of the first, or an old
    // offer would survive in a checker that is up to date.
    checker.ReadReply("<vnupdate_result result=\"1\"/>");
    EXPECT_EQ(checker.GetState(), vnUpdateChecker::kUpToDate);
    EXPECT_EQ(checker.GetUrl(), "");
    EXPECT_EQ(checker.GetSize(), 0);
}

TEST_F(UpdateCheck, AnAcceptedUpdateIsKeptVerifiedInAPrivateFolderAndNotRun)
{
    const std::string bytes = Bytes(5500);
    // The first argument is the content served, the second the content the announced digest
    // belongs to. Equal arguments make the verification succeed.
    service->OfferUpdate(bytes, bytes);
    prompts->answers = {wxYES};
    vnUpdateChecker checker;
    ASSERT_TRUE(checker.Check(vnUpdateChecker::kReportUpdate));
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].caption, "Update Available");
    EXPECT_EQ(prompts->shown[0].message,
              "There is a new update of Corvane available.  Would you like to download it now?");
    EXPECT_EQ(prompts->shown[0].style, wxYES_NO | wxICON_QUESTION);

    // Uses the address and hash that Check has just read, so it has to run on the same checker and
    // after the question was answered with Yes.
    EXPECT_TRUE(checker.Run(nullptr));
    ASSERT_EQ(service->asked.size(), 2u);
    EXPECT_EQ(service->asked[1], ScriptedUpdateService::kFileUrl);
    // The progress dialog showed the time gone and the time left.
    EXPECT_EQ(service->progressTitle, "Corvane Update");
    const auto& labels = service->progressLabels;
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Downloading update file"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Elapsed time:"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Remaining time:"), labels.end());

    const std::vector<fs::path> made = NewDownloadFolders();
    ASSERT_EQ(made.size(), 1u);
    const fs::path file = made[0] / "corvane-2.3.0.run";
    EXPECT_EQ(FileBytes(file), bytes);
    // The mask leaves the nine ordinary permission bits. The folder is open to its owner alone,
    // and the file may be read and written by the owner but not executed, by anyone.
    EXPECT_EQ(fs::status(made[0]).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The user is told where it lies.
    ASSERT_EQ(prompts->shown.size(), 2u);
    EXPECT_EQ(prompts->shown[1].caption, "Corvane Update");
    EXPECT_NE(prompts->shown[1].message.Find(wxString::FromUTF8(file.string())), wxNOT_FOUND);
    EXPECT_EQ(prompts->shown[1].style, wxOK | wxICON_INFORMATION);
}

TEST_F(UpdateCheck, ADownloadThatIsCancelledOrCorruptLeavesNothing)
{
    const std::string bytes = Bytes(8000);
    {
        SCOPED_TRACE("cancelled at 3000 bytes");
        service->OfferUpdate(bytes, bytes);
        // Stops the transfer after 3000 of 8000 bytes, so a partial file is at stake; both it and
        // its folder have to be gone afterwards.
        service->cancelAfter = 3000;
        prompts->answers = {wxYES};
        vnUpdateChecker checker;
        ASSERT_TRUE(checker.Check(vnUpdateChecker::kReportUpdate));
        EXPECT_FALSE(checker.Run(nullptr));
        EXPECT_EQ(service->asked.size(), 2u);
        EXPECT_TRUE(NewDownloadFolders().empty());
        EXPECT_EQ(prompts->shown.size(), 1u); // the question only
    }
    {
        SCOPED_TRACE("digest differs");
        service->OfferUpdate(bytes, "other bytes");
        // Zero switches the cancellation off again, so the file arrives whole and it is the digest
        // that rejects it.
        service->cancelAfter = 0;
        prompts->shown.clear();
        prompts->answers = {wxYES};
        vnUpdateChecker checker;
        // The check in the first block stored today's date, so the later ones must be forced with
        // kAskNow.
        ASSERT_TRUE(checker.Check(vnUpdateChecker::kReportUpdate | vnUpdateChecker::kAskNow));
        EXPECT_FALSE(checker.Run(nullptr));
        EXPECT_TRUE(NewDownloadFolders().empty());
        ASSERT_EQ(prompts->shown.size(), 2u);
        EXPECT_EQ(prompts->shown[1].caption, "Update Error");
        EXPECT_EQ(prompts->shown[1].message,
                  "The update file is corrupted.  Please try downloading the file again.  "
                  "If this problem persists contact updates.example.org.");
        EXPECT_EQ(prompts->shown[1].style, wxOK | wxICON_ERROR);
    }
    {
        SCOPED_TRACE("declined");
        service->asked.clear();
        prompts->answers = {wxNO};
        vnUpdateChecker checker;
        // The offer of the previous block still stands in the service, so the question is asked
        // again. Answered No, Check returns false and the file is never requested.
        EXPECT_FALSE(checker.Check(vnUpdateChecker::kReportUpdate | vnUpdateChecker::kAskNow));
        EXPECT_EQ(service->asked.size(), 1u);
    }
}
