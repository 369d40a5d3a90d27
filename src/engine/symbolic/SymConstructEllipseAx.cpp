/*
 * Gives an ellipse placed from one given point its exact conic. Both construct methods run the
 * numeric step and then share one template, which calls back the class's own BuildSymbolicConic.
 * The builders value their new parameters from the drawn ellipse, so the numeric step has to come
 * first. They differ in whether the given point serves as the centre or as the axis end.
 */
#include "engine/symbolic/SymConstructEllipseAx.h"

#include "engine/symbolic/SymGBasicEllipse.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymEllipse.h"
#include "geom/s_ellipse.h"

namespace {

// Stores the kind's exact ellipse when the numeric step placed the target.
template <class Kind> void StoreExactEllipse(Kind& k)
{
    gobject* target = k.target().Get();
    SymGBasicEllipse* part = gobject_as_SymGBasicEllipse(target);
    if (part == nullptr || !target->is_valid() || k.GetContext() == nullptr)
        return;
    SymEllipse conic;
    // A nonzero result withdraws the numeric placement as well, and the part keeps the conic it
    // had.
    if (k.BuildSymbolicConic(conic) != 0) {
        k.invalidate();
        return;
    }
    part->SetSymEllipse(conic);
}

const s_ellipse& DrawnConic(const construction& k)
{
    // The cast is unchecked, so the target must be a gellipse.
    return static_cast<const gellipse&>(*k.target()).conic();
}

} // namespace

void SymConstructEllipseC::construct()
{
    construct_ellipse_c::construct();
    StoreExactEllipse(*this);
}

int SymConstructEllipseC::BuildSymbolicConic(SymEllipse& out)
{
    SymbolicConstructionContext& context = *GetContext();
    const s_ellipse& drawn = DrawnConic(*this);
    const SymPoint centre = exact_point_of(input_object(0));
    const SymPoint vertex = context.NewPointParameters(drawn.GetPoint2());
    // The parameter is the length, while the conic takes its square: a third point 3 away from the
    // centre gives d = 3 and passes 9.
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
