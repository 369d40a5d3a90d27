/*
 * Checks which command bits the document offers for a selection. Each test builds items through
 * the fixture, selects them, reads the 64-bit mask and compares chosen bits, since a bit number
 * stands for one command. The mask is cached state: it follows the selection only once the
 * document is told of a change, so tests that alter the engine or an item directly must call
 * SelectionChanged() before reading it again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "DocTestFixture.h"

namespace {

class CommandMaskTest : public DocTestFixture
{
protected:
    std::uint64_t Mask() { return doc->GetCommandMasks().mask; }
    // Each number is a bit position from 0 to 63, so Bits({0, 1, 3}) is 1 + 2 + 8 = 11. The 1 is
    // widened before the shift because positions such as 43 don't fit in an int.
    static std::uint64_t Bits(std::initializer_list<int> bits)
    {
        std::uint64_t mask = 0;
        for (const int bit : bits)
            mask |= std::uint64_t(1) << bit;
        return mask;
    }
};

TEST_F(CommandMaskTest, SelectionsGiveTheirCommands)
{
    struct Case
    {
        const char* what;
        // Deferred, so a row's items are created only when the loop reaches that row.
        std::function<vnItemRefList()> select;
        std::uint64_t set;
        std::uint64_t clear;
    };
    // Bits listed in neither set nor clear go unchecked. The first row clears all 64, so an empty
    // selection must give exactly 0.
    const Case cases[] = {
        {"nothing", [] { return vnItemRefList{}; }, 0, ~std::uint64_t(0)},
        {"one segment", [&] { return vnItemRefList{Segment(Point(0, 0), Point(2, 1))}; },
         // midpoint, perpendicular bisector, the two marks, direction,
         // equations and, through its end points, the distances
         Bits({34, 41, 10, 37, 16, 17, 18, 23, 24, 19, 20, 21, 32}), Bits({0, 1, 3, 4, 12, 27, 36, 43})},
        {"one point", [&] { return vnItemRefList{Point(1, 1)}; }, Bits({12, 13, 14, 32, 15, 22}),
         Bits({34, 16, 19})},
        {"a point and a line",
         [&] {
             return vnItemRefList{Point(1, 1), Line(0, 1, 0)};
         },
         Bits({36, 43, 19, 21, 27}), Bits({34, 12, 0})},
        {"two lines",
         [&] {
             return vnItemRefList{Line(0, 1, 0), Line(1, 1, 0)};
         },
         Bits({0, 1, 3, 4, 28, 38, 40}), Bits({21, 34, 36})},
        {"one circle", [&] { return vnItemRefList{Circle(Point(0, 0), Point(1, 0))}; },
         Bits({5, 7, 8, 9, 39, 24, 23, 50}), Bits({12, 16})},
    };
    for (const Case& test : cases) {
        Select(test.select());
        const std::uint64_t mask = Mask();
        EXPECT_EQ(mask & test.set, test.set) << test.what;
        EXPECT_EQ(mask & test.clear, 0u) << test.what;
    }
}

TEST_F(CommandMaskTest, SingleAxisOffersNothing)
{
    doc->EnsureAxes();
    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    Select({horizontal});
    EXPECT_EQ(Mask(), 0u);
}

TEST_F(CommandMaskTest, EquivalentItemsAndEngineEdgesTakeBitsAway)
{
    auto l1 = Line(0, 1, 0);
    auto l2 = Line(1, 1, 0);
    Select({l1, l2});
    // Proves both bits are on beforehand, so their loss below is due to the angle constraint.
    ASSERT_EQ(Mask() & Bits({38, 40}), Bits({38, 40}));

    // An angle constraint between the lines: no parallel, perpendicular or
    // distance constraint between them any more.
    bool ok = false;
    Engine().AddAngle(l1->GetSCGObject(), l2->GetSCGObject(), SymScalar(1), &ok, 1, 1);
    ASSERT_TRUE(ok);
    // The angle went straight to the engine and the selection is the same, so the recomputation
    // has to be asked for.
    doc->SelectionChanged();
    EXPECT_EQ(Mask() & Bits({38, 40, 20, 3}), 0u);

    // Angle measures in all four quadrants: no angle item at all.
    auto l3 = Line(1, -1, 1);
    for (int quadrant = 0; quadrant < 4; ++quadrant)
        ASSERT_TRUE(doc->AddAngleMeasure(quadrant, l1, l3, 1).lock());
    Select({l1, l3});
    EXPECT_EQ(Mask() & Bits({0, 3, 4}), 0u);
    // Bit 1 must survive, which shows that the mask was not simply emptied.
    EXPECT_NE(Mask() & Bits({1}), 0u);

    // A radius measure takes the radius bits away.
    auto circle = Circle(Point(0, 0), Point(1, 0));
    ASSERT_TRUE(doc->AddCircleRadiusMeasure(circle, 1).lock());
    Select({circle});
    EXPECT_EQ(Mask() & Bits({7, 8, 9}), 0u);
}

TEST_F(CommandMaskTest, RecomputedOnlyAfterTheSelectionChanged)
{
    auto p = Point(0, 0);
    auto q = Point(3, 0);
    Select({p});
    const std::uint64_t single = Mask();
    // Sets the item's own flag without notifying the document, so the next read still gives the
    // mask for p alone.
    q->SetSelected(true);
    EXPECT_EQ(Mask(), single);
    doc->SelectionChanged();
    EXPECT_NE(Mask(), single);
    EXPECT_NE(Mask() & Bits({34}), 0u);
}

// Needs the intersection count test of the intersections branch.
TEST_F(CommandMaskTest, NoIncidenceThatWouldMakeASecondIntersection)
{
    auto r = Line(0, 1, 0);
    auto s = Line(1, 1, -4);
    auto p = AddPointStep(1, 0);
    ASSERT_TRUE(doc->AddIncidence(p, r).lock());
    ASSERT_TRUE(doc->AddIntersection(r, s).lock());
    // p already lies on r, so placing it on s too would make it a second meeting point of r and s.
    // Bit 27, offered for a free point and a line, must therefore be off.
    Select({p, s});
    EXPECT_EQ(Mask() & Bits({27}), 0u);
}

} // namespace
