#pragma once
// The visitor that graph objects accept. Every object hands itself to the
// general operation, except the symbolic kinds below, which call the
// operation of their own kind; each of those falls back to the general
// operation, so a visitor overrides only the kinds it treats differently.

class gobject;
class SymAngle;
class SymAnimation;
class SymDirection;
class SymDirectionBetweenPoints;
class SymDistance;
class SymGAbstractParametricCurve;
class SymGAngleBisector;
class SymGCircle;
class SymGCurveTangent;
class SymGEnvelope;
class SymGFunction;
class SymGLine;
class SymGLocus;
class SymGMidpoint;
class SymGPerpendicularBisector;
class SymGPoint;
class SymGProportionalpoint;
class SymGSegment;
class SymGVector;
class SymIncidence;
class SymTangency;
class SymVectorDifference;

class gobjectVisitor
{
public:
    virtual ~gobjectVisitor() = default;

    // Every object without an operation of its own kind.
    virtual void visit(gobject& /*object*/) {}

    // Basic objects.
    virtual void visit_point(SymGPoint& point);
    virtual void visit_line(SymGLine& line);
    virtual void visit_circle(SymGCircle& circle);
    virtual void visit_segment(SymGSegment& segment);
    virtual void visit_vector(SymGVector& vector);
    // Curves: parametric curves (polar functions and draggable curves among
    // them), function graphs, loci, envelopes and curve tangents.
    virtual void visit_parametric_curve(SymGAbstractParametricCurve& curve);
    virtual void visit_function_graph(SymGFunction& graph);
    virtual void visit_locus(SymGLocus& locus);
    virtual void visit_envelope(SymGEnvelope& envelope);
    virtual void visit_curve_tangent(SymGCurveTangent& tangent);
    // Derived points and lines.
    virtual void visit_midpoint(SymGMidpoint& midpoint);
    virtual void visit_perpendicular_bisector(SymGPerpendicularBisector& bisector);
    virtual void visit_angle_bisector(SymGAngleBisector& bisector);
    // Constraint twins.
    virtual void visit_incidence(SymIncidence& incidence);
    virtual void visit_tangency(SymTangency& tangency);
    virtual void visit_distance(SymDistance& distance);
    virtual void visit_angle(SymAngle& angle);
    virtual void visit_direction_between_points(SymDirectionBetweenPoints& direction);
    virtual void visit_direction(SymDirection& direction);
    virtual void visit_vector_difference(SymVectorDifference& difference);
    virtual void visit_animation(SymAnimation& animation);
    virtual void visit_proportional_point(SymGProportionalpoint& point);
};
