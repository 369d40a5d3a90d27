#pragma once
// Numeric roots of an SCFunction on an interval: the defined part of the
// interval is walked with an adaptive step until a window shows a sign change
// or a zero touched between samples, and that bracket is bisected.
//
// Statuses: 2 found, 1 not found.

#include "algebra/FunctionWalker.h"
#include "expr/numbers/SCReal.h"
#include "expr/numbers/SCRealRange.h"

class SCFunction;

class RootFinder
{
public:
    RootFinder(SCFunction* function, SCReal lo, SCReal hi, SCReal xTolerance, SCReal yTolerance);
    virtual ~RootFinder() = default;

    // A root in [lo, hi]; `root` is written only on success.
    virtual int FindRoot(SCReal lo, SCReal hi, SCReal& root) = 0;

    // An interval within the range that holds a sign change or a touching
    // zero: 2 with the bracket, otherwise 1.
    int FindBracket(SCRealRange& bracket);

    void SetRange(const SCRealRange& range) { m_range = range; }
    void SetTolerances(SCReal xTolerance, SCReal yTolerance);
    const SCRealRange& Range() const { return m_range; }

protected:
    SCFunction* m_function;
    SCReal m_xTolerance;
    SCReal m_yTolerance;
    SCRealRange m_range;
};

class BisectionRootFinder : public RootFinder
{
public:
    BisectionRootFinder(SCFunction* function, SCReal lo, SCReal hi, SCReal xTolerance, SCReal yTolerance);

    // Bisection of [lo, hi]; succeeds only on a root within the tolerances.
    int FindRoot(SCReal lo, SCReal hi, SCReal& root) override;
    // FindBracket over the range, then FindRoot on the bracket.
    int FindRootInRange(SCReal& root);
};

// Walks a function with the jump flag and inspects each window for a sign
// change, or for a local extremum on the wrong side of zero that may touch or
// cross zero between the samples.
class RootBracketFinder : public FinderWalker
{
public:
    RootBracketFinder(SCFunction* function, SCReal start, SCReal end, SCReal step, SCReal growThreshold,
                      SCReal refineThreshold, SCReal tolerance);

    // True with a bracket when the current window holds one.
    bool CheckWindow(SCRealRange& bracket);

private:
    // Golden-section look for a zero reached by the extremum of direction s
    // of the window; the bracket ends at the point that reached it.
    bool FindTouchingZero(int direction, SCRealRange& bracket);
};
