/*
 * Writes an expression computation as the text of a Maple procedure: header, parameters, local
 * declarations, definitions and result. Each method appends to the string the caller passes, so
 * the calls must come in the order the finished procedure is read. Expression text comes from each
 * node's own Maple writer, and the header and the parameter list share the job of closing the
 * parenthesis.
 */
#include "export/codegen/MapleCodeGenerator.h"

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

std::wstring MapleCodeGenerator::Text(const RValue& node) const
{
    return node.GetMapleText(0);
}

void MapleCodeGenerator::WriteDefinition(const RValue& node, std::wstring& out)
{
    Line(out, m_indent +
                  DefinitionOf(node, static_cast<int>(RVIntermediateVariable::DefinitionSyntax::kMaple)) +
                  L";");
}

void MapleCodeGenerator::WriteVectorResult(const std::wstring& name, const SymVector& result,
                                           std::wstring& out)
{
    // The member pointer selects the syntax for the components, which end up between square
    // brackets as a Maple list.
    WriteResultText(name, VectorText(result, &RValue::GetMapleText, L"[", L"]"), out);
}

void MapleCodeGenerator::WriteScalarResult(const std::wstring& name, const SymScalar& result,
                                           std::wstring& out)
{
    WriteResultText(name, Text(*result.GetNode()), out);
}

void MapleCodeGenerator::WriteParameters(const SymScalarList& parameters, const SymScalarList&,
                                         std::wstring& out)
{
    // An empty list writes nothing, not even a closing parenthesis, so the header must then have
    // been written with noParameters set.
    SymScalarListIterator it(parameters);
    for (SymScalar* p = it.FirstScalar(); p != nullptr; p = it.NextScalar())
        WriteParameter(*p->GetNode(), out, p == parameters.GetLast());
}

void MapleCodeGenerator::WriteFunctionBodyStart(const SymScalarList& results,
                                                const SymScalarList& intermediates, std::wstring& out)
{
    WriteProcedureBodyStart(results, intermediates, out);
}

void MapleCodeGenerator::WriteParameter(const RValue& node, std::wstring& out, bool isLast)
{
    // Parameters a and b come out as "a, b )"; the last one closes the parenthesis that
    // WriteProcedureStart left open.
    out += Text(node) + (isLast ? L" )" : L", ");
}

void MapleCodeGenerator::WriteProcedureStart(const std::wstring& name, std::wstring& out, bool noParameters)
{
    // The name f gives "f := proc(", or "f := proc()" without parameters; an empty name gives an
    // anonymous procedure.
    Line(out, (name.empty() ? std::wstring(L"proc(") : name + L" := proc(") + (noParameters ? L")" : L""));
}

void MapleCodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                                 std::wstring& out)
{
    WriteLocals(intermediates, out);
}

void MapleCodeGenerator::WriteResultText(const std::wstring&, const std::wstring& text, std::wstring& out)
{
    // A Maple procedure returns the value of its last statement, so the result stands directly
    // before "end;" and needs no name.
    Line(out, m_indent + text + L";");
    Line(out, L"end;");
}

void MapleCodeGenerator::WriteLocals(const SymScalarList& list, std::wstring& out)
{
    // One line per local; the first says "local", the last ends the declaration.
    SymScalarListIterator it(list);
    bool first = true;
    for (SymScalar* local = it.FirstScalar(); local != nullptr; local = it.NextScalar()) {
        // Locals a and b give "local a," and then "b;". An empty list leaves no stray keyword,
        // because "local" is written only with the first entry.
        const std::wstring lead = first ? m_indent + L"local " : m_indent;
        Line(out, lead + Text(*local->GetNode()) + (local == list.GetLast() ? L";" : L","));
        first = false;
    }
}
