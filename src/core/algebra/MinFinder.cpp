/*
 * Finds the largest value of direction times f, so one set of comparisons serves minima (-1) and
 * maxima (+1). FindMin narrows the interval to its defined part, lets the walker slide
 * three-sample windows over it, and passes those with a best middle sample to Minimize, a hook
 * that the golden-section class fills. The best polished result then competes with both ends of
 * the range.
 */
#include "algebra/MinFinder.h"

#include "algebra/GoldenSectionSearch.h"
#include "algebra/SCFunction.h"

namespace {
// Walk of the defined range: initial step as a fraction of its width, and
// the walker's thresholds as multiples of that step.
constexpr double kWalkStepFraction = 0.01;
constexpr double kGrowThresholdPerStep = 0.1;
constexpr double kRefineThresholdPerStep = 7.0;
} // namespace

MinFinder::MinFinder(SCFunction* function, SCReal lo, SCReal hi, int direction, SCReal tolerance)
    : m_function(function), m_tolerance(tolerance), m_interval(lo, hi), m_direction(direction)
{
}

int MinFinder::FindMin(SCReal& x, SCReal& value)
{
    const SCRealRange defined = m_function->DefinedRange(m_interval.min, m_interval.max, m_tolerance);
    const SCReal a = defined.min;
    const SCReal b = defined.max;
    const SCReal s(m_direction);
    // Step and thresholds scale with the width: a range of 10 gives step 0.1, grow threshold 0.01
    // and refine threshold 0.7.
    const SCReal step = (b - a) * SCReal(kWalkStepFraction);
    MinBracketFinder walker(m_function, a, b, m_direction, step, step * SCReal(kGrowThresholdPerStep),
                            step * SCReal(kRefineThresholdPerStep), m_tolerance);

    bool found = false;
    int status = 1;
    while (walker.Walk() == 1) {
        if (walker.CheckBracket() != 2)
            continue;
        SCReal xi, vi;
        if (Minimize(walker.T(0), walker.T(1), walker.T(2), xi, vi) != 2)
            continue;
        // Windows reach past the end of the range; an extremum out there is
        // not one of this interval.
        if (xi < a || b < xi)
            continue;
        if (!found) {
            x = xi;
            value = vi;
            found = true;
            status = 2;
        } else if (s * vi > s * value) {
            x = xi;
            value = vi;
        }
    }

    const SCReal fa = m_function->Evaluate(a);
    const SCReal fb = m_function->Evaluate(b);
    if (!found) {
        // With no interior result the better end is answered; equal ends give b.
        if (s * fb < s * fa) {
            x = a;
            value = fa;
        } else {
            x = b;
            value = fb;
        }
    } else {
        if (s * value < s * fa) {
            x = a;
            value = fa;
        }
        if (s * value < s * fb) {
            x = b;
            value = fb;
        }
    }
    // Status stays 2 even when an end has replaced the interior extremum, so 2 does not mean that
    // x lies inside.
    return status;
}

GoldenSectionMinFinder::GoldenSectionMinFinder(SCFunction* function, SCReal lo, SCReal hi, int direction,
                                               SCReal tolerance)
    : MinFinder(function, lo, hi, direction, tolerance)
{
}

int GoldenSectionMinFinder::Minimize(SCReal a, SCReal m, SCReal b, SCReal& x, SCReal& value)
{
    OptimumEvaluator evaluator(m_tolerance, m_direction);
    GoldenSectionSearch search(a, m, b, m_function, &evaluator);
    const int status = search.Run();
    if (status == 2) {
        x = search.x1;
        value = search.f1;
    }
    return status;
}

MinBracketFinder::MinBracketFinder(SCFunction* function, SCReal start, SCReal end, int direction, SCReal step,
                                   SCReal growThreshold, SCReal refineThreshold, SCReal tolerance)
    : FinderWalker(function, start, end, step, false, growThreshold, refineThreshold, tolerance),
      m_direction(direction)
{
}

int MinBracketFinder::CheckBracket() const
{
    // Samples 5, 3, 4 with direction -1 compare as -5, -3, -4 and qualify. Both comparisons are
    // strict, so a middle equal to a neighbour, as in 3, 3, 4, is no bracket.
    const SCReal s(m_direction);
    return (s * Y(1) > s * Y(0) && s * Y(1) > s * Y(2)) ? 2 : 1;
}
