#include "draw/AngleMode.h"

#include "doc/items/vnDisplayProperties.h"

#include <wx/thread.h>
#include <wx/translation.h>

#include <atomic>

namespace {

// What threads other than the GUI thread read: the display properties are the
// GUI thread's. Every read there and every change refreshes it.
std::atomic<int> g_angleModeMirror{kAngleModeRadians};

int ReadAngleMode()
{
    // A record with nothing of its own answers with the kind's current
    // default; one such record serves every read.
    static const vnDisplayProperties empty;
    const int mode = empty.IsAngleModeDegrees(kMathDisplayKind);
    g_angleModeMirror.store(mode, std::memory_order_relaxed);
    return mode;
}

} // namespace

int GetAngleMode()
{
    if (!wxThread::IsMain())
        return g_angleModeMirror.load(std::memory_order_relaxed);
    return ReadAngleMode();
}

void SetAngleMode(int mode)
{
    vnDisplayProperties::SetDefaultAngleModeDegrees(mode, kMathDisplayKind);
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
