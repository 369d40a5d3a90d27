/*
 * Links the budgets open on a thread from innermost to outermost, so that one charge reaches them
 * all.
 */
#include "expr/core/ExpansionBudget.h"

#include "expr/core/AlgebraException.h"

namespace {
thread_local ExpansionBudget* innermost = nullptr;
} // namespace

ExpansionBudget::ExpansionBudget(std::int64_t terms) : m_limit(terms), m_outer(innermost)
{
    innermost = this;
}

ExpansionBudget::~ExpansionBudget()
{
    innermost = m_outer;
}

void ExpansionBudget::Charge(std::int64_t terms)
{
    bool passed = false;
    for (ExpansionBudget* b = innermost; b != nullptr; b = b->m_outer) {
        b->m_spent += terms;
        if (b->m_spent > b->m_limit)
            passed = true;
    }
    // Throwing waits until the walk ends, so outer budgets count the charge too.
    if (passed)
        throw AlgebraException();
}
