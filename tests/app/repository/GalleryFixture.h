#pragma once
// Galleries for the repository tests, written by scripts/make-gallery.py into
// a private temporary folder, and a prompts object that records every message.

#include "support/TestPrompts.h"
#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>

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
