/*
 * Draws through a vqDC laid over a test canvas's device context and checks the two results such a
 * call can have: pixels, read from canvas.Snapshot(), and shapes, kept by the surface's recorder.
 * A typical test brackets its drawing with BeginRecording(id) and EndRecording(), then asks
 * GetRecorder() by rectangle and target id what was kept. Painting and recording are separate
 * switches, so a test can turn pixels off with SetDrawing(false) and still find its shapes. The
 * text tests draw the same string straight to a second canvas and demand identical images.
 */
#include "draw/vqDC.h"

#include <climits>
#include <cstring>

#include <gtest/gtest.h>

#include "DrawTestCanvas.h"

TEST(DeviceRound, HalvesGoAwayFromZero)
{
    // The pair 2.5 and -2.5 pins the rule: rounding to even would give 2 and -2, and floor(x +
    // 0.5) would give -2 for the negative one. The 1e20 rows do not fit an int, so the result must
    // be clamped to the coordinate limit before the conversion.
    const struct
    {
        double in;
        int out;
    } cases[] = {{0.5, 1},   {-0.5, -1}, {1.49, 1},       {-1.49, -1},     {2.5, 3},
                 {-2.5, -3}, {0.0, 0},   {1e20, kDeviceCoordinateLimit}, {-1e20, -kDeviceCoordinateLimit}};
    for (const auto& c : cases)
        EXPECT_EQ(DeviceRound(c.in), c.out) << c.in;
}

TEST(vqDC, WithoutDeviceContextIsNotOkAndDoesNothing)
{
    // Without a device context even a begun recording stays empty: the shapes below leave no
    // target id behind, and the metric and the nesting depth read as 0.
    vqDC dc;
    EXPECT_FALSE(dc.IsOk());
    dc.BeginRecording(0);
    dc.DrawDeviceLine(0, 0, 10, 10);
    dc.DrawDeviceCircle(wxPoint(5, 5), 3);
    dc.DrawDeviceText("x", 0, 0);
    dc.DrawRectangle(wxRect(0, 0, 4, 4), true);
    const wxPoint points[] = {{0, 0}, {5, 0}, {5, 5}};
    dc.DrawDevicePolygon(3, points, 0, 0, true);
    dc.SetPen(*wxRED_PEN);
    dc.PushClipRect(0, 0, 5, 5);
    dc.PopClipRect();
    EXPECT_EQ(dc.GetCharWidth(), 0);
    EXPECT_EQ(dc.EndRecording(), 0);
    EXPECT_TRUE(dc.GetRecorder().GetTargetIds().empty());
}

TEST(vqDC, DrawingOffRecordsWithoutTouchingPixels)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    ASSERT_TRUE(dc.IsOk());
    dc.SetDrawing(false);
    dc.SetPen(wxPen(*wxBLACK, 3)); // setters still reach the device
    EXPECT_EQ(canvas.DC().GetPen().GetWidth(), 3);
    // A black background makes a Clear that got through visible, since the whole canvas would then
    // count as ink in the snapshot below.
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear(); // does nothing while drawing is off

    dc.BeginRecording(0);
    dc.DrawDeviceLine(10, 10, 100, 10);
    dc.DrawDeviceCircle(wxPoint(50, 100), 20);
    dc.DrawDeviceText("Wq", 120, 120);
    dc.EndRecording();

    const wxImage image = canvas.Snapshot();
    EXPECT_FALSE(DrawTestCanvas::AnyInk(image, wxRect(0, 0, 200, 200)));
    const ShapeRecorder& rec = dc.GetRecorder();
    // The query lies one pixel below the line's y of 10, so it hits through the pen width and not
    // through the bare line.
    EXPECT_TRUE(rec.Intersects(wxRect(50, 11, 1, 1), 0));   // the line, grown by its pen of 3
    EXPECT_TRUE(rec.Intersects(wxRect(70, 100, 1, 1), 0));  // the circle's right side
    EXPECT_TRUE(rec.Intersects(wxRect(122, 122, 1, 1), 0)); // the text's box
    EXPECT_FALSE(rec.Intersects(wxRect(50, 100, 1, 1), 0)); // the circle's empty middle
}

TEST(vqDC, DrawingOnPaintsWhatIsRecorded)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    dc.BeginRecording(3);
    dc.DrawDeviceLine(10, 20, 100, 20);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawDeviceCircle(wxPoint(60, 100), 15);
    EXPECT_EQ(dc.EndRecording(), 0);

    const wxImage image = canvas.Snapshot();
    EXPECT_TRUE(DrawTestCanvas::IsDark(image, 50, 20));
    // Five pixels below the line the paper is still white, so the stroke is thin and the dark
    // pixel above comes from the line itself.
    EXPECT_TRUE(DrawTestCanvas::IsWhite(image, 50, 25));
    EXPECT_TRUE(DrawTestCanvas::IsDark(image, 60, 100)); // the filled disc's centre
    // The filled brush records a solid circle: its middle picks.
    EXPECT_EQ(dc.GetRecorder().GetTargetIdsHit(wxRect(60, 100, 1, 1)), std::set<int>({3}));
}

TEST(vqDC, RecordingBracketsNest)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    // Brackets are counted, and the outermost one decides the target: the line goes to 1 although
    // 2 was asked for last. EndRecording returns the depth still open, here 1 and then 0, and a
    // surplus call stays at 0 instead of going negative.
    dc.BeginRecording(1);
    dc.BeginRecording(2); // ignored id
    dc.DrawDeviceLine(0, 0, 10, 0);
    EXPECT_EQ(dc.EndRecording(), 1);
    EXPECT_TRUE(dc.GetRecorder().IsRecording());
    EXPECT_EQ(dc.EndRecording(), 0);
    EXPECT_FALSE(dc.GetRecorder().IsRecording());
    EXPECT_EQ(dc.EndRecording(), 0);
    EXPECT_EQ(dc.GetRecorder().GetTargetIds(), std::set<int>({1}));
}

TEST(vqDC, RectangleIsNormalisedAndRecordedOnlyWhenAskedWithABrush)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.BeginRecording(0);
    // A negative width runs leftwards from x: 10 - 4 = 6, so the rectangle becomes (6, 10, 4, 6).
    dc.DrawRectangle(wxRect(10, 10, -4, 6), true);
    // Painted but not recorded, because the last argument is false.
    dc.DrawRectangle(wxRect(50, 50, 5, 5), false);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Asked to be recorded, but a transparent brush leaves no solid area to pick.
    dc.DrawRectangle(wxRect(80, 80, 5, 5), true);
    dc.EndRecording();

    // Exact bounds show that the first rectangle alone was kept, as either of the others would
    // stretch them past x = 50.
    EXPECT_EQ(dc.GetRecorder().GetBounds(0), wxRect(6, 10, 4, 6));
    const wxImage image = canvas.Snapshot();
    EXPECT_TRUE(DrawTestCanvas::IsDark(image, 7, 12));
    EXPECT_TRUE(DrawTestCanvas::IsDark(image, 52, 52));
}

TEST(vqDC, ArcsRecordOnlyWithATransparentBrush)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.BeginRecording(0);
    // Start (140, 100), end (100, 60) and centre (100, 100) give a radius of 40 and a quarter turn
    // from three o'clock to twelve. With a filled brush the pie is painted but leaves no target
    // behind.
    dc.DrawDeviceArc(140, 100, 100, 60, 100, 100); // a filled quarter: a pie
    dc.EndRecording();
    EXPECT_TRUE(dc.GetRecorder().GetTargetIds().empty());
    EXPECT_TRUE(DrawTestCanvas::IsDark(canvas.Snapshot(), 115, 85)); // inside the pie

    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.BeginRecording(0);
    dc.DrawDeviceArc(140, 100, 100, 60, 100, 100);
    dc.DrawDeviceEllipticArc(wxPoint(0, 0), wxSize(40, 40), 0, 90, true);
    dc.EndRecording();
    const ShapeRecorder& rec = dc.GetRecorder();
    EXPECT_EQ(rec.GetCurrentSet().GetCount(), 2u);
    // At 45 degrees the arc is 40 * 0.707 = 28.3 from the centre on both axes, at about (128.3,
    // 71.7), which the 3 by 3 query covers.
    EXPECT_TRUE(rec.Intersects(wxRect(127, 71, 3, 3), 0)); // the arc at 45 degrees
    // The 40 by 40 box has its centre at (20, 20) and a radius of 20, so 45 degrees lies at about
    // (34.1, 5.9). The query after it mirrors that point through the centre, where the full circle
    // would pass but the sweep from 0 to 90 degrees does not.
    EXPECT_TRUE(rec.Intersects(wxRect(33, 5, 3, 3), 0));   // the elliptic arc at 45 degrees
    EXPECT_FALSE(rec.Intersects(wxRect(5, 33, 3, 3), 0));  // its circle at 225 degrees
}

TEST(vqDC, ClipStackRestoresTheOuterClipping)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    dc.PopClipRect(); // empty stack: nothing
    dc.SetBrush(*wxBLACK_BRUSH);
    // No outline is drawn, so the dark pixels checked below come from the brush alone.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.PushClipRect(0, 0, 100, 100);
    dc.PushClipRect(0, 0, 20, 20);
    // The fill covers far more than both clips, so what turns dark shows which clip is in force.
    // The point (50, 50) lies in the outer clip but not the inner one: white now, dark after one
    // pop. The point (150, 150) is outside both and must stay white.
    dc.DrawRectangle(wxRect(0, 0, 200, 200), false);
    wxImage image = canvas.Snapshot();
    EXPECT_TRUE(DrawTestCanvas::IsDark(image, 10, 10));
    EXPECT_TRUE(DrawTestCanvas::IsWhite(image, 50, 50));

    dc.PopClipRect();
    dc.DrawRectangle(wxRect(0, 0, 200, 200), false);
    image = canvas.Snapshot();
    EXPECT_TRUE(DrawTestCanvas::IsDark(image, 50, 50));
    EXPECT_TRUE(DrawTestCanvas::IsWhite(image, 150, 150));
    dc.DestroyClippingRegion();
}

TEST(vqDC, VisibleRectDefaultsToAHugeOneAndTheClipRectAddsTheMargin)
{
    vqDC dc;
    // The clip rectangle is the visible one grown by 50 on each side, so the default visible
    // rectangle works out as (-100, -100, 100000, 100000). In the second case 0 - 50 = -50 and 100
    // + 2 * 50 = 200. No device context is needed for this.
    EXPECT_EQ(dc.GetClipRect(), wxRect(-150, -150, 100100, 100100));
    dc.SetVisibleRect(wxRect(0, 0, 100, 100));
    EXPECT_EQ(dc.GetClipRect(), wxRect(-50, -50, 200, 200));
}

TEST(vqDC, HighlightRedrawsATargetInItsColourWithAWiderPen)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    dc.SetDrawing(false);
    dc.BeginRecording(1);
    dc.DrawDeviceLine(10, 50, 150, 50);
    // Switches the id inside the open bracket. A nested BeginRecording(2) would not do, as its id
    // is ignored.
    dc.GetRecorder().SetTarget(2);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawDeviceCircle(wxPoint(100, 150), 20);
    dc.EndRecording();
    // A copy, so that what is replayed through dc below does not hang on the recorder that dc
    // itself owns.
    const ShapeRecorder recorder = dc.GetRecorder();

    dc.SetDrawing(true);
    // The 2 is added on both sides of the recorded pen and the 1 is the target: 1 + 2 * 2 = 5,
    // which covers y from 48 to 52 around the line at 50.
    recorder.DrawHighlighted(&dc, *wxRED, 2, 1);
    const wxImage image = canvas.Snapshot();
    // White fails on its green of 255 and black on its red of 0, so paper and an unhighlighted
    // stroke are both told apart from red.
    auto isRed = [&](int x, int y) { return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 60; };
    EXPECT_TRUE(isRed(80, 50));
    EXPECT_TRUE(isRed(80, 52));                            // pen widened from 1 to 5
    EXPECT_TRUE(DrawTestCanvas::IsWhite(image, 100, 150)); // the other target is left alone
    EXPECT_EQ(canvas.DC().GetPen().GetWidth(), 5);         // the highlight pen stays selected
}

TEST(vqDC, CharacterMetricsFollowTheFontAndAreRememberedPerFont)
{
    DrawTestCanvas canvas;
    vqDC dc(&canvas.DC());
    const wxFont small(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    const wxFont large(wxFontInfo(24).Family(wxFONTFAMILY_SWISS));
    dc.SetFont(small);
    const int smallWidth = dc.GetCharWidth();
    const int smallHeight = dc.GetCharHeight();
    EXPECT_EQ(smallWidth, canvas.DC().GetCharWidth());
    // Asking for another font's width leaves the current font selected.
    const int largeWidth = dc.GetCharWidthOf(large);
    EXPECT_GT(largeWidth, smallWidth);
    EXPECT_EQ(canvas.DC().GetFont().GetPointSize(), 8);
    EXPECT_EQ(dc.GetCharWidth(), smallWidth);
    dc.SetFont(large);
    // The width asked for earlier, while the small font was selected, must equal the one found now
    // that the large font is current. The check after it asks the same in the other direction.
    EXPECT_EQ(dc.GetCharWidth(), largeWidth);
    EXPECT_GT(dc.GetCharHeight(), smallHeight);
    EXPECT_EQ(dc.GetCharWidthOf(small), smallWidth);
    EXPECT_EQ(canvas.DC().GetFont().GetPointSize(), 24);
}

TEST(vqDC, FontKeyFollowsAFontChangedInPlace)
{
    DrawTestCanvas canvas;
    wxFont font(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    // The key must come from what the font is at the moment, not from the object: the same wxFont
    // resized in place gives another key, and setting the size back to 8 gives the first key
    // again. Metrics remembered under such a key stay right when a caller alters its font.
    const std::wstring small = FontMetricsKey(font, canvas.DC());
    EXPECT_EQ(FontMetricsKey(font, canvas.DC()), small);
    font.SetPointSize(24);
    EXPECT_NE(FontMetricsKey(font, canvas.DC()), small);
    font.SetPointSize(8);
    EXPECT_EQ(FontMetricsKey(font, canvas.DC()), small);
}

// Text drawn through the surface leaves the pixels, bounding box and recorded
// box the device context's own drawing gives, on every path: one line on a
// transparent background, an opaque background, two lines.
TEST(vqDC, TextLooksAsTheDeviceContextDrawsIt)
{
    const struct
    {
        const wchar_t* text;
        int backgroundMode;
        int pointSize;
    } cases[] = {
        {L"d", wxBRUSHSTYLE_TRANSPARENT, 10},         {L"\u21D2", wxBRUSHSTYLE_TRANSPARENT, 10},
        {L"\u223C 2.50", wxBRUSHSTYLE_TRANSPARENT, 14}, {L"Wq", wxBRUSHSTYLE_SOLID, 10},
        {L"a\nb", wxBRUSHSTYLE_TRANSPARENT, 10},        {L"Wq", wxBRUSHSTYLE_TRANSPARENT, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << wxString(c.text) << " mode " << c.backgroundMode << " size "
                                        << c.pointSize);
        const wxFont font(wxFontInfo(c.pointSize).Family(wxFONTFAMILY_SWISS));
        DrawTestCanvas direct, surfaced;
        // Both contexts get the same settings before the vqDC exists, so the surface has to take
        // up font, colours and background mode from the context it is given.
        for (DrawTestCanvas* canvas : {&direct, &surfaced}) {
            canvas->DC().SetFont(font);
            canvas->DC().SetTextForeground(wxColour(200, 30, 60));
            canvas->DC().SetTextBackground(wxColour(220, 240, 200));
            canvas->DC().SetBackgroundMode(c.backgroundMode);
            // Clears the extents, so that MinX, MaxX and MaxY below tell of the text alone.
            canvas->DC().ResetBoundingBox();
        }
        direct.DC().DrawText(c.text, 17, 23);
        vqDC dc(&surfaced.DC());
        dc.BeginRecording(1);
        dc.DrawDeviceText(c.text, 17, 23);
        dc.EndRecording();

        EXPECT_EQ(surfaced.DC().MinX(), direct.DC().MinX());
        EXPECT_EQ(surfaced.DC().MaxX(), direct.DC().MaxX());
        EXPECT_EQ(surfaced.DC().MaxY(), direct.DC().MaxY());
        wxCoord w = 0, h = 0;
        direct.DC().GetTextExtent(c.text, &w, &h);
        EXPECT_EQ(dc.GetTextExtent(c.text), wxSize(w, h));
        EXPECT_EQ(dc.GetRecorder().GetBounds(1), wxRect(17, 23, w, h));
        const wxImage want = direct.Snapshot(), got = surfaced.Snapshot();
        // Must stop the test on a mismatch, because memcmp below takes its length from one image
        // and would read past the end of a smaller one. The length is 3 bytes, red, green and
        // blue, for each pixel.
        ASSERT_EQ(want.GetSize(), got.GetSize());
        EXPECT_EQ(std::memcmp(want.GetData(), got.GetData(), 3 * want.GetWidth() * want.GetHeight()), 0);
        // Two blank images would also compare equal, so this makes sure that something was drawn.
        EXPECT_TRUE(DrawTestCanvas::AnyInk(got, wxRect(17, 23, w, h)));
    }
}

// Text drawn again through the surface is drawn from the text laid out the
// first time only while that layout still fits: the same text in another
// size, weight, underlined, in another colour or at another scale still
// looks as the device context draws it.
TEST(vqDC, RepeatedTextFollowsFontColourAndScale)
{
    const wxString text = L"m\u2220ABC = 41.5\u00B0";
    const wxFont plain(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
    // The order of the rows matters: a row that changes one property follows rows with the same
    // text, so a layout wrongly reused from before would show as a pixel difference. The last row
    // returns to scale 1 straight after scale 2.
    const struct
    {
        wxFont font;
        wxColour colour;
        double scale;
    } cases[] = {
        {plain, wxColour(0, 0, 0), 1},
        {plain, wxColour(0, 0, 0), 1}, // drawn from the kept layout
        {wxFont(wxFontInfo(16).Family(wxFONTFAMILY_SWISS)), wxColour(0, 0, 0), 1},
        {wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS).Bold()), wxColour(0, 0, 0), 1},
        {wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS).Underlined()), wxColour(0, 0, 0), 1},
        {wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS).Strikethrough()), wxColour(0, 0, 0), 1},
        {plain, wxColour(20, 120, 220), 1},
        {plain, wxColour(0, 0, 0), 2},
        {plain, wxColour(0, 0, 0), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.font.GetNativeFontInfoDesc() << " colour "
                                        << c.colour.GetAsString() << " scale " << c.scale);
        // Canvases and surface are new for each row, so a kept layout has to outlive the vqDC that
        // made it and must not depend on its device context.
        DrawTestCanvas direct(240, 120), surfaced(240, 120);
        for (DrawTestCanvas* canvas : {&direct, &surfaced}) {
            canvas->DC().SetUserScale(c.scale, c.scale);
            canvas->DC().SetFont(c.font);
            canvas->DC().SetTextForeground(c.colour);
            canvas->DC().SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        }
        direct.DC().DrawText(text, 9, 11);
        vqDC dc(&surfaced.DC());
        dc.DrawDeviceText(text, 9, 11);
        const wxImage want = direct.Snapshot(), got = surfaced.Snapshot();
        ASSERT_EQ(want.GetSize(), got.GetSize());
        EXPECT_EQ(std::memcmp(want.GetData(), got.GetData(), 3 * want.GetWidth() * want.GetHeight()), 0);
        // The snapshot is in device pixels while the text was placed in logical units: at scale 2
        // the position (9, 11) becomes (18, 22).
        const int scale = static_cast<int>(c.scale);
        EXPECT_TRUE(DrawTestCanvas::AnyInk(got, wxRect(9 * scale, 11 * scale, 40 * scale, 10 * scale)));
    }
}
