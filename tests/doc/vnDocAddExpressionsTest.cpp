// Adding regular polygons and curve approximations to a document, and the
// vertex ties their items ask for.
#include <gtest/gtest.h>

#include <cmath>

#include "doc/DocTestFixture.h"
#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnNgon.h"

namespace {

// Adds short ways to wrap a scalar as the count argument and to make a named variable with a
// value, so that counts can be given as plain numbers or as variables.
class AddNgonsTest : public DocTestFixture
{
protected:
    vnValueRef Count(const SymScalar& count) { return vnValueRef(SymExpression(count), 0); }
    static SymScalar Variable(const wchar_t* name, double value)
    {
        return SymScalar(SCName(name), SCReal(value));
    }
};

} // namespace

TEST_F(AddNgonsTest, ToolNgonIsBuiltWithAPolygonInOneStep)
{
    const auto centre = AddPointStep(0, 0);
    const auto vertex = AddPointStep(2, 0);
    // Taken after both points have made their own entries, so the n-gon together with its sides
    // and polygon must account for exactly one more.
    const std::size_t entries = History().GetCount();
    // The document returns a weak reference. The cast gives null both when nothing was added and
    // when the item is of another type, so the assertion below covers both.
    const auto ngon = std::dynamic_pointer_cast<vnNgon>(
        doc->AddNgon(centre, vertex, Count(Variable(L"n", 5)), true).lock());
    ASSERT_TRUE(ngon);
    EXPECT_EQ(ngon->GetVertices().size(), 5u);
    EXPECT_EQ(ngon->GetSides().size(), 5u);
    EXPECT_FALSE(ngon->GetPolygon().expired());
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add N-gon");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(AddNgonsTest, NgonOnTheSamePointsIsFoundWhateverItsCount)
{
    const auto centre = AddPointStep(0, 0);
    const auto vertex = AddPointStep(2, 0);
    const vnItemRef first = doc->AddNgon(centre, vertex, Count(SymScalar(6)), true);
    ASSERT_FALSE(first.expired());
    const std::size_t entries = History().GetCount();
    const std::size_t items = Items().Size();
    // The match rests on centre and vertex alone: asking for nine sides gives back the existing
    // hexagon, with no new item and no undo entry.
    EXPECT_EQ(doc->AddNgon(centre, vertex, Count(SymScalar(9)), true).lock(), first.lock());
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(AddNgonsTest, BadInputAddsNothingAndLeavesNoStep)
{
    const auto centre = AddPointStep(0, 0);
    const auto vertex = AddPointStep(2, 0);
    const auto segment = Segment(centre, vertex);
    // Each row spoils one argument and keeps the others good, so a refusal can be traced to that
    // argument. The NaN row matters because every ordered comparison with NaN is false, so a check
    // such as count < 3 would not catch it.
    const struct
    {
        const char* name;
        vnItemRef centre;
        SymScalar count;
    } cases[] = {
        {"a segment as centre", segment, SymScalar(5)},
        {"above the cap", centre, SymScalar(vnPolyLineCollection::kMaxCount + 1)},
        {"negative", centre, SymScalar(-4)},
        {"no number", centre, SymScalar(SCReal(std::nan("")))},
        {"two sides", centre, SymScalar(2)},
    };
    for (const auto& c : cases) {
        // Counted again for each case, so a failure in one row does not spill over into the next.
        const std::size_t entries = History().GetCount();
        const std::size_t items = Items().Size();
        EXPECT_TRUE(doc->AddNgon(c.centre, vertex, Count(c.count), true).expired()) << c.name;
        EXPECT_EQ(History().GetCount(), entries) << c.name;
        EXPECT_EQ(Items().Size(), items) << c.name;
    }
    // A count of exactly the cap is taken.
    EXPECT_FALSE(
        doc->AddNgon(centre, vertex, Count(SymScalar(vnPolyLineCollection::kMaxCount)), false).expired());
}

TEST_F(AddNgonsTest, TwoApproximationsOfOneCurveAreTwoItems)
{
    const auto centre = Point(0, 0);
    const auto circle = Circle(centre, Point(1, 0));
    // Both calls pass identical arguments. Unlike an n-gon on the same points, an existing
    // approximation is not looked up and returned.
    const auto add = [&] {
        return doc->AddCurveApproximation(circle, SymExpression(SymScalar(0)), SymExpression(SymScalar(2)),
                                          Count(SymScalar(4)), false, true, {}, {});
    };
    const vnItemRef a = add();
    const vnItemRef b = add();
    ASSERT_FALSE(a.expired());
    ASSERT_FALSE(b.expired());
    EXPECT_NE(a.lock(), b.lock());
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Curve Approximation");

    // No curve, or a refused count: nothing.
    EXPECT_TRUE(doc->AddCurveApproximation(centre, SymExpression(SymScalar(0)), SymExpression(SymScalar(1)),
                                           Count(SymScalar(0)), false, true, {}, {})
                    .expired());
    // The curve is valid here, so the count of 5000 alone causes the refusal.
    EXPECT_TRUE(doc->AddCurveApproximation(circle, SymExpression(SymScalar(0)), SymExpression(SymScalar(1)),
                                           Count(SymScalar(5000)), false, true, {}, {})
                    .expired());
}

TEST_F(AddNgonsTest, VertexTiesLeaveNoUndoEntry)
{
    const auto centre = AddPointStep(0, 0);
    const auto vertex = AddPointStep(2, 0);
    const vnItemRef ngon = doc->AddNgon(centre, vertex, Count(SymScalar(4)), false);
    ASSERT_FALSE(ngon.expired());
    const auto loose = AddPointStep(5, 5);
    // Counted after the loose point's own step, so any entry made by the two tie calls would show.
    const std::size_t entries = History().GetCount();
    // The point lies at (5, 5), away from the square's corners, and is still tied; the call
    // returns the point that was passed in, not a new one.
    EXPECT_EQ(doc->AddNgonPoint(ngon, loose, 2).lock(), loose);
    doc->SetNgonPointIndex(ngon, loose, -1);
    EXPECT_EQ(History().GetCount(), entries);
    // The tie is an edge in the engine graph from the point's object to the n-gon's. It is looked
    // up after the index was set to -1, which shows that changing the index does not remove the
    // edge.
    const gobject* tie = loose->GetSCGObject()->edge_to(ngon.lock()->GetSCGObject().Get());
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(tie->type_code(), 77);
}
