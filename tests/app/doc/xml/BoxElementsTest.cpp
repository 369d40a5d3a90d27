#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/items/vnPicture.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/items/vnText.h"
#include "doc/output/vnVisualOutputData.h"
#include "doc/vnImageManager.h"
#include "doc/vnVariableContainer.h"
#include "draw/RealRect.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/wfstream.h>

#include <string>

namespace {

class BoxElementsTest : public DocXmlElementsFixture
{
protected:
    static std::shared_ptr<vnPicture> OnlyPicture(vnDoc& document)
    {
        const auto pictures = ItemsOf(document).Of<vnPicture>();
        return pictures.size() == 1 ? pictures[0] : nullptr;
    }

    // A picture of 4 x 3 red pixels in the first document.
    std::shared_ptr<vnPicture> RedPicture()
    {
        wxImage image(4, 3);
        image.SetRGB(wxRect(0, 0, 4, 3), 255, 0, 0);
        doc->AddPictureFromImage(RealRect(1, 2, 4, 3), image);
        return OnlyPicture(*doc);
    }

    // Loads the text into the document itself, beside what it holds.
    static bool LoadInto(vnDoc& document, const std::wstring& body)
    {
        return vnDocXmlParser(&document).ParseString(L"<vn><document>" + body + L"</document></vn>");
    }

    // A slider variable the figure uses: two points stand the variable's
    // value apart, so the engine keeps it and a box over it survives a load.
    static void AddVariable(vnDoc& document, const wchar_t* name)
    {
        const vnItemRef a = document.AddPoint(s_point(SCReal(0), SCReal(0)), SCReal(0));
        const vnItemRef b = document.AddPoint(s_point(SCReal(1), SCReal(0)), SCReal(0));
        document.AddDistanceConstraint(
            a, b, vnValueRef(SymExpression(SymScalar(std::wstring(name), SCReal(1))), 0));
        document.GetVariableContainer()->Set(vnVariable(SCName(name), SymScalar(1), false));
    }
};

} // namespace

TEST_F(BoxElementsTest, TextLosesSurroundingBlanksAndLineBreaks)
{
    struct Case
    {
        const wchar_t* body;
        const wchar_t* text;
    };
    for (const Case& c : {Case{L"\n\t<![CDATA[  two words \n ]]>\n", L"two words"},
                          Case{L"<![CDATA[]]>", L""}, Case{L"", L""}}) {
        delete loaded;
        loaded = NewDocument();
        ASSERT_TRUE(LoadItems(L"<text x=\"1\" y=\"2\" width=\"3\" height=\"4\">" + std::wstring(c.body) +
                              L"</text>"));
        const auto texts = ItemsOf(*loaded).Of<vnText>();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->GetText(), wxString(c.text)) << c.body;
        EXPECT_EQ(texts[0]->GetRectangle().width, 3);
    }
}

TEST_F(BoxElementsTest, ASavedPictureComesBackFromItsDataUnderANewKey)
{
    const auto picture = RedPicture();
    ASSERT_TRUE(picture);
    const std::string path = folder / "figure.cvn";
    {
        wxFileOutputStream out(path);
        ASSERT_TRUE(vnDocIO().Save(*doc, out, true));
    }
    const std::wstring oldKey = picture->GetKey();
    // A new run: the store no longer knows the key, and has made another
    // picture since.
    vnImageManager::Destroy();
    vnImageManager::Get().AddBlank(1, 1);
    ASSERT_TRUE(vnDocIO().Load(*loaded, path, true));
    const auto read = OnlyPicture(*loaded);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->GetImage());
    EXPECT_EQ(read->GetImage()->GetWidth(), 4);
    EXPECT_EQ(read->GetImage()->GetRed(0, 0), 255);
    EXPECT_FALSE(read->GetKey().empty());
    EXPECT_NE(read->GetKey(), oldKey);
}

TEST_F(BoxElementsTest, ASnapshotPictureKeepsItsKey)
{
    const auto picture = RedPicture();
    ASSERT_TRUE(picture);
    std::string bytes;
    ASSERT_TRUE(vnDocIO().Write(*doc, true, bytes));
    EXPECT_EQ(bytes.find("CDATA"), std::string::npos);
    ASSERT_TRUE(vnDocIO().Read(*loaded, bytes));
    const auto read = OnlyPicture(*loaded);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetKey(), picture->GetKey());
}

TEST_F(BoxElementsTest, APictureWithoutDataFallsBackToABlankOfItsSize)
{
    struct Case
    {
        const wchar_t* size;
        int width;
    };
    // Sides above 8192, or not positive, make no image.
    for (const Case& c : {Case{L"source_width=\"5\" source_height=\"7\"", 5},
                          Case{L"source_width=\"9000\" source_height=\"2\"", 0},
                          Case{L"source_width=\"0\" source_height=\"2\"", 0}}) {
        delete loaded;
        loaded = NewDocument();
        ASSERT_TRUE(LoadItems(L"<picture x=\"0\" y=\"0\" width=\"1\" height=\"1\" " + std::wstring(c.size) +
                              L" path=\"p.png\" key=\"no such key\"/>"));
        const auto read = OnlyPicture(*loaded);
        ASSERT_TRUE(read);
        const auto image = read->GetImage();
        EXPECT_EQ(image ? image->GetWidth() : 0, c.width) << c.size;
    }
}

TEST_F(BoxElementsTest, DataThatIsNoImageLeavesThePictureAsMade)
{
    // Not Base64; bytes that are no picture; a picture header that claims
    // 40,000 x 40,000 pixels, refused before any decoding.
    for (const wchar_t* data :
         {L"%%% not base64 %%%", L"aGVsbG8gd29ybGQ=", L"iVBORw0KGgoAAAANSUhEUgAAnEAAAJxACAIAAADebplS"}) {
        delete loaded;
        loaded = NewDocument();
        ASSERT_TRUE(LoadItems(L"<picture x=\"0\" y=\"0\" width=\"1\" height=\"1\" source_width=\"2\" "
                              L"source_height=\"2\" path=\"\" key=\"k\"><![CDATA[" +
                              std::wstring(data) + L"]]></picture>"));
        const auto read = OnlyPicture(*loaded);
        ASSERT_TRUE(read);
        EXPECT_TRUE(read->GetKey().empty()) << data;
    }
}

TEST_F(BoxElementsTest, APictureFileIsFollowedOnlyInAFileLoadInsideItsFolder)
{
    wxImage image(3, 2);
    ASSERT_TRUE(image.SaveFile(folder / "p.png", wxBITMAP_TYPE_PNG));
    const std::wstring body = L"<picture x=\"0\" y=\"0\" width=\"1\" height=\"1\" source_width=\"9\" "
                              L"source_height=\"9\" path=\"p.png\" key=\"gone\"/>";
    // Text loaded from elsewhere keeps the blank image of the stored size.
    ASSERT_TRUE(LoadItems(body));
    ASSERT_TRUE(OnlyPicture(*loaded));
    EXPECT_EQ(OnlyPicture(*loaded)->GetImage()->GetWidth(), 9);

    const std::string xml = "<vn><document>" + std::string(body.begin(), body.end()) + "</document></vn>";
    for (const char* name : {"figure.xml", "sub/figure.xml"}) {
        wxFileName::Mkdir(folder / "sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        {
            wxFileOutputStream out(folder / name);
            out.Write(xml.data(), xml.size());
        }
        vnDoc* target = NewDocument();
        ASSERT_TRUE(vnDocIO().Load(*target, folder / name, false));
        const auto read = OnlyPicture(*target);
        ASSERT_TRUE(read);
        // Beside the file it is found; a folder further down does not reach up.
        EXPECT_EQ(read->GetImage()->GetWidth(), std::string(name) == "figure.xml" ? 3 : 9) << name;
        delete target;
    }
}

TEST_F(BoxElementsTest, TwoPlotsKeepTheirOwnRangesAndLayers)
{
    AddVariable(*doc, L"t");
    auto a = Point(0, 0);
    auto b = Point(3, 4);
    DistanceMeasure(a, b);
    vnDoc::ResultMap measurements;
    vnDoc::ResultMap expressions;
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    ASSERT_EQ(measurements.size(), 1u);
    const std::wstring name = measurements.begin()->first.ToStdWstring();
    ASSERT_TRUE(
        LoadInto(*doc, L"<plot id=\"1\" x=\"0\" y=\"0\" width=\"5\" height=\"5\" var=\"t\" min=\"-1\" "
                       L"max=\"2\"><plot_layer layer_exp=\"" +
                           name +
                           L"\"/><plot_layer layer_exp=\"vanished\"/></plot>"
                           L"<plot id=\"2\" x=\"0\" y=\"0\" width=\"5\" height=\"5\" var=\"t\" "
                           L"min=\"3\" max=\"7\"/>"));
    const auto plots = ItemsOf(*doc).Of<vnPlotBox>();
    ASSERT_EQ(plots.size(), 2u);
    std::map<double, std::shared_ptr<vnPlotData>> byStart;
    for (const auto& plot : plots)
        byStart[plot->GetPlotData()->start] = plot->GetPlotData();
    ASSERT_EQ(byStart.count(-1), 1u);
    ASSERT_EQ(byStart.count(3), 1u);
    EXPECT_EQ(byStart[-1]->end, 2);
    EXPECT_EQ(byStart[-1]->GetResultCount(), 1);
    EXPECT_EQ(byStart[3]->end, 7);
    EXPECT_EQ(byStart[3]->GetResultCount(), 0);

    // Written again, each plot keeps its range.
    const std::wstring text = XmlOf(*doc);
    EXPECT_NE(text.find(L"min=\"-1.0000000000\""), std::wstring::npos);
    EXPECT_NE(text.find(L"min=\"3.0000000000\""), std::wstring::npos);
}

TEST_F(BoxElementsTest, APlotViewFromAFileIsClampedOrIgnored)
{
    AddVariable(*doc, L"t");
    ASSERT_TRUE(LoadInto(*doc, L"<plot id=\"1\" x=\"0\" y=\"0\" width=\"5\" height=\"5\" var=\"t\" "
                               L"x_scale=\"1e300\" y_scale=\"1e-300\" x_pan=\"-1e308\" y_pan=\"inf\" "
                               L"min=\"nan\" max=\"1e308\" boundary_x=\"0\" boundary_y=\"0\" "
                               L"boundary_width=\"inf\" boundary_height=\"1\"/>"));
    const auto plots = ItemsOf(*doc).Of<vnPlotBox>();
    ASSERT_EQ(plots.size(), 1u);
    const auto data = plots[0]->GetPlotData();
    double sx = 0, sy = 0, px = 0, py = 0, bx = 0, by = 0, bw = 0, bh = 0;
    data->GetScale(sx, sy);
    data->GetPan(px, py);
    data->GetBoundary(bx, by, bw, bh);
    EXPECT_EQ(sx, 1e9);
    EXPECT_EQ(sy, 1e-6);
    EXPECT_EQ(px, -vnPlotData::kMaxViewCoordinate);
    EXPECT_EQ(py, 0);
    EXPECT_EQ(bw, 0);
    // The box still draws.
    wxBitmap bitmap(50, 50);
    wxMemoryDC dc(bitmap);
    plots[0]->DrawPlot(dc, wxRect(0, 0, 50, 50), 255);
}

TEST_F(BoxElementsTest, ATableKeepsItsFirstAndLastValuesAndSizes)
{
    AddVariable(*doc, L"t");
    AddVariable(*loaded, L"t");
    auto data = std::make_shared<vnTableData>();
    data->SetVariable(vnVariable(SCName(L"t"), SymScalar(1), false));
    data->start = 0.25;
    data->end = 9.5;
    data->rowCount = 4;
    data->SetColumnWidth(0, 120);
    data->SetRowHeight(2, 40);
    data->SetRowHeight(9, 50);
    doc->AddTableBox(RealRect(0, 0, 10, 10), data);
    const std::wstring text = XmlOf(*doc);
    // A row past the row count is not written.
    EXPECT_EQ(text.find(L"height=\"50\""), std::wstring::npos);
    ASSERT_TRUE(Load(text));
    const auto tables = ItemsOf(*loaded).Of<vnTableBox>();
    ASSERT_EQ(tables.size(), 1u);
    const auto read = tables[0]->GetTableData();
    EXPECT_EQ(read->start, 0.25);
    EXPECT_EQ(read->end, 9.5);
    EXPECT_EQ(read->rowCount, 4);
    EXPECT_EQ(read->GetRowHeight(2), 40);
}

TEST_F(BoxElementsTest, APlotOrTableWithoutItsVariableChangesNoOtherItem)
{
    for (const wchar_t* element : {L"plot", L"table"}) {
        delete loaded;
        loaded = NewDocument();
        ASSERT_TRUE(
            LoadItems(L"<point id=\"1\" x=\"0\" y=\"0\"><visible_properties visible=\"1\"/></point><" +
                      std::wstring(element) +
                      L" id=\"2\" var=\"nothing\"><visible_properties visible=\"0\"/>"
                      L"<line_properties width=\"7\"/></" +
                      element + L">"));
        const auto points = ItemsOf(*loaded).Of<vnPoint>();
        ASSERT_EQ(points.size(), 1u);
        EXPECT_TRUE(points[0]->GetDisplayProperties()->IsVisible(points[0]->GetDisplayKind())) << element;
        EXPECT_TRUE(ItemsOf(*loaded).Of<vnPlotBox>().empty());
        EXPECT_TRUE(ItemsOf(*loaded).Of<vnTableBox>().empty());
    }
}
