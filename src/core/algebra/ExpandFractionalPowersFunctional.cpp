/*
 * Rewrites a fractional power of a sum as a root times an expanded whole power. IsSplitPower is
 * the one test shared by the rewriting visitor and by WouldRewrite, so the query and the rewrite
 * agree on which nodes qualify.
 */
#include "algebra/ExpandFractionalPowersFunctional.h"

#include <cstdint>

#include "expr/core/RValue.h"
#include "expr/numbers/RVRational.h"

namespace {

// Whether the node is a power of a sum with a small fraction p/q above 1 as
// its exponent; p and q are set when it is.
bool IsSplitPower(const RValue& node, std::int16_t& p, std::int16_t& q)
{
    if (node.Kind() != RValue::kPower || node.FirstOperandNode()->Kind() != RValue::kSum)
        return false;
    const SymScalar r = node.GetSecondOperand();
    if (r.GetNode()->Kind() != RValue::kRational)
        return false;
    return static_cast<const RVRational*>(r.GetNode())->GetSmallFraction(&p, &q) && q < p;
}

class SplitPowerSearch : public OrSymScalarFunctional
{
public:
    bool Test(const RValue& node) override
    {
        std::int16_t p = 0;
        std::int16_t q = 0;
        return IsSplitPower(node, p, q);
    }
};

} // namespace

bool ExpandFractionalPowersFunctional::WouldRewrite(const SymScalar& e)
{
    // The walk takes a changeable handle, so it gets a local one; the search itself only reads
    // nodes.
    SymScalar root(e);
    SplitPowerSearch search;
    search.Apply(root);
    return search.Found();
}

void ExpandFractionalPowersFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    std::int16_t p = 0;
    std::int16_t q = 0;
    if (!IsSplitPower(*node, p, q))
        return;
    const SymScalar s = node->GetFirstOperand();
    // For (x + 1)^(5/2) this gives whole = 2 and rest = 1: the square is expanded and then
    // multiplied by (x + 1)^(1/2).
    const std::int16_t whole = static_cast<std::int16_t>(p / q);
    const std::int16_t rest = static_cast<std::int16_t>(p % q);
    const SymScalar wholePower = Pow(s, SymScalar(whole));
    const SymScalar expansion = wholePower.GetNode()->ExpandNode();
    SymScalar root = s;
    // Gives the root operator nodes of its own, apart from those the whole power uses.
    root.Rebuild();
    const SymScalar fractional = Pow(root, SymScalar(new RVRational(rest, q)));
    handle = fractional.GetNode()->MultiplyBy(expansion);
}
