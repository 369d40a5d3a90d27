/*
 * Halves an interval repeatedly while an evaluator decides which half to keep and when to stop.
 * Step evaluates the midpoint, lets Test see the whole state and moves one end onto the midpoint;
 * Run repeats this until Test returns nonzero. In these evaluators 0 means go on, 2 found and 1
 * not found.
 */
#include "algebra/BisectionSearch.h"

#include "algebra/SCFunction.h"

BisectionSearch::BisectionSearch(SCReal x0_, SCReal x1_, SCFunction* function, BisectionEvaluator* evaluator)
    : BisectionSearch(x0_, x1_, function->Evaluate(x0_), function->Evaluate(x1_), function, evaluator)
{
}

BisectionSearch::BisectionSearch(SCReal x0_, SCReal x1_, SCReal f0_, SCReal f1_, SCFunction* function,
                                 BisectionEvaluator* evaluator)
    : x0(x0_), xm(x0_), x1(x1_), f0(f0_), fm(f0_), f1(f1_), m_function(function), m_evaluator(evaluator)
{
}

int BisectionSearch::Step()
{
    xm = (x0 + x1) * SCReal(0.5);
    fm = m_function->Evaluate(xm);
    int side = 0;
    const int r = m_evaluator->Test(*this, side);
    // On a final result the ends stay unmoved, so the last interval and its midpoint remain
    // readable.
    if (r != 0)
        return r;
    if (side == 0) {
        x1 = xm;
        f1 = fm;
    } else {
        x0 = xm;
        f0 = fm;
    }
    return 0;
}

int BisectionSearch::Run()
{
    int r = 0;
    while ((r = Step()) == 0) {
    }
    return r;
}

int RootEvaluator::Test(const BisectionSearch& s, int& side)
{
    if (!s.fm.IsFinite())
        return 1;
    if (Fabs(s.fm) < m_yTolerance)
        return 2;
    // A product of zero or less puts the sign change in the left half: f0 = -1 and fm = 2 give -2,
    // so side is 0.
    side = (s.f0 * s.fm <= SCReal(0)) ? 0 : 1;
    if (!(s.xm - s.x0 < m_xTolerance))
        return 0;
    // Narrow enough: a root only if the half we would keep changes sign.
    const bool signChange = side == 0 || s.fm * s.f1 <= SCReal(0);
    return signChange ? 2 : 1;
}

int DomainBoundaryEvaluator::Test(const BisectionSearch& s, int& side)
{
    // Keeps the half that runs from an indeterminate end to a determinate one: if f0 is
    // indeterminate and fm is not, that is the left half.
    if (s.fm.IsIndeterminate())
        side = s.f0.IsIndeterminate() ? 1 : 0;
    else
        side = s.f0.IsIndeterminate() ? 0 : 1;
    return s.xm - s.x0 < m_xTolerance ? 2 : 0;
}

int TwoSidedAsymptoteEvaluator::Test(const BisectionSearch& s, int& side)
{
    if (s.fm.IsInfinite())
        return 2;
    if (s.fm.IsIndeterminate())
        return 1;
    const SCReal d1 = s.fm - s.f0;
    const SCReal d2 = s.f1 - s.fm;
    SCReal current;
    if (m_direction * d1 > SCReal(0)) {
        if (m_direction * d2 > SCReal(0))
            return 1; // moves in direction s on both halves: no jump
        current = d1;
        side = 0;
    } else {
        current = d2;
        side = 1;
    }
    // Across a pole the jump grows as the interval narrows. m_previousJump carries the last one
    // from step to step, so the evaluator has state.
    if (m_direction * current < m_direction * m_previousJump)
        return 1; // the jump shrinks: a steep slope, not a pole
    m_previousJump = current;
    return s.xm - s.x0 < m_xTolerance ? 2 : 0;
}
