#pragma once
// Programs in the input language of Maxima: a function whose body is a parenthesised sequence of assignments;
// no locals are declared.

#include <string>

#include "codegen/CodeGenerator.h"

class MaximaCodeGenerator : public CodeGenerator
{
public:
    MaximaCodeGenerator() = default;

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
    // Starts every statement line.
    std::wstring m_indent = L"    ";

private:
    std::wstring Text(const RValue& node) const;
    // The result line(s) and the end of the program.
    void WriteResultText(const std::wstring& name, const std::wstring& text, std::wstring& out);
};
