#pragma once
// Points and circles at exact distances from two objects. Each is its numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments. The numeric step places the target and picks
// the sides and the branch; the exact step builds the same point from the
// objects' exact values (offset lines, line-circle and circle-circle
// crossings, touching points) and stores it.

#include "engine/construct/construct_c_d_d.h"
#include "engine/symbolic/SymConstruction.h"
#include "geom/SymPoint.h"

class SymConstructCDD : public SymConstructionOn<construct_c_d_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    void BuildSymbolicPoint(SymPoint& out);
    // The target lies on two touching objects: their touching point.
    bool IsTouchingPoint() const;
};

class SymConstructCDDRadius : public SymConstructionOn<construct_c_d_d_radius, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructCDDFreeRadius : public SymConstructionOn<construct_c_d_d_free_radius, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    void BuildSymbolicPoint(SymPoint& out, SymScalar& radius);
    // Moves the free radius, and the terms p (the circle's) and q (the
    // offset line's) with their coefficients, until the two loci meet.
    static void AdjustFreeRadius(SymScalar e, SymScalar& p, SymScalar& q, SymScalar& radius, int kp, int kq);
};
