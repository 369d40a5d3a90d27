#pragma once
// Programs in the input language of Mathematica: a Module whose local list holds the intermediate variables;
// no parameter list, so free variables stay free.

#include <string>

#include "codegen/CodeGenerator.h"

class MathematicaCodeGenerator : public CodeGenerator
{
public:
    MathematicaCodeGenerator() = default;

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
    wchar_t OpenBracket() override;
    wchar_t CloseBracket() override;

    // One name of the Module's local list: the name and ", ", or "}," after the last.
    virtual void DeclareModuleLocal(const RValue& node, std::wstring& out, bool isLast);

protected:
    // Starts every statement line.
    std::wstring m_indent = L"    ";
    // Starts the line that closes the Module.
    std::wstring m_closeIndent = m_indent;

private:
    std::wstring Text(const RValue& node) const;
    // The result line(s) and the end of the program.
    void WriteResultText(const std::wstring& name, const std::wstring& text, std::wstring& out);
};
