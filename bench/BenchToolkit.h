#pragma once
// The window toolkit started once for the whole benchmark program, whichever
// case comes first. Cases that draw or open windows need a display (run under
// xvfb-run).

#include <wx/app.h>
#include <wx/init.h>

// Starts the toolkit unless another case of the program has; false when there
// is no display.
inline bool StartBenchWindowToolkit()
{
    static const bool started = [] {
        if (wxTheApp)
            return true;
        static int argc = 1;
        static char name[] = "corvane_bench";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv))
            return false;
        if (wxTheApp)
            wxTheApp->CallOnInit();
        return true;
    }();
    return started;
}
