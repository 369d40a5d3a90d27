#pragma once
// Generators of fresh names: each produces candidates in a fixed sequence.
// Generators attached to a name-space group skip the names the group holds;
// the group itself belongs to the engine's name spaces, so these generators
// are made without one and take every candidate.

#include <cstdint>
#include <string>

#include "expr/names/SCName.h"

class NameGenerator
{
public:
    virtual ~NameGenerator() = default;

    // The next name handed out.
    virtual SCName NextName() { return NextCandidate(); }
    virtual SCName NextCandidate() = 0;
    virtual SCName CandidateAfter(const SCName& /*previous*/) { return NextCandidate(); }
    virtual void Reset() {}
};

// prefix followed by a counter from 0: "L" gives L0, L1, ...
class SimpleNameGenerator : public NameGenerator
{
public:
    explicit SimpleNameGenerator(const std::wstring& prefix) : m_prefix(prefix) {}

    SCName NextCandidate() override;
    void Reset() override { m_counter = 0; }

protected:
    std::wstring m_prefix;
    std::int32_t m_counter = 0;
};

// The prefix subscripted by a counter from 0: "z" gives z[0], z[1], ...
class SubscriptNameGenerator : public SimpleNameGenerator
{
public:
    using SimpleNameGenerator::SimpleNameGenerator;

    SCName NextCandidate() override;
    // The name with subscript i; the counter is untouched.
    SCName NameAt(std::int32_t i) const;
};
