#include "wxext/vnModalWindows.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>

namespace {

// Modal dialogs open now, and scopes alive.
int& DialogCount()
{
    static int count = 0;
    return count;
}
int& ScopeCount()
{
    static int count = 0;
    return count;
}

// Counts the dialogs between the toolkit's enter and exit calls. A hook
// registered after this one may answer a dialog without showing it; the
// toolkit then calls neither this Enter nor any Exit, so the count stays
// right as long as this hook is the first registered.
class ModalDialogWatch : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override
    {
        ++DialogCount();
        return wxID_NONE;
    }
    // A dialog that opened before the watch started leaves without having
    // been counted.
    void Exit(wxDialog*) override
    {
        if (DialogCount() > 0)
            --DialogCount();
    }
};

bool AnyInputTaken()
{
    for (const wxWindow* window : wxTopLevelWindows)
        if (window->IsShown() && !window->IsEnabled())
            return true;
    return false;
}

bool InNestedLoop()
{
    const wxEventLoopBase* active = wxEventLoopBase::GetActive();
    const wxEventLoopBase* main = wxTheApp ? wxTheApp->GetMainLoop() : nullptr;
    return main && active && active != main;
}

} // namespace

void vnModalWindows::Watch()
{
    static ModalDialogWatch* const watch = [] {
        auto* hook = new ModalDialogWatch;
        hook->Register();
        return hook;
    }();
    (void)watch;
}

bool vnModalWindows::AnyOpen()
{
    Watch();
    return DialogCount() > 0 || ScopeCount() > 0 || AnyInputTaken() || InNestedLoop();
}

vnModalWindows::Scope::Scope()
{
    ++ScopeCount();
}

vnModalWindows::Scope::~Scope()
{
    --ScopeCount();
}
