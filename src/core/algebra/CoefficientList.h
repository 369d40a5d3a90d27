#pragma once
// Coefficient lists: the store of exact polynomials, factor lists and
// bivariate polynomials. An entry pairs a 16-bit power with a coefficient
// expression; an ordered list keeps strictly decreasing powers, each at most
// once (only Append bypasses the order). Lists are shared between handles
// (SCoefficientList) and copied before a change.
//
// The list operations change the list they are called on, whoever shares it:
// owners call SCoefficientList::MakeUnique first.

#include <cstdint>

#include "expr/base/SCList.h"
#include "expr/core/SymScalar.h"

class CoefficientList : public SCList
{
public:
    struct Term
    {
        Term(const SymScalar& c, std::uint16_t p) : power(p), coefficient(c) {}
        std::uint16_t power;
        SymScalar coefficient;
    };

    CoefficientList() = default;
    ~CoefficientList() override;

    // Adds c at power p: a new entry in order, or c added (unsimplified) to
    // the entry of that power.
    void InsertOrAdd(const SymScalar& c, std::uint16_t p);
    // At the end, ignoring the order (factor lists keep their own order).
    void Append(const SymScalar& c, std::uint16_t p);
    // Copy of the coefficient at power p; the integer 0 when absent.
    SymScalar Coefficient(std::uint16_t p) const;
    // The first entry's coefficient, or 0 for an empty list.
    SymScalar LeadingCoefficient() const;
    // The first entry's power, 0 for an empty list.
    std::uint16_t Degree() const;
    // Powers wrap at 16 bits; a negative n divides by a power of the variable.
    void AddToPowers(int n);
    void DividePowers(std::uint16_t n);
    void MultiplyCoefficients(const SymScalar& s);
    // Every coefficient replaced by its exact quotient by s.
    void DivideCoefficients(const SymScalar& s);
    // Greatest common divisor of the (positive) powers; 0 or 1 when the
    // highest power is.
    std::uint16_t GcdOfPowers() const;
    // Every coefficient rebuilt, simplified and expanded; zero entries removed.
    void Tidy();
    // this -= other, then tidied.
    void Subtract(const CoefficientList& other);

    int ShareCount() const { return m_shareCount; }

private:
    friend class SCoefficientList;
    int m_shareCount = 1;
};

// Walks the entries from the highest power to the lowest.
class CoefficientListIterator : public SCListIterator
{
public:
    explicit CoefficientListIterator(const CoefficientList& list) : SCListIterator(list) {}
    CoefficientList::Term* FirstTerm() { return static_cast<CoefficientList::Term*>(First()); }
    CoefficientList::Term* NextTerm() { return static_cast<CoefficientList::Term*>(Next()); }
};

// Handle of a shared coefficient list; copies share, changes copy first.
class SCoefficientList
{
public:
    SCoefficientList(); // a new empty list
    SCoefficientList(const SCoefficientList& other);
    SCoefficientList& operator=(const SCoefficientList& other);
    virtual ~SCoefficientList();

    // Gives this handle a fresh list of its own (entries copied in order of
    // power), whatever the share count.
    void MakeUnique();
    // The same, keeping the entries' order as it is.
    void MakeUniqueKeepingOrder();

    CoefficientList& List() { return *m_list; }
    const CoefficientList& List() const { return *m_list; }
    bool IsEmpty() const { return m_list->GetCount() == 0; }
    int GetCount() const { return m_list->GetCount(); }
    std::uint16_t Degree() const { return m_list->Degree(); }
    SymScalar LeadingCoefficient() const { return m_list->LeadingCoefficient(); }
    // The coefficient of power k (the integer 0 when absent) into `out`.
    void Coefficient(std::uint16_t k, SymScalar& out) const { out = m_list->Coefficient(k); }

protected:
    void Release();

    CoefficientList* m_list;
};
