#include "algebra/SimplificationMorphers.h"

#include <cmath>

#include "algebra/BivariatePolynomial.h"
#include "algebra/ContainsFunctional.h"
#include "algebra/CountTrigsFunctional.h"
#include "algebra/ExpandFractionalPowersFunctional.h"
#include "algebra/ExpandFunctional.h"
#include "algebra/RationalSimplifyFunctional.h"
#include "algebra/SinSquaredRemovalFunctional.h"
#include "algebra/TrigCombinationBound.h"
#include "expr/core/RValue.h"
#include "expr/logic/EqualRValue.h"

SymScalar RationalSimplifyMorpher::Morph(const SymScalar& e)
{
    return e.RationalSimplify();
}

SymScalar RecursiveRationalSimplifyMorpher::Morph(const SymScalar& e)
{
    RationalSimplifyFunctional step;
    return ApplyStep(e, step);
}

SymScalar FactorLiteMorpher::Morph(const SymScalar& e)
{
    FactorLiteFunctional step;
    return ApplyStep(e, step);
}

SymScalar ExpCombineMorpher::Morph(const SymScalar& e)
{
    RecursiveExpCombineFunctional step;
    return ApplyStep(e, step);
}

bool ExpCombineMorpher::IsApplicable(const SymScalar& e)
{
    return e.ContainsType(RValue::kExp);
}

SymScalar SinSquaredRemovalMorpher::Morph(const SymScalar& e)
{
    SinSquaredRemovalFunctional step(m_kind);
    return ApplyStep(e, step);
}

bool SinSquaredRemovalMorpher::IsApplicable(const SymScalar& e)
{
    return e.ContainsType(m_kind);
}

namespace {

// Below this size a tree is combined or multiplied out about as fast as its
// result can be bounded: the bounds are only counted from here on.
constexpr int kSmallestBoundedTree = 40;

// The form whose products of sines and cosines are then combined.
SymScalar ExpandedForCombination(const SymScalar& e)
{
    SymScalar y = RebuiltCopy(e);
    y = y.TrigExpand();
    y.Rebuild();
    y = y.Expand();
    return RationalSimplifyMorpher().Morph(y);
}

SymScalar Combined(const SymScalar& y)
{
    RecursiveTrigCombineFunctional combine;
    return ApplyStep(y, combine);
}

} // namespace

SymScalar TrigSimplifyMorpher::Morph(const SymScalar& e)
{
    return Combined(ExpandedForCombination(e));
}

bool TrigSimplifyMorpher::MorphBelow(const SymScalar& e, int bound, SymScalar& result)
{
    const SymScalar y = ExpandedForCombination(e);
    // Combining a long sum of products multiplies it out term by term; where
    // the combined form is sure to be no smaller, it is not built.
    if (bound >= kSmallestBoundedTree && TrigCombinationBound::LowerBound(y) >= bound)
        return false;
    result = Combined(y);
    return true;
}

bool TrigSimplifyMorpher::IsApplicable(const SymScalar& e)
{
    SymScalar root(e);
    RecursiveCountTrigsFunctional count;
    count.Apply(root);
    return count.Count() > 0;
}

namespace {

// A step that would rewrite nothing on a tree in its simplified form gives
// back a rebuilt copy of it: such a tree is kept as it is instead.
bool KeepsSimplifiedTree(const SymScalar& y, bool wouldRewrite)
{
    return !wouldRewrite && y.GetNode() != nullptr && y.GetNode()->AnswersItselfSimplified();
}

} // namespace

SymScalar ExpandAndSinSquaredRemovalMorpher::Morph(const SymScalar& e)
{
    SymScalar y = SimplifiedCopyOf(e);
    // A number holds nothing to expand or remove: each step below would
    // answer the very node it is given.
    if (y.GetNode() != nullptr && y.GetNode()->IsNumeric())
        return y;
    const bool hasA = y.ContainsType(m_kindA);
    const bool hasB = y.ContainsType(m_kindB);
    if (hasA || hasB) {
        ExpandNumDenFunctional expandNumDen;
        y = ApplyStep(y, expandNumDen);
        if (hasA && !KeepsSimplifiedTree(y, SinSquaredRemovalFunctional(m_kindA).WouldRewrite(y)))
            y = SinSquaredRemovalMorpher(m_kindA).Morph(y);
        if (hasB && !KeepsSimplifiedTree(y, SinSquaredRemovalFunctional(m_kindB).WouldRewrite(y)))
            y = SinSquaredRemovalMorpher(m_kindB).Morph(y);
        y = SimplifiedCopyOf(y);
    }
    if (!KeepsSimplifiedTree(y, ExpandFractionalPowersFunctional::WouldRewrite(y))) {
        ExpandFractionalPowersFunctional fractionalPowers;
        y = ApplyStep(y, fractionalPowers);
    }
    y.Rebuild();
    return y.Expand();
}

bool ExpandAndSinSquaredRemovalMorpher::MorphBelow(const SymScalar& e, int bound, SymScalar& result)
{
    // A long sum of squares multiplies out into many more terms: where the
    // rewritten expansion is sure to be no smaller, it is not built.
    if (bound >= kSmallestBoundedTree && TrigCombinationBound::ExpansionReaches(e, m_kindA, bound))
        return false;
    result = Morph(e);
    return true;
}

SymScalar QuickSimplifyMorpher::Morph(const SymScalar& e)
{
    SymScalar y(e);
    ExpandAndSinSquaredRemovalMorpher(RValue::kSin, RValue::kCosh).SimplifyRecursively(y);
    return y;
}

SymScalar FullSimplifyMorpher::Morph(const SymScalar& e)
{
    SymScalar y(e);
    ExpandAndSinSquaredRemovalMorpher(RValue::kSin, RValue::kCosh).TrySimplify(y);
    TrigSimplifyMorpher().TrySimplify(y);
    RationalSimplifyMorpher().TrySimplify(y);
    RecursiveRationalSimplifyMorpher().TrySimplify(y);
    FactorLiteMorpher().TrySimplify(y);
    SinSquaredRemovalMorpher(RValue::kSin).SimplifyRecursively(y);
    return y;
}

SymScalar BivariatePolynomialMorpher::Morph(const SymScalar& p)
{
    if (!p.Contains(m_x) || !p.Contains(m_y))
        return p;
    const RValue* node = p.GetNode();
    if (node->Kind() != RValue::kEqual)
        return BivariatePolynomial(p, m_x, m_y).ToExpression();
    if (!node->GetSecondOperand().IsZero())
        return p;
    const auto* equation = static_cast<const EqualRValue*>(node);
    const SymScalar lhs = BivariatePolynomial(node->GetFirstOperand(), m_x, m_y).ToExpression();
    return SymScalar(new EqualRValue(lhs, SymScalar(0), equation->GetFlag()));
}

bool SimplifyExpressionComparison::Equal(const SymScalar& a, const SymScalar& b)
{
    SymScalar d = SimplifiedCopyOf(a - b);
    if (d.GetNode()->Kind() == RValue::kReal)
        return std::abs(d.GetNode()->NumericValue().x) < 1e-6;
    d.Rebuild();
    d = FullSimplifyMorpher().Morph(d);
    return d.IsZero();
}
