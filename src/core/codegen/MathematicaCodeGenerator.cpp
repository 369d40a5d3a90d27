/*
 * Writes a program as a Mathematica Module: the intermediate variables form its local list, their
 * definitions are statements ending in semicolons, and the result is the last expression.
 * WriteProcedureBodyStart opens the Module and closes its local list, and WriteResultText writes
 * the bracket that ends it, so both are needed for balanced text.
 */
#include "codegen/MathematicaCodeGenerator.h"

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

std::wstring MathematicaCodeGenerator::Text(const RValue& node) const
{
    return node.GetMathematicaText(0);
}

void MathematicaCodeGenerator::WriteDefinition(const RValue& node, std::wstring& out)
{
    Line(out,
         m_indent +
             DefinitionOf(node, static_cast<int>(RVIntermediateVariable::DefinitionSyntax::kMathematica)) +
             L";");
}

void MathematicaCodeGenerator::WriteVectorResult(const std::wstring& name, const SymVector& result,
                                                 std::wstring& out)
{
    // Mathematica writes lists in braces, so components x and y become "{x,y}".
    WriteResultText(name, VectorText(result, &RValue::GetMathematicaText, L"{", L"}"), out);
}

void MathematicaCodeGenerator::WriteScalarResult(const std::wstring& name, const SymScalar& result,
                                                 std::wstring& out)
{
    WriteResultText(name, Text(*result.GetNode()), out);
}

void MathematicaCodeGenerator::WriteParameters(const SymScalarList& parameters, const SymScalarList&,
                                               std::wstring& out)
{
    (void)parameters;
    (void)out;
    // No parameter list: the free variables of the program stay free.
}

void MathematicaCodeGenerator::WriteFunctionBodyStart(const SymScalarList& results,
                                                      const SymScalarList& intermediates, std::wstring& out)
{
    WriteProcedureBodyStart(results, intermediates, out);
}

void MathematicaCodeGenerator::WriteParameter(const RValue&, std::wstring&, bool) {}

void MathematicaCodeGenerator::WriteProcedureStart(const std::wstring& name, std::wstring& out,
                                                   bool noParameters)
{
    // Without a name no assignment is started and the program is a bare Module expression.
    if (!name.empty())
        Line(out, name + L"[" + (noParameters ? L"]:=" : L""));
}

void MathematicaCodeGenerator::WriteProcedureBodyStart(const SymScalarList&,
                                                       const SymScalarList& intermediates, std::wstring& out)
{
    Line(out, m_indent + L"Module[ {");
    if (intermediates.GetCount() == 0) {
        out += L"},"; // the local list is always closed
        return;
    }
    SymScalarListIterator it(intermediates);
    // The last local also closes the list: t1 and t2 give "t1, t2},". The call is virtual, so an
    // override can change how an entry looks but must still close the list when told it is the
    // last.
    for (SymScalar* local = it.FirstScalar(); local != nullptr; local = it.NextScalar())
        DeclareModuleLocal(*local->GetNode(), out, local == intermediates.GetLast());
}

void MathematicaCodeGenerator::DeclareModuleLocal(const RValue& node, std::wstring& out, bool isLast)
{
    out += Text(node) + (isLast ? L"}," : L", ");
}

void MathematicaCodeGenerator::WriteResultText(const std::wstring&, const std::wstring& text,
                                               std::wstring& out)
{
    // No semicolon here: a Module returns its last expression, and a semicolon would make it
    // return Null.
    Line(out, m_indent + text);
    Line(out, m_closeIndent + L"]");
}

// This pair gives the braces of a Mathematica list; change both together.
wchar_t MathematicaCodeGenerator::OpenBracket()
{
    return L'{';
}

wchar_t MathematicaCodeGenerator::CloseBracket()
{
    return L'}';
}
