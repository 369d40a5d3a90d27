/*
 * Feeds hand-written XML replies to vnRepositoryXMLParser::Parse and checks the returned flag
 * together with the categories and figures left in the parser's lists. One parser can take several
 * replies, and a new list element then replaces what the earlier call gathered. The flag does not
 * vouch for the contents: bad ids and undecodable pictures still give true, while a reply cut
 * short gives false and keeps the figures read so far.
 */
#include "repository/vnRepositoryXMLParser.h"

#include "support/WxTestEnvironment.h"
#include "encoding/Base64.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// The byte count is passed on explicitly because PNG data contains zero bytes, which would end a C
// string early.
wxString PngBase64(int width, int height)
{
    std::string png;
    EncodePngBytes(wxImage(width, height), png);
    return Base64Encode(png.data(), static_cast<long long>(png.size()));
}

} // namespace

TEST(RepositoryReply, CategoryListFillsCategoriesAndTheirChildren)
{
    vnRepositoryXMLParser parser;
    // Odd input sits among the good: blanks after a name, a subcategory id that is no number, a
    // category without numFigures. Character 0x92 is an apostrophe in Windows-1252 but a control
    // character in Unicode, and must come out as a plain '.
    const wxString reply = "<?xml version='1.0'?><reply><categories>"
                           "<category id='12' numFigures='3'><name>Triangles  </name><fullPath>/</fullPath>"
                           "<hashCode>ignored</hashCode><description>about</description>"
                           "<subcategory id='7'><subcategoryName>Right</subcategoryName></subcategory>"
                           "<subcategory id='x'><subcategoryName>Odd</subcategoryName></subcategory>"
                           "<image>" +
                           PngBase64(6, 4) +
                           "</image></category>"
                           "<category id='13'><name>Kite" +
                           wxString(wxUniChar(0x92)) + "s</name></category></categories></reply>";
    EXPECT_TRUE(parser.Parse(reply, 0, 0));
    ASSERT_EQ(parser.categories.size(), 2u);
    const vnRepositoryCategory& first = *parser.categories[0];
    EXPECT_EQ(first.remoteId, 12);
    EXPECT_EQ(first.id, -1);
    EXPECT_EQ(first.numFigures, 3);
    EXPECT_EQ(first.name, "Triangles");
    EXPECT_EQ(first.fullPath, "/");
    EXPECT_EQ(first.image.GetSize(), wxSize(6, 4));
    ASSERT_EQ(first.subcategories.size(), 2u);
    EXPECT_EQ(first.subcategories[0], std::make_pair(wxString("Right"), 7));
    // An id that is present but not a number reads as 0, whereas a missing attribute leaves -1, as
    // numFigures of the second category shows.
    EXPECT_EQ(first.subcategories[1], std::make_pair(wxString("Odd"), 0));
    EXPECT_EQ(parser.categories[1]->numFigures, -1);
    EXPECT_EQ(parser.categories[1]->name, "Kite's");
    EXPECT_TRUE(parser.figures.empty());

    // Ids go to `id` on request; a new "categories" element starts afresh.
    EXPECT_TRUE(parser.Parse("<categories><category id='5'/></categories>", 0, 1));
    ASSERT_EQ(parser.categories.size(), 1u);
    EXPECT_EQ(parser.categories[0]->id, 5);
    EXPECT_EQ(parser.categories[0]->remoteId, -1);
}

TEST(RepositoryReply, FigureListsReplaceTheirPredecessor)
{
    vnRepositoryXMLParser parser;
    EXPECT_TRUE(parser.Parse("<figures><figure id='1'><name>Old</name></figure></figures>", 1, 0));
    const wxString reply = "<figures>"
                           "<figure id='21'><name>Square </name><header>Head  </header><footer>Foot</footer>"
                           "<hashCode>00ff</hashCode><fullPath>/Polygons/</fullPath><thumbnail>" +
                           PngBase64(4, 4) +
                           "</thumbnail></figure>"
                           "<figure id='abc'><name>Bad id</name></figure>"
                           "<figure id='-5'><name>Negative id</name></figure>"
                           "<figure id='99999999999'><name>Huge id</name></figure>"
                           "</figures>";
    EXPECT_TRUE(parser.Parse(reply, 1, 0));
    ASSERT_EQ(parser.figures.size(), 4u);
    const vnRepositoryFigure& square = *parser.figures[0];
    EXPECT_EQ(square.remoteId, 21);
    EXPECT_EQ(square.name, "Square");
    // The name loses its trailing blank, but the header keeps its two.
    EXPECT_EQ(square.header, "Head  ");
    EXPECT_EQ(square.footer, "Foot");
    EXPECT_EQ(square.hashCode, "00ff");
    EXPECT_EQ(square.fullPath, "/Polygons/");
    EXPECT_EQ(square.image.GetSize(), wxSize(4, 4));
    EXPECT_GT(square.imageSize, 0);
    // 'abc', '-5' and '99999999999' (beyond the 32-bit maximum 2147483647) give 0, and their
    // figures stay in the list instead of being dropped.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(parser.figures[i]->remoteId, 0) << i;
}

TEST(RepositoryReply, FigureDetailGivesThePictureAndTheFigureBytes)
{
    vnRepositoryXMLParser parser;
    // The bytes ce b1 are one Greek alpha in UTF-8, so a change of encoding on the way would show
    // in the byte comparison below.
    const std::string xml = "<figure>\xce\xb1</figure>";
    const wxString reply = "<figureDetail><name>Full</name><image>" + PngBase64(10, 10) +
                           "</image><imageData>" + PngBase64(12, 8) + "</imageData><figureData>" +
                           Base64Encode(xml.data(), static_cast<long long>(xml.size())) +
                           "</figureData><hashCode>abc</hashCode></figureDetail>";
    EXPECT_TRUE(parser.Parse(reply, 1, 0));
    ASSERT_EQ(parser.figures.size(), 1u);
    const vnRepositoryFigure& figure = *parser.figures[0];
    EXPECT_EQ(figure.remoteId, -1);
    EXPECT_EQ(figure.image.GetSize(), wxSize(12, 8)); // the later picture wins
    ASSERT_TRUE(figure.clipboardData);
    EXPECT_EQ(std::string(static_cast<const char*>(figure.clipboardData->GetData()),
                          figure.clipboardData->GetSize()),
              xml);
    EXPECT_EQ(figure.hashCode, "abc");

    // Bytes that are no PNG, or a PNG too large to decode, give no picture.
    const std::string text = "not a picture";
    EXPECT_TRUE(parser.Parse(
        "<figureDetail><image>" + Base64Encode(text.data(), 13) + "</image></figureDetail>", 1, 0));
    EXPECT_FALSE(parser.figures[0]->image.IsOk());
    // imageSize counts the decoded bytes, 13 for this text, even though no image came of them.
    EXPECT_EQ(parser.figures[0]->imageSize, 13);
    // A single row of 4097 pixels is already refused, yet Parse still returns true.
    EXPECT_TRUE(parser.Parse("<figureDetail><image>" + PngBase64(4097, 1) + "</image></figureDetail>", 1, 0));
    EXPECT_FALSE(parser.figures[0]->image.IsOk());
}

TEST(RepositoryReply, BadRepliesGiveFalseOrPartialLists)
{
    std::string deep;
    // These 100000 open tags are never closed; the parser has to return false without running out
    // of stack on the nesting.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";
    struct Case
    {
        const char* what;
        std::string reply;
        bool ok;
        size_t figures;
    };
    // In the truncated reply the second figure counts although its name is cut off, so a figure
    // joins the list before its children are complete. The DTD reply holds a good figure, yet none
    // is read. In the last reply the elements come with no figure open and are dropped, while
    // Parse succeeds.
    const Case cases[] = {
        {"empty", "", false, 0},
        {"not XML", "Service unavailable", false, 0},
        {"truncated", "<figures><figure id='1'><name>One</name></figure><figure id='2'><na", false, 2},
        {"DTD", "<!DOCTYPE figures [<!ENTITY e 'x'>]><figures><figure id='1'/></figures>", false, 0},
        {"deep", deep, false, 0},
        {"name before any figure",
         "<reply><name>x</name><header>y</header><figureData>eA==</figureData></reply>", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vnRepositoryXMLParser parser;
        EXPECT_EQ(parser.Parse(wxString::FromUTF8(c.reply), 1, 0), c.ok);
        EXPECT_EQ(parser.figures.size(), c.figures);
    }
}

TEST(RepositoryReply, TenThousandFiguresAreReadInFull)
{
    wxString reply = "<figures>";
    for (int i = 0; i < 10000; ++i)
        reply << "<figure id='" << i << "'><name>F" << i << "</name><hashCode>" << i
              << "</hashCode></figure>";
    reply << "</figures>";
    vnRepositoryXMLParser parser;
    EXPECT_TRUE(parser.Parse(reply, 1, 0));
    ASSERT_EQ(parser.figures.size(), 10000u);
    // Ids run from 0 to 9999, so the last entry confirms the order as well as the count.
    EXPECT_EQ(parser.figures.back()->name, "F9999");
    EXPECT_EQ(parser.figures.back()->remoteId, 9999);
}
