/*
 * Presents a group of pairwise engine relations as one selectable item. The two constraint classes
 * supply GetMemberParts, which yields the two ends of one member; the part list, the containment
 * test and the first part are all built on it. The part flags run beside the part list by index
 * and grow only on demand, so there may be fewer flags than parts. Replacing the members goes
 * through SetItems, which also drops the flags that described the old parts. The annotation
 * classes hold no members: each hands a pointer to its own static tic count to a common base.
 */
#include "doc/items/vnMultiConstraintBase.h"

#include <algorithm>

#include "doc/items/vnItemVisitor.h"

namespace {

// Whether list[from..] already holds the object.
bool HoldsFrom(const SCGObjectList& list, std::size_t from, const gobject* object)
{
    return std::any_of(list.begin() + static_cast<std::ptrdiff_t>(from), list.end(),
                       [object](const SCGObject& entry) { return entry.Get() == object; });
}

} // namespace

// ---- vnMultiConstraintBase ----

vnMultiConstraintBase::vnMultiConstraintBase(const SCGObject& object) : members{object} {}

// With no flags stored the search fails at once, so a group whose flags were just cleared reads as
// unselected.
bool vnMultiConstraintBase::IsSelected() const
{
    return std::find(partFlags.begin(), partFlags.end(), true) != partFlags.end();
}

vnItemRefList vnMultiConstraintBase::GetParentItems(const ItemLookup& lookup) const
{
    SCGObjectList parts;
    GetObjects(parts, false);
    vnItemRefList items;
    items.reserve(parts.size());
    // One entry is pushed for every part, with no filtering of what FindItem returns, so an
    // entry's position stays the index of its part.
    for (const SCGObject& part : parts)
        items.push_back(lookup.FindItem(part));
    return items;
}

void vnMultiConstraintBase::SetSelected(bool on)
{
    // A chain has one more part than it has links: segments a, b, c joined as a-b and b-c make two
    // members and three parts, hence three flags.
    const std::size_t count = members.size() + 1;
    // The vector only grows here, which keeps the fill below within its bounds.
    if (partFlags.size() < count)
        partFlags.resize(count, false);
    std::fill(partFlags.begin(), partFlags.begin() + static_cast<std::ptrdiff_t>(count), on);
}

void vnMultiConstraintBase::GetItems(SCGObjectList& list, bool append) const
{
    if (!append)
        list.clear();
    list.insert(list.end(), members.begin(), members.end());
}

void vnMultiConstraintBase::SetItems(const SCGObjectList& list)
{
    if (&list != &members)
        members = list;
    // Runs after the assignment, so it is the new members whose marks come off.
    ClearParts();
}

void vnMultiConstraintBase::ClearParts()
{
    // Emptying is as good as setting every flag to false, because IsPartSet answers false for an
    // index past the end.
    partFlags.clear();
    for (const SCGObject& member : members)
        member.SetMarked(false);
}

bool vnMultiConstraintBase::IsPartSet(int index) const
{
    if (index < 0 || index >= static_cast<int>(partFlags.size()))
        return false;
    return partFlags[static_cast<std::size_t>(index)];
}

void vnMultiConstraintBase::SetPartSet(int index, bool value)
{
    if (index < 0)
        return;
    const auto i = static_cast<std::size_t>(index);
    // Flags added on the way start as false: setting index 4 with two flags stored leaves five,
    // with 2 and 3 false.
    if (i >= partFlags.size())
        partFlags.resize(i + 1, false);
    partFlags[i] = value;
}

bool vnMultiConstraintBase::ContainsPart(const SCGObject& object) const
{
    for (const SCGObject& member : members) {
        gobject* first = nullptr;
        gobject* second = nullptr;
        if (GetMemberParts(member, first, second) && (first == object.Get() || second == object.Get()))
            return true;
    }
    return false;
}

void vnMultiConstraintBase::AppendParts(SCGObjectList& list, bool append) const
{
    if (!append)
        list.clear();
    // Duplicates are looked for only among the parts this call adds, so an object the caller's
    // list already held is appended again. Members a-b and b-c add a, b, c: the second b is found
    // and left out.
    const std::size_t from = list.size();
    for (const SCGObject& member : members) {
        gobject* parts[2] = {nullptr, nullptr};
        // A member of the wrong kind, or one no longer live, adds nothing and does not stop the
        // others.
        if (!GetMemberParts(member, parts[0], parts[1]))
            continue;
        for (gobject* part : parts)
            if (part != nullptr && !HoldsFrom(list, from, part))
                list.emplace_back(part);
    }
}

SCGObject vnMultiConstraintBase::FirstPart() const
{
    gobject* first = nullptr;
    gobject* second = nullptr;
    // Only the front member is asked. If it is unusable the answer is empty, even when later
    // members have parts.
    if (members.empty() || !GetMemberParts(members.front(), first, second))
        return SCGObject();
    return SCGObject(first);
}

// ---- vnCongruenceConstraint ----

vnCongruenceConstraint::vnCongruenceConstraint(const SCGObject& congruence)
    : vnMultiConstraintBase(congruence)
{
}

void vnCongruenceConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCongruenceConstraint(*this, self);
}

wxString vnCongruenceConstraint::GetTypeName() const
{
    return TranslatedTypeName("congruence");
}

bool vnCongruenceConstraint::GetMemberParts(const SCGObject& member, gobject*& first, gobject*& second) const
{
    const gobject* congruence = member.AsCongruence();
    if (congruence == nullptr || !congruence->is_live())
        return false;
    first = congruence->part(0);
    second = congruence->part(1);
    return true;
}

// ---- vnParallelConstraint ----

vnParallelConstraint::vnParallelConstraint(const SCGObject& angle) : vnMultiConstraintBase(angle) {}

void vnParallelConstraint::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitParallelConstraint(*this, self);
}

wxString vnParallelConstraint::GetTypeName() const
{
    return TranslatedTypeName("parallel");
}

bool vnParallelConstraint::GetMemberParts(const SCGObject& member, gobject*& first, gobject*& second) const
{
    const gobject* object = member.Get();
    // The type code has to be checked before the downcast to edge below, which is valid only for
    // an angle.
    if (object == nullptr || !object->is_live() || object->type_code() != gobject::kCodeAngle)
        return false;
    const auto* angle = static_cast<const edge*>(object);
    first = angle->first();
    second = angle->second();
    return true;
}

// ---- Annotations ----

namespace {

void AnnotationPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept)
{
    added.set(25);
    kept.reset(9);
    kept.reset(10);
}

} // namespace

// Each class has its own count, so congruence marks do not change what parallel marks start with,
// nor the reverse.
int32_t vnCongruenceAnnotation::sharedTicCount = 1;
int32_t vnParallelAnnotation::sharedTicCount = 1;

vnGroupMarkAnnotation::vnGroupMarkAnnotation(const vnItemRef& target_, int32_t* sharedTicCount_)
    : sharedTicCount(sharedTicCount_), target(target_)
{
    // The value is read at construction, so a later change of the shared count reaches only marks
    // made after it.
    displayProperties.SetTicCount(*sharedTicCount);
}

void vnGroupMarkAnnotation::ApplySharedMarkStyle(const vnDisplayProperties& properties)
{
    *sharedTicCount = properties.GetTicCount(GetDisplayKind());
}

void vnGroupMarkAnnotation::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    // The base goes first, so that the bits changed next are applied on top of its result.
    vnItem::GetExtraPropertiesMask(added, kept);
    AnnotationPropertiesMask(added, kept);
}

void vnCongruenceAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitCongruenceAnnotation(*this, self);
}

wxString vnCongruenceAnnotation::GetTypeName() const
{
    return TranslatedTypeName("congruence annotation");
}

void vnParallelAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitParallelAnnotation(*this, self);
}

wxString vnParallelAnnotation::GetTypeName() const
{
    return TranslatedTypeName("parallel annotation");
}
