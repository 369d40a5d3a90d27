/*
 * Holds one symbolic value of a kind known only at run time and does arithmetic on it. Each holder
 * owns its own clone, and an empty one reads as the scalar 0 or as empty text. The operators
 * unwrap both sides to SymScalar, compute there and wrap the result again. Operands of the wrong
 * kind raise no error: the left operand comes back unchanged, so a caller that cares must check
 * the kinds first.
 */
#include "expr/core/SymExpression.h"

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/ListRValue.h"
#include "geom/SymVector.h"

namespace {

bool BothScalars(const SymExpression& a, const SymExpression& b)
{
    return a.IsScalar() && b.IsScalar();
}

} // namespace

SymScalar SymExpressionObject::ToScalar() const
{
    return SymScalar(0);
}

SymExpression::SymExpression(const SymExpressionObject& value) : m_value(value.Clone()) {}

SymExpression::SymExpression(const SymScalar& value) : m_value(value.Clone()) {}

SymExpression::SymExpression(const SymVector& value) : m_value(value.Clone()) {}

SymExpression::SymExpression(const SymExpression& other)
    : m_value(other.m_value == nullptr ? nullptr : other.m_value->Clone())
{
}

SymExpression& SymExpression::operator=(const SymExpression& other)
{
    // The clone is made before reset releases the old value, and assigning a holder to itself does
    // nothing.
    if (this != &other && m_value.get() != other.m_value.get())
        m_value.reset(other.m_value == nullptr ? nullptr : other.m_value->Clone());
    return *this;
}

SymExpression::~SymExpression() = default;

SymScalar SymExpression::ToScalar() const
{
    return m_value == nullptr ? SymScalar(0) : m_value->ToScalar();
}

// Gives 0 both for a value that is not a scalar and for a scalar without a node.
int SymExpression::ScalarKind() const
{
    if (!IsScalar())
        return 0;
    const RValue* node = ToScalar().GetNode();
    return node == nullptr ? 0 : node->Kind();
}

std::wstring SymExpression::GetText(int digits) const
{
    return m_value == nullptr ? std::wstring() : m_value->GetText(digits);
}

std::wstring SymExpression::GetMathMLText(const MathMLOptions& options) const
{
    return m_value == nullptr ? std::wstring() : m_value->GetMathMLText(options);
}

SymExpression SymExpression::MakeVector(const SymExpression& a, const SymExpression& b)
{
    if (!BothScalars(a, b))
        return a;
    return SymExpression(SymVector(a.ToScalar(), b.ToScalar()));
}

SymExpression SymExpression::MakeList(const SymExpression& a)
{
    // A vector or point is returned as it is, not wrapped in a list.
    if (!a.IsScalar())
        return a;
    auto* list = new ListRValue();
    list->Append(a.ToScalar());
    return SymExpression(SymScalar(list));
}

SymExpression SymExpression::AppendToList(const SymExpression& a, const SymExpression& b)
{
    // These tests make the two casts below valid: a must hold a SymScalar, and its node must be a
    // ListRValue. If either fails, b is dropped and a is returned unchanged.
    if (BothScalars(a, b) && a.ScalarKind() == RValue::kList) {
        // The list node is shared with `a`, so the item lands in a's list.
        auto* list = static_cast<ListRValue*>(static_cast<const SymScalar*>(a.Get())->GetNode());
        list->Append(b.ToScalar());
    }
    return a;
}

SymExpression operator+(const SymExpression& a, const SymExpression& b)
{
    // A vector plus a scalar, for example, gives a copy of the vector; the other operators do the
    // same.
    return BothScalars(a, b) ? SymExpression(a.ToScalar() + b.ToScalar()) : a;
}

SymExpression operator-(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(a.ToScalar() - b.ToScalar()) : a;
}

SymExpression operator*(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(a.ToScalar() * b.ToScalar()) : a;
}

SymExpression operator/(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(a.ToScalar() / b.ToScalar()) : a;
}

SymExpression operator-(const SymExpression& a)
{
    return a.IsScalar() ? SymExpression(-a.ToScalar()) : a;
}

SymExpression Pow(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(Pow(a.ToScalar(), b.ToScalar())) : a;
}
