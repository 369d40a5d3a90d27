/*
 * Gives ellipses an exact centre, axis end and squared second semi-axis. Two of the constructions
 * let the numeric step draw the ellipse, then keep the bound point exact and start new parameters
 * at the drawn values. The third has no numeric step: it solves for the squared semi-axis from a
 * tangent line or a point on the ellipse, and draws the target from the exact result.
 */
#include "engine/symbolic/SymConstructEllipseAx.h"

#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymEllipse.h"
#include "geom/s_ellipse.h"

namespace {

// An ellipse's tangency with a line or point.
constexpr int kEllipseTangency = 58;

// Stores the kind's exact ellipse when the numeric step placed the target.
template <class Kind> void StoreExactEllipse(Kind& k)
{
    // The numeric step must have run before this, since the build reads its starting values from
    // the drawn conic.
    gobject* target = k.target().Get();
    SymGBasicEllipse* part = gobject_as_SymGBasicEllipse(target);
    if (part == nullptr || !target->is_valid() || k.GetContext() == nullptr)
        return;
    SymEllipse conic;
    if (k.BuildSymbolicConic(conic) != 0) {
        k.invalidate();
        return;
    }
    part->SetSymEllipse(conic);
}

// The cast is unchecked, so the construction's target must be a gellipse.
const s_ellipse& DrawnConic(const construction& k)
{
    return static_cast<const gellipse&>(*k.target()).conic();
}

} // namespace

void SymConstructEllipseC::construct()
{
    construct_ellipse_c::construct();
    StoreExactEllipse(*this);
}

// The bound point is the centre here; the axis end and the second semi-axis become parameters. The
// semi-axis is passed squared, so a drawn length of 3 enters as 9.
int SymConstructEllipseC::BuildSymbolicConic(SymEllipse& out)
{
    SymbolicConstructionContext& context = *GetContext();
    const s_ellipse& drawn = DrawnConic(*this);
    const SymPoint centre = exact_point_of(input_object(0));
    const SymPoint vertex = context.NewPointParameters(drawn.GetPoint2());
    const SymScalar d =
        context.NewDistanceParameter(s_vector::Distance(drawn.GetPoint3(), centre.ToNumericPoint()));
    out = SymEllipse(GetFormulas(), centre, vertex, Pow(d, SymScalar(2)), SymEllipse::kEllipse);
    return 0;
}

void SymConstructEllipseAx::construct()
{
    construct_ellipse_ax::construct();
    StoreExactEllipse(*this);
}

// The roles are reversed from the centre case: the bound point is the axis end, and the centre is
// the new parameter pair.
int SymConstructEllipseAx::BuildSymbolicConic(SymEllipse& out)
{
    SymbolicConstructionContext& context = *GetContext();
    const s_ellipse& drawn = DrawnConic(*this);
    const SymPoint axisEnd = exact_point_of(input_object(0));
    const SymPoint centre = context.NewPointParameters(drawn.GetCentre());
    const SymScalar d =
        context.NewDistanceParameter(s_vector::Distance(drawn.GetPoint3(), drawn.GetCentre()));
    out = SymEllipse(GetFormulas(), centre, axisEnd, Pow(d, SymScalar(2)), SymEllipse::kEllipse);
    return 0;
}

// ---- SymConstructEllipseAxT

SymConstructEllipseAxT::SymConstructEllipseAxT(SymConstructionFormulas* formulas, gobject* target,
                                               edge* axisEdge, edge* second)
    : SymConstruction(formulas), axisEdge_(axisEdge), second_(second), target_(target)
{
}

SymConstructEllipseAxT::~SymConstructEllipseAxT()
{
    target_.Reset();
    other_.Reset();
    axis_.Reset();
    second_.Reset();
    axisEdge_.Reset();
}

// A null edge leaves a null handle, which construct answers by invalidating the target.
void SymConstructEllipseAxT::refresh()
{
    axis_ = axisEdge_ ? gobject_ptr(axisEdge_->other_end(target_.Get())) : gobject_ptr();
    other_ = second_ ? gobject_ptr(second_->other_end(target_.Get())) : gobject_ptr();
}

void SymConstructEllipseAxT::construct()
{
    SymGBasicEllipse* part = gobject_as_SymGBasicEllipse(target_.Get());
    if (part == nullptr || GetContext() == nullptr || !axis_ || !other_) {
        invalidate();
        return;
    }
    SymEllipse conic;
    if (BuildSymbolicConic(conic) != 0) {
        invalidate();
        return;
    }
    part->SetSymEllipse(conic);
    // Drawn from the exact value: nothing else places this ellipse.
    if (auto* drawn = dynamic_cast<gellipse*>(target_.Get())) {
        drawn->set_conic(conic.ToNumeric());
        drawn->mark_stored();
    }
    mark_constructed();
}

int SymConstructEllipseAxT::BuildSymbolicConic(SymEllipse& out)
{
    SymbolicConstructionContext& context = *GetContext();
    // The start value comes from the ellipse the target holds now, so it has to be read before
    // construct stores the new one.
    const SymPoint centre = context.NewPointParameters(
        gobject_as_SymGBasicEllipse(target_.Get())->GetSymEllipse().ToNumeric().GetCentre());
    const SymPoint axisEnd = exact_point_of(axis_.Get());
    const SymScalar two(2);
    SymScalar s;
    if (second_->type_code() == kEllipseTangency) {
        const SymBasicGeomObj* line = SymbolicPartOf(other_.Get());
        if (line == nullptr)
            return 1;
        const SymLine touching = line->SymbolicLine();
        const SymVector n = touching.GetNormal();
        const SymVector w = axisEnd - centre;
        const SymScalar p = DotProduct(w, n);
        const SymScalar q = DotProduct(n, w.Perpendicular());
        const SymScalar u = context.ValueOf(Sqrt(Pow(p, two) + Pow(q, two)), 0);
        const SymScalar delta = context.NameAsDistance(SignedDistance(centre, touching), 1);
        const SymScalar m = delta * u;
        const SymScalar a = context.NameAsDistance(Distance(centre, axisEnd), 1);
        // Tangency means m^2 = a^2 p^2 + s q^2, solved here for s. With the centre at the origin,
        // axis end (2, 0) and the line y = 3, p = 0, q^2 = 4 and m^2 = 36, so s = 9.
        s = (Pow(m, two) - Pow(a, two) * Pow(p, two)) / Pow(q, two);
    } else {
        const SymPoint on = exact_point_of(other_.Get());
        SymVector w = axisEnd - centre;
        w.Normalize();
        const SymVector e = on - centre;
        const SymScalar s1 = DotProduct(e, w);
        const SymScalar s2 = DotProduct(e, w.Perpendicular());
        const SymScalar a = context.NameAsDistance(Distance(centre, axisEnd), 1);
        const SymScalar a2 = Pow(a, two);
        // The point's coordinates along and across the axis satisfy s1^2 / a^2 + s2^2 / s = 1. For
        // a = 5 and the point (3, 2.4) this gives s = 25 * 5.76 / 16 = 9.
        s = (a2 * Pow(s2, two)) / (a2 - Pow(s1, two));
    }
    out = SymEllipse(GetFormulas(), centre, axisEnd, s, SymEllipse::kEllipse);
    return 0;
}
