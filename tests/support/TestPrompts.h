#pragma once
// Prompts for tests, so that no modal window ever opens. Every message box is
// kept and answered from a script; a dialog of the program is worked by the
// test's function, then OK is pressed the way a person would (the dialog's
// Validate decides) or the scripted answer is given; file choosers, text
// entries and choices take the next of their scripted values and cancel once
// none is left.
//
// Fixtures whose tests read what was asked in a shape of their own derive
// from it and keep those records in OnMessage.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <wx/cmndata.h>
#include <wx/defs.h>
#include <wx/dialog.h>

#include "wxext/vnPrompts.h"

class TestPrompts : public vnPrompts
{
public:
    // A message box (or the program's two-button box) as it was asked.
    struct Box
    {
        wxString text, caption;
        long style = 0;
        wxWindow* parent = nullptr;
    };
    // Works a shown dialog and answers for it.
    using Step = std::function<int(wxDialog&)>;

    // The answer of the two-button box's second button.
    static constexpr int kSecondButton = 5431;

    // --- Message boxes ---------------------------------------------------
    // Kept, then answered by the next scripted answer; once none is left, a
    // question (wxYES_NO) gets questionAnswer when set, any box messageAnswer.
    // With questionsOnly, other boxes never take a scripted answer.
    int Message(const wxString& text, const wxString& caption, long style, wxWindow* parent) override
    {
        Keep({text, caption, style, parent});
        const bool question = (style & wxYES_NO) != 0;
        if (!answers.empty() && (question || !questionsOnly))
            return Next(answers);
        if (question && questionAnswer)
            return *questionAnswer;
        return messageAnswer;
    }
    // Kept like a message box with the title as its caption; answered by the
    // next of customAnswers, the second button once none is left.
    int CustomDialog(const wxString& title, const wxString& text, const wxString&, const wxString&, bool, bool,
                     wxWindow* parent) override
    {
        Keep({text, title, 0, parent});
        return customAnswers.empty() ? kSecondButton : Next(customAnswers);
    }
    // The update check's HTML boxes, caption and body; answered OK.
    int HtmlMessage(const wxString& html, const wxString& caption, wxWindow*) override
    {
        htmlMessages.emplace_back(caption, html);
        return wxOK;
    }

    // The text of the last message box, empty when none was asked.
    wxString LastMessage() const { return boxes.empty() ? wxString() : boxes.back().text; }

    std::vector<Box> boxes;
    std::deque<int> answers;
    bool questionsOnly = false;
    int messageAnswer = wxOK;
    std::optional<int> questionAnswer;
    std::deque<int> customAnswers;
    std::vector<std::pair<wxString, wxString>> htmlMessages;

    // --- Dialogs of the program ------------------------------------------
    // The next step works the dialog and answers; without one the script
    // works it, then an OK answer presses OK (with validateOnOk the dialog's
    // Validate decides, as for a person) and any other answer is given.
    int ShowDialog(wxDialog& dialog) override
    {
        ++dialogsShown;
        if (!steps.empty())
            return Next(steps)(dialog);
        if (script)
            script(dialog);
        if (answer != wxID_OK || !validateOnOk)
            return answer;
        return dialog.Validate() ? wxID_OK : wxID_CANCEL;
    }

    int dialogsShown = 0;
    std::deque<Step> steps;
    std::function<void(wxDialog&)> script;
    int answer = wxID_OK;
    bool validateOnOk = true;

    // --- Printing --------------------------------------------------------
    // Keeps the print settings asked with and answers printResult.
    PrintResult Print(wxPrintout&, wxPrintDialogData& data, wxWindow*) override
    {
        printed.push_back(data.GetPrintData());
        return printResult;
    }

    std::vector<wxPrintData> printed;
    PrintResult printResult = kPrintCancelled;

    // --- File and folder choosers ----------------------------------------
    // Keeps the wildcard.
    wxString OpenFile(const wxString&, const wxString&, const wxString& wildcard, int*, wxWindow*) override
    {
        openWildcards.push_back(wildcard);
        return NextOrEmpty(openPaths);
    }
    // Keeps the title (also among the captions), the folder and the wildcard.
    wxString SaveFile(const wxString& title, const wxString& folder, const wxString&, const wxString& wildcard,
                      wxWindow*) override
    {
        saveTitles.push_back(title);
        captions.push_back(title);
        saveFolders.push_back(folder);
        saveWildcards.push_back(wildcard);
        return NextOrEmpty(savePaths);
    }
    wxArrayString OpenFiles(const wxString& title, const wxString&, wxWindow*) override
    {
        captions.push_back(title);
        return fileLists.empty() ? wxArrayString() : Next(fileLists);
    }
    wxString ChooseDirectory(const wxString&, const wxString& folder, wxWindow*) override
    {
        directoryStarts.push_back(folder);
        return NextOrEmpty(directories);
    }
    wxString OpenFileFiltered(const wxString&, const wxString&, const wxString&, const wxString&, int,
                              wxWindow*) override
    {
        return wxString();
    }

    std::deque<wxString> openPaths;
    std::vector<wxString> openWildcards;
    std::deque<wxString> savePaths;
    std::vector<wxString> saveTitles;
    std::vector<wxString> saveFolders;
    std::vector<wxString> saveWildcards;
    std::deque<wxArrayString> fileLists;
    std::deque<wxString> directories;
    std::vector<wxString> directoryStarts;

    // --- Text entries and choices ----------------------------------------
    // Every caption asked is kept and every list offered; choices are
    // answered by the entries' texts.
    bool TextEntry(const wxString&, const wxString& caption, wxString* text, wxWindow*) override
    {
        return NextText(caption, text);
    }
    bool TextEntryWithValue(const wxString&, const wxString& caption, const wxString&, wxString* text,
                            wxWindow*) override
    {
        return NextText(caption, text);
    }
    int SingleChoice(const wxString&, const wxString& caption, const wxArrayString& choices, wxWindow*) override
    {
        captions.push_back(caption);
        offered.push_back(choices);
        if (picks.empty())
            return -1;
        const wxArrayString pick = Next(picks);
        return choices.Index(pick.empty() ? wxString() : pick[0]);
    }
    bool MultipleChoice(const wxString&, const wxString& caption, const wxArrayString& choices,
                        wxArrayInt* selections, wxWindow*) override
    {
        captions.push_back(caption);
        offered.push_back(choices);
        if (picks.empty())
            return false;
        selections->clear();
        for (const wxString& pick : Next(picks))
            if (choices.Index(pick) != wxNOT_FOUND)
                selections->push_back(choices.Index(pick));
        return true;
    }

    int textPrompts = 0;
    std::deque<wxString> texts;
    std::deque<wxArrayString> picks;
    std::vector<wxString> captions;
    std::vector<wxArrayString> offered;

    // --- The colour and page-setup choosers: cancelled ---------------------
    bool ChooseColour(wxColour*, wxWindow*) override { return false; }
    bool ChooseColourData(wxColourData&, wxWindow*) override { return false; }
    int PageSetup(wxPageSetupDialogData&, wxWindow*) override { return wxID_CANCEL; }

protected:
    // Called with every box once it is kept.
    virtual void OnMessage(const Box&) {}

    template <class T> static T Next(std::deque<T>& queue)
    {
        T next = std::move(queue.front());
        queue.pop_front();
        return next;
    }
    static wxString NextOrEmpty(std::deque<wxString>& queue) { return queue.empty() ? wxString() : Next(queue); }

private:
    void Keep(const Box& box)
    {
        boxes.push_back(box);
        OnMessage(box);
    }
    bool NextText(const wxString& caption, wxString* text)
    {
        captions.push_back(caption);
        ++textPrompts;
        if (texts.empty())
            return false;
        *text = Next(texts);
        return true;
    }
};

// Installs prompts of the given kind for a scope and puts the previous ones
// back at its end.
template <class Prompts = TestPrompts> class TestPromptsScope
{
public:
    TestPromptsScope() : TestPromptsScope(std::make_unique<Prompts>()) {}
    explicit TestPromptsScope(std::unique_ptr<Prompts> owned)
        : prompts(owned.get()), m_previous(vnPrompts::Set(std::move(owned)))
    {
    }
    ~TestPromptsScope() { vnPrompts::Set(std::move(m_previous)); }
    TestPromptsScope(const TestPromptsScope&) = delete;
    TestPromptsScope& operator=(const TestPromptsScope&) = delete;

    Prompts* operator->() const { return prompts; }
    Prompts& operator*() const { return *prompts; }

    Prompts* const prompts;

private:
    std::unique_ptr<vnPrompts> m_previous;
};
