/*
 * Writes an expression computation as the text of a MuPAD procedure, appending each part to the
 * caller's string. The header opens the parameter list, the last parameter closes it, the locals
 * are declared, and "begin" separates these declarations from the definitions and the result. The
 * calls must therefore follow the order of the finished text, since nothing already written is
 * changed later.
 */
#include "export/codegen/MupadCodeGenerator.h"

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

std::wstring MupadCodeGenerator::Text(const RValue& node) const
{
    return node.GetMupadText(0);
}

void MupadCodeGenerator::WriteDefinition(const RValue& node, std::wstring& out)
{
    // The syntax constant selects the MuPAD form of the definition; the semicolon that ends the
    // statement is added here.
    Line(out, m_indent +
                  DefinitionOf(node, static_cast<int>(RVIntermediateVariable::DefinitionSyntax::kMupad)) +
                  L";");
}

void MupadCodeGenerator::WriteVectorResult(const std::wstring& name, const SymVector& result,
                                           std::wstring& out)
{
    WriteResultText(name, VectorText(result, &RValue::GetMupadText, L"[", L"]"), out);
}

void MupadCodeGenerator::WriteScalarResult(const std::wstring& name, const SymScalar& result,
                                           std::wstring& out)
{
    WriteResultText(name, Text(*result.GetNode()), out);
}

void MupadCodeGenerator::WriteParameters(const SymScalarList& parameters, const SymScalarList&,
                                         std::wstring& out)
{
    // With no parameters the loop adds no text, so the closing parenthesis must already have come
    // from WriteProcedureStart.
    SymScalarListIterator it(parameters);
    for (SymScalar* p = it.FirstScalar(); p != nullptr; p = it.NextScalar())
        WriteParameter(*p->GetNode(), out, p == parameters.GetLast());
}

void MupadCodeGenerator::WriteFunctionBodyStart(const SymScalarList& results,
                                                const SymScalarList& intermediates, std::wstring& out)
{
    WriteProcedureBodyStart(results, intermediates, out);
}

void MupadCodeGenerator::WriteParameter(const RValue& node, std::wstring& out, bool isLast)
{
    // A single parameter a gives "a )"; with a second one b it is "a, b )".
    out += Text(node) + (isLast ? L" )" : L", ");
}

void MupadCodeGenerator::WriteProcedureStart(const std::wstring& name, std::wstring& out, bool noParameters)
{
    // When parameters follow, the parenthesis stays open here; closing it in both places would
    // break the header.
    Line(out, (name.empty() ? std::wstring(L"proc(") : name + L" := proc(") + (noParameters ? L")" : L""));
}

void MupadCodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                                 std::wstring& out)
{
    // MuPAD expects the local declarations between the header and "begin", so the locals have to
    // be written first.
    WriteLocals(intermediates, out);
    Line(out, L"begin ");
}

void MupadCodeGenerator::WriteResultText(const std::wstring&, const std::wstring& text, std::wstring& out)
{
    // The value of the last statement is what a MuPAD procedure returns, so the result is a bare
    // expression before "end_proc;".
    Line(out, m_indent + text + L";");
    Line(out, L"end_proc;");
}

void MupadCodeGenerator::WriteLocals(const SymScalarList& list, std::wstring& out)
{
    // One line per local; the first says "local", the last ends the declaration.
    SymScalarListIterator it(list);
    bool first = true;
    for (SymScalar* local = it.FirstScalar(); local != nullptr; local = it.NextScalar()) {
        // Three locals a, b and c give "local a,", "b," and "c;", one declaration spread over
        // three lines. No locals give no text at all.
        const std::wstring lead = first ? m_indent + L"local " : m_indent;
        Line(out, lead + Text(*local->GetNode()) + (local == list.GetLast() ? L";" : L","));
        first = false;
    }
}
