#include "engine/construct/construct_c_concentric.h"
#include "engine/construct/construct_c_d.h"
#include "engine/construct/construct_c_d_d.h"
#include "engine/construct/construct_l_a.h"
#include "engine/construct/construct_l_d.h"
#include "engine/construct/construction_list.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gangle.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gcoordinates.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gincidence.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gradius.h"
#include "engine/graph/gsegment.h"
#include "engine/graph/gvector.h"

#include "geom/GeomTestSupport.h"

#include <stdexcept>
#include <typeinfo>

namespace {

// A rotation about the origin, standing in for the transformation kinds.
class test_rotation : public vertex, public numeric_transformation
{
public:
    explicit test_rotation(double angle) : angle_(angle) {}
    transform numeric_transform() const override { return transform::Rotation(angle_); }
    bool keeps_circles() const override { return true; }

private:
    double angle_;
};

class BasicObjects : public ::testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    gpoint* FreePoint(double x, double y) { return Add(new gpoint(s_point(x, y))); }
    // A point the planner may move: no hold.
    gpoint* LoosePoint(double x, double y)
    {
        gpoint* p = FreePoint(x, y);
        p->set_placement(gobject::kHeld | gobject::kMayHold, false);
        return p;
    }
    // The type of construction the object's rule answers, or "none".
    std::string RuleOf(gobject& object)
    {
        object.recount();
        std::unique_ptr<construction> probe;
        const bool possible = object.make_construction(probe, false);
        std::unique_ptr<construction> made;
        const bool answer = object.make_construction(made, true);
        EXPECT_EQ(possible, answer);
        if (!answer)
            return "none";
        return made ? typeid(*made).name() : "null";
    }
    template <class T> static std::string Name() { return typeid(T).name(); }

    constraint_engine engine;
};

} // namespace

TEST_F(BasicObjects, PointAndCircleRules)
{
    gpoint* free = FreePoint(0, 0);
    free->recount();
    EXPECT_EQ(free->counter(), 2);
    EXPECT_EQ(RuleOf(*free), Name<null_construction>());

    gline* line = Add(new gline(s_line(0, 1, -3)));
    gpoint* onLine = LoosePoint(1, 3);
    Add(new gincidence(onLine, line));
    EXPECT_EQ(RuleOf(*onLine), Name<construct_c_d>());
    EXPECT_EQ(onLine->counter(), 1);

    // On two concentric circles: no isolated solution.
    gbasic_circle* c1 = Add(new gbasic_circle(s_circle(0, 0, 1)));
    gbasic_circle* c2 = Add(new gbasic_circle(s_circle(0, 0, 2)));
    Add(new gconcentric(c1, c2));
    gpoint* onBoth = LoosePoint(1, 0);
    Add(new gincidence(onBoth, c1));
    Add(new gincidence(onBoth, c2));
    EXPECT_EQ(RuleOf(*onBoth), "none");

    // A radius-held circle with two incidences keeps its radius.
    gbasic_circle* held = Add(new gbasic_circle());
    Add(new gincidence(FreePoint(0, 0), held));
    Add(new gincidence(FreePoint(2, 0), held));
    EXPECT_EQ(RuleOf(*held), Name<construct_c_d_d>());
    held->set_display(gobject::kGivenRadius, false);
    EXPECT_EQ(RuleOf(*held), Name<construct_c_d_d_free_radius>());

    // A held circle at counter 3 gets nothing.
    gbasic_circle* pinned = Add(new gbasic_circle());
    pinned->set_display(gobject::kGivenRadius, false);
    pinned->set_placement(gobject::kHeld);
    Add(new gincidence(FreePoint(5, 5), pinned));
    EXPECT_EQ(RuleOf(*pinned), "none");
    EXPECT_EQ(pinned->counter(), 3);

    // Two distances and a radius: the radius edge has no far end.
    gbasic_circle* sized = Add(new gbasic_circle());
    sized->set_display(gobject::kGivenRadius, false);
    Add(new gdistance(FreePoint(0, 0), sized, 1));
    Add(new gdistance(FreePoint(4, 0), sized, 1));
    Add(new gradius(sized, 1));
    EXPECT_EQ(RuleOf(*sized), Name<construct_c_d_d_radius>());

    // An attached gcircle has counter 3 from its own two edges.
    gcircle* circle = Add(new gcircle(FreePoint(1, 1), FreePoint(4, 5)));
    EXPECT_EQ(RuleOf(*circle), Name<construct_c_concentric_d>());
    EXPECT_EQ(circle->counter(), 3);
    EXPECT_THROW(gcircle(nullptr, FreePoint(1, 1)), std::invalid_argument);
    EXPECT_THROW(gsegment(FreePoint(1, 1), nullptr), std::invalid_argument);
    gpoint* both = FreePoint(0, 0);
    EXPECT_EQ(RuleOf(*Add(new gcircle(both, both))), "none");
}

TEST_F(BasicObjects, LineRules)
{
    gline* parallel = Add(new gline(s_line(0, 1, 0)));
    parallel->set_placement(gobject::kHeld, false);
    gline* other = Add(new gline(s_line(0, 1, -2)));
    Add(new gdistance(parallel, other, 2));
    EXPECT_EQ(RuleOf(*parallel), Name<construct_l_parallel_d>());

    gline* angled = Add(new gline(s_line(1, 0, 0)));
    Add(new gdistance(FreePoint(3, 3), angled, 1));
    Add(new gangle(angled, Add(new gline(s_line(0, 1, 0))), 0.5));
    EXPECT_EQ(RuleOf(*angled), Name<construct_l_a_d>());

    gsegment* segment = Add(new gsegment(FreePoint(0, 0), FreePoint(3, 4)));
    EXPECT_EQ(RuleOf(*segment), Name<construct_l_d_d>());
}

TEST_F(BasicObjects, ValueQueries)
{
    const gline axis;
    EXPECT_TRUE(NearPoint(axis.point_at(2.5), 2.5, 0));
    SCReal t;
    EXPECT_TRUE(NearPoint(axis.nearest_point(s_point(3, 7), t), 3, 0));
    EXPECT_TRUE(NearValue(t, 3));

    gpoint* p = FreePoint(2, 2);
    gsegment* collapsed = Add(new gsegment(p, p));
    collapsed->nearest_point(s_point(5, 5), t);
    EXPECT_TRUE(NearValue(t, 0));
    // Coincident endpoints: the vertical line through them.
    EXPECT_TRUE(NearPoint(collapsed->as_line().n, 1, 0));
    gsegment* segment = Add(new gsegment(FreePoint(0, 0), FreePoint(4, 0)));
    EXPECT_TRUE(NearPoint(segment->nearest_point(s_point(1, 3), t), 1, 0));
    EXPECT_TRUE(NearValue(t, 0.25));
    EXPECT_TRUE(NearPoint(segment->point_at(0.75), 3, 0));
    EXPECT_TRUE(NearPoint(segment->as_vector(), 4, 0));

    const gbasic_circle circle(s_circle(1, 2, 3));
    EXPECT_TRUE(NearPoint(circle.point_at(0), 4, 2));
    EXPECT_TRUE(NearPoint(circle.point_at(SCReal::kHalfPi), 1, 5));
    EXPECT_EQ(circle.effective_kind(), 5);

    gcircle* round = Add(new gcircle(FreePoint(1, 1), FreePoint(4, 5)));
    EXPECT_TRUE(NearValue(round->radius_value(), 5));
    EXPECT_TRUE(NearPoint(round->nearest_point(s_point(1, -9), t), 1, -4));
    EXPECT_TRUE(NearValue(t, 1.5 * SCReal::kPi));
    EXPECT_TRUE(NearPoint(round->nearest_point(s_point(1, 1), t), 1, 1));
    EXPECT_FALSE(round->depends_on(*round->centre()));
    EXPECT_TRUE(round->depends_on(*round->through()));
}

TEST_F(BasicObjects, ImagesUnderARotation)
{
    test_rotation* quarter = Add(new test_rotation(SCReal::kHalfPi));
    gcircle* circle = Add(new gcircle(FreePoint(1, 0), FreePoint(3, 0)));
    auto* image = dynamic_cast<gcircle*>(circle->image_under(engine, *quarter, nullptr));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(NearPoint(image->centre()->as_point(), 0, 1));
    EXPECT_TRUE(NearPoint(image->through()->as_point(), 0, 3));
    EXPECT_TRUE(NearValue(image->radius_value(), 2));
    // The points' images are shared, not made twice.
    EXPECT_EQ(engine.add_image(*quarter, *circle->centre(), nullptr), image->centre());

    gline* line = Add(new gline(s_line(0, 1, -1)));
    gobject* lineImage = line->image_under(engine, *quarter, nullptr);
    ASSERT_NE(lineImage, nullptr);
    EXPECT_TRUE(SameLine(lineImage->as_line(), 1, 0, 1));

    gvector* v = Add(new gvector(FreePoint(0, 0), FreePoint(2, 0)));
    gobject* vImage = v->image_under(engine, *quarter, nullptr);
    ASSERT_NE(vImage, nullptr);
    EXPECT_EQ(vImage->type_code(), gobject::kCodeVector);
    EXPECT_TRUE(NearPoint(vImage->as_vector(), 0, 2));
}

TEST_F(BasicObjects, PlannedFigureFollowsADrag)
{
    // A and B free; C at 3 from A and 4 from B, drawn below the line AB; a
    // circle about A through C. (The first plan may rescale the drawing to
    // the first given length, so the test reads positions relative to A.)
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(5, 0);
    gpoint* c = LoosePoint(2, -1);
    Add(new gdistance(a, c, 3));
    Add(new gdistance(b, c, 4));
    gcircle* circle = Add(new gcircle(a, c));
    const auto below = [&] {
        return Cross(b->as_point() - a->as_point(), c->as_point() - a->as_point()).x < 0;
    };
    const auto holds = [&] {
        return NearValue(s_vector::Distance(c->as_point(), a->as_point()), 3) &&
               NearValue(s_vector::Distance(c->as_point(), b->as_point()), 4) &&
               NearValue(circle->radius_value(), 3) &&
               NearPoint(circle->as_point(), a->as_point().x.x, a->as_point().y.x);
    };
    ASSERT_EQ(engine.update(), 0);
    EXPECT_TRUE(holds());
    EXPECT_TRUE(below());

    // Dragging B keeps C on its side of AB, without a new plan.
    b->set_point(a->as_point() + s_vector(0, 5));
    ASSERT_EQ(engine.update(), 0);
    EXPECT_FALSE(engine.current_plan().any_changed());
    EXPECT_TRUE(holds());
    EXPECT_TRUE(below());

    // Too far apart: C and the circle through it are invalid, A and B stay.
    b->set_point(a->as_point() + s_vector(0, 9));
    engine.update();
    EXPECT_FALSE(c->is_valid());
    EXPECT_FALSE(circle->is_valid());
    EXPECT_TRUE(b->is_valid());
}

TEST_F(BasicObjects, EndsAndLineAgreeAfterEndsChangePlaces)
{
    // B is dragged past A: the solve keeps each line's orientation, then a
    // segment takes its ends in the line's order and a vector, whose ends
    // keep their order, turns its line over. Either way the line's normal is
    // part(0) -> part(1) turned a quarter left, as a line read from the ends.
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(4, 0);
    gsegment* segment = Add(new gsegment(a, b));
    gvector* vector = Add(new gvector(a, b));
    ASSERT_EQ(engine.update(), 0);
    b->set_point(s_point(-4, 0));
    ASSERT_EQ(engine.update(), 0);
    EXPECT_EQ(segment->part(0), b);
    EXPECT_TRUE(NearPoint(segment->as_line().n, 0, 1));
    EXPECT_EQ(vector->part(0), a);
    EXPECT_TRUE(NearPoint(vector->as_line().n, 0, -1))
        << "the vector's line kept the orientation of the solve";
    for (const gsegment* object : {segment, static_cast<gsegment*>(vector)}) {
        const s_vector normal = s_vector::UnitNormal(object->displacement());
        EXPECT_TRUE(NearPoint(object->as_line().n, normal.x.x, normal.y.x));
    }
}

TEST_F(BasicObjects, SearchesThroughIncidencesAndGivenCoordinates)
{
    gpoint* a = FreePoint(0, 0);
    gpoint* b = FreePoint(2, 0);
    gpoint* c = FreePoint(0, 2);
    gline* line = Add(new gline(s_line(0, 1, 0)));
    gcircle* circle = Add(new gcircle(a, c));
    Add(new gincidence(a, line));
    Add(new gincidence(b, line));
    Add(new gincidence(b, circle));

    EXPECT_EQ(a->line_through_with(b), line);
    EXPECT_EQ(a->line_through_with(c), nullptr);
    EXPECT_EQ(line->incident_point_with(circle), b);
    EXPECT_EQ(circle->incident_point_with(a), nullptr);

    EXPECT_FALSE(c->has_fixed_coordinates());
    Add(new gcoordinates(c, s_vector(0, 2)));
    EXPECT_TRUE(c->has_fixed_coordinates());
}
