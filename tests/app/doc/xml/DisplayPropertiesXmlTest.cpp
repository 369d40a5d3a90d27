/*
 * Checks how a point's display properties travel between the record in memory and the XML of a
 * saved document, in both directions. The writing tests set properties on a point in `doc`, take
 * the XML and cut out the point's element to look for groups and attributes. The reading tests
 * wrap hand-written property elements in a point, load them into `loaded` and query the resulting
 * record. The round-trip tests join the two, saving `doc`, loading the text and comparing values.
 * Both documents come from the fixture, and a test that loads repeatedly empties `loaded` between
 * reads, because the read helper expects to find exactly one point.
 */
#include "doc/xml/DocXmlElementsFixture.h"

#include <gtest/gtest.h>

namespace {

// The helpers assume a document with a single point: PointElement takes the first one it meets,
// and ReadPoint expects exactly one after loading.
class DisplayPropertiesXmlTest : public DocXmlElementsFixture
{
protected:
    // The text between the first "<point" and its end tag.
    static std::wstring PointElement(const std::wstring& text)
    {
        // The space after the tag name matters: without it the search could also stop at
        // "<point_properties".
        const std::size_t begin = text.find(L"<point ");
        // When no point was found, begin is npos, and a search from there also gives npos, so
        // doing this before the check below is harmless.
        const std::size_t end = text.find(L"</point>", begin);
        if (begin == std::wstring::npos)
            return {};
        // The end tag itself is left out. If it is missing, the rest of the text is returned,
        // since end - begin would then be a meaningless length.
        return text.substr(begin, end == std::wstring::npos ? std::wstring::npos : end - begin);
    }

    // The record of the one point a "point" element with these children makes.
    vnDisplayProperties ReadPoint(const std::wstring& children)
    {
        // EXPECT is used because gtest's ASSERT macros need a function returning void. A failed
        // load therefore carries on, and the empty check below keeps points[0] from being read out
        // of range.
        EXPECT_TRUE(LoadItems(L"<point id=\"1\" x=\"0\" y=\"0\">" + children + L"</point>"));
        const auto points = ItemsOf(*loaded).Of<vnPoint>();
        EXPECT_EQ(points.size(), 1u);
        // Returned by value, so callers can clear `loaded` and still use the record.
        return points.empty() ? vnDisplayProperties() : *points[0]->GetDisplayProperties();
    }

    static bool Has(const std::wstring& text, const std::wstring& part)
    {
        return text.find(part) != std::wstring::npos;
    }
};

} // namespace

TEST_F(DisplayPropertiesXmlTest, AnEmptyRecordWritesNoPropertyElements)
{
    Point(1, 2);
    const std::wstring element = PointElement(XmlOf(*doc));
    ASSERT_FALSE(element.empty());
    // The group names checked in these tests all end in "_properties", so this one substring rules
    // them all out together.
    EXPECT_FALSE(Has(element, L"_properties"));
}

TEST_F(DisplayPropertiesXmlTest, OnePresentPropertyWritesEveryApplicableGroupResolved)
{
    auto point = Point(1, 2);
    // The size is the sole property set here, yet the line, text and visible groups are expected
    // as well wherever they apply to the point's kind.
    point->GetDisplayProperties()->SetPointSize(7);
    const int kind = point->GetDisplayKind();
    const std::wstring element = PointElement(XmlOf(*doc));
    EXPECT_TRUE(Has(element, L"<point_properties"));
    EXPECT_TRUE(Has(element, L"size=\"7\""));
    // Every group that applies to the kind is there with its resolved values.
    const vnPropertyMask applicable = GetApplicablePropertiesMask(kind);
    // The expectation comes from the mask rather than a fixed answer, so an element must appear
    // when its group applies and must be absent when it does not.
    EXPECT_EQ(Has(element, L"<line_properties"), (applicable & LineGroup).any());
    EXPECT_EQ(Has(element, L"<text_properties"), (applicable & TextGroup).any());
    EXPECT_EQ(Has(element, L"<visible_properties"), applicable.test(kVisibleId));
    EXPECT_FALSE(Has(element, L"<plot_properties"));
    EXPECT_FALSE(Has(element, L"<table_properties"));
}

TEST_F(DisplayPropertiesXmlTest, TransparencyIsWrittenTwiceAndEitherElementSetsIt)
{
    auto point = Point(0, 0);
    point->GetDisplayProperties()->SetTransparency(40);
    const std::wstring element = PointElement(XmlOf(*doc));
    EXPECT_TRUE(Has(element, L"<fill_properties"));
    EXPECT_TRUE(Has(element, L"<misc_properties"));
    EXPECT_TRUE(Has(element, L"<envelope_properties"));
    const std::size_t fill = element.find(L"<fill_properties");
    // The search is limited to the fill element's opening tag, up to its first '>', because the
    // misc and envelope elements in the same text may carry the attribute.
    EXPECT_FALSE(element.substr(fill, element.find(L'>', fill) - fill).find(L"transparency") !=
                 std::wstring::npos);

    // Each element is loaded alone, so the value 40 cannot have come from the other one.
    for (const std::wstring children :
         {L"<misc_properties transparency=\"40\"/>", L"<envelope_properties transparency=\"40\"/>"}) {
        const vnDisplayProperties record = ReadPoint(children);
        EXPECT_TRUE(record.HasProperty(PropertyMask(kTransparencyId))) << children;
        EXPECT_EQ(record.GetTransparency(1), 40) << children;
        // Without this the next pass would find two points and fail the count in ReadPoint.
        loaded->ClearContents();
    }
}

TEST_F(DisplayPropertiesXmlTest, AttributeReadingTable)
{
    struct Case
    {
        const wchar_t* children;
        vnDisplayPropertyId id;
        int expected;
    };
    // Some inputs appear twice because one attribute can set two properties: style 4196 reads as
    // line style 100 and also gives width 1, while an explicit width of 3 beside it wins. Widths 0
    // and -2 are stored as 1, and congruence style 2 is stored as 0, rather than being dropped.
    const Case cases[] = {
        {L"<line_properties style=\"4196\"/>", kLineStyleId, 100},
        {L"<line_properties style=\"4196\"/>", kLineWidthId, 1},
        {L"<line_properties style=\"4196\" width=\"3\"/>", kLineWidthId, 3},
        {L"<line_properties width=\"0\"/>", kLineWidthId, 1},
        {L"<line_properties width=\"-2\"/>", kLineWidthId, 1},
        {L"<misc_properties angle_congruence_style=\"1\"/>", kAngleCongruenceStyleId, 1},
        {L"<misc_properties angle_congruence_style=\"2\"/>", kAngleCongruenceStyleId, 0},
        {L"<misc_properties line_eq_style=\"slope_intercept\"/>", kLineEquationStyleId, 1},
        {L"<misc_properties angle_degrees=\"-30\"/>", kAngleDegreesId, -30},
        {L"<axis_properties units=\"radians\" subdivisions=\"4\"/>", kAxisUnitsId, 2},
        {L"<axis_properties units=\"radians\" subdivisions=\"4\"/>", kAxisSubdivisionsId, 4},
        {L"<point_properties size=\"9\"/>", kPointSizeId, 9},
        {L"<arrow_properties arrow_placement=\"3\"/>", kArrowPlacementId, 3},
    };
    for (const Case& c : cases) {
        const vnDisplayProperties record = ReadPoint(c.children);
        // Presence is checked apart from the value, since a getter may answer with a default that
        // equals the expected number.
        ASSERT_TRUE(record.HasProperty(PropertyMask(c.id))) << c.children;
        // No row expects -99, so a row whose id has no case in the switch fails instead of passing
        // by chance.
        int value = -99;
        switch (c.id) {
        case kLineStyleId:
            value = record.GetLineStyle(1);
            break;
        case kLineWidthId:
            value = record.GetLineWidth(1);
            break;
        case kAngleCongruenceStyleId:
            value = record.GetAngleCongruenceStyle(1);
            break;
        case kLineEquationStyleId:
            value = record.GetLineEquationStyle(1);
            break;
        case kAngleDegreesId:
            value = record.GetAngleDegrees(1);
            break;
        case kAxisUnitsId:
            value = record.GetAxisUnits(1);
            break;
        case kAxisSubdivisionsId:
            value = record.GetAxisSubdivisions(1);
            break;
        case kPointSizeId:
            value = record.GetPointSize(1);
            break;
        case kArrowPlacementId:
            value = record.GetArrowPlacement(1);
            break;
        default:
            break;
        }
        EXPECT_EQ(value, c.expected) << c.children;
        loaded->ClearContents();
    }

    // Words outside the listed ones, empty and refused values change nothing.
    const vnDisplayProperties untouched =
        ReadPoint(L"<misc_properties line_eq_style=\"steep\" transparency=\"400\" pinned=\"\"/>"
                  L"<math_properties angle_mode=\"grads\"/><axis_properties units=\"feet\"/>");
    // One check covers all five attributes, as accepting even a single one would leave a property
    // in the record.
    EXPECT_FALSE(untouched.HasAnyProperty());
}

TEST_F(DisplayPropertiesXmlTest, ARecordRoundTripsThroughItsElements)
{
    auto point = Point(0, 0);
    Engine().SetObjectName(point->GetSCGObject(), SCName(L"A"));
    vnDisplayProperties& record = *point->GetDisplayProperties();
    record.SetPointColour(wxColour(255, 0, 16));
    record.SetLineColour(wxColour(1, 2, 3));
    record.SetLineStyle(102);
    record.SetLineWidth(4);
    record.SetTextFont(wxFont(13, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, "Sans"));
    record.SetVisible(false);
    record.SetPinned(true);
    record.SetHideDuringDrag(true);
    const std::wstring element = PointElement(XmlOf(*doc));
    // Colours are written as two hex digits per channel: 255, 0, 16 becomes ff, 00, 10, with
    // leading zeros kept.
    EXPECT_TRUE(Has(element, L"color=\"ff0010\""));

    ASSERT_TRUE(Load(XmlOf(*doc)));
    const auto points = ItemsOf(*loaded).Of<vnPoint>();
    ASSERT_EQ(points.size(), 1u);
    const vnDisplayProperties& read = *points[0]->GetDisplayProperties();
    // The kind of the original point is used to query the loaded record too, so both are resolved
    // for the same kind.
    const int kind = point->GetDisplayKind();
    EXPECT_EQ(read.GetPointColour(kind), wxColour(255, 0, 16));
    EXPECT_EQ(read.GetLineColour(kind), wxColour(1, 2, 3));
    EXPECT_EQ(read.GetLineStyle(kind), 102);
    EXPECT_EQ(read.GetLineWidth(kind), 4);
    const wxFont font = read.GetTextFont(kind);
    EXPECT_EQ(font.GetPointSize(), 13);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_FALSE(read.IsVisible(kind));
    EXPECT_TRUE(read.IsPinned(kind));
    EXPECT_TRUE(read.GetHideDuringDrag(kind));
    // Saving the loaded document must give the same element text, which also catches differences
    // in attributes that the getters above do not ask for.
    EXPECT_EQ(PointElement(XmlOf(*loaded)), element);
}

TEST_F(DisplayPropertiesXmlTest, PlotLayersReachOnlyTheirCurveAndTheLastOneWins)
{
    // Taken from an empty record with the same argument, 30, as the style read below, so that
    // curves no layer touched can be compared with it.
    const PlotStyle defaults = vnDisplayProperties().GetPlotStyle(30);
    // Id 3 is given twice with different values, so the results show which one holds: width 6 from
    // the second, not 5 from the first. The layer with id 10 must leave entries 0 and 9 alone.
    const vnDisplayProperties record = ReadPoint(
        L"<plot_properties axes_width=\"3\" title=\"T\">"
        L"<plot_layer_properties id=\"3\" layer_color=\"00ff00\" layer_width=\"5\" layer_style=\"101\"/>"
        L"<plot_layer_properties id=\"3\" layer_color=\"0000ff\" layer_width=\"6\" layer_style=\"102\"/>"
        L"<plot_layer_properties id=\"10\" layer_color=\"ff0000\" layer_width=\"7\" layer_style=\"103\"/>"
        L"</plot_properties>");
    ASSERT_TRUE(record.HasProperty(PropertyMask(kPlotStyleId)));
    const PlotStyle style = record.GetPlotStyle(30);
    EXPECT_EQ(style.axesWidth, 3);
    EXPECT_EQ(style.title, "T");
    EXPECT_EQ(style.GetCurveColour(3), wxColour(0, 0, 255));
    EXPECT_EQ(style.GetCurveWidth(3), 6);
    EXPECT_EQ(style.GetCurvePenStyle(3), 102);
    for (int i : {0, 9})
        EXPECT_EQ(style.curves[i], defaults.curves[i]) << i;

    // Written back, the style reads the same.
    loaded->ClearContents();
    auto point = Point(0, 0);
    point->GetDisplayProperties()->SetPlotStyle(style);
    ASSERT_TRUE(Load(XmlOf(*doc)));
    // Compares the whole style, including the curves and fields not checked one by one above.
    EXPECT_EQ(ItemsOf(*loaded).Of<vnPoint>().at(0)->GetDisplayProperties()->GetPlotStyle(30), style);
}

TEST_F(DisplayPropertiesXmlTest, ATableStyleRoundTrips)
{
    auto point = Point(0, 0);
    // Starts from the default style and changes four fields, the same four that are compared after
    // loading.
    TextStyle style = vnDisplayProperties().GetTableStyle(31);
    style.showRowLabels = false;
    style.horizontalAlignment = 0;
    style.title = "Values";
    style.titleColour = wxColour(10, 20, 30);
    point->GetDisplayProperties()->SetTableStyle(style);
    const std::wstring element = PointElement(XmlOf(*doc));
    EXPECT_TRUE(Has(element, L"<table_properties"));
    ASSERT_TRUE(Load(XmlOf(*doc)));
    // at(0) throws if no point was loaded, so the test fails there instead of reading past the
    // end.
    const TextStyle read = ItemsOf(*loaded).Of<vnPoint>().at(0)->GetDisplayProperties()->GetTableStyle(31);
    EXPECT_FALSE(read.showRowLabels);
    EXPECT_EQ(read.horizontalAlignment, 0);
    EXPECT_EQ(read.title, "Values");
    EXPECT_EQ(read.titleColour, wxColour(10, 20, 30));
}
