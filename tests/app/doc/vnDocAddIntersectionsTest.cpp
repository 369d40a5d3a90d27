// Intersection points added through the document: seeded on their own
// branches, reusing the common points a figure already has, and the point a
// click puts on one or two objects.
#include <cmath>
#include <functional>

#include "doc/DocTestFixture.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnIncidence.h"

namespace {

// Adds points where two objects meet, or where a click falls on them, and asks beforehand whether
// a pair still has room for one. Figures are laid down item by item, then AddIntersection or
// AddPointOnObjects runs and the point items are counted again. Where a point lies is read from
// its engine object, but which objects it belongs to is read from the incidence items, so nearness
// alone never counts as lying on something. Both missing crossings of a pair arrive in one history
// entry.
class AddIntersectionsTest : public DocTestFixture
{
protected:
    std::size_t Entries() { return History().GetCount(); }
    static s_point At(const vnItemPtr& point) { return GetPointLocation(point->GetSCGObject()); }
    // All three defining points move with x, so Conic(dx) and Conic(dx + 1) are the same shape one
    // unit apart.
    std::shared_ptr<vnConic> Conic(double x)
    {
        auto item = std::make_shared<vnConic>(
            Engine().AddCentralConic(Point(x - 1, 0)->GetSCGObject(), Point(x + 1, 0)->GetSCGObject(),
                                     Point(x, 2)->GetSCGObject(), 0, false));
        Items().Add(item);
        return item;
    }
    // Whether an incidence item puts the point on the item.
    bool OnItem(const vnItemRef& point, const vnItemPtr& item)
    {
        // The reference is locked and used without a test, so callers must first assert that the
        // point has not expired.
        for (const auto& incidence : ItemsOf<vnIncidence>())
            if (incidence->Connects(point.lock()->GetSCGObject(), item->GetSCGObject()))
                return true;
        return false;
    }
};

TEST_F(AddIntersectionsTest, PairsGetTheirMissingCommonPoints)
{
    // Two circles of radius 2 with centres 3 apart cross at x = 1.5, where y squared is 4 - 2.25 =
    // 1.75.
    const double h = std::sqrt(1.75);
    struct Case
    {
        const char* name;
        // Builds the pair at x offset dx.
        std::function<std::pair<vnItemPtr, vnItemPtr>(double dx)> figure;
        // Number of points the call must add. It also settles the history check: one entry for one
        // or two points, none for zero.
        std::size_t made;
        double x, y; // where the result lies, relative to dx
    };
    const Case cases[] = {
        {"two circles, none common",
         [&](double dx) {
             return std::pair<vnItemPtr, vnItemPtr>{Circle(Point(dx, 0), Point(dx + 2, 0)),
                                                    Circle(Point(dx + 3, 0), Point(dx + 5, 0))};
         },
         2, 1.5, h},
        {"two circles, one common: the other crossing",
         [&](double dx) {
             // Both circles pass through this shared point at +h, so the only crossing left to add
             // is its mirror image at -h.
             auto common = Point(dx + 1.5, h);
             return std::pair<vnItemPtr, vnItemPtr>{Circle(Point(dx, 0), common),
                                                    Circle(Point(dx + 3, 0), common)};
         },
         1, 1.5, -h},
        {"circle and line",
         [&](double dx) {
             // The line is y = 1 and cuts the circle at x = dx ± √3. The 0 in this row is not
             // compared with anything.
             return std::pair<vnItemPtr, vnItemPtr>{Circle(Point(dx, 0), Point(dx + 2, 0)),
                                                    InfiniteLine(0, 1, -1)};
         },
         2, 0, 1},
        {"line and circle",
         [&](double dx) {
             // The line is x = dx, through the centre, so it cuts the circle at y = 2 and y = -2;
             // this row's position is not compared either.
             return std::pair<vnItemPtr, vnItemPtr>{InfiniteLine(1, 0, -dx),
                                                    Circle(Point(dx, 0), Point(dx + 2, 0))};
         },
         2, 0, 0},
        {"two crossing lines",
         [&](double dx) {
             // The diagonals of a square of side 2 cross at its middle, (1, 1).
             return std::pair<vnItemPtr, vnItemPtr>{Segment(Point(dx, 0), Point(dx + 2, 2)),
                                                    Segment(Point(dx, 2), Point(dx + 2, 0))};
         },
         1, 1, 1},
        {"two lines with their common point",
         [&](double dx) {
             // Two different lines meet at most once, and the shared end point already is that
             // place, so nothing is left to add.
             auto a = Point(dx, 0);
             return std::pair<vnItemPtr, vnItemPtr>{Segment(a, Point(dx + 1, 0)), Segment(a, Point(dx, 1))};
         },
         0, 0, 0},
        {"two conics",
         [&](double dx) {
             return std::pair<vnItemPtr, vnItemPtr>{Conic(dx), Conic(dx + 1)};
         },
         0, 0, 0},
        {"circle and conic",
         [&](double dx) {
             return std::pair<vnItemPtr, vnItemPtr>{Circle(Point(dx, 0), Point(dx + 2, 0)), Conic(dx)};
         },
         0, 0, 0},
    };
    AddPointStep(-100, -100);
    double dx = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Figures stand 100 units apart, which keeps the points of one case away from those of the
        // next.
        dx += 100;
        const auto [first, second] = c.figure(dx);
        Engine().ResolveConstraints();
        const std::size_t entries = Entries();
        const std::size_t points = ItemsOf<vnPoint>().size();
        const vnItemRef result = doc->AddIntersection(first, second);
        EXPECT_EQ(ItemsOf<vnPoint>().size(), points + c.made);
        EXPECT_EQ(Entries(), entries + (c.made > 0 ? 1 : 0));
        if (c.made == 0) {
            // Rows that add nothing end here; the checks below need a live point.
            EXPECT_TRUE(result.expired());
            continue;
        }
        ASSERT_FALSE(result.expired());
        EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Intersection");
        EXPECT_TRUE(OnItem(result, first));
        EXPECT_TRUE(OnItem(result, second));
        // The line and circle cases are placed by their incidences only.
        if (std::string(c.name).find("line") == std::string::npos || c.made == 1) {
            // The name "two crossing lines" contains "line" too; its position is compared because
            // it makes just one point.
            EXPECT_NEAR(At(result.lock()).x.x, dx + c.x, 1e-6);
            EXPECT_NEAR(At(result.lock()).y.x, c.y, 1e-6);
        }
        // Asked again, the pair has all its common points.
        EXPECT_TRUE(doc->AddIntersection(first, second).expired());
    }
}

TEST_F(AddIntersectionsTest, FlagAndBadInput)
{
    auto circle1 = Circle(AddPointStep(0, 0), AddPointStep(2, 0));
    auto circle2 = Circle(AddPointStep(3, 0), AddPointStep(5, 0));
    doc->SetUpdatesSuspended(true);
    // The flag was set by the caller, so the call must leave it set rather than clear it when it
    // finishes.
    EXPECT_FALSE(doc->AddIntersection(circle1, circle2).expired());
    EXPECT_TRUE(doc->AreUpdatesSuspended());
    doc->SetUpdatesSuspended(false);

    const std::size_t entries = Entries();
    vnItemRef gone;
    {
        // The circle is never added to the document, so this local is its only owner and the
        // reference expires when the block ends.
        auto temporary = std::make_shared<vnCircle>(SCGObject());
        gone = temporary;
    }
    EXPECT_TRUE(doc->AddIntersection(gone, circle2).expired());
    // A point is a live item but no curve, so the pair is refused like the expired one.
    EXPECT_TRUE(doc->AddIntersection(circle1, ItemsOf<vnPoint>().front()).expired());
    EXPECT_EQ(Entries(), entries);
    EXPECT_FALSE(doc->AreUpdatesSuspended());
}

TEST_F(AddIntersectionsTest, SameLineTwiceFindsNoCommonPoint)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(4, 0);
    auto segment = Segment(a, b);
    // The same object given twice is still reported as having room.
    EXPECT_TRUE(doc->CanAddIntersection(segment->GetSCGObject(), segment->GetSCGObject()));
    // The end points lie on the segment, yet neither counts as a common point.
    const vnItemRef point = doc->AddIntersection(segment, segment);
    ASSERT_FALSE(point.expired());
    EXPECT_NE(point.lock(), a);
    EXPECT_NE(point.lock(), b);
    // The two end points and the new one.
    EXPECT_EQ(ItemsOf<vnPoint>().size(), 3u);
    EXPECT_TRUE(OnItem(point, segment));
}

TEST_F(AddIntersectionsTest, ClickOnParallelLinesTakesOneOfThem)
{
    struct Case
    {
        const char* name;
        bool firstIsSegment;
        bool secondIsSegment;
        // When both are of one kind the first is taken; when they differ the infinite line wins
        // over the segment, whichever comes first.
        bool onFirst;
    };
    const Case cases[] = {
        {"line, line", false, false, true},
        {"segment, line", true, false, false},
        {"segment, segment", true, true, true},
        {"line, segment", false, true, true},
    };
    double y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto make = [&](bool segment, double at) -> vnItemPtr {
            if (segment)
                return Segment(Point(-5, at), Point(5, at));
            // These coefficients give the horizontal line y = at, parallel to the segments made
            // above.
            return InfiniteLine(0, 1, -at);
        };
        const vnItemPtr first = make(c.firstIsSegment, y);
        const vnItemPtr second = make(c.secondIsSegment, y + 1);
        y += 10;
        // y has already moved on by 10, so y - 9.5 lies halfway between the pair: for lines at 0
        // and 1 the click is at 0.5.
        const vnItemRef point = doc->AddPointOnObjects(s_point(0, y - 9.5), first, second, SCReal(0));
        ASSERT_FALSE(point.expired());
        EXPECT_EQ(OnItem(point, first), c.onFirst);
        // The point goes onto exactly one of the two, never both.
        EXPECT_EQ(OnItem(point, second), !c.onFirst);
    }
}

TEST_F(AddIntersectionsTest, ClickOnAnExistingPointKeepsNoNewPoint)
{
    auto a = AddPointStep(0, 0);
    auto ab = Segment(a, AddPointStep(2, 0));
    auto ac = Segment(a, AddPointStep(0, 2));
    const std::size_t points = ItemsOf<vnPoint>().size();
    // The click falls exactly on the end point a that both segments share, so the result is
    // expired and the number of points is as before.
    const vnItemRef onBoth = doc->AddPointOnObjects(s_point(0, 0), ab, ac, SCReal(0));
    EXPECT_TRUE(onBoth.expired());
    EXPECT_EQ(ItemsOf<vnPoint>().size(), points);

    // One object: the point goes onto it, with no coincidence test.
    const vnItemRef onOne = doc->AddPointOnObjects(s_point(1, 0), ab, vnItemRef(), SCReal(0));
    ASSERT_FALSE(onOne.expired());
    EXPECT_TRUE(OnItem(onOne, ab));
}

TEST_F(AddIntersectionsTest, RoomForAnotherIntersection)
{
    auto a = AddPointStep(0, 0);
    auto ab = Segment(a, AddPointStep(2, 0));
    auto ac = Segment(a, AddPointStep(0, 2));
    auto apart = InfiniteLine(0, 1, -5);
    auto circle1 = Circle(AddPointStep(10, 0), AddPointStep(12, 0));
    auto circle2 = Circle(AddPointStep(13, 0), AddPointStep(15, 0));
    auto conic = Conic(20);
    const auto can = [&](const vnItemPtr& p, const vnItemPtr& q) {
        return doc->CanAddIntersection(p->GetSCGObject(), q->GetSCGObject());
    };
    // The segments share a, the one place where two different lines can meet.
    EXPECT_FALSE(can(ab, ac));
    // The line is y = 5, parallel to ab, yet there is room: the answer does not promise that a
    // crossing exists.
    EXPECT_TRUE(can(ab, apart));
    // A circle and a conic have no room even with no common point, while a conic and a line do.
    EXPECT_FALSE(can(circle1, conic));
    EXPECT_TRUE(can(conic, apart));
    // An empty engine object is answered with false.
    EXPECT_FALSE(doc->CanAddIntersection(SCGObject(), ab->GetSCGObject()));
    EXPECT_TRUE(can(circle1, circle2));
    // Centres 3 apart with radius 2 give two crossings; one call adds both, which is why no room
    // is left afterwards.
    ASSERT_FALSE(doc->AddIntersection(circle1, circle2).expired());
    EXPECT_FALSE(can(circle1, circle2));
}

} // namespace
