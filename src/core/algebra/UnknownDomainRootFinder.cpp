/*
 * Repeats an interval search over a growing range until a root is found or the attempts run out.
 * FindRoot clips the range, hands it to the subclass's SearchInterval and, on failure, widens
 * range and tolerances for the next round. These changes stay in the object, so a second call goes
 * on from the widened state, not from the constructor's values.
 */
#include "algebra/UnknownDomainRootFinder.h"

UnknownDomainRootFinder::UnknownDomainRootFinder(SCFunction* function, SCReal lo, SCReal hi,
                                                 SCReal xTolerance, SCReal yTolerance, int attempts,
                                                 SCReal growthFactor, int domainKind)
    : m_function(function), m_xTolerance(xTolerance), m_yTolerance(yTolerance), m_range(lo, hi),
      m_attempts(attempts), m_growthFactor(growthFactor), m_domainKind(domainKind)
{
}

int UnknownDomainRootFinder::FindRoot(SCReal& root)
{
    // This domain is bounded, so it is searched once as a whole; the given range, attempt count
    // and growth factor play no part.
    if (m_domainKind == kZeroToPi) {
        m_range = SCRealRange(0, SCReal::kPi);
        return SearchInterval(m_range.min, m_range.max, m_xTolerance, m_yTolerance, root);
    }
    int status = 1;
    for (int attempt = 0; attempt < m_attempts; ++attempt) {
        // Clipping comes first in each round because widening about the centre can cross zero
        // again: [0, 2] with factor 2 becomes [-1, 3], which is cut to [0, 3].
        ClipToDomain();
        status = SearchInterval(m_range.min, m_range.max, m_xTolerance, m_yTolerance, root);
        if (status == 2)
            break;
        const SCReal centre = (m_range.min + m_range.max) * SCReal(0.5);
        const SCReal halfWidth = (m_range.max - m_range.min) * SCReal(0.5) * m_growthFactor;
        m_range = SCRealRange(centre - halfWidth, centre + halfWidth);
        m_xTolerance = m_xTolerance * m_growthFactor;
        m_yTolerance = m_yTolerance * m_growthFactor;
    }
    return status;
}

void UnknownDomainRootFinder::ClipToDomain()
{
    // The width is taken before either end moves. For the non-negative domain [-3, 1] has half
    // width 2, so it becomes [0, 2] and not [0, 1]; a range wholly below zero, such as [-10, -6],
    // also becomes [0, 2].
    const SCReal width = m_range.max - m_range.min;
    const SCReal half = width * SCReal(0.5);
    const SCReal zero(0);
    if (m_domainKind == kNonNegative) {
        if (m_range.min < zero) {
            m_range.min = zero;
            if (m_range.max < half)
                m_range.max = half;
        }
    } else if (m_domainKind == kNonPositive) {
        if (m_range.max > zero) {
            m_range.max = zero;
            if (m_range.min > -half)
                m_range.min = -half;
        }
    }
}

UnknownDomainBisectionRootFinder::UnknownDomainBisectionRootFinder(SCFunction* function, SCReal lo, SCReal hi,
                                                                   SCReal xTolerance, SCReal yTolerance,
                                                                   int attempts, SCReal growthFactor,
                                                                   int domainKind)
    : UnknownDomainRootFinder(function, lo, hi, xTolerance, yTolerance, attempts, growthFactor, domainKind),
      m_finder(function, lo, hi, xTolerance, yTolerance)
{
}

int UnknownDomainBisectionRootFinder::SearchInterval(SCReal lo, SCReal hi, SCReal xTolerance,
                                                     SCReal yTolerance, SCReal& root)
{
    // The finder keeps its own range and tolerances, so both must be replaced before each search.
    m_finder.SetRange(SCRealRange(lo, hi));
    m_finder.SetTolerances(xTolerance, yTolerance);
    return m_finder.FindRootInRange(root);
}
