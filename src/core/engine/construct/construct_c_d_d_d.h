#pragma once
// Places a circle whose centre and radius are both unknown from three
// incidence, tangency or distance edges to objects already placed (points,
// circles, lines or segments): Apollonius' problem with gaps. The side of
// each edge and the configuration of the drawing at planning time choose
// among the solutions, so a dragged figure stays on one branch.
//
// The solvers work in the space of centre and radius: (x, y, r) is a
// circle, a linear relation a plane, and the circles at a fixed distance
// from a round object a cone (a cylinder when the radius does not enter).
// The free functions below are shared with the other circle constructions.

#include "engine/construct/construction.h"
#include "geom/s_vector3D.h"

class gbasic_circle;
class gcirc;

class construct_c_d_d_d : public construction
{
public:
    construct_c_d_d_d(gcirc* target, edge* a, edge* b, edge* c);
    ~construct_c_d_d_d() override;

    bool inputs_ready() const override;
    void invalidate() override;
    void construct() override;
    bool solution_exists() override;
    void set_target_freedom() override { set_freedom(*target_, 0); }
    void refresh() override;
    gobject_ptr target() const override { return target_; }

    // The given objects, the side values and the configuration again from the
    // current drawing.
    void setup();
    // The configuration value of the current drawing.
    int classify();
    // 0 with the circle found; 1 no circle (singular, no real or no admissible
    // solution); 2 a relation distance that is not finite.
    int solve(s_circle& out) const;

    int configuration() const { return configuration_; }
    int side(int index) const { return index == 0 ? side_a_ : index == 1 ? side_b_ : side_c_; }
    int three_round_marker() const { return three_round_marker_; }

protected:
    int configuration_ = 1;
    int side_a_ = -1;
    int side_b_ = -1;
    int side_c_ = -1;
    int three_round_marker_ = 0;
    edge_ptr edge_a_;
    edge_ptr edge_b_;
    edge_ptr edge_c_;
    gobject_ptr given_a_;
    gobject_ptr given_b_;
    gobject_ptr given_c_;
    gobject_ptr target_;
    gbasic_circle* circle_; // target_ as a circle, or null when it is not one
};

// Effective kinds 5 and 6 (a point is a circle of radius 0), and 7 and 11.
bool is_round(const gobject& object);
bool is_straight(const gobject& object);

// +1 or -1: which side of each other the current values of the edge's two
// ends lie on (inside or apart for two round ends, the side of the line for
// a round end and a straight one, the order of two parallels).
int constraint_side(const edge& e);
// Neither centre lies strictly inside the other circle.
bool circles_apart(const s_circle& first, const s_circle& second);
bool is_incidence(const edge& e);
// Whether the edge's distance is measured from x's outline (x a gcircle).
bool measures_from_circumference(const edge& e, const gobject& x);
// The coefficient w (-1, 0 or 1) with which the target's radius enters the
// relation of the edge, and the rest of it, delta: for a round far end X,
// |c - pX| = |delta + w r|; for a straight one, the value of c on X's line
// is -side (delta + w r).
int radius_coefficient(const edge& e, const gobject& target, int side);
SCReal relation_distance(const edge& e, const gobject& target, const gobject& x, int side);

// The configuration functions: +1 or -1, never 0.
int configuration_two_round(const s_point& p1, const s_point& p2, const s_point& t);
int configuration_round_two_lines(const s_point& p, const s_line& l1, const s_line& l2, const s_point& t);
int configuration_three_round(const s_point& a, const SCReal& ra, const s_point& b, const SCReal& rb,
                              const s_point& c, const SCReal& rc, const s_point& t);

// The system of rows v1, v2, v3 with right-hand sides b1, b2, b3; status 1
// when it is singular.
s_vector3D solve_3x3(const s_vector3D& v1, const s_vector3D& v2, const s_vector3D& v3, const SCReal& b1,
                     const SCReal& b2, const SCReal& b3, int& status);

// A straight given object of a circle problem: its line, relation distance,
// radius coefficient and side.
struct straight_relation
{
    s_line line;
    SCReal delta;
    int w;
    int side;
};

// A round given object: its centre, relation distance and radius coefficient.
struct round_relation
{
    s_point centre;
    SCReal delta;
    int w;
};

// The circle solvers; status 0 with the circle, 1 when there is none. A
// circle with a negative or non-finite radius is no solution.
s_circle circle_from_three_lines(const straight_relation& a, const straight_relation& b,
                                 const straight_relation& c, int& status);
s_circle circle_from_round_two_lines(const round_relation& p, const straight_relation& l1,
                                     const straight_relation& l2, int configuration, int& status);
s_circle circle_from_two_round_line(const round_relation& p1, const round_relation& p2,
                                    const straight_relation& l, int configuration, int& status);
s_circle circle_from_three_round(const round_relation& a, const round_relation& b, const round_relation& c,
                                 int configuration, int& status);
