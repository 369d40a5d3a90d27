#pragma once
// Runs the program's own start-up in the test process, with the resources of
// the source tree (-q from the folder CORVANE_SOURCE_DIR names), and ends it as
// the program does. The base of the tests that drive the main frame; the
// toolkit itself is started once per test program by WxTestEnvironment<vnApp>.

#include "shell/vnApp.h"
#include "shell/vnFrame.h"
#include "shell/wxDocManagerEx.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"
#include "wxext/wxAuiNotebookEx.h"

#include "support/WxTestEnvironment.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/event.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/utils.h>

class FrameTestFixture : public ::testing::Test
{
protected:
    static vnApp& App() { return *static_cast<vnApp*>(wxTheApp); }

    // Lets the toolkit deliver what is pending: idle work, repaints, events.
    static void Settle(int rounds = 10)
    {
        for (int i = 0; i < rounds; ++i) {
            wxYield();
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(5);
        }
    }

    // What the window's client area shows now.
    static wxImage Screenshot(wxWindow* window)
    {
        const wxSize size = window->GetClientSize();
        wxBitmap shot(size.x, size.y);
        {
            wxClientDC client(window);
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
        }
        return shot.ConvertToImage();
    }

    void SetUp() override
    {
        before = wxGetCwd();
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        ASSERT_TRUE(source);
        wxSetWorkingDirectory(source);
    }

    // A run still going at the end of a test ends without questions: what is
    // unsaved is dropped.
    void TearDown() override
    {
        if (started) {
            if (wxDocManager* manager = App().GetDocManager())
                for (wxObject* doc : manager->GetDocuments())
                    static_cast<wxDocument*>(doc)->Modify(false);
            Stop();
        }
        Settle(2);
        wxSetWorkingDirectory(before);
        SetUseCurrentDirectory(false);
        App().SetUseResourceArchive(true);
    }

    // The program's start-up with "-q" and the given arguments.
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
        Started();
        Settle();
    }

    // Runs right after the start-up, before the first events are delivered.
    virtual void Started() {}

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

    // A mouse event as the view's canvas hands it to the view.
    static void Mouse(vnDrawView& view, wxEventType type, const wxPoint& at, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown;
        event.SetEventObject(view.GetCanvas());
        view.GetCanvas()->GetEventHandler()->ProcessEvent(event);
        wxTheApp->ProcessPendingEvents();
    }
    // A drag in the view: press, move in four steps with the view's idle
    // step after each, release.
    static void Drag(vnDrawView& view, const wxPoint& from, const wxPoint& to)
    {
        Mouse(view, wxEVT_MOTION, from, false);
        Mouse(view, wxEVT_LEFT_DOWN, from, true);
        for (int step = 1; step <= 4; ++step) {
            Mouse(view, wxEVT_MOTION, from + (to - from) * step / 4, true);
            wxIdleEvent idle;
            view.ProcessEvent(idle);
        }
        Mouse(view, wxEVT_LEFT_UP, to, false);
        Settle(5);
    }

    wxAuiNotebookEx& Notebook() { return *frame->GetNotebook(); }
    vnDrawView* ViewOfPage(std::size_t i) { return frame->FindViewOfPage(Notebook().GetPage(i)); }

    wxString before;
    std::vector<std::string> args;
    std::vector<char*> argv;
    bool started = false;
    vnFrame* frame = nullptr;
};
