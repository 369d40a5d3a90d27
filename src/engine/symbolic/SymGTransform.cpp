/*
 * Finds the exact part of a transformation vertex, testing the type code before the cast so that
 * null and other kinds of object give null.
 */
#include "engine/symbolic/SymGTransform.h"

#include "engine/graph/gobject.h"

namespace {

bool IsTransformationCode(int code)
{
    return code >= 30 && code <= 33;
}

} // namespace

const SymGTransform* SymbolicTransformOf(const gobject* object)
{
    if (object == nullptr || !IsTransformationCode(object->type_code()))
        return nullptr;
    return dynamic_cast<const SymGTransform*>(object);
}

SymGTransform* SymbolicTransformOf(gobject* object)
{
    // Casting const away is sound because the caller passed a non-const object.
    return const_cast<SymGTransform*>(SymbolicTransformOf(static_cast<const gobject*>(object)));
}
