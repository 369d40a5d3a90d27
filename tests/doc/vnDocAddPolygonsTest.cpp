/*
 * Checks what a document accepts when polygons, infinite lines and temporary incidences are added,
 * and what each leaves in the undo history, the item collection and the draw order. A polygon can
 * be given as a list of corner objects or as a list of sides with two ends, an optional curve and
 * a kind. Both forms drop entries that do not fit, but too few corners yield no item, whereas an
 * empty list of sides still yields one.
 */
#include "doc/DocTestFixture.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnPolygon.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "geom/s_line.h"

namespace {

class AddPolygonsTest : public DocTestFixture
{
protected:
    // A higher index is drawn later and so lies on top. An item missing from the draw order makes
    // at() throw, which fails the test instead of passing as position 0.
    int DrawPosition(const vnItemPtr& item)
    {
        std::map<const vnItem*, int> indexes;
        doc->GetDrawOrderIndexes(indexes);
        return indexes.at(item.get());
    }
};

TEST_F(AddPolygonsTest, PolygonNeedsThreePointCorners)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(4, 0), c = Point(4, 3), d = Point(0, 3);
    auto circle = Circle(a, b);
    const std::size_t entries = History().GetCount();
    const std::size_t items = Items().Size();

    // Two points: no item, no undo entry.
    EXPECT_TRUE(doc->AddPolygon({a->GetSCGObject(), b->GetSCGObject()}, {}).expired());
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(Items().Size(), items);

    // A circle among the corners is left out: three points, three sides.
    const vnItemPtr polygon =
        doc->AddPolygon({a->GetSCGObject(), b->GetSCGObject(), circle->GetSCGObject(), d->GetSCGObject()},
                        {a})
            .lock();
    ASSERT_TRUE(dynamic_cast<vnPolygon*>(polygon.get()));
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Polygon");
    // The count grows by one only, so the three sides do not become items of their own.
    EXPECT_EQ(Items().Size(), items + 1);
    (void)c;
}

TEST_F(AddPolygonsTest, InfiniteLineGoesBeneathItsFirstParentOrOnTop)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 1);
    // The order of the parents matters: b is listed first, although a was added earlier, so the
    // line has to go beneath b.
    const vnItemPtr beneath = doc->AddLineInfinite(s_line(s_vector(0, 1), SCReal(-1)), {b, a}).lock();
    ASSERT_TRUE(beneath);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Line Infinite");
    EXPECT_LT(DrawPosition(beneath), DrawPosition(b));

    const vnItemPtr top = doc->AddLineInfinite(s_line(s_vector(1, 0), SCReal(2)), {}).lock();
    ASSERT_TRUE(top);
    // The size is read after the line was added, so the last position, size minus one, is the
    // line's own.
    EXPECT_EQ(DrawPosition(top), static_cast<int>(Items().DrawOrderSize()) - 1);
}

TEST_F(AddPolygonsTest, TemporaryIncidenceOnlyForAPointAndACurve)
{
    auto a = Point(0, 0), b = Point(2, 0), c = Point(0, 2), p = Point(1, 1);
    auto first = Segment(a, b);
    auto second = Segment(a, c);
    const s_line tangent(s_vector(0, 1), SCReal(0));
    // Two segments contain no point, and in the next call the curve is an empty reference; both
    // are refused.
    EXPECT_FALSE(doc->CreateTempIncidence(first, second, tangent));
    EXPECT_FALSE(doc->CreateTempIncidence(p, vnItemRef(), tangent));
    const std::size_t items = Items().Size();
    // The point (1, 1) does not lie on the segment from (0, 0) to (2, 0), so lying on the curve is
    // not a condition. The incidence is not entered among the document's items.
    EXPECT_TRUE(doc->CreateTempIncidence(p, first, tangent));
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(AddPolygonsTest, SidesThatDoNotFitTheirKindAreLeftOut)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(4, 0);
    auto c = Point(0, 3);
    auto circle = Circle(a, b);
    // A weak reference that outlives its item. The block ends the local pointer's life and Remove
    // takes the item out of the collection, so that neither keeps it alive.
    vnItemRef gone;
    {
        auto temporary = Point(9, 9);
        gone = temporary;
        Items().Remove(temporary);
    }
    const std::vector<vnDoc::PolygonSide> sides = {
        {a, b, {}, 0},    {b, c, {}, 0}, {c, a, circle, 1}, // along a circle: no such side
        {c, gone, {}, 0},                                   // an end that is gone
        {c, a, {}, 7},                                      // no such kind
    };
    const vnItemPtr polygon = doc->AddPolygon(sides, {}).lock();
    ASSERT_TRUE(dynamic_cast<vnPolygon*>(polygon.get()));
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Polygon");
    const auto* object = dynamic_cast<const gcurvilinear_polygon*>(polygon->GetSCGObject().Get());
    ASSERT_NE(object, nullptr);
    // Of the five sides given only a to b and b to c remain, and the polygon is made although they
    // do not close.
    EXPECT_EQ(object->sides().count_all(), 2);

    // Even with no side at all the polygon item is made.
    EXPECT_FALSE(doc->AddPolygon(std::vector<vnDoc::PolygonSide>{}, {}).expired());
}

} // namespace
