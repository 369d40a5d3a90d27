/*
 * Checks exact circles together with the points, lines and segments they work with. The first
 * tests ask a circle on two points for its radius, area, parameters, tangents and equations, and
 * when it fixes the scale. Others add the objects to a constraint_engine, look at the edges this
 * creates, and request images under a dilatation, where segments and circles are built on the
 * images of their points. The last test evaluates formulas at a chosen value of a variable without
 * changing the variable.
 */
#include "engine/symbolic/SymGCircle.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gimage.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGLine.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymGTransform.h"
#include "engine/symbolic/SymIncidence.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "geom/SymTransform.h"
#include "geom/transform.h"

#include "geom/GeomTestSupport.h"

#include <cmath>
#include <vector>

namespace {

// The address of the context is passed to formulas, so the context has to be built first and
// declared first.
struct Formulas
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
};

SymPoint Exact(double x, double y)
{
    return SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)));
}

// A dilatation vertex with its exact map, standing in for the
// transformation kinds.
class exact_dilatation : public vertex, public numeric_transformation, public SymGTransform
{
public:
    exact_dilatation(SymConstructionFormulas* formulas, const SymScalar& k) : SymGTransform(formulas)
    {
        // The map scales by k about the origin, so the images below can be worked out by
        // multiplying coordinates.
        SetSymTransform(SymDilation(k, SymPoint(SymScalar(0), SymScalar(0))));
    }
    int type_code() const override { return 33; }
    bool IsDilatation() const override { return true; }
    // The numeric map is derived from the exact one on each call, so the two cannot drift apart.
    transform numeric_transform() const override { return GetSymTransform().ToNumeric(); }
    bool keeps_circles() const override { return true; }
};

// One object handed to the collector. The raw pointers do not keep the objects alive and serve
// only for comparing identity.
struct Collected
{
    const gobject* image;
    const gobject* source;
    int value;
};

class recording_collector : public image_collector
{
public:
    void collect(const gobject_ptr& image, const gobject_ptr& source, int value) override
    {
        seen.push_back({image.Get(), source.Get(), value});
    }
    // Gives the value of the first record for the image, or -1 when it was never handed over.
    int ValueFor(const gobject* image) const
    {
        for (const Collected& c : seen)
            if (c.image == image)
                return c.value;
        return -1;
    }
    std::vector<Collected> seen;
};

// Walks the edges of the object. The edge type and its far end must both match, so an image edge
// to another transformation does not count.
bool HasImageEdgeTo(const gobject& object, const gobject& transformation)
{
    for (const edge* e = object.first_edge(); e != nullptr; e = object.next_edge(*e))
        if (e->type_code() == gobject::kCodeImage && e->other_end(&object) == &transformation)
            return true;
    return false;
}

} // namespace

TEST(SymGCircle, ExactCircleAndItsCurveQuestions)
{
    Formulas f;
    RefCountPtr<SymGPoint> centre(new SymGPoint(&f.formulas, Exact(0, 0)));
    // The distance from (0, 0) to (3, 4) is 5, which gives the radius 5 and the area 25 pi
    // expected below.
    RefCountPtr<SymGPoint> through(new SymGPoint(&f.formulas, Exact(3, 4)));
    RefCountPtr<SymGCircle> c(new SymGCircle(&f.formulas, centre.Get(), through.Get()));
    EXPECT_EQ(c->stored_kind(), SymBasicGeomObj::kCircle);
    EXPECT_EQ(c->GetFormulas(), &f.formulas);
    EXPECT_TRUE(NearValue(c->SymbolicScalar().GetValue(), 5));
    EXPECT_TRUE(NearValue(c->as_circle().radius, 5));
    EXPECT_TRUE(NearValue(c->SymbolicArea().GetValue(), 25 * M_PI));

    EXPECT_TRUE(NearPoint(c->PointAt(SymScalar(0)).ToNumericPoint(), 5, 0));
    EXPECT_TRUE(NearPoint(c->point_at_parameter(Pi() / SymScalar(2)).ToNumericPoint(), 0, 5));
    // Parameters lie in [0, 2 pi).
    EXPECT_TRUE(NearValue(c->ParameterOf(Exact(0, -5)).GetValue(), 1.5 * M_PI));
    EXPECT_TRUE(NearValue(c->ParameterOf(Exact(-5, 0)).GetValue(), M_PI));

    // The tangent at (3, 4) is 3x + 4y - 25 = 0, and the point satisfies it since 9 + 16 = 25. At
    // parameter 0 the point is (5, 0) and the tangent is x = 5.
    EXPECT_TRUE(SameLine(c->tangent_at_point(Exact(3, 4)).ToNumeric(), 3, 4, -25));
    EXPECT_TRUE(SameLine(c->tangent_at_parameter(SymScalar(0)).ToNumeric(), 1, 0, -5));
    // A point the context knows no parameter for takes its stored one (0).
    EXPECT_TRUE(SameLine(c->tangent_at_object(*through).ToNumeric(), 1, 0, -5));

    SymScalar x, y;
    // The formulas are 5 cos T and 5 sin T in a running variable T, so their current values follow
    // from T and not from the point the circle passes through.
    ASSERT_TRUE(c->coordinate_formulas(x, y, true));
    EXPECT_TRUE(NearValue(x.GetValue(), 5 * std::cos(1.0))); // T starts at 1
    EXPECT_TRUE(NearValue(y.GetValue(), 5 * std::sin(1.0)));
    SymScalar equation;
    ASSERT_TRUE(c->implicit_equation(equation, false));
    // The equation is X^2 + Y^2 - 25, so with both variables at 1 its value is -23. A value other
    // than zero only means that (1, 1) is off the circle.
    EXPECT_TRUE(NearValue(equation.GetValue(), 1 + 1 - 25)); // X = Y = 1
}

TEST(SymGCircle, FixesTheScaleOnlyWithAHeldPlainRadius)
{
    Formulas f;
    RefCountPtr<SymGPoint> centre(new SymGPoint(&f.formulas, Exact(0, 0)));
    RefCountPtr<SymGPoint> through(
        new SymGPoint(&f.formulas, SymPoint(SymScalar(L"r", SCReal(2)), SymScalar(0))));
    RefCountPtr<SymGCircle> c(new SymGCircle(&f.formulas, centre.Get(), through.Get()));
    struct Case
    {
        bool held;
        bool plain;
        bool fixes;
    };
    // Both conditions are needed. The variable r also has the value 2, so the second case is
    // turned down for the form of the radius and not for its size.
    for (const Case& k : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        c->set_display(gobject::kGivenRadius, k.held);
        c->SetSymbolicScalar(k.plain ? SymScalar(2) : SymScalar(L"r", SCReal(2)), 1);
        EXPECT_EQ(c->fixes_scale(), k.fixes) << k.held << k.plain;
    }
}

TEST(SymGCircle, AttachTiesItsPointsWithExactIncidences)
{
    Formulas f;
    constraint_engine engine;
    RefCountPtr<SymGPoint> a(new SymGPoint(&f.formulas, Exact(0, 0)));
    RefCountPtr<SymGPoint> b(new SymGPoint(&f.formulas, Exact(2, 0)));
    // The points enter the engine before the segment and the circle that are built on them.
    ASSERT_TRUE(engine.add_gobject(a.Get()));
    ASSERT_TRUE(engine.add_gobject(b.Get()));
    RefCountPtr<SymGSegment> s(new SymGSegment(&f.formulas, a.Get(), b.Get()));
    RefCountPtr<SymGCircle> c(new SymGCircle(&f.formulas, a.Get(), b.Get()));
    ASSERT_TRUE(engine.add_gobject(s.Get()));
    ASSERT_TRUE(engine.add_gobject(c.Get()));
    EXPECT_NE(dynamic_cast<SymIncidence*>(s->edge_to(a.Get())), nullptr);
    EXPECT_NE(dynamic_cast<SymIncidence*>(s->edge_to(b.Get())), nullptr);
    EXPECT_NE(dynamic_cast<SymIncidence*>(c->edge_to(b.Get())), nullptr);
    ASSERT_NE(c->edge_to(a.Get()), nullptr);
    // The centre is tied by an edge that is checked by its solver category, unlike the incidences
    // of the through point and the segment's ends.
    EXPECT_EQ(c->edge_to(a.Get())->solver_category(), 21);

    // Copies for another graph stay symbolic.
    constraint_engine other;
    EXPECT_NE(dynamic_cast<SymGCircle*>(c->copy_for(other)), nullptr);
}

TEST(SymBasicObjects, ExactImagesUnderATransformation)
{
    Formulas f;
    constraint_engine engine;
    const SymScalar u(L"u", SCReal(1));
    // With u at 1 this point is (1, 0), and its image has the x coordinate 2u.
    RefCountPtr<SymGPoint> a(new SymGPoint(&f.formulas, SymPoint(u, SymScalar(0))));
    RefCountPtr<SymGPoint> b(new SymGPoint(&f.formulas, Exact(1, 3)));
    RefCountPtr<SymGLine> l(new SymGLine(&f.formulas, SymLine(SymScalar(0), SymScalar(1), SymScalar(-3))));
    RefCountPtr<exact_dilatation> t(new exact_dilatation(&f.formulas, SymScalar(2)));
    for (gobject* g : std::initializer_list<gobject*>{a.Get(), b.Get(), l.Get(), t.Get()})
        ASSERT_TRUE(engine.add_gobject(g));
    RefCountPtr<SymGSegment> s(new SymGSegment(&f.formulas, a.Get(), b.Get()));
    RefCountPtr<SymGCircle> c(new SymGCircle(&f.formulas, a.Get(), b.Get()));
    ASSERT_TRUE(engine.add_gobject(s.Get()));
    ASSERT_TRUE(engine.add_gobject(c.Get()));
    recording_collector collector;

    // A line: linked by image edges, handed over with the value 1, made once.
    gobject* li = l->image_under(engine, *t, &collector);
    // The line y = 3 is mapped to y = 6, that is 0, 1, -6. The second request further down must
    // return this same object.
    auto* line = dynamic_cast<SymGLine*>(li);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(SameLine(line->SymbolicLine().ToNumeric(), 0, 1, -6));
    EXPECT_TRUE(HasImageEdgeTo(*l, *t));
    EXPECT_TRUE(HasImageEdgeTo(*line, *t));
    EXPECT_EQ(collector.ValueFor(li), 1);
    EXPECT_EQ(l->image_under(engine, *t, &collector), li);

    // A segment: on the images of its endpoints, without image edges of its
    // own; its endpoints' images keep their formulas in u.
    auto* segment = dynamic_cast<SymGSegment*>(s->image_under(engine, *t, &collector));
    ASSERT_NE(segment, nullptr);
    EXPECT_FALSE(HasImageEdgeTo(*s, *t));
    EXPECT_FALSE(HasImageEdgeTo(*segment, *t));
    EXPECT_EQ(collector.ValueFor(segment), 0);
    auto* a2 = dynamic_cast<SymGPoint*>(segment->first_point());
    ASSERT_NE(a2, nullptr);
    // The image must still contain u. Its current value (2, 0) alone would not show whether the
    // formula was kept or replaced by a number.
    EXPECT_TRUE(a2->SymbolicPoint().GetX().Contains(u, true));
    EXPECT_TRUE(NearPoint(a2->as_point(), 2, 0));
    EXPECT_EQ(collector.ValueFor(a2), 1);
    EXPECT_TRUE(HasImageEdgeTo(*a2, *t));

    // A circle: on the same point images, its exact radius doubled.
    auto* circle = dynamic_cast<SymGCircle*>(c->image_under(engine, *t, &collector));
    ASSERT_NE(circle, nullptr);
    // The segment's image has already created the images of both points, and the circle must reuse
    // them instead of making its own.
    EXPECT_EQ(circle->centre(), a2);
    EXPECT_EQ(circle->through(), segment->second_point());
    // The source radius is the distance from (1, 0) to (1, 3), which is 3, so the image has radius
    // 6.
    EXPECT_TRUE(NearValue(circle->SymbolicScalar().GetValue(), 2 * std::sqrt(9.0)));

    // An object that is not a transformation gives no image.
    EXPECT_EQ(l->image_under(engine, *b, nullptr), nullptr);
    EXPECT_EQ(a->image_point(*b), nullptr);
}

TEST(SymBasicObjects, ValueAtAVariableSetting)
{
    Formulas f;
    const SymScalar u(L"u", SCReal(1));
    RefCountPtr<SymGPoint> a(new SymGPoint(&f.formulas, SymPoint(u, u * u)));
    // The formula 1 / u has no value at u = 0, which drives the failing cases below.
    RefCountPtr<SymGPoint> b(new SymGPoint(&f.formulas, SymPoint(SymScalar(1) / u, SymScalar(0))));
    RefCountPtr<SymGLine> l(new SymGLine(&f.formulas, SymLine(u, SymScalar(1), -u)));
    RefCountPtr<SymGSegment> s(new SymGSegment(&f.formulas, a.Get(), b.Get()));
    RefCountPtr<SymGCircle> c(new SymGCircle(&f.formulas, a.Get(), b.Get()));

    s_point p, q;
    EXPECT_TRUE(a->ValueAt(u, SCReal(3), p));
    EXPECT_TRUE(NearPoint(p, 3, 9));
    EXPECT_FALSE(b->ValueAt(u, SCReal(0), p));
    s_line line;
    EXPECT_TRUE(l->ValueAt(u, SCReal(2), line));
    // At u = 2 the line u x + y - u = 0 becomes 2x + y - 2 = 0.
    EXPECT_TRUE(NearValue(line.n.x, 2) && NearValue(line.n.y, 1) && NearValue(line.c, -2));
    EXPECT_TRUE(s->ValueAt(u, SCReal(2), p, q));
    // At u = 2 the first end (u, u * u) is (2, 4) and the second end (1 / u, 0) is (0.5, 0).
    EXPECT_TRUE(NearPoint(p, 2, 4) && NearPoint(q, 0.5, 0));
    // At u = 0 the first end has a value and the second has none, so the call fails as a whole.
    // The first output is overwritten nevertheless, from (2, 4) to (0, 0), so a caller must check
    // the result before using the outputs.
    EXPECT_FALSE(s->ValueAt(u, SCReal(0), p, q));
    EXPECT_TRUE(NearPoint(p, 0, 0)); // written all the same
    // For a circle the outputs are the centre and the through point, in that order.
    EXPECT_TRUE(c->ValueAt(u, SCReal(2), p, q));
    EXPECT_TRUE(NearPoint(p, 2, 4) && NearPoint(q, 0.5, 0));
    // The variable's own value is left.
    EXPECT_TRUE(NearValue(u.GetValue(), 1));
}
