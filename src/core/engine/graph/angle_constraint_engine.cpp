// The angle planner itself: its lookups and builders of directions, and
// the measurement that plans and runs the direction graph. The graph's
// objects are in AEVertex.h, their constructions in AEConstruction.h, the
// facts taken from the figure in angle_constraint_engine_facts.cpp.
#include "engine/graph/angle_constraint_engine.h"

#include <algorithm>
#include <string>

#include "algebra/SimplificationMorphers.h"
#include "engine/graph/AEVertex.h"
#include "engine/graph/gob_list.h"
#include "engine/symbolic/NumericChoices.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"

namespace {

// Gives the context back what a measurement's run of the graph drew from
// it: the free directions' parameters and their names. The run draws
// nothing else from the context.
class DirectionParametersGiven
{
public:
    explicit DirectionParametersGiven(SymbolicConstructionContext* context)
        : context_(context), before_(context != nullptr ? context->Mark() : run_mark())
    {
    }
    ~DirectionParametersGiven()
    {
        if (context_ != nullptr)
            context_->RollBackTo(before_);
    }
    DirectionParametersGiven(const DirectionParametersGiven&) = delete;
    DirectionParametersGiven& operator=(const DirectionParametersGiven&) = delete;

private:
    SymbolicConstructionContext* context_;
    run_mark before_;
};

} // namespace

// ---- The engine ----

angle_constraint_engine::angle_constraint_engine(SymbolicConstructionContext* context) : context_(context)
{
    // Directions are never held: a free one takes a parameter.
    set_hold_free_points(false);
}

angle_constraint_engine::~angle_constraint_engine()
{
    clear();
    parameters_.DeleteAll();
}

gobject* angle_constraint_engine::line_vertex(const gobject* object) const
{
    if (object == nullptr)
        return nullptr;
    gob_list_iterator it(objects());
    for (gobject* v = it.first_live(); v != nullptr; v = it.next_live())
        if (v->type_code() == angle_graph::kTypeLineDirection &&
            static_cast<const AELine*>(v)->line() == object)
            return v;
    return nullptr;
}

AEVertex* angle_constraint_engine::find_segment(const gobject* a, const gobject* b) const
{
    gob_list_iterator it(objects());
    for (gobject* v = it.first_live(); v != nullptr; v = it.next_live())
        if (v->type_code() == angle_graph::kTypeSegmentDirection &&
            static_cast<const AESegment*>(v)->joins(a, b))
            return static_cast<AEVertex*>(v);
    return nullptr;
}

AEVertex* angle_constraint_engine::get_segment(gobject* a, gobject* b)
{
    if (AEVertex* found = find_segment(a, b))
        return found;
    auto* s = new AESegment(this, a, b);
    init_gobject(s);
    return s;
}

void angle_constraint_engine::add_isosceles(AEVertex* leg1, AEVertex* leg2, AEVertex* base)
{
    init_gobject(new AEIsosceles(this, leg1, leg2, base));
}

void angle_constraint_engine::add_same_direction(AEVertex* first, AEVertex* second, int kind)
{
    init_gobject(new AESameDirection(first, second, kind));
}

void angle_constraint_engine::add_bisector(AEVertex* a, AEVertex* b, AEVertex* m)
{
    init_gobject(new AEBisector(this, a, b, m));
}

SymScalar angle_constraint_engine::new_parameter(const SCReal& angle)
{
    // Without a context each parameter still needs a name of its own.
    const SymScalar theta =
        context_ != nullptr ? context_->NewDirectionParameter(angle)
                            : SymScalar(SCName(L"\u03B8", std::to_wstring(parameters_.GetCount())), angle);
    parameters_.Append(theta);
    return theta;
}

gobject* angle_constraint_engine::when_stuck()
{
    for (;;) {
        AERelation* chosen = nullptr;
        int least = 0;
        gob_list_iterator it(objects());
        for (gobject* o = it.first_unprocessed(); o != nullptr; o = it.next_unprocessed()) {
            if (o->type_code() != angle_graph::kTypeIsosceles)
                continue;
            stuck_by_lines_ = true;
            auto* relation = static_cast<AERelation*>(o);
            bool touches_wanted = false;
            int smallest = 0;
            for (int i = 0; i < 3; ++i) {
                touches_wanted = touches_wanted || relation->part_at(i)->wanted();
                smallest = i == 0 ? relation->part_at(i)->counter()
                                  : std::min(smallest, relation->part_at(i)->counter());
            }
            if (touches_wanted)
                continue;
            if (chosen == nullptr || smallest < least) {
                chosen = relation;
                least = smallest;
            }
        }
        if (chosen == nullptr)
            return nullptr;
        // The fact is given up: its edges are consumed without a construction.
        mark_processed(*chosen, false, nullptr);
        gobject_ptr next;
        if (pop_queue(next))
            return next.Get(); // the object list still holds it
    }
}

void angle_constraint_engine::restart()
{
    parameters_.DeleteAll();
    gob_list_iterator it(objects());
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live()) {
        if (auto* v = dynamic_cast<AEVertex*>(o))
            v->restart();
        else if (auto* d = dynamic_cast<AEDependency*>(o))
            d->restart();
    }
}

void angle_constraint_engine::share_runs_while(std::uint64_t key)
{
    if (key != share_key_)
        shared_run_ = false;
    share_key_ = key;
}

bool angle_constraint_engine::measure_angle(const gobject* line1, const gobject* line2, SymScalar& out,
                                            NumericChoices& choices, bool& recorded)
{
    auto* q = static_cast<AEVertex*>(line_vertex(line1));
    auto* r = static_cast<AEVertex*>(line_vertex(line2));
    if (q == nullptr || r == nullptr)
        return false;
    if (!shared_run_) {
        // The free directions' parameters serve this answer alone: the
        // figure's parameter list and names are given them back when it is
        // told. A shared run's answers that hold one are refused as this
        // one's would be.
        const DirectionParametersGiven given(context_);
        const int noted = choices.Count();
        const bool full = choices.IsFull();
        if (!run_for(q, r))
            return false;
        shared_run_ =
            share_key_ != 0 && !stuck_by_lines_ && choices.Count() == noted && choices.IsFull() == full;
        if (!answer_of(q, r, out))
            return false;
    } else if (!answer_of(q, r, out)) {
        return false;
    }
    recorded = q->recorded() && r->recorded();
    if (recorded) {
        q->export_choices(choices);
        r->export_choices(choices);
    }
    return true;
}

bool angle_constraint_engine::measure_angle(const gobject* line1, const gobject* line2, SymScalar& out)
{
    auto* q = static_cast<AEVertex*>(line_vertex(line1));
    auto* r = static_cast<AEVertex*>(line_vertex(line2));
    if (q == nullptr || r == nullptr)
        return false;
    const DirectionParametersGiven given(context_);
    return run_for(q, r) && answer_of(q, r, out);
}

bool angle_constraint_engine::run_for(AEVertex* q, AEVertex* r)
{
    // Whatever the outcome, the graph no longer holds a run to share.
    shared_run_ = false;
    ++runs_;
    restart();
    stuck_by_lines_ = false;
    q->set_wanted(true);
    r->set_wanted(true);
    gob_list_iterator it(objects());
    for (gobject* o = it.first_live(); o != nullptr; o = it.next_live()) {
        if (o->type_code() != angle_graph::kTypeSameDirection)
            continue;
        const auto& e = static_cast<const edge&>(*o);
        auto* a = static_cast<AEVertex*>(e.first());
        auto* b = static_cast<AEVertex*>(e.second());
        if (a->wanted())
            b->set_wanted(true);
        else if (b->wanted())
            a->set_wanted(true);
    }
    try {
        set_changed();
        return update() == 0;
    } catch (const AlgebraException&) {
        return false;
    }
}

bool angle_constraint_engine::answer_of(const AEVertex* q, const AEVertex* r, SymScalar& out) const
{
    SymScalar angle;
    try {
        angle = r->angle_from(*q);
    } catch (const AlgebraException&) {
        return false;
    }
    try {
        angle.Rebuild();
        QuickSimplifyMorpher simplify;
        SymScalar simplified = simplify.Morph(angle);
        angle = simplified;
        angle = simplified.Expand();
    } catch (const AlgebraException&) {
        // The difference as far as the simplification got.
    }
    SymScalarListIterator params(parameters_);
    for (SymScalar* theta = params.FirstScalar(); theta != nullptr; theta = params.NextScalar())
        if (angle.Contains(*theta))
            return false;
    out = angle;
    return true;
}
