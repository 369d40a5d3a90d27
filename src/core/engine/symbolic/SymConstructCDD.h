#pragma once
// Points and circles at exact distances from two objects. Each is its numeric
// construction with the symbolic mix-in: built from the formulas object and
// then the numeric arguments. The numeric step places the target and picks
// the sides and the branch; the exact step builds the same point from the
// objects' exact values (offset lines, line-circle and circle-circle
// crossings, touching points) and stores it.

#include "engine/construct/construct_c_d_d.h"
#include "engine/symbolic/NumericChoices.h"
#include "engine/symbolic/SymConstruction.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"

class SymConstructCDD : public SymConstructionOn<construct_c_d_d, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The numeric base places the target; the exact step only adds its formula.
    bool HasNumericStep() const override { return true; }
    void BuildSymbolicPoint(SymPoint& out);
    // The target lies on two touching objects: their touching point.
    bool IsTouchingPoint() const;
    // Tells the context the directions the new point creates: along the
    // lines it lies on, from a circle's centre through a line touching the
    // circle at the point, and from the point to the centre of a circle it
    // lies on.
    void RecordRelations();
    // For each other point on the line object: the direction from it to the
    // target, when the exact line has a polar normal.
    void RecordDirectionsAlongLine(const gobject& line, const SymLine& exact);
    void RecordDirectionToPoint(gobject* point, const SymLine& line);
    // A point placed from points and lines: its formula holds no parameter
    // of its own, and re-evaluates while the sides, the branch and the
    // choices the numbers made come out as in the last build.
    bool ReplayNumbers() override;

private:
    // Whether the last build can be replayed: a point placed from points
    // and lines whose choices are all noted.
    bool Replayable() const;

    // What the last exact run built, for ReplayNumbers. Null handles until
    // a run fills them.
    SymScalar m_stored[2] = {SymScalar(static_cast<RValue*>(nullptr)),
                             SymScalar(static_cast<RValue*>(nullptr))};
    NumericChoices m_choices;
    int m_sides[2] = {0, 0};
    int m_branch = 0;
    bool m_replayable = false;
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
