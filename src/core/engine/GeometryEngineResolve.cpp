#include "engine/GeometryEngine.h"

#include <atomic>
#include <cstdint>

#include "algebra/FunctionNameListFunctional.h"
#include "algebra/IntermediateVariableFunctionals.h"
#include "algebra/VarListFunctional.h"
#include "engine/VariableValueArray.h"
#include "engine/construct/construction_list.h"
#include "engine/graph/grelation.h"
#include "engine/symbolic/AddedVariableNotifier.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"

namespace {

// Shared by every engine, so that a stamp is never handed out twice.
std::atomic<std::uint64_t> g_lastValueStamp{0};

} // namespace

void GeometryEngine::TouchValues()
{
    valueStamp_ = ++g_lastValueStamp;
}

int GeometryEngine::ResolveConstraints(bool keepPlan)
{
    if (resolveSuspended_ != 0)
        return 0;
    TouchValues();
    UpdateVariables(false);
    if (!keepPlan)
        set_changed();
    if (tentative_open()) {
        // The tentative run only moves the figure around the grabbed
        // objects; the run of the restored plan gives the exact values,
        // keeping the formulas of its last run where the branches stand.
        set_changed();
        update_numbers();
        const std::uint32_t started =
            dragStartMembership_ == rolledBackAt_ ? restoredMembership_ : dragStartMembership_;
        if (rollback_tentative()) {
            // The list is the one the drag started from.
            rolledBackAt_ = membership_count();
            restoredMembership_ = started;
        }
        replay_next_run();
        int result = update();
        if (result == 0 && UndoDegenerateDrag())
            result = kDragRefused;
        // Formulas built again where a step's choices came out otherwise
        // take another form, though the plan and its branches stand: the
        // document measures again as after a branch change.
        symbolicResultsChanged_ = current_plan().any_changed() || current_plan().any_newly_valid() ||
                                          last_run_chose_otherwise() || has_cluster()
                                      ? 1
                                      : 0;
        if (symbolicResultsChanged_ != 0 || result != 0)
            ++formulaStamp_;
        return result;
    }
    const std::uint64_t formulasBefore = formulaStamp_++;
    const int result = update();
    // A run that replayed the whole plan with new values of the variables
    // left every formula as it was.
    if (result == 0 && last_run_replayed())
        formulaStamp_ = formulasBefore;
    // A figure with a cluster has its formulas built again at every run.
    symbolicResultsChanged_ = has_cluster() ? 1 : 0;
    return result;
}

void GeometryEngine::UpdateVariables(bool force)
{
    int code = 1;
    // A placement that rescaled the figure gave the value nodes of its
    // constraints the new measures: the variables behind them follow.
    if (placementsSolved_ != placement_count()) {
        placementsSolved_ = placement_count();
        variablesChanged_ = 1;
    }
    if (valuesDirty_ != 0 || force) {
        RebindValues();
        variablesChanged_ = 1;
        code = 2;
    }
    if (variablesChanged_ == 0)
        return;
    ReorderVariables();
    RefreshValues();
    NotifyVariablesChanged(code);
}

void GeometryEngine::RebindValues()
{
    variables_.Clear();
    gob_list_iterator it(objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        object->bind_value_nodes(variables_);
    valuesDirty_ = 0;
}

void GeometryEngine::RefreshValues()
{
    gob_list_iterator it(objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        object->update_from_nodes(variables_);
}

void GeometryEngine::ReorderVariables()
{
    if (variablesChanged_ == 0)
        return;
    variableOrderStamp_ = static_cast<std::uint32_t>(variables_.Solve());
    variablesChanged_ = 0;
}

void GeometryEngine::SetVariableValues(const VariableValueArray& values)
{
    TouchValues();
    const bool locksChanged = variables_.ApplyVariableValues(values);
    // The value nodes still hold the numbers the figure last pushed into
    // them; the objects must read the values the new variables give.
    variables_.SyncExpressionValues();
    RefreshValues();
    if (locksChanged) {
        variablesChanged_ = 1;
        valuesDirty_ = 1;
    } else {
        ReplayNextResolve();
    }
    ResolveConstraints(true);
    NotifyVariablesChanged(1);
    variables_.ReevaluateExpressions();
}

int GeometryEngine::ResolveWithVariableValues()
{
    TouchValues();
    variables_.ReevaluateExpressions();
    variables_.SyncExpressionValues();
    RefreshValues();
    ReplayNextResolve();
    return ResolveConstraints(true);
}

void GeometryEngine::ReplayNextResolve()
{
    // New values of the variables leave the plan and its formulas as they
    // are: the run replays its last one with the new numbers, as a drag's
    // does, and builds the formulas again from the first step whose choices
    // come out otherwise. A run that does not come (resolving is suspended)
    // leaves nothing behind for a later one.
    if (resolveSuspended_ == 0)
        replay_next_run();
}

void GeometryEngine::SetFunctions(const SymFunctionArray& functions)
{
    TouchValues();
    variables_.SetFunctions(functions);
    variablesChanged_ = 1;
    gob_list_iterator it(objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        object->refresh_numeric_value();
    ResolveConstraints(true);
    NotifyVariablesChanged(2);
}

void GeometryEngine::SetFunctionsAndValues(const VariableValueArray& values,
                                           const SymFunctionArray& functions)
{
    variables_.SetFunctions(functions);
    ResolveConstraints(true);
    SetVariableValues(values);
}

bool GeometryEngine::TestPlan()
{
    return test_plan();
}

bool GeometryEngine::FindConstraintsToRelax(const std::vector<gobject*>& candidates, std::vector<gobject*>& named)
{
    named.clear();
    if (!test_plan())
        return true;
    std::vector<uint16_t> states;
    states.reserve(candidates.size());
    for (gobject* c : candidates) {
        states.push_back(c->list_state());
        SetTrialState(c, gobject::kRemoved);
    }
    const bool solvable = !test_plan();
    if (solvable) {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (states[i] == gobject::kRemoved)
                continue;
            SetTrialState(candidates[i], states[i]);
            if (test_plan()) {
                SetTrialState(candidates[i], gobject::kRemoved);
                named.push_back(candidates[i]);
            }
        }
    }
    for (std::size_t i = 0; i < candidates.size(); ++i)
        SetTrialState(candidates[i], states[i]);
    // The processed marks tell the figure as it stands again.
    test_plan();
    return solvable;
}

void GeometryEngine::SetTrialState(gobject* constraint, uint16_t state)
{
    if (constraint == nullptr)
        return;
    constraint->set_list_state(state);
    if (const auto* relation = dynamic_cast<const grelation*>(constraint))
        for (int i = 0; i < 3; ++i)
            if (edge* dependency = relation->dependency(i))
                dependency->set_list_state(state);
}

int GeometryEngine::IndexOfObject(const gobject_ptr& object) const
{
    return object ? objects().index_of_live(object.Get()) : -1;
}

void GeometryEngine::SwapObjectPosition(const gobject_ptr& object, int position)
{
    if (object)
        objects().swap_positions(object.Get(), position);
}

void GeometryEngine::SetObjectIndex(const gobject_ptr& object, int position)
{
    SwapObjectPosition(object, position);
}

void GeometryEngine::ReportAddedVariables(AddedVariableNotifier& target)
{
    context_.Notifier().Replay(target);
}

void GeometryEngine::GetParameterValues(VariableValueArray& values) const
{
    const std::vector<SymScalar>& parameters = context_.Parameters();
    values.Resize(static_cast<int>(parameters.size()));
    for (std::size_t i = 0; i < parameters.size(); ++i)
        values.SetEntryAt(static_cast<int>(i), parameters[i]);
}

void GeometryEngine::CurrentVariableValues(std::vector<VariableReading>& out) const
{
    out.clear();
    const auto read = [&out](const SymScalar& variable) {
        const RValue* node = variable.GetNode();
        if (node == nullptr || node->Kind() != RValue::kVariable)
            return;
        const auto* v = static_cast<const RVVariable*>(node);
        out.push_back(VariableReading{&v->GetName(), v->NumericValue()});
    };
    gob_list_iterator it(variables_.objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        if (object->type_code() == 79)
            read(static_cast<const gvariable*>(object)->value());
    for (const SymScalar& parameter : context_.Parameters())
        read(parameter);
}

SymScalar GeometryEngine::InlineIntermediateVariables(const SymScalar& value)
{
    return InlinedCopy(value);
}

void GeometryEngine::VisitObjectExpressions(SymScalarFunctional& functional, bool all)
{
    gob_list_iterator it(objects());
    for (gobject* object = it.first_live(); object != nullptr; object = it.next_live())
        if (all || object->is_selected())
            object->visit_expressions(functional);
}

void GeometryEngine::CollectVariables(SymScalarList& list)
{
    VarListFunctional collect(list);
    VisitObjectExpressions(collect, false);
}

void GeometryEngine::CollectFunctionNames(CEStringList& list)
{
    FunctionNameListFunctional collect(list);
    VisitObjectExpressions(collect, false);
}
