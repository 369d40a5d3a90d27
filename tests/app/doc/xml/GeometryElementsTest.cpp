/*
 * Draws figures in a document, writes them as XML and reads them into a second document, or reads
 * XML put together by hand, then compares what came back with what was meant. `doc` holds the
 * drawn figure, `loaded` the one read and `parser` the ids bound while reading; some tests make
 * documents of their own. Items tell a figure's kinds and counts, while names, places and state
 * are read from the engine object behind each item. Tests that load several texts in turn empty or
 * replace `loaded` between them, because their counts cover the whole document.
 */
#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/items/vnEquation.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gsegment.h"
#include "geom/s_ellipse.h"
#include "geom/s_line.h"
#include "encoding/TextEncoding.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

class GeometryElementsTest : public DocXmlElementsFixture
{
protected:
    // The name is set on the engine object after the point exists. Tests that must recognise a
    // point after reading use it, since item pointers differ between documents.
    std::shared_ptr<vnPoint> Named(double x, double y, const wchar_t* name)
    {
        auto point = Point(x, y);
        Engine().SetObjectName(point->GetSCGObject(), SCName(name));
        return point;
    }

    // Reads the place from the engine object, so two results compared with == must agree to the
    // last bit.
    static s_point PositionOf(const vnItemPtr& point) { return GetPointLocation(point->GetSCGObject()); }
};

} // namespace

// One figure with named points and several kinds of line and curve is carried through the file.
// Points are matched by name, then compared by place and by their index in the engine.
TEST_F(GeometryElementsTest, AFigureRoundTripsWithNamesPositionsAndEngineOrder)
{
    auto a = Named(0, 0, L"A");
    auto b = Named(4, 0, L"B");
    auto c = Named(1, 3, L"C");
    auto d = Named(-2, 1.5, L"D");
    Segment(a, b);
    Circle(a, c);
    auto vector = std::make_shared<vnVector>(Engine().AddVector(c->GetSCGObject(), d->GetSCGObject(), false));
    Items().Add(vector);
    auto ellipse = std::make_shared<vnConic>(
        Engine().AddCentralConic(a->GetSCGObject(), b->GetSCGObject(), c->GetSCGObject(), 0, false));
    Items().Add(ellipse);
    // The line x + y - 3 = 0; it depends on no other item, hence the empty list.
    doc->AddLineInfinite(s_line(SCReal(1), SCReal(1), SCReal(-3)), vnItemRefList());
    // The two axes are y = 0 (kind 0) and -x = 0 (kind 1). Their return values are not needed: the
    // calls put the axes in the document, and two vnLineAxis are expected after reading.
    doc->GetAxis(0, s_line(SCReal(0), SCReal(1), SCReal(0)));
    doc->GetAxis(1, s_line(SCReal(-1), SCReal(0), SCReal(0)));

    ASSERT_TRUE(Load(XmlOf(*doc)));
    EXPECT_EQ(parser->GetDroppedElementCount(), 0u);

    // Each point comes back under its name, at its place and engine position.
    const CollectItems items = ItemsOf(*loaded);
    const auto points = items.Of<vnPoint>();
    // An assertion that stops the test, so that a wrong count is reported once instead of as a
    // missing name for each point.
    ASSERT_EQ(points.size(), 4u);
    for (const auto& original : {a, b, c, d}) {
        const auto match = std::find_if(points.begin(), points.end(),
                                        [&](const auto& p) { return NameOf(p) == NameOf(original); });
        ASSERT_NE(match, points.end()) << NameOf(original);
        EXPECT_EQ(PositionOf(*match), PositionOf(original));
        EXPECT_EQ(loaded->GetItemObjectIndex(*match), doc->GetItemObjectIndex(original));
    }
    // What was read writes itself back unchanged.
    const std::wstring text = XmlOf(*loaded);
    // A third document reads the text written by the second. Equal texts show that a further save
    // and open changes nothing, which the item counts alone could not tell.
    vnDoc* again = NewDocument();
    ASSERT_TRUE(vnDocXmlParser(again).ParseString(text));
    EXPECT_EQ(XmlOf(*again), text);
    delete again;
    EXPECT_EQ(items.Of<vnCircle>().size(), 1u);
    EXPECT_EQ(items.Of<vnConic>().size(), 1u);
    EXPECT_EQ(items.Of<vnVector>().size(), 1u);
    EXPECT_EQ(items.Of<vnLineAxis>().size(), 2u);
    EXPECT_EQ(items.Of<vnLineInfinite>().size(), 1u);
}

// A reopened figure is solved again from the places read: a point built on
// the line through two points close together would move by their rounding
// times its distance from them, so places are written to the last digit.
TEST_F(GeometryElementsTest, PlacesComeBackToTheLastDigit)
{
    // 1.0 / 3 has no finite decimal form and needs 17 significant digits to come back as the same
    // double; 1e-13 would vanish if a fixed number of decimals were written.
    const double numbers[][2] = {
        {2.7139181243987, -0.24225275730001}, {-18.118760620812345, 1e-13}, {1.0 / 3, 0}};
    std::vector<std::shared_ptr<vnPoint>> written;
    for (const auto& xy : numbers)
        written.push_back(Point(xy[0], xy[1]));
    // The normal has length 1 (0.36 + 0.64), and -1/7 again has no finite decimal form.
    const s_line line(SCReal(0.6), SCReal(0.8), SCReal(-1.0 / 7));
    doc->AddLineInfinite(line, vnItemRefList());

    ASSERT_TRUE(Load(XmlOf(*doc)));
    const CollectItems items = ItemsOf(*loaded);
    const auto points = items.Of<vnPoint>();
    ASSERT_EQ(points.size(), written.size());
    for (const auto& original : written) {
        // Found by exact equality, not by order or nearness: a tolerance here would hide the lost
        // digits this test looks for.
        const bool found = std::any_of(points.begin(), points.end(),
                                       [&](const auto& p) { return PositionOf(p) == PositionOf(original); });
        EXPECT_TRUE(found) << PositionOf(original).x.x << ", " << PositionOf(original).y.x;
    }
    const auto lines = items.Of<vnLineInfinite>();
    ASSERT_EQ(lines.size(), 1u);
    const s_line back = lines.front()->GetNumericLine();
    // Plain EXPECT_EQ on doubles is meant, as in the search for the points.
    EXPECT_EQ(back.n.x.x, line.n.x.x);
    EXPECT_EQ(back.n.y.x, line.n.y.x);
    EXPECT_EQ(back.c.x, line.c.x);
}

TEST_F(GeometryElementsTest, PointCoordinatesThatDoNotReadStandAtZeroAndAreCounted)
{
    struct Case
    {
        std::wstring attributes;
        double x;
        double y;
        // How many of the two coordinates were given but could not be used; a coordinate left out
        // is not counted.
        unsigned replaced;
    };
    // No attributes give (0, 0) with nothing counted, while "abc", inf and nan are each replaced
    // by 0 and counted. 1e999 is beyond a double's largest value of about 1.8e308, and so is 1
    // followed by a million zeros, which also tries a very long attribute. The last row shows that
    // good numbers pass untouched.
    const Case cases[] = {
        {L"", 0, 0, 0},
        {L"x=\"abc\" y=\"2\"", 0, 2, 1},
        {L"x=\"inf\" y=\"nan\"", 0, 0, 2},
        {L"x=\"1e999\" y=\"-1e999\"", 0, 0, 2},
        {L"x=\"1" + std::wstring(1000000, L'0') + L"\" y=\"3\"", 0, 3, 1},
        {L"x=\"1.5\" y=\"-0.25\"", 1.5, -0.25, 0},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters so that a failure in the million-digit case stays readable.
        const std::wstring shown = c.attributes.substr(0, 40);
        ASSERT_TRUE(LoadItems(L"<point id=\"1\" " + c.attributes + L"/>"));
        const auto points = ItemsOf(*loaded).Of<vnPoint>();
        ASSERT_EQ(points.size(), 1u) << shown;
        EXPECT_DOUBLE_EQ(PositionOf(points[0]).x.x, c.x) << shown;
        EXPECT_DOUBLE_EQ(PositionOf(points[0]).y.x, c.y) << shown;
        // The opening says what was replaced.
        EXPECT_EQ(loaded->GetReplacedValueCount(), c.replaced) << shown;
        const wxString said = loaded->DescribeUnreadContents();
        // The description must name the count exactly when it is above zero. Looking for "1
        // number" also finds "2 numbers"-style plurals, because only the start of the word is
        // compared.
        EXPECT_EQ(said.Contains(wxString::Format("%u number", c.replaced)), c.replaced > 0) << said;
        // Empties the shared document; otherwise the next case would find two points instead of
        // one.
        loaded->ClearContents();
    }
}

// Reading neither renames nor drops a point whose name is taken. Looking the name up in the engine
// then gives the point that was read first.
TEST_F(GeometryElementsTest, ATakenNameIsKeptAndTheFirstHolderIsFound)
{
    ASSERT_TRUE(LoadItems(
        L"<point id=\"1\" name=\"A\" x=\"0\" y=\"0\"/><point id=\"2\" name=\"A\" x=\"1\" y=\"0\"/>"));
    const vnItemPtr first = parser->GetItemById(L"1").lock();
    const vnItemPtr second = parser->GetItemById(L"2").lock();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(NameOf(first), L"A");
    EXPECT_EQ(NameOf(second), L"A");
    EXPECT_EQ(loaded->GetGeometryEngine()->FindObjectByName(L"A"), gobject_ptr(first->GetSCGObject()));
}

// Elements refer to one another by id, and an id can be used once its element has been read. One
// text mixes references that resolve, that name the wrong kind of item and that name nothing.
TEST_F(GeometryElementsTest, ReferencesResolveThroughTheIdsReadBefore)
{
    const std::wstring points = L"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"3\" y=\"0\"/>"
                                L"<point id=\"3\" x=\"0\" y=\"5\"/>";
    // Two segments between the same points are one item, both ids bound to it.
    ASSERT_TRUE(LoadItems(points +
                          L"<line_segment id=\"4\" pt1=\"1\" pt2=\"2\"/>"
                          L"<line_segment id=\"5\" pt1=\"2\" pt2=\"1\"/>"
                          L"<line_infinite id=\"6\" c=\"-2\"/>"
                          L"<circle id=\"7\" center=\"6\" radius=\"1\"/>"
                          L"<circle id=\"8\" center=\"1\" radius=\"7\"/>"
                          L"<line_axis id=\"9\" type=\"2\"/>"
                          L"<conic id=\"10\" type=\"3\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\"/>"
                          L"<conic id=\"11\" type=\"2\" parabola_focus=\"1\" vertex=\"3\" focus0=\"9\"/>"
                          L"<line_axis id=\"12\"/>"));
    EXPECT_FALSE(parser->GetItemById(L"4").expired());
    // Compared as pointers: the order of the ends, 1-2 or 2-1, does not make a second segment.
    EXPECT_EQ(parser->GetItemById(L"4").lock(), parser->GetItemById(L"5").lock());
    const CollectItems items = ItemsOf(*loaded);
    EXPECT_EQ(items.Of<vnLineSegment>().size(), 1u);
    EXPECT_TRUE(items.Of<vnCircle>().empty()); // a line is no centre, nor the bound-to-nothing id 7
    EXPECT_TRUE(parser->GetItemById(L"9").expired());
    EXPECT_TRUE(parser->GetItemById(L"10").expired());
    // Circles 7 and 8 are not made either, yet they do not add to this count.
    EXPECT_EQ(parser->GetDroppedElementCount(), 2u); // the unknown axis and conic kinds
    const auto conics = items.Of<vnConic>();
    ASSERT_EQ(conics.size(), 1u);
    // The one conic is element 11. Its focus0 names the axis that was never made, which does not
    // keep the parabola from being built on its focus and vertex.
    EXPECT_EQ(conics[0]->GetConicType(), 2);
    const auto axes = items.Of<vnLineAxis>();
    ASSERT_EQ(axes.size(), 1u);
    // This is element 12, which gives no type and is read as kind 0.
    EXPECT_EQ(axes[0]->GetAxisKind(), 0);

    const auto lines = items.Of<vnLineInfinite>();
    ASSERT_EQ(lines.size(), 1u);
    // Element 6 gives only c, so the 1 and 0 expected here are what stands in for a missing a and
    // b.
    const s_line line = lines[0]->GetNumericLine();
    EXPECT_DOUBLE_EQ(line.n.x.x, 1); // 1 x + 0 y - 2 = 0: the line x = 2
    EXPECT_DOUBLE_EQ(line.n.y.x, 0);
    EXPECT_DOUBLE_EQ(line.c.x, -2);
}

// Ends that meet tell no line: a segment or vector keeps the one it had,
// which a reflection in it, its slope and its direction read.
TEST_F(GeometryElementsTest, ASegmentOrVectorWhoseEndsMeetKeepsItsLineThroughTheFile)
{
    // A unit normal unlike the (1, 0) that meeting ends get when the file holds no line, so the
    // check cannot pass by that fallback.
    const s_vector turned(SCReal(0.6), SCReal(-0.8));
    auto a = Point(1, 2);
    auto b = Point(1, 2);
    auto c = Point(-3, 0.5);
    auto d = Point(-3, 0.5);
    Segment(a, b);
    auto vector = std::make_shared<vnVector>(Engine().AddVector(c->GetSCGObject(), d->GetSCGObject(), false));
    Items().Add(vector);
    Segment(Point(0, 0), Point(3, 4));
    // Segments and vectors are both vnLine items on a gsegment, so one loop reaches the three
    // drawn. The two whose ends coincide are given the turned line through their point: at (1, 2)
    // its c is 1, as 0.6 - 1.6 + 1 = 0. The segment from (0, 0) to (3, 4) is left alone.
    for (const auto& item : ItemsOf(*doc).Of<vnLine>())
        if (auto* segment = dynamic_cast<gsegment*>(item->GetSCGObject().Get());
            segment != nullptr && segment->first_point()->as_point() == segment->second_point()->as_point())
            segment->set_geometry(s_line(turned, segment->first_point()->as_point()));

    const std::wstring text = XmlOf(*doc);
    // Only the two whose ends meet write a line beside them.
    std::size_t written = 0;
    // The space before a keeps longer attribute names that end in that letter from being counted.
    for (auto at = text.find(L" a=\""); at != std::wstring::npos; at = text.find(L" a=\"", at + 1))
        ++written;
    EXPECT_EQ(written, 2u) << text;

    ASSERT_TRUE(Load(text));
    // The kept line has to survive solving the figure as well as reading it.
    loaded->ResolveAndUpdate();
    const CollectItems items = ItemsOf(*loaded);
    std::size_t meeting = 0;
    for (const auto& line : items.Of<vnLine>()) {
        const auto* segment = dynamic_cast<const gsegment*>(line->GetSCGObject().Get());
        ASSERT_NE(segment, nullptr);
        const s_point first = segment->first_point()->as_point();
        const s_line read = line->GetNumericLine();
        // The items have no names, so each is told by whether its ends still coincide.
        if (first == segment->second_point()->as_point()) {
            ++meeting;
            EXPECT_NEAR(read.n.x.x, 0.6, 1e-9) << first.x.x;
            EXPECT_NEAR(read.n.y.x, -0.8, 1e-9) << first.x.x;
        } else {
            // The line through ends apart, (0, 0) to (3, 4).
            EXPECT_NEAR(read.n.x.x, -0.8, 1e-9);
            EXPECT_NEAR(read.n.y.x, 0.6, 1e-9);
        }
        // Whichever line was kept or worked out, it must pass through the first end.
        EXPECT_NEAR((read.n.x * first.x + read.n.y * first.y + read.c).x, 0, 1e-9);
    }
    // Makes sure both the segment and the vector took the first branch.
    EXPECT_EQ(meeting, 2u);
}

TEST_F(GeometryElementsTest, ALineBesideASegmentIsTakenOnlyWhereItsEndsMeetAndItReads)
{
    struct Case
    {
        const wchar_t* second; // the second end's x and y
        const wchar_t* line;   // the attributes beside the ends
        // The unit normal expected after the solve. The expected c needs no field, since the line
        // must pass through (1, 2).
        double a;
        double b;
    };
    // In the second row (-3, 4) has length 5 and becomes (-0.6, 0.8), and c comes from the point:
    // 0.6 - 1.6 = -1, not 99. A missing, zero or unreadable normal falls back to (1, 0), the line
    // x = 1. In the last row the direction (3, 4) gives the normal (-0.8, 0.6), and the attributes
    // are ignored.
    const Case cases[] = {
        {L"x=\"1\" y=\"2\"", L"a=\"0.6\" b=\"-0.8\" c=\"1\"", 0.6, -0.8},
        // Its size and its c do not count: the line runs through the ends.
        {L"x=\"1\" y=\"2\"", L"a=\"-3\" b=\"4\" c=\"99\"", -0.6, 0.8},
        // A file written without it, or with a line that does not read.
        {L"x=\"1\" y=\"2\"", L"", 1, 0},
        {L"x=\"1\" y=\"2\"", L"a=\"0\" b=\"0\" c=\"0\"", 1, 0},
        {L"x=\"1\" y=\"2\"", L"a=\"abc\" b=\"1\" c=\"0\"", 1, 0},
        {L"x=\"1\" y=\"2\"", L"a=\"1e999\" b=\"1\" c=\"0\"", 1, 0},
        // Ends apart give their own line, (1, 2) to (4, 6).
        {L"x=\"4\" y=\"6\"", L"a=\"0.6\" b=\"-0.8\" c=\"1\"", -0.8, 0.6},
    };
    for (const Case& c : cases) {
        // Both elements follow the same rule, so each row is read twice, once as a segment and
        // once as a vector.
        for (const wchar_t* element : {L"line_segment", L"vector"}) {
            const std::wstring shown = std::wstring(element) + L" " + c.second + L" " + c.line;
            ASSERT_TRUE(LoadItems(std::wstring(L"<point id=\"1\" x=\"1\" y=\"2\"/><point id=\"2\" ") + c.second +
                                  L"/><" + element + L" id=\"3\" pt1=\"1\" pt2=\"2\" " + c.line + L"/>"));
            loaded->ResolveAndUpdate();
            const auto lines = ItemsOf(*loaded).Of<vnLine>();
            ASSERT_EQ(lines.size(), 1u) << shown;
            const s_line read = lines[0]->GetNumericLine();
            EXPECT_NEAR(read.n.x.x, c.a, 1e-9) << shown;
            EXPECT_NEAR(read.n.y.x, c.b, 1e-9) << shown;
            // The first end is (1, 2) in each row; putting it into the line checks c without a
            // column for it.
            EXPECT_NEAR(read.n.x.x * 1 + read.n.y.x * 2 + read.c.x, 0, 1e-9) << shown;
            loaded->ClearContents();
        }
    }
}

// Writes a document to bytes, empties it and reads the bytes back into the same document, as an
// undo step does.
TEST_F(GeometryElementsTest, UndoSnapshotsGoThroughTheDocumentFormat)
{
    vnDoc own;
    own.SetCommandProcessor(own.OnCreateCommandProcessor());
    auto a = own.AddPoint(s_point(SCReal(1), SCReal(2)), SCReal(0));
    ASSERT_FALSE(a.expired());
    std::string bytes;
    ASSERT_TRUE(own.WriteBytes(bytes, true));
    const std::wstring before = XmlOf(own);
    // Emptied first, so that the equal text afterwards can only come from the bytes.
    own.ClearContents();
    ASSERT_TRUE(own.ReadBytes(bytes));
    EXPECT_EQ(XmlOf(own), before);
    EXPECT_EQ(ItemsOf(own).Of<vnPoint>().size(), 1u);
}

TEST_F(GeometryElementsTest, OpeningAFileReadsTheFormatAndCanLeaveTheTextBeside)
{
    vnDoc own;
    own.SetCommandProcessor(own.OnCreateCommandProcessor());
    ASSERT_FALSE(own.AddPoint(s_point(SCReal(2), SCReal(-1)), SCReal(0)).expired());
    const wxString path = wxString(folder / "open.cvn");
    {
        // The inner block closes the stream, so the file is complete before it is opened for
        // reading.
        wxFileOutputStream out(path);
        ASSERT_TRUE(vnDocIO().Save(own, out, true));
    }
    vnDoc opened;
    opened.SetCommandProcessor(opened.OnCreateCommandProcessor());
    vnDocIO::EnableConvertOnLoad(true);
    const bool ok = opened.OnOpenDocument(path);
    // The switch is static and outlives this document. It is turned off before the result is
    // asserted, because a failed ASSERT leaves the test at once and would keep it on for later
    // tests.
    vnDocIO::EnableConvertOnLoad(false);
    ASSERT_TRUE(ok);
    const auto points = ItemsOf(opened).Of<vnPoint>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(PositionOf(points[0]).x.x, 2);
    // The text lands next to the file under its full name, here open.cvn.xml.
    EXPECT_TRUE(wxFileName::FileExists(path + ".xml"));
}

// The program writes UTF-16; the same text in UTF-8, as other programs and
// people save it, opens through the same path into the same figure, with a
// name beyond ASCII.
TEST_F(GeometryElementsTest, AFigureInUtf8TextOpensAsItsUtf16Text)
{
    auto a = Named(0, 0, L"\u03b1");
    auto b = Named(4, 3, L"B");
    Segment(a, b);
    const std::wstring text = XmlOf(*doc);
    const std::wstring declared = L"encoding=\"UTF-16\"";
    // The start of the XML declaration searched for is 20 characters long, so the encoding must
    // follow it directly. The replacement below then changes the declaration and nothing in the
    // figure.
    ASSERT_EQ(text.find(declared), text.find(L"<?xml version=\"1.0\" ") + 20);
    std::wstring utf8Text = text;
    utf8Text.replace(text.find(declared), declared.size(), L"encoding=\"UTF-8\"");

    // The same file name in two folders: a figure's title is its file's name.
    const auto open = [this](const char* name, const std::string& bytes) {
        // Each text gets its own folder under the test's folder.
        std::filesystem::create_directories(folder / name);
        const wxString path = wxString(folder / (std::string(name) + "/figure.xml"));
        {
            wxFileOutputStream out(path);
            EXPECT_TRUE(out.WriteAll(bytes.data(), bytes.size()));
        }
        auto opened = std::make_unique<vnDoc>();
        opened->SetCommandProcessor(opened->OnCreateCommandProcessor());
        // EXPECT rather than ASSERT, because Google Test's ASSERT macros can only be used in
        // functions that return void.
        EXPECT_TRUE(opened->OnOpenDocument(path))
            << name << ": " << (messages.empty() ? wxString() : messages.back());
        return opened;
    };
    std::string utf16;
    // U+FEFF goes out first as the bytes FF FE, the mark of little-endian UTF-16.
    AppendUtf16LE(L"\uFEFF" + text, utf16);
    const auto fromUtf16 = open("utf16", utf16);
    const auto fromUtf8 = open("utf8", WideToUtf8(utf8Text));
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(ItemsOf(*fromUtf8).Of<vnPoint>().size(), 2u);
    EXPECT_EQ(XmlOf(*fromUtf8), XmlOf(*fromUtf16));
    // The comparison above would also hold if both readings lost the letter in the same way, so it
    // is looked for by itself. In UTF-8 it takes two bytes.
    EXPECT_NE(XmlOf(*fromUtf8).find(L"\u03b1"), std::wstring::npos);
}

// Copying a selection must take along the points its items are built on, although they are not
// selected themselves.
TEST_F(GeometryElementsTest, ASelectionCopyTakesThePolygonsCornersAndTheCirclesPoints)
{
    auto a = Point(0, 0);
    auto b = Point(4, 0);
    auto c = Point(0, 3);
    auto elsewhere = Point(9, 9);
    const vnItemRef polygon = doc->AddPolygon({a->GetSCGObject(), b->GetSCGObject(), c->GetSCGObject()}, {});
    ASSERT_FALSE(polygon.expired());
    auto d = Point(5, 5);
    auto e = Point(6, 5);
    auto circle = Circle(d, e);
    // Only the polygon and the circle are selected, so a mark on one of their points can only have
    // come through them.
    doc->SelectItems({polygon, circle}, true, true);
    vnDocXmlOutputVisitor marks(doc, nullptr, false, true);
    doc->Accept(marks, false);
    for (const auto& point : {a, b, c, d, e})
        EXPECT_TRUE(marks.GetMark(point));
    // The point that no selected item uses shows that the visitor does not simply mark everything.
    EXPECT_FALSE(marks.GetMark(elsewhere));
}

// An equation with a style of its own does not depend on the default one, so marking after a
// change of the default must pass it by.
TEST_F(GeometryElementsTest, EquationsFollowingTheDefaultStyleAreComputedAgain)
{
    auto a = Point(0, 0);
    auto b = Point(4, 1);
    auto line = Segment(a, b);
    auto circle = Circle(a, b);
    const vnItemRef own = doc->AddEquationMeasure(line, 0);
    const vnItemRef following = doc->AddEquationMeasure(circle, 0);
    ASSERT_FALSE(own.expired());
    ASSERT_FALSE(following.expired());
    auto ownMeasure = std::dynamic_pointer_cast<vnEquationMeasure>(own.lock());
    auto followingMeasure = std::dynamic_pointer_cast<vnEquationMeasure>(following.lock());
    ownMeasure->GetDisplayProperties()->SetLineEquationStyle(1);
    // Both flags are cleared first, so that a dirty measure afterwards was marked by the visitor.
    ownMeasure->SetDirty(false);
    followingMeasure->SetDirty(false);
    vnDocIO::MarkLineDirtyVisitor mark;
    doc->Accept(mark, false);
    EXPECT_FALSE(ownMeasure->IsDirty());
    EXPECT_TRUE(followingMeasure->IsDirty());
}

TEST_F(GeometryElementsTest, AnArcMissingAnEndGetsANewPointOnItsCurve)
{
    // The circle's radius attribute is the id of a point on it, here point 2, not a length. Arc 5
    // names no element as its first end, and arc 6 names a point as its curve.
    ASSERT_TRUE(LoadItems(L"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"2\" y=\"0\"/>"
                          L"<point id=\"3\" x=\"0\" y=\"2\"/><circle id=\"4\" center=\"1\" radius=\"2\"/>"
                          L"<arc id=\"5\" curve=\"4\" pt1=\"0\" pt2=\"3\"/>"
                          L"<arc id=\"6\" curve=\"1\" pt1=\"2\" pt2=\"3\"/>"));
    const auto arc = std::dynamic_pointer_cast<vnArc>(parser->GetItemById(L"5").lock());
    ASSERT_TRUE(arc);
    EXPECT_TRUE(parser->GetItemById(L"6").expired()); // a point is no curve
    const vnItemPtr made = arc->GetFirstPoint().lock();
    ASSERT_TRUE(made);
    // The new end must not be one of the points read, not even point 2, which lies on the circle.
    for (const wchar_t* given : {L"1", L"2", L"3"})
        EXPECT_NE(made, parser->GetItemById(given).lock());
    EXPECT_EQ(arc->GetSecondPoint().lock(), parser->GetItemById(L"3").lock());
    const CollectItems items = ItemsOf(*loaded);
    EXPECT_EQ(items.Of<vnPoint>().size(), 4u);
    // Both ends lie on the circle.
    const auto incidences = items.Of<vnIncidence>();
    // One incidence ties the new point to the circle, the other ties point 3, whose place (0, 2)
    // is on it.
    ASSERT_EQ(incidences.size(), 2u);
    const SCGObject circle = parser->GetItemById(L"4").lock()->GetSCGObject();
    for (const auto& incidence : incidences)
        EXPECT_EQ(incidence->GetCurve(), circle);
    EXPECT_TRUE(std::any_of(incidences.begin(), incidences.end(), [&](const auto& incidence) {
        return incidence->GetPointObject() == made->GetSCGObject();
    }));

    // Written and read again, the arc keeps its curve and ends.
    const std::wstring text = XmlOf(*loaded);
    vnDoc* again = NewDocument();
    vnDocXmlParser reader(again);
    ASSERT_TRUE(reader.ParseString(text));
    EXPECT_EQ(ItemsOf(*again).Of<vnArc>().size(), 1u);
    // Still 4 points: the end made during the first reading is now written like the others, so no
    // fifth one is made.
    EXPECT_EQ(ItemsOf(*again).Of<vnPoint>().size(), 4u);
    EXPECT_EQ(XmlOf(*again), text);
    delete again;
}

TEST_F(GeometryElementsTest, AConicInADegeneratePlaceIsWrittenAsTheKindItWasMade)
{
    // The point on the curve halfway between the foci: the hyperbola
    // degenerates into a pair of lines.
    auto f1 = Point(-1, 0);
    // The point (0, 3) is equally far from both foci, √10, so the difference of distances that
    // defines the hyperbola is 0.
    auto f2 = Point(1, 0);
    auto on = Point(0, 3);
    const vnItemRef made = doc->AddCentralConic(f1, f2, on, 1);
    ASSERT_FALSE(made.expired());
    // Tells the kind of the conic's present place, which here differs from the kind 1 it was made
    // as. The file must hold the latter, or the conic would come back as something else once its
    // points move.
    const int numericKind = std::dynamic_pointer_cast<vnConic>(made.lock())->GetConicType();
    EXPECT_NE(numericKind, 1);

    const std::wstring text = XmlOf(*doc);
    EXPECT_NE(text.find(L"type=\"1\""), std::wstring::npos);
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(parser->GetDroppedElementCount(), 0u);
    const auto conics = ItemsOf(*loaded).Of<vnConic>();
    ASSERT_EQ(conics.size(), 1u);
    EXPECT_EQ(conics[0]->GetFirstDefiningObject() != nullptr, true);
    EXPECT_NE(XmlOf(*loaded).find(L"type=\"1\""), std::wstring::npos);
}

// Points that give no conic leave the conic where it last stood, and one
// placed through points on it is the member of a family the solver chose:
// its defining points do not tell that place, which the file keeps exactly.
TEST_F(GeometryElementsTest, AConicIsReadBackAtThePlaceItWasWrittenAt)
{
    s_ellipse byPoints(s_point(SCReal(1.0 / 3), SCReal(-0.25)), s_point(SCReal(2.5), SCReal(0.75)),
                       s_point(SCReal(-1.0 / 7), SCReal(1.0 / 9)), s_ellipse::kHyperbola);
    // Scaling leaves the curve the same but changes its coefficients, so the exact comparison
    // below needs the written ones.
    byPoints.ScaleCoefficients(SCReal(1.0 / 7));
    // The last four numbers are half the factors of xy, x and y, and the constant. The pair of
    // lines below shows it: xy + 2x - y - 2 is given as 0.5, 1, -0.5 and -2, after two zeros for
    // the squares.
    s_ellipse flipped(SCReal(2), SCReal(1), SCReal(0.3), SCReal(-1.0 / 3), SCReal(0.5), SCReal(-4));
    flipped.FlipAxes();
    // (x - 1)(y + 2) = 0: a pair of lines.
    const s_ellipse lines(SCReal(0), SCReal(0), SCReal(0.5), SCReal(1), SCReal(-0.5), SCReal(-2));
    for (const s_ellipse& place : {byPoints, flipped, lines}) {
        SCOPED_TRACE("conic kind " + std::to_string(place.kind));
        vnDoc* source = NewDocument();
        // The same three points are used for each place. None of the places follows from them, so
        // one worked out again from the points would not match.
        const vnItemRef made = source->AddCentralConic(source->AddPoint(s_point(-3, 0), SCReal(0)),
                                                       source->AddPoint(s_point(3, 0), SCReal(0)),
                                                       source->AddPoint(s_point(2, 1), SCReal(0)), 1);
        ASSERT_FALSE(made.expired());
        auto* conic = dynamic_cast<gellipse*>(made.lock()->GetSCGObject().Get());
        ASSERT_NE(conic, nullptr);
        conic->set_conic(place);
        const std::wstring text = XmlOf(*source);
        delete source;

        // Each place is read into a new document, so that exactly one conic is found.
        delete loaded;
        loaded = NewDocument();
        ASSERT_TRUE(Load(text));
        const auto conics = ItemsOf(*loaded).Of<vnConic>();
        ASSERT_EQ(conics.size(), 1u);
        s_ellipse read;
        ASSERT_TRUE(GetEngineConicEllipse(*conics[0]->GetSCGObject(), read));
        EXPECT_EQ(read.kind, place.kind);
        EXPECT_EQ(read.definedByPoints, place.definedByPoints);
        EXPECT_EQ(read.axisFlip, place.axisFlip);
        // All six coefficients are compared exactly; agreeing up to a common factor is not enough.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(read.GetCoefficient(k).x, place.GetCoefficient(k).x) << "coefficient " << k;
        // The points and lines kept with the place are compared too, whether or not this place was
        // defined by them.
        for (const auto& [r, p] : {std::pair(read.point1, place.point1), std::pair(read.point2, place.point2),
                                   std::pair(read.point3, place.point3)}) {
            EXPECT_EQ(r.x.x, p.x.x);
            EXPECT_EQ(r.y.x, p.y.x);
        }
        for (const auto& [r, p] : {std::pair(read.line1, place.line1), std::pair(read.line2, place.line2)}) {
            EXPECT_EQ(r.n.x.x, p.n.x.x);
            EXPECT_EQ(r.n.y.x, p.n.y.x);
            EXPECT_EQ(r.c.x, p.c.x);
        }
    }
}

// A file that keeps no place: the hyperbola's point on its axis beyond a
// focus, where the perpendicular bisector of it and that focus stands at
// right angles to the segment from it to the other focus, gives no
// hyperbola. Solving the figure read leaves the conic without a place
// rather than build an ellipse on the same three points.
TEST_F(GeometryElementsTest, AHyperbolaWithoutAPlaceIsNotSolvedAsAnEllipse)
{
    // The distances from (6, 0) to the foci are 6 and 2. Their difference, 4, equals the distance
    // between the foci, so the hyperbola has no width left: 2² - 2² = 0. As an ellipse the sum 8
    // would give half axes 4 and √12, a proper curve, which is how a wrong solve would show.
    ASSERT_TRUE(LoadItems(L"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"4\" y=\"0\"/>"
                          L"<point id=\"3\" x=\"6\" y=\"0\"/>"
                          L"<conic id=\"4\" type=\"1\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\"/>"
                          L"<line_segment id=\"5\" pt1=\"3\" pt2=\"1\"/>"
                          L"<line_infinite id=\"6\" a=\"1\" b=\"0\" c=\"-5\"/>"
                          L"<perpendicular_bisector_constraint id=\"7\" pt1=\"2\" pt2=\"3\" bisector=\"6\"/>"
                          L"<perpendicular id=\"8\" line1=\"6\" line2=\"5\" orientation=\"0\"/>"));
    loaded->ResolveAndUpdate();
    const auto conics = ItemsOf(*loaded).Of<vnConic>();
    ASSERT_EQ(conics.size(), 1u);
    const gobject& conic = *conics[0]->GetSCGObject();
    EXPECT_FALSE(conic.has_value()) << "placed as conic kind " << conic.conic_kind();
}

// A point or line the solve left without a place keeps the numbers it was
// last given; the file says it has no place, and it is read back without
// one, beside what is read back placed. A file that does not say so, or says
// anything else, places it.
TEST_F(GeometryElementsTest, APointOrLineWithoutAPlaceIsReadBackWithoutOne)
{
    auto placed = Named(1, 2, L"A");
    auto lost = Named(5, -1, L"B");
    const vnItemRef line = doc->AddLineInfinite(s_line(SCReal(1), SCReal(0), SCReal(-5)), vnItemRefList());
    // Clears the state flags by hand, as for an object the solve gave up on; the coordinates stay
    // as they are.
    for (const SCGObject& object : {lost->GetSCGObject(), line.lock()->GetSCGObject()}) {
        object->set_state(gobject::kValid, false);
        object->set_display(gobject::kHasValue, false);
    }
    const std::wstring text = XmlOf(*doc);
    ASSERT_TRUE(Load(text));
    const CollectItems items = ItemsOf(*loaded);
    for (const auto& point : items.Of<vnPoint>()) {
        const bool unplaced = NameOf(point) == L"B";
        SCOPED_TRACE(NameOf(point));
        EXPECT_EQ(point->GetSCGObject()->has_value(), !unplaced) << text;
        EXPECT_EQ(point->GetSCGObject()->is_valid(), !unplaced);
        // The point without a place is compared as well: its file element still carries (5, -1).
        EXPECT_EQ(PositionOf(point), PositionOf(unplaced ? lost : placed)) << "its last numbers are kept";
    }
    ASSERT_EQ(items.Of<vnLineInfinite>().size(), 1u);
    EXPECT_FALSE(items.Of<vnLineInfinite>()[0]->GetSCGObject()->has_value()) << text;
    // What was read writes itself back without a place.
    const auto unplacedCount = [](const std::wstring& xml) {
        int count = 0;
        for (std::size_t at = xml.find(L"unplaced=\"1\""); at != std::wstring::npos;
             at = xml.find(L"unplaced=\"1\"", at + 1))
            ++count;
        return count;
    };
    // Two marks, one for point B and one for the line; point A carries none.
    EXPECT_EQ(unplacedCount(text), 2) << text;
    EXPECT_EQ(unplacedCount(XmlOf(*loaded)), 2);

    // Only the value 1 takes the place away. Without the attribute, or with "0" or "yes", the
    // point is read as placed.
    for (const wchar_t* attribute : {L"", L" unplaced=\"0\"", L" unplaced=\"yes\""}) {
        SCOPED_TRACE(std::wstring(L"<point") + attribute);
        delete loaded;
        loaded = NewDocument();
        ASSERT_TRUE(LoadItems(std::wstring(L"<point id=\"1\" x=\"5\" y=\"-1\"") + attribute + L"/>"));
        const auto points = ItemsOf(*loaded).Of<vnPoint>();
        ASSERT_EQ(points.size(), 1u);
        EXPECT_TRUE(points[0]->GetSCGObject()->has_value());
    }
}

// The rule holds for every geometry element, whatever made its object: a
// segment, a vector, a circle, a conic or an arc the solve left without a
// place is written so and read back so, beside the same kinds read placed.
TEST_F(GeometryElementsTest, EveryGeometryElementWithoutAPlaceIsReadBackWithoutOne)
{
    auto a = Point(0, 0);
    auto b = Point(4, 0);
    auto c = Point(1, 3);
    auto d = Point(-2, 1);
    const vnItemRef segment = doc->AddLineSegment(a, b);
    const vnItemRef vector = doc->AddVector(c, d);
    const vnItemRef circle = doc->AddCircle(a, c);
    const vnItemRef conic = doc->AddEllipse(a, b, d);
    // AddArc takes these two references for the arc's ends; the test itself does not look at them.
    vnItemRef start;
    vnItemRef end;
    const vnItemRef arc = doc->AddArc(circle, SCReal(0), SCReal(1), false, start, end);
    // Pairs each item with the name of its XML element, so that the mark can be looked for in the
    // right one.
    const struct
    {
        const wchar_t* element;
        vnItemRef item;
    } kinds[] = {{L"line_segment", segment},
                 {L"vector", vector},
                 {L"circle", circle},
                 {L"conic", conic},
                 {L"arc", arc}};
    // Each element alone without a place, the rest placed.
    for (const auto& lost : kinds) {
        SCOPED_TRACE(lost.element);
        ASSERT_FALSE(lost.item.expired());
        const SCGObject object = lost.item.lock()->GetSCGObject();
        ASSERT_TRUE(object);
        object->set_state(gobject::kValid, false);
        object->set_display(gobject::kHasValue, false);
        const std::wstring text = XmlOf(*doc);
        // Put back as soon as the text is taken, so that in the next turn only the next kind is
        // without a place.
        object->set_state(gobject::kValid, true);
        object->set_display(gobject::kHasValue, true);

        // The figure holds one element of each kind, so the first match is the right one. The
        // space after the name rules out longer element names that begin the same way.
        const std::size_t at = text.find(std::wstring(L"<") + lost.element + L" ");
        ASSERT_NE(at, std::wstring::npos) << text;
        const std::wstring element = text.substr(at, text.find(L'>', at) - at);
        EXPECT_NE(element.find(L"unplaced=\"1\""), std::wstring::npos) << element;
        // The first and the last occurrence are the same one, so the mark stands exactly once in
        // the text.
        EXPECT_EQ(text.find(L"unplaced=\"1\""), text.rfind(L"unplaced=\"1\""))
            << "only the one without a place";

        delete loaded;
        loaded = NewDocument();
        ASSERT_TRUE(Load(text));
        std::size_t unplaced = 0;
        // Goes over all items, not just the kind in question, so a mark that spread to a neighbour
        // while reading would raise the count. Items without an engine object are passed over.
        for (const vnItemPtr& item : loaded->GetItemSet()->DrawOrder())
            if (const SCGObject read = item->GetSCGObject(); read && !read->has_value())
                ++unplaced;
        EXPECT_EQ(unplaced, 1u) << text;
    }
}
