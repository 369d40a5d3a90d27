/*
 * Turns constraint values and their variables into a graph of value vertices and computes one side
 * from the other. MakeValueNode enters an expression with one edge per variable; planning then
 * asks the vertices' make_construction, which goes by counters, edge directions and the prescribed
 * and held bits, and the resulting constructions do the arithmetic. When planning stalls,
 * when_stuck locks variables and records them in fixed_, and Solve lets the assignment handler
 * number these before a second run. Expressions need Consolidate before MakeValueNode, because
 * variable vertices are matched by node identity, not by name.
 */
#include "engine/VariableEngine.h"

#include <cmath>

#include "algebra/SymScalarFunction.h"
#include "algebra/UnknownDomainRootFinder.h"
#include "engine/VariableValueArray.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gob_list.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/names/FunctionConsolidationFunctional.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/names/VariableConsolidationFunctional.h"
#include "expr/nary/SymScalarList.h"

namespace {

// Serves two tests: an expression this close to its target is left alone, and a slope smaller than
// this counts as no dependence on the variable.
constexpr double kSolveTolerance = 1e-8;

RVVariable* variable_node(const SymScalar& value)
{
    RValue* node = value.GetNode();
    return node != nullptr && node->Kind() == RValue::kVariable ? static_cast<RVVariable*>(node) : nullptr;
}

// These edges and plain gSymScalar vertices both answer type code 0, so is_edge has to be tested
// as well before the cast.
variable_expression_dependency* as_dependency(gobject* object)
{
    return object != nullptr && object->is_edge() && object->type_code() == 0
               ? static_cast<variable_expression_dependency*>(object)
               : nullptr;
}

} // namespace

// ---- Value vertices ----

gSymScalar::gSymScalar(const SymScalar& value) : value_(value), numeric_(value.GetValue()) {}

void gSymScalar::set_value(const SCReal& x)
{
    value_.SetValue(x);
    numeric_ = x;
}

void gexpression::set_value(const SCReal& x)
{
    value_.SetCachedValue(x);
    numeric_ = x;
    // follow_variables may later overwrite numeric_, while target_ keeps the prescribed number for
    // the next solve, so both are set here.
    target_ = x;
    prescribed_ = 1;
}

void gexpression::reset_for_planning()
{
    gSymScalar::reset_for_planning();
    processed_ = 0;
    if (edge_list() != nullptr) {
        gob_list_iterator it(*edge_list());
        for (gobject* e = it.first_all(); e != nullptr; e = it.next_all())
            if (auto* d = as_dependency(e))
                d->set_direction(d->default_direction());
    }
    // notify_processed and when_stuck clear only the display bit, so each plan rebuilds it from
    // prescribed_ and held_, which outlast the plan. Each flag also weighs 2 in the counter: a
    // prescribed expression with no edges left to process stands at 2, the case make_construction
    // tests near its end.
    set_display(kPrescribedValue, prescribed_ != 0);
    set_display(kHeldValue, held_ != 0);
    if (prescribed_ != 0)
        add_to_counter(2);
    if (held_ != 0)
        add_to_counter(2);
}

// An expression is ready once it has given a variable its number, or when its counter is below 2.
// Otherwise one that is neither prescribed nor held is ready while at most one neighbouring
// variable is open, that is, unlocked and with a counter below 2; two open variables make it wait.
bool gexpression::ready_to_construct() const
{
    bool ready = false;
    if (processed_ != 0 || counter() < 2) {
        ready = true;
    } else if (!has_display(kHeldValue | kPrescribedValue)) {
        int open = 0;
        for (edge* e = first_unprocessed_edge(); e != nullptr; e = next_unprocessed_edge(*e)) {
            const auto* v = dynamic_cast<const gvariable*>(e->other_end(this));
            if (v != nullptr && !v->is_locked() && v->counter() < 2)
                ++open;
        }
        ready = open <= 1;
    }
    return ready;
}

// With create false only the answer is wanted and out stays untouched; dof_check relies on this.
bool gexpression::make_construction(std::unique_ptr<construction>& out, bool create)
{
    bool ready = ready_to_construct();
    for (edge* e = first_unprocessed_edge(); e != nullptr; e = next_unprocessed_edge(*e)) {
        const auto* d = as_dependency(e);
        if (d == nullptr)
            continue;
        // An edge directed from this expression to a variable rules out computing the expression,
        // whatever the other edges say.
        if (!d->admits_target(this))
            return false;
        // An edge directed into the expression makes it ready even where ready_to_construct said
        // no.
        if (!d->admits_source(this))
            ready = true;
    }
    if (ready) {
        if (create) {
            if (counter() != 0)
                out = std::make_unique<construct_gexpression>(this);
            else
                out = std::make_unique<null_construction>(this);
        }
        return true;
    }
    // Every variable of a prescribed expression was solved elsewhere (from
    // another expression that holds it, or kept as locked): the expression
    // takes their value, so that every constraint on a variable reads the
    // one value the variable has. A held expression keeps its number.
    if (counter() == 2 && has_display(kHeldValue | kPrescribedValue)) {
        if (create) {
            if (has_display(kHeldValue))
                out = std::make_unique<null_construction>(this);
            else
                out = std::make_unique<construct_gexpression>(this);
        }
        return true;
    }
    return false;
}

int gexpression::dof_check() const
{
    if (!has_display(kPrescribedValue))
        return -1;
    // Asked as if the prescription did not count.
    auto* self = const_cast<gexpression*>(this);
    // Clearing the bit makes ready_to_construct treat the expression as free, but the counter
    // still holds the prescription's 2, also in the number returned. The bit must be put back
    // before leaving, as planning goes on with it.
    self->set_display(kPrescribedValue, false);
    std::unique_ptr<construction> none;
    const bool yes = self->make_construction(none, false);
    self->set_display(kPrescribedValue, true);
    return yes ? counter() : -1;
}

void gexpression::notify_processed(edge& /*e*/, constraint_engine& /*engine*/, bool /*create*/)
{
    // A variable was solved from this expression: the others now feed it.
    processed_ = 1;
    // One prescription determines one variable. Turning the remaining edges towards the expression
    // stops gvariable::make_construction from solving a second variable from it, and the used-up
    // prescription then gives back its 2 in the counter.
    for (edge* u = first_unprocessed_edge(); u != nullptr; u = next_unprocessed_edge(*u))
        if (auto* d = as_dependency(u))
            d->set_direction(1);
    if (has_display(kPrescribedValue)) {
        set_display(kPrescribedValue, false);
        add_to_counter(-2);
    }
}

gvariable::gvariable(const SymScalar& value) : gSymScalar(value)
{
    // Only a bare variable node carries a lock to take over; a vertex for any other value starts
    // unlocked.
    if (const RVVariable* v = variable_node(value))
        locked_ = v->IsFixed() ? 1 : 0;
}

void gvariable::set_value(const SCReal& x)
{
    if (locked_ == 0)
        gSymScalar::set_value(x);
}

void gvariable::SetLocked(bool locked)
{
    locked_ = locked ? 1 : 0;
    if (RVVariable* v = variable_node(value_))
        v->SetFixed(locked);
}

// At counter 0 no expression is left to set the variable, so it keeps its number. At counter 1 the
// one remaining expression solves it, unless the variable is locked or the edge has been directed
// towards the expression. A higher counter means waiting.
bool gvariable::make_construction(std::unique_ptr<construction>& out, bool create)
{
    if (counter() == 0) {
        if (create)
            out = std::make_unique<null_variable_construction>(this);
        return true;
    }
    if (counter() == 1 && locked_ == 0) {
        auto* d = as_dependency(first_unprocessed_edge());
        if (d != nullptr && d->admits_target(this)) {
            if (create)
                out = std::make_unique<construct_gvariable_from_expression>(this, d->expression(),
                                                                            d->is_linear());
            return true;
        }
    }
    return false;
}

// ---- The dependency edge ----

variable_expression_dependency::variable_expression_dependency(gvariable* variable, gexpression* expression,
                                                               bool linear)
    : edge(variable, expression), linear_(linear ? 1 : 0)
{
    // The counter tests in both make_construction methods count on an edge weighing 1, against the
    // 2 of a prescription or hold.
    set_weight(1);
}

bool variable_expression_dependency::admits_target(const gobject* v) const
{
    if (direction_ == 0)
        return true;
    // With direction 1 only the expression, the second end, passes; with -1 only the variable.
    // admits_source is the mirror image.
    return v == (direction_ == 1 ? second() : first());
}

bool variable_expression_dependency::admits_source(const gobject* v) const
{
    if (direction_ == 0)
        return true;
    return v == (direction_ == 1 ? first() : second());
}

// ---- Constructions ----

bool construct_gexpression::queue_priority() const
{
    // A value that is just a bare variable answers false; one with something to compute answers
    // true.
    return variable_node(expression_->value()) == nullptr;
}

void construct_gexpression::construct()
{
    expression_->follow_variables();
    mark_constructed();
}

void construct_gvariable_from_expression::construct()
{
    // Marked before the early returns, so a locked variable, a target already met or a failed
    // solve still counts as constructed.
    mark_constructed();
    if (variable_->is_locked())
        return;
    const SymScalar& e = expression_->value();
    SymScalar& v = variable_->value();
    const SCReal x0 = v.GetValue();
    SCReal r = x0;
    const SCReal target = expression_->target_value();
    const SCReal now = e.ValueAt(v, x0);
    if (now.IsFinite() && target.IsFinite() && std::fabs(target.x - now.x) < kSolveTolerance)
        return;
    if (linear_) {
        // Two samples fix the line. For e = 3v + 2 and target 11: e0 = 2, e1 = 5, slope = 3, and r
        // = (11 - 2) / 3 = 3.
        const SCReal e0 = e.ValueAt(v, SCReal(0));
        const SCReal e1 = e.ValueAt(v, SCReal(1));
        const SCReal slope = e1 - e0;
        if (!slope.IsWithinRange() || !e0.IsWithinRange() || std::fabs(slope.x) < kSolveTolerance) {
            // The result is dropped; the call makes the last evaluation one at the variable's
            // present number instead of at the sample 1.
            e.ValueAt(v, x0);
            return;
        }
        r = (target - e0) * slope.Reciprocal();
    } else {
        // e(v) - target as a numeric function of the variable v.
        SymScalarFunction f(e - SymScalar(target), v);
        UnknownDomainBisectionRootFinder finder(&f, SCReal(0), SCReal(100), SCReal(0.0001), SCReal(0.0001), 3,
                                                SCReal(100), 0);
        SCReal root;
        // Any answer other than 2 leaves r at x0, so a failed search does not move the variable.
        if (finder.FindRoot(root) == 2)
            r = root;
    }
    if (!r.IsFinite())
        r = x0;
    // The number goes into the node and the vertex before the expression is re-evaluated;
    // otherwise its cached number could still belong to the last point tried.
    if (RValue* node = v.GetNode())
        node->SetValue(r);
    variable_->set_value(r);
    expression_->reevaluate();
}

// ---- VariableEngine ----

VariableEngine::VariableEngine() : handler_(std::make_unique<KeepValuesAssignmentHandler>()) {}

VariableEngine::~VariableEngine()
{
    // fixed_ refers to vertices of the graph, so it is emptied before the graph is.
    fixed_.clear();
    clear();
}

void VariableEngine::SetAssignmentHandler(std::unique_ptr<SCVariableAssignmentHandler> handler)
{
    if (handler)
        handler_ = std::move(handler);
}

void VariableEngine::Consolidate(SymScalar& expression)
{
    VariableConsolidationFunctional variables(variables_);
    variables.Apply(expression);
    FunctionConsolidationFunctional functions(functions_);
    functions.Apply(expression);
}

bool VariableEngine::MakeValueNode(const SymScalar& value, gobject_ptr& out)
{
    SymScalarList list;
    value.GetVariables(list);
    if (list.GetCount() == 0)
        return false;
    RefCountPtr<gexpression> node(new gexpression(value));
    node->set_display(gobject::kHasValue);
    AddValueNode(gobject_ptr(node.Get()));
    // The walk stops at the last node by comparison and does not rely on that node's next being
    // null.
    for (SCListNode* n = list.GetFirstNode(); n != nullptr; n = n == list.GetLastNode() ? nullptr : n->next) {
        const SymScalar* variable = static_cast<const SymScalar*>(n->element);
        gvariable* v = nullptr;
        GetOrAddVariableNode(*variable, v);
        // Linearity is stored per edge: a * b * b is linear in a but not in b, so only a can be
        // solved by the linear rule.
        RefCountPtr<variable_expression_dependency> dependency(
            new variable_expression_dependency(v, node.Get(), value.IsLinearIn(*variable)));
        // Both ends are in the engine by now; the edge is entered last.
        init_gobject(dependency.Get());
        set_changed();
    }
    out = node.Get();
    return true;
}

void VariableEngine::AddValueNode(const gobject_ptr& held)
{
    gobject* node = held.Get();
    if (node == nullptr)
        return;
    // Kept at the end of the object list like a marked object, but not held:
    // a prescribed value is the vertex's own flag (see gexpression).
    if (objects().contains(node))
        objects().remove(node);
    init_gobject(node);
    // Taken out and appended again, so the vertex ends up last wherever init_gobject put it. The
    // counted handle held keeps it alive while it is off the list.
    objects().remove(node);
    objects().append(node);
    set_changed();
}

bool VariableEngine::FindVariableNode(const SymScalar& variable, gvariable*& out) const
{
    gob_list_iterator it(objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live()) {
        if (object->type_code() != 79)
            continue;
        auto* v = static_cast<gvariable*>(object);
        // Compares node identity: two variables with equal text but separate nodes do not match.
        if (v->value().GetNode() == variable.GetNode()) {
            out = v;
            return true;
        }
    }
    return false;
}

void VariableEngine::GetOrAddVariableNode(const SymScalar& variable, gvariable*& out)
{
    gvariable* found = nullptr;
    if (FindVariableNode(variable, found)) {
        // A vertex that already exists keeps its number and takes over only a nonzero sign class.
        const int sign = variable.GetNode()->GetStoredSignClass();
        if (sign != 0)
            found->value().GetNode()->SetSignClass(sign);
        out = found;
        return;
    }
    SymScalar copy(variable);
    // A new variable at exactly 0 starts at 1. In v * w = 6 with w at 0, the slope in v would be 0
    // and the linear rule would give up; with w at 1 it finds v = 6.
    if (copy.GetValue().IsFinite() && copy.GetValue().x == 0.0)
        copy.SetValue(SCReal(1));
    RefCountPtr<gvariable> node(new gvariable(copy));
    init_gobject(node.Get());
    set_changed();
    out = node.Get();
}

bool VariableEngine::FindVariableByText(const std::wstring& text, SymScalar& out) const
{
    gob_list_iterator it(objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live()) {
        if (object->type_code() != 79)
            continue;
        const auto* v = static_cast<const gvariable*>(object);
        if (v->value().GetText(15) == text) {
            out = v->value();
            return true;
        }
    }
    return false;
}

void VariableEngine::GetVariables(VariableValueArray& array) const
{
    int count = 0;
    gob_list_iterator it(objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        if (object->type_code() == 79)
            ++count;
    // Resize wipes the entries, so the variables are counted first and filled in on a second pass
    // over the same list.
    array.Resize(count);
    int i = 0;
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live()) {
        if (object->type_code() != 79)
            continue;
        const auto* v = static_cast<const gvariable*>(object);
        array.SetEntryAt(i, v->value());
        array.SetFlagAt(i, v->is_locked() ? 1 : 0);
        ++i;
    }
}

void VariableEngine::CollectNumbers(const std::vector<SymScalar>& parameters,
                                    std::unordered_map<std::wstring, SCReal>& numbers) const
{
    const auto take = [&numbers](const SymScalar& handle) {
        const RValue* node = handle.GetNode();
        if (node == nullptr || node->Kind() != RValue::kVariable)
            return;
        const auto* variable = static_cast<const RVVariable*>(node);
        numbers[variable->GetName().GetText()] = variable->GetVariableValue();
    };
    numbers.clear();
    VariableValueArray array;
    GetVariables(array);
    for (int i = 0; i < array.Count(); ++i)
        take(array.ValueAt(i));
    // Parameters come last, so one with the same text as an engine variable replaces that
    // variable's number.
    for (const SymScalar& parameter : parameters)
        take(parameter);
}

void VariableEngine::GetFunctions(SymFunctionArray& array) const
{
    const int count = FunctionCount();
    std::vector<SymFunction> all(static_cast<std::size_t>(count));
    if (count > 0)
        functions_.GetAll(all.data());
    array.Resize(count);
    for (int i = 0; i < count; ++i)
        array.SetFunctionAt(i, all[static_cast<std::size_t>(i)]);
}

void VariableEngine::SetFunctions(const SymFunctionArray& array)
{
    for (int i = 0; i < array.Count(); ++i) {
        const SymFunction& f = array.FunctionAt(i);
        if (!f)
            continue;
        const std::wstring name = f->GetName().GetText();
        bool found = false;
        SymFunction kept = functions_.Find(name, found);
        if (!found) {
            functions_.Add(f);
            // Looked up again after adding: if the map now returns f itself, the identity test
            // below keeps f from being made its own definition.
            kept = functions_.Find(name, found);
        }
        // A known function of kind 3 keeps its instance and gets the new definition, so
        // expressions sharing that instance follow. Known functions of other kinds stay as they
        // are.
        if (found && kept.Get() != f.Get() && kept->Kind() == 3)
            kept->SetDefinition(array.DefinitionAt(i));
    }
}

bool VariableEngine::ApplyVariableValues(const VariableValueArray& array)
{
    bool changed = false;
    for (int i = 0; i < array.Count(); ++i) {
        gvariable* v = nullptr;
        if (!FindVariableNode(array.ValueAt(i), v))
            continue;
        const bool flag = array.FlagAt(i) != 0;
        // Compared before the unlocking below. Only lock changes are reported; a changed number
        // alone still answers false.
        if (v->is_locked() != flag)
            changed = true;
        // gvariable::set_value ignores a locked variable, so the lock is lifted for the write and
        // then set from the array.
        v->SetLocked(false);
        v->set_value(array.NumericValueAt(i));
        v->SetLocked(flag);
    }
    ReevaluateExpressions();
    return changed;
}

void VariableEngine::ReevaluateExpressions()
{
    gob_list_iterator it(objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        if (object->type_code() == 16)
            static_cast<gexpression*>(object)->reevaluate();
}

void VariableEngine::SyncExpressionValues()
{
    gob_list_iterator it(objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live()) {
        if (object->type_code() != 16)
            continue;
        auto* e = static_cast<gexpression*>(object);
        // The qualified call bypasses gexpression::set_value, which would turn the expression into
        // a prescribed one. If its value now reads 7 after a prescription of 5, both numeric_ and
        // target_ become 7.
        e->gSymScalar::set_value(e->value().GetValue());
        e->settle_target();
    }
}

gobject* VariableEngine::when_stuck()
{
    gexpression* chosen = nullptr;
    gob_list_iterator it(objects());
    for (gobject* object = it.first_unprocessed(); object != nullptr; object = it.next_unprocessed()) {
        if (object->type_code() != 16 || object->is_edge())
            continue;
        // The lowest counter wins, and on a tie the expression met first.
        if (chosen == nullptr || object->counter() < chosen->counter())
            chosen = static_cast<gexpression*>(object);
    }
    if (chosen == nullptr)
        return nullptr;
    if (chosen->has_display(gexpression::kPrescribedValue)) {
        chosen->set_display(gexpression::kPrescribedValue, false);
        chosen->add_to_counter(-2);
    }
    gvariable* kept = nullptr;
    bool kept_linear = false;
    for (edge* e = chosen->first_unprocessed_edge(); e != nullptr; e = chosen->next_unprocessed_edge(*e)) {
        auto* d = as_dependency(e);
        if (d == nullptr || d->variable()->is_locked())
            continue;
        // One unlocked variable stays free: the first linear one, or the last one met if none is
        // linear. With a nonlinear and b and c linear, b is kept while a and c get locked.
        if (!kept_linear) {
            kept = d->variable();
            kept_linear = d->is_linear();
        }
    }
    for (edge* e = chosen->first_unprocessed_edge(); e != nullptr; e = chosen->next_unprocessed_edge(*e)) {
        auto* d = as_dependency(e);
        if (d == nullptr || d->variable()->is_locked() || d->variable() == kept)
            continue;
        d->variable()->SetLocked(true);
        fixed_.append(d->variable());
    }
    // Dropping the prescription and locking variables changes what can be constructed, so the
    // queue is seeded again before the next object is taken.
    seed_queue(true);
    gobject_ptr next;
    if (pop_queue(next))
        return next.Get();
    return nullptr;
}

int VariableEngine::Solve()
{
    fixed_.clear();
    set_changed();
    int result = update();
    if (fixed_.empty())
        return result;
    VariableValueArray array;
    array.Resize(fixed_.count_all());
    int i = 0;
    gob_list_iterator it(fixed_);
    for (gobject* object = it.first_all(); object != nullptr; object = it.next_all(), ++i) {
        const auto* v = static_cast<const gvariable*>(object);
        array.SetEntryAt(i, v->value());
        // The flag is the lock when_stuck set, so ApplyVariableValues leaves these variables
        // locked for the second run, which then works from the handler's numbers.
        array.SetFlagAt(i, v->is_locked() ? 1 : 0);
    }
    handler_->Assign(array);
    ApplyVariableValues(array);
    set_changed();
    result = update();
    return result;
}

void VariableEngine::Clear()
{
    fixed_.clear();
    clear();
    variables_.Clear();
    functions_.Clear();
}
