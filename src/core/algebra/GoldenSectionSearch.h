#pragma once
// Golden-section narrowing of a four-point bracket x0 < x1 < x2 < x3 over an
// SCFunction, steered by an evaluator as the bisection search is: it says
// which part to keep ([x0, x2] for side 0, [x1, x3] otherwise) and when the
// search has ended. Used to polish extrema, to look for a zero hidden between
// samples and to recognise infinite peaks.
//
// Statuses: 0 continue, 1 failed, 2 succeeded.

#include "expr/numbers/SCReal.h"

class GoldenSectionSearch;
class SCFunction;

class GoldenSectionEvaluator
{
public:
    virtual ~GoldenSectionEvaluator() = default;
    virtual int Test(const GoldenSectionSearch& search, int& side) = 0;
};

// Every evaluator ends the search once the kept part is narrower than its
// x tolerance, which must therefore be positive.
class GoldenSectionSearch
{
public:
    // The section fractions, rounded as the searches have always used them.
    static constexpr double kNear = 0.61803;
    static constexpr double kFar = 0.38197;

    // Points a, two interior section points, b; all four evaluated.
    GoldenSectionSearch(SCReal a, SCReal b, SCFunction* function, GoldenSectionEvaluator* evaluator);
    // Points a, m, a section point between m and b, b; all four evaluated.
    GoldenSectionSearch(SCReal a, SCReal m, SCReal b, SCFunction* function,
                        GoldenSectionEvaluator* evaluator);
    // As above with the values at a, m and b given; only x2 is evaluated.
    GoldenSectionSearch(SCReal a, SCReal m, SCReal b, SCReal fa, SCReal fm, SCReal fb, SCFunction* function,
                        GoldenSectionEvaluator* evaluator);

    int Step();
    int Run();

    SCReal x0, x1, x2, x3;
    SCReal f0, f1, f2, f3;

private:
    SCFunction* m_function;
    GoldenSectionEvaluator* m_evaluator;
};

// The better inner point of a search for direction s (the larger s * f), the
// side that keeps it and the width of the part kept.
struct GoldenSectionChoice
{
    GoldenSectionChoice(const GoldenSectionSearch& search, SCReal direction);

    int side;
    SCReal x;
    SCReal best;
    SCReal width;
};

// Maximises s * f: s = +1 seeks a maximum, s = -1 a minimum.
class OptimumEvaluator : public GoldenSectionEvaluator
{
public:
    OptimumEvaluator(SCReal xTolerance, int direction) : m_xTolerance(xTolerance), m_direction(direction) {}
    int Test(const GoldenSectionSearch& search, int& side) override;

private:
    SCReal m_xTolerance;
    SCReal m_direction;
};

// Follows the extremum of s * f and succeeds as soon as it reaches zero
// (within 1e-8): the function touches or crosses zero between the samples.
class SignChangeEvaluator : public GoldenSectionEvaluator
{
public:
    SignChangeEvaluator(SCReal xTolerance, int direction) : m_xTolerance(xTolerance), m_direction(direction)
    {
    }
    int Test(const GoldenSectionSearch& search, int& side) override;

private:
    SCReal m_xTolerance;
    SCReal m_direction;
};

// Follows a peak of s * f and succeeds when it is infinite; fails as soon as
// the peak's curvature stops growing (a finite extremum).
class OneSidedAsymptoteEvaluator : public GoldenSectionEvaluator
{
public:
    OneSidedAsymptoteEvaluator(SCReal threshold, SCReal xTolerance, int direction)
        : m_xTolerance(xTolerance), m_threshold(threshold), m_direction(direction)
    {
    }
    int Test(const GoldenSectionSearch& search, int& side) override;

private:
    SCReal m_xTolerance;
    SCReal m_threshold;
    SCReal m_direction;
};
