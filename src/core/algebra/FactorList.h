#pragma once
// Prime factorisation of an exact integer by trial division with the first
// 100 primes (up to 541); used to take rational powers of integers apart
// (12^(1/2) = 2 · 3^(1/2)). Entries keep the order in which they were found:
// increasing primes, then a cofactor that may be composite when all 100
// primes were tried.

#include <cstdint>
#include <vector>

#include "algebra/CoefficientList.h"
#include "expr/core/SymScalar.h"
#include "expr/numbers/BigInteger.h"

// Entries hold the multiplicity in the power field and the factor (an integer
// node) as the coefficient, in the order they were appended.
class FactorList : public SCoefficientList
{
public:
    struct Entry
    {
        SymScalar factor; // an integer node
        std::uint16_t multiplicity;
    };

    explicit FactorList(const BigInteger& n);
    FactorList(const FactorList& other) = default;
    FactorList& operator=(const FactorList& other) = default;
    ~FactorList() override = default;

    // n^(a/b) as an expression: the product over the entries (p, m) of
    // p^(a·m/b): a whole power is computed exactly, otherwise the power of p
    // to the fraction is built; a product result is simplified.
    SymScalar RationalPower(int a, int b) const;

    std::vector<Entry> Entries() const;

private:
    void FactorInteger(BigInteger rest);
    // Divides p out of rest as often as it goes; true when rest < p².
    bool TryPrime(BigInteger& rest, std::uint16_t p);
    void Append(const BigInteger& factor, std::uint16_t multiplicity);
};
