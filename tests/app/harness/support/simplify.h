#pragma once
// The simplifier a generated test applies to every measured value: known
// values substituted, the result simplified.

#include "GeometryEngine.h"

namespace cvtest {

class FullSubstituteAndSimplifyMorpher
{
public:
    SymScalar Apply(const SymScalar& value) const;
};

} // namespace cvtest

#ifndef CORVANE_TEST_SUPPORT_IMPLEMENTATION
using cvtest::FullSubstituteAndSimplifyMorpher;
#endif
