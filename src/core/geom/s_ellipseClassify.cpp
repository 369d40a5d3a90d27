// Conics given by coefficients: classification into kind and defining points,
// and the operations built on it.
#include "geom/s_ellipse.h"

namespace {

const SCReal kNearlyZero(1e-8);
const double kPi = 3.141592653589793;

bool IsNearlyZero(const SCReal& v)
{
    return Fabs(v) < kNearlyZero;
}

} // namespace

s_ellipse::s_ellipse(const SCReal& A_, const SCReal& B_, const SCReal& C_, const SCReal& D_, const SCReal& E_,
                     const SCReal& F_)
{
    InitFromCoefficients(A_, B_, C_, D_, E_, F_);
}

s_ellipse::s_ellipse(const quadratic_form& form)
{
    InitFromCoefficients(form.m[0][0], form.m[1][1], form.m[0][1], form.m[0][2], form.m[1][2], form.m[2][2]);
}

void s_ellipse::InitFromCoefficients(const SCReal& A_, const SCReal& B_, const SCReal& C_, const SCReal& D_,
                                     const SCReal& E_, const SCReal& F_)
{
    point1 = point2 = point3 = s_point(0, 0);
    line1 = line2 = s_line();
    A = B = C = D = E = F = SCReal(0);
    axisFlip = false;
    if (!Classify(A_, B_, C_, D_, E_, F_))
        kind = kNotAConic;
    A = A_;
    B = B_;
    C = C_;
    D = D_;
    E = E_;
    F = F_;
    definedByPoints = false;
}

s_ellipse s_ellipse::FromCircle(const s_circle& circle)
{
    const SCReal cx = circle.centre.x;
    const SCReal cy = circle.centre.y;
    const SCReal r = circle.radius;
    return s_ellipse(SCReal(1), SCReal(1), SCReal(0), -cx, -cy, (cx * cx + cy * cy) - r * r);
}

s_ellipse s_ellipse::Transformed(const transform& t, const s_ellipse& conic)
{
    quadratic_form q = conic.GetQuadraticForm();
    q.Transform(t);
    return s_ellipse(q);
}

bool s_ellipse::Classify(const SCReal& A_, const SCReal& B_, const SCReal& C_, const SCReal& D_,
                         const SCReal& E_, const SCReal& F_)
{
    const SCReal delta = A_ * B_ - C_ * C_;
    if (IsNearlyZero(delta)) {
        kind = kParabola;
        return ClassifyParabola(A_, B_, C_, D_, E_, F_);
    }
    kind = delta < SCReal(0) ? kHyperbola : kEllipse;

    const SCReal x0 = (C_ * E_ - B_ * D_) / delta;
    const SCReal y0 = (C_ * D_ - A_ * E_) / delta;
    point1 = s_point(x0, y0);

    // Eigen-decomposition of [[A, C], [C, B]]: e1 belongs to lambda1.
    const SCReal R2 = ((A_ * A_ + B_ * B_) + (SCReal(4) * C_) * C_) - (SCReal(2) * A_) * B_;
    const SCReal R = IsNearlyZero(R2) ? SCReal(0) : Sqrt(R2);
    s_vector e1(SCReal(1), SCReal(0));
    SCReal lambda1 = A_;
    SCReal lambda2 = B_;
    if (!IsNearlyZero(C_)) {
        const SCReal s = ((A_ - B_) + R) * SCReal(0.5) / C_;
        e1 = s_vector(s, SCReal(1)).Normalized();
        lambda1 = ((A_ + B_) + R) * SCReal(0.5);
        lambda2 = ((A_ + B_) - R) * SCReal(0.5);
    }
    if (IsNearlyZero(lambda1) || IsNearlyZero(lambda2))
        return false;

    // The value of the equation at the centre.
    const SCReal Fc = (F_ + D_ * x0) + E_ * y0;
    if (IsNearlyZero(Fc)) {
        kind = kLinePair;
        quadratic_form(A_, B_, C_, D_, E_, F_).SplitIntoLines(line1, line2);
        return true;
    }

    // Squared semi-axes along e1 and e2, with their signs.
    const SCReal u1 = (-Fc) / lambda1;
    const SCReal u2 = (-Fc) / lambda2;
    const SCReal a1 = Sqrt(Fabs(u1));
    const SCReal a2 = Sqrt(Fabs(u2));
    s_vector e2(-e1.y, e1.x);
    if (axisFlip) {
        e1 = -e1;
        e2 = -e2;
    }

    // point2 ends the major semi-axis of an ellipse, the transverse one of a
    // hyperbola; point3 - centre is a quarter turn counter-clockwise from it
    // in the last two cases.
    const s_point c = point1;
    if (u1 < SCReal(0)) {
        point2 = c + a2 * e2;
        point3 = c + a1 * e1;
    } else if (u2 > u1) {
        point2 = c + a2 * e2;
        point3 = c - a1 * e1;
    } else {
        point2 = c + a1 * e1;
        point3 = c + a2 * e2;
    }
    return true;
}

bool s_ellipse::ClassifyParabola(const SCReal& A_, const SCReal& B_, const SCReal& C_, const SCReal& D_,
                                 const SCReal& E_, const SCReal& F_)
{
    quadratic_form q(A_, B_, C_, D_, E_, F_);

    // Turn the axis parallel to the y axis.
    transform T;
    if (IsNearlyZero(C_)) {
        if (IsNearlyZero(A_))
            T = transform::RotationFromCosSin(SCReal(0), SCReal(1)); // (x, y) -> (-y, x)
    } else {
        const SCReal theta = ATan(B_ / C_);
        T = transform::RotationFromCosSin(Cos(-theta), Sin(-theta));
    }
    q.Transform(T);

    const SCReal a = q.m[0][0];
    if (IsNearlyZero(a))
        return false;
    const SCReal d = q.m[0][2] / a;
    const SCReal e = q.m[1][2] / a;
    const SCReal f = q.m[2][2] / a;
    if (IsNearlyZero(e))
        return false; // parallel lines, or nothing

    // In the turned frame: x^2 + 2d x + 2e y + f = 0.
    const s_point vertex(-d, (d * d - f) / (SCReal(2) * e));
    const s_point focus(-d, vertex.y - e / SCReal(2));
    T.Invert();
    point2 = transform::ApplyToPoint(T, focus);
    point1 = transform::ApplyToPoint(T, vertex);
    return true;
}

void s_ellipse::FlipAxes()
{
    if (definedByPoints)
        return;
    axisFlip = !axisFlip;
    Classify(A, B, C, D, E, F);
}

bool s_ellipse::Transform(const transform& t)
{
    quadratic_form q = GetQuadraticForm();
    q.Transform(t);
    const quadratic_form::Matrix& m = q.m;
    const bool ok = Classify(m[0][0], m[1][1], m[0][1], m[0][2], m[1][2], m[2][2]);
    if (!ok)
        kind = kNotAConic;
    A = m[0][0];
    B = m[1][1];
    C = m[0][1];
    D = m[0][2];
    E = m[1][2];
    F = m[2][2];
    return ok;
}

s_point s_ellipse::PointAt(const SCReal& t, int* status) const
{
    if (status != nullptr)
        *status = 0;
    s_point canonical(0, 0);
    switch (kind) {
    case kEllipse:
        canonical = s_point(Cos(t), Sin(t));
        break;
    case kHyperbola:
        canonical = s_point(SCReal(1) / Cos(t), Tan(t));
        break;
    case kParabola:
        canonical = s_point(t / SCReal(2), (t * t) / SCReal(4));
        break;
    default:
        break;
    }
    return transform::ApplyToPoint(GetTransform(), canonical);
}

s_point s_ellipse::ProjectPoint(s_point p) const
{
    switch (kind) {
    case kEllipse: {
        // Along the ray from the centre through p.
        const s_vector u = (p - point1).Normalized();
        const SCReal q = (A * u.x * u.x + B * u.y * u.y) + (SCReal(2) * C) * u.x * u.y;
        if (IsNearlyZero(q))
            return p;
        const SCReal g = F + (D * point1.x + E * point1.y);
        const SCReal s = -g / q;
        if (s > SCReal(0))
            return point1 + Sqrt(s) * u;
        return p;
    }
    case kHyperbola: {
        // The branch on p's side, at the same canonical height.
        const transform T = GetTransform();
        const s_point pc = transform::ApplyToPoint(T.Inverse(), p);
        SCReal x = Sqrt(SCReal(1) + pc.y * pc.y);
        if (pc.x < SCReal(0))
            x = -x;
        return transform::ApplyToPoint(T, s_point(x, pc.y));
    }
    case kParabola: {
        const transform T = GetTransform();
        const s_point pc = transform::ApplyToPoint(T.Inverse(), p);
        return transform::ApplyToPoint(T, s_point(pc.x, pc.x * pc.x));
    }
    default:
        return p;
    }
}

s_region s_ellipse::GetBoundingBox() const
{
    // Turn the conic so that the axis through PointAt(0) lies along the x
    // axis. The angle must be signed: an unsigned one turns a conic whose
    // axis points downward the wrong way.
    const s_point p0 = PointAt(SCReal(0));
    const s_point c = point1;
    const SCReal theta = ATan2(p0.y - c.y, p0.x - c.x);
    const s_ellipse turned = Transformed(transform::RotationAbout(-theta, c), *this);

    const s_point at0 = turned.PointAt(SCReal(0));
    const s_point atQuarter = turned.PointAt(SCReal(kPi / 2));
    const s_point atHalf = turned.PointAt(SCReal(kPi));
    const s_point atThreeQuarters = turned.PointAt(SCReal(3 * kPi / 2));
    s_region box(s_point(atHalf.x, atQuarter.y), s_point(at0.x, atThreeQuarters.y));
    if (turned.kind == kEllipse) {
        // The turned ellipse may be classified with its first axis upright,
        // which would leave the box above flat; take in all four axis ends.
        box.Extend(at0);
        box.Extend(atQuarter);
        box.Extend(atHalf);
        box.Extend(atThreeQuarters);
    }

    s_region result = transform::ApplyToRegion(transform::RotationAbout(theta, turned.point1), box);
    result.valid = box.valid;
    return result;
}
