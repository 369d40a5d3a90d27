/*
 * Checks the exact text an XML writer lays out over a UTF-16 text stream, then parses a written
 * document with Xerces to see that its values survive. The streams are stacked, memory below text
 * below XML, and the bytes are read only after the upper two are destroyed. Most layout cases are
 * rows of a table, each a small body run on a fresh writer. The parser case needs the Xerces
 * platform started first, which its fixture does once for the suite.
 */
#include "wxext/wxXmlOutputStream.h"
#include "xml/XMLChString.h"
#include "wxext/wxUnicodeOutputStream.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <functional>
#include <string>

namespace {

std::string BytesOf(const wxMemoryOutputStream& out)
{
    // CopyTo fills a buffer of the caller's, so the string gets its full size first; the explicit
    // length also keeps the zero bytes of UTF-16 text.
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Decodes UTF-16LE bytes that hold only characters of the basic plane.
std::wstring Utf16Text(const std::string& bytes)
{
    std::wstring text;
    // The low byte comes first, so 61 00 gives 0x0061. The bound ends the loop on empty input and
    // before an odd last byte, and the unsigned casts keep a byte such as E9 from being
    // sign-extended over the high half.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

std::wstring Written(const std::function<void(wxXmlOutputStream&)>& body)
{
    wxMemoryOutputStream memory;
    {
        // This inner scope destroys the XML writer before the text stream under it, and both
        // before the memory is read, so whatever they still write at their end is included.
        wxUnicodeOutputStream text(memory);
        wxXmlOutputStream xml(text, L"1.0", L"UTF-16");
        body(xml);
    }
    return Utf16Text(BytesOf(memory));
}

// Expected even when the body writes nothing. No byte order mark stands before it, as the text
// stream is made with its default arguments.
const std::wstring kDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";

} // namespace

TEST(wxXmlOutputStream, LaysOutElementsTextAndComments)
{
    struct Case
    {
        const char* name;
        std::function<void(wxXmlOutputStream&)> body;
        std::wstring expected;
    };
    const Case cases[] = {
        {"nothing", [](wxXmlOutputStream&) {}, L""},
        {"empty element",
         [](wxXmlOutputStream& x) {
             x.StartElement("a");
             x.EndElement();
         },
         L"<a/>\n"},
        {"child and double attribute",
         [](wxXmlOutputStream& x) {
             x.StartElement("a");
             x.WriteAttribute("x", 1.5);
             x.StartElement("b");
             x.EndElement();
             x.EndElement();
         },
         L"<a x=\"1.5000000000\">\n\t<b/>\n</a>\n"},
        {"end tags at column 0 at any depth",
         [](wxXmlOutputStream& x) {
             // Each start tag is indented by one tab per open element, so d at depth two gets two,
             // while an end tag gets none. Text takes a line of its own one level deeper and adds
             // no line break, so the end tag of c follows it directly.
             x.StartElement("a");
             x.StartElement("b");
             x.StartElement("c");
             x.WriteText("t");
             x.EndElement();
             x.StartElement("d");
             x.EndElement();
             x.EndElement();
             x.EndElement();
         },
         L"<a>\n\t<b>\n\t\t<c>\n\t\t\tt</c>\n\t\t<d/>\n</b>\n</a>\n"},
        {"attributes outside an open start tag are dropped",
         [](wxXmlOutputStream& x) {
             // No start tag is open yet here, and the text below has closed it before the late
             // attribute, so neither leaves a trace.
             x.WriteAttribute("early", 1L);
             x.StartElement("a");
             x.WriteAttribute("n", -7L);
             x.WriteAttribute("u", 7UL);
             // Text is taken literally: an entity in the input is not recognised, and its
             // ampersand is escaped again.
             x.WriteText("p<q & r &lt;");
             x.WriteAttribute("late", L"v");
             x.EndElement();
         },
         L"<a n=\"-7\" u=\"7\">\n\tp&lt;q &amp; r &amp;lt;</a>\n"},
        {"quote choice",
         [](wxXmlOutputStream& x) {
             x.StartElement("a");
             // A value with double quotes is put between single ones, which saves escaping; a null
             // pointer below gives an empty value.
             x.WriteAttribute("d", wxString("say \"hi\""));
             x.WriteAttribute("s", L"it's");
             x.WriteAttribute("z", static_cast<const wchar_t*>(nullptr));
             x.EndElement();
         },
         L"<a d='say \"hi\"' s=\"it's\" z=\"\"/>\n"},
        {"comment closes the start tag",
         [](wxXmlOutputStream& x) {
             x.StartElement("a");
             x.WriteComment("note");
             x.WriteCData("raw <b>");
             x.EndElement();
         },
         L"<a>\n\t<!--note-->\n\t<![CDATA[raw <b>]]>\n</a>\n"},
        {"banners",
         [](wxXmlOutputStream& x) {
             // The outer lines are as long as the middle one: 8 letters, 2 spaces and twice 3
             // stars make 16. With a count of 0, one letter and 2 spaces make 3.
             x.WriteCommentBanner("settings", "*", 3);
             x.WriteCommentBanner("t", "*", 0);
         },
         L"<!--****************-->\n<!--*** settings ***-->\n<!--****************-->\n"
         L"<!--***-->\n<!-- t -->\n<!--***-->\n"},
        {"numbers",
         [](wxXmlOutputStream& x) {
             x.StartElement("n");
             x.WriteAttribute("a", 2.0);
             x.WriteAttribute("b", -0.5);
             // Ten decimals cannot hold this value, so it becomes zero, and its negative twin
             // loses the minus sign too.
             x.WriteAttribute("c", 1e-11);
             x.WriteAttribute("d", 123456789.123456789);
             x.WriteAttribute("e", -1e-11);
             x.EndElement();
         },
         L"<n a=\"2.0000000000\" b=\"-0.5000000000\" c=\"0.0000000000\" d=\"123456789.1234567910\" "
         L"e=\"0.0000000000\"/>\n"},
        {"numbers that read back as themselves: ten decimals when they do, all the digits needed else",
         [](wxXmlOutputStream& x) {
             x.StartElement("n");
             x.WriteExactAttribute("a", 4.5);
             // Ten decimals would read back as another number here, so the 16 digits needed are
             // written instead; 1e-11 would even read back as zero.
             x.WriteExactAttribute("b", 4.1231056256176606);
             x.WriteExactAttribute("c", 1e-11);
             x.EndElement();
         },
         L"<n a=\"4.5000000000\" b=\"4.123105625617661\" c=\"1e-11\"/>\n"},
        {"markup in values, CDATA and comments stays well-formed",
         [](wxXmlOutputStream& x) {
             x.StartElement("a");
             x.WriteAttribute("name", L"A&B<C>");
             // With both kinds of quote present, single ones enclose the value and the apostrophe
             // inside is escaped.
             x.WriteAttribute("both", L"\"'");
             // A parser turns a raw line break or tab in an attribute into a space, so both are
             // written as character references.
             x.WriteAttribute("lines", L"1\n2\t3");
             // The closing mark may not occur inside a section, so it is split over two: the first
             // ends after the brackets, the second begins with the angle bracket. The comment
             // below gets spaces, since XML forbids a double hyphen in it and a hyphen at its end.
             x.WriteCData("x]]>y");
             x.WriteComment("a--b-");
             x.EndElement();
         },
         L"<a name=\"A&amp;B&lt;C>\" both='\"&apos;' lines=\"1&#10;2&#9;3\">\n"
         L"\t<![CDATA[x]]]]><![CDATA[>y]]>\n\t<!--a- -b- -->\n</a>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(c.body), kDeclaration + c.expected);
    }
}

TEST(wxUnicodeOutputStream, WritesUtf16LEWithOptionalByteOrderMark)
{
    for (const bool bom : {true, false}) {
        wxMemoryOutputStream memory;
        {
            wxUnicodeOutputStream text(memory, wxConvAuto(), bom);
            text.WriteString(wxString(L"a\u00e9\n\U0001D11E"));
            text << 12;
        }
        // The last character lies beyond the basic plane and takes the surrogates D834 DD1E. The
        // length of 14 is given because the literal holds zero bytes, and the literal is broken
        // before the digits so that they don't run on from the hex escape.
        const std::string expected =
            std::string(bom ? "\xff\xfe" : "") + std::string("a\0\xe9\0\n\0\x34\xd8\x1e\xdd"
                                                             "1\0"
                                                             "2\0",
                                                             14);
        EXPECT_EQ(BytesOf(memory), expected) << bom;
    }
}

class XmlRoundTrip : public ::testing::Test
{
protected:
    // Xerces must be started before its first use and ended after its last; the locals of a test
    // are gone before the suite is torn down.
    static void SetUpTestSuite() { xercesc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xercesc::XMLPlatformUtils::Terminate(); }
};

TEST_F(XmlRoundTrip, AwkwardValuesReadBackUnchanged)
{
    const std::wstring value = L"R&D <\"quoted\" & 'single'>\nnext\tline \U0001D11E";
    const std::wstring cdata = L"if (a[b[0]]>1) ]]> end";
    wxMemoryOutputStream memory;
    {
        // The name UTF-16 leaves the byte order open, so the mark is written for the parser.
        wxUnicodeOutputStream text(memory, wxConvAuto(), true);
        wxXmlOutputStream xml(text, L"1.0", L"UTF-16");
        xml.StartElement("doc");
        xml.WriteAttribute("name", wxString(value));
        xml.WriteComment("x -- y --");
        xml.StartElement("body");
        xml.WriteCData(cdata);
        xml.EndElement();
        xml.StartElement("t");
        xml.WriteText(value);
        xml.EndElement();
        xml.EndElement();
    }
    const std::string bytes = BytesOf(memory);

    xercesc::XercesDOMParser parser;
    parser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
    // The source refers to these bytes without copying them, so they must outlive the parse.
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), "mem");
    parser.parse(source);
    ASSERT_EQ(parser.getErrorCount(), 0u);
    xercesc::DOMElement* root = parser.getDocument()->getDocumentElement();
    XMLChString attrName(L"name");
    EXPECT_EQ(XMLChString(root->getAttribute(attrName.GetXMLCh())).GetString(), value);

    XMLChString body(L"body");
    xercesc::DOMNodeList* bodies = root->getElementsByTagName(body.GetXMLCh());
    ASSERT_EQ(bodies->getLength(), 1u);
    // The layout counts as content: a line break and two tabs come before the section, a line
    // break after it. The split sections join again into one text.
    EXPECT_EQ(XMLChString(bodies->item(0)->getTextContent()).GetString(),
              L"\n\t\t" + cdata + L"\n"); // end tag at column 0

    XMLChString t(L"t");
    xercesc::DOMNodeList* texts = root->getElementsByTagName(t.GetXMLCh());
    ASSERT_EQ(texts->getLength(), 1u);
    EXPECT_EQ(XMLChString(texts->item(0)->getTextContent()).GetString(), L"\n\t\t" + value);
}
