/*
 * Checks which quantities reported by the engine the handler keeps as variables, and when it draws
 * them. A quantity that a measure item of the figure already shows is dropped; others are filed
 * under keys such as distance, radius and angle, with entries for the objects behind them under
 * parents. A plain list of items serves as the figure, and a painter that writes letters shows
 * what is drawn and in which order. Tests call Clear between stages, since kept items pile up in
 * the handler.
 */
#include "doc/items/vnSystemVariable.h"

#include "QuantityFixture.h"
#include "doc/eval/vnResultSettings.h"

namespace {

// The document's items, visited in the order given.
class ListFigure : public vnSystemVariableHandler::Figure
{
public:
    void Accept(vnItemVisitor& visitor) override
    {
        for (const vnItemPtr& item : items)
            item->Accept(visitor, item);
    }
    std::vector<vnItemPtr> items;
};

// Appends one letter per call, so both the number and the order of the calls can be compared as a
// single string.
class RecordingPainter : public vnSystemVariableHandler::Painter
{
public:
    void DrawCoordinate(const vnCoordinate&) override { calls += L"c"; }
    void DrawDistance(const vnDistance&) override { calls += L"d"; }
    void DrawCircleRadius(const vnCircleRadius&) override { calls += L"r"; }
    void DrawPointProportional(const vnPointProportional&) override { calls += L"p"; }
    void DrawDirection(const vnDirection&) override { calls += L"a"; }
    void DrawLineSegment(const vnLineSegment&) override { calls += L"l"; }
    std::wstring calls;
};

} // namespace

class SystemVariables : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        // The handler is given a pointer to the figure, so a test can change the figure's items
        // later without setting it again.
        handler.SetFigure(&figure);
    }
    static SymScalar Var(const wchar_t* name) { return SymScalar(std::wstring(name), SCReal(1)); }
    std::shared_ptr<vnPoint> PointItem(const SCGObject& object) { return std::make_shared<vnPoint>(object); }
    size_t Count(const wchar_t* key) const { return handler.GetItems(key).size(); }

    SCGObject a = Point(0, 0), b = Point(3, 4), c = Point(-2, 1);
    ListFigure figure;
    vnSystemVariableHandler handler;
};

TEST_F(SystemVariables, MeasuredDistancesAndRadiiYieldNothing)
{
    // A distance measured from b to a, and the radius of the circle about a
    // through b.
    const auto pa = PointItem(a), pb = PointItem(b);
    figure.items = {pa, pb, Measure<vnDistanceMeasure>(vnItemRef(pb), vnItemRef(pa), 0, nullptr)};
    handler.OnDistance(a, b, Var(L"d"));
    // The measure runs from b to a, and the distance is recognised whichever end is reported
    // first.
    handler.OnDistance(b, a, Var(L"d"));
    EXPECT_EQ(Count(L"distance"), 0u);
    EXPECT_EQ(Count(L"parents"), 0u);

    figure.items.clear();
    const auto circle = CircleItem(a, b);
    figure.items.push_back(circle);
    figure.items.push_back(Measure<vnCircleRadiusMeasure>(vnItemRef(circle), 0, nullptr));
    // No distance measure is left in the figure, but a to b is the radius of the measured circle,
    // so the distance still counts as shown.
    handler.OnDistance(a, b, Var(L"d"));
    handler.OnRadius(circle->GetSCGObject(), Var(L"r"));
    EXPECT_TRUE(handler.IsEmpty());

    // Unmeasured quantities: two distances under one key, in order, and a
    // radius.
    handler.OnDistance(a, c, Var(L"d1"));
    handler.OnDistance(b, c, Var(L"d2"));
    handler.OnRadius(Circle(c, a), Var(L"r"));
    ASSERT_EQ(Count(L"distance"), 2u);
    EXPECT_EQ(handler.GetItems(L"distance")[0]->GetSymbolicValue(0).GetText(15), L"d1");
    EXPECT_EQ(handler.GetItems(L"distance")[1]->GetSymbolicValue(0).GetText(15), L"d2");
    EXPECT_EQ(Count(L"radius"), 1u);
    // The reports name four different objects, a, b, c and the circle; a count of five fits c
    // being entered once for each distance.
    EXPECT_EQ(Count(L"parents"), 5u);
    EXPECT_EQ(handler.GetItems(L"distance")[0]->GetDisplayKind(), 24);

    // Adds a variable first so that Clear can be seen to empty the variable list as well as the
    // items.
    handler.AddVariablesOf(Var(L"d1"));
    handler.Clear();
    EXPECT_TRUE(handler.IsEmpty());
    EXPECT_EQ(handler.Variables().GetCount(), 0);
}

TEST_F(SystemVariables, DirectionsCoordinatesAndCurveParameters)
{
    const auto line = LineItem(1, -1, 0);
    // The second object is a line, not a point, so there is no direction between points to record.
    handler.OnDirectionBetweenPoints(a, line->GetSCGObject(), Var(L"w"));
    EXPECT_TRUE(handler.IsEmpty());
    handler.OnDirectionBetweenPoints(a, b, Var(L"w"));
    ASSERT_EQ(Count(L"angle"), 1u);
    EXPECT_EQ(Count(L"parents"), 1u);

    // A direction measured on a line through the same points is found.
    handler.Clear();
    const auto segment = SegmentItem(a, b);
    figure.items = {segment,
                    Measure<vnDirectionMeasure>(vnItemRef(segment), vnDirection::kDirection, 0, nullptr)};
    handler.OnDirectionBetweenPoints(a, b, Var(L"w"));
    EXPECT_TRUE(handler.IsEmpty());

    // Coordinates are kept when either component occurs in the results.
    handler.AddVariablesOf(Var(L"u") + SymScalar(1));
    // The collected variables hold u, so (u, v) is kept through its first component, while (s, q)
    // shares nothing with them and is dropped.
    handler.ReportCoordinates(c, SymVector(Var(L"u"), Var(L"v")));
    handler.ReportCoordinates(b, SymVector(Var(L"s"), Var(L"q")));
    EXPECT_EQ(Count(L"coordinate"), 1u);

    // A curve parameter needs a point among its two objects.
    const SCGObject circle = Circle(a, b);
    handler.OnAnimation(circle, circle, Var(L"k"));
    EXPECT_EQ(Count(L"point_proportional"), 0u);
    handler.OnAnimation(circle, b, Var(L"k"));
    EXPECT_EQ(Count(L"point_proportional"), 1u);

    // Without a figure nothing is recorded.
    handler.Clear();
    handler.SetFigure(nullptr);
    handler.OnDistance(a, c, Var(L"d"));
    handler.OnAnimation(b, circle, Var(L"k"));
    EXPECT_TRUE(handler.IsEmpty());
}

TEST_F(SystemVariables, DrawsOnlyWhileResultsShowThem)
{
    // No variables were collected here, yet this pair is kept, as the c drawn below shows.
    handler.OnCoordinates(c, SymVector(Var(L"u"), Var(L"v")));
    handler.OnDistance(a, c, Var(L"d"));
    handler.OnDirectionBetweenPoints(a, b, Var(L"w"));
    // The defaults are shared beyond this test and must be put back. The checks up to that point
    // are EXPECTs, so a failure among them still reaches the restore.
    const vnResultSettings saved = GetResultSettingsDefaults();
    vnResultSettings off = saved;
    off.system = false;
    SetResultSettingsDefaults(off);
    RecordingPainter painter;
    EXPECT_FALSE(handler.Draw(painter));
    EXPECT_EQ(painter.calls, L"");

    vnResultSettings on = saved;
    on.system = true;
    SetResultSettingsDefaults(on);
    EXPECT_TRUE(handler.Draw(painter));
    // Coordinates, distances, then each direction with its line.
    EXPECT_EQ(painter.calls, L"cdal");
    SetResultSettingsDefaults(saved);

    handler.Clear();
    RecordingPainter nothing;
    EXPECT_FALSE(handler.Draw(nothing));
}
