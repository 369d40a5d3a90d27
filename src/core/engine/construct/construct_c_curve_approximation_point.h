#pragma once
// A sample point of a curve approximation: the approximated curve's point at
// the parameter of one of the approximation's nodes.

#include "engine/construct/point_construction.h"

// What a curve approximation tells its sample points; the approximation
// kinds implement it.
class curve_samples
{
public:
    virtual ~curve_samples() = default;
    virtual int node_count() const = 0;
    virtual bool is_closed() const = 0;
    virtual SCReal parameter_start() const = 0;
    virtual SCReal parameter_step() const = 0;
    // The point of the approximated curve at parameter t.
    virtual s_point curve_point_at(const SCReal& t) const = 0;
};

class construct_c_curve_approximation_point : public point_construction
{
public:
    construct_c_curve_approximation_point(gbasic_geomobj* target, edge* sample);
    ~construct_c_curve_approximation_point() override;

    bool inputs_ready() const override { return ready(approximation_); }
    // A negative node index counts from the end. The store sets the target's
    // marks and the construction's validity bytes like every point kind; an
    // approximation that tells no samples, or a point that is not finite,
    // invalidates.
    void construct() override;
    void refresh() override;

private:
    edge_ptr edge_;
    gobject_ptr approximation_;
};
