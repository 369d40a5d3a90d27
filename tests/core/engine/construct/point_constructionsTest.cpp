/*
 * Builds points, edges and lines by hand, runs one construction at a time on them and checks the
 * stored position together with the validity marks. The constructions take raw pointers while
 * reference-counted holders in the test keep the objects alive. Where a test calls refresh, it
 * does so before construct, and several tests then invalidate or spoil an input to see that marks
 * are cleared and set again. Small local classes supply a ratio, a vector, a congruence or curve
 * samples where the construction needs one.
 */
#include "engine/construct/construct_c_curve_approximation_point.h"
#include "engine/construct/construct_congruence_endpoint.h"
#include "engine/construct/construct_mid_point.h"
#include "engine/construct/construct_p_on_curve.h"
#include "engine/construct/construct_p_vector_difference.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gline.h"
#include "engine/graph/gon_curve.h"
#include "engine/graph/gpoint.h"

#include "geom/GeomTestSupport.h"

#include <cmath>

namespace {

// A stand-in for the proportional-point object: it only holds the ratio.
class ratio_holder : public vertex
{
public:
    // A NaN ratio is turned into the indeterminate SCReal, so the case with t = NAN reaches the
    // construction as a value that is not finite.
    explicit ratio_holder(double t) : t_(std::isnan(t) ? SCReal(SCReal::kIndeterminate) : SCReal(t)) {}
    SCReal numeric_value() const override { return t_; }

private:
    SCReal t_;
};

// A vector-difference edge from its first end to its second.
class offset_edge : public edge
{
public:
    offset_edge(gobject* a, gobject* b, const s_vector& v) : edge(a, b), v_(v) {}
    s_vector as_vector() const override { return v_; }
    s_vector v_;
};

// A congruence object without its segments: the constructions only store
// into it.
class bare_congruence : public gcongruence
{
};

// A target counts as marked when it is valid and also has a value; the two flags are separate, and
// a successful construct has to leave both set.
bool Marked(const gobject& g)
{
    return g.is_valid() && g.has_value();
}

} // namespace

TEST(point_constructions, MidpointAndProportionalPoint)
{
    struct Case
    {
        double ax, ay, bx, by;
        int mode; // -1 midpoint, -2 endpoint from the midpoint, else the proportional mode
        double t;
        bool valid;
        double x, y;
    };
    // The input points change role with the mode. With t = 0.25, mode 2 gives R = 0 + 0.25 * 4 =
    // 1, mode 1 gives B = 0 + (1 - 0) / 0.25 = 4, and mode 0 gives A = (1 - 0.25 * 4) / 0.75 = 0.
    // Recovering A divides by 1 - t and recovering B divides by t, which is why t = 1 and t = 0
    // fail.
    const Case cases[] = {
        {0, 0, 2, 4, -1, 0, true, 1, 2},   // midpoint
        {1, 2, 0, 0, -2, 0, true, 2, 4},   // the other endpoint
        {0, 0, 4, 0, 2, 0.25, true, 1, 0}, // R from A and B
        {1, 0, 0, 0, 1, 0.25, true, 4, 0}, // B from R and A
        {1, 0, 4, 0, 0, 0.25, true, 0, 0}, // A from R and B
        {1, 0, 4, 0, 0, 1, false, 0, 0},   // A cannot be recovered at t = 1
        {1, 0, 0, 0, 1, 0, false, 0, 0},   // nor B at t = 0
        {0, 0, 4, 0, 2, NAN, false, 0, 0}, // a ratio that is not finite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " t " << c.t);
        gobject_ptr a(new gpoint(s_point(c.ax, c.ay)));
        gobject_ptr b(new gpoint(s_point(c.bx, c.by)));
        // No case expects (9, 9), so a target left untouched cannot pass for a computed point.
        RefCountPtr<gpoint> target(new gpoint(s_point(9, 9)));
        gobject_ptr ratio(new ratio_holder(c.t));
        std::unique_ptr<construction> k;
        // Negative modes select the midpoint construction, whose last argument is true for the
        // midpoint and false for the other endpoint; the ratio object is then unused.
        if (c.mode < 0)
            k = std::make_unique<construct_mid_point>(a.Get(), b.Get(), target.Get(), c.mode == -1);
        else
            k = std::make_unique<construct_proportional_point>(a.Get(), b.Get(), target.Get(), ratio.Get(),
                                                               c.mode);
        k->construct();
        EXPECT_EQ(k->is_valid(), c.valid);
        EXPECT_EQ(Marked(*target), c.valid);
        // After a failure the position is left unchecked; the contract tested there is that the
        // construction and its target are both unmarked.
        if (c.valid) {
            EXPECT_TRUE(NearPoint(target->as_point(), c.x, c.y));
        }
    }
}

TEST(point_constructions, VectorDifferenceMarksItsTargetAgainAfterAFailure)
{
    gobject_ptr base(new gpoint(s_point(1, 1)));
    RefCountPtr<gpoint> target(new gpoint(s_point(0, 0)));
    // The raw pointer stays usable for changing v_ between runs, while the holder on the next line
    // keeps the edge alive.
    auto* e = new offset_edge(base.Get(), target.Get(), s_vector(2, 3));
    edge_ptr hold(e);
    construct_p_vector_difference k(target.Get(), e);
    k.construct();
    // The base is the first end, so the target is (1, 1) + (2, 3) = (3, 4).
    EXPECT_TRUE(NearPoint(target->as_point(), 3, 4));

    // One indeterminate component is enough to make the run fail, although the other is zero.
    e->v_ = s_vector(SCReal(SCReal::kIndeterminate), SCReal(0));
    k.construct();
    EXPECT_FALSE(k.is_valid());
    EXPECT_FALSE(Marked(*target));

    e->v_ = s_vector(-1, 0);
    k.construct();
    EXPECT_TRUE(k.is_valid());
    // was_valid still tells of the failed run before this one, so a caller can see that validity
    // has just come back.
    EXPECT_FALSE(k.was_valid());
    EXPECT_TRUE(Marked(*target));
    EXPECT_TRUE(NearPoint(target->as_point(), 0, 1));

    // The target as the edge's first end takes the vector reversed.
    RefCountPtr<gpoint> first(new gpoint(s_point(0, 0)));
    edge_ptr reversed(new offset_edge(first.Get(), base.Get(), s_vector(2, 3)));
    construct_p_vector_difference back(first.Get(), reversed.Get());
    back.construct();
    // Here the base is the second end, so the vector is subtracted: (1, 1) - (2, 3) = (-1, -2).
    EXPECT_TRUE(NearPoint(first->as_point(), -1, -2));
}

TEST(point_constructions, PointOnCurveProjectsByModeWord)
{
    gobject_ptr circle(new gline(s_line(0, 1, -2))); // y = 2
    // Mode 98 moves the point from (0, 5) to its foot (0, 2) on the line; modes 97 and 103 leave
    // it at (0, 5) but must still mark it valid.
    for (int mode : {98, 97, 103}) {
        SCOPED_TRACE(mode);
        RefCountPtr<gpoint> p(new gpoint(s_point(0, 5)));
        // Clearing the valid flag first makes the later check prove that construct sets it, even
        // in the modes that do not move the point.
        p->set_state(gobject::kValid, false);
        edge_ptr on(new gon_curve(p.Get(), circle.Get(), mode));
        construct_p_on_curve k(p.Get(), on.Get());
        k.refresh();
        k.construct();
        EXPECT_TRUE(k.is_valid());
        EXPECT_TRUE(Marked(*p));
        EXPECT_TRUE(NearPoint(p->as_point(), 0, mode == 98 ? 2 : 5));
        // The stored previous position has to agree with the new one after the run, also when the
        // point was projected.
        EXPECT_TRUE(NearPoint(p->previous().point(), p->as_point().x.x, p->as_point().y.x));
    }
}

TEST(point_constructions, AnimatedPointFollowsTheParameter)
{
    gobject_ptr line(new gline(s_line(0, 1, -3))); // y = 3
    RefCountPtr<gpoint> p(new gpoint(s_point(0, 3)));
    auto* a = new ganimation(p.Get(), line.Get(), SCReal(0), SCReal(0), SCReal(1));
    edge_ptr hold(a);
    construct_p_animation k(p.Get(), a);
    k.refresh();
    // The parameter changes after refresh, so construct has to work with the new value and not
    // with the one present at refresh.
    a->set_parameter(SCReal(2));
    k.construct();
    EXPECT_TRUE(k.is_valid());
    EXPECT_TRUE(NearValue(p->as_point().y, 3));
    // From x = 0 the parameter 2 moves the point two units along the line; the absolute value
    // leaves the direction open.
    EXPECT_TRUE(NearValue(Fabs(p->as_point().x), 2));
}

namespace {

// An approximation of the unit circle by n nodes from parameter 0 in steps of
// `step`.
class unit_circle_samples : public vertex, public curve_samples
{
public:
    unit_circle_samples(int n, bool closed, double step) : n_(n), closed_(closed), step_(step) {}
    int node_count() const override { return n_; }
    bool is_closed() const override { return closed_; }
    SCReal parameter_start() const override { return SCReal(0); }
    SCReal parameter_step() const override { return step_; }
    // The point is (t, 0), so the x coordinate of a constructed point shows directly which
    // parameter was used.
    s_point curve_point_at(const SCReal& t) const override { return s_point(t, SCReal(0)); }

private:
    int n_;
    bool closed_;
    SCReal step_;
};

} // namespace

TEST(point_constructions, CurveApproximationPointCountsNegativeIndicesFromTheEnd)
{
    struct Case
    {
        int node;
        bool closed;
        double x;
    };
    // With five nodes and step 0.5, node 2 is at 2 * 0.5 = 1. Index -1 stands for 5 on the open
    // curve, giving 2.5, and for 4 on the closed one, giving 2.
    for (const Case& c : {Case{2, false, 1}, Case{-1, false, 2.5}, Case{-1, true, 2}}) {
        gobject_ptr samples(new unit_circle_samples(5, c.closed, 0.5));
        RefCountPtr<gpoint> p(new gpoint(s_point(7, 7)));
        edge_ptr e(new gcurve_approximation_point(p.Get(), samples.Get(), c.node));
        construct_c_curve_approximation_point k(p.Get(), e.Get());
        k.refresh();
        // Invalidating before the run ensures that the validity checked below comes from
        // construct.
        k.invalidate();
        k.construct();
        EXPECT_TRUE(k.is_valid()); // the validity bytes follow the store
        EXPECT_TRUE(Marked(*p));
        EXPECT_TRUE(NearPoint(p->as_point(), c.x, 0));
    }
}

TEST(point_constructions, CongruenceEndpointCopiesTheReferenceLength)
{
    gobject_ptr a(new gpoint(s_point(0, 0)));
    gobject_ptr b(new gpoint(s_point(3, 4)));
    gobject_ptr c(new gpoint(s_point(1, 1)));
    gobject_ptr d(new gpoint(s_point(9, 9)));
    RefCountPtr<bare_congruence> v(new bare_congruence);
    edge_ptr distance(new gdistance(d.Get(), v.Get(), SCReal(0)));
    construct_congruence_endpoint k(a.Get(), b.Get(), c.Get(), distance.Get(), v.Get());
    // The run writes to the distance edge and to the congruence object, but it is the edge that
    // counts as the target.
    EXPECT_EQ(k.target().Get(), distance.Get());

    // refresh constructs at once and reports no change.
    k.set_changed(true);
    k.refresh();
    EXPECT_FALSE(k.changed());
    // The reference length is |AB| = sqrt(9 + 16) = 5 and replaces the initial 0; the congruence
    // object takes the position of C and keeps C as its centre.
    EXPECT_NEAR(distance->edge_value().x, 5, 1e-12);
    EXPECT_TRUE(distance->is_valid());
    EXPECT_TRUE(Marked(*v));
    EXPECT_TRUE(NearPoint(v->as_point(), 1, 1));
    EXPECT_EQ(v->centre(), c.Get());

    k.invalidate();
    EXPECT_FALSE(k.is_valid());
    EXPECT_FALSE(distance->is_valid());
    EXPECT_FALSE(v->has_value());

    // A reference end that is not finite stores nothing.
    static_cast<gpoint*>(b.Get())->set_position(s_point(SCReal(SCReal::kPlusInfinity), SCReal(0)));
    k.construct();
    EXPECT_FALSE(k.is_valid());
    // The earlier length 5 survives the failed run, so validity must be checked before the value
    // is used.
    EXPECT_NEAR(distance->edge_value().x, 5, 1e-12);
}

TEST(point_constructions, CongruenceMidpointIsThePerpendicularBisector)
{
    gobject_ptr a(new gpoint(s_point(0, 0)));
    gobject_ptr b(new gpoint(s_point(2, 0)));
    gobject_ptr c(new gpoint(s_point(5, 5)));
    RefCountPtr<bare_congruence> v(new bare_congruence);
    // A centre is set beforehand so that the null check below proves that construct removes it.
    v->set_centre(c.Get());
    construct_congruence_midpoint k(a.Get(), b.Get(), v.Get());
    k.refresh();
    EXPECT_TRUE(k.is_valid());
    EXPECT_TRUE(Marked(*v));
    EXPECT_EQ(v->effective_kind(), gobject::kCodeLine);
    // For A = (0, 0) and B = (2, 0) the bisector is x = 1, that is 1x + 0y - 1 = 0.
    EXPECT_TRUE(SameLine(v->as_line(), 1, 0, -1));
    EXPECT_EQ(v->centre(), nullptr);

    // Coincident points keep the direction of the current line, through A.
    static_cast<gpoint*>(b.Get())->set_position(s_point(0, 0));
    // With A = B there is no direction to derive, so the normal (1, 0) of the line built before is
    // reused and the offset becomes 0.
    k.construct();
    EXPECT_TRUE(SameLine(v->as_line(), 1, 0, 0));

    k.invalidate();
    EXPECT_FALSE(Marked(*v));
}
