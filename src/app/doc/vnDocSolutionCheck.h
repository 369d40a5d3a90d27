#pragma once
// Whether the figure still has a solution after a value changed: the objects
// the last resolve could not place and the constraints it met, taken before
// the change and compared with the figure after it. Every route that gives
// the figure a new value (a typed constraint value, a variable's value, a
// function's definition) asks the same question here.

#include <vector>

#include <wx/string.h>

#include "engine/SCGObject.h"

class GeometryEngine;
class gobject;

// The figure as the last resolve left it.
struct vnFigureState
{
    // The live objects not placed (not valid, or a point whose numbers are
    // not finite), ordered by address.
    std::vector<const gobject*> unsolved;
    // The live constraints not met that judge themselves (UnmetConstraints),
    // ordered by address.
    std::vector<const gobject*> unmet;
    // The live objects whose construction degenerated (ObjectDegenerate),
    // ordered by address.
    std::vector<const gobject*> degenerate;
};

// What a change left of the figure's solution.
enum class vnSolution {
    kHeld,
    // An object placed before left unplaced, or a constraint met before
    // left unmet.
    kNone,
    // An object's construction degenerated that did not before (the points
    // that define a bisector met, a circle shrank to a point): refused as a
    // drag that does so is.
    kDegenerate,
};

// Whether the last resolve could not place the object: not valid, or a
// point whose numbers are not finite.
bool IsUnsolved(const gobject& object);
vnFigureState FigureStateOf(const GeometryEngine& engine);

// Whether the figure has no solution after a change: the resolve left an
// object unplaced that it placed before, left unmet a constraint that was not
// unmet before, or left unmet the distance or radius just added (added may be
// empty; a replaced constraint's successor may stand where it stood). The
// objects before are only compared by address: a removed one is never read.
bool NoSolutionWith(const GeometryEngine& engine, const SCGObject& added, const vnFigureState& before);
// NoSolutionWith, telling a figure whose construction degenerated with the
// change from one without a solution; a degenerated construction is told
// first.
vnSolution SolutionWith(const GeometryEngine& engine, const SCGObject& added, const vnFigureState& before);
// What a person is told of a value refused for leaving the figure so
// (solution not kHeld).
wxString RefusedValueMessage(vnSolution solution);
// Whether the resolve left unmet a constraint that was not unmet before: one
// met then, or one added since, the constraint just added itself included
// (LeavesConstraintUnmet). Part of NoSolutionWith, and the whole of what a
// constraint's addition is refused for (an object it leaves unplaced may be
// one that a construction leaves without a place of its own, as an
// intersection that misses).
bool BrokeConstraint(const GeometryEngine& engine, const vnFigureState& before);
