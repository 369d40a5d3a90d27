/*
 * Keeps angle formulas by question, so that a repeated question costs a new evaluation instead of
 * a new derivation. Follow has to come first with the current stamps: changed formulas or
 * membership empty the store, while changed values only make the numbers stale. Find then brings
 * an entry up to date when it is asked for, writing the new numbers into the variable nodes that
 * Keep recorded.
 */
#include "engine/KeptAngleMeasures.h"

#include <unordered_set>
#include <utility>

#include "algebra/SymScalarFunctional.h"
#include "engine/VariableEngine.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"

namespace {

// Gathers the variable nodes of a formula by name, each node once.
class GatherVariables : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override
    {
        RValue* node = handle.GetNode();
        if (node == nullptr || node->Kind() != RValue::kVariable || !seen_.insert(node).second)
            return;
        std::wstring name = static_cast<RVVariable*>(node)->GetName().GetText();
        // The slot number is the next free place in bindings. Separate nodes for x, y, x give x
        // slot 0 with two nodes and y slot 1 with one.
        const auto [at, added] = index_.try_emplace(name, bindings.size());
        if (added)
            bindings.push_back({std::move(name), {}});
        bindings[at->second].nodes.push_back(handle);
    }

    std::vector<KeptAngleMeasures::Binding> bindings;

private:
    std::unordered_set<const RValue*> seen_;
    std::unordered_map<std::wstring, std::size_t> index_;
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
    // One collection serves every entry until Follow sees another value stamp.
    variables.CollectNumbers(parameters, values_);
    valuesCurrent_ = true;
}

bool KeptAngleMeasures::Find(const Question& question, const VariableEngine& variables,
                             const std::vector<SymScalar>& parameters, SymScalar& answer, Checks*& checks)
{
    const auto entry = kept_.find(question);
    if (entry == kept_.end())
        return false;
    Kept& kept = entry->second;
    // An entry already evaluated at this stamp skips the work below.
    if (kept.valuedAt != valueStamp_) {
        if (!valuesCurrent_)
            CollectValues(variables, parameters);
        for (Binding& binding : kept.bindings) {
            const auto found = values_.find(binding.name);
            if (found == values_.end()) {
                // A variable without a number makes the formula unusable, and earlier nodes may
                // already have been changed, so the whole entry goes and the caller sees a miss.
                kept_.erase(entry);
                return false;
            }
            for (SymScalar& node : binding.nodes)
                node.GetNode()->SetValue(found->second);
        }
        kept.formula.Reevaluate();
        kept.valuedAt = valueStamp_;
    }
    answer = kept.formula;
    // Points into the stored entry, so it is good only until that entry is dropped or replaced.
    checks = &kept.checks;
    return true;
}

void KeptAngleMeasures::Keep(const Question& question, const SymScalar& answer, Checks checks)
{
    Kept& kept = kept_[question];
    kept.formula = answer;
    GatherVariables gather;
    // Gathers from the stored formula rather than from answer, since Find writes into these nodes
    // and reevaluates that formula.
    gather.Apply(kept.formula);
    kept.bindings = std::move(gather.bindings);
    kept.checks = std::move(checks);
    // The answer must already be evaluated with the current values, because Find will trust it at
    // this stamp.
    kept.valuedAt = valueStamp_;
}
