// The applet generator over real documents: what it takes from the items,
// the variables and the results, the support texts, and the written applet
// compiled by javac where it is installed.

#include "doc/vnAppletGeneratorVisitor.h"
#include "applet/AppletModel.h"
#include "doc/DocTestFixture.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnLabel.h"
#include "codegen/ExternalProgram.h"
#include "geom/SymVector.h"
#include "support/WxTestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

std::string SourceDir()
{
    const char* dir = std::getenv("CORVANE_SOURCE_DIR");
    return dir != nullptr ? dir : CORVANE_TEST_SOURCE_DIR;
}

bool Has(const wxString& text, const wxString& piece)
{
    return text.Find(piece) != wxNOT_FOUND;
}

class AppletGeneratorTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        vnAppletGeneratorVisitor::SetResourceLocator(
            [](const wxString& name) { return wxString(SourceDir() + "/res/") + name; });
    }
    void TearDown() override
    {
        vnAppletGeneratorVisitor::SetResourceLocator(nullptr);
        DocTestFixture::TearDown();
    }

    std::shared_ptr<vnPoint> LabelledPoint(double x, double y)
    {
        const vnItemPtr point = doc->AddPoint(s_point(x, y), SCReal(0)).lock();
        return std::dynamic_pointer_cast<vnPoint>(point);
    }

    static vnExportSettings::Entry Entry(const wchar_t* name, const wchar_t* label, int kind,
                                         bool chosen = true)
    {
        vnExportSettings::Entry entry;
        entry.name = name;
        entry.label = label;
        entry.kind = kind;
        entry.chosen = chosen;
        return entry;
    }

    // A triangle ABC with labelled corners, its side AB held at the
    // variable d, and a distance measure "m" of AC.
    void Triangle()
    {
        auto a = LabelledPoint(0, 0);
        cornerA = a;
        auto b = LabelledPoint(3, 0);
        auto c = LabelledPoint(0, 4);
        Segment(a, b);
        Segment(b, c);
        Segment(c, a);
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, vnValueRef(L"d", 0)).expired());
        vnResultSettings settings;
        settings.name = SCName(L"m");
        Items().Add(std::make_shared<vnDistanceMeasure>(names, resultHandler, settings, a, c, 1, nullptr));
        vnAppletSettings& applet = doc->GetAppletSettings();
        applet.SetTitle("Triangle");
        applet.SetInput(Entry(L"d", L"Side \"AB\"", 1));
        applet.SetOutput(Entry(L"m", L"AC", 0));
    }

    std::shared_ptr<vnPoint> cornerA;
};

} // namespace

TEST_F(AppletGeneratorTest, TriangleWithADistanceVariable)
{
    Triangle();
    const wxString java = GenerateAppletText(*doc, vnAppletGeneratorVisitor::kJavaApplet);
    EXPECT_TRUE(Has(java, "public class Triangle extends Applet implements Runnable\r\n"));
    EXPECT_TRUE(Has(java, "AnimateScrollbar UId;\r\n"));
    EXPECT_TRUE(Has(java, "UIPanel.add(new Label( \"Side \\\"AB\\\"\"));\r\n"));
    EXPECT_TRUE(Has(java, "RealLabel UIOUTm;\r\n"));
    EXPECT_TRUE(Has(java, "UIPanel.setLayout(new GridLayout( 2 , 2));\r\n"));
    EXPECT_TRUE(Has(java, "public double d = 3;\r\n"));
    // Three sides over three shared points. The sides come before the
    // labels in the items' order, so the points are made unlabelled.
    EXPECT_EQ(java.Freq('\n'), java.Freq('\r'));
    size_t lines = 0, labels = 0;
    for (size_t at = java.find("DrawLine("); at != wxString::npos; at = java.find("DrawLine(", at + 1))
        ++lines;
    for (size_t at = java.find("DrawString("); at != wxString::npos; at = java.find("DrawString(", at + 1))
        ++labels;
    EXPECT_EQ(lines, 3u);
    EXPECT_EQ(labels, 0u);

    // Dots are twice the point size in pixels at the export's zoom.
    doc->GetAppletSettings().scale = SCReal(50);
    vnAppletGeneratorVisitor visitor(doc, doc->GetAppletSettings(), vnAppletGeneratorVisitor::kJavaApplet);
    visitor.Generate();
    const JavaGeometryObjectList& objects = visitor.GetModel()->GetObjects();
    const JavaGeometryObject* a = nullptr;
    for (std::size_t i = 0; i < objects.GetCount(); ++i)
        if (objects.Get(i)->GetSource() == cornerA->GetSCGObject().Get())
            a = objects.Get(i);
    ASSERT_NE(a, nullptr);
    const int pointSize = cornerA->GetDisplayProperties()->GetPointSize(cornerA->GetDisplayKind());
    EXPECT_DOUBLE_EQ(a->GetSize().x, 2.0 * pointSize / 50);

    // Outputs in name order; a point-valued measurement is no output.
    vnResultSettings named;
    named.name = SCName(L"b");
    Items().Add(
        std::make_shared<vnDistanceMeasure>(names, resultHandler, named, cornerA, cornerA, 1, nullptr));
    auto coordinates =
        std::make_shared<vnCoordinateMeasure>(names, resultHandler, vnResultSettings(), cornerA, 1, nullptr);
    Items().Add(coordinates);
    const std::wstring pointResult = coordinates->GetResultName().GetText();
    ASSERT_FALSE(pointResult.empty());
    doc->GetAppletSettings().SetOutput(Entry(L"b", L"b", 0));
    doc->GetAppletSettings().SetOutput(Entry(pointResult.c_str(), L"A", 0));
    const wxString withOutputs = GenerateAppletText(*doc, vnAppletGeneratorVisitor::kJavaApplet);
    EXPECT_TRUE(Has(withOutputs, "public void UpdateOutputs()\r\n{\r\nUIOUTb.SetValue(UICanvas.b);\r\n"
                                 "UIOUTm.SetValue(UICanvas.m);\r\n}\r\n"))
        << withOutputs;

    const wxString module = GenerateAppletText(*doc, vnAppletGeneratorVisitor::kMathematicaModule);
    EXPECT_TRUE(module.StartsWith("Panel@DynamicModule[ {\r\n"));
    EXPECT_TRUE(Has(module, "Row[{Text[\"Side \\\"AB\\\" \"],Slider[Dynamic[d],{"));
    EXPECT_TRUE(Has(module, "Row[{Text[\"AC \"],Dynamic[m]}]"));
    EXPECT_TRUE(module.EndsWith("}]]}]"));
}

TEST_F(AppletGeneratorTest, WrittenAppletCompiles)
{
    const std::string javac = external::FindOnPath("javac");
    if (javac.empty())
        GTEST_SKIP() << "javac is not on PATH";
    Triangle();
    auto handled = LabelledPoint(5, 5);
    ASSERT_FALSE(
        doc->AddCoordinateConstraint(handled, vnValueRef(SymExpression(SymVector(SymScalar(L"p", SCReal(5)),
                                                                                 SymScalar(L"q", SCReal(5)))),
                                                         0))
            .expired());
    // p is set by the handle: a text field for it too is left out.
    doc->GetAppletSettings().SetInput(Entry(L"p", L"p\\", 2));
    std::wstring source = GenerateAppletText(*doc, vnAppletGeneratorVisitor::kJavaApplet).ToStdWstring();
    ASSERT_FALSE(source.empty());
    EXPECT_NE(source.find(L"DraggableHandle UIp;"), std::wstring::npos);
    EXPECT_EQ(source.find(L"RealTextField UIp;"), std::wstring::npos);
    wxString message;
    ASSERT_TRUE(vnAppletGeneratorVisitor::AppendAppletSupportFiles(source, message)) << message;
    external::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    folder.Write("Triangle.java", external::Utf8(source));
    std::string output;
    EXPECT_EQ(external::Run(folder.Path(), {javac, "-nowarn", "-Xlint:none", "Triangle.java"}, output), 0)
        << output;
}

TEST_F(AppletGeneratorTest, SliderRangesAndInputOrder)
{
    // Points given at (2 x1, 2 y1) = (8, -8) and (2 x2, 2 y2) = (0, 2): the
    // variables x1 = 4, y1 = -4, x2 = 0 have no stored range. A third
    // point given at (h, k) is dragged by a handle.
    const auto given = [&](double x, double y, const wchar_t* xName, const wchar_t* yName, double factor) {
        auto point = Point(x, y);
        const SymVector position(
            SymScalar(std::wstring(xName), SCReal(x / factor)) * SymScalar(SCReal(factor)),
            SymScalar(std::wstring(yName), SCReal(y / factor)) * SymScalar(SCReal(factor)));
        ASSERT_FALSE(doc->AddCoordinateConstraint(point, vnValueRef(SymExpression(position), 0)).expired());
    };
    given(8, -8, L"x1", L"y1", 2);
    given(0, 2, L"x2", L"y2", 2);
    given(1, 1, L"h", L"k", 1);
    vnAppletSettings& settings = doc->GetAppletSettings();
    settings.SetInput(Entry(L"x1", L"x1", 1));
    settings.SetInput(Entry(L"y1", L"y1", 1));
    settings.SetInput(Entry(L"x2", L"x2", 1));
    settings.SetInput(Entry(L"y2", L"y2", 2, false)); // not chosen
    settings.SetInput(Entry(L"k", L"k", 2));          // the handle sets it
    vnAppletGeneratorVisitor visitor(doc, settings, vnAppletGeneratorVisitor::kJavaApplet);
    visitor.Generate();
    const wxString java = visitor.GetText();
    EXPECT_TRUE(Has(java, "UIx1 = new AnimateScrollbar( Scrollbar.HORIZONTAL,0,6,UICanvas.x1 );")) << java;
    EXPECT_TRUE(Has(java, "UIy1 = new AnimateScrollbar( Scrollbar.HORIZONTAL,-6,0,UICanvas.y1 );"));
    EXPECT_TRUE(Has(java, "UIx2 = new AnimateScrollbar( Scrollbar.HORIZONTAL,0,1,UICanvas.x2 );"));
    EXPECT_FALSE(Has(java, "UIy2"));
    EXPECT_FALSE(Has(java, "RealTextField UIk"));
    // The drag handle first, then the variables in the engine's order.
    const UIElementList& inputs = visitor.GetModel()->GetInputs();
    ASSERT_EQ(inputs.GetCount(), 4u);
    EXPECT_EQ(inputs.Get(0)->GetIdentifier(), L"UIh");
    EXPECT_EQ(inputs.Get(0)->PanelRows(), 0);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(inputs.Get(i)->PanelRows(), 1);
}

TEST_F(AppletGeneratorTest, EmptyDocumentStillWritesTheProgram)
{
    doc->GetAppletSettings().SetTitle("Empty");
    const wxString java = GenerateAppletText(*doc, vnAppletGeneratorVisitor::kJavaApplet);
    EXPECT_TRUE(Has(java, "public class Empty extends Applet"));
    EXPECT_TRUE(Has(java, "UIPanel.setLayout(new GridLayout( 0 , 2));"));
    // An applet name that is no Java class name writes nothing.
    doc->GetAppletSettings().SetTitle("My applet");
    EXPECT_TRUE(GenerateAppletText(*doc, vnAppletGeneratorVisitor::kJavaApplet).empty());
}

TEST_F(AppletGeneratorTest, SupportTextsAreCopiedWholeOrNotAtAll)
{
    external::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    const std::filesystem::path applet = folder.Path() / "applet";
    std::filesystem::create_directories(applet);
    {
        std::ofstream(applet / "Utility.j", std::ios::binary) << "class A {}\r\n\r\n// after a gap";
        std::ofstream(applet / "RealCanv.j", std::ios::binary) << "class B {}\n";
    }
    const std::string root = folder.Path().string() + "/";
    vnAppletGeneratorVisitor::SetResourceLocator([&](const wxString& name) { return wxString(root) + name; });
    std::wstring out = L"program\r\n";
    wxString message;
    ASSERT_TRUE(vnAppletGeneratorVisitor::AppendAppletSupportFiles(out, message));
    EXPECT_EQ(out, L"program\r\nclass A {}\n\n// after a gap\nclass B {}\n");

    std::filesystem::remove(applet / "RealCanv.j");
    out = L"program\r\n";
    EXPECT_FALSE(vnAppletGeneratorVisitor::AppendAppletSupportFiles(out, message));
    EXPECT_EQ(out, L"program\r\n");
    EXPECT_TRUE(Has(message, "RealCanv.j"));
}
