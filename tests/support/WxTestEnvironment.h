#pragma once
// Starts the window toolkit once for a test program (run it under xvfb-run)
// with an application object of class App. HOME and XDG_CONFIG_HOME point at a
// fresh temporary folder for the whole run, so nothing a test does can reach
// the real user's configuration. Register it once per test program:
//   static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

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

template <class App> class WxTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_home = new TempFolder;
        setenv("HOME", m_home->Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home->Path() / ".config").c_str(), 1);
        wxApp::SetInstance(new App);
        static char name[] = "corvane-tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        m_started = wxEntryStart(argc, argv);
        if (!m_started) {
            // A failed global set-up would show every test as skipped, which
            // CTest counts as passing: end the program as a failure instead.
            std::fprintf(stderr, "the toolkit did not start (is there a display?)\n");
            std::fflush(stderr);
            std::_Exit(1);
        }
        delete wxLog::SetActiveTarget(new wxLogStderr);
        // A toolkit assertion would open a modal dialog; make it a failure.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg) {
            ADD_FAILURE() << "wx assertion " << cond << " in " << func << " (" << file << ":" << line
                          << "): " << msg;
        });
        wxInitAllImageHandlers();
    }
    void TearDown() override
    {
        if (m_started)
            wxEntryCleanup();
        delete m_home;
    }

private:
    TempFolder* m_home = nullptr;
    bool m_started = false;
};
