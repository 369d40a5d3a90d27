// The algebra cases of corvane_bench timed with GiNaC, for comparison on the
// same machine. Case names and arguments follow bench/core/algebra so that the two
// reports line up; this program does not link Corvane itself.
//
//   BM_ExpandPowerOfSum/n            expand (x+y+z+1)^n, n = 10, 20
//   BM_ReevaluateExpansionSubsEvalf  the 1771-term expansion of (x+y+z+1)^20
//                                    evaluated after x changes (subs + evalf),
//                                    x on the same path as ours, y = 0.2, z = 0.1
//   BM_DerivativeOfFigureFormula/f/m d/dtheta of figure formula f (0 distance,
//                                    1 area, 2 angle, 3 tangent, 4 circle gap);
//                                    m = 0 diff alone (GiNaC evaluates as it
//                                    builds), 1 diff then expand(), 2 diff then
//                                    normal()

#include <benchmark/benchmark.h>
#include <ginac/ginac.h>

#include <iomanip>
#include <sstream>
#include <string>

namespace {

using GiNaC::ex;

void BM_ExpandPowerOfSum(benchmark::State& state)
{
    const GiNaC::realsymbol x("x"), y("y"), z("z");
    const int n = static_cast<int>(state.range(0));
    ex expanded;
    for (auto _ : state) {
        // Built afresh each pass: GiNaC marks an expanded result and would
        // return it at once the second time.
        const ex power = GiNaC::pow(x + y + z + 1, n);
        expanded = power.expand();
        benchmark::DoNotOptimize(expanded);
    }
    const ex value = expanded.subs(GiNaC::lst{x == 1, y == 2, z == 3}).evalf();
    std::ostringstream label;
    label << expanded.nops() << " terms, value " << std::setprecision(10)
          << GiNaC::ex_to<GiNaC::numeric>(value).to_double();
    state.SetLabel(label.str());
}
BENCHMARK(BM_ExpandPowerOfSum)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

// x moves along the same short path as in bench/core/algebra.
double NextValue(double v)
{
    return v < 0.9 ? v + 0.001 : 0.1;
}

void BM_ReevaluateExpansionSubsEvalf(benchmark::State& state)
{
    const GiNaC::realsymbol x("x"), y("y"), z("z");
    const ex expanded = GiNaC::pow(x + y + z + 1, 20).expand();
    GiNaC::exmap values{{y, GiNaC::numeric(0.2)}, {z, GiNaC::numeric(0.1)}};
    double v = 0.1;
    ex value;
    for (auto _ : state) {
        v = NextValue(v);
        values[x] = GiNaC::numeric(v);
        value = expanded.subs(values, GiNaC::subs_options::no_pattern).evalf();
        benchmark::DoNotOptimize(value);
    }
    state.SetLabel(std::to_string(expanded.nops()) + " terms");
}
BENCHMARK(BM_ReevaluateExpansionSubsEvalf)->Unit(benchmark::kMicrosecond);

// A triangle ABC with A at the origin, B = (c, 0), |AC| = b and the angle at
// A theta; a circle of radius r about C. The construction's intermediate
// quantities u1 = b cos(theta), u2 = b sin(theta) enter as expressions.
struct Figure
{
    GiNaC::realsymbol b{"b"}, c{"c"}, theta{"theta"}, r{"r"};
    ex u1 = b * GiNaC::cos(theta);
    ex u2 = b * GiNaC::sin(theta);

    ex SideA() const { return GiNaC::sqrt(GiNaC::pow(u1 - c, 2) + GiNaC::pow(u2, 2)); }
};

enum Formula { kDistance, kArea, kAngle, kTangentLength, kCircleGap, kFormulaCount };

ex FigureFormula(const Figure& f, int which)
{
    switch (which) {
    case kDistance:
        return GiNaC::sqrt(GiNaC::pow(f.b * GiNaC::cos(f.theta) - f.c, 2) +
                           GiNaC::pow(f.b * GiNaC::sin(f.theta), 2));
    case kArea:
        return GiNaC::abs(f.c * f.u2 - 0 * f.u1) / 2;
    case kAngle:
        return GiNaC::atan(f.u2 / f.u1);
    case kTangentLength:
        return GiNaC::sqrt(GiNaC::pow(f.SideA(), 2) - GiNaC::pow(f.r, 2));
    case kCircleGap:
        return GiNaC::abs(f.SideA() - f.r - 1);
    default:
        return 0;
    }
}

const char* const kFormulaNames[kFormulaCount] = {"distance", "area", "angle", "tangent", "circle gap"};
const char* const kModeNames[] = {" diff", " diff+expand", " diff+normal"};

void BM_DerivativeOfFigureFormula(benchmark::State& state)
{
    const int which = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    const Figure figure;
    ex result;
    for (auto _ : state) {
        // A fresh input each pass, so that no flag or cached hash of an
        // earlier pass carries over.
        state.PauseTiming();
        const ex input = FigureFormula(figure, which);
        state.ResumeTiming();
        result = input.diff(figure.theta);
        if (mode == 1)
            result = result.expand();
        else if (mode == 2)
            result = result.normal();
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(std::string(kFormulaNames[which]) + kModeNames[mode]);
}
BENCHMARK(BM_DerivativeOfFigureFormula)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kFormulaCount - 1, 1), {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
