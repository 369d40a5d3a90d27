/*
 * Evaluates, differentiates and transforms a curve given by two expressions in one parameter, and
 * eliminates the parameter to get an equation in X and Y. Elimination first turns each coordinate
 * into a polynomial equation in one kernel, a subexpression containing the parameter, and takes a
 * resultant if both kernels agree. Otherwise it solves one coordinate that is linear in the
 * parameter and substitutes into the other. Since the algebra rewrites trees in place, the helpers
 * work on rebuilt copies.
 */
#include "geom/SymParametricCurve.h"

#include "algebra/Polynomial.h"
#include "algebra/Resultant.h"
#include "algebra/SinSquaredRemovalFunctional.h"
#include "algebra/SpecificAngleTanHalfAngleSubstitutionFunctional.h"
#include "algebra/SymScalarFunctional.h"
#include "expr/core/AlgebraException.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/OrderedSymScalarList.h"
#include "expr/nary/SymScalarComparison.h"
#include "geom/SymTransform.h"

namespace {

// Replaces intermediate variables by their definitions: all of them, or only
// those whose definition contains a given variable.
class InlineIntermediatesFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit InlineIntermediatesFunctional(const SymScalar* containing) : m_containing(containing) {}

    // With a filter set, a variable whose definition lacks the given expression stays as a named
    // symbol, which keeps the result shorter.
    void Visit(SymScalar& handle) override
    {
        RValue* node = handle.GetNode();
        if (node == nullptr || node->Kind() != RValue::kIntermediateVariable)
            return;
        SymScalar definition = static_cast<RVIntermediateVariable*>(node)->GetDefinition();
        if (m_containing != nullptr && !definition.Contains(*m_containing, true))
            return;
        Apply(definition); // definitions may name further intermediate values
        handle = definition;
    }

private:
    // Null means that every intermediate variable is replaced.
    const SymScalar* m_containing;
};

SymScalar InlineIntermediates(const SymScalar& e, const SymScalar* containing)
{
    SymScalar copy(e);
    copy.Rebuild();
    InlineIntermediatesFunctional inline_(containing);
    inline_.Apply(copy);
    return copy;
}

// Simplification rewrites in place: the tree is rebuilt first, so that
// nodes shared with other expressions (a numerator with its denominator)
// stay as they are.
SymScalar SimplifiedCopy(const SymScalar& e)
{
    SymScalar copy(e);
    copy.Rebuild();
    return copy.GetNode()->SimplifiedCopy();
}

// Expansions rewrite in place as well.
SymScalar ExpandedCopy(const SymScalar& e)
{
    SymScalar copy(e);
    copy.Rebuild();
    return copy.Expand();
}

// One quotient over the common denominator of the terms.
SymScalar CombineFraction(const SymScalar& e)
{
    SymScalar rebuilt(e);
    rebuilt.Rebuild();
    return rebuilt.GetNode()->CombineOverCommonDenominator();
}

void SplitFraction(const SymScalar& e, SymScalar& numerator, SymScalar& denominator)
{
    e.NumeratorDenominator(numerator, denominator);
}

// Expanded, with even powers of sines and hyperbolic cosines removed.
SymScalar ExpandAndRemoveSinSquared(const SymScalar& e)
{
    // If expansion throws, the input is returned as it came, so elimination can still go on with
    // the unexpanded form.
    SymScalar out(e);
    try {
        out = ExpandedCopy(out);
    } catch (const AlgebraException&) {
        return e;
    }
    out.Rebuild();
    for (int kind : {RValue::kSin, RValue::kCosh}) {
        SinSquaredRemovalFunctional removal(kind);
        removal.Apply(out);
    }
    return SimplifiedCopy(out);
}

// Numerator and denominator feed one set, because the caller needs a single kernel for the whole
// fraction.
void CollectKernels(const SymScalar& numerator, const SymScalar& denominator, const SymScalar& t,
                    OrderedSymScalarSet& kernels)
{
    SymScalarList found;
    numerator.GetPolynomialVariablesContaining(found, t);
    denominator.GetPolynomialVariablesContaining(found, t);
    kernels.InsertAll(found);
}

bool HasTrigKernel(const OrderedSymScalarSet& kernels)
{
    for (int kind : {RValue::kSin, RValue::kCos, RValue::kCosh, RValue::kSinh})
        if (kernels.ContainsKind(kind))
            return true;
    return false;
}

} // namespace

SymParametricCurve::SymParametricCurve(const SymScalar& x, const SymScalar& y, const SymScalar& parameter)
    : m_names(L"___"), m_x(x), m_y(y), m_parameter(parameter)
{
}

SymParametricCurve::SymParametricCurve(const SymParametricCurve& other)
    : SymGeometry(other), m_names(L"___"), m_x(other.m_x), m_y(other.m_y), m_parameter(other.m_parameter)
{
}

// The target keeps its own formulas reference and m_names; the copy constructor, by contrast,
// takes the formulas reference from its source.
SymParametricCurve& SymParametricCurve::operator=(const SymParametricCurve& other)
{
    m_x = other.m_x;
    m_y = other.m_y;
    m_parameter = other.m_parameter;
    return *this;
}

SymPoint SymParametricCurve::PointAt(const SymScalar& value) const
{
    return SymPoint(m_x.GetNode()->Substitute(m_parameter, value, 0),
                    m_y.GetNode()->Substitute(m_parameter, value, 0));
}

// Intermediate variables are inlined first so that a parameter inside their definitions is
// differentiated too, and the value goes in only after differentiation. The normal (-y', x') is
// perpendicular to the direction (x', y'). For (t, t^2) at 1 the direction is (1, 2), the normal
// (-2, 1) and the constant 1, that is y = 2x - 1. Where both derivatives vanish the normal is the
// zero vector.
SymLine SymParametricCurve::TangentLine(const SymScalar& value) const
{
    const SymScalar dx = InlineIntermediates(m_x, nullptr).GetNode()->Derivative(m_parameter);
    const SymScalar dy = InlineIntermediates(m_y, nullptr).GetNode()->Derivative(m_parameter);
    const SymScalar x1 = dx.GetNode()->Substitute(m_parameter, value, 0);
    const SymScalar y1 = dy.GetNode()->Substitute(m_parameter, value, 0);
    return SymLine(SymVector(-y1, x1), static_cast<const SymVector&>(PointAt(value)));
}

// The parameter is unchanged, so equal values give corresponding points. The new curve starts with
// a null formulas reference.
SymParametricCurve SymParametricCurve::Transformed(const SymTransform& t) const
{
    const SymPoint image = SymTransform::ApplyToPoint(t, SymVector(m_x, m_y));
    return SymParametricCurve(image.GetX(), image.GetY(), m_parameter);
}

// On success the resultant route yields a bare polynomial, to be read as equal to zero, while the
// linear route yields an equation node. When false is returned, the output has not been written.
bool SymParametricCurve::Implicitize(SymScalar& equation) const
{
    const SymScalar X = EquationVariableX();
    const SymScalar Y = EquationVariableY();
    SymScalar xe(m_x), ye(m_y);
    xe.Rebuild();
    ye.Rebuild();
    // Only definitions that contain the parameter are opened; other intermediate values act as
    // constants and keep their names.
    xe = InlineIntermediates(xe, &m_parameter);
    ye = InlineIntermediates(ye, &m_parameter);
    xe = ExpandAndRemoveSinSquared(xe);
    ye = ExpandAndRemoveSinSquared(ye);

    // KernelEquation reads the parameter from these and replaces it with the kernel it finds. It
    // also overwrites xe and ye, even when it fails, so xs and ys keep separate trees for the
    // linear route.
    SymScalar kx(m_parameter), ky(m_parameter);
    SymScalar xs(xe), ys(ye);
    xs.Rebuild();
    ys.Rebuild();

    // A resultant eliminates one shared unknown, so the two kernels must be equal: t in one and
    // tan(t/2) in the other cannot be combined.
    if (KernelEquation(xe, X, kx) && KernelEquation(ye, Y, ky) &&
        kx.Compare(ky, CanonicalComparison()) == 0) {
        equation = EliminateByResultant(xe, ye, kx);
        equation = CleanEquation(equation, X, Y);
        return true;
    }
    // Y is tried first, giving X as an expression in Y; the second call swaps the roles.
    if (SolveLinearAndSubstitute(Y, ys, X, xs, equation))
        return true;
    return SolveLinearAndSubstitute(X, xs, Y, ys, equation);
}

// Rewrites e = v as num - den * v = 0, polynomial in one kernel. For sqrt(t) and X, squaring makes
// the kernel t and the equation t - X^2. Since v is a copy, squaring it leaves the caller's
// variable alone. After a false return, e may already be changed.
bool SymParametricCurve::KernelEquation(SymScalar& e, SymScalar v, SymScalar& kernel) const
{
    const SymScalar t = kernel;
    try {
        SymScalar num, den;
        e = CombineFraction(e);
        SplitFraction(e, num, den);
        OrderedSymScalarSet kernels;
        CollectKernels(num, den, t, kernels);

        if (HasTrigKernel(kernels)) {
            num = HalfAngleForm(num, t);
            den = HalfAngleForm(den, t);
            // Each half-angle form can be a fraction itself, so the quotient is combined and split
            // again, and the kernels are collected afresh.
            e = CombineFraction(SimplifiedCopy(num / den));
            SplitFraction(e, num, den);
            kernels.DeleteAll();
            CollectKernels(num, den, t, kernels);
        }

        bool squaring = false;
        NeedsSquaring(kernels, squaring);
        // Squaring both sides clears even roots and absolute values, but the squared equation also
        // holds for -v, so it can describe more points than the curve has.
        if (squaring) {
            const SymScalar two(2);
            num = Pow(num, two);
            den = Pow(den, two);
            v = Pow(v, two);
            SymScalar squared = SimplifiedCopy(num / den);
            e = CombineFraction(ExpandedCopy(squared));
            SplitFraction(e, num, den);
            kernels.DeleteAll();
            CollectKernels(num, den, t, kernels);
        }

        if (kernels.GetCount() > 1)
            return false;
        // Without any kernel the coordinate is constant in the parameter, and kernel stays the
        // parameter itself.
        if (kernels.GetCount() == 1)
            kernel = *kernels.GetFirst();
        e = SimplifiedCopy(num - (den * v));
        e = ExpandedCopy(e);
        return true;
    } catch (const AlgebraException&) {
        return false;
    }
}

// Multiple angles are expanded before the substitution so that sines and cosines of t itself are
// left. With u = tan(t/2), cos t becomes (1 - u^2) / (1 + u^2) and sin t becomes 2u / (1 + u^2).
SymScalar SymParametricCurve::HalfAngleForm(const SymScalar& e, const SymScalar& t) const
{
    SymScalar out(e);
    out.Rebuild();
    out = out.TrigExpand();
    out.Rebuild();
    SpecificAngleTanHalfAngleSubstitutionFunctional substitution(t);
    substitution.Apply(out);
    out = SimplifiedCopy(out);
    out = ExpandedCopy(out);
    return CombineFraction(out);
}

void SymParametricCurve::NeedsSquaring(const OrderedSymScalarSet& kernels, bool& flag) const
{
    flag = false;
    SymScalarListIterator it(kernels);
    for (SymScalar* k = it.FirstScalar(); k != nullptr; k = it.NextScalar()) {
        const RValue* node = k->GetNode();
        if ((node->Kind() == RValue::kPower && k->IsEvenRoot()) || node->Kind() == RValue::kFabs)
            flag = true;
    }
}

// For cos t and sin t the inputs are 1 - u^2 - (1 + u^2) X and 2u - (1 + u^2) Y, whose resultant
// is 4 (X^2 + Y^2 - 1) up to sign. If both polynomials had a power of the kernel as a factor, they
// would share the root 0 and the determinant would vanish for every X and Y, so lowest powers are
// removed first.
SymScalar SymParametricCurve::EliminateByResultant(const SymScalar& ex, const SymScalar& ey,
                                                   const SymScalar& kernel) const
{
    const Polynomial p = Polynomial(ex, kernel).RemoveLowestPower();
    const Polynomial q = Polynomial(ey, kernel).RemoveLowestPower();
    return ExpandedCopy(SimplifiedCopy(Resultant(p, q).Determinant()));
}

// For Y = 2t + 1 and X = t^2, a1 = 2 and a0 = 1 give t = (Y - 1) / 2, and the equation is X = ((Y
// - 1) / 2)^2.
bool SymParametricCurve::SolveLinearAndSubstitute(const SymScalar& A, SymScalar EA, const SymScalar& B,
                                                  SymScalar EB, SymScalar& equation) const
{
    EA.Rebuild();
    EB.Rebuild();
    const Polynomial p(EA, m_parameter);
    if (p.IsEmpty() || p.Degree() != 1)
        return false;
    SymScalar a1, a0;
    p.SCoefficientList::Coefficient(1, a1);
    p.SCoefficientList::Coefficient(0, a0);
    // A coefficient may still hold the parameter inside another function such as sin t; the
    // quotient below would then not be a solution for it.
    if (a1.Contains(m_parameter) || a0.Contains(m_parameter))
        return false;
    const SymScalar s = (A - a0) / a1;
    const SymScalar r = SimplifiedCopy(EB.GetNode()->Substitute(m_parameter, s, 0));
    equation = MakeEquation(B, r);
    return true;
}

// Reduces the polynomial to factors that shape the curve: 4 X (Y - 1)^2 has the same zeros as X (Y
// - 1).
SymScalar SymParametricCurve::CleanEquation(const SymScalar& E, const SymScalar& X, const SymScalar& Y) const
{
    Polynomial p(E, X);
    const SymScalar content = p.Content();
    // A content with Y in it is a factor that can vanish along horizontal lines, so the full
    // expression is kept.
    SymScalar out = content.Contains(Y) ? E : p.ToExpression();
    const SymScalar w = out.Contains(X) ? X : Y;
    out = out.SquareFreeFactor(w);

    RValue* node = out.GetNode();
    if (node->Kind() == RValue::kPower)
        return node->GetFirstOperand();
    if (node->Kind() != RValue::kProduct)
        return out;
    SymScalar product(1);
    SymScalarListIterator it(static_cast<const NaryRValue*>(node)->GetOperands());
    for (SymScalar* factor = it.FirstScalar(); factor != nullptr; factor = it.NextScalar()) {
        // A factor without X and Y does not depend on the point, so it is dropped; a power is
        // replaced by its base because repetition adds no points.
        if (!factor->Contains(X) && !factor->Contains(Y))
            continue;
        const RValue* f = factor->GetNode();
        product = product * (f->Kind() == RValue::kPower ? f->GetFirstOperand() : *factor);
    }
    return product;
}
