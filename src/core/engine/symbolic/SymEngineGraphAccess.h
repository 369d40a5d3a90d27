#pragma once
// The graph access of the figure engine: reads and writes the exact values
// of the engine's symbolic objects (points, lines, segments, vectors and
// circles, and conics) and makes the engine's own symbolic edges for the construction
// context's known edges and parameters.

#include "engine/symbolic/SymbolicGraphAccess.h"

class SymEngineGraphAccess : public SymbolicGraphAccess
{
public:
    bool SymbolicPoint(const gobject& object, SymPoint& out) const override;
    bool SymbolicLine(const gobject& object, SymLine& out) const override;
    bool SymbolicRadius(const gobject& object, SymScalar& out) const override;
    // The conic of a conic object's exact part once a construction or an
    // image has stored one.
    bool SymbolicConic(const gobject& object, SymEllipse& out) const override;
    bool SetSymbolicPosition(gobject& object, const SymPoint& position) override;

    edge* NewDistance(gobject* a, gobject* b, const SymScalar& value) override;
    edge* NewRadius(gobject* circle, const SymScalar& value) override;
    edge* NewCoordinates(gobject* point, const SymVector& value) override;
    edge* NewAnimation(gobject* object, gobject* curve, const SymScalar& parameter) override;
    edge* NewLineEquation(gobject* line, const SymLine& exactLine, const SymScalar& value) override;
    edge* NewAngle(gobject* a, gobject* b, const SymScalar& value) override;

    bool EdgeScalar(const edge& e, SymScalar& out) const override;
    bool EdgeVector(const edge& e, SymVector& out) const override;
    bool IsAxisLineEquation(const edge& e) const override;
    bool ParameterOfPointOnCurve(const gobject& point, const gobject& curve, SymScalar& out) const override;
};
