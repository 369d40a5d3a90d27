#pragma once
// A given angle between two lines, with two orientation bits that say which
// of the angles the lines form is meant: bit 0 when the two orientation
// signs agree, bit 1 for the turning sense of the lines' directions.

#include "engine/graph/gobject.h"

class gangle : public edge
{
public:
    static constexpr int kSignsAgree = 1;
    static constexpr int kCounterClockwise = 2;

    // s1 and s2 are +1 or -1.
    gangle(gobject* first, gobject* second, const SCReal& value, int s1, int s2);
    // The signs taken from the current figure: each is whether the other
    // line's expression is positive at the midpoint of the reference points.
    gangle(gobject* first, gobject* second, const SCReal& value);

    int type_code() const override { return 50; }
    int solver_category() const override { return 26; }
    bool is_quantitative() const override { return true; }
    bool has_value() const override;
    // Stores x; valid exactly when x is finite.
    void set_value(const SCReal& x) override;
    // The angle has its value, and each line still points the way it did
    // against its own two points when the angle was stated: a segment whose
    // line has turned over against its points (the figure's mirror image)
    // makes the angle of other rays, though the lines' angle is the same.
    bool is_satisfied(const SCReal& tolerance) const override;
    edge* clone_onto(gobject* a, gobject* b) const override { return new gangle(a, b, value_); }
    SCReal edge_value() const override { return value_; }

    // Whether the kept angle is known to be zero (the lines are parallel);
    // only the symbolic twin can tell.
    virtual bool is_zero_angle() const { return false; }

    int orientation() const { return orientation_; }
    // The two orientation bits as given.
    void set_orientation(int bits) { orientation_ = bits & (kSignsAgree | kCounterClockwise); }
    // For an angle of 0 between lines that are parallel already: the bits
    // that keep each line pointing the way it points now. The signs read
    // from the figure tell that only for lines apart; for lines that
    // coincide the point between them lies on both, and the signs are
    // whatever the rounding makes them. Lines not parallel keep their bits.
    void keep_parallel_sense();
    // The angle in the current numbers, in [0, 2 pi].
    SCReal current_measure() const;

    // +1 or -1: how a line-like object's line points against the way from
    // its first point to its second (a line of its own always agrees); 0
    // when the object is not line-like or its points meet.
    static int line_sense(const gobject* object);

private:
    void orient(int s1, int s2);

    int orientation_ = 0;
    // line_sense of the two ends when the angle was stated.
    int senses_[2] = {0, 0};
};

// The orientation flags of an angle between two line objects for the side
// factors: flag1 when the factors agree, flag2 when the cross product of the
// lines' directions is positive, inverted when flag1 is set.
void AngleOrientationFlags(const gobject& a, const gobject& b, int sideA, int sideB, bool& flag1,
                           bool& flag2);
