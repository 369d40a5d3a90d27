#pragma once
// Programs in the proc syntax that Maple and MuPAD share: a proc whose
// parameters close its first line, one "local" declaration of the
// intermediate variables, one definition line each, the result and the end.
// The two languages differ only in the node text they print, the syntax of a
// definition, the line that opens the body and the line that ends the proc,
// which the derived generator gives at construction.

#include <string>

#include "codegen/CodeGenerator.h"
#include "expr/core/RVIntermediateVariable.h"

class ProcCodeGenerator : public CodeGenerator
{
public:
    void WriteParameters(const SymScalarList& parameters, const SymScalarList& further,
                         std::wstring& out) override;
    void WriteDefinition(const RValue& node, std::wstring& out) override;
    void WriteParameter(const RValue& node, std::wstring& out, bool isLast) override;
    void WriteProcedureStart(const std::wstring& name, std::wstring& out, bool noParameters) override;
    void WriteProcedureBodyStart(const SymScalarList& results, const SymScalarList& intermediates,
                                 std::wstring& out) override;
    void WriteFunctionBodyStart(const SymScalarList& results, const SymScalarList& intermediates,
                                std::wstring& out) override;
    void WriteVectorResult(const std::wstring& name, const SymVector& result, std::wstring& out) override;
    void WriteScalarResult(const std::wstring& name, const SymScalar& result, std::wstring& out) override;
    void WriteLocals(const SymScalarList& list, std::wstring& out) override;

protected:
    // The node's text in the language (context 0).
    using NodeText = std::wstring (RValue::*)(int) const;

    // `bodyStart` is a line written after the locals (none when empty);
    // `endLine` closes the proc.
    ProcCodeGenerator(NodeText text, RVIntermediateVariable::DefinitionSyntax definitionSyntax,
                      std::wstring bodyStart, std::wstring endLine);

    // Starts every statement line.
    std::wstring m_indent = L"    ";

private:
    std::wstring Text(const RValue& node) const { return (node.*m_text)(0); }
    // The result line and the end of the program.
    void WriteResultText(const std::wstring& text, std::wstring& out);

    NodeText m_text;
    RVIntermediateVariable::DefinitionSyntax m_definitionSyntax;
    std::wstring m_bodyStart;
    std::wstring m_endLine;
};
