/*
 * Places a conic's centre or axis end numerically, then gives the target's symbolic part the exact
 * counterpart; without a symbolic conic or target part only the numeric result stands.
 */
#include "engine/symbolic/SymConstructCEllipseSpecialPoint.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGBasicEllipse.h"

void SymConstructCEllipseSpecialPoint::construct()
{
    construct_c_ellipse_special_point::construct();
    const SymGBasicEllipse* conic = gobject_as_SymGBasicEllipse(ellipse_.Get());
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    if (conic == nullptr || part == nullptr)
        return;
    const SymEllipse e = conic->GetSymEllipse();
    const SymPoint c = e.GetPoint1();
    SymVector x;
    switch (special_kind()) {
    case kCentre:
        x = c;
        break;
    case kFirstAxisEnd:
        x = e.GetPoint2();
        break;
    case kSecondAxisEnd: {
        const SymVector w = (e.GetPoint2() - c).UnitPerpendicular();
        const SymScalar s = e.GetAxisSquare();
        // The axis square can be negative, so its sign is dropped before the root: -9 gives 3.
        const SymScalar k = s.GetValue() >= SCReal(0) ? Sqrt(s) : Sqrt(-s);
        x = c + k * w;
        break;
    }
    default:
        return;
    }
    // Reflection in the centre: c = (1, 2) and x = (4, 2) give (-2, 2).
    if (special_kind() != kCentre && side() == -1)
        x = SymScalar(2) * c - x;
    part->SetSymbolicCentre(x);
}
