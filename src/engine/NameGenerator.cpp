/*
 * Builds each name from the prefix and the counter, then advances the counter, so Reset restarts
 * the same sequence.
 */
#include "engine/NameGenerator.h"

SCName SimpleNameGenerator::NextCandidate()
{
    return SCName(m_prefix + std::to_wstring(m_counter++));
}

SCName SubscriptNameGenerator::NextCandidate()
{
    return NameAt(m_counter++);
}

SCName SubscriptNameGenerator::NameAt(std::int32_t i) const
{
    return SCName(m_prefix + L"[" + std::to_wstring(i) + L"]");
}
