#pragma once
// The exact formula routines of the symbolic constructions, one object per
// engine. Every routine names its intermediate quantities through the
// engine's construction context, which the object points to but does not own
// (a formulas object without a context leaves them unnamed).

#include "engine/symbolic/SymbolicLinearSolver.h"
#include "expr/core/SymScalar.h"
#include "geom/SymCircle.h"
#include "geom/SymLine.h"
#include "geom/SymPoint.h"
#include "geom/SymVector3D.h"

class SymbolicConstructionContext;
class SymEllipse;
class SymQuadraticForm;
class edge;
class quadratic_form;
class s_ellipse;
class s_line;
class s_point;

class SymConstructionFormulas
{
public:
    explicit SymConstructionFormulas(SymbolicConstructionContext* context)
        : m_context(context), m_solver(context)
    {
    }

    SymbolicConstructionContext* GetContext() const { return m_context; }
    SymbolicLinearSolver& Solver() { return m_solver; }

    // The common point of two lines by Cramer's rule; the cross product of
    // the normals is named. Parallel lines divide by zero: callers decide
    // from the numeric construction whether the lines meet.
    SymPoint LineIntersection(const SymLine& first, const SymLine& second);
    SymPoint IntersectLines(const SymLine& first, const SymLine& second)
    {
        return LineIntersection(first, second);
    }
    // The foot of the perpendicular from the point onto the line.
    SymPoint FootOfPerpendicular(const SymVector& point, const SymLine& line) const;
    SymPoint ProjectPointOnLine(const SymVector& point, const SymLine& line) const
    {
        return FootOfPerpendicular(point, line);
    }
    // The parallel line whose signed distance from every point is t less.
    SymLine OffsetLine(const SymLine& line, const SymScalar& t) const;
    // The line through p whose normal is the line's normal turned by angle.
    SymLine LineThroughPointAtAngle(const SymLine& line, const SymScalar& angle, const SymVector& p) const;
    // The line through p whose normal is the left normal of q - p, built as
    // (p.y - q.y, q.x - p.x).
    SymLine LineFromPointPair(const SymVector& p, const SymVector& q) const;
    SymLine LineThroughPoints(const SymVector& p, const SymVector& q) const
    {
        return LineFromPointPair(p, q);
    }
    // The crossings of the conic with a x + b y + c = 0: up to two points and
    // their number; answers the solver's result (0 when the line is
    // degenerate in value).
    int IntersectConicLine(const SymQuadraticForm& form, const SymScalar& a, const SymScalar& b,
                           const SymScalar& c, SymVector& first, SymVector& second, int& count);
    // The same system with the form's own result contract: count is 0 when
    // the line's equations could be eliminated (1 when they were singular);
    // with count 0 and a result of 1 or 2 the first (and for 2 the second)
    // solution is written, otherwise both outputs are left as they were.
    // Answers the number of solutions.
    int SolveQuadraticFormSystem(const SymQuadraticForm& form, const SymScalar& p, const SymScalar& q,
                                 const SymScalar& r, SymVector& first, SymVector& second, int& count);

    // The perpendicular bisector of a and b: normal b - a through (a + b) / 2.
    SymLine PerpendicularBisectorLine(const SymVector& a, const SymVector& b) const;
    // The mean direction of two directions: the polar mean angle (plus pi
    // when the angles lie more than pi apart) for two polar vectors, else the
    // sum of the two normalised vectors.
    SymVector BisectorDirection(SymVector first, SymVector second) const;
    // The mid line of two lines whose normals are taken with the given
    // orientations (-1 reversed), through the vertex when it is known, else
    // through the lines' common point.
    SymLine AngleBisectorLine(const SymLine& first, int orientation1, const SymLine& second, int orientation2,
                              bool vertexKnown, const SymVector& vertex);

    // Named through the context when there is one.
    SymScalar Named(const SymScalar& value) const;

    // --- Placing points and circle centres ------------------------------------
    // Branch signs are the numeric construction's; only their sign is read.
    // The out flags are cleared and never set: these formulas do not fail,
    // degenerate input gives degenerate expressions.

    // P - (t / |n|) n: with t the signed distance of P, its foot on the line.
    SymPoint OffsetPointAlongNormal(const SymVector& p, const SymLine& line, const SymScalar& t) const;
    // The touching point of two circles, the same whichever comes first.
    SymPoint TouchingPointOfCircles(const SymCircle& a, const SymCircle& b) const;
    // The point of the line at distance d from C, whose signed distance from
    // the line is e; branch picks the side along perp(n).
    SymPoint LineCircleIntersection(const SymVector& centre, const SymScalar& d, const SymLine& line,
                                    const SymScalar& e, int branch, int& flag);
    SymPoint IntersectLineCircle(const SymVector& centre, const SymScalar& d, const SymLine& line,
                                 const SymScalar& e, int branch, int& flag)
    {
        return LineCircleIntersection(centre, d, line, e, branch, flag);
    }
    // The point at signed distances t1 and t2 from the two lines.
    SymPoint PointAtDistancesFromLines(const SymLine& first, const SymScalar& t1, const SymLine& second,
                                       const SymScalar& t2, const SymVector& unused) const;
    // The point at distance t2 from C and signed distance t1 from the line.
    SymPoint PointAtDistancesFromLineAndPoint(const SymVector& centre, const SymScalar& t2,
                                              const SymLine& line, const SymScalar& t1, const SymScalar& e,
                                              int branch, int& flag);
    // C + polar(r, theta) with a new angle parameter theta starting at the
    // direction of pnum seen from C.
    SymPoint PointOnCircleAtFreeAngle(const SymVector& centre, const SymScalar& r, const s_point& pnum,
                                      SymScalar& theta);
    // A point running along the line with a new distance parameter, starting
    // at the foot of pnum.
    SymPoint PointOnLineAtFreeParameter(const SymLine& line, const s_point& pnum);
    SymPoint PointOnOffsetLineAtFreeParameter(const SymLine& line, const SymScalar& g, const s_point& pnum);
    // The point at distances t1 from C1 and t2 from C2, D the distance of
    // the centres; coincident circles give a point at a free angle.
    SymPoint CircleCircleIntersection(const SymVector& c1, const SymScalar& t1, const SymVector& c2,
                                      const SymScalar& t2, const SymScalar& D, int branch, int& flag,
                                      const s_point& pnum);
    // The circle touching the line at its point P and passing through Q.
    SymCircle CircleTangentToLineAtPoint(const SymVector& p, const SymVector& q, const SymLine& line,
                                         int& flag);

    // The conic an image link's target takes from its source's exact conic
    // under the link's exact transformation (inverted on the source side).
    // False, with out unchanged, when there is no link, the source has no
    // exact conic of this run or still holds the default one.
    bool ConicImageUnderTransform(const edge* image, SymEllipse& out);

    // --- Conics from foci and points ------------------------------------------
    // The central conic with foci f1, f2 (c their distance) and first
    // semi-axis a: centre the midpoint, vertex on f2's side.
    SymEllipse CentralConicFromFoci(const SymPoint& f1, const SymPoint& f2, const SymScalar& c,
                                    const SymScalar& a, int kind);
    // The same with a from the focal distances r1, r2 of a point of the curve
    // (their mean for an ellipse, half their difference otherwise).
    SymEllipse CentralConicFromFocalDistances(const SymPoint& f1, const SymPoint& f2, const SymScalar& c,
                                              const SymScalar& r1, const SymScalar& r2, int kind);
    SymEllipse ParabolaFromFocusAndVertex(const SymPoint& focus, const SymPoint& vertex);
    // The product of the two line equations as c[0..5] in the conic order.
    static void LinePairCoefficients(const SymLine& l1, const SymLine& l2, SymScalar (&c)[6]);
    // The member of the pencil of l12 l34 and l23 l41 through p5.
    SymEllipse ConicThroughQuadrilateralAndPoint(const SymLine& l12, const SymLine& l23, const SymLine& l34,
                                                 const SymLine& l41, const SymPoint& p5);
    SymEllipse ConicThroughFivePoints(const SymPoint& p1, const SymPoint& p2, const SymPoint& p3,
                                      const SymPoint& p4, const SymPoint& p5);
    // The pencil member with a new curve parameter, started at the member
    // nearest to the drawn form.
    SymEllipse ConicPencilWithParameter(const SymLine& l12, const SymLine& l23, const SymLine& l34,
                                        const SymLine& l41, const quadratic_form& drawn);
    SymEllipse ConicThroughFourPoints(const SymPoint& p1, const SymPoint& p2, const SymPoint& p3,
                                      const SymPoint& p4, const quadratic_form& drawn);
    // Centred at x: the reflections of given points in x supply the rest.
    SymEllipse CentredConicThroughThreePoints(const SymPoint& x, const SymPoint& p1, const SymPoint& p2,
                                              const SymPoint& p3);
    SymEllipse CentredConicThroughTwoPoints(const SymPoint& x, const SymPoint& p1, const SymPoint& p2,
                                            const quadratic_form& drawn);

    // --- Lines at distances, angles and directions ----------------------------
    // `drawn` is the target's numeric line; free parameters start at the
    // values that reproduce it.

    // The line through P with a new direction parameter θ: normal polar(1, θ),
    // θ starting at the drawn normal's angle.
    SymLine LineThroughPointFreeDirection(const s_line& drawn, const SymVector& p);
    // The same line moved so that P lies at signed distance d from it.
    SymLine LineAtDistanceFromPoint(const s_line& drawn, const SymScalar& d, const SymVector& p);
    // The reference's normal turned by angle, with a new offset parameter
    // valued at c0 times the turned normal's length.
    SymLine LineAtAngleFreeOffset(const SymLine& reference, const SymScalar& angle, const SCReal& c0);
    // The line at the angle to the reference on which P has the value d.
    SymLine LineAtAngleAndDistance(const SymVector& p, const SymScalar& angle, const SymLine& reference,
                                   const SymScalar& d) const;
    // Normal perp(v), with a new offset parameter valued at c0 times |perp(v)|.
    SymLine LineWithDirectionFreeOffset(const SymVector& v, const SCReal& c0);
    // The unit normal of v through P, moved so that P has the value d.
    SymLine LineWithDirectionAtDistance(const SymVector& v, const SymVector& p, const SymScalar& d) const;
    // The line with unit normal on which P1 has the value d1 and P2 the
    // value d2; branch 1 picks one of the two, any other value the other.
    SymLine LineAtDistancesFromTwoPoints(const SymVector& p1, const SymScalar& d1, const SymVector& p2,
                                         const SymScalar& d2, int branch, int& flag);
    // The line through P1 and P2 oriented by o: along the known direction t
    // from P1 to P2 when angleKnown, else with normal perp(P2 - P1) (o >= 1)
    // or perp(P1 - P2), divided by the known distance s when distanceKnown.
    SymLine LineThroughTwoPoints(const SymVector& p1, const SymVector& p2, int o, const SymScalar& s,
                                 bool distanceKnown, const SymScalar& t, bool angleKnown);

    // --- Circles at distances from three objects -------------------------------
    // A condition row (rx, ry, rr) . (x, y, r) = k on the sought centre and
    // radius. Centre inputs stand for |X - P| = t + b r, line inputs for the
    // signed distance of the centre from the line with side sign s.

    // a x + b y + c = s |n| (d + r); with f = 0 the radius does not enter.
    void LineConditionRow(const SymLine& line, const SymScalar& d, int f, int s, SymVector3D& row,
                          SymScalar& k) const;
    // Cramer's rule; a singular system gives non-finite values.
    SymVector3D SolveLinear3(const SymVector3D& row1, const SymScalar& k1, const SymVector3D& row2,
                             const SymScalar& k2, const SymVector3D& row3, const SymScalar& k3);
    // The solution line P0 + t D of two rows, P0 nearest the origin.
    void IntersectTwoPlanes(const SymVector3D& row1, const SymScalar& k1, const SymVector3D& row2,
                            const SymScalar& k2, SymVector3D& p0, SymVector3D& d);
    // The two rows with |(x, y) - c| = rho; answers the number of candidates.
    // A non-zero status returns 0 with o1 and o2 untouched.
    int SolveWithCylinder(const SymVector3D& row1, const SymScalar& k1, const SymVector3D& row2,
                          const SymScalar& k2, const SymVector& c, const SymScalar& rho, SymVector3D& o1,
                          SymVector3D& o2, const int& status, bool singleRoot);
    // The two rows with |(x, y) - (qx, qy)|^2 = (r - qz)^2 + k^2.
    int SolveWithCone(const SymVector3D& row1, const SymScalar& k1, const SymVector3D& row2,
                      const SymScalar& k2, const SymVector3D& q, const SymScalar& k, SymVector3D& o1,
                      SymVector3D& o2, const int& status, bool singleRoot);
    // (x - qx)^2 + (y - qy)^2 = (r - flag qz)^2 + k^2, or qz^2 + k^2 for flag 0.
    int SolveCircleConditions(const SymVector3D& row1, const SymScalar& k1, const SymVector3D& row2,
                              const SymScalar& k2, SymVector3D q, const SymScalar& k, int flag,
                              SymVector3D& o1, SymVector3D& o2, const int& status, bool singleRoot);

    // Sub-cases by kinds of inputs. branch is the numeric construction's
    // value for the drawn solution; flag is set to 1 when no admissible
    // circle exists (the returned circle is then not to be stored).
    SymCircle CircleFromTwoCentresAndLine(const SymPoint& p1, const SymScalar& t1, int b1, const SymPoint& p2,
                                          const SymScalar& t2, int b2, const SymLine& line,
                                          const SymScalar& t3, int b3, int s3, int branch, int& flag,
                                          bool singleRoot);
    SymCircle CircleFromCentreAndTwoLines(const SymPoint& p, const SymScalar& t, int b, const SymLine& l1,
                                          const SymScalar& t1, int b1, int s1, bool onL1, const SymLine& l2,
                                          const SymScalar& t2, int b2, int s2, bool onL2, int branch,
                                          int& flag, bool singleRoot);
    // The two circles through A (on L1) with centre on L1 touching L2.
    void CircleThroughPointOnLine(const SymPoint& a, const SymLine& l1, int s1, const SymLine& l2, int s2,
                                  SymCircle& c1, SymCircle& c2, int& flag);
    // +1 when P2 lies left of P0 -> P1 or on the line, else -1.
    int OrientationSign(const SymPoint& p0, const SymPoint& p1, const SymPoint& p2) const;
    // +1 when Q - P does not point away from the lines' crossing seen from P.
    int CrossingSideSign(const SymPoint& p, const SymLine& l1, const SymLine& l2, const SymPoint& q);
    SymCircle CircleFromThreeLines(const SymLine& l1, const SymScalar& t1, int b1, int s1, const SymLine& l2,
                                   const SymScalar& t2, int b2, int s2, const SymLine& l3,
                                   const SymScalar& t3, int b3, int s3, const int& flag);
    SymCircle CircleThroughThreePoints(const SymPoint& p1, const SymPoint& p2, const SymPoint& p3);
    // nb are the negated radius coefficients.
    SymCircle CircleFromThreeCentres(const SymPoint& p1, const SymScalar& t1, int nb1, const SymPoint& p2,
                                     const SymScalar& t2, int nb2, const SymPoint& p3, const SymScalar& t3,
                                     int nb3, int branch, int& flag, bool touching);
    // Descartes' radii of the circle touching three mutually touching ones.
    int SoddyRadiusOutside(const SymScalar& r1, const SymScalar& r2, const SymScalar& r3, SymScalar& first,
                           SymScalar& second);
    int SoddyRadiiInsideFirst(const SymScalar& r1, const SymScalar& r2, const SymScalar& r3, SymScalar& first,
                              SymScalar& second);
    int SoddyRadiusEnclosing(const SymScalar& r1, const SymScalar& r2, const SymScalar& r3, SymScalar& first,
                             SymScalar& second);
    SymCircle CircleTouchingThreeTouchingCircles(const SymCircle& k1, int b1, const SymCircle& k2, int b2,
                                                 const SymCircle& k3, int b3, int branch, const s_point& pt,
                                                 int& flag);
    SymCircle CircleTouchingTwoTouchingCirclesAndLine(const SymCircle& k1, int b1, const SymCircle& k2,
                                                      int b2, const SymLine& line, int& flag);
    // sign: +1 when the target lies along La's direction beyond K's centre.
    SymCircle CircleInAngleTouchingInscribedCircle(const SymCircle& k, const SymLine& la, int sign,
                                                   const SymLine& lb, int& flag);

    // --- Tangents and chords of conics ----------------------------------------
    // c1..c6 are the conic's coefficients with its sign applied:
    // c1 x^2 + c2 y^2 + 2 c3 xy + 2 c4 x + 2 c5 y + c6 = 0.
    // The quadratic part at the vector (q, -p): c1 q^2 + c2 p^2 - 2 p q c3.
    SymScalar DirectionForm(const SymEllipse& conic, const SymScalar& p, const SymScalar& q) const;
    // The tangent nx x + ny y + k = 0 with the given normal; s r is the
    // discriminant (s the direction form, r minus the determinant), branch
    // below 1 takes the smaller root. fail is 1 when no real tangent exists
    // or the parabolic case degenerates (k then 0), else 0.
    SymLine TangentLineWithNormal(const SymEllipse& conic, const SymScalar& nx, const SymScalar& ny,
                                  const SymScalar& s, const SymScalar& r, int branch, int& fail);
    // The midpoint of the chord that the line cuts, s the line's direction
    // form: on the line and on the diameter conjugate to its direction.
    SymPoint ChordMidpoint(const SymEllipse& conic, const SymLine& line, const SymScalar& s);
    // Half the chord as a multiple of (-b, a); fail is 1 (result 0) when the
    // line misses the conic in the current figure.
    SymScalar HalfChordParameter(const SymEllipse& conic, const SymLine& line, const SymScalar& s, int* fail);
    // The two crossings, midpoint plus and minus the half chord; on failure
    // the outputs are left alone.
    void LineConicIntersection(const SymEllipse& conic, const SymLine& line, SymPoint* first,
                               SymPoint* second, int* fail);
    // Numeric: +1 when half the conic's gradient at P crossed with the
    // line's normal is positive, else -1.
    static int LineConicBranchValue(const s_point& p, const s_line& line, const s_ellipse& conic);
    // Numeric: which of the two tangents from P outside the conic the line
    // through P is nearest, +1 or -1: the side of the diameter through P
    // on which the line's pole lies. The pole of a tangent is its touching
    // point, and the two touching points lie on opposite sides; a line
    // turned about P keeps its answer until it passes the diameter or the
    // parallel to the chord of contact. Neither the line's orientation nor
    // the scale of the conic's coefficients changes it.
    static int TangentBranch(const s_ellipse& conic, const s_point& p, const s_line& line);

private:
    // Named as a distance through the context (id 0 or 1).
    SymScalar NamedDistance(const SymScalar& value, int id) const;
    // The line-and-conic system of the landed solver: answers its result and
    // whether the line's equations were singular.
    int SolveLineWithConic(const SymQuadraticForm& form, const SymScalar& a, const SymScalar& b,
                           const SymScalar& c, SymVector& first, SymVector& second, bool& singular);

    SymbolicConstructionContext* m_context; // not owned
    SymbolicLinearSolver m_solver;
};

// Twice the triangle's area, as the expression whose current value is not
// negative.
SymScalar TwiceTriangleArea(const SymPoint& p1, const SymPoint& p2, const SymPoint& p3);
