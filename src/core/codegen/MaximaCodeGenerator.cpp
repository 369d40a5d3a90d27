#include "codegen/MaximaCodeGenerator.h"

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

std::wstring MaximaCodeGenerator::Text(const RValue& node) const
{
    return node.GetMaximaText(0);
}

void MaximaCodeGenerator::WriteDefinition(const RValue& node, std::wstring& out)
{
    Line(out, m_indent +
                  DefinitionOf(node, static_cast<int>(RVIntermediateVariable::DefinitionSyntax::kMaxima)) +
                  L",");
}

void MaximaCodeGenerator::WriteVectorResult(const std::wstring& name, const SymVector& result,
                                            std::wstring& out)
{
    WriteResultText(name, VectorText(result, &RValue::GetMaximaText, L"[", L"]"), out);
}

void MaximaCodeGenerator::WriteScalarResult(const std::wstring& name, const SymScalar& result,
                                            std::wstring& out)
{
    WriteResultText(name, Text(*result.GetNode()), out);
}

void MaximaCodeGenerator::WriteParameters(const SymScalarList& parameters, const SymScalarList&,
                                          std::wstring& out)
{
    WriteEachParameter(parameters, out);
}

void MaximaCodeGenerator::WriteFunctionBodyStart(const SymScalarList& results,
                                                 const SymScalarList& intermediates, std::wstring& out)
{
    WriteProcedureBodyStart(results, intermediates, out);
}

void MaximaCodeGenerator::WriteParameter(const RValue& node, std::wstring& out, bool isLast)
{
    out += Text(node) + (isLast ? L" ) := ( " : L", ");
}

void MaximaCodeGenerator::WriteProcedureStart(const std::wstring& name, std::wstring& out, bool noParameters)
{
    Line(out, (name.empty() ? std::wstring(L"proc(") : name + L"(") + (noParameters ? L") := (" : L""));
}

void MaximaCodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                                  std::wstring& out)
{
    WriteLocals(intermediates, out);
}

void MaximaCodeGenerator::WriteResultText(const std::wstring&, const std::wstring& text, std::wstring& out)
{
    Line(out, m_indent + text);
    Line(out, L")");
}

void MaximaCodeGenerator::WriteLocals(const SymScalarList&, std::wstring&)
{
    // Intermediate variables are plain assignments inside the sequence.
}
