/*
 * Checks what a document answers about its selection: counts, single items, pairs, triples, and
 * the result settings of a selected measurement. The tests select through the document and then
 * announce the change, because the queries answer from the last announced selection and not from
 * the latest call. A segment can stand for its two end points, so the order in which items come
 * back is checked along with their number.
 */
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/vnDocSelection.h"

namespace {

class SelectionTest : public DocTestFixture
{
protected:
    // Selects exactly the given items and announces it.
    void Select(const vnItemRefList& items)
    {
        // The last argument drops the former selection. Passing false there adds to it, as a later
        // test does to get from one selected item to two.
        doc->SelectItems(items, true, true);
        doc->SelectionChanged();
    }
    vnItemPtr Axis()
    {
        auto axis = std::make_shared<vnLineAxis>(
            Engine().AddLine(SymScalar(SCReal(0)), SymScalar(SCReal(1)), SymScalar(SCReal(0)), false), 0);
        Items().Add(axis);
        return axis;
    }
};

TEST_F(SelectionTest, NothingSelected)
{
    Point(0, 0);
    doc->SelectionChanged();
    EXPECT_EQ(doc->GetSelectionCount(), 0);
    const vnDoc::SelectionInfo info = doc->GetSelectionInfo();
    // With no item selected the info reads 1, 0, 0 and not three zeros.
    EXPECT_EQ(info.first, 1);
    EXPECT_EQ(info.second, 0);
    EXPECT_EQ(info.third, 0);
    vnItemRef single;
    EXPECT_FALSE(doc->GetSelectedItem(single));
    EXPECT_TRUE(doc->GetSingleSelectedItem().expired());
    vnResultSettings settings;
    EXPECT_FALSE(doc->GetSelectionResultSettings(settings));

    // The list starts with an item in it, to show that a failed query empties it and leaves no old
    // entries.
    vnItemRefList list{Point(1, 1)};
    EXPECT_FALSE(doc->GetSelectedItems(list));
    EXPECT_TRUE(list.empty());
}

TEST_F(SelectionTest, ASegmentCountsAsItsEndPoints)
{
    auto a = Point(0, 0), b = Point(1, 0), c = Point(0, 1);
    auto segment = Segment(a, b);
    auto circle = Circle(c, a); // before the segment in priority order
    vnItemRef x, y, z;

    // One selected segment is enough for a query of two items, which gives its ends in the order
    // they were passed to Segment.
    Select({segment});
    ASSERT_TRUE(doc->GetTwoSelectedItems(x, y));
    EXPECT_EQ(x.lock(), a);
    EXPECT_EQ(y.lock(), b);
    SCGObject first, second;
    ASSERT_TRUE(doc->GetTwoSelectedObjects(first, second));
    EXPECT_EQ(first.Get(), a->GetSCGObject().Get());

    // The segment first: the other item after its ends.
    Select({segment, c});
    ASSERT_TRUE(doc->GetThreeSelectedItems(x, y, z));
    EXPECT_EQ(x.lock(), a);
    EXPECT_EQ(y.lock(), b);
    EXPECT_EQ(z.lock(), c);

    // The segment second: the other item before its ends.
    Select({segment, circle});
    ASSERT_TRUE(doc->GetThreeSelectedItems(x, y, z));
    EXPECT_EQ(x.lock(), circle);
    EXPECT_EQ(y.lock(), a);
    EXPECT_EQ(z.lock(), b);

    // Two segments: two items, not three.
    auto other = Segment(b, c);
    // Splitting both segments would give four points, so each one counts as itself here.
    Select({segment, other});
    EXPECT_TRUE(doc->GetTwoSelectedItems(x, y));
    EXPECT_FALSE(doc->GetThreeSelectedItems(x, y, z));
}

TEST_F(SelectionTest, PointAndOtherPutsThePointFirst)
{
    auto a = Point(0, 0), b = Point(1, 0);
    auto circle = Circle(a, b);
    vnItemRef point, other;
    // The circle is named first, yet the point has to come back first.
    Select({circle, b});
    ASSERT_TRUE(doc->GetSelectedPointAndOther(point, other));
    EXPECT_EQ(point.lock(), b);
    EXPECT_EQ(other.lock(), circle);
    SCGObject p, o;
    EXPECT_TRUE(doc->GetSelectedPointAndOtherObjects(p, o));
    EXPECT_EQ(o.Get(), circle->GetSCGObject().Get());

    // Two points are refused, since neither of them is the other kind of item.
    Select({a, b});
    EXPECT_FALSE(doc->GetSelectedPointAndOther(point, other));
}

TEST_F(SelectionTest, SelectItemsAnswersWithTheFormerSelectionUntilAnnounced)
{
    auto a = Point(0, 0), b = Point(1, 0);
    Select({a});
    ASSERT_EQ(doc->GetSelectionCount(), 1);
    // b joins a without an announcement, so the count stays 1 and the single item is still a.
    // After SelectionChanged the count is 2.
    doc->SelectItems({b}, true, false);
    EXPECT_EQ(doc->GetSelectionCount(), 1);
    EXPECT_EQ(doc->GetSingleSelectedItem().lock(), a);
    doc->SelectionChanged();
    EXPECT_EQ(doc->GetSelectionCount(), 2);
}

TEST_F(SelectionTest, SelectAllLeavesTheAxesAndClearingResetsEverything)
{
    auto a = Point(0, 0);
    auto axis = Axis();
    doc->SelectAll();
    EXPECT_EQ(doc->GetSelectionCount(), 1);
    EXPECT_FALSE(axis->IsSelected());

    // Selected directly on the item, since SelectAll leaves axes out; ClearSelection must still
    // reset it.
    axis->SetSelected(true);
    doc->HighlightItems({a, axis}, 20);
    EXPECT_EQ(a->highlightKind, 20);
    doc->ClearSelection();
    EXPECT_EQ(doc->GetSelectionCount(), 0);
    EXPECT_FALSE(axis->IsSelected());
    // -1 is the value for no highlight. ClearSelection resets it along with the selection, while
    // ClearHighlight below does so by itself.
    EXPECT_EQ(a->highlightKind, -1);
    EXPECT_EQ(axis->highlightKind, -1);

    doc->HighlightItems({a}, 20);
    doc->ClearHighlight();
    EXPECT_EQ(a->highlightKind, -1);
}

TEST_F(SelectionTest, ASingleMeasurementGivesItsResultSettings)
{
    auto a = Point(0, 0), b = Point(1, 0);
    auto measure = DistanceMeasure(a, b);
    Select({measure});
    vnResultSettings settings;
    ASSERT_TRUE(doc->GetSelectionResultSettings(settings));
    EXPECT_FALSE(settings.flag16); // a real measure
    // Giving back the same settings succeeds too; an unchanged value is not a refusal here.
    EXPECT_TRUE(doc->SetSelectionResultSettings(settings));

    // Flipping one flag and reading it from the measure shows that the settings reach the item
    // itself.
    settings.output = !settings.output;
    EXPECT_TRUE(doc->SetSelectionResultSettings(settings));
    vnResultSettings stored;
    ASSERT_TRUE(measure->GetResultSettings(stored));
    EXPECT_EQ(stored.output, settings.output);

    // A point has no result settings, so both reading and writing them are refused.
    Select({a});
    EXPECT_FALSE(doc->GetSelectionResultSettings(settings));
    EXPECT_FALSE(doc->SetSelectionResultSettings(settings));
}

} // namespace
