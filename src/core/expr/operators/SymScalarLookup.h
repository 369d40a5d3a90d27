#pragma once
// A small fixed table of exact arguments and their values, searched by
// structure: an argument matches an entry when the sum rule reduces the
// argument minus the entry's key to 0. The inverse trigonometric rules build
// their tables (the subclasses) as locals on each call.

#include <memory>

#include "expr/core/SymScalar.h"

class SymScalarLookup
{
public:
    explicit SymScalarLookup(int count);
    virtual ~SymScalarLookup();
    SymScalarLookup(const SymScalarLookup&) = delete;
    SymScalarLookup& operator=(const SymScalarLookup&) = delete;

    // keys[index] := the negation of key, expanded; the index is trusted.
    void SetEntry(int index, const SymScalar& key, const SymScalar& value);
    // The value of the first entry whose key x matches; false (out untouched)
    // when none does.
    bool Find(const SymScalar& x, SymScalar& out) const;

private:
    std::unique_ptr<SymScalar[]> m_keys;
    std::unique_ptr<SymScalar[]> m_values;
    int m_count;
};

// 1/√2 → π/4, √3/2 → π/3.
class ASinSymScalarLookup : public SymScalarLookup
{
public:
    ASinSymScalarLookup();
};

// 1/√2 → π/4, √3/2 → π/6.
class ACosSymScalarLookup : public SymScalarLookup
{
public:
    ACosSymScalarLookup();
};

// 1/√3 → π/6, √3 → π/3, 2 - √3 → π/12, 2 + √3 → 5π/12.
class ATanSymScalarLookup : public SymScalarLookup
{
public:
    ATanSymScalarLookup();
};
