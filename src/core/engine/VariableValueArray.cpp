/*
 * Holds variables and functions as indexed lists, so that numbers, locks, ranges and definitions
 * can be passed around and edited outside the graph. ApplyVariables writes such a list into an
 * expression by matching variable names, and the assignment handlers fill in the numbers of the
 * list they are given.
 */
#include "engine/VariableValueArray.h"

#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/names/SymBaseFunction.h"

// ---- VariableValueArray ----

void VariableValueArray::Resize(int n)
{
    // A negative size counts as 0. Existing entries are not kept: handles become empty and flags
    // 0, even when the size stays the same.
    const auto count = static_cast<std::size_t>(n < 0 ? 0 : n);
    values_.assign(count, SymScalar());
    flags_.assign(count, 0);
}

RVVariable* VariableValueArray::VariableAt(int i) const
{
    RValue* node = ValueAt(i).GetNode();
    if (node == nullptr || node->Kind() != RValue::kVariable)
        return nullptr;
    return static_cast<RVVariable*>(node);
}

SCName VariableValueArray::NameAt(int i) const
{
    const RVVariable* v = VariableAt(i);
    return v != nullptr ? v->GetName() : SCName();
}

SCReal VariableValueArray::NumericValueAt(int i) const
{
    // Reads any node, not just a variable's; an empty handle gives 0.
    RValue* node = ValueAt(i).GetNode();
    return node != nullptr ? node->NumericValue() : SCReal(0);
}

bool VariableValueArray::GetRangeAt(int i, SCReal& min, SCReal& max) const
{
    const RVVariable* v = VariableAt(i);
    return v != nullptr && v->GetRange(min, max);
}

void VariableValueArray::SetRangeAt(int i, const SCReal& min, const SCReal& max)
{
    if (RVVariable* v = VariableAt(i))
        v->SetRange(min, max);
}

void VariableValueArray::SetValueAt(int i, const SCReal& value)
{
    ValueAt(i).SetValue(value);
}

// ---- SymFunctionArray ----

void SymFunctionArray::Resize(int n)
{
    functions_.assign(static_cast<std::size_t>(n < 0 ? 0 : n), SymFunction());
}

SCName SymFunctionArray::NameAt(int i) const
{
    const SymFunction& f = FunctionAt(i);
    return f ? f->GetName() : SCName();
}

SymFunction SymFunctionArray::DefinitionAt(int i) const
{
    const SymFunction& f = FunctionAt(i);
    if (!f)
        return f;
    // Kind 3 yields the definition it holds, other kinds stand for themselves, and an empty entry
    // gives an empty handle.
    return f->Kind() == 3 ? f->GetDefinition() : f;
}

int SymFunctionArray::SetDefinitionAt(int i, const SymFunction& definition)
{
    const SymFunction& f = FunctionAt(i);
    if (!f)
        return 0;
    // Nothing is set for other kinds; their kind is the answer, as 0 is for an empty entry.
    if (f->Kind() != 3)
        return f->Kind();
    return f->SetDefinition(definition);
}

// ---- ApplyVariablesFunctional ----

ApplyVariablesFunctional::ApplyVariablesFunctional(const VariableValueArray& variables)
{
    for (int i = 0; i < variables.Count(); ++i) {
        const SCName name = variables.NameAt(i);
        if (name.GetText().empty())
            continue;
        // Entries without a name were skipped above; of two with the same name, the later number
        // wins.
        values_[name.GetText()] = variables.NumericValueAt(i);
    }
}

void ApplyVariablesFunctional::Visit(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (values_.empty() || node == nullptr || node->Kind() != RValue::kVariable)
        return;
    const auto found = values_.find(static_cast<const RVVariable*>(node)->GetName().GetText());
    if (found == values_.end())
        return;
    const SCReal x = found->second;
    // Raising the counter first gives the node a new stamp, matching the number just cached.
    ++EvaluationCounter;
    node->SetCachedValue(x);
    node->SetEvaluationStamp(EvaluationCounter);
    handle.SetValue(x);
}

SymScalar ApplyVariables(SymScalar& expression, const VariableValueArray& variables)
{
    ApplyVariablesFunctional apply(variables);
    // This changes the passed expression too; the returned copy is then re-evaluated with the new
    // numbers.
    apply.Apply(expression);
    SymScalar copy(expression);
    copy.Reevaluate();
    return copy;
}

// ---- Assignment handlers ----

void TestVariableAssignmentHandler::Assign(VariableValueArray& variables)
{
    // Numbers the entries by position: three variables get 1, 2 and 3.
    for (int i = 0; i < variables.Count(); ++i)
        variables.SetValueAt(i, SCReal(i + 1));
}

void KeepValuesAssignmentHandler::Assign(VariableValueArray& variables)
{
    // Writes each entry's present number back, so the variables stay where they were.
    for (int i = 0; i < variables.Count(); ++i)
        variables.SetValueAt(i, variables.NumericValueAt(i));
}
