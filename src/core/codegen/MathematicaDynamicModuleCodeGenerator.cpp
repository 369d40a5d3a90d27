/*
 * Writes Mathematica text in which the inputs are locals with their current values and the
 * computed variables are bound through Dynamic, so they follow later changes of the inputs. One
 * local list is built across several calls: parameters first, then intermediate variables, then
 * results, and only the last entry closes it. The definitions come after it, those of the results
 * at the very end. CheckNames must have accepted the lists, since the writers use the nodes
 * unchecked.
 */
#include "codegen/MathematicaDynamicModuleCodeGenerator.h"

#include <cmath>

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "expr/numbers/SCReal.h"

namespace {

// A null node counts as a failure, which lets the writers dereference the nodes of an accepted
// program.
bool AllModuleIdentifiers(const SymScalarList& list)
{
    SymScalarListIterator it(list);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        if (s->GetNode() == nullptr ||
            !MathematicaDynamicModuleCodeGenerator::IsModuleIdentifier(s->GetNode()->GetMathematicaText(0)))
            return false;
    return true;
}

// The value with 15 significant digits. A finite-kind value whose double
// overflowed or is not a number is written as the kind it stands for, never
// as the C library's "inf" or "nan".
std::wstring ValueText(SCReal value)
{
    // The NaN test has to come before the sign test: NaN > 0 is false, so it would otherwise be
    // written as minus infinity. A double that overflowed upwards becomes kPlusInfinity.
    if (value.IsFinite() && !std::isfinite(value.x)) {
        if (std::isnan(value.x))
            value = SCReal(SCReal::kIndeterminate);
        else
            value = SCReal(value.x > 0 ? SCReal::kPlusInfinity : SCReal::kMinusInfinity);
    }
    return value.ToString(15);
}

} // namespace

// Unlike in Java, the underscore is refused, because Mathematica reads it as a pattern: "a1" and
// "$a" pass, "a_1" and "1a" do not.
bool MathematicaDynamicModuleCodeGenerator::IsModuleIdentifier(const std::wstring& text)
{
    if (text.empty())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (!(IsNameLetter(c) || c == L'$' || (i > 0 && c >= L'0' && c <= L'9')))
            return false;
    }
    return true;
}

void MathematicaDynamicModuleCodeGenerator::WriteParameters(const SymScalarList& parameters,
                                                            const SymScalarList&, std::wstring& out)
{
    SymScalarListIterator it(parameters);
    // No parameter is told it is the last, since WriteProcedureBodyStart continues the same list
    // and closes it.
    for (SymScalar* p = it.FirstScalar(); p != nullptr; p = it.NextScalar())
        DeclareModuleLocal(*p->GetNode(), out, false);
}

void MathematicaDynamicModuleCodeGenerator::DeclareModuleLocal(const RValue& node, std::wstring& out,
                                                               bool isLast)
{
    // The current numeric value becomes the starting value of the local, so the module can be
    // evaluated without outside input.
    out += node.GetMathematicaText(0) + L"=" + ValueText(node.NumericValue()) + (isLast ? L"}," : L", ");
}

void MathematicaDynamicModuleCodeGenerator::WriteProcedureBodyStart(const SymScalarList& results,
                                                                    const SymScalarList& intermediates,
                                                                    std::wstring& out)
{
    // Intermediate variables and results are listed by name only; their values come from the
    // definitions further down.
    SymScalarListIterator locals(intermediates);
    for (SymScalar* t = locals.FirstScalar(); t != nullptr; t = locals.NextScalar())
        WriteFunctionParameter(*t->GetNode(), out, false);
    // With no result to act as the last entry, the list has to be closed here.
    if (results.GetCount() == 0) {
        out += L"},";
        return;
    }
    SymScalarListIterator outputs(results);
    for (SymScalar* r = outputs.FirstScalar(); r != nullptr; r = outputs.NextScalar())
        WriteFunctionParameter(*r->GetNode(), out, r == results.GetLast());
}

void MathematicaDynamicModuleCodeGenerator::WriteFunctionParameter(const RValue& node, std::wstring& out,
                                                                   bool isLast)
{
    out += node.GetMathematicaText(0) + (isLast ? L"}," : L", ");
}

void MathematicaDynamicModuleCodeGenerator::WriteDefinition(const RValue& node, std::wstring& out)
{
    std::wstring definition =
        DefinitionOf(node, static_cast<int>(RVIntermediateVariable::DefinitionSyntax::kMathematica));
    // The first equals sign is the assignment, as an accepted name contains none; later ones in
    // the value stay untouched. "t=x" becomes "t=Dynamic@x".
    const std::size_t equals = definition.find(L'=');
    if (equals != std::wstring::npos)
        definition.insert(equals + 1, L"Dynamic@");
    Line(out, m_indent + definition + L";");
}

void MathematicaDynamicModuleCodeGenerator::WriteProcedureEnd(const std::wstring&,
                                                              const SymScalarList& results, std::wstring& out)
{
    SymScalarListIterator it(results);
    // Other kinds of result have no definition, and writing them would leave a line with just a
    // semicolon.
    for (SymScalar* r = it.FirstScalar(); r != nullptr; r = it.NextScalar())
        if (r->GetNode()->Kind() == RValue::kIntermediateVariable)
            WriteDefinition(*r->GetNode(), out);
}

// Every result is checked, not only intermediate variables, because each is declared as a local. A
// result that is a plain sum such as a+b therefore refuses the whole program.
int MathematicaDynamicModuleCodeGenerator::CheckNames(const SymScalarList& results,
                                                      const SymScalarList& parameters,
                                                      const SymScalarList& intermediates)
{
    const bool ok = AllModuleIdentifiers(parameters) && AllModuleIdentifiers(intermediates) &&
                    AllModuleIdentifiers(results);
    return ok ? 0 : kInvalidName;
}
