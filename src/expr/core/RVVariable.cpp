/*
 * Implements the leaf of an expression tree that stands for a named variable with a stored number.
 * While the mark is set the node acts as the constant 0: its value, plain text, derivative,
 * substitution result and simplified form all become 0, yet the text for other algebra systems and
 * the MathML still carry the name. Derivatives, substitution and dependency marking go through
 * IsThisVariable to decide whether they concern this node. SetMark and ClearMark refresh the
 * cached value themselves; SetValue does not.
 */
#include "expr/core/RVVariable.h"

#include "expr/core/MathMLOptions.h"
#include "expr/core/SymScalar.h"

RVVariable::RVVariable() : m_value(0.0), m_range(SCReal(0.0), SCReal(0.0)) {}

RVVariable::RVVariable(const SCName& name, const SCReal& value)
    : m_name(name), m_value(value), m_range(SCReal(0.0), SCReal(0.0))
{
}

RVVariable::RVVariable(const RVVariable& other)
    : RValue(other), m_name(other.m_name), m_mark(other.m_mark), m_value(other.m_value),
      m_fixed(other.m_fixed), m_range(other.m_range), m_hasRange(other.m_hasRange)
{
}

bool RVVariable::IsThisVariable(const SymScalar& variable) const
{
    const RValue* node = variable.GetNode();
    // The cast relies on IsVariable being tested first; an RVIntermediateVariable keeps the base's
    // false there and so never matches.
    return node != nullptr && node->IsVariable() && IsSameVariable(static_cast<const RVVariable&>(*node));
}

int RVVariable::Kind() const
{
    return kVariable;
}

SCReal RVVariable::NumericValue() const
{
    return m_mark ? SCReal(0.0) : m_value;
}

void RVVariable::Reevaluate()
{
    SetCachedValue(NumericValue());
}

// Overwrites the value even when m_fixed is set. FreshValue may keep returning the old cached
// number until the evaluation counter moves or Reevaluate runs.
void RVVariable::SetValue(const SCReal& value)
{
    m_value = value;
}

void RVVariable::SetValueIfFree(const SCReal& value)
{
    if (!m_fixed)
        m_value = value;
}

std::wstring RVVariable::GetText(int) const
{
    return m_mark ? std::wstring(L"0") : m_name.GetText();
}

std::wstring RVVariable::GetMathematicaText(int) const
{
    return m_name.GetText();
}

std::wstring RVVariable::GetJavaText() const
{
    return m_name.GetText();
}

std::wstring RVVariable::GetMapleText(int) const
{
    return m_name.GetText();
}

std::wstring RVVariable::GetMupadText(int) const
{
    return m_name.GetText();
}

std::wstring RVVariable::GetDeriveText(int) const
{
    return m_name.GetText();
}

std::wstring RVVariable::GetMaximaText(int) const
{
    return m_name.GetText();
}

std::wstring RVVariable::GetNspireText(int) const
{
    return m_name.GetText();
}

std::wstring RVVariable::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring tag = L"<ci";
    if (options.withVariableValues)
        tag += L" variable-value = \"" + NumericValue().ToString(15) + L"\"";
    return tag + L">" + m_name.GetText() + L"</ci>";
}

SymScalar RVVariable::Derivative(const SymScalar& variable) const
{
    if (m_mark)
        return SymScalar(0);
    return IsThisVariable(variable) ? SymScalar(1) : SymScalar(0);
}

SymScalar RVVariable::Substitute(const SymScalar& variable, const SymScalar& value, int) const
{
    // The mark wins over the match: substituting 5 for a marked variable still gives 0.
    if (m_mark)
        return SymScalar(0);
    return IsThisVariable(variable) ? value : Self();
}

SCReal RVVariable::NumericValueAt(const SymScalar& variable, SCReal value) const
{
    if (m_mark)
        return SCReal(0.0);
    return IsThisVariable(variable) ? value : NumericValue();
}

SymScalar RVVariable::Simplify() const
{
    return m_mark ? SymScalar(0) : Self();
}

bool RVVariable::IsZero() const
{
    return m_mark;
}

void RVVariable::SetMark()
{
    m_mark = true;
    // Puts 0 in the cache at once, because FreshValue would otherwise trust a stamp that is still
    // current.
    Reevaluate();
}

void RVVariable::ClearMark()
{
    m_mark = false;
    Reevaluate();
}

int RVVariable::CompareCanonical(const RValue& other) const
{
    const int otherKind = other.Kind();
    if (otherKind == kVariable)
        return m_name.Compare(static_cast<const RVVariable&>(other).m_name);
    if (otherKind == kProduct || otherKind == kPower) {
        const int c = other.CompareCanonical(*this);
        // The product or power compares itself with this variable, so its answer is mirrored: 1
        // becomes 2 and 2 becomes 1.
        return c == 0 ? 0 : 3 - c;
    }
    return RValue::CompareCanonical(other);
}

bool RVVariable::IsVariableOrIntermediate() const
{
    return true;
}

bool RVVariable::IsVariable() const
{
    return true;
}

bool RVVariable::IsPositivePowerOf(const SymScalar& x) const
{
    // The variable counts as its own first power; an empty handle gives false.
    return x.GetNode() != nullptr && CompareCanonical(*x.GetNode()) == 0;
}

RValue* RVVariable::NewNode()
{
    return new RVVariable(*this);
}

void RVVariable::MarkDependencies(const SymScalar& variable)
{
    if (m_mark)
        SetDependencyMark(kIndependent);
    else
        SetDependencyMark(IsThisVariable(variable) ? kDepends : kIndependent);
}

void RVVariable::SetRange(const SCReal& min, const SCReal& max)
{
    m_range = SCRealRange(min, max);
    m_hasRange = true;
}

bool RVVariable::GetRange(SCReal& min, SCReal& max) const
{
    // Without a range both arguments keep the caller's values, so the result must be tested before
    // they are used.
    if (!m_hasRange)
        return false;
    min = m_range.min;
    max = m_range.max;
    return true;
}
