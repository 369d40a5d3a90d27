/*
 * Turns lines that the numeric step has placed into exact ones, derived from the exact value of
 * the given object. Both construct methods run the numeric step first and return early, without
 * setting exact_done, when the target is invalid or an exact part or the context is absent. A line
 * tied to a point or circle gets a new angle parameter, while one tied to another line takes its
 * direction from that line.
 */
#include "engine/symbolic/SymConstructLD.h"

#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymBaseVector.h"
#include "geom/s_line.h"

void SymConstructLD::construct()
{
    construct_l_d::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    const SymBasicGeomObj* reference = SymbolicPartOf(given_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (!target_->is_valid() || part == nullptr || reference == nullptr || context == nullptr)
        return;
    const SymScalar d = EdgeDistanceTerm(*edge_, side_);
    const int kind = given_->effective_kind();
    SymLine line;
    if (kind == gobject::kCodeCircle || kind == gobject::kCodePoint) {
        // A free direction through the point: new θ at the drawn normal.
        s_line drawn = target_->as_line();
        drawn.Normalize();
        const SymScalar theta = context->NewAngleParameter(s_line::Angle(drawn));
        const SymVector n(new SymPolarVector(SymScalar(1), theta));
        const SymPoint p = reference->SymbolicPoint();
        // The constant makes p satisfy n.x + c = 0: for p = (2, 3) and θ = 0 the normal is (1, 0)
        // and the constant -2, the line x = 2.
        line = SymLine(n, -(n.GetX() * p.GetX() + n.GetY() * p.GetY()));
        // An incidence keeps the line through the point; any other edge shifts it, with the sign
        // opposite to the line case below.
        if (edge_->type_code() != gobject::kCodeIncidence)
            line = GetFormulas()->OffsetLine(line, -d);
    } else if (kind == gobject::kCodeLine || kind == gobject::kCodeSegment) {
        line = GetFormulas()->OffsetLine(reference->SymbolicLine(), d);
    } else {
        // No exact line is built for other kinds, so the numeric placement is withdrawn too.
        invalidate();
        return;
    }
    part->SetSymbolicLine(line);
    target_->set_state(gobject::kExactDone);
}

void SymConstructLParallelD::construct()
{
    construct_l_parallel_d::construct();
    SymBasicGeomObj* part = SymbolicPartOf(target_.Get());
    const SymBasicGeomObj* reference = SymbolicPartOf(given_.Get());
    SymbolicConstructionContext* context = GetContext();
    if (!target_->is_valid() || part == nullptr || reference == nullptr || context == nullptr)
        return;
    SymScalar d = context->EdgeValue(*edge_);
    if (side_ == -1)
        d = -d;
    SymLine line = GetFormulas()->OffsetLine(reference->SymbolicLine(), d);
    // Negating normal and constant together keeps the same points and only turns the direction: x
    // - 2 = 0 becomes -x + 2 = 0. Done after the offset, it leaves the shifted line in place.
    if (same_orientation_ == 0)
        line = SymLine(line.GetNormal().Negated(), -line.GetConstant());
    part->SetSymbolicLine(line);
    target_->set_state(gobject::kExactDone);
}
