#pragma once
// Starts the window toolkit once for a test program (run it under xvfb-run)
// with an application object of class App. HOME and XDG_CONFIG_HOME point at a
// fresh temporary folder for the whole run, so nothing a test does can reach
// the real user's configuration. Register it in each test file that needs it;
// only the first registered in a program starts the toolkit:
//   static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);
//
// No test waits on a modal window: a modal dialog or message box that opens
// that no alive ExpectModalWindows accepts fails the test at once, naming the
// window, and is answered Cancel without being shown. Tests answer the
// program's questions through the scripted prompts (support/TestPrompts.h).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "wxext/vnModalWindows.h"

// A fresh private folder under the system's temporary folder, removed with
// its contents when the object goes.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Set while one environment has the toolkit running: a test program whose
// files each register an environment starts the toolkit only once.
inline bool g_wxTestEnvironmentActive = false;

// Held by a test that opens a real modal window on purpose and ends it itself
// (from a timer or a call queued before): while one is alive, the modal
// windows it accepts open (all of them, or those its function accepts; the
// function may work a window before it shows). Scopes nest: a window any
// alive scope accepts opens.
class ExpectModalWindows
{
public:
    explicit ExpectModalWindows(std::function<bool(wxDialog&)> accepts = {})
        : m_accepts(std::move(accepts)), m_previous(Newest())
    {
        Newest() = this;
    }
    ~ExpectModalWindows() { Newest() = m_previous; }
    ExpectModalWindows(const ExpectModalWindows&) = delete;
    ExpectModalWindows& operator=(const ExpectModalWindows&) = delete;

    // Whether an alive scope accepts the window.
    static bool Accept(wxDialog& dialog)
    {
        for (const ExpectModalWindows* scope = Newest(); scope; scope = scope->m_previous)
            if (!scope->m_accepts || scope->m_accepts(dialog))
                return true;
        return false;
    }

private:
    static ExpectModalWindows*& Newest()
    {
        static ExpectModalWindows* newest = nullptr;
        return newest;
    }

    std::function<bool(wxDialog&)> m_accepts;
    ExpectModalWindows* m_previous;
};

// Fails the running test when a modal window opens that no
// ExpectModalWindows accepts, and answers it Cancel unshown.
class UnexpectedModalWindows : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        if (dialog && ExpectModalWindows::Accept(*dialog))
            return wxID_NONE;
        wxString text;
        if (const auto* box = dynamic_cast<const wxMessageDialogBase*>(dialog))
            text = box->GetMessage();
        ADD_FAILURE() << "a modal window opened that the test did not expect (it would wait for a person): \""
                      << (dialog ? dialog->GetTitle() : wxString()).utf8_string() << "\" "
                      << text.utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

template <class App> class WxTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (g_wxTestEnvironmentActive)
            return;
        g_wxTestEnvironmentActive = true;
        m_owner = true;
        m_home = new TempFolder;
        setenv("HOME", m_home->Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home->Path() / ".config").c_str(), 1);
        // Log to stderr from the start: the toolkit's own log target would keep
        // the reason of a failed start in a buffer that is never shown.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxApp::SetInstance(new App);
        static char name[] = "corvane-tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        m_started = wxEntryStart(argc, argv);
        if (!m_started) {
            // A failed global set-up would show every test as skipped, which
            // CTest counts as passing: end the program as a failure instead,
            // after a few fresh attempts in case the display was only busy.
            std::fprintf(stderr, "the toolkit did not start (is there a display?)\n");
            std::fflush(stderr);
            delete m_home;
            m_home = nullptr;
            RestartThisProgram();
            std::_Exit(1);
        }
        // A toolkit assertion would open a modal dialog; make it a failure.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg) {
            ADD_FAILURE() << "wx assertion " << cond << " in " << func << " (" << file << ":" << line
                          << "): " << msg;
        });
        wxInitAllImageHandlers();
        // The program's own watch of modal windows first: it must never see
        // a dialog that the hook registered after it answers unshown.
        vnModalWindows::Watch();
        m_unexpectedModal.Register();
    }
    void TearDown() override
    {
        if (!m_owner)
            return;
        m_unexpectedModal.Unregister();
        if (m_started)
            wxEntryCleanup();
        delete m_home;
        m_home = nullptr;
        m_owner = false;
        g_wxTestEnvironmentActive = false;
    }

private:
    // Runs this test program again with its own arguments, at most
    // kStartAttempts times in all; returns only when no attempt is left or the
    // program cannot be run again.
    static void RestartThisProgram()
    {
        constexpr int kStartAttempts = 3;
        const char* previous = std::getenv("CORVANE_TEST_START_ATTEMPT");
        const int attempt = previous ? std::atoi(previous) + 1 : 2;
        if (attempt > kStartAttempts)
            return;
        std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = all.find('\0', start);
            args.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
            start = end == std::string::npos ? all.size() : end + 1;
        }
        if (args.empty())
            return;
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        setenv("CORVANE_TEST_START_ATTEMPT", std::to_string(attempt).c_str(), 1);
        std::fprintf(stderr, "starting again (attempt %d of %d)\n", attempt, kStartAttempts);
        std::fflush(stderr);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        execv("/proc/self/exe", argv.data());
    }

    TempFolder* m_home = nullptr;
    UnexpectedModalWindows m_unexpectedModal;
    bool m_started = false;
    bool m_owner = false;
};
