/*
 * Ties a measure's or expression's value to its evaluation, its name and its settings. A value
 * goes in through Evaluate, which turns the settings into substitution limits and starts the
 * evaluator; GetResult polls that evaluator and adds the name, settings and angle flag to a copy.
 * The name is obtained from the manager at construction and given back on renaming or destruction.
 * Finished results are kept by id in a separate map, and a result can also be named after its
 * value.
 */
#include "doc/eval/vnResultGenerator.h"

#include <climits>

#include "doc/items/vnDisplayProperties.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/names/AbstractName.h"
#include "geom/SymVector.h"

namespace {

int g_maxSizeLevel = 0;

// The variable name of a scalar; false for any other node.
bool VariableName(const SymScalar& scalar, SCName& name)
{
    const RValue* node = scalar.GetNode();
    if (node == nullptr || node->Kind() != RValue::kVariable)
        return false;
    name = static_cast<const RVVariable*>(node)->GetName();
    return true;
}

} // namespace

vnResultGenerator::vnResultGenerator(std::shared_ptr<Manager> manager,
                                     std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                     const vnResultSettings& settings)
    : m_manager(std::move(manager)), m_settings(settings)
{
    m_evaluate.SetHandler(std::move(handler));
    if (m_manager)
        m_name = m_manager->MakeResultName(m_settings.name, m_settings.keepName);
}

vnResultGenerator::~vnResultGenerator()
{
    // Evaluation is stopped first, while the name and the manager still exist.
    m_evaluate.Stop();
    if (m_manager && !m_name.GetText().empty())
        m_manager->NoteUsedName(m_name);
}

bool vnResultGenerator::Rename(const SCName& newName)
{
    // The reservation is tested last, so a missing manager or an empty name reserves nothing. The
    // old name is given back only once the new one is held, so a refusal leaves m_name as it was.
    if (!m_manager || newName.GetText().empty() || !m_manager->ReserveName(newName))
        return false;
    m_manager->NoteUsedName(m_name);
    m_name = newName;
    return true;
}

int vnResultGenerator::GetSizeLimit() const
{
    return m_manager ? m_manager->MaxResultWeight() : INT_MAX;
}

vnResultSettings vnResultGenerator::GetSettings(bool checkSize) const
{
    vnResultSettings settings(m_settings);
    // The comparison is strict: with a limit of 100, a value of size 100 still fits and one of 101
    // is too big.
    settings.tooBig = checkSize && GetSizeLimit() < m_evaluate.Poll().value2.GetSize();
    return settings;
}

vnResult vnResultGenerator::GetResult(bool checkSize) const
{
    vnResult result = m_evaluate.Poll();
    result.name = m_name;
    result.settings = GetSettings(checkSize);
    result.value2.SetIsAngle(m_evaluate.IsAngle());
    return result;
}

void vnResultGenerator::Evaluate(const vnValueRef& value)
{
    const int complexity = vnDisplayProperties().GetIntermediateVariableComplexity(kMathDisplayKind);
    vnSubstituteOptions options;
    if (m_settings.substitute) {
        // With a complexity of 10 the limits are 50 and 350 here, against 10 and 30 without
        // substitution.
        options.firstLimit = 5 * complexity;
        options.secondLimit = 35 * complexity;
        options.substituteAll = true;
    } else {
        options.firstLimit = complexity;
        options.secondLimit = 3 * complexity;
    }
    options.useAssumptions = m_settings.assumptions;
    m_evaluate.Start(value, options);
}

void vnResultGenerator::SetResult(const vnValueRef& value)
{
    // A stored result is also the value it was evaluated from, so the next
    // non-forcing pass sees nothing new to evaluate.
    m_evaluate.SetCompleteResult(value);
    KeepValue(value);
}

bool vnResultGenerator::IsIdle() const
{
    const int kind = m_evaluate.Poll().kind;
    // None and Partial both count as idle, so a partly evaluated value may be started again.
    return kind != kResultPending && kind != kResultComplete;
}

void vnResultMap::Store(int id, const vnResultValue& value)
{
    if (id == -1)
        return;
    m_entries.insert_or_assign(id, value);
}

vnResult vnResultMap::Get(int id) const
{
    const auto entry = id == -1 ? m_entries.end() : m_entries.find(id);
    if (entry == m_entries.end() || entry->second.IsEmpty())
        return vnResult();
    vnResult result(vnValueRef(entry->second), kResultComplete);
    result.id = id;
    return result;
}

void NameFromValue(SCName& target, const SymExpression& value)
{
    if (value.IsScalar()) {
        // The outcome can be ignored because VariableName writes to target only when it finds a
        // variable.
        VariableName(value.ToScalar(), target);
        return;
    }
    if (!value.IsVector())
        return;
    const SymVector vector = value.Get()->ToVector();
    SCName x;
    SCName y;
    if (!VariableName(vector.GetX(), x) || !VariableName(vector.GetY(), y))
        return;
    std::wstring xBase;
    std::wstring xSub;
    std::wstring yBase;
    std::wstring ySub;
    if (!x.GetName().GetParts(xBase, xSub) || !y.GetName().GetParts(yBase, ySub))
        return;
    // Both coordinates must share a base and end in x and y in that order, so A[x], B[y] and A[y],
    // A[x] are both refused.
    if (xBase != yBase || xSub.empty() || ySub.empty() || xSub.back() != L'x' || ySub.back() != L'y')
        return;
    xSub.pop_back();
    ySub.pop_back();
    if (xSub != ySub)
        return;
    // Subscripts 1x and 1y leave 1, giving P[1]; plain x and y leave nothing, giving a name
    // without a subscript.
    target = xSub.empty() ? SCName(std::make_unique<StringName>(xBase)) : SCName(xBase, xSub);
}

bool SetMaxSizeLevel(int level)
{
    if (level < 0 || level > 6)
        return false;
    g_maxSizeLevel = level;
    return true;
}

int GetMaxSizeLevel()
{
    return g_maxSizeLevel;
}
