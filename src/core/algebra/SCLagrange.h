#pragma once
// Interpolating polynomials through sample points. SCLagrange evaluates the
// polynomial through all samples by Neville's algorithm; the limit
// extrapolation of SCFunctionLimit uses it at 0.

#include <vector>

#include "algebra/SCFunction.h"

// Owns copies of its samples. Leaves Evaluate (the identity) and Clone to the
// concrete interpolation.
class SCInterpolatingFunction : public SCFunction
{
public:
    SCInterpolatingFunction(const SCReal* abscissae, const SCReal* ordinates, int count);

    int Count() const { return static_cast<int>(m_abscissae.size()); }

protected:
    std::vector<SCReal> m_abscissae;
    std::vector<SCReal> m_ordinates;
};

class SCLagrange : public SCInterpolatingFunction
{
public:
    SCLagrange(const SCReal* abscissae, const SCReal* ordinates, int count);

    // The interpolating polynomial at x; leaves the size of the last
    // correction in ErrorEstimate (unchanged with a single sample).
    // Coinciding abscissae give infinite or indeterminate values.
    SCReal Evaluate(SCReal x) override;
    std::unique_ptr<SCFunction> Clone() const override;

    // The index whose abscissa is nearest to x; the first on ties.
    int NearestSample(SCReal x) const;
    SCReal ErrorEstimate() const { return m_errorEstimate; }

protected:
    void InitTableau(std::vector<SCReal>& c, std::vector<SCReal>& d, int count) const;
    void NevilleStep(std::vector<SCReal>& c, std::vector<SCReal>& d, SCReal x, int i, int m) const;

private:
    SCReal m_errorEstimate;
};
