#pragma once
// The program's run for tests of the shell as a person sees it (the frame's
// title and status bar, the canvas, opening files): a scripted prompts object
// that records every message, and a configuration file the test may write
// before the start.

#include "shell/FrameTestFixture.h"
#include "doc/vnDoc.h"
#include "view/vnCanvas.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>

class ShellTestFixture : public FrameTestFixture
{
protected:
    // Answers every question with OK and keeps the texts.
    class RecordingPrompts : public vnPrompts
    {
    public:
        int Message(const wxString& message, const wxString&, long style, wxWindow* parent) override
        {
            messages.push_back(message);
            styles.push_back(style);
            parents.push_back(parent);
            if (!answers.empty()) {
                const int answer = answers.front();
                answers.pop_front();
                return answer;
            }
            return wxOK;
        }
        wxString OpenFile(const wxString&, const wxString&, const wxString&, int*, wxWindow*) override
        {
            if (files.empty())
                return wxString();
            const wxString next = files.front();
            files.pop_front();
            return next;
        }

        std::vector<wxString> messages;
        std::vector<long> styles;
        std::vector<wxWindow*> parents;
        std::deque<wxString> files;

        // Text entry, choices and file lists, answered from queues of their
        // own; an empty queue cancels. Choices are answered by the entries'
        // texts; every caption asked and every list offered is kept.
        bool TextEntry(const wxString&, const wxString& caption, wxString* text, wxWindow*) override
        {
            captions.push_back(caption);
            if (texts.empty())
                return false;
            *text = texts.front();
            texts.pop_front();
            return true;
        }
        int SingleChoice(const wxString&, const wxString& caption, const wxArrayString& choices,
                         wxWindow*) override
        {
            captions.push_back(caption);
            offered.push_back(choices);
            if (picks.empty())
                return -1;
            const wxString pick = picks.front().empty() ? wxString() : picks.front()[0];
            picks.pop_front();
            return choices.Index(pick);
        }
        bool MultipleChoice(const wxString&, const wxString& caption, const wxArrayString& choices,
                            wxArrayInt* selections, wxWindow*) override
        {
            captions.push_back(caption);
            offered.push_back(choices);
            if (picks.empty())
                return false;
            selections->clear();
            for (const wxString& pick : picks.front())
                if (choices.Index(pick) != wxNOT_FOUND)
                    selections->push_back(choices.Index(pick));
            picks.pop_front();
            return true;
        }
        wxArrayString OpenFiles(const wxString& title, const wxString&, wxWindow*) override
        {
            captions.push_back(title);
            if (fileLists.empty())
                return wxArrayString();
            const wxArrayString next = fileLists.front();
            fileLists.pop_front();
            return next;
        }
        std::deque<wxString> texts;
        std::deque<wxArrayString> picks;
        std::deque<wxArrayString> fileLists;
        std::vector<wxString> captions;
        std::vector<wxArrayString> offered;
        // Workbooks: the answers to the next questions (wxOK once none is
        // left), and the paths the save-file chooser gives (cancelled once
        // none is left), with the titles it was opened with.
        wxString SaveFile(const wxString& title, const wxString&, const wxString&, const wxString&,
                          wxWindow*) override
        {
            saveTitles.push_back(title);
            captions.push_back(title);
            if (saveFiles.empty())
                return wxString();
            const wxString next = saveFiles.front();
            saveFiles.pop_front();
            return next;
        }
        std::deque<int> answers;
        std::deque<wxString> saveFiles;
        std::vector<wxString> saveTitles;
        // The HTML message boxes of the update check, caption and body.
        int HtmlMessage(const wxString& html, const wxString& caption, wxWindow*) override
        {
            htmlMessages.emplace_back(caption, html);
            return wxOK;
        }
        std::vector<std::pair<wxString, wxString>> htmlMessages;
    };

    void SetUp() override
    {
        FrameTestFixture::SetUp();
        auto owned = std::make_unique<RecordingPrompts>();
        prompts = owned.get();
        vnPrompts::Set(std::move(owned));
        // Each test starts from no configuration at all.
        RemoveConfig();
    }

    void TearDown() override
    {
        FrameTestFixture::TearDown();
        vnPrompts::Set(nullptr);
        RemoveConfig();
    }

    // The user's configuration file the program reads and writes.
    static wxString ConfigPath()
    {
        return wxConfigEx::UserConfigFolder() + "/Tamberlo Software/Corvane.conf";
    }
    static void RemoveConfig()
    {
        std::error_code ignored;
        std::filesystem::remove(ConfigPath().utf8_string(), ignored);
    }
    static void WriteConfig(const std::string& text)
    {
        wxFileName::Mkdir(wxFileName(ConfigPath()).GetPath(), 0700, wxPATH_MKDIR_FULL);
        std::ofstream out(ConfigPath().utf8_string(), std::ios::binary);
        out << text;
    }
    static std::string ReadConfig()
    {
        std::ifstream in(ConfigPath().utf8_string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    wxDocManager& Manager() { return *frame->GetDocumentManager(); }
    size_t DocumentCount() { return Manager().GetDocuments().GetCount(); }
    vnDrawView* SelectedView() { return frame->GetSelectedView(); }
    vnDoc* SelectedDoc()
    {
        vnDrawView* view = SelectedView();
        return view ? dynamic_cast<vnDoc*>(view->GetDocument()) : nullptr;
    }
    vnCanvas* Canvas() { return SelectedView() ? SelectedView()->GetCanvas() : nullptr; }

    // What the canvas shows now, after a full repaint.
    wxImage CanvasShot()
    {
        vnCanvas* canvas = Canvas();
        if (!canvas)
            return wxImage();
        canvas->Refresh();
        canvas->Update();
        Settle();
        return Screenshot(canvas);
    }

    // A menu command of the frame, as a click on the menu item sends it.
    void MenuCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        Settle();
    }

    // A list of texts, as the choice dialogs and file choosers take them.
    static wxArrayString Strings(std::initializer_list<wxString> items)
    {
        wxArrayString list;
        for (const wxString& item : items)
            list.Add(item);
        return list;
    }

    RecordingPrompts* prompts = nullptr;
};
