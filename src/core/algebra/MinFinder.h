#pragma once
// The best local extremum of an SCFunction over an interval, to a tolerance:
// the defined part is walked with a MinBracketFinder, every window whose
// middle sample beats both neighbours is polished by golden-section search,
// and the best result is compared with the two ends. Used for the extremum
// of a function item and the point of a curve nearest to a given point.

#include "algebra/FunctionWalker.h"
#include "expr/numbers/SCReal.h"
#include "expr/numbers/SCRealRange.h"

class SCFunction;

class MinFinder
{
public:
    enum Direction : int {
        kMinimum = -1,
        kMaximum = 1,
    };

    MinFinder(SCFunction* function, SCReal lo, SCReal hi, int direction, SCReal tolerance);
    virtual ~MinFinder() = default;

    // Polishes the bracket a < m < b whose middle is the best: 2 with the
    // extremum in x and value.
    virtual int Minimize(SCReal a, SCReal m, SCReal b, SCReal& x, SCReal& value) = 0;

    // 2 when an interior extremum was found, else 1; x and value are set in
    // both cases (to the better end when nothing inside beats it). Only
    // extrema within the interval count.
    int FindMin(SCReal& x, SCReal& value);

protected:
    SCFunction* m_function;
    SCReal m_tolerance;
    SCRealRange m_interval;
    int m_direction;
};

class GoldenSectionMinFinder : public MinFinder
{
public:
    GoldenSectionMinFinder(SCFunction* function, SCReal lo, SCReal hi, int direction, SCReal tolerance);

    int Minimize(SCReal a, SCReal m, SCReal b, SCReal& x, SCReal& value) override;
};

// Walks a function (sliding windows) in search of windows whose middle sample
// is the best of the three for direction s.
class MinBracketFinder : public FinderWalker
{
public:
    MinBracketFinder(SCFunction* function, SCReal start, SCReal end, int direction, SCReal step,
                     SCReal growThreshold, SCReal refineThreshold, SCReal tolerance);

    // 2 when s * y1 beats both s * y0 and s * y2, else 1.
    int CheckBracket() const;

private:
    int m_direction;
};
