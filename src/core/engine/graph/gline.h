#pragma once
// An infinite line a x + b y + c = 0. Constructions store it with a unit
// normal, so its parameter t is arc length from the foot of the origin.

#include "engine/graph/gbasic_geomobj.h"

class gline : public gbasic_geomobj
{
public:
    // The x axis (0, 1, 0).
    gline();
    // The given line, normalised.
    explicit gline(const s_line& line);

    int type_code() const override { return kCodeLine; }
    bool same_kind(const gobject& other) const override { return other.solver_category() == 11; }
    int solver_category() const override { return 11; }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    gobject* copy_for(constraint_engine& target) override;
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    bool intersects_region(const s_region& region) const override;
    void mark_parts_group() override;
    // The base point -c (a, b) plus t (b, -a).
    s_point point_at(const SCReal& t) const override;
    s_point nearest_point(const s_point& p, SCReal& t) const override;

    // The foot of the reference point on the current line.
    virtual s_point foot() const;
    // The point of the line that constructions keep in place when they turn
    // it (the foot of the reference point), and the reference point itself:
    // a drag turns the line about the pointer's pivot, then puts the anchor
    // back.
    s_point GetAnchor() const { return foot(); }
    const s_point& GetReferencePoint() const { return reference_; }
    void SetReferencePoint(const s_point& p) { reference_ = p; }
    virtual s_line line() const { return as_line(); }
    // (b, -a) over the length of (a, b).
    s_vector line_direction() const;
    gline* clone() const { return new gline(as_line()); }

protected:
    s_point reference_;
};
