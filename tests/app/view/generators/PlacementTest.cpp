#include <cmath>

#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnLineLineAngleAttachment.h"
#include "draw/ShapeRecorder.h"
#include "support/WxTestEnvironment.h"
#include "view/generators/GeneratorTestFixture.h"
#include "view/generators/MeasurementGenerators.h"
#include "view/images/vnItemImage.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

constexpr double kPi = 3.14159265358979323846;

// Measures a distance after turning the new item's side flag off, so that
// the placement's choice shows whichever way it goes.
class FlippedDistanceGenerator : public vnDrawView::DistanceMeasureGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override
    {
        made = DistanceMeasureGenerator::Generate(doc);
        if (vnTwoPointAttachment* attachment = Attachment())
            attachment->positiveSide = false;
        return made;
    }
    vnTwoPointAttachment* Attachment() const
    {
        const vnItemPtr item = made.lock();
        auto* distance = dynamic_cast<vnDistance*>(item.get());
        return distance ? dynamic_cast<vnTwoPointAttachment*>(distance->GetBehavior().get()) : nullptr;
    }
    vnItemRef made;
};

class PlacementTest : public GeneratorTestFixture
{
protected:
    // The side flag the placement gives a distance measured from the first
    // to the second item, as seen along that direction (the flag's sides
    // follow the measure's own order of its parents).
    bool SideOf(const vnItemRefList& selection)
    {
        Select(selection);
        FlippedDistanceGenerator generator;
        view->RunGenerator(generator);
        vnTwoPointAttachment* attachment = generator.Attachment();
        EXPECT_TRUE(attachment);
        if (!attachment)
            return false;
        const auto measure = std::dynamic_pointer_cast<vnDistance>(generator.made.lock());
        const bool reversed = measure->GetParentItem(0).lock() != selection.front().lock();
        return attachment->positiveSide != reversed;
    }
    s_point Where(const vnItemPtr& item) { return GetPointLocation(item->GetSCGObject()); }
};

TEST_F(PlacementTest, ADistanceLabelGoesToTheSideWithFewerSegments)
{
    // Each row: the two measured points (left to right along y = row's y),
    // the far ends of segments from the first point and from the second, and
    // whether the side flag ends up set. Segment ends above the line lie left
    // of the direction from the first point to the second.
    const struct
    {
        double y;
        std::vector<s_point> fromFirst, fromSecond;
        bool set;
    } cases[] = {
        {20, {{1, 22}, {-1, 23}}, {{5, 18}}, false}, // more on the left
        {30, {{1, 28}}, {{5, 28}, {3, 32}}, true},   // more on the right
        // The segment joining the points matches twice, one along their line
        // turns by nothing: neither counts, and one on the right wins.
        {40, {{4, 40}, {9, 40}}, {{5, 38}}, true},
    };
    for (const auto& t : cases) {
        auto p0 = Point(0, t.y), p1 = Point(4, t.y);
        for (const s_point& end : t.fromFirst) {
            if (end.x.x == 4 && end.y.x == t.y)
                Segment(p0, p1);
            else
                Segment(p0, Point(end.x.x, end.y.x));
        }
        for (const s_point& end : t.fromSecond)
            Segment(p1, Point(end.x.x, end.y.x));
        EXPECT_EQ(SideOf({p0, p1}), t.set) << t.y;
    }
}

TEST_F(PlacementTest, ATieGoesToTheSideOfTheVisibleCentre)
{
    const s_point centre = Zoom().FromPixel(wxPoint(kWidth / 2, kHeight / 2));
    const double y = centre.y.x - 3;
    // The centre lies left of the direction from p to q (above it), so the
    // flag is cleared; measured the other way round it is set.
    auto p = Point(centre.x.x - 2, y), q = Point(centre.x.x + 2, y);
    EXPECT_FALSE(SideOf({p, q}));
    auto r = Point(centre.x.x + 2, y - 1), s = Point(centre.x.x - 2, y - 1);
    EXPECT_TRUE(SideOf({r, s}));
}

TEST_F(PlacementTest, APointAndALineSetTheFlagWithoutCounting)
{
    auto p = Point(0, 0), q = Point(4, 0), r = Point(1, 3);
    auto line = Segment(p, q);
    Segment(r, Point(0, 5));
    Segment(r, Point(2, 5));
    Select({r, line});
    FlippedDistanceGenerator generator;
    view->RunGenerator(generator);
    ASSERT_TRUE(generator.Attachment());
    EXPECT_TRUE(generator.Attachment()->positiveSide);
}

TEST_F(PlacementTest, ADistanceLabelStartsAnEighthOfTheLengthOffTheLine)
{
    auto p = Point(-3, 1), q = Point(5, 1);
    Select({p, q});
    FlippedDistanceGenerator generator;
    view->RunGenerator(generator);
    const auto measure = std::dynamic_pointer_cast<vnDistance>(generator.made.lock());
    ASSERT_TRUE(measure);
    measure->SetAttachMode(vnAttachedItem::kConstantDistance, false);
    const s_point label = measure->ComputeAttachedPosition(0);
    EXPECT_NEAR(std::abs(label.y.x - 1), 1.0, 1e-9);
}

TEST_F(PlacementTest, AnArcLengthLabelSits28PixelsOutsideTheArcsMiddleAtAnyZoom)
{
    auto centre = Point(0, 0), from = Point(2, 0), to = Point(0, 2);
    auto circle = Circle(centre, from);
    auto arc = Arc(circle, from, to);
    const s_point middle(std::sqrt(2.0), std::sqrt(2.0));
    for (double zoom : {1.0, 2.0}) {
        view->ZoomBy(zoom);
        Paint();
        Select({arc});
        vnDrawView::DistanceMeasureGenerator generator;
        generator.m_isReal = 1;
        view->RunGenerator(generator);
        const auto measures = ItemsOf<vnArcDistanceMeasure>();
        ASSERT_EQ(measures.size(), 1u);
        const wxPoint label = Zoom().ToPixel(measures.front()->ComputeAttachedPosition(0));
        const wxPoint mid = Zoom().ToPixel(middle);
        EXPECT_NEAR(std::hypot(label.x - mid.x, label.y - mid.y), 28, 1.5) << zoom;
        // Outward: further from the centre than the arc.
        EXPECT_GT(label.x, mid.x);
        EXPECT_LT(label.y, mid.y);
    }
}

TEST_F(PlacementTest, AnAngleLabelMovesOutFiveCharacterWidthsPerRadian)
{
    // A quarter turn at a vertex away from the origin, and a narrower angle.
    const struct
    {
        s_point vertex, first, second;
    } cases[] = {
        {{1, 1}, {4, 1}, {1, 4}},
        {{-1, -1}, {3, -1}, {3, 1}},
    };
    for (const auto& t : cases) {
        auto v = Point(t.vertex.x.x, t.vertex.y.x);
        auto l1 = Segment(v, Point(t.first.x.x, t.first.y.x));
        auto l2 = Segment(v, Point(t.second.x.x, t.second.y.x));
        Paint();
        Select({l1, l2});
        Command("CALC_ANGLE_REAL");
        const auto angles = ItemsOf<vnAngleMeasure>();
        ASSERT_FALSE(angles.empty());
        const auto angle = angles.back();
        auto* attachment = dynamic_cast<vnLineLineAngleAttachment*>(angle->GetBehavior().get());
        ASSERT_TRUE(attachment);
        AngleGeometry geometry;
        ASSERT_TRUE(attachment->ComputeGeometry(*angle, geometry));
        const double opening = AngleBetween(geometry.firstArm, geometry.secondArm).x;
        const std::shared_ptr<vqDC> dc = view->CreateCanvasDC(true, false);
        const int w = ItemCharWidth(dc.get(), &Zoom(), *angle);
        ASSERT_GT(w, 0);
        const double pixels = attachment->radius.x / Zoom().PixelsToLength(1).x;
        EXPECT_NEAR(pixels, std::round(opening * 5 * w), 1.0);
        if (t.vertex.x.x == 1) {
            EXPECT_NEAR(opening, kPi / 2, 1e-9);
            EXPECT_NEAR(pixels / w, 7.85, 0.1);
        }
    }
}

TEST_F(PlacementTest, ADirectionLabelMovesToTheLinesAnchor)
{
    auto line = InfiniteLine(0, 1, -1); // y = 1
    line->SetPickPoint(s_point(3, 1));
    Select({line});
    Command("CALC_DIRECTION_REAL");
    const auto directions = ItemsOf<vnDirectionMeasure>();
    ASSERT_EQ(directions.size(), 1u);
    const s_point label = directions.front()->ComputeAttachedPosition(0);
    EXPECT_NEAR(label.x.x, 3, 1e-6);
    EXPECT_NEAR(label.y.x, 1, 1e-6);
}

TEST_F(PlacementTest, ALabelOfOneCurveStartsAtTheCurvesAnchor)
{
    // An equation of an infinite line takes the default placement: the
    // line's anchor, where it was last picked.
    auto line = InfiniteLine(1, -1, 0); // y = x
    line->SetPickPoint(s_point(2, 2));
    Select({line});
    Command("CALC_EQUATION_IMPLICIT_REAL");
    const auto equations = ItemsOf<vnEquationMeasure>();
    ASSERT_EQ(equations.size(), 1u);
    const s_point label = equations.front()->ComputeAttachedPosition(0);
    EXPECT_NEAR(label.x.x, 2, 1e-6);
    EXPECT_NEAR(label.y.x, 2, 1e-6);
}

TEST_F(PlacementTest, AFunctionsEquationStartsWhereTheGraphWasClicked)
{
    const SymScalar x(std::wstring(L"X"), SCReal(0));
    auto function =
        std::make_shared<vnCartesianFunction>(Engine().AddFunction(x * x, x), SCReal(0), SCReal(0));
    Items().Add(function);
    // Selected by a click just above the graph at x = 1.5.
    function->SetPickPoint(s_point(1.5, 2.3));
    Paint();
    Select({function});
    Command("CALC_EQUATION_IMPLICIT_REAL");
    const auto equations = ItemsOf<vnFunctionEquationMeasure>();
    ASSERT_EQ(equations.size(), 1u);
    const s_point label = equations.front()->ComputeAttachedPosition(0);
    EXPECT_NEAR(label.x.x, 1.5, 0.05);
    EXPECT_NEAR(label.y.x, 2.3, 0.05);
}

TEST_F(PlacementTest, ANewCoordinateMeasureGoesOppositeThePointsLabel)
{
    auto point = Point(2, 1);
    auto label = std::make_shared<vnLabel>();
    label->SetParentItem(point, 0);
    label->SetBehavior(std::make_shared<vnPointAttachment>(s_vector(SCReal(3), SCReal(0))));
    Items().Add(label);
    Select({point});
    Command("CALC_COORDINATE_REAL");
    const auto coordinates = ItemsOf<vnCoordinateMeasure>();
    ASSERT_EQ(coordinates.size(), 1u);
    const s_point at = coordinates.front()->ComputeAttachedPosition(0);
    EXPECT_NEAR(at.x.x, -1, 1e-9);
    EXPECT_NEAR(at.y.x, 1, 1e-9);
}

// The box of an item's value label as the last pass recorded it.
wxRect LabelBoxOf(const vnDrawView& view, const vnItemRef& item)
{
    const ShapeRecorder* shapes = view.GetPickSet().FindShapes(item);
    wxRect box;
    if (shapes)
        shapes->ForEachTarget([&box](int, const vqShapeSet& set) {
            if (set.GetCount() == 1 && dynamic_cast<const vqShapeSet::SolidRect*>(&set.GetShape(0)))
                box = box.IsEmpty() ? set.GetBounds() : box.Union(set.GetBounds());
        });
    return box;
}

TEST_F(PlacementTest, AreaAndPerimeterOfOnePolygonGetLabelsThatDoNotMeet)
{
    auto a = Point(-2, -1), b = Point(2, -1), c = Point(0, 2);
    const vnItemRef polygon = doc->AddPolygon({a->GetSCGObject(), b->GetSCGObject(), c->GetSCGObject()}, {});
    ASSERT_FALSE(polygon.expired());
    Paint();
    Select({polygon});
    Command("CALC_AREA_REAL");
    Paint();
    Select({polygon});
    Command("CALC_PERIMETER_REAL");
    const auto measures = ItemsOf<vnAreaPerimeterMeasure>();
    ASSERT_EQ(measures.size(), 2u);
    for (const auto& measure : measures)
        WaitForResult(*measure);
    Paint();
    const wxRect first = LabelBoxOf(*view, measures[0]);
    const wxRect second = LabelBoxOf(*view, measures[1]);
    ASSERT_FALSE(first.IsEmpty());
    ASSERT_FALSE(second.IsEmpty());
    EXPECT_FALSE(first.Intersects(second)) << first.y << ' ' << second.y;
}

TEST_F(PlacementTest, DirectionAndAngleAtOneCornerGetLabelsThatDoNotMeet)
{
    auto v = Point(0, 0);
    auto across = Segment(v, Point(4, 0));
    auto up = Segment(v, Point(3, 3));
    Paint();
    Select({across});
    Command("CALC_DIRECTION_REAL");
    Paint();
    Select({across, up});
    Command("CALC_ANGLE_REAL");
    const auto directions = ItemsOf<vnDirectionMeasure>();
    const auto angles = ItemsOf<vnAngleMeasure>();
    ASSERT_EQ(directions.size(), 1u);
    ASSERT_EQ(angles.size(), 1u);
    WaitForResult(*directions[0]);
    WaitForResult(*angles[0]);
    Paint();
    const wxRect direction = LabelBoxOf(*view, directions[0]);
    const wxRect angle = LabelBoxOf(*view, angles[0]);
    ASSERT_FALSE(direction.IsEmpty());
    ASSERT_FALSE(angle.IsEmpty());
    EXPECT_FALSE(direction.Intersects(angle));
}

} // namespace
