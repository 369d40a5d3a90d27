// Weak stand-ins for document operations that another branch defines (the
// command-availability mask, the conversions between measurements and
// constraints and between symbolic and real results, and the diagram size
// limit of the selected result). They let the drawing view link on its own;
// the real definitions sort earlier in the library and take their place.
// Delete this file once those operations are in the library.

#include "doc/vnDoc.h"

#define VN_PENDING __attribute__((weak))

VN_PENDING vnDoc::CommandMask vnDoc::GetCommandMasks()
{
    return CommandMask{0, false};
}

VN_PENDING bool vnDoc::ConvertConstraintToMeasurement(const vnItemRef&)
{
    return false;
}

VN_PENDING bool vnDoc::ConvertMeasurementToConstraint(const vnItemRef&)
{
    return false;
}

VN_PENDING void vnDoc::ConvertMeasurement(const vnItemRef&) {}

VN_PENDING bool vnDoc::ChangeMaxDiagramResultWeight(bool)
{
    return false;
}
