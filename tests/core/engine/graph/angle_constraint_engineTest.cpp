// Exact angles between the lines of small figures, from the facts the
// figures assert about directions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "algebra/SCRealReevaluateFunctional.h"
#include "engine/graph/angle_constraint_engine.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gngon.h"
#include "engine/graph/gngon_center.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gtransform.h"
#include "engine/symbolic/NumericChoices.h"
#include "engine/symbolic/SymAngle.h"
#include "engine/symbolic/SymDistance.h"

namespace {

// A figure's graph, only read by the angle planner.
class figure : public constraint_engine
{
public:
    template <class T> T* add(T* object)
    {
        EXPECT_TRUE(add_gobject(object));
        return object;
    }
    gobject* point(double x, double y) { return add(new gpoint(s_point(x, y))); }
    // The line through two points, with both points incident to it.
    gobject* line_through(gobject* a, gobject* b)
    {
        const s_vector d = b->as_point() - a->as_point();
        gobject* l = add(new gline(s_line(s_vector(-d.y, d.x), a->as_point())));
        add(new gincidence(a, l));
        add(new gincidence(b, l));
        return l;
    }
    SymAngle* angle(gobject* a, gobject* b, const SymScalar& value, int orientation)
    {
        auto* e = add(new SymAngle(a, b, SymAngleValue(value, false, false), 1, 1));
        e->set_orientation(orientation);
        return e;
    }
};

double Number(const SymScalar& s)
{
    SymScalar copy = s;
    copy.Reevaluate();
    return copy.GetValue().x;
}

bool NoVariables(const SymScalar& s)
{
    SymScalarList variables;
    s.GetVariables(variables);
    return variables.GetCount() == 0;
}

struct measured
{
    bool known;
    SymScalar value;
};

measured Measure(const figure& f, const gobject* l1, const gobject* l2)
{
    angle_constraint_engine angles(nullptr);
    angles.build_from_incidences(f);
    measured m{false, SymScalar(7)};
    m.known = angles.measure_angle(l1, l2, m.value);
    return m;
}

int LiveObjects(const figure& f)
{
    angle_constraint_engine angles(nullptr);
    angles.build_from_incidences(f);
    return angles.objects().count_live();
}

TEST(angle_constraint_engine, AngleConstraintFixesTheAngleEitherWay)
{
    for (int orientation : {0, gangle::kCounterClockwise}) {
        figure f;
        gobject* l1 = f.add(new gline(s_line(s_vector(0, 1), SCReal(0))));
        gobject* l2 = f.add(new gline(s_line(s_vector(-1, 1), SCReal(0))));
        f.angle(l1, l2, Pi() / SymScalar(3), orientation);
        const measured m = Measure(f, l1, l2);
        ASSERT_TRUE(m.known);
        EXPECT_TRUE(NoVariables(m.value));
        EXPECT_NEAR(Number(m.value), orientation != 0 ? M_PI / 3 : -M_PI / 3, 1e-12);
    }
}

TEST(angle_constraint_engine, UnknownOrBadLinesAnswerFalseAndLeaveTheValue)
{
    figure f;
    gobject* p = f.point(1, 1);
    gobject* l1 = f.add(new gline(s_line(s_vector(0, 1), SCReal(0))));
    gobject* l2 = f.add(new gline(s_line(s_vector(1, 1), SCReal(0))));
    gline outside;
    const gobject* cases[][2] = {{l1, l2}, {nullptr, l2}, {l1, p}, {&outside, l1}};
    for (const auto& c : cases) {
        const measured m = Measure(f, c[0], c[1]);
        EXPECT_FALSE(m.known);
        EXPECT_EQ(Number(m.value), 7);
    }
}

TEST(angle_constraint_engine, LinesThroughTheSameTwoPointsAreParallel)
{
    figure f;
    gobject* x = f.point(0, 0);
    gobject* y = f.point(3, 1);
    gobject* l1 = f.line_through(x, y);
    gobject* l2 = f.line_through(y, x);
    const measured m = Measure(f, l1, l2);
    ASSERT_TRUE(m.known);
    EXPECT_TRUE(NoVariables(m.value));
    const double v = std::fabs(Number(m.value));
    EXPECT_TRUE(v < 1e-12 || std::fabs(v - M_PI) < 1e-12) << v;
}

// Points X and Y on a circle about C, with the lines CX, CY and XY.
struct circle_figure
{
    figure f;
    gobject *c, *x, *y, *cx, *cy, *xy;
    explicit circle_figure(bool on_circle)
    {
        c = f.point(0, 0);
        x = f.point(2, 0);
        y = f.point(0, 2);
        gobject* circle = f.add(new gcircle(c, f.point(-2, 0)));
        if (on_circle) {
            f.add(new gincidence(x, circle));
            f.add(new gincidence(y, circle));
        }
        cx = f.line_through(c, x);
        cy = f.line_through(c, y);
        xy = f.line_through(x, y);
    }
};

TEST(angle_constraint_engine, PointsOnACircleGiveAnIsoscelesTriangle)
{
    for (bool on_circle : {true, false}) {
        circle_figure g(on_circle);
        g.f.angle(g.cx, g.cy, Pi() / SymScalar(2), 0);
        const measured m = Measure(g.f, g.cx, g.xy);
        EXPECT_EQ(m.known, on_circle);
        if (on_circle) {
            EXPECT_TRUE(NoVariables(m.value));
            // XY meets CX at pi/4 in a right isosceles triangle.
            EXPECT_NEAR(std::fabs(std::cos(Number(m.value))), std::cos(M_PI / 4), 1e-12);
        }
    }
}

// An answer names the numeric choices it depends on: the sense in which a
// direction through two points lies to the lines they are on. They hold
// until a move turns one over; an answer placed through an isosceles
// triangle depends on its value and is not recorded.
TEST(angle_constraint_engine, AnswersNameTheChoicesTheyDependOn)
{
    // The line through X (0, 0) and Y (3, 1) twice, with opposite normals.
    figure f;
    gobject* x = f.point(0, 0);
    gobject* y = f.point(3, 1);
    const s_vector n = s_vector(-1, 3) * SCReal(1 / std::sqrt(10.0));
    gobject* l1 = f.add(new gline(s_line(n, SCReal(0))));
    gobject* l2 = f.add(new gline(s_line(SCReal(-1) * n, SCReal(0))));
    for (gobject* l : {l1, l2}) {
        f.add(new gincidence(x, l));
        f.add(new gincidence(y, l));
    }
    angle_constraint_engine angles(nullptr);
    angles.build_from_incidences(f);
    SymScalar value;
    NumericChoices choices(NumericChoices::kGrowing);
    SCRealReevaluateFunctional reevaluate;
    bool recorded = false;
    ASSERT_TRUE(angles.measure_angle(l1, l2, value, choices, recorded));
    ASSERT_TRUE(recorded);
    ASSERT_GT(choices.Count(), 0);
    EXPECT_TRUE(choices.Hold(reevaluate));
    y->translate_by(s_vector(0.5, 0.2));
    EXPECT_TRUE(choices.Hold(reevaluate)) << "a small move keeps them";
    // y taken across x: the direction through the points turns over.
    y->translate_by(s_vector(-7, -2.4));
    EXPECT_FALSE(choices.Hold(reevaluate));
    NumericChoices again(NumericChoices::kGrowing);
    ASSERT_TRUE(angles.measure_angle(l1, l2, value, again, recorded));
    EXPECT_TRUE(recorded && again.Hold(reevaluate));

    circle_figure g(true);
    g.f.angle(g.cx, g.cy, Pi() / SymScalar(2), 0);
    angle_constraint_engine isosceles(nullptr);
    isosceles.build_from_incidences(g.f);
    again.Clear();
    ASSERT_TRUE(isosceles.measure_angle(g.cx, g.xy, value, again, recorded));
    EXPECT_FALSE(recorded);
    EXPECT_EQ(again.Count(), 0);
}

TEST(angle_constraint_engine, ACircleOnlyPairsThePointsOnIt)
{
    // A line through the circle's centre is not a point on the circle, and
    // a distance to a line is not a radius of an isosceles triangle.
    figure f;
    gobject* c = f.point(0, 0);
    gobject* x = f.point(2, 0);
    gobject* circle = f.add(new gcircle(c, x)); // x lies on it
    gobject* m = f.add(new gline(s_line(s_vector(1, 1), SCReal(0))));
    f.add(new gincidence(circle, m));
    gobject* p = f.point(5, 5);
    f.add(new SymDistance(p, x, SymScalar(2), true));
    f.add(new SymDistance(p, m, SymScalar(2), true));
    EXPECT_EQ(LiveObjects(f), 1); // the direction of m alone
}

TEST(angle_constraint_engine, RegularPolygonVerticesGiveCentralAngles)
{
    figure f;
    gobject* c = f.point(0, 0);
    gobject* v = f.point(1, 0);
    gobject* p = f.point(std::cos(-2 * M_PI * 2 / 6), std::sin(-2 * M_PI * 2 / 6));
    gobject* ngon = f.add(new gngon(c, v, 6));
    f.add(new gngon_point(v, ngon, 0));
    f.add(new gngon_point(p, ngon, 2));
    gobject* l1 = f.line_through(c, v);
    gobject* l2 = f.line_through(c, p);
    const measured m = Measure(f, l1, l2);
    ASSERT_TRUE(m.known);
    EXPECT_TRUE(NoVariables(m.value));
    EXPECT_NEAR(std::cos(Number(m.value)), std::cos(2 * M_PI * 2 / 6), 1e-12);

    // Vertex 0 alone gets no central angle: the lines are unrelated.
    figure g;
    gobject* c0 = g.point(0, 0);
    gobject* v0 = g.point(1, 0);
    gobject* n0 = g.add(new gngon(c0, v0, 6));
    g.add(new gngon_point(v0, n0, 0));
    gobject* k1 = g.line_through(c0, v0);
    gobject* k2 = g.add(new gline(s_line(s_vector(1, 1), SCReal(0))));
    EXPECT_FALSE(Measure(g, k1, k2).known);
}

TEST(angle_constraint_engine, StuckPlanningGivesUpIsoscelesAwayFromTheMeasuredLines)
{
    // The circle's triangle is fixed twice over; the measured lines are
    // elsewhere in the figure.
    circle_figure g(true);
    g.f.angle(g.cx, g.cy, Pi() / SymScalar(2), 0);
    g.f.angle(g.cx, g.xy, Pi() / SymScalar(4), 0);
    gobject* l1 = g.f.add(new gline(s_line(s_vector(0, 1), SCReal(5))));
    gobject* l2 = g.f.add(new gline(s_line(s_vector(-1, 1), SCReal(5))));
    g.f.angle(l1, l2, Pi() / SymScalar(3), 0);
    const measured m = Measure(g.f, l1, l2);
    ASSERT_TRUE(m.known);
    EXPECT_NEAR(Number(m.value), -M_PI / 3, 1e-12);
}

// Measurements under one key share a run of the graph when its answers do
// not depend on the lines asked about; each answer, with its record, is the
// one a planner of its own gives. A planning that got stuck gave up a fact
// away from the lines measured, so each of its measurements runs anew, and
// so does each one without a key. Another key runs the graph again.
TEST(angle_constraint_engine, MeasurementsShareARunWhereItsAnswersDoNotDependOnTheLines)
{
    struct Case
    {
        const char* name;
        bool stuck;
        std::uint64_t key;
        std::uint64_t runs;
    };
    const Case cases[] = {
        {"stated angles", false, 7, 1},
        {"stuck planning", true, 7, 3},
        {"stated angles without a key", false, 0, 3},
    };
    for (const Case& c : cases) {
        // Three lines with stated angles; stuck, beside the circle's
        // triangle fixed twice over.
        circle_figure g(true);
        if (c.stuck) {
            g.f.angle(g.cx, g.cy, Pi() / SymScalar(2), 0);
            g.f.angle(g.cx, g.xy, Pi() / SymScalar(4), 0);
        }
        gobject* l1 = g.f.add(new gline(s_line(s_vector(0, 1), SCReal(5))));
        gobject* l2 = g.f.add(new gline(s_line(s_vector(-1, 1), SCReal(5))));
        gobject* l3 = g.f.add(new gline(s_line(s_vector(1, 0), SCReal(5))));
        g.f.angle(l1, l2, Pi() / SymScalar(4), 0);
        g.f.angle(l2, l3, Pi() / SymScalar(4), 0);
        angle_constraint_engine angles(nullptr);
        angles.build_from_incidences(g.f);
        const gobject* pairs[][2] = {{l1, l2}, {l2, l3}, {l1, l3}};
        for (const auto& pair : pairs) {
            angles.share_runs_while(c.key);
            SymScalar value;
            NumericChoices choices(NumericChoices::kGrowing);
            bool recorded = false;
            ASSERT_TRUE(angles.measure_angle(pair[0], pair[1], value, choices, recorded)) << c.name;
            angle_constraint_engine own(nullptr);
            own.build_from_incidences(g.f);
            SymScalar expected;
            NumericChoices expectedChoices(NumericChoices::kGrowing);
            bool expectedRecorded = false;
            ASSERT_TRUE(own.measure_angle(pair[0], pair[1], expected, expectedChoices, expectedRecorded));
            EXPECT_EQ(value.GetText(15), expected.GetText(15)) << c.name;
            EXPECT_EQ(recorded, expectedRecorded) << c.name;
            EXPECT_EQ(choices.Count(), expectedChoices.Count()) << c.name;
        }
        EXPECT_EQ(angles.runs(), c.runs) << c.name;
        angles.share_runs_while(c.key + 1);
        SymScalar value;
        NumericChoices choices(NumericChoices::kGrowing);
        bool recorded = false;
        ASSERT_TRUE(angles.measure_angle(l1, l3, value, choices, recorded));
        EXPECT_EQ(angles.runs(), c.runs + 1) << c.name << ": another key";
    }
}

// The angle of a line's normal, as the planner reads a line's direction.
double NormalAngle(const gobject* line)
{
    const s_line l = line->as_line();
    return std::atan2(l.n.y.x, l.n.x.x);
}

// The exact multiple of pi/parts nearest to the angle from the normal of a
// to the normal of b: a fact the figure as drawn agrees with.
SymScalar ExactBetween(const gobject* a, const gobject* b, int parts)
{
    const double k = std::round((NormalAngle(b) - NormalAngle(a)) / (M_PI / parts));
    return Pi() * SymScalar(static_cast<int>(k)) / SymScalar(parts);
}

// The measured angle agrees with the drawn lines: the same up to a half turn
// (lines have no sense), and free of the planner's own parameters.
void ExpectDrawnAngle(const measured& m, const gobject* l1, const gobject* l2, const char* what)
{
    ASSERT_TRUE(m.known) << what;
    EXPECT_TRUE(NoVariables(m.value)) << what;
    const double drawn = NormalAngle(l2) - NormalAngle(l1);
    EXPECT_NEAR(std::sin(Number(m.value) - drawn), 0, 1e-9) << what << ": " << Number(m.value) << " drawn "
                                                             << drawn;
}

// The tangent at P to a circle about C, with the line through C and P:
// the radius CP runs along the tangent's normal, whichever end the
// tangency names first.
TEST(angle_constraint_engine, TangentAtAPointIsPerpendicularToTheRadius)
{
    enum class tangency { line_first, circle_first, none };
    for (tangency order : {tangency::line_first, tangency::circle_first, tangency::none}) {
        figure f;
        gobject* c = f.point(0, 0);
        gobject* circle = f.add(new gcircle(c, f.point(-2, 0)));
        gobject* p = f.point(1.2, 1.6);
        f.add(new gincidence(p, circle));
        gobject* tangent = f.add(new gline(s_line(s_vector(0.6, 0.8), SCReal(-2))));
        f.add(new gincidence(p, tangent));
        if (order == tangency::line_first)
            f.add(new gtangency(tangent, circle));
        else if (order == tangency::circle_first)
            f.add(new gtangency(circle, tangent));
        gobject* radius = f.line_through(c, p);
        const measured m = Measure(f, radius, tangent);
        if (order == tangency::none) {
            EXPECT_FALSE(m.known);
            continue;
        }
        ExpectDrawnAngle(m, radius, tangent, order == tangency::line_first ? "line first" : "circle first");
        EXPECT_NEAR(std::cos(Number(m.value)), 0, 1e-12);
    }
}

// A reflection in the line y = x with the mirror as its defining object.
struct reflection_figure
{
    figure f;
    gobject* mirror;
    gobject* reflection;
    reflection_figure()
    {
        mirror = f.add(new gline(s_line(s_vector(1, -1) * SCReal(1 / std::sqrt(2.0)), SCReal(0))));
        reflection = f.add(new greflection(mirror->as_line()));
        f.add(new gtransform_definition(reflection, mirror));
    }
    void link(gobject* source, gobject* image) { EXPECT_TRUE(f.link_images(*reflection, *source, *image, 2)); }
};

TEST(angle_constraint_engine, APointAndItsMirrorImageLieAcrossTheMirror)
{
    for (bool linked : {true, false}) {
        reflection_figure g;
        gobject* x = g.f.point(3, 1);
        gobject* y = g.f.point(1, 3);
        if (linked)
            g.link(x, y);
        gobject* xy = g.f.line_through(x, y);
        const measured m = Measure(g.f, xy, g.mirror);
        EXPECT_EQ(m.known, linked);
        if (linked) {
            ExpectDrawnAngle(m, xy, g.mirror, "point image");
            EXPECT_NEAR(std::cos(Number(m.value)), 0, 1e-12);
        }
    }
}

// A line, its mirror image and the mirror: the mirror bisects the two lines,
// so any two of the three directions give the third.
TEST(angle_constraint_engine, AMirrorBisectsALineAndItsImage)
{
    struct given
    {
        const char* what;
        int known_first, known_second; // 0 line, 1 image, 2 mirror
        int measured_first, measured_second;
    } cases[] = {
        {"line and mirror give the image", 0, 2, 0, 1},
        {"image and mirror give the line", 1, 2, 1, 0},
        {"line and image give the mirror", 0, 1, 0, 2},
    };
    for (const given& c : cases) {
        reflection_figure g;
        // Through the origin at 15 degrees from the mirror, and its image.
        const double a = M_PI / 4 + M_PI / 2 + M_PI / 12;
        const double b = M_PI / 4 + M_PI / 2 - M_PI / 12;
        gobject* line = g.f.add(new gline(s_line(s_vector(std::cos(a), std::sin(a)), SCReal(0))));
        gobject* image = g.f.add(new gline(s_line(s_vector(std::cos(b), std::sin(b)), SCReal(0))));
        g.link(line, image);
        gobject* lines[] = {line, image, g.mirror};
        gobject* k1 = lines[c.known_first];
        gobject* k2 = lines[c.known_second];
        g.f.angle(k1, k2, ExactBetween(k1, k2, 12), gangle::kCounterClockwise);
        ExpectDrawnAngle(Measure(g.f, lines[c.measured_first], lines[c.measured_second]),
                         lines[c.measured_first], lines[c.measured_second], c.what);
    }
}

// Two tangents from P to a circle about C: the line PC bisects them.
TEST(angle_constraint_engine, TwoTangentsFromAPointAreBisectedByTheLineToTheCentre)
{
    struct given
    {
        const char* what;
        bool tangencies;
        int known_first, known_second; // 0 first tangent, 1 second tangent, 2 line PC
        int measured_first, measured_second;
    } cases[] = {
        {"tangent and centre line give the other tangent", true, 0, 2, 0, 1},
        {"the two tangents give the centre line", true, 0, 1, 0, 2},
        {"no tangencies", false, 0, 2, 0, 1},
    };
    for (const given& c : cases) {
        figure f;
        gobject* centre = f.point(0, 0);
        gobject* circle = f.add(new gcircle(centre, f.point(-1, 0)));
        gobject* p = f.point(2, 0);
        gobject* t1 = f.point(0.5, std::sqrt(3.0) / 2);
        gobject* t2 = f.point(0.5, -std::sqrt(3.0) / 2);
        gobject* first = f.line_through(p, t1);
        gobject* second = f.line_through(p, t2);
        gobject* to_centre = f.line_through(p, centre);
        if (c.tangencies) {
            f.add(new gtangency(first, circle));
            f.add(new gtangency(second, circle));
        }
        gobject* lines[] = {first, second, to_centre};
        gobject* k1 = lines[c.known_first];
        gobject* k2 = lines[c.known_second];
        f.angle(k1, k2, ExactBetween(k1, k2, 6), gangle::kCounterClockwise);
        const measured m = Measure(f, lines[c.measured_first], lines[c.measured_second]);
        if (!c.tangencies) {
            EXPECT_FALSE(m.known) << c.what;
            continue;
        }
        ExpectDrawnAngle(m, lines[c.measured_first], lines[c.measured_second], c.what);
    }
}

} // namespace
