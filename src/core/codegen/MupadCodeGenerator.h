#pragma once
// Programs in the input language of MuPAD: a proc with locals and a begin ... end_proc body.

#include "codegen/ProcCodeGenerator.h"

class MupadCodeGenerator : public ProcCodeGenerator
{
public:
    MupadCodeGenerator();
};
