/*
 * Gives conics an exact form after their numeric construction has drawn them. Each construct runs
 * the numeric base first and then hands itself to StoreExactConic, which either takes the conic as
 * an image under a transform or calls the class's BuildSymbolicConic. The builders read exact
 * points and distances from the inputs, and where those leave freedom they create context
 * parameters valued at the drawn conic or pass its quadratic form along. The numeric step must
 * therefore come first, since most choices are read from its result. A builder that answers
 * non-zero causes the whole construction to be invalidated.
 */
#include "engine/symbolic/SymConstructCentralConicFocus.h"

#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymEllipse.h"
#include "geom/s_ellipse.h"

namespace {

// The cast is unchecked, so this may be used only with constructions whose target is a gellipse.
const s_ellipse& DrawnConic(const construction& k)
{
    return static_cast<const gellipse&>(*k.target()).conic();
}

bool IsCentralOrParabola(int kind)
{
    return kind == SymEllipse::kEllipse || kind == SymEllipse::kHyperbola || kind == SymEllipse::kParabola;
}

// After the numeric step: the image shortcut when there is one, else the
// kind's build; a conic the numeric step invalidated gets nothing.
template <class Kind> void StoreExactConic(Kind& k, const edge* image)
{
    // The builders dereference the context without a test, so a null one has to be stopped here;
    // code that calls a builder directly must ensure this itself.
    gobject* target = k.target().Get();
    SymGBasicEllipse* part = gobject_as_SymGBasicEllipse(target);
    if (part == nullptr || !target->is_valid() || k.GetContext() == nullptr)
        return;
    SymEllipse conic;
    // Only the two constructions given both foci pass an image edge. When the shortcut succeeds
    // the builder does not run, so none of its parameters are created; when it fails the normal
    // build follows.
    if (image != nullptr && k.GetFormulas()->ConicImageUnderTransform(image, conic)) {
        part->SetSymEllipse(conic);
        return;
    }
    if (k.BuildSymbolicConic(conic) != 0) {
        // Without an exact form the numeric result is not kept either.
        k.invalidate();
        return;
    }
    part->SetSymEllipse(conic);
}

// Serves pairs in which at least one point is a new parameter point and so has no graph object;
// pairs of objects go through KnownOrNamedDistance.
SymScalar NamedDistance(SymbolicConstructionContext& context, const SymPoint& a, const SymPoint& b)
{
    return context.NameAsDistance(Distance(a, b), 1);
}

SymScalar KnownOrNamedDistance(SymbolicConstructionContext& context, const gobject* a, const gobject* b)
{
    bool known = false;
    return context.DistanceBetween(a, b, known);
}

SymPoint PointOf(const gobject* object)
{
    return exact_point_of(object);
}

// The unit vector at a new angle parameter valued at the direction of v.
SymVector UnitAtFreeAngle(SymbolicConstructionContext& context, const s_vector& v)
{
    // Cosine and sine of a single parameter have length 1 at any angle, so no normalising root
    // enters the formulas.
    const SymScalar theta = context.NewAngleParameter(s_vector::Angle(v));
    return SymVector(Cos(theta), Sin(theta));
}

} // namespace

// --- From foci and points on the curve ----------------------------------------

void SymConstructCentralConicOncurveFocusFocus::construct()
{
    construct_central_conic_oncurve_focus_focus::construct();
    StoreExactConic(*this, image_link());
}

int SymConstructCentralConicOncurveFocusFocus::BuildSymbolicConic(SymEllipse& out)
{
    SymbolicConstructionContext& context = *GetContext();
    const gobject* p = input_object(0);
    const gobject* g = input_object(1);
    const gobject* h = input_object(2);
    const SymScalar c = KnownOrNamedDistance(context, g, h);
    SymConstructionFormulas& f = *GetFormulas();
    // The formula takes the focus with index 0 first, and the distances to the curve point must
    // swap together with the foci. With |GH| = 6, |GP| = 10 and |PH| = 8 it receives 6, 10, 8 when
    // g has index 0 and 6, 8, 10 otherwise.
    if (focus_index(1) == 0)
        out = f.CentralConicFromFocalDistances(PointOf(g), PointOf(h), c, KnownOrNamedDistance(context, g, p),
                                               KnownOrNamedDistance(context, p, h), kind_);
    else
        out = f.CentralConicFromFocalDistances(PointOf(h), PointOf(g), c, KnownOrNamedDistance(context, p, h),
                                               KnownOrNamedDistance(context, g, p), kind_);
    return 0;
}

void SymConstructCentralConicOncurveFocus::construct()
{
    construct_central_conic_oncurve_focus::construct();
    StoreExactConic(*this, nullptr);
}

int SymConstructCentralConicOncurveFocus::BuildSymbolicConic(SymEllipse& out)
{
    const s_ellipse& drawn = DrawnConic(*this);
    if (!IsCentralOrParabola(drawn.kind))
        return 1;
    SymbolicConstructionContext& context = *GetContext();
    SymConstructionFormulas& f = *GetFormulas();
    const gobject* p = input_object(0);
    const gobject* focus = input_object(1);
    // For a parabola index 0 means the vertex and index 1 the focus; for the other kinds it tells
    // which of the two foci is given.
    const int i = focus_index(1);
    const SymPoint P = PointOf(p);
    const SymPoint F = PointOf(focus);
    if (drawn.kind != SymEllipse::kParabola) {
        s_point n0, n1;
        drawn.GetFoci(n0, n1);
        // The given focus holds index i, so the free one starts at the drawn focus with the other
        // index.
        const SymPoint O = context.NewPointParameters(i == 0 ? n1 : n0);
        const SymScalar c = NamedDistance(context, O, F);
        const SymScalar fromO = NamedDistance(context, P, O);
        const SymScalar fromF = KnownOrNamedDistance(context, focus, p);
        // Points and distances are ordered by focus index, as in the construction with both foci.
        out = i == 1 ? f.CentralConicFromFocalDistances(O, F, c, fromO, fromF, kind_)
                     : f.CentralConicFromFocalDistances(F, O, c, fromF, fromO, kind_);
        return 0;
    }
    const s_point vertex = drawn.GetCentre();
    const s_point drawnFocus = drawn.GetPoint2();
    const SymVector w = P - F;
    const s_point fn = F.ToNumericPoint();
    if (i == 0) {
        // F is the vertex: P lies on y^2 = 4 t x in the frame of F and U.
        const SymVector u = UnitAtFreeAngle(context, drawnFocus - fn);
        // x runs along the axis from the vertex and y across it. Solving y^2 = 4 t x for t with x
        // = 4 and y = 4 gives t = 1, so the focus lies one unit along u.
        const SymScalar x = DotProduct(w, u);
        const SymScalar y = CrossProduct(w, u);
        const SymScalar t = SymScalar(1) / (SymScalar(4) * (x / (y * y)));
        out = f.ParabolaFromFocusAndVertex(SymPoint(F + t * u), F);
        return 0;
    }
    // F is the focus and U points to the vertex: t is the focal length.
    const SymVector u = UnitAtFreeAngle(context, vertex - fn);
    // A point of a parabola is as far from the directrix as from the focus, and the directrix lies
    // 2t from F along u. Hence h = 2t - w.u, or t = (h + w.u) / 2.
    const SymScalar h = Distance(P, F);
    const SymScalar y = CrossProduct(w, u);
    const SymScalar q = Sqrt(h * h - y * y);
    const SymScalar two(2);
    // The root q has lost the sign of w.u, so the numeric value restores it. With h = 5 and y = 4,
    // q is 3: t is 4 when P lies on the vertex side of F and 1 on the far side.
    const SymScalar t = DotProduct(w, u).GetValue() > 0 ? (h + q) / two : (h - q) / two;
    out = f.ParabolaFromFocusAndVertex(F, SymPoint(F + u * t));
    return 0;
}

void SymConstructCentralConicOncurve::construct()
{
    construct_central_conic_oncurve::construct();
    StoreExactConic(*this, nullptr);
}

int SymConstructCentralConicOncurve::BuildSymbolicConic(SymEllipse& out)
{
    const s_ellipse& drawn = DrawnConic(*this);
    if (!IsCentralOrParabola(drawn.kind))
        return 1;
    SymbolicConstructionContext& context = *GetContext();
    SymConstructionFormulas& f = *GetFormulas();
    const SymPoint P = PointOf(input_object(0));
    // One point fixes neither focus, so both become parameters and P supplies only the two
    // distances.
    if (drawn.kind != SymEllipse::kParabola) {
        s_point n0, n1;
        drawn.GetFoci(n0, n1);
        const SymPoint f0 = context.NewPointParameters(n0);
        const SymPoint f1 = context.NewPointParameters(n1);
        out = f.CentralConicFromFocalDistances(f0, f1, NamedDistance(context, f0, f1),
                                               NamedDistance(context, f0, P), NamedDistance(context, f1, P),
                                               kind_);
        return 0;
    }
    // The drawn focus and axis stay; the vertex sits at half the focal
    // distance of P, as the numeric step places it.
    const s_point vertex = drawn.GetCentre();
    const s_point drawnFocus = drawn.GetPoint2();
    const SymPoint F = context.NewPointParameters(drawnFocus);
    // Here u runs from the vertex to the focus, opposite to the focus case above, which is why the
    // vertex is reached with a minus sign. A distance |FP| of 4 gives k = 2.
    const SymVector u = UnitAtFreeAngle(context, drawnFocus - vertex);
    const SymScalar k = Distance(F, P) / SymScalar(2);
    out = f.ParabolaFromFocusAndVertex(F, SymPoint(F - u * k));
    return 0;
}

void SymConstructCentralConicFocusFocus::construct()
{
    construct_central_conic_focus_focus::construct();
    StoreExactConic(*this, image_link());
}

int SymConstructCentralConicFocusFocus::BuildSymbolicConic(SymEllipse& out)
{
    const s_ellipse& drawn = DrawnConic(*this);
    if (!IsCentralOrParabola(drawn.kind))
        return 1;
    SymbolicConstructionContext& context = *GetContext();
    SymConstructionFormulas& f = *GetFormulas();
    const gobject* g = input_object(0);
    const gobject* h = input_object(1);
    const bool firstIsZero = focus_index(0) == 0;
    // A parabola's two inputs are its vertex, at index 0, and its focus; together they determine
    // it, so no parameter is needed.
    if (drawn.kind == SymEllipse::kParabola) {
        out = firstIsZero ? f.ParabolaFromFocusAndVertex(PointOf(h), PointOf(g))
                          : f.ParabolaFromFocusAndVertex(PointOf(g), PointOf(h));
        return 0;
    }
    const SymScalar c = KnownOrNamedDistance(context, g, h);
    // Two foci leave only the size open, and this single parameter, valued at the drawn semi-axis,
    // fills it.
    const SymScalar a = context.NewDistanceParameter(drawn.GetMajorSemiAxis());
    out = firstIsZero ? f.CentralConicFromFoci(PointOf(g), PointOf(h), c, a, kind_)
                      : f.CentralConicFromFoci(PointOf(h), PointOf(g), c, a, kind_);
    return 0;
}

void SymConstructCentralConicFocus::construct()
{
    construct_central_conic_focus::construct();
    StoreExactConic(*this, nullptr);
}

int SymConstructCentralConicFocus::BuildSymbolicConic(SymEllipse& out)
{
    const s_ellipse& drawn = DrawnConic(*this);
    if (!IsCentralOrParabola(drawn.kind))
        return 1;
    SymbolicConstructionContext& context = *GetContext();
    SymConstructionFormulas& f = *GetFormulas();
    const SymPoint F = PointOf(input_object(0));
    const int i = focus_index(0);
    // The input is the vertex or the focus according to its index, and the missing one of the pair
    // becomes a free point at its drawn place.
    if (drawn.kind == SymEllipse::kParabola) {
        if (i == 0)
            out = f.ParabolaFromFocusAndVertex(context.NewPointParameters(drawn.GetPoint2()), F);
        else
            out = f.ParabolaFromFocusAndVertex(F, context.NewPointParameters(drawn.GetCentre()));
        return 0;
    }
    s_point n0, n1;
    drawn.GetFoci(n0, n1);
    // The missing focus and the semi-axis are both free here; the focal distance follows from the
    // new point.
    const SymPoint O = context.NewPointParameters(i == 0 ? n1 : n0);
    const SymScalar a = context.NewDistanceParameter(drawn.GetMajorSemiAxis());
    out = f.CentralConicFromFoci(F, O, NamedDistance(context, F, O), a, kind_);
    return 0;
}

// --- Through given points -----------------------------------------------------

void SymConstructCentralConicOncurve5::construct()
{
    construct_central_conic_oncurve5::construct();
    StoreExactConic(*this, nullptr);
}

int SymConstructCentralConicOncurve5::BuildSymbolicConic(SymEllipse& out)
{
    // Five points fix the five ratios among a conic's six coefficients, so neither a parameter nor
    // the drawn conic is used.
    out = GetFormulas()->ConicThroughFivePoints(PointOf(input_object(0)), PointOf(input_object(1)),
                                                PointOf(input_object(2)), PointOf(input_object(3)),
                                                PointOf(input_object(4)));
    return 0;
}

void SymConstructCentralConicOncurve4::construct()
{
    construct_central_conic_oncurve4::construct();
    StoreExactConic(*this, nullptr);
}

int SymConstructCentralConicOncurve4::BuildSymbolicConic(SymEllipse& out)
{
    // Four points leave one degree of freedom, so the drawn conic's quadratic form goes in as
    // well.
    out = GetFormulas()->ConicThroughFourPoints(PointOf(input_object(0)), PointOf(input_object(1)),
                                                PointOf(input_object(2)), PointOf(input_object(3)),
                                                DrawnConic(*this).GetQuadraticForm());
    return 0;
}

void SymConstructCentralConicOncurve3::construct()
{
    construct_central_conic_oncurve3::construct();
    StoreExactConic(*this, nullptr);
}

int SymConstructCentralConicOncurve3::BuildSymbolicConic(SymEllipse& out)
{
    // A centre takes up two of a conic's five degrees of freedom and the three points the other
    // three, so the centre is the only free choice.
    const SymPoint x = GetContext()->NewPointParameters(DrawnConic(*this).GetCentre());
    out = GetFormulas()->CentredConicThroughThreePoints(x, PointOf(input_object(0)), PointOf(input_object(1)),
                                                        PointOf(input_object(2)));
    return 0;
}

void SymConstructCentralConicOncurve2::construct()
{
    construct_central_conic_oncurve2::construct();
    StoreExactConic(*this, nullptr);
}

int SymConstructCentralConicOncurve2::BuildSymbolicConic(SymEllipse& out)
{
    const s_ellipse& drawn = DrawnConic(*this);
    const SymPoint x = GetContext()->NewPointParameters(drawn.GetCentre());
    // Centre and two points settle four of the five degrees of freedom; the drawn quadratic form
    // is passed along for the one that remains.
    out = GetFormulas()->CentredConicThroughTwoPoints(x, PointOf(input_object(0)), PointOf(input_object(1)),
                                                      drawn.GetQuadraticForm());
    return 0;
}
