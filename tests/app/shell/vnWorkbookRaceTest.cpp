// Three people save one shared workbook at the same moment, each in a
// process of the program of their own (WorkbookRaceWriter.cpp): whatever
// order the saves take, every change a window says it saved is in the file,
// a window that did not save still shows its change as unsaved, and the
// figures nobody changed stay as they were.

#include "support/WxTestEnvironment.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

extern char** environ;

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

namespace fs = std::filesystem;

constexpr int kWriters = 3;
// Every wait of the test is bounded: a writer that hangs fails the test.
constexpr std::chrono::seconds kLongestWait{60};

std::map<std::string, std::string> Entries(const std::string& path)
{
    std::map<std::string, std::string> entries;
    wxFFileInputStream file(wxString::FromUTF8(path));
    wxZipInputStream zip(file);
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        std::string bytes;
        char chunk[4096];
        while (zip.Read(chunk, sizeof chunk).LastRead() > 0)
            bytes.append(chunk, zip.LastRead());
        entries[entry->GetName().utf8_string()] = bytes;
    }
    return entries;
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

pid_t Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// The writer's exit code; -1 when it had to be stopped.
int WaitForExit(pid_t pid)
{
    const auto until = std::chrono::steady_clock::now() + kLongestWait;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the writer has ended; it is left to be waited for.
bool HasEnded(pid_t pid)
{
    siginfo_t info = {};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// Waits until each writer's file is there; false when one ended without it.
bool WaitForFiles(const std::vector<fs::path>& files, const std::vector<pid_t>& writers)
{
    const auto until = std::chrono::steady_clock::now() + kLongestWait;
    for (std::size_t w = 0; w < files.size(); ++w) {
        while (!fs::exists(files[w])) {
            if (HasEnded(writers[w]) && !fs::exists(files[w]))
                return false;
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    return true;
}

} // namespace

TEST(WorkbookRace, ThreeWritersAtOnceLoseNothingAndEverySavedChangeIsInTheFile)
{
    const std::string writerProgram = CORVANE_RACE_WRITER;
    TempFolder folder;
    // Each round: the entry each writer changes, how it saves, and how it
    // answers when asked whether to merge another program's save.
    struct Writer
    {
        const char* entry;
        const char* route;
        const char* answer;
    };
    struct Round
    {
        const char* name;
        Writer writers[kWriters];
    };
    const Round rounds[] = {
        {"different figures, Save Workbook",
         {{"lesson1.cvn", "workbook", "merge"},
          {"lesson2.cvn", "workbook", "merge"},
          {"lesson3.cvn", "workbook", "merge"}}},
        {"different figures, each its own save",
         {{"lesson1.cvn", "figure", "merge"},
          {"lesson2.cvn", "figure", "merge"},
          {"lesson3.cvn", "figure", "merge"}}},
        {"different figures, both ways",
         {{"lesson1.cvn", "figure", "merge"},
          {"lesson2.cvn", "workbook", "merge"},
          {"lesson3.cvn", "figure", "merge"}}},
        {"the same figure",
         {{"lesson2.cvn", "workbook", "merge"},
          {"lesson2.cvn", "figure", "merge"},
          {"lesson2.cvn", "workbook", "merge"}}},
        {"two on one figure, one on another",
         {{"lesson1.cvn", "figure", "merge"},
          {"lesson1.cvn", "figure", "merge"},
          {"lesson3.cvn", "workbook", "merge"}}},
        {"the question cancelled by one",
         {{"lesson1.cvn", "workbook", "merge"},
          {"lesson2.cvn", "workbook", "cancel"},
          {"lesson3.cvn", "figure", "merge"}}},
        {"the question cancelled by all",
         {{"lesson1.cvn", "figure", "cancel"},
          {"lesson2.cvn", "workbook", "cancel"},
          {"lesson1.cvn", "figure", "cancel"}}},
        {"different figures again",
         {{"lesson3.cvn", "workbook", "merge"},
          {"lesson1.cvn", "workbook", "merge"},
          {"lesson2.cvn", "figure", "merge"}}},
    };
    const int roundCount = static_cast<int>(std::size(rounds));

    // The workbooks, one per round.
    std::vector<std::string> make = {writerProgram, "make"};
    for (int r = 0; r < roundCount; ++r)
        make.push_back(folder / ("term" + std::to_string(r) + ".cvnw"));
    ASSERT_EQ(WaitForExit(Spawn(make)), 0);
    std::vector<std::map<std::string, std::string>> before;
    for (int r = 0; r < roundCount; ++r) {
        before.push_back(Entries(folder / ("term" + std::to_string(r) + ".cvnw")));
        ASSERT_EQ(before.back().size(), 3u);
    }

    // Each writer's plan: its part of every round.
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        std::ostringstream plan;
        for (int r = 0; r < roundCount; ++r)
            plan << r << " " << (folder / ("term" + std::to_string(r) + ".cvnw")) << " "
                 << rounds[r].writers[w].entry << " " << (10 * r + w + 1) << " " << rounds[r].writers[w].route
                 << " " << rounds[r].writers[w].answer << "\n";
        const fs::path planFile = folder.Path() / ("plan-" + std::to_string(w));
        std::ofstream(planFile) << plan.str();
        const pid_t pid =
            Spawn({writerProgram, "race", planFile.string(), folder.Path().string(), std::to_string(w)});
        ASSERT_GT(pid, 0);
        writers.push_back(pid);
    }

    for (int r = 0; r < roundCount; ++r) {
        SCOPED_TRACE(rounds[r].name);
        const std::string round = std::to_string(r);
        std::vector<fs::path> ready, results;
        for (int w = 0; w < kWriters; ++w) {
            ready.push_back(folder.Path() / ("ready-" + round + "-" + std::to_string(w)));
            results.push_back(folder.Path() / ("result-" + round + "-" + std::to_string(w)));
        }
        // All three have their change made; they save at once.
        ASSERT_TRUE(WaitForFiles(ready, writers)) << "a writer did not get ready";
        std::ofstream(folder.Path() / ("start-" + round)).close();
        ASSERT_TRUE(WaitForFiles(results, writers)) << "a writer did not finish its save";

        const std::map<std::string, std::string> after = Entries(folder / ("term" + round + ".cvnw"));
        std::map<std::string, bool> changed;
        for (int w = 0; w < kWriters; ++w) {
            SCOPED_TRACE("writer " + std::to_string(w));
            const std::string result = Read(results[w]);
            const std::size_t head = result.find('\n');
            ASSERT_NE(head, std::string::npos);
            int saved = -1, modified = -1, asked = -1;
            std::string word;
            std::istringstream(result.substr(0, head)) >> word >> saved >> word >> modified >> word >> asked;
            const std::string bytes = result.substr(head + 1);
            bool inFile = false;
            for (const auto& [name, stored] : after)
                inFile = inFile || stored == bytes;
            changed[rounds[r].writers[w].entry] = true;
            if (saved == 1) {
                EXPECT_TRUE(inFile) << "the window saved its change, but the file does not hold it";
                EXPECT_EQ(modified, 0);
            } else {
                EXPECT_EQ(saved, 0);
                EXPECT_EQ(modified, 1) << "the window did not save, but shows its change as saved";
                EXPECT_GE(asked, 1) << "a save failed without a question";
            }
        }
        // The figures nobody changed are as they were.
        for (const auto& [name, stored] : before[r])
            if (!changed[name]) {
                ASSERT_EQ(after.count(name), 1u) << name;
                EXPECT_TRUE(after.at(name) == stored) << name;
            }
        // Nothing is left beside the workbook but the results of the test.
        for (const auto& file : fs::directory_iterator(folder.Path()))
            EXPECT_NE(file.path().filename().string()[0], '.') << file.path();
    }
    for (pid_t writer : writers)
        EXPECT_EQ(WaitForExit(writer), 0);
}
