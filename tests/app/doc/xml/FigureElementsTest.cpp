#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/items/vnFunction.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnNgon.h"
#include "doc/items/vnPolygon.h"
#include "doc/items/vnTransform.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gcurvilinear_polygon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The body of the first "symscalar" of that name in the text.
std::wstring SymScalarBody(const std::wstring& text, const std::wstring& name)
{
    const std::size_t at = text.find(L"<symscalar name=\"" + name + L"\"");
    if (at == std::wstring::npos)
        return {};
    const std::size_t begin = text.find(L"<![CDATA[", at);
    const std::size_t end = text.find(L"]]>", begin);
    return text.substr(begin, end - begin);
}

std::wstring Value(const wchar_t* name, const wchar_t* mathml)
{
    return std::wstring(L"<symscalar name=\"") + name + L"\"><![CDATA[<math>" + mathml +
           L"</math>]]></symscalar>";
}

// Five points: 1 a centre, 2 and 3 sources, 4 and 5 images.
const std::wstring kFivePoints = L"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"1\" y=\"0\"/>"
                                 L"<point id=\"3\" x=\"2\" y=\"0\"/><point id=\"4\" x=\"0\" y=\"1\"/>"
                                 L"<point id=\"5\" x=\"0\" y=\"2\"/>";

std::wstring Child(int id, const wchar_t* type, const wchar_t* flag)
{
    return L"<transformed_child id=\"" + std::to_wstring(id) + L"\" type=\"" + type +
           L"\" explicit_transform=\"" + flag + L"\"/>";
}

class FigureElementsTest : public DocXmlElementsFixture
{
protected:
    std::size_t ObjectCount(vnDoc& document)
    {
        std::size_t count = 0;
        gob_list_iterator walk(document.GetGeometryEngine()->objects());
        for (const gobject* entry = walk.first_live(); entry != nullptr; entry = walk.next_live())
            ++count;
        return count;
    }
};

} // namespace

TEST_F(FigureElementsTest, AGraphRoundTripsWithItsRangeAndNoGenericParts)
{
    const SymScalar x(std::wstring(L"x"), SCReal(1));
    ASSERT_FALSE(doc->AddFunction(SymExpression(x), SymExpression(x * x), SymExpression(x),
                                  vnFunction::kCartesian, SymExpression(SymScalar(0)),
                                  SymExpression(SymScalar(1)))
                     .expired());
    const std::wstring text = XmlOf(*doc);
    EXPECT_NE(text.find(L"type=\"0\""), std::wstring::npos);
    EXPECT_EQ(text.find(L"function_generic"), std::wstring::npos);
    EXPECT_EQ(SymScalarBody(text, L"x"), SymScalarBody(text, L"t"));

    ASSERT_TRUE(Load(text));
    const auto functions = ItemsOf(*loaded).Of<vnCartesianFunction>();
    ASSERT_EQ(functions.size(), 1u);
    EXPECT_EQ(functions[0]->GetStart().x, 0);
    EXPECT_EQ(functions[0]->GetEnd().x, 1);
    // What was read writes itself back unchanged.
    const std::wstring again = XmlOf(*loaded);
    vnDoc* third = NewDocument();
    ASSERT_TRUE(vnDocXmlParser(third).ParseString(again));
    EXPECT_EQ(XmlOf(*third), again);
    delete third;
}

TEST_F(FigureElementsTest, APolarFunctionWritesItsAngleAsXAndT)
{
    const SymScalar theta(std::wstring(L"a"), SCReal(1));
    ASSERT_FALSE(doc->AddFunction(SymExpression(theta), SymExpression(theta * SymScalar(2)),
                                  SymExpression(theta), vnFunction::kPolar, SymExpression(SymScalar(0)),
                                  SymExpression(SymScalar(3)))
                     .expired());
    const std::wstring text = XmlOf(*doc);
    EXPECT_NE(text.find(L"type=\"1\""), std::wstring::npos);
    EXPECT_FALSE(SymScalarBody(text, L"x").empty());
    EXPECT_EQ(SymScalarBody(text, L"x"), SymScalarBody(text, L"t"));
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(ItemsOf(*loaded).Of<vnPolarFunction>().size(), 1u);
}

TEST_F(FigureElementsTest, AnEnvelopeTakesItsStepCountOrTen)
{
    struct Case
    {
        const wchar_t* attribute;
        double steps;
    };
    for (const Case& c : {Case{L"", 10}, Case{L" step_count=\"12.0000000000\"", 12}}) {
        delete loaded;
        loaded = NewDocument();
        ASSERT_TRUE(
            LoadItems(L"<point id=\"1\" x=\"0\" y=\"0\"/><envelope id=\"2\" start_val=\"0\" end_val=\"1\"" +
                      std::wstring(c.attribute) + L">" + Value(L"var", L"<ci>s</ci>") +
                      L"<envelope_item id=\"1\"/></envelope>"));
        const auto envelopes = ItemsOf(*loaded).Of<vnEnvelope>();
        ASSERT_FALSE(envelopes.empty());
        SymScalar variable;
        SCReal start;
        SCReal end;
        SCReal steps;
        envelopes.back()->GetParameters(variable, start, end, steps);
        EXPECT_EQ(steps.x, c.steps) << c.attribute;
    }
    // Without traced items there is no envelope.
    delete loaded;
    loaded = NewDocument();
    ASSERT_TRUE(LoadItems(L"<envelope id=\"2\">" + Value(L"var", L"<ci>s</ci>") + L"</envelope>"));
    EXPECT_TRUE(ItemsOf(*loaded).Of<vnEnvelope>().empty());
}

TEST_F(FigureElementsTest, ARotationBindsBothExplicitPairsAndRegistersItsId)
{
    ASSERT_TRUE(LoadItems(kFivePoints + L"<rotation id=\"9\" point=\"1\" x=\"0\" y=\"0\">" +
                          Child(2, L"source", L"1") + Child(3, L"source", L"1") +
                          Child(4, L"transformed", L"1") + Child(5, L"transformed", L"1") +
                          Value(L"value", L"<cn>1</cn>") + L"</rotation>"));
    const auto rotations = ItemsOf(*loaded).Of<vnRotation>();
    ASSERT_EQ(rotations.size(), 1u);
    EXPECT_EQ(parser->GetItemById(L"9").lock(), rotations[0]);
    EXPECT_EQ(rotations[0]->GetSourceItems().size(), 2u);
    EXPECT_EQ(rotations[0]->GetAngle().value.GetExpression(0).ToScalar().GetValue().x, 1);
}

TEST_F(FigureElementsTest, TransformationsThatBindNothingLeaveNoItemAndNoEngineObject)
{
    ASSERT_TRUE(LoadItems(kFivePoints));
    const std::size_t before = ObjectCount(*loaded);
    struct Case
    {
        const wchar_t* name;
        std::wstring element;
    };
    const Case cases[] = {
        {L"image not explicit", L"<reflection id=\"9\" line=\"1\">" + Child(2, L"source", L"1") +
                                    Child(4, L"transformed", L"0") + L"</reflection>"},
        {L"\"true\" is not explicit", L"<translation id=\"9\" vector=\"1\">" + Child(2, L"source", L"true") +
                                          Child(4, L"transformed", L"true") + L"</translation>"},
        {L"no pairs", L"<dilation id=\"9\" point=\"1\"></dilation>"},
        {L"centre unknown", L"<dilation id=\"9\" point=\"77\">" + Child(2, L"source", L"1") +
                                Child(4, L"transformed", L"1") + L"</dilation>"},
    };
    for (const Case& c : cases) {
        vnDocXmlParser reader(loaded);
        ASSERT_TRUE(reader.ParseString(L"<vn><document>" + kFivePoints + c.element + L"</document></vn>"));
        EXPECT_TRUE(reader.GetItemById(L"9").expired()) << c.name;
    }
    const CollectItems items = ItemsOf(*loaded);
    EXPECT_TRUE(items.Of<vnTransform>().empty());
    // Each load added its five points; the transformations left nothing.
    EXPECT_EQ(ObjectCount(*loaded), before + 4 * 5);
}

TEST_F(FigureElementsTest, ATranslationWithOneImageBindsOnlyTheFirstPair)
{
    ASSERT_TRUE(LoadItems(kFivePoints +
                          L"<point id=\"6\" x=\"5\" y=\"5\"/><vector id=\"7\" pt1=\"1\" pt2=\"6\"/>" +
                          L"<translation id=\"9\" vector=\"7\">" + Child(2, L"source", L"1") +
                          Child(3, L"source", L"1") + Child(4, L"transformed", L"1") + L"</translation>"));
    const auto translations = ItemsOf(*loaded).Of<vnTranslation>();
    ASSERT_EQ(translations.size(), 1u);
    EXPECT_EQ(translations[0]->GetTransformedItems().size(), 1u);
}

TEST_F(FigureElementsTest, ADilationWithoutValueGetsFactorOne)
{
    ASSERT_TRUE(LoadItems(kFivePoints + L"<dilation id=\"9\" point=\"1\">" + Child(2, L"source", L"1") +
                          Child(4, L"transformed", L"1") + L"</dilation>"));
    const auto dilations = ItemsOf(*loaded).Of<vnDilation>();
    ASSERT_EQ(dilations.size(), 1u);
    EXPECT_EQ(dilations[0]->GetFactor().value.GetExpression(0).ToScalar().GetValue().x, 1);
}

TEST_F(FigureElementsTest, ADilationAboutALineHasNoCentreInTheEngine)
{
    ASSERT_TRUE(LoadItems(kFivePoints + L"<line_segment id=\"7\" pt1=\"1\" pt2=\"2\"/>" +
                          L"<dilation id=\"9\" point=\"7\">" + Child(3, L"source", L"1") +
                          Child(5, L"transformed", L"1") + Value(L"value", L"<cn>2</cn>") + L"</dilation>"));
    // Either the engine takes the centreless dilation and binds the pair, or
    // it refuses it and nothing is left; a centre is never made up.
    const auto dilations = ItemsOf(*loaded).Of<vnDilation>();
    for (const auto& dilation : dilations)
        EXPECT_TRUE(dilation->GetSCGObject());
}

TEST_F(FigureElementsTest, PolygonSidesAndTheirPointList)
{
    const std::wstring points = L"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"4\" y=\"0\"/>"
                                L"<point id=\"3\" x=\"0\" y=\"3\"/>";
    const auto side = [](int a, int b) {
        return L"<polygon_segment pt1=\"" + std::to_wstring(a) + L"\" pt2=\"" + std::to_wstring(b) +
               L"\" segment_object=\"0\" type=\"segment\"/>";
    };
    ASSERT_TRUE(
        LoadItems(points + L"<polygon id=\"8\">" + side(1, 2) + side(2, 3) + side(3, 0) + L"</polygon>"));
    const auto polygons = ItemsOf(*loaded).Of<vnPolygon>();
    ASSERT_EQ(polygons.size(), 1u);
    const auto* engine = dynamic_cast<const gcurvilinear_polygon*>(polygons[0]->GetSCGObject().Get());
    ASSERT_NE(engine, nullptr);
    // The side to "0" is no side.
    EXPECT_EQ(engine->sides().count_all(), 2);
    EXPECT_FALSE(parser->GetItemById(L"8").expired());

    // A triangle round-trips with its three sides.
    delete loaded;
    loaded = NewDocument();
    ASSERT_TRUE(
        LoadItems(points + L"<polygon id=\"8\">" + side(1, 2) + side(2, 3) + side(3, 1) + L"</polygon>"));
    const std::wstring text = XmlOf(*loaded);
    std::size_t count = 0;
    for (std::size_t at = text.find(L"type=\"segment\""); at != std::wstring::npos;
         at = text.find(L"type=\"segment\"", at + 1))
        ++count;
    EXPECT_EQ(count, 3u);
}

TEST_F(FigureElementsTest, AnNgonWithoutSidesCreatesNothing)
{
    ASSERT_TRUE(LoadItems(L"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"1\" y=\"0\"/>"
                          L"<ngon id=\"3\" center_pt=\"1\" radius_pt=\"2\"/>"));
    EXPECT_TRUE(ItemsOf(*loaded).Of<vnNgon>().empty());
    EXPECT_TRUE(parser->GetItemById(L"3").expired());
}

TEST_F(FigureElementsTest, AnNgonAndAPolygonOnItsVerticesRoundTripLinked)
{
    auto centre = Point(0, 0);
    auto vertex = Point(2, 0);
    const vnItemRef made = doc->AddNgon(centre, vertex, vnValueRef(SymExpression(SymScalar(4)), 0), true);
    const auto ngon = std::dynamic_pointer_cast<vnNgon>(made.lock());
    ASSERT_TRUE(ngon);
    ASSERT_EQ(ngon->GetVertices().size(), 4u);

    ASSERT_FALSE(ngon->GetPolygon().expired());
    const std::wstring text = XmlOf(*doc);
    ASSERT_TRUE(Load(text));
    const auto ngons = ItemsOf(*loaded).Of<vnNgon>();
    ASSERT_EQ(ngons.size(), 1u);
    EXPECT_EQ(ngons[0]->GetVertices().size(), 4u);
    EXPECT_EQ(ngons[0]->GetSides().size(), ngon->GetSides().size());
    ASSERT_EQ(ItemsOf(*loaded).Of<vnPolygon>().size(), 1u);
    EXPECT_EQ(ngons[0]->GetPolygon().lock(), ItemsOf(*loaded).Of<vnPolygon>()[0]);

    // With a side fewer than the N-gon has vertices, the polygon is its own.
    std::wstring shorter = text;
    const std::size_t side = shorter.find(L"<polygon_segment");
    ASSERT_NE(side, std::wstring::npos);
    shorter.erase(side, shorter.find(L"/>", side) + 2 - side);
    vnDoc* other = NewDocument();
    ASSERT_TRUE(vnDocXmlParser(other).ParseString(shorter));
    const auto otherNgons = ItemsOf(*other).Of<vnNgon>();
    ASSERT_EQ(otherNgons.size(), 1u);
    EXPECT_TRUE(otherNgons[0]->GetPolygon().expired());
    delete other;
}

TEST_F(FigureElementsTest, CircleEnvelopeLociRoundTripWithTheirBranches)
{
    auto circle = Circle(Point(0, 0), Point(1, 0));
    const SymScalar t(std::wstring(L"t"), SCReal(0.5));
    ASSERT_FALSE(doc->AddLocus(circle, t, SCReal(0), SCReal(1), false).expired());
    const std::wstring text = XmlOf(*doc);
    EXPECT_NE(text.find(L"circle_envelope_position=\"negative\""), std::wstring::npos);
    EXPECT_NE(text.find(L"circle_envelope_position=\"positive\""), std::wstring::npos);
    ASSERT_TRUE(Load(text));
    const auto loci = ItemsOf(*loaded).Of<vnLocus>();
    ASSERT_EQ(loci.size(), 2u);
    EXPECT_EQ(loci[0]->GetCircleEnvelopePosition() + loci[1]->GetCircleEnvelopePosition(), 1);
    EXPECT_EQ(parser->GetDroppedElementCount(), 0u);
}
