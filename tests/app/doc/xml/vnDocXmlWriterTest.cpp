#include "doc/xml/vnDocIO.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"

#include "doc/DocTestFixture.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/vnView.h"
#include "doc/xml/SymbolicValueXml.h"
#include "xml/XercesTestEnvironment.h"
#include "doc/xml/vnDocXmlParser.h"
#include "draw/AngleMode.h"
#include "draw/vnValueRef.h"
#include "layout/MUIObjectRef.h"
#include "encoding/Crc32.h"
#include "wxext/wxUnicodeOutputStream.h"
#include "wxext/wxXmlOutputStream.h"
#include "xml/vnXMLDOM.h"

#include <gtest/gtest.h>
#include <wx/dataobj.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zstream.h>
#include <xercesc/dom/DOM.hpp>

#include <zlib.h>

namespace {

std::wstring FromUtf16(const std::string& bytes)
{
    std::wstring text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

size_t Count(const std::wstring& text, const std::wstring& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string Inflate(const std::string& packed)
{
    std::string out(1 << 20, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK)
        return std::string();
    out.resize(size);
    return out;
}

// An output stream that refuses every byte after the first few, like a full disk.
class FullDiskStream : public wxOutputStream
{
public:
    explicit FullDiskStream(size_t room) : m_room(room) {}

protected:
    size_t OnSysWrite(const void*, size_t size) override
    {
        if (size > m_room) {
            m_lasterror = wxSTREAM_WRITE_ERROR;
            m_room = 0;
            return 0;
        }
        m_room -= size;
        return size;
    }

private:
    size_t m_room;
};

class DocXmlWriterTest : public DocTestFixture
{
protected:
    std::wstring Text(bool selectionOnly = false)
    {
        std::string bytes;
        EXPECT_TRUE(vnDocIO::WriteText(*doc, bytes, false, selectionOnly, false, false, false));
        return FromUtf16(bytes);
    }

    // Runs pass 0 of a selection copy and leaves the visitor for its marks.
    std::unique_ptr<vnDocXmlOutputVisitor> MarkSelection()
    {
        auto visitor = std::make_unique<vnDocXmlOutputVisitor>(doc, nullptr, false, true);
        doc->Accept(*visitor, false);
        return visitor;
    }

    // Writes through the visitor's helpers inside one "item" element.
    template <class Write> std::wstring Helpers(Write write)
    {
        wxMemoryOutputStream memory;
        {
            wxUnicodeOutputStream text(memory);
            wxXmlOutputStream xml(text, nullptr, nullptr);
            vnDocXmlOutputVisitor visitor(doc, &xml, false, false);
            xml.StartElement("item");
            write(visitor);
            xml.EndElement();
        }
        std::string bytes(memory.GetSize(), '\0');
        memory.CopyTo(bytes.data(), bytes.size());
        return FromUtf16(bytes);
    }

    std::shared_ptr<vnLabel> LabelOf(const vnItemPtr& point)
    {
        auto label = std::make_shared<vnLabel>();
        label->SetParentItem(point, 0);
        Items().Add(label);
        return label;
    }
};

} // namespace

TEST_F(DocXmlWriterTest, EmptyDocumentHasEveryBannerInPassOrder)
{
    const std::wstring text = Text();
    EXPECT_EQ(text.rfind(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n", 0), 0u);
    EXPECT_NE(text.find(L"<vn app=\"Corvane\" version=\"0.1.0\">"), std::wstring::npos);
    EXPECT_NE(text.find(L"<!--**************-->\n\t\t<!--*** points ***-->\n\t\t<!--**************-->"),
              std::wstring::npos);
    size_t last = 0;
    for (int pass = 1; pass < vnDocXmlOutputVisitor::kPassCount; ++pass) {
        const std::wstring banner =
            L"*** " + vnDocXmlOutputVisitor::GroupTitle(pass).ToStdWstring() + L" ***";
        const size_t at = text.find(banner);
        ASSERT_NE(at, std::wstring::npos) << pass;
        EXPECT_GT(at, last);
        last = at;
    }
    // The fifteen group banners, then the variables section.
    const size_t variables = text.find(L"*** variables ***");
    ASSERT_NE(variables, std::wstring::npos);
    EXPECT_GT(variables, last);
    EXPECT_EQ(Count(text.substr(0, variables), L"<!--*** "), 15u);
}

TEST_F(DocXmlWriterTest, WritingTwiceGivesTheSameBytes)
{
    auto a = Point(0, 0);
    auto b = Point(3, 4);
    Segment(a, b);
    LabelOf(a);
    std::string first;
    std::string second;
    ASSERT_TRUE(vnDocIO::WriteText(*doc, first, true, false, true, true, true));
    ASSERT_TRUE(vnDocIO::WriteText(*doc, second, true, false, true, true, true));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.substr(0, 6), std::string("\xFF\xFE<\0?\0", 6));
}

TEST_F(DocXmlWriterTest, IdsCountFromOneInMeetingOrder)
{
    auto a = Point(0, 0);
    auto b = Point(1, 0);
    vnDocXmlOutputVisitor visitor(doc, nullptr, false, false);
    EXPECT_EQ(visitor.GetItemId(b), 1u);
    EXPECT_EQ(visitor.GetItemId(a), 2u);
    EXPECT_EQ(visitor.GetItemId(b), 1u);
    EXPECT_EQ(visitor.GetItemId(vnItemRef()), 0u);
    vnItemRef gone;
    {
        auto temporary = std::make_shared<vnPoint>(SCGObject());
        gone = temporary;
    }
    EXPECT_EQ(visitor.GetItemId(gone), 0u);
    EXPECT_EQ(visitor.GetDrawIndex(gone), -1);
    EXPECT_EQ(visitor.GetItemIndex(gone), -1);
}

TEST_F(DocXmlWriterTest, MarksSetUnforcedKeepTheFirstValueForcedOnesReplaceIt)
{
    auto a = Point(0, 0);
    vnDocXmlOutputVisitor visitor(doc, nullptr, false, false);
    EXPECT_FALSE(visitor.GetMark(a)); // records false
    EXPECT_FALSE(visitor.SetMark(a, true, false));
    EXPECT_TRUE(visitor.SetMark(a, true, true));
    EXPECT_TRUE(visitor.SetMark(a, false, false));
}

TEST_F(DocXmlWriterTest, SelectionCopyTakesLabelsAndSegmentEnds)
{
    auto a = Point(0, 0);
    auto b = Point(3, 0);
    auto c = Point(5, 5);
    auto segment = Segment(a, b);
    auto labelA = LabelOf(a);
    auto labelC = LabelOf(c);
    auto lonely = Point(9, 9);
    auto labelLonely = LabelOf(lonely);

    doc->SelectItems({segment, c, labelLonely}, true, true);
    auto marks = MarkSelection();
    EXPECT_TRUE(marks->GetMark(segment));
    EXPECT_TRUE(marks->GetMark(a)); // end points of a selected segment
    EXPECT_TRUE(marks->GetMark(b));
    EXPECT_TRUE(marks->GetMark(labelA));
    EXPECT_TRUE(marks->GetMark(c));
    EXPECT_TRUE(marks->GetMark(labelC)); // a selected point's label
    EXPECT_FALSE(marks->GetMark(lonely));
    EXPECT_FALSE(marks->GetMark(labelLonely)); // its point is not copied
}

TEST_F(DocXmlWriterTest, SelectionCopyTakesAnAngleBisectorOfSelectedLinesAndSelectsIt)
{
    const SCGObject first =
        Engine().AddLine(SymScalar(SCReal(1)), SymScalar(SCReal(0)), SymScalar(SCReal(0)), false);
    const SCGObject second =
        Engine().AddLine(SymScalar(SCReal(0)), SymScalar(SCReal(1)), SymScalar(SCReal(0)), false);
    const SCGObject third =
        Engine().AddLine(SymScalar(SCReal(1)), SymScalar(SCReal(-1)), SymScalar(SCReal(0)), false);
    std::vector<std::shared_ptr<vnLineInfinite>> lines;
    for (const SCGObject& line : {first, second, third}) {
        lines.push_back(std::make_shared<vnLineInfinite>(line));
        Items().Add(lines.back());
    }
    const SCGObject relation = Engine().AddAngleBisectorConstraint(first, second, third, 0, 0);
    ASSERT_TRUE(relation);
    auto bisector = std::make_shared<vnAngleBisectorConstraint>(relation);
    Items().Add(bisector);

    for (const auto& line : lines)
        line->SetSelected(true);
    lines[2]->SetSelected(false);
    EXPECT_FALSE(MarkSelection()->GetMark(bisector));
    EXPECT_FALSE(bisector->IsSelected());

    lines[2]->SetSelected(true);
    ASSERT_TRUE(first.IsMarked() && third.IsMarked());
    EXPECT_TRUE(MarkSelection()->GetMark(bisector));
    EXPECT_TRUE(bisector->IsSelected());

    // Without a selection copy the basic rule writes it whatever the lines.
    vnDocXmlOutputVisitor all(doc, nullptr, false, false);
    doc->Accept(all, false);
    EXPECT_TRUE(all.GetMark(bisector));
}

TEST_F(DocXmlWriterTest, AttributeFormsOfTheHelpers)
{
    auto a = Point(0, 0);
    auto label = LabelOf(a);
    const std::wstring text = Helpers([&](vnDocXmlOutputVisitor& v) {
        v.WriteColour(wxColour(255, 0, 16), "colour");
        v.WriteVisible(false);
        v.WriteIntAttribute("n", -3);
        v.WriteAttachMode(*label);
        v.WriteParents(*label);
    });
    EXPECT_NE(text.find(L"colour=\"ff0010\" visible=\"0\" n=\"-3\" attach_mode=\"constant_"),
              std::wstring::npos);
    EXPECT_NE(text.find(L"<parent id=\"1\"/>"), std::wstring::npos);
}

TEST_F(DocXmlWriterTest, ValuesWriteTheirStoredFormsOnly)
{
    const SymExpression half(SymScalar(SCReal(0.5)));
    const SymExpression ninety(SymScalar(SCReal(90)));
    struct Case
    {
        bool radians;
        bool degrees;
        size_t elements;
    };
    for (const Case c :
         {Case{true, true, 2}, Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 0}}) {
        vnValueRef value;
        if (c.radians || c.degrees)
            value.SetForms(c.radians ? half : SymExpression(), c.degrees ? ninety : SymExpression());
        const std::wstring text =
            Helpers([&](vnDocXmlOutputVisitor& v) { v.WriteValue("value", value, true); });
        EXPECT_EQ(Count(text, L"<symscalar "), c.elements);
        EXPECT_EQ(Count(text, L"name=\"value\" evaluate=\"1\""), c.radians ? 1u : 0u);
        EXPECT_EQ(Count(text, L"name=\"value_in_degrees\""), c.degrees ? 1u : 0u);
        if (c.elements) {
            EXPECT_NE(text.find(L"<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?><math>"),
                      std::wstring::npos);
        }
    }
    // An empty handle writes nothing either.
    EXPECT_EQ(Count(Helpers([](vnDocXmlOutputVisitor& v) { v.WriteValue("value", vnValueRef(), true); }),
                    L"symscalar"),
              0u);
}

TEST_F(DocXmlWriterTest, NameAndTitleWithMarkupCharactersStayWellFormed)
{
    const wxString awkward = "a<b & 'c' \"d\"";
    EXPECT_EQ(vnDocIO::EscapeAttribute("R&D's"), "R&amp;D&apos;s");
    doc->SetTitle(awkward);
    doc->SetFilename("/tmp/x&<'\".cvn", false);
    const std::wstring text = Text();
    vnXMLDOM dom;
    ASSERT_TRUE(dom.Parse(text)) << dom.GetErrorMessage();
    auto* element = static_cast<xercesc::DOMElement*>(
        dom.GetDocument()->getElementsByTagName(reinterpret_cast<const XMLCh*>(u"document"))->item(0));
    ASSERT_NE(element, nullptr);
    const auto attribute = [&](const char16_t* name) {
        const XMLCh* value = element->getAttribute(reinterpret_cast<const XMLCh*>(name));
        return std::u16string(reinterpret_cast<const char16_t*>(value));
    };
    EXPECT_EQ(attribute(u"title"), u"a<b & 'c' \"d\"");
    EXPECT_EQ(attribute(u"name"), u"x&<'\".cvn");
}

TEST_F(DocXmlWriterTest, SaveCompressesAndReportsStreamFailures)
{
    Point(1, 2);
    wxMemoryOutputStream memory;
    ASSERT_TRUE(vnDocIO().Save(*doc, memory, true));
    std::string packed(memory.GetSize(), '\0');
    memory.CopyTo(packed.data(), packed.size());
    const std::string inflated = Inflate(packed);
    EXPECT_EQ(inflated.substr(0, 6), std::string("\xFF\xFE<\0?\0", 6));

    FullDiskStream full(16);
    EXPECT_FALSE(vnDocIO().Save(*doc, full, true));

    // Plain XML is written only when enabled.
    wxMemoryOutputStream plain;
    EXPECT_FALSE(vnDocIO().Save(*doc, plain, false));
    EXPECT_EQ(plain.GetSize(), 0);
    vnDocIO::EnablePlainXml(true);
    EXPECT_TRUE(vnDocIO().Save(*doc, plain, false));
    vnDocIO::EnablePlainXml(false);
    EXPECT_GT(plain.GetSize(), 0);
}

TEST_F(DocXmlWriterTest, ClipboardAndSnapshotCarryNoByteOrderMark)
{
    Point(1, 2);
    wxCustomDataObject data;
    ASSERT_TRUE(vnDocIO().WriteClipboard(*doc, data));
    const std::string clip(static_cast<const char*>(data.GetData()), data.GetSize());
    EXPECT_EQ(clip.substr(0, 4), std::string("<\0?\0", 4));

    vnDocXmlCommand command(doc, true, "step");
    ASSERT_TRUE(vnDocIO().WriteSnapshot(*doc, command));
    const std::string snapshot = command.GetText();
    EXPECT_EQ(snapshot.substr(0, 4), std::string("<\0?\0", 4));
}

// ---- Reading values, formulas and document files ----

namespace {

std::wstring Wrapped(const std::wstring& children)
{
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><vn><document>" + children + L"</document></vn>";
}

std::wstring HexOf(const std::vector<std::uint8_t>& bytes, bool upper)
{
    std::wstring text;
    const wchar_t* digits = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
        if (i % 3 == 2)
            text += L"\n\t ";
    }
    return text;
}

} // namespace

TEST_F(DocXmlWriterTest, ValuesReadBackUnderTheirNames)
{
    vnValueRef value;
    value.SetForms(SymExpression(SymScalar(SCReal(0.5))), SymExpression(SymScalar(SCReal(90))));
    std::wstring text = Helpers([&](vnDocXmlOutputVisitor& v) { v.WriteValue("value", value, true); });
    text = text.substr(text.find(L"<item>") + 6);
    text = text.substr(0, text.find(L"</item>"));

    vnDocXmlParser parser(doc);
    ASSERT_TRUE(parser.ParseString(Wrapped(text)));
    SymExpression radians;
    SymExpression degrees;
    parser.GetValue(L"value").GetStoredForms(&radians, &degrees);
    EXPECT_FALSE(radians.IsEmpty());
    EXPECT_FALSE(degrees.IsEmpty());

    const vnValueRef missing = parser.GetValue(L"never");
    EXPECT_FALSE(missing.IsEmpty());
    EXPECT_FALSE(missing.HasExpression());

    parser.ClearValues();
    EXPECT_FALSE(parser.GetValue(L"value").HasExpression());
}

TEST_F(DocXmlWriterTest, HexValuesAreCheckedBeforeTheyAreRead)
{
    const SymExpression value(SymScalar(SCReal(2.5)));
    const RefCountPtr<SCBufObject> buffer = value.WriteToBuffer();
    const std::vector<std::uint8_t> bytes(buffer->GetBytes(), buffer->GetBytes() + buffer->GetSize());
    const auto crc = Crc32(bytes.data(), bytes.size());
    const auto length = static_cast<std::uint32_t>(bytes.size());
    SymExpression read;
    EXPECT_FALSE(ReadHexExpression(read, HexOf(bytes, true), length, crc));
    EXPECT_FALSE(ReadHexExpression(read, HexOf(bytes, false), length, crc + 1));
    EXPECT_FALSE(ReadHexExpression(read, HexOf(bytes, false), length + 1, crc));
    EXPECT_FALSE(ReadHexExpression(read, HexOf(bytes, false), kMaxHexValueBytes + 1, crc));
    EXPECT_TRUE(read.IsEmpty());
    // Whatever the value reader makes of the bytes, a wrong CRC never reaches it
    // and a right one never crashes it.
    ReadHexExpression(read, HexOf(bytes, false), length, crc);

    // Through the element: a wrong CRC registers an empty value and the load goes on.
    vnDocXmlParser parser(doc);
    ASSERT_TRUE(parser.ParseString(Wrapped(L"<symscalar name=\"v\" length=\"" + std::to_wstring(length) +
                                           L"\" crc=\"" + std::to_wstring(crc + 1) + L"\">" +
                                           HexOf(bytes, false) + L"</symscalar>")));
    EXPECT_TRUE(parser.GetExpression(L"v").IsEmpty());
}

TEST_F(DocXmlWriterTest, AnnotationsKeepTheirAngleModeOrTakeTheCurrentOne)
{
    const std::wstring body =
        L"<![CDATA[<?xml version=\"1.0\" encoding=\"UTF-16\"?><math><mi>x</mi></math>]]>";
    vnDocXmlParser parser(doc);
    ASSERT_TRUE(parser.ParseString(Wrapped(L"<annotation name=\"a\" angle_mode=\"1\">" + body +
                                           L"</annotation><annotation name=\"b\">" + body +
                                           L"</annotation><annotation name=\"c\">&lt;broken</annotation>")));
    MUIObjectRef display;
    int mode = -5;
    ASSERT_TRUE(parser.GetAnnotation(L"a", display, mode));
    EXPECT_EQ(mode, 1);
    ASSERT_TRUE(parser.GetAnnotation(L"b", display, mode));
    EXPECT_EQ(mode, GetAngleMode());
    EXPECT_TRUE(parser.GetAnnotation(L"c", display, mode)); // an empty run
    EXPECT_TRUE(display);
    EXPECT_FALSE(parser.GetAnnotation(L"none", display, mode));
}

TEST_F(DocXmlWriterTest, DocumentFilesLoadPlainZlibAndGzip)
{
    doc->SetTitle("figure");
    const wxString path = wxString(folder / "a.cvn");
    {
        wxFileOutputStream out(path);
        ASSERT_TRUE(vnDocIO().Save(*doc, out, true));
    }
    vnDocIO::EnableConvertOnLoad(true);
    std::unique_ptr<vnDoc> loaded(NewDocument());
    EXPECT_TRUE(vnDocIO().Load(*loaded, path, true));
    vnDocIO::EnableConvertOnLoad(false);
    EXPECT_EQ(loaded->GetTitle(), "a.cvn");
    EXPECT_TRUE(wxFileName::FileExists(path + ".xml"));

    // A gzip copy of the same text loads too.
    std::string packed;
    {
        wxFile in(path);
        packed.resize(static_cast<size_t>(in.Length()));
        in.Read(packed.data(), packed.size());
    }
    const std::string text = Inflate(packed);
    const wxString gzPath = wxString(folder / "b.cvn");
    {
        wxFileOutputStream out(gzPath);
        wxZlibOutputStream gzip(out, -1, wxZLIB_GZIP);
        gzip.Write(text.data(), text.size());
    }
    std::unique_ptr<vnDoc> fromGzip(NewDocument());
    EXPECT_TRUE(vnDocIO().Load(*fromGzip, gzPath, true));

    // Not zlib, truncated, missing: false, and the title still names the file.
    const wxString badPath = wxString(folder / "bad.cvn");
    for (const std::string& bad : {std::string("not zlib at all"), packed.substr(0, packed.size() / 2)}) {
        {
            wxFile out(badPath, wxFile::write);
            out.Write(bad.data(), bad.size());
        }
        std::unique_ptr<vnDoc> failed(NewDocument());
        EXPECT_FALSE(vnDocIO().Load(*failed, badPath, true));
        EXPECT_EQ(failed->GetTitle(), "bad.cvn");
    }
    std::unique_ptr<vnDoc> missing(NewDocument());
    EXPECT_FALSE(vnDocIO().Load(*missing, wxString(folder / "none.cvn"), true));
}

TEST_F(DocXmlWriterTest, EmptyXmlTextTouchesNothing)
{
    Point(1, 1);
    const std::string before = DocTestFixture::Text();
    wxCustomDataObject empty;
    EXPECT_FALSE(vnDocIO().LoadXmlText(*doc, empty));
    EXPECT_EQ(DocTestFixture::Text(), before);

    // Malformed text puts the document back as it was.
    const std::wstring broken = L"<vn><document><oops></document>";
    std::string bytes;
    for (const wchar_t c : broken) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    wxCustomDataObject data;
    data.SetData(bytes.size(), bytes.data());
    EXPECT_FALSE(vnDocIO().LoadXmlText(*doc, data));
    EXPECT_EQ(DocTestFixture::Text(), before);
}

TEST_F(DocXmlWriterTest, SnapshotRestoresIntoTheEmptiedDocument)
{
    vnDocXmlCommand command(doc, true, "step");
    ASSERT_TRUE(vnDocIO().WriteSnapshot(*doc, command));
    const std::wstring before = Text();
    doc->ClearContents();
    EXPECT_TRUE(vnDocIO().RestoreSnapshot(*doc, command));
    EXPECT_EQ(Text(), before);
}

namespace {

// A view that writes a mark of its own and counts the texts it is given.
class RecordingView : public vnView
{
public:
    void OnDraw(wxDC*) override {}
    bool ReadViewState(const char* bytes, std::size_t length) override
    {
        texts.emplace_back(bytes, length);
        return readSucceeds;
    }
    bool WriteViewState(wxXmlOutputStream& out, bool withDisplay) const override
    {
        out.StartElement("test_view");
        out.WriteAttribute("display", withDisplay ? 1L : 0L);
        out.EndElement();
        return true;
    }
    std::vector<std::string> texts;
    bool readSucceeds = true;
};

class DocXmlViewStateTest : public DocXmlWriterTest
{
protected:
    void SetUp() override
    {
        DocXmlWriterTest::SetUp();
        view.SetDocument(doc);
    }
    void TearDown() override
    {
        // The document would close itself when its last view went.
        doc->GetViews().DeleteObject(&view);
        view.SetDocument(nullptr);
        DocXmlWriterTest::TearDown();
    }
    RecordingView view;
};

} // namespace

TEST_F(DocXmlViewStateTest, ViewsWriteTheirStateWithTheDisplayPartOnlyIntoFiles)
{
    Point(1, 1);
    const struct
    {
        const char* what;
        bool selectionOnly, withSettings, embedData, withViews;
        const wchar_t* expected;
    } cases[] = {
        {"file", false, true, true, true, L"<test_view display=\"1\"/>"},
        {"snapshot", false, false, false, true, L"<test_view display=\"0\"/>"},
        {"clipboard", true, false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        std::string bytes;
        ASSERT_TRUE(vnDocIO::WriteText(*doc, bytes, false, c.selectionOnly, c.withSettings, c.embedData,
                                       c.withViews));
        const std::wstring text = FromUtf16(bytes);
        if (!c.expected) {
            EXPECT_EQ(text.find(L"test_view"), std::wstring::npos) << c.what;
            continue;
        }
        // Inside "document", after the header and footer.
        const size_t at = text.find(c.expected);
        ASSERT_NE(at, std::wstring::npos) << c.what;
        EXPECT_EQ(Count(text, L"<test_view"), 1u) << c.what;
        EXPECT_GT(at, text.find(L"*** variables ***")) << c.what;
        EXPECT_LT(at, text.find(L"</document>")) << c.what;
    }
}

TEST_F(DocXmlViewStateTest, ViewsReadTheTextTheDocumentRead)
{
    Point(1, 1);
    vnDocXmlCommand command(doc, true, "step");
    ASSERT_TRUE(vnDocIO().WriteSnapshot(*doc, command));
    doc->ClearContents();
    ASSERT_TRUE(vnDocIO().RestoreSnapshot(*doc, command));
    ASSERT_EQ(view.texts.size(), 1u);
    EXPECT_EQ(view.texts[0], command.GetText());

    // A view that cannot read its state fails the read, after the items.
    view.readSucceeds = false;
    doc->ClearContents();
    EXPECT_FALSE(vnDocIO().RestoreSnapshot(*doc, command));
    EXPECT_EQ(view.texts.size(), 2u);
    EXPECT_EQ(ItemsOf<vnPoint>().size(), 1u);

    // Text added to the figure is not the views' concern.
    view.readSucceeds = true;
    const std::string text = command.GetText();
    wxCustomDataObject data;
    data.SetData(text.size(), text.data());
    EXPECT_TRUE(vnDocIO().LoadXmlText(*doc, data));
    EXPECT_EQ(view.texts.size(), 2u);
}
