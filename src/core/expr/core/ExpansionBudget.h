#pragma once
// A bound on the expansion work of one long algebra task, such as solving
// an equation: each expansion inside the task charges the terms it builds,
// and the charge that passes the bound throws AlgebraException, which the
// task's caller takes as "no answer". Each single expansion also stays under
// kMaxExpansionOperands; the budget bounds how many of them a task may run.
// Budgets nest: a charge counts against every budget open on the thread.
// Outside any budget, charges cost nothing.

#include <cstdint>

class ExpansionBudget
{
public:
    explicit ExpansionBudget(std::int64_t terms);
    ~ExpansionBudget();
    ExpansionBudget(const ExpansionBudget&) = delete;
    ExpansionBudget& operator=(const ExpansionBudget&) = delete;

    // Terms charged so far against this budget.
    std::int64_t Spent() const { return m_spent; }

    // Charges terms against every open budget; throws AlgebraException when
    // one of them is passed.
    static void Charge(std::int64_t terms);

private:
    std::int64_t m_limit;
    std::int64_t m_spent = 0;
    ExpansionBudget* m_outer;
};
