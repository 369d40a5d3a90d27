/*
 * Builds figures in a GeometryEngine, resolves them and offers their objects to the engine's
 * applet model, then checks what the model keeps, in which order and under which names. Adding a
 * segment, polygon or traced curve also brings in the points it needs, so list positions and the
 * JGOB names depend on the order of the Add calls. Refused objects are seen through the log, which
 * LogLines redirects for its lifetime. The last tests build a traced curve and a plain AppletModel
 * directly, without the engine.
 */
#include "applet/AppletModel.h"
#include "applet/AppletLog.h"
#include "applet/SymScalarJavaGeometry.h"
#include "engine/GeometryEngine.h"
#include "engine/SCGObject.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Collects the model's log lines while it lives.
class LogLines
{
public:
    LogLines()
    {
        // The sink captures this, so it must not outlive the object; the destructor puts the
        // former sink back for that reason.
        previous_ = SetAppletLogSink([this](const std::wstring& line) { lines.push_back(line); });
    }
    ~LogLines() { SetAppletLogSink(previous_); }
    std::vector<std::wstring> lines;

private:
    AppletLogSink previous_;
};

// The names of the program variables the object defines, in order.
std::wstring DefinedNames(const JavaGeometryObject& object)
{
    // CollectDefinitions fills the list in definition order and the names are joined with commas,
    // so one string comparison checks names, count and order together.
    SymScalarList list;
    object.CollectDefinitions(list);
    std::wstring names;
    SymScalarListIterator it(list);
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar())
        names += (names.empty() ? L"" : L",") + s->GetNode()->GetText(15);
    return names;
}

// Member order matters here: the engine must exist before it creates the model, and since members
// are destroyed in reverse order the model goes first.
struct Figure
{
    GeometryEngine engine;
    std::unique_ptr<GeometryAppletModel> model{engine.CreateAppletModel()};
};

} // namespace

TEST(GeometryAppletModel, PointsAreSharedAndComeBeforeWhatUsesThem)
{
    Figure f;
    SCGObject a = f.engine.AddPoint(SCReal(0), SCReal(0));
    SCGObject b = f.engine.AddPoint(SCReal(4), SCReal(0));
    SCGObject c = f.engine.AddPoint(SCReal(4), SCReal(3));
    SCGObject d = f.engine.AddPoint(SCReal(0), SCReal(3));
    SCGObject ab = f.engine.AddSegment(a, b, true);
    gob_list corners;
    for (gobject* p : {a.Get(), b.Get(), c.Get(), d.Get()})
        corners.append(p);
    bool ok = false;
    SCGObject quad = f.engine.AddPolygon(corners, &ok);
    ASSERT_TRUE(ok);
    f.engine.ResolveConstraints();

    // A labelled first; the later label is ignored.
    JavaGeometryPoint* pointA = f.model->AddPoint(a.Get(), L"A");
    ASSERT_NE(pointA, nullptr);
    // A repeated point gives back the same pointer, which is how later objects come to share it.
    EXPECT_EQ(f.model->AddPoint(a.Get(), L"other"), pointA);
    EXPECT_TRUE(pointA->HasLabel());
    EXPECT_EQ(pointA->GetLabel(), L"A");
    ASSERT_NE(f.model->AddSegment(ab.Get()), nullptr);
    ASSERT_NE(f.model->AddPolygon(quad.Get()), nullptr);

    const JavaGeometryObjectList& objects = f.model->GetObjects();
    ASSERT_EQ(objects.GetCount(), 6u); // A, B, AB, C, D, ABCD
    auto index = [&](const JavaGeometryObject* o) {
        for (std::size_t i = 0; i < objects.GetCount(); ++i)
            if (objects.Get(i) == o)
                return i;
        // An object that is not in the list gets the count, 6, so the check below that each vertex
        // comes before position 5 also fails for a missing vertex.
        return objects.GetCount();
    };
    const auto* segment = dynamic_cast<const JavaGeometrySegment*>(objects.Get(2));
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->GetFirst(), pointA);
    const auto* polygon = dynamic_cast<const JavaGeometryPolygon*>(objects.Get(5));
    ASSERT_NE(polygon, nullptr);
    ASSERT_EQ(polygon->GetCount(), 4);
    EXPECT_EQ(polygon->GetVertex(0), pointA);
    // Pointer equality shows that the polygon took over the point B the segment had added, instead
    // of making a second one.
    EXPECT_EQ(polygon->GetVertex(1), segment->GetSecond());
    for (int i = 0; i < 4; ++i)
        EXPECT_LT(index(polygon->GetVertex(i)), 5u);
    // B came with the segment and has no label; names count every object.
    EXPECT_FALSE(segment->GetSecond()->HasLabel());
    EXPECT_EQ(objects.Get(0)->GetName(), L"JGOB0");
    EXPECT_EQ(objects.Get(5)->GetName(), L"JGOB5");
    EXPECT_EQ(DefinedNames(*pointA), L"JGOB0X,JGOB0Y");

    // The definitions are the outputs the recalculation needs, in object order.
    SymScalarList outputs;
    f.model->CollectDefinitions(outputs);
    // Four points give two coordinates each, 4 * 2 = 8; the segment and the polygon define no
    // variables of their own.
    EXPECT_EQ(outputs.GetCount(), 8);
}

TEST(GeometryAppletModel, CirclesAndLinesDefineTheirVariablesInOrder)
{
    Figure f;
    SCGObject centre = f.engine.AddPoint(SCReal(1), SCReal(2));
    // The distance from (1, 2) is sqrt(3 * 3 + 4 * 4) = 5, which is the radius expected at the
    // end.
    SCGObject through = f.engine.AddPoint(SCReal(4), SCReal(6));
    SCGObject circle = f.engine.AddCircle(centre, through, true);
    SCGObject line = f.engine.AddLine(SymScalar(1), SymScalar(-2), SymScalar(3), true);
    f.engine.ResolveConstraints();

    JavaGeometryObject* c = f.model->AddCircle(circle.Get());
    ASSERT_NE(c, nullptr);
    // Variable names are the object's name plus a suffix and are formed when asked for, so a new
    // name set after the object was added still shows in them.
    c->SetName(L"c");
    EXPECT_EQ(DefinedNames(*c), L"cX,cY,cR");
    JavaGeometryObject* g = f.model->AddInfiniteLine(line.Get());
    ASSERT_NE(g, nullptr);
    g->SetName(L"g");
    EXPECT_EQ(DefinedNames(*g), L"gA,gB,gC");

    // The circle's values are the engine's: radius 5 about (1, 2).
    SymScalarList values;
    c->CollectDefinitions(values);
    SymScalarListIterator it(values);
    const double expected[] = {1, 2, 5};
    int i = 0;
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar(), ++i)
        EXPECT_NEAR(s->GetNode()->NumericValue().x, expected[i], 1e-9);
}

TEST(GeometryAppletModel, TracedCurvePlotsFortyNineStepsOfItsRange)
{
    Figure f;
    const SymScalar t(L"t", 1.0);
    SCGObject p = f.engine.AddPoint(SCReal(1), SCReal(1));
    // Ties the point to (t, t * t), so the traced curve is a parabola and its function below
    // returns {t,(t*t)}.
    f.engine.AddCoordinates(p, t, t * t);
    SCGObject locus = f.engine.AddLocus(p, t, SCReal(-1), SCReal(3));
    ASSERT_TRUE(locus);
    f.engine.ResolveConstraints();

    JavaGeometryObject* curve = f.model->AddLocus(locus.Get());
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(f.model->GetObjects().GetCount(), 2u); // its point, then the curve
    EXPECT_EQ(curve->GetName(), L"JGOB1");
    std::wstring plot;
    f.model->WriteMathematicaPlots(plot);
    // The range from -1 to 3 is cut into 50 steps of 4 / 50 = 0.08, and the plot ends after 49 of
    // them: -1 + 49 * 0.08 = 2.92.
    EXPECT_EQ(plot, L",ParametricPlot[JGOB1F[JGOB1T],{JGOB1T,-1,2.92}]\r\n");
    std::wstring variables;
    curve->DeclareModuleVariables(variables);
    EXPECT_EQ(variables, L",JGOB1T,JGOB1F\r\n");
    std::wstring function;
    curve->WriteModuleFunctions(function);
    EXPECT_EQ(function, L"JGOB1F[t_] := \r\n    Module[ {\r\n},    {t,(t*t)}\r\n    ]\r\n;");
}

TEST(GeometryAppletModel, ObjectsWithoutExactValuesAreSkippedAndLogged)
{
    // Declared before the figure, so the sink is in place for the whole life of the engine and the
    // model.
    LogLines log;
    Figure f;
    SCGObject a = f.engine.AddPoint(SCReal(0), SCReal(0));
    SCGObject b = f.engine.AddPoint(SCReal(4), SCReal(0));
    SCGObject ab = f.engine.AddSegment(a, b, true);
    SCGObject line = f.engine.AddLine(SymScalar(1), SymScalar(1), SymScalar(0), true);
    f.engine.ResolveConstraints();

    // A line has no point, a point no line, a line no circle; a point is no
    // segment, polygon or traced curve; null is nothing.
    EXPECT_EQ(f.model->AddPoint(line.Get(), L"L"), nullptr);
    EXPECT_EQ(f.model->AddInfiniteLine(a.Get()), nullptr);
    EXPECT_EQ(f.model->AddCircle(line.Get()), nullptr);
    EXPECT_EQ(f.model->AddSegment(a.Get()), nullptr);
    EXPECT_EQ(f.model->AddPolygon(a.Get()), nullptr);
    EXPECT_EQ(f.model->AddLocus(a.Get()), nullptr);
    EXPECT_EQ(f.model->AddPoint(nullptr, L""), nullptr);
    EXPECT_EQ(f.model->GetObjects().GetCount(), 0u);
    // One line for each of the seven refused calls, the null pointer included.
    EXPECT_EQ(log.lines.size(), 7u);

    // The model goes on as if they had not been offered.
    ASSERT_NE(f.model->AddSegment(ab.Get()), nullptr);
    // Refused objects use up no number: the segment's first end point is still JGOB0, and the two
    // end points with the segment make three objects.
    EXPECT_EQ(f.model->GetObjects().Get(0)->GetName(), L"JGOB0");
    EXPECT_EQ(f.model->GetObjects().GetCount(), 3u);
}

TEST(SymScalarJavaGeometryLocus, RangeThatIsNotFiniteWritesItsFunctionButNoPlot)
{
    // The parameter and the point are shared by all cases below; the traced point is (t, 2t).
    const SymScalar t(L"t", 0.0);
    SymScalarJavaGeometryPoint point(t, SymScalar(2) * t);
    point.SetName(L"P");
    struct Case
    {
        SCReal start;
        SCReal step;
    };
    // The three cases are an infinite start, an indeterminate step, and a finite start whose step
    // overflows, since 1e308 * 10 is beyond the range of a double.
    for (const Case& c :
         {Case{SCReal(SCReal::kMinusInfinity), SCReal(1)}, Case{SCReal(0), SCReal(SCReal::kIndeterminate)},
          Case{SCReal(0), SCReal(1e308) * SCReal(10)}}) {
        LogLines log;
        SymScalarJavaGeometryLocus locus(&point, L"t", c.start, c.step, 50, t);
        locus.SetName(L"L");
        std::wstring plot;
        locus.WriteMathematicaPlot(plot);
        EXPECT_EQ(plot, L"");
        // Counted before the function is written, so the one line belongs to the refused plot.
        EXPECT_EQ(log.lines.size(), 1u);
        std::wstring function;
        locus.WriteModuleFunctions(function);
        // The first 12 characters are the function's head including its line break; the head and
        // the closing semicolon show that the function is written in spite of the bad range.
        EXPECT_EQ(function.substr(0, 12), L"LF[t_] := \r\n");
        EXPECT_EQ(function.back(), L';');
    }
    // Start 0, end 1: the plot stops one step short of the end.
    SymScalarJavaGeometryLocus unit(&point, L"t", SCReal(0), SCReal(1) / SCReal(50), 50, t);
    // The step is 1 / 50 = 0.02, so the last plotted value is 49 * 0.02 = 0.98.
    unit.SetName(L"U");
    std::wstring plot;
    unit.WriteMathematicaPlot(plot);
    EXPECT_EQ(plot, L",ParametricPlot[UF[UT],{UT,0,0.98}]\r\n");
}

TEST(AppletModel, OnlyTheBaseModelKeepsItsRegion)
{
    const s_region region(SCReal(-1), SCReal(-2), SCReal(3), SCReal(4));
    AppletModel plain;
    plain.SetRegion(region);
    EXPECT_TRUE(plain.IsRegionSet());
    EXPECT_EQ(plain.GetRegion().GetMaxCorner().y.x, 4);

    Figure f;
    f.model->SetRegion(region);
    // The engine's model takes the call but stores nothing: the flag stays false and the corner
    // keeps its initial 0 instead of becoming 4.
    EXPECT_FALSE(f.model->IsRegionSet());
    EXPECT_EQ(f.model->GetRegion().GetMaxCorner().y.x, 0);

    // The output controls' values, in order.
    plain.GetOutputs().Append(std::make_unique<UIElement>(SymScalar(L"d", 1.0)));
    plain.GetOutputs().Append(std::make_unique<UIElement>(SymScalar(L"e", 2.0)));
    SymScalarList outputs;
    plain.CollectOutputScalars(outputs);
    EXPECT_EQ(outputs.GetText(15), L"{d,e}");
}
