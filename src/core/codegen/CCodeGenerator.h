#pragma once
// The part of the C-family generators that the Java recalculation method
// shares: the method head "void name(" with its four-space statement indent.
// A base only: the Java generators derive from it and it is never made on
// its own.

#include <string>

#include "codegen/CodeGenerator.h"

class CCodeGenerator : public CodeGenerator
{
public:
    // Line: "void ", the name and "("; ")" too when there is nothing to
    // list (no inputs and no outputs).
    void WriteProcedureStart(const std::wstring& name, std::wstring& out, bool noParameters) override;

protected:
    CCodeGenerator() = default;

    // Starts every statement line.
    std::wstring m_indent = L"    ";
};
