/*
 * Keeps polynomial terms in a linked list that owns them, and shares such lists between handles by
 * a count. InsertOrAdd maintains the decreasing order that Coefficient, Degree and GcdOfPowers
 * rely on, while sums stay unsimplified until Tidy runs. The handle functions at the end adjust
 * the share count, and the last handle to let go deletes the list.
 */
#include "algebra/CoefficientList.h"

#include "expr/core/RValue.h"
#include "expr/numbers/BigInteger.h"

CoefficientList::~CoefficientList()
{
    CoefficientListIterator it(*this);
    for (Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm())
        delete t;
}

void CoefficientList::InsertOrAdd(const SymScalar& c, std::uint16_t p)
{
    // Remembers the last entry with a higher power. Inserting power 3 into powers 5, 2 stops at 2
    // and links the new term after 5; a null previous means the new power is the highest.
    SCListNode* previous = nullptr;
    for (SCListNode* node = GetFirstNode(); node != nullptr;) {
        auto* term = static_cast<Term*>(node->element);
        if (term->power == p) {
            term->coefficient += c;
            return;
        }
        if (term->power < p) {
            if (previous == nullptr)
                Prepend(new Term(c, p));
            else
                InsertAfter(previous, new Term(c, p));
            return;
        }
        previous = node;
        node = node == GetLastNode() ? nullptr : node->next;
    }
    SCList::Append(new Term(c, p));
}

void CoefficientList::Append(const SymScalar& c, std::uint16_t p)
{
    SCList::Append(new Term(c, p));
}

SymScalar CoefficientList::Coefficient(std::uint16_t p) const
{
    CoefficientListIterator it(*this);
    for (Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm()) {
        if (t->power == p)
            return t->coefficient;
        // Powers only fall from here on, so p cannot follow. A list built with Append out of order
        // may stop too early.
        if (t->power < p)
            break;
    }
    return SymScalar(0);
}

SymScalar CoefficientList::LeadingCoefficient() const
{
    const auto* first = static_cast<const Term*>(GetFirst());
    return first != nullptr ? first->coefficient : SymScalar(0);
}

std::uint16_t CoefficientList::Degree() const
{
    const auto* first = static_cast<const Term*>(GetFirst());
    return first != nullptr ? first->power : 0;
}

void CoefficientList::AddToPowers(int n)
{
    CoefficientListIterator it(*this);
    for (Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm())
        t->power = static_cast<std::uint16_t>(t->power + n);
}

void CoefficientList::DividePowers(std::uint16_t n)
{
    // The division drops remainders, so n should divide every power, or distinct powers may end up
    // equal. It must not be 0, which GcdOfPowers answers for an empty or constant list.
    CoefficientListIterator it(*this);
    for (Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm())
        t->power = static_cast<std::uint16_t>(t->power / n);
}

void CoefficientList::MultiplyCoefficients(const SymScalar& s)
{
    CoefficientListIterator it(*this);
    for (Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm())
        t->coefficient = t->coefficient * s;
}

void CoefficientList::DivideCoefficients(const SymScalar& s)
{
    CoefficientListIterator it(*this);
    for (Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm())
        t->coefficient = SymScalar::PolynomialDivide(t->coefficient, s);
}

std::uint16_t CoefficientList::GcdOfPowers() const
{
    const auto* first = static_cast<const Term*>(GetFirst());
    if (first == nullptr || first->power <= 1)
        return first != nullptr ? first->power : 0;
    BigInteger g(static_cast<std::int32_t>(first->power));
    CoefficientListIterator it(*this);
    it.FirstTerm();
    for (Term* t = it.NextTerm(); t != nullptr; t = it.NextTerm()) {
        // A constant term does not limit the divisor: powers 6, 4, 0 give 2, and DividePowers(2)
        // turns them into 3, 2, 0.
        if (t->power == 0)
            continue;
        g = GCD(g, BigInteger(static_cast<std::int32_t>(t->power)));
        if (g.CompareToInt(1) == 0)
            return 1;
    }
    return g.GetLimb(0);
}

void CoefficientList::Tidy()
{
    for (SCListNode* node = GetFirstNode(); node != nullptr;) {
        // Read before the entry can be removed, since the walk could not continue from a removed
        // node.
        SCListNode* next = node == GetLastNode() ? nullptr : node->next;
        auto* term = static_cast<Term*>(node->element);
        term->coefficient.Rebuild();
        term->coefficient = term->coefficient.GetNode()->SimplifiedCopy();
        term->coefficient = term->coefficient.Expand();
        // Tested only after expansion, because terms such as (x + 1) - x - 1 may cancel only once
        // multiplied out. Remove only unlinks the term, so it is deleted separately.
        if (term->coefficient.IsZero()) {
            Remove(term);
            delete term;
        }
        node = next;
    }
}

void CoefficientList::Subtract(const CoefficientList& other)
{
    CoefficientListIterator it(other);
    for (Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm())
        InsertOrAdd(-t->coefficient, t->power);
    Tidy();
}

SCoefficientList::SCoefficientList() : m_list(new CoefficientList) {}

SCoefficientList::SCoefficientList(const SCoefficientList& other) : m_list(other.m_list)
{
    ++m_list->m_shareCount;
}

SCoefficientList& SCoefficientList::operator=(const SCoefficientList& other)
{
    if (m_list != other.m_list) {
        // The new list is counted before the old one is released. Handles already on the same list
        // skip both steps, leaving the count unchanged.
        ++other.m_list->m_shareCount;
        Release();
        m_list = other.m_list;
    }
    return *this;
}

SCoefficientList::~SCoefficientList()
{
    Release();
}

void SCoefficientList::Release()
{
    // A count below 2 means this is the last handle. m_list is not reset, so the caller must
    // assign a new list or be destroying the handle.
    if (m_list->m_shareCount < 2)
        delete m_list;
    else
        --m_list->m_shareCount;
}

void SCoefficientList::MakeUnique()
{
    // The copy is finished before Release, which may delete the list being read. InsertOrAdd also
    // sorts the entries and merges equal powers, unlike MakeUniqueKeepingOrder.
    auto* fresh = new CoefficientList;
    CoefficientListIterator it(*m_list);
    for (CoefficientList::Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm())
        fresh->InsertOrAdd(t->coefficient, t->power);
    Release();
    m_list = fresh;
}

void SCoefficientList::MakeUniqueKeepingOrder()
{
    auto* fresh = new CoefficientList;
    CoefficientListIterator it(*m_list);
    for (CoefficientList::Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm())
        fresh->Append(t->coefficient, t->power);
    Release();
    m_list = fresh;
}
