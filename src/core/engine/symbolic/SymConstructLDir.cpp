/*
 * Builds the exact form of a line with a given direction, either with a free offset or at a
 * distance from a point or circle. Both constructions run the numeric step first, because the
 * exact step reads the branch and side kept there. Without a context they stop after it and leave
 * the numeric line.
 */
#include "engine/symbolic/SymConstructLDir.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/s_line.h"

namespace {

// The direction edge's exact vector taken k times (k is +1 or -1: the
// vector keeps its form, polar or Cartesian).
SymVector Direction(const SymbolicConstructionContext& context, const edge& direction, int k)
{
    const SymVector v = context.EdgeDirection(direction);
    if (k == 1)
        return v;
    if (k == -1)
        return v.Negated();
    return SymScalar(k) * v;
}

} // namespace

void SymConstructLDir::construct()
{
    construct_l_dir::construct();
    const SymbolicConstructionContext* context = GetContext();
    if (context == nullptr || SymbolicPartOf(target_.Get()) == nullptr)
        return;
    // Normalize comes before c is read, so the starting offset does not depend on the scale of the
    // numeric coefficients.
    s_line drawn = target_->as_line();
    drawn.Normalize();
    StoreExactLine(*target_, GetFormulas()->LineWithDirectionFreeOffset(
                                 Direction(*context, *direction_edge_, branch_), drawn.c));
}

void SymConstructLDirD::construct()
{
    construct_l_dir_d::construct();
    const SymbolicConstructionContext* context = GetContext();
    const SymBasicGeomObj* object = SymbolicPartOf(distance_object_.Get());
    if (context == nullptr || distance_object_ == nullptr)
        return;
    const SymScalar d = EdgeDistanceTerm(*distance_edge_, side_);
    const SymVector v = Direction(*context, *direction_edge_, branch_);
    const int kind = distance_object_->effective_kind();
    // The exact distance is measured from the object's SymbolicPoint, so another kind of object
    // invalidates the construction.
    if (object == nullptr || (kind != gobject::kCodeCircle && kind != gobject::kCodePoint)) {
        invalidate();
        return;
    }
    StoreExactLine(*target_, GetFormulas()->LineWithDirectionAtDistance(v, object->SymbolicPoint(), d));
}
