// Weak stand-ins for document operations that other branches define
// (tangencies, intersections and value setters). They make
// the edit tests link on their own; the real definitions replace them once
// they are in the library. Tests that need the real behaviour are disabled
// until then. Delete this file when all of them have landed.

#include "doc/vnDoc.h"

#define VN_PENDING __attribute__((weak))

VN_PENDING vnItemRef vnDoc::AddTangency(const vnItemRef&, const vnItemRef&, const s_point&)
{
    return {};
}
VN_PENDING bool vnDoc::SetItemValue(const vnItemRef&, const vnValueRef&, bool)
{
    return false;
}
VN_PENDING bool vnDoc::SetObjectName(const SCGObject&, const wxString&, bool)
{
    return false;
}
VN_PENDING bool vnDoc::ReapplyAngleConstraintQuadrant(const vnItemRef&, int, bool)
{
    return false;
}
VN_PENDING bool vnDoc::CanAddIntersection(const SCGObject&, const SCGObject&)
{
    return true;
}
VN_PENDING vnItemRef vnDoc::AddIntersection(const vnItemRef&, const vnItemRef&)
{
    return {};
}
