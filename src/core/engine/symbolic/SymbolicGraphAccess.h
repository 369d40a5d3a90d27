#pragma once
// What the construction context and the added-variable notifiers need of the
// symbolic side of graph objects: the exact point or line that a basic
// object's symbolic part holds, the symbolic constraint edges they create for
// free parameters, and the values those edges carry. The engine installs the
// implementation that knows the symbolic object and edge kinds; without one
// the context still issues its parameters but stores and records nothing.

class edge;
class gobject;
class SymEllipse;
class SymLine;
class SymPoint;
class SymScalar;
class SymVector;

class SymbolicGraphAccess
{
public:
    virtual ~SymbolicGraphAccess() = default;

    // The exact point of a point's symbolic part (a circle's centre); false
    // when the object has no symbolic part.
    virtual bool SymbolicPoint(const gobject& object, SymPoint& out) const = 0;
    // The exact line of a line's or segment's symbolic part.
    virtual bool SymbolicLine(const gobject& object, SymLine& out) const = 0;
    // The exact radius of a circle's symbolic part.
    virtual bool SymbolicRadius(const gobject& /*object*/, SymScalar& /*out*/) const { return false; }
    // The exact conic of a conic object's symbolic part; false for objects
    // without one.
    virtual bool SymbolicConic(const gobject& /*object*/, SymEllipse& /*out*/) const { return false; }
    // Stores the two coordinates of a point's symbolic part (kind and radius
    // unchanged); false when the object has none.
    virtual bool SetSymbolicPosition(gobject& object, const SymPoint& position) = 0;

    // New symbolic constraint edges joining the given objects, not entered in
    // any graph; the caller takes them over through a counted handle.
    virtual edge* NewDistance(gobject* a, gobject* b, const SymScalar& value) = 0;
    virtual edge* NewRadius(gobject* circle, const SymScalar& value) = 0;
    virtual edge* NewCoordinates(gobject* point, const SymVector& value) = 0;
    virtual edge* NewAnimation(gobject* object, gobject* curve, const SymScalar& parameter) = 0;
    virtual edge* NewLineEquation(gobject* line, const SymLine& exactLine, const SymScalar& value) = 0;
    // An angle edge whose value is the plain value (no degree or supplement flag).
    virtual edge* NewAngle(gobject* a, gobject* b, const SymScalar& value) = 0;

    // The scalar an edge carries: the value of a distance or radius, the
    // parameter of an animation, the value of a line equation.
    virtual bool EdgeScalar(const edge& e, SymScalar& out) const = 0;
    // The vector of a coordinates edge.
    virtual bool EdgeVector(const edge& e, SymVector& out) const = 0;
    // Whether a line-equation edge carries the axis flag.
    virtual bool IsAxisLineEquation(const edge& e) const = 0;
    // The exact parameter of a point on a curve: the locus parameter for a
    // locus and its traced point, else the parameter an existing
    // point-on-curve or animation edge between the two keeps.
    virtual bool ParameterOfPointOnCurve(const gobject& point, const gobject& curve,
                                         SymScalar& out) const = 0;
};
