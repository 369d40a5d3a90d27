/*
 * Checks what RichTextChecker keeps, corrects, drops or refuses in rich text markup. Whole texts
 * go through Check, which writes a rewritten document to its output or returns false and leaves
 * that output empty; single attribute values go straight to CheckAttribute. Rich wraps a body in
 * the usual document frame, Checked runs a text that must pass, and Count helps to count tags in
 * the result. The tests mostly search the rewritten text for fragments, so they depend on the
 * exact spelling the checker writes, such as attribute quoting and upper-case hex digits.
 */
#include "xml/RichTextChecker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Element = RichTextChecker::Element;

// The default is an empty picture check, under which pictures are dropped. The expectation is not
// fatal, so a refused text still returns, with whatever Check left in the output.
std::wstring Checked(const std::wstring& text, RichTextChecker::PictureCheck pictures = {})
{
    std::wstring out;
    EXPECT_TRUE(RichTextChecker(std::move(pictures)).Check(text, out)) << text;
    return out;
}

// The second argument is only the encoding name put into the declaration. The text stays wide
// whatever it says, which lets a test claim another encoding and see what the checker writes
// instead.
std::wstring Rich(const std::wstring& body, const std::wstring& declaration = L"UTF-8")
{
    return L"<?xml version=\"1.0\" encoding=\"" + declaration +
           L"\"?><richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\"><paragraphlayout>" + body +
           L"</paragraphlayout></richtext>";
}

// Counts matches that do not overlap, because the search resumes behind the last match. The part
// must not be empty: the position would then never advance and the loop would not end.
std::size_t Count(const std::wstring& text, const std::wstring& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace

TEST(RichTextChecker, AttributeValuesAreKeptClampedOrDropped)
{
    // The element belongs to the case because the same attribute may be valid on one and not on
    // another: alignment "2" is kept on a paragraph and dropped on a run, and partialparagraph
    // passes only on the layout box.
    struct Case
    {
        Element element;
        const wchar_t* name;
        const wchar_t* value;
        // The value as it is written back; nullopt means that the attribute is dropped.
        std::optional<std::wstring> expected;
    };
    // Out-of-range numbers are clamped where a nearest valid value makes sense, so a left indent
    // of -999999 becomes -100000 and a tab of -5 becomes 0, while one unreadable tab drops the
    // whole list. A plain number as border colour has red in its lowest byte: 255 gives #FF0000.
    // Font weight 750 rounds up to 800, but 92 becomes 700 and not 100, so it has to be handled
    // before the rounding. Text effects 65535 come back as 6143, which is 0x17FF, so other bits
    // are masked out. Bullet symbol 55296 is 0xD800, a surrogate and no character.
    const Case cases[] = {
        // Colours: six hex digits after "#", rgb() or an HTML name, written as the writer does.
        {Element::Run, L"textcolor", L"#ff8000", L"#FF8000"},
        {Element::Run, L"textcolor", L"#", std::nullopt},
        {Element::Run, L"textcolor", L"#ff80", std::nullopt},
        {Element::Run, L"textcolor", L"#ff80zz", std::nullopt},
        {Element::Run, L"textcolor", L"#\u00e9\u4e2d\u6587\u00e9\u00e9\u00e9", std::nullopt},
        {Element::Run, L"textcolor", L"#\U0001F600", std::nullopt},
        {Element::Paragraph, L"bgcolor", L"rgb(1, 2, 255)", L"#0102FF"},
        {Element::Paragraph, L"bgcolor", L"rgb(1, 2, 256)", std::nullopt},
        {Element::Run, L"textcolor", L"Navy", L"#000080"},
        {Element::Run, L"textcolor", L"no such colour", std::nullopt},
        {Element::Paragraph, L"border-left-color", L"255", L"#FF0000"},
        {Element::Paragraph, L"border-left-color", L"-1", std::nullopt},
        // Dimensions: one unit, one position, the value marked valid.
        {Element::Layout, L"margin-left", L"5,4098", L"5,4098"},
        {Element::Layout, L"margin-right", L"4,4198", std::nullopt},
        {Element::Layout, L"margin-top", L"4,2", std::nullopt},
        {Element::Layout, L"padding-top", L"4", std::nullopt},
        {Element::Layout, L"position-left", L"4,4130", L"4,4130"},
        {Element::Layout, L"position-left", L"4,4146", std::nullopt},
        {Element::Paragraph, L"width", L"99999999,4097", L"100000,4097"},
        {Element::Paragraph, L"width", L"1,69633", std::nullopt},
        // Font weights: positive, rounded to hundreds within 100 to 1000.
        {Element::Run, L"fontweight", L"700", L"700"},
        {Element::Run, L"fontweight", L"701", L"700"},
        {Element::Run, L"fontweight", L"750", L"800"},
        {Element::Run, L"fontweight", L"1", L"100"},
        {Element::Run, L"fontweight", L"5000", L"1000"},
        {Element::Run, L"fontweight", L"92", L"700"},
        {Element::Run, L"fontweight", L"-70", std::nullopt},
        {Element::Run, L"fontweight", L"0", std::nullopt},
        {Element::Run, L"fontweight", L"7e2", std::nullopt},
        // Sizes, styles and families.
        {Element::Run, L"fontpointsize", L"12", L"12"},
        {Element::Run, L"fontpointsize", L"0", std::nullopt},
        {Element::Run, L"fontsize", L"123456789012345", L"1000"},
        {Element::Run, L"fontstyle", L"93", L"93"},
        {Element::Run, L"fontstyle", L"91", std::nullopt},
        {Element::Run, L"fontfamily", L"74", L"74"},
        {Element::Run, L"fontfamily", L"77", std::nullopt},
        {Element::Run, L"fontunderlined", L"5", L"1"},
        {Element::Run, L"texteffects", L"65535", L"6143"},
        // Paragraph attributes only where paragraphs read them.
        {Element::Paragraph, L"alignment", L"2", L"2"},
        {Element::Paragraph, L"alignment", L"5", std::nullopt},
        {Element::Run, L"alignment", L"2", std::nullopt},
        {Element::Paragraph, L"leftindent", L"-999999", L"-100000"},
        {Element::Paragraph, L"parspacingafter", L"-3", L"0"},
        {Element::Paragraph, L"bulletsymbol", L"55296", std::nullopt},
        {Element::Paragraph, L"bulletsymbol", L"8226", L"8226"},
        {Element::Paragraph, L"tabs", L"10,x", std::nullopt},
        {Element::Paragraph, L"tabs", L"10,-5,200", L"10,0,200"},
        {Element::Paragraph, L"partialparagraph", L"true", std::nullopt},
        {Element::Layout, L"partialparagraph", L"true", L"true"},
        {Element::Paragraph, L"float", L"left", L"left"},
        {Element::Paragraph, L"float", L"middle", std::nullopt},
        {Element::Run, L"show", L"yes", L"0"},
        {Element::Run, L"onclick", L"x", std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the attribute and its value to a failure message, as the expectation itself would
        // show only the two results.
        SCOPED_TRACE(std::wstring(c.name) + L"=" + c.value);
        EXPECT_EQ(RichTextChecker::CheckAttribute(c.element, c.name, c.value), c.expected);
    }
}

TEST(RichTextChecker, StructureIsOneLayoutBoxOfParagraphsOfRuns)
{
    // A paragraph inside a paragraph, text straight in the layout box and an
    // unknown element all go; the runs keep their text and valid styles.
    const std::wstring checked =
        Checked(Rich(L"<paragraph fontweight=\"701\"><paragraph><text>inner</text></paragraph>"
                     L"<text textcolor=\"#\" fontpointsize=\"14\">outer</text><table/></paragraph>"
                     L"<text>stray</text><textbox><paragraph/></textbox>",
                     L"ISO-8859-1"));
    // Counts the tag with a blank and with a bracket behind it, since "<paragraph" alone would
    // also match "<paragraphlayout". The nested paragraph, and the one in the textbox, must not
    // survive, which leaves the outer one.
    EXPECT_EQ(Count(checked, L"<paragraph ") + Count(checked, L"<paragraph>"), 1u) << checked;
    // The nested paragraph goes together with its text; its runs are not moved up into the outer
    // paragraph.
    EXPECT_EQ(checked.find(L"inner"), std::wstring::npos);
    EXPECT_EQ(checked.find(L"stray"), std::wstring::npos);
    EXPECT_EQ(checked.find(L"table"), std::wstring::npos);
    EXPECT_NE(checked.find(L"<paragraph fontweight=\"700\">"), std::wstring::npos) << checked;
    // The invalid colour "#" is dropped without taking the run or its valid size along. The text
    // is written between quotes although it came without them.
    EXPECT_NE(checked.find(L"<text fontpointsize=\"14\">\"outer\"</text>"), std::wstring::npos) << checked;
    // The input claimed ISO-8859-1, but the declaration is written anew and does not copy that
    // name.
    EXPECT_NE(checked.find(L"encoding=\"UTF-8\""), std::wstring::npos);
    EXPECT_EQ(checked.find(L"ISO-8859-1"), std::wstring::npos);
    // What the checker writes it takes back unchanged.
    EXPECT_EQ(Checked(checked), checked);
}

TEST(RichTextChecker, TextsKeepTheirCharactersAsTheReaderTakesThem)
{
    // Quotes around blanks come off as the reader takes them off, symbols
    // keep their characters, and text outside Latin-1 is kept as it is.
    const std::wstring checked = Checked(Rich(L"<paragraph><text>\" a &amp; b \"</text><symbol>34</symbol>"
                                              L"<symbol>0</symbol><text>\u03a9\u4e2d</text></paragraph>"));
    // The outer quotes are taken off on reading and put back on writing, so the blanks inside them
    // survive and the text looks the same as before; the ampersand is escaped again.
    EXPECT_NE(checked.find(L"<text>\" a &amp; b \"</text>"), std::wstring::npos) << checked;
    EXPECT_NE(checked.find(L"<symbol>34</symbol>"), std::wstring::npos);
    // Code 0 is no XML character, so this symbol is dropped, while 34, the double quote, stays a
    // symbol element.
    EXPECT_EQ(checked.find(L"<symbol>0</symbol>"), std::wstring::npos);
    EXPECT_NE(checked.find(L"\"\u03a9\u4e2d\""), std::wstring::npos);
}

TEST(RichTextChecker, EmptyBoxesGetAnEmptyParagraphAndLayoutBoxesMerge)
{
    // The root has no layout box at all, yet the result must still hold a paragraph. The closing
    // bracket in the search keeps "<paragraphlayout>" from matching.
    const std::wstring empty = Checked(L"<richtext/>");
    EXPECT_NE(empty.find(L"<paragraph>"), std::wstring::npos) << empty;
    // Both boxes set the font size, 9 and then 11, but only the first sets an alignment, so the
    // result tells replaced attributes from merged ones.
    const std::wstring merged = Checked(L"<richtext><paragraphlayout fontpointsize=\"9\" alignment=\"1\">"
                                        L"<paragraph><text>a</text></paragraph></paragraphlayout>"
                                        L"<paragraphlayout fontpointsize=\"11\"><paragraph><text>b</text>"
                                        L"</paragraph></paragraphlayout></richtext>");
    EXPECT_EQ(Count(merged, L"<paragraphlayout"), 1u);
    // The later box's size replaces the earlier one's; the alignment stays.
    EXPECT_NE(merged.find(L"fontpointsize=\"11\""), std::wstring::npos) << merged;
    EXPECT_EQ(merged.find(L"fontpointsize=\"9\""), std::wstring::npos);
    EXPECT_NE(merged.find(L"alignment=\"1\""), std::wstring::npos);
    // Both paragraphs move into the one box and stay without attributes: the styles of the boxes
    // are not copied down to them.
    EXPECT_EQ(Count(merged, L"<paragraph>"), 2u);
}

TEST(RichTextChecker, PicturesNeedTheirCheckAndWellFormedData)
{
    // Two pictures with the same four bytes: one in lower-case hex digits, the other with a blank
    // between the digits, which makes its data invalid.
    const std::wstring picture = Rich(L"<paragraph><image imagetype=\"15\"><data>89504e47</data></image>"
                                      L"<image imagetype=\"15\"><data>8950 4E47</data></image></paragraph>");
    int asked = 0;
    // The check receives the type number and the decoded bytes, not the hex text. It counts each
    // call before it decides, so a rejected picture would be counted as well.
    const std::wstring kept = Checked(picture, [&asked](int type, const std::string& bytes) {
        ++asked;
        return type == 15 && bytes == "\x89PNG";
    });
    EXPECT_EQ(asked, 1); // the data with a blank never reaches the check
    // The data is written out from the bytes, so the lower-case digits come back in upper case.
    EXPECT_NE(kept.find(L"<data>89504E47</data>"), std::wstring::npos) << kept;
    EXPECT_EQ(Count(kept, L"<image"), 1u);
    // With no check to approve it the picture is dropped, but the text around it still passes.
    EXPECT_EQ(Checked(picture).find(L"<image"), std::wstring::npos);
}

TEST(RichTextChecker, TextsThatAreNoRichTextAreRefused)
{
    // Starts with old content to show that a refusal empties the output, so a caller cannot
    // mistake an earlier text for the result.
    std::wstring out = L"left over";
    const RichTextChecker checker;
    // In turn: nothing, no markup, a foreign root element, an unclosed box, and a document type
    // with an entity.
    for (const wchar_t* text : {L"", L"just words", L"<html><b>x</b></html>", L"<richtext><paragraphlayout>",
                                L"<!DOCTYPE richtext [<!ENTITY a \"b\">]><richtext>&a;</richtext>"}) {
        EXPECT_FALSE(checker.Check(text, out)) << text;
        EXPECT_TRUE(out.empty());
    }
    // This text is well formed, so only its depth can fail it: kMaxDepth boxes inside the root
    // make kMaxDepth + 1 elements open at once.
    std::wstring deep = L"<richtext>";
    for (int i = 0; i < RichTextChecker::kMaxDepth; ++i)
        deep += L"<paragraphlayout>";
    for (int i = 0; i < RichTextChecker::kMaxDepth; ++i)
        deep += L"</paragraphlayout>";
    EXPECT_FALSE(checker.Check(deep + L"</richtext>", out));
}
