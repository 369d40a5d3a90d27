/*
 * Checks a curve given by two formulas in one parameter over a finite range: its points and
 * tangents, the range rules, its formulas and its image under a translation. Most tests build the
 * curve on a local formulas object and evaluate it without adding it to an engine. The image test
 * uses a full engine, because the mapped curve is created there and linked to its source by image
 * edges. Numeric queries are compared within tolerances, while formulas are compared by
 * simplifying their difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/GeometryEngine.h"
#include "engine/graph/gimage.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "expr/calculus/ImplicitizeRValue.h"
#include "expr/core/RValue.h"

#include "geom/GeomTestSupport.h"

namespace {

// The formulas object keeps the address of context, so context is declared first. Tests create
// this before their curves so that it outlives them.
struct Formulas
{
    SymbolicConstructionContext context;
    SymConstructionFormulas formulas{&context};
};

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Holds when the difference simplifies to zero as an expression, which is stronger than agreeing
// at the variables' present values. A simplified copy is used, so the operands stay as they were.
bool ExactlyEqual(const SymScalar& a, const SymScalar& b)
{
    const SymScalar d = a - b;
    return d.GetNode()->SimplifiedCopy().IsZero();
}

// Counts the edges at this object that are image links of the given weight; other edges are passed
// over.
int ImageEdges(const gobject& object, int weight)
{
    int n = 0;
    for (const edge* e = object.first_edge(); e != nullptr; e = object.next_edge(*e))
        if (e->type_code() == gobject::kCodeImage && e->weight() == weight)
            ++n;
    return n;
}

} // namespace

TEST(SymGParametricCurve, PointNearestPointAndTangentStep)
{
    Formulas f;
    const SymScalar t = Var(L"t", 0.0);
    const gobject_ptr handle(new SymGParametricCurve(&f.formulas, t, t * t, t, SCReal(-2), SCReal(2)));
    const auto& curve = static_cast<const SymGParametricCurve&>(*handle);
    EXPECT_EQ(curve.type_code(), 25);
    EXPECT_TRUE(NearPoint(curve.point_at(SCReal(1)), 1, 1));

    SCReal found(0);
    const s_point q = curve.nearest_point(s_point(SCReal(0), SCReal(2)), found);
    // The squared distance t^2 + (t^2 - 2)^2 is least at t^2 = 1.5. Both signs of t are equally
    // near, so the sign is dropped.
    EXPECT_NEAR(std::fabs(found.x), std::sqrt(1.5), 0.002);
    EXPECT_TRUE(NearPoint(q, found.x, found.x * found.x));
    // The queries leave the parameter variable alone.
    EXPECT_EQ(t.GetNode()->NumericValue().x, 0.0);

    // The chord step is 0.001 of the range: 1 on [0, 1000], so the chord from
    // the vertex of the parabola rises at 45 degrees.
    const gobject_ptr wide(new SymGParametricCurve(&f.formulas, t, t * t, t, SCReal(0), SCReal(1000)));
    const s_line chord = static_cast<const SymGParametricCurve&>(*wide).tangent_at(s_point(), SCReal(0));
    EXPECT_NEAR(std::fabs(chord.n.x.x), std::fabs(chord.n.y.x), 1e-9);
    // A zero normal would also pass the equality above, so its size is checked too.
    EXPECT_GT(std::fabs(chord.n.x.x), 0.1);
}

TEST(SymGParametricCurve, RangeMustBeFiniteAndIncreasing)
{
    Formulas f;
    const SymScalar t = Var(L"t", 0.0);
    // In turn: an empty range, a reversed one, an infinite end and an undefined start.
    const SCReal bad[][2] = {{SCReal(1), SCReal(1)},
                             {SCReal(2), SCReal(1)},
                             {SCReal(0), PlusInfinity()},
                             {Indeterminate(), SCReal(1)}};
    for (const auto& range : bad)
        EXPECT_THROW(SymGParametricCurve(&f.formulas, t, t, t, range[0], range[1]), std::invalid_argument);
    const gobject_ptr handle(new SymGParametricCurve(&f.formulas, t, t, t, SCReal(0), SCReal(1)));
    auto& curve = static_cast<SymGParametricCurve&>(*handle);
    EXPECT_THROW(curve.set_range(SCReal(3), SCReal(-3)), std::invalid_argument);
    // The refused range must leave the old one in place.
    EXPECT_EQ(curve.tmax().x, 1.0);
}

TEST(SymGParametricCurve, FormulasFrozenOrAsStoredAndImplicitForm)
{
    Formulas f;
    const SymScalar t = Var(L"t", 0.0);
    const SymScalar a = Var(L"a", 2.0);
    const SymScalar b = Var(L"b", 3.0);
    const SymScalar x = a * t;
    const SymScalar y = t + b;
    const gobject_ptr handle(new SymGParametricCurve(&f.formulas, x, y, t, SCReal(-1), SCReal(1)));
    const auto& curve = static_cast<const SymGParametricCurve&>(*handle);

    SymScalar fx;
    SymScalar fy;
    // True asks for the formulas as stored, with a and b still variables. False replaces them by
    // their present values 2 and 3, while the parameter t stays free.
    ASSERT_TRUE(curve.coordinate_formulas(fx, fy, true));
    EXPECT_TRUE(fx.Contains(a));
    EXPECT_TRUE(fy.Contains(b));
    EXPECT_TRUE(ExactlyEqual(fx, x));
    EXPECT_TRUE(ExactlyEqual(fy, y));

    ASSERT_TRUE(curve.coordinate_formulas(fx, fy, false));
    EXPECT_FALSE(fx.Contains(a));
    EXPECT_FALSE(fy.Contains(b));
    EXPECT_TRUE(ExactlyEqual(fx, SymScalar(2) * t));
    EXPECT_TRUE(ExactlyEqual(fy, t + SymScalar(3)));
    // The kept formulas still hold the variables.
    EXPECT_TRUE(curve.x_formula().Contains(a));

    SymScalar implicit;
    ASSERT_TRUE(curve.implicit_equation(implicit, false));
    ASSERT_EQ(implicit.GetNode()->Kind(), ImplicitizeRValue().Kind());
    // rfind with position 0 tests for a prefix: the implicit form is kept as an unevaluated
    // implicitize call.
    EXPECT_EQ(implicit.GetText(6).rfind(L"implicitize(", 0), 0u);
    EXPECT_FALSE(implicit.Contains(a));
    EXPECT_FALSE(implicit.Contains(b));
    ASSERT_TRUE(curve.implicit_equation(implicit, true));
    EXPECT_TRUE(implicit.Contains(a));
}

TEST(SymGParametricCurve, ExactPointAndTangent)
{
    Formulas f;
    const SymScalar t = Var(L"t", 0.0);
    const gobject_ptr handle(new SymGParametricCurve(&f.formulas, t, t * t, t, SCReal(-2), SCReal(2)));
    const auto& curve = static_cast<const SymGParametricCurve&>(*handle);
    const SymVector p = curve.point_at_parameter(SymScalar(3));
    EXPECT_TRUE(ExactlyEqual(p.GetY(), SymScalar(9)));
    // At t = 1 the tangent of y = x^2 has slope 2: normal parallel to (2, -1).
    const SymLine tangent = curve.tangent_at_point(SymPoint(SymScalar(1), SymScalar(1)));
    // A line's coefficients can carry any common factor, so the test checks a + 2b = 0, as for (2,
    // -1), within one percent of their size.
    const double a = tangent.GetA().GetValue().x;
    const double b = tangent.GetB().GetValue().x;
    EXPECT_NEAR(a + 2 * b, 0.0, 0.01 * (std::fabs(a) + std::fabs(b)));
    EXPECT_EQ(curve.owner_kind(), 25);
}

TEST(SymGParametricCurve, ImageUnderATranslationKeepsParameterAndRange)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    const gobject_ptr b = engine.AddPoint(SymScalar(1), SymScalar(0));
    // The vector runs from (0, 0) to (1, 0), so the translation adds 1 to x.
    const gobject_ptr shift = engine.AddTranslation(engine.AddVector(a, b, false));
    ASSERT_TRUE(shift);

    const SymScalar t = Var(L"t", 0.0);
    const gobject_ptr source(
        new SymGParametricCurve(engine.GetFormulas(), t * t, t, t, SCReal(-3), SCReal(4)));
    ASSERT_TRUE(engine.add_gobject(source.Get()));
    gobject* image = source->image_under(engine, *shift, nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->type_code(), 25);
    const auto& mapped = static_cast<const SymGParametricCurve&>(*image);
    // The image shares the source's parameter variable instead of getting a new one.
    EXPECT_EQ(mapped.parameter().GetNode(), t.GetNode());
    EXPECT_EQ(mapped.tmin().x, -3.0);
    EXPECT_EQ(mapped.tmax().x, 4.0);
    // At t = 2 the source is at (t^2, t) = (4, 2), which the shift takes to (5, 2).
    EXPECT_TRUE(NearPoint(mapped.point_at(SCReal(2)), 5, 2, 1e-9));
    // The link is visible from both ends, once at the source and once at the image.
    EXPECT_EQ(ImageEdges(*source, 2), 1);
    EXPECT_EQ(ImageEdges(*image, 2), 1);
    // Asked again, the same image.
    EXPECT_EQ(source->image_under(engine, *shift, nullptr), image);
}
