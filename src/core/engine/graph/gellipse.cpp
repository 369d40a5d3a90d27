/*
 * Holds a numeric conic as the value of a graph vertex and lets the engine place, copy, map and
 * query it. make_construction chooses the rule that places it; place_transformed writes the mapped
 * value into an existing image, while image_under makes a new linked one. The point queries lean
 * on each other: nearest_point and tangent_at start from project, and circle_at takes its normal
 * from tangent_at. save_state and restore_state work on a second record kept beside the live one.
 * Comparison and assignment first bring the other object, conic or circle, to a conic record.
 */
#include "engine/graph/gellipse.h"

#include "engine/construct/construct_transformation_image.h"
#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gbasic_geomobj.h"
#include "geom/s_region.h"
#include "geom/transform.h"

#include <utility>

namespace {

const SCReal kZeroTolerance(1e-12);
const SCReal kNearlyZero(1e-8);

bool IsNearlyZero(const SCReal& v)
{
    return Fabs(v) < kNearlyZero;
}

// The conic of a conic kind, or a circle kind as a conic.
bool ConicOf(const gobject& object, s_ellipse& out)
{
    if (GetEngineConicEllipse(object, out))
        return true;
    const int code = object.type_code();
    if (code != 4 && code != gobject::kCodeCircle)
        return false;
    out = s_ellipse::FromCircle(object.as_circle());
    return true;
}

SCReal Norm(const SCReal (&c)[6])
{
    SCReal sum(0);
    for (const SCReal& v : c)
        sum = sum + v * v;
    return Sqrt(sum);
}

// Whether the coefficients agree within the tolerance once each set is
// scaled to unit length, with either sign: one conic written twice.
bool SameConic(const s_ellipse& first, const s_ellipse& second, const SCReal& tolerance)
{
    SCReal a[6];
    SCReal b[6];
    first.GetCoefficients(a[0], a[1], a[2], a[3], a[4], a[5]);
    second.GetCoefficients(b[0], b[1], b[2], b[3], b[4], b[5]);
    const SCReal na = Norm(a);
    const SCReal nb = Norm(b);
    if (!na.IsFinite() || !nb.IsFinite())
        return false;
    // Coefficients that are (nearly) all zero cannot be scaled to unit length, so the records
    // themselves are compared instead of dividing by the norm.
    if (!(na > kZeroTolerance) || !(nb > kZeroTolerance))
        return first.IsEqual(second, tolerance);
    // Both signs are followed in one pass: x^2 + y^2 - 1 and -2x^2 - 2y^2 + 2 scale to negatives
    // of each other, so opposite stays true while same turns false.
    bool same = true;
    bool opposite = true;
    for (int i = 0; i < 6; ++i) {
        const SCReal x = a[i] / na;
        const SCReal y = b[i] / nb;
        same = same && !(Fabs(x - y) > tolerance);
        opposite = opposite && !(Fabs(x + y) > tolerance);
    }
    return same || opposite;
}

// The two roots of q x^2 + 2 h x + k = 0 when they are real and distinct.
bool TwoRoots(const SCReal& q, const SCReal& h, const SCReal& k, SCReal& low, SCReal& high)
{
    if (!(Fabs(q) > kZeroTolerance))
        return false;
    const SCReal disc = h * h - q * k;
    if (!disc.IsFinite() || !(disc > kZeroTolerance))
        return false;
    // For x^2 - 4x + 3, q = 1, h = -2 and k = 3 give disc = 1 and the roots 1 and 3. A negative q
    // reverses their order, hence the swap.
    const SCReal r = Sqrt(disc);
    low = (-h - r) / q;
    high = (-h + r) / q;
    if (low > high)
        std::swap(low, high);
    return low.IsFinite() && high.IsFinite();
}

} // namespace

gellipse::gellipse() = default;

gellipse::gellipse(const s_ellipse& conic) : conic_(conic) {}

void gellipse::translate_by(const s_vector& v)
{
    // The test relies on the order of the kind enumerators. UpdateCoefficients has to follow
    // Translate so that the coefficients describe the moved conic; other records take the general
    // transform.
    if (conic_.definedByPoints && conic_.kind <= s_ellipse::kParabola) {
        conic_.Translate(v);
        conic_.UpdateCoefficients();
        return;
    }
    conic_.Transform(transform::Translation(v));
}

void gellipse::save_state()
{
    saved_conic_ = conic_;
    save_flags();
}

int gellipse::restore_state()
{
    // Swapping instead of copying keeps the replaced conic in saved_conic_, so a second restore
    // brings it back.
    std::swap(conic_, saved_conic_);
    exchange_saved_flags();
    return 0;
}

gobject* gellipse::register_copy(gellipse* copy, constraint_engine& target)
{
    // The handle takes the new object before anything else happens and is then passed on. Both
    // records get the live conic, so a restore on the copy before it has saved anything does not
    // bring up the source's saved value.
    gobject_ptr keep(copy);
    copy->conic_ = conic_;
    copy->saved_conic_ = conic_;
    return register_value_copy(*this, std::move(keep), target);
}

gobject* gellipse::copy_for(constraint_engine& target)
{
    if (cached_copy() != nullptr)
        return cached_copy();
    return register_copy(new gellipse(conic_), target);
}

bool gellipse::make_construction(std::unique_ptr<construction>& out, bool create)
{
    switch (counter()) {
    case 0:
        return answer_rule<null_construction>(out, create, this);
    case 2: {
        if (has_placement(kPinned | kHeld))
            return answer_rule<null_construction>(out, create, this);
        edge* p = first_unprocessed_edge();
        // Only a single remaining edge can decide the placement here; with a second one no rule
        // applies.
        if (p == nullptr || next_unprocessed_edge(*p) != nullptr)
            return false;
        // Category 28 is a dependency whose second endpoint is the defining object, so this edge
        // asks nothing of the conic.
        if (edge_category(p) == 28 && p->second() == this)
            return answer_rule<null_construction>(out, create, this);
        gobject* t = nullptr;
        gobject* other = nullptr;
        bool sourceSide = false;
        return edge_category(p) == 29 && image_link_parts(p, t, other, sourceSide) &&
               answer_rule<construct_transformation_image>(out, create, t, other, this, sourceSide);
    }
    default:
        // An attached central conic (counter 5) is placed by its symbolic twin.
        return false;
    }
}

void gellipse::transform_numeric(const transform& t)
{
    conic_.Transform(t);
}

gobject* gellipse::image_under(constraint_engine& engine, gobject& transformation, image_collector* collector)
{
    transform t;
    if (!numeric_transform_of(transformation, t))
        return nullptr;
    return link_image(engine, *this, transformation,
                      gobject_ptr(new gellipse(s_ellipse::Transformed(t, conic_))), collector);
}

void gellipse::place_transformed(gobject& image, const transform& t, bool inverse, int)
{
    const s_ellipse mapped = s_ellipse::Transformed(inverse ? t.Inverse() : t, conic_);
    if (auto* target = dynamic_cast<gellipse*>(&image)) {
        target->set_conic(mapped);
        return;
    }
    // A circle placed from the conic it maps to: only a round result is
    // written, anything else leaves the circle as it was.
    auto* circle = dynamic_cast<gbasic_circle*>(&image);
    if (circle == nullptr || mapped.kind != s_ellipse::kEllipse)
        return;
    SCReal a, b;
    mapped.GetSemiAxes(a, b);
    // The allowed difference grows with the size: at a = 99 it is 1e-8 * 100 = 1e-6, and for tiny
    // axes it stays near 1e-8.
    if (!(Fabs(a - b) <= kNearlyZero * (Fabs(a) + SCReal(1))))
        return;
    circle->set_circle(s_circle(mapped.GetCentre(), a));
}

bool gellipse::bounding_region(s_region& out) const
{
    // Where the tangent is vertical (horizontal) the derivative of the form by
    // y (x) vanishes; eliminating y (x) leaves one quadratic in x (y) whose
    // roots are the extremes. Only a real ellipse has both pairs.
    const SCReal& A = conic_.A;
    const SCReal& B = conic_.B;
    const SCReal& C = conic_.C;
    const SCReal& D = conic_.D;
    const SCReal& E = conic_.E;
    const SCReal& F = conic_.F;
    // For x^2/4 + y^2 = 1 (A = 0.25, B = 1, F = -1) delta is 0.25. The x quadratic 0.25 x^2 - 1
    // gives -2 and 2, the y quadratic 0.25 y^2 - 0.25 gives -1 and 1.
    const SCReal delta = A * B - C * C;
    if (!(delta > kZeroTolerance))
        return false;
    SCReal x0, x1, y0, y1;
    if (!TwoRoots(delta, D * B - C * E, F * B - E * E, x0, x1) ||
        !TwoRoots(delta, E * A - C * D, F * A - D * D, y0, y1))
        return false;
    out = s_region(s_point(x0, y0), s_point(x1, y1));
    return true;
}

bool gellipse::intersects_region(const s_region& region) const
{
    return has_value() && has_display(kVisible) && region.MeetsConic(conic_);
}

bool gellipse::equal_value(const gobject& other) const
{
    s_ellipse c;
    return ConicOf(other, c) && SameConic(conic_, c, SCReal(kEqualTolerance));
}

void gellipse::set_value_from(const gobject& other)
{
    s_ellipse c;
    // An object that yields no conic leaves the present value as it was.
    if (ConicOf(other, c))
        conic_ = c;
}

bool gellipse::interchangeable_with(const gobject& other) const
{
    const int code = other.type_code();
    return code == kTypeCode || code == 4 || code == kCodeCircle || code == kCodeCentralConic;
}

s_point gellipse::point_at(const SCReal& t) const
{
    return conic_.PointAt(t);
}

s_point gellipse::project(const s_point& p) const
{
    return conic_.ProjectPoint(p);
}

s_point gellipse::nearest_point(const s_point& p, SCReal& t) const
{
    const s_point q = project(p);
    switch (conic_.kind) {
    case s_ellipse::kEllipse: {
        const s_point c = conic_.GetCentre();
        s_vector u, v;
        conic_.GetAxisVectors(u, v);
        const SCReal a = u.Length();
        const SCReal b = v.Length();
        const s_vector uHat = u * a.Reciprocal();
        const s_vector nHat = s_vector::UnitNormal(uHat);
        const s_vector d = p - c;
        // Scaling the axis coordinates crosswise turns (a cos e, b sin e) into ab (cos e, sin e),
        // whose direction is the eccentric angle e. With a = 2, b = 1 and p at (2, 1) in the axis
        // frame this gives (2, 2), so t is pi/4.
        SCReal angle = s_vector::Angle(s_vector(b * s_vector::Dot(d, uHat), a * s_vector::Dot(d, nHat)));
        if (angle < SCReal(0))
            angle = angle + SCReal(SCReal::kTwoPi);
        else if (angle > SCReal(SCReal::kTwoPi))
            angle = angle - SCReal(SCReal::kTwoPi);
        t = angle;
        break;
    }
    case s_ellipse::kHyperbola:
        t = hyperbola_parameter(q);
        break;
    case s_ellipse::kParabola:
        t = parabola_parameter(q);
        break;
    default:
        break;
    }
    return q;
}

SCReal gellipse::hyperbola_parameter(const s_point& q) const
{
    const s_point c = conic_.GetCentre();
    s_vector u, v;
    conic_.GetAxisVectors(u, v);
    const SCReal a = u.Length();
    const s_vector uHat = u * a.Reciprocal();
    s_vector vHat = v.Normalized();
    // Makes the axis pair counter-clockwise, so that the sign of y, which picks the quadrant
    // below, does not depend on which way v points.
    if (Cross(uHat, vHat) < SCReal(0))
        vHat = -vHat;
    const s_vector d = q - c;
    const SCReal x = s_vector::Dot(d, uHat);
    const SCReal y = s_vector::Dot(d, vHat);
    // On the curve x = a sec t, so r = a |tan t|; the signs of x and y then choose the quadrant.
    // For a = 1, x = 2 and y > 0, r is sqrt(3) and t is pi/3, whose secant is 2. q has to lie on
    // the curve: |x| < a would make the argument negative.
    const SCReal r = Sqrt(x * x - a * a);
    const bool right = x > SCReal(0);
    const bool up = y > SCReal(0);
    if (right && up)
        return ATan2(r, a);
    if (!right && up)
        return ATan2(-r, -a);
    if (!right)
        return ATan2(r, -a);
    return ATan2(-r, a);
}

SCReal gellipse::parabola_parameter(const s_point& q) const
{
    s_point focus, vertex;
    conic_.GetPoint2AndPoint1(focus, vertex);
    const s_vector w = focus - vertex;
    const SCReal ww = s_vector::Dot(w, w);
    // ww is a squared length, so the limit of 1e-8 corresponds to a focal distance of 1e-4.
    if (Fabs(ww) < kNearlyZero)
        return SCReal(0);
    // With the vertex at the origin, the focus at (0, 1/4) and q = (1, 1), ww is 1/16 and the
    // scaled w is (0, 2). The cross product gives t = 2, and (t/2, t^2/4) is (1, 1) again.
    return Cross(q - vertex, w * (SCReal(0.5) / ww));
}

s_line gellipse::tangent_at(const s_point& p, const SCReal&) const
{
    const s_point q = project(p);
    SCReal A, B, C, D, E, F;
    conic_.GetNormalizedCoefficients(A, B, C, D, E, F);
    // This is half the gradient of A x^2 + B y^2 + 2C xy + 2D x + 2E y + F at q. It vanishes where
    // a degenerate conic crosses itself, and n is then left unscaled.
    s_vector n(A * q.x + C * q.y + D, C * q.x + B * q.y + E);
    const SCReal length = n.Length();
    if (length > kZeroTolerance)
        n = n * length.Reciprocal();
    return s_line(n, q);
}

s_circle gellipse::circle_at(const s_point& p, const SCReal& t, int& flag) const
{
    // Set first so that each early return reports failure; only the last step clears it.
    flag = 1;
    const s_point c = conic_.GetCentre();
    const SCReal a = s_vector::Distance(c, conic_.GetPoint2());
    const SCReal b = s_vector::Distance(c, conic_.GetPoint3());
    if (IsNearlyZero(a) || IsNearlyZero(b))
        return s_circle();
    // p in the conic's axis frame.
    const SCReal theta = s_vector::Angle(conic_.GetPoint2() - c);
    const s_point local = transform::ApplyToPoint(transform::Rotation(-theta), p - c);
    const SCReal e = ATan2(a * local.y, b * local.x);
    const SCReal dx = -a * Sin(e);
    const SCReal dy = b * Cos(e);
    const SCReal s = dx * dx + dy * dy;
    if (IsNearlyZero(s))
        return s_circle();
    const SCReal s2 = s * s;
    // For p on the ellipse the length of N comes to ab / s^1.5, the curvature. With a = 2, b = 1
    // and local = (2, 0): e = 0, s = 1, N = (-2, 0) and k = 2, so the radius is 0.5.
    const s_vector N(-(b * b) * local.x / s2, -(a * a) * local.y / s2);
    const SCReal k = N.Length();
    if (IsNearlyZero(k))
        return s_circle();
    const SCReal r = k.Reciprocal();
    const s_line L = tangent_at(p, t);
    flag = 0;
    return s_circle(p - r * L.GetVector(), r);
}

bool gellipse::hyperbola_parameter_range(const s_region& region, const transform& frame, SCReal& low,
                                         SCReal& high)
{
    const s_region box = transform::ApplyToRegion(frame.Inverse(), region);
    const SCReal one(1.000000000001);
    if (box.maxX < one || box.maxY < kZeroTolerance)
        return false;
    low = box.minX < one ? SCReal(0) : ACosh(box.minX);
    high = ACosh(box.maxX);
    const SCReal low2 = box.minY < kZeroTolerance ? SCReal(0) : ASinh(box.minY);
    const SCReal high2 = ASinh(box.maxY);
    // The result spans the intervals found from x and from y, so it may be wider than the visible
    // part. A box with x in 2..3 and y in 0..1 gives 1.32..1.76 and 0..0.88, joined to 0..1.76.
    if (low2 < low)
        low = low2;
    if (high2 > high)
        high = high2;
    return true;
}

bool gellipse::parabola_parameter_range(const s_region& region, const transform& frame, SCReal& low,
                                        SCReal& high)
{
    const s_region box = transform::ApplyToRegion(frame.Inverse(), region);
    if (box.maxX < kZeroTolerance || box.maxY < kZeroTolerance)
        return false;
    low = box.minX < kZeroTolerance ? SCReal(0) : box.minX;
    high = box.maxX;
    const SCReal low2 = box.minY < kZeroTolerance ? SCReal(0) : Sqrt(box.minY);
    const SCReal high2 = Sqrt(box.maxY);
    // Joined as for the hyperbola: x in 1..2 and y in 0..9 give 1..2 and 0..3, so the interval is
    // 0..3.
    if (low2 < low)
        low = low2;
    if (high2 > high)
        high = high2;
    return true;
}

void gellipse::mark_stored()
{
    set_display(kHasValue);
    set_state(kValid);
}

bool GetEngineConicEllipse(const gobject& object, s_ellipse& out)
{
    const auto* conic = dynamic_cast<const gellipse*>(&object);
    if (conic == nullptr)
        return false;
    // out is written only on success, which lets ConicOf go on to the circle kinds after a false
    // answer.
    out = conic->conic();
    return true;
}
