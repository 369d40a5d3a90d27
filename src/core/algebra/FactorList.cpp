/*
 * Splits an integer into prime powers and builds rational powers from them. The constructor does
 * the whole factorisation, dividing by increasing primes until the rest is too small to hold
 * another factor, and RationalPower then treats each entry separately.
 */
#include "algebra/FactorList.h"

#include <array>

#include "expr/core/RValue.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVNumeric.h"
#include "expr/numbers/RVRational.h"

namespace {

constexpr int kPrimeCount = 100;

// The first kPrimeCount primes, 2 to 541.
const std::array<std::uint16_t, kPrimeCount>& PrimeTable()
{
    // Built on the first call and shared by all lists afterwards.
    static const std::array<std::uint16_t, kPrimeCount> table = [] {
        std::array<std::uint16_t, kPrimeCount> primes{};
        int found = 0;
        for (std::uint16_t candidate = 2; found < kPrimeCount; ++candidate) {
            bool prime = true;
            // Dividing by the primes already found up to the square root is enough, since a
            // composite number has a prime factor no larger than that.
            for (int i = 0; i < found && primes[i] * primes[i] <= candidate; ++i) {
                if (candidate % primes[i] == 0) {
                    prime = false;
                    break;
                }
            }
            if (prime)
                primes[found++] = candidate;
        }
        return primes;
    }();
    return table;
}

BigInteger Small(std::uint16_t value)
{
    return BigInteger(static_cast<std::int32_t>(value));
}

} // namespace

FactorList::FactorList(const BigInteger& n)
{
    FactorInteger(n);
}

void FactorList::FactorInteger(BigInteger rest)
{
    for (const std::uint16_t p : PrimeTable()) {
        if (TryPrime(rest, p))
            break;
    }
    // A rest of 1 adds nothing unless the list is still empty: n = 1 is kept as the single entry
    // (1, 1), so there is always an entry to work with.
    if (rest.CompareToInt(1) != 0 || IsEmpty())
        Append(rest, 1);
}

bool FactorList::TryPrime(BigInteger& rest, std::uint16_t p)
{
    const BigInteger prime = Small(p);
    // A Compare result of 2 means less than. A rest below p has nothing left for this or a later
    // prime to divide.
    if (rest.Compare(prime) == 2)
        return true;
    std::uint16_t m = 0;
    for (;;) {
        BigInteger quotient;
        BigInteger remainder;
        DivMod(rest, prime, quotient, remainder);
        if (!remainder.IsZero())
            break;
        rest = quotient;
        ++m;
    }
    if (m > 0)
        Append(prime, m);
    // All primes up to p have been divided out, so a rest below p² is 1 or prime. For 12, p = 2
    // leaves 3 with m = 2, and 3 < 4 stops the search; FactorInteger then appends 3 itself.
    return rest.Compare(prime * prime) == 2;
}

void FactorList::Append(const BigInteger& factor, std::uint16_t multiplicity)
{
    m_list->Append(SymScalar(new RVInteger(factor)), multiplicity);
}

std::vector<FactorList::Entry> FactorList::Entries() const
{
    std::vector<Entry> entries;
    CoefficientListIterator it(List());
    for (const CoefficientList::Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm())
        entries.push_back(Entry{t->coefficient, t->power});
    return entries;
}

SymScalar FactorList::RationalPower(int a, int b) const
{
    SymScalar product(1);
    for (const Entry& entry : Entries()) {
        const int m = entry.multiplicity;
        // b must not be zero. For 12^(1/2) the entry (2, 2) divides evenly and gives 2^1, while
        // (3, 1) does not and stays as 3^(1/2).
        if (m % b == 0) {
            // A whole power is done exactly, so that 8^(2/3) is 4 and not 2^2.
            const SymScalar exponent(a * (m / b));
            product = product * static_cast<const RVNumeric*>(entry.factor.GetNode())->Power(exponent);
        } else {
            const SymScalar exponent = RVRational::MakeNumber(BigRational(
                BigInteger(static_cast<std::int32_t>(a * m)), BigInteger(static_cast<std::int32_t>(b))));
            product = product * Pow(entry.factor, exponent);
        }
    }
    if (product.GetNode()->Kind() == RValue::kProduct)
        product = product.GetNode()->Simplify();
    return product;
}
