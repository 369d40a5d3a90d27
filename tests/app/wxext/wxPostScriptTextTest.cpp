/*
 * Checks how the PostScript device context measures and writes text, against metrics files, exact
 * PostScript output and Ghostscript itself. Measuring tests ask a wxPostScriptDCEx for extents;
 * drawing tests draw on an EpsSurface and compare or search what its Body() returns. The metrics
 * folders are set through static methods and not per device context, so the fixture names one
 * before each test and clears it afterwards, and a test that needs other metrics names its own
 * folder before it measures. Expected numbers come from character widths in thousandths of the
 * font size, cut to whole units, and from a page 841 points high whose y grows upwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <wx/font.h>

#include "PostScriptTestSupport.h"
#include "wxext/wxPostScriptDCEx.h"

namespace {

// The swiss family is the one written as /Helvetica, so the fixture's metrics for that font apply;
// the size is in points.
wxFont Helvetica(int size)
{
    return wxFontInfo(size).Family(wxFONTFAMILY_SWISS);
}

wxCoord WidthOf(wxDC& dc, const wxString& text)
{
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    return width;
}

// Fails with an exception if the folder already has a file of that name, because copy_file does
// not overwrite by default. Copy each fixture once per folder.
void CopyFixture(const char* name, const TempFolder& to)
{
    std::filesystem::copy_file(std::string(FixtureMetricsFolder().utf8_str()) + "/" + name, to / name);
}

class wxPostScriptText : public ::testing::Test
{
protected:
    // The fallback metrics folder for the scope.
    struct FallbackMetrics
    {
        // The destructor goes back to kSystemFolder and not to the folder set before, so these
        // scopes must not be nested. Declare one before the device context that measures under it:
        // locals die in reverse order, and the context is then gone before the folder changes
        // back.
        explicit FallbackMetrics(const wxString& folder)
        {
            wxPostScriptDCImplEx::SetFallbackMetricsFolder(folder);
        }
        ~FallbackMetrics() { wxPostScriptDCImplEx::SetFallbackMetricsFolder(kSystemFolder); }
    };
    static constexpr const char* kSystemFolder = "/usr/share/fonts/type1/urw-base35";

    // The folder is a setting of the class that outlives the test, so without TearDown the next
    // test to run in this process would start with the fixture's metrics.
    void SetUp() override { wxPostScriptDCImplEx::SetFontMetricsFolder(FixtureMetricsFolder()); }
    void TearDown() override { wxPostScriptDCImplEx::SetFontMetricsFolder(wxString()); }
};

} // namespace

TEST_F(wxPostScriptText, MeasuresWithTheMetricsFilesAndSkipsMalformedLines)
{
    wxPostScriptDCEx dc{wxPrintData()};
    dc.SetFont(Helvetica(10));
    wxCoord width = 0, height = 0, descent = 0, leading = 0;
    // At 10 points a and b are 5.56 each, together 11.12, which is cut to 11. The descent comes
    // back positive: 207 thousandths give 2.07, cut to 2.
    dc.GetTextExtent("ab", &width, &height, &descent, &leading);
    EXPECT_EQ(width, 11); // 2 x 556 thousandths of 10 points
    EXPECT_EQ(height, 10);
    EXPECT_EQ(descent, 2); // descender -207
    EXPECT_EQ(leading, 0);

    struct Case
    {
        const wchar_t* text;
        wxCoord width;
    };
    // Widths are added up in thousandths and cut, not rounded: the space's 278 gives 2.78 and so
    // 2, x-1 gives 500 + 549 + 556 = 1605 and so 16, and alpha with beta gives 1180, which is 11.8
    // and so 11.
    const Case cases[] = {
        {L"c", 2},             // width that is no number: measured as a space (278)
        {L"d", 2},             // no ';' after the code
        {L"e", 2},             // only past the 255th character of an over-long line
        {L"\u00e4", 5},        // a-umlaut measures as a
        {L"x-1", 16},          // 500 + the Symbol minus 549 + 556
        {L"\u03b1\u03b2", 11}, // Symbol alpha 631 and beta 549
        {L"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidthOf(dc, c.text), c.width) << wxString(c.text);

    wxArrayInt widths;
    ASSERT_TRUE(dc.GetPartialTextExtents("ab", widths));
    // Each entry is the width of the text up to and including that character, cut on its own: 5.56
    // to 5, then 11.12 to 11.
    EXPECT_EQ(std::vector<int>(widths.begin(), widths.end()), (std::vector<int>{5, 11}));
}

TEST_F(wxPostScriptText, WithoutMetricsFilesEveryCharacterIsHalfTheSize)
{
    // Both sources of metrics must be taken away, the named folder and the fallback one; with
    // either left, real widths could be found. Each character then counts 12 / 2 = 6, so the two
    // letters make 12.
    TempFolder empty;
    const FallbackMetrics none(wxString{});
    wxPostScriptDCImplEx::SetFontMetricsFolder(empty.Path().string());
    wxPostScriptDCEx dc{wxPrintData()};
    dc.SetFont(Helvetica(12));
    wxCoord width = 0, height = 0, descent = 0;
    dc.GetTextExtent("Ab", &width, &height, &descent);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 12);
    EXPECT_EQ(descent, 1);
    EXPECT_EQ(dc.GetCharHeight(), 12);
    EXPECT_EQ(dc.GetCharWidth(), 7);
}

// Without metrics of the program's own, text is measured with the metrics
// of the fonts Ghostscript draws it with: the advance of every text equals
// the width Ghostscript gives it.
TEST_F(wxPostScriptText, AdvancesAreTheWidthsGhostscriptDrawsWith)
{
    if (RunGhostscript({"-v"}, "/dev/null") != 0)
        GTEST_SKIP() << "the tool 'gs' is not installed (scripts/setup.sh installs it)";
    TempFolder empty;
    // Replaces the fixture's folder with one that has no metrics files, while the fallback folder
    // stays in force and supplies the widths compared here.
    wxPostScriptDCImplEx::SetFontMetricsFolder(empty.Path().string());
    wxPostScriptDCEx dc{wxPrintData()};
    struct Case
    {
        const char* font;
        wxFont shown;
        const char* text;
    } cases[] = {
        {"/Helvetica", Helvetica(1000), "Area = 12"},
        {"/Helvetica", Helvetica(1000), "Wax"},
        {"/Helvetica-Bold", Helvetica(1000).Bold(), "Wax"},
        {"/Times-Roman", wxFont(wxFontInfo(1000).Family(wxFONTFAMILY_ROMAN)), "Wax 7"},
        {"/Symbol", Helvetica(1000), "\336"},
    };
    for (const Case& c : cases) {
        const std::string program = empty.Path().string() + "/width.ps";
        {
            // The block closes the stream, so the program is completely on disk before Ghostscript
            // reads it. In the program, stringwidth leaves an x and a y advance, pop drops the y,
            // and == prints the x that stod reads from the log.
            std::ofstream out(program);
            out << c.font << " findfont 1000 scalefont setfont (" << c.text << ") stringwidth pop ==\n";
        }
        const std::string log = program + ".log";
        ASSERT_EQ(RunGhostscript({"-dNODISPLAY", program}, log), 0) << ReadWholeFile(log);
        const double expected = std::stod(ReadWholeFile(log));
        dc.SetFont(c.shown);
        // The Symbol case is the double arrow, drawn through the Symbol font.
        const wxString text = std::string(c.font) == "/Symbol" ? wxString(L"\u21D2") : wxString(c.text);
        // At size 1000 one unit is one thousandth of the font size, so the tolerance of 1.0 covers
        // the cut to a whole number and little more.
        EXPECT_NEAR(WidthOf(dc, text), expected, 1.0) << c.font << " " << c.text;
    }
}

TEST_F(wxPostScriptText, MissingSymbolMetricsAreNotLookedForAgain)
{
    TempFolder folder;
    const FallbackMetrics none(wxString{});
    CopyFixture("Helv.afm", folder);
    wxPostScriptDCImplEx::SetFontMetricsFolder(folder.Path().string());
    wxPostScriptDCEx dc{wxPrintData()};
    dc.SetFont(Helvetica(10));
    // Half the size of 10, as no Symbol metrics are found. The failed search is remembered:
    // copying the file in below leaves the answer at 5, and it becomes 6 (631 thousandths, 6.31)
    // after the folder is named again, even for the same device context.
    EXPECT_EQ(WidthOf(dc, L"\u03b1"), 5);
    EXPECT_EQ(WidthOf(dc, "ab"), 11);
    CopyFixture("Symbol.afm", folder);
    EXPECT_EQ(WidthOf(dc, L"\u03b1"), 5);
    // Naming the folder again reads it again.
    wxPostScriptDCImplEx::SetFontMetricsFolder(folder.Path().string());
    EXPECT_EQ(WidthOf(dc, L"\u03b1"), 6);
}

TEST_F(wxPostScriptText, SymbolsAreDrawnInRunsOfTheSymbolFont)
{
    EpsSurface eps;
    // SetFont writes the font at once, and each run of the text then writes its own font again,
    // which is why /Helvetica stands twice before the first show. The runs start at 20, at 20 + 5
    // = 25, and at 20 + 10 = 30, where 10 is 500 + 549 thousandths of 10 points (10.49) cut.
    eps.dc->SetFont(Helvetica(10));
    eps.dc->DrawText("x-1", 20, 30);
    // Baseline at 30 + 10 - 2 points down the A4 page (841 points high); each run at the width
    // of the text before it.
    EXPECT_EQ(eps.Body(), "/Helvetica reencodeISO def\n/Helvetica findfont\n10.000000 scalefont setfont\n"
                          "0.00000000 0.00000000 0.00000000 setrgbcolor\n"
                          "/Helvetica reencodeISO def\n/Helvetica findfont\n10.000000 scalefont setfont\n"
                          "20.000000 803.000000 moveto\n(x) show\n"
                          "/Symbol findfont\n10.000000 scalefont setfont\n"
                          "25.000000 803.000000 moveto\n(-) show\n"
                          "/Helvetica reencodeISO def\n/Helvetica findfont\n10.000000 scalefont setfont\n"
                          "30.000000 803.000000 moveto\n(1) show\n");

    EpsSurface greek;
    greek.dc->SetFont(Helvetica(10));
    greek.dc->DrawText(L"\u03b1\u03b2", 20, 30);
    const std::string body = greek.Body();
    EXPECT_NE(
        body.find("/Symbol findfont\n10.000000 scalefont setfont\n20.000000 803.000000 moveto\n(ab) show\n"),
        std::string::npos)
        << body;
    // Neighbouring symbols share a run, so two Greek letters need one show.
    EXPECT_EQ(CountOf(body, " show\n"), 1u);
}

TEST_F(wxPostScriptText, TextIsEscapedAndWrittenInWindows1252)
{
    struct Case
    {
        const wchar_t* text;
        const char* written;
    };
    // Codes above ASCII are written as three octal digits. With fewer, a tab before the digit 1
    // would be \111, which PostScript reads as the letter I, and not \011 followed by 1. The
    // percent signs must come out unchanged, so text may never serve as a format string.
    const Case cases[] = {
        {L"(a)", "(\\(a\\)) show\n"},     {L"a\\b", "(a\\\\b) show\n"},
        {L"\u00e9", "(\\351) show\n"},    {L"\u00e9-", "(\\351) show\n"}, // the same inside text with symbols
        {L"\u20ac", "(\\200) show\n"},                                    // the euro sign's Windows-1252 code
        {L"\u4e2d", "(?) show\n"},     // neither in Windows-1252 nor a symbol
        {L"\u221e", "(\\245) show\n"}, // infinity, Symbol code 165
        {L"\u00d0", "(\\320) show\n"}, // the angle sign, Symbol code 208
        {L"\u00b7", "(\\327) show\n"}, // the multiplication dot: Symbol's dotmath, not its bullet
        {L"\u22c5", "(\\327) show\n"}, // the dot operator likewise
        {L"a\t1", "(a\\0111) show\n"}, // three octal digits before a digit
        {L"100%d%s", "(100%d%s) show\n"},
    };
    for (const Case& c : cases) {
        EpsSurface eps;
        eps.dc->SetFont(Helvetica(10));
        eps.dc->DrawText(c.text, 0, 0);
        const std::string body = eps.Body();
        EXPECT_NE(body.find(c.written), std::string::npos) << wxString(c.text) << "\n" << body;
    }
}

TEST_F(wxPostScriptText, FontNamesFollowFamilyStyleAndWeight)
{
    struct Case
    {
        wxFontInfo font;
        const char* name;
    };
    // A slanted roman font stays upright in the output and only an italic one gets the italic
    // name. Courier and Helvetica call that style Oblique, Times calls it Italic.
    const Case cases[] = {
        {wxFontInfo(10).Family(wxFONTFAMILY_ROMAN), "/Times-Roman"},
        {wxFontInfo(10).Family(wxFONTFAMILY_ROMAN).Slant(), "/Times-Roman"},
        {wxFontInfo(10).Family(wxFONTFAMILY_ROMAN).Italic(), "/Times-Italic"},
        {wxFontInfo(10).Family(wxFONTFAMILY_ROMAN).Bold().Italic(), "/Times-BoldItalic"},
        {wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).Italic(), "/Courier-Oblique"},
        {wxFontInfo(10).Family(wxFONTFAMILY_MODERN).Bold(), "/Courier-Bold"},
        {wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Bold(), "/Helvetica-Bold"},
        {wxFontInfo(10).Family(wxFONTFAMILY_DEFAULT).Bold().Italic(), "/Helvetica-BoldOblique"},
    };
    for (const Case& c : cases) {
        EpsSurface eps;
        eps.dc->SetFont(wxFont(c.font));
        const std::string name = c.name;
        // Nothing is drawn, so the whole body is what SetFont wrote, and any extra output fails
        // the comparison.
        EXPECT_EQ(eps.Body(), name + " reencodeISO def\n" + name + " findfont\n10.000000 scalefont setfont\n")
            << c.name;
    }
}

TEST_F(wxPostScriptText, RotatedTextStartsOnTheScaledBaseline)
{
    EpsSurface plain, turned;
    for (EpsSurface* eps : {&plain, &turned})
        eps->dc->SetFont(Helvetica(10));
    plain.dc->DrawText("ab", 100, 100);
    // An angle of zero must give exactly the output of DrawText.
    turned.dc->DrawRotatedText("ab", 100, 100, 0.0);
    EXPECT_EQ(turned.Body(), plain.Body());

    // A quarter turn about the top-left corner (200, 641 on the page) takes
    // the baseline, 8 points below it at scale 2, to its right.
    EpsSurface quarter;
    quarter.dc->SetUserScale(2, 2);
    quarter.dc->SetFont(Helvetica(10));
    quarter.dc->DrawRotatedText("ab", 100, 100, 90);
    const std::string body = quarter.Body();
    // The user point (100, 100) is 200 across and 841 - 200 = 641 up. The baseline offset of 8
    // doubles to 16 and, after the turn, points right: 200 + 16 = 216. The opposite rotation
    // afterwards leaves the page upright for what is drawn next.
    EXPECT_NE(body.find("216.000000 641.000000 moveto\n90.00000000 rotate\n(ab) show\n-90.00000000 rotate\n"),
              std::string::npos)
        << body;
}

TEST_F(wxPostScriptText, UnderlineFollowsTheText)
{
    wxFont underlined = Helvetica(10);
    underlined.SetUnderlined(true);
    EpsSurface eps;
    eps.dc->SetFont(underlined);
    eps.dc->DrawText("ab", 10, 10);
    eps.dc->DrawRotatedText("ab", 10, 10, 90);
    const std::string body = eps.Body();
    // Underline position -100 and thickness 50 thousandths of 10 points.
    EXPECT_NE(
        body.find("gsave\n10.000000 820.000000 moveto\n0.500000 setlinewidth\n21.000000 820.000000 lineto\n"
                  "stroke\ngrestore\n"),
        std::string::npos)
        << body;
    EXPECT_NE(
        body.find("gsave\n21.000000 831.000000 moveto\n0.500000 setlinewidth\n21.000000 842.000000 lineto\n"),
        std::string::npos)
        << body;
}

TEST_F(wxPostScriptText, TextAfterSymbolsIsInTheTextFontAndColour)
{
    EpsSurface eps;
    eps.dc->SetFont(Helvetica(10));
    eps.dc->DrawText("a<", 0, 0);
    eps.dc->DrawText("b", 0, 20);
    const std::string body = eps.Body();
    const std::size_t symbols = body.find("(<) show\n"), text = body.find("(b) show\n");
    // A missing symbol run gives npos, the largest value, and fails here, before substr would
    // throw on it.
    ASSERT_LT(symbols, text);
    EXPECT_NE(body.substr(symbols, text - symbols).find("/Helvetica findfont\n"), std::string::npos) << body;
    // Each text writes its colour.
    EXPECT_EQ(CountOf(body, "0.00000000 0.00000000 0.00000000 setrgbcolor\n"), 2u);
}

TEST_F(wxPostScriptText, LongTextIsWrittenWhole)
{
    // 100,000 runs, each at the width of the text before it.
    wxString alternating;
    for (int i = 0; i < 50000; ++i)
        alternating += "a-";
    EpsSurface runs;
    runs.dc->SetFont(Helvetica(10));
    runs.dc->DrawText(alternating, 0, 0);
    const std::string written = runs.Body();
    EXPECT_EQ(CountOf(written, " show\n"), 100000u);
    // The last run starts 50,000 x 556 + 49,999 x 549 thousandths of 10 points in.
    EXPECT_NE(written.find("552494.000000 833.000000 moveto\n(-) show\n"), std::string::npos)
        << written.substr(written.size() - 200);

    wxString parentheses;
    parentheses.Append('(', 100000);
    EpsSurface plain;
    plain.dc->SetFont(Helvetica(10));
    plain.dc->DrawText(parentheses, 0, 0);
    std::string escaped = "(";
    for (int i = 0; i < 100000; ++i)
        escaped += "\\(";
    // Each parenthesis takes two characters once escaped, so the string written is twice as long
    // as the text.
    EXPECT_NE(plain.Body().find(escaped + ") show\n"), std::string::npos);
    std::string messages;
    EXPECT_TRUE(GhostscriptReads(plain.path, messages)) << messages;
}
