#pragma once
// The midpoint relation of points A and B with their midpoint M, and the
// proportional point P = (1 - t) A + t B of a ratio t. Whichever of the three
// the planner peels first is built from the other two.

#include "engine/graph/grelation.h"

class gbasic_geomobj;

class gmidpoint : public grelation
{
public:
    // Throws std::invalid_argument when a member is null.
    gmidpoint(gbasic_geomobj* a, gbasic_geomobj* b, gbasic_geomobj* m);

    int type_code() const override { return 65; }

    // When a or b is the midpoint, the line or segment joining A and B;
    // else null.
    gobject* joining_line(const gobject* a, const gobject* b) const;

protected:
    std::unique_ptr<construction> build(int target) override;
    grelation* clone_on(gobject* a, gobject* b, gobject* m) const override;
    gobject* defined_point_line_through(const gobject* point, const gobject* other) const override;
    gbasic_geomobj* point(int i) const;
};

class gproportionalpoint : public gmidpoint
{
public:
    gproportionalpoint(gbasic_geomobj* a, gbasic_geomobj* b, gbasic_geomobj* p, const SCReal& ratio);

    int type_code() const override { return 87; }
    // The ratio, which the proportional-point construction reads.
    SCReal numeric_value() const override { return ratio_; }
    const SCReal& ratio() const { return ratio_; }
    void set_ratio(const SCReal& r) { ratio_ = r; }
    // Whether the two members other than the edge's first end both lie on
    // the edge's second end.
    bool members_incident_to(const edge& e) const;

protected:
    std::unique_ptr<construction> build(int target) override;
    grelation* clone_on(gobject* a, gobject* b, gobject* p) const override;

private:
    SCReal ratio_;
};
