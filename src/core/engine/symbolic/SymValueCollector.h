#pragma once
// Receives the exact values a constraint was given, one formula at a time
// (the document layer writes them out; the variable panel lists their
// variables).

#include "expr/core/SymScalar.h"

class SymValueCollector
{
public:
    virtual ~SymValueCollector() = default;
    virtual void Collect(const SymScalar& value) = 0;
};
