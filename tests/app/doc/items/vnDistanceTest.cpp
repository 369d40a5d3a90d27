#include "doc/items/vnDistance.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

#include "QuantityFixture.h"

class DistanceItems : public QuantityFixture
{
};

// A figure of the test's making for the check of exact results: the stamp
// and the variables' values are the test's; it counts the check's reads of
// the values and the derivations it asks for (none is made).
class StampedManager : public CountingNameManager
{
public:
    std::map<std::wstring, double> VariableValues() const override
    {
        ++valueReads;
        return values;
    }
    std::uint64_t FigureStamp() const override { return stamp; }
    bool RederiveStale(vnItemSymbolicResult&) override
    {
        ++derived;
        return false;
    }

    std::map<std::wstring, double> values;
    std::uint64_t stamp = 1;
    mutable int valueReads = 0;
    int derived = 0;
};

// An exact result is checked against the figure on its first read; later
// reads take the answer as it stands until the stamp, the figure's measure
// or the formula changes, and a formula the figure no longer gives is then
// found stale. A manager that cannot tell (stamp 0) has every read checked.
TEST_F(DistanceItems, TheCheckOfAnExactResultIsMadeAgainOnlyAfterAChange)
{
    auto p = PointItem(0, 0);
    auto q = PointItem(3, 4);
    Resolve();
    auto figure = std::make_shared<StampedManager>();
    figure->values = {{L"a", 4}};
    // a + 1: 5 at a = 4, the distance drawn.
    const auto aPlusOne = [] {
        return vnValueRef(SymExpression(SymScalar(L"a", SCReal(4)) + SymScalar(1)), 0);
    };
    const vnValueRef stored = aPlusOne();
    auto measure = std::make_shared<vnDistanceMeasure>(figure, handler, vnResultSettings(), p, q, 0, &stored);
    const auto read = [&] { return measure->GetCurrentResult().kind; };

    ASSERT_EQ(read(), kResultComplete);
    EXPECT_EQ(figure->valueReads, 1);
    EXPECT_EQ(read(), kResultComplete);
    EXPECT_EQ(figure->valueReads, 1) << "read again at the same state";

    // The variable moves (a = 6: the formula gives 7, the figure still 5).
    figure->values = {{L"a", 6}};
    figure->stamp = 2;
    read();
    EXPECT_EQ(figure->valueReads, 2);
    EXPECT_EQ(figure->derived, 1) << "stale after a change of a value";
    // A stale formula the derivation did not mend is not checked again at
    // the same state, nor is one without a value for each variable.
    read();
    EXPECT_EQ(figure->valueReads, 2);
    figure->values.clear();
    figure->stamp = 3;
    read();
    read();
    EXPECT_EQ(figure->valueReads, 3);
    EXPECT_EQ(figure->derived, 1);

    // Back at a = 4: confirmed once, then taken as it stands.
    figure->values = {{L"a", 4}};
    figure->stamp = 4;
    read();
    read();
    EXPECT_EQ(figure->valueReads, 4);
    EXPECT_EQ(figure->derived, 1);

    // Another formula at the same stamp is checked.
    measure->GetGenerator().SetResult(aPlusOne());
    read();
    read();
    EXPECT_EQ(figure->valueReads, 5);

    // The figure moved without a new stamp: q at (4, 4), the formula stale.
    engine.Select(q->GetSCGObject());
    ASSERT_TRUE(engine.DragSelection(SCReal(1), SCReal(0)));
    Resolve();
    read();
    EXPECT_EQ(figure->valueReads, 6);
    EXPECT_EQ(figure->derived, 2) << "stale after the figure moved";

    // Without a stamp every read is checked.
    figure->stamp = 0;
    measure->GetGenerator().SetResult(aPlusOne());
    engine.DragSelection(SCReal(-1), SCReal(0));
    Resolve();
    read();
    read();
    EXPECT_EQ(figure->valueReads, 8);
    EXPECT_EQ(figure->derived, 2);
}

TEST_F(DistanceItems, StoredValueShowsUntilAForcingPassEvaluatesAgain)
{
    auto p = PointItem(0, 0);
    auto q = PointItem(3, 4);
    Resolve();
    const vnValueRef stored = Value(7);
    auto measure = Measure<vnDistanceMeasure>(p, q, 0, &stored);
    EXPECT_FALSE(measure->NeedsEvaluation());
    EXPECT_EQ(measure->GetCurrentResult().kind, kResultComplete);

    EXPECT_FALSE(measure->Update(engine)); // a non-forcing pass
    EXPECT_EQ(pending->started, 0);
    EXPECT_DOUBLE_EQ(Number(measure->GetCurrentResult().value), 7);

    measure->SetDirty(true); // the forcing pass
    EXPECT_TRUE(measure->Update(engine));
    EXPECT_EQ(pending->started, 1);
    EXPECT_FALSE(measure->IsDirty());
    Post(*measure, kResultComplete);
    EXPECT_NEAR(Number(measure->GetCurrentResult().value), 5, 1e-12);
}

TEST_F(DistanceItems, EvaluationStartsOnceWhilePendingAndAgainAfterAPartialResult)
{
    auto p = PointItem(0, 0);
    auto q = PointItem(3, 4);
    Resolve();
    auto measure = Measure<vnDistanceMeasure>(p, q, 0, nullptr);
    EXPECT_TRUE(measure->IsDirty());

    EXPECT_TRUE(measure->Update(engine));
    EXPECT_EQ(pending->started, 1);
    EXPECT_EQ(measure->GetCurrentResult().kind, kResultPending);
    EXPECT_FALSE(measure->Update(engine));
    EXPECT_EQ(pending->started, 1);

    Post(*measure, kResultPartial);
    EXPECT_TRUE(measure->NeedsEvaluation());
    EXPECT_TRUE(measure->Update(engine));
    EXPECT_EQ(pending->started, 2);

    Post(*measure, kResultComplete);
    EXPECT_FALSE(measure->Update(engine));
    EXPECT_EQ(pending->started, 2);

    const vnResult result = measure->GetResult(0);
    EXPECT_EQ(result.kind, kResultComplete);
    EXPECT_EQ(result.name.GetText(), L"m1");
    EXPECT_NEAR(Number(result.value), 5, 1e-12);
    EXPECT_FALSE(result.value.IsAngle());
    EXPECT_EQ(measure->GetResult(-1).kind, kResultComplete);
    EXPECT_EQ(measure->GetResult(1).kind, kResultNone);
    EXPECT_NEAR(measure->GetSymbolicValue(0).ToScalar().GetValue().x, 5, 1e-12);
}

TEST_F(DistanceItems, RealMeasuresFollowTheDrawingWithoutEvaluating)
{
    auto origin = PointItem(0, 0);
    auto p = PointItem(3, 4);
    auto above = PointItem(1, 5);
    auto far = PointItem(10, 0);
    auto xAxis = LineItem(0, 1, 0);
    auto y2 = LineItem(0, 1, -2);
    auto circle = CircleItem(origin->GetSCGObject(), p->GetSCGObject());
    Resolve();

    const struct
    {
        vnItemPtr a;
        vnItemPtr b;
        double length;
    } cases[] = {
        {origin, p, 5},    // two points
        {above, xAxis, 5}, // a point and a line
        {xAxis, above, 5}, // the same, the other way round
        {xAxis, y2, 2},    // two parallel lines
        {far, circle, 5},  // a point and a circle: no two-point attachment
        {circle, far, 5},
    };
    for (const auto& c : cases) {
        auto measure = Measure<vnDistanceMeasure>(c.a, c.b, 1, nullptr);
        const vnResult result = measure->GetCurrentResult();
        EXPECT_EQ(result.kind, kResultComplete);
        EXPECT_NEAR(Number(result.value), c.length, 1e-9);
        EXPECT_FALSE(result.settings.exact);
        EXPECT_EQ(result.name, measure->GetResultName());
        EXPECT_FALSE(measure->NeedsEvaluation());
        measure->Update(engine); // keeps the exact value, never evaluates it
        EXPECT_NEAR(Number(measure->GetCurrentResult().value), c.length, 1e-9);
    }
    EXPECT_EQ(pending->started, 0);
}

TEST_F(DistanceItems, ConstraintsShowTheirEdgeOrTheTypedValue)
{
    auto p = PointItem(0, 0);
    auto q = PointItem(3, 4);
    auto r = PointItem(0, 7);
    auto xAxis = LineItem(0, 1, 0);
    auto y2 = LineItem(0, 1, -2);
    const SCGObject pq = engine.AddDistance(p->GetSCGObject(), q->GetSCGObject(), SymScalar(5));
    const SCGObject rLine = engine.AddDistance(r->GetSCGObject(), xAxis->GetSCGObject(), SymScalar(7));
    bool ok = false;
    const SCGObject lines = engine.AddDistance(xAxis->GetSCGObject(), y2->GetSCGObject(), SymScalar(2), &ok);
    ASSERT_TRUE(pq && rLine && lines);

    vnDistanceConstraint fromEdge(pq, p, q, vnValueRef());
    EXPECT_NEAR(Number(fromEdge.GetValue()), 5, 1e-12);
    EXPECT_EQ(fromEdge.GetValueText(), L"5");
    EXPECT_EQ(fromEdge.GetCurrentResult().kind, kResultComplete);
    EXPECT_NEAR(fromEdge.GetSymbolicValue(0).ToScalar().GetValue().x, 5, 1e-12);
    EXPECT_TRUE(fromEdge.IsValueConstraint());
    EXPECT_EQ(fromEdge.GetSCGObject(), pq);

    vnDistanceConstraint typed(pq, p, q, Typed(L"d", 5));
    EXPECT_EQ(typed.GetValueText(), L"d");

    EXPECT_TRUE(vnDistanceConstraint(rLine, r, xAxis, vnValueRef()).IsValueConstraint());
    vnDistanceConstraint betweenLines(lines, xAxis, y2, vnValueRef());
    EXPECT_TRUE(betweenLines.IsBetweenLines());
    EXPECT_FALSE(betweenLines.IsValueConstraint());
}

TEST_F(DistanceItems, RebindingTakesOnlyDistanceEdges)
{
    auto p = PointItem(0, 0);
    auto q = PointItem(3, 4);
    const SCGObject first = engine.AddDistance(p->GetSCGObject(), q->GetSCGObject(), SymScalar(5));
    vnDistanceConstraint constraint(first, p, q, vnValueRef());
    const vnValueRef before = constraint.GetValue();

    EXPECT_FALSE(constraint.SetSCGObject(SCGObject()));
    EXPECT_FALSE(constraint.SetSCGObject(p->GetSCGObject()));
    EXPECT_EQ(constraint.GetSCGObject(), first);
    EXPECT_TRUE(constraint.GetValue() == before);

    engine.RemoveObject(first, nullptr, false);
    const SCGObject second = engine.AddDistance(p->GetSCGObject(), q->GetSCGObject(), SymScalar(6));
    ASSERT_TRUE(second);
    EXPECT_TRUE(constraint.SetSCGObject(second));
    EXPECT_NEAR(Number(constraint.GetValue()), 6, 1e-12);
}

TEST_F(DistanceItems, ConnectsEitherWayAndALostParentChangesNothing)
{
    auto p = PointItem(0, 0);
    auto q = PointItem(3, 4);
    auto other = PointItem(1, 1);
    Resolve();
    auto measure = Measure<vnDistanceMeasure>(p, q, 0, nullptr);
    const SCGObject a = p->GetSCGObject();
    const SCGObject b = q->GetSCGObject();
    EXPECT_TRUE(measure->Connects(a, b));
    EXPECT_TRUE(measure->Connects(b, a));
    EXPECT_FALSE(measure->Connects(a, other->GetSCGObject()));

    ASSERT_TRUE(measure->Update(engine));
    Post(*measure, kResultComplete);
    p.reset();
    EXPECT_TRUE(measure->HasLostParent());
    EXPECT_FALSE(measure->Connects(a, b));
    EXPECT_FALSE(measure->GetParentObject(0));
    measure->SetDirty(true);
    EXPECT_NO_THROW(EXPECT_FALSE(measure->Update(engine)));
    EXPECT_NEAR(Number(measure->GetCurrentResult().value), 5, 1e-12);
    EXPECT_EQ(pending->started, 1);
}

TEST_F(DistanceItems, AnnotationsOfferNoValue)
{
    auto p = PointItem(0, 0);
    auto q = PointItem(3, 4);
    vnDistanceAnnotation annotation(p, q, MUIString::CreateFromText(L"a+1"));
    EXPECT_TRUE(annotation.GetSymbolicValue(0).IsEmpty());
    EXPECT_EQ(annotation.GetCurrentResult().kind, kResultNone);
    EXPECT_EQ(annotation.GetFormulaText(), L"a+1");
    EXPECT_EQ(vnDistanceAnnotation(p, q, MUIObjectRef()).GetFormulaText(), L"");
    vnPropertyMask added;
    vnPropertyMask kept;
    annotation.GetExtraPropertiesMask(added, kept);
    EXPECT_TRUE(added.test(kHideSymbolId) && added.test(kDecimalDigitsId));
}

TEST_F(DistanceItems, TheDestroyedMeasureGivesItsNameBack)
{
    auto p = PointItem(0, 0);
    auto q = PointItem(3, 4);
    Measure<vnDistanceMeasure>(p, q, 0, nullptr).reset();
    ASSERT_EQ(manager->released.size(), 1u);
    EXPECT_EQ(manager->released[0], L"m1");
}

namespace {

// Records which visit ran and the item the default visit received.
class RecordingVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem& item, const vnItemRef&) override { reached = &item; }
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef& self) override
    {
        measureVisits++;
        vnItemVisitor::VisitDistanceMeasure(item, self);
    }

    const vnItem* reached = nullptr;
    int measureVisits = 0;
};

} // namespace

TEST_F(DistanceItems, EachRoleVisitsItsOwnOperationWithTheItemItself)
{
    auto p = PointItem(0, 0);
    auto q = PointItem(3, 4);
    const SCGObject edge = engine.AddDistance(p->GetSCGObject(), q->GetSCGObject(), SymScalar(5));
    const vnItemPtr items[] = {
        std::make_shared<vnDistanceAnnotation>(p, q, MUIObjectRef()),
        std::make_shared<vnDistanceConstraint>(edge, p, q, vnValueRef()),
        Measure<vnDistanceMeasure>(p, q, 0, nullptr),
    };
    for (const vnItemPtr& item : items) {
        RecordingVisitor visitor;
        item->Accept(visitor, item);
        EXPECT_EQ(visitor.reached, item.get());
        EXPECT_EQ(visitor.measureVisits, item == items[2] ? 1 : 0);
    }
}
