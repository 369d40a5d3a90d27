#pragma once
// A chain of sample nodes along a curve at equally spaced parameters: node k
// sits at start + k * step (n + 1 nodes when open, n when closed). Points
// are tied to nodes by approximation-point constraints, and the planner fits
// start and step through them.

#include "engine/construct/construct_c_curve_approximation_point.h"
#include "engine/graph/gobject.h"

class gcurve_approximation : public vertex, public curve_samples
{
public:
    // Throws std::invalid_argument when the curve is null or n is below 1.
    gcurve_approximation(gobject* curve, int count, bool closed, bool joins_any_nodes);

    int type_code() const override { return 28; }
    int derived_category() const override { return 17; }
    bool propagate_removal() override;
    void unmark_parts() override;
    gobject* copy_for(constraint_engine& target) override;
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    // Whether nodes i and j are the lowest and highest attached nodes; the
    // plain kind answers false.
    virtual bool joins_end_points(int /*i*/, int /*j*/) const { return false; }

    // curve_samples
    int node_count() const override { return count_; }
    bool is_closed() const override { return closed_ != 0; }
    SCReal parameter_start() const override { return start_; }
    SCReal parameter_step() const override { return step_; }
    s_point curve_point_at(const SCReal& t) const override { return curve_->point_at(t); }

    gobject* curve() const { return curve_.Get(); }
    bool joins_any_nodes() const { return joins_any_ != 0; }
    void set_parameters(const SCReal& start, const SCReal& step);
    // A negative index counts from the end: k + n closed, k + n + 1 open.
    int normalise_index(int k) const;
    // Whether k normalises into 0..n (open) or 0..n-1 (closed).
    bool index_in_range(int k) const;
    // Whether an approximation-point constraint's node is in range; other
    // edges pass.
    bool edge_in_range(const edge* e) const;
    // The first approximation-point edge whose node index differs from k.
    edge* other_approximation_point_edge(int k) const;
    // The points of the attached nodes with the smallest and largest index;
    // false unless two different edges are found.
    bool extreme_nodes(gobject*& lowest, gobject*& highest, int& lowest_index, int& highest_index) const;

protected:
    void set_count(int n) { count_ = n; }

private:
    gobject_ptr curve_;
    int count_;
    SCReal start_ = SCReal(0);
    SCReal step_ = SCReal(0);
    uint8_t closed_;
    uint8_t joins_any_;
};

// The approximation joined to both points: with joins-any-nodes any two
// nodes qualify, otherwise only neighbouring nodes. Null when none.
gcurve_approximation* common_approximation(const gobject& a, const gobject& b);
