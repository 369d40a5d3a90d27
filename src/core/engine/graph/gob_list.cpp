/*
 * Implements lists that share ownership of graph objects by use counts. Every insertion takes a
 * use before linking the object, and every removal unlinks the entry before giving the use up,
 * which deletes the object if it was the last. Removal of objects from the graph is staged: marks
 * spread, apply_removal_all turns them into the removed state, and purge_removed finally takes the
 * entries out. Until then, walks over live entries pass over them. Bulk operations step through
 * nodes and leave the list's own cursor alone, while the begin, first and next methods of gob_list
 * move it.
 */
#include "engine/graph/gob_list.h"

#include <algorithm>

#include "engine/graph/constraint_engine.h"
#include "geom/transform.h"

gobject* gob_list_iterator::advance()
{
    // The first call lands on the head instead of stepping past it. Once the end is reached node_
    // stays null, so further calls keep answering null until a first method restarts the walk. The
    // entry last answered must remain in the list, because the next step starts from its node.
    if (!started_) {
        started_ = true;
        node_ = list_->GetFirstNode();
    } else if (node_ != nullptr) {
        node_ = list_->next_node(node_);
    }
    return node_ != nullptr ? gob_list::object_at(node_) : nullptr;
}

gobject* gob_list_iterator::first_all()
{
    started_ = false;
    return advance();
}

gobject* gob_list_iterator::next_all()
{
    return advance();
}

gobject* gob_list_iterator::first_live()
{
    // Clearing started_ is enough to restart; advance then ignores the old node.
    started_ = false;
    return next_live();
}

gobject* gob_list_iterator::next_live()
{
    gobject* object = advance();
    while (object != nullptr && !object->is_live())
        object = advance();
    return object;
}

gobject* gob_list_iterator::first_unprocessed()
{
    started_ = false;
    return next_unprocessed();
}

gobject* gob_list_iterator::next_unprocessed()
{
    gobject* object = advance();
    while (object != nullptr && (!object->is_live() || object->is_processed()))
        object = advance();
    return object;
}

gob_list::~gob_list()
{
    clear();
}

void gob_list::let_go(gobject* object)
{
    // The caller must own one use. The last one deletes the object here instead of dropping the
    // count to zero.
    if (object->UseCount() <= 1)
        delete object;
    else
        object->DropUse();
}

void gob_list::insert_at_head(gobject* object)
{
    if (object == nullptr)
        return;
    hold(object);
    Prepend(object);
}

void gob_list::append(gobject* object)
{
    if (object == nullptr)
        return;
    hold(object);
    // The capitalised Append is the base list's and only links the element; the use was taken just
    // above.
    Append(object);
}

gobject* gob_list::begin_all()
{
    return static_cast<gobject*>(First());
}

gobject* gob_list::next_all()
{
    return static_cast<gobject*>(Next());
}

gobject* gob_list::first_live()
{
    gobject* object = begin_all();
    while (object != nullptr && !object->is_live())
        object = next_all();
    return object;
}

gobject* gob_list::next_live()
{
    gobject* object = next_all();
    while (object != nullptr && !object->is_live())
        object = next_all();
    return object;
}

gobject* gob_list::first_unprocessed()
{
    gobject* object = begin_all();
    while (object != nullptr && (!object->is_live() || object->is_processed()))
        object = next_all();
    return object;
}

gobject* gob_list::next_unprocessed()
{
    gobject* object = next_all();
    while (object != nullptr && (!object->is_live() || object->is_processed()))
        object = next_all();
    return object;
}

int32_t gob_list::count_live() const
{
    // Counting by nodes allows a call in the middle of a begin_all and next_all loop without
    // moving its cursor.
    int32_t n = 0;
    for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node))
        n += object_at(node)->is_live() ? 1 : 0;
    return n;
}

bool gob_list::contains(const gobject* object) const
{
    for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node))
        if (object_at(node) == object)
            return true;
    return false;
}

void gob_list::clear()
{
    // Each entry is unlinked before its object is let go, so a destructor set off here finds the
    // list already without it.
    while (GetCount() > 0)
        let_go(static_cast<gobject*>(RemoveFirst()));
}

void gob_list::truncate(int32_t count)
{
    if (count <= 0) {
        clear();
        return;
    }
    if (count >= GetCount())
        return;
    int32_t seen = 0;
    // The counter relies on one predicate call per entry, in list order. With count 2 and five
    // entries, those numbered 0 and 1 stay and 2, 3 and 4 go.
    RemoveEvery([&seen, count](void*) { return seen++ >= count; },
                [](void* element) { let_go(static_cast<gobject*>(element)); });
}

void gob_list::remove(gobject* object)
{
    // The membership check keeps the use count right: letting go of an object the list doesn't
    // hold would give up somebody else's use.
    if (object == nullptr || !contains(object))
        return;
    Remove(object);
    let_go(object);
}

bool gob_list::pop_front(gobject_ptr& out)
{
    if (GetCount() == 0)
        return false;
    gobject* object = static_cast<gobject*>(RemoveFirst());
    out = object; // holds once more before the list lets go
    // As out now holds the object too, this drops a use and doesn't delete.
    let_go(object);
    return true;
}

void gob_list::copy_into(gob_list& other) const
{
    // Copying a list onto itself would clear the source before it is read.
    if (&other == this)
        return;
    other.clear();
    for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node)) {
        gobject* object = object_at(node);
        other.hold(object);
        other.Append(object); // keeps this list's order, even for sorted lists
    }
}

int32_t gob_list::index_of_live(const gobject* object) const
{
    // Removed entries don't advance the number: with entries live, removed, live, the last one has
    // index 1.
    int32_t i = 0;
    for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node)) {
        const gobject* entry = object_at(node);
        if (!entry->is_live())
            continue;
        if (entry == object)
            return i;
        ++i;
    }
    return -1;
}

void gob_list::swap_positions(const gobject* object, int32_t position)
{
    const int32_t i = index_of_live(object);
    if (i < 0 || position < 0 || position >= GetCount())
        return;
    Swap(i, position);
}

void gob_list::set_processed_all(gobject& v, bool on)
{
    for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node)) {
        gobject* entry = object_at(node);
        entry->set_state(gobject::kProcessed, on);
        // Entries of weight 2 and 2 take a counter of 4 down to 0, and switching off restores 4.
        // The previous state isn't consulted, so two calls in a row with the same value would
        // shift the counter twice.
        v.add_to_counter(on ? -entry->weight() : entry->weight());
    }
}

bool gob_list::any_propagate_removal()
{
    bool any = false;
    for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node))
        if (object_at(node)->is_live())
            any = object_at(node)->propagate_removal() || any;
    return any;
}

bool gob_list::any_mark_parts_for_removal(const std::vector<const gobject*>& whole)
{
    bool any = false;
    for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node)) {
        gobject* object = object_at(node);
        // The binary search needs whole sorted by pointer value. As above, the marking call comes
        // first so that an earlier success doesn't skip it.
        if (object->is_live() && std::binary_search(whole.begin(), whole.end(), object))
            any = object->mark_parts_for_removal() || any;
    }
    return any;
}

// Calls f on every live entry. The walk reads the next node first, so f may
// take the entry's object out of other lists (detach) but not out of this one.
template <class F> static void for_each_live(gob_list& list, F&& f)
{
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node))
        if (gob_list::object_at(node)->is_live())
            f(*gob_list::object_at(node));
}

void gob_list::detach_all()
{
    for_each_live(*this, [](gobject& o) { o.detach(); });
}

void gob_list::unmark_parts_all()
{
    for_each_live(*this, [](gobject& o) { o.unmark_parts(); });
}

void gob_list::mark_parts_group_all()
{
    for_each_live(*this, [](gobject& o) { o.mark_parts_group(); });
}

void gob_list::set_group_mark_all(bool on)
{
    for_each_live(*this, [on](gobject& o) { o.set_display(gobject::kGroupMark, on); });
}

void gob_list::set_selected_all(bool on)
{
    for_each_live(*this, [on](gobject& o) { o.set_display(gobject::kSelected, on); });
}

void gob_list::clear_removal_marks_all()
{
    for_each_live(*this,
                  [](gobject& o) { o.set_state(gobject::kRemoveMark | gobject::kRemoveCandidate, false); });
}

void gob_list::apply_removal_all()
{
    // Candidates become marked here, so the second walk treats them like entries marked earlier.
    // Anything that is to be spared must have lost its candidate state through unmark_parts_all
    // beforehand. The entries stay in the list until purge_removed.
    for_each_live(*this, [](gobject& o) {
        if (o.has_state(gobject::kRemoveCandidate)) {
            o.set_state(gobject::kRemoveCandidate, false);
            o.set_state(gobject::kRemoveMark);
        }
    });
    for_each_live(*this, [](gobject& o) {
        if (o.has_state(gobject::kRemoveMark))
            o.set_list_state(gobject::kRemoved);
    });
}

void gob_list::save_and_settle_all()
{
    // Covers removed entries as well, and settling replaces their removed state, so purge_removed
    // has to run earlier if they are to go.
    for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node)) {
        object_at(node)->save_state();
        object_at(node)->set_list_state(gobject::kSettled);
    }
}

void gob_list::apply_transform_all(const transform& T)
{
    for_each_live(*this, [&T](gobject& o) { o.apply_transform(T); });
}

bool gob_list::purge_removed(constraint_engine* engine)
{
    // Names are released and constraints detached while the list still holds the objects, since
    // letting go may delete them. Without an engine the entries are just dropped.
    if (engine != nullptr) {
        for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node)) {
            gobject* object = object_at(node);
            if (object->is_live())
                continue;
            engine->release_name(object->name());
            object->detach();
        }
    }
    // One walk: each dead entry is unlinked where it is met (an object held
    // twice loses both entries), then its use is given up.
    return RemoveEvery([](void* element) { return !static_cast<gobject*>(element)->is_live(); },
                       [](void* element) { let_go(static_cast<gobject*>(element)); }) > 0;
}

void sorted_gob_list::append(gobject* object)
{
    if (object == nullptr)
        return;
    hold(object);
    // Trails one node behind the walk, because insertion is done after a given node.
    SCListNode* previous = nullptr;
    for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node)) {
        // With categories 11, 37, 38 and the ascending category order, a new 37 is placed between
        // 11 and the old 37, as equality already counts as before. Removed entries take part in
        // the comparison.
        if (belongs_before(*object, *object_at(node))) {
            // In front of the first node: behind the last one.
            InsertAfterNode(previous != nullptr ? previous : GetLastNode(), object);
            return;
        }
        previous = node;
    }
    Append(object);
}

static constraint_manager* as_manager(gobject* object)
{
    return dynamic_cast<constraint_manager*>(object);
}

bool ConstraintManagerList::any_claims(gobject& v)
{
    for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node)) {
        constraint_manager* manager = as_manager(object_at(node));
        // Managers are asked in list order and the first claim ends the search, so later ones
        // don't see the vertex.
        if (manager != nullptr && manager->is_live() && manager->claims(v))
            return true;
    }
    return false;
}

void ConstraintManagerList::undo_all()
{
    for_each_live(*this, [](gobject& o) {
        // Entries of other types give null in the cast and are passed over, as in commit_all and
        // reset_all.
        if (constraint_manager* m = as_manager(&o))
            m->undo();
    });
}

void ConstraintManagerList::commit_all(constraint_engine& engine)
{
    for_each_live(*this, [&engine](gobject& o) {
        if (constraint_manager* m = as_manager(&o))
            m->commit(engine);
    });
}

void ConstraintManagerList::reset_all()
{
    for_each_live(*this, [](gobject& o) {
        if (constraint_manager* m = as_manager(&o))
            m->reset();
    });
}

int EdgeHardnessComparison::Compare(const void* a, const void* b) const
{
    // The raw pointer goes back through gobject first, the type under which the lists store their
    // elements, and only then down to edge. Neither cast checks anything, so the compared elements
    // must be edges.
    const auto* ea = static_cast<const edge*>(static_cast<const gobject*>(a));
    const auto* eb = static_cast<const edge*>(static_cast<const gobject*>(b));
    if (ea->hardness() < eb->hardness())
        return kCompareBefore;
    if (ea->hardness() > eb->hardness())
        return kCompareAfter;
    return kCompareEqual;
}
