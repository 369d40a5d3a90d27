/*
 * Pairs a symbol with the expression it stands for and divides the node's work between the two.
 * Text, display and ordering against other such nodes go to the symbol; values, derivatives and
 * dependency marks come from the definition. Substituting inside the definition builds a new node,
 * whereas visiting, morphing and reading change this one in place. Simplified forms derived from
 * an earlier definition must then be dropped.
 */
#include "expr/core/RVIntermediateVariable.h"

#include "algebra/ExpressionMorpher.h"
#include "algebra/SymScalarFunctional.h"
#include "expr/base/AlgebraCancel.h"
#include "expr/calculus/EvaluateAtRValue.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVVariable.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/logic/EqualRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "layout/MUIString.h"

RVIntermediateVariable::RVIntermediateVariable() = default;

RVIntermediateVariable::RVIntermediateVariable(const SymScalar& variable, const SymScalar& definition,
                                               bool flag)
    : m_variable(variable), m_definition(definition), m_flag(flag)
{
}

// Creates the symbol from the name. The symbol receives the definition's value as it is at this
// moment, but NumericValue asks the definition, so later changes still reach the node.
RVIntermediateVariable::RVIntermediateVariable(const SCName& name, const SymScalar& definition)
    : m_variable(new RVVariable(name, definition.GetValue()), definition.GetValue()), m_definition(definition)
{
}

int RVIntermediateVariable::KindOf() const
{
    return kIntermediateVariable;
}

SCReal RVIntermediateVariable::NumericValue() const
{
    return m_definition.GetValue();
}

void RVIntermediateVariable::Reevaluate()
{
    // Asks the definition for a fresh value, so that the cache is not refilled from an older one.
    SetCachedValue(m_definition.GetNode()->FreshValue());
}

// This and the other text methods write the symbol alone; the definition is written by
// GetDefinitionText.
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

// Shown as the old symbol evaluated at variable = value.
SymScalar RVIntermediateVariable::SubstitutedSymbol(const SymScalar& variable, const SymScalar& value) const
{
    return SymScalar(new EvaluateAtRValue(m_variable, SymScalar(new EqualRValue(variable, value))));
}

std::wstring RVIntermediateVariable::GetMathMLText(const MathMLOptions& options) const
{
    // The symbol is a variable and writes its own ci element.
    return m_variable.GetNode()->GetMathMLText(options);
}

SymScalar RVIntermediateVariable::Derivative(const SymScalar& variable) const
{
    // Relies on MarkDependencies having been run for this same variable. A mark left from another
    // variable could turn a nonzero derivative into 0.
    if (GetDependencyMark() == kIndependent)
        return SymScalar(0);
    if (variable.GetNode() == this)
        return SymScalar(1);
    // The result is written in terms of the definition: for u defined as x^2, the derivative by x
    // is that of x^2, and by u itself it is 1.
    return m_definition.GetNode()->Derivative(variable);
}

SymScalar RVIntermediateVariable::Substitute(const SymScalar& variable, const SymScalar& value,
                                             int option) const
{
    // The match is by node identity, so another node with the same name does not count as this
    // one.
    if (variable.GetNode() == this)
        return value;
    // Option 0 leaves the definition alone, even where the variable occurs in it.
    if (option == 0)
        return Self();
    // With u defined as x+1, putting 3 for x gives a new node whose definition is the substituted
    // x+1 and whose symbol shows u at x = 3. This node keeps its definition, and the new one
    // starts with the flag cleared.
    const SymScalar definition = m_definition.GetNode()->Substitute(variable, value, option);
    return SymScalar(new RVIntermediateVariable(SubstitutedSymbol(variable, value), definition, false));
}

SCReal RVIntermediateVariable::NumericValueAt(const SymScalar& variable, SCReal value) const
{
    if (variable.GetNode() == this)
        return value;
    // Unlike Substitute, this has no option to stop at the symbol; the definition is always
    // entered.
    return m_definition.GetNode()->NumericValueAt(variable, value);
}

bool RVIntermediateVariable::IsEvenRoot() const
{
    return m_definition.GetNode()->IsEvenRoot();
}

bool RVIntermediateVariable::IsInSimplifiedForm() const
{
    // Only the symbol is asked, so an unsimplified definition does not make the node count as
    // unsimplified.
    return m_variable.GetNode()->IsInSimplifiedForm();
}

void RVIntermediateVariable::VisitOperands(SymScalarFunctional& functional)
{
    // The functional decides whether definitions are visited; if it declines, the symbol is not
    // visited either.
    if (!functional.EnterIntermediateVariables())
        return;
    AlgebraCancel::CheckCancel();
    // Held while visited, so that a replacement cannot pass for it.
    const SymScalar before(m_definition);
    functional.Apply(m_definition);
    // Comparing nodes is enough to detect a replacement, and an unchanged definition keeps its
    // simplified forms.
    if (m_definition.GetNode() != before.GetNode())
        DropAllSimplifiedForms();
}

int RVIntermediateVariable::CompareCanonical(const RValue& other) const
{
    const int otherKind = other.Kind();
    // Definitions play no part here: two nodes whose symbols compare equal are equal in this
    // order, whatever they stand for.
    if (otherKind == kIntermediateVariable)
        return m_variable.Compare(static_cast<const RVIntermediateVariable&>(other).m_variable,
                                  CanonicalComparison());
    if (otherKind == kProduct || otherKind == kPower) {
        const int c = other.CompareCanonical(*this);
        // The operands were swapped for the call, so the answer is mirrored: 1 becomes 2, 2
        // becomes 1, and 0 stays equal.
        return c == 0 ? 0 : 3 - c;
    }
    return RValue::CompareCanonical(other);
}

bool RVIntermediateVariable::IsVariableOrIntermediate() const
{
    return true;
}

void RVIntermediateVariable::Write(SCWriteFile& file)
{
    // Read takes the fields in this same order: base data, flag, symbol, definition. A change to
    // one method must be made in the other too.
    RValue::Write(file);
    file.WriteInt(m_flag ? 1 : 0);
    m_variable.Write(file);
    m_definition.Write(file);
}

void RVIntermediateVariable::Read(SCReadFile& file)
{
    RValue::Read(file);
    m_flag = file.ReadInt() != 0;
    m_variable.Read(file);
    m_definition.Read(file);
    DropAllSimplifiedForms();
}

MUIObjectRef RVIntermediateVariable::GetDisplay(const DisplayOptions& options) const
{
    return m_variable.GetNode()->GetDisplay(options);
}

void RVIntermediateVariable::MarkDependencies(const SymScalar& variable)
{
    // When the variable is this node, it is marked at once and the definition's marks are left as
    // they were.
    if (variable.GetNode() == this) {
        SetDependencyMark(kDepends);
        return;
    }
    RValue* definition = m_definition.GetNode();
    // The definition must be marked first, since its fresh mark is then copied to this node for
    // Derivative to consult.
    definition->MarkDependencies(variable);
    SetDependencyMark(definition->GetDependencyMark());
}

MUIObjectRef RVIntermediateVariable::GetDefinitionDisplay(const DisplayOptions& options) const
{
    MUIObjectRef row = m_variable.GetNode()->GetDisplay(options);
    row.Append(MUIString::CreateFromText(L"="));
    row.Append(m_definition.GetNode()->GetDisplay(options));
    return row;
}

std::wstring RVIntermediateVariable::GetDefinitionText(DefinitionSyntax syntax) const
{
    const RValue* symbol = m_variable.GetNode();
    const RValue* definition = m_definition.GetNode();
    // The languages differ in their assignment sign: u with definition x is "u = x" for
    // Mathematica and Java, "u : x" for Maxima and "u := x" for the others.
    switch (syntax) {
    case DefinitionSyntax::kMathematica:
        return symbol->GetMathematicaText(0) + L" = " + definition->GetMathematicaText(0);
    case DefinitionSyntax::kJava:
        return symbol->GetJavaText() + L" = " + definition->GetJavaText();
    case DefinitionSyntax::kMaple:
        return symbol->GetMapleText(0) + L" := " + definition->GetMapleText(0);
    case DefinitionSyntax::kMupad:
        return symbol->GetMupadText(0) + L" := " + definition->GetMupadText(0);
    case DefinitionSyntax::kDerive:
        return symbol->GetDeriveText(0) + L" := " + definition->GetDeriveText(0);
    case DefinitionSyntax::kMaxima:
        return symbol->GetMaximaText(0) + L" : " + definition->GetMaximaText(0);
    case DefinitionSyntax::kNspire:
        return symbol->GetNspireText(0) + L" := " + definition->GetNspireText(0);
    }
    // Reached only with a value outside the cases above, which gives an empty text.
    return std::wstring();
}

void RVIntermediateVariable::MorphDefinition(ExpressionMorpher& morpher)
{
    Replace(m_definition, morpher.Morph(m_definition));
}

void RVIntermediateVariable::Replace(SymScalar& handle, const SymScalar& replacement)
{
    // Getting the same node back means nothing changed, so the simplified forms can stay.
    if (replacement.GetNode() == handle.GetNode())
        return;
    handle = replacement;
    DropAllSimplifiedForms();
}
