// The web page of results: escaping of every document text for where it
// lands, the files written beside the page (and nowhere else), the row and
// column layout, and the refusals when the folder is missing or unwritable.

#include "export/html/HtmlExpressionExport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "draw/vnValueRef.h"
#include "expr/names/AbstractName.h"
#include "support/ExternalTools.h"
#include "view/ExportPrompts.h"
#include "view/ViewTestFixture.h"

// GoogleTest takes ownership of the registered environment, runs its SetUp before the first test
// and its TearDown after the last. Registering it from a static initialiser gets it in place
// before the tests are started; the variable itself is only there to make the call possible at
// namespace scope.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

TEST(HtmlEscaping, DocumentTextsAreShownAsTextWhereverTheyLand)
{
    // The backslashes in the path case are real characters, so C:\dir\n ends in a backslash and an
    // n, not in a line break. HTML leaves them alone, while the script form doubles them, or the
    // script would read the last two characters as a newline. The case after it holds real line
    // breaks: HTML keeps them, and the script form spells them \n and \r, since a raw one would
    // end the string literal.
    struct Case
    {
        std::wstring in;
        std::wstring html;   // text and quoted attributes
        // Two readers take this text in turn: the HTML parser decodes the entities of the
        // attribute, then the script engine reads the string that is left. A double quote
        // therefore becomes \&quot;, where the entity keeps the attribute open and the backslash
        // keeps the string open. Angle brackets become \x3C and \x3E, so no tag can appear at
        // either stage.
        std::wstring script; // a script string argument inside an attribute
    } cases[] = {
        {L"</script><script>alert(1)</script>", L"&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;",
         L"\\x3C/script\\x3E\\x3Cscript\\x3Ealert(1)\\x3C/script\\x3E"},
        {L"<img src=x onerror=alert(1)>", L"&lt;img src=x onerror=alert(1)&gt;",
         L"\\x3Cimg src=x onerror=alert(1)\\x3E"},
        {L"say \"hi\" & 'bye'", L"say &quot;hi&quot; &amp; &#39;bye&#39;",
         L"say \\&quot;hi\\&quot; &amp; \\&#39;bye\\&#39;"},
        {L"C:\\dir\\n", L"C:\\dir\\n", L"C:\\\\dir\\\\n"},
        {L"two\nlines\r", L"two\nlines\r", L"two\\nlines\\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlExpressionExport::EscapeHtml(c.in), c.html);
        EXPECT_EQ(HtmlExpressionExport::ScriptArgument(c.in), c.script);
    }
    // A slash inside the name has to become %2F, or one segment would turn into several. The dots
    // stay as they are, and U+00E4 is written as its two UTF-8 bytes, %C3%A4.
    EXPECT_EQ(HtmlExpressionExport::UrlSegment(L"a\"b c/../\x00e4.png"), L"a%22b%20c%2F..%2F%C3%A4.png");
}

TEST(HtmlEscaping, HeaderAndFooterKeepOnlyPlainTagsAndTheirLineBreaks)
{
    // Each \\n in these inputs is a backslash followed by an n, the way a user types a break into
    // a one-line field. A doubled backslash stands for one literal backslash, so the n after it
    // stays a letter. Tags are matched whole: <I> comes out in lower case, but a <b> with an
    // attribute is escaped, while the </b> that follows it still passes as a tag.
    struct Case
    {
        std::wstring in;
        std::wstring out;
    } cases[] = {
        {L"one\\ntwo", L"one<br/>two"},
        // A text with a closing tag lays out its own lines.
        {L"<b>bold</b>\\n<I>it</I>", L"<b>bold</b><i>it</i>"},
        {L"<br><br/><br />x", L"<br/><br/><br/>x"},
        {L"<b onclick=\"x()\">no</b>", L"&lt;b onclick=&quot;x()&quot;&gt;no</b>"},
        {L"</script><script>alert(1)</script>", L"&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
        {L"<img src=x onerror=alert(1)>", L"&lt;img src=x onerror=alert(1)&gt;"},
        {L"a \\\\n b & c", L"a \\n b &amp; c"},
        {L"<span>'q'</span>", L"<span>&#39;q&#39;</span>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlExpressionExport::TextToHtml(c.in), c.out) << c.in;
}

// Gives each test its own folder on disk and settings that already point at page.html inside it,
// so that Files() can compare the whole content of the folder with what one export should have
// left there.
class HtmlExpressionExportTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        // wxImage reads and writes PNG only once a handler for it is registered; without this the
        // screenshots could not be loaded back for checking.
        wxInitAllImageHandlers();
        // CreateTempFileName reserves a unique name by creating an empty file. That file has to go
        // before a directory can take the same name.
        folder = wxFileName::CreateTempFileName("corvane-page");
        wxRemoveFile(folder);
        wxMkdir(folder);
        settings.SetFile(wxFileName(folder, "page.html"));
        settings.SetPageTitle(L"Triangle </title><script>alert(1)</script>");
        settings.SetHeaderText(L"<b>Header</b>");
        settings.SetFooterText(L"Footer\\nlines");
        Paint();
    }
    void TearDown() override
    {
        // The export makes an images folder inside this one, so a plain Rmdir would fail on a
        // directory that is not empty.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ViewTestFixture::TearDown();
    }

    // A measure with a complete result under the name.
    std::shared_ptr<vnDistanceMeasure> Measure(const std::wstring& name, const wchar_t* value)
    {
        // The result is set by hand, so it need not match the geometry: the points lie 5 apart,
        // yet callers also pass 7 and 9. The rename is checked because the settings pick an output
        // by this name, and a refused one would leave no row for it.
        auto measure = DistanceMeasure(Point(0, 0), Point(3, 4));
        measure->GetGenerator().SetResult(vnValueRef(std::wstring(value), 0));
        EXPECT_TRUE(measure->GetGenerator().Rename(SCName(std::make_unique<StringName>(name))));
        return measure;
    }

    bool Write(HtmlExpressionExport& page)
    {
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        // Points the export at the icons in the source tree. When the variable is not set, the
        // page keeps the icon folder it was constructed with.
        if (source)
            page.SetIconFolder(wxString(source) + "/res/html/");
        return page.Write();
    }

    // Returns an empty string when the page cannot be opened, so a search for expected text fails
    // instead of crashing. Binary mode keeps the line ends as they were written.
    std::string PageText() const
    {
        wxFFile file(folder + "/page.html", "rb");
        std::string text;
        if (file.IsOpened()) {
            wxString all;
            file.ReadAll(&all, wxConvUTF8);
            text = all.utf8_string();
        }
        return text;
    }

    // Every file below the temporary folder, relative to it.
    std::set<std::string> Files() const
    {
        // Only regular files are collected, so an empty directory would not show up here.
        std::set<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.utf8_string()))
            if (entry.is_regular_file())
                files.insert(std::filesystem::relative(entry.path(), folder.utf8_string()).string());
        return files;
    }

    ExportPromptsScope scope;
    wxString folder;
    vnHtmlSettings settings;
};

TEST_F(HtmlExpressionExportTest, WithoutChosenOutputsThePageHasItsFrameAndScreenshotOnly)
{
    HtmlExpressionExport page(view, settings, wxRect(0, 0, 100, 80));
    ASSERT_TRUE(Write(page));
    const std::string text = PageText();
    // The title is text, in the head and the heading.
    EXPECT_EQ(text.find("<script>alert"), std::string::npos);
    EXPECT_NE(text.find("<title>Triangle &lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;</title>"),
              std::string::npos);
    const size_t heading = text.find("<div class=\"Heading\">Triangle &lt;");
    const size_t header = text.find("<div><b>Header</b></div>");
    const size_t shot = text.find("<img src=\"./page_images/screenshot.png\" width=\"100\" height=\"");
    const size_t footer = text.find("<div>Footer<br/>lines</div>");
    // These must be fatal and come before the order checks: npos is the largest size_t, so a
    // missing footer would otherwise pass as lying after the screenshot.
    ASSERT_NE(heading, std::string::npos);
    ASSERT_NE(header, std::string::npos);
    ASSERT_NE(shot, std::string::npos);
    ASSERT_NE(footer, std::string::npos);
    EXPECT_LT(heading, header);
    EXPECT_LT(header, shot);
    EXPECT_LT(shot, footer);
    EXPECT_EQ(text.find("<table"), std::string::npos);
    // The closing tags take 7 characters each and the newline one, which makes 15. The assertions
    // above have already shown that the text is longer than that; on an empty page the subtraction
    // would wrap around and substr would throw.
    EXPECT_EQ(text.substr(text.size() - 15), "</body></html>\n");
    EXPECT_EQ(Files(), (std::set<std::string>{"page.html", "page_images/screenshot.png"}));
    wxImage shotImage(folder + "/page_images/screenshot.png");
    EXPECT_TRUE(shotImage.IsOk());
}

TEST_F(HtmlExpressionExportTest, ThePageParsesCleanlyAndShowsTheWholePictureInItsBox)
{
    REQUIRE_TOOL("xmllint");
    Measure(L"m", L"5");
    settings.SetOutput({L"m", L"m", 0, true});
    // Regions narrower and wider than the box: the file keeps its pixels,
    // the page shows it as wide as the region was, at most the box's width.
    const struct
    {
        wxRect region;
        int shown;
    } cases[] = {{wxRect(0, 0, 300, 200), 300}, {wxRect(0, 0, 1600, 400), 800}};
    for (const auto& c : cases) {
        HtmlExpressionExport page(view, settings, c.region);
        ASSERT_TRUE(Write(page));
        const std::string path = (folder + "/page.html").utf8_string();
        // Starts as a failure, so a run that never sets the status cannot pass for a success.
        int status = -1;
        const std::string said =
            tools::Output("xmllint", {"--html", "--noout", path}, path + ".log", &status);
        EXPECT_EQ(status, 0) << said;
        // The HTML parser can recover from an error and carry on, so the messages have to be empty
        // as well as the status zero.
        EXPECT_TRUE(said.empty()) << said;

        const wxImage shot(folder + "/page_images/screenshot.png");
        ASSERT_TRUE(shot.IsOk());
        int width = 0, height = 0;
        const std::string text = PageText();
        const size_t at = text.find("screenshot.png\" width=\"");
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(
            std::sscanf(text.c_str() + at, "screenshot.png\" width=\"%d\" height=\"%d\"", &width, &height),
            2);
        EXPECT_EQ(width, c.shown);
        EXPECT_LE(width, 810);
        // The shown size must keep the proportions of the stored picture. A box 800 wide for a
        // picture four times as wide as high needs a height near 200, a ratio of 0.25; the
        // tolerance allows for rounding to whole pixels. The casts prevent an integer division,
        // which would give 0.
        EXPECT_NEAR(double(height) / width, double(shot.GetHeight()) / shot.GetWidth(), 0.01);
    }
}

TEST_F(HtmlExpressionExportTest, ChosenResultsBecomeRowsWhosePicturesAndIconsStayInTheImagesFolder)
{
    // Names with slashes and dots would lead out of the images folder if they were used as file
    // names. The pictures are expected as row0.png and row1.png instead, numbered by row.
    Measure(L"../x", L"5");
    Measure(L"a/b", L"7");
    Measure(L"skipped", L"9");
    settings.SetOutput({L"../x", L"</script><img src=x onerror=alert(1)> \"q\" 'a' \\", 0, true});
    settings.SetOutput({L"a/b", L"second", 0, true});
    settings.SetOutput({L"skipped", L"no", 0, false});
    settings.SetOutputForm(L"Maple", false);
    settings.SetOutputForm(L"text", false);

    HtmlExpressionExport page(view, settings, wxRect(10, 10, 60, 40));
    ASSERT_TRUE(Write(page));
    const std::string text = PageText();

    // One script, in the head: no caption or form text opens or closes one.
    size_t scripts = 0;
    // Searching again from at + 1 steps past the match just found; from at itself the loop would
    // never end. Closing tags are not counted, as they have a slash after the bracket.
    for (size_t at = text.find("<script"); at != std::string::npos; at = text.find("<script", at + 1))
        ++scripts;
    EXPECT_EQ(scripts, 1u);
    // Both escapes change the final bracket, to &gt; in HTML and \x3E in a script argument, so
    // this text with a bare bracket could only come from an unescaped caption.
    EXPECT_EQ(text.find("onerror=alert(1)>"), std::string::npos);
    EXPECT_NE(text.find("<td width=\"100\" class=\"name\">&lt;/script&gt;&lt;img src=x onerror=alert(1)&gt; "
                        "&quot;q&quot; &#39;a&#39; \\</td>"),
              std::string::npos);
    EXPECT_NE(text.find("<td width=\"100\" class=\"name\">second</td>"), std::string::npos);
    EXPECT_EQ(text.find(">no</td>"), std::string::npos);

    // Six forms shown: the heading spans them, the detail rows span them + 2.
    EXPECT_NE(text.find("<tr><th>Name</th><th colspan=\"6\">Input</th></tr>"), std::string::npos);
    EXPECT_NE(text.find("colspan=\"8\"><input type=\"hidden\" id=\"row1_hidden\"/>"), std::string::npos);
    EXPECT_EQ(text.find("maple.png"), std::string::npos);
    // The attribute is in single quotes and its string arguments are in double quotes, which is
    // why ScriptArgument has to encode both kinds.
    EXPECT_NE(text.find("onclick='expand(\"Mathematica0\", \"row0\", \"5\", \"prerow0\", \"0\");'"),
              std::string::npos);
    EXPECT_NE(text.find("expand(\"image1\", \"row1\", \"./page_images/row1.png\", \"prerow1\", \"0\")"),
              std::string::npos);
    // MathML goes into the script argument escaped for it.
    EXPECT_NE(text.find("\\x3Cmath"), std::string::npos);

    // Every file the page names exists, and nothing lies outside the page's
    // folder and file.
    const std::set<std::string> files = Files();
    // The capture starts after "./", which gives paths in the same form as Files() returns them.
    // Pictures passed to expand() are not in a src attribute and escape this pattern, so row0.png
    // and row1.png are looked up by name further down.
    const std::regex named("src=\"\\./([^\"]+)\"");
    int references = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator();
         ++it) {
        ++references;
        EXPECT_EQ(files.count((*it)[1].str()), 1u) << (*it)[1].str();
    }
    // Without a lower bound the loop above would also pass on a page where the pattern matched
    // nothing.
    EXPECT_GT(references, 10);
    for (const std::string& file : files)
        EXPECT_TRUE(file == "page.html" || file.rfind("page_images/", 0) == 0) << file;
    EXPECT_EQ(files.count("page_images/row0.png"), 1u);
    EXPECT_EQ(files.count("page_images/row1.png"), 1u);
    EXPECT_EQ(files.count("page_images/row2.png"), 0u);
    EXPECT_TRUE(wxImage(folder + "/page_images/row0.png").IsOk());
}

TEST_F(HtmlExpressionExportTest, AMissingOrUnwritableFolderIsReportedAndNothingClaimsSuccess)
{
    struct Case
    {
        wxString page;
        const char* message;
    } cases[] = {
        // A file where the page's folder goes (a missing folder is made).
        {folder + "/plain.txt/page.html", "could not be created"},
        // A file where the images folder goes.
        {folder + "/blocked.html", "cannot be written to"},
    };
    wxFFile(folder + "/plain.txt", "w").Close();
    // The images folder takes its name from the page, as page.html goes with page_images, so a
    // plain file called blocked_images stands in the way of blocked.html.
    wxFFile(folder + "/blocked_images", "w").Close();
    for (const Case& c : cases) {
        // Messages pile up in the shared prompts object, and the check below expects exactly one
        // from this case.
        scope.prompts->messages.clear();
        settings.SetFile(wxFileName(c.page));
        HtmlExpressionExport page(view, settings, wxRect(0, 0, 50, 50));
        EXPECT_FALSE(Write(page)) << c.page;
        ASSERT_EQ(scope.prompts->messages.size(), 1u) << c.page;
        EXPECT_NE(scope.prompts->messages[0].Find(c.message), wxNOT_FOUND) << scope.prompts->messages[0];
        // A refused export must not leave a page behind that could be taken for a finished one.
        EXPECT_FALSE(wxFileExists(c.page));
    }
    EXPECT_FALSE(wxDirExists(folder + "/missing"));
}

} // namespace
