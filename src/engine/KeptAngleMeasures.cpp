/*
 * Answers a repeated angle question by writing the figure's present numbers into a stored formula
 * and reevaluating it. Follow has to run before Find, since it compares the stamps and discards
 * what has gone stale; Keep then stores an answer that had to be measured afresh. The table of
 * numbers by name serves every lookup and is filled lazily, by a Find that hits an entry while the
 * numbers are marked out of date.
 */
#include "engine/KeptAngleMeasures.h"

#include "algebra/SymScalarFunctional.h"
#include "engine/VariableEngine.h"
#include "engine/VariableValueArray.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"

namespace {

// Gives every variable of a formula its current number by name; notes a
// variable that has none.
class TakeCurrentValues : public RecurseFirstSymScalarFunctional
{
public:
    explicit TakeCurrentValues(const std::unordered_map<std::wstring, SCReal>& values) : values_(values) {}

    void Visit(SymScalar& handle) override
    {
        RValue* node = handle.GetNode();
        if (node == nullptr || node->Kind() != RValue::kVariable)
            return;
        auto* variable = static_cast<RVVariable*>(node);
        const auto found = values_.find(variable->GetName().GetText());
        if (found == values_.end()) {
            // This variable stays at its old number, so the formula may now mix old and new ones
            // and must not be used; Find drops the entry.
            missing = true;
            return;
        }
        variable->SetValue(found->second);
    }

    bool missing = false;

private:
    const std::unordered_map<std::wstring, SCReal>& values_;
};

} // namespace

void KeptAngleMeasures::Follow(std::uint64_t formulaStamp, std::uint32_t membership, std::uint64_t valueStamp)
{
    if (formulaStamp != formulaStamp_ || membership != membership_) {
        kept_.clear();
        formulaStamp_ = formulaStamp;
        membership_ = membership;
    }
    if (valueStamp != valueStamp_) {
        valuesCurrent_ = false;
        valueStamp_ = valueStamp;
    }
}

void KeptAngleMeasures::CollectValues(const VariableEngine& variables,
                                      const std::vector<SymScalar>& parameters)
{
    // A variable's own number: a mark the last measurement left on it does
    // not count here.
    const auto take = [this](const SymScalar& handle) {
        const RValue* node = handle.GetNode();
        if (node == nullptr || node->Kind() != RValue::kVariable)
            return;
        const auto* variable = static_cast<const RVVariable*>(node);
        values_[variable->GetName().GetText()] = variable->GetVariableValue();
    };
    values_.clear();
    VariableValueArray array;
    variables.GetVariables(array);
    for (int i = 0; i < array.Count(); ++i)
        take(array.ValueAt(i));
    // Parameters come second, so one that shares a name with a variable replaces its number.
    for (const SymScalar& parameter : parameters)
        take(parameter);
    valuesCurrent_ = true;
}

bool KeptAngleMeasures::Find(const Question& question, const VariableEngine& variables,
                             const std::vector<SymScalar>& parameters, SymScalar& answer, int& sign)
{
    const auto entry = kept_.find(question);
    if (entry == kept_.end())
        return false;
    if (!valuesCurrent_)
        CollectValues(variables, parameters);
    SymScalar& formula = entry->second.formula;
    TakeCurrentValues take(values_);
    take.Apply(formula);
    if (take.missing) {
        kept_.erase(entry);
        return false;
    }
    formula.Reevaluate();
    // The deep copy detaches the answer, so the next Find can write new numbers into the kept
    // formula without changing what this caller holds.
    answer = formula;
    answer.DeepCopy();
    answer.Reevaluate();
    sign = entry->second.sign;
    return true;
}

void KeptAngleMeasures::Keep(const Question& question, const SymScalar& answer, int sign)
{
    // A question kept before has its formula and sign overwritten.
    Kept& kept = kept_[question];
    kept.formula = answer;
    kept.formula.DeepCopy();
    kept.sign = sign;
}
