#include "codegen/NSpireCodeGenerator.h"

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

std::wstring NSpireCodeGenerator::Text(const RValue& node) const
{
    return node.GetNspireText(0);
}

void NSpireCodeGenerator::WriteDefinition(const RValue& node, std::wstring& out)
{
    Line(out, L":" + DefinitionOf(node, static_cast<int>(RVIntermediateVariable::DefinitionSyntax::kNspire)) +
                  L" ");
}

void NSpireCodeGenerator::WriteVectorResult(const std::wstring& name, const SymVector& result,
                                            std::wstring& out)
{
    WriteResultText(name, VectorText(result, &RValue::GetNspireText, L"[", L"]"), out);
}

void NSpireCodeGenerator::WriteScalarResult(const std::wstring& name, const SymScalar& result,
                                            std::wstring& out)
{
    WriteResultText(name, Text(*result.GetNode()), out);
}

void NSpireCodeGenerator::WriteParameters(const SymScalarList& parameters, const SymScalarList&,
                                          std::wstring& out)
{
    WriteEachParameter(parameters, out);
}

void NSpireCodeGenerator::WriteFunctionBodyStart(const SymScalarList& results,
                                                 const SymScalarList& intermediates, std::wstring& out)
{
    (void)results;
    out += L") = Func";
    out += kLineEnd;
    WriteLocals(intermediates, out);
}

void NSpireCodeGenerator::WriteParameter(const RValue& node, std::wstring& out, bool isLast)
{
    out += Text(node) + (isLast ? L"" : L", ");
}

void NSpireCodeGenerator::WriteProcedureStart(const std::wstring& name, std::wstring& out, bool)
{
    out += name.empty() ? std::wstring(L"define function(") : L"define " + name + L"(";
}

void NSpireCodeGenerator::WriteProcedureBodyStart(const SymScalarList& results,
                                                  const SymScalarList& intermediates, std::wstring& out)
{
    CodeGenerator::WriteProcedureBodyStart(results, intermediates, out);
}

void NSpireCodeGenerator::WriteResultText(const std::wstring&, const std::wstring& text, std::wstring& out)
{
    Line(out, L":RETURN " + text);
    out += L":EndFunc"; // the program ends without a line break
}

void NSpireCodeGenerator::WriteLocals(const SymScalarList& list, std::wstring& out)
{
    if (list.GetCount() == 0)
        return;
    std::wstring names;
    std::wstring zeros;
    SymScalarListIterator it(list);
    for (SymScalar* local = it.FirstScalar(); local != nullptr; local = it.NextScalar()) {
        const std::wstring name = Text(*local->GetNode());
        names += (names.empty() ? L"" : L",") + name;
        zeros += (zeros.empty() ? std::wstring(L":") : std::wstring(kLineEnd) + L":") + name + L" := 0";
    }
    Line(out, L":Local " + names);
    Line(out, zeros);
}
