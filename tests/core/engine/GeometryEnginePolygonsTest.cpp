// Polygons, congruences and curve tangents added through the engine, and
// their measurements.
#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/graph/gcongruence.h"
#include "engine/symbolic/SymConstructCurveTangent.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "engine/symbolic/SymGCurveTangent.h"
#include "engine/symbolic/SymGCurvilinearPolygon.h"
#include "support/SymValueTestSupport.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// The cast is unchecked, so the handle must be non-empty and hold a polygon. The returned
// reference is good only while that polygon lives.
const gob_list& SidesOf(const gobject_ptr& polygon)
{
    return static_cast<const gcurvilinear_polygon&>(*polygon).sides();
}

// An object the engine does not hold has a negative index, so a polygon that was made but refused
// can be told from one that was added.
bool InGraph(GeometryEngine& engine, const gobject_ptr& object)
{
    return engine.IndexOfObject(object) >= 0;
}

} // namespace

TEST(GeometryEnginePolygons, AddPolygonNeedsThreeSides)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr b = engine.AddPoint(Real(4), Real(0));
    const gobject_ptr c = engine.AddPoint(Real(0), Real(3));
    const gobject_ptr ab = engine.AddSegment(a, b, false);

    gob_list two;
    two.append(a.Get());
    two.append(b.Get());
    // Starts as true so that the false expected below must have been written by the call.
    bool ok = true;
    const gobject_ptr line = engine.AddPolygon(two, &ok);
    // Failure is told by the flag and not by an empty handle: with two corners an object still
    // comes back, but it is not in the graph.
    ASSERT_TRUE(line);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(InGraph(engine, line));

    // A segment after the first entry is skipped.
    gob_list corners;
    for (const gobject_ptr& o : {a, ab, b, c})
        corners.append(o.Get());
    const gobject_ptr triangle = engine.AddPolygon(corners, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(InGraph(engine, triangle));
    // Four entries went in, three of them points, so three sides are left.
    EXPECT_EQ(SidesOf(triangle).count_all(), 3);
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    // The legs are 4 and 3 and the hypotenuse is 5, so the area is 4 * 3 / 2 = 6 and the perimeter
    // 4 + 3 + 5 = 12.
    EXPECT_NEAR(engine.NumericArea(triangle).x, 6, 1e-9);
    EXPECT_NEAR(engine.NumericPerimeter(triangle).x, 12, 1e-9);
}

TEST(GeometryEnginePolygons, AreaIsPositiveAndExactInTheVariables)
{
    GeometryEngine engine;
    const SymScalar w = Var(L"w", 3);
    gob_list corners;
    // Clockwise: (0, 0), (0, 2), (w, 2), (w, 0).
    for (const gobject_ptr& p : {engine.AddPoint(Real(0), Real(0)), engine.AddPoint(Real(0), Real(2)),
                                 engine.AddPoint(w, Real(2)), engine.AddPoint(w, Real(0))})
        corners.append(p.Get());
    bool ok = false;
    const gobject_ptr rectangle = engine.AddPolygon(corners, &ok);
    ASSERT_TRUE(ok);
    const SymScalar area = engine.MeasureArea(rectangle);
    // In this order the signed area would be -3 * 2 = -6; the measurement has to drop the sign.
    EXPECT_DOUBLE_EQ(Fresh(area), 6.0);
    // The variable must survive in the result. A plain number 6 would pass the check above but
    // could not follow a later change of w.
    EXPECT_TRUE(area.Contains(w));
    const SymScalar perimeter = engine.MeasurePerimeter(rectangle);
    // Twice the sum of the sides: 2 * (3 + 2) = 10.
    EXPECT_DOUBLE_EQ(Fresh(perimeter), 10.0);
    EXPECT_TRUE(perimeter.Contains(w));
}

TEST(GeometryEnginePolygons, PolygonFromTheSelection)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr b = engine.AddPoint(Real(2), Real(0));
    const gobject_ptr c = engine.AddPoint(Real(0), Real(2));
    // The three segments close the loop a, b, c, a. The polygon has to be worked out from segments
    // here, where the other tests hand over corner points.
    for (const gobject_ptr& s :
         {engine.AddSegment(a, b, false), engine.AddSegment(b, c, false), engine.AddSegment(c, a, false)})
        engine.Select(s);
    EXPECT_TRUE(engine.CanMakePolygonFromSelection());
    bool ok = false;
    const gobject_ptr triangle = engine.AddPolygonFromSelection(&ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(SidesOf(triangle).count_all(), 3);
    EXPECT_NEAR(engine.NumericArea(triangle).x, 2, 1e-9);

    // A visible circle in the selection makes no polygon and adds nothing.
    const gobject_ptr circle = engine.AddCircle(a, b, false);
    circle->set_display(gobject::kVisible);
    engine.Select(circle);
    // Counted after the circle is in, so the comparison at the end covers the refused call alone.
    const int count = engine.objects().count_all();
    EXPECT_FALSE(engine.CanMakePolygonFromSelection());
    const gobject_ptr none = engine.AddPolygonFromSelection(&ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(InGraph(engine, none));
    EXPECT_EQ(engine.objects().count_all(), count);
}

TEST(GeometryEnginePolygons, PolygonImageIsMadeSideBySide)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr b = engine.AddPoint(Real(2), Real(1));
    // The vector runs from (0, 0) to (2, 1), so every point moves by (2, 1).
    const gobject_ptr shift = engine.AddTranslation(engine.AddVector(a, b, false));
    gob_list corners;
    for (const gobject_ptr& p : {engine.AddPoint(Real(0), Real(0)), engine.AddPoint(Real(1), Real(0)),
                                 engine.AddPoint(Real(0), Real(1))})
        corners.append(p.Get());
    bool ok = false;
    const gobject_ptr triangle = engine.AddPolygon(corners, &ok);
    ASSERT_TRUE(ok);
    engine.Select(triangle);
    // Receives each image together with its source. Only images with type code 9 are kept, because
    // the parts of the polygon may be reported too; the test casts the one that is left to a
    // polygon. Holding handles keeps the pair alive after the call.
    struct Collector : image_collector
    {
        void collect(const gobject_ptr& image, const gobject_ptr& source, int) override
        {
            if (image->type_code() == 9)
                pairs.emplace_back(image, source);
        }
        std::vector<std::pair<gobject_ptr, gobject_ptr>> pairs;
    } got;
    engine.ApplyTransformToSelection(shift, &got);
    // Must stop the test on failure, since the first pair is read next.
    ASSERT_EQ(got.pairs.size(), 1u);
    const gobject_ptr image = got.pairs[0].first;
    EXPECT_EQ(got.pairs[0].second, triangle);
    EXPECT_TRUE(InGraph(engine, image));
    ASSERT_EQ(SidesOf(image).count_all(), 3);
    gob_list vertices;
    static_cast<const gcurvilinear_polygon&>(*image).visit_vertices(vertices);
    gob_list_iterator it(vertices);
    const s_point first = it.first_all()->as_point();
    // The first corner was (0, 0), so its image is the shift itself, (2, 1). A translation keeps
    // the area, here 1 * 1 / 2.
    EXPECT_NEAR(first.x.x, 2, 1e-9);
    EXPECT_NEAR(first.y.x, 1, 1e-9);
    EXPECT_NEAR(engine.NumericArea(image).x, 0.5, 1e-9);
}

TEST(GeometryEnginePolygons, CongruenceOnThreeOrFourPoints)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr b = engine.AddPoint(Real(3), Real(0));
    const gobject_ptr c = engine.AddPoint(Real(0), Real(2));
    const gobject_ptr d = engine.AddPoint(Real(5), Real(5));
    const gobject_ptr ab = engine.AddSegment(a, b, false);
    const gobject_ptr ac = engine.AddSegment(a, c, false);
    const gobject_ptr cd = engine.AddSegment(c, d, false);

    // The two segments have A in common, so the relation spans the three points A, B, C. The pair
    // ab and cd below has four different ends and gets another type code.
    const gobject_ptr shared = engine.AddCongruence(ab, ac);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->type_code(), 43);
    EXPECT_EQ(static_cast<const gcongruence3&>(*shared).shared_endpoint(), a.Get());
    const gobject_ptr apart = engine.AddCongruence(ab, cd);
    ASSERT_TRUE(apart);
    EXPECT_EQ(apart->type_code(), 44);

    // Refused operands give an empty handle: a segment paired with itself, a point in place of a
    // segment, and an empty handle.
    EXPECT_FALSE(engine.AddCongruence(ab, ab));
    EXPECT_FALSE(engine.AddCongruence(ab, a));
    EXPECT_FALSE(engine.AddCongruence(gobject_ptr(), ab));

    // Removing a segment takes the congruences on it along.
    engine.RemoveObject(ab, nullptr, false);
    // The local handles keep both relations in memory after the removal, so they can still be
    // asked whether they are live.
    EXPECT_FALSE(shared->is_live());
    EXPECT_FALSE(apart->is_live());
}

TEST(GeometryEnginePolygons, CurveLengthOfAnArc)
{
    GeometryEngine engine;
    const gobject_ptr centre = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr circle = engine.AddCircle(centre, engine.AddPoint(Real(2), Real(0)), false);
    auto* arc = new SymGCurveApproximation(engine.GetFormulas(), circle.Get(), SymScalar(1), false, true);
    // Takes hold of the arc before it is offered to the engine, so its lifetime does not depend on
    // whether the engine accepts it.
    const gobject_ptr handle(arc);
    ASSERT_TRUE(engine.add_gobject(arc));
    arc->SetStartAndStep(SymScalar(0), SymScalar(0));
    arc->SetEnd(Pi() / SymScalar(2));
    // A quarter turn on a circle of radius 2 has length 2 * pi / 2 = pi.
    EXPECT_NEAR(engine.NumericCurveLength(handle).x, M_PI, 1e-9);

    // Other approximations, and other objects, measure 0.
    const gobject_ptr chords(
        new SymGCurveApproximation(engine.GetFormulas(), circle.Get(), SymScalar(4), true, false));
    // These chords lie on the same circle but have the last two flags the other way round from the
    // arc, and they were never added to the engine.
    EXPECT_TRUE(engine.MeasureCurveLength(chords).IsZero());
    EXPECT_TRUE(engine.MeasureCurveLength(circle).IsZero());
}

TEST(GeometryEnginePolygons, CurveTangentMakesTheExactTangentConstruction)
{
    GeometryEngine engine;
    const gobject_ptr centre = engine.AddPoint(Real(0), Real(0));
    const gobject_ptr on = engine.AddPoint(Real(1), Real(0));
    const gobject_ptr circle = engine.AddCircle(centre, on, false);
    // As coefficients of x + 0y - 1 = 0 these give the line x = 1, which touches the unit circle
    // at (1, 0).
    const gobject_ptr line = engine.AddLine(Real(1), Real(0), Real(-1), false);
    // The third operand has to be a line; a point in its place gives an empty handle.
    EXPECT_FALSE(engine.AddCurveTangent(circle, on, centre));

    const gobject_ptr tangent = engine.AddCurveTangent(circle, on, line);
    ASSERT_TRUE(tangent);
    EXPECT_EQ(tangent->type_code(), 72);
    EXPECT_TRUE(InGraph(engine, tangent));
    auto& relation = static_cast<grelation&>(*tangent);
    relation.recount();
    // State and counter are changed together by hand because no resolution runs in this test. With
    // that dependency counted as done, the relation can be asked directly for its construction.
    relation.dependency(2)->set_state(gobject::kProcessed);
    relation.add_to_counter(-relation.dependency(2)->weight());
    std::unique_ptr<construction> made;
    ASSERT_TRUE(relation.make_construction(made, true));
    // Comparing typeid demands exactly this class; a class derived from it would fail, where a
    // dynamic_cast would let it pass.
    EXPECT_EQ(typeid(*made), typeid(SymConstructCurveTangent));
}
