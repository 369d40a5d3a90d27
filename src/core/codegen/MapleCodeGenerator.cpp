/*
 * Sets up the shared proc generator with Maple's node text, definition syntax and closing "end;".
 */
#include "codegen/MapleCodeGenerator.h"

#include "expr/core/RValue.h"

MapleCodeGenerator::MapleCodeGenerator()
    : ProcCodeGenerator(&RValue::GetMapleText, RVIntermediateVariable::DefinitionSyntax::kMaple,
                        std::wstring(), L"end;")
{
}
