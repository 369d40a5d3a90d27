/*
 * Checks the numeric codes given to a selection, both by vnFindSelectionTypeVisitor directly and
 * by the document's ClassifyItem methods. Classify sends one visitor through the items in order
 * and asks for the result after the last. The table compares three code slots, where 0 marks an
 * unused one. The helpers create engine objects and add their items to the document's set.
 */
#include <string>
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/vnSelectionType.h"

namespace {

class SelectionTypeTest : public DocTestFixture
{
protected:
    static vnSelectionType Classify(const std::vector<vnItemPtr>& items)
    {
        vnFindSelectionTypeVisitor visitor;
        for (const vnItemPtr& item : items)
            item->Accept(visitor, item);
        return visitor.GetSelectionType();
    }
    vnItemPtr Vector(const vnItemPtr& a, const vnItemPtr& b)
    {
        auto item =
            std::make_shared<vnVector>(Engine().AddVector(a->GetSCGObject(), b->GetSCGObject(), false));
        Items().Add(item);
        return item;
    }
    vnItemPtr Line()
    {
        auto item = std::make_shared<vnLineInfinite>(
            Engine().AddLine(SymScalar(SCReal(1)), SymScalar(SCReal(-1)), SymScalar(SCReal(0)), false));
        Items().Add(item);
        return item;
    }
    vnItemPtr Axis(int kind)
    {
        // The coefficients and the kind handed to the item have to agree: kind 1 gives 1, 0, 0 and
        // other kinds give 0, 1, 0.
        auto item = std::make_shared<vnLineAxis>(Engine().AddLine(SymScalar(SCReal(kind == 1 ? 1 : 0)),
                                                                  SymScalar(SCReal(kind == 1 ? 0 : 1)),
                                                                  SymScalar(SCReal(0)), false),
                                                 kind);
        Items().Add(item);
        return item;
    }
};

TEST_F(SelectionTypeTest, CodesOfSmallSelections)
{
    const vnItemPtr p = Point(0, 0), q = Point(1, 0), r = Point(0, 1);
    const vnItemPtr s = Segment(p, q), t = Segment(q, r), u = Segment(r, p);
    const vnItemPtr v = Vector(p, r);
    const vnItemPtr line = Line();
    const vnItemPtr axis = Axis(0), yAxis = Axis(1);
    const vnItemPtr circle = Circle(p, q);
    const vnItemPtr m1 = DistanceMeasure(p, q), m2 = DistanceMeasure(q, r), m3 = DistanceMeasure(p, r);

    struct Case
    {
        const char* name;
        std::vector<vnItemPtr> items;
        int first, second, third;
    };
    // A narrower code comes before a wider one: two segments give 13 and then 12, while a segment
    // with an infinite line gives 12 at once. A segment also carries 11, the code of two points,
    // in its second slot. An axis adds 39 in the next free slot, which is the third beside a
    // circle.
    const std::vector<Case> cases = {
        {"nothing", {}, 1, 0, 0},
        {"point", {p}, 2, 0, 0},
        {"segment", {s}, 3, 11, 0},
        {"vector", {v}, 3, 7, 11},
        {"infinite line", {line}, 3, 0, 0},
        {"axis", {axis}, 38, 39, 0},
        {"circle", {circle}, 4, 0, 0},
        {"measurement", {m1}, 34, 36, 0},
        {"three measurements", {m1, m2, m3}, 37, 0, 0},
        {"two points", {p, q}, 11, 0, 0},
        {"two axes", {axis, yAxis}, 38, 39, 0},
        {"two segments", {s, t}, 13, 12, 0},
        {"segment and line", {s, line}, 12, 28, 0},
        {"point and segment", {r, s}, 19, 16, 0},
        {"point and axis", {p, axis}, 19, 39, 0},
        {"point and circle", {r, circle}, 20, 21, 0},
        {"line and circle", {line, circle}, 23, 26, 0},
        {"axis and circle", {axis, circle}, 23, 26, 39},
        {"point and measurement", {p, m1}, 29, 0, 0},
        {"three points", {p, q, r}, 16, 0, 0},
        {"two points and a segment", {p, r, s}, 16, 0, 0},
        {"two points and a line", {p, q, line}, 28, 0, 0},
        {"three segments", {s, t, u}, 18, 17, 0},
        {"three lines, one an axis", {line, s, axis}, 17, 39, 0},
        {"four points", {p, q, r, Point(2, 2)}, 29, 0, 0},
    };
    for (const Case& c : cases) {
        const vnSelectionType type = Classify(c.items);
        EXPECT_EQ(type.first, c.first) << c.name;
        EXPECT_EQ(type.second, c.second) << c.name;
        EXPECT_EQ(type.third, c.third) << c.name;
    }
}

TEST_F(SelectionTypeTest, AGoneItemIsNotCounted)
{
    auto p = Point(0, 0);
    vnItemRef gone;
    {
        auto q = Point(1, 1);
        gone = q;
        Items().Remove(q);
    }
    // The set and q have both let go of the item here. If something else still held it, the checks
    // below would not be about a lost item.
    ASSERT_TRUE(gone.expired());
    const vnSelectionType type = doc->ClassifyItemPair(p, gone);
    // 2 is the code of a single point, and the 1 below is that of an empty selection.
    EXPECT_EQ(type.first, 2);
    EXPECT_EQ(doc->ClassifyItemTriple(gone, gone, gone).first, 1);
    // A segment has 11 in its second slot, so the search must look past the first.
    EXPECT_TRUE(HasSelectionCode(doc->ClassifyItem(Segment(p, Point(2, 0))), 11));
}

} // namespace
