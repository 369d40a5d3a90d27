/*
 * Builds one Derive function definition whose body is a Prog of comma-separated steps. The start
 * method leaves the parameter list open, the intermediate variables join that list as extra
 * parameters, and OpenProg closes it and opens the body. Definitions then follow as steps, and the
 * result line supplies RETURN and the bracket that ends Prog. The pieces only balance when they
 * are written in that order.
 */
#include "codegen/DeriveCodeGenerator.h"

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

std::wstring DeriveCodeGenerator::Text(const RValue& node) const
{
    return node.GetDeriveText(0);
}

void DeriveCodeGenerator::WriteDefinition(const RValue& node, std::wstring& out)
{
    // The trailing comma separates this step from the next one in Prog, which may be the RETURN
    // line.
    Line(out, m_indent +
                  DefinitionOf(node, static_cast<int>(RVIntermediateVariable::DefinitionSyntax::kDerive)) +
                  L", ");
}

void DeriveCodeGenerator::WriteVectorResult(const std::wstring& name, const SymVector& result,
                                            std::wstring& out)
{
    WriteResultText(name, VectorText(result, &RValue::GetDeriveText, L"[", L"]"), out);
}

void DeriveCodeGenerator::WriteScalarResult(const std::wstring& name, const SymScalar& result,
                                            std::wstring& out)
{
    WriteResultText(name, Text(*result.GetNode()), out);
}

void DeriveCodeGenerator::WriteParameters(const SymScalarList& parameters, const SymScalarList&,
                                          std::wstring& out)
{
    WriteEachParameter(parameters, out);
}

void DeriveCodeGenerator::WriteFunctionBodyStart(const SymScalarList& results,
                                                 const SymScalarList& intermediates, std::wstring& out)
{
    WriteProcedureBodyStart(results, intermediates, out);
}

// The last parameter gets no comma because the first local brings its own; a program without
// locals thus has no stray comma before the closing bracket.
void DeriveCodeGenerator::WriteParameter(const RValue& node, std::wstring& out, bool isLast)
{
    out += Text(node) + (isLast ? L"" : L", ");
}

void DeriveCodeGenerator::WriteProcedureStart(const std::wstring& name, std::wstring& out, bool)
{
    // An empty name becomes Func, since the definition needs something before its bracket. The
    // bracket stays open until OpenProg.
    Line(out, name.empty() ? std::wstring(L"Func(") : name + L"(");
}

void DeriveCodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                                  std::wstring& out)
{
    WriteLocals(intermediates, out);
    OpenProg(out);
}

void DeriveCodeGenerator::WriteFunctionHeader(const std::wstring& name, const SymScalarList& results,
                                              const SymScalarList& parameters,
                                              const SymScalarList& intermediates, std::wstring& out)
{
    (void)results;
    WriteFunctionStart(name, out, parameters.GetCount() == 0);
    WriteParameters(parameters, SymScalarList(), out);
    // Without parameters the first local must not start with a comma: a single local t then gives
    // the indent and "t := 0".
    WriteLocalParameters(intermediates, parameters.GetCount() != 0, out);
    OpenProg(out);
}

void DeriveCodeGenerator::OpenProg(std::wstring& out)
{
    out += L") := Prog(" + m_indent;
}

void DeriveCodeGenerator::WriteResultText(const std::wstring&, const std::wstring& text, std::wstring& out)
{
    // The last bracket closes the Prog that OpenProg opened.
    Line(out, m_indent + L"RETURN " + text + L")");
}

void DeriveCodeGenerator::WriteLocals(const SymScalarList& list, std::wstring& out)
{
    WriteLocalParameters(list, true, out);
}

// After parameters, locals t1 and t2 give the indent with ", t1 := 0," and then " t2 := 0". An
// empty list writes nothing.
void DeriveCodeGenerator::WriteLocalParameters(const SymScalarList& list, bool afterParameters,
                                               std::wstring& out)
{
    // Locals are extra parameters with the value 0.
    SymScalarListIterator it(list);
    bool first = true;
    for (SymScalar* local = it.FirstScalar(); local != nullptr; local = it.NextScalar()) {
        const std::wstring lead = first ? m_indent + (afterParameters ? L", " : L"") : std::wstring(L" ");
        Line(out, lead + Text(*local->GetNode()) + L" := 0" + (local == list.GetLast() ? L"" : L","));
        first = false;
    }
}
