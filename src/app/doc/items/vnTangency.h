#pragma once
// The constraint that two curves touch. It wraps the engine's tangency,
// conic tangency or curve-tangent object, finds the two curves it joins and
// gives the drawing the geometry of its mark: the contact point, the common
// tangent and the normal there, and two points along the normal.

#include "doc/items/vnItem.h"
#include "geom/s_line.h"

// The geometry of a tangency mark. A new record holds two zero lines and
// three points at the origin.
struct vnTangencyMark
{
    s_line tangentLine;
    s_line normalLine;
    s_point contactPoint;
    s_point firstMarkPoint;
    s_point secondMarkPoint;
};

class vnTangency : public vnItem
{
public:
    // Draws with line style 102 and width 1 of its own. The point is the
    // one the tangency was made with, kept as given (may be empty).
    explicit vnTangency(const SCGObject& tangency, const vnItemRef& point = {});
    vnTangency(const vnTangency& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    // The items of the two curves, each possibly empty.
    vnItemRefList GetParentItems(const ItemLookup& lookup) const override;
    SCGObject GetSCGObject() const override { return tangency; }
    wxString GetTypeName() const override;
    int GetConstraintKind() const override { return kConstraintWithoutValue; }

    // The engine object when it is a tangency of one of the three kinds.
    SCGObject GetTangencyObject() const;
    // The two curves: a tangency's ends, a curve tangent's curve and line.
    SCGObject GetFirstCurve() const;
    SCGObject GetSecondCurve() const;
    // A curve tangent's point of contact; empty for the other kinds.
    SCGObject GetTangentPointObject() const;
    // The tangency's point: a curve tangent's point of contact, else the
    // live point the tangency was made with; empty when there is none.
    SCGObject GetPointObject() const;
    // Whether both curves exist and are a and b in either order.
    bool Connects(const SCGObject& a, const SCGObject& b) const;
    // Fills the mark for the curves' kinds; leaves it alone for pairs it
    // cannot place.
    void GetMarkGeometry(vnTangencyMark& mark) const;

private:
    SCGObject tangency;
    vnItemRef point;
};
