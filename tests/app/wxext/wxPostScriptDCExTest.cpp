/*
 * Checks the PostScript drawing surface by the text it writes, by the bounding box it keeps and by
 * rendering its files with Ghostscript. Most tests draw on an EpsSurface and compare its body with
 * the expected operators, so a change in number format or operator order shows up here. Logical y
 * runs down and PostScript y runs up, so expected heights are the page height of 841 less the
 * logical y. The folder of font metrics is shared by all surfaces and is set before the tests that
 * depend on text extents.
 */
#include "wxext/wxPostScriptDCEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <functional>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include "PostScriptTestSupport.h"
#include "draw/vqDC.h"

namespace {

// This rectangle constructor takes both corners as included, so GetRight and GetBottom give back
// MaxX and MaxY, while the width is one more than their difference.
wxRect Box(const wxDC& dc)
{
    return wxRect(wxPoint(dc.MinX(), dc.MinY()), wxPoint(dc.MaxX(), dc.MaxY()));
}

// Counts the error messages logged while it lives.
class ErrorCounter : public wxLog
{
public:
    // Takes over as the active log target and remembers the former one, which the destructor puts
    // back. Counters must therefore be destroyed in the reverse order of their creation.
    ErrorCounter() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~ErrorCounter() override { wxLog::SetActiveTarget(m_previous); }
    int errors = 0;
    wxString last;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        if (level == wxLOG_Error) {
            ++errors;
            last = text;
        }
    }

private:
    wxLog* m_previous;
};

// The box of the pixels of an image that match.
wxRect PixelsWhere(const wxImage& image, const std::function<bool(int, int, int)>& match)
{
    // The limits start beyond the opposite edges so that the first match sets all four. If nothing
    // matches, right stays at -1 and an empty rectangle is returned.
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (match(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// Compares the edges one by one, so a failure names the side that moved as well as the shape.
void ExpectNear(const wxRect& actual, const wxRect& expected, int tolerance, const char* what)
{
    EXPECT_NEAR(actual.GetLeft(), expected.GetLeft(), tolerance) << what;
    EXPECT_NEAR(actual.GetTop(), expected.GetTop(), tolerance) << what;
    EXPECT_NEAR(actual.GetRight(), expected.GetRight(), tolerance) << what;
    EXPECT_NEAR(actual.GetBottom(), expected.GetBottom(), tolerance) << what;
}

// The limits accept solid colour and reject edge pixels blended with the white page: half red on
// white is about 255, 128, 128, and its green and blue are over 80.
bool Red(int r, int g, int b)
{
    return r > 200 && g < 80 && b < 80;
}
bool Blue(int r, int g, int b)
{
    return b > 200 && r < 80 && g < 80;
}
bool Green(int r, int g, int b)
{
    return g > 200 && r < 80 && b < 80;
}
// All three channels must be low, so the solid red, blue and green shapes do not count as text,
// nor does a half-covered grey pixel of about 128.
bool Dark(int r, int g, int b)
{
    return r < 110 && g < 110 && b < 110;
}

// A filled red circle, a dashed blue line, a green picture and a text.
void DrawScene(vqDC& dc)
{
    // Each shape has a colour of its own so that PixelsWhere can find it alone. Without a pen the
    // circle is pure fill and no outline widens its box.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 0, 0)));
    dc.DrawDeviceCircle(wxPoint(100, 100), 30);
    dc.SetPen(wxPen(wxColour(0, 0, 255), 3, wxPENSTYLE_SHORT_DASH));
    dc.DrawDeviceLine(200, 80, 401, 80);
    wxImage picture(24, 16);
    picture.SetRGB(wxRect(0, 0, 24, 16), 0, 255, 0);
    // The rectangle has exactly the picture's size, so the alignment cannot shift it, and -1 means
    // that no character is marked as an accelerator.
    dc.DrawLabel(wxString(), wxBitmap(picture), wxRect(300, 150, 24, 16), wxALIGN_LEFT | wxALIGN_TOP, -1,
                 nullptr);
    dc.SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    dc.SetTextForeground(*wxBLACK);
    dc.DrawDeviceText(L"x-1 = \u03b1\u03b2", 100, 250);
}

} // namespace

TEST(wxPostScriptDCEx, RenderedDrawingMatchesTheScreenDrawing)
{
    // Must come before the drawing, because the surface takes its character widths from the
    // metrics in this folder.
    wxPostScriptDCImplEx::SetFontMetricsFolder(FixtureMetricsFolder());
    // On the screen: a white page of the same size.
    wxBitmap page(595, 842, 24);
    wxImage screen;
    {
        wxMemoryDC memory(page);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        vqDC dc(&memory);
        DrawScene(dc);
        // The bitmap is released from the device context before its pixels are read.
        memory.SelectObject(wxNullBitmap);
        screen = page.ConvertToImage();
    }

    // The same calls written as EPS. A first pass without a file measures
    // the box the second one hands in with its title.
    TempFolder folder;
    wxPrintData data;
    data.SetFilename(folder / "scene.eps");
    wxRect box;
    {
        // StartDoc is not called here: the surface still tracks the extent of what is drawn, and
        // that is all this pass is for.
        wxPostScriptDCEx measure(data);
        vqDC dc(&measure);
        DrawScene(dc);
        box = Box(measure);
    }
    {
        wxPostScriptDCEx surface(data);
        vqDC dc(&surface);
        // The page's logical y runs down from its top, PostScript's up.
        const int top = surface.GetSize().y;
        // The box's bottom edge becomes the lower PostScript y: on a page 841 high, logical 130
        // turns into 711. The doubled percent signs leave two in the formatted title, and the line
        // break makes the box a header line of its own.
        ASSERT_TRUE(dc.StartDoc(wxString::Format("scene\n%%%%BoundingBox: %d %d %d %d", box.GetLeft(),
                                                 top - box.GetBottom(), box.GetRight(), top - box.GetTop())));
        DrawScene(dc);
        dc.EndDoc();
    }
    const std::string png = folder / "scene.png";
    ASSERT_TRUE(RenderWithGhostscript(folder / "scene.eps", png)) << ReadWholeFile(png + ".log");
    wxImage rendered;
    ASSERT_TRUE(rendered.LoadFile(png, wxBITMAP_TYPE_PNG));
    // One pixel per point gives the same size as the screen bitmap, so the coordinates of both
    // images can be compared directly.
    ASSERT_EQ(rendered.GetSize(), wxSize(595, 842));

    ExpectNear(PixelsWhere(rendered, Red), PixelsWhere(screen, Red), 2, "circle");
    ExpectNear(PixelsWhere(rendered, Blue), PixelsWhere(screen, Blue), 2, "line");
    ExpectNear(PixelsWhere(rendered, Green), PixelsWhere(screen, Green), 2, "picture");
    // The PostScript font is not the screen's: the text starts where the
    // screen's does and stays inside it.
    const wxRect text = PixelsWhere(rendered, Dark), screenText = PixelsWhere(screen, Dark);
    // An empty rectangle would make the position checks below meaningless, so the test stops here
    // if no text was rendered.
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_NEAR(text.GetLeft(), screenText.GetLeft(), 2);
    EXPECT_TRUE(wxRect(screenText).Inflate(2).Contains(text))
        << text.x << "," << text.y << " " << text.width << "x" << text.height;
    // The box handed in covers everything drawn.
    for (const wxRect& part :
         {PixelsWhere(rendered, Red), PixelsWhere(rendered, Blue), PixelsWhere(rendered, Green), text})
        EXPECT_TRUE(wxRect(box).Inflate(2).Contains(part));
}

TEST(wxPostScriptDCEx, DocumentStartsWithTheHeaderAndTheCallersTitle)
{
    // A title is text, never a format: its "%" and line break stay as given.
    EpsSurface eps(true, L"Figure 100% \u00f6\n%%BoundingBox: 1 2 3 4");
    ASSERT_TRUE(eps.started);
    const std::string text = eps.Text();
    // Searching backwards from position 0 can match only at the very start. The letter o with its
    // two dots is written as one Latin-1 byte, and the text stops before the date, which differs
    // from run to run.
    EXPECT_EQ(text.rfind("%!PS-Adobe-3.0 EPSF-3.0\n%%Title: Figure 100% \xf6\n%%BoundingBox: 1 2 3 4\n"
                         "%%Creator: wxWidgets PostScript renderer\n%%CreationDate: ",
                         0),
              0u);
    EXPECT_NE(
        text.find("%%Orientation: Portrait\n%%DocumentPaperSizes: A4\n%%EndComments\n\n%%BeginProlog\n"),
        std::string::npos);
    // The set-up selects the black pen (its width and style written) and
    // writes no colour, black being the reader's own.
    const std::size_t prolog = text.find("%%EndProlog\n");
    ASSERT_NE(prolog, std::string::npos);
    const std::string setUp = "%%EndProlog\n1.000000 setlinewidth\n[] 0 setdash\n\n/bdef ";
    EXPECT_EQ(text.substr(prolog, setUp.size()), setUp);
    EXPECT_EQ(CountOf(text, "setrgbcolor"), 0u);
    EXPECT_EQ(CountOf(text, "showpage"), 0u);
    std::string messages;
    EXPECT_TRUE(GhostscriptReads(eps.path, messages)) << messages;
}

// The first two pens equal the one the set-up selected, so each writes just its width. The blue
// dotted pen adds dash pattern and colour once, and its repetition is back to the width alone.
TEST(wxPostScriptDCEx, PenWritesItsWidthEachTimeButStyleAndColourOnlyWhenChanged)
{
    EpsSurface eps;
    eps.dc->SetPen(wxPen(*wxBLACK, 1));
    eps.dc->SetPen(wxPen(*wxBLACK, 1));
    eps.dc->SetPen(wxPen(wxColour(0, 0, 255), 2, wxPENSTYLE_DOT));
    eps.dc->SetPen(wxPen(wxColour(0, 0, 255), 2, wxPENSTYLE_DOT));
    EXPECT_EQ(eps.Body(), "1.000000 setlinewidth\n"
                          "1.000000 setlinewidth\n"
                          "2.000000 setlinewidth\n[2 5] 2 setdash\n"
                          "0.00000000 0.00000000 1.00000000 setrgbcolor\n"
                          "2.000000 setlinewidth\n");
}

// Red counts as black, which is already the current colour, so nothing is written for it. White
// then gives the first line and the dark blue, turned to black, the second: three brushes, two
// lines.
TEST(wxPostScriptDCEx, MonochromeSurfaceWritesEveryColourButWhiteAsBlack)
{
    EpsSurface eps(false);
    eps.dc->SetBrush(wxBrush(wxColour(255, 0, 0)));
    eps.dc->SetBrush(wxBrush(*wxWHITE));
    eps.dc->SetBrush(wxBrush(wxColour(0, 0, 200)));
    EXPECT_EQ(eps.Body(), "1.00000000 1.00000000 1.00000000 setrgbcolor\n"
                          "0.00000000 0.00000000 0.00000000 setrgbcolor\n");
}

TEST(wxPostScriptDCEx, ArcsAndEllipsesNormaliseTheirAngles)
{
    struct Case
    {
        const char* what;
        std::function<void(wxDC&)> draw;
        const char* expected;
    };
    // Angles are brought into one turn: 725 becomes 5 and -30 becomes 330. A start at three
    // o'clock is written as 360 rather than 0, and a span of a full turn such as -90 to 270
    // becomes a whole ellipse. A centre at logical y 100 is written as 741.
    const Case cases[] = {
        {"arc with coinciding end points: the whole circle",
         [](wxDC& dc) { dc.DrawArc(110, 100, 110, 100, 100, 100); },
         "newpath\n100.000000 741.000000 10.000000 10.000000 0.000000 360.000000 ellipse\nstroke\n"},
        {"quarter arc counterclockwise from three to twelve o'clock",
         [](wxDC& dc) { dc.DrawArc(110, 100, 100, 90, 100, 100); },
         "newpath\n100.000000 741.000000 10.000000 10.000000 360.000000 90.000000 ellipse\nstroke\n"},
        {"elliptic arc over a whole turn: the ellipse",
         [](wxDC& dc) { dc.DrawEllipticArc(0, 0, 10, 10, -90, 270); },
         "newpath\n5.000000 836.000000 5.000000 5.000000 0 360 ellipse\nstroke\n"},
        {"angles of several turns and negative angles",
         [](wxDC& dc) { dc.DrawEllipticArc(0, 0, 10, 20, 725, -30); },
         "newpath\n5.000000 831.000000 5.000000 10.000000 5.000000 330.000000 false ellipticarc\n"},
    };
    for (const Case& c : cases) {
        EpsSurface eps;
        // Without a brush there is no filled path, and the arc is stroked as a bare curve without
        // lines to its centre.
        eps.dc->SetBrush(*wxTRANSPARENT_BRUSH);
        c.draw(*eps.dc);
        const std::string body = eps.Body();
        EXPECT_NE(body.find(c.expected), std::string::npos) << c.what << "\n" << body;
    }
}

// The path is written twice, once for the fill and once for the stroke, as filling uses it up.
// Both go through the centre and close, unlike the same quarter arc drawn without a brush.
TEST(wxPostScriptDCEx, FilledArcIsAPieAndItsOutlineTooOnlyWithABrush)
{
    EpsSurface eps;
    eps.dc->SetBrush(wxBrush(wxColour(255, 0, 0)));
    eps.dc->DrawArc(110, 100, 100, 90, 100, 100);
    const std::string body = eps.Body();
    EXPECT_NE(body.find("ellipse\n100.000000 741.000000 lineto\nclosepath\nfill\n"), std::string::npos)
        << body;
    EXPECT_NE(body.find("ellipse\n100.000000 741.000000 lineto\nclosepath\nstroke\n"), std::string::npos)
        << body;
}

// At half scale the end point 100 lands on 50, while the width stays 4. That width appears twice
// because SetPen writes it and DrawLine writes it again.
TEST(wxPostScriptDCEx, UserScaleMovesShapesButKeepsThePenWidth)
{
    EpsSurface eps;
    eps.dc->SetUserScale(0.5, 0.5);
    eps.dc->SetPen(wxPen(*wxBLACK, 4));
    eps.dc->DrawLine(0, 0, 100, 0);
    EXPECT_EQ(eps.Body(), "4.000000 setlinewidth\n4.000000 setlinewidth\n"
                          "newpath\n0.000000 841.000000 moveto\n50.000000 841.000000 lineto\nstroke\n");
}

// Points are millimetres * 72 / 25.4 with the fraction dropped: 210 gives 595, 297 gives 841 and
// 148 gives 419. Landscape exchanges both sizes, and a surface without a paper falls back to A4.
TEST(wxPostScriptDCEx, PageSizeFollowsPaperAndOrientation)
{
    struct Case
    {
        wxPaperSize paper;
        wxPrintOrientation orientation;
        wxSize points, millimetres;
    };
    const Case cases[] = {
        {wxPAPER_A4, wxPORTRAIT, {595, 841}, {210, 297}},
        {wxPAPER_A4, wxLANDSCAPE, {841, 595}, {297, 210}},
        {wxPAPER_NONE, wxPORTRAIT, {595, 841}, {210, 297}},
        {wxPAPER_A5, wxLANDSCAPE, {595, 419}, {210, 148}},
    };
    for (const Case& c : cases) {
        wxPrintData data;
        data.SetPaperId(c.paper);
        data.SetOrientation(c.orientation);
        const wxPostScriptDCEx dc(data);
        EXPECT_EQ(dc.GetSize(), c.points) << c.paper << " " << c.orientation;
        EXPECT_EQ(dc.GetSizeMM(), c.millimetres) << c.paper << " " << c.orientation;
        EXPECT_EQ(dc.GetPPI(), wxSize(72, 72));
    }
}

TEST(wxPostScriptDCEx, BoundingBoxCoversEveryPrimitive)
{
    // The lambdas below refer to these points and to the picture instead of copying them, so both
    // must stay in scope until the loop has run.
    const wxPoint points[] = {{0, 0}, {10, 0}, {10, 5}};
    struct Case
    {
        const char* what;
        std::function<void(wxDC&)> draw;
        wxRect box;
    };
    wxImage picture(7, 3);
    // Boxes are in logical coordinates with y running down. The quarter arc reports its whole
    // circle, radius 10 around 50, 50, not just the part drawn. Offsets given to polylines and
    // polygons are added to each point.
    const Case cases[] = {
        {"line", [](wxDC& dc) { dc.DrawLine(10, 20, 30, 5); }, wxRect(wxPoint(10, 5), wxPoint(30, 20))},
        {"polyline", [&](wxDC& dc) { dc.DrawLines(3, points, 100, 200); },
         wxRect(wxPoint(100, 200), wxPoint(110, 205))},
        {"polygon", [&](wxDC& dc) { dc.DrawPolygon(3, points, 5, 7); },
         wxRect(wxPoint(5, 7), wxPoint(15, 12))},
        {"ellipse", [](wxDC& dc) { dc.DrawEllipse(10, 20, 30, 40); },
         wxRect(wxPoint(10, 20), wxPoint(40, 60))},
        {"arc", [](wxDC& dc) { dc.DrawArc(60, 50, 50, 40, 50, 50); },
         wxRect(wxPoint(40, 40), wxPoint(60, 60))},
        {"bitmap", [&](wxDC& dc) { dc.DrawBitmap(wxBitmap(picture), 50, 60); },
         wxRect(wxPoint(50, 60), wxPoint(57, 63))},
        // Two thirds of the size a character when the metrics give less.
        {"text",
         [](wxDC& dc) {
             // At size 12 a character counts as 8 wide, so three reach from 10 to 34, and the
             // height of 12 reaches from 10 to 22.
             dc.SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
             dc.DrawText("abc", 10, 10);
         },
         wxRect(wxPoint(10, 10), wxPoint(34, 22))},
        {"text turned a quarter",
         [](wxDC& dc) {
             dc.SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
             // Turned by 90 degrees the text runs upwards: its length of 24 goes from 100 to 76,
             // and its height of 12 now extends to the right, from 10 to 22.
             dc.DrawRotatedText("abc", 10, 100, 90);
         },
         wxRect(wxPoint(10, 76), wxPoint(22, 100))},
    };
    wxPostScriptDCImplEx::SetFontMetricsFolder(FixtureMetricsFolder());
    for (const Case& c : cases) {
        wxPostScriptDCEx dc{wxPrintData()};
        // Clears the extent so that the box holds just what the case draws. No document is
        // started, as the extent is tracked without a file.
        dc.ResetBoundingBox();
        c.draw(dc);
        EXPECT_EQ(Box(dc), c.box) << c.what;
    }
}

TEST(wxPostScriptDCEx, BitmapRowsBlendAlphaOntoWhite)
{
    wxImage opaque(2, 1);
    opaque.SetRGB(0, 0, 1, 2, 3);
    opaque.SetRGB(1, 0, 255, 0, 171);
    wxImage clear(1, 1);
    clear.SetRGB(0, 0, 10, 20, 30);
    // The channel has to exist before a single pixel's alpha can be set on the next line.
    clear.SetAlpha();
    clear.SetAlpha(0, 0, 0);
    wxImage masked(1, 1);
    masked.SetRGB(0, 0, 7, 8, 9);
    masked.SetMaskColour(7, 8, 9);
    EpsSurface eps;
    eps.dc->DrawBitmap(wxBitmap(opaque), 10, 20);
    // The depth of 32 bits leaves room for the alpha channel, whose value of 0 must turn the pixel
    // white.
    eps.dc->DrawBitmap(wxBitmap(clear, 32), 0, 0);
    eps.dc->DrawBitmap(wxBitmap(masked), 0, 0, false);
    eps.dc->DrawBitmap(wxBitmap(masked), 0, 0, true);
    const std::string body = eps.Body();
    // The transparent pixel and the masked one drawn with its mask are white;
    // the masked one drawn without it is not.
    EXPECT_EQ(CountOf(body, "colorimage\nFFFFFF\nend\n"), 2u) << body;
    // The picture is placed by its lower edge: 841 less y 20 less its height of 1 is 820. The two
    // pixels follow as hexadecimal triples, 1, 2, 3 as 010203 and 255, 0, 171 as FF00AB.
    EXPECT_NE(body.find("10.000000 820.000000 translate\n2.000000 1.000000 scale\n2 1 8\n[2 0 0 -1 0 1]\n"
                        "{currentfile pix readhexstring pop}\nfalse 3 colorimage\n010203FF00AB\nend\n"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("colorimage\nFFFFFF\nend\norigstate restore\n"), std::string::npos) << body;
}

TEST(wxPostScriptDCEx, NumbersHaveADecimalPointInEveryLocale)
{
    // Kept as a string because the next setlocale call may change the text behind the returned
    // pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // The German locale uses a decimal comma, which would break the PostScript numbers. A
    // setlocale call that fails changes nothing, so stopping here leaves no locale to restore.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr)
        << "de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
    EpsSurface eps;
    // The scales are chosen to produce fractions: x 1 becomes 0.25, and y 1 becomes 841 - 0.5 =
    // 840.5.
    eps.dc->SetUserScale(0.25, 0.5);
    eps.dc->SetPen(wxPen(wxColour(10, 20, 30), 1));
    eps.dc->DrawLine(1, 1, 3, 3);
    eps.dc->DrawText("a", 1, 1);
    eps.dc->DrawRotatedText("a", 1, 1, 12.5);
    const std::string body = eps.Body();
    // The body has been captured by now, so the process-wide setting goes back before anything is
    // checked.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(body.find(','), std::string::npos) << body;
    EXPECT_NE(body.find("0.250000 840.500000 moveto"), std::string::npos) << body;
    EXPECT_NE(body.find("12.50000000 rotate"), std::string::npos) << body;
}

TEST(wxPostScriptDCEx, FileThatCannotBeOpenedIsReportedOnceAndNothingIsWritten)
{
    TempFolder folder;
    wxPrintData data;
    // The subfolder is not created, so opening the file must fail.
    data.SetFilename(folder / "missing/out.eps");
    wxPostScriptDCEx dc(data);
    ErrorCounter log;
    EXPECT_FALSE(dc.StartDoc("test"));
    EXPECT_FALSE(dc.IsOk());
    // A second start fails as well but must not log again, and the drawing calls after it must
    // stay silent too. The count of 1 below covers them all.
    EXPECT_FALSE(dc.StartDoc("again"));
    dc.DrawLine(0, 0, 10, 10);
    dc.DrawText("text", 0, 0);
    dc.EndDoc();
    // Hands over anything the log still holds back, so that the counter is complete when it is
    // read.
    wxLog::FlushActive();
    EXPECT_EQ(log.errors, 1);
    // Compares the ending because the log may put a prefix in front of the message.
    EXPECT_TRUE(log.last.EndsWith("Cannot open file for PostScript printing!")) << log.last;
    EXPECT_FALSE(wxFileExists(folder / "missing/out.eps"));
}

TEST(wxPostScriptDCEx, DegenerateShapesLeaveAFileTheReaderAccepts)
{
    EpsSurface eps;
    // An array needs at least one element, so the empty shapes pass this one with a count of 0.
    const wxPoint none[] = {{0, 0}};
    eps.dc->SetPen(wxPen(*wxBLACK, 0));
    eps.dc->DrawLine(0, 0, 10, 10);
    eps.dc->SetPen(wxPen(*wxBLACK, -3));
    eps.dc->DrawLine(0, 0, 10, 10);
    eps.dc->DrawPolygon(0, none);
    eps.dc->DrawLines(0, none);
    eps.dc->DrawBitmap(wxBitmap(), 0, 0);
    eps.dc->DrawEllipse(5, 5, 0, 0);
    eps.dc->DrawEllipticArc(5, 5, 0, 0, 10, 20);
    eps.dc->DrawArc(5, 5, 6, 6, 5, 5);
    // A negative radius is taken by the toolkit as a proportion of the shorter side, which is 0
    // here.
    eps.dc->DrawRoundedRectangle(0, 0, 0, 0, -0.5);
    wxDash dashes[] = {0, -4};
    wxPen dashed(*wxBLACK, 1, wxPENSTYLE_USER_DASH);
    // The pen keeps a pointer to the array rather than a copy, so the array must outlive its use.
    dashed.SetDashes(2, dashes);
    eps.dc->SetPen(dashed);
    eps.dc->DrawLine(0, 0, 10, 10);
    eps.dc->SetClippingRegion(0, 0, 0, 0);
    eps.dc->DrawText(wxString(), 0, 0);
    const std::string body = eps.Body();
    EXPECT_EQ(body.find("-3.000000 setlinewidth"), std::string::npos);
    // PostScript rejects negative dash lengths, so -4 is written as 4. The 0 may stay because the
    // lengths are not all zero.
    EXPECT_NE(body.find("[0 4 ] 0 setdash"), std::string::npos) << body;
    std::string messages;
    // Ghostscript has the last word: a shape may be written or left out, as long as the file as a
    // whole is read without an error.
    EXPECT_TRUE(GhostscriptReads(eps.path, messages)) << messages << "\n" << body;
}

// In PostScript a clip can only shrink the current region, so a new one has to undo the old one
// first. Two regions therefore give two saves and two restores, one after the other and not
// nested.
TEST(wxPostScriptDCEx, ClippingIsOneSaveAndRestoreAtATime)
{
    EpsSurface eps;
    eps.dc->SetClippingRegion(0, 0, 10, 10);
    eps.dc->SetClippingRegion(5, 5, 10, 10);
    const std::string body = eps.Body();
    EXPECT_EQ(CountOf(body, "gsave\n newpath\n"), 2u);
    // The first clip is restored before the second, the second at the end.
    EXPECT_EQ(CountOf(body, "grestore\n"), 2u);
    // The last nine characters are the word and its line break, so the closing restore must be the
    // final thing written.
    EXPECT_EQ(body.substr(body.size() - 9), "grestore\n");
}
