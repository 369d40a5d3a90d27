/*
 * Narrows a four-point bracket around an extremum of a function. The constructors place the inner
 * points and fill in the four values, Step asks the evaluator which side to keep and carries three
 * samples over, and Run repeats this until the evaluator returns a nonzero status. The evaluators
 * all pick the better inner point through GoldenSectionChoice and differ in when they stop and
 * whether that counts as success.
 */
#include "algebra/GoldenSectionSearch.h"

#include "algebra/SCFunction.h"

namespace {
// How close to zero the extremum of s * f must come to count as touching it.
constexpr double kTouchTolerance = 1e-8;

// The fractions add up to 1, so the result lies 0.38197 of the way from the first point to the
// second. Between 0 and 1 that is 0.38197, and a second call from there to 1 gives about 0.618.
SCReal SectionPoint(SCReal from, SCReal to)
{
    return SCReal(GoldenSectionSearch::kNear) * from + SCReal(GoldenSectionSearch::kFar) * to;
}
} // namespace

GoldenSectionSearch::GoldenSectionSearch(SCReal a, SCReal b, SCFunction* function,
                                         GoldenSectionEvaluator* evaluator)
    : m_function(function), m_evaluator(evaluator)
{
    x0 = a;
    x3 = b;
    x1 = SectionPoint(a, b);
    x2 = SectionPoint(x1, b);
    f0 = function->Evaluate(x0);
    f1 = function->Evaluate(x1);
    f2 = function->Evaluate(x2);
    f3 = function->Evaluate(x3);
}

GoldenSectionSearch::GoldenSectionSearch(SCReal a, SCReal m, SCReal b, SCFunction* function,
                                         GoldenSectionEvaluator* evaluator)
    : m_function(function), m_evaluator(evaluator)
{
    x0 = a;
    x1 = m;
    x3 = b;
    x2 = SectionPoint(m, b);
    f0 = function->Evaluate(x0);
    f1 = function->Evaluate(x1);
    f2 = function->Evaluate(x2);
    f3 = function->Evaluate(x3);
}

GoldenSectionSearch::GoldenSectionSearch(SCReal a, SCReal m, SCReal b, SCReal fa, SCReal fm, SCReal fb,
                                         SCFunction* function, GoldenSectionEvaluator* evaluator)
    : x0(a), x1(m), x3(b), f0(fa), f1(fm), f3(fb), m_function(function), m_evaluator(evaluator)
{
    // The caller's three values are used unchecked, so they must come from this same function.
    x2 = SectionPoint(m, b);
    f2 = function->Evaluate(x2);
}

int GoldenSectionSearch::Step()
{
    int side = 0;
    // The test runs before any narrowing, so after a nonzero status the members still hold the
    // bracket the evaluator judged.
    const int r = m_evaluator->Test(*this, side);
    if (r != 0)
        return r;
    if (side == 0) {
        // The order matters: x3 takes x2 before x2 is overwritten by x1.
        x3 = x2;
        f3 = f2;
        x2 = x1;
        f2 = f1;
        x1 = SectionPoint(x0, x2);
        f1 = m_function->Evaluate(x1);
    } else {
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f2;
        x2 = SectionPoint(x1, x3);
        f2 = m_function->Evaluate(x2);
    }
    return 0;
}

int GoldenSectionSearch::Run()
{
    int r = 0;
    while ((r = Step()) == 0) {
    }
    return r;
}

GoldenSectionChoice::GoldenSectionChoice(const GoldenSectionSearch& s, SCReal direction)
{
    // The factor turns a minimum search into a maximum search: with direction -1, values 2 and 5
    // compare as -2 and -5, so x1 wins. Equal values keep the right part.
    if (direction * s.f1 > direction * s.f2) {
        side = 0;
        x = s.x1;
        best = s.f1;
        width = s.x2 - s.x0;
    } else {
        side = 1;
        x = s.x2;
        best = s.f2;
        width = s.x3 - s.x1;
    }
}

int OptimumEvaluator::Test(const GoldenSectionSearch& search, int& side)
{
    const GoldenSectionChoice choice(search, m_direction);
    side = choice.side;
    if (choice.best.IsInfinite())
        return 2;
    return choice.width < m_xTolerance ? 2 : 0;
}

int SignChangeEvaluator::Test(const GoldenSectionSearch& search, int& side)
{
    const GoldenSectionChoice choice(search, m_direction);
    side = choice.side;
    // With direction 1, a best value of -5e-9 succeeds at once, while -1e-6 lets the search go on
    // until the width runs out and it fails.
    if (m_direction * choice.best > SCReal(-kTouchTolerance))
        return 2;
    return choice.width < m_xTolerance ? 1 : 0;
}

int OneSidedAsymptoteEvaluator::Test(const GoldenSectionSearch& s, int& side)
{
    const GoldenSectionChoice choice(s, m_direction);
    side = choice.side;
    if (choice.best.IsInfinite())
        return 2;
    const SCReal xb = choice.x;
    const SCReal fb = choice.best;
    const SCReal leftSlope = (fb - s.f0) * (xb - s.x0).Reciprocal();
    const SCReal rightSlope = (s.f3 - fb) * (s.x3 - xb).Reciprocal();
    const SCReal curvature =
        SCReal(0.5) * m_direction * (leftSlope - rightSlope) * (s.x3 - s.x0).Reciprocal();
    if (curvature < m_threshold)
        return 1; // the peak flattens: a finite extremum
    // The bar rises to the curvature just reached, so the next bracket must be at least as curved.
    // This state belongs to one search; a new search needs a new evaluator.
    m_threshold = curvature;
    return choice.width < m_xTolerance ? 2 : 0;
}
