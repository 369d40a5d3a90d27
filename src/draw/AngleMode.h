#pragma once
// The program-wide angle mode. It has no variable of its own: it is the angle-mode
// property of the default display properties of the math display kind, so the
// display-properties dialog, the configuration and every reader see one value.

#include <wx/string.h>

constexpr int kAngleModeRadians = 0;
constexpr int kAngleModeDegrees = 1;

// 0 (radians) until the default display properties exist or while they hold no
// angle mode. Any stored value comes back unchanged. Safe on any thread: other
// threads read the value last seen on the GUI thread.
int GetAngleMode();
// Stores any value; lost while the default display properties do not exist.
void SetAngleMode(int mode);
// "Radians", "Degrees" or "Unknown Angle Mode", translated.
wxString AngleModeName(int mode);
