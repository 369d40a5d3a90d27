// The call forms of generated test programs: points from two reals, and the
// constraint operations that report their status through a bool reference.

#include "engine/GeometryEngine.h"

#include <utility>

// Converting both numbers to SymScalar selects the symbolic overload; passing them as SCReal would
// call this method again.
gobject_ptr GeometryEngine::AddPoint(const SCReal& x, const SCReal& y)
{
    return AddPoint(SymScalar(x), SymScalar(y));
}

// Passing the address of ok selects the overload with a pointer, which does the work and writes
// the status. The handles and the value arrive by value, so they can be moved on. The forms below
// work the same way.
gobject_ptr GeometryEngine::AddDistance(gobject_ptr a, gobject_ptr b, SymScalar value, bool& ok)
{
    return AddDistance(std::move(a), std::move(b), std::move(value), &ok);
}

gobject_ptr GeometryEngine::AddAngle(gobject_ptr l1, gobject_ptr l2, SymScalar value, bool& ok, int side1,
                                     int side2, bool inDegrees)
{
    // The side choices and the unit flag pass through unchanged; value is not converted to radians
    // here.
    return AddAngle(std::move(l1), std::move(l2), std::move(value), &ok, side1, side2, inDegrees);
}

gobject_ptr GeometryEngine::AddRadius(gobject_ptr circle, SymScalar value, bool& ok)
{
    return AddRadius(std::move(circle), std::move(value), &ok);
}

gobject_ptr GeometryEngine::AddIncidence(gobject_ptr a, gobject_ptr b, bool& ok)
{
    return AddIncidence(std::move(a), std::move(b), &ok);
}

gobject_ptr GeometryEngine::AddTangency(gobject_ptr a, gobject_ptr b, bool& ok)
{
    return AddTangency(std::move(a), std::move(b), &ok);
}

gobject_ptr GeometryEngine::AddPerpendicularConstraint(gobject_ptr l1, gobject_ptr l2, bool& ok)
{
    return AddPerpendicularConstraint(std::move(l1), std::move(l2), &ok);
}

gobject_ptr GeometryEngine::AddCoordinates(gobject_ptr point, SymScalar x, SymScalar y, bool& ok)
{
    // Both coordinates are handed on as symbolic values, so they may contain variables.
    return AddCoordinates(std::move(point), std::move(x), std::move(y), &ok);
}
