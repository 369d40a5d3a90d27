/*
 * Implements what nodes with one operand share, leaving the subclass to supply its name, its
 * numeric function and its factory. Evaluation and copying pass through small arrays filled by the
 * operator_operands helpers and end in CombineValues or NewFromOperands. Texts are built by
 * appending to one string, with the operand's node writing its own part. The simplified-form mark
 * is shared state: methods that replace the operand, or let a caller do so, must clear it.
 */
#include "expr/operators/UnaryRValue.h"

#include <cwctype>

#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/operators/OperatorOperands.h"
#include "layout/MUIString.h"

namespace ops = operator_operands;

UnaryRValue::UnaryRValue(SymScalar a0) : m_operands{a0} {}

// Lets the array-based helpers feed the one-argument factory; just the first element is read.
RValue* UnaryRValue::NewFromArray(const SymScalar* operands) const
{
    return NewFromOperands(operands[0]);
}

SCReal UnaryRValue::CombineArray(const SCReal* values) const
{
    return CombineValues(values[0]);
}

SCReal UnaryRValue::NumericValue() const
{
    // Uses the operand's cached value and leaves this node's own cache alone, unlike Reevaluate.
    SCReal values[kOperandCount];
    ops::CachedValues(m_operands, kOperandCount, values);
    return CombineArray(values);
}

void UnaryRValue::Reevaluate()
{
    SCReal values[kOperandCount];
    ops::FreshValues(m_operands, kOperandCount, values);
    // The operand is evaluated afresh before this node's cache is set, so the stored value matches
    // the operand's current one.
    SetCachedValue(CombineArray(values));
}

std::wstring UnaryRValue::GetText(int digits) const
{
    std::wstring text;
    // The qualified call bypasses virtual dispatch: a subclass that overrides AppendText alone
    // still gets this base form from GetText, and such an override can call GetText without
    // looping.
    UnaryRValue::AppendText(text, digits);
    return text;
}

void UnaryRValue::AppendText(std::wstring& out, int digits) const
{
    out += OperatorName();
    out += L'(';
    m_operands[0].AppendText(out, digits);
    out += L')';
}

std::wstring UnaryRValue::GetMathematicaText(int option) const
{
    return SyntaxTextOf(TextSyntax::kMathematica, option);
}

std::wstring UnaryRValue::GetJavaText() const
{
    return SyntaxTextOf(TextSyntax::kJava, 0);
}

std::wstring UnaryRValue::GetMapleText(int option) const
{
    return SyntaxTextOf(TextSyntax::kMaple, option);
}

std::wstring UnaryRValue::GetMupadText(int option) const
{
    return SyntaxTextOf(TextSyntax::kMupad, option);
}

std::wstring UnaryRValue::GetDeriveText(int option) const
{
    return SyntaxTextOf(TextSyntax::kDerive, option);
}

std::wstring UnaryRValue::GetMaximaText(int option) const
{
    return SyntaxTextOf(TextSyntax::kMaxima, option);
}

std::wstring UnaryRValue::GetNspireText(int option) const
{
    return SyntaxTextOf(TextSyntax::kNspire, option);
}

std::wstring UnaryRValue::SyntaxTextOf(TextSyntax syntax, int option) const
{
    std::wstring text;
    // Also bound to the base version, so a subclass that changes AppendSyntaxText must override
    // the matching Get...Text method too, as UMinusRValue does for Mathematica.
    UnaryRValue::AppendSyntaxText(text, syntax, option);
    return text;
}

// The syntax's name of the operator, then the operand in parentheses (in
// brackets for Mathematica).
void UnaryRValue::AppendSyntaxText(std::wstring& out, TextSyntax syntax, int option) const
{
    const wchar_t* open = L"(";
    const wchar_t* close = L")";
    switch (syntax) {
    case TextSyntax::kLinear:
        // AppendText writes the name and both parentheses itself, so this case returns instead of
        // falling through to the code that adds them below.
        AppendText(out, option);
        return;
    case TextSyntax::kMathematica:
        out += GetMathematicaName();
        open = L"[";
        close = L"]";
        break;
    case TextSyntax::kJava:
        out += GetJavaName();
        // Java text has no option; setting it to 0 gives the operand the same value that
        // GetJavaText passes.
        option = 0;
        break;
    case TextSyntax::kMaple:
        out += GetMapleName();
        break;
    case TextSyntax::kMupad:
        out += GetMupadName();
        break;
    case TextSyntax::kDerive:
        out += GetDeriveName();
        break;
    case TextSyntax::kMaxima:
        out += GetMaximaName();
        break;
    case TextSyntax::kNspire:
        out += GetNspireName();
        break;
    }
    out += open;
    // This call is virtual, so each nested node picks its own form. For TanhRValue over x the
    // result is "Tanh[x]" in Mathematica, "Math.tanh(x)" in Java and "tanh(x)" in Maple.
    m_operands[0].GetNode()->AppendSyntaxText(out, syntax, option);
    out += close;
}

std::wstring UnaryRValue::GetMathematicaName() const
{
    std::wstring name = OperatorName();
    // OperatorName is empty by default, so the first letter is touched only when there is one;
    // "tanh" becomes "Tanh".
    if (!name.empty())
        name[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(name[0])));
    return name;
}

std::wstring UnaryRValue::GetJavaName() const
{
    // A subclass whose operator is not a function of Java's Math class must override this.
    return L"Math." + OperatorName();
}

std::wstring UnaryRValue::GetMapleName() const
{
    return OperatorName();
}

std::wstring UnaryRValue::GetMupadName() const
{
    return OperatorName();
}

std::wstring UnaryRValue::GetDeriveName() const
{
    return OperatorName();
}

std::wstring UnaryRValue::GetMaximaName() const
{
    return OperatorName();
}

std::wstring UnaryRValue::GetNspireName() const
{
    return OperatorName();
}

std::wstring UnaryRValue::GetMathMLName() const
{
    // Not derived from OperatorName, so a subclass has to give its MathML name itself.
    return std::wstring();
}

std::wstring UnaryRValue::GetMathMLText(const MathMLOptions& options) const
{
    std::wstring text;
    UnaryRValue::AppendMathMLText(text, options);
    return text;
}

void UnaryRValue::AppendMathMLText(std::wstring& out, const MathMLOptions& options) const
{
    ops::AppendMathMLApply(out, GetMathMLName(), m_operands, kOperandCount, options);
}

SymScalar UnaryRValue::Substitute(const SymScalar& variable, const SymScalar& value, int option) const
{
    // The new operand goes into a separate handle, so this node stays unchanged and the result is
    // a new node of the same class.
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::Substitute(m_operands, kOperandCount, variable, value, option, results.data());
    return SymScalar(NewFromArray(results.data()));
}

SCReal UnaryRValue::NumericValueAt(const SymScalar& variable, SCReal value) const
{
    SCReal values[kOperandCount];
    ops::NumericValuesAt(m_operands, kOperandCount, variable, value, values);
    return CombineArray(values);
}

SymScalar UnaryRValue::Copy() const
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::SimplifiedCopies(m_operands, kOperandCount, results.data());
    return SymScalar(NewFromArray(results.data()));
}

bool UnaryRValue::IsInSimplifiedForm() const
{
    // The node's own mark is not enough: an operand changed in place clears its own mark but not
    // this one, so the operand is asked as well.
    return HasSimplifiedFormMark() && OperandInSimplifiedForm(*m_operands[0].GetNode());
}

bool UnaryRValue::HasOperandNodesOf(const RValue& other) const
{
    // Only the listed kinds take part; for others the answer is false even when both nodes share
    // an operand.
    switch (Kind()) {
    case kLog:
    case kExp:
    case kSin:
    case kCos:
    case kTan:
    case kSinh:
    case kCosh:
    case kTanh:
    case kASin:
    case kACos:
    case kATan:
    case kFabs:
    case kSignum:
    case kSqrt:
        break;
    default:
        return false;
    }
    // The kinds are compared first, which makes the cast valid. Operands are compared by node
    // address, not structure, so two equal but separate operands give false.
    return other.Kind() == Kind() &&
           m_operands[0].GetNode() == static_cast<const UnaryRValue&>(other).m_operands[0].GetNode();
}

void UnaryRValue::VisitOperands(SymScalarFunctional& functional)
{
    // Operands changed in place clear their own marks; only a replaced
    // operand clears this node's.
    if (!HasSimplifiedFormMark()) {
        // With no mark set there is nothing to clear, so the plain visit is enough.
        ops::Visit(m_operands, kOperandCount, functional);
        return;
    }
    if (!ops::VisitKeepsNodes(m_operands, kOperandCount, functional))
        ClearSimplifiedForm();
}

int UnaryRValue::CompareOperands(const RValue& other, const SymScalarComparison& comparison) const
{
    // The cast is unchecked, so other must be a unary node.
    const auto& otherNode = static_cast<const UnaryRValue&>(other);
    return ops::CompareOperands(m_operands, otherNode.m_operands, kOperandCount, comparison);
}

SymScalar UnaryRValue::GetFirstOperand() const
{
    return m_operands[0];
}

SymScalar* UnaryRValue::GetFirstOperandPtr()
{
    // The caller may replace the operand through the pointer, so the mark is dropped beforehand. A
    // pointer kept until the node is marked again would get past this, so fetch a new one for each
    // change.
    ClearSimplifiedForm();
    return &m_operands[0];
}

int UnaryRValue::OperandCount() const
{
    return kOperandCount;
}

RValue* UnaryRValue::Rebuild()
{
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::Rebuilt(m_operands, kOperandCount, results.data());
    RValue* node = NewFromArray(results.data());
    // The same shape over fresh nodes: as simplified as this one.
    if (HasSimplifiedFormMark())
        node->MarkSimplifiedForm();
    return node;
}

RValue* UnaryRValue::NewNode()
{
    // Unlike Rebuild, this does not carry the simplified-form mark over to the new node.
    auto results = ops::EmptyHandles<kOperandCount>();
    ops::NewNodes(m_operands, kOperandCount, results.data());
    return NewFromArray(results.data());
}

// The name followed by the operand in parentheses, on one row.
MUIObjectRef UnaryRValue::GetDisplay(const DisplayOptions& options) const
{
    // The operand is always parenthesised, whatever its form, before it is placed after the name.
    const MUIObjectRef operand = m_operands[0].GetNode()->GetDisplay(options)->Parenthesize();
    MUIObjectRef display = MUIString::CreateFromText(OperatorName());
    display.Append(operand);
    return display;
}

bool UnaryRValue::IsConstant() const
{
    return ops::AllConstant(m_operands, kOperandCount);
}

void UnaryRValue::MarkDependencies(const SymScalar& variable)
{
    ops::MarkDependencies(*this, m_operands, kOperandCount, variable);
}

std::wstring UnaryRValue::OperatorName() const
{
    return std::wstring();
}

void UnaryRValue::Write(SCWriteFile& file)
{
    // The base part precedes the operand, and Read takes them back in the same order.
    RValue::Write(file);
    for (SymScalar& operand : m_operands)
        operand.Write(file);
}

void UnaryRValue::Read(SCReadFile& file)
{
    RValue::Read(file);
    // The operand is about to be replaced, so a mark earned with the old one must not survive.
    ClearSimplifiedForm();
    for (SymScalar& operand : m_operands)
        operand.Read(file);
}

SymScalar UnaryRValue::ChainRule(const SymScalar& variable,
                                 SymScalar (*outer)(const SymScalar& u, const SymScalar& du)) const
{
    // The mark is not checked against the variable here, so MarkDependencies must have run for
    // this same variable; a stale mark would give a wrong 0.
    if (GetDependencyMark() == kIndependent)
        return SymScalar(0);
    const SymScalar& u = m_operands[0];
    // For tanh(3x), u is 3x and its derivative 3, so outer returns 3/cosh(3x)^2.
    return outer(u, u.GetNode()->Derivative(variable));
}
