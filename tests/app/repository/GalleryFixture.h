#pragma once
// Galleries for the repository tests, written by scripts/make-gallery.py into
// a private temporary folder, and a prompts object that records every message.

#include "support/WxTestEnvironment.h"
#include "wxext/vnPrompts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/msgdlg.h>

// Records messages; answers questions from a script (No when it runs out).
class RecordingPrompts : public vnPrompts
{
public:
    struct Shown
    {
        wxString caption;
        wxString message;
    };
    int Message(const wxString& message, const wxString& caption, long style, wxWindow*) override
    {
        shown.push_back({caption, message});
        if ((style & wxYES_NO) == 0)
            return wxOK;
        if (answers.empty())
            return wxNO;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    int CustomDialog(const wxString& title, const wxString& message, const wxString&, const wxString&, bool,
                     bool, wxWindow*) override
    {
        shown.push_back({title, message});
        if (customAnswers.empty())
            return 5431;
        const int answer = customAnswers.front();
        customAnswers.pop_front();
        return answer;
    }

    std::vector<wxString> Messages() const
    {
        std::vector<wxString> texts;
        for (const Shown& s : shown)
            texts.push_back(s.message);
        return texts;
    }

    std::vector<Shown> shown;
    std::deque<int> answers;
    std::deque<int> customAnswers;
};

// Installs recording prompts for the test's lifetime.
class PromptsScope
{
public:
    PromptsScope()
    {
        auto prompts = std::make_unique<RecordingPrompts>();
        recorded = prompts.get();
        previous = vnPrompts::Set(std::move(prompts));
    }
    ~PromptsScope() { vnPrompts::Set(std::move(previous)); }
    RecordingPrompts* operator->() const { return recorded; }
    RecordingPrompts& operator*() const { return *recorded; }

private:
    RecordingPrompts* recorded = nullptr;
    std::unique_ptr<vnPrompts> previous;
};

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
