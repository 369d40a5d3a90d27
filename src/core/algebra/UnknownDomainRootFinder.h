#pragma once
// Root search that knows neither where the function is defined nor where its
// roots lie: it searches an interval, clipped to the admitted domain, and
// when that finds nothing widens the interval about its centre by a growth
// factor (and the tolerances with it) and tries again, up to N attempts.
// Used by the numeric solution of solve nodes, draggable parametric curves
// and variables defined as the solution of an expression.

#include "algebra/RootFinder.h"
#include "expr/numbers/SCReal.h"
#include "expr/numbers/SCRealRange.h"

class SCFunction;

class UnknownDomainRootFinder
{
public:
    // The same codes as the domain kind of an expression node.
    enum DomainKind : int {
        kRealLine = 0,
        kNonNegative = 1,
        kNonPositive = 2,
        kZeroToPi = 3,
    };

    UnknownDomainRootFinder(SCFunction* function, SCReal lo, SCReal hi, SCReal xTolerance, SCReal yTolerance,
                            int attempts, SCReal growthFactor, int domainKind);
    virtual ~UnknownDomainRootFinder() = default;

    // One attempt over [lo, hi] with the given tolerances.
    virtual int SearchInterval(SCReal lo, SCReal hi, SCReal xTolerance, SCReal yTolerance, SCReal& root) = 0;

    // 2 when a root was stored in `root`; otherwise 1 and `root` untouched.
    // The widened range and tolerances remain in the object.
    int FindRoot(SCReal& root);

    const SCRealRange& Range() const { return m_range; }
    SCReal XTolerance() const { return m_xTolerance; }
    SCReal YTolerance() const { return m_yTolerance; }

protected:
    // Cuts the range to the admitted half-line, keeping at least half its
    // width on the admitted side.
    void ClipToDomain();

    SCFunction* m_function;
    SCReal m_xTolerance;
    SCReal m_yTolerance;
    SCRealRange m_range;
    int m_attempts;
    SCReal m_growthFactor;
    int m_domainKind;
};

class UnknownDomainBisectionRootFinder : public UnknownDomainRootFinder
{
public:
    UnknownDomainBisectionRootFinder(SCFunction* function, SCReal lo, SCReal hi, SCReal xTolerance,
                                     SCReal yTolerance, int attempts, SCReal growthFactor, int domainKind);

    int SearchInterval(SCReal lo, SCReal hi, SCReal xTolerance, SCReal yTolerance, SCReal& root) override;

private:
    BisectionRootFinder m_finder;
};
