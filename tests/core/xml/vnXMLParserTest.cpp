/*
 * Registers handlers by element name with vnXMLParser, parses strings, buffers or files, and
 * compares the calls the handlers received. An element with a handler gets Reset and StartElement
 * at its start tag and EndElement with its gathered text at its end tag; elements without one are
 * passed over, but their children are still reported. Calls are made during the parse, so a text
 * that fails later has already delivered its earlier elements. Handlers of a test usually write to
 * one shared log, which also shows the order between them.
 */
#include "xml/vnXMLParser.h"

#include "xml/HostileDocuments.h"
#include "xml/XercesTestEnvironment.h"
#include "xml/XMLParserSafety.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Put before most texts. The encoding it names has no effect on wide text, as a later test shows.
const std::wstring kDecl = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";

// Writes every call it receives into a log shared by all handlers of a test,
// as "R:name", "S:name{k=v,...}" (attributes sorted) and "E:name[text]".
class RecordingHandler : public vnXMLHandler
{
public:
    // Keeps a reference to the log, which must outlive every use of the handler. The tag marks the
    // entries when a test has to tell two handlers apart.
    explicit RecordingHandler(std::vector<std::wstring>& log, std::wstring tag = L"")
        : log_(log), tag_(std::move(tag))
    {
    }
    void Reset() override { log_.push_back(tag_ + L"R"); }
    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        // Sorted through a std::map so that the entry does not depend on the order in which the
        // attribute map yields its items.
        const std::map<std::wstring, std::wstring> sorted(attributes.begin(), attributes.end());
        std::wstring entry = tag_ + L"S:" + name + L"{";
        for (const auto& [key, value] : sorted)
            entry += key + L"=" + value + L",";
        log_.push_back(entry + L"}");
        // Copied for the test to examine after the parse. Each start tag overwrites it, so it
        // shows the last element this handler was given.
        lastAttributes = attributes;
    }
    void EndElement(const std::wstring& name, std::wstring text) override
    {
        log_.push_back(tag_ + L"E:" + name + L"[" + text + L"]");
    }

    AttributeMap lastAttributes;

private:
    std::vector<std::wstring>& log_;
    std::wstring tag_;
};

class vnXMLParserTest : public ::testing::Test
{
protected:
    // The parser shares ownership of the handler, so callers that only need the log can ignore the
    // result.
    std::shared_ptr<RecordingHandler> Register(const std::wstring& name)
    {
        auto handler = std::make_shared<RecordingHandler>(log);
        parser.RegisterHandler(name, handler);
        return handler;
    }

    vnXMLParser parser;
    // Declared after the parser and so destroyed before it, while the parser may still hold
    // handlers that refer to it. A handler must therefore not write to the log from its
    // destructor.
    std::vector<std::wstring> log;
};

using Log = std::vector<std::wstring>;

TEST_F(vnXMLParserTest, HandlersGetTheirElementsOwnTextAndUnknownElementsArePassedOver)
{
    for (const wchar_t* name : {L"a", L"b", L"e", L"f"})
        Register(name);
    // "doc" and "u" have no handler: no calls, u's text is dropped, its child
    // still reaches the handler of b.
    ASSERT_TRUE(parser.ParseString(kDecl + L"<doc>d<a k=\"v\">x<b>y</b>z</a>"
                                           L"<u>q<b>w</b>r</u><e/><f></f><A>case</A></doc>"));
    // The text of a is "xz": x and z are joined across the child b, whose own y goes only to b.
    // The end of a comes after that of b, and an empty element still gets both calls. Names are
    // compared with their case, so <A> reaches no handler.
    EXPECT_EQ(log, (Log{L"R", L"S:a{k=v,}", L"R", L"S:b{}", L"E:b[y]", L"E:a[xz]", L"R", L"S:b{}", L"E:b[w]",
                        L"R", L"S:e{}", L"E:e[]", L"R", L"S:f{}", L"E:f[]"}));
}

TEST_F(vnXMLParserTest, ElementWithOnlyChildrenReceivesTheWhitespaceBetweenThem)
{
    Register(L"a");
    ASSERT_TRUE(parser.ParseString(kDecl + L"<a>\n\t<b/>\n\t<c/>\n</a>"));
    // Whitespace is neither trimmed nor dropped. A handler that wants only real content must strip
    // it itself.
    EXPECT_EQ(log.back(), L"E:a[\n\t\n\t\n]");
}

TEST_F(vnXMLParserTest, AttributesAndReferencesAreResolvedByTheParser)
{
    auto handler = Register(L"t");
    // An escaped quote stays inside its attribute value: it cannot end the
    // value and add an attribute of its own.
    ASSERT_TRUE(parser.ParseString(kDecl + L"<t a=\"x&quot; b=&quot;y\" c='1 &lt; 2 &amp;&#x3B1;&#x1D465;'>"
                                           L"<![CDATA[<raw>&amp;]]>&#945; &gt;</t>"));
    // Two attributes, not three: the b= inside the value of a is still part of that value.
    EXPECT_EQ(handler->lastAttributes.size(), 2u);
    EXPECT_EQ(vnXMLHandler::GetAttribute(handler->lastAttributes, L"a"), L"x\" b=\"y");
    EXPECT_EQ(vnXMLHandler::GetAttribute(handler->lastAttributes, L"c"), L"1 < 2 &\u03b1\U0001D465");
    // Inside the CDATA section the tag and the &amp; stay literal, while the references after it
    // are resolved; both parts arrive as one text.
    EXPECT_EQ(log.back(), L"E:t[<raw>&amp;\u03b1 >]");

    // A missing attribute reads as "" and is entered in the map; the reference
    // is writable like the map's own value.
    EXPECT_EQ(vnXMLHandler::GetAttribute(handler->lastAttributes, L"missing"), L"");
    EXPECT_EQ(handler->lastAttributes.count(L"missing"), 1u);
    vnXMLHandler::GetAttribute(handler->lastAttributes, L"a") = L"changed";
    EXPECT_EQ(handler->lastAttributes.at(L"a"), L"changed");
}

// Reads "extra" (entering it when absent) and notes which attributes each
// start tag brought.
class AttributeReader : public vnXMLHandler
{
public:
    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        // Taken before the calls below, because reading a missing attribute enters it in the map.
        seen.push_back(std::map<std::wstring, std::wstring>(attributes.begin(), attributes.end()));
        // These writes leave marks in the map on purpose: a map carried over to the next tag would
        // show an extra attribute or a value ending in "!".
        GetAttribute(attributes, L"extra") += L"+";
        GetAttribute(attributes, std::wstring(L"k")) += L"!";
    }
    std::vector<std::map<std::wstring, std::wstring>> seen;
};

TEST_F(vnXMLParserTest, EachStartTagSeesOnlyItsOwnAttributes)
{
    // What a handler read or wrote for one tag, and the attributes of a tag
    // with many of them, never reach the next tag's handler.
    auto reader = std::make_shared<AttributeReader>();
    parser.RegisterHandler(L"a", reader);
    // With 200 attributes on one tag, the tag after it, which has none, would show any entry left
    // behind.
    std::wstring many;
    for (int i = 0; i < 200; ++i)
        many += L" n" + std::to_wstring(i) + L"=\"" + std::to_wstring(i) + L"\"";
    ASSERT_TRUE(parser.ParseString(kDecl + L"<r><a k=\"1\" extra=\"e\"/><a" + many + L"/><a/><a k=\"2\"/></r>"));
    // Fatal because the lines below index the entries.
    ASSERT_EQ(reader->seen.size(), 4u);
    EXPECT_EQ(reader->seen[0], (std::map<std::wstring, std::wstring>{{L"extra", L"e"}, {L"k", L"1"}}));
    EXPECT_EQ(reader->seen[1].size(), 200u);
    EXPECT_EQ(reader->seen[1][L"n199"], L"199");
    // The third tag has no attributes, although the one before it had 200 and its handler added
    // two more.
    EXPECT_TRUE(reader->seen[2].empty());
    EXPECT_EQ(reader->seen[3], (std::map<std::wstring, std::wstring>{{L"k", L"2"}}));
}

TEST(vnXMLHandler, ParseBoolAcceptsOnlyExactTrueSpellings)
{
    // The whole string must match. There is no trimming and no folding of case, so "t" is true
    // while "T" and " 1" are false.
    for (const wchar_t* yes : {L"1", L"true", L"t"})
        EXPECT_TRUE(vnXMLHandler::ParseBool(yes)) << yes;
    for (const wchar_t* no : {L"", L"0", L"TRUE", L"True", L"T", L"yes", L" 1", L"1 ", L"false"})
        EXPECT_FALSE(vnXMLHandler::ParseBool(no)) << no;
}

TEST_F(vnXMLParserTest, OneHandlerServesNestedElementsOfItsName)
{
    Register(L"n");
    ASSERT_TRUE(parser.ParseString(kDecl + L"<n i=\"1\">a<n i=\"2\">b</n>c</n>"));
    // The handler is reset for the inner element while the outer one is still open, so whatever it
    // stored for the outer is gone when the outer ends. The text does not suffer, as it is
    // gathered per element: "b" for the inner and "ac" for the outer.
    EXPECT_EQ(log, (Log{L"R", L"S:n{i=1,}", L"R", L"S:n{i=2,}", L"E:n[b]", L"E:n[ac]"}));
}

TEST_F(vnXMLParserTest, LaterRegistrationReplacesAndReleasesTheEarlier)
{
    auto first = std::make_shared<RecordingHandler>(log, L"1");
    auto second = std::make_shared<RecordingHandler>(log, L"2");
    // Watches the first handler without owning it. The move below leaves the parser as its only
    // owner, so it must expire as soon as the second takes its name.
    std::weak_ptr<RecordingHandler> firstAlive = first;
    parser.RegisterHandler(L"a", std::move(first));
    parser.RegisterHandler(L"a", second);
    EXPECT_TRUE(firstAlive.expired());
    ASSERT_TRUE(parser.ParseString(kDecl + L"<a/>"));
    EXPECT_EQ(log, (Log{L"2R", L"2S:a{}", L"2E:a[]"}));
}

TEST_F(vnXMLParserTest, MalformedTextsFail)
{
    Register(L"a");
    // Besides missing and crossed end tags these cover a repeated attribute, an unquoted value, an
    // undeclared entity, a bare "<" in text, a second root, a control character that XML 1.0
    // forbids, and text without any element.
    const std::wstring malformed[] = {
        L"",
        kDecl + L"<a>",
        kDecl + L"<a></b>",
        kDecl + L"<a x=\"1\" x=\"2\"/>",
        kDecl + L"<a x=1/>",
        kDecl + L"<a>&unknown;</a>",
        kDecl + L"<a>1 < 2</a>",
        kDecl + L"<a/><a/>",
        kDecl + L"<a>\u0001</a>",
        kDecl + L"just text",
    };
    // Narrowing character by character is enough for the message, since each of these texts is
    // plain ASCII.
    for (const std::wstring& text : malformed)
        EXPECT_FALSE(parser.ParseString(text)) << std::string(text.begin(), text.end());
}

TEST_F(vnXMLParserTest, BrokenTextFailsAfterDeliveringEverythingBeforeTheBreak)
{
    for (const wchar_t* name : {L"a", L"b", L"c"})
        Register(name);
    EXPECT_FALSE(parser.ParseString(kDecl + L"<a><b>x</b><c>y"));
    // b is complete and gets its end call. a and c were never closed, so they get none, and the y
    // gathered for c is not delivered.
    EXPECT_EQ(log, (Log{L"R", L"S:a{}", L"R", L"S:b{}", L"E:b[x]", L"R", L"S:c{}"}));

    // The same parser starts the next document with a clear error flag.
    log.clear();
    // Neither the elements left open nor the pending y of the broken text may show up here.
    EXPECT_TRUE(parser.ParseString(kDecl + L"<a>z</a>"));
    EXPECT_EQ(log, (Log{L"R", L"S:a{}", L"E:a[z]"}));
}

TEST_F(vnXMLParserTest, HandlerExceptionsReachTheCaller)
{
    // Overrides only StartElement; the base class supplies the other calls.
    struct Throwing : vnXMLHandler
    {
        void StartElement(const std::wstring&, AttributeMap&) override { throw std::runtime_error("bad"); }
    };
    parser.RegisterHandler(L"boom", std::make_shared<Throwing>());
    Register(L"a");
    // The exception has to come out of ParseString with its own type, and not be turned into a
    // false result.
    EXPECT_THROW(parser.ParseString(kDecl + L"<a><boom/></a>"), std::runtime_error);

    log.clear();
    // The exception left a and boom open, so the parser has to discard that state before it reads
    // again.
    EXPECT_TRUE(parser.ParseString(kDecl + L"<a>ok</a>"));
    EXPECT_EQ(log.back(), L"E:a[ok]");
}

TEST_F(vnXMLParserTest, WideTextParsesWhateverItsDeclarationSays)
{
    Register(L"a");
    // No declaration, one that claims UTF-8, and one that follows a byte-order mark. The second
    // character needs two UTF-16 units and must arrive whole in each case.
    const std::wstring texts[] = {
        L"<a>\u00e9\U0001D465</a>",
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\u00e9\U0001D465</a>",
        L"\uFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00e9\U0001D465</a>",
    };
    for (const std::wstring& text : texts) {
        log.clear();
        EXPECT_TRUE(parser.ParseString(text)) << std::string(text.begin(), text.end());
        EXPECT_EQ(log.back(), L"E:a[\u00e9\U0001D465]");
    }
}

TEST_F(vnXMLParserTest, BuffersAreDecodedFromTheirFirstBytes)
{
    Register(L"a");
    // UTF-16 little-endian with byte-order mark, as document files hold it.
    std::string utf16{"\xFF\xFE"};
    for (const char16_t u : std::u16string(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00e9</a>")) {
        // Low byte first: the accented letter, 0x00E9, becomes the bytes E9 00.
        utf16.push_back(static_cast<char>(u & 0xFF));
        utf16.push_back(static_cast<char>(u >> 8));
    }
    // The size is in bytes, two for each UTF-16 unit, and includes the byte-order mark.
    EXPECT_TRUE(parser.ParseBuffer(utf16.data(), static_cast<unsigned>(utf16.size())));
    EXPECT_EQ(log.back(), L"E:a[\u00e9]");

    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA9</a>";
    // Here no byte-order mark helps; the two bytes C3 A9 must come out as the one character
    // 0x00E9.
    EXPECT_TRUE(parser.ParseBuffer(utf8.data(), static_cast<unsigned>(utf8.size())));
    EXPECT_EQ(log.back(), L"E:a[\u00e9]");

    // The first 20 bytes end after version="1.0" and a blank, before the encoding is named.
    EXPECT_FALSE(parser.ParseBuffer(utf8.data(), 20)); // cut inside the declaration
}

TEST_F(vnXMLParserTest, FilesAreReadByPathAndMissingFilesFail)
{
    Register(L"a");
    const auto path = std::filesystem::path(::testing::TempDir()) / "vnXMLParserTest.xml";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the parser opens it.
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a x=\"1\">file</a>\n";
    EXPECT_TRUE(parser.ParseFile(path.wstring()));
    EXPECT_EQ(log.back(), L"E:a[file]");
    std::filesystem::remove(path);

    EXPECT_FALSE(parser.ParseFile((std::filesystem::path(::testing::TempDir()) / "no-such.xml").wstring()));
}

TEST_F(vnXMLParserTest, DoctypesAndEntitiesAreRefusedNotExpanded)
{
    const auto secret = std::filesystem::path(::testing::TempDir()) / "vnXMLParserTest-secret.txt";
    // Written for real, so that an external reference would find its target if the parser followed
    // it.
    std::ofstream(secret) << "SECRET";
    // The documents have the root a, so expanded content would reach this handler and its log.
    Register(L"a");
    for (const HostileDocument& doc : HostileDocuments(secret.wstring())) {
        log.clear();
        EXPECT_FALSE(parser.ParseString(doc.text)) << doc.what;
        // Looks at content and not at the number of calls: a start tag may be delivered before the
        // refusal, but no text from the file or from an expanded entity.
        EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::wstring& entry) {
            return entry.find(L"SECRET") != std::wstring::npos || entry.find(L"lol") != std::wstring::npos ||
                   entry.find(L"expanded") != std::wstring::npos;
        })) << doc.what;
    }
    std::filesystem::remove(secret);
}

} // namespace

TEST_F(vnXMLParserTest, NestingPastTheDepthBoundFailsTheParse)
{
    // Places the inner part inside depth elements, so an inner element sits at level depth + 1.
    const auto nested = [](std::size_t depth, const wchar_t* inner) {
        std::wstring text;
        for (std::size_t i = 0; i < depth; ++i)
            text += L"<e>";
        text += inner;
        for (std::size_t i = 0; i < depth; ++i)
            text += L"</e>";
        return text;
    };
    Register(L"a");
    // The innermost element at the bound is read; one level more fails the
    // parse after the elements before it were delivered.
    EXPECT_TRUE(parser.ParseString(nested(kXMLMaxElementDepth - 1, L"<a>in</a>")));
    EXPECT_EQ(log, (Log{L"R", L"S:a{}", L"E:a[in]"}));
    log.clear();
    // r takes the first level, so the last e already lies one past the bound and the inner a is
    // never reported.
    EXPECT_FALSE(parser.ParseString(L"<r><a>x</a>" + nested(kXMLMaxElementDepth, L"<a>in</a>") + L"</r>"));
    EXPECT_EQ(log, (Log{L"R", L"S:a{}", L"E:a[x]"}));

    // Many elements side by side, and the parser used again.
    std::wstring wide = L"<r>";
    // Three times the bound in elements but never more than two open at once, so their number
    // alone must not fail the parse.
    for (std::size_t i = 0; i < 3 * kXMLMaxElementDepth; ++i)
        wide += L"<s/>";
    EXPECT_TRUE(parser.ParseString(wide + L"<a>ok</a></r>"));
    EXPECT_EQ(log.back(), L"E:a[ok]");
}

namespace {

// Records only the tags: its elements' text is never gathered.
class TextlessHandler : public RecordingHandler
{
public:
    using RecordingHandler::RecordingHandler;
    // The end call still comes, with an empty text. This applies to the handler's own elements and
    // not to those nested in them.
    bool TakesText() const override { return false; }
};

} // namespace

TEST_F(vnXMLParserTest, OwnDepthBoundRefusesWithAMessageAndTextlessHandlersGetNoText)
{
    parser.SetMaxElementDepth(3);
    EXPECT_EQ(parser.GetMaxElementDepth(), 3u);
    Register(L"a");
    parser.RegisterHandler(L"t", std::make_shared<TextlessHandler>(log));
    // A pair of surrogates split by the library still joins; t keeps no text.
    const std::wstring longText(100000, L'x');
    // The a lies inside the textless t, so its long text must be gathered although that of t is
    // dropped.
    EXPECT_TRUE(parser.ParseString(L"<r><t>" + longText + L"<a>\U0001D465" + longText + L"</a></t></r>"));
    EXPECT_EQ(parser.GetErrorMessage(), L"");
    // Two calls each for the starts of t and a and one for each end; fatal because entries 4 and 5
    // are read below.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[4], L"E:a[\U0001D465" + longText + L"]");
    EXPECT_EQ(log[5], L"E:t[]");

    log.clear();
    EXPECT_FALSE(parser.ParseString(L"<r><t><a><b/></a></t></r>"));
    EXPECT_EQ(parser.GetErrorMessage(), L"XML nested deeper than 3 elements");
    // b is the fourth level. The parse stops there, so t and a have started but never get their
    // end calls.
    EXPECT_EQ(log, (Log{L"R", L"S:t{}", L"R", L"S:a{}"}));
    // The message belongs to the failed parse only.
    EXPECT_TRUE(parser.ParseString(L"<r/>"));
    EXPECT_EQ(parser.GetErrorMessage(), L"");
    EXPECT_FALSE(parser.ParseString(L"<r><a>"));
    // Unlike vnXMLDOM, which reports a message for any failed parse, a malformed text within the
    // bound leaves this one empty. Callers must go by the return value.
    EXPECT_EQ(parser.GetErrorMessage(), L"");

    // The bound stays within the framework's own.
    parser.SetMaxElementDepth(0);
    // Zero is raised to 1, so a root element stays possible; below, a bound above the framework's
    // is cut down to it.
    EXPECT_EQ(parser.GetMaxElementDepth(), 1u);
    parser.SetMaxElementDepth(10 * kXMLMaxElementDepth);
    EXPECT_EQ(parser.GetMaxElementDepth(), kXMLMaxElementDepth);
}
