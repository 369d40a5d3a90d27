#pragma once
// An ellipse or hyperbola given by its two foci and a point on the curve, or
// a parabola given by its vertex and focus. The members are tied to the conic
// by two focus edges (index 0 and 1) and, except for a parabola, a
// point-on-curve edge, which leave it a counter of 5: the numeric rule never
// places it, its symbolic twin does.

#include "engine/graph/gellipse.h"

class gcentral_conic : public gellipse
{
public:
    // Kind 0 ellipse, 1 hyperbola: foci f1, f2 and the point p; kind 2: the
    // vertex f1 and the focus f2 (p is the focus again). Members that give
    // no conic (an ellipse through a point between its foci) leave it
    // without a place, as a run of its construction would. Throws
    // std::invalid_argument when a member is null.
    gcentral_conic(gobject* f1, gobject* f2, gobject* p, int kind);
    // The parabola with the given focus and vertex.
    gcentral_conic(gobject* focus, gobject* vertex);
    ~gcentral_conic() override;

    int type_code() const override { return kCodeCentralConic; }
    bool propagate_removal() override;
    bool mark_parts_for_removal() override;
    void unmark_parts() override;
    void detach() override;
    void clear_part_candidates() override;
    gobject* copy_for(constraint_engine& target) override;
    void attach(constraint_engine& engine) override;
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    void mark_parts_group() override;
    // True only for the point on the curve of an ellipse or hyperbola.
    bool depends_on(const gobject& object) const override;
    void clear_copy() override;
    gobject* part(int index) const override;

    // A new conic of the same kind on the three objects.
    virtual gcentral_conic* new_same_kind(gobject* first, gobject* second, gobject* third) const
    {
        return new gcentral_conic(first, second, third, kind_);
    }
    // The conic again from the members' positions, without a plan run; the
    // members are paired with the stored foci. A degenerate result is not
    // stored.
    void update_from_members();
    // 0 ellipse, 1 hyperbola, 2 parabola: the kind the conic was made as.
    int kind() const { return kind_; }

private:
    bool is_parabola() const { return kind_ == s_ellipse::kParabola; }
    // The conic the members give, with the first two in the given order.
    s_ellipse conic_from(const s_point& first, const s_point& second) const;

    gobject_ptr members_[3];
    gobject_ptr edges_[3];
    int kind_;
};
