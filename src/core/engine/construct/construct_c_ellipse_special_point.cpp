/*
 * Puts the target on the centre or an axis end of a conic. refresh() looks up the ellipse and
 * picks axis and side from where the target stands; construct() rereads the conic but keeps those
 * choices, so moving the target changes its end only after another refresh().
 */
#include "engine/construct/construct_c_ellipse_special_point.h"

#include "engine/graph/gellipse.h"

construct_c_ellipse_special_point::construct_c_ellipse_special_point(gcirc* target, edge* constraint,
                                                                     bool centre)
    : target_(target), constraint_(constraint), kind_(centre ? kCentre : kFirstAxisEnd)
{
    refresh();
}

construct_c_ellipse_special_point::~construct_c_ellipse_special_point()
{
    ellipse_.Reset();
    constraint_.Reset();
    target_.Reset();
}

void construct_c_ellipse_special_point::invalidate()
{
    invalidate_with_target(*target_);
}

void construct_c_ellipse_special_point::refresh()
{
    ellipse_ = constraint_ ? gobject_ptr(constraint_->other_end(target_.Get())) : gobject_ptr();
    s_ellipse conic;
    if (kind_ == kCentre || !ellipse_ || !GetEngineConicEllipse(*ellipse_, conic))
        return;
    const s_point O = conic.point1;
    // With O = (0, 0), axis ends (3, 0) and (0, 2) and the target at (1, -2), d1 = 3 and d2 = -4:
    // the second axis wins with side -1, and construct() mirrors (0, 2) to (0, -2). A tie takes
    // the second axis.
    const s_vector w = target_->as_point() - O;
    const SCReal d1 = s_vector::Dot(w, conic.point2 - O);
    const SCReal d2 = s_vector::Dot(w, conic.point3 - O);
    const bool first = Fabs(d1) > Fabs(d2);
    kind_ = first ? kFirstAxisEnd : kSecondAxisEnd;
    side_ = (first ? d1 : d2) > SCReal(0) ? 1 : -1;
}

void construct_c_ellipse_special_point::construct()
{
    s_ellipse conic;
    if (!ellipse_ || !GetEngineConicEllipse(*ellipse_, conic)) {
        invalidate();
        return;
    }
    const s_point O = conic.point1;
    switch (kind_) {
    case kCentre:
        target_->set_center(O);
        break;
    case kFirstAxisEnd:
        target_->set_center(side_ != -1 ? conic.point2 : s_point(SCReal(2) * O - conic.point2));
        break;
    case kSecondAxisEnd:
        target_->set_center(side_ != -1 ? conic.point3 : s_point(SCReal(2) * O - conic.point3));
        break;
    default:
        break;
    }
}
