#include "expr/names/FunctionApplication.h"

#include <cwctype>

#include "expr/base/EntityComparison.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/names/SymBaseFunction.h"

namespace {

// A function name as one token of the syntax: a plain name spelled whole, a
// subscripted one as base[subscript] with both parts spelled.
std::wstring SpelledName(const SCName& name, NameSyntax syntax)
{
    std::wstring base;
    std::wstring subscript;
    if (!name.GetName().GetParts(base, subscript))
        return SpellNameToken(syntax, name.GetText());
    return SpellNameToken(syntax, base) + L"[" + SpellNameToken(syntax, subscript) + L"]";
}

std::wstring MapleFunctionText(const SymFunction& function)
{
    if (!function)
        return std::wstring();
    if (function->Kind() == SymBaseFunction::kDerivativeFunction)
        return L"D(" + MapleFunctionText(static_cast<const SymDerivativeFunction&>(*function).GetInner()) +
               L")";
    return SpelledName(function->GetName(), NameSyntax::kMaple);
}

} // namespace

FunctionApplication::FunctionApplication(const SymFunction& function, const SymScalar& argument)
    : UnaryRValue(argument), m_function(function)
{
}

int FunctionApplication::KindOf() const
{
    return kFunctionApplication;
}

std::wstring FunctionApplication::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"apply", m_function.GetMathMLText(false) + m_operands[0].GetMathMLText(options));
}

SymScalar FunctionApplication::Derivative(const SymScalar& variable) const
{
    const SymScalar outer(
        new FunctionApplication(m_function ? m_function->Derivative() : SymFunction(), m_operands[0]));
    return outer * m_operands[0].GetNode()->Derivative(variable);
}

SymScalar FunctionApplication::Simplify() const
{
    if (!m_function)
        return Self();
    return m_function->Apply(m_operands[0]);
}

int FunctionApplication::CompareCanonical(const RValue& other) const
{
    if (other.Kind() != kFunctionApplication)
        return RValue::CompareCanonical(other);
    const SymFunction& theirs = static_cast<const FunctionApplication&>(other).m_function;
    if (!m_function || !theirs) // only while a node is being read
        return m_function ? kCompareAfter : (theirs ? kCompareBefore : kCompareEqual);
    return m_function->Compare(*theirs);
}

SCName FunctionApplication::FunctionName() const
{
    return m_function ? m_function->GetName() : SCName();
}

void FunctionApplication::Write(SCWriteFile& file)
{
    UnaryRValue::Write(file);
    m_function.Write(file);
}

void FunctionApplication::Read(SCReadFile& file)
{
    UnaryRValue::Read(file);
    if (!m_function.Read(file))
        file.Fail();
}

RValue* FunctionApplication::NewFromOperands(SymScalar argument) const
{
    return new FunctionApplication(m_function, argument);
}

SCReal FunctionApplication::CombineValues(const SCReal& argument) const
{
    if (!m_function)
        return SCReal(SCReal::kIndeterminate);
    return m_function->Evaluate(argument);
}

std::wstring FunctionApplication::OperatorName() const
{
    return FunctionName().GetText();
}

std::wstring FunctionApplication::GetMathematicaName() const
{
    std::wstring name = SpelledName(FunctionName(), NameSyntax::kMathematica);
    if (!name.empty())
        name[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(name[0])));
    return name;
}

std::wstring FunctionApplication::GetJavaName() const
{
    return L"Math." + SpelledName(FunctionName(), NameSyntax::kJava);
}

std::wstring FunctionApplication::GetMapleName() const
{
    return MapleFunctionText(m_function);
}

std::wstring FunctionApplication::GetMupadName() const
{
    return SpelledName(FunctionName(), NameSyntax::kMupad);
}

std::wstring FunctionApplication::GetDeriveName() const
{
    return SpelledName(FunctionName(), NameSyntax::kDerive);
}

std::wstring FunctionApplication::GetMaximaName() const
{
    return SpelledName(FunctionName(), NameSyntax::kMaxima);
}

std::wstring FunctionApplication::GetNspireName() const
{
    return SpelledName(FunctionName(), NameSyntax::kNspire);
}

void SetGenericFunctionSettings(const SymScalar& node, const FunctionGraphSettings& settings)
{
    if (node.GetNode() == nullptr || node.GetNode()->Kind() != RValue::kFunctionApplication)
        return;
    const SymFunction& function = static_cast<const FunctionApplication&>(*node.GetNode()).GetFunction();
    if (function && function->Kind() == SymBaseFunction::kGenericFunction)
        static_cast<SymGenericFunction&>(*function).SetGraphSettings(settings);
}
