/*
 * Runs line constructions on small figures with known answers. A test places a target line and the
 * edges that constrain it, hands them to a construction as raw pointers, calls construct, often
 * after refresh, and compares the line the target then stores; one figure is solved through
 * constraint_engine instead. A line is n.x * x + n.y * y + c = 0, so with a unit normal the value
 * at a point is its signed distance. Where two parallels fit, the one on the target's present side
 * is expected. Unusable input must leave the construction invalid.
 */
#include "engine/construct/construct_l_a.h"
#include "engine/construct/construct_l_d.h"
#include "engine/construct/construct_l_dir.h"
#include "engine/construct/construct_l_equation.h"
#include "engine/construct/construct_perpendicular_bisector.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gbasic_circle.h"
#include "engine/graph/gdirection.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline_equation.h"
#include "engine/graph/gpoint.h"

#include "geom/GeomTestSupport.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// False means that at least one of the two marks is gone, which is what the tests expect of a
// target after a failed construction.
bool Marked(const gobject& g)
{
    return g.is_valid() && g.has_value();
}

// The stored line, coefficient by coefficient (orientation included).
::testing::AssertionResult Coefficients(const s_line& l, double a, double b, double c)
{
    if (std::abs(l.n.x.x - a) > 1e-9 || std::abs(l.n.y.x - b) > 1e-9 || std::abs(l.c.x - c) > 1e-9)
        return ::testing::AssertionFailure() << "(" << l.n.x.x << ", " << l.n.y.x << ", " << l.c.x << ")";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(line_constructions, AngleToAReferenceLine)
{
    struct Case
    {
        double angle;
        double cosine; // of the turn between the reference's normal and the target's
    };
    // Reference the x axis; target the line x = 1, turning about (1, 0).
    for (const Case& k : {Case{0, 1}, Case{M_PI / 4, std::sqrt(0.5)}, Case{NAN, 0}}) {
        SCOPED_TRACE(k.angle);
        RefCountPtr<gline> reference(new gline(s_line(0, 1, 0)));
        RefCountPtr<gline> target(new gline(s_line(1, 0, -1)));
        // NAN in the table stands for an angle without a value. It is the only double unequal to
        // itself, so the comparison picks Indeterminate() for that row and the plain angle for the
        // others.
        edge_ptr angle(new gangle(reference.Get(), target.Get(),
                                  k.angle != k.angle ? Indeterminate() : SCReal(k.angle), 1, -1));
        construct_l_a c(target.Get(), angle.Get());
        c.refresh();
        c.construct();
        // The row without an angle has no line to compare, so it ends after checking that the
        // failure shows on both the construction and the target.
        if (std::isnan(k.angle)) {
            EXPECT_FALSE(c.is_valid());
            EXPECT_FALSE(Marked(*target));
            continue;
        }
        ASSERT_TRUE(c.is_valid());
        // The reference's normal is (0, 1), so its dot product with the target's normal is just
        // n.y: 1 at angle 0 and sqrt(0.5) at pi / 4. Fabs accepts a normal pointing either way.
        EXPECT_TRUE(NearValue(Fabs(target->as_line().n.y), k.cosine));
        EXPECT_TRUE(NearValue(s_line::Evaluate(s_point(1, 0), target->as_line()), 0));
    }
    // At angle 0 the coefficient vector is the reference's.
    RefCountPtr<gline> reference(new gline(s_line(0, 1, 0)));
    // Starts slightly tilted, so the construction has to replace the normal to make the two lines
    // parallel.
    RefCountPtr<gline> target(new gline(s_line(0.1, 1, -2)));
    edge_ptr angle(new gangle(reference.Get(), target.Get(), SCReal(0), 1, 1));
    construct_l_a c(target.Get(), angle.Get());
    c.refresh();
    c.construct();
    const s_line l = target->as_line();
    EXPECT_TRUE(NearPoint(l.n, 0, 1) || NearPoint(l.n, 0, -1));
    // The foot is read from the target separately from its coefficients; it must lie on the new
    // line, or the two would describe different positions.
    EXPECT_TRUE(NearValue(s_line::Evaluate(target->foot(), l), 0));
}

TEST(line_constructions, AngleAndDistance)
{
    RefCountPtr<gline> reference(new gline(s_line(0, 1, 0)));
    gobject_ptr point(new gpoint(s_point(0, 5)));
    RefCountPtr<gline> target(new gline(s_line(0, 1, -3))); // y = 3, below the point
    edge_ptr angle(new gangle(reference.Get(), target.Get(), SCReal(0), 1, -1));
    // Lines parallel to the reference at distance 1 from (0, 5) are y = 4 and y = 6. The target
    // starts at y = 3, below the point, so y = 4 is the one to keep.
    edge_ptr distance(new gdistance(point.Get(), target.Get(), SCReal(1)));
    construct_l_a_d c(target.Get(), angle.Get(), distance.Get());
    EXPECT_TRUE(c.queue_priority());
    c.refresh();
    c.construct();
    ASSERT_TRUE(c.is_valid());
    EXPECT_TRUE(SameLine(target->as_line(), 0, 1, -4)); // kept below the point
}

TEST(line_constructions, OneDistanceKeepsTheDirection)
{
    gobject_ptr circle(new gbasic_circle(s_circle(0, 0, 1)));
    RefCountPtr<gline> target(new gline(s_line(0, 1, -3))); // y = 3
    // Tangency to the unit circle asks for distance 1 from the origin. With the normal kept, y = 1
    // and y = -1 both fit, and the start at y = 3 decides for y = 1.
    edge_ptr tangency(new gtangency(circle.Get(), target.Get()));
    construct_l_d c(target.Get(), tangency.Get());
    c.construct();
    ASSERT_TRUE(c.is_valid());
    EXPECT_TRUE(SameLine(target->as_line(), 0, 1, -1)); // y = 1, on the side it was

    RefCountPtr<gline> parallel(new gline(s_line(0, 1, 2))); // y = -2
    // The distance has no value, so there is nothing to move the parallel by, although its
    // direction is known.
    edge_ptr d(new gdistance(target.Get(), parallel.Get(), Indeterminate()));
    construct_l_d bad(parallel.Get(), d.Get());
    bad.construct();
    EXPECT_FALSE(bad.is_valid());
    EXPECT_FALSE(Marked(*parallel));
}

TEST(line_constructions, TwoDistances)
{
    struct Case
    {
        double ra, rb;
        bool exists;
    };
    // Centres 2 apart; the target line y = 3 lies above both.
    for (const Case& k : {Case{1, 4, false}, Case{1, 1, true}, Case{1, 2, true}}) {
        SCOPED_TRACE(k.rb);
        gobject_ptr a(new gbasic_circle(s_circle(0, 0, k.ra)));
        gobject_ptr b(new gbasic_circle(s_circle(2, 0, k.rb)));
        RefCountPtr<gline> target(new gline(s_line(0, 1, -3)));
        edge_ptr ta(new gtangency(a.Get(), target.Get()));
        edge_ptr tb(new gtangency(b.Get(), target.Get()));
        construct_l_d_d c(target.Get(), ta.Get(), tb.Get());
        // Asked before construct, so the answer has to come from the edges and not from a stored
        // result.
        EXPECT_EQ(c.solution_exists(), k.exists);
        c.construct();
        EXPECT_EQ(c.is_valid(), k.exists);
        EXPECT_EQ(Marked(*target), k.exists);
        if (k.exists) {
            const s_line l = target->as_line();
            // More than one tangent can fit, so the test checks the distances from both centres
            // instead of naming one line.
            EXPECT_TRUE(NearValue(Fabs(s_line::Evaluate(s_point(0, 0), l)), k.ra));
            EXPECT_TRUE(NearValue(Fabs(s_line::Evaluate(s_point(2, 0), l)), k.rb));
        }
    }
}

TEST(line_constructions, Direction)
{
    RefCountPtr<gline> target(new gline(s_line(0, 1, -3))); // base point (0, 3)
    auto* dir = new gdirection(target.Get(), s_vector(1, 1), false);
    // Keeps the edge alive while the construction works with the raw pointer dir.
    edge_ptr hold(dir);
    construct_l_dir c(target.Get(), dir);
    c.construct();
    ASSERT_TRUE(c.is_valid());
    const double r = std::sqrt(0.5);
    // Direction (1, 1) has the unit normal (-r, r). For the line to pass through (0, 3), c must be
    // -(r * 3), so the old base point fixes the position when only a direction is given.
    EXPECT_TRUE(Coefficients(target->as_line(), -r, r, -3 * r)); // through (0, 3)

    RefCountPtr<gline> other(new gline(s_line(0, 1, -3)));
    edge_ptr bad(new gdirection(other.Get(), s_vector(Indeterminate(), SCReal(1)), false));
    construct_l_dir b(other.Get(), bad.Get());
    b.construct();
    EXPECT_FALSE(b.is_valid());
    EXPECT_TRUE(Coefficients(other->as_line(), 0, 1, -3)); // nothing stored

    gobject_ptr point(new gpoint(s_point(0, 0)));
    RefCountPtr<gline> third(new gline(s_line(0, 1, -3)));
    edge_ptr d2(new gdirection(third.Get(), s_vector(1, 0), false));
    // The incidence acts as a distance of 0 from the origin, so the line leaves y = 3 and becomes
    // the x axis instead of turning about its own base point.
    edge_ptr dist(new gincidence(point.Get(), third.Get()));
    construct_l_dir_d dd(third.Get(), d2.Get(), dist.Get());
    dd.construct();
    ASSERT_TRUE(dd.is_valid());
    EXPECT_TRUE(SameLine(third->as_line(), 0, 1, 0));
}

TEST(line_constructions, EquationKeepsTheOrientation)
{
    RefCountPtr<gline> target(new gline(s_line(-1, 1, 0)));
    // The same line as the target's, y = x, but with the opposite normal.
    edge_ptr eq(new gline_equation(target.Get(), s_line(1, -1, 0)));
    construct_l_equation c(target.Get(), eq.Get());
    c.refresh();
    // The flip is known after refresh, which compares the equation with the target's present
    // normal; construct then has to store the equation negated, so that the line does not turn
    // round.
    EXPECT_TRUE(c.flip());
    c.construct();
    ASSERT_TRUE(c.is_valid());
    const s_line l = target->as_line();
    EXPECT_TRUE(l.n.x < SCReal(0) && l.n.y > SCReal(0));
    EXPECT_TRUE(SameLine(l, -1, 1, 0));

    RefCountPtr<gline> other(new gline(s_line(0, 1, 0)));
    // The normal is usable but the constant is infinite, so the equation as a whole must be
    // refused and the old coefficients left.
    edge_ptr bad(new gline_equation(other.Get(), s_line(SCReal(1), SCReal(0), PlusInfinity())));
    construct_l_equation b(other.Get(), bad.Get());
    b.construct();
    EXPECT_FALSE(b.is_valid());
    EXPECT_TRUE(Coefficients(other->as_line(), 0, 1, 0));
}

TEST(line_constructions, ParallelAtADistance)
{
    RefCountPtr<gline> given(new gline(s_line(0, 1, 0)));
    RefCountPtr<gline> target(new gline(s_line(0, -1, -1))); // y = -1, normal reversed
    edge_ptr d(new gdistance(given.Get(), target.Get(), SCReal(2)));
    construct_l_parallel_d c(target.Get(), d.Get());
    c.construct();
    ASSERT_TRUE(c.is_valid());
    // Lines at distance 2 from the x axis are y = 2 and y = -2, and the target starts below. With
    // its normal (0, -1) kept, y = -2 reads -y - 2 = 0, hence c = -2.
    EXPECT_TRUE(Coefficients(target->as_line(), 0, -1, -2)); // y = -2, orientation kept
}

TEST(line_constructions, DerivedLines)
{
    gobject_ptr a(new gpoint(s_point(0, 0)));
    gobject_ptr b(new gpoint(s_point(2, 0)));
    RefCountPtr<gline> bisector(new gline(s_line(0, 1, 0)));
    construct_perpendicular_bisector pb(a.Get(), b.Get(), bisector.Get());
    pb.construct();
    // The midpoint of (0, 0) and (2, 0) is (1, 0), which gives the line x = 1.
    EXPECT_TRUE(SameLine(bisector->as_line(), 1, 0, -1));

    RefCountPtr<gline> l1(new gline(s_line(0, 1, 0)));
    RefCountPtr<gline> l2(new gline(s_line(1, 0, 0)));
    RefCountPtr<gline> mid(new gline(s_line(-1, 1, 0)));
    construct_angle_bisector_mid_line m(l1.Get(), l2.Get(), 1, 1, mid.Get());
    m.construct();
    ASSERT_TRUE(m.is_valid());
    // The two axes have the bisectors y = x and y = -x; with both signs 1 the first is expected.
    EXPECT_TRUE(SameLine(mid->as_line(), -1, 1, 0));

    RefCountPtr<gline> l3(new gline(s_line(0, 1, -2)));
    // y = 0 and y = 2 never meet, so there is no angle to halve. The target mid is the one filled
    // just above, which shows that a failure also takes the marks from a line that held a result.
    construct_angle_bisector_mid_line parallel(l1.Get(), l3.Get(), 1, 1, mid.Get());
    parallel.construct();
    EXPECT_FALSE(parallel.is_valid());
    EXPECT_FALSE(Marked(*mid));
}

TEST(line_constructions, PlannedFigureFollowsADrag)
{
    // A free point and base line; each further line at its angle to the one
    // before it and its distance from the point.
    constraint_engine engine;
    auto* centre = new gpoint(s_point(0, 0));
    engine.add_gobject(centre);
    auto* base = new gline(s_line(0, 1, -1));
    engine.add_gobject(base);
    std::vector<gline*> lines{base};
    for (int i = 1; i <= 3; ++i) {
        const double theta = 0.3 * i;
        // The normal is (0, 1) turned by theta, so neighbours are 0.3 apart and the line starts 2
        // away from the origin. The figure thus meets its constraints before the first update.
        auto* l = new gline(s_line(std::sin(theta), std::cos(theta), -2));
        l->set_placement(gobject::kHeld | gobject::kMayHold, false);
        engine.add_gobject(l);
        engine.add_gobject(new gangle(lines.back(), l, SCReal(0.3)));
        engine.add_gobject(new gdistance(centre, l, SCReal(2)));
        lines.push_back(l);
    }
    ASSERT_EQ(engine.update(), 0);
    // After the move the old lines no longer lie 2 away from the centre, so the second update has
    // to place them again, in chain order.
    centre->set_point(s_point(1, 1));
    ASSERT_EQ(engine.update(), 0);
    // Starts at 1 because base has no distance to keep. A unit normal dotted with its neighbour's
    // gives the cosine of the angle between the lines, and Fabs allows for either orientation.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(lines[i]->is_valid());
        EXPECT_TRUE(NearValue(Fabs(s_line::Evaluate(s_point(1, 1), lines[i]->as_line())), 2));
        EXPECT_TRUE(
            NearValue(Fabs(s_vector::Dot(lines[i]->as_line().n, lines[i - 1]->as_line().n)), std::cos(0.3)));
    }
}

TEST(line_constructions, NonFiniteValuesInvalidateAndStoreNothing)
{
    const SCReal bad[] = {Indeterminate(), PlusInfinity()};
    for (const SCReal& v : bad) {
        // Kinds 0 to 6 put the bad value into one input at a time while the other input stays
        // usable. The figure is built anew for each pass, so no state carries over.
        for (int kind = 0; kind < 7; ++kind) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " value " << v.x);
            RefCountPtr<gline> reference(new gline(s_line(0, 1, 0)));
            gobject_ptr point(new gpoint(s_point(0, 5)));
            gobject_ptr circle(new gbasic_circle(s_circle(2, 0, 1)));
            RefCountPtr<gline> target(new gline(s_line(1, 0, -1)));
            const SCReal zero(0);
            const SCReal one(1);
            // Holds the references to the edges; the construction made below is given raw pointers
            // only.
            std::vector<edge_ptr> edges;
            std::unique_ptr<construction> c;
            switch (kind) {
            case 0: // the angle of an angle-and-distance line
                edges = {new gangle(reference.Get(), target.Get(), v, 1, 1),
                         new gdistance(point.Get(), target.Get(), one)};
                c = std::make_unique<construct_l_a_d>(target.Get(), edges[0].Get(), edges[1].Get());
                break;
            case 1: // its distance
                edges = {new gangle(reference.Get(), target.Get(), zero, 1, 1),
                         new gdistance(point.Get(), target.Get(), v)};
                c = std::make_unique<construct_l_a_d>(target.Get(), edges[0].Get(), edges[1].Get());
                break;
            case 2: // one of two distances
                edges = {new gdistance(point.Get(), target.Get(), one),
                         new gdistance(circle.Get(), target.Get(), v)};
                c = std::make_unique<construct_l_d_d>(target.Get(), edges[0].Get(), edges[1].Get());
                break;
            case 3: // the distance of a line kept in its direction
                edges = {new gdistance(point.Get(), target.Get(), v)};
                c = std::make_unique<construct_l_d>(target.Get(), edges[0].Get());
                break;
            case 4: // the distance of a parallel
                edges = {new gdistance(reference.Get(), target.Get(), v)};
                c = std::make_unique<construct_l_parallel_d>(target.Get(), edges[0].Get());
                break;
            case 5: // a direction with a distance
                edges = {new gdirection(target.Get(), s_vector(v, one), false),
                         new gdistance(point.Get(), target.Get(), one)};
                c = std::make_unique<construct_l_dir_d>(target.Get(), edges[0].Get(), edges[1].Get());
                break;
            default: // the distance beside a direction
                edges = {new gdirection(target.Get(), s_vector(1, 0), false),
                         new gdistance(point.Get(), target.Get(), v)};
                c = std::make_unique<construct_l_dir_d>(target.Get(), edges[0].Get(), edges[1].Get());
                break;
            }
            c->refresh();
            c->construct();
            EXPECT_FALSE(c->is_valid());
            EXPECT_FALSE(Marked(*target));
            // The coefficients must still be those of x = 1, the line the target was built with,
            // even though its marks are gone.
            EXPECT_TRUE(Coefficients(target->as_line(), 1, 0, -1));
        }
    }
}
