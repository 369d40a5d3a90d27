/*
 * Starts a void method, leaving the parenthesis open when parameters follow.
 */
#include "codegen/CCodeGenerator.h"

void CCodeGenerator::WriteProcedureStart(const std::wstring& name, std::wstring& out, bool noParameters)
{
    Line(out, L"void " + name + L"(" + (noParameters ? L")" : L""));
}
