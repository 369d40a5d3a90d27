/*
 * Checks loci, which follow an engine object while a parameter runs over a range, and envelopes,
 * which redraw items for a list of parameter values. The locus tests need the engine: it makes the
 * locus object, and the item then fetches its equations through UpdateParametricForm before it can
 * give a graph or tell whether it is constant. The envelope tests need no engine, because an
 * envelope holds only its variable, range, count, traced items and listeners.
 */
#include "doc/items/vnLocus.h"

#include "FigureFixture.h"
#include "TestItems.h"

class LocusItem : public FigureFixture
{
protected:
    // The parameter shared by the locus tests. Its value 1 must not influence a graph, which is
    // evaluated at its own argument.
    SymScalar T{std::wstring(L"T"), SCReal(1)};
};

TEST_F(LocusItem, CircleEnvelopeBranchesAndPositionsAreNotEquivalent)
{
    const SCGObject circle = Circle(Point(0, 0), Point(1, 0));
    const SCGObject first = engine.AddCircleEnvelope(circle, T, 0);
    const SCGObject second = engine.AddCircleEnvelope(circle, T, 1);
    ASSERT_NE(first.Get(), nullptr);
    vnLocus positive(first, SCReal(-10), SCReal(10));
    vnLocus negative(second, SCReal(-10), SCReal(10));
    // The item is told the same branch number that its engine object was made with. IsEquivalent
    // accepts that number alone, so 1 and -1 both fail for this item.
    positive.SetCircleEnvelopePosition(0);
    negative.SetCircleEnvelopePosition(1);

    EXPECT_EQ(positive.GetTracedObject().Get(), circle.Get());
    EXPECT_TRUE(positive.IsEquivalent(circle, T, 0));
    EXPECT_FALSE(positive.IsEquivalent(circle, T, 1));
    EXPECT_FALSE(positive.IsEquivalent(circle, T, -1));
    EXPECT_TRUE(negative.IsEquivalent(circle, T, 1));
    // The circle and the branch agree here; the different parameter S is enough to refuse.
    EXPECT_FALSE(positive.IsEquivalent(circle, SymScalar(std::wstring(L"S"), SCReal(0)), 0));

    // Not a locus object: nothing to compare, nothing traced.
    const vnLocus notALocus(circle, SCReal(0), SCReal(1));
    EXPECT_FALSE(notALocus.IsEquivalent(circle, T, -1));
    EXPECT_EQ(notALocus.GetTracedObject().Get(), nullptr);

    EXPECT_TRUE(vnLocus::IsTraceable(circle));
    EXPECT_TRUE(vnLocus::IsTraceable(Point(2, 2)));
    EXPECT_TRUE(vnLocus::IsTraceable(Line(1, 1, 0)));
    // Circles, points and lines can be traced, but a locus cannot be traced again.
    EXPECT_FALSE(vnLocus::IsTraceable(first));
}

TEST_F(LocusItem, KeepsTheEngineEquationsAndHidesWhenConstant)
{
    const SCGObject moving = Point(0, 0);
    // The point runs along (T, T * T), so over -1 to 1 the path is a piece of the parabola y = x *
    // x.
    engine.AddCoordinates(moving, T, T * T);
    const SCGObject still = Point(3, 4);
    const SCGObject movingLocus = engine.AddLocus(moving, T, SCReal(-1), SCReal(1));
    const SCGObject stillLocus = engine.AddLocus(still, T, SCReal(-1), SCReal(1));
    Resolve();
    vnLocus path(movingLocus, SCReal(-1), SCReal(1));
    vnLocus dot(stillLocus, SCReal(-1), SCReal(1));
    // Without an engine there is nowhere to read equations from, and the item stays without a
    // form.
    path.UpdateParametricForm(nullptr);
    EXPECT_FALSE(path.HasParametricForm());
    path.UpdateParametricForm(&engine);
    dot.UpdateParametricForm(&engine);
    ASSERT_TRUE(path.HasParametricForm());
    EXPECT_TRUE(path.GetParametricY().Contains(T, true));
    EXPECT_FALSE(path.IsConstant());
    // The point at (3, 4) does not depend on T, so its locus is a single place.
    EXPECT_TRUE(dot.IsConstant());

    const NoLookup lookup;
    // The constant locus stays hidden even after its equations were read.
    EXPECT_FALSE(dot.IsShown(lookup, true));
    // An empty segment list does not hide a path that is not constant.
    path.SetCachedSegments(PointList());
    EXPECT_TRUE(path.IsShown(lookup, true));

    const std::unique_ptr<Graph> graph = path.CreateGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->ParameterRange().max.x, 1);
    // The graph runs along the path, whatever value T holds now.
    for (const double at : {-0.5, 0.75}) {
        // For example -0.5 must give (-0.5, 0.25) and 0.75 must give (0.75, 0.5625), although T
        // itself is not set to either.
        EXPECT_NEAR(graph->X(SCReal(at)).x, at, 1e-12);
        EXPECT_NEAR(graph->Y(SCReal(at)).x, at * at, 1e-12);
    }
    s_point p;
    // A whole path has no single position to offer.
    EXPECT_FALSE(path.GetPosition(p));
    EXPECT_EQ(path.GetFunctionKind(), 3);
    EXPECT_EQ(path.GetTypeName(), "locus");
}

namespace {

// Counts the notifications that reach it and ignores which envelope sent them.
class CountingListener : public vnEnvelopeItemListener
{
public:
    void OnEnvelopeChanged(const vnItemRef&) override { ++calls; }
    int calls = 0;
};

} // namespace

TEST(Envelope, StepsAndTracedValues)
{
    const SymScalar a(std::wstring(L"a"), SCReal(0));
    struct Case
    {
        double start, end, steps, clampedSteps;
        std::size_t values;
        // The step is (end - start) / (count - 1): 0 to 10 with 11 values gives 1, and 3 down to 2
        // with 5 values gives -0.25. The count is held between 1 and 200 first, so 1e9 gives 10 /
        // 199. A single value has no such quotient and reports 11 here, a step that already leaves
        // the range.
        double step;
    };
    // value = start + i step for i below the count: an empty range draws
    // the count times at its start, a reversed one runs down.
    for (const Case& c : {Case{0, 10, 11, 11, 11, 1}, Case{0, 10, 1, 1, 1, 11}, Case{0, 10, 0, 1, 1, 11},
                          Case{0, 10, -5, 1, 1, 11}, Case{0, 10, 1e9, 200, 200, 10.0 / 199},
                          Case{2, 2, 5, 5, 5, 0}, Case{3, 2, 5, 5, 5, -0.25}}) {
        const vnEnvelope envelope(a, SCReal(c.start), SCReal(c.end), SCReal(c.steps), {});
        SymScalar v;
        SCReal s, e, n;
        envelope.GetParameters(v, s, e, n);
        EXPECT_EQ(n.x, c.clampedSteps) << c.steps;
        EXPECT_NEAR(envelope.GetStepSize().x, c.step, 1e-12) << c.steps;
        const std::vector<SCReal> values = envelope.GetTraceValues();
        ASSERT_EQ(values.size(), c.values) << c.start << " " << c.end << " " << c.steps;
        EXPECT_EQ(values.front().x, c.start);
        // A single value is the start alone, so only longer lists have to arrive at the end.
        if (c.values > 1) {
            EXPECT_NEAR(values.back().x, c.end, 1e-9);
        }
    }
    {
        const vnEnvelope quarters(a, SCReal(0), SCReal(1), SCReal(5), {});
        const std::vector<SCReal> values = quarters.GetTraceValues();
        ASSERT_EQ(values.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_DOUBLE_EQ(values[i].x, 0.25 * i);
        // A range that is not finite draws the start once.
        const vnEnvelope open(a, SCReal(0), SCReal(SCReal::kPlusInfinity), SCReal(5), {});
        ASSERT_EQ(open.GetTraceValues().size(), 1u);
    }
    vnEnvelope envelope(a, SCReal(0), SCReal(1), SCReal(3), {});
    // The result tells whether anything changed; repeating the stored values gives false.
    EXPECT_FALSE(envelope.SetParameters(a, SCReal(0), SCReal(1), SCReal(3)));
    EXPECT_TRUE(envelope.SetParameters(a, SCReal(0), SCReal(1), SCReal(4)));
    EXPECT_TRUE(
        envelope.SetParameters(SymScalar(std::wstring(L"b"), SCReal(0)), SCReal(0), SCReal(1), SCReal(4)));
    // Typed or read out of range, the count lands in range.
    EXPECT_TRUE(envelope.SetParameters(a, SCReal(0), SCReal(1), SCReal(-3)));
    SymScalar v;
    SCReal s, e, n;
    envelope.GetParameters(v, s, e, n);
    EXPECT_EQ(n.x, 1);
}

TEST(Envelope, ListenersTracedItemsAndVisibility)
{
    const vnItemPtr traced = std::make_shared<TestItem>();
    const vnItemPtr other = std::make_shared<TestItem>();
    const auto envelope = std::make_shared<vnEnvelope>(SymScalar(std::wstring(L"a"), SCReal(0)), SCReal(0),
                                                       SCReal(1), SCReal(2), std::list<vnItemRef>{traced});
    EXPECT_TRUE(envelope->TracesItem(traced));
    EXPECT_FALSE(envelope->TracesItem(other));

    auto kept = std::make_shared<CountingListener>();
    auto dropped = std::make_shared<CountingListener>();
    envelope->AddListener(kept);
    envelope->AddListener(dropped);
    envelope->NotifyListeners(envelope);
    // The envelope does not keep its listeners alive, so this reset destroys the listener, and the
    // next notification has to pass over the expired entry.
    dropped.reset();
    envelope->NotifyListeners(envelope);
    envelope->AddListener(std::make_shared<CountingListener>()); // expired at once: not kept
    envelope->NotifyListeners(envelope);
    // One call for each of the three notifications: expired neighbours in the list do not stop the
    // live listener from being reached.
    EXPECT_EQ(kept->calls, 3);

    const NoLookup lookup;
    EXPECT_TRUE(envelope->IsShown(lookup, true));
    envelope->SetActive(false);
    EXPECT_FALSE(envelope->IsShown(lookup, true));
    EXPECT_EQ(envelope->GetTypeName(), "Envelope");
    EXPECT_EQ(envelope->GetDisplayKind(), 21);
    EXPECT_EQ(envelope->GetCategory(), 99);
    // An envelope stands for no engine object of its own.
    EXPECT_EQ(envelope->GetSCGObject().Get(), nullptr);
}
