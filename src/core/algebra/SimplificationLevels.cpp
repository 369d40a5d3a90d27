/*
 * Runs fixed sequences of rewriting passes, chosen by a level number. SimplifyAtLevel filters the
 * level and asks the calling thread's cache, which calls back into SimplifyAtLevelAnew when it has
 * no kept result. Level -1 chains levels 1, 3 and 4, each working on the previous one's result.
 * CoreSimplify and QuickThenTrigSimplify are stages shared by several levels and by the partial
 * simplification, which has its own level table and does not go through the cache. The order of
 * passes matters, since each sees only what the earlier ones left.
 */
#include "algebra/SimplificationLevels.h"

#include "algebra/CombineAbsoluteValuesFunctional.h"
#include "algebra/CombineNegativeRootsFunctional.h"
#include "algebra/IntermediateVariableFunctionals.h"
#include "algebra/OperationMorphers.h"
#include "algebra/RemoveEitherOrFunctional.h"
#include "algebra/SimplificationCache.h"
#include "algebra/SimplificationMorphers.h"
#include "algebra/SimplifyWithAssumptions.h"
#include "expr/core/RValue.h"

namespace {

// Applies a strategy at every node, operands first, entering each
// definition of an intermediate variable once (a shared definition is
// rewritten in place for all its users the first time).
class ApplyMorpherOnceIntoEachIVFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    // The morpher is held by pointer and not owned, so it must outlive the walk.
    explicit ApplyMorpherOnceIntoEachIVFunctional(ExpressionMorpher& morpher) : m_morpher(&morpher) {}
    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override { handle = m_morpher->Morph(handle); }

private:
    ExpressionMorpher* m_morpher;
};

// The morpher at every node of a tree of our own, definitions of
// intermediate variables included.
void ApplyEverywhere(SymScalar& y, ExpressionMorpher& morpher)
{
    // Comes before the walk because Visit assigns to handles inside the tree, and y may be a plain
    // copy of a caller's expression.
    y.Rebuild();
    ApplyMorpherOnceIntoEachIVFunctional apply(morpher);
    apply.Apply(y);
}

bool HasAbsoluteValueOrSign(const SymScalar& y)
{
    return y.ContainsType(RValue::kFabs) || y.ContainsType(RValue::kSignum);
}

SymScalar Level0(const SymScalar& input)
{
    SubstituteSimpleIVFunctional simple(1);
    SymScalar y = ApplyStep(input, simple);
    y = SubstituteIdenticalIVs(y);
    QuickSimplifyMorpher quick;
    SimplifyIVFunctional definitions(quick);
    // One quick morpher serves twice: first through the definitions, then on the expression as a
    // whole.
    definitions.Apply(y);
    y = quick.Morph(y);
    PerformSolveMorpher solve;
    ApplyEverywhere(y, solve);
    EvaluateSumsMorpher sums;
    ApplyEverywhere(y, sums);
    return y;
}

SymScalar Level1(const SymScalar& input)
{
    SymScalar y = RebuiltCopy(input);
    EvaluateIVFunctional evaluate;
    evaluate.Apply(y);
    QuickSimplifyMorpher quick;
    SimplifyAndSubstituteIVFunctional substitute(quick);
    substitute.Apply(y);
    y = SimplifiedCopyOf(y);
    // The second pass starts from the first one's result, not from the input.
    y = SimplifiedCopyOf(y);
    return QuickThenTrigSimplify(y);
}

SymScalar Level3(const SymScalar& input, bool assumptions)
{
    SymScalar y = CoreSimplify(input);
    DoIntegralMorpher integrals;
    ApplyEverywhere(y, integrals);
    ExpCombineMorpher().TrySimplify(y);
    // The assumptions flag affects only this step of the level.
    PerformImplicitizationMorpher implicitize(assumptions);
    ApplyEverywhere(y, implicitize);
    SimplifyEquationMorpher equations;
    ApplyEverywhere(y, equations);
    return y;
}

SymScalar Level4(const SymScalar& input, bool assumptions)
{
    SymScalar y(input);
    // Trees at or above the node limit skip the costly stage here, yet still enter the assumption
    // rounds below.
    if (y.NodeCount() < kLevel4NodeLimit) {
        y = CoreSimplify(y);
        TrigSimplifyMorpher().TrySimplify(y);
    }
    if (!assumptions)
        return y;
    // An arc tangent or piecewise node earns one round even without an absolute value or sign. The
    // flag is cleared inside the loop, so further rounds need one of those two in the result.
    bool force = y.ContainsType(RValue::kATan) || y.ContainsType(RValue::kPiecewise);
    for (int round = 0; round < kMaxAssumptionRounds && (force || HasAbsoluteValueOrSign(y)); ++round) {
        force = false;
        bool found = false;
        y = SimplifiedCopyOf(SimplifyWithAssumptions(y, found));
        y = QuickThenTrigSimplify(y);
        RationalSimplifyMorpher().TrySimplify(y);
        // A tree still too large skips the core stage for this round only; a later round may
        // shrink it below the limit.
        if (y.NodeCount() >= kLevel4NodeLimit)
            continue;
        y = CoreSimplify(y);
        TrigSimplifyMorpher().TrySimplify(y);
        RationalSimplifyMorpher().TrySimplify(y);
    }
    return y;
}

} // namespace

SymScalar QuickThenTrigSimplify(const SymScalar& x)
{
    SymScalar y(x);
    // Takes sine and hyperbolic cosine, where CoreSimplify gives the same morpher cosine and
    // hyperbolic sine. The two stages are therefore not interchangeable.
    ExpandAndSinSquaredRemovalMorpher(RValue::kSin, RValue::kCosh).SimplifyRecursively(y);
    TrigSimplifyMorpher().TrySimplify(y);
    return y;
}

SymScalar CoreSimplify(const SymScalar& x)
{
    CombineAbsoluteValuesFunctional absoluteValues;
    SymScalar y = ApplyStep(x, absoluteValues);
    RecursiveRationalSimplifyMorpher().TrySimplify(y);
    CombineAbsoluteValuesFunctional absoluteValuesAgain;
    // Repeated because the recursive rational pass has rewritten the tree since the first time.
    y = ApplyStep(y, absoluteValuesAgain);
    RationalSimplifyMorpher().TrySimplify(y);
    RemoveEitherOrFunctional eitherOr;
    y = ApplyStep(y, eitherOr, false);
    RemoveIfZeroFunctional ifZero;
    y = ApplyStep(y, ifZero, false);
    FactorLiteMorpher().TrySimplify(y);
    ExpandAndSinSquaredRemovalMorpher(RValue::kCos, RValue::kSinh).SimplifyRecursively(y);
    CombineNegativeRootsFunctional negativeRoots;
    y = ApplyStep(y, negativeRoots);
    const SymScalar planeX(std::wstring(L"X"), SCReal(0));
    const SymScalar planeY(std::wstring(L"Y"), SCReal(0));
    return BivariatePolynomialMorpher(planeX, planeY).Morph(y);
}

namespace {

SymScalar SimplifyAtLevelAnew(const SymScalar& input, bool assumptions, int level)
{
    switch (level) {
    case 0:
        return Level0(input);
    case 1:
        return Level1(input);
    case 3:
        return Level3(input, assumptions);
    case 4:
        return Level4(input, assumptions);
    case -1: {
        // The stages are called directly, so only the final result of the chain can enter the
        // cache, not the intermediate ones.
        SymScalar y = Level1(input);
        y = Level3(y, assumptions);
        return Level4(y, assumptions);
    }
    default:
        return input;
    }
}

} // namespace

SymScalar SimplifyAtLevel(const SymScalar& input, bool assumptions, int level)
{
    // Turning other levels away here keeps the cache from storing entries that merely repeat their
    // input.
    if (level != 0 && level != 1 && level != 3 && level != 4 && level != -1)
        return input;
    // The variant tells the levels and the assumptions flag apart.
    const int variant = (level + 1) * 2 + (assumptions ? 1 : 0);
    // Variants run from 0 (level -1 without assumptions) to 11 (level 4 with them), with no two
    // combinations sharing a number.
    return ThreadSimplificationCache().Simplify(input, variant, [assumptions, level](const SymScalar& x) {
        return SimplifyAtLevelAnew(x, assumptions, level);
    });
}

SymScalar SimplifyAllLevels(const SymScalar& input, bool assumptions)
{
    return SimplifyAtLevel(input, assumptions, -1);
}

// The result also depends on the two threshold members, which the cache's variant number does not
// carry. Levels other than 1, 3 and -1 return x unchanged.
SymScalar PartialSubstituteAndSimplifyMorpher::PartialSimplifyAtLevel(const SymScalar& x, int level)
{
    switch (level) {
    case 1: {
        SymScalar y(x);
        PerformImplicitizationMorpher implicitize(m_assumptions);
        ApplyEverywhere(y, implicitize);
        EvaluateIVFunctional evaluate;
        evaluate.Apply(y);
        y = SubstituteIdenticalIVs(y);
        QuickSimplifyMorpher quick;
        SimplifyIVFunctional definitions(quick);
        definitions.Apply(y);
        y = quick.Morph(y);
        y.Rebuild();
        SubstituteIntermediateVariablesByUse(y, quick, m_sizeThreshold, m_productThreshold);
        y = SubstituteIntoMorpher(quick, m_sizeThreshold).Morph(y);
        FullSimplifyMorpher full;
        SimplifyIVFunctional fullDefinitions(full);
        fullDefinitions.Apply(y);
        y = SimplifiedCopyOf(y);
        return QuickThenTrigSimplify(y);
    }
    case 3: {
        SymScalar y = CoreSimplify(x);
        if (m_assumptions) {
            bool found = false;
            y = SimplifyWithAssumptions(y, found);
            // Unlike level 4 above, this makes a single attempt and cleans up only if the
            // assumptions pass reported a find.
            if (found)
                y = QuickThenTrigSimplify(y);
        }
        return y;
    }
    case -1:
        return PartialSimplifyAtLevel(PartialSimplifyAtLevel(x, 1), 3);
    default:
        return x;
    }
}
