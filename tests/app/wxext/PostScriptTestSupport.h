#pragma once
// Shared by the PostScript surface tests: a surface writing to a temporary
// file, the text written after the document's set-up, and ghostscript runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/cmndata.h>

#include "support/WxTestEnvironment.h"
#include "wxext/wxPostScriptDCEx.h"

extern char** environ;

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The folder of the hand-made font metrics.
inline wxString FixtureMetricsFolder()
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    return wxString(source ? source : ".") + "/tests/app/wxext/afm";
}

// A surface writing to a file of its own, its document started.
struct EpsSurface
{
    explicit EpsSurface(bool colour = true, const wxString& title = "test")
    {
        wxPrintData data;
        data.SetFilename(path);
        data.SetColour(colour);
        data.SetPaperId(wxPAPER_A4);
        dc = std::make_unique<wxPostScriptDCEx>(data);
        started = dc->StartDoc(title);
    }

    // The whole file, the document ended.
    std::string Text()
    {
        dc->EndDoc();
        return ReadWholeFile(path);
    }

    // What the drawing calls wrote: the text after the document's set-up.
    std::string Body()
    {
        const std::string all = Text();
        const std::string end = "/sh {rndmvto show} bdef\n\n";
        const std::size_t at = all.find(end);
        return at == std::string::npos ? std::string() : all.substr(at + end.size());
    }

    TempFolder folder;
    std::string path = folder / "out.eps";
    std::unique_ptr<wxPostScriptDCEx> dc;
    bool started = false;
};

// Runs ghostscript with the arguments; its exit status, -1 when it cannot run.
inline int RunGhostscript(std::vector<std::string> args, const std::string& log)
{
    args.insert(args.begin(), {"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE"});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "gs", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Ghostscript reads the file to its end without an error; its messages go to
// `messages`.
inline bool GhostscriptReads(const std::string& eps, std::string& messages)
{
    const std::string log = eps + ".log";
    const int status = RunGhostscript({"-sDEVICE=nullpage", eps}, log);
    messages = ReadWholeFile(log);
    return status == 0 && messages.find("Error") == std::string::npos;
}

// Renders the EPS file on an A4 page at 72 dots per inch, one pixel a point.
inline bool RenderWithGhostscript(const std::string& eps, const std::string& png)
{
    return RunGhostscript(
               {"-sDEVICE=png16m", "-r72", "-sPAPERSIZE=a4", "-dFIXEDMEDIA", "-sOutputFile=" + png, eps},
               png + ".log") == 0;
}
