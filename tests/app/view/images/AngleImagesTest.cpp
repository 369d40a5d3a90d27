/*
 * Checks how angle and direction items are drawn, picked, highlighted, edited and validated. The
 * fixture builds lines and items directly, adds them to the document and paints; painting records
 * shapes for each item under part numbers, which the tests then probe by pixel or by bounds. Part
 * 1 is the mark, part 2 the label, and part 0 appears only while a mark is being turned. What is
 * probed is the last paint, so a changed item must be painted again before it is looked at. Other
 * tests call an image object directly, for colours, edit targets and value checks.
 */
#include <cmath>
#include <numbers>

#include "doc/items/vnAngle.h"
#include "doc/items/vnDirection.h"
#include "draw/AngleMode.h"
#include "draw/vnValueRef.h"
#include "layout/MUIString.h"
#include "view/ViewTestFixture.h"
#include "view/images/vnAngleImage.h"
#include "view/images/vnDirectionImage.h"
#include "wxext/vnPrompts.h"

namespace {

// Answers every message box with OK and keeps the last text.
class ScriptedPrompts : public vnPrompts
{
public:
    // The string is borrowed, so it must outlive the time these prompts are installed.
    explicit ScriptedPrompts(wxString* last) : m_last(last) {}
    int Message(const wxString& message, const wxString&, long, wxWindow*) override
    {
        *m_last = message;
        // Answering at once keeps a message box from waiting for a user in the middle of a test.
        return wxOK;
    }

private:
    wxString* m_last;
};

class AngleImagesTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        Paint(); // sets the zoom up
    }

    // The line through the point at the direction angle (degrees).
    std::shared_ptr<vnLineInfinite> LineAt(double degrees, double x = 0, double y = 0)
    {
        const double t = degrees * std::numbers::pi / 180;
        // The line is a*x + b*y + c = 0 with the normal (-sin t, cos t), and c is chosen so that
        // the point satisfies it. For 0 degrees through (1, 1) this gives a = 0, b = 1, c = -1,
        // that is y = 1.
        const double a = -std::sin(t), b = std::cos(t);
        return Line(a, b, -(a * x + b * y));
    }
    std::shared_ptr<vnAngleMeasure> Measure(const vnItemPtr& a, const vnItemPtr& b,
                                            const vqAngleQuadrant& quadrant = vqAngleQuadrant(true, true))
    {
        auto item = std::make_shared<vnAngleMeasure>(names, resultHandler, vnResultSettings(), quadrant, a, b,
                                                     1, nullptr);
        Items().Add(item);
        return item;
    }
    // The value is given separately from the lines and need not match them: one test puts pi / 2
    // on lines that are drawn 70 degrees apart.
    std::shared_ptr<vnAngleConstraint> Constraint(const vnItemPtr& a, const vnItemPtr& b, double radians)
    {
        const vqAngleQuadrant quadrant(true, true);
        int f1 = 1, f2 = 1;
        // Turns the quadrant into a side for each line, so that the engine's angle and the item's
        // mark refer to the same one of the four openings.
        quadrant.GetLineSides(a->GetSCGObject().GetNumericLine(), b->GetSCGObject().GetNumericLine(), f1, f2);
        const SCGObject edge = Engine().AddAngle(a->GetSCGObject(), b->GetSCGObject(),
                                                 SymScalar(SCReal(radians)), f1, f2, false);
        auto item = std::make_shared<vnAngleConstraint>(quadrant, edge, a, b, vnValueRef());
        Items().Add(item);
        return item;
    }
    // The pixel at `pixels` from the model point along the model direction.
    wxPoint Along(const s_point& from, const s_vector& direction, double pixels)
    {
        const wxPoint p = Zoom().ToPixel(from);
        // Only the direction of the vector counts, not its length, so callers can pass a bisector
        // without normalising it.
        const double angle = std::atan2(DeviceValue(direction.y), DeviceValue(direction.x));
        // Pixel rows grow downwards while model y grows upwards, hence plus for x and minus for y:
        // 52 pixels along (0, 1) ends 52 rows higher up.
        return wxPoint(p.x + static_cast<int>(std::lround(pixels * std::cos(angle))),
                       p.y - static_cast<int>(std::lround(pixels * std::sin(angle))));
    }
    // The sum of two equally long arms points halfway between them. Its length varies with the
    // opening, about 1.41 for unit arms at a right angle, so code that needs a distance has to
    // scale it.
    static s_vector Bisector(const AngleFrame& frame) { return frame.d1 + frame.d2; }
    bool Recorded(const vnItemRef& item, int part)
    {
        // An item with no recorded shapes and a part with empty bounds both count as not drawn.
        const ShapeRecorder* shapes = Shapes(item);
        return shapes && !shapes->GetBounds(part).IsEmpty();
    }
    static SymExpression Typed(const wchar_t* text)
    {
        // Reads the text in the current angle mode, as a value entered by hand would be.
        return vnValueRef(text, GetAngleMode()).GetExpression(0);
    }
    // Measures how much was drawn on the whole picture, for comparing two paints that differ in
    // one setting.
    static int NonWhite(const wxImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (!IsWhite(At(image, wxPoint(x, y))))
                    ++count;
        return count;
    }

    // The arc of a fresh mark: 5 character widths and the view's margin of
    // 2 pixels from the vertex.
    static constexpr double kArcPixels = 52;
};

TEST_F(AngleImagesTest, MeasureOfCrossingLinesDrawsArcAndLabelAsTwoParts)
{
    auto measure = Measure(LineAt(0), LineAt(60));
    Paint();
    AngleFrame frame;
    ASSERT_TRUE(GetAngleFrame(*measure, 0, frame));
    // The arc crosses the bisector at its radius; the arms run along the
    // lines beyond it.
    EXPECT_TRUE(Hits(measure, 1, Along(frame.V, Bisector(frame), kArcPixels), 2));
    // 40 pixels out on the bisector there must be nothing: the arc is a curve, not a filled
    // sector.
    EXPECT_FALSE(Hits(measure, 1, Along(frame.V, Bisector(frame), kArcPixels - 12), 2));
    // 82 pixels from the vertex is well past the arc, so only the arm can be hit there.
    EXPECT_TRUE(Hits(measure, 1, Along(frame.V, frame.d1, kArcPixels + 30), 1));
    // The label is part 2, outside the arc, and edits the output name.
    const wxRect label = Shapes(measure)->GetBounds(2);
    ASSERT_FALSE(label.IsEmpty());
    EXPECT_FALSE(label.Contains(Zoom().ToPixel(frame.V)));
    // Picks at the middle of the label's box, the way a click would, instead of building the
    // target by hand.
    const auto target =
        view->PickItemTarget(wxPoint(label.x + label.width / 2, label.y + label.height / 2), 1, 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->item.lock(), measure);
    ASSERT_TRUE(target->CreateEditRequest(doc));
    EXPECT_EQ(target->CreateEditRequest(doc)->GetKind(), vnEditRequest::kOutputName);
}

TEST_F(AngleImagesTest, TurningTheMarkShowsTargetQuadrantAndLiveMarkThenSettles)
{
    auto measure = Measure(LineAt(0), LineAt(90));
    Paint();
    AngleFrame before;
    ASSERT_TRUE(GetAngleFrame(*measure, 0, before));
    EXPECT_FALSE(Recorded(measure, 0));

    // Drag the arc a little past a quarter turn about the vertex.
    // Grabbed on the arc, so that its radius stays.
    const s_vector b =
        Bisector(before) * SCReal(kArcPixels / Scale() / DeviceValue(Bisector(before).Length()));
    // The bisector was scaled to kArcPixels in model units, which puts the starting point on the
    // arc itself.
    const s_point from = before.V + b;
    const SCReal turn(100 * std::numbers::pi / 180);
    // Rotates the grabbed point by 100 degrees about the vertex. A bisector at 45 degrees would go
    // to 145, only 10 beyond the 135 of the next quadrant, so that quadrant is the nearest one.
    const s_point to =
        before.V + s_vector(b.x * Cos(turn) - b.y * Sin(turn), b.x * Sin(turn) + b.y * Cos(turn));
    measure->SetArcSelected(true);
    measure->DragArc(from, to);
    Paint();
    AngleFrame target, live;
    // During the drag, index 2 gives the frame of the quadrant the mark would snap to and index 1
    // the frame that follows the pointer.
    ASSERT_TRUE(GetAngleFrame(*measure, 2, target));
    ASSERT_TRUE(GetAngleFrame(*measure, 1, live));
    // The target quadrant takes over part 1, the old place is empty, and the turning mark is drawn
    // as part 0.
    EXPECT_TRUE(Hits(measure, 1, Along(target.V, Bisector(target), kArcPixels), 2));
    EXPECT_FALSE(Hits(measure, 1, Along(before.V, Bisector(before), kArcPixels), 2));
    EXPECT_TRUE(Hits(measure, 0, Along(live.V, Bisector(live), kArcPixels), 2));

    // Released: the quadrant the drag led to is taken, one mark shows.
    measure->OnDragEnd(1);
    // Ending the drag leaves the new quadrant pending; this call settles it, after which part 0 is
    // gone and the mark stays where the target was shown.
    measure->ApplyPendingQuadrant(true);
    Paint();
    EXPECT_FALSE(Recorded(measure, 0));
    EXPECT_TRUE(Hits(measure, 1, Along(target.V, Bisector(target), kArcPixels), 2));
}

TEST_F(AngleImagesTest, HideSymbolLeavesOnlyTheLabel)
{
    auto measure = Measure(LineAt(0), LineAt(50));
    measure->displayProperties.SetHideSymbol(true);
    Paint();
    EXPECT_FALSE(Recorded(measure, 1));
    EXPECT_TRUE(Recorded(measure, 2));
}

TEST_F(AngleImagesTest, ParallelLinesCentreMarkAndLabelBetweenTheLines)
{
    // The lines y = 0 and y = 2 never meet, so there is no vertex to place the mark at.
    auto measure = Measure(Line(0, 1, 0), Line(0, 1, -2));
    Paint();
    // The lines' anchor points are (0, 0) and (0, 2).
    const wxPoint middle = Pixel(0, 1);
    EXPECT_TRUE(Hits(measure, 1, middle, 1));
    ASSERT_TRUE(Recorded(measure, 2));
    EXPECT_TRUE(Shapes(measure)->GetBounds(2).Contains(middle));
}

TEST_F(AngleImagesTest, SmallAnglesSplitTheMarkExceptWhenObtuseOrTicked)
{
    // The arm ends lie 9.2 character widths out; the split mark is used
    // while their chord is below six character widths (about 38 degrees).
    struct Case
    {
        // The chord is 2 * 9.2 * sin(half the angle): about 4.8 widths at 30 degrees and 7.0 at
        // 45, one on each side of the limit of six.
        double degrees;
        int tics;
        bool split; // for the acute angle between the lines
    } const cases[] = {
        {30, 0, true},
        {45, 0, false},
        {30, 1, false},
    };
    int obtuseSeen = 0;
    for (const Case& c : cases) {
        // Flipping one flag moves the mark to the neighbouring quadrant, where 30 degrees become
        // 150 and 45 become 135.
        for (const bool flag : {true, false}) {
            auto measure = Measure(LineAt(0), LineAt(c.degrees), vqAngleQuadrant(flag, true));
            measure->displayProperties.SetTicCount(c.tics);
            Paint();
            AngleFrame frame;
            ASSERT_TRUE(GetAngleFrame(*measure, 0, frame));
            // A negative dot product of the arms means more than 90 degrees. It is computed from
            // the frame, so the test need not know which flag value gives the obtuse side.
            const bool obtuse = DeviceValue(s_vector::Dot(frame.d1, frame.d2)) < 0;
            obtuseSeen += obtuse ? 1 : 0;
            EXPECT_EQ(measure->imageFlag, c.split && !obtuse) << c.degrees << " " << flag << " " << c.tics;
            Items().Remove(measure);
        }
    }
    // One obtuse quadrant for each of the three rows; otherwise the loop would not have covered
    // both sides.
    EXPECT_EQ(obtuseSeen, 3);
    // Once split, a mark widened past the threshold goes back.
    auto wide = Measure(LineAt(0), LineAt(50));
    // Set by hand to stand for an earlier paint at a smaller angle. At 50 degrees the chord is
    // about 7.8 widths, so painting has to clear it.
    wide->imageFlag = true;
    Paint();
    EXPECT_FALSE(wide->imageFlag);
}

TEST_F(AngleImagesTest, SelectedMarkHighlightsWithSelectionKindWhateverTheItemKind)
{
    auto measure = Measure(LineAt(0), LineAt(60));
    auto constraint = Constraint(LineAt(10), LineAt(80), std::numbers::pi / 2);
    vnAngleMeasureImage measureImage(2);
    vnAngleConstraintImage constraintImage(2);
    const std::pair<vnItemImage*, std::shared_ptr<vnAngle>> items[] = {{&measureImage, measure},
                                                                       {&constraintImage, constraint}};
    for (const auto& [image, angle] : items) {
        angle->SetArcSelected(true);
        // Reset for each item, so that a width left from the previous one cannot satisfy the
        // check.
        int width = 0;
        wxColour colour;
        ASSERT_TRUE(image->GetColour(angle, 1, &width, &colour));
        EXPECT_EQ(colour, wxColour(255, 255, 128, TransparencyToAlpha(40)));
        EXPECT_EQ(width, 2);
        // The label is not selected and the item is not highlighted.
        EXPECT_FALSE(image->GetColour(angle, 2, &width, &colour));
    }
}

TEST_F(AngleImagesTest, ConstraintEditsFromItsLabelOnly)
{
    auto constraint = Constraint(LineAt(0), LineAt(70), std::numbers::pi / 3);
    vnAngleConstraintImage image(2);
    // No paint is needed: the target is made from the item, a made-up box and a part number, and
    // the box comes back unchanged in the label's request.
    const auto mark = image.CreateTarget(constraint, wxRect(1, 2, 3, 4), 1);
    ASSERT_TRUE(mark);
    // Null for the mark, which can be selected and turned but holds no text to edit.
    EXPECT_FALSE(mark->CreateEditRequest(doc));
    const auto label = image.CreateTarget(constraint, wxRect(1, 2, 3, 4), 2);
    const auto request = label->CreateEditRequest(doc);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetKind(), vnEditRequest::kSymbolic);
    EXPECT_TRUE(request->angleValue);
    // Editing starts from the text the constraint shows now.
    EXPECT_EQ(request->text, constraint->GetValueText());
    EXPECT_EQ(request->box, wxRect(1, 2, 3, 4));

    // Selecting through the targets selects the mark and the label apart.
    mark->SetSelected(true);
    EXPECT_TRUE(constraint->IsArcSelected());
    EXPECT_FALSE(label->IsSelected());

    // Whatever part of a measure was hit, its output name is edited; its
    // mark is still selected alone, so that it can be turned.
    auto measure = Measure(LineAt(0), LineAt(70));
    vnAngleMeasureImage measureImage(2);
    for (int part : {1, 2})
        EXPECT_EQ(measureImage.CreateTarget(measure, wxRect(), part)->CreateEditRequest(doc)->GetKind(),
                  vnEditRequest::kOutputName);
    measureImage.CreateTarget(measure, wxRect(), 1)->SetSelected(true);
    EXPECT_TRUE(measure->IsArcSelected());
    // Selecting the mark does not select the measure as an item.
    EXPECT_FALSE(measure->GetOwnSelected());
}

TEST_F(AngleImagesTest, AnnotationWithoutFormulaDrawsItsMarkAlone)
{
    auto annotation = std::make_shared<vnAngleAnnotation>(vqAngleQuadrant(true, true), LineAt(0), LineAt(60),
                                                          MUIString::CreateFromText(L"a"));
    Items().Add(annotation);
    Paint();
    EXPECT_TRUE(Recorded(annotation, 1));
    EXPECT_TRUE(Recorded(annotation, 2));
    vnAngleAnnotationImage image(2);
    const auto request = image.CreateTarget(annotation, wxRect(), 2)->CreateEditRequest(doc);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetKind(), vnEditRequest::kAnnotation);

    // Taking the formula away leaves nothing to show as a label; the mark does not depend on it.
    annotation->SetFormula(MUIObjectRef());
    Paint();
    EXPECT_TRUE(Recorded(annotation, 1));
    EXPECT_FALSE(Recorded(annotation, 2));
}

TEST_F(AngleImagesTest, TypedValuesPassTheAngleAndDirectionChecks)
{
    auto constraint = Constraint(LineAt(0), LineAt(70), 1);
    auto line = LineAt(30);
    const SCGObject edge = Engine().AddDirection(line->GetSCGObject(), SymScalar(SCReal(0.5)), false);
    auto direction =
        std::make_shared<vnDirectionConstraint>(edge, line, vnDirection::kDirection, vnValueRef());
    Items().Add(direction);
    vnAngleConstraintImage angleImage(2);
    vnDirectionConstraintImage directionImage(2);
    wxString shown;
    // Set returns the prompts installed before, which are kept here and put back at the end. The
    // scripted ones hold a pointer to a local string and must not stay installed after the test.
    auto previous = vnPrompts::Set(std::make_unique<ScriptedPrompts>(&shown));
    struct Case
    {
        const wchar_t* text;
        const char* angleMessage; // empty: accepted
        bool directionAccepts;
    } const cases[] = {
        {L"0", "", true},
        {L"0.0000001", "Input must be greater than", true},
        {L"20000000", "Input must be between", true},
        {L"x=1", "Input cannot be an equation.", false},
    };
    for (const Case& c : cases) {
        // Cleared so that a message from the previous row cannot be mistaken for this one's.
        shown.clear();
        const SymExpression value = Typed(c.text);
        const int result = angleImage.ValidateValue(doc, constraint, value, 1);
        // A result of 0 means the value was accepted.
        EXPECT_EQ(result == 0, std::string(c.angleMessage).empty()) << c.text;
        EXPECT_TRUE(shown.StartsWith(c.angleMessage)) << c.text << ": " << shown;
        // Comes after the angle's message has been compared, because a refusal here overwrites it.
        EXPECT_EQ(directionImage.ValidateValue(doc, direction, value, 0) == 0, c.directionAccepts) << c.text;
    }
    vnPrompts::Set(std::move(previous));
}

TEST_F(AngleImagesTest, DirectionMarksByKind)
{
    // The angle is atan(4 / 3), the steep angle of a 3-4-5 triangle, which gives round components
    // to calculate with.
    auto line = LineAt(53.13010235415598, 1, 1); // direction (0.6, 0.8)
    auto makeMeasure = [&](int kind) {
        auto item = std::make_shared<vnDirectionMeasure>(names, resultHandler, vnResultSettings(), line, kind,
                                                         1, nullptr);
        Items().Add(item);
        return item;
    };
    // A kind that is neither slope nor direction shows its label alone.
    auto other = makeMeasure(2);
    Paint();
    EXPECT_TRUE(Recorded(other, 2));
    EXPECT_FALSE(Recorded(other, 1));
    Items().Remove(other);

    // A slope triangle for r = 10: a run of 9 and a rise of 12.
    auto slope = makeMeasure(vnDirection::kSlope);
    Paint();
    vnDirectionMeasureImage image(2);
    AngleMarkGeometry mark;
    ASSERT_TRUE(image.ComputeDirectionMark(*slope, Zoom(), 10, 10, mark));
    vnAngleArc arc;
    ASSERT_TRUE(slope->GetArc(arc));
    // Dividing the arm's x by 0.6 gives 1 for a unit arm along (0.6, 0.8), so the corner lies 9
    // units beside the vertex. Run and rise are 15 times 0.6 and 0.8.
    const s_point P1 = Zoom().ToDevice(arc.vertex + s_vector(SCReal(9) * (arc.secondArm.x / SCReal(0.6)), 0));
    EXPECT_NEAR(DeviceValue(mark.P[1].x), DeviceValue(P1.x), 1e-6);
    // The first side of the triangle is level, so it is the run, and the second side is the rise.
    EXPECT_NEAR(DeviceValue(mark.P[1].y), DeviceValue(mark.P[0].y), 1e-6);
    const double run = DeviceValue(mark.P[1].x - mark.P[0].x), rise = DeviceValue(mark.P[2].y - mark.P[1].y);
    // Compared without sign, since the device's y axis may point the other way from the model's.
    EXPECT_NEAR(std::fabs(rise / run), 12.0 / 9.0, 1e-9);
    EXPECT_TRUE(Recorded(slope, 1));
    Items().Remove(slope);

    // Direction marks show their arrowheads whatever the switch says;
    // angle marks follow it.
    auto directionItem = makeMeasure(vnDirection::kDirection);
    // Its vertex is at (0, -2), apart from the direction line's point (1, 1).
    auto angle = Measure(LineAt(0, 0, -2), LineAt(70, 0, -2));
    int pixels[2][2] = {};
    for (int shown = 0; shown < 2; ++shown) {
        for (int which = 0; which < 2; ++which) {
            // Exactly one of the two marks is visible in each paint: the direction's for which =
            // 0, the angle's for which = 1. The labels stay, as hiding the symbol does not affect
            // them.
            directionItem->displayProperties.SetHideSymbol(which != 0);
            angle->displayProperties.SetHideSymbol(which != 1);
            directionItem->displayProperties.SetShowArrowheads(shown != 0);
            angle->displayProperties.SetShowArrowheads(shown != 0);
            pixels[which][shown] = NonWhite(Paint());
        }
    }
    // Row 0 is the direction mark, equal with the switch off and on; row 1 is the angle mark,
    // which gains pixels when its arrowheads appear.
    EXPECT_EQ(pixels[0][0], pixels[0][1]);
    EXPECT_LT(pixels[1][0], pixels[1][1]);
}

} // namespace
