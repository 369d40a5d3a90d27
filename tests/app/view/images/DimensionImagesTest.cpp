/*
 * Places the labels of distance, radius and arc distance dimensions and checks where lines and
 * labels end up, which editor they open and which typed values a constraint accepts. Tests of
 * drawing mostly call Place, which sets the attachment, paints and returns the label's real
 * position, and then probe pixels with Hits or Shapes. Part 0 holds a dimension's lines and part 1
 * its label. Editor tests mostly skip picking and create targets directly through Request. The
 * scale read in SetUp converts pixel distances into model distances.
 */
#include <cmath>
#include <numbers>

#include "doc/items/vnArcDistance.h"
#include "doc/items/vnCircleRadius.h"
#include "layout/MUIString.h"
#include "view/ViewTestFixture.h"
#include "view/images/vnArcDistanceImage.h"
#include "view/images/vnCircleRadiusImage.h"
#include "view/images/vnDistanceImage.h"
#include "wxext/vnPrompts.h"

namespace {

// Answers every message box with a fixed button and keeps the last text.
class ScriptedPrompts : public vnPrompts
{
public:
    // Keeps only the address of last, so the string must live as long as these prompts are
    // installed.
    explicit ScriptedPrompts(int answer, wxString* last) : m_answer(answer), m_last(last) {}
    int Message(const wxString& message, const wxString&, long, wxWindow*) override
    {
        *m_last = message;
        return m_answer;
    }

private:
    int m_answer;
    wxString* m_last;
};

class DimensionImagesTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        Paint(); // sets the zoom up
        s = Scale();
        // Positions are in model units but tolerances in pixels. Above 30 pixels per unit, a
        // tolerance of 3 pixels stays below a tenth of a unit.
        ASSERT_GT(s, 30);
    }

    // Returns the pointer in its concrete type, so a test can create, register and keep an item in
    // one expression.
    template <class Item> std::shared_ptr<Item> Add(std::shared_ptr<Item> item)
    {
        Items().Add(item);
        return item;
    }
    // Puts the label at the model point, paints, and answers where the
    // label was drawn (its attachment keeps it clear of the measured items
    // once it knows the label's size).
    s_point Place(vnAttachedItem& item, double x, double y)
    {
        item.SetAttachedPosition(s_point(SCReal(x), SCReal(y)), 0);
        Paint();
        return item.ComputeAttachedPosition(0);
    }
    // Within this fixture the name At finds only this overload; it hides an At inherited from the
    // base that reads a pixel of an image.
    wxPoint At(const s_point& p) { return Zoom().ToPixel(p); }
    // The pixel at `pixels` from the model point along the polar angle.
    wxPoint Polar(double radius, double degrees)
    {
        // The radius is in model units from the origin and the angle runs from the positive x axis
        // toward positive y, so Polar(2, 90) is the pixel of (0, 2).
        const double a = degrees * std::numbers::pi / 180;
        return Pixel(radius * std::cos(a), radius * std::sin(a));
    }
    static std::shared_ptr<vnEditRequest> Request(vnItemImage& image, const vnItemRef& item, int part,
                                                  vnDoc* doc)
    {
        // The odd rectangle is a marker: a test can recognize it in the request's box. A refused
        // item gives a null target and so a null request.
        const auto target = image.CreateTarget(item, wxRect(5, 6, 7, 8), part);
        return target ? target->CreateEditRequest(doc) : nullptr;
    }

    double s = 0;
};

TEST_F(DimensionImagesTest, DistanceMeasureDrawsDimensionLineOpenAroundItsLabel)
{
    auto measure = DistanceMeasure(Point(-4, 0), Point(4, 0));
    const s_point L = Place(*measure, 0, 1.5);
    ASSERT_NEAR(L.x.x, 0, 1e-6);
    const wxRect label = Shapes(measure)->GetBounds(1);
    // The attachment may have moved the label away from 1.5, so the probes use the height it
    // really got.
    const double y = L.y.x;
    ASSERT_FALSE(label.IsEmpty());
    EXPECT_TRUE(label.Contains(At(L)));
    // The dimension line at the label's height, both sides; the extension
    // lines from the measured points up to it.
    EXPECT_TRUE(Hits(measure, 0, Pixel(-3, y)));
    EXPECT_TRUE(Hits(measure, 0, Pixel(3, y)));
    EXPECT_TRUE(Hits(measure, 0, Pixel(-4, y / 2)));
    EXPECT_TRUE(Hits(measure, 0, Pixel(4, y / 2)));
    // Open around the label by half a character plus the line width (shapes
    // are hit within their pen width).
    const int gap = 5 + measure->displayProperties.GetLineWidth(measure->GetDisplayKind());
    const ShapeRecorder& shapes = *Shapes(measure);
    // With a line width of 1, gap is 6. The first rectangle then reaches 4 pixels past the label
    // on both sides and must be free of lines; the second covers the pixels 9 to 7 to the left of
    // it, where the line has to have resumed.
    EXPECT_FALSE(
        shapes.Intersects(wxRect(label.x - gap + 2, label.y, label.width + 2 * gap - 4, label.height), 0));
    EXPECT_TRUE(shapes.Intersects(wxRect(label.x - gap - 3, At(L).y - 1, 3, 3), 0));

    // The label is hit anywhere in its box and edits the output name.
    const auto target = view->PickItemTarget(wxPoint(label.x + 1, label.GetBottom() - 1), 1, 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->item.lock(), measure);
    ASSERT_TRUE(target->CreateEditRequest(doc));
    EXPECT_EQ(target->CreateEditRequest(doc)->GetKind(), vnEditRequest::kOutputName);
}

TEST_F(DimensionImagesTest, LabelNearAnEndOrAcrossTheSegmentMovesTheDimension)
{
    auto measure = DistanceMeasure(Point(-4, 0), Point(4, 0));
    // Only 0.4 units from the end at x = 4, which switches the dimension to its outside form.
    const s_point L = Place(*measure, 3.6, 1.5);
    // Outside: stubs beyond the ends, 2 x k model-pixels nearer the segment,
    // nothing between them.
    const int nearer = static_cast<int>(std::lround(2 * 10 * std::sqrt(2.0)));
    // 20√2 is 28.28, rounded to 28. Pixel rows grow downward and the segment lies below the label,
    // so adding moves toward the segment.
    const int y = At(L).y + nearer;
    EXPECT_TRUE(Hits(measure, 0, wxPoint(Pixel(4, 0).x + 10, y), 2));
    EXPECT_TRUE(Hits(measure, 0, wxPoint(Pixel(-4, 0).x - 10, y), 2));
    EXPECT_FALSE(Hits(measure, 0, wxPoint(Pixel(0, 0).x, y), 2));

    // With the label on the other side the dimension line has to follow it; the second check looks
    // for a line left above the segment.
    const s_point below = Place(*measure, 0, -1.5);
    ASSERT_LT(below.y.x, 0);
    EXPECT_TRUE(Hits(measure, 0, Pixel(-3, below.y.x)));
    EXPECT_FALSE(Hits(measure, 0, Pixel(-3, 1.5), 3));

    // The hide-symbol property leaves the label alone.
    measure->displayProperties.SetHideSymbol(true);
    Paint();
    EXPECT_TRUE(Shapes(measure)->GetBounds(0).IsEmpty());
    EXPECT_FALSE(Shapes(measure)->GetBounds(1).IsEmpty());
}

TEST_F(DimensionImagesTest, FootBeyondAMeasuredSegmentGetsItsProlongation)
{
    // The foot of (2.5, 2) is (2.5, 0), 1.5 past the segment's end at x = 1, so a line must bridge
    // that stretch, probed at 1.8. The foot of (-1, 2) falls inside the segment, so neither end is
    // extended.
    auto segment = Segment(Point(-2, 0), Point(1, 0));
    auto far = DistanceMeasure(Point(2.5, 2), segment);
    const s_point L = Place(*far, 3, 1);
    auto near = DistanceMeasure(Point(-1, 2), segment);
    const s_point onSegment = Place(*near, -0.7, 1);
    // The dimension line stands at the label's x, so this keeps the second dimension clear of the
    // probe at x = 1.5.
    ASSERT_LT(onSegment.x.x, 0.5);
    EXPECT_TRUE(Hits(far, 0, Pixel(1.8, 0)));
    EXPECT_TRUE(Hits(far, 0, Pixel(L.x.x, 1.85)));
    EXPECT_FALSE(Hits(near, 0, Pixel(-2.5, 0), 2));
    EXPECT_FALSE(Hits(near, 0, Pixel(1.5, 0), 2));
}

TEST_F(DimensionImagesTest, OnlyTheLabelOfAValuedDistanceOpensItsEditor)
{
    auto a = Point(-4, 0), b = Point(4, 0);
    auto constraint = DistanceConstraint(a, b, SymScalar(SCReal(8)));
    auto annotation = Add(std::make_shared<vnDistanceAnnotation>(a, b, MUIString::CreateFromText(L"d")));
    auto measure = DistanceMeasure(a, b);
    vnDistanceConstraintImage constraintImage;
    vnDistanceAnnotationImage annotationImage;
    vnDistanceMeasureImage measureImage;

    EXPECT_EQ(Request(constraintImage, constraint, 0, doc), nullptr);
    const auto value = Request(constraintImage, constraint, 1, doc);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->GetKind(), vnEditRequest::kSymbolic);
    EXPECT_EQ(value->box, wxRect(5, 6, 7, 8));
    EXPECT_EQ(value->text, constraint->GetValueText());
    EXPECT_FALSE(value->text.empty());

    EXPECT_EQ(Request(annotationImage, annotation, 0, doc), nullptr);
    const auto typed = Request(annotationImage, annotation, 1, doc);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->GetKind(), vnEditRequest::kAnnotation);
    // Empty although the annotation reads "d", so the present label cannot be taken from this
    // request.
    EXPECT_TRUE(typed->text.empty());

    // A measured value is a result, so lines and label both lead to its name instead of a value.
    for (int part : {0, 1}) {
        const auto name = Request(measureImage, measure, part, doc);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->GetKind(), vnEditRequest::kOutputName);
    }
    // Images refuse items of other kinds.
    EXPECT_EQ(constraintImage.CreateTarget(measure, wxRect(), 1), nullptr);

    // All three draw their label and dimension through the view.
    Place(*constraint, 0, 1);
    Place(*annotation, 0, 2);
    Place(*measure, 0, -1.5);
    Paint();
    for (const vnItemPtr& item : {vnItemPtr(constraint), vnItemPtr(annotation), vnItemPtr(measure)}) {
        ASSERT_TRUE(Shapes(item));
        EXPECT_FALSE(Shapes(item)->GetBounds(0).IsEmpty());
        EXPECT_FALSE(Shapes(item)->GetBounds(1).IsEmpty());
    }
}

TEST_F(DimensionImagesTest, TypedConstraintValuesGoThroughTheChecksInOrder)
{
    auto a = Point(-4, 0), b = Point(4, 0);
    auto constraint = DistanceConstraint(a, b, SymScalar(SCReal(8)));
    auto measure = DistanceMeasure(a, b);
    // Taken from a real measure in the same document, so the case that uses it refers to a name
    // that exists there.
    const std::wstring measureName = measure->GetResultName().GetText();
    ASSERT_FALSE(measureName.empty());
    vnDistanceConstraintImage image;
    wxString shown;
    // Set hands back the prompts installed before. They are put back at the end, because the
    // scripted ones write into the local string shown.
    auto previous = vnPrompts::Set(std::make_unique<ScriptedPrompts>(wxOK, &shown));
    struct Case
    {
        // An empty message means that the text is accepted. The limits themselves are allowed:
        // 0.000001 and 10000000 pass, 0 and 20000000 do not. -3 is outside the range too, but the
        // sign is checked first and decides the message; 0 gets past that check and is stopped by
        // the range.
        std::wstring text;
        const char* message;
    } cases[] = {
        {L"2", ""},
        {L"x+1", ""},
        {L"0.000001", ""},
        {L"10000000", ""},
        {L"(1, 2)", "Input must be a scalar."},
        {L"-3", "Input must be a positive value."},
        {L"0", "Input must be between 0.000001 and 1.0e+07."},
        {L"20000000", "Input must be between 0.000001 and 1.0e+07."},
        {measureName + L"+1", "Constraints cannot contain measurement or expression names."},
        {L"x=2", "Input cannot be an equation."},
    };
    for (const Case& c : cases) {
        vnValueObject parsed(c.text, false, 0);
        const SymExpression value = parsed.GetExpression(0);
        ASSERT_FALSE(value.IsEmpty()) << c.message;
        const bool refused = *c.message != 0;
        shown.clear();
        // The last argument decides whether a message appears: with 0 the result is the same but
        // shown stays empty, with 1 the text arrives in it. That is why shown is cleared for each
        // case and checked between the two calls.
        EXPECT_EQ(image.ValidateValue(doc, constraint, value, 0), refused ? 1 : 0) << c.message;
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(image.ValidateValue(doc, constraint, value, 1), refused ? 1 : 0) << c.message;
        EXPECT_EQ(shown, wxString(c.message));
    }
    vnPrompts::Set(std::make_unique<ScriptedPrompts>(wxCANCEL, &shown));
    // The button pressed shows in the result: a refused value gives 1 after OK and 2 after Cancel.
    EXPECT_EQ(image.ValidateValue(doc, constraint, vnValueObject(L"-1", false, 0).GetExpression(0), 1), 2);
    vnPrompts::Set(std::move(previous));
}

TEST_F(DimensionImagesTest, RadiusLineTurnsWithItsLabelOrBecomesALeader)
{
    auto centre = Point(0, 0);
    auto circle = Circle(centre, Point(2, 0));
    auto measure = Add(std::make_shared<vnCircleRadiusMeasure>(names, resultHandler, vnResultSettings(),
                                                               circle, 1, nullptr));
    const s_point inside = Place(*measure, 0, 1);
    ASSERT_NEAR(inside.x.x, 0, 1e-6);
    Paint();
    // The label at (0, 1) turns the radius line to 90°, from the centre to (0, 2). The probes sit
    // near both ends, the second 3 pixels up the screen from the centre; (1.5, 0) would be hit
    // only by a line at 0°.
    EXPECT_TRUE(Hits(measure, 0, Pixel(0, 1.9)));
    EXPECT_TRUE(Hits(measure, 0, Pixel(0, 0) + wxPoint(0, -3)));
    EXPECT_FALSE(Hits(measure, 0, Pixel(1.5, 0), 2));

    // (3, 3) is about 4.24 from the centre, outside the radius of 2. On its 45° ray a line is
    // found at 2.3 but none at 1, inside the circle.
    Place(*measure, 3, 3);
    Paint();
    // A leader from the circle's nearest point toward the label.
    EXPECT_TRUE(Hits(measure, 0, Polar(2.3, 45), 2));
    EXPECT_FALSE(Hits(measure, 0, Polar(1, 45), 2));

    // A radius constraint's line opens its value editor like its label.
    auto constraint = Add(std::make_shared<vnCircleRadiusConstraint>(
        Engine().AddRadius(circle->GetSCGObject(), SymScalar(SCReal(2))), circle, vnValueRef()));
    vnCircleRadiusConstraintImage image;
    // Both parts lead to the value here, whereas the lines of a distance constraint give no
    // request.
    for (int part : {0, 1}) {
        const auto request = Request(image, constraint, part, doc);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), vnEditRequest::kSymbolic);
    }
}

TEST_F(DimensionImagesTest, ArcDistanceKeepsClearOfTheCircleAndFollowsTheSpan)
{
    auto centre = Point(0, 0);
    auto start = Point(2, 0), end = Point(0, 2);
    auto circle = Circle(centre, start);
    auto arc = Arc(circle, start, end);
    auto measure = Add(std::make_shared<vnArcDistanceMeasure>(names, resultHandler, vnResultSettings(), start,
                                                              end, arc, 1, nullptr));
    // The model length of one pixel: at 100 pixels per unit, 28 * px would be 0.28.
    const double px = 1 / s;
    const double c45 = std::cos(std::numbers::pi / 4);

    // Within 28 pixels of the circle: the dimension arc 28 pixels out.
    Place(*measure, (2 + 10 * px) * c45, (2 + 10 * px) * c45);
    Paint();
    // The label was asked for only 10 pixels outside, yet the arc appears at 28 and nothing at 10.
    // Probing at 15° stays away from the label's own direction of 45°.
    EXPECT_TRUE(Hits(measure, 0, Polar(2 + 28 * px, 15), 2));
    EXPECT_FALSE(Hits(measure, 0, Polar(2 + 10 * px, 15), 2));

    // Farther out it follows the label.
    Place(*measure, (2 + 80 * px) * c45, (2 + 80 * px) * c45);
    Paint();
    // Both probes lie within the arc's span of 0° to 90°, one on each side of the label.
    EXPECT_TRUE(Hits(measure, 0, Polar(2 + 80 * px, 10), 2));
    EXPECT_TRUE(Hits(measure, 0, Polar(2 + 80 * px, 80), 2));

    // Past the arc's end: only stubs beyond the ends.
    Place(*measure, -(2 + 80 * px), 0);
    Paint();
    // The label is at 180°, well past the span's end at 90°. The stubs are looked for 3° outside
    // the span, at -3° and 93°, and its middle must be bare.
    EXPECT_FALSE(Hits(measure, 0, Polar(2 + 80 * px, 45), 3));
    EXPECT_TRUE(Hits(measure, 0, Polar(2 + 80 * px, -3), 2));
    EXPECT_TRUE(Hits(measure, 0, Polar(2 + 80 * px, 93), 2));
}

TEST_F(DimensionImagesTest, ArcThroughAngleZeroAndArcsOffCircles)
{
    auto centre = Point(0, 0);
    const double r3 = std::sqrt(3.0);
    // The ends lie at -60° and 60° on a circle of radius 2. Counted from 0° to 360° the start is
    // 300° and the end 60°, so the larger number comes first and the span has to be carried
    // through 0°.
    auto start = Point(1, -r3), end = Point(1, r3);
    auto circle = Circle(centre, start);
    auto arc = Arc(circle, start, end);
    auto measure = Add(std::make_shared<vnArcDistanceMeasure>(names, resultHandler, vnResultSettings(), start,
                                                              end, arc, 1, nullptr));
    const double out = 2 + 80 / s;
    // 0.1 radians is about 5.7°, inside the span. Of the probes, 40° and -40° are inside it too
    // and 90° is not.
    Place(*measure, out * std::cos(0.1), out * std::sin(0.1));
    Paint();
    EXPECT_TRUE(Hits(measure, 0, Polar(out, 40), 2));
    EXPECT_TRUE(Hits(measure, 0, Polar(out, -40), 2));
    EXPECT_FALSE(Hits(measure, 0, Polar(out, 90), 3));

    // An arc on no circle is a straight distance between its ends.
    auto segment = Segment(Point(-3, -3), Point(3, -3));
    auto a = Point(2, 0), b = Point(0, 2);
    // Resting on a segment, this arc has no circle, so ArcCircle answers null for its measure.
    auto offCircle = Arc(segment, a, b);
    auto straight = std::make_shared<vnArcDistanceMeasure>(names, resultHandler, vnResultSettings(), a, b,
                                                           offCircle, 1, nullptr);
    EXPECT_EQ(ArcCircle(*straight), nullptr);
    // The measure was not added to the item list, so it is drawn directly on a surface of its own
    // instead of through Paint.
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC memory(bitmap);
    FixedMetricsDC surface(&memory);
    surface.SetVisibleRect(wxRect(0, 0, kWidth, kHeight));
    surface.BeginRecording(0);
    vnArcDistanceMeasureImage image;
    const s_point label(SCReal(2), SCReal(2));
    const wxPoint labelPixel = At(label);
    EXPECT_TRUE(image.DrawDimensionInside(&surface, *straight, &Zoom(), label,
                                          wxRect(labelPixel.x - 10, labelPixel.y - 5, 20, 10)));
    surface.EndRecording();
    // Parallel to the chord from (2, 0) to (0, 2), through the label.
    const ShapeRecorder& shapes = surface.GetRecorder();
    // The chord satisfies x + y = 2 and its parallel through (2, 2) x + y = 4, which (2.5, 1.5)
    // meets. Half a unit is more than 15 pixels, so the probe lies outside the label's box, which
    // reaches 10 pixels to each side.
    const wxPoint onLine = Pixel(2.5, 1.5);
    EXPECT_TRUE(shapes.Intersects(wxRect(onLine.x - 1, onLine.y - 1, 3, 3), 0));
}

} // namespace
