/*
 * Reads three-object relations straight from the engine object, without caching their members.
 * GetMember is the gate for this: once the relation is dead or of another type it yields empty
 * objects, so Joins and the equivalence test report no match. The derived classes differ in the
 * type code they pass, the visitor method they call and, for the angle bisector, in the quadrant
 * that also has to agree.
 */
#include "doc/items/vnMidpointConstraint.h"

#include "doc/items/vnItemVisitor.h"
#include "engine/graph/gangle_bisector.h"

namespace {

// Each constructor hands one of these codes to the base class, and GetMember compares it with the
// engine object's own code.
constexpr int kCodeMidpoint = 65;
constexpr int kCodePerpendicularBisector = 62;
constexpr int kCodeAngleBisector = 64;

} // namespace

// ---- vnThreeObjectConstraint ----

vnThreeObjectConstraint::vnThreeObjectConstraint(const SCGObject& object, int typeCode_)
    : engineObject(object), typeCode(typeCode_)
{
}

// The index is passed on unchecked, so callers must keep it within 0..2.
SCGObject vnThreeObjectConstraint::GetMember(int index) const
{
    const gobject* object = engineObject.Get();
    if (object == nullptr || !object->is_live() || object->type_code() != typeCode)
        return SCGObject();
    const auto* relation = dynamic_cast<const gmember_triple*>(object);
    return relation != nullptr ? SCGObject(relation->member(index)) : SCGObject();
}

// The list has three entries in member order even when some are empty, so a position in it still
// tells the role.
vnItemRefList vnThreeObjectConstraint::GetMemberItems(const ItemLookup& lookup) const
{
    vnItemRefList items;
    for (int i = 0; i < 3; ++i)
        items.push_back(lookup.FindItem(GetMember(i)));
    return items;
}

// For a relation of A and B with result M, the pair (B, A) without r matches, while (A, B) with
// another result N does not. An empty p or q matches nothing, so missing members never pass as
// equal.
bool vnThreeObjectConstraint::Joins(const SCGObject& p, const SCGObject& q, const SCGObject& r) const
{
    const gobject* first = GetMember(0).Get();
    const gobject* second = GetMember(1).Get();
    if (first == nullptr || second == nullptr || p.Get() == nullptr || q.Get() == nullptr)
        return false;
    if (r.Get() != nullptr && r.Get() != GetMember(2).Get())
        return false;
    return (p.Get() == first && q.Get() == second) || (p.Get() == second && q.Get() == first);
}

// ---- vnMidpointConstraint ----

vnMidpointConstraint::vnMidpointConstraint(const SCGObject& midpoint)
    : vnThreeObjectConstraint(midpoint, kCodeMidpoint)
{
}

void vnMidpointConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitMidpointConstraint(*this, self);
}

wxString vnMidpointConstraint::GetTypeName() const
{
    return TranslatedTypeName("midpoint");
}

// ---- vnPerpendicularBisectorConstraint ----

vnPerpendicularBisectorConstraint::vnPerpendicularBisectorConstraint(const SCGObject& bisector)
    : vnThreeObjectConstraint(bisector, kCodePerpendicularBisector)
{
}

void vnPerpendicularBisectorConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPerpendicularBisectorConstraint(*this, self);
}

wxString vnPerpendicularBisectorConstraint::GetTypeName() const
{
    return TranslatedTypeName("perpendicular bisector");
}

// ---- vnAngleBisectorConstraint ----

vnAngleBisectorConstraint::vnAngleBisectorConstraint(const SCGObject& bisector)
    : vnThreeObjectConstraint(bisector, kCodeAngleBisector)
{
}

void vnAngleBisectorConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitAngleBisectorConstraint(*this, self);
}

// Unlike the midpoint and perpendicular bisector, only the two lines count as parents here; the
// bisector line is left out.
vnItemRefList vnAngleBisectorConstraint::GetParentItems(const ItemLookup& lookup) const
{
    return {lookup.FindItem(GetFirstLine()), lookup.FindItem(GetSecondLine())};
}

wxString vnAngleBisectorConstraint::GetTypeName() const
{
    return TranslatedTypeName("angle bisector");
}

vqAngleQuadrant vnAngleBisectorConstraint::GetQuadrant() const
{
    const SCGObject first = GetFirstLine();
    const SCGObject second = GetSecondLine();
    const auto* relation = dynamic_cast<const gangle_bisector*>(engineObject.Get());
    // The lines come through GetMember, so this also rejects a dead relation before its flags are
    // read.
    if (relation == nullptr || first.Get() == nullptr || second.Get() == nullptr)
        return vqAngleQuadrant(true, true);
    vqAngleQuadrant quadrant;
    quadrant.Init(first->as_line(), second->as_line(), relation->first_flag(), relation->second_flag());
    return quadrant;
}

// Flipping both flags gives the vertically opposite angle, so own flags (true, false) match (true,
// false) and (false, true) but not (true, true), whose bisector is perpendicular. Exchanging the
// two flags does not alter the outcome either, which suits Joins accepting the lines in either
// order.
bool vnAngleBisectorConstraint::IsEquivalent(const SCGObject& p, const SCGObject& q,
                                             const vqAngleQuadrant& quadrant, const SCGObject& r) const
{
    if (!Joins(p, q, r))
        return false;
    const vqAngleQuadrant own = GetQuadrant();
    const bool same =
        own.GetFirstFlag() == quadrant.GetFirstFlag() && own.GetSecondFlag() == quadrant.GetSecondFlag();
    const bool opposite =
        own.GetFirstFlag() != quadrant.GetFirstFlag() && own.GetSecondFlag() != quadrant.GetSecondFlag();
    return same || opposite;
}
