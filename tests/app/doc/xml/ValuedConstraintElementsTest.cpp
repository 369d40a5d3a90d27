#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/items/vnAngle.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnPointProportional.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gangle.h"

#include "wxext/wxUnicodeOutputStream.h"
#include "wxext/wxXmlOutputStream.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

namespace {

class ValuedConstraintElementsTest : public DocXmlElementsFixture
{
protected:
    static std::wstring Figure()
    {
        return L"<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"4\" y=\"0\"/>"
               L"<circle id=\"3\" center=\"1\" radius=\"2\"/>";
    }

    // A "symscalar" child holding the number, as the writer writes it.
    std::wstring Scalar(const wchar_t* name, double value)
    {
        return Symbolic(name, SymExpression(SymScalar(SCReal(value))));
    }

    // The same for an expression typed as text.
    std::wstring Typed(const wchar_t* name, const wchar_t* text)
    {
        return Symbolic(name, vnValueRef(text, 0).GetExpression(0));
    }

    std::wstring Symbolic(const wchar_t* name, const SymExpression& expression)
    {
        wxMemoryOutputStream memory;
        {
            wxUnicodeOutputStream text(memory);
            wxXmlOutputStream xml(text, nullptr, nullptr);
            vnDocXmlOutputVisitor visitor(doc, &xml, false, false);
            xml.StartElement("item");
            visitor.WriteSymScalar(name, expression, true);
            xml.EndElement();
        }
        std::string bytes(memory.GetSize(), '\0');
        memory.CopyTo(bytes.data(), bytes.size());
        std::wstring text;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8));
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
    auto distance = std::make_shared<vnDistanceConstraint>(
        Engine().AddDistance(a->GetSCGObject(), b->GetSCGObject(), SymScalar(SCReal(5)), &ok), a, b,
        vnValueRef(SymExpression(SymScalar(SCReal(5))), 0));
    Items().Add(distance);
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
    vnDoc* third = NewDocument();
    ASSERT_TRUE(vnDocXmlParser(third).ParseString(again));
    EXPECT_EQ(XmlOf(*third), again);
    delete third;
}

TEST_F(ValuedConstraintElementsTest, CoordinatesFromTwoScalarsAndWrongParentCounts)
{
    ASSERT_TRUE(LoadItems(Figure() + L"<coordinate_constraint id=\"9\"><parent id=\"2\"/>" +
                          Scalar(L"value_x", 4) + Scalar(L"value_y", 0) + L"</coordinate_constraint>" +
                          L"<coordinate_constraint id=\"10\"><parent id=\"1\"/>" + Scalar(L"value_x", 1) +
                          L"</coordinate_constraint>" + L"<distance_constraint id=\"11\"><parent id=\"1\"/>" +
                          Scalar(L"value", 4) + L"</distance_constraint>"));
    const auto coordinates = Loaded<vnCoordinateConstraint>();
    ASSERT_EQ(coordinates.size(), 1u);
    EXPECT_TRUE(coordinates[0]->GetCurrentResult().GetValue().GetExpression(0).IsVector());
    EXPECT_EQ(parser->GetItemById(L"9").lock(), coordinates[0]);
    EXPECT_TRUE(parser->GetItemById(L"10").expired());   // one coordinate: no value, nothing added
    EXPECT_TRUE(Loaded<vnDistanceConstraint>().empty()); // one parent of two: dropped
}

TEST_F(ValuedConstraintElementsTest, AFigureOfEveryValuedConstraintRoundTrips)
{
    auto a = Point(0, 0);
    auto b = Point(4, 0);
    auto c = Point(0, 3);
    const vnItemRef ab = doc->AddLineSegment(a, b);
    const vnItemRef ac = doc->AddLineSegment(a, c);
    const vnItemRef vector = doc->AddVector(c, b);
    const vnItemRef circle = doc->AddCircle(a, b);
    auto d = Point(10, 10);
    auto e = Point(13, 14);
    const vnItemRef other = doc->AddCircle(d, e);
    auto p = Point(15, 10);
    const auto pair = [](double x, double y) {
        return vnValueRef(SymExpression::MakeVector(SymExpression(SymScalar(SCReal(x))),
                                                    SymExpression(SymScalar(SCReal(y)))),
                          0);
    };
    ASSERT_FALSE(doc->AddDistanceConstraint(a, c, vnValueRef(L"3", 0)).expired());
    ASSERT_FALSE(doc->AddCircleRadiusConstraint(circle, vnValueRef(L"4", 0)).expired());
    ASSERT_FALSE(doc->AddCoordinateConstraint(a, pair(0, 0)).expired());
    ASSERT_FALSE(doc->AddAngleConstraint(1, ab, ac, vnValueRef(L"pi/2", 0)).expired());
    ASSERT_FALSE(doc->AddDirectionConstraint(ab, 0, vnValueRef(L"0", 0)).expired());
    ASSERT_FALSE(doc->AddEquationConstraint(other, 1, vnValueRef(L"(x-10)^2+(y-10)^2-25", 0)).expired());
    ASSERT_FALSE(doc->AddPointProportionality(other, p, vnValueRef(L"1/2", 0)).expired());
    ASSERT_FALSE(doc->AddCoefficientConstraint(vector, pair(4, -3)).expired());

    const std::wstring text = XmlOf(*doc);
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(parser->GetDroppedElementCount(), 0u);
    EXPECT_EQ(Loaded<vnDistanceConstraint>().size(), 1u);
    EXPECT_EQ(Loaded<vnCircleRadiusConstraint>().size(), 1u);
    EXPECT_EQ(Loaded<vnCoordinateConstraint>().size(), 1u);
    EXPECT_EQ(Loaded<vnAngleConstraint>().size(), 1u);
    EXPECT_EQ(Loaded<vnDirectionConstraint>().size(), 1u);
    EXPECT_EQ(Loaded<vnEquationConstraint>().size(), 1u);
    EXPECT_EQ(Loaded<vnVectorCoefficientConstraint>().size(), 1u);
    const auto proportions = Loaded<vnPointProportional>();
    ASSERT_EQ(proportions.size(), 1u);
    EXPECT_TRUE(proportions[0]->GetValue().HasExpression());
    // What was read writes itself back unchanged.
    const std::wstring again = XmlOf(*loaded);
    vnDoc* third = NewDocument();
    ASSERT_TRUE(vnDocXmlParser(third).ParseString(again));
    EXPECT_EQ(XmlOf(*third), again);
    delete third;
}

TEST_F(ValuedConstraintElementsTest, AngleAndDirectionElementsSetUpWhatTheyCarry)
{
    const std::wstring lines = L"<line_infinite id=\"4\" a=\"1\" b=\"0\" c=\"0\"/>"
                               L"<line_infinite id=\"5\" a=\"0\" b=\"1\" c=\"0\"/>";
    const std::wstring angle = Scalar(L"value", 1.5707963267948966);
    const auto angleElement = [&](const std::wstring& attributes) {
        return L"<angle_constraint id=\"9\"" + attributes + L"><parent id=\"4\"/><parent id=\"5\"/>" + angle +
               L"</angle_constraint>";
    };

    // Without flags or radius the operation's choices stay.
    ASSERT_TRUE(LoadItems(lines + angleElement(L"")));
    auto angles = Loaded<vnAngleConstraint>();
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_FALSE(angles[0]->HasArcRadius());
    EXPECT_TRUE(angles[0]->GetCurrentResult().GetValue().IsAngle());
    const int madeBits = static_cast<gangle*>(angles[0]->GetSCGObject().Get())->orientation();
    loaded->ClearContents();

    ASSERT_TRUE(LoadItems(lines + angleElement(L" radius=\"2.5\" counter_clockwise=\"0\" add_pi=\"1\"")));
    angles = Loaded<vnAngleConstraint>();
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_TRUE(angles[0]->HasArcRadius());
    EXPECT_DOUBLE_EQ(angles[0]->GetArcRadius().x, 2.5);
    const int bits = static_cast<gangle*>(angles[0]->GetSCGObject().Get())->orientation();
    EXPECT_EQ(bits, gangle::kSignsAgree);
    EXPECT_NE(bits, madeBits);
    loaded->ClearContents();

    struct Case
    {
        const wchar_t* type;
        int kind;
    };
    for (const Case& c : {Case{L" direction_type=\"slope\"", 0}, Case{L" direction_type=\"Slope\"", 1},
                          Case{L" direction_type=\"angle\"", 1}, Case{L"", 1}}) {
        ASSERT_TRUE(LoadItems(lines + L"<direction_constraint id=\"9\" angle_slide=\"0.25\"" + c.type +
                              L"><parent id=\"5\"/>" + Scalar(L"value", 0) + L"</direction_constraint>"));
        const auto directions = Loaded<vnDirectionConstraint>();
        ASSERT_EQ(directions.size(), 1u) << c.type;
        EXPECT_EQ(directions[0]->GetKind(), c.kind) << c.type;
        EXPECT_EQ(directions[0]->GetCurrentResult().GetValue().IsAngle(), c.kind == 1) << c.type;
        EXPECT_DOUBLE_EQ(directions[0]->GetAngleSlide().x, 0.25) << c.type;
        loaded->ClearContents();
    }
}

TEST_F(ValuedConstraintElementsTest, EquationProportionAndCoefficientElementsAsOlderAndOddFilesHoldThem)
{
    const std::wstring figure = Figure() + L"<line_segment id=\"4\" pt1=\"1\" pt2=\"2\"/>"
                                           L"<point id=\"5\" x=\"1\" y=\"0\"/>"
                                           L"<vector id=\"6\" pt1=\"1\" pt2=\"5\"/>";
    ASSERT_TRUE(
        LoadItems(figure + L"<equation_constraint id=\"10\" type=\"1\"><parent id=\"3\"/>" +
                  Typed(L"value_x", L"x^2+y^2-16") +
                  L"</equation_constraint>"
                  // The "parent" names nothing: the point and the curve come from "pt" and "curve".
                  L"<point_proportional_constraint id=\"11\" pt=\"5\" curve=\"3\"><parent id=\"77\"/>" +
                  Scalar(L"value", 0.25) +
                  L"</point_proportional_constraint>"
                  L"<vector_constraint id=\"12\" x=\"1\" y=\"1\"><parent id=\"6\"/>" +
                  Symbolic(L"value", SymExpression::MakeVector(SymExpression(SymScalar(SCReal(4))),
                                                               SymExpression(SymScalar(SCReal(0))))) +
                  L"</vector_constraint>"));
    EXPECT_FALSE(parser->GetItemById(L"10").expired());
    EXPECT_FALSE(parser->GetItemById(L"11").expired());
    const auto coefficients = Loaded<vnVectorCoefficientConstraint>();
    ASSERT_EQ(coefficients.size(), 1u);
    EXPECT_EQ(coefficients[0]->GetAttachMode(), 1);
}

TEST_F(ValuedConstraintElementsTest, AFunctionEquationIsWrittenAndReadWithItsFunctionKind)
{
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    auto function = std::make_shared<vnCartesianFunction>(
        loaded->GetGeometryEngine()->AddFunction(x * x + SymScalar(1), x), SCReal(0), SCReal(0));
    loaded->GetItemSet()->Add(function);
    // The function stands for what its own element would have registered.
    parser = std::make_unique<vnDocXmlParser>(loaded);
    parser->RegisterItem(L"40", function, -1);
    ASSERT_TRUE(parser->ParseString(L"<vn><document><function_equation_constraint id=\"41\" X=\"1\" Y=\"2\" "
                                    L"function_type=\"0\"><parent id=\"40\"/>" +
                                    Typed(L"value", L"X^2") +
                                    L"</function_equation_constraint></document></vn>"));
    const auto equations = Loaded<vnCartesianFunctionEquationConstraint>();
    ASSERT_EQ(equations.size(), 1u);
    EXPECT_EQ(parser->GetItemById(L"41").lock(), equations[0]);

    const std::wstring text = XmlOf(*loaded);
    EXPECT_NE(text.find(L"<function_equation_constraint"), std::wstring::npos);
    EXPECT_NE(text.find(L"function_type=\"0\""), std::wstring::npos);
    EXPECT_NE(text.find(L"name=\"value\""), std::wstring::npos);
}

TEST_F(ValuedConstraintElementsTest, ALoadOfConstraintsLeavesNoUndoStepOpen)
{
    vnDoc own;
    own.SetCommandProcessor(own.OnCreateCommandProcessor());
    const vnItemRef a = own.AddPoint(s_point(SCReal(0), SCReal(0)), SCReal(0));
    const vnItemRef b = own.AddPoint(s_point(SCReal(3), SCReal(4)), SCReal(0));
    ASSERT_FALSE(own.AddDistanceConstraint(a, b, vnValueRef(L"5", 0)).expired());
    std::string bytes;
    ASSERT_TRUE(own.WriteBytes(bytes, true));
    own.ClearContents();
    const std::size_t entries = own.GetCommandProcessor()->GetCommands().GetCount();
    ASSERT_TRUE(own.ReadBytes(bytes));
    EXPECT_EQ(ItemsOf(own).Of<vnDistanceConstraint>().size(), 1u);
    EXPECT_EQ(own.GetUndoNesting(), 0);
    EXPECT_EQ(own.GetCommandProcessor()->GetCommands().GetCount(), entries);
    // The next edit is a step of its own again.
    ASSERT_FALSE(own.AddPoint(s_point(SCReal(9), SCReal(9)), SCReal(0)).expired());
    EXPECT_EQ(own.GetCommandProcessor()->GetCommands().GetCount(), entries + 1);
}

TEST_F(ValuedConstraintElementsTest, AnEquivalentConstraintIsReturnedAndTakesTheElementsPlace)
{
    const std::wstring value = Scalar(L"value", 4);
    ASSERT_TRUE(LoadItems(Figure() +
                          L"<distance_constraint id=\"9\" x=\"1\" y=\"1\"><parent id=\"1\"/>"
                          L"<parent id=\"2\"/>" +
                          value +
                          L"</distance_constraint><distance_constraint id=\"10\" x=\"2\" y=\"-3\" "
                          L"attach_mode=\"constant_distance\"><parent id=\"2\"/><parent id=\"1\"/>" +
                          value + L"<line_properties width=\"5\"/></distance_constraint>"));
    const auto distances = Loaded<vnDistanceConstraint>();
    ASSERT_EQ(distances.size(), 1u);
    EXPECT_EQ(parser->GetItemById(L"9").lock(), distances[0]);
    EXPECT_EQ(parser->GetItemById(L"10").lock(), distances[0]);
    EXPECT_EQ(distances[0]->GetAttachMode(), 0);
    EXPECT_EQ(distances[0]->GetDisplayProperties()->GetLineWidth(distances[0]->GetDisplayKind()), 5);
}
