/*
 * Maps exact arguments of inverse trigonometric functions to exact angles. Each derived
 * constructor fills its table through SetEntry, and Find compares symbolically, so differently
 * written forms of a key can match.
 */
#include "expr/operators/SymScalarLookup.h"

#include "expr/core/RValue.h"

SymScalarLookup::SymScalarLookup(int count)
    : m_keys(new SymScalar[static_cast<size_t>(count)]), m_values(new SymScalar[static_cast<size_t>(count)]),
      m_count(count)
{
}

SymScalarLookup::~SymScalarLookup() = default;

// The key is stored negated and expanded, so Find only has to add. The index must lie below the
// count given to the constructor.
void SymScalarLookup::SetEntry(int index, const SymScalar& key, const SymScalar& value)
{
    SymScalar negated = -key;
    m_keys[index] = negated.Expand();
    m_values[index] = value;
}

bool SymScalarLookup::Find(const SymScalar& x, SymScalar& out) const
{
    for (int index = 0; index < m_count; ++index) {
        const SymScalar difference = x + m_keys[index];
        // A match is a sum that simplifies to 0; without one, out stays untouched.
        if (difference.GetNode()->Simplify().IsZero()) {
            out = m_values[index];
            return true;
        }
    }
    return false;
}

namespace {

SymScalar PiOver(int n)
{
    return Pi() / SymScalar(n);
}

} // namespace

ASinSymScalarLookup::ASinSymScalarLookup() : SymScalarLookup(2)
{
    SetEntry(0, SymScalar(1) / Sqrt(SymScalar(2)), PiOver(4));
    SetEntry(1, Sqrt(SymScalar(3)) / SymScalar(2), PiOver(3));
}

// The angles are π/2 minus those of the arcsine table: π/2 - π/3 = π/6.
ACosSymScalarLookup::ACosSymScalarLookup() : SymScalarLookup(2)
{
    SetEntry(0, SymScalar(1) / Sqrt(SymScalar(2)), PiOver(4));
    SetEntry(1, Sqrt(SymScalar(3)) / SymScalar(2), PiOver(6));
}

// The count given to the base must equal the number of entries set here, since Find scans them
// all.
ATanSymScalarLookup::ATanSymScalarLookup() : SymScalarLookup(4)
{
    SetEntry(0, SymScalar(1) / Sqrt(SymScalar(3)), PiOver(6));
    SetEntry(1, Sqrt(SymScalar(3)), PiOver(3));
    SetEntry(2, SymScalar(2) - Sqrt(SymScalar(3)), PiOver(12));
    SetEntry(3, SymScalar(2) + Sqrt(SymScalar(3)), (SymScalar(5) * Pi()) / SymScalar(12));
}
