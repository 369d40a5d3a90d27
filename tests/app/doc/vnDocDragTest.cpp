#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DocTestFixture.h"
#include "StaircaseChainFile.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocResults.h"
#include "doc/vnDocUndo.h"
#include "engine/graph/gline.h"
#include "support/SymValueTestSupport.h"

namespace {

class DragTest : public DocTestFixture
{
protected:
    void Drag(double dx, double dy)
    {
        doc->DragSelection(s_point(0, 0), s_point(dx, dy), s_point(0, 0), s_point(dx * 10, dy * 10));
    }
    static s_point Where(const vnItemPtr& point) { return GetPointLocation(point->GetSCGObject()); }
    // A scalar result's value; NaN without one.
    static double Number(const vnValueRef& value)
    {
        const SymExpression e = value.GetExpression(0);
        return e.IsScalar() ? e.ToScalar().GetValue().x : std::nan("");
    }
};

TEST_F(DragTest, EmptySelectionStillLeavesOneStep)
{
    AddPointStep(1, 1);
    doc->Modify(false);
    doc->ClearSelection();
    const std::size_t entries = History().GetCount();
    Drag(2, 3);
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Drag Selection");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DragTest, AxesStayAndAreSelectedAgain)
{
    doc->EnsureAxes();
    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    auto p = Point(1, 1);
    Select({horizontal, p});
    const s_line before = std::static_pointer_cast<vnLine>(horizontal.lock())->GetNumericLine();
    Drag(2, 3);
    EXPECT_NEAR(Where(p).x.x, 3, 1e-9);
    EXPECT_NEAR(Where(p).y.x, 4, 1e-9);
    const s_line after = std::static_pointer_cast<vnLine>(horizontal.lock())->GetNumericLine();
    EXPECT_DOUBLE_EQ(after.c.x, before.c.x);
    EXPECT_DOUBLE_EQ(after.n.y.x, before.n.y.x);
    EXPECT_TRUE(horizontal.lock()->IsSelected());
}

TEST_F(DragTest, LabelMovesWithItsSelectedPointAndAloneChangesItsOffset)
{
    const vnItemRef point = doc->AddPoint(s_point(1, 1), SCReal(0));
    const auto label = std::dynamic_pointer_cast<vnLabel>(doc->FindLabelForPoint(point).lock());
    ASSERT_TRUE(label);
    const s_vector offset = label->ComputeAttachedPosition(0) - Where(point.lock());

    Select({point, label});
    Drag(2, -1);
    const s_vector together = label->ComputeAttachedPosition(0) - Where(point.lock());
    EXPECT_NEAR(together.x.x, offset.x.x, 1e-9);
    EXPECT_NEAR(together.y.x, offset.y.x, 1e-9);

    Select({label});
    Drag(1, 0);
    const s_vector alone = label->ComputeAttachedPosition(0) - Where(point.lock());
    EXPECT_NEAR(alone.x.x, offset.x.x + 1, 1e-9);
}

TEST_F(DragTest, DragItemMovesOnlyInfiniteLines)
{
    auto a = Point(0, 0);
    auto segment = Segment(a, Point(2, 0));
    auto line = Line(0, 1, 0);
    const s_line target(SCReal(0), SCReal(1), SCReal(-2));

    EXPECT_FALSE(doc->DragItem(segment, target, s_point(0, 0)));
    EXPECT_EQ(CurrentStepName(), "Drag Selection");

    EXPECT_TRUE(doc->DragItem(line, target, s_point(0, 2)));
    s_line moved = line->GetNumericLine();
    moved.Normalize();
    EXPECT_NEAR(s_line::Evaluate(s_point(5, 2), moved).x, 0, 1e-9);

    // An expired item: false, and no step.
    vnItemRef gone;
    const std::size_t entries = History().GetCount();
    EXPECT_FALSE(doc->DragItem(gone, target, s_point(0, 0)));
    EXPECT_EQ(History().GetCount(), entries);
}

// A line held to its direction cannot turn: dragged by a pointer at (3, 3)
// it passes through the pointer, and afterwards keeps the anchor it had.
TEST_F(DragTest, DragItemTurnsALineAboutThePivotAndKeepsItsAnchor)
{
    auto line = Line(0, 1, -1); // y = 1
    ASSERT_TRUE(Engine().AddDirection(line->GetSCGObject(), SymScalar(0), false));
    doc->ResolveAndUpdate();
    auto* straight = dynamic_cast<gline*>(line->GetSCGObject().Get());
    ASSERT_NE(straight, nullptr);
    const s_line before = straight->as_line();
    const s_point anchor = straight->GetAnchor();

    ASSERT_TRUE(doc->DragItem(line, s_line(SCReal(-1), SCReal(1), SCReal(0)), s_point(3, 3)));
    const s_line after = straight->as_line();
    EXPECT_NEAR(std::abs(s_vector::Dot(after.n, before.n).x), 1, 1e-9);
    EXPECT_NEAR(s_line::Evaluate(s_point(3, 3), after).x, 0, 1e-9);
    EXPECT_NEAR(straight->GetReferencePoint().x.x, anchor.x.x, 1e-12);
    EXPECT_NEAR(straight->GetReferencePoint().y.x, anchor.y.x, 1e-12);
}

TEST_F(DragTest, ScalingMovesSelectedPositionsWithoutAStep)
{
    auto p = AddPointStep(1, 2);
    auto q = Point(3, 3);
    Select({p});
    const std::size_t entries = History().GetCount();
    doc->ScaleSelection(1);
    EXPECT_DOUBLE_EQ(Where(p).x.x, 1);
    EXPECT_DOUBLE_EQ(Where(p).y.x, 2);
    doc->ScaleSelection(2);
    EXPECT_DOUBLE_EQ(Where(p).x.x, 2);
    EXPECT_DOUBLE_EQ(Where(p).y.x, 4);
    EXPECT_DOUBLE_EQ(Where(q).x.x, 3);
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(doc->GetUndoNesting(), 0);
}

TEST_F(DragTest, EndOfDragIsOneStep)
{
    auto p = AddPointStep(1, 2);
    Select({p});
    doc->DragSelectedItems();
    EXPECT_EQ(CurrentStepName(), "Drag Selected Items");
}

TEST_F(DragTest, AngleTurnedOverTakesItsNewQuadrantUnlessAnotherShowsIt)
{
    auto l1 = Line(0, 1, 0);
    auto l2 = Line(1, 0, 0);
    for (const bool taken : {false, true}) {
        auto measure = std::dynamic_pointer_cast<vnAngleMeasure>(doc->AddAngleMeasure(3, l1, l2, 1).lock());
        ASSERT_TRUE(measure);
        const vqAngleQuadrant before = measure->GetQuadrant();
        measure->DragArc(s_point(1, 1), s_point(-1, -1));
        measure->RefreshQuadrant();
        vqAngleQuadrant pending;
        ASSERT_TRUE(measure->GetPendingQuadrant(pending));
        vnItemRef other;
        if (taken)
            other = doc->AddAngleMeasure(QuadrantNumber(pending), l1, l2, 1);
        Select({measure});
        doc->DragSelectedItems();
        EXPECT_FALSE(measure->GetPendingQuadrant(pending)) << taken;
        EXPECT_EQ(measure->GetQuadrant() == before, taken) << taken;
        Items().Remove(measure);
        if (const vnItemPtr item = other.lock())
            Items().Remove(item);
    }
}

// Taking B across A turns the segment AB over. At the end of the drag the
// exact angle measure takes the sides its quadrant has on the lines as they
// lie now, and its value is the angle its mark shows, whether the point was
// dragged or moved by the engine before an end of drag that moved nothing.
TEST_F(DragTest, AngleMeasureWhoseLineTurnedOverIsMeasuredAgain)
{
    for (const bool dragged : {true, false}) {
        auto a = Point(0, 0);
        auto b = Point(4, 1);
        auto c = Point(1, 3);
        auto ab = Segment(a, b);
        auto ac = Segment(a, c);
        auto measure = std::dynamic_pointer_cast<vnAngleMeasure>(doc->AddAngleMeasure(0, ab, ac).lock());
        ASSERT_TRUE(measure);
        doc->UpdateSymbolicResults(false);
        const int side1 = measure->GetSide1();
        ASSERT_NE(side1, 0);
        SCReal shown;
        ASSERT_TRUE(measure->NumericAngle(shown));
        EXPECT_NEAR(std::cos(Number(measure->GetCurrentResult().value)), std::cos(shown.x), 1e-9);

        if (dragged) {
            Select({b});
            Drag(-8, 0);
        } else {
            Engine().Select(b->GetSCGObject());
            ASSERT_TRUE(Engine().DragSelection(SCReal(-8), SCReal(0)));
            ASSERT_EQ(Engine().ResolveConstraints(false), 0);
            doc->ClearSelection();
        }
        ASSERT_NEAR(Where(b).x.x, -4, 1e-9);
        // Moved behind the document's back, the measure still has its old sides.
        if (!dragged) {
            EXPECT_TRUE(measure->OrientationChanged());
        }
        doc->DragSelectedItems();
        EXPECT_FALSE(measure->OrientationChanged()) << dragged;
        EXPECT_EQ(measure->GetSide1(), -side1) << dragged;
        ASSERT_TRUE(measure->NumericAngle(shown));
        EXPECT_NEAR(std::cos(Number(measure->GetCurrentResult().value)), std::cos(shown.x), 1e-9) << dragged;
        for (const vnItemPtr& item : {vnItemPtr(measure), vnItemPtr(ab), vnItemPtr(ac)})
            Items().Remove(item);
    }
}

// Counts the exact evaluations the document starts; each completes at once
// with its value as it stands.
class CountingEvaluator : public vnBackgroundEvaluate::Evaluator
{
public:
    vnResult Start(const vnValueRef& value, const vnSubstituteOptions&) override
    {
        ++started;
        vnResult result(value, kResultComplete);
        result.AssignNewId();
        return result;
    }
    int started = 0;
};

// One drag step (a move and the end of the drag) takes each exact result
// from the figure once, and each then gives the distance of its points as
// they lie: whether the move's update took the results (a staircase chain
// read from its file, whose formulas the move builds again) or left them to
// the end of the drag (free points, whose formulas stand).
TEST_F(DragTest, ADragStepTakesEachExactResultOnceAndRight)
{
    const auto evaluator = std::make_shared<CountingEvaluator>();
    vnBackgroundEvaluate::SetEvaluator(evaluator);
    for (const bool chain : {true, false}) {
        SCOPED_TRACE(chain ? "chain" : "free points");
        delete std::exchange(doc, NewDocument());
        vnItemRef dragged;
        if (chain) {
            const std::string path = folder / "chain.xml";
            std::ofstream(path, std::ios::binary) << staircase::ChainFileText(8, 4);
            doc->SetCodec(nullptr);
            ASSERT_TRUE(doc->OnOpenDocument(path));
            dragged = ItemsOf<vnPoint>().back();
        } else {
            const vnItemRef a = doc->AddPoint(s_point(0, 0), SCReal(0));
            const vnItemRef b = doc->AddPoint(s_point(4, 0), SCReal(0));
            dragged = doc->AddPoint(s_point(1, 3), SCReal(0));
            doc->AddDistanceMeasure(a, b);
            doc->AddDistanceMeasure(b, dragged);
            doc->AddDistanceMeasure(a, dragged);
            doc->UpdateAll(false);
        }
        const auto measures = ItemsOf<vnDistanceMeasure>();
        ASSERT_GE(measures.size(), 3u);

        doc->SelectItems({dragged}, true, true);
        const int before = evaluator->started;
        {
            vnDocUndo gesture(doc, "Drag");
            doc->DragSelection(s_point(0, 0), s_point(0.3, 0.2), s_point(0, 0), s_point(3, 2));
            doc->DragSelectedItems();
            gesture.Commit();
        }
        EXPECT_EQ(evaluator->started - before, static_cast<int>(measures.size()));

        // The results as the step left them, at the figure's values (its free
        // points' places included), against the points.
        const std::map<std::wstring, double> values = doc->GetResultManager()->VariableValues();
        for (const auto& measure : measures) {
            const vnResult result = measure->GetGenerator().GetResult(false);
            ASSERT_EQ(result.kind, kResultComplete);
            const SymExpression formula = result.value2.GetExpression(0);
            ASSERT_TRUE(formula.IsScalar());
            const s_point p = GetPointLocation(measure->GetParentObject(0));
            const s_point q = GetPointLocation(measure->GetParentObject(1));
            EXPECT_NEAR(ValueWith(formula.ToScalar(), values), std::hypot(p.x.x - q.x.x, p.y.x - q.y.x),
                        1e-9);
        }
    }
    vnBackgroundEvaluate::SetEvaluator(nullptr);
}

} // namespace
