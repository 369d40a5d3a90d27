#include "doc/xml/vnDocXmlParser.h"

#include "doc/DocTestFixture.h"
#include "doc/items/vnLabel.h"
#include "xml/HostileDocuments.h"
#include "xml/XercesTestEnvironment.h"
#include "engine/VariableValueArray.h"
#include "expr/names/SymBaseFunction.h"
#include "expr/names/SymFunction.h"
#include "encoding/TextEncoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::wstring kDecl = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";

std::wstring Doc(const std::wstring& body)
{
    return kDecl + L"<vn>" + body + L"</vn>";
}

using Handler = vnDocXmlParser::vnDocXmlHandler;

// An attached item with no drawing of its own, made at its element's end tag;
// it keeps the result settings it is given.
class TestMark : public vnAttachedItem
{
public:
    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override { visitor.VisitItem(*this, self); }
    int GetDisplayKind() const override { return 0; }
    int GetCategory() const override { return 4; }
    wxString GetTypeName() const override { return "mark"; }
    bool SetResultSettings(const vnResultSettings& settings) override
    {
        resultSettings = settings;
        return true;
    }
    std::vector<vnItemRef> Parents() const { return parents; }

    std::optional<vnResultSettings> resultSettings;
};

// What the fake handlers saw during a parse.
struct Seen
{
    std::vector<vnItemRef> resolved;     // "ref": the item each "to" resolved to
    std::vector<int> updateLocks;        // "pt": the document's lock count
    std::vector<std::wstring> parentIds; // "probe": the list "parent" at its end tag
    std::vector<vnItemRef> labels;       // "probe": FindLabelOfParent at its end tag
    std::vector<std::shared_ptr<TestMark>> marks;
};

// "pt": a point made at its start tag from "x" and "y", registered under
// "id" with "index" and "draw_index"; with label="1" the document also gives
// it a label.
class PointHandler : public Handler
{
public:
    PointHandler(vnDocXmlParser* p, Seen& s) : Handler(p), seen(s) {}
    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        vnDoc& doc = *parser->GetDocument();
        seen.updateLocks.push_back(doc.GetUpdateLockCount());
        const s_point at = ParsePoint(GetAttribute(attributes, L"x"), GetAttribute(attributes, L"y"));
        auto point =
            std::make_shared<vnPoint>(doc.GetGeometryEngine()->AddPoint(SymScalar(at.x), SymScalar(at.y)));
        doc.GetItemSet()->Add(point);
        if (GetAttribute(attributes, L"label") == L"1") {
            auto label = std::make_shared<vnLabel>();
            label->SetParentItem(point, 0);
            doc.GetItemSet()->Add(label);
        }
        parser->RegisterItem(GetAttribute(attributes, L"id"), point,
                             ParseInt(GetAttribute(attributes, L"index")));
        parser->SetDrawIndex(ParseInt(GetAttribute(attributes, L"draw_index")));
    }
    Seen& seen;
};

// "mark": an attached item made at its end tag on the items its "parent"
// children name; left out when one of them names no item.
class MarkHandler : public Handler
{
public:
    MarkHandler(vnDocXmlParser* p, Seen& s) : Handler(p), seen(s) {}
    void Reset() override
    {
        Handler::Reset();
        id.clear();
        index = -1;
        drawIndex = -1;
    }
    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        id = GetAttribute(attributes, L"id");
        index = ParseInt(GetAttribute(attributes, L"index"));
        drawIndex = ParseInt(GetAttribute(attributes, L"draw_index"));
        attachMode = ParseAttachMode(attributes);
        parser->RegisterItem(name, {}, -1);
        parser->ClearAllChildReferences();
    }
    void EndElement(const std::wstring&, std::wstring) override
    {
        auto mark = std::make_shared<TestMark>();
        for (unsigned i = 0; i < parser->GetChildReferenceCount(L"parent"); ++i) {
            const vnItemRef parent = parser->GetItemById(parser->GetParentId(i));
            if (parent.expired())
                return;
            mark->SetParentItem(parent, static_cast<int>(i));
        }
        parser->GetDocument()->GetItemSet()->Add(mark);
        ApplyAttachMode(mark);
        ApplyDisplayProperties(mark, parser->GetDisplayProperties());
        ApplyResultSettings(mark);
        parser->RegisterItem(id, mark, index);
        parser->SetDrawIndex(drawIndex);
        seen.marks.push_back(mark);
    }
    Seen& seen;
    std::wstring id;
    int index = -1;
    int drawIndex = -1;
};

// "props": the display-properties element's way: from the live current
// item's record, else the reader's; sets the line width from "width".
class PropsHandler : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        const vnItemPtr current = parser->GetCurrentItem().lock();
        vnDisplayProperties record = current ? current->displayProperties : parser->GetDisplayProperties();
        record.SetLineWidth(ParseInt(GetAttribute(attributes, L"width")));
        parser->SetDisplayProperties(record);
        if (current)
            current->SetDisplayProperties(record);
    }
};

// "results": pending result settings named by "name".
class ResultsHandler : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        vnResultSettings settings;
        settings.name = SCName(GetAttribute(attributes, L"name"));
        parser->SetPendingResultSettings(settings);
    }
};

// "ref": resolves "to" where it stands.
class RefHandler : public Handler
{
public:
    RefHandler(vnDocXmlParser* p, Seen& s) : Handler(p), seen(s) {}
    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        seen.resolved.push_back(parser->GetItemById(GetAttribute(attributes, L"to")));
    }
    Seen& seen;
};

// "probe": empties the lists at its start tag, reads list "parent" and the
// label of its single parent at its end tag.
class ProbeHandler : public Handler
{
public:
    ProbeHandler(vnDocXmlParser* p, Seen& s) : Handler(p), seen(s) {}
    void StartElement(const std::wstring&, AttributeMap&) override { parser->ClearAllChildReferences(); }
    void EndElement(const std::wstring&, std::wstring) override
    {
        seen.parentIds.clear();
        for (unsigned i = 0; i < parser->GetChildReferenceCount(L"parent"); ++i)
            seen.parentIds.push_back(parser->GetParentId(i));
        seen.labels.push_back(parser->FindLabelOfParent());
    }
    Seen& seen;
};

class BoomHandler : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const std::wstring&, AttributeMap&) override
    {
        throw std::runtime_error("handler failed");
    }
};

class DocXmlParserTest : public DocTestFixture
{
protected:
    // A reader of doc with the test elements registered beside the real ones.
    std::unique_ptr<vnDocXmlParser> Reader(vnDoc* d,
                                           vnDocXmlParser::LoadMode mode = vnDocXmlParser::LoadMode::Replace)
    {
        auto reader = std::make_unique<vnDocXmlParser>(d, mode);
        vnDocXmlParser* p = reader.get();
        p->RegisterHandler(L"pt", std::make_shared<PointHandler>(p, seen));
        p->RegisterHandler(L"mark", std::make_shared<MarkHandler>(p, seen));
        p->RegisterHandler(L"props", std::make_shared<PropsHandler>(p));
        p->RegisterHandler(L"results", std::make_shared<ResultsHandler>(p));
        p->RegisterHandler(L"ref", std::make_shared<RefHandler>(p, seen));
        p->RegisterHandler(L"probe", std::make_shared<ProbeHandler>(p, seen));
        p->RegisterHandler(L"boom", std::make_shared<BoomHandler>(p));
        return reader;
    }

    // The engine positions of the points read, in file order.
    std::vector<int> EnginePositions(vnDocXmlParser& reader, int count)
    {
        std::vector<int> positions;
        for (int i = 1; i <= count; ++i)
            positions.push_back(doc->GetItemObjectIndex(reader.GetItemById(std::to_wstring(i))));
        return positions;
    }

    std::vector<const vnItem*> DrawOrder()
    {
        std::vector<const vnItem*> order;
        for (const vnItemPtr& item : Items().DrawOrder())
            order.push_back(item.get());
        return order;
    }

    Seen seen;
};

const vnItem* Locked(const vnItemRef& ref)
{
    return ref.lock().get();
}

TEST_F(DocXmlParserTest, IdsResolveToTheLatestItemRegisteredBeforeTheReference)
{
    auto reader = Reader(doc);
    ASSERT_TRUE(reader->ParseString(Doc(L"<ref to=\"1\"/><pt id=\"1\"/><ref to=\"1\"/>"
                                        L"<pt id=\"1\"/><ref to=\"1\"/><ref to=\"2\"/><pt id=\"2\"/>")));
    ASSERT_EQ(seen.resolved.size(), 4u);
    const vnItem* second = Locked(reader->GetItemById(L"1"));
    const vnItem* two = Locked(reader->GetItemById(L"2"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Locked(seen.resolved[0]), nullptr); // stands later in the file
    EXPECT_NE(Locked(seen.resolved[1]), nullptr);
    EXPECT_NE(Locked(seen.resolved[1]), second);
    EXPECT_EQ(Locked(seen.resolved[2]), second);
    EXPECT_EQ(Locked(seen.resolved[3]), nullptr);
    EXPECT_NE(two, nullptr); // the empty entry of "2" gave way to the item
}

TEST_F(DocXmlParserTest, StoredEnginePositionsComeBackInAnyOrder)
{
    // Each case: the "index" of the points in file order (absent for none),
    // and the engine positions expected after the load.
    struct Case
    {
        std::vector<const wchar_t*> indexes;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{L"2", L"0", L"1"}, {2, 0, 1}},
        {{L"1", L"2", L"0"}, {1, 2, 0}},
        {{L"4", L"3", L"2", L"1", L"0"}, {4, 3, 2, 1, 0}},
        {{L"3", L"0", L"4", L"1", L"2"}, {3, 0, 4, 1, 2}},
        // Below 0, absent, out of range, not a number or past the end of
        // the objects: nothing moves (the engine keeps the newest first).
        {{nullptr, L"-1", L"99999999999", L"x", L"7"}, {4, 3, 2, 1, 0}},
        // The one stored position is taken; the others keep their order
        // around it.
        {{nullptr, nullptr, L"2"}, {1, 0, 2}},
        // Two claims on one position: the later one takes it.
        {{L"0", L"0", L"1"}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        delete doc;
        doc = NewDocument();
        std::wstring body;
        for (std::size_t i = 0; i < c.indexes.size(); ++i) {
            body += L"<pt id=\"" + std::to_wstring(i + 1) + L"\"";
            if (c.indexes[i])
                body += L" index=\"" + std::wstring(c.indexes[i]) + L"\"";
            body += L"/>";
        }
        auto reader = Reader(doc);
        ASSERT_TRUE(reader->ParseString(Doc(body)));
        EXPECT_EQ(EnginePositions(*reader, static_cast<int>(c.indexes.size())), c.expected)
            << "indexes " << c.indexes.size() << " starting " << (c.indexes[0] ? c.indexes[0] : L"(none)");
    }
}

TEST_F(DocXmlParserTest, DrawOrderFollowsStoredIndexesAndDefaultsToMinusTheLayer)
{
    auto reader = Reader(doc);
    ASSERT_TRUE(reader->ParseString(Doc(L"<pt id=\"1\" draw_index=\"2\"/><pt id=\"2\" draw_index=\"0\"/>"
                                        L"<pt id=\"3\" draw_index=\"1\"/>"
                                        L"<mark id=\"4\"><parent id=\"1\"/></mark>"
                                        L"<mark id=\"5\"><parent id=\"2\"/></mark>")));
    const vnItem* p1 = Locked(reader->GetItemById(L"1"));
    const vnItem* p2 = Locked(reader->GetItemById(L"2"));
    const vnItem* p3 = Locked(reader->GetItemById(L"3"));
    const vnItem* m4 = Locked(reader->GetItemById(L"4"));
    const vnItem* m5 = Locked(reader->GetItemById(L"5"));
    // The marks, without "draw_index", share minus their layer 4: one entry
    // from index to item (the later mark), two from item to index.
    EXPECT_EQ(DrawOrder(), (std::vector<const vnItem*>{m4, m5, p2, p3, p1}));
    EXPECT_EQ(reader->GetDrawIndexItems().at(-4).get(), m5);
    EXPECT_EQ(reader->GetDrawIndexItems().size(), 4u);
    EXPECT_EQ(reader->GetItemDrawIndexes().size(), 5u);
    EXPECT_EQ(reader->GetItemDrawIndexes().at(seen.marks[0]), -4);
}

TEST_F(DocXmlParserTest, UpdatesStayLockedForTheParseOnly)
{
    auto reader = Reader(doc);
    ASSERT_TRUE(reader->ParseString(Doc(L"<pt id=\"1\"/>")));
    EXPECT_EQ(seen.updateLocks, std::vector<int>{1});
    EXPECT_EQ(doc->GetUpdateLockCount(), 0);

    // A handler's exception reaches the caller and leaves no lock behind.
    EXPECT_THROW(reader->ParseString(Doc(L"<pt id=\"2\"/><boom/>")), std::runtime_error);
    EXPECT_EQ(doc->GetUpdateLockCount(), 0);
}

TEST_F(DocXmlParserTest, FailedParseKeepsTheItemsButAppliesNoOrder)
{
    // Well-formed up to the broken tag, refused as a whole, or refused at the
    // start: false, no positions and no draw order applied.
    // Applied, the positions and the draw order would both swap the points.
    const std::wstring good =
        L"<pt id=\"1\" index=\"0\" draw_index=\"1\"/><pt id=\"2\" index=\"1\" draw_index=\"0\"/>";
    const std::vector<std::pair<const char*, std::wstring>> texts = {
        {"malformed tag", Doc(good + L"<pt id=\"3\" <x/>")},
        {"unclosed", kDecl + L"<vn>" + good},
        {"doctype", kDecl + L"<!DOCTYPE vn><vn>" + good + L"</vn>"},
        {"entity", kDecl + L"<vn>" + good + L"<ref to=\"&e;\"/></vn>"},
    };
    for (const auto& [what, text] : texts) {
        delete doc;
        doc = NewDocument();
        auto reader = Reader(doc);
        EXPECT_FALSE(reader->ParseString(text)) << what;
        const std::size_t kept = Items().Size();
        if (std::string(what) == "doctype") {
            EXPECT_EQ(kept, 0u) << what;
            continue;
        }
        ASSERT_EQ(kept, 2u) << what;
        EXPECT_EQ(EnginePositions(*reader, 2), (std::vector<int>{1, 0})) << what;
        EXPECT_EQ(DrawOrder(), (std::vector<const vnItem*>{Locked(reader->GetItemById(L"1")),
                                                           Locked(reader->GetItemById(L"2"))}))
            << what;
        EXPECT_EQ(doc->GetUpdateLockCount(), 0) << what;
    }
}

TEST_F(DocXmlParserTest, WithoutADocumentNothingIsRead)
{
    auto reader = Reader(nullptr);
    EXPECT_FALSE(reader->ParseString(Doc(L"<pt id=\"1\"/><boom/>")));
    const std::string bytes = "<vn><boom/></vn>";
    EXPECT_FALSE(reader->ParseBuffer(bytes.data(), static_cast<unsigned>(bytes.size())));
    const std::string path = folder / "doc.xml";
    std::ofstream(path) << bytes;
    EXPECT_FALSE(reader->ParseFile(std::wstring(path.begin(), path.end())));
    EXPECT_TRUE(seen.updateLocks.empty());
    EXPECT_EQ(reader->GetCurrentItem().lock(), nullptr);
}

TEST_F(DocXmlParserTest, ResultSettingsAndDisplayPropertiesReachOnlyTheirOwnItem)
{
    auto reader = Reader(doc);
    ASSERT_TRUE(reader->ParseString(Doc(L"<results name=\"early\"/><pt id=\"1\"/><props width=\"3\"/>"
                                        L"<mark id=\"2\"><parent id=\"1\"/><props width=\"7\"/>"
                                        L"<results name=\"own\"/></mark>"
                                        L"<results name=\"stray\"/><pt id=\"3\"/>"
                                        L"<mark id=\"4\"><parent id=\"3\"/></mark>")));
    const vnItemPtr point = reader->GetItemById(L"1").lock();
    ASSERT_TRUE(point);
    ASSERT_EQ(seen.marks.size(), 2u);
    // The point keeps its own width; the mark's, read before the mark was
    // made, goes to the mark alone.
    EXPECT_EQ(point->displayProperties.GetLineWidth(0), 3);
    EXPECT_TRUE(seen.marks[0]->displayProperties.HasProperty(LineGroup));
    EXPECT_EQ(seen.marks[0]->displayProperties.GetLineWidth(0), 7);
    EXPECT_FALSE(seen.marks[1]->displayProperties.HasAnyProperty());
    // Settings read inside the mark reach it; those before an item element
    // are dropped by its registration.
    ASSERT_TRUE(seen.marks[0]->resultSettings.has_value());
    EXPECT_EQ(seen.marks[0]->resultSettings->name.GetText(), L"own");
    EXPECT_FALSE(seen.marks[1]->resultSettings.has_value());
}

TEST_F(DocXmlParserTest, MarkWithAMissingParentIsLeftOutAndTheLoadGoesOn)
{
    auto reader = Reader(doc);
    ASSERT_TRUE(reader->ParseString(
        Doc(L"<pt id=\"1\"/><mark id=\"2\"><parent id=\"1\"/><parent id=\"9\"/></mark>"
            L"<mark id=\"3\" attach_mode=\"constant_distance\"><parent id=\"1\"/></mark>")));
    ASSERT_EQ(seen.marks.size(), 1u);
    EXPECT_EQ(Locked(reader->GetItemById(L"2")), nullptr);
    EXPECT_EQ(seen.marks[0]->GetAttachMode(), vnAttachedItem::kConstantDistance);
    EXPECT_EQ(seen.marks[0]->Parents().size(), 1u);
}

TEST_F(DocXmlParserTest, ParentAndChildFillTheParentListAndLabelsAnswerForOneParent)
{
    auto reader = Reader(doc);
    ASSERT_TRUE(reader->ParseString(Doc(L"<pt id=\"1\" label=\"1\"/><pt id=\"2\"/>"
                                        L"<probe><parent id=\"2\"/><child id=\"1\"/><parent/></probe>"
                                        L"<probe><parent id=\"1\"/></probe>"
                                        L"<probe><child id=\"1\"/></probe>"
                                        L"<probe><parent id=\"2\"/></probe>"
                                        L"<probe><parent id=\"7\"/></probe>"
                                        L"<probe/>")));
    ASSERT_EQ(seen.labels.size(), 6u);
    // Only the list of the last probe is kept: none.
    EXPECT_TRUE(seen.parentIds.empty());
    EXPECT_EQ(Locked(seen.labels[0]), nullptr); // three entries
    const vnItem* label = Locked(seen.labels[1]);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(dynamic_cast<const vnLabel*>(label), nullptr);
    EXPECT_EQ(Locked(seen.labels[2]), label);   // "child" fills the same list
    EXPECT_EQ(Locked(seen.labels[3]), nullptr); // a point without label
    EXPECT_EQ(Locked(seen.labels[4]), nullptr); // an unknown id
    EXPECT_EQ(Locked(seen.labels[5]), nullptr); // no parent

    ASSERT_TRUE(reader->ParseString(Doc(L"<probe><parent id=\"2\"/><child id=\"1\"/><parent/></probe>")));
    EXPECT_EQ(seen.parentIds, (std::vector<std::wstring>{L"2", L"1", L""}));
    EXPECT_EQ(reader->GetChildReference(L"parent", 3), L"");
    EXPECT_EQ(reader->GetChildReference(L"never", 0), L"");
    EXPECT_EQ(reader->GetChildReferenceCount(L"never"), 0u);
}

TEST_F(DocXmlParserTest, ExistingNamesAreReportedOnlyWhenMerging)
{
    VariableEngine& variables = Engine().GetVariableEngine();
    gvariable* a = nullptr;
    variables.GetOrAddVariableNode(SymScalar(std::wstring(L"a"), SCReal(2)), a);
    SymFunctionArray functions;
    functions.Resize(1);
    functions.SetFunctionAt(0,
                            SymFunction(new SymGenericFunction(SCName(std::wstring(L"f")), SymFunction())));
    variables.SetFunctions(functions);

    for (const auto mode : {vnDocXmlParser::LoadMode::Replace, vnDocXmlParser::LoadMode::Merge}) {
        const bool merge = mode == vnDocXmlParser::LoadMode::Merge;
        auto reader = Reader(doc, mode);
        ASSERT_TRUE(reader->ParseString(Doc(L"")));
        EXPECT_EQ(reader->HasExistingVariable(L"a"), merge);
        EXPECT_EQ(reader->HasExistingFunction(L"f"), merge);
        EXPECT_FALSE(reader->HasExistingVariable(L"f"));
        EXPECT_FALSE(reader->HasExistingFunction(L"a"));
    }
}

TEST_F(DocXmlParserTest, FilesAreReadIntoMemoryAndOnlyLocalRegularFilesAreRead)
{
    const std::string path = folder / "doc.xml";
    std::ofstream(path, std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vn><pt id=\"1\"/></vn>";
    auto reader = Reader(doc);
    EXPECT_TRUE(reader->ParseFile(std::wstring(path.begin(), path.end())));
    EXPECT_NE(Locked(reader->GetItemById(L"1")), nullptr);

    const std::string folderPath = folder.Path().string();
    for (const std::wstring& bad : {std::wstring(L"file://") + std::wstring(path.begin(), path.end()),
                                    std::wstring(folderPath.begin(), folderPath.end()), std::wstring(L""),
                                    std::wstring(L"/dev/zero"), std::wstring(L"/no/such/file.xml")}) {
        EXPECT_FALSE(reader->ParseFile(bad));
    }
    // The refusals of the XML framework hold for files as well.
    for (const HostileDocument& hostile : HostileDocuments(std::wstring(path.begin(), path.end()))) {
        const std::string hostilePath = folder / "hostile.xml";
        std::string bytes;
        AppendUtf16LE(hostile.text, bytes);
        std::ofstream(hostilePath, std::ios::binary) << bytes;
        EXPECT_FALSE(reader->ParseFile(std::wstring(hostilePath.begin(), hostilePath.end()))) << hostile.what;
    }
}

TEST(DocXmlHandler, AttributeReaders)
{
    struct IntCase
    {
        const wchar_t* text;
        int expected;
    };
    for (const IntCase& c :
         {IntCase{L"42", 42}, IntCase{L"  -7", -7}, IntCase{L"+3", 3}, IntCase{L"", -1}, IntCase{L"12x", -1},
          IntCase{L"1.5", -1}, IntCase{L"7 ", -1}, IntCase{L"x", -1}, IntCase{L"99999999999", -1},
          IntCase{L"2147483647", 2147483647}, IntCase{L"-2147483648", -2147483647 - 1}}) {
        EXPECT_EQ(Handler::ParseInt(c.text), c.expected) << std::wstring(c.text);
    }

    struct ColourCase
    {
        const wchar_t* text;
        unsigned char r, g, b;
    };
    for (const ColourCase& c :
         {ColourCase{L"ff8000", 255, 128, 0}, ColourCase{L"00FF7f", 0, 255, 127}, ColourCase{L"1", 0, 0, 1},
          ColourCase{L"12345678", 0x34, 0x56, 0x78}, ColourCase{L"", 0, 0, 0}, ColourCase{L"zz0000", 0, 0, 0},
          ColourCase{L"-1", 0, 0, 0}, ColourCase{L"123456789", 0, 0, 0}}) {
        const wxColour colour = Handler::ParseColour(c.text);
        EXPECT_EQ(colour.Red(), c.r) << std::wstring(c.text);
        EXPECT_EQ(colour.Green(), c.g) << std::wstring(c.text);
        EXPECT_EQ(colour.Blue(), c.b) << std::wstring(c.text);
        EXPECT_EQ(colour.Alpha(), wxALPHA_OPAQUE);
    }

    // Locale-free decimals; what does not read, or is not finite, is 0.
    const s_point p = Handler::ParsePoint(L"1.2500000000", L"-3e2");
    EXPECT_DOUBLE_EQ(p.x.x, 1.25);
    EXPECT_DOUBLE_EQ(p.y.x, -300);
    for (const wchar_t* bad : {L"", L"1,5", L"nan", L"inf", L"2x", L"1e999"}) {
        const s_point q = Handler::ParsePoint(bad, L"4");
        EXPECT_EQ(q.x.x, 0) << std::wstring(bad);
        EXPECT_EQ(q.y.x, 4);
    }

    vnXMLHandler::AttributeMap attributes;
    EXPECT_EQ(Handler::ParseAttachMode(attributes), vnAttachedItem::kConstantClearance);
    for (const auto& [text, mode] : {std::pair{L"", vnAttachedItem::kConstantClearance},
                                     std::pair{L"constant_clearance", vnAttachedItem::kConstantClearance},
                                     std::pair{L"constant_distance", vnAttachedItem::kConstantDistance},
                                     std::pair{L"anything", vnAttachedItem::kConstantDistance}}) {
        attributes[L"attach_mode"] = text;
        EXPECT_EQ(Handler::ParseAttachMode(attributes), mode) << std::wstring(text);
    }
}

TEST(DocXmlHandler, FontsReadTheirNumbersAndFallBackForWhatDoesNotRead)
{
    const wxFont font = Handler::ParseFont(L"14", std::to_wstring(wxFONTFAMILY_ROMAN),
                                           std::to_wstring(wxFONTSTYLE_ITALIC), L"700", L"1", L"Serif");
    EXPECT_EQ(font.GetPointSize(), 14);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_EQ(font.GetFaceName(), "Serif");

    // Older files: legacy weight 92 is bold.
    EXPECT_EQ(Handler::ParseFont(L"10", L"74", L"90", L"92", L"0", L"").GetWeight(), wxFONTWEIGHT_BOLD);

    // Nothing reads: a usable default font, no toolkit assertion.
    const wxFont fallback = Handler::ParseFont(L"big", L"-4", L"x", L"5000", L"u", L"");
    EXPECT_TRUE(fallback.IsOk());
    EXPECT_EQ(fallback.GetPointSize(), 10);
    EXPECT_EQ(fallback.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_EQ(fallback.GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_FALSE(fallback.GetUnderlined());
}

TEST_F(DocXmlParserTest, ResetForgetsTheAttachModeOfTheElementBefore)
{
    // A handler that reads "attach_mode" only when the tag carries it.
    class Probe : public Handler
    {
    public:
        using Handler::Handler;
        void StartElement(const std::wstring&, AttributeMap& attributes) override
        {
            if (attributes.count(L"attach_mode"))
                attachMode = ParseAttachMode(attributes);
            modes.push_back(attachMode);
        }
        std::vector<int> modes;
    };
    auto reader = Reader(doc);
    auto probe = std::make_shared<Probe>(reader.get());
    reader->RegisterHandler(L"m", probe);
    ASSERT_TRUE(reader->ParseString(Doc(L"<m attach_mode=\"constant_distance\"/><m/>")));
    EXPECT_EQ(probe->modes, (std::vector<int>{0, -1}));
}

} // namespace

TEST_F(DocXmlParserTest, NestingPastTheDocumentBoundIsRefusedWithAMessage)
{
    // vn, the wrapping elements and pt: depth elements in all.
    const auto nested = [](std::size_t depth) {
        std::wstring text = L"<vn>";
        for (std::size_t i = 2; i < depth; ++i)
            text += L"<g>";
        text += L"<pt id=\"1\" x=\"1\" y=\"2\"/>";
        for (std::size_t i = 2; i < depth; ++i)
            text += L"</g>";
        return text + L"</vn>";
    };
    auto reader = Reader(doc);
    EXPECT_EQ(reader->GetMaxElementDepth(), kMaxDocumentElementDepth);
    EXPECT_TRUE(reader->ParseString(nested(kMaxDocumentElementDepth)));
    EXPECT_EQ(reader->GetErrorMessage(), L"");
    EXPECT_EQ(Items().Size(), 1u);
    for (const std::size_t depth : {kMaxDocumentElementDepth + 1, std::size_t(100000)}) {
        EXPECT_FALSE(Reader(doc)->ParseString(nested(depth))) << depth;
        auto again = Reader(doc);
        EXPECT_FALSE(again->ParseString(nested(depth)));
        EXPECT_EQ(again->GetErrorMessage(), L"XML nested deeper than 1000 elements");
    }
    EXPECT_EQ(Items().Size(), 1u); // nothing past the bound was read
}
