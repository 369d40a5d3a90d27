#pragma once
// Lists of graph objects: the engine's object list, the added and saved lists,
// each object's incident edges, the planner's work queue and the constraint
// managers. A list holds one use of every object it contains and knows which
// entries are removed (list state 1): removed entries stay until purged, and
// every operation on live entries skips them.

#include <cstdint>
#include <vector>

#include "engine/graph/gobject.h"
#include "expr/base/EntityComparison.h"
#include "expr/base/SCList.h"

class constraint_engine;
class gob_list;

// Walks a list without disturbing the list's own cursor, for walks that
// enclose calls that walk the same list. Starts before the first entry.
class gob_list_iterator
{
public:
    explicit gob_list_iterator(const gob_list& list) : list_(&list) {}

    // Every entry, removed ones included; null after the last.
    gobject* first_all();
    gobject* next_all();
    // Live entries only.
    gobject* first_live();
    gobject* next_live();
    // Live entries without processed.
    gobject* first_unprocessed();
    gobject* next_unprocessed();

private:
    gobject* advance();

    const gob_list* list_;
    SCListNode* node_ = nullptr; // node of the entry last answered
    bool started_ = false;
};

class gob_list : public SCList
{
public:
    gob_list() = default;
    // Lets go of every entry.
    ~gob_list() override;

    // Adds the object at the head (holds one use). Null is ignored.
    virtual void insert_at_head(gobject* object);
    // Adds at the end; the sorted lists insert in their order instead.
    virtual void append(gobject* object);
    virtual void prepend(gobject* object) { insert_at_head(object); }

    // The list's own cursor over every entry, removed ones included.
    gobject* begin_all();
    gobject* next_all();
    gobject* first_live();
    gobject* next_live();
    gobject* first_unprocessed();
    gobject* next_unprocessed();

    int32_t count_all() const { return GetCount(); }
    int32_t count_live() const;
    bool empty() const { return GetCount() == 0; }
    // Whether the object has an entry (removed ones included).
    bool contains(const gobject* object) const;

    void clear();
    // Keeps the first count entries and lets go of the rest.
    void truncate(int32_t count);
    // Removes the first entry holding the object (removed ones included).
    void remove(gobject* object);
    // Moves the first entry's object into out; false (out untouched) when empty.
    bool pop_front(gobject_ptr& out);
    // Replaces the other list's content by every entry of this one, in order.
    void copy_into(gob_list& other) const;
    // Position among live entries from 0, or -1.
    int32_t index_of_live(const gobject* object) const;
    // Exchanges the object's entry with the entry at the given position.
    void swap_positions(const gobject* object, int32_t position);

    // On every entry, removed ones included, of a list of edges incident to v:
    // set (subtracting weights from v's counter) or clear (adding them back)
    // processed.
    void set_processed_all(gobject& v, bool on);
    bool any_propagate_removal();
    // Only the entries in whole (sorted) mark their parts.
    bool any_mark_parts_for_removal(const std::vector<const gobject*>& whole);
    void detach_all();
    void unmark_parts_all();
    void mark_parts_group_all();
    void set_group_mark_all(bool on);
    void set_selected_all(bool on);
    void clear_removal_marks_all();
    // Candidates become marked; marked entries get the removed list state.
    void apply_removal_all();
    void save_and_settle_all();
    void apply_transform_all(const transform& T);
    template <class F> void for_each_all(F&& visit) const
    {
        for (SCListNode* node = GetFirstNode(); node != nullptr; node = next_node(node))
            visit(*static_cast<gobject*>(node->element));
    }
    // Removes the removed entries; with an engine each removed object's name
    // is first released through the engine's name generator and the object
    // detached. Answers whether anything was removed.
    bool purge_removed(constraint_engine* engine);

    // Node helpers for walks over the raw entries.
    SCListNode* next_node(const SCListNode* node) const
    {
        return node == GetLastNode() ? nullptr : node->next;
    }
    static gobject* object_at(const SCListNode* node) { return static_cast<gobject*>(node->element); }

protected:
    static void hold(gobject* object) { object->AddUse(); }
    static void let_go(gobject* object);
};

// A list kept in an order given by belongs_before.
class sorted_gob_list : public gob_list
{
public:
    // Ordered insertion: in front of the first entry (removed ones included)
    // the new object belongs before; at the end when there is none.
    void append(gobject* object) override;
    virtual bool belongs_before(const gobject& added, const gobject& existing) const = 0;

protected:
    sorted_gob_list() = default;
};

// Ascending solver category; a new object goes in front of its equals.
class sorted_by_ce_type_gob_list : public sorted_gob_list
{
public:
    bool belongs_before(const gobject& added, const gobject& existing) const override
    {
        return added.solver_category() <= existing.solver_category();
    }
};

// Objects that take charge of vertices the planner is stuck on. Members answer
// claims, undo, commit and reset.
class constraint_manager : public gobject
{
public:
    virtual bool claims(gobject& v) = 0;
    virtual void undo() = 0;
    virtual void commit(constraint_engine& engine) = 0;
    virtual void reset() = 0;
};

class ConstraintManagerList : public gob_list
{
public:
    // Members that are not constraint_manager objects are ignored.
    bool any_claims(gobject& v);
    void undo_all();
    void commit_all(constraint_engine& engine);
    void reset_all();
};

// Orders edges from the softest (smallest hardness) to the hardest.
class EdgeHardnessComparison : public EntityComparison
{
public:
    int Compare(const void* a, const void* b) const override;
};
