/*
 * Ties a result's name, settings and evaluation together. The constructor obtains the name from
 * the manager, Rename swaps it and the destructor gives it back. Evaluate and SetResult feed the
 * evaluation member, and GetResult puts the current name, settings and angle flag on a copy of its
 * latest result.
 */
#include "doc/eval/vnResultGenerator.h"

#include <climits>

#include "doc/items/vnDisplayProperties.h"

vnResultGenerator::vnResultGenerator(std::shared_ptr<Manager> manager,
                                     std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                     const vnResultSettings& settings)
    : m_manager(std::move(manager)), m_settings(settings)
{
    m_evaluate.SetHandler(std::move(handler));
    if (m_manager)
        m_name = m_manager->MakeName(m_settings.name, m_settings.keepName);
}

vnResultGenerator::~vnResultGenerator()
{
    m_evaluate.Stop();
    if (m_manager && !m_name.GetText().empty())
        m_manager->ReleaseName(m_name);
}

bool vnResultGenerator::Rename(const SCName& newName)
{
    // The manager is asked last, and the old name is released only after the new one is accepted,
    // so a refusal leaves the old name in force.
    if (!m_manager || newName.GetText().empty() || !m_manager->AcceptName(newName))
        return false;
    m_manager->ReleaseName(m_name);
    m_name = newName;
    return true;
}

int vnResultGenerator::GetSizeLimit() const
{
    return m_manager ? m_manager->GetSizeLimit() : INT_MAX;
}

vnResultSettings vnResultGenerator::GetSettings(bool checkSize) const
{
    vnResultSettings settings(m_settings);
    constexpr int kStandInValueSize = 0;
    settings.tooBig = checkSize && GetSizeLimit() < kStandInValueSize;
    return settings;
}

vnResult vnResultGenerator::GetResult(bool checkSize) const
{
    vnResult result = m_evaluate.Poll();
    result.name = m_name;
    result.settings = GetSettings(checkSize);
    // Handles share their value object, so the flag changes for each holder of that object, not
    // just for this copy.
    result.value2.SetIsAngle(m_evaluate.IsAngle());
    return result;
}

void vnResultGenerator::Evaluate(const vnValueRef& value)
{
    const int complexity = vnDisplayProperties().GetIntermediateVariableComplexity(kMathDisplayKind);
    vnSubstituteOptions options;
    if (m_settings.substitute) {
        // With a complexity of 10 the limits are 50 and 350 when substituting, and 10 and 30
        // otherwise.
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
    m_evaluate.SetCompleteResult(value);
}

bool vnResultGenerator::IsIdle() const
{
    // A finished evaluation does not count as idle: a complete result answers false, just as a
    // pending one does.
    const int kind = m_evaluate.Poll().kind;
    return kind != kResultPending && kind != kResultComplete;
}
