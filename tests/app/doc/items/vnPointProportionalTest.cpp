/*
 * Checks an item that ties a point to a curve and shows a value with a label. The tests build the
 * figure in the engine, make the item on a point and a curve, and compare what it derives from
 * them: the start point, the reference point and the normals at the point and at the start. The
 * value comes from an explicit argument if there is one, otherwise from the bound engine object.
 * The label is placed through the item's attachment behavior, whose frame follows the curve's
 * normal at the point, so a wrong normal also shows in the label tests.
 */
#include "doc/items/vnPointProportional.h"

#include <cmath>
#include <functional>

#include "AttachedFixture.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "engine/graph/gcentral_conic.h"
#include "engine/graph/gpoint.h"

class PointProportionalItem : public AttachedFixture
{
public:
    // For the curve makers of the table.
    using FigureFixture::Circle;
    using FigureFixture::engine;
    using FigureFixture::Point;
    using FigureFixture::Resolve;
    using FigureFixture::Segment;
    using FigureFixture::Vector;

protected:
    // The engine object and the value may both be empty: the item then still has its geometry, but
    // its value text is empty.
    std::shared_ptr<vnPointProportional> Make(const SCGObject& engineObject, const SCGObject& point,
                                              const SCGObject& curve, const vnValueRef& value = vnValueRef())
    {
        return std::make_shared<vnPointProportional>(engineObject, vnItemRef(), point, curve, value);
    }
    static double ValueOf(const vnPointProportional& item)
    {
        return item.GetValue().GetExpression(0).ToScalar().GetValue().x;
    }
};

// Start point, reference point and both normals, by the curve's kind.
TEST_F(PointProportionalItem, CurveGeometryByKind)
{
    struct Case
    {
        const char* name;
        std::function<SCGObject(PointProportionalItem&)> curve;
        s_point point;
        s_point start;
        s_point reference;
        s_vector normalAtPoint; // compared up to sign for lines
        s_vector normalAtStart;
    };
    // A segment or vector starts at its first end and refers to its second. The closed curves
    // start and refer to the same place on the positive x axis: the circle gives (2, 0) although
    // it was built through (0, 2). A point is no curve to run along, so its case expects zeros
    // throughout.
    const Case cases[] = {
        {"segment",
         [](PointProportionalItem& f) { return f.Segment(f.Point(1, 1), f.Point(5, 1)); },
         {3, 1},
         {1, 1},
         {5, 1},
         {0, 1},
         {0, 1}},
        {"vector",
         [](PointProportionalItem& f) { return f.Vector(f.Point(2, 0), f.Point(2, 4)); },
         {2, 1},
         {2, 0},
         {2, 4},
         {1, 0},
         {1, 0}},
        {"circle",
         [](PointProportionalItem& f) { return f.Circle(f.Point(0, 0), f.Point(0, 2)); },
         {0, 2},
         {2, 0},
         {2, 0},
         {0, 1},
         {1, 0}},
        {"ellipse",
         [](PointProportionalItem& f) {
             // The foci are 3 from the centre and the curve passes (5, 0), so the half axes are 5
             // and the root of 25 - 9, which is 4. That puts the case's point (0, 4) on the curve.
             const SCGObject a = f.Point(-3, 0);
             const SCGObject b = f.Point(3, 0);
             const SCGObject c = f.Point(5, 0);
             f.Resolve();
             return SCGObject(new gcentral_conic(a.Get(), b.Get(), c.Get(), 0));
         },
         {0, 4},
         {5, 0},
         {5, 0},
         {0, 1},
         {1, 0}},
        {"point",
         [](PointProportionalItem& f) { return f.Point(7, 7); },
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SCGObject curve = c.curve(*this);
        const SCGObject point = Point(c.point.x.x, c.point.y.x);
        Resolve();
        const auto item = Make(SCGObject(), point, curve);
        ExpectNear(item->GetStartPoint(), c.start.x.x, c.start.y.x);
        ExpectNear(item->GetReferencePoint(), c.reference.x.x, c.reference.y.x);
        s_vector normal = item->GetNormalAtPoint();
        s_vector atStart = item->GetNormalAtStart();
        // A normal may come out either way round, say (0, -1) where (0, 1) is expected; a negative
        // dot product turns it over. This is done for each case, so the table fixes the normal's
        // axis and not its sense.
        if (s_vector::Dot(normal, c.normalAtPoint) < SCReal(0))
            normal = -normal;
        if (s_vector::Dot(atStart, c.normalAtStart) < SCReal(0))
            atStart = -atStart;
        // Only directions are compared, so the normals are scaled to length 1. The point case
        // gives a zero vector, which keeps the factor 1 because a length of 0 has no reciprocal.
        ExpectNear(normal * (normal.Length() > SCReal(0) ? normal.Length().Reciprocal() : SCReal(1)),
                   c.normalAtPoint.x.x, c.normalAtPoint.y.x);
        ExpectNear(atStart * (atStart.Length() > SCReal(0) ? atStart.Length().Reciprocal() : SCReal(1)),
                   c.normalAtStart.x.x, c.normalAtStart.y.x);
    }
}

// A curve over a parameter range starts and ends where its range does; its
// normals are those of the engine's numeric tangents.
TEST_F(PointProportionalItem, RangedCurveRunsOverItsParameterRange)
{
    const SymScalar t(std::wstring(L"t"), SCReal(0));
    // The upper half of the unit circle, from (1, 0) at parameter 0 to (-1, 0) at pi; the point
    // (0, 1) lies at pi / 2.
    const SCGObject arc = engine.AddParametricCurve(Cos(t), Sin(t), t, SCReal(0), SCReal(M_PI));
    ASSERT_TRUE(arc);
    const SCGObject point = Point(0, 1);
    Resolve();
    const auto item = Make(SCGObject(), point, arc);
    ExpectNear(item->GetStartPoint(), 1, 0);
    ExpectNear(item->GetReferencePoint(), -1, 0);
    // At parameter 0 the curve runs upwards: its normal is across, (1, 0).
    const s_vector atStart = item->GetNormalAtStart();
    EXPECT_NEAR(std::abs(atStart.x.x) / atStart.Length().x, 1, 1e-4);
    EXPECT_GT(item->GetNormalAtPoint().Length().x, 0);
}

// On a function graph the proportion starts at parameter 0 and its normals
// come from the graph's exact tangent.
TEST_F(PointProportionalItem, FunctionGraphNormalsFromItsExactTangent)
{
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    const SCGObject graph = engine.AddFunction(x * x, x);
    ASSERT_TRUE(graph);
    const auto item = Make(SCGObject(), Point(1, 1), graph);
    ExpectNear(item->GetStartPoint(), 0, 0);
    ExpectNear(item->GetReferencePoint(), 0, 0);
    s_vector normal = item->GetNormalAtPoint();
    if (normal.x < SCReal(0))
        normal = -normal;
    // At x = 1 the slope of x * x is 2, so the tangent is (1, 2) and the normal (2, -1) divided by
    // the root of 5. Nothing is scaled here, unlike in the table: for a graph the item itself has
    // to return unit normals.
    ExpectNear(normal, 2 / std::sqrt(5.0), -1 / std::sqrt(5.0));
    s_vector atStart = item->GetNormalAtStart();
    if (atStart.y < SCReal(0))
        atStart = -atStart;
    ExpectNear(atStart, 0, 1);
}

TEST_F(PointProportionalItem, InfiniteLineStartsAtParameterZeroAndRefersToItsFootFromTheOrigin)
{
    const SCGObject line = Line(0, 1, -3); // y = 3
    const SCGObject point = Point(4, 3);
    Resolve();
    const auto item = Make(SCGObject(), point, line);
    // Compared with the engine's own point at parameter 0, so the test does not fix where on the
    // line that is.
    ExpectNear(item->GetStartPoint(), line->point_at(SCReal(0)).x.x, line->point_at(SCReal(0)).y.x);
    ExpectNear(item->GetReferencePoint(), 0, 3);
}

TEST_F(PointProportionalItem, OnlyTheSamePointAndCurveInThatOrderAreOn)
{
    const SCGObject circle = Circle(Point(0, 0), Point(0, 2));
    const SCGObject point = Point(2, 0);
    const auto item = Make(SCGObject(), point, circle);
    EXPECT_TRUE(item->IsOn(point, circle));
    EXPECT_FALSE(item->IsOn(circle, point));
    EXPECT_FALSE(item->IsOn(point, Point(2, 0)));
}

TEST_F(PointProportionalItem, APointObjectThatIsNoPointStandsAtTheOrigin)
{
    const SCGObject a = Point(1, 1);
    const SCGObject b = Point(3, 1);
    const SCGObject segment = Segment(a, b);
    Resolve();
    const auto item = Make(SCGObject(), segment, segment);
    // Starts away from the origin, which shows that GetPosition writes (0, 0) and does not merely
    // leave the variable alone.
    s_point position(9, 9);
    EXPECT_TRUE(item->GetPosition(position));
    ExpectNear(position, 0, 0);
}

TEST_F(PointProportionalItem, ValueComesFromTheAnimationOrTheRatio)
{
    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(4, 0);
    const SCGObject circle = Circle(a, Point(0, 2));
    const SCGObject onCircle = Point(2, 0);
    const SCGObject onSegment = Point(1, 0);
    Resolve();
    bool ok = false;
    const SCGObject animation = engine.AddPointProportionality(onCircle, circle, SymScalar(SCReal(1.5)), &ok);
    ASSERT_EQ(animation->type_code(), 74);
    // The ratio fits the figure: (1, 0) is a quarter of the way from (0, 0) to (4, 0).
    const SCGObject ratio = engine.AddProportionalPoint(onSegment, a, b, SymScalar(SCReal(0.25)), &ok);
    ASSERT_EQ(ratio->type_code(), 87);

    const auto item = Make(animation, onCircle, circle);
    EXPECT_EQ(item->GetSCGObject(), animation);
    EXPECT_DOUBLE_EQ(ValueOf(*item), 1.5);
    EXPECT_EQ(item->GetCurrentResult().kind, 3);
    EXPECT_EQ(item->GetValueText(), L"1.5");

    // Rebinding takes the new object's value; anything else is refused and
    // changes nothing.
    EXPECT_TRUE(item->SetSCGObject(ratio));
    EXPECT_EQ(item->GetSCGObject(), ratio);
    EXPECT_DOUBLE_EQ(ValueOf(*item), 0.25);
    // One refusal is for a live object of another kind, the other for an empty handle. Binding and
    // value are checked after both.
    EXPECT_FALSE(item->SetSCGObject(circle));
    EXPECT_FALSE(item->SetSCGObject(SCGObject()));
    EXPECT_EQ(item->GetSCGObject(), ratio);
    EXPECT_DOUBLE_EQ(ValueOf(*item), 0.25);

    // A given value wins over the engine object's.
    const auto given = Make(animation, onCircle, circle, vnValueRef(SymExpression(SymScalar(SCReal(3))), 0));
    EXPECT_DOUBLE_EQ(ValueOf(*given), 3);
    EXPECT_EQ(Make(SCGObject(), onCircle, circle)->GetValueText(), L"");
}

TEST_F(PointProportionalItem, CodesOfAValueConstraintThatIsNotOne)
{
    const auto item = Make(SCGObject(), Point(0, 0), Point(1, 1));
    EXPECT_EQ(item->GetDisplayKind(), 3);
    EXPECT_EQ(item->GetCategory(), 7);
    EXPECT_EQ(item->GetDrawLayer(), 7);
    EXPECT_EQ(item->GetConstraintKind(), 2);
    EXPECT_FALSE(item->IsValueConstraint());
    EXPECT_EQ(item->GetValueType(), 0);
    EXPECT_EQ(item->GetTypeName(), "point proportional");
    vnPropertyMask added, kept;
    item->GetExtraPropertiesMask(added, kept);
    EXPECT_TRUE(added.test(26));
    EXPECT_NE(dynamic_cast<vnPointProportionalAttachment*>(item->GetBehavior().get()), nullptr);
}

// The label's frame follows the curve at the point, so the label stands off
// the point by its distance and comes back where it was put.
TEST_F(PointProportionalItem, LabelHangsOffItsPointAlongTheCurve)
{
    const SCGObject circle = Circle(Point(0, 0), Point(0, 2));
    const SCGObject point = Point(0, 2);
    Resolve();
    const auto item = Make(SCGObject(), point, circle);
    // A cast to a reference throws std::bad_cast if the behavior is of another type, so no null
    // check is needed.
    auto& attachment = dynamic_cast<vnPointProportionalAttachment&>(*item->GetBehavior());
    attachment.angle = 0.5235987755982988;
    item->SetLabelDistance(0.5);

    const s_point label = item->ComputeAttachedPosition(0);
    EXPECT_NEAR(s_vector::Distance(label, s_point(0, 2)).x, 0.5, 1e-9);
    // The frame is read only after a position has been computed. Element 0 is its origin, on the
    // point, and element 3 lies one unit along the tangent.
    const auto& frame = attachment.secondFrame.points;
    ExpectNear(frame[0], 0, 2);
    ExpectNear(frame[3] - frame[0], -1, 0); // the normal (0, 1) turned a quarter
    EXPECT_NEAR(Fabs(s_vector::Dot(frame[1] - frame[0], frame[3] - frame[0])).x, 1, 1e-9);

    item->SetAttachedPosition(s_point(1, 3), 0);
    ExpectNear(item->ComputeAttachedPosition(0), 1, 3);

    // The point moves round the circle; the label keeps its place relative
    // to the point.
    static_cast<gpoint*>(point.Get())->set_position(s_point(2, 0));
    // At (0, 2) the label's offset (1, 1) was 1 outwards and 1 against the tangent (-1, 0). At (2,
    // 0) outwards is (1, 0) and the tangent (0, 1), so the same offset becomes (1, -1) and the
    // label stands at (3, -1).
    ExpectNear(item->ComputeAttachedPosition(0), 3, -1);
}

// The label's angle is mirrored exactly when the curve's parameter runs
// against the tangent (the normal turned a quarter), for either orientation
// of a segment.
TEST_F(PointProportionalItem, LabelAngleIsMirroredWhenTheParameterRunsAgainstTheTangent)
{
    const SCGObject a = Point(0, 0);
    const SCGObject b = Point(4, 3);
    const SCGObject point = Point(2, 1.5);
    const SCGObject forward = Segment(a, b);
    const SCGObject backward = Segment(b, a);
    Resolve();
    const double angle = 0.5235987755982988;
    for (const SCGObject& segment : {forward, backward}) {
        const auto item = Make(SCGObject(), point, segment);
        auto& attachment = dynamic_cast<vnPointProportionalAttachment&>(*item->GetBehavior());
        attachment.angle = angle;
        item->SetLabelDistance(1);

        const s_vector n = segment->as_line().GetVector().Normalized();
        const s_vector tangent(-n.y, n.x);
        // The parameter runs from part 0 to part 1, which gives (4, 3) for the forward segment.
        // Against a tangent of (0.8, 0.6) the dot product is 5 and the angle stays; against (-0.8,
        // -0.6) it is -5 and the angle is negated.
        const s_vector sense = segment->part(1)->as_point() - segment->part(0)->as_point();
        const double turn = s_vector::Dot(sense, tangent) < SCReal(0) ? -angle : angle;
        const double c = std::cos(turn);
        const double s = std::sin(turn);
        // The unit tangent is turned by the angle and added to the point, as the label distance is
        // 1. With tangent (0.8, 0.6), cosine 0.866 and sine 0.5 the label is expected near (2.393,
        // 2.420).
        const s_point expected(2 + c * tangent.x.x - s * tangent.y.x,
                               1.5 + s * tangent.x.x + c * tangent.y.x);
        ExpectNear(item->ComputeAttachedPosition(0), expected.x.x, expected.y.x);
    }
}
