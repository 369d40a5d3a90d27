// Conic formulas: central conics from their foci and conics through points.

#include "engine/construct/central_conic_routines.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymEllipse.h"
#include "geom/quadratic_form.h"

namespace {

// The form of six cached coefficient values.
quadratic_form NumericForm(const SymScalar (&c)[6])
{
    return quadratic_form(c[0].GetValue(), c[1].GetValue(), c[2].GetValue(), c[3].GetValue(), c[4].GetValue(),
                          c[5].GetValue());
}

} // namespace

// Builds the conic from its centre m, the midpoint of the foci, and the vertex v on the focal
// axis. Here c is the distance between the foci and a the half axis along them, so s is the square
// of the other half axis, negative for a hyperbola. With f1 = (-3, 0), f2 = (3, 0), c = 6 and a =
// 5, s = 25 - 9 = 16 and v = (5, 0). The foci must differ, since c is a divisor.
SymEllipse SymConstructionFormulas::CentralConicFromFoci(const SymPoint& f1, const SymPoint& f2,
                                                         const SymScalar& c, const SymScalar& a, int kind)
{
    const SymPoint m((f1 + f2) / SymScalar(2));
    const SymVector w = f2 - f1;
    const SymScalar half = c / SymScalar(2);
    SymScalar s = a * a - half * half;
    SymScalar named = a;
    // By now s has been formed from the unnamed a, so its expression does not depend on the name
    // given to a.
    if (m_context != nullptr) {
        named = m_context->NameAsDistance(a, 1);
        s = m_context->NameAsDistance(s, 1);
    }
    const SymPoint v(m + (named / c) * w);
    return SymEllipse(this, m, v, s, kind);
}

SymEllipse SymConstructionFormulas::CentralConicFromFocalDistances(const SymPoint& f1, const SymPoint& f2,
                                                                   const SymScalar& c, const SymScalar& r1,
                                                                   const SymScalar& r2, int kind)
{
    // For a point at distances 7 and 3 from the foci, a is 5 with kind 0 and 2 otherwise. Fabs
    // makes the order of the distances irrelevant.
    const SymScalar a = kind == 0 ? (r1 + r2) / SymScalar(2) : Fabs(r1 - r2) / SymScalar(2);
    return CentralConicFromFoci(f1, f2, c, a, kind);
}

SymEllipse SymConstructionFormulas::ParabolaFromFocusAndVertex(const SymPoint& focus, const SymPoint& vertex)
{
    return SymEllipse(this, focus, vertex);
}

// Multiplies two line equations into one quadratic form, ordered x², y², xy, x, y, constant. The
// mixed and linear terms are stored halved, as in a symmetric matrix: x - 1 times y - 2 gives 0,
// 0, 1/2, -1, -1/2, 2.
void SymConstructionFormulas::LinePairCoefficients(const SymLine& l1, const SymLine& l2, SymScalar (&c)[6])
{
    const SymScalar a1 = l1.GetA(), b1 = l1.GetB(), c1 = l1.GetConstant();
    const SymScalar a2 = l2.GetA(), b2 = l2.GetB(), c2 = l2.GetConstant();
    const SymScalar two(2);
    c[0] = a1 * a2;
    c[1] = b1 * b2;
    c[2] = (a1 * b2 + b1 * a2) / two;
    c[3] = (a1 * c2 + c1 * a2) / two;
    c[4] = (b1 * c2 + c1 * b2) / two;
    c[5] = c1 * c2;
}

// At each corner of the quadrilateral one factor of l12 l34 and one of l23 l41 vanish, so l12 l34
// - lambda l23 l41 passes through all four corners whatever lambda is. The fifth point then fixes
// lambda.
SymEllipse SymConstructionFormulas::ConicThroughQuadrilateralAndPoint(const SymLine& l12, const SymLine& l23,
                                                                      const SymLine& l34, const SymLine& l41,
                                                                      const SymPoint& p5)
{
    const auto value = [this, &p5](const SymLine& l) {
        return Named(DotProduct(SymVector(l.GetA(), l.GetB()), p5) + l.GetConstant());
    };
    const SymScalar e12 = value(l12), e23 = value(l23), e34 = value(l34), e41 = value(l41);
    // With sides y, x - 1, y - 1, x and p5 = (2, 3), lambda = (3 * 2) / (1 * 2) = 3. The point p5
    // must lie off l23 and l41, whose values form the divisor.
    const SymScalar lambda = Named((e12 * e34) / (e23 * e41));
    SymScalar first[6], second[6];
    LinePairCoefficients(l12, l34, first);
    LinePairCoefficients(l23, l41, second);
    for (int i = 0; i < 6; ++i)
        first[i] = Named(first[i] - lambda * second[i]);
    return SymEllipse(this, first[0], first[1], first[2], first[3], first[4], first[5]);
}

// The first four points are joined in a ring, so neighbours in the order p1, p2, p3, p4, p1 must
// differ.
SymEllipse SymConstructionFormulas::ConicThroughFivePoints(const SymPoint& p1, const SymPoint& p2,
                                                           const SymPoint& p3, const SymPoint& p4,
                                                           const SymPoint& p5)
{
    return ConicThroughQuadrilateralAndPoint(LineFromPointPair(p1, p2), LineFromPointPair(p2, p3),
                                             LineFromPointPair(p3, p4), LineFromPointPair(p4, p1), p5);
}

SymEllipse SymConstructionFormulas::ConicPencilWithParameter(const SymLine& l12, const SymLine& l23,
                                                             const SymLine& l34, const SymLine& l41,
                                                             const quadratic_form& drawn)
{
    SymScalar first[6], second[6];
    LinePairCoefficients(l12, l34, first);
    LinePairCoefficients(l23, l41, second);
    // Four points leave one degree of freedom, so the start value is the pencil member nearest to
    // the drawn conic. With a context it becomes a new curve parameter, without one a plain
    // constant. The second pair is added here, so t plays the part of -lambda.
    const SCReal t0 = nearest_pencil_parameter(NumericForm(first), NumericForm(second), drawn);
    const SymScalar t = m_context != nullptr ? m_context->NewCurveParameter(t0) : SymScalar(t0);
    for (int i = 0; i < 6; ++i)
        first[i] = first[i] + t * second[i];
    return SymEllipse(this, first[0], first[1], first[2], first[3], first[4], first[5]);
}

SymEllipse SymConstructionFormulas::ConicThroughFourPoints(const SymPoint& p1, const SymPoint& p2,
                                                           const SymPoint& p3, const SymPoint& p4,
                                                           const quadratic_form& drawn)
{
    return ConicPencilWithParameter(LineFromPointPair(p1, p2), LineFromPointPair(p2, p3),
                                    LineFromPointPair(p3, p4), LineFromPointPair(p4, p1), drawn);
}

SymEllipse SymConstructionFormulas::CentredConicThroughThreePoints(const SymPoint& x, const SymPoint& p1,
                                                                   const SymPoint& p2, const SymPoint& p3)
{
    // A conic centred at x contains the mirror image 2x - p of each of its points, so two mirrors
    // complete the five points. For centre (1, 1), the mirror of (3, 2) is (-1, 0).
    const SymVector w = x * SymScalar(2);
    return ConicThroughFivePoints(p1, p2, p3, SymPoint(w - p1), SymPoint(w - p2));
}

SymEllipse SymConstructionFormulas::CentredConicThroughTwoPoints(const SymPoint& x, const SymPoint& p1,
                                                                 const SymPoint& p2,
                                                                 const quadratic_form& drawn)
{
    // The four points form a parallelogram around x. Reflection in x swaps its opposite sides, so
    // both line pairs are symmetric and the centre stays at x for every parameter value.
    const SymVector w = x * SymScalar(2);
    return ConicThroughFourPoints(p1, p2, SymPoint(w - p1), SymPoint(w - p2), drawn);
}
