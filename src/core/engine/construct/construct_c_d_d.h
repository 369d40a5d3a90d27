#pragma once
// Places a point, or the centre of a circle, from two incidence, tangency or
// distance edges to objects already placed: the two loci of the centre meet
// in at most two points, and a branch sign read from the drawing picks one.
// construct_c_d_d keeps a circle's radius; the free-radius kind fills the
// one freedom left with the radius the circle had at the last refresh; the
// radius kind takes the radius from a radius constraint.

#include "engine/construct/construction.h"
#include "engine/graph/gcirc.h"

class construct_c_d_d : public construction
{
public:
    // The third edge, when there is one, only chooses the branch: the new
    // point goes to the side opposite its far end.
    construct_c_d_d(gcirc* target, edge* a, edge* b, edge* third);
    ~construct_c_d_d() override;

    bool inputs_ready() const override;
    void invalidate() override;
    void construct() override;
    bool solution_exists() override;
    void set_target_freedom() override { set_freedom(*target_, 0); }
    void refresh() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }
    // Sets branch from the drawing, with `centre` standing for the target's.
    virtual void compute_branch(const s_point& centre);

    void setup();
    // 0 with the point found, 1 or -1 when the loci do not meet, 2 for an
    // offset that is not finite.
    int solve(s_point& out) const;
    // Both loci are one line (two straight objects whose offset lines
    // coincide): solve then leaves the target at its foot on that line, a
    // place the two distances do not fix.
    bool loci_coincide() const;
    int branch() const { return branch_; }

protected:
    int branch_ = 1;
    int side_a_ = -1;
    int side_b_ = -1;
    edge_ptr edge_a_;
    edge_ptr edge_b_;
    edge_ptr third_edge_;
    gobject_ptr given_a_;
    gobject_ptr given_b_;
    RefCountPtr<gcirc> target_;
};

class construct_c_d_d_free_radius : public construct_c_d_d
{
public:
    construct_c_d_d_free_radius(gcirc* target, edge* a, edge* b);

    void construct() override;
    bool solution_exists() override;
    void set_target_freedom() override { set_freedom(*target_, 1); }
    int free_parameter_count() const override { return 1; }
    // Also remembers the target's current radius.
    void refresh() override;

    // Centre and radius; the radius starts at the remembered one and changes
    // as far as needed for the two loci to meet.
    int solve(s_point& centre, SCReal& radius) const;
    const SCReal& remembered_radius() const { return remembered_radius_; }

private:
    SCReal remembered_radius_;
};

class construct_c_d_d_radius : public construct_c_d_d
{
public:
    construct_c_d_d_radius(gcirc* target, edge* a, edge* b, edge* radius);
    ~construct_c_d_d_radius() override;

    bool inputs_ready() const override;
    void construct() override;
    bool solution_exists() override;

protected:
    edge_ptr radius_source_;
};

// The free functions of the two-object placements.
int two_round_branch(const s_point& a, const s_point& b, const s_point& t);
int round_line_branch(const s_point& p, const s_line& l, const s_point& t);
s_point point_at_distances_two_round(const s_point& a, const SCReal& ra, const s_point& b, const SCReal& rb,
                                     int branch, int& status, const s_point& reference);
s_point point_at_distances_round_line(const s_point& p, const SCReal& rho, const s_line& l, const SCReal& t,
                                      int branch, int& status);
s_point point_on_line_at_distance(const s_point& p, const SCReal& rho, const s_line& l, int branch,
                                  int& status);
s_point point_at_distances_two_lines(const s_line& l1, const SCReal& t1, const s_line& l2, const SCReal& t2,
                                     int& status, const s_point& reference);
void fit_free_radius_two_round(const SCReal& D, SCReal& rho1, SCReal& rho2, SCReal& radius, int w1, int w2);
void fit_free_radius_round_line(const SCReal& e, SCReal& rho1, SCReal& rho2, SCReal& radius, int w1, int w2);
