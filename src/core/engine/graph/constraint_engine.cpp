#include "engine/graph/constraint_engine.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/CachedDynamicCast.h"
#include "engine/NameGenerator.h"
#include "engine/construct/construction.h"
#include "engine/construct/construction_list.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gsegment.h"
#include "engine/graph/one_parameter_cluster.h"
#include "engine/symbolic/SymConstruction.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymBaseVector.h"

constraint_engine::constraint_engine() : plan_(std::make_unique<construction_list>()) {}

constraint_engine::~constraint_engine()
{
    clear();
    plan_.reset();
    saved_plan_.reset();
    transform_handler_.reset();
    edge_replacer_.reset();
}

void constraint_engine::set_transform_handler(std::unique_ptr<transform_event_handler> handler)
{
    transform_handler_ = std::move(handler);
}

void constraint_engine::set_edge_replacer(std::unique_ptr<edge_replacer> replacer)
{
    edge_replacer_ = std::move(replacer);
}

// ---- Adding ----

bool constraint_engine::can_add(const gobject* object) const
{
    return object != nullptr && !is_duplicate(object) && object->check();
}

bool constraint_engine::add_gobject(gobject* object)
{
    if (!can_add(object))
        return false;
    init_gobject(object);
    added_.append(object);
    return true;
}

bool constraint_engine::is_duplicate(const gobject* object) const
{
    if (!object->is_edge())
        return false;
    const auto* e = static_cast<const edge*>(object);
    return find_edge(e->first(), e->second(), e->solver_category()) != nullptr;
}

edge* constraint_engine::find_edge(const gobject* a, const gobject* b, int category) const
{
    // Every constraint of the object list is attached, so the edge lists of
    // the endpoints hold them all; they are much shorter than the object list.
    const gobject* from = a != nullptr ? a : b;
    if (from == nullptr || from->edge_list() == nullptr)
        return nullptr;
    // An edge between the two is on both lists: the shorter is read (the
    // centre of a rosette joins every rotation about it).
    if (a != nullptr && b != nullptr && b->edge_list() != nullptr &&
        b->edge_list()->GetCount() < a->edge_list()->GetCount())
        from = b;
    const gob_list& list = *from->edge_list();
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (!object->is_live() || !object->is_edge() || object->solver_category() != category)
            continue;
        auto* e = static_cast<edge*>(object);
        if (e->joins(a, b))
            return e;
    }
    return nullptr;
}

// ---- Planning ----

void constraint_engine::reset_graph(bool create)
{
    queue_.clear();
    SCListNode* node = objects_.GetFirstNode();
    while (node != nullptr) {
        SCListNode* following = objects_.next_node(node);
        gobject* object = gob_list::object_at(node);
        if (object->is_live() && object->is_temporary()) {
            object->detach();
            objects_.remove(object);
            ++membership_;
        }
        node = following;
    }
    for (node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->is_live())
            object->reset_for_planning();
    }
    managers_.reset_all();
    gob_list_iterator it(objects_);
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        object->planning_hook(*this, create);
}

bool constraint_engine::try_enqueue(gobject& v, bool accept_unsolved)
{
    if (v.has_placement(gobject::kHeld))
        return false;
    std::unique_ptr<construction> c;
    if (!v.make_construction(c, true) || !c)
        return false;
    c->refresh();
    if (!accept_unsolved && v.is_valid() && !c->solution_exists())
        return false;
    if (c->queue_priority())
        queue_.prepend(&v);
    else
        queue_.append(&v);
    v.set_state(gobject::kQueued);
    return true;
}

void constraint_engine::seed_queue(bool accept_unsolved)
{
    gob_list_iterator it(objects_);
    for (gobject* object = it.first_unprocessed(); object != nullptr; object = it.next_unprocessed())
        try_enqueue(*object, accept_unsolved);
}

void constraint_engine::consume(gobject& object, bool create)
{
    construction* record = nullptr;
    if (create) {
        std::unique_ptr<construction> c;
        if (object.make_construction(c, true) && c) {
            record = c.get();
            plan_->add(std::move(c));
        }
        if (aside_.aside != nullptr)
            note_aside_step(object, record);
    } else if (aside_.aside != nullptr) {
        std::unique_ptr<construction> c;
        object.make_construction(c, true);
        note_aside_step(object, c.get());
    }
    mark_processed(object, create, record);
}

void constraint_engine::note_aside_step(gobject& object, const construction* built)
{
    if (object.is_edge())
        return;
    aside_step step;
    step.object = &object;
    // A relation's construction places one of its members: only a
    // construction of the object itself tells the object's freedom.
    step.freedom = built != nullptr && built->target().Get() == &object ? built->free_parameter_count() : 0;
    // The edges still unconsumed lead to what the object is built from.
    for (edge* e = object.first_unprocessed_edge(); e != nullptr; e = object.next_unprocessed_edge(*e))
        if (gobject* other = e->other_end(&object); other != nullptr && !other->is_processed())
            step.inputs.push_back(other);
    aside_.steps.push_back(std::move(step));
}

void constraint_engine::mark_processed(gobject& object, bool create, construction* record)
{
    object.set_state(gobject::kProcessed);
    if (object.is_edge()) {
        auto& e = static_cast<edge&>(object);
        if (!e.first()->is_processed())
            edge_consumed(*e.first(), e, create);
        if (e.second() != nullptr && !e.second()->is_processed())
            edge_consumed(*e.second(), e, create);
    }
    if (object.edge_list() == nullptr)
        return;
    gob_list_iterator it(*object.edge_list());
    for (gobject* incident = it.first_unprocessed(); incident != nullptr; incident = it.next_unprocessed()) {
        if (record != nullptr && incident->is_edge())
            record->record_consumed_edge(static_cast<edge*>(incident));
        mark_processed(*incident, create, nullptr);
    }
}

void constraint_engine::edge_consumed(gobject& v, edge& e, bool create)
{
    v.add_to_counter(-e.weight());
    v.notify_processed(e, *this, create);
    if (!v.is_processed() && !v.has_state(gobject::kQueued))
        try_enqueue(v, false);
}

namespace {

// A point whose first two live incident edges lead to two objects joined by
// a tangency: the holds at such points are lifted first.
bool is_tangency_point(const gobject& v)
{
    if (v.type_code() != gobject::kCodePoint)
        return false;
    const edge* e1 = v.first_edge();
    const edge* e2 = e1 != nullptr ? v.next_edge(*e1) : nullptr;
    if (e2 == nullptr)
        return false;
    const gobject* a = e1->other_end(&v);
    const gobject* b = e2->other_end(&v);
    return a != nullptr && b != nullptr && a->has_edge_of_type_to(b, gobject::kCodeTangency);
}

// Whether a new construction for v is acceptable: the caller accepts
// unsolved ones, v is not valid, or the construction has a solution now.
bool acceptable(gobject& v, construction& c, bool accept_unsolved)
{
    c.refresh();
    return accept_unsolved || !v.is_valid() || c.solution_exists();
}

void lift_hold(gobject& v)
{
    v.set_placement(gobject::kHeld, false);
    v.add_to_counter(-2);
}

void restore_hold(gobject& v)
{
    v.set_placement(gobject::kHeld);
    v.add_to_counter(2);
}

} // namespace

void constraint_engine::gather_held()
{
    held_.all.clear();
    held_.tangency.clear();
    held_.all_from = 0;
    held_.tangency_from = 0;
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (!object->is_live() || !object->has_placement(gobject::kHeld))
            continue;
        held_.all.push_back(object);
        if (is_tangency_point(*object))
            held_.tangency.push_back(object);
    }
    held_.shape = objects_.ShapeCount();
    held_.gathered = true;
}

gobject* constraint_engine::lift_holds(bool accept_unsolved, bool at_tangency)
{
    if (!held_.gathered || held_.shape != objects_.ShapeCount())
        gather_held();
    const std::vector<gobject*>* walk = at_tangency ? &held_.tangency : &held_.all;
    size_t& from = at_tangency ? held_.tangency_from : held_.all_from;
    while (from < walk->size() && (!(*walk)[from]->is_live() || (*walk)[from]->is_processed()))
        ++from;
    for (size_t i = from; i < walk->size(); ++i) {
        gobject* v = (*walk)[i];
        if (!v->is_live() || v->is_processed())
            continue;
        if (!v->has_placement(gobject::kHeld) || v->has_placement(gobject::kPinned))
            continue;
        lift_hold(*v);
        std::unique_ptr<construction> c;
        if (v->make_construction(c, true) && c && acceptable(*v, *c, accept_unsolved))
            return v;
        restore_hold(*v);
        if (held_.shape != objects_.ShapeCount()) {
            // The list changed under the walk: go on behind v in its new order.
            gather_held();
            walk = at_tangency ? &held_.tangency : &held_.all;
            const auto at = std::find(walk->begin(), walk->end(), v);
            i = at != walk->end() ? static_cast<size_t>(at - walk->begin()) : walk->size();
        }
    }
    return nullptr;
}

gobject* constraint_engine::when_stuck()
{
    if (edge_replacer_ && edge_replacer_->replace(*this)) {
        seed_queue(true);
        gobject_ptr popped;
        if (queue_.pop_front(popped))
            return popped.Get(); // the object list still holds it
    }
    return nullptr;
}

gobject* constraint_engine::manager_fallback(bool accept_unsolved)
{
    gob_list_iterator it(objects_);
    for (gobject* v = it.first_unprocessed(); v != nullptr; v = it.next_unprocessed()) {
        if (v->is_edge())
            continue;
        const bool lifted = v->has_placement(gobject::kHeld);
        if (lifted)
            lift_hold(*v);
        if (managers_.any_claims(*v)) {
            std::unique_ptr<construction> c;
            if (v->make_construction(c, true) && c && acceptable(*v, *c, accept_unsolved)) {
                managers_.commit_all(*this);
                return v;
            }
            managers_.undo_all();
        }
        if (lifted)
            restore_hold(*v);
    }
    return nullptr;
}

namespace {

void collect_soft_edges(const gobject& v, std::vector<edge*>& out)
{
    out.clear();
    for (edge* e = v.first_unprocessed_edge(); e != nullptr; e = v.next_unprocessed_edge(*e))
        if (e->has_state(gobject::kSoft))
            out.push_back(e);
}

void set_processed(gobject& v, edge& e, bool on)
{
    e.set_state(gobject::kProcessed, on);
    v.add_to_counter(on ? -e.weight() : e.weight());
}

bool buildable(gobject& v)
{
    std::unique_ptr<construction> none;
    return v.make_construction(none, false);
}

bool buildable_without_soft(gobject& v)
{
    if (v.is_edge())
        return false;
    std::vector<edge*> soft;
    collect_soft_edges(v, soft);
    for (edge* e : soft)
        set_processed(v, *e, true);
    const bool answer = buildable(v);
    for (edge* e : soft)
        set_processed(v, *e, false);
    return answer;
}

// Searches the k-element subsets of list[from..] in lexicographic order; the
// first whose edges, taken as processed, leave v buildable is appended to
// chosen and left processed.
bool search_subsets(gobject& v, const std::vector<edge*>& list, size_t from, size_t k,
                    std::vector<edge*>& chosen)
{
    const size_t n = list.size() - from;
    if (k == 0)
        return buildable(v);
    if (k == n) {
        for (size_t i = from; i < list.size(); ++i)
            set_processed(v, *list[i], true);
        if (buildable(v)) {
            chosen.insert(chosen.end(), list.begin() + static_cast<std::ptrdiff_t>(from), list.end());
            return true;
        }
        for (size_t i = from; i < list.size(); ++i)
            set_processed(v, *list[i], false);
        return false;
    }
    for (size_t i = from; i + k <= list.size(); ++i) {
        set_processed(v, *list[i], true);
        if (search_subsets(v, list, i + 1, k - 1, chosen)) {
            chosen.push_back(list[i]);
            return true;
        }
        set_processed(v, *list[i], false);
    }
    return false;
}

} // namespace

bool constraint_engine::choose_soft_subset(gobject& v, std::vector<edge*>& chosen)
{
    chosen.clear();
    std::vector<edge*> found;
    collect_soft_edges(v, found);
    if (found.empty())
        return false;
    // The list sort orders them, softest first.
    gob_list sorted;
    for (edge* e : found)
        sorted.append(e);
    sorted.Sort(EdgeHardnessComparison());
    std::vector<edge*> list;
    for (SCListNode* node = sorted.GetFirstNode(); node != nullptr; node = sorted.next_node(node))
        list.push_back(static_cast<edge*>(gob_list::object_at(node)));
    for (size_t k = 1; k <= list.size(); ++k)
        if (search_subsets(v, list, 0, k, chosen))
            return true;
    return false;
}

gobject* constraint_engine::drop_soft(bool accept_unsolved, bool any_freedom, bool at_tangency)
{
    std::vector<edge*> chosen;
    gob_list_iterator it(objects_);
    for (gobject* v = it.first_unprocessed(); v != nullptr; v = it.next_unprocessed()) {
        if (at_tangency && !is_tangency_point(*v))
            continue;
        const bool lifted = v->has_placement(gobject::kHeld);
        if (lifted)
            lift_hold(*v);
        if (buildable_without_soft(*v) && choose_soft_subset(*v, chosen)) {
            std::unique_ptr<construction> c;
            bool accepted = v->make_construction(c, true) && c;
            if (accepted && c->free_parameter_count() != 0 && !any_freedom)
                accepted = false;
            if (accepted)
                accepted = acceptable(*v, *c, accept_unsolved);
            c.reset();
            for (edge* e : chosen)
                set_processed(*v, *e, false);
            if (accepted) {
                for (edge* e : chosen) {
                    mark_processed(*e, false, nullptr);
                    e->set_state(gobject::kDropped);
                }
                return v;
            }
        }
        if (lifted)
            restore_hold(*v);
    }
    return nullptr;
}

int constraint_engine::plan(bool create, bool accept_unsolved)
{
    static constexpr bool kLiftPasses[4][2] = {{false, true}, {false, false}, {true, true}, {true, false}};
    static constexpr bool kDropPasses[6][3] = {{false, false, true}, {false, false, false},
                                               {false, true, false}, {true, true, false},
                                               {false, true, true},  {true, true, true}};
    reset_graph(create);
    held_.gathered = false;
    aside_.aside = nullptr;
    aside_.steps.clear();
    planned_cluster_.reset();
    seed_queue(accept_unsolved);
    gobject_ptr next;
    for (;;) {
        while (queue_.pop_front(next)) {
            if (!next->is_processed())
                consume(*next, create);
        }

        gobject* lifted = nullptr;
        for (const auto& pass : kLiftPasses)
            if ((lifted = lift_holds(pass[0], pass[1])) != nullptr)
                break;
        if (lifted != nullptr) {
            consume(*lifted, create);
            continue;
        }

        // The stages below only look at objects not yet consumed.
        gob_list_iterator rest(objects_);
        if (rest.first_unprocessed() == nullptr)
            break;

        seed_queue(true);
        if (queue_.pop_front(next)) {
            consume(*next, create);
            continue;
        }

        if (gobject* stuck = when_stuck()) {
            if (!stuck->is_processed()) {
                consume(*stuck, create);
                continue;
            }
        }

        if ((manager_fallback(false) != nullptr || manager_fallback(true) != nullptr) &&
            queue_.pop_front(next)) {
            consume(*next, create);
            continue;
        }

        bool dropped = false;
        for (const auto& pass : kDropPasses)
            if ((dropped = drop_soft(pass[0], pass[1], pass[2]) != nullptr))
                break;
        if (dropped && queue_.pop_front(next)) {
            consume(*next, create);
            continue;
        }
        if (set_constraint_aside())
            continue;
        break;
    }
    gob_list_iterator it(objects_);
    if (it.first_unprocessed() != nullptr)
        return 1;
    return aside_.aside == nullptr || choose_cluster(create) ? 0 : 1;
}

bool constraint_engine::set_constraint_aside()
{
    if (aside_.aside != nullptr)
        return false;
    gob_list_iterator it(objects_);
    for (gobject* object = it.first_unprocessed(); object != nullptr; object = it.next_unprocessed()) {
        if (!object->is_edge() || object->has_state(gobject::kSoft))
            continue;
        auto* e = static_cast<edge*>(object);
        if (!one_parameter_cluster::has_residual(*e) || e->first()->is_processed() ||
            e->second()->is_processed())
            continue;
        // Without it, can one of its ends be built from the rest (its hold
        // lifted, as the planner would lift it)?
        bool frees = false;
        for (gobject* v : {e->first(), e->second()}) {
            const bool lifted = v->has_placement(gobject::kHeld) && !v->has_placement(gobject::kPinned);
            if (lifted)
                lift_hold(*v);
            set_processed(*v, *e, true);
            frees = frees || buildable(*v);
            set_processed(*v, *e, false);
            if (lifted)
                restore_hold(*v);
        }
        if (!frees)
            continue;
        aside_.aside = e;
        aside_.steps.clear();
        mark_processed(*e, false, nullptr);
        e->set_state(gobject::kDropped);
        return true;
    }
    return false;
}

bool constraint_engine::choose_cluster(bool create)
{
    // The first freedoms the plan leaves, in the order it builds, place the
    // whole figure (two shifts and a turn): moving them changes no
    // constraint, so none of them can make the one set aside hold.
    std::unordered_set<const gobject*> placing;
    int placed = 0;
    for (auto step = aside_.steps.rbegin(); step != aside_.steps.rend() && placed < 3; ++step) {
        if (step->freedom > 0) {
            placed += step->freedom;
            placing.insert(step->object);
        }
    }
    // What the two ends are built from, step by step back: the planner
    // consumes an object before those it is built from. The nearest point
    // among them with a freedom of its own is the parameter.
    std::unordered_set<const gobject*> needed{aside_.aside->first(), aside_.aside->second()};
    gobject* parameter = nullptr;
    for (const aside_step& step : aside_.steps) {
        if (needed.count(step.object) == 0)
            continue;
        needed.insert(step.inputs.begin(), step.inputs.end());
        if (step.freedom == 1 && step.object->type_code() == gobject::kCodePoint &&
            placing.count(step.object) == 0) {
            parameter = step.object;
            break;
        }
    }
    if (parameter == nullptr)
        return false;
    if (create)
        planned_cluster_ = std::make_unique<one_parameter_cluster>(aside_.aside, parameter);
    return true;
}

int constraint_engine::replan(bool accept_unsolved)
{
    std::unique_ptr<construction_list> old = std::move(plan_);
    plan_ = std::make_unique<construction_list>();
    const int answer = plan(true, accept_unsolved);
    if (answer == 0) {
        replaced_plan_ = std::move(old);
        plan_->set_all_target_freedom();
        if (cluster_ && planned_cluster_)
            planned_cluster_->take_kept_roots(*cluster_);
        cluster_ = std::move(planned_cluster_);
    } else {
        plan_ = std::move(old);
    }
    result_ = answer;
    return answer;
}

int constraint_engine::standing_prefix(const construction_list& before, const run_mark*& last) const
{
    // Step by step, while each construction of the plan would do just what
    // the one in its place did in the last run.
    int count = 0;
    last = nullptr;
    SCListNode* then = before.GetFirstNode();
    for (SCListNode* now = plan_->GetFirstNode(); now != nullptr && then != nullptr;
         now = now == plan_->GetLastNode() ? nullptr : now->next,
                     then = then == before.GetLastNode() ? nullptr : then->next) {
        const auto& c = *static_cast<const construction*>(now->element);
        const auto& previous = *static_cast<const construction*>(then->element);
        const run_mark& mark = previous.last_run();
        const gobject_ptr target = c.target();
        if (mark.lineage == 0 || !previous.is_valid() || c.changed() || !target || !target->is_live() ||
            !target->is_valid() || target != previous.target() || !c.repeats(previous))
            break;
        const gob_list* edges = target->edge_list();
        if (edges != mark.edge_list || (edges != nullptr && (edges->ShapeCount() != mark.edge_shape ||
                                                             edges->count_all() != mark.edge_count)))
            break;
        last = &mark;
        ++count;
    }
    return last != nullptr && symbolic_context_->CanRollBackTo(*last) ? count : 0;
}

void constraint_engine::run_plan()
{
    int standing = 0;
    if (symbolic_context_ != nullptr) {
        // The standing constructions ask how the plan consumes their edges.
        symbolic_context_->TakeConsumedEdges();
        const run_mark* last = nullptr;
        standing = standing_prefix(replaced_plan_ ? *replaced_plan_ : *plan_, last);
        if (standing > 0) {
            // The run goes on from where the last one stood after them.
            symbolic_context_->RollBackTo(*last);
        } else {
            symbolic_context_->StartNewGeneration();
        }
    }
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node))
        if (gob_list::object_at(node)->is_live())
            gob_list::object_at(node)->set_state(gobject::kExactDone, false);
    if (standing > 0) {
        // The standing constructions take over the records of those they
        // replace, and their targets the marks their run left.
        SCListNode* then = replaced_plan_ ? replaced_plan_->GetFirstNode() : nullptr;
        int position = 0;
        plan_->for_each([&](construction& c) {
            if (position++ >= standing)
                return;
            if (then != nullptr) {
                c.take_run_of(*static_cast<const construction*>(then->element));
                then = then->next;
            }
            const run_mark& mark = c.last_run();
            const gobject_ptr target = c.target();
            target->set_state(gobject::kExactDone, mark.exact_done);
            target->set_state(gobject::kContextMark, mark.context_mark);
            c.stand();
        });
    }
    replaced_plan_.reset();
    construction* own =
        cluster_ && symbolic_context_ != nullptr ? cluster_->own_construction(*plan_) : nullptr;
    plan_->run_from(
        standing,
        [this, own](construction& c) {
            if (&c == own)
                cluster_->before_own_run(*symbolic_context_);
        },
        [this, own](construction& c) {
            if (&c == own)
                symbolic_context_->StopFixing();
            note_run(c);
        });
}

void constraint_engine::fix_cluster_exactly()
{
    construction* own = cluster_->own_construction(*plan_);
    if (own == nullptr || symbolic_context_ == nullptr || !cluster_->find_exact_root(*symbolic_context_))
        return;
    // The run goes again from the parameter point, which issues the root.
    own->set_changed(true);
    run_plan();
    own->set_changed(false);
    cluster_->clear_root();
}

bool constraint_engine::replay_plan()
{
    if (symbolic_context_ == nullptr || replaced_plan_ || plan_->GetLastNode() == nullptr)
        return false;
    // Every construction ran, valid, in the run the context still holds;
    // each is exact, or a free object's that issues nothing.
    const run_mark& end = static_cast<const construction*>(plan_->GetLastNode()->element)->last_run();
    bool ready = end.lineage != 0;
    plan_->for_each([&ready, &end](const construction& c) {
        const gobject_ptr target = c.target();
        ready = ready && c.is_valid() && c.last_run().lineage == end.lineage && target && target->is_live() &&
                (CachedDynamicCast<const SymConstruction>(&c) != nullptr || c.issues_nothing());
    });
    if (!ready || !symbolic_context_->CanRollBackTo(end))
        return false;
    // What was issued after the run (by measurements) goes, as a run would
    // drop it.
    symbolic_context_->RollBackTo(end);
    symbolic_context_->BeginReplay();
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node))
        if (gob_list::object_at(node)->is_live())
            gob_list::object_at(node)->set_state(gobject::kExactDone, false);
    // Up to the first construction whose branch changed or that cannot
    // replay; the run then stands on the replayed head and builds the rest.
    bool replayed = true;
    const run_mark* head = nullptr;
    plan_->for_each([&replayed, &head](construction& c) {
        if (!replayed)
            return;
        auto* exact = CachedDynamicCast<SymConstruction>(&c);
        if (c.changed() || !c.inputs_ready() ||
            (exact != nullptr ? !exact->ReplayNumbers() : !c.issues_nothing())) {
            replayed = false;
            return;
        }
        const run_mark& mark = c.last_run();
        const gobject_ptr target = c.target();
        target->set_state(gobject::kExactDone, mark.exact_done);
        target->set_state(gobject::kContextMark, mark.context_mark);
        c.stand();
        c.note_run();
        head = &mark;
    });
    if (!replayed) {
        if (head == nullptr)
            return false;
        // What the rest of the run issued is built again: only the values
        // issued by the replayed head are kept, and brought up to date.
        symbolic_context_->RollBackTo(*head);
    }
    symbolic_context_->RefreshValues();
    return replayed;
}

void constraint_engine::note_run(construction& c)
{
    if (symbolic_context_ == nullptr)
        return;
    run_mark mark = symbolic_context_->Mark();
    const gobject_ptr target = c.target();
    if (target) {
        mark.exact_done = target->has_state(gobject::kExactDone);
        mark.context_mark = target->has_state(gobject::kContextMark);
        if (const gob_list* edges = target->edge_list()) {
            mark.edge_list = edges;
            mark.edge_shape = edges->ShapeCount();
            mark.edge_count = edges->count_all();
        }
    }
    c.set_last_run(mark);
    c.note_run();
}

bool constraint_engine::run_numeric_steps()
{
    // Plain numeric kinds are their numeric step; an exact kind must say
    // that its numbers come from its numeric base alone.
    bool apart = true;
    plan_->for_each([&apart](construction& c) {
        if (apart) {
            const auto* exact = CachedDynamicCast<const SymConstruction>(&c);
            apart = exact == nullptr || exact->HasNumericStep();
        }
    });
    if (!apart)
        return false;
    plan_->for_each(run_numeric_step);
    return true;
}

int constraint_engine::update_numbers()
{
    return update_run(true);
}

int constraint_engine::update(int /*unused*/)
{
    return update_run(false);
}

int constraint_engine::update_run(bool numbers_only)
{
    // A replan resets the graph itself; the holds set before it only touch
    // placement flags, which that reset counts in.
    if (changed_ == 0)
        reset_graph(true);
    bool replanned = false;
    if (changed_ != 0) {
        hold_free_points_now(hold_free_points_ != 0);
        replan(false);
        changed_ = 0;
        replanned = true;
    }
    // A plan with a cluster builds its formulas again at every run: the
    // parameter's root is a formula that only a build solves anew.
    const bool replay = replay_next_ != 0 && !numbers_only && !cluster_;
    replay_next_ = 0;
    replayed_ = 0;
    if (result_ == 0) {
        plan_->refresh_all();
        if (replanned && !numbers_only && cluster_ && cluster_->decided_elsewhere(*plan_)) {
            // The constraint set aside holds, or fails, wherever its point
            // sits: the rest of the figure decides it already, and the
            // figure is over-determined as surely as when no plan is found.
            result_ = 1;
            replaced_plan_.reset();
            return result_;
        }
        bool unsolved = false;
        if (cluster_) {
            unsolved = !cluster_->solve(*plan_);
            if (construction* own = cluster_->own_construction(*plan_))
                own->set_changed(true);
        }
        const bool replayed = replay && replay_plan();
        replayed_ = replayed ? 1 : 0;
        if (numbers_only ? !run_numeric_steps() : !replayed) {
            run_plan();
            if (cluster_ && !numbers_only && !unsolved)
                fix_cluster_exactly();
        }
        if (unsolved) {
            // No place of the point meets the constraint set aside: its ends
            // have no solution, as an intersection that misses has none.
            const edge* aside = cluster_->aside();
            plan_->for_each([aside](construction& c) {
                const gobject_ptr target = c.target();
                if (target.Get() == aside->first() || target.Get() == aside->second())
                    c.invalidate();
            });
        }
        if (!numbers_only) {
            // A replay kept every formula and checked each step's choices;
            // a run that built formulas ends with the digest of its choices.
            const uint64_t chose = replayed ? run_choices_ : ChoiceDigest();
            chose_otherwise_ = chose != run_choices_ ? 1 : 0;
            run_choices_ = chose;
        }
        post_solve_fixup();
        // Only after a full run: a drag's tentative run is followed, in the
        // same resolve, by the full run of the restored plan, which must
        // follow the drag's turns as well.
        if (!numbers_only)
            settle_previous_records();
    }
    replaced_plan_.reset();
    return result_;
}

void constraint_engine::settle_previous_records()
{
    gob_list_iterator it(objects_);
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        if (auto* basic = CachedDynamicCast<gbasic_geomobj>(object))
            basic->save_previous();
}

void constraint_engine::post_solve_fixup()
{
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (!object->is_live() || !object->has_value())
            continue;
        const int code = object->type_code();
        if (code == gobject::kCodeCircle) {
            gobject* point = object->part(1);
            if (point == nullptr || point->has_value())
                continue;
            const s_point p = point->as_point();
            const s_circle circle = object->as_circle();
            const SCReal radius = object->radius_value();
            if (!p.x.IsFinite() || !p.y.IsFinite() || !radius.IsFinite())
                continue;
            s_vector d = p - circle.centre;
            const SCReal length = d.Length();
            if (length > SCReal::kZeroTolerance)
                d = d * length.Reciprocal();
            const s_point moved = circle.centre + radius * d;
            point->translate_by(moved - p);
            point->set_display(gobject::kHasValue, false);
        } else if (code == gobject::kCodeSegment || code == gobject::kCodeVector) {
            agree_ends_and_line(*object);
        }
    }
}

// ---- Tentative changes ----

bool constraint_engine::begin_tentative()
{
    if (tentative_open_ != 0)
        return false;
    reset_graph(false);
    tentative_open_ = 1;
    objects_.copy_into(saved_);
    saved_plan_ = std::move(plan_);
    saved_cluster_ = std::move(cluster_);
    saved_result_ = result_;
    plan_ = std::make_unique<construction_list>();
    return true;
}

bool constraint_engine::rollback_tentative()
{
    if (tentative_open_ == 0)
        return false;
    reset_graph(false);
    tentative_open_ = 0;
    ++membership_;
    // Objects added during the change leave their endpoints' edge lists as
    // well as the object list; otherwise their weight would still bear on
    // the restored graph.
    kept_.clear();
    for (SCListNode* node = saved_.GetFirstNode(); node != nullptr; node = saved_.next_node(node))
        kept_.push_back(gob_list::object_at(node));
    std::sort(kept_.begin(), kept_.end());
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->is_live() && !std::binary_search(kept_.begin(), kept_.end(), object))
            object->detach();
    }
    saved_.copy_into(objects_);
    saved_.clear();
    plan_ = std::move(saved_plan_);
    cluster_ = std::move(saved_cluster_);
    result_ = saved_result_;
    return true;
}

// ---- Removal ----

void constraint_engine::mark_for_removal(gobject* object)
{
    if (object == nullptr || !objects_.contains(object))
        return;
    objects_.clear_removal_marks_all();
    object->set_state(gobject::kRemoveMark);
    propagate_removal();
}

void constraint_engine::mark_selected_for_removal()
{
    objects_.clear_removal_marks_all();
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->is_live() && object->is_selected())
            object->set_state(gobject::kRemoveMark);
    }
    propagate_removal();
}

std::vector<const gobject*> constraint_engine::marked_for_removal() const
{
    std::vector<const gobject*> marked;
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        const gobject* object = gob_list::object_at(node);
        if (object->is_live() && object->has_state(gobject::kRemoveMark))
            marked.push_back(object);
    }
    std::sort(marked.begin(), marked.end());
    return marked;
}

void constraint_engine::propagate_removal()
{
    // Only objects removed on their own account (chosen for removal, or the
    // unused parts such an object takes along) take their unused parts with
    // them: an object that goes because something it depends on went leaves
    // its other parts, such as a segment's other end point, in place.
    std::vector<const gobject*> whole = marked_for_removal();
    for (int pass = 0; pass < 3; ++pass) {
        for (;;) {
            const bool a = objects_.any_propagate_removal();
            const bool b = objects_.any_mark_parts_for_removal(whole);
            if (!a && !b)
                break;
        }
        objects_.unmark_parts_all();
        for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
            const gobject* object = gob_list::object_at(node);
            if (object->is_live() && object->has_state(gobject::kRemoveCandidate))
                whole.push_back(object);
        }
        std::sort(whole.begin(), whole.end());
        objects_.apply_removal_all();
    }
    changed_ = 1;
    ++membership_;
    // Removed congruences and segments must not leave stale class numbers.
    renumber_congruences();
}

bool constraint_engine::purge_removed()
{
    const bool any = objects_.purge_removed(this);
    added_.purge_removed(nullptr);
    ++membership_;
    return any;
}

void constraint_engine::release_name(const SCName& name)
{
    if (name_generator_ != nullptr && !name.GetText().empty())
        name_generator_->Release(name);
}

// ---- Holds ----

void constraint_engine::hold_free_points_now(bool hold)
{
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->is_live() && object->has_placement(gobject::kMayHold) &&
            !object->has_placement(gobject::kPinned))
            object->set_placement(gobject::kHeld, hold);
    }
}

void constraint_engine::release_holds_except_points()
{
    for (SCListNode* node = objects_.GetFirstNode(); node != nullptr; node = objects_.next_node(node)) {
        gobject* object = gob_list::object_at(node);
        if (object->is_live() && object->type_code() != gobject::kCodePoint)
            object->set_placement(gobject::kHeld, false);
    }
    changed_ = 1;
}

bool constraint_engine::add_marked_object(gobject* object)
{
    if (object == nullptr)
        return false;
    release_holds_except_points();
    gobject_ptr keep(object);
    objects_.remove(object);
    objects_.append(object);
    if (!object->has_placement(gobject::kPinned))
        object->set_placement(gobject::kHeld);
    changed_ = 1;
    return object->on_added(*this);
}

void constraint_engine::clear()
{
    // Removed entries not yet purged are detached too: image links hold
    // their partners until then.
    objects_.for_each_all([](gobject& o) { o.detach(); });
    objects_.clear();
    added_.clear();
    cluster_.reset();
    planned_cluster_.reset();
    saved_cluster_.reset();
    ++membership_;
    reserved_word_ = 0;
    reserved_flag_ = 1;
    dimension_count_ = 0;
    placement_changed_ = 0;
}
