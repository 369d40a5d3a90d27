#pragma once
// Programs in the input language of Maple: a proc with locals, used for the Maple text of results that hold
// intermediate variables.

#include "codegen/ProcCodeGenerator.h"

class MapleCodeGenerator : public ProcCodeGenerator
{
public:
    MapleCodeGenerator();
};
