#pragma once
// Constraints of three objects that carry no value: a point is the midpoint
// of two points, a line is the perpendicular bisector of two points, a line
// bisects one of the four angles of two lines. Each wraps the engine
// relation, reads its three objects and tells whether it already joins the
// objects of a new request, so that the document adds no duplicate.

#include "doc/items/vnItem.h"
#include "geom/vqAngleQuadrant.h"

// The shared part: the engine relation of one type code and its members.
class vnThreeObjectConstraint : public vnItem
{
public:
    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    SCGObject GetSCGObject() const override { return engineObject; }
    int GetConstraintKind() const override { return kConstraintWithoutValue; }

    // Whether the relation joins p and q in either order and, when r is
    // given, has r as its constructed object.
    bool Joins(const SCGObject& p, const SCGObject& q, const SCGObject& r) const;

protected:
    vnThreeObjectConstraint(const SCGObject& object, int typeCode);
    // Member i (0 and 1 the ends, 2 the constructed object) when the engine
    // object is a live relation of the class's type code; else empty.
    SCGObject GetMember(int index) const;
    // The items of all three members, each possibly empty.
    vnItemRefList GetMemberItems(const ItemLookup& lookup) const;

    SCGObject engineObject;

private:
    int typeCode;
};

class vnMidpointConstraint : public vnThreeObjectConstraint
{
public:
    explicit vnMidpointConstraint(const SCGObject& midpoint);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    vnItemRefList GetParentItems(const ItemLookup& lookup) const override { return GetMemberItems(lookup); }
    wxString GetTypeName() const override;

    SCGObject GetFirstObject() const { return GetMember(0); }
    SCGObject GetSecondObject() const { return GetMember(1); }
    SCGObject GetMidpointObject() const { return GetMember(2); }
};

class vnPerpendicularBisectorConstraint : public vnThreeObjectConstraint
{
public:
    explicit vnPerpendicularBisectorConstraint(const SCGObject& bisector);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    vnItemRefList GetParentItems(const ItemLookup& lookup) const override { return GetMemberItems(lookup); }
    wxString GetTypeName() const override;

    SCGObject GetFirstObject() const { return GetMember(0); }
    SCGObject GetSecondObject() const { return GetMember(1); }
    SCGObject GetBisectorObject() const { return GetMember(2); }
};

class vnAngleBisectorConstraint : public vnThreeObjectConstraint
{
public:
    explicit vnAngleBisectorConstraint(const SCGObject& bisector);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    // The items of the two lines.
    vnItemRefList GetParentItems(const ItemLookup& lookup) const override;
    wxString GetTypeName() const override;

    SCGObject GetFirstLine() const { return GetMember(0); }
    SCGObject GetSecondLine() const { return GetMember(1); }
    SCGObject GetBisectorLine() const { return GetMember(2); }
    // The bisected angle of the two lines from the relation's side factors;
    // (true, true) without a relation and its lines.
    vqAngleQuadrant GetQuadrant() const;
    // Joins, with the same quadrant or the opposite one (which has the same
    // bisector).
    bool IsEquivalent(const SCGObject& p, const SCGObject& q, const vqAngleQuadrant& quadrant,
                      const SCGObject& r) const;
    using vnItem::IsEquivalent;
};
