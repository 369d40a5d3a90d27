#pragma once
// Lines at exact distances from one or two objects, and the parallel at a
// distance. Each is its numeric construction with the symbolic mix-in: built
// from the formulas object and then the numeric arguments. The numeric step
// places the line and keeps the sides and the branch; the exact step reads
// them and stores the exact line.

#include "engine/construct/construct_l_d.h"
#include "engine/symbolic/SymConstruction.h"
#include "geom/SymLine.h"

class SymConstructLD : public SymConstructionOn<construct_l_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructLDD : public SymConstructionOn<construct_l_d_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // 0 with the line in out, 1 when an object is neither a point nor a
    // circle: the line through two points, the tangent at a point of a
    // circle, else the line at the two distance terms.
    int BuildLine(SymLine& out);
    // The tangent of the circle at the point, when the target touches the
    // circle and the point lies on it; oriented like the numeric line.
    bool TangentAtTouchingPoint(const gobject& point, const SymBasicGeomObj& pointPart, const gobject& circle,
                                const SymBasicGeomObj& circlePart, SymLine& out);
};

class SymConstructLParallelD : public SymConstructionOn<construct_l_parallel_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
