#pragma once
// Runs the program's own start-up in the test process, with the resources of
// the source tree (-q from the source folder), a scripted prompts object that
// records every message, and a configuration file the test may write before
// the start. Stop ends the run as the program does. For tests of the shell as
// a person sees it: the frame's title and status bar, the canvas, opening
// files.

#include "app/vnApp.h"
#include "app/vnFrame.h"
#include "app/vnPrompts.h"
#include "doc/vnDoc.h"
#include "draw/vnCanvas.h"
#include "view/vnDrawView.h"
#include "wxext/wxAuiNotebookEx.h"
#include "wxext/wxConfigEx.h"

#include "support/WxTestEnvironment.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

class ShellTestFixture : public ::testing::Test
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
    };

    static vnApp& App() { return *static_cast<vnApp*>(wxTheApp); }

    static void Settle(int rounds = 10)
    {
        for (int i = 0; i < rounds; ++i) {
            wxYield();
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(5);
        }
    }

    void SetUp() override
    {
        before = wxGetCwd();
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        ASSERT_TRUE(source);
        wxSetWorkingDirectory(source);
        auto owned = std::make_unique<RecordingPrompts>();
        prompts = owned.get();
        vnPrompts::Set(std::move(owned));
        // Each test starts from no configuration at all.
        RemoveConfig();
    }

    void TearDown() override
    {
        if (started)
            Stop();
        Settle(2);
        vnPrompts::Set(nullptr);
        wxSetWorkingDirectory(before);
        SetUseCurrentDirectory(false);
        App().SetUseResourceArchive(true);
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

    void Start(std::vector<std::string> extra = {})
    {
        args = {"corvane", "-q"};
        args.insert(args.end(), extra.begin(), extra.end());
        argv.clear();
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        App().argc = static_cast<int>(args.size());
        App().argv.Init(App().argc, argv.data());
        ASSERT_TRUE(App().OnInit());
        started = true;
        frame = GetMainFrame();
        ASSERT_TRUE(frame);
        Settle();
    }

    // The frame goes, then OnExit, as at the end of the program's run.
    void Stop()
    {
        if (GetMainFrame()) {
            GetMainFrame()->Close(true);
            Settle();
        }
        App().OnExit();
        started = false;
        frame = nullptr;
    }

    wxAuiNotebookEx& Notebook() { return *frame->GetNotebook(); }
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
        const wxSize size = canvas->GetClientSize();
        wxBitmap shot(size.x, size.y);
        {
            wxClientDC client(canvas);
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
        }
        return shot.ConvertToImage();
    }

    // A menu command of the frame, as a click on the menu item sends it.
    void MenuCommand(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        Settle();
    }

    wxString before;
    RecordingPrompts* prompts = nullptr;
    std::vector<std::string> args;
    std::vector<char*> argv;
    bool started = false;
    vnFrame* frame = nullptr;
};
