/*
 * Checks that distance and radius constraints keep their values when a document is written as XML
 * and read back, and that constraint elements with too few parents or values are dropped. The
 * first test writes a document built from items, loads the text and writes it again. The second
 * puts item elements together by hand, but has the real writer produce their value children, so
 * that these match its format.
 */
#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDistance.h"
#include "doc/vnDocItemSet.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"

#include "wxext/wxUnicodeOutputStream.h"
#include "wxext/wxXmlOutputStream.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

namespace {

class ValuedConstraintElementsTest : public DocXmlElementsFixture
{
protected:
    // Ids 1 to 3 are taken here. Elements appended to the figure name them as parents and need
    // other ids, such as 9 to 11.
    static std::wstring Figure()
    {
        return L"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"4\" y=\"0\"/>"
               L"<circle id=\"3\" center=\"1\" radius=\"2\"/>";
    }

    // A "symscalar" child holding the number, as the writer writes it.
    std::wstring Scalar(const wchar_t* name, double value)
    {
        // The inner block destroys the visitor and the two streams before memory is read, so
        // nothing they may write at their end is missed.
        wxMemoryOutputStream memory;
        {
            wxUnicodeOutputStream text(memory);
            wxXmlOutputStream xml(text, nullptr, nullptr);
            vnDocXmlOutputVisitor visitor(doc, &xml, false, false);
            // The item element gives the scalar a parent to stand in, and its end tag marks where
            // the text is cut below.
            xml.StartElement("item");
            visitor.WriteSymScalar(name, SymExpression(SymScalar(SCReal(value))), true);
            xml.EndElement();
        }
        std::string bytes(memory.GetSize(), '\0');
        memory.CopyTo(bytes.data(), bytes.size());
        std::wstring text;
        // The stream holds 16-bit units, low byte first: the bytes 0x3C 0x00 give the character
        // 0x003C. A single byte left over at the end is ignored.
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8));
        // Keeps the text from the first symscalar tag up to the end tag of the item, so that
        // whatever the stream wrote before it is dropped.
        const std::size_t begin = text.find(L"<symscalar");
        return text.substr(begin, text.find(L"</item>") - begin);
    }

    template <class T> std::vector<std::shared_ptr<T>> Loaded() const { return ItemsOf(*loaded).Of<T>(); }
};

} // namespace

TEST_F(ValuedConstraintElementsTest, DistanceAndRadiusConstraintsRoundTripWithTheirValues)
{
    auto a = Point(0, 0);
    auto b = Point(3, 4);
    auto circle = Circle(a, b);
    bool ok = false;
    // The points are 3 and 4 apart, so the distance 5 already holds and the engine has nothing to
    // move.
    auto distance = std::make_shared<vnDistanceConstraint>(
        Engine().AddDistance(a->GetSCGObject(), b->GetSCGObject(), SymScalar(SCReal(5)), &ok), a, b,
        vnValueRef(SymExpression(SymScalar(SCReal(5))), 0));
    Items().Add(distance);
    // Set here so that the loaded constraint can be checked for the same mode.
    distance->SetAttachMode(0, false);
    auto radius = std::make_shared<vnCircleRadiusConstraint>(
        Engine().AddRadius(circle->GetSCGObject(), SymScalar(SCReal(5)), &ok), circle,
        vnValueRef(SymExpression(SymScalar(SCReal(5))), 0));
    Items().Add(radius);

    const std::wstring text = XmlOf(*doc);
    EXPECT_NE(text.find(L"<distance_constraint"), std::wstring::npos);
    ASSERT_TRUE(Load(text));
    const auto distances = Loaded<vnDistanceConstraint>();
    ASSERT_EQ(distances.size(), 1u);
    EXPECT_TRUE(distances[0]->GetValue().HasExpression());
    EXPECT_EQ(distances[0]->GetAttachMode(), 0);
    EXPECT_EQ(Loaded<vnCircleRadiusConstraint>().size(), 1u);
    // What was read writes itself back unchanged.
    const std::wstring again = XmlOf(*loaded);
    // The second and third writings are compared, not the first: from the first load on, another
    // round through the parser must not change the text.
    vnDoc* third = NewDocument();
    ASSERT_TRUE(vnDocXmlParser(third).ParseString(again));
    EXPECT_EQ(XmlOf(*third), again);
    delete third;
}

TEST_F(ValuedConstraintElementsTest, CoordinatesFromTwoScalarsAndWrongParentCounts)
{
    // The load as a whole succeeds although two of the three constraints are unusable; such
    // elements are skipped one by one.
    ASSERT_TRUE(LoadItems(Figure() + L"<coordinate_constraint id=\"9\"><parent id=\"2\"/>" +
                          Scalar(L"value_x", 4) + Scalar(L"value_y", 0) + L"</coordinate_constraint>" +
                          L"<coordinate_constraint id=\"10\"><parent id=\"1\"/>" + Scalar(L"value_x", 1) +
                          L"</coordinate_constraint>" + L"<distance_constraint id=\"11\"><parent id=\"1\"/>" +
                          Scalar(L"value", 4) + L"</distance_constraint>"));
    const auto coordinates = Loaded<vnCoordinateConstraint>();
    ASSERT_EQ(coordinates.size(), 1u);
    // The separate x and y values are joined into one vector value.
    EXPECT_TRUE(coordinates[0]->GetCurrentResult().GetValue().GetExpression(0).IsVector());
    EXPECT_EQ(parser->GetItemById(L"9").lock(), coordinates[0]);
    EXPECT_TRUE(parser->GetItemById(L"10").expired()); // one coordinate: no value, nothing added
    EXPECT_TRUE(Loaded<vnDistanceConstraint>().empty()); // one parent of two: dropped
}
