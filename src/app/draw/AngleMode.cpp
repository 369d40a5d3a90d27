#include "draw/AngleMode.h"

#include <wx/thread.h>
#include <wx/translation.h>

#include <atomic>

namespace {

// What threads other than the GUI thread read: the display properties are the
// GUI thread's. Every read there and every change refreshes it.
std::atomic<int> g_angleModeMirror{kAngleModeRadians};

constinit AngleModeStore* g_store = nullptr;

int ReadAngleMode()
{
    const int mode = g_store != nullptr ? g_store->Read() : kAngleModeRadians;
    g_angleModeMirror.store(mode, std::memory_order_relaxed);
    return mode;
}

} // namespace

void SetAngleModeStore(AngleModeStore* store)
{
    g_store = store;
}

int GetAngleMode()
{
    if (!wxThread::IsMain())
        return g_angleModeMirror.load(std::memory_order_relaxed);
    return ReadAngleMode();
}

void SetAngleMode(int mode)
{
    if (g_store != nullptr)
        g_store->Write(mode);
    ReadAngleMode();
}

wxString AngleModeName(int mode)
{
    switch (mode) {
    case kAngleModeRadians:
        return _("Radians");
    case kAngleModeDegrees:
        return _("Degrees");
    default:
        return _("Unknown Angle Mode");
    }
}
