#pragma once
// Galleries for the repository tests, written by scripts/make-gallery.py into
// a private temporary folder, and a prompts object that records every message.

#include "support/TestPrompts.h"
#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Records messages; answers questions from a script (No when it runs out).
class RecordingPrompts : public TestPrompts
{
public:
    struct Shown
    {
        wxString caption;
        wxString message;
    };
    RecordingPrompts()
    {
        questionsOnly = true;
        questionAnswer = wxNO;
    }

    std::vector<wxString> Messages() const
    {
        std::vector<wxString> texts;
        for (const Shown& s : shown)
            texts.push_back(s.message);
        return texts;
    }

    std::vector<Shown> shown;

protected:
    void OnMessage(const Box& box) override { shown.push_back({box.caption, box.text}); }
};

// Another connection holding the gallery exclusively, as a second program
// writing to it does.
class ExclusiveLock
{
public:
    explicit ExclusiveLock(const std::string& path)
    {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        held = sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                            nullptr) == SQLITE_OK;
    }
    ~ExclusiveLock() { Release(); }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    void Release()
    {
        if (db != nullptr) {
            sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        db = nullptr;
    }
    bool held = false;

private:
    sqlite3* db = nullptr;
};

// Installs recording prompts for the test's lifetime.
using PromptsScope = TestPromptsScope<RecordingPrompts>;

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the gallery script: OUTPUT plus the arguments given; the contents, when
// given, is written beside the output first. True when the script succeeded.
inline bool MakeGallery(const TempFolder& folder, const std::string& name, const std::string& contents,
                        const std::string& arguments = "")
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    if (source == nullptr)
        return false;
    std::string command =
        "python3 '" + std::string(source) + "/scripts/make-gallery.py' '" + (folder / name) + "'";
    if (!contents.empty()) {
        std::ofstream(folder / (name + ".json")) << contents;
        command += " --contents '" + (folder / (name + ".json")) + "'";
    }
    command += " " + arguments;
    return std::system(command.c_str()) == 0;
}
