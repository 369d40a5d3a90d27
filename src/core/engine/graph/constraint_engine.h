#pragma once
// The planner: turns the constraint graph of a figure into a plan of
// constructions by reduction. Each vertex carries the constraint weight still
// bearing on it; a vertex that one of its constructions can build from the
// objects not yet consumed goes into a work queue, ordered by solver
// category; consuming it puts its construction at the head of the plan and
// consumes its constraints, which may make its neighbours buildable. When the
// queue runs dry the planner releases held places, rewrites the graph, asks
// its constraint managers and drops soft constraints, in that order; as a
// last resort it sets one constraint aside, which a point with one freedom
// left upstream of both its ends must then satisfy (one_parameter_cluster).
//
// The engine also owns the object list, tentative changes, removal marking,
// the image links of transformations, the numbering of segment congruence
// classes and the placement transform that scales and moves the drawing to
// the first given dimension and position. GeometryEngine and VariableEngine
// derive from it; the angle planner replaces when_stuck.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graph/gob_list.h"
#include "geom/transform.h"

class construction;
class construction_list;
class one_parameter_cluster;
struct run_mark;
class NameGenerator;
class SymbolicConstructionContext;

// Receives each placement transform the engine applies to the drawing.
class transform_event_handler
{
public:
    virtual ~transform_event_handler() = default;
    virtual void on_transform(const transform& placement) = 0;
};

// The graph rewrite rules tried when planning is stuck: replace answers true
// when it changed the graph of the engine.
class edge_replacer
{
public:
    virtual ~edge_replacer() = default;
    virtual bool replace(constraint_engine& engine) = 0;
};

class constraint_engine
{
public:
    constraint_engine();
    constraint_engine(const constraint_engine&) = delete;
    constraint_engine& operator=(const constraint_engine&) = delete;
    virtual ~constraint_engine();

    // The object to consume when the queue is dry and no hold could be
    // lifted, or null. The base tries the edge replacer.
    virtual gobject* when_stuck();

    // Adding. add_gobject refuses a null object, a constraint that duplicates
    // a live one and an object whose check fails (false; the graph is
    // unchanged and the caller keeps ownership); else it initialises the
    // object and appends it to the added list.
    bool add_gobject(gobject* object);
    bool can_add(const gobject* object) const;
    bool is_duplicate(const gobject* object) const;
    // The first live constraint of the category joining a and b, either way.
    edge* find_edge(const gobject* a, const gobject* b, int category) const;
    edge* find_edge_like(const edge& e) const
    {
        return find_edge(e.first(), e.second(), e.solver_category());
    }
    // Prepends the object to the object list and attaches it, after moving the
    // drawing to a first given dimension or position.
    void init_gobject(gobject* object);

    // Planning. 0 when every live object was consumed, 1 when some remained.
    int plan(bool create, bool accept_unsolved);
    bool test_plan() { return plan(false, false) == 1; }
    // Plans into a fresh plan; a failure keeps the old one.
    int replan(bool accept_unsolved);
    // Replans when the graph changed; runs the plan when planning succeeded.
    // Answers result.
    int update(int unused = 0);
    // The same for a run whose exact values nobody reads (the tentative run
    // of a drag): when every construction of the plan has its numeric step
    // apart, only those steps run and the symbolic context stays as the
    // last full run left it; otherwise the plan runs whole.
    int update_numbers();

    // Tentative changes: saved object list and plan, restored by rollback.
    bool begin_tentative();
    bool rollback_tentative();
    bool tentative_open() const { return tentative_open_ != 0; }

    // Removal.
    void mark_for_removal(gobject* object);
    void mark_selected_for_removal();
    void propagate_removal();
    // The live objects that carry the removal mark, sorted by address.
    std::vector<const gobject*> marked_for_removal() const;
    // Removes the removed objects from the object and added lists, releasing
    // their names; then saves and settles the remaining objects.
    bool purge_removed();

    // Images under transformations (type codes 29-33). An object that is not
    // a transformation gets no image and no links (null, false); the pointer
    // forms refuse null objects the same way.
    gobject* add_image(gobject& transformation, gobject& object, image_collector* collector);
    gobject* add_image(gobject* transformation, gobject* object, image_collector* collector);
    bool link_images(gobject& transformation, gobject& source, gobject& image, int weight);
    bool link_images(gobject* transformation, gobject* source, gobject* image, int weight);
    gobject* find_image(gobject& transformation, gobject& object) const;
    // Names a new image after its named source: the source's name primed.
    // The facade makes the name one no other object holds.
    virtual void name_image(gobject& image, const gobject& source);
    void map_selected(gobject& transformation, image_collector* collector);

    // Holds.
    void hold_free_points_now(bool hold);
    void release_holds_except_points();
    bool add_marked_object(gobject* object);

    void renumber_congruences();
    // Detaches and drops every object.
    void clear();

    // Access for the facade and the kinds.
    gob_list& objects() { return objects_; }
    const gob_list& objects() const { return objects_; }
    gob_list& added() { return added_; }
    construction_list& current_plan() { return *plan_; }
    const construction_list& current_plan() const { return *plan_; }
    int result() const { return result_; }
    // Whether the plan brings a point to a constraint set aside: its
    // formulas then carry numbers that every run may change.
    bool has_cluster() const { return cluster_ != nullptr; }
    // Counts the changes of which objects the graph holds (added, removed or
    // taken out again); reorders and runs leave it alone, so a structure
    // derived from the graph stays right while the count is unchanged.
    uint32_t membership_count() const { return membership_; }
    bool changed() const { return changed_ != 0; }
    void set_changed() { changed_ = 1; }
    bool hold_free_points() const { return hold_free_points_ != 0; }
    void set_hold_free_points(bool on) { hold_free_points_ = on ? 1 : 0; }
    ConstraintManagerList& managers() { return managers_; }
    const transform& placement() const { return placement_; }
    bool placement_changed() const { return placement_changed_ != 0; }
    void clear_placement_changed() { placement_changed_ = 0; }
    int dimension_count() const { return dimension_count_; }
    // Counts the placement transforms applied to the whole figure: a
    // dilation hands the values of constraints that hold variables their
    // new measure, which the variables must then take.
    uint32_t placement_count() const { return placement_count_; }
    // Takes ownership (null allowed).
    void set_transform_handler(std::unique_ptr<transform_event_handler> handler);
    void set_edge_replacer(std::unique_ptr<edge_replacer> replacer);
    void set_symbolic_context(SymbolicConstructionContext* context) { symbolic_context_ = context; }
    SymbolicConstructionContext* symbolic_context() const { return symbolic_context_; }
    // Not owned; its Release frees the names of purged objects.
    void set_name_generator(NameGenerator* names) { name_generator_ = names; }
    NameGenerator* name_generator() const { return name_generator_; }
    void release_name(const SCName& name);

protected:
    // The planning steps, for the derived planners.
    void reset_graph(bool create);
    bool try_enqueue(gobject& v, bool accept_unsolved);
    void seed_queue(bool accept_unsolved);
    void consume(gobject& object, bool create);
    void mark_processed(gobject& object, bool create, construction* record);
    void edge_consumed(gobject& v, edge& e, bool create);
    bool pop_queue(gobject_ptr& out) { return queue_.pop_front(out); }
    gobject* lift_holds(bool accept_unsolved, bool at_tangency);
    gobject* manager_fallback(bool accept_unsolved);
    gobject* drop_soft(bool accept_unsolved, bool any_freedom, bool at_tangency);
    bool choose_soft_subset(gobject& v, std::vector<edge*>& chosen);
    void post_solve_fixup();
    // After a full run: each object's previous record becomes the place the
    // run left it in. A point kept at a distance from a line follows the
    // line's turn from its previous record (construct_c_d); that turn must
    // be one made since the last run, by a drag or by a construction of this
    // run, and never one an earlier run has followed already, or a solved
    // figure solved again would move.
    void settle_previous_records();
    // The last stage of a stuck planning run: sets aside a distance or angle
    // constraint whose ends are not consumed, once per run, when that lets
    // one of its ends be built; the rest of the run is then noted so that
    // choose_cluster can tell what the ends are built from.
    bool set_constraint_aside();
    // What the planner consumes while a constraint is set aside: the object,
    // the objects it is built from and the freedom its construction leaves.
    void note_aside_step(gobject& object, const construction* built);
    // At the end of a run that set a constraint aside and consumed every
    // object: whether a point with one freedom is built before both ends,
    // among objects that keep more freedom than a motion of the whole
    // figure. With create, the plan keeps that point and the constraint.
    bool choose_cluster(bool create);
    // After a full run of a plan with a cluster: the exact root of its
    // parameter and a second run from the parameter point with that root.
    void fix_cluster_exactly();
    // Runs the plan: from the start after the context's restart, or behind
    // the constructions at its head whose last run (in the plan it replaced,
    // or its own) stands, from where that run left the context.
    void run_plan();
    // How many constructions at the head of the plan stand: each would do
    // what the one in its place in before did, and the context can return
    // to where the last of them left it. last: that construction's mark in
    // before, when any stand.
    int standing_prefix(const construction_list& before, const run_mark*& last) const;
    // The next exact run, when it finds the plan and its branches as its last
    // run left them, replays that run with the new numbers (see
    // SymConstruction::ReplayNumbers) instead of building its formulas again.
    void replay_next_run() { replay_next_ = 1; }
    // Whether the last exact run built some formula of another form than
    // the run before it: a step built again whose numeric choices (see
    // ChoiceDigest) came out otherwise, though the plan stood.
    bool last_run_chose_otherwise() const { return chose_otherwise_ != 0; }
    // Whether the last exact run replayed the whole plan with new numbers:
    // every formula of the figure is the one the run before it built.
    bool last_run_replayed() const { return replayed_ != 0; }
    // That replay; false when some construction cannot replay, and the plan
    // must then run in full.
    bool replay_plan();
    // Records where the construction's run left the context and its target.
    void note_run(construction& c);
    // The numeric steps of the plan, when every construction has one apart;
    // false, with nothing run, otherwise.
    bool run_numeric_steps();
    // update's steps; numbers_only runs the numeric steps where it can.
    int update_run(bool numbers_only);
    // Gathers the held objects of the object list for lift_holds.
    void gather_held();

    // Placement.
    struct anchors
    {
        int fixed = 0;
        int scale = 0;
        gobject* anchor = nullptr;
    };
    anchors count_anchors() const;
    void scale_to_dimension(const SCReal& given, const SCReal& current);
    void move_to_position(const s_vector& given, const s_vector& current);
    void apply_placement(const transform& T);

    int32_t reserved_word_ = 0;
    int32_t result_ = 0;
    int32_t changed_ = 0;
    gob_list objects_;
    gob_list added_;
    gob_list saved_;
    // The saved list's objects, sorted, while a rollback tells its own from
    // those added since; it keeps its room between drags.
    std::vector<const gobject*> kept_;
    uint8_t tentative_open_ = 0;
    sorted_by_ce_type_gob_list queue_;
    std::unique_ptr<construction_list> plan_;
    std::unique_ptr<construction_list> saved_plan_;
    // The plan a replan replaced, kept until the run that follows it.
    std::unique_ptr<construction_list> replaced_plan_;
    int32_t saved_result_ = 0;
    uint8_t hold_free_points_ = 1;
    ConstraintManagerList managers_;
    int32_t reserved_flag_ = 1;
    transform placement_;
    int32_t placement_changed_ = 1;
    std::unique_ptr<transform_event_handler> transform_handler_;
    int32_t dimension_count_ = 0;
    uint32_t placement_count_ = 0;
    SymbolicConstructionContext* symbolic_context_ = nullptr;
    NameGenerator* name_generator_ = nullptr;
    std::unique_ptr<edge_replacer> edge_replacer_;
    uint32_t membership_ = 0;
    uint8_t replay_next_ = 0;
    uint8_t chose_otherwise_ = 0;
    uint8_t replayed_ = 0;
    // The choice digest the last exact run ended with.
    uint64_t run_choices_ = 0;

    // The constraint a planning run set aside and what it consumed since.
    struct aside_step
    {
        gobject* object = nullptr;
        std::vector<gobject*> inputs;
        int freedom = 0;
    };
    struct aside_run
    {
        edge* aside = nullptr;
        std::vector<aside_step> steps;
    };
    aside_run aside_;
    // The cluster of the current plan (null for most figures), the one the
    // planning run in progress chose, and the one a tentative change saved.
    std::unique_ptr<one_parameter_cluster> cluster_;
    std::unique_ptr<one_parameter_cluster> planned_cluster_;
    std::unique_ptr<one_parameter_cluster> saved_cluster_;

    // The objects lift_holds walks: the live held ones, in object-list
    // order, gathered at the first lift of a planning run and again whenever
    // the object list has changed shape since. Within a run a hold is only
    // put back on an object in the step that lifted it, so with the list's
    // shape unchanged no object outside the gathering can be held. The
    // tangency points among them are kept apart: whether an object is one
    // depends on the edges alone, which only change with the list. The
    // leading entries that are consumed (or removed) are skipped for good.
    struct held_walk
    {
        std::vector<gobject*> all;
        std::vector<gobject*> tangency;
        size_t all_from = 0;
        size_t tangency_from = 0;
        uint32_t shape = 0;
        bool gathered = false;
    };
    held_walk held_;
};
