/*
 * Gives a subexpression a name: the node pairs a variable, which supplies the text in every
 * syntax, with a definition, which supplies the value. Printing thus shows the name while
 * evaluation passes through to the defined expression. Visitors reach the definition only if they
 * ask to enter intermediate variables, and never reach the variable handle from here.
 */
#include "expr/core/RVIntermediateVariable.h"

#include "algebra/SymScalarFunctional.h"
#include "expr/base/AlgebraCancel.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVVariable.h"
#include "expr/nary/SymScalarComparison.h"

RVIntermediateVariable::RVIntermediateVariable() = default;

RVIntermediateVariable::RVIntermediateVariable(const SymScalar& variable, const SymScalar& definition,
                                               bool flag)
    : m_variable(variable), m_definition(definition), m_flag(flag)
{
}

RVIntermediateVariable::RVIntermediateVariable(const SCName& name, const SymScalar& definition)
    : m_variable(new RVVariable(name, definition.GetValue()), definition.GetValue()), m_definition(definition)
{
}

int RVIntermediateVariable::Kind() const
{
    return kIntermediateVariable;
}

SCReal RVIntermediateVariable::NumericValue() const
{
    return m_definition.GetValue();
}

void RVIntermediateVariable::Reevaluate()
{
    // Takes a fresh value from the definition, not the one cached in its handle.
    SetCachedValue(m_definition.GetNode()->FreshValue());
}

std::wstring RVIntermediateVariable::GetText(int digits) const
{
    return m_variable.GetNode()->GetText(digits);
}

std::wstring RVIntermediateVariable::GetMathematicaText(int option) const
{
    return m_variable.GetNode()->GetMathematicaText(option);
}

std::wstring RVIntermediateVariable::GetJavaText() const
{
    return m_variable.GetNode()->GetJavaText();
}

std::wstring RVIntermediateVariable::GetMapleText(int option) const
{
    return m_variable.GetNode()->GetMapleText(option);
}

std::wstring RVIntermediateVariable::GetMupadText(int option) const
{
    return m_variable.GetNode()->GetMupadText(option);
}

std::wstring RVIntermediateVariable::GetDeriveText(int option) const
{
    return m_variable.GetNode()->GetDeriveText(option);
}

std::wstring RVIntermediateVariable::GetMaximaText(int option) const
{
    return m_variable.GetNode()->GetMaximaText(option);
}

std::wstring RVIntermediateVariable::GetNspireText(int option) const
{
    return m_variable.GetNode()->GetNspireText(option);
}

SCReal RVIntermediateVariable::NumericValueAt(const SymScalar& variable, SCReal value) const
{
    // The test is on node identity: substituting for this very node gives the value directly. Any
    // other variable is looked for inside the definition, so with t defined as x + 1, x = 2 gives
    // 3.
    if (variable.GetNode() == this)
        return value;
    return m_definition.GetNode()->NumericValueAt(variable, value);
}

bool RVIntermediateVariable::IsEvenRoot() const
{
    // The question concerns the expression behind the name, so it is passed to the definition.
    return m_definition.GetNode()->IsEvenRoot();
}

void RVIntermediateVariable::VisitOperands(SymScalarFunctional& functional)
{
    // A visitor that declines treats the node as a leaf. One that enters may replace the
    // definition in place, and cancellation is checked first because definitions can nest deeply.
    if (!functional.EnterIntermediateVariables())
        return;
    AlgebraCancel::CheckCancel();
    functional.Apply(m_definition);
}

int RVIntermediateVariable::CompareCanonical(const RValue& other) const
{
    const int otherKind = other.Kind();
    // Two intermediate variables are ordered by their variables alone; their definitions play no
    // part.
    if (otherKind == kIntermediateVariable)
        return m_variable.Compare(static_cast<const RVIntermediateVariable&>(other).m_variable,
                                  CanonicalComparison());
    if (otherKind == kProduct || otherKind == kPower) {
        // The product or power makes the comparison from its own side, and the answer is then
        // mirrored: 1 becomes 2, 2 becomes 1 and 0 stays equal. Those kinds must settle the case
        // themselves, as handing it back here would recurse without end.
        const int c = other.CompareCanonical(*this);
        return c == 0 ? 0 : 3 - c;
    }
    return RValue::CompareCanonical(other);
}

bool RVIntermediateVariable::IsVariableOrIntermediate() const
{
    return true;
}

std::wstring RVIntermediateVariable::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"ci", m_variable.GetMathMLText(options));
}
