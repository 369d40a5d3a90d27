/*
 * Checks how a text box turns HTML into rich text and how it is restyled afterwards. The parser
 * fills a rich text buffer, and the helpers here flatten that buffer into paragraphs with their
 * text, paragraph style and first run style. A file system handler that counts requests shows that
 * conversion loads nothing. The remaining tests go through the text box itself: when it converts,
 * what restyling changes, and how it copes with extreme nesting.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

#include "doc/items/vnText.h"

namespace {

// One paragraph of a converted buffer and the style of its first run.
struct Paragraph
{
    wxString text;
    wxRichTextAttr paragraphStyle;
    wxRichTextAttr runStyle;
};

// Skips children that are not paragraphs and paragraphs without text, so the indexes and counts in
// the tests refer to paragraphs with visible content. Styles are copied, so the result does not
// depend on the buffer afterwards.
std::vector<Paragraph> Paragraphs(wxRichTextBuffer& buffer)
{
    std::vector<Paragraph> out;
    for (size_t i = 0; i < buffer.GetChildCount(); ++i) {
        auto* paragraph = wxDynamicCast(buffer.GetChild(i), wxRichTextParagraph);
        if (paragraph == nullptr)
            continue;
        const wxString text = paragraph->GetTextForRange(paragraph->GetRange());
        if (text.empty())
            continue;
        Paragraph p{text, paragraph->GetAttributes(), wxRichTextAttr()};
        if (paragraph->GetChildCount() > 0)
            p.runStyle = paragraph->GetChild(0)->GetAttributes();
        out.push_back(p);
    }
    return out;
}

// The caller owns the parser so that it can still ask for the refused count after the conversion.
std::vector<Paragraph> Convert(const wxString& html, vnText::HTMLParser& parser)
{
    parser.Convert(html);
    return Paragraphs(parser.GetResult());
}

// Records every location the file system is asked about under "probe:".
class ProbeHandler : public wxFileSystemHandler
{
public:
    explicit ProbeHandler(int& asked) : asked(asked) {}
    bool CanOpen(const wxString& location) override
    {
        if (GetProtocol(location) != "probe")
            return false;
        // Being asked already counts, even if the file is never opened afterwards.
        ++asked;
        return true;
    }
    wxFSFile* OpenFile(wxFileSystem&, const wxString&) override
    {
        ++asked;
        return nullptr;
    }

private:
    int& asked;
};

} // namespace

TEST(TextBoxes, ParagraphsTakeTheirTagsStyles)
{
    vnText::HTMLParser parser;
    // The bold run starts a paragraph of its own. Both parts take the centring of the enclosing
    // tag, and the space after Hi is dropped.
    const auto paragraphs = Convert("<html><p align=\"center\">Hi <b>you</b></p></html>", parser);
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0].text, "Hi");
    EXPECT_EQ(paragraphs[0].paragraphStyle.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_NE(paragraphs[0].runStyle.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(paragraphs[1].text, "you");
    EXPECT_EQ(paragraphs[1].paragraphStyle.GetAlignment(), wxTEXT_ALIGNMENT_CENTRE);
    EXPECT_EQ(paragraphs[1].runStyle.GetFontWeight(), wxFONTWEIGHT_BOLD);
}

TEST(TextBoxes, TextAfterTheLastTagIsKeptAndLineFeedsVanish)
{
    vnText::HTMLParser parser;
    // A line feed is removed and not turned into a space, so the two halves of the word join up.
    const auto paragraphs = Convert("<html><i>one</i> tw\no\n</html>", parser);
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0].text, "one");
    EXPECT_EQ(paragraphs[0].runStyle.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(paragraphs[1].text, "two");
}

TEST(TextBoxes, SpanStyles)
{
    // A hex colour is taken when it is quoted and has no hash sign; with the hash sign, or with
    // too few digits, no colour is set. A size that is missing or far too large must not get
    // through either.
    const struct
    {
        const char* style;
        int size;        // 0: none set
        wxColour colour; // invalid: none set
        const char* face;
    } cases[] = {
        {"font-size: 14pt; color: navy", 14, wxColour(0, 0, 128), ""},
        {"color: 'ff8000'", 0, wxColour(255, 128, 0), ""},
        {"color: #ff8000", 0, wxColour(), ""},
        {"color: 'zz'", 0, wxColour(), ""},
        {"font-size: 99999999999pt", 0, wxColour(), ""},
        {"font-size: pt; color", 0, wxColour(), ""},
        {"font-family: 'Serif'", 0, wxColour(), "Serif"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        vnText::HTMLParser parser;
        const auto paragraphs =
            Convert(wxString::Format("<html><span style=\"%s\">x</span></html>", c.style), parser);
        ASSERT_EQ(paragraphs.size(), 1u);
        const wxRichTextAttr& run = paragraphs[0].runStyle;
        if (c.size > 0) {
            EXPECT_EQ(run.GetFontSize(), c.size);
        } else {
            // A run may carry an ordinary point size from elsewhere, so the check just rules out
            // an absurdly large one.
            EXPECT_FALSE(run.HasFontPointSize() && run.GetFontSize() > 1000);
        }
        if (c.colour.IsOk()) {
            EXPECT_EQ(run.GetTextColour().GetRGB(), c.colour.GetRGB());
        } else {
            EXPECT_FALSE(run.HasTextColour());
        }
        if (*c.face) {
            EXPECT_EQ(run.GetFontFaceName(), c.face);
        }
    }
}

TEST(TextBoxes, MalformedHtmlConvertsWhatItCan)
{
    vnText::HTMLParser parser;
    const auto paragraphs = Convert("<html><b>bold<i>both<u>all", parser);
    ASSERT_FALSE(paragraphs.empty());
    EXPECT_EQ(paragraphs[0].text, "bold");
}

TEST(TextBoxes, ConversionOpensNoFileOrUrl)
{
    int asked = 0;
    auto* probe = new ProbeHandler(asked);
    // The file system takes over the handler, and removing it hands ownership back, hence the
    // delete below. That must happen before the counter goes out of scope, because the handler
    // holds a reference to it, and before the first ASSERT, which could leave the test early.
    wxFileSystem::AddHandler(probe);
    vnText::HTMLParser parser;
    const auto paragraphs = Convert("<html><img src=\"file:///etc/passwd\"><img src=\"probe:picture.png\">"
                                    "<body background=\"probe:back.png\"><a href=\"http://example.com/x\">"
                                    "<img src=\"http://example.com/y.png\">link</a> text</body></html>",
                                    parser);
    delete wxFileSystem::RemoveHandler(probe);
    EXPECT_EQ(asked, 0);
    EXPECT_GE(parser.GetRefusedCount(), 1);
    ASSERT_EQ(paragraphs.size(), 1u);
    // Unlike the bold and italic tags above, the link does not split the text into separate
    // paragraphs.
    EXPECT_EQ(paragraphs[0].text, "link text");
}

TEST(TextBoxes, SetTextConvertsOnlyLowerCaseHtml)
{
    vnText box(RealRect(0, 0, 10, 10));
    // Surrounding spaces are trimmed either way, but the upper-case tag is not recognised as HTML
    // and the markup stays as plain text.
    box.SetText("  <HTML><b>x</b></HTML>  ");
    EXPECT_EQ(box.GetText(), "<HTML><b>x</b></HTML>");
    box.SetText(" <html><b>x</b></html>");
    EXPECT_TRUE(box.GetText().Contains("<richtext")) << box.GetText();

    // The rich text reads back with the new basic style.
    box.ApplyTextStyle(wxFont(wxFontInfo(17)), wxColour(1, 2, 3));
    wxRichTextBuffer buffer;
    wxStringInputStream in(box.GetText());
    wxRichTextXMLHandler handler;
    ASSERT_TRUE(handler.LoadFile(&buffer, in));
    EXPECT_EQ(buffer.GetBasicStyle().GetFontSize(), 17);
    EXPECT_EQ(buffer.GetBasicStyle().GetTextColour(), wxColour(1, 2, 3));
    EXPECT_EQ(buffer.GetText(), "x");
}

TEST(TextBoxes, RestylingLeavesEmptyAndPlainTextsAlone)
{
    vnText empty(RealRect(0, 0, 10, 10));
    vnDisplayProperties properties;
    properties.SetTextColour(wxColour(200, 0, 0));
    // Setting a text colour must not turn an empty text into rich text markup with no content.
    empty.SetDisplayProperties(properties);
    EXPECT_TRUE(empty.GetText().empty());
    empty.ApplyTextStyle(wxFont(wxFontInfo(12)), *wxRED);
    EXPECT_TRUE(empty.GetText().empty());

    vnText plain(RealRect(0, 0, 10, 10), "just words");
    plain.ApplyTextStyle(wxFont(wxFontInfo(12)), *wxRED);
    EXPECT_EQ(plain.GetText(), "just words");
    EXPECT_EQ(plain.GetDisplayKind(), 6);
    EXPECT_EQ(plain.GetTypeName(), "text");
}

TEST(TextBoxes, DeeplyNestedTextsAreReadWithoutExhaustingTheStack)
{
    // Deep enough that handling each level by a recursive call would be likely to exhaust the
    // stack. For the HTML text there is no check on the result: getting through both calls is the
    // test.
    constexpr int kDepth = 200000;
    wxString html = "<html>";
    for (int i = 0; i < kDepth; ++i)
        html += "<b>";
    html += "deep";
    for (int i = 0; i < kDepth; ++i)
        html += "</b>";
    vnText fromHtml(RealRect(0, 0, 10, 10));
    fromHtml.SetText(html + "</html>");
    fromHtml.ApplyTextStyle(wxFont(wxFontInfo(12)), *wxRED);

    wxString rich = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><richtext version=\"1.0.0.0\" "
                    "xmlns=\"http://www.wxwidgets.org\"><paragraphlayout>";
    for (int i = 0; i < kDepth; ++i)
        rich += "<paragraph>";
    for (int i = 0; i < kDepth; ++i)
        rich += "</paragraph>";
    rich += "</paragraphlayout></richtext>";
    vnText fromXml(RealRect(0, 0, 10, 10), rich);
    fromXml.ApplyTextStyle(wxFont(wxFontInfo(12)), *wxRED);
    // A text too deep to read stays as it was.
    EXPECT_EQ(fromXml.GetText(), rich);
}
