/*
 * Builds curves through the engine and checks their values, parameters, ranges and links to other
 * objects. It covers loci, circle envelopes, function graphs, parametric and polar curves, and
 * arcs. Where a test reads a computed position or length, it adds the objects first, then resolves
 * the constraints, and only then reads the numbers. Each test owns its engine, so nothing carries
 * over from one to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymDraggableCurve.h"
#include "engine/symbolic/SymGAbstractLocus.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "expr/core/RValue.h"

#include "geom/GeomTestSupport.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Reads the number held by the node itself, so a value the engine writes into a shared variable
// shows up through the test's own handle.
double ValueOf(const SymScalar& v)
{
    return v.GetNode()->NumericValue().x;
}

// Counts only image edges of weight 2, walking the edges from the given object's side. The locus
// test expects one such edge at the source and one at its image.
int ImageEdges(const gobject& object)
{
    int n = 0;
    for (const edge* e = object.first_edge(); e != nullptr; e = object.next_edge(*e))
        if (e->type_code() == gobject::kCodeImage && e->weight() == 2)
            ++n;
    return n;
}

// Keeps a handle to each reported image, in the order reported, and ignores the other two
// arguments.
class image_list : public image_collector
{
public:
    void collect(const gobject_ptr& image, const gobject_ptr&, int) override { images.push_back(image); }
    std::vector<gobject_ptr> images;
};

// The point (T, T^2) as coordinates in the variable T, and its locus.
struct TracedParabola
{
    // Declared first so that it is destroyed last, after the handles below have let go of their
    // objects.
    GeometryEngine engine;
    SymScalar T = Var(L"T", 0.3);
    gobject_ptr point;
    gobject_ptr locus;

    TracedParabola()
    {
        // The point starts at the origin; the coordinates then tie it to T, and the locus sweeps T
        // from -1 to 1.
        point = engine.AddPoint(SymScalar(0), SymScalar(0));
        engine.AddCoordinates(point, T, T * T);
        locus = engine.AddLocus(point, T, SCReal(-1), SCReal(1));
    }
};

} // namespace

TEST(GeometryEngineCurves, LocusFollowsTheTracedPoint)
{
    TracedParabola figure;
    ASSERT_TRUE(figure.locus);
    EXPECT_EQ(figure.locus->type_code(), 22);
    EXPECT_EQ(figure.engine.ResolveConstraints(), 0);
    EXPECT_TRUE(figure.locus->has_value());
    // The locus is evaluated at the given parameter, not at T's current 0.3: T = 0.5 gives (0.5,
    // 0.5^2) = (0.5, 0.25).
    EXPECT_TRUE(NearPoint(figure.locus->point_at(SCReal(0.5)), 0.5, 0.25));
    SymScalar x;
    SymScalar y;
    ASSERT_TRUE(figure.engine.ParametricEquations(figure.locus, x, y, true));
    EXPECT_TRUE(y.Contains(figure.T));

    // The tangent at the traced point is taken at the locus parameter itself.
    const auto& locus = static_cast<const SymGLocus&>(*figure.locus);
    const SymLine atPoint = locus.tangent_at_object(*figure.point);
    const SymLine atT = locus.tangent_at_parameter(figure.T);
    // The direction at (T, T^2) is (1, 2T), so the normal is proportional to (2T, -1). T may
    // therefore appear in just one of the two coefficients, depending on scaling.
    EXPECT_TRUE(atPoint.GetA().Contains(figure.T) || atPoint.GetB().Contains(figure.T));
    // Texts are compared because the two tangents need not share expression nodes.
    EXPECT_EQ(atPoint.GetA().GetText(8), atT.GetA().GetText(8));
    EXPECT_EQ(atPoint.GetConstant().GetText(8), atT.GetConstant().GetText(8));

    // Removing the traced point takes the locus with it. The handle still keeps the locus object
    // around, so its state can be asked for.
    figure.engine.RemoveObject(figure.point, nullptr, true);
    EXPECT_FALSE(figure.locus->is_live());
}

TEST(GeometryEngineCurves, LocusImageIsTheLocusOfTheImagePoint)
{
    TracedParabola figure;
    GeometryEngine& engine = figure.engine;
    const gobject_ptr mirror = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(0), false); // y = 0
    const gobject_ptr reflection = engine.AddReflection(mirror);
    ASSERT_TRUE(reflection);
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    engine.Select(figure.locus);
    image_list got;
    engine.ApplyTransformToSelection(reflection, &got);
    const SymGLocus* image = nullptr;
    // The collector may hold images other than the locus, so the type code is checked before the
    // cast.
    for (const gobject_ptr& g : got.images)
        if (g->type_code() == SymGLocus::kTypeCode)
            image = static_cast<const SymGLocus*>(g.Get());
    ASSERT_NE(image, nullptr);
    const auto& source = static_cast<const SymGLocus&>(*figure.locus);
    // Comparing nodes rather than texts shows that both loci run on the very same variable, not on
    // two that merely share a name.
    EXPECT_EQ(image->driving_parameter().GetNode(), source.driving_parameter().GetNode());
    EXPECT_EQ(image->tmin().x, -1.0);
    EXPECT_EQ(image->tmax().x, 1.0);
    EXPECT_NE(image->traced().Get(), figure.point.Get());
    EXPECT_EQ(ImageEdges(*figure.locus), 1);
    EXPECT_EQ(ImageEdges(*image), 1);

    // The image locus has a value exactly when its traced image point has an
    // exact value in the run; never formulas of another object.
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    const bool exact = image->traced()->has_state(gobject::kExactDone);
    EXPECT_EQ(image->has_value(), exact);
    if (exact) {
        // Reflection in y = 0 negates y, so (0.5, 0.25) becomes (0.5, -0.25).
        EXPECT_TRUE(NearPoint(image->point_at(SCReal(0.5)), 0.5, -0.25, 1e-9));
    }
}

TEST(GeometryEngineCurves, RefusedCurvesAddNothing)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    const gobject_ptr b = engine.AddPoint(SymScalar(1), SymScalar(0));
    const gobject_ptr line = engine.AddSegment(a, b, false);
    const gobject_ptr circle = engine.AddCircle(a, b, false);
    // Baseline for the refusals below: none of them may leave even a helper object behind.
    const int before = engine.objects().count_all();
    const SymScalar T = Var(L"T", 0.0);
    const SymScalar t = Var(L"t", 0.0);
    // Refused in turn: a segment where a circle is needed, a branch argument of -1, an empty range
    // (2 to 2), a reversed range (1 to 0), an infinite end, and a missing object.
    EXPECT_FALSE(engine.AddCircleEnvelope(line, T, 0));
    EXPECT_FALSE(engine.AddCircleEnvelope(circle, T, -1));
    EXPECT_FALSE(engine.AddLocus(a, T, SCReal(2), SCReal(2)));
    EXPECT_FALSE(engine.AddParametricCurve(t, t, t, SCReal(1), SCReal(0)));
    EXPECT_FALSE(engine.AddPolarFunction(t, t, SCReal(0), PlusInfinity()));
    EXPECT_FALSE(engine.AddEnvelope(gobject_ptr(), T));
    EXPECT_EQ(engine.objects().count_all(), before);

    const gobject_ptr lower = engine.AddCircleEnvelope(circle, T, 1);
    ASSERT_TRUE(lower);
    // The branch argument is not stored as given: 1 becomes branch -1, and 0 becomes branch 1.
    EXPECT_EQ(static_cast<const SymGCircleEnvelope&>(*lower).branch(), -1);
    EXPECT_EQ(static_cast<const SymGCircleEnvelope&>(*engine.AddCircleEnvelope(circle, T, 0)).branch(), 1);
}

TEST(GeometryEngineCurves, NewCurveVariablesStartAtOne)
{
    GeometryEngine engine;
    const SymScalar x = Var(L"x", 0.0);
    const SymScalar a = Var(L"a", 0.0);
    const SymScalar b = Var(L"b", 3.0);
    const gobject_ptr graph = engine.AddFunction(a * x * x + b, x);
    ASSERT_TRUE(graph);
    // Only a, which held 0, is raised to 1. The 3 in b is kept, and x is the graph's own variable,
    // so it stays at 0 and is left out of the two draggable parameters.
    EXPECT_EQ(ValueOf(a), 1.0);
    EXPECT_EQ(ValueOf(b), 3.0);
    EXPECT_EQ(ValueOf(x), 0.0);
    EXPECT_EQ(engine.GetDraggableParameterCount(graph), 2);

    const SymScalar theta = Var(L"theta", 0.0);
    const SymScalar c = Var(L"c", 3.0);
    ASSERT_TRUE(engine.AddPolarFunction(c * theta, theta, SCReal(0), SCReal(6)));
    // Unlike b in the function graph above, c loses its 3 here: the polar curve sets it to 1.
    EXPECT_EQ(ValueOf(c), 1.0);
}

TEST(GeometryEngineCurves, FunctionEquationDefinesTheGraph)
{
    GeometryEngine engine;
    const SymScalar x = Var(L"x", 0.0);
    const SymScalar a = Var(L"a", 2.0);
    const gobject_ptr graph = engine.AddFunction(a * x * x, x);
    bool ok = false;
    const gobject_ptr equation = engine.AddFunctionEquation(graph, a * x * x, x, &ok);
    ASSERT_TRUE(equation);
    EXPECT_TRUE(ok);
    const auto& function = static_cast<const SymGFunction&>(*graph);
    // The graph ends up with a variable written X, although both calls passed x.
    EXPECT_EQ(function.variable().GetText(6), L"X");
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_TRUE(graph->has_value());
    // With a = 2, the graph at 3 gives 2 * 3^2 = 18.
    EXPECT_NEAR(graph->point_at(SCReal(3)).y.x, 18.0, 1e-9);
}

TEST(GeometryEngineCurves, CurveRangeReachesImagesBothWays)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    const gobject_ptr b = engine.AddPoint(SymScalar(1), SymScalar(0));
    const gobject_ptr shift = engine.AddTranslation(engine.AddVector(a, b, false));
    const SymScalar t = Var(L"t", 0.0);
    const gobject_ptr curve = engine.AddParametricCurve(t, t * t, t, SCReal(0), SCReal(1));
    // Builds a chain: the second curve is the image of the first image, two steps from the source.
    gobject* first = curve->image_under(engine, *shift, nullptr);
    gobject* second = first->image_under(engine, *shift, nullptr);
    ASSERT_NE(second, nullptr);

    static_cast<SymGParametricCurve&>(*curve).set_range(SCReal(-2), SCReal(5));
    image_list reached;
    engine.PropagateCurveRange(curve.Get(), &reached, nullptr);
    // Both images are reached, the second only by way of the first, and the source itself is not
    // reported.
    EXPECT_EQ(reached.images.size(), 2u);
    // The translation moves the curve's points but not its parameter, so the image takes over the
    // range unchanged.
    EXPECT_EQ(static_cast<const SymGParametricCurve&>(*second).tmax().x, 5.0);

    // From the last image back to the source.
    static_cast<SymGParametricCurve&>(*second).set_range(SCReal(1), SCReal(2));
    // Starting at the far end, the new range has to travel back through the middle image to reach
    // the source. No collector is needed for this.
    engine.PropagateCurveRange(second, nullptr, nullptr);
    EXPECT_EQ(static_cast<const SymGParametricCurve&>(*curve).tmin().x, 1.0);
}

TEST(GeometryEngineCurves, ArcIsATwoNodeChainOnItsCircle)
{
    GeometryEngine engine;
    const gobject_ptr centre = engine.AddPoint(SymScalar(0), SymScalar(0));
    const gobject_ptr start = engine.AddPoint(SymScalar(2), SymScalar(0));
    const gobject_ptr circle = engine.AddCircle(centre, start, false);
    const int before = engine.objects().count_all();
    // Starts as true so that the false below proves the refused call wrote to it.
    bool ok = true;
    EXPECT_FALSE(engine.AddArc(gobject_ptr(), &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(engine.objects().count_all(), before);

    const gobject_ptr arc = engine.AddArc(circle, &ok);
    ASSERT_TRUE(arc);
    EXPECT_TRUE(ok);
    // A reference cast throws on a mismatch, so a wrong object type fails the test here.
    const auto& chain = dynamic_cast<const SymGCurveApproximation&>(*arc);
    EXPECT_EQ(chain.curve(), circle.Get());
    EXPECT_EQ(chain.node_count(), 2);
    EXPECT_FALSE(chain.is_closed());
    EXPECT_TRUE(chain.joins_any_nodes());
    EXPECT_GE(engine.IndexOfObject(arc), 0);
    EXPECT_TRUE(circle->has_edge_of_type_to(arc.Get(), gobject::kCodeDependency));

    // With its ends tied to a quarter of the circle it measures that quarter.
    const gobject_ptr end = engine.AddPoint(SymScalar(0), SymScalar(2));
    // The last argument picks the node to tie: 0 is the arc's start and 1 its end.
    ASSERT_TRUE(engine.AddCurveApproximationPoint(start, arc, 0));
    ASSERT_TRUE(engine.AddCurveApproximationPoint(end, arc, 1));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    SCReal length;
    ASSERT_TRUE(engine.MeasureArcLengthValue(arc, length));
    // The radius is 2 and the arc runs from (2, 0) to (0, 2), so its length is 2 * pi / 2 = pi;
    // the other way round would give 3 * pi.
    EXPECT_NEAR(length.x, M_PI, 1e-9);
}
