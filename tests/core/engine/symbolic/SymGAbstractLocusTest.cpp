/*
 * Checks loci and envelopes that are driven by one variable T. The tests give a point, line or
 * circle formulas in T and mark it kExactDone. They then let update_formulas derive the curve from
 * it and compare point_at with closed-form values. The order matters, since nothing is derived
 * while the traced object lacks its exact state. Later tests reach the same derivation through a
 * construction step, and through the image of an envelope in a GeometryEngine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/GeometryEngine.h"
#include "engine/construct/construction.h"
#include "engine/graph/gincidence.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGAbstractLocus.h"
#include "engine/symbolic/SymGCircle.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymCircle.h"

#include "geom/GeomTestSupport.h"

namespace {

// The context is declared first because the initialiser of formulas takes its address. Members are
// built in this order and destroyed in reverse, so the context also outlives formulas.
struct Formulas
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
};

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// A circle whose exact value is given outright, as a symbolic run leaves it.
gobject_ptr ExactCircle(Formulas& f, const SymPoint& centre, const SymScalar& radius)
{
    // The two points only satisfy the constructor. The unit circle they describe is replaced by
    // SetSymbolicCircle below.
    const gobject_ptr c(new SymGPoint(&f.formulas, SymPoint(SymScalar(0), SymScalar(0))));
    const gobject_ptr p(new SymGPoint(&f.formulas, SymPoint(SymScalar(1), SymScalar(0))));
    auto* circle = new SymGCircle(&f.formulas, c.Get(), p.Get());
    const gobject_ptr handle(circle);
    circle->SetSymbolicCircle(SymCircle(centre, radius));
    // Without this state update_formulas would refuse the circle as a traced object, as the first
    // test shows for a point.
    circle->set_state(gobject::kExactDone);
    return handle;
}

// The downcast is unchecked, so the handle must hold a locus or envelope.
SymGAbstractLocus& Locus(const gobject_ptr& handle)
{
    return static_cast<SymGAbstractLocus&>(*handle);
}

} // namespace

TEST(SymGAbstractLocus, LocusOfAPointIsItsCoordinatesInT)
{
    Formulas f;
    const SymScalar T = Var(L"T", 0.0);
    const gobject_ptr point(new SymGPoint(&f.formulas, SymPoint(T, T * T)));
    const gobject_ptr locus(new SymGLocus(&f.formulas, point.Get(), T, SCReal(-1), SCReal(1)));
    // The traced point has no exact value in this run yet.
    EXPECT_FALSE(Locus(locus).update_formulas());
    point->set_state(gobject::kExactDone);
    ASSERT_TRUE(Locus(locus).update_formulas());
    EXPECT_EQ(locus->type_code(), 22);
    // T is replaced by 0.5 in (T, T * T), which gives (0.5, 0.25). T itself still holds 0, the
    // value current_measure_value reports below.
    EXPECT_TRUE(NearPoint(locus->point_at(SCReal(0.5)), 0.5, 0.25));
    EXPECT_FALSE(locus->independent_of(*point));
    EXPECT_EQ(Locus(locus).current_measure_value().x, 0.0);
}

TEST(SymGAbstractLocus, EnvelopesOfLines)
{
    Formulas f;
    const SymScalar T = Var(L"T", 0.0);
    // Pairs a line family in T with its touching point as a function of t. The lambdas capture
    // nothing, so they convert to plain function pointers.
    struct Case
    {
        SymLine family;
        double (*x)(double);
        double (*y)(double);
    };
    const Case cases[] = {
        // The tangents of the unit circle.
        {SymLine(Cos(T), Sin(T), SymScalar(-1)), [](double t) { return std::cos(t); },
         [](double t) { return std::sin(t); }},
        // T x + y - T^2 = 0 touches y = -x^2 / 4 at (2T, -T^2).
        {SymLine(T, SymScalar(1), -(T * T)), [](double t) { return 2 * t; }, [](double t) { return -t * t; }},
    };
    for (const Case& c : cases) {
        const gobject_ptr line(new SymGLine(&f.formulas, c.family));
        line->set_state(gobject::kExactDone);
        const gobject_ptr envelope(new SymGEnvelope(&f.formulas, line.Get(), T, SCReal(-3), SCReal(3)));
        ASSERT_TRUE(Locus(envelope).update_formulas());
        EXPECT_EQ(envelope->type_code(), 23);
        for (double t : {-1.2, 0.4, 2.0})
            EXPECT_TRUE(NearPoint(envelope->point_at(SCReal(t)), c.x(t), c.y(t), 1e-9)) << t;
    }
}

TEST(SymGAbstractLocus, CircleEnvelopeBranches)
{
    Formulas f;
    const SymScalar T = Var(L"T", 1.0);
    const SymPoint centre(T, SymScalar(0));

    // Unit circles along the x axis: the lines y = 1 and y = -1.
    const gobject_ptr unit = ExactCircle(f, centre, SymScalar(1));
    // One y per branch, slot 0 for branch 1 and slot 1 for -1. The loop overwrites it, so the
    // comparison afterwards uses the values at t = 3.
    double ys[2];
    for (int branch : {1, -1}) {
        const gobject_ptr envelope(
            new SymGCircleEnvelope(&f.formulas, unit.Get(), branch, T, SCReal(-5), SCReal(5)));
        ASSERT_TRUE(Locus(envelope).update_formulas());
        for (double t : {-2.0, 0.5, 3.0}) {
            const s_point p = envelope->point_at(SCReal(t));
            EXPECT_NEAR(p.x.x, t, 1e-9);
            // Which side a branch takes is left open here. The check after the loop only asks that
            // the two lie on opposite sides.
            EXPECT_NEAR(std::fabs(p.y.x), 1.0, 1e-9);
            ys[branch > 0 ? 0 : 1] = p.y.x;
        }
    }
    EXPECT_NEAR(ys[0], -ys[1], 1e-9);

    // Radius T / 2: the lines y = x / sqrt 3 and y = -x / sqrt 3.
    const gobject_ptr growing = ExactCircle(f, centre, T / SymScalar(2));
    for (int branch : {1, -1}) {
        const gobject_ptr envelope(
            new SymGCircleEnvelope(&f.formulas, growing.Get(), branch, T, SCReal(0.1), SCReal(5)));
        ASSERT_TRUE(Locus(envelope).update_formulas());
        EXPECT_EQ(static_cast<SymGCircleEnvelope&>(*envelope).branch(), branch);
        for (double t : {0.5, 1.0, 4.0}) {
            const s_point p = envelope->point_at(SCReal(t));
            // Differentiating (x - t)^2 + y^2 = t^2 / 4 by t gives x = t - t / 4. At t = 1 the
            // touching points are (0.75, 0.433) and (0.75, -0.433), and 0.75 / sqrt 3 is 0.433.
            EXPECT_NEAR(p.x.x, 0.75 * t, 1e-9);
            EXPECT_NEAR(std::fabs(p.y.x), p.x.x / std::sqrt(3.0), 1e-9);
        }
    }
}

TEST(SymGAbstractLocus, ConstructionLeavesNoValueWithoutTheTracedValue)
{
    Formulas f;
    const SymScalar T = Var(L"T", 0.0);
    const gobject_ptr point(new SymGPoint(&f.formulas, SymPoint(T, T)));
    // The point counts as valid but has no exact value, which is the case under test.
    point->set_state(gobject::kValid);
    const gobject_ptr locus(new SymGLocus(&f.formulas, point.Get(), T, SCReal(0), SCReal(1)));
    const gobject_ptr dependency(new gdependency(point.Get(), locus.Get()));
    static_cast<edge&>(*dependency).attach_to_endpoints();
    // The recount has to follow the attaching, so that the counter takes in the dependency edge.
    locus->recount();
    ASSERT_EQ(locus->counter(), 2);
    std::unique_ptr<construction> step;
    ASSERT_TRUE(locus->make_construction(step, true));
    // Ready inputs do not promise an exact value, so construct has to cope with its absence.
    ASSERT_TRUE(step->inputs_ready());

    step->construct();
    EXPECT_FALSE(locus->has_value());
    EXPECT_FALSE(locus->has_state(gobject::kExactDone));

    point->set_state(gobject::kExactDone);
    // The same step is run again. It reads the point's state when it runs, not when it was made.
    step->construct();
    EXPECT_TRUE(locus->has_value());
    EXPECT_TRUE(locus->is_valid());
    EXPECT_TRUE(locus->has_state(gobject::kExactDone));
    EXPECT_TRUE(NearPoint(locus->point_at(SCReal(0.25)), 0.25, 0.25));
}

TEST(SymGAbstractLocus, EnvelopeImageFollowsOnlyTheTracedLineImage)
{
    GeometryEngine engine;
    const gobject_ptr o = engine.AddPoint(SymScalar(0), SymScalar(0));
    const gobject_ptr v = engine.AddPoint(SymScalar(0), SymScalar(2));
    const gobject_ptr shift = engine.AddTranslation(engine.AddVector(o, v, false));
    const SymScalar T = Var(L"T", 0.0);
    const gobject_ptr line(new SymGLine(engine.GetFormulas(), SymLine(T, SymScalar(1), -(T * T))));
    ASSERT_TRUE(engine.add_gobject(line.Get()));
    const gobject_ptr envelope(new SymGEnvelope(engine.GetFormulas(), line.Get(), T, SCReal(-3), SCReal(3)));
    ASSERT_TRUE(engine.add_gobject(envelope.Get()));

    struct : image_collector
    {
        void collect(const gobject_ptr& image, const gobject_ptr&, int value) override
        {
            if (image->type_code() == SymGEnvelope::kTypeCode)
                envelopeValue = value;
        }
        // Starts at -1 so that the 0 expected below also proves the envelope's image was handed
        // over.
        int envelopeValue = -1;
    } seen;
    gobject* image = envelope->image_under(engine, *shift, &seen);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->type_code(), SymGEnvelope::kTypeCode);
    EXPECT_EQ(seen.envelopeValue, 0);
    // A repeated request returns the image already made, and a null collector is accepted.
    EXPECT_EQ(envelope->image_under(engine, *shift, nullptr), image);
    const auto& mapped = static_cast<SymGEnvelope&>(*image);
    // The image envelope traces another line but shares the node of T, so both curves run on the
    // same parameter.
    EXPECT_NE(mapped.traced().Get(), line.Get());
    EXPECT_EQ(mapped.driving_parameter().GetNode(), T.GetNode());
    // Neither envelope has an image edge of its own. The tie to the translation runs through the
    // traced lines.
    for (const gobject* g : {envelope.Get(), image})
        for (const edge* e = g->first_edge(); e != nullptr; e = g->next_edge(*e))
            EXPECT_NE(e->type_code(), gobject::kCodeImage);

    // With the image line's exact value the envelope is the parabola moved up
    // by 2.
    mapped.traced()->set_state(gobject::kExactDone);
    ASSERT_TRUE(static_cast<SymGEnvelope&>(*image).update_formulas());
    // At t = 1 the source touches at (2, -1), and the shift by (0, 2) takes that to (2, 1).
    EXPECT_TRUE(NearPoint(image->point_at(SCReal(1)), 2, 1, 1e-9));
}
