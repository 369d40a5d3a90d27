#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/items/vnAngle.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/items/vnMultiConstraintBase.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnTangency.h"
#include "layout/MUIString.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class AnnotationConstraintElementsTest : public DocXmlElementsFixture
{
protected:
    // Three points and the two lines x = 0 and y = 0, ids 1 to 5.
    static std::wstring Figure()
    {
        return L"<point id=\"1\" name=\"A\" x=\"0\" y=\"0\"/><point id=\"2\" name=\"B\" x=\"4\" y=\"0\"/>"
               L"<point id=\"3\" name=\"C\" x=\"0\" y=\"3\"/>"
               L"<line_infinite id=\"4\" a=\"1\" b=\"0\" c=\"0\"/><line_infinite id=\"5\" a=\"0\" b=\"1\" "
               L"c=\"0\"/>"
               L"<line_segment id=\"6\" pt1=\"1\" pt2=\"2\"/><line_segment id=\"7\" pt1=\"1\" pt2=\"3\"/>"
               L"<line_segment id=\"8\" pt1=\"2\" pt2=\"3\"/>";
    }

    static std::wstring Parents(std::initializer_list<const wchar_t*> ids)
    {
        std::wstring text;
        for (const wchar_t* id : ids)
            text += std::wstring(L"<parent id=\"") + id + L"\"/>";
        return text;
    }

    template <class T> std::vector<std::shared_ptr<T>> Loaded() const { return ItemsOf(*loaded).Of<T>(); }
};

template <class T> bool Is(const vnItemPtr& item)
{
    return std::dynamic_pointer_cast<T>(item) != nullptr;
}

} // namespace

TEST_F(AnnotationConstraintElementsTest, AnnotatedFigureReadBackWritesItselfAgain)
{
    const vnItemRef a = doc->AddPoint(s_point(SCReal(0), SCReal(0)), SCReal(0));
    const vnItemRef b = doc->AddPoint(s_point(SCReal(4), SCReal(0)), SCReal(0));
    const vnItemRef c = doc->AddPoint(s_point(SCReal(0), SCReal(3)), SCReal(0));
    auto ab = Segment(a.lock(), b.lock());
    auto ac = Segment(a.lock(), c.lock());
    auto bc = Segment(b.lock(), c.lock());
    const MUIObjectRef formula = MUIString::CreateFromText(L"d");
    ASSERT_FALSE(doc->AddDistanceAnnotation(a, b, formula).expired());
    const vnItemRef angle = doc->AddAngleAnnotation(1, ab, ac, formula);
    ASSERT_FALSE(angle.expired());
    std::dynamic_pointer_cast<vnAngleAnnotation>(angle.lock())->SetArcRadius(SCReal(2.5));
    ASSERT_FALSE(doc->AddCoordinateAnnotation(c, formula).expired());
    ASSERT_FALSE(doc->AddCongruenceAnnotation(bc).expired());
    const vnItemRef group = doc->AddCongruenceConstraint(ab, ac, true);
    ASSERT_FALSE(group.expired());
    const vnItemRef d = doc->AddPoint(s_point(SCReal(2), SCReal(0)), SCReal(0));
    ASSERT_FALSE(doc->AddIncidence(d, ab).expired());
    auto label = doc->FindLabelForPoint(a).lock();
    ASSERT_TRUE(label);
    label->GetDisplayProperties()->SetTextColour(wxColour(0, 128, 0));
    auto right =
        std::dynamic_pointer_cast<vnPerpendicularAnnotation>(doc->AddPerpendicularAnnotation(ab, ac).lock());
    ASSERT_TRUE(right);
    right->SetQuadrant(vqAngleQuadrant(false, true));

    ASSERT_TRUE(Load(XmlOf(*doc)));
    EXPECT_EQ(parser->GetDroppedElementCount(), 0u);
    EXPECT_EQ(Loaded<vnDistanceAnnotation>().size(), 1u);
    EXPECT_EQ(Loaded<vnCoordinateAnnotation>().size(), 1u);
    EXPECT_EQ(Loaded<vnCongruenceAnnotation>().size(), 1u);
    EXPECT_EQ(Loaded<vnIncidence>().size(), 1u);
    const auto angles = Loaded<vnAngleAnnotation>();
    ASSERT_EQ(angles.size(), 1u);
    EXPECT_TRUE(angles[0]->HasArcRadius());
    EXPECT_DOUBLE_EQ(angles[0]->GetArcRadius().x, 2.5);
    const auto groups = Loaded<vnCongruenceConstraint>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->order, std::dynamic_pointer_cast<vnCongruenceConstraint>(group.lock())->order);
    EXPECT_EQ(Loaded<vnLabel>().size(), 4u); // one per point, none made by the label elements
    const auto marks = Loaded<vnPerpendicularAnnotation>();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(marks[0]->GetQuadrant() == vqAngleQuadrant(false, true));

    const std::wstring text = XmlOf(*loaded);
    EXPECT_NE(text.find(L"color=\"008000\""), std::wstring::npos); // the label's look came back
    vnDoc* again = NewDocument();
    ASSERT_TRUE(vnDocXmlParser(again).ParseString(text));
    EXPECT_EQ(XmlOf(*again), text);
    delete again;
}

TEST_F(AnnotationConstraintElementsTest, AngleAnnotationsNeedTwoParentsAndReadTheirQuadrant)
{
    struct Case
    {
        std::wstring element;
        bool made;
        bool first;
        bool second;
    };
    const Case cases[] = {
        {L"<angle_annotation id=\"9\">" + Parents({L"4"}) + L"</angle_annotation>", false, false, false},
        {L"<angle_annotation id=\"9\">" + Parents({L"4", L"5", L"6"}) + L"</angle_annotation>", false, false,
         false},
        {L"<angle_annotation id=\"9\">" + Parents({L"4", L"5"}) + L"</angle_annotation>", true, false, false},
        {L"<angle_annotation id=\"9\" quadrant=\"3\">" + Parents({L"4", L"5"}) + L"</angle_annotation>", true,
         true, true},
        {L"<angle_annotation id=\"9\" quadrant=\"5\">" + Parents({L"4", L"5"}) + L"</angle_annotation>", true,
         true, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadItems(Figure() + c.element));
        const auto angles = Loaded<vnAngleAnnotation>();
        EXPECT_EQ(parser->GetItemById(L"9").expired(), !c.made) << c.element;
        ASSERT_EQ(angles.size(), c.made ? 1u : 0u) << c.element;
        if (c.made) {
            EXPECT_EQ(angles[0]->GetQuadrant().GetFirstFlag(), c.first) << c.element;
            EXPECT_EQ(angles[0]->GetQuadrant().GetSecondFlag(), c.second) << c.element;
            EXPECT_FALSE(angles[0]->HasArcRadius());
            // The lines in child order.
            EXPECT_EQ(angles[0]->GetParentItem(0).lock(), parser->GetItemById(L"4").lock());
        }
        loaded->ClearContents();
    }
}

TEST_F(AnnotationConstraintElementsTest, DirectionKindIsSlopeOnlyForTheExactWord)
{
    for (const auto& [type, kind] :
         std::vector<std::pair<std::wstring, int>>{{L"", 1},
                                                   {L" direction_type=\"angle\"", 1},
                                                   {L" direction_type=\"Slope\"", 1},
                                                   {L" direction_type=\"slope\"", 0}}) {
        ASSERT_TRUE(LoadItems(Figure() + L"<direction_annotation id=\"9\"" + type + L">" + Parents({L"6"}) +
                              L"</direction_annotation>"));
        const auto directions = Loaded<vnDirectionAnnotation>();
        ASSERT_EQ(directions.size(), 1u) << type;
        EXPECT_EQ(directions[0]->GetKind(), kind) << type;
        loaded->ClearContents();
    }
}

TEST_F(AnnotationConstraintElementsTest, LabelsMoveTheExistingLabelAndFormulasComeBack)
{
    ASSERT_TRUE(LoadItems(Figure() + L"<label attach_mode=\"constant_distance\" x=\"1.5\" y=\"-1\">" +
                          Parents({L"2"}) +
                          L"<text_properties color=\"0000ff\"/></label>"
                          L"<label x=\"9\" y=\"9\">" +
                          Parents({L"1", L"2"}) +
                          L"</label>"
                          L"<expression_annotation x=\"3\" y=\"4\"/>"));
    EXPECT_EQ(Loaded<vnLabel>().size(), 3u);
    const auto label =
        std::dynamic_pointer_cast<vnLabel>(loaded->FindLabelForPoint(parser->GetItemById(L"2")).lock());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetAttachMode(), 0);
    const s_point at = label->ComputeAttachedPosition(1);
    EXPECT_NEAR(at.x.x, 1.5, 1e-9);
    EXPECT_NEAR(at.y.x, -1, 1e-9);
    EXPECT_EQ(label->GetDisplayProperties()->GetTextColour(label->GetDisplayKind()), wxColour(0, 0, 255));
    const auto formulas = Loaded<vnExpressionAnnotation>();
    ASSERT_EQ(formulas.size(), 1u);
    EXPECT_DOUBLE_EQ(formulas[0]->GetFrameX(), 3);
    EXPECT_DOUBLE_EQ(formulas[0]->GetFrameY(), 4);
}

TEST_F(AnnotationConstraintElementsTest, GroupConstraintsJoinTheirMembersAndTakeTheLaterNumber)
{
    const std::wstring child6 = L"<child id=\"6\"/>", child7 = L"<child id=\"7\"/>",
                       child8 = L"<child id=\"8\"/>";
    ASSERT_TRUE(LoadItems(Figure() + L"<congruence_constraint id=\"20\" index=\"4\">" + child6 + child7 +
                          L"</congruence_constraint><congruence_constraint id=\"21\" index=\"7\">" + child7 +
                          child8 + L"</congruence_constraint><parallel_constraint id=\"22\">" + child6 +
                          L"<child id=\"9\"/>" + L"</parallel_constraint><congruence_constraint id=\"23\">" +
                          child6 + L"</congruence_constraint>"));
    const auto groups = Loaded<vnCongruenceConstraint>();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->order, 7);
    SCGObjectList parts;
    groups[0]->GetObjects(parts, false);
    EXPECT_EQ(parts.size(), 3u);
    EXPECT_EQ(parser->GetItemById(L"21").lock(), groups[0]);
    EXPECT_TRUE(parser->GetItemById(L"22").expired()); // a member names no item
    EXPECT_TRUE(parser->GetItemById(L"23").expired()); // one child is no group
    EXPECT_TRUE(Loaded<vnParallelConstraint>().empty());

    loaded->ClearContents();
    ASSERT_TRUE(LoadItems(
        Figure() + L"<line_infinite id=\"9\" a=\"1\" b=\"0\" c=\"-5\"/><parallel_constraint id=\"22\">" +
        L"<child id=\"4\"/><child id=\"9\"/></parallel_constraint>"));
    const auto parallels = Loaded<vnParallelConstraint>();
    ASSERT_EQ(parallels.size(), 1u);
    EXPECT_EQ(parallels[0]->order, -1);
}

TEST_F(AnnotationConstraintElementsTest, AnEquivalentAnnotationIsReturnedAndTakesTheElementsPlace)
{
    ASSERT_TRUE(LoadItems(Figure() + L"<distance_annotation id=\"9\" x=\"1\" y=\"1\">" +
                          Parents({L"1", L"2"}) +
                          L"</distance_annotation><distance_annotation id=\"10\" x=\"2\" y=\"-3\" "
                          L"attach_mode=\"constant_distance\">" +
                          Parents({L"1", L"2"}) + L"<line_properties width=\"5\"/></distance_annotation>"));
    const auto distances = Loaded<vnDistanceAnnotation>();
    ASSERT_EQ(distances.size(), 1u);
    EXPECT_EQ(parser->GetItemById(L"10").lock(), distances[0]);
    EXPECT_EQ(distances[0]->GetAttachMode(), 0);
    EXPECT_EQ(distances[0]->GetDisplayProperties()->GetLineWidth(distances[0]->GetDisplayKind()), 5);
}

TEST_F(AnnotationConstraintElementsTest, FixedConstraintsAndMarksAreMadeAtTheStartTag)
{
    // A circle about A through B, and an arc on it from a new point to C.
    const std::wstring circle = L"<circle id=\"9\" center=\"1\" radius=\"2\"/>"
                                L"<arc id=\"10\" curve=\"9\" pt1=\"2\" pt2=\"0\"/>";
    struct Case
    {
        std::wstring element;
        std::function<bool(const vnItemPtr&)> made;
    };
    const Case cases[] = {
        {L"<tangency id=\"20\" object1=\"9\" object2=\"4\" point=\"0\"/>", &Is<vnTangency>},
        {L"<perpendicular id=\"20\" line1=\"4\" line2=\"5\"/>", &Is<vnPerpendicularConstraint>},
        {L"<perpendicular_annotation id=\"20\" line1=\"4\" line2=\"5\"/>", &Is<vnPerpendicularAnnotation>},
        // The right-angle mark's corner: bit 0 the first line's side, bit 1
        // the second's; a value out of range keeps the first corner.
        {L"<perpendicular id=\"20\" line1=\"4\" line2=\"5\" quadrant=\"2\"/>",
         [](const vnItemPtr& item) {
             auto mark = std::dynamic_pointer_cast<vnPerpendicularConstraint>(item);
             return mark && mark->GetQuadrant() == vqAngleQuadrant(false, true);
         }},
        {L"<perpendicular_annotation id=\"20\" line1=\"4\" line2=\"5\" quadrant=\"1\"/>",
         [](const vnItemPtr& item) {
             auto mark = std::dynamic_pointer_cast<vnPerpendicularAnnotation>(item);
             return mark && mark->GetQuadrant() == vqAngleQuadrant(true, false);
         }},
        {L"<perpendicular_annotation id=\"20\" line1=\"4\" line2=\"5\" quadrant=\"7\"/>",
         [](const vnItemPtr& item) {
             auto mark = std::dynamic_pointer_cast<vnPerpendicularAnnotation>(item);
             return mark && mark->GetQuadrant() == vqAngleQuadrant(true, true);
         }},
        {L"<midpoint_constraint id=\"20\" pt1=\"1\" pt2=\"2\" midpoint=\"3\"/>", &Is<vnMidpointConstraint>},
        {L"<perpendicular_bisector_constraint id=\"20\" pt1=\"1\" pt2=\"2\" bisector=\"4\"/>",
         &Is<vnPerpendicularBisectorConstraint>},
        {L"<angle_bisector_constraint id=\"20\" line1=\"6\" line2=\"7\" bisector=\"8\" quadrant=\"2\"/>",
         [](const vnItemPtr& item) {
             auto bisector = std::dynamic_pointer_cast<vnAngleBisectorConstraint>(item);
             return bisector && !bisector->GetQuadrant().GetFirstFlag() &&
                    bisector->GetQuadrant().GetSecondFlag();
         }},
        // Only "arc" counts; the "parent" children change nothing.
        {L"<arc_distance_annotation id=\"20\" arc=\"10\">" + Parents({L"1", L"2", L"3"}) +
             L"</arc_distance_annotation>",
         &Is<vnArcDistanceAnnotation>},
        // References to the wrong kinds bind the id to nothing.
        {L"<perpendicular id=\"20\" line1=\"1\" line2=\"5\"/>", nullptr},
        {L"<midpoint_constraint id=\"20\" pt1=\"1\" pt2=\"77\" midpoint=\"3\"/>", nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadItems(Figure() + circle + c.element));
        const vnItemPtr item = parser->GetItemById(L"20").lock();
        if (c.made)
            EXPECT_TRUE(item && c.made(item)) << c.element;
        else
            EXPECT_FALSE(item) << c.element;
        EXPECT_EQ(parser->GetDroppedElementCount(), 0u) << c.element;
        loaded->ClearContents();
    }
}
