#pragma once
// Thrown by algebra steps that give up, above all by expansions whose result
// would hold more than kMaxExpansionOperands operands. Strategies that try
// alternatives catch it and keep what they had before the step.

#include <exception>

class AlgebraException : public std::exception
{
public:
    const char* what() const noexcept override { return "algebra step abandoned"; }
};

// The largest operand count an expansion may reach; one more throws.
inline constexpr int kMaxExpansionOperands = 20000;
