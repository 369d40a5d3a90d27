#include "algebra/RootFinder.h"

#include "algebra/BisectionSearch.h"
#include "algebra/GoldenSectionSearch.h"
#include "algebra/SCFunction.h"

namespace {
// Bracket walk: initial step as a fraction of the defined range, and the
// thresholds of its relative chord deviation.
constexpr double kBracketStepFraction = 0.02;
constexpr double kBracketGrowThreshold = 0.01;
constexpr double kBracketRefineThreshold = 0.1;
// A positive middle sample must lie this far below both neighbours (kind-
// aware test) to count as a local minimum that may dip to zero ...
constexpr double kMinimumMargin = 1e-12;
// ... while a non-positive middle sample may lie this far below a neighbour
// and still count as a local maximum (doubles test).
constexpr double kMaximumMargin = 1e-8;
} // namespace

RootFinder::RootFinder(SCFunction* function, SCReal lo, SCReal hi, SCReal xTolerance, SCReal yTolerance)
    : m_function(function), m_xTolerance(xTolerance), m_yTolerance(yTolerance), m_range(lo, hi)
{
}

void RootFinder::SetTolerances(SCReal xTolerance, SCReal yTolerance)
{
    m_xTolerance = xTolerance;
    m_yTolerance = yTolerance;
}

int RootFinder::FindBracket(SCRealRange& bracket)
{
    const SCRealRange defined = m_function->DefinedRange(m_range.min, m_range.max, m_xTolerance);
    const SCReal a = defined.min;
    const SCReal b = defined.max;
    RootBracketFinder walker(m_function, a, b, (b - a) * SCReal(kBracketStepFraction),
                             SCReal(kBracketGrowThreshold), SCReal(kBracketRefineThreshold), m_xTolerance);
    while (walker.Walk() == 1) {
        if (walker.CheckWindow(bracket))
            return 2;
    }
    return 1;
}

BisectionRootFinder::BisectionRootFinder(SCFunction* function, SCReal lo, SCReal hi, SCReal xTolerance,
                                         SCReal yTolerance)
    : RootFinder(function, lo, hi, xTolerance, yTolerance)
{
}

int BisectionRootFinder::FindRoot(SCReal lo, SCReal hi, SCReal& root)
{
    RootEvaluator evaluator(m_xTolerance, m_yTolerance);
    BisectionSearch search(lo, hi, m_function, &evaluator);
    const int status = search.Run();
    if (status == 2)
        root = search.xm;
    return status;
}

int BisectionRootFinder::FindRootInRange(SCReal& root)
{
    SCRealRange bracket;
    if (FindBracket(bracket) != 2)
        return 1;
    return FindRoot(bracket.min, bracket.max, root);
}

RootBracketFinder::RootBracketFinder(SCFunction* function, SCReal start, SCReal end, SCReal step,
                                     SCReal growThreshold, SCReal refineThreshold, SCReal tolerance)
    : FinderWalker(function, start, end, step, true, growThreshold, refineThreshold, tolerance)
{
}

bool RootBracketFinder::CheckWindow(SCRealRange& bracket)
{
    const SCReal y0 = Y(0), y1 = Y(1), y2 = Y(2);
    const SCReal zero(0);
    if (y0 > zero) {
        if (y1 < zero) {
            bracket = SCRealRange(T(0), T(1));
            return true;
        }
        if (y2 < zero) {
            bracket = SCRealRange(T(1), T(2));
            return true;
        }
        if (y1 < y0 - SCReal(kMinimumMargin) && y1 < y2 - SCReal(kMinimumMargin))
            return FindTouchingZero(-1, bracket);
        return false;
    }
    if (y1 > zero) {
        bracket = SCRealRange(T(0), T(1));
        return true;
    }
    if (y2 > zero) {
        bracket = SCRealRange(T(1), T(2));
        return true;
    }
    if (y1 > y0 - SCReal(kMaximumMargin) && y1 > y2 - SCReal(kMaximumMargin))
        return FindTouchingZero(1, bracket);
    return false;
}

bool RootBracketFinder::FindTouchingZero(int direction, SCRealRange& bracket)
{
    SignChangeEvaluator evaluator(m_tolerance, direction);
    GoldenSectionSearch search(T(0), T(2), m_function, &evaluator);
    if (search.Run() != 2)
        return false;
    // The evaluator succeeded on its better inner point, which may be x1 or
    // x2: end the bracket there, where the function reached zero.
    const GoldenSectionChoice choice(search, SCReal(direction));
    bracket = SCRealRange(T(0), choice.x);
    return true;
}
