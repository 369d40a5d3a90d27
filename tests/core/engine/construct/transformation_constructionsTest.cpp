/*
 * Checks constructions that mirror objects and those that set a rotation, reflection or
 * translation from the objects defining it. Transformations are checked by applying them to the
 * origin, whose image gives away the parameters. The later tests cover a value taken from a
 * definition edge and the difference between invalidating just the target and invalidating the
 * construction with it. Figures come from a TestFigure, which creates the objects and keeps them.
 */
#include "ConstructTestSupport.h"

#include "engine/construct/construct_central_transform_p.h"
#include "engine/construct/construct_ob_definition.h"
#include "engine/construct/construct_reflection.h"
#include "engine/construct/construct_translation_v.h"
#include "engine/graph/gsegment.h"
#include "engine/graph/gtransform.h"
#include "engine/graph/gvector.h"

TEST(TransformationConstructions, MirrorImagesOfPointsAndLines)
{
    TestFigure f;
    gline* mirror = f.Line(1, 0, -1); // x = 1
    gpoint* source = f.Point(3, 2);
    gpoint* target = f.Point(0, 0);
    construct_reflection point(source, mirror, target);
    point.refresh();
    point.construct();
    // Mirroring in x = 1 maps x = 3 to 2 * 1 - 3 = -1 and leaves y alone.
    EXPECT_TRUE(point.is_valid());
    EXPECT_TRUE(NearPoint(target->as_point(), -1, 2));

    // A line keeps the orientation its target shows: y = x mirrored in x = 1
    // is y = 2 - x, stored with the target's normal direction.
    gline* line = f.Line(-1, 1, 0);
    gline* image = f.Line(-1, -1, 2);
    construct_reflection mirrored(line, mirror, image);
    mirrored.refresh();
    // The computed image has the normal (1, 1), while the target shows (-1, -1). Their dot product
    // is -2, hence the sign -1.
    EXPECT_EQ(mirrored.sign(), -1);
    mirrored.construct();
    EXPECT_TRUE(SameLine(image->as_line(), 1, 1, -2));
    // SameLine accepts either orientation, so the sign of the normal needs its own check.
    EXPECT_LT(image->as_line().n.x.x, 0);

    // A circle source stores nothing but counts as built.
    gbasic_circle* circle = f.BasicCircle(5, 5, 1);
    gpoint* untouched = f.Point(7, 7);
    construct_reflection none(circle, mirror, untouched);
    none.construct();
    EXPECT_TRUE(none.is_valid());
    EXPECT_TRUE(NearPoint(untouched->as_point(), 7, 7));
}

TEST(TransformationConstructions, TransformationsFromTheirDefiningObjects)
{
    TestFigure f;
    auto* rotation = f.Keep(new grotation(s_point(0, 0), SCReal(SCReal::kPi)));
    gpoint* centre = f.Point(1, 1);
    construct_central_transform_p fromCentre(centre, rotation);
    EXPECT_TRUE(fromCentre.inputs_ready());
    fromCentre.construct();
    // A half turn about (1, 1) takes the origin to (2, 2); about the old centre (0, 0) it would
    // stay where it was.
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(rotation->numeric_transform(), s_point(0, 0)), 2, 2));

    gpoint* follower = f.Point(9, 9);
    // This goes the other way, from transformation to point, and depends on the centre (1, 1)
    // stored by the construction above.
    construct_p_central_transform atCentre(rotation, follower);
    atCentre.construct();
    EXPECT_TRUE(NearPoint(follower->as_point(), 1, 1));

    auto* mirror = f.Keep(new greflection(s_line(1, 0, 0)));
    construct_reflection_l fromLine(f.Line(0, 1, -3), mirror);
    fromLine.construct();
    // The origin mirrored in y = 3 lands on (0, 6); the initial mirror x = 0 would have left it in
    // place.
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(mirror->numeric_transform(), s_point(0, 0)), 0, 6));

    auto* shift = f.Keep(new gtranslation(s_vector(0, 0)));
    auto* v = f.Keep(new gvector(f.Point(1, 1), f.Point(4, 5)));
    construct_translation_v fromVector(v, shift);
    fromVector.construct();
    // The vector runs from (1, 1) to (4, 5), so the shift is (3, 4).
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(shift->numeric_transform(), s_point(0, 0)), 3, 4));
}

namespace {

// A definition edge that carries the point (4, 5).
class test_definition : public edge, public defining_record
{
public:
    explicit test_definition(gobject* target) : edge(target, nullptr) {}
    numeric_point_state record() const override
    {
        numeric_point_state r;
        r.set_point(s_point(4, 5));
        return r;
    }
};

} // namespace

TEST(TransformationConstructions, DefinitionRecordReplacesTheValue)
{
    TestFigure f;
    gpoint* p = f.Point(1, 1);
    construct_ob_definition held(f.Keep(new test_definition(p)), p);
    held.construct();
    EXPECT_TRUE(held.is_valid());
    EXPECT_TRUE(NearPoint(p->as_point(), 4, 5));
    // The value held before the run is kept as the previous one.
    EXPECT_TRUE(NearPoint(p->previous().point(), 1, 1));
    // An edge without a record invalidates with the target.
    construct_ob_definition none(f.Incidence(p, f.Point(0, 0)), p);
    none.construct();
    EXPECT_FALSE(none.is_valid());
    EXPECT_FALSE(p->is_valid());
}

TEST(TransformationConstructions, TargetOnlyInvalidationKeepsTheRunsValidity)
{
    TestFigure f;
    auto* shift = f.Keep(new gtranslation(s_vector(1, 0)));
    gpoint* centreless = f.Point(0, 0);
    // Clearing the value flag alone is enough to make the inputs not ready.
    centreless->set_display(gobject::kHasValue, false);
    construct_translation_v c(centreless, shift);
    EXPECT_FALSE(c.inputs_ready());
    c.invalidate();
    // This construction clears the marks of its target but stays valid itself, unlike the point
    // pair below, where both become invalid.
    EXPECT_TRUE(c.is_valid());
    EXPECT_FALSE(shift->is_valid());
    EXPECT_FALSE(shift->has_value());

    // The point kind with the image rule invalidates with its target.
    gpoint* a = f.Point(0, 0);
    gpoint* b = f.Point(1, 0);
    auto* mirror = f.Keep(new greflection(s_line(1, 0, 0)));
    construct_reflection_p_p pair(a, b, mirror);
    pair.invalidate();
    EXPECT_FALSE(pair.is_valid());
    EXPECT_FALSE(mirror->is_valid());
}
