#pragma once
// The node factory of expression streams: a default-made node for every kind
// id (RValue::KindId) whose class can be read back. Ids of abstract bases,
// ids that belong to no class, command and bookkeeping nodes that are
// evaluated before anything is stored, and kinds whose classes this build
// does not have give null, which fails the read.

#include "expr/core/SCObjectFactory.h"

class RValueFactory : public SCObjectFactory
{
public:
    SCSequenceableObject* Create(int kind) override;
};
