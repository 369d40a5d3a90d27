#include <memory>

#include "doc/items/vnIncidence.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnTangency.h"
#include "view/ViewTestFixture.h"
#include "view/images/vnCongruenceImage.h"
#include "view/images/vnPerpendicularImage.h"

namespace {

class MarkImagesTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        Paint(); // sets the zoom up
    }

    std::shared_ptr<vnLineSegment> SegmentFrom(double x0, double y0, double x1, double y1)
    {
        return Segment(Point(x0, y0), Point(x1, y1));
    }
    bool Recorded(const vnItemRef& item)
    {
        const ShapeRecorder* shapes = Shapes(item);
        return shapes && !shapes->GetBounds().IsEmpty();
    }
    // Whether the item recorded anything within 2 pixels of the pixel moved
    // by (dx, dy).
    bool HitsNear(const vnItemRef& item, int part, wxPoint at, int dx, int dy)
    {
        return Hits(item, part, wxPoint(at.x + dx, at.y + dy), 2);
    }
    template <class T> std::shared_ptr<T> Typed(const vnItemRef& item)
    {
        return std::dynamic_pointer_cast<T>(item.lock());
    }
};

// ---- Congruence and parallel marks ----

TEST_F(MarkImagesTest, TicsAreCentredForOddCountsAndStartAtTheAnchorForEven)
{
    auto segment = SegmentFrom(-3, 0, 3, 0);
    auto mark = std::make_shared<vnCongruenceAnnotation>(segment);
    Items().Add(mark);
    const wxPoint anchor = Pixel(0, 0);
    // Tics one character (10 pixels) apart, each 10 pixels each side of the
    // segment; probed 6 pixels above it.
    struct Case
    {
        int count;
        bool at[4]; // tics at -10, 0, +10 and +20 pixels along the segment
    } const cases[] = {
        {0, {false, false, false, false}}, {-2, {false, false, false, false}},
        {1, {false, true, false, false}},  {2, {false, true, true, false}},
        {3, {true, true, true, false}},    {4, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        mark->displayProperties.SetTicCount(c.count);
        Paint();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(HitsNear(mark, 0, anchor, -10 + 10 * i, -6), c.at[i]) << c.count << " tic " << i;
        EXPECT_FALSE(HitsNear(mark, 0, anchor, -5, -6)) << c.count;
    }
}

TEST_F(MarkImagesTest, GroupMembersKeepTheirPartsWhenOneIsHidden)
{
    auto s1 = SegmentFrom(-4, 2, -2, 2), s2 = SegmentFrom(-1, 2, 1, 2), s3 = SegmentFrom(2, 2, 4, 2);
    const auto group = Typed<vnCongruenceConstraint>(doc->AddCongruenceConstraint(s1, s2, s3, true));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->order, 1);
    // The solver may have moved the segments: one tic on each where it is.
    const auto middle = [&](const std::shared_ptr<vnLineSegment>& segment) {
        s_point a, b;
        EXPECT_TRUE(segment->GetStartPoint(a) && segment->GetEndPoint(b));
        return Zoom().ToPixel(Midpoint(a, b));
    };
    Paint();
    EXPECT_TRUE(Hits(group, 1, middle(s1), 2));
    EXPECT_TRUE(Hits(group, 2, middle(s2), 2));
    EXPECT_TRUE(Hits(group, 3, middle(s3), 2));
    EXPECT_FALSE(Hits(group, 2, middle(s3), 2));

    Hide(s2);
    Paint();
    EXPECT_FALSE(Hits(group, 2, middle(s2), 2));
    EXPECT_TRUE(Hits(group, 3, middle(s3), 2));

    // A hit on member 3 selects that member alone.
    vnCongruenceConstraintImage image;
    const auto target = image.CreateTarget(group, wxRect(), 3);
    target->SetSelected(true);
    EXPECT_TRUE(group->IsPartSet(2));
    EXPECT_FALSE(group->IsPartSet(0));
    wxColour colour;
    EXPECT_TRUE(image.GetColour(group, 3, nullptr, &colour));
    EXPECT_FALSE(image.GetColour(group, 1, nullptr, &colour));

    // A group the document has not numbered draws no tics.
    group->order = 0;
    Paint();
    EXPECT_FALSE(Hits(group, 1, middle(s1), 2));
}

TEST_F(MarkImagesTest, ParallelArrowsAllPointTheFirstMembersWay)
{
    auto first = SegmentFrom(-3, 0, 3, 0);
    auto reversed = SegmentFrom(3, 2, -3, 2);
    const auto group = Typed<vnParallelConstraint>(doc->AddParallelConstraint(first, reversed, true));
    ASSERT_TRUE(group);
    group->order = 1;
    Paint();
    // An open head with its tip at the anchor: wings 20 pixels long at 30
    // degrees, trailing behind the tip.
    for (int part : {1, 2}) {
        const wxPoint tip = Pixel(0, part == 1 ? 0 : 2);
        EXPECT_TRUE(HitsNear(group, part, tip, -9, -5)) << part;
        EXPECT_TRUE(HitsNear(group, part, tip, -9, 5)) << part;
        EXPECT_FALSE(HitsNear(group, part, tip, 9, -5)) << part;
    }
    // Two groups: the second shows two heads, 20 pixels apart.
    group->order = 2;
    Paint();
    EXPECT_TRUE(HitsNear(group, 1, Pixel(0, 0), 11, -5));
}

// ---- Right angles ----

TEST_F(MarkImagesTest, SquareGoesWhereBothSegmentsReachAndIsRemembered)
{
    auto across = SegmentFrom(0, 0, 4, 0);
    auto up = SegmentFrom(0, 0, 0, 3);
    auto mark = std::make_shared<vnPerpendicularAnnotation>(across, up);
    Items().Add(mark);
    Paint();
    // Only the quadrant right of and above the corner is usable. The side
    // is two character widths.
    const wxPoint corner = Pixel(0, 0);
    EXPECT_TRUE(HitsNear(mark, 0, corner, 20, -10));
    EXPECT_TRUE(HitsNear(mark, 0, corner, 10, -20));
    EXPECT_FALSE(HitsNear(mark, 0, corner, 30, -10));
    EXPECT_FALSE(HitsNear(mark, 0, corner, -20, -10));
    auto* image =
        dynamic_cast<vnPerpendicularImage*>(view->GetImage(vnDrawView::kPerpendicularAnnotationImage));
    ASSERT_TRUE(image);
    vqAngleQuadrant chosen;
    ASSERT_TRUE(image->GetQuadrant(mark, chosen));

    // Segments through the corner: every quadrant is usable, so each
    // remembered one stays.
    auto h = SegmentFrom(-4, 2, 4, 2);
    auto v = SegmentFrom(0, -1, 0, 5);
    auto cross = std::make_shared<vnPerpendicularAnnotation>(h, v);
    Items().Add(cross);
    for (int bits = 0; bits < 4; ++bits) {
        const vqAngleQuadrant q((bits & 1) != 0, (bits & 2) != 0);
        image->SetQuadrant(cross, q);
        Paint();
        vqAngleQuadrant kept;
        ASSERT_TRUE(image->GetQuadrant(cross, kept));
        EXPECT_TRUE(kept == q) << bits;
    }
    vqAngleQuadrant still;
    ASSERT_TRUE(image->GetQuadrant(mark, still));
    EXPECT_TRUE(still == chosen);
    // A quadrant where a segment falls short is left for the usable one.
    image->SetQuadrant(mark, vqAngleQuadrant(!chosen.GetFirstFlag(), chosen.GetSecondFlag()));
    Paint();
    ASSERT_TRUE(image->GetQuadrant(mark, still));
    EXPECT_TRUE(still == chosen);
    EXPECT_TRUE(HitsNear(mark, 0, corner, 20, -10));
}

TEST_F(MarkImagesTest, TheSquaresCornerBelongsToTheItemSoEveryViewShowsIt)
{
    auto h = SegmentFrom(-4, 2, 4, 2);
    auto v = SegmentFrom(0, -1, 0, 5);
    auto cross = std::make_shared<vnPerpendicularAnnotation>(h, v);
    Items().Add(cross);
    auto* image =
        dynamic_cast<vnPerpendicularImage*>(view->GetImage(vnDrawView::kPerpendicularAnnotationImage));
    ASSERT_TRUE(image);
    const vqAngleQuadrant lowerLeft(false, false);
    ASSERT_TRUE(image->SetQuadrant(cross, lowerLeft));
    Paint();
    EXPECT_TRUE(cross->GetQuadrant() == lowerLeft);
    // Another view has images of its own: it finds the same corner.
    vnPerpendicularAnnotationImage other(2);
    vqAngleQuadrant seen;
    ASSERT_TRUE(other.GetQuadrant(cross, seen));
    EXPECT_TRUE(seen == lowerLeft);
    // A corner chosen by one image is the other's too.
    ASSERT_TRUE(other.SetQuadrant(cross, vqAngleQuadrant(true, false)));
    ASSERT_TRUE(image->GetQuadrant(cross, seen));
    EXPECT_TRUE(seen == vqAngleQuadrant(true, false));
}

TEST_F(MarkImagesTest, ShortSegmentsGetExtensionsDashedUnlessTheItemHasItsOwnStyle)
{
    auto across = SegmentFrom(1, 0, 4, 0);
    auto up = SegmentFrom(0, 1, 0, 3);
    auto mark = std::make_shared<vnPerpendicularAnnotation>(across, up);
    Items().Add(mark);
    const auto probe = [&](const wxImage& image) {
        int marked = 0;
        for (int x = Pixel(0.1, 0).x; x < Pixel(0.9, 0).x; ++x)
            marked += IsWhite(At(image, wxPoint(x, Pixel(0, 0).y))) ? 0 : 1;
        return marked;
    };
    // Drawn solid: the item's own record sets its style.
    const wxImage solid = Paint();
    EXPECT_TRUE(Hits(mark, 0, Pixel(0.5, 0), 1));
    EXPECT_TRUE(Hits(mark, 0, Pixel(0, 0.5), 1));
    const int span = Pixel(0.9, 0).x - Pixel(0.1, 0).x;
    EXPECT_EQ(probe(solid), span);

    mark->displayProperties = vnDisplayProperties();
    const int dashed = probe(Paint());
    EXPECT_GT(dashed, 0);
    EXPECT_LT(dashed, span);
}

TEST_F(MarkImagesTest, ParallelOrMissingLinesDrawNoSquare)
{
    auto a = SegmentFrom(-2, 0, 2, 0), b = SegmentFrom(-2, 1, 2, 1);
    auto parallel = std::make_shared<vnPerpendicularAnnotation>(a, b);
    Items().Add(parallel);
    auto gone = std::make_shared<vnLineSegment>(a->GetSCGObject());
    auto missing = std::make_shared<vnPerpendicularAnnotation>(a, gone);
    Items().Add(missing);
    gone.reset();
    Paint();
    EXPECT_FALSE(Recorded(parallel));
    EXPECT_FALSE(Recorded(missing));
}

TEST_F(MarkImagesTest, TangencyMarksTheContactWithSquareAndDashedSegments)
{
    auto circle = Circle(Point(0, 0), Point(1, 0));
    auto line = Line(0, 1, -1); // y = 1 touches the circle at (0, 1)
    auto tangency =
        std::make_shared<vnTangency>(Engine().AddTangency(circle->GetSCGObject(), line->GetSCGObject()));
    Items().AddWithParents(tangency, {circle, line});
    Paint();
    ASSERT_TRUE(Recorded(tangency));
    vnTangencyMark geometry;
    tangency->GetMarkGeometry(geometry);
    const s_point towards = geometry.firstMarkPoint;
    // The segment between the two mark points along the normal, one as
    // long along the tangent centred on the contact, and the square in the
    // corner on the mark points' side.
    EXPECT_TRUE(Hits(tangency, 0, Zoom().ToPixel(Midpoint(towards, geometry.contactPoint)), 1));
    EXPECT_TRUE(Hits(tangency, 0, Pixel(0.4, 1), 1));
    EXPECT_TRUE(Hits(tangency, 0, Pixel(-0.4, 1), 1));
    EXPECT_FALSE(Hits(tangency, 0, Pixel(0.7, 1), 1));
    const int side = DeviceValue(towards.y) < 1 ? 1 : -1; // pixels grow downwards
    const wxPoint c = Pixel(0, 1);
    const bool right = HitsNear(tangency, 0, c, 20, 10 * side),
               left = HitsNear(tangency, 0, c, -20, 10 * side);
    EXPECT_NE(right, left);
    EXPECT_FALSE(HitsNear(tangency, 0, c, 20, -10 * side) || HitsNear(tangency, 0, c, -20, -10 * side));
}

// ---- Incidences ----

TEST_F(MarkImagesTest, IncidenceBowTieLiesAlongTheCarrier)
{
    auto line = Line(0, 1, 0); // y = 0
    auto point = Point(1, 0);
    auto incidence =
        std::make_shared<vnIncidence>(Engine().AddIncidence(point->GetSCGObject(), line->GetSCGObject()));
    Items().AddWithParents(incidence, {point, line});
    // Shown only while it or a parent is selected.
    Paint();
    EXPECT_FALSE(Recorded(incidence));
    point->SetSelected(true);
    Paint();
    ASSERT_TRUE(Recorded(incidence));
    // Strokes three characters long across the line, six characters apart,
    // and the diagonals crossing at the point, all under part 0.
    const wxPoint p = Pixel(1, 0);
    for (int side : {-1, 1}) {
        EXPECT_TRUE(HitsNear(incidence, 0, p, 30 * side, 12));
        EXPECT_TRUE(HitsNear(incidence, 0, p, 30 * side, -12));
        EXPECT_FALSE(HitsNear(incidence, 0, p, 30 * side, 20));
    }
    EXPECT_TRUE(HitsNear(incidence, 0, p, 0, 0));
    EXPECT_FALSE(HitsNear(incidence, 0, p, 0, 12));

    // Without its point the incidence draws nothing.
    auto pointless = std::make_shared<vnIncidence>(SCGObject());
    Items().Add(pointless);
    pointless->SetSelected(true);
    Paint();
    EXPECT_FALSE(Recorded(pointless));
}

} // namespace
