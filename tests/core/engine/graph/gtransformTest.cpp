/*
 * Checks geometric transformations as graph objects: how a rotation, dilatation, translation or
 * reflection gets its numbers, and how it places other objects. A definition edge ties a
 * transformation to the object that fixes it, such as a centre. An object and its image each have
 * a gimage edge to the transformation, and the two edges are partners. The tests read parameters
 * and constructions directly, or call engine.update and look at where the loose points land.
 * Removal runs along the same edges, from a defining object to the transformation and on to its
 * links.
 */
#include "engine/graph/gtransform.h"
#include "engine/construct/construct_central_transform_p.h"
#include "engine/construct/construct_reflection.h"
#include "engine/construct/construct_transformation_image.h"
#include "engine/construct/construction_list.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gline.h"
#include "engine/graph/gpoint.h"

#include "geom/GeomTestSupport.h"

#include <cmath>
#include <typeinfo>
#include <vector>

namespace {

// A stand-in with the central-conic type code.
class test_central_conic : public vertex
{
public:
    // The type code is all that matters here: it makes links to this object weigh nothing, as
    // CentralConicLinksWeighNothing checks.
    int type_code() const override { return kCodeCentralConic; }
};

class Transformations : public ::testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    gpoint* HeldPoint(double x, double y) { return Add(new gpoint(s_point(x, y))); }
    // Images and followers are made this way, because the planner moves only what isn't held.
    gpoint* LoosePoint(double x, double y)
    {
        gpoint* p = HeldPoint(x, y);
        p->set_placement(gobject::kHeld | gobject::kMayHold, false);
        return p;
    }
    // Ties the transformation to an object by a definition edge.
    void Define(gobject* t, gobject* object) { engine.init_gobject(new gtransform_definition(t, object)); }
    // Names the construction the object answers with its current edges. The recount brings the
    // counter up to date first; "none" means the object refused, "null" that it accepted without
    // supplying a construction.
    std::string RuleOf(gobject& object)
    {
        object.recount();
        std::unique_ptr<construction> made;
        if (!object.make_construction(made, true))
            return "none";
        // The null test is needed because typeid throws std::bad_typeid when it is given a
        // dereferenced null pointer of a polymorphic type.
        return made ? typeid(*made).name() : "null";
    }
    template <class T> static std::string Name() { return typeid(T).name(); }

    constraint_engine engine;
};

} // namespace

// Reads the angle or ratio that would carry one object onto another. Angles come out in a full
// positive turn: from y back to x gives 3 pi / 2, and lines with normals at 0.3 and 0.1 give 2 pi
// - 0.2. Ratios compare distances from the centre, 3 / 1 for points and 2 / 1 for lines. A source
// at the centre has no distance to divide by and yields 1, still as a success. A point paired with
// a line fails.
TEST_F(Transformations, ParameterFromPairs)
{
    const double pi = SCReal::kPi;
    grotation rotation(s_point(0, 0), SCReal(0));
    gdilatation dilatation(s_point(0, 0), SCReal(1));
    gpoint x(s_point(1, 0)), y(s_point(0, 1)), x3(s_point(3, 0)), origin(s_point(0, 0));
    gline l1(s_line(std::cos(0.3), std::sin(0.3), -1)), l2(s_line(std::cos(0.1), std::sin(0.1), -1));
    gline near(s_line(1, 0, -1)), far(s_line(1, 0, -2));
    struct Case
    {
        const gtransform* t;
        const gobject* a;
        const gobject* b;
        double expected;
        bool success;
    };
    const Case cases[] = {
        {&rotation, &x, &y, pi / 2, true},         {&rotation, &y, &x, 3 * pi / 2, true},
        {&rotation, &l1, &l2, 2 * pi - 0.2, true}, {&rotation, &x, &l1, 0, false},
        {&dilatation, &x, &x3, 3, true},           {&dilatation, &origin, &x3, 1, true},
        {&dilatation, &near, &far, 2, true},       {&dilatation, &y, &near, 1, false},
    };
    for (const Case& k : cases) {
        // Starting from the opposite of the expected result makes the check fail if the call
        // doesn't write the flag.
        bool ok = !k.success;
        EXPECT_TRUE(NearValue(k.t->parameter_from_pair(*k.a, *k.b, ok), k.expected));
        EXPECT_EQ(ok, k.success);
    }
    // An unhandled pair leaves the transformation as it was.
    EXPECT_EQ(dilatation.parameter().x, 1);
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(dilatation.numeric_transform(), s_point(2, 3)), 2, 3));
}

TEST_F(Transformations, RebuildSaveAndRestore)
{
    grotation rotation(s_point(1, 0), SCReal(SCReal::kHalfPi));
    EXPECT_TRUE(rotation.is_valid());
    EXPECT_TRUE(rotation.keeps_circles());
    // A quarter turn about (1, 0) takes (2, 0) to (1, 1). After the centre moves to the origin the
    // same point goes to (0, 2), which tells the two states apart.
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(rotation.numeric_transform(), s_point(2, 0)), 1, 1));
    rotation.save_state();
    rotation.set_centre(s_point(0, 0));
    // Recomputes the numeric transform from the new centre.
    rotation.rebuild();
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(rotation.numeric_transform(), s_point(2, 0)), 0, 2));
    // Restoring brings back the centre and the numeric transform together, with no rebuild in
    // between.
    rotation.restore_state();
    EXPECT_TRUE(NearPoint(rotation.centre(), 1, 0));
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(rotation.numeric_transform(), s_point(2, 0)), 1, 1));

    gtranslation shift(s_vector(1, 2));
    EXPECT_TRUE(NearPoint(shift.as_vector(), 1, 2));
    // The given transform is applied after the existing one rather than replacing it: the origin
    // goes to (1, 2) and then to (2, 2).
    shift.transform_numeric(transform::Translation(s_vector(1, 0)));
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(shift.numeric_transform(), s_point(0, 0)), 2, 2));

    gdilatation broken(s_point(0, 0), SCReal(SCReal::kIndeterminate));
    // An indeterminate ratio still counts as having a value, so has_value alone doesn't tell
    // whether the transformation can be used; is_valid does.
    EXPECT_TRUE(broken.has_value());
    EXPECT_FALSE(broken.is_valid());
}

TEST_F(Transformations, ReflectionAxisFromTwoPoints)
{
    auto* mirror = Add(new greflection(s_line(0, 1, 0)));
    gpoint* a = HeldPoint(0, 0);
    gpoint* b = HeldPoint(2, 0);
    construct_reflection_p_p swap(a, b, mirror);
    swap.construct();
    // The axis lies halfway between the points with its normal running from a to b, which gives x
    // - 1 = 0.
    EXPECT_TRUE(NearPoint(mirror->axis().n, 1, 0));
    EXPECT_TRUE(NearValue(mirror->axis().c, -1));
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(mirror->numeric_transform(), s_point(0, 0)), 2, 0));
    // Coincident points keep an axis parallel to the previous one, through A.
    construct_reflection_p_p same(a, b, mirror);
    // Both points are moved after the construction object was made, and it works from their
    // positions at the time of construct. Equal points give no direction for a normal, so the old
    // normal (1, 0) is kept and the axis x = 1 shifts to x = 0.
    a->set_point(s_point(0, 5));
    b->set_point(s_point(0, 5));
    same.construct();
    EXPECT_TRUE(SameLine(mirror->axis(), 1, 0, 0));
}

// Places a mirror from a source and its image with the edges attached in both orders. The result
// must depend on which edge is marked as the source, not on which comes first in the mirror's edge
// list. With the roles exchanged, the normal would be (-1, 0) instead of (1, 0).
TEST_F(Transformations, ReflectionPlacedFromItsPairSourceFirst)
{
    std::vector<bool> sourceLeads;
    for (bool imageFirst : {false, true}) {
        SCOPED_TRACE(imageFirst);
        constraint_engine local;
        auto* mirror = new greflection(s_line(0, 1, 0));
        auto* p = new gpoint(s_point(0, 0));
        auto* q = new gpoint(s_point(4, 0));
        for (gobject* o : {static_cast<gobject*>(mirror), static_cast<gobject*>(p), static_cast<gobject*>(q)})
            ASSERT_TRUE(local.add_gobject(o));
        // The third argument marks the role of the edge: true for the source, false for the image.
        // The references keep both edges usable here whatever order they are attached in.
        gobject_ptr toSource(new gimage(mirror, p, true, 2));
        gobject_ptr toImage(new gimage(mirror, q, false, 2));
        local.init_gobject(imageFirst ? toImage.Get() : toSource.Get());
        local.init_gobject(imageFirst ? toSource.Get() : toImage.Get());
        // The edges were created by hand, so they have to be made partners explicitly; link_images
        // does this for the edges it creates.
        gimage::pair(static_cast<gimage&>(*toSource), static_cast<gimage&>(*toImage));
        sourceLeads.push_back(mirror->first_edge() == toSource.Get());
        mirror->recount();
        std::unique_ptr<construction> c;
        ASSERT_TRUE(mirror->make_construction(c, true));
        ASSERT_EQ(typeid(*c), typeid(construct_reflection_p_p));
        // The axis normal points from the source to the image.
        c->construct();
        EXPECT_TRUE(NearPoint(mirror->axis().n, 1, 0));
        EXPECT_TRUE(NearValue(mirror->axis().c, -2));
    }
    // Both edge orders were tried.
    ASSERT_EQ(sourceLeads.size(), 2u);
    // If the same edge led both times, the loop would have tested one order twice and shown
    // nothing about the other.
    EXPECT_NE(sourceLeads[0], sourceLeads[1]);
}

TEST_F(Transformations, ImageLinks)
{
    auto* rotation = Add(new grotation(s_point(0, 0), SCReal(SCReal::kHalfPi)));
    gpoint* p = HeldPoint(1, 0);
    gpoint* image = LoosePoint(7, 7);
    ASSERT_TRUE(engine.link_images(*rotation, *p, *image, 2));
    // The link consists of two edges, one at each end, and each can reach the other edge and the
    // object behind it.
    auto* toImage = dynamic_cast<gimage*>(image->edge_to(rotation));
    auto* toSource = dynamic_cast<gimage*>(p->edge_to(rotation));
    ASSERT_NE(toImage, nullptr);
    ASSERT_NE(toSource, nullptr);
    EXPECT_EQ(toImage->partner(), toSource);
    EXPECT_EQ(toSource->partner_object(), image);
    EXPECT_EQ(RuleOf(*image), Name<construct_transformation_image>());

    // Planned: the image follows its source; the source stays free.
    EXPECT_EQ(engine.update(), 0);
    EXPECT_TRUE(NearPoint(image->as_point(), 0, 1));
    p->set_point(s_point(2, 0));
    // Moving the source doesn't carry the image along by itself in this test; the next update
    // does, turning (2, 0) into (0, 2).
    EXPECT_EQ(engine.update(), 0);
    EXPECT_TRUE(NearPoint(image->as_point(), 0, 2));

    // Detaching one edge leaves its partner without one.
    toImage->detach();
    EXPECT_EQ(toSource->partner(), nullptr);
    EXPECT_EQ(toImage->partner(), nullptr);
    EXPECT_EQ(toSource->first_edge(), nullptr);
}

TEST_F(Transformations, UnpairedLinksStayOnTheirEndpoints)
{
    auto* shift = Add(new gtranslation(s_vector(1, 0)));
    gpoint* p = HeldPoint(0, 0);
    gpoint* q = LoosePoint(1, 0);
    ASSERT_TRUE(engine.link_images(*shift, *p, *q, 2));
    auto* toImage = dynamic_cast<gimage*>(q->edge_to(shift));
    auto* toSource = dynamic_cast<gimage*>(p->edge_to(shift));
    ASSERT_NE(toImage, nullptr);
    ASSERT_NE(toSource, nullptr);
    // Unpairing from either end clears the partner on both, but unlike detach it leaves each edge
    // attached to its object and the transformation.
    toSource->unpair();
    EXPECT_EQ(toSource->partner(), nullptr);
    EXPECT_EQ(toImage->partner(), nullptr);
    EXPECT_EQ(toSource->first_edge(), nullptr);
    EXPECT_EQ(toImage->first_edge(), nullptr);
    EXPECT_EQ(q->edge_to(shift), toImage);
    EXPECT_EQ(p->edge_to(shift), toSource);
    // A second unpair finds nothing to undo.
    toImage->unpair();
    EXPECT_EQ(q->edge_to(shift), toImage);
}

TEST_F(Transformations, ImageOfALineKeepsItsOrientation)
{
    auto* shift = Add(new gtranslation(s_vector(0, 1)));
    auto* line = Add(new gline(s_line(0, 1, 0)));
    auto* image = Add(new gline(s_line(0, -1, 5)));
    construct_transformation_image c(shift, line, image, false);
    c.refresh();
    // The source y = 0 shifts to y = 1 with normal (0, 1), while the image currently points along
    // (0, -1). The sign -1 flips the result to -y + 1 = 0, so the image keeps its direction.
    EXPECT_EQ(c.sign(), -1);
    c.construct();
    EXPECT_TRUE(NearPoint(image->as_line().n, 0, -1));
    EXPECT_TRUE(NearValue(image->as_line().c, 1));
    // The source placed from the image through the inverse.
    construct_transformation_image back(shift, image, line, true);
    image->set_geometry(s_line(0, 1, -3));
    // The image has been turned and moved to y = 3, so the construction is refreshed before it
    // runs. Undoing the shift by 1 puts the source at y = 2.
    back.refresh();
    back.construct();
    EXPECT_TRUE(SameLine(line->as_line(), 0, 1, -2));
}

TEST_F(Transformations, CentralConicLinksWeighNothing)
{
    auto* shift = Add(new gtranslation(s_vector(1, 0)));
    auto* conic = Add(new test_central_conic());
    auto* image = Add(new test_central_conic());
    ASSERT_TRUE(engine.link_images(*shift, *conic, *image, 2));
    // Both links weigh 0 although 2 was passed to link_images.
    EXPECT_EQ(conic->edge_to(shift)->weight(), 0);
    EXPECT_EQ(image->edge_to(shift)->weight(), 0);
}

TEST_F(Transformations, LinksRefuseNullsAndNonTransformations)
{
    gpoint* p = HeldPoint(1, 0);
    gpoint* q = HeldPoint(2, 0);
    auto* shift = Add(new gtranslation(s_vector(1, 0)));
    // The count is compared after the refused calls to show that none of them left an object
    // behind; p's empty edge list shows the same for edges.
    const int before = engine.objects().GetCount();
    EXPECT_FALSE(engine.link_images(*p, *q, *p, 2));
    EXPECT_FALSE(engine.link_images(nullptr, p, q, 2));
    EXPECT_FALSE(engine.link_images(shift, nullptr, q, 2));
    EXPECT_EQ(engine.add_image(*q, *p, nullptr), nullptr);
    EXPECT_EQ(engine.add_image(nullptr, p, nullptr), nullptr);
    EXPECT_EQ(engine.add_image(shift, nullptr, nullptr), nullptr);
    EXPECT_EQ(engine.objects().GetCount(), before);
    EXPECT_EQ(p->first_edge(), nullptr);
    gobject* image = engine.add_image(shift, p, nullptr);
    ASSERT_NE(image, nullptr);
    // The new image is already in place, (1, 0) shifted by (1, 0), without an update.
    EXPECT_TRUE(NearPoint(image->as_point(), 2, 0));
}

TEST_F(Transformations, RemovalFollowsDefinitionsAndLinks)
{
    gpoint* centre = HeldPoint(0, 0);
    auto* rotation = Add(new grotation(s_point(0, 0), SCReal(1)));
    Define(rotation, centre);
    gpoint* p = HeldPoint(1, 0);
    gobject* image = engine.add_image(*rotation, *p, nullptr);
    ASSERT_NE(image, nullptr);
    // Fetched before the removal, so that the edge itself can be checked once the rotation is
    // gone. The source point p doesn't depend on the rotation and stays live.
    edge* link = p->edge_to(rotation);
    EXPECT_EQ(rotation->defining_object(), centre);
    engine.mark_for_removal(centre);
    EXPECT_FALSE(rotation->is_live());
    EXPECT_FALSE(link->is_live());
    EXPECT_TRUE(p->is_live());
}

TEST_F(Transformations, PointAtTheCentreFollowsIt)
{
    gpoint* centre = HeldPoint(1, 1);
    auto* rotation = Add(new grotation(s_point(0, 0), SCReal(1)));
    gpoint* follower = LoosePoint(9, 9);
    Define(rotation, centre);
    // The two definitions are made alike, and it is the holding flags that decide the direction:
    // the held centre moves the rotation, and the rotation then places the loose follower.
    Define(rotation, follower);
    EXPECT_EQ(engine.update(), 0);
    EXPECT_TRUE(NearPoint(rotation->centre(), 1, 1));
    EXPECT_TRUE(NearPoint(follower->as_point(), 1, 1));
    centre->set_point(s_point(3, -2));
    EXPECT_EQ(engine.update(), 0);
    EXPECT_TRUE(NearPoint(follower->as_point(), 3, -2));
}

TEST_F(Transformations, AverageParameterFromImages)
{
    auto* rotation = Add(new grotation(s_point(0, 0), SCReal(0.5)));
    // With no images linked, the rotation's own parameter is the answer.
    EXPECT_TRUE(NearValue(rotation->average_parameter_from_images(), 0.5));
    gpoint* a = HeldPoint(1, 0);
    gpoint* a2 = HeldPoint(0, 1);
    gpoint* b = HeldPoint(0, 2);
    gpoint* b2 = HeldPoint(-2, 0.2);
    ASSERT_TRUE(engine.link_images(*rotation, *a, *a2, 2));
    ASSERT_TRUE(engine.link_images(*rotation, *b, *b2, 2));
    // Each pair's angle at the centre; the mean of the two.
    const double expected = (SCReal::kHalfPi + (std::atan2(0.2, -2.0) - SCReal::kHalfPi)) / 2;
    // The first pair turns by pi / 2 and the second by about 1.471, so the mean is about 1.521.
    // The point b2 is slightly farther from the centre than b, which doesn't matter because only
    // the angles are compared.
    EXPECT_TRUE(NearValue(rotation->average_parameter_from_images(), expected));
}
