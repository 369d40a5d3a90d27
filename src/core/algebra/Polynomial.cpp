/*
 * Exact arithmetic on polynomials in one variable, kept as a list of coefficient and power terms
 * times a separate scale. An expression is expanded and cleared of its denominator on the way in,
 * and Evaluate multiplies the scale back on the way out. Copies may share a term list, so methods
 * call MakeUnique before changing a list in place. Division, pseudo-division and the
 * common-divisor steps build on each other and work on the unscaled lists, as does root finding.
 */
#include "algebra/Polynomial.h"

#include "expr/base/AlgebraCancel.h"
#include "expr/core/RValue.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/TermDecomposer.h"
#include "expr/numbers/BigInteger.h"
#include "expr/numbers/BigRational.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVRational.h"

namespace {

SymScalar Integer(const BigInteger& n)
{
    return SymScalar(new RVInteger(n));
}

SymScalar Reciprocal(const BigInteger& d)
{
    return RVRational::MakeNumber(BigRational(BigInteger(static_cast<std::int16_t>(1)), d));
}

} // namespace

Polynomial::Polynomial(const SymScalar& expression, const SymScalar& variable)
    : m_variable(variable), m_scale(1)
{
    SymScalar r = expression;
    r.Rebuild();
    r = r.Expand();
    const BigInteger d = r.GetNode()->Denominator();
    // Clearing the denominator keeps fractions out of the later list arithmetic. With denominator
    // 6, x/2 + 1/3 is stored as 3x + 2 with scale 1/6.
    if (d.CompareToInt(1) != 0) {
        r = r * Integer(d);
        r = r.GetNode()->SimplifiedCopy();
        r = r.Expand();
        m_scale = Reciprocal(d);
    }
    const CollectDecomposer decomposer(m_variable);
    const SymScalar collected = r.GetNode()->Collect(m_variable);
    if (collected.GetNode()->Kind() == RValue::kSum) {
        SymScalarListIterator it(static_cast<const NaryRValue*>(collected.GetNode())->GetOperands());
        for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar())
            AddTerm(*term, decomposer);
    } else {
        // A collected result that is no sum is a single term; a constant ends up at power 0.
        AddTerm(collected, decomposer);
    }
}

Polynomial::Polynomial(const SymScalar& variable) : m_variable(variable), m_scale(1) {}

// Builds the difference p - q. Both lists are first brought over one denominator, since terms can
// be subtracted only under equal scales.
Polynomial::Polynomial(const Polynomial& p, const Polynomial& q) : Polynomial(p)
{
    MakeUnique();
    Polynomial other(q);
    other.MakeUnique();
    const SymScalar scale = CommonScale(other);
    m_list->Subtract(other.List());
    // CommonScale changes the coefficients but not the scales, so the new scale has to be stored
    // here to keep the value right.
    m_scale = scale;
}

void Polynomial::AddTerm(const SymScalar& term, const CollectDecomposer& decomposer)
{
    // A product's factors are ordered once more so that the power of the
    // variable is its last factor.
    SymScalar ordered = term;
    if (ordered.GetNode()->Kind() == RValue::kProduct) {
        ordered.Rebuild();
        ordered.GetNode()->SortOperands(decomposer.GetComparison());
    }
    std::uint16_t power = 0;
    const SymScalar coefficient = decomposer.SplitDegree(ordered, power);
    // Terms of equal power are merged into one entry.
    m_list->InsertOrAdd(coefficient, power);
}

SymScalar Polynomial::Coefficient(std::uint16_t power) const
{
    const SymScalar c = m_list->Coefficient(power);
    if (m_scale.IsOne())
        return c;
    // The list holds unscaled coefficients: for 3x + 2 with scale 1/6, power 1 answers 1/2.
    const SymScalar scaled = c * m_scale;
    return scaled.GetNode()->ExpandNode();
}

SymScalar Polynomial::TakeScale()
{
    // Resetting the scale changes the value of the polynomial; the caller takes over the returned
    // factor or drops it on purpose, as Gcd does.
    const SymScalar scale = m_scale;
    m_scale = SymScalar(1);
    return scale;
}

SymScalar Polynomial::Evaluate(const SymScalar& x) const
{
    SymScalar sum(0);
    CoefficientListIterator it(*m_list);
    for (CoefficientList::Term* t = it.FirstTerm(); t != nullptr; t = it.NextTerm()) {
        // Powers 0 and 1 are written directly, without a Pow node. An empty list leaves the sum at
        // 0.
        if (t->power == 0)
            sum += t->coefficient;
        else if (t->power == 1)
            sum += t->coefficient * x;
        else
            sum += t->coefficient * Pow(x, SymScalar(t->power));
    }
    if (!m_scale.IsOne()) {
        const SymScalar scaled = sum * m_scale;
        sum = scaled.GetNode()->ExpandNode();
    }
    return sum.GetNode()->SimplifiedCopy();
}

SymScalar Polynomial::ToExpression() const
{
    return Evaluate(m_variable);
}

// n may be negative, but then no term may have a power below -n. The work is done on a copy, so
// this polynomial keeps its powers.
Polynomial Polynomial::ShiftPowers(int n) const
{
    Polynomial shifted(*this);
    shifted.MakeUnique();
    shifted.m_list->AddToPowers(n);
    return shifted;
}

// Meant for an n that divides every power, as Solve ensures by passing the greatest common divisor
// of the powers.
Polynomial Polynomial::DividePowers(std::uint16_t n) const
{
    Polynomial divided(*this);
    divided.MakeUnique();
    divided.m_list->DividePowers(n);
    return divided;
}

Polynomial Polynomial::RemoveLowestPower() const
{
    // The list runs from the highest power down, so its last term has the lowest one. x^3 + 2x
    // becomes x^2 + 2; an empty polynomial or one with a constant term is returned as it is.
    const auto* last = static_cast<const CoefficientList::Term*>(m_list->GetLast());
    if (last == nullptr || last->power == 0)
        return *this;
    return ShiftPowers(-static_cast<int>(last->power));
}

SymScalar Polynomial::CommonScale(Polynomial& other)
{
    const BigInteger d1 = m_scale.GetNode()->Denominator();
    const BigInteger d2 = other.m_scale.GetNode()->Denominator();
    // Scales 1/2 and 1/3 give 6: the coefficients are multiplied by 3 and by 2, and 1/6 is
    // returned for both. Only denominators are read, so each scale must have the form 1/d.
    const BigInteger l = LCM(d1, d2);
    MakeUnique();
    m_list->MultiplyCoefficients(Integer(l / d1));
    other.MakeUnique();
    other.m_list->MultiplyCoefficients(Integer(l / d2));
    return Reciprocal(l);
}

Polynomial operator*(const Polynomial& p, const Polynomial& q)
{
    // Takes the variable from p alone, so both factors must be polynomials in the same variable.
    Polynomial product(p.GetVariable());
    CoefficientListIterator i(p.List());
    for (CoefficientList::Term* a = i.FirstTerm(); a != nullptr; a = i.NextTerm()) {
        CoefficientListIterator j(q.List());
        for (CoefficientList::Term* b = j.FirstTerm(); b != nullptr; b = j.NextTerm())
            product.List().InsertOrAdd(a->coefficient * b->coefficient,
                                       static_cast<std::uint16_t>(a->power + b->power));
    }
    // Products of equal power were merged above and may cancel, so the list is tidied once at the
    // end.
    product.List().Tidy();
    SymScalar scale;
    if (p.GetScale().IsOne())
        scale = q.GetScale();
    else if (q.GetScale().IsOne())
        scale = p.GetScale();
    else
        scale = (p.GetScale() * q.GetScale()).GetNode()->SimplifiedCopy();
    product.m_scale = scale;
    return product;
}

// Divides the unscaled lists and gives the quotient the ratio of the scales. (x^2 + 3x + 2) / (x +
// 1) takes two steps, for x and 2, and ends with an empty remainder. When inexact is set, the
// quotient holds only the terms found so far. The divisor must not be empty.
Polynomial Polynomial::Divide(const Polynomial& divisor, bool& inexact) const
{
    Polynomial remainder(*this);
    remainder.MakeUnique();
    Polynomial quotient(m_variable);
    const SymScalar scale = (m_scale / divisor.m_scale).GetNode()->SimplifiedCopy();
    inexact = false;
    while (!remainder.IsEmpty() && !inexact) {
        if (!DivisionStep(remainder, divisor, quotient, inexact))
            break;
    }
    quotient.m_scale = scale;
    return quotient;
}

bool Polynomial::DivisionStep(Polynomial& remainder, const Polynomial& divisor, Polynomial& quotient,
                              bool& inexact) const
{
    AlgebraCancel::CheckCancel();
    const std::uint16_t a = remainder.Degree();
    const std::uint16_t b = divisor.Degree();
    // What is left is not empty but has a lower degree than the divisor, so the division does not
    // come out even.
    if (a < b) {
        inexact = true;
        return false;
    }
    const SymScalar t =
        SymScalar::PolynomialDivide(remainder.LeadingCoefficient(), divisor.LeadingCoefficient());
    quotient.m_list->InsertOrAdd(t, static_cast<std::uint16_t>(a - b));
    Polynomial shifted = divisor.ShiftPowers(a - b);
    shifted.m_list->MultiplyCoefficients(t);
    remainder.m_list->Subtract(shifted.List());
    remainder.m_list->Tidy();
    // A leading term that the simplifier cannot cancel would repeat forever:
    // report the division as inexact instead.
    if (!remainder.IsEmpty() && remainder.Degree() >= a) {
        inexact = true;
        return false;
    }
    return true;
}

// Division without dividing coefficients: the remainder is multiplied by the divisor's leading
// coefficient at each step. x^2 by 2x + 1 gives quotient 2x - 1 and remainder 1, as 4x^2 = (2x -
// 1)(2x + 1) + 1. If this polynomial has the lower degree no step runs, and the remainder is a
// copy of it.
Polynomial Polynomial::PseudoDivide(const Polynomial& divisor, Polynomial& remainder) const
{
    remainder = *this;
    remainder.MakeUnique();
    Polynomial quotient(m_variable);
    const int steps = static_cast<int>(remainder.Degree()) - static_cast<int>(divisor.Degree());
    for (int n = steps; n >= 0; --n)
        PseudoDivisionStep(remainder, divisor, quotient, static_cast<std::uint16_t>(n));
    return quotient;
}

void Polynomial::PseudoDivisionStep(Polynomial& remainder, const Polynomial& divisor, Polynomial& quotient,
                                    std::uint16_t n)
{
    AlgebraCancel::CheckCancel();
    SymScalar lc = remainder.LeadingCoefficient();
    // When the degree has dropped by more than one, this power has no term to remove. The step
    // still runs with 0, so that the total multiplier stays the same power of the leading
    // coefficient, as SubresultantStep expects.
    if (remainder.Degree() < divisor.Degree() + n)
        lc = SymScalar(0);
    const SymScalar lb = divisor.LeadingCoefficient();
    // The n steps still to come each multiply the dividend by lb, so this quotient term needs the
    // factor lb^n in advance.
    quotient.m_list->InsertOrAdd(n == 0 ? lc : lc * Pow(lb, SymScalar(n)), n);
    remainder.m_list->MultiplyCoefficients(lb);
    Polynomial shifted = divisor.ShiftPowers(n);
    shifted.m_list->MultiplyCoefficients(lc);
    remainder.m_list->Subtract(shifted.List());
    remainder.m_list->Tidy();
}

SymScalar Polynomial::Content()
{
    // Divided in a list of its own, so that polynomials sharing the list
    // keep theirs.
    MakeUnique();
    CoefficientListIterator it(*m_list);
    CoefficientList::Term* first = it.FirstTerm();
    if (first == nullptr)
        return SymScalar(0);
    // The loop stops early once the common factor is 1, as nothing can reduce it further. For 6x +
    // 4 the factor is 2, which is returned while 3x + 2 stays in the list.
    SymScalar c = first->coefficient;
    for (CoefficientList::Term* t = it.NextTerm(); t != nullptr && !c.IsOne(); t = it.NextTerm())
        c = SymScalar::CommonFactor(c, t->coefficient);
    c = c.GetNode()->SimplifiedCopy();
    if (!c.IsOne() && !c.IsZero()) {
        m_list->Tidy();
        m_list->DivideCoefficients(c);
        m_list->Tidy();
    }
    return c;
}

// One step of the subresultant remainder sequence; returns true when it has ended, with the common
// divisor in b up to a constant factor. The degree of a must not be below that of b, and g and h
// start at 1 and are carried from step to step.
bool Polynomial::SubresultantStep(Polynomial& a, Polynomial& b, SymScalar& g, SymScalar& h)
{
    AlgebraCancel::CheckCancel();
    const int delta = static_cast<int>(a.Degree()) - static_cast<int>(b.Degree());
    Polynomial r(a.m_variable);
    a.PseudoDivide(b, r);
    // Nothing left over: b divides a up to a constant factor and is itself the answer.
    if (r.IsEmpty())
        return true;
    // A remainder that does not fall below B (a leading term the simplifier
    // cannot cancel) ends the sequence as if the remainder were constant:
    // no common factor is claimed.
    if (r.Degree() == 0 || r.Degree() >= b.Degree()) {
        b = Polynomial(a.m_variable);
        b.m_list->InsertOrAdd(SymScalar(1), 0);
        return true;
    }
    a = b;
    // Uses g and h of the previous step, so it must be computed before both are updated below.
    // Dividing by it keeps the coefficients from growing with each pseudo-division.
    const SymScalar divisor = (g * Pow(h, SymScalar(delta))).GetNode()->SimplifiedCopy();
    r.m_list->DivideCoefficients(divisor);
    g = a.LeadingCoefficient();
    // The new h is g^delta / h^(delta - 1). For delta 1 that is g, and for delta 0 h stays as it
    // is, so neither case needs a division.
    if (delta == 1)
        h = g;
    else if (delta > 1)
        h = SymScalar::PolynomialDivide(Pow(g, SymScalar(delta)).GetNode()->SimplifiedCopy(),
                                        Pow(h, SymScalar(delta - 1)).GetNode()->SimplifiedCopy());
    b = r;
    a.MakeUnique();
    a.m_list->Tidy();
    b.m_list->Tidy();
    return false;
}

Polynomial Polynomial::PrimitiveGcd(const Polynomial& other) const
{
    // The sequence needs the higher degree first; the swapped call cannot swap again.
    if (Degree() < other.Degree())
        return other.PrimitiveGcd(*this);
    Polynomial a(*this);
    a.MakeUnique();
    Polynomial b(other);
    b.MakeUnique();
    SymScalar g(1);
    SymScalar h(1);
    while (!SubresultantStep(a, b, g, h)) {
    }
    // The sequence leaves a constant factor in b. For x^2 - 1 and 2x - 2 it ends with 2x - 2, and
    // taking out the content gives x - 1.
    b.Content();
    // A divisor is determined only up to its sign, so the one with a positive leading coefficient
    // is chosen.
    if (b.LeadingCoefficient().GetNode()->GetSignClass() == RValue::kSignNegative) {
        b.m_list->MultiplyCoefficients(SymScalar(-1));
        b.m_list->Tidy();
    }
    return b;
}

Polynomial Polynomial::Gcd(const Polynomial& other) const
{
    // Contents are divided out of copies: neither caller's polynomial changes.
    Polynomial a(*this);
    Polynomial b(other);
    const SymScalar c1 = a.Content();
    const SymScalar c2 = b.Content();
    // The scales are dropped, so the result describes the cleared lists and has scale 1 itself.
    a.TakeScale();
    b.TakeScale();
    Polynomial p = a.PrimitiveGcd(b);
    // Contents and primitive parts are handled separately. For 6x^2 - 6 and 4x + 4 the contents 6
    // and 4 share 2, the primitive parts share x + 1, and the result is 2x + 2.
    const SymScalar c = SymScalar::CommonFactor(c1, c2);
    p.MakeUnique();
    p.m_list->MultiplyCoefficients(c);
    p.m_list->Tidy();
    return p;
}

void Polynomial::SolveLinear(SymScalarList& roots) const
{
    // The scale is a common factor of both coefficients and does not move the root, so the raw
    // list is enough.
    roots.Append((-m_list->Coefficient(0)) / m_list->Coefficient(1));
}

void Polynomial::SolveQuadratic(SymScalarList& roots) const
{
    const SymScalar a = m_list->Coefficient(2);
    const SymScalar b = m_list->Coefficient(1);
    const SymScalar c = m_list->Coefficient(0);
    // The discriminant is not tested: a double root is appended twice, and a negative value stays
    // under the root.
    const SymScalar g = Sqrt(b * b - SymScalar(4) * a * c);
    roots.Append(((-b) + g) / (SymScalar(2) * a));
    roots.Append(((-b) - g) / (SymScalar(2) * a));
}

bool Polynomial::SolveLowDegree(SymScalarList& roots) const
{
    // An empty list has no leading term; like a constant or a degree above 2 it is reported as
    // unsolved, with nothing appended.
    if (IsEmpty())
        return false;
    switch (Degree()) {
    case 1:
        SolveLinear(roots);
        return true;
    case 2:
        SolveQuadratic(roots);
        return true;
    default:
        return false;
    }
}

bool Polynomial::Solve(SymScalarList& roots) const
{
    const std::uint16_t g = m_list->GcdOfPowers();
    if (g < 2)
        return SolveLowDegree(roots);
    // x^g read as a new variable.
    const Polynomial reduced = DividePowers(g);
    // Roots of the reduced polynomial go to a list of their own, so a failure leaves the caller's
    // list untouched.
    SymScalarList reducedRoots;
    if (!reduced.SolveLowDegree(reducedRoots))
        return false;
    const SymScalar e = SymScalar(1) / SymScalar(g);
    SymScalarListIterator it(reducedRoots);
    for (SymScalar* r = it.FirstScalar(); r != nullptr; r = it.NextScalar()) {
        // x^4 - 5x^2 + 4 has g = 2 and is solved as y^2 - 5y + 4, giving 4 and 1 and then 2, -2,
        // 1, -1. For odd g one root is added per reduced root: x^3 - 8 gives just 2.
        const SymScalar root = Pow(*r, e);
        roots.Append(root);
        if (g % 2 == 0)
            roots.Append(-root);
    }
    return true;
}
