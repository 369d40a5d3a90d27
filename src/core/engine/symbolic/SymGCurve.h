#pragma once
// The exact side of a curve: its point and tangent at a parameter, its
// tangent at a point object or at an exact point, its coordinate formulas and
// its implicit equation. Every curve kind that is not straight carries this
// part beside its graph vertex; the symbolic constructions and the engine's
// equations ask it.

#include "engine/symbolic/SymGeomObj.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"

class gobject;

class SymGCurve : public SymGeomObj
{
public:
    // owner_kind's answer for a part without an owning vertex.
    static constexpr int kNoOwner = 21;

    explicit SymGCurve(SymConstructionFormulas* formulas) : SymGeomObj(formulas) {}
    virtual ~SymGCurve() = default;

    // The operations, in the order of their design.
    virtual SymVector point_at_parameter(const SymScalar& t) const = 0;
    // The tangent at the curve parameter of a point object: the parameter the
    // context keeps for the pair, else the one stored in the point's exact
    // part.
    virtual SymLine tangent_at_object(const gobject& point) const;
    // The point at t, then the tangent at that point.
    virtual SymLine tangent_at_parameter(const SymScalar& t) const;
    virtual SymLine tangent_at_point(const SymPoint&) const { return SymLine(); }
    virtual int owner_kind() const { return kNoOwner; }
    // x(T) and y(T); false and nothing stored for kinds without them.
    virtual bool coordinate_formulas(SymScalar& /*x*/, SymScalar& /*y*/, bool /*as_stored*/) const
    {
        return false;
    }
    // One expression in X and Y that vanishes on the curve; false for kinds
    // without one.
    virtual bool implicit_equation(SymScalar& /*out*/, bool /*keep_variables*/) const { return false; }

protected:
    SymGCurve(const SymGCurve&) = default;
    SymGCurve& operator=(const SymGCurve&) = default;
};
