#include "codegen/ProcCodeGenerator.h"

#include <utility>

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

ProcCodeGenerator::ProcCodeGenerator(NodeText text, RVIntermediateVariable::DefinitionSyntax definitionSyntax,
                                     std::wstring bodyStart, std::wstring endLine)
    : m_text(text), m_definitionSyntax(definitionSyntax), m_bodyStart(std::move(bodyStart)),
      m_endLine(std::move(endLine))
{
}

void ProcCodeGenerator::WriteDefinition(const RValue& node, std::wstring& out)
{
    Line(out, m_indent + DefinitionOf(node, static_cast<int>(m_definitionSyntax)) + L";");
}

void ProcCodeGenerator::WriteVectorResult(const std::wstring&, const SymVector& result, std::wstring& out)
{
    WriteResultText(VectorText(result, m_text, L"[", L"]"), out);
}

void ProcCodeGenerator::WriteScalarResult(const std::wstring&, const SymScalar& result, std::wstring& out)
{
    WriteResultText(Text(*result.GetNode()), out);
}

void ProcCodeGenerator::WriteParameters(const SymScalarList& parameters, const SymScalarList&,
                                        std::wstring& out)
{
    WriteEachParameter(parameters, out);
}

void ProcCodeGenerator::WriteFunctionBodyStart(const SymScalarList& results,
                                               const SymScalarList& intermediates, std::wstring& out)
{
    WriteProcedureBodyStart(results, intermediates, out);
}

void ProcCodeGenerator::WriteParameter(const RValue& node, std::wstring& out, bool isLast)
{
    out += Text(node) + (isLast ? L" )" : L", ");
}

void ProcCodeGenerator::WriteProcedureStart(const std::wstring& name, std::wstring& out, bool noParameters)
{
    Line(out, (name.empty() ? std::wstring(L"proc(") : name + L" := proc(") + (noParameters ? L")" : L""));
}

void ProcCodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                                std::wstring& out)
{
    WriteLocals(intermediates, out);
    if (!m_bodyStart.empty())
        Line(out, m_bodyStart);
}

void ProcCodeGenerator::WriteResultText(const std::wstring& text, std::wstring& out)
{
    Line(out, m_indent + text + L";");
    Line(out, m_endLine);
}

void ProcCodeGenerator::WriteLocals(const SymScalarList& list, std::wstring& out)
{
    // One line per local; the first says "local", the last ends the declaration.
    SymScalarListIterator it(list);
    bool first = true;
    for (SymScalar* local = it.FirstScalar(); local != nullptr; local = it.NextScalar()) {
        const std::wstring lead = first ? m_indent + L"local " : m_indent;
        Line(out, lead + Text(*local->GetNode()) + (local == list.GetLast() ? L";" : L","));
        first = false;
    }
}
