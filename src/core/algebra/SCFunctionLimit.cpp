/*
 * Finds a limit numerically. Evaluate first tries the point itself and samples around it only when
 * that value is not finite; both sides must then settle. OneSided closes in by halving its
 * distance and stops at the first sample that is not finite, or as soon as either of its settling
 * tests passes.
 */
#include "algebra/SCFunctionLimit.h"

#include <algorithm>

#include "algebra/SCFunction.h"
#include "algebra/SCLagrange.h"

namespace {
// First sampling distance from the point, halved at each of the later samples.
constexpr double kFirstStep = 0.0001;
// Ten halvings bring the last sample to 0.0001 / 1024, about 1e-7 from the point.
constexpr int kHalvings = 10;
// Samples the extrapolating polynomial runs through, at most.
constexpr int kMaxExtrapolationOrder = 5;
// Settling tolerance of the extrapolation and of successive samples.
constexpr double kSettleTolerance = 0.00001;
} // namespace

int SCFunctionLimit::Evaluate(SCReal& result) const
{
    const SCReal v = function->Evaluate(point);
    if (v.IsFinite()) {
        result = v;
        return 2;
    }
    SCReal left, right;
    if (OneSided(-1, left) == 2 && OneSided(1, right) == 2 && left.kind == right.kind) {
        result = left.IsInfinite() ? left : (left + right) * SCReal(0.5);
        return 2;
    }
    result = SCReal(SCReal::kIndeterminate);
    return 1;
}

int SCFunctionLimit::OneSided(int side, SCReal& result) const
{
    SCReal h[kHalvings + 1];
    SCReal f[kHalvings + 1];
    h[0] = SCReal(side * kFirstStep);
    f[0] = function->Evaluate(point + h[0]);
    if (!f[0].IsFinite()) {
        result = f[0];
        return 1;
    }
    for (int t = 1; t <= kHalvings; ++t) {
        h[t] = h[t - 1] * SCReal(0.5);
        f[t] = function->Evaluate(point + h[t]);
        if (!f[t].IsFinite()) {
            result = f[t];
            return 1;
        }
        // The polynomial runs through the newest u + 1 samples: t = 2 uses h[0] to h[2], t = 7
        // uses h[2] to h[7].
        const int u = std::min(t, kMaxExtrapolationOrder);
        SCLagrange extrapolation(h + (t - u), f + (t - u), u + 1);
        const SCReal value = extrapolation.Evaluate(SCReal(0));
        if (Fabs(extrapolation.ErrorEstimate()) < SCReal(kSettleTolerance)) {
            result = value;
            return 2;
        }
        // Successive samples may agree although the extrapolation's last correction is still too
        // large; the newest sample then stands as the limit.
        if (Fabs(f[t] - f[t - 1]) < SCReal(kSettleTolerance)) {
            result = f[t];
            return 2;
        }
    }
    result = f[kHalvings];
    return 1;
}
