/*
 * Checks symbolic translations, rotations, reflections and dilatations: the maps they build, the
 * values they report and the construction chosen to place them. Each transform keeps an exact map
 * made of expressions next to a numeric one, and the tests send the same points through both or
 * compare with worked results. The rule tests add transforms to an engine, attach definition or
 * image edges, recount and look at the type of construction offered. A last test covers the map
 * that finds objects by name.
 */
#include "engine/symbolic/SymGTransform.h"
#include "engine/construct/construction_rule.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gimage.h"
#include "engine/graph/gpoint.h"
#include "engine/symbolic/SymConstructReflection.h"
#include "engine/symbolic/SymConstructTransformationImage.h"
#include "engine/symbolic/SymConstructTranslationV.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymGPoint.h"
#include "engine/symbolic/SymGSegment.h"
#include "engine/symbolic/SymNullPointConstruction.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "engine/symbolic/gobjectLookupMap.h"

#include "geom/GeomTestSupport.h"

#include <typeinfo>

namespace {

class SymTransforms : public ::testing::Test
{
protected:
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }
    SymGPoint* Point(double x, double y)
    {
        return Add(new SymGPoint(&formulas, SymPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)))));
    }
    void Define(gobject* t, gobject* object) { engine.init_gobject(new gtransform_definition(t, object)); }
    // Recounts from the edges present, so attach edges before calling. The counter stays as
    // recounted, and a later make_construction can rely on it. The text null marks a rule that
    // accepts without making a construction, as opposed to none for a refusal.
    std::string RuleOf(gobject& object)
    {
        object.recount();
        std::unique_ptr<construction> made;
        if (!object.make_construction(made, true))
            return "none";
        return made ? typeid(*made).name() : "null";
    }
    template <class T> static std::string Name() { return typeid(T).name(); }

    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
    constraint_engine engine;
};

} // namespace

TEST_F(SymTransforms, RotationChoosesItsFactoryFromTheCentreExpression)
{
    const SymScalar angle(L"a", SCReal(SCReal::kHalfPi));
    const SymScalar u(L"u", SCReal(0));
    struct Case
    {
        SymPoint centre;
        bool aboutOrigin;
    };
    const Case cases[] = {
        {SymPoint(SymScalar(0), SymScalar(0)), true},
        {SymPoint(SymScalar(0), SymScalar(1)), false},
        {SymPoint(u, SymScalar(0)), false}, // u is 0 now, but not as an expression
    };
    // The choice rests on whether the centre is zero as an expression, because a variable that is
    // 0 now can move later.
    for (const Case& k : cases) {
        SymGRotation rotation(&formulas, k.centre, angle);
        const SymTransform map = rotation.GetSymTransform();
        // Entries (0, 2) and (1, 2) are the shift part of the map. They vanish identically for a
        // centre at the origin, but with centre (u, 0) they still contain u.
        EXPECT_EQ(map.Forward(0, 2).IsZero() && map.Forward(1, 2).IsZero(), k.aboutOrigin);
        // Both maps agree with the numeric one.
        const s_point p =
            SymTransform::ApplyToPoint(map, SymPoint(SymScalar(2), SymScalar(3))).ToNumericPoint();
        const s_point q = transform::ApplyToPoint(rotation.numeric_transform(), s_point(2, 3));
        EXPECT_TRUE(NearPoint(p, q.x.x, q.y.x));
    }
}

TEST_F(SymTransforms, ExactMapsAndQueries)
{
    const SymScalar a(L"a", SCReal(1));
    const SymScalar b(L"b", SCReal(2));
    SymGTranslation shift(&formulas, SymVector(a, b, false));
    const SymTransform t = shift.GetSymTransform();
    const SymPoint moved = SymTransform::ApplyToPoint(t, SymPoint(SymScalar(5), SymScalar(7)));
    // The variables a and b are 1 and 2 now, so (5, 7) goes to (6, 9).
    EXPECT_TRUE(NearPoint(moved.ToNumericPoint(), 6, 9));
    // A vector is a difference of points, so the shift leaves it unchanged.
    const SymVector kept = SymTransform::ApplyToVector(t, SymVector(SymScalar(5), SymScalar(7), false));
    EXPECT_TRUE(NearPoint(kept.ToNumeric(), 5, 7));
    EXPECT_TRUE(NearPoint(shift.TranslationVector().ToNumeric(), 1, 2));

    SymGReflection mirror(&formulas, SymLine(SymScalar(2), SymScalar(0), SymScalar(-2))); // x = 1
    // The equation 2x - 2 = 0 has normal length 2; the numeric axis is scaled to a unit normal.
    EXPECT_TRUE(NearValue(mirror.axis().n.x, 1));
    EXPECT_TRUE(
        NearPoint(SymTransform::ApplyToPoint(mirror.GetSymTransform(), SymPoint(SymScalar(0), SymScalar(4)))
                      .ToNumericPoint(),
                  2, 4));

    SymGDilatation scale(&formulas, SymPoint(SymScalar(1), SymScalar(0)), SymScalar(3));
    // The point lies 1 to the right of the centre (1, 0), so factor 3 takes it to 1 + 3 = 4.
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(scale.numeric_transform(), s_point(2, 0)), 4, 0));
    scale.set_value(SymScalar(5));
    // After set_value the exact map is rebuilt before the numeric map is read. With factor 5 the
    // point goes to 1 + 5 = 6.
    scale.UpdateExactMap();
    EXPECT_TRUE(NearPoint(transform::ApplyToPoint(scale.numeric_transform(), s_point(2, 0)), 6, 0));
    // Setting a plain number updates the numeric parameter and the exact value together.
    scale.set_number(SCReal(2));
    EXPECT_TRUE(NearValue(scale.parameter(), 2));
    EXPECT_TRUE(NearValue(scale.value_ref().GetValue(), 2));
    // No image pair: a dilatation estimate near 0 keeps the exact factor.
    EXPECT_TRUE(NearValue(scale.current_measure_value(), 2));

    SymGRotation turn(&formulas, SymPoint(SymScalar(0), SymScalar(0)), SymScalar(1));
    gpoint plain(s_point(0, 0));
    struct Case
    {
        const gobject* object;
        const SymGTransform* expected;
        bool translation, reflection, dilatation;
    };
    // A rotation answers no to all three kind queries. A plain point and a null pointer are
    // allowed as input and yield null.
    const Case cases[] = {
        {&shift, &shift, true, false, false},   {&mirror, &mirror, false, true, false},
        {&turn, &turn, false, false, false},    {&scale, &scale, false, false, true},
        {&plain, nullptr, false, false, false}, {nullptr, nullptr, false, false, false},
    };
    for (const Case& k : cases) {
        SymGTransform* found = SymbolicTransformOf(k.object);
        EXPECT_EQ(found, k.expected);
        // Both lookups must give the same answer for every row, nulls included.
        EXPECT_EQ(gobject_as_SymGTransform(k.object), found);
        if (found != nullptr) {
            EXPECT_EQ(found->IsTranslation(), k.translation);
            EXPECT_EQ(found->IsReflection(), k.reflection);
            EXPECT_EQ(found->IsDilatation(), k.dilatation);
        }
    }
}

TEST_F(SymTransforms, TranslationRuleNeedsItsThreeDefinitionEdges)
{
    SymGPoint* p = Point(0, 0);
    SymGPoint* q = Point(1, 2);
    auto* v = Add(new SymGVector(&formulas, p, q));
    auto* shift = Add(new SymGTranslation(&formulas, SymVector(SymScalar(1), SymScalar(2), false)));
    // With no definition edges the rule still accepts and offers a construction of the null kind.
    EXPECT_EQ(RuleOf(*shift), Name<SymNullTranslationConstruction>());
    // One definition edge: not placed by the symbolic rule.
    auto* one = new gtransform_definition(shift, v);
    // The weight is set before the edge enters the engine. One edge of weight 1 is too little for
    // the rule.
    one->set_weight(1);
    engine.init_gobject(one);
    EXPECT_EQ(RuleOf(*shift), "none");
    for (gobject* end : {static_cast<gobject*>(p), static_cast<gobject*>(q)}) {
        auto* e = new gtransform_definition(shift, end);
        e->set_weight(1);
        engine.init_gobject(e);
    }
    shift->recount();
    // The vector and its two end points add 1 each.
    EXPECT_EQ(shift->counter(), 3);
    EXPECT_EQ(RuleOf(*shift), Name<SymConstructTranslationV>());
}

TEST_F(SymTransforms, ReflectionAndCentralRules)
{
    auto* mirror = Add(new SymGReflection(&formulas, SymLine(SymScalar(1), SymScalar(0), SymScalar(0))));
    SymGPoint* source = Point(0, 0);
    SymGPoint* image = Point(4, 0);
    // The pair (0, 0) and (4, 0) fixes the mirror, which starts out as x = 0.
    ASSERT_TRUE(engine.link_images(*mirror, *source, *image, 2));
    EXPECT_EQ(RuleOf(*mirror), Name<SymConstructReflectionPP>());
    std::unique_ptr<construction> c;
    // Relies on the counter left by RuleOf just above.
    ASSERT_TRUE(mirror->make_construction(c, true));
    c->construct();
    // The perpendicular bisector of the pair is x = 2, that is x - 2 = 0.
    EXPECT_TRUE(SameLine(mirror->axis(), 1, 0, -2));
    // The image point itself, when not held, is placed through its link.
    image->set_placement(gobject::kHeld | gobject::kMayHold, false);
    EXPECT_EQ(RuleOf(*image), Name<SymConstructTransformationImage>());

    auto* rotation = Add(new SymGRotation(&formulas, SymPoint(SymScalar(0), SymScalar(0)), SymScalar(1)));
    EXPECT_EQ(RuleOf(*rotation), Name<null_construction>());
    // One definition point turns the null rule into the one that works from a point.
    Define(rotation, Point(1, 1));
    EXPECT_EQ(RuleOf(*rotation), Name<SymConstructCentralTransformP>());
}

TEST(gobjectLookupMap, TheFirstObjectKeepsItsName)
{
    gobject_ptr first(new gpoint(s_point(0, 0)));
    gobject_ptr second(new gpoint(s_point(1, 0)));
    first->set_name(SCName(L"A"));
    second->set_name(SCName(L"A"));
    gobjectLookupMap map;
    EXPECT_TRUE(map.Insert(first));
    // A name already taken is refused and not replaced, and a null pointer is refused as well, so
    // the size stays 1.
    EXPECT_FALSE(map.Insert(second));
    EXPECT_FALSE(map.Insert(gobject_ptr()));
    EXPECT_EQ(map.Size(), 1u);
    EXPECT_EQ(map.Find(L"A").Get(), first.Get());
    // Erasing needs both the name and the object stored under it, so the refused second object
    // cannot remove the first.
    EXPECT_FALSE(map.Erase(L"A", second.Get()));
    EXPECT_TRUE(map.Erase(L"A", first.Get()));
    // Looking up an absent name gives an empty pointer.
    EXPECT_EQ(map.Find(L"A").Get(), nullptr);
}
