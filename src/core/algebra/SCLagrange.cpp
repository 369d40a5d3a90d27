/*
 * Evaluates an interpolating polynomial without forming its coefficients. Evaluate starts from the
 * ordinate nearest x and adds one correction per tableau column, each column raising the degree by
 * one; the last correction doubles as the error estimate.
 */
#include "algebra/SCLagrange.h"

SCInterpolatingFunction::SCInterpolatingFunction(const SCReal* abscissae, const SCReal* ordinates, int count)
    : m_abscissae(abscissae, abscissae + count), m_ordinates(ordinates, ordinates + count)
{
}

SCLagrange::SCLagrange(const SCReal* abscissae, const SCReal* ordinates, int count)
    : SCInterpolatingFunction(abscissae, ordinates, count)
{
}

std::unique_ptr<SCFunction> SCLagrange::Clone() const
{
    return std::make_unique<SCLagrange>(m_abscissae.data(), m_ordinates.data(), Count());
}

int SCLagrange::NearestSample(SCReal x) const
{
    int nearest = 0;
    SCReal distance = Fabs(x - m_abscissae[0]);
    for (int i = 1; i < Count(); ++i) {
        const SCReal di = Fabs(x - m_abscissae[i]);
        if (di < distance) {
            nearest = i;
            distance = di;
        }
    }
    return nearest;
}

void SCLagrange::InitTableau(std::vector<SCReal>& c, std::vector<SCReal>& d, int count) const
{
    c.assign(m_ordinates.begin(), m_ordinates.begin() + count);
    d = c;
}

// Works in place, so i must rise within a column: c[i + 1] still has to hold the previous column's
// value when entry i is overwritten.
void SCLagrange::NevilleStep(std::vector<SCReal>& c, std::vector<SCReal>& d, SCReal x, int i, int m) const
{
    const SCReal ho = m_abscissae[i] - x;
    const SCReal hp = m_abscissae[i + m] - x;
    const SCReal w = c[i + 1] - d[i];
    const SCReal den = w * (ho - hp).Reciprocal();
    d[i] = hp * den;
    c[i] = ho * den;
}

SCReal SCLagrange::Evaluate(SCReal x)
{
    const int n = Count();
    // Must precede NearestSample, which reads the first abscissa unconditionally.
    if (n == 0)
        return SCReal(SCReal::kIndeterminate);
    int ns = NearestSample(x);
    std::vector<SCReal> c, d;
    InitTableau(c, d, n);
    SCReal y = m_ordinates[ns];
    for (int m = 1; m < n; ++m) {
        for (int i = 0; i < n - m; ++i)
            NevilleStep(c, d, x, i, m);
        // Walk the tableau towards the nearest sample's diagonal.
        SCReal dy;
        // With n = 3 and ns = 1, column 1 takes d[0] and moves ns to 0, then column 2 takes c[0].
        // At ns = 0 this test always holds, so d[-1] is never read.
        if (2 * ns < n - m) {
            dy = c[ns];
        } else {
            dy = d[ns - 1];
            --ns;
        }
        y = y + dy;
        m_errorEstimate = dy;
    }
    return y;
}
