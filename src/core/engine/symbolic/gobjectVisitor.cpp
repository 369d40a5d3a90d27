/*
 * Sends a graph object to the visitor operation for its kind by double dispatch. An object's
 * accept passes itself, with its own static type, to one visit_ operation, and unless a visitor
 * overrides that operation it forwards to the general visit. A visitor can therefore handle a few
 * kinds specially and treat the rest alike. The kinds' headers are needed because both the
 * conversion to visit's parameter and the accept definitions require complete types.
 */
#include "engine/symbolic/gobjectVisitor.h"

#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymAnimation.h"
#include "engine/symbolic/SymCoordinates.h"
#include "engine/symbolic/SymDirectionBetweenPoints.h"
#include "engine/symbolic/SymDistance.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymGAbstractLocus.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGCurveTangent.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGMidpoint.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "engine/symbolic/SymGPerpendicularBisector.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymIncidence.h"

// The visitor's operations of the kinds fall back to the general one.

void gobjectVisitor::visit_point(SymGPoint& point) { visit(point); }
// An override replaces this forwarding, so a visitor that also wants its general handling for
// lines must call visit itself.
void gobjectVisitor::visit_line(SymGLine& line) { visit(line); }
void gobjectVisitor::visit_circle(SymGCircle& circle) { visit(circle); }
void gobjectVisitor::visit_segment(SymGSegment& segment) { visit(segment); }
void gobjectVisitor::visit_vector(SymGVector& vector) { visit(vector); }
void gobjectVisitor::visit_parametric_curve(SymGAbstractParametricCurve& curve) { visit(curve); }
// Goes directly to visit, not through visit_parametric_curve, so overriding the curve operation
// does not catch function graphs.
void gobjectVisitor::visit_function_graph(SymGFunction& graph) { visit(graph); }
void gobjectVisitor::visit_locus(SymGLocus& locus) { visit(locus); }
void gobjectVisitor::visit_envelope(SymGEnvelope& envelope) { visit(envelope); }
void gobjectVisitor::visit_curve_tangent(SymGCurveTangent& tangent) { visit(tangent); }
void gobjectVisitor::visit_midpoint(SymGMidpoint& midpoint) { visit(midpoint); }
void gobjectVisitor::visit_perpendicular_bisector(SymGPerpendicularBisector& bisector) { visit(bisector); }
void gobjectVisitor::visit_angle_bisector(SymGAngleBisector& bisector) { visit(bisector); }
void gobjectVisitor::visit_incidence(SymIncidence& incidence) { visit(incidence); }
// Tangencies are likewise independent of visit_incidence; a visitor that treats both alike has to
// override both.
void gobjectVisitor::visit_tangency(SymTangency& tangency) { visit(tangency); }
void gobjectVisitor::visit_distance(SymDistance& distance) { visit(distance); }
void gobjectVisitor::visit_angle(SymAngle& angle) { visit(angle); }
void gobjectVisitor::visit_direction_between_points(SymDirectionBetweenPoints& direction) { visit(direction); }
void gobjectVisitor::visit_direction(SymDirection& direction) { visit(direction); }
void gobjectVisitor::visit_vector_difference(SymVectorDifference& difference) { visit(difference); }
void gobjectVisitor::visit_animation(SymAnimation& animation) { visit(animation); }
// A visitor that overrides only visit_midpoint does not see proportional points there; they arrive
// at visit.
void gobjectVisitor::visit_proportional_point(SymGProportionalpoint& point) { visit(point); }

// Each kind hands itself to the operation of its kind.

void SymGPoint::accept(gobjectVisitor& visitor) { visitor.visit_point(*this); }
// The body looks the same for each kind but cannot be shared, because the type of *this is what
// fixes the argument type. A new kind needs its own accept here as well as a fallback above.
void SymGLine::accept(gobjectVisitor& visitor) { visitor.visit_line(*this); }
void SymGCircle::accept(gobjectVisitor& visitor) { visitor.visit_circle(*this); }
void SymGSegment::accept(gobjectVisitor& visitor) { visitor.visit_segment(*this); }
void SymGVector::accept(gobjectVisitor& visitor) { visitor.visit_vector(*this); }
// A class derived from this one without its own accept inherits this version and is visited as a
// parametric curve.
void SymGAbstractParametricCurve::accept(gobjectVisitor& visitor) { visitor.visit_parametric_curve(*this); }
void SymGFunction::accept(gobjectVisitor& visitor) { visitor.visit_function_graph(*this); }
void SymGLocus::accept(gobjectVisitor& visitor) { visitor.visit_locus(*this); }
void SymGEnvelope::accept(gobjectVisitor& visitor) { visitor.visit_envelope(*this); }
// An envelope of circles reaches no operation of the visitor.
void SymGCircleEnvelope::accept(gobjectVisitor&) {}
void SymGCurveTangent::accept(gobjectVisitor& visitor) { visitor.visit_curve_tangent(*this); }
void SymGMidpoint::accept(gobjectVisitor& visitor) { visitor.visit_midpoint(*this); }
void SymGProportionalpoint::accept(gobjectVisitor& visitor) { visitor.visit_proportional_point(*this); }
void SymGPerpendicularBisector::accept(gobjectVisitor& visitor) { visitor.visit_perpendicular_bisector(*this); }
void SymGAngleBisector::accept(gobjectVisitor& visitor) { visitor.visit_angle_bisector(*this); }
void SymIncidence::accept(gobjectVisitor& visitor) { visitor.visit_incidence(*this); }
void SymTangency::accept(gobjectVisitor& visitor) { visitor.visit_tangency(*this); }
// With a visitor that overrides only visit, a distance goes from accept to visit_distance and from
// there to visit; with visit_distance overridden, it stops at that override.
void SymDistance::accept(gobjectVisitor& visitor) { visitor.visit_distance(*this); }
void SymAngle::accept(gobjectVisitor& visitor) { visitor.visit_angle(*this); }
void SymDirectionBetweenPoints::accept(gobjectVisitor& visitor) { visitor.visit_direction_between_points(*this); }
void SymDirection::accept(gobjectVisitor& visitor) { visitor.visit_direction(*this); }
void SymVectorDifference::accept(gobjectVisitor& visitor) { visitor.visit_vector_difference(*this); }
// Only the object itself is handed over; none of these accept functions goes on to neighbouring
// objects, so walking the graph is up to the caller or the visitor.
void SymAnimation::accept(gobjectVisitor& visitor) { visitor.visit_animation(*this); }
