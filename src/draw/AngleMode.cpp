#include "draw/AngleMode.h"

#include "doc/items/vnDisplayProperties.h"

#include <wx/translation.h>

int GetAngleMode()
{
    // A record with nothing of its own answers with the kind's default.
    return vnDisplayProperties().IsAngleModeDegrees(kMathDisplayKind);
}

void SetAngleMode(int mode)
{
    vnDisplayProperties::SetDefaultAngleModeDegrees(mode, kMathDisplayKind);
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
