#pragma once
// Running the tools a person reads exported files with (Ghostscript,
// rsvg-convert, xmllint, ImageMagick's identify): found on the PATH, run
// without a shell, their output and messages kept in a file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tools {

// Whether the program is an executable file in a folder of the PATH.
inline bool Available(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Runs the program with the arguments, its standard output and error in the
// file `log`; its exit status, -1 when it cannot run.
inline int Run(const std::string& program, std::vector<std::string> args, const std::string& log)
{
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A folder of its own under the system's temporary folder, removed with
// everything in it.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-tool-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program and answers its output and messages; `status` receives
// the exit status.
inline std::string Output(const std::string& program, const std::vector<std::string>& args,
                          const std::string& log, int* status = nullptr)
{
    const int result = Run(program, args, log);
    if (status)
        *status = result;
    return ReadAll(log);
}

// The permission bits of a file, -1 when it does not exist.
inline int ModeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

} // namespace tools

// Skips the test, saying which tool is missing, when the program is not
// installed (scripts/setup.sh installs them all).
#define REQUIRE_TOOL(program)                                                                                \
    do {                                                                                                     \
        if (!tools::Available(program))                                                                      \
            GTEST_SKIP() << "the tool '" << (program)                                                        \
                         << "' is not installed (scripts/setup.sh installs it)";                             \
    } while (false)
