#pragma once
// The program-wide angle mode. It has no variable of its own: it lives where
// an AngleModeStore keeps it. The document installs the one store, the
// angle-mode property of the default display properties of the math display
// kind, so the display-properties dialog, the configuration and every reader
// see one value.

#include <wx/string.h>

constexpr int kAngleModeRadians = 0;
constexpr int kAngleModeDegrees = 1;

// Where the angle mode is kept. Read and Write are called on the GUI thread.
class AngleModeStore
{
public:
    virtual int Read() const = 0;
    virtual void Write(int mode) = 0;

protected:
    ~AngleModeStore() = default;
};

// Installs the store every read and change goes to; nullptr removes it.
void SetAngleModeStore(AngleModeStore* store);

// 0 (radians) while there is no store or it holds no angle mode. Any stored
// value comes back unchanged. Safe on any thread: other threads read the value
// last seen on the GUI thread.
int GetAngleMode();
// Stores any value; lost while there is no store.
void SetAngleMode(int mode);
// "Radians", "Degrees" or "Unknown Angle Mode", translated.
wxString AngleModeName(int mode);
