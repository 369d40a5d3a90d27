#pragma once
// A point at the centre or an axis end of an ellipse, exactly. It is the
// numeric construction with the symbolic mix-in: built from the formulas
// object and then the numeric arguments; after a run it records the target's
// known edges. The exact step stores the coordinates only: the centre, the
// conic's second point, or the end of the second axis, each mirrored in the
// centre on the side the drawing chose.

#include "engine/construct/construct_c_ellipse_special_point.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCEllipseSpecialPoint
    : public SymConstructionOn<construct_c_ellipse_special_point, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
