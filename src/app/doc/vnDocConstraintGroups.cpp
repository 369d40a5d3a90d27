/*
 * Keeps congruent or parallel objects together as group items, each backed by a chain of pairwise
 * engine constraints between neighbouring members. AddToGroup looks up the groups of two objects
 * and then starts a group, extends one or merges two; changes to an existing chain go through
 * Rebuild. A deletion runs through OnItemsRemoving, OnItemRemoved and OnItemsRemoved, which share
 * m_pending and finally prune the groups. Renumber makes the order numbers run from 1 without
 * gaps. The vnDoc functions at the end wrap the joins in one transaction.
 */
#include <algorithm>

#include <wx/intl.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemRemover.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/vnItemManager.h"
#include "engine/GeometryEngine.h"
#include "engine/RemovedObjectCollector.h"
#include "engine/graph/gsegment.h"

namespace {

// Retired chain links are the manager's own business: their removal must not
// reach the document's item removal.
class IgnoreRemovals : public RemovedObjectCollector
{
public:
    void Collect(const gobject_ptr&) override {}
};

// Collects the group items that the predicate accepts, in item order.
template <class Accepts> class GetGroupsVisitor : public vnItemVisitor
{
public:
    explicit GetGroupsVisitor(Accepts accepts) : accepts(accepts) {}
    void VisitCongruenceConstraint(vnCongruenceConstraint& item, const vnItemRef& self) override
    {
        if (accepts(item))
            groups.push_back(self);
    }
    void VisitParallelConstraint(vnParallelConstraint& item, const vnItemRef& self) override
    {
        if (accepts(item))
            groups.push_back(self);
    }
    Accepts accepts;
    vnItemRefList groups;
};

// Gives null both for an expired or unset reference and for an item of another type, so callers
// need one test.
std::shared_ptr<vnMultiConstraintBase> LockGroup(const vnItemRef& ref)
{
    return std::dynamic_pointer_cast<vnMultiConstraintBase>(ref.lock());
}

SCGObjectList MembersOf(const vnMultiConstraintBase& group)
{
    SCGObjectList members;
    group.GetObjects(members, false);
    return members;
}

// Whether the two members are segments with an end in common: the engine
// links such a pair through that end, which its planner can pass a known
// length along (a chain of congruent sides round a rhombus).
bool ShareAnEnd(const SCGObject& a, const SCGObject& b)
{
    const auto* first = dynamic_cast<const gsegment*>(a.Get());
    const auto* second = dynamic_cast<const gsegment*>(b.Get());
    return first != nullptr && second != nullptr && first->common_endpoint(*second) != nullptr;
}

SCGObjectList LinksOf(const vnMultiConstraintBase& group)
{
    SCGObjectList links;
    group.GetItems(links, false);
    return links;
}

} // namespace

// ---- Chain upkeep ----

void vnConstraintGroupManager::Rebuild(vnDoc& doc, vnMultiConstraintBase& group, const SCGObjectList& members,
                                       const SCGObjectList& retire) const
{
    GeometryEngine* engine = doc.GetGeometryEngine();
    if (!engine)
        return;
    IgnoreRemovals ignore;
    // No solve between the retirement and the new chain: a figure solved
    // without its links may place a member otherwise (a line the parallel
    // held turned over by the constraint that places it alone), and each new
    // link reads the sense of its lines from the figure as it stands. The
    // edit's own resolve follows the new chain.
    for (const SCGObject& link : retire)
        engine->RemoveObject(link, &ignore, false);
    SCGObjectList chain;
    // Points at the last member that was joined. It is null only for an empty list, and then the
    // loop body never runs.
    const SCGObject* last = members.empty() ? nullptr : &members.front();
    // Links each member to the last one accepted. With members A, B, C, D and C refused, the chain
    // becomes A-B, B-D. One member or none gives an empty chain.
    for (size_t i = 1; i < members.size(); ++i) {
        const SCGObject link = MakePair(*engine, *last, members[i]);
        if (!link)
            continue; // the engine will not join this member: it leaves the group
        chain.push_back(link);
        last = &members[i];
    }
    // The stored chain replaces the old one even when it is empty; OnItemsRemoved looks for that
    // empty chain to remove the group.
    group.SetItems(chain);
}

// Appends the object at the end of the chain that suits it. With the chain A-B-C and a new D that
// shares an end with A but not with C, the list is turned to C, B, A and D is linked to A.
void vnConstraintGroupManager::AddMember(vnDoc& doc, vnMultiConstraintBase& group, const SCGObject& object)
{
    if (!doc.GetGeometryEngine())
        return;
    SCGObjectList members = MembersOf(group);
    // The new member joins the end of the chain it shares an end with.
    if (!members.empty() && !ShareAnEnd(members.back(), object) && ShareAnEnd(members.front(), object))
        std::reverse(members.begin(), members.end());
    members.push_back(object);
    Rebuild(doc, group, members, LinksOf(group));
}

// Joins two groups by laying their member lists end to end: A-B-C and D-E become A-B, B-C, C-D,
// D-E, held by one surviving item. Returns an empty reference, with nothing changed, when either
// group or the engine is absent.
vnItemRef vnConstraintGroupManager::MergeGroups(vnDoc& doc, const vnItemRef& a, const vnItemRef& b,
                                                vnDocItemRemover& remover)
{
    const auto first = LockGroup(a);
    const auto second = LockGroup(b);
    if (!first || !second || !doc.GetGeometryEngine())
        return {};
    SCGObjectList members = MembersOf(*first);
    second->GetObjects(members, true);
    SCGObjectList retire = LinksOf(*first);
    second->GetItems(retire, true);
    // The group with the lower number survives, so the merged group keeps the earlier place; on
    // equal numbers b survives.
    const bool firstSurvives = first->order < second->order;
    vnMultiConstraintBase& survivor = firstSurvives ? *first : *second;
    Rebuild(doc, survivor, members, retire);
    remover.RemoveItem(firstSurvives ? b : a, false);
    Renumber(doc);
    return firstSurvives ? a : b;
}

// Drops the members whose part is flagged and closes the chain over the gap: with A, B, C and B
// flagged, A-C replaces A-B and B-C. The result tells whether a member was flagged, which
// OnItemsRemoving uses to decide on a commit.
bool vnConstraintGroupManager::RemoveFlaggedMembers(vnDoc& doc, vnMultiConstraintBase& group)
{
    if (!doc.GetGeometryEngine())
        return false;
    // Part flags are addressed by position in this list, so the list must be read before the chain
    // is rebuilt.
    const SCGObjectList members = MembersOf(group);
    SCGObjectList kept;
    for (size_t i = 0; i < members.size(); ++i)
        if (!group.IsPartSet(static_cast<int>(i)))
            kept.push_back(members[i]);
    const bool dropped = kept.size() != members.size();
    // Fewer than two members store an empty chain; the group then leaves the
    // document at the end of the deletion.
    Rebuild(doc, group, kept, LinksOf(group));
    doc.MarkSymbolicUpdatePending();
    return dropped;
}

void vnConstraintGroupManager::RemoveMembers(vnDoc& doc, vnMultiConstraintBase& group,
                                             const SCGObjectList& objects)
{
    if (!doc.GetGeometryEngine())
        return;
    const SCGObjectList members = MembersOf(group);
    SCGObjectList kept;
    for (const SCGObject& member : members)
        if (std::find(objects.begin(), objects.end(), member) == objects.end())
            kept.push_back(member);
    // Three members with two links count as unbroken and are left alone, while three members with
    // three links are rebuilt although none of them was named for removal.
    const SCGObjectList links = LinksOf(group);
    // A link the engine took away with a member no longer names its ends,
    // so an unbroken chain is also checked.
    if (kept.size() == members.size() && members.size() == links.size() + 1)
        return;
    Rebuild(doc, group, kept, links);
    doc.MarkSymbolicUpdatePending();
}

// The visitor covers both kinds of group item; the virtual IsGroup narrows the list to the kind
// this manager keeps. The caller's list is replaced, and the result is true even when it ends up
// empty.
bool vnConstraintGroupManager::CollectGroups(vnDoc& doc, vnItemRefList& groups) const
{
    auto accepts = [this](const vnItem& item) { return IsGroup(item); };
    GetGroupsVisitor<decltype(accepts)> visitor(accepts);
    doc.Accept(visitor, false);
    groups = std::move(visitor.groups);
    return true;
}

// Numbers the groups of this kind from 1 without gaps, keeping their relative order: 2, 5, 7
// become 1, 2, 3 and m_nextNumber ends at 4.
void vnConstraintGroupManager::Renumber(vnDoc& doc)
{
    vnItemRefList refs;
    CollectGroups(doc, refs);
    std::vector<std::shared_ptr<vnMultiConstraintBase>> groups;
    for (const vnItemRef& ref : refs)
        if (auto group = LockGroup(ref))
            groups.push_back(std::move(group));
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    m_nextNumber = 1;
    for (const auto& group : groups)
        group->order = m_nextNumber++;
}

// Puts two items into one group and returns that group. The reference is empty when an item, its
// geometry object, the engine or the remover is absent, when the engine refuses a first link, or
// when both already share a group.
vnItemRef vnConstraintGroupManager::AddToGroup(vnDoc& doc, const vnItemRef& first, const vnItemRef& second,
                                               bool renumber)
{
    const vnItemPtr firstItem = first.lock();
    const vnItemPtr secondItem = second.lock();
    GeometryEngine* engine = doc.GetGeometryEngine();
    if (!firstItem || !secondItem || !engine)
        return {};
    const std::shared_ptr<vnDocItemRemover> remover = doc.GetItemRemover();
    if (!remover)
        return {};
    if (renumber)
        Renumber(doc);
    const SCGObject a = firstItem->GetSCGObject();
    const SCGObject b = secondItem->GetSCGObject();
    if (!a || !b)
        return {};

    vnItemRefList groups;
    CollectGroups(doc, groups);
    vnItemRef groupA, groupB;
    for (const vnItemRef& ref : groups) {
        const auto group = LockGroup(ref);
        if (!group)
            continue;
        if (group->ContainsObject(a))
            groupA = ref;
        if (group->ContainsObject(b))
            groupB = ref;
    }
    const auto lockedA = LockGroup(groupA);
    const auto lockedB = LockGroup(groupB);
    if (!lockedA && !lockedB) {
        // The link comes first: if it is refused, no empty group item is added and no number is
        // used up.
        const SCGObject link = MakePair(*engine, a, b);
        if (!link)
            return {};
        const vnItemPtr group = MakeGroup(link);
        static_cast<vnMultiConstraintBase&>(*group).order = m_nextNumber++;
        doc.GetItemSet()->Add(group);
        return group;
    }
    if (lockedA && !lockedB) {
        AddMember(doc, *lockedA, b);
        return groupA;
    }
    if (lockedB && !lockedA) {
        AddMember(doc, *lockedB, a);
        return groupB;
    }
    if (lockedA == lockedB)
        return {};
    return MergeGroups(doc, groupA, groupB, *remover);
}

// ---- Hooks ----

vnItemRef vnConstraintGroupManager::FindItemForObject(vnDoc& doc, const SCGObject& object)
{
    vnItemRefList groups;
    CollectGroups(doc, groups);
    for (const vnItemRef& ref : groups)
        if (const auto group = LockGroup(ref)) {
            // The object is looked for among the links, so this maps an engine constraint back to
            // its group item; passing a member's own object does not find the group.
            const SCGObjectList links = LinksOf(*group);
            if (std::find(links.begin(), links.end(), object) != links.end())
                return ref;
        }
    return {};
}

void vnConstraintGroupManager::OnSelectionCleared(vnDoc&, const std::vector<vnItem*>& multiConstraints)
{
    // Every group is a multi-constraint item, so the deselecting walk has
    // already met them all: no second walk over the items.
    for (vnItem* item : multiConstraints)
        if (item != nullptr && IsGroup(*item))
            static_cast<vnMultiConstraintBase&>(*item).ClearParts();
}

void vnConstraintGroupManager::OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                                               const std::shared_ptr<vnDocUndo>& undo)
{
    m_pending.clear();
    for (const vnItemRef& ref : selection) {
        const vnItemPtr item = ref.lock();
        if (!item)
            continue;
        if (!IsGroup(*item)) {
            m_pending.push_back(item->GetSCGObject());
            continue;
        }
        auto& group = static_cast<vnMultiConstraintBase&>(*item);
        if (RemoveFlaggedMembers(doc, group) && undo) {
            undo->Commit();
            doc.MarkSymbolicUpdatePending();
        }
        if (group.IsSelected()) {
            group.SetSelected(false);
            doc.SelectionChanged();
        }
    }
}

// An object may be recorded twice, here and in OnItemsRemoving; that does no harm, because
// RemoveMembers only asks whether a member is in the list.
void vnConstraintGroupManager::OnItemRemoved(vnDoc&, const vnItemRef& item)
{
    if (const vnItemPtr locked = item.lock())
        m_pending.push_back(locked->GetSCGObject());
}

void vnConstraintGroupManager::OnItemsRemoved(vnDoc& doc)
{
    if (const std::shared_ptr<vnDocItemRemover> remover = doc.GetItemRemover()) {
        SCGObjectList removed;
        for (const SCGObject& object : m_pending)
            if (object)
                removed.push_back(object);
        vnItemRefList groups;
        CollectGroups(doc, groups);
        for (const vnItemRef& ref : groups) {
            const auto group = LockGroup(ref);
            if (!group)
                continue;
            // The empty-chain check below must run even with no removed objects, since
            // RemoveFlaggedMembers may already have emptied a chain.
            if (!removed.empty())
                RemoveMembers(doc, *group, removed);
            // A group left with fewer than two members has no chain and goes.
            if (LinksOf(*group).empty())
                remover->RemoveItem(ref, false);
        }
        Renumber(doc);
    }
    m_pending.clear();
}

// ---- The two kinds ----

bool vnCongruenceConstraintManager::IsGroup(const vnItem& item) const
{
    return dynamic_cast<const vnCongruenceConstraint*>(&item) != nullptr;
}

SCGObject vnCongruenceConstraintManager::MakePair(GeometryEngine& engine, const SCGObject& a,
                                                  const SCGObject& b) const
{
    return engine.AddCongruence(a, b);
}

vnItemPtr vnCongruenceConstraintManager::MakeGroup(const SCGObject& pair) const
{
    return std::make_shared<vnCongruenceConstraint>(pair);
}

bool vnParallelConstraintManager::IsGroup(const vnItem& item) const
{
    return dynamic_cast<const vnParallelConstraint*>(&item) != nullptr;
}

SCGObject vnParallelConstraintManager::MakePair(GeometryEngine& engine, const SCGObject& a,
                                                const SCGObject& b) const
{
    bool accepted = false;
    // The engine reports acceptance in a separate flag, so a link without it is turned into null,
    // the refusal that Rebuild and AddToGroup test for.
    SCGObject link = engine.AddParallelConstraint(a, b, &accepted);
    return accepted ? link : SCGObject();
}

vnItemPtr vnParallelConstraintManager::MakeGroup(const SCGObject& pair) const
{
    return std::make_shared<vnParallelConstraint>(pair);
}

// ---- The document's side ----

namespace {

template <class Manager> Manager* FindManager(const std::vector<std::shared_ptr<vnItemManager>>& managers)
{
    for (const auto& manager : managers)
        if (auto* found = dynamic_cast<Manager*>(manager.get()))
            return found;
    return nullptr;
}

// Joins the pairs in turn inside one transaction and returns the first group that still exists.
// The document is marked modified only if there is one.
vnItemRef JoinInStep(vnDoc& doc, vnConstraintGroupManager* manager, const wxString& label,
                     const std::vector<std::pair<vnItemRef, vnItemRef>>& pairs, bool renumber)
{
    ConstraintAddTransaction transaction(&doc, label);
    vnItemRef result;
    if (manager)
        for (const auto& [first, second] : pairs) {
            // An earlier result can expire when a later pair merges its group into another; the
            // test then takes the group of the later pair.
            const vnItemRef joined = manager->AddToGroup(doc, first, second, renumber);
            if (!joined.expired() && result.expired())
                result = joined;
        }
    if (!result.expired()) {
        doc.Modify(true);
        transaction.SetResult(result);
    }
    return result;
}

} // namespace

vnItemRef vnDoc::AddCongruenceConstraint(const vnItemRef& first, const vnItemRef& second, bool renumber)
{
    return JoinInStep(*this, FindManager<vnCongruenceConstraintManager>(m_managers),
                      _("Add Congruence Constraint"), {{first, second}}, renumber);
}

// The middle item carries the chain: the first pair puts first and second in a group, and the
// second pair finds that group through second and adds third, or merges with the group third
// already has.
vnItemRef vnDoc::AddCongruenceConstraint(const vnItemRef& first, const vnItemRef& second,
                                         const vnItemRef& third, bool renumber)
{
    return JoinInStep(*this, FindManager<vnCongruenceConstraintManager>(m_managers),
                      _("Add Congruence Constraint"), {{first, second}, {second, third}}, renumber);
}

vnItemRef vnDoc::AddParallelConstraint(const vnItemRef& first, const vnItemRef& second, bool renumber)
{
    return JoinInStep(*this, FindManager<vnParallelConstraintManager>(m_managers),
                      _("Add Parallel Constraint"), {{first, second}}, renumber);
}

vnItemRef vnDoc::AddParallelConstraint(const vnItemRef& first, const vnItemRef& second,
                                       const vnItemRef& third, bool renumber)
{
    return JoinInStep(*this, FindManager<vnParallelConstraintManager>(m_managers),
                      _("Add Parallel Constraint"), {{first, second}, {second, third}}, renumber);
}
