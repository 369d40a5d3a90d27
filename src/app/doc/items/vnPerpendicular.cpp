/*
 * Answers whether a perpendicular mark or constraint joins two given lines, and hands out the line
 * items behind it. The annotation compares the engine objects of its two line items, while the
 * constraint asks its angle edge and does not consult the items. Both end in one comparison that
 * ignores order and never matches a null object.
 */
#include "doc/items/vnPerpendicular.h"

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"

namespace {

vnLine* LineItem(const vnItemRef& ref)
{
    // The shared pointer from lock() is gone when this statement ends, so the returned pointer
    // does not keep the item alive and should not be stored.
    return dynamic_cast<vnLine*>(ref.lock().get());
}

bool SamePair(const gobject* a, const gobject* b, const SCGObject& p, const SCGObject& q)
{
    // Without this test a missing line would match a null p or q.
    if (a == nullptr || b == nullptr)
        return false;
    return (a == p.Get() && b == q.Get()) || (a == q.Get() && b == p.Get());
}

} // namespace

// ---- vnPerpendicular ----

vnPerpendicular::vnPerpendicular(const vnItemRef& line1_, const vnItemRef& line2_)
    : line1(line1_), line2(line2_)
{
    // These run after the base is built and so replace its defaults in both forms.
    displayProperties.SetLineStyle(100);
    displayProperties.SetLineWidth(1);
}

wxString vnPerpendicular::GetTypeName() const
{
    return TranslatedTypeName("perpendicular");
}

vnItemRefList vnPerpendicular::GetParentItems(const ItemLookup&) const
{
    // The references are passed on as they are, expired ones included, so the first line stays at
    // index 0.
    return {line1, line2};
}

vnLine* vnPerpendicular::GetFirstLineItem() const
{
    return LineItem(line1);
}

vnLine* vnPerpendicular::GetSecondLineItem() const
{
    return LineItem(line2);
}

// ---- vnPerpendicularAnnotation ----

vnPerpendicularAnnotation::vnPerpendicularAnnotation(const vnItemRef& line1_, const vnItemRef& line2_)
    : vnPerpendicular(line1_, line2_)
{
}

void vnPerpendicularAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPerpendicularAnnotation(*this, self);
}

wxString vnPerpendicularAnnotation::GetTypeName() const
{
    return TranslatedTypeName("perpendicular annotation");
}

bool vnPerpendicularAnnotation::Joins(const SCGObject& p, const SCGObject& q) const
{
    // Holding both items in locals keeps them alive until the comparison is done.
    const vnItemPtr first = line1.lock();
    const vnItemPtr second = line2.lock();
    if (!first || !second)
        return false;
    return SamePair(first->GetSCGObject().Get(), second->GetSCGObject().Get(), p, q);
}

// ---- vnPerpendicularConstraint ----

vnPerpendicularConstraint::vnPerpendicularConstraint(const SCGObject& angle, const vnItemRef& line1_,
                                                     const vnItemRef& line2_)
    : vnPerpendicular(line1_, line2_), engineObject(angle)
{
}

void vnPerpendicularConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPerpendicularConstraint(*this, self);
}

wxString vnPerpendicularConstraint::GetTypeName() const
{
    return TranslatedTypeName("perpendicular constraint");
}

bool vnPerpendicularConstraint::Joins(const SCGObject& p, const SCGObject& q) const
{
    const gobject* object = engineObject.Get();
    // An edge that is no longer live joins nothing, and the kind is checked before the downcast
    // below.
    if (object == nullptr || !object->is_live() || object->type_code() != gobject::kCodeAngle)
        return false;
    const auto* angle = static_cast<const edge*>(object);
    return SamePair(angle->first(), angle->second(), p, q);
}
