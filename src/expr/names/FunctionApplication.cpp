/*
 * Applies a function object to one argument. The node holds the argument as its operand and leaves
 * evaluation, simplification and differentiation of the function to m_function, which must be set
 * before those methods are called. The names for the other syntaxes go through SpelledName, with
 * extra steps for Mathematica, Java and Maple.
 */
#include "expr/names/FunctionApplication.h"

#include <cwctype>

#include "expr/core/MathMLOptions.h"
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
    // Base and subscript are spelled separately so that the brackets stay outside the tokens.
    return SpellNameToken(syntax, base) + L"[" + SpellNameToken(syntax, subscript) + L"]";
}

// Recurses through derivative functions, adding one D( ) per level: the second derivative of f
// gives D(D(f)). An unset function gives empty text.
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

int FunctionApplication::Kind() const
{
    return kFunctionApplication;
}

std::wstring FunctionApplication::GetMathMLText(const MathMLOptions& options) const
{
    return MathMLElement(L"apply", m_function.GetMathMLText(false) + m_operands[0].GetMathMLText(options));
}

SymScalar FunctionApplication::Derivative(const SymScalar& variable) const
{
    // Chain rule: f(g) becomes f'(g) times the derivative of g. The outer part keeps the original
    // argument.
    const SymScalar outer(new FunctionApplication(m_function->Derivative(), m_operands[0]));
    return outer * m_operands[0].GetNode()->Derivative(variable);
}

SymScalar FunctionApplication::Simplify() const
{
    // The function decides what its application reduces to; the result need not be an application
    // node.
    return m_function->Apply(m_operands[0]);
}

int FunctionApplication::CompareCanonical(const RValue& other) const
{
    // The kind check is what makes the cast below valid; other kinds go to the general ordering.
    if (other.Kind() != kFunctionApplication)
        return RValue::CompareCanonical(other);
    // Orders by function alone; the arguments are not compared here.
    return m_function->Compare(*static_cast<const FunctionApplication&>(other).m_function);
}

RValue* FunctionApplication::NewFromOperands(SymScalar argument) const
{
    return new FunctionApplication(m_function, argument);
}

SCReal FunctionApplication::CombineValues(const SCReal& argument) const
{
    return m_function->Evaluate(argument);
}

std::wstring FunctionApplication::OperatorName() const
{
    return m_function->GetName().GetText();
}

std::wstring FunctionApplication::GetMathematicaName() const
{
    std::wstring name = SpelledName(m_function->GetName(), NameSyntax::kMathematica);
    // Guards the access to name[0]. Just the first character is raised, so a token "sin" becomes
    // "Sin".
    if (!name.empty())
        name[0] = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(name[0])));
    return name;
}

std::wstring FunctionApplication::GetJavaName() const
{
    return L"Math." + SpelledName(m_function->GetName(), NameSyntax::kJava);
}

std::wstring FunctionApplication::GetMapleName() const
{
    return MapleFunctionText(m_function);
}

std::wstring FunctionApplication::GetMupadName() const
{
    return SpelledName(m_function->GetName(), NameSyntax::kMupad);
}

std::wstring FunctionApplication::GetDeriveName() const
{
    return SpelledName(m_function->GetName(), NameSyntax::kDerive);
}

std::wstring FunctionApplication::GetMaximaName() const
{
    return SpelledName(m_function->GetName(), NameSyntax::kMaxima);
}

std::wstring FunctionApplication::GetNspireName() const
{
    return SpelledName(m_function->GetName(), NameSyntax::kNspire);
}

void SetGenericFunctionSettings(const SymScalar& node, const FunctionGraphSettings& settings)
{
    // A null node or any other kind of node is left alone without an error.
    if (node.GetNode() == nullptr || node.GetNode()->Kind() != RValue::kFunctionApplication)
        return;
    const SymFunction& function = static_cast<const FunctionApplication&>(*node.GetNode()).GetFunction();
    // The settings go to the function object, not to this application node, and just for a generic
    // function.
    if (function && function->Kind() == SymBaseFunction::kGenericFunction)
        static_cast<SymGenericFunction&>(*function).SetGraphSettings(settings);
}
