#include "codegen/MupadCodeGenerator.h"

#include "expr/core/RValue.h"

MupadCodeGenerator::MupadCodeGenerator()
    : ProcCodeGenerator(&RValue::GetMupadText, RVIntermediateVariable::DefinitionSyntax::kMupad, L"begin ",
                        L"end_proc;")
{
}
