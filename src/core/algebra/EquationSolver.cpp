/*
 * Solves one equation for one unknown by passing work between queues. Normalise reduces an
 * equation to factors of its numerator, SolvePiece finds the roots of a factor as a polynomial in
 * its single kernel, and roots of a function kernel go through InvertFunction and come back as
 * simpler equations. Roots for the unknown itself are tested against the denominators gathered on
 * the way. The constructor only stores its arguments, so Run has to come before NearestSolution,
 * which otherwise finds no solutions and answers with an unevaluated solve node.
 */
#include "algebra/EquationSolver.h"

#include <cmath>

#include "algebra/ExpressionMorpher.h"
#include "algebra/Polynomial.h"
#include "algebra/SimplifyWithAssumptions.h"
#include "algebra/SymScalarFunctional.h"
#include "expr/core/RValue.h"
#include "expr/logic/EqualRValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/operators/SolveRValue.h"

namespace {

bool IsFinite(const SCReal& v)
{
    return v.kind == SCReal::kFinite;
}

// The inverse of an elementary function, applied to v; false for a function
// without one in the table.
bool ApplyInverse(int kind, const SymScalar& v, SymScalar& out)
{
    // The kind is that of the outer function in f(u) = v, and out becomes the value of u: log(u) =
    // 2 gives u = exp(2). One value is produced per call, so sin(u) = 1/2 yields asin(1/2) and no
    // further angles.
    switch (kind) {
    case RValue::kLog:
        out = Exp(v);
        return true;
    case RValue::kExp:
        out = Log(v);
        return true;
    case RValue::kSin:
        out = ASin(v);
        return true;
    case RValue::kCos:
        out = ACos(v);
        return true;
    case RValue::kTan:
        out = ATan(v);
        return true;
    case RValue::kASin:
        out = Sin(v);
        return true;
    case RValue::kACos:
        out = Cos(v);
        return true;
    case RValue::kATan:
        out = Tan(v);
        return true;
    default:
        return false;
    }
}

// The bases of negative powers that hold the unknown: where one of them
// vanishes the equation has no value, even when bringing it over one
// denominator cancels that factor.
class DenominatorsFunctional : public RecurseFirstSymScalarFunctional
{
public:
    DenominatorsFunctional(const SymScalar& unknown, SymScalarList& found) : m_unknown(unknown), m_found(&found) {}
    void Visit(SymScalar& handle) override
    {
        const RValue* node = handle.GetNode();
        if (node->Kind() != RValue::kPower)
            return;
        const SymScalar exponent = node->GetSecondOperand();
        const SymScalar base = node->GetFirstOperand();
        // Only a numeric negative exponent marks a denominator here; a power with a symbolic
        // exponent is passed over, as is a base without the unknown, which no root can make
        // vanish.
        if (!exponent.GetNode()->IsNumeric() || !exponent.GetNode()->IsNegative() || !base.Contains(m_unknown))
            return;
        // The list belongs to the solver and grows over all its equations, so a base met in an
        // earlier equation is not added again.
        for (SymScalarListIterator it(*m_found); SymScalar* known = it.NextScalar();)
            if (CanonicallyEqual(*known, base))
                return;
        m_found->Append(base);
    }

private:
    SymScalar m_unknown;
    SymScalarList* m_found;
};

} // namespace

EquationSolver::EquationSolver(const SymScalar& equation, const SymScalar& unknown)
    : m_unknown(unknown), m_equation(equation)
{
}

void EquationSolver::Run()
{
    m_equations.Append(m_equation);
    // InvertFunction refills m_equations after that queue was drained in the same round, so
    // another round is needed whenever a step ran. The loop ends after a round in which no queue
    // held an item.
    for (bool busy = true; busy;) {
        busy = false;
        SymScalar item;
        const auto drain = [&](SymScalarList& queue, auto step) {
            while (queue.GetCount() > 0) {
                busy = true;
                // The item leaves the queue before its step runs, because steps append to the
                // queues and the step receives a reference that must stay valid.
                item = queue.RemoveAt(0);
                step(item);
            }
        };
        drain(m_equations, [this](const SymScalar& e) { Normalise(e); });
        drain(m_rawFactors, [this](const SymScalar& f) { FactorPiece(f); });
        drain(m_pieces, [this](const SymScalar& f) { SolvePiece(f); });
        drain(m_kernelEquations, [this](const SymScalar& e) { InvertFunction(e); });
        drain(m_dropped, [](const SymScalar&) {});
    }
}

void EquationSolver::SplitFactors(const SymScalar& e, SymScalarList& target)
{
    const RValue* node = e.GetNode();
    // A power vanishes where its base does, so (x - 1)^2 contributes x - 1 and its root is found
    // once.
    if (node->Kind() == RValue::kProduct)
        target.AppendAll(static_cast<const NaryRValue*>(node)->GetOperands());
    else if (node->Kind() == RValue::kPower)
        target.Append(node->GetFirstOperand());
    else
        target.Append(e);
}

void EquationSolver::Normalise(const SymScalar& e)
{
    const RValue* node = e.GetNode();
    SymScalar z = node->Kind() == RValue::kEqual ? node->GetFirstOperand() - node->GetSecondOperand() : e;
    z.Rebuild();
    DenominatorsFunctional denominators(m_unknown, m_denominators);
    // Denominators must be collected before RationalSimplify cancels them. For (x^2 - 2x + 1)/(x -
    // 1) = 0 the simplified form can be x - 1 with root 1, which is refused only because the base
    // x - 1 was recorded here.
    denominators.Apply(z);
    z = z.RationalSimplify();
    SymScalar numerator;
    SymScalar denominator;
    z.GetNode()->NumeratorDenominator(numerator, denominator, false);
    if (!denominator.IsOne())
        m_denominators.Append(denominator);
    SplitFactors(numerator, m_rawFactors);
}

void EquationSolver::FactorPiece(const SymScalar& f)
{
    SplitFactors(f.FactorLite(false, false), m_pieces);
}

void EquationSolver::SolvePiece(const SymScalar& f)
{
    SymScalarList kernels;
    f.GetPolynomialVariablesContaining(kernels, m_unknown);
    // A factor without the unknown, such as a constant, has no kernel and adds no root.
    if (kernels.GetCount() == 0)
        return;
    // x + sin(x) is a polynomial in both x and sin(x), so no single variable can be solved for;
    // Run empties m_dropped without further work.
    if (kernels.GetCount() > 1) {
        m_dropped.Append(f);
        return;
    }
    const SymScalar kernel = *kernels.GetFirst();
    SymScalarList roots;
    if (!Polynomial(f, kernel).Solve(roots))
        return;
    // Roots in x itself are solutions. With another kernel each root is one more equation: roots
    // 1/2 and -1/2 in sin(x) become sin(x) = 1/2 and sin(x) = -1/2.
    const bool isUnknown = CanonicallyEqual(kernel, m_unknown);
    for (SymScalarListIterator it(roots); SymScalar* r = it.NextScalar();) {
        if (isUnknown)
            AddSolution(*r);
        else
            m_kernelEquations.Append(SymScalar(new EqualRValue(kernel, *r)));
    }
}

void EquationSolver::InvertFunction(const SymScalar& equation)
{
    // Relies on the form SolvePiece builds, kernel on the left and value on the right. A kernel
    // without an inverse in the table ends here without a solution; otherwise its argument is
    // normalised afresh, since it may be a whole expression in the unknown.
    const SymScalar u = equation.GetNode()->GetFirstOperand();
    SymScalar inverse;
    if (ApplyInverse(u.GetNode()->Kind(), equation.GetNode()->GetSecondOperand(), inverse))
        m_equations.Append(SymScalar(new EqualRValue(u.GetNode()->GetFirstOperand(), inverse)));
}

void EquationSolver::AddSolution(const SymScalar& root)
{
    const SymScalar solution = SimplifiedCopyOf(root);
    if (!MakesDenominatorZero(solution))
        m_solutions.Append(solution);
}

bool EquationSolver::MakesDenominatorZero(const SymScalar& root) const
{
    for (SymScalarListIterator it(m_denominators); SymScalar* d = it.NextScalar();) {
        // The symbolic test comes first; the numeric one catches a zero that simplification did
        // not recognise, within 1e-12 at the current values. A denominator whose value is not
        // finite does not rule the root out.
        const SymScalar at = SimplifiedCopyOf(d->GetNode()->Substitute(m_unknown, root, 0));
        if (at.IsZero())
            return true;
        const SCReal v = CurrentValue(at);
        if (IsFinite(v) && std::abs(v.x) < 1e-12)
            return true;
    }
    return false;
}

SymScalar EquationSolver::NearestSolution(const SCReal& reference) const
{
    if (m_solutions.GetCount() == 0)
        return SymScalar(new SolveRValue(m_equation, m_unknown, reference));
    SymScalar best;
    SCReal bestDistance;
    bool bestFinite = false;
    bool first = true;
    for (SymScalarListIterator it(m_solutions); SymScalar* s = it.NextScalar();) {
        const SCReal distance = Fabs(CurrentValue(*s) - reference);
        const bool finite = IsFinite(distance);
        // bestDistance means nothing until a first candidate is taken, hence the flag. With
        // reference 1 and solutions 5 and -1 the distances are 4 and 2, so -1 replaces 5; the
        // strict comparison leaves an earlier solution in place on a tie.
        const bool better =
            first || (finite && !bestFinite) || (finite == bestFinite && distance < bestDistance);
        if (better) {
            best = *s;
            bestDistance = distance;
            bestFinite = finite;
            first = false;
        }
    }
    return best;
}
