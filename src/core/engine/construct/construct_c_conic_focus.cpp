/*
 * Moves a point to one of a conic's two foci, deciding afresh at each construct which one it is.
 * For an ellipse or hyperbola the decision rests on the direction recorded once in the
 * constructor, and chosen_ carries the latest answer over to positions where the direction cannot
 * decide.
 */
#include "engine/construct/construct_c_conic_focus.h"

#include "engine/graph/gconic_focus.h"
#include "engine/graph/gellipse.h"

namespace {

const SCReal kNearlyZero(1e-8);

} // namespace

construct_c_conic_focus::construct_c_conic_focus(gcirc* target, edge* focus)
    : target_(target), edge_(focus), conic_(focus != nullptr ? focus->other_end(target) : nullptr)
{
    if (const auto* f = dynamic_cast<const gconic_focus*>(focus))
        chosen_ = f->focus_index();
    s_ellipse conic;
    if (conic_ && GetEngineConicEllipse(*conic_, conic) &&
        (conic.kind == s_ellipse::kEllipse || conic.kind == s_ellipse::kHyperbola))
        direction_ = target->as_point() - conic.GetCentre();
}

construct_c_conic_focus::~construct_c_conic_focus()
{
    conic_.Reset();
    edge_.Reset();
    target_.Reset();
}

void construct_c_conic_focus::invalidate()
{
    invalidate_target_only(*target_);
}

void construct_c_conic_focus::construct()
{
    s_ellipse conic;
    if (!conic_ || !GetEngineConicEllipse(*conic_, conic)) {
        invalidate();
        return;
    }
    s_point f1 = conic.GetCentre();
    s_point f2 = f1;
    conic.GetFoci(f1, f2);
    int place = -1; // 0 the first focus, 1 the second
    if (conic.kind == s_ellipse::kParabola) {
        place = chosen_ == 0 || chosen_ == 1 ? chosen_ : -1;
    } else if (conic.kind == s_ellipse::kEllipse || conic.kind == s_ellipse::kHyperbola) {
        // The sign tells which focus lies on the remembered side. With direction (2, 1), foci (-3,
        // 0) and (3, 0) give k = 12 and the second focus; if they are delivered in swapped order,
        // k = -12 picks the first, which is again (3, 0).
        const SCReal k = s_vector::Dot(f2 - f1, direction_);
        if (Fabs(k) < kNearlyZero) {
            place = chosen_ == 0 || chosen_ == 1 ? chosen_ : -1;
        } else {
            chosen_ = k > SCReal(0) ? 1 : 0;
            place = chosen_;
        }
    }
    const s_point at = place == 0 ? f1 : f2;
    if (place < 0 || !at.x.IsFinite() || !at.y.IsFinite()) {
        invalidate();
        return;
    }
    target_->set_center(at);
}
