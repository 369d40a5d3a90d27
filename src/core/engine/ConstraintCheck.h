#pragma once
// Whether the figure meets its constraints: one rule for every route that
// asks it (a drag step, a new value, a constraint added).

#include <vector>

class GeometryEngine;
class gobject;

// Whether the object's construction degenerated: a basic object whose
// numbers are not finite, a segment whose ends meet, a circle shrunk to a
// point, a perpendicular bisector of two points that meet. A step that degenerates an object that was not
// is refused on every route (a drag, a new value).
bool ObjectDegenerate(const gobject& object);
// The live objects that are degenerate (ObjectDegenerate), ordered by
// address.
std::vector<const gobject*> DegenerateObjects(const GeometryEngine& engine);

// Whether a constraint holds within a tolerance relative to the size of its
// value. An angle or a direction of a segment whose ends fell together does
// not hold, whatever direction the segment kept. Where the graph's own
// reading (gobject::is_satisfied) is not the figure's, the figure's is read:
// a point on a circle lies on its outline, an infinite line's direction is
// the one it runs along, and a line equation holds on a line that runs
// either way.
bool ConstraintHolds(const gobject& constraint);
// Whether the constraint's own measure tells whether it holds: a point on a
// curve keeps none and always answers that it does not, and the constraints
// of a congruence's auxiliary vertex are read against no place of it.
bool ConstraintJudgesItself(const gobject& constraint);
// The live constraints that judge themselves and do not hold, ordered by
// address.
std::vector<const gobject*> UnmetConstraints(const GeometryEngine& engine);
// Whether the figure leaves unmet a constraint that was not unmet before
// (unmetBefore, as UnmetConstraints gave it then): one that held, or one
// added since, the new constraint itself included. A step is refused for it
// on every route; the constraints a figure without a solution already left
// unmet are not held against it.
bool LeavesConstraintUnmet(const GeometryEngine& engine, const std::vector<const gobject*>& unmetBefore);
