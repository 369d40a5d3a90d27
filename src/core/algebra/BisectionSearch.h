#pragma once
// Bisection of a bracket [x0, x1] over an SCFunction, steered by an evaluator
// that decides at every step which half to keep and when the search has
// succeeded or failed. The evaluators are the things the numeric code looks
// for in a function: a root, the boundary of its domain, a pole.
//
// Statuses: 0 continue, 1 failed, 2 succeeded. Sides: 0 keeps [x0, xm],
// anything else [xm, x1].

#include "expr/numbers/SCReal.h"

class BisectionSearch;
class SCFunction;

class BisectionEvaluator
{
public:
    virtual ~BisectionEvaluator() = default;
    virtual int Test(const BisectionSearch& search, int& side) = 0;
};

// A run ends only through its evaluator, and every evaluator ends once the
// bracket is narrower than its x tolerance: that tolerance must be positive.
class BisectionSearch
{
public:
    // Evaluates the function at both ends.
    BisectionSearch(SCReal x0, SCReal x1, SCFunction* function, BisectionEvaluator* evaluator);
    // Takes the end values from the caller.
    BisectionSearch(SCReal x0, SCReal x1, SCReal f0, SCReal f1, SCFunction* function,
                    BisectionEvaluator* evaluator);

    int Step();
    int Run();

    // The bracket, its last midpoint and the values there; the caller reads
    // the result from here after a run.
    SCReal x0, xm, x1;
    SCReal f0, fm, f1;

private:
    SCFunction* m_function;
    BisectionEvaluator* m_evaluator;
};

// Looks for a root. Succeeds when |fm| is within the y tolerance, or when the
// kept half, narrower than the x tolerance, still holds a sign change; a
// bracket that has shrunk without a sign change fails, so success always
// means a root.
class RootEvaluator : public BisectionEvaluator
{
public:
    RootEvaluator(SCReal xTolerance, SCReal yTolerance) : m_xTolerance(xTolerance), m_yTolerance(yTolerance)
    {
    }
    int Test(const BisectionSearch& search, int& side) override;

private:
    SCReal m_xTolerance;
    SCReal m_yTolerance;
};

// Narrows onto the boundary between a defined and an indeterminate end; the
// bracket always keeps one of each.
class DomainBoundaryEvaluator : public BisectionEvaluator
{
public:
    explicit DomainBoundaryEvaluator(SCReal xTolerance) : m_xTolerance(xTolerance) {}
    int Test(const BisectionSearch& search, int& side) override;

private:
    SCReal m_xTolerance;
};

// Looks for a jump to infinity in direction s (+1 upwards, -1 downwards) across
// a point: the half that carries the jump is kept, and the search fails as
// soon as the jump stops growing (a steep slope, not a pole).
class TwoSidedAsymptoteEvaluator : public BisectionEvaluator
{
public:
    TwoSidedAsymptoteEvaluator(SCReal previousJump, SCReal xTolerance, int direction)
        : m_previousJump(previousJump), m_xTolerance(xTolerance), m_direction(direction)
    {
    }
    int Test(const BisectionSearch& search, int& side) override;

private:
    SCReal m_previousJump;
    SCReal m_xTolerance;
    SCReal m_direction;
};
