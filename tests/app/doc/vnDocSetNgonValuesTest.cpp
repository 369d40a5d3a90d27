// New counts for regular polygons and curve approximations: the chain is
// replaced and rebuilt in one step, unless the count is unchanged, refused,
// or a defining point is gone.
#include <gtest/gtest.h>

#include "doc/DocTestFixture.h"
#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnNgon.h"

namespace {

// Gives each test a centre at (0, 0) and a first vertex at (2, 0), both added as history steps, so
// that the entry counts taken later cover just the change under test.
class SetNgonValuesTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the points are added to the document it prepares.
        DocTestFixture::SetUp();
        centre = AddPointStep(0, 0);
        vertex = AddPointStep(2, 0);
    }
    vnValueRef Count(const SymScalar& count) { return vnValueRef(SymExpression(count), 0); }
    // Answers null when the document gives no polygon or an item of another class, so the tests
    // assert the pointer before using it.
    std::shared_ptr<vnNgon> Ngon(const SymScalar& count)
    {
        return std::dynamic_pointer_cast<vnNgon>(doc->AddNgon(centre, vertex, Count(count), true).lock());
    }

    std::shared_ptr<vnPoint> centre;
    std::shared_ptr<vnPoint> vertex;
};

} // namespace

TEST_F(SetNgonValuesTest, NewCountReplacesTheChainAndRebuildsInOneStep)
{
    const auto ngon = Ngon(SymScalar(6));
    ASSERT_TRUE(ngon);
    // The old engine object is held for comparison: a changed count gives the same item a new
    // object, and a refusal must leave this one in place.
    const SCGObject old = ngon->GetSCGObject();
    const std::size_t entries = History().GetCount();
    EXPECT_TRUE(doc->SetNgonValue(ngon, Count(SymScalar(8)), false));
    EXPECT_NE(ngon->GetSCGObject().Get(), old.Get());
    EXPECT_EQ(ngon->GetVertices().size(), 8u);
    EXPECT_EQ(ngon->GetSides().size(), 8u);
    // The first vertex is still the user's own point; the rebuilt chain starts from it and does
    // not put a new point there.
    EXPECT_EQ(ngon->GetVertices().front().lock(), vertex);
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Set N-gon Value");
}

TEST_F(SetNgonValuesTest, RefusedOrUnchangedCountsChangeNothing)
{
    const auto ngon = Ngon(SymScalar(6));
    ASSERT_TRUE(ngon);
    const SCGObject old = ngon->GetSCGObject();
    const std::size_t entries = History().GetCount();
    // 6 is the present count and so no change. The others are refused: one above the limit, a
    // negative one, 2 as too few for a polygon, and one that is not a number.
    const SymScalar counts[] = {SymScalar(6), SymScalar(vnPolyLineCollection::kMaxCount + 1), SymScalar(-3),
                                SymScalar(2), SymScalar(SCReal(std::nan("")))};
    for (const SymScalar& count : counts) {
        EXPECT_FALSE(doc->SetNgonValue(ngon, Count(count), false)) << count.GetText(15);
        EXPECT_EQ(ngon->GetSCGObject().Get(), old.Get());
        // The old chain must still be live in the engine, not merely referred to by the item.
        EXPECT_TRUE(old->is_live());
        EXPECT_EQ(ngon->GetVertices().size(), 6u);
        EXPECT_EQ(History().GetCount(), entries);
    }
    // A value that is not a scalar.
    EXPECT_FALSE(doc->SetNgonValue(ngon, vnValueRef(), false));
}

TEST_F(SetNgonValuesTest, LostCentreLeavesTheChainInPlace)
{
    const auto ngon = Ngon(SymScalar(5));
    ASSERT_TRUE(ngon);
    const SCGObject old = ngon->GetSCGObject();
    // The polygon's centre item is gone.
    Items().Remove(centre);
    // The fixture's own reference has to go too, or it would keep the point alive after its
    // removal from the list.
    centre.reset();
    EXPECT_FALSE(doc->SetNgonValue(ngon, Count(SymScalar(7)), false));
    EXPECT_EQ(ngon->GetSCGObject().Get(), old.Get());
    EXPECT_EQ(ngon->GetVertices().size(), 5u);
}

TEST_F(SetNgonValuesTest, VariableCountIsRebuiltWhenItsValueChanged)
{
    const auto ngon = Ngon(SymScalar(SCName(L"n"), SCReal(5)));
    ASSERT_TRUE(ngon);
    ASSERT_EQ(ngon->GetVertices().size(), 5u);
    // The same text "n", now with the value 7.
    SymScalar n = ngon->GetCount();
    // The text stays n while the value goes from 5 to 7, so a comparison of texts alone would miss
    // this change.
    n.SetValue(SCReal(7));
    EXPECT_TRUE(doc->SetNgonValue(ngon, Count(n), false));
    EXPECT_EQ(ngon->GetVertices().size(), 7u);
    EXPECT_EQ(ngon->GetCountText(), "n");
    // Given again unchanged: nothing.
    EXPECT_FALSE(doc->SetNgonValue(ngon, Count(ngon->GetCount()), false));
}

TEST_F(SetNgonValuesTest, ApproximationKeepsTheUsersEndPoints)
{
    const auto circle = Circle(centre, vertex);
    const auto start = AddPointStep(2, 0);
    const auto end = AddPointStep(-2, 0);
    // Half a turn about the circle from (2, 0) to (-2, 0). The chain is open, so it has one vertex
    // more than its count: 5 for 4 pieces and 7 for 6.
    const auto chain = std::dynamic_pointer_cast<vnCurveApproximation>(
        doc->AddCurveApproximation(circle, SymExpression(SymScalar(0)),
                                   SymExpression(SymScalar(SCReal(3.14159))), Count(SymScalar(4)), false,
                                   true, start, end)
            .lock());
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->GetVertices().size(), 5u);
    EXPECT_TRUE(doc->SetCurveApproximationValue(chain, Count(SymScalar(6)), false));
    EXPECT_EQ(chain->GetVertices().size(), 7u);
    // The rebuilt chain must still begin and end at the two points the user gave, though the
    // vertices between them are new.
    EXPECT_EQ(chain->GetVertices().front().lock(), start);
    EXPECT_EQ(chain->GetVertices().back().lock(), end);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Set Curve Approximation Value");

    // A count of 5000 is refused, and the chain keeps the 7 vertices from the change before.
    EXPECT_FALSE(doc->SetCurveApproximationValue(chain, Count(SymScalar(5000)), false));
    EXPECT_EQ(chain->GetVertices().size(), 7u);
}
