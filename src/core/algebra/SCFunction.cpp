#include "algebra/SCFunction.h"

#include "algebra/BisectionSearch.h"

namespace {
// Slack on the end of a sampled range, so that rounding of the running
// argument does not drop the last sample.
constexpr double kSampleEndSlack = 1e-8;
// A step below this is taken as "choose one for me".
constexpr double kMinimumSampleStep = 1e-8;
// Default sampling of SampledRange: 40 steps across the range.
constexpr double kDefaultSampleFraction = 0.025;
// Interior samples tried when both ends of a range are undefined.
constexpr int kDefinedSampleCount = 50;
} // namespace

SCReal SCFunction::AdjustArgument(SCReal a, SCReal) const
{
    return a;
}

SCReal SCFunction::Evaluate(SCReal x)
{
    return x;
}

SCRealRange SCFunction::SampledRange(const SCRealRange& range, SCReal h)
{
    const SCReal a = range.min;
    const SCReal b = range.max;
    if (Fabs(h) < SCReal(kMinimumSampleStep))
        h = (b - a) * SCReal(kDefaultSampleFraction);
    SCRealRange result(0, 0);
    // A step that does not move forward would never reach the end.
    if (!h.IsFinite() || !(h.x > 0) || !a.IsFinite() || !b.IsFinite())
        return result;
    bool found = false;
    for (SCReal x = a; x <= b + SCReal(kSampleEndSlack); x = x + h) {
        const SCReal y = Evaluate(x);
        if (!y.IsFinite())
            continue;
        if (!found) {
            result = SCRealRange(y, y);
            found = true;
        } else {
            if (y < result.min)
                result.min = y;
            if (result.max < y)
                result.max = y;
        }
    }
    return result;
}

SCReal SCFunction::FirstDefinedSample(SCReal lo, SCReal hi, int n, int& status)
{
    const SCReal h = (hi - lo) * SCReal(n + 1).Reciprocal();
    SCReal x = lo;
    for (int i = 0; i < n; ++i) {
        x = x + h;
        if (!Evaluate(x).IsIndeterminate()) {
            status = 2;
            return x;
        }
    }
    status = 1;
    return x;
}

SCRealRange SCFunction::DefinedRange(SCReal lo, SCReal hi, SCReal tolerance)
{
    const SCReal flo = Evaluate(lo);
    const SCReal fhi = Evaluate(hi);
    const bool loUndefined = flo.IsIndeterminate();
    const bool hiUndefined = fhi.IsIndeterminate();
    if (loUndefined && hiUndefined) {
        int status = 1;
        const SCReal m = FirstDefinedSample(lo, hi, kDefinedSampleCount, status);
        if (status != 2)
            return SCRealRange(lo, hi);
        return SCRealRange(DefinedRange(lo, m, tolerance).min, DefinedRange(m, hi, tolerance).max);
    }
    if (!loUndefined && !hiUndefined)
        return SCRealRange(lo, hi);

    DomainBoundaryEvaluator evaluator(tolerance);
    BisectionSearch search(lo, hi, flo, fhi, this, &evaluator);
    search.Run();
    // The bracket keeps one defined and one undefined end; answer a defined
    // sample as the new end.
    const bool midDefined = !search.fm.IsIndeterminate();
    if (loUndefined)
        return SCRealRange(midDefined ? search.xm : search.x1, hi);
    return SCRealRange(lo, midDefined ? search.xm : search.x0);
}
