#pragma once
// A point on a curve, the animation of a point along a curve (a parameter
// running from start to end) and a point at a node of a curve approximation.

#include <string>

#include "engine/graph/gobject.h"

class gon_curve : public edge
{
public:
    static constexpr int kDefaultMode = 98; // every edge the system creates

    gon_curve(gobject* point, gobject* curve, int mode);

    int type_code() const override { return 70; }
    int solver_category() const override { return 34; }
    bool has_value() const override;
    bool is_satisfied(const SCReal&) const override { return false; }
    edge* clone_onto(gobject* a, gobject* b) const override { return new gon_curve(a, b, mode_); }

    int mode() const { return mode_; }

private:
    int mode_;
};

class ganimation : public gon_curve
{
public:
    // Values of this magnitude or more are not accepted as a range.
    static constexpr double kRangeLimit = 1000000;

    // Mode 98; then the current parameter is taken from the point's place.
    ganimation(gobject* point, gobject* curve, const SCReal& current, const SCReal& start, const SCReal& end);

    int type_code() const override { return 74; }
    int solver_category() const override { return 35; }
    edge* clone_onto(gobject* a, gobject* b) const override
    {
        return new ganimation(a, b, current_, start_, end_);
    }

    // The parameter of the curve's point nearest to the moving point.
    void refresh_parameter();
    void set_parameter(const SCReal& x) { current_ = x; }
    SCReal parameter() const { return current_; }
    SCReal start() const { return start_; }
    SCReal end() const { return end_; }
    std::wstring start_text(int precision) const { return start_.ToString(precision); }
    std::wstring end_text(int precision) const { return end_.ToString(precision); }
    // Stores both ends when both texts are finite numbers below the range
    // limit in magnitude, and answers whether it stored them.
    bool set_range(const std::wstring& start_text, const std::wstring& end_text);

private:
    SCReal current_;
    SCReal work_;
    SCReal start_;
    SCReal end_;
    SCReal extra_;
};

class gcurve_approximation_point : public edge
{
public:
    gcurve_approximation_point(gobject* point, gobject* approximation, int node);

    int type_code() const override { return 88; }
    int solver_category() const override { return 45; }
    edge* clone_onto(gobject* a, gobject* b) const override
    {
        return new gcurve_approximation_point(a, b, node_);
    }

    int node() const { return node_; }
    void set_node(int node) { node_ = node; }

private:
    int node_;
};
