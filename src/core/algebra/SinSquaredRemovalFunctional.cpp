/*
 * Rewrites integer powers of one function through the identity that links its square to its
 * partner. RewrittenExponent alone decides which nodes qualify; Visit and the search behind
 * WouldRewrite both ask it, so the forecast and the rewriting follow one rule.
 */
#include "algebra/SinSquaredRemovalFunctional.h"

#include "expr/core/RValue.h"
#include "expr/numbers/RVInteger.h"

namespace {

// The square of f = fn(x) written in the other function of the pair.
SymScalar SquareReplacement(int kind, const SymScalar& x)
{
    switch (kind) {
    case RValue::kSin:
        return SymScalar(1) - Pow(Cos(x), SymScalar(2));
    case RValue::kCos:
        return SymScalar(1) - Pow(Sin(x), SymScalar(2));
    case RValue::kSinh:
        return SymScalar(-1) + Pow(Cosh(x), SymScalar(2));
    default:
        return SymScalar(1) + Pow(Sinh(x), SymScalar(2));
    }
}

// The exponent of a power of a function of the kind that the walk rewrites,
// or 0 when the node is left alone.
int RewrittenExponent(const RValue& node, int kind)
{
    if (node.Kind() != RValue::kPower)
        return 0;
    const RValue* f = node.FirstOperandNode();
    const SymScalar exponent = node.GetSecondOperand();
    const RValue* e = exponent.GetNode();
    // The size test must come before ToShort, which reads the exponent as a 16-bit value.
    if (f->Kind() != kind || e->Kind() != RValue::kInteger || !e->IsSmallInteger())
        return 0;
    const int value = static_cast<const RVInteger*>(e)->GetValue().ToShort();
    // Exponents -1, 0 and 1 contain no square to replace, so 0 can stand for "leave alone".
    return value <= -2 || value >= 2 ? value : 0;
}

class RewriteSearch : public PolyOrSymScalarFunctional
{
public:
    explicit RewriteSearch(int kind) : m_kind(kind) {}
    bool Test(const RValue& node) override { return RewrittenExponent(node, m_kind) != 0; }

private:
    int m_kind;
};

} // namespace

bool SinSquaredRemovalFunctional::WouldRewrite(const SymScalar& e) const
{
    SymScalar root(e);
    RewriteSearch search(m_kind);
    search.Apply(root);
    return search.Found();
}

void SinSquaredRemovalFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    const int value = RewrittenExponent(*node, m_kind);
    if (value == 0)
        return;
    const SymScalar f = node->GetFirstOperand();
    const int n = value < 0 ? -value : value;
    // sin(x)^5 has n = 5: n / 2 = 2 gives (1 - cos(x)^2)^2, and the odd remainder multiplies by
    // sin(x). For sin(x)^-3 the product (1 - cos(x)^2) * sin(x) is built first and inverted last.
    SymScalar p = SquareReplacement(m_kind, f.GetNode()->GetFirstOperand());
    if (n / 2 > 1)
        p = Pow(p, SymScalar(n / 2));
    if (n % 2 == 1)
        p = p * f;
    if (value < 0)
        p = Pow(p, SymScalar(-1));
    handle = p.GetNode()->SimplifiedCopy();
}
