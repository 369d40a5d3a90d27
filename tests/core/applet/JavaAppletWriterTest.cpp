// The Java applet and the Mathematica module that the writer makes of an
// applet model.

#include "applet/JavaAppletWriter.h"
#include "applet/AppletLog.h"
#include "applet/AppletModel.h"
#include "applet/SymScalarJavaGeometry.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymScalar.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

SymScalar Var(const wchar_t* name, double value = 0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Yields an empty string when the writer refuses the model or the name, which is how the tests
// recognise a refusal.
std::wstring Applet(AppletModel& model, const std::wstring& name = L"Fig")
{
    JavaAppletWriter writer(model, name);
    std::wstring out;
    writer.WriteJavaProgram(out);
    return out;
}

std::wstring Module(AppletModel& model)
{
    // The module does not use the class name, so an empty one will do here although the Java
    // program needs a valid identifier.
    JavaAppletWriter writer(model, std::wstring());
    std::wstring out;
    writer.WriteMathematicaModule(out);
    return out;
}

bool Has(const std::wstring& text, const std::wstring& piece)
{
    return text.find(piece) != std::wstring::npos;
}

std::size_t Count(const std::wstring& text, const std::wstring& piece)
{
    std::size_t n = 0;
    // The search goes on one character after each match, so overlapping matches would be counted
    // too.
    for (std::size_t at = text.find(piece); at != std::wstring::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// Every line break is "\r\n".
bool OnlyCrLf(const std::wstring& text)
{
    // Checks both directions: a line feed must follow a carriage return, and a carriage return
    // must be followed by a line feed. The tests for the first and last position come first in
    // each condition and keep the neighbour's index inside the text.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) ||
            (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n')))
            return false;
    return true;
}

} // namespace

TEST(JavaAppletWriter, EmptyModelStillWritesBothClasses)
{
    AppletModel model;
    const std::wstring text = Applet(model);
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // means that the text begins with the imports.
    EXPECT_EQ(
        text.rfind(L"import java.applet.*;\r\nimport java.awt.*;\r\nimport java.util.*;\r\n \r\npublic class",
                   0),
        0u);
    EXPECT_TRUE(Has(text, L"public class Fig extends Applet implements Runnable\r\n{\r\n"));
    EXPECT_TRUE(Has(text, L"\r\nresize( 400 , 400 );\r\nUICanvas = new FigCanvas();\r\n"));
    // With no controls the row count is 0, which Java's GridLayout takes as any number of rows, so
    // the statement stays valid.
    EXPECT_TRUE(Has(text, L"\r\nUIPanel.setLayout(new GridLayout( 0 , 2));\r\nadd(\"South\",UIPanel);\r\n"));
    EXPECT_TRUE(Has(
        text, L"\r\nclass FigCanvas extends RealCanvas\r\n{\r\n \tboolean bounds_computed = false; \r\n"));
    EXPECT_TRUE(Has(text, L"DoubleBoundingBox FigBB = new DoubleBoundingBox ();\r\n"
                          L"SetSlackBounds(FigBB.xmin , FigBB.ymin , FigBB.xmax , FigBB.ymax , 0.075);\r\n"));
    EXPECT_TRUE(Has(text, L"void GeometryRecalc()"));
    EXPECT_TRUE(Has(text, L"void ComputeGeometry()\r\n{\r\nGeometryRecalc();\r\n}\r\n}\r\n"));
    EXPECT_EQ(text.substr(text.size() - 6), L"}\r\n}\r\n");
    EXPECT_TRUE(OnlyCrLf(text));
}

TEST(JavaAppletWriter, FieldsPanelRowsAndRecalculation)
{
    AppletModel model;
    model.AddTextInput(Var(L"a", 2.5), L"a");
    // An infinite value cannot be written as a Java number, so the field is expected to start at
    // 0.
    model.AddTextInput(Var(L"b", std::numeric_limits<double>::infinity()), L"b");
    model.AddSliderInput(Var(L"s", 1), SCReal(0), SCReal(2), L"s");
    model.AddDragHandle(Var(L"x1", 1), Var(L"y1", 2));
    // The output d = a is a copy of a's node: it is computed as a quantity;
    // the output e is a itself and is no second field.
    model.AddOutput(
        SymScalar(new RVIntermediateVariable(Var(L"d", 2.5), Var(L"a", 2.5) * SymScalar(2), false)), L"d");
    model.AddOutput(Var(L"a", 2.5), L"a again");
    model.GetObjects().Append(std::make_unique<SymScalarJavaGeometryPoint>(Var(L"x1", 1), Var(L"s", 1)));
    const std::wstring text = Applet(model);

    // The drag handle is left out of the row count, since it sits on the canvas and not in the
    // panel.
    EXPECT_TRUE(Has(text, L"UIPanel.setLayout(new GridLayout( 5 , 2));")); // 3 inputs + 2 outputs
    EXPECT_TRUE(Has(text, L"\r\npublic double a = 2.5;\r\n"));
    EXPECT_TRUE(Has(text, L"\r\npublic double b = 0;\r\n"));
    EXPECT_TRUE(Has(text, L"\r\npublic double y1 = 2;\r\n"));
    // The blank after the name keeps the count to the field a itself, leaving out longer names
    // that begin with the same letter.
    EXPECT_EQ(Count(text, L"public double a "), 1u);
    EXPECT_EQ(Count(text, L"public double JGOB0X "), 1u);
    // The start value comes from evaluating the definition, 2.5 * 2 = 5, and not from the 2.5 held
    // by the variable that names the output.
    EXPECT_TRUE(Has(text, L"public double d = 5;"));
    EXPECT_TRUE(Has(text, L"    JGOB0X = x1;\r\n"));
    // The point's coordinates come first and the output after them, in the order objects and then
    // outputs. The line break between the parentheses is harmless, since Java treats it as a
    // blank.
    EXPECT_TRUE(
        Has(text,
            L"void GeometryRecalc(\r\n){\r\n    JGOB0X = x1;\r\n    JGOB0Y = s;\r\n    d = (a*2);\r\n}\r\n"));
    // The slider runs from 0 to 2, and a fortieth of that is 0.05.
    EXPECT_TRUE(Has(text, L"void DoIncrement()\r\n{\r\nUICanvas.s += direction *0.05;\r\n"));
    EXPECT_TRUE(Has(text, L"public void UpdateOutputs()\r\n{\r\nUIOUTd.SetValue(UICanvas.d);\r\n"
                          L"UIOUTa.SetValue(UICanvas.a);\r\n}\r\n"));
    EXPECT_TRUE(OnlyCrLf(text));
}

TEST(JavaAppletWriter, NamesThatAreNoIdentifiersAreRefused)
{
    std::vector<std::wstring> lines;
    // The sink writes to the local vector by reference, so the former sink must be back in place
    // before the vector goes out of scope at the end of the test.
    AppletLogSink previous = SetAppletLogSink([&](const std::wstring& line) { lines.push_back(line); });
    AppletModel model;
    // A Java keyword and a name with a blank in it: neither can name a class.
    EXPECT_EQ(Applet(model, L"class"), L"");
    EXPECT_EQ(Applet(model, L"My Applet"), L"");
    AppletModel keyword;
    keyword.AddTextInput(Var(L"int"), L"int");
    EXPECT_EQ(Applet(keyword), L"");
    // The name int is reserved in Java but an ordinary symbol in Mathematica, so the same model
    // still gives a module.
    EXPECT_NE(Module(keyword), L"");
    SetAppletLogSink(previous);
    // Three refused applets give one line each; the module that was written adds none.
    EXPECT_EQ(lines.size(), 3u);
}

TEST(JavaAppletWriter, ModuleOfDragHandleTextFieldAndSlider)
{
    AppletModel model;
    model.AddDragHandle(Var(L"x1", 1), Var(L"y1", 2));
    model.AddTextInput(Var(L"a", 3), L"a");
    model.AddSliderInput(Var(L"s", 1), SCReal(0), SCReal(2), L"s");
    model.GetObjects().Append(std::make_unique<SymScalarJavaGeometryPoint>(Var(L"x1", 1), Var(L"y1", 2)));
    const std::wstring text = Module(model);
    // The first 39 characters end just after the comma and x1, which shows that the remaining
    // variables are joined on after the handle's.
    EXPECT_EQ(text.substr(0, 39), L"Panel@DynamicModule[ {\r\nUIx1={1,2}\r\n,x1");
    EXPECT_TRUE(Has(text, L"x1=Dynamic@First[UIx1];\r\ny1=Dynamic@First[Rest[UIx1]];\r\nColumn@{\r\n"));
    // The text field's row keeps its comma and the slider's, being the last, has none; the
    // graphics that follow bring their own leading comma.
    EXPECT_TRUE(Has(text, L"Column@{\r\nRow[{Text[\"a \"],InputField[Dynamic[a]]}],\r\n"
                          L"Row[{Text[\"s \"],Slider[Dynamic[s],{0,2}]}]\r\n,Dynamic@Show[Graphics[{\r\n"));
    // The Locator starts with a comma in the same way, so the last figure object must end without
    // one.
    EXPECT_TRUE(Has(text, L"Point[{JGOB0X , JGOB0Y}]\r\n,Locator[Dynamic[UIx1]]\r\n}]]}]"));
    EXPECT_EQ(text.substr(text.size() - 4), L"]]}]");
}

TEST(JavaAppletWriter, ModuleWithOnlyHandlesKeepsAnEmptyColumnEntry)
{
    AppletModel model;
    model.AddDragHandle(Var(L"x1", 1), Var(L"y1", 2));
    model.AddDragHandle(Var(L"x2", 3), Var(L"y2", 4));
    // Takes one coordinate from each handle, so the figure depends on both of them.
    model.GetObjects().Append(std::make_unique<SymScalarJavaGeometryPoint>(Var(L"x1", 1), Var(L"y2", 4)));
    const std::wstring text = Module(model);
    EXPECT_TRUE(Has(text, L"UIx1={1,2}\r\n,UIx2={3,4}\r\n,"));
    // Handles write no rows, so the comma before the graphics comes straight after the opening
    // brace and the column's first entry is empty.
    EXPECT_TRUE(Has(text, L"Column@{\r\n,Dynamic@Show[Graphics[{\r\n"));
}

#include "codegen/ExternalProgram.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A support text of the program, read from the source tree.
std::string SupportText(const std::string& name)
{
    // Without the environment variable the path is taken from the current directory. A file that
    // cannot be opened gives an empty string, which the caller has to check for.
    const char* dir = std::getenv("CORVANE_SOURCE_DIR");
    std::ifstream in(std::string(dir != nullptr ? dir : ".") + "/res/applet/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Every kind of figure object and control in one applet, with the shipped
// support texts after it: javac takes it.
TEST(JavaAppletWriter, AppletWithSupportTextsCompiles)
{
    // The compiler is an outside tool, so the test is skipped and does not fail on a machine that
    // lacks it.
    const std::string javac = external::FindOnPath("javac");
    if (javac.empty())
        GTEST_SKIP() << "javac is not on PATH";
    const std::string utility = SupportText("Utility.j");
    const std::string canvas = SupportText("RealCanv.j");
    ASSERT_FALSE(utility.empty());
    ASSERT_FALSE(canvas.empty());

    AppletModel model;
    JavaGeometryObjectList& objects = model.GetObjects();
    // One symbol used as the slider's variable and in the points, the circle, the line, the curve
    // and the output, so it has to end up as a single field.
    const SymScalar a = Var(L"a", 2);
    auto* p0 = static_cast<JavaGeometryPoint*>(
        objects.Append(std::make_unique<SymScalarJavaGeometryPoint>(Var(L"x1", 1), Var(L"y1", 2))));
    auto* p1 = static_cast<JavaGeometryPoint*>(
        objects.Append(std::make_unique<SymScalarJavaGeometryPoint>(a * SymScalar(2), Var(L"b", 1))));
    auto* p2 = static_cast<JavaGeometryPoint*>(
        objects.Append(std::make_unique<SymScalarJavaGeometryPoint>(SymScalar(0), a)));
    // Combines a quote, a backslash, a letter beyond ASCII and a line break, so the literal
    // compiles only if all of them are escaped.
    p2->SetLabel(L"C \"quoted\" \\ \u00e9\nnext");
    objects.Append(std::make_unique<JavaGeometrySegment>(p0, p1));
    auto polygon = std::make_unique<JavaGeometryPolygon>(3);
    polygon->SetVertex(0, p0);
    polygon->SetVertex(1, p1);
    polygon->SetVertex(2, p2);
    objects.Append(std::move(polygon));
    objects.Append(std::make_unique<SymScalarJavaGeometryCircle>(Var(L"x1", 1), Var(L"y1", 2), a));
    objects.Append(std::make_unique<SymScalarJavaGeometryInfiniteLine>(SymScalar(1), SymScalar(-1), a));
    const SymScalar t = Var(L"t", 0);
    // The parameter t belongs to no control, yet the sampling loop assigns to it and needs a
    // variable of that name.
    auto* traced = static_cast<JavaGeometryPoint*>(
        objects.Append(std::make_unique<SymScalarJavaGeometryPoint>(t, t * t + a)));
    // The borrowed point must be in the list already, and it stays alive through the list; the
    // samples run from -1 in steps of 0.04.
    objects.Append(
        std::make_unique<SymScalarJavaGeometryLocus>(traced, L"t", SCReal(-1), SCReal(0.04), 50, t));
    model.AddDragHandle(Var(L"x1", 1), Var(L"y1", 2));
    model.AddSliderInput(a, SCReal(0), SCReal(4), L"a \"slider\"");
    model.AddTextInput(Var(L"b", 1), L"b\\");
    // No figure object or output uses this variable, but the text field still refers to it, so it
    // needs a field too.
    model.AddTextInput(Var(L"unused", 7), L"unused");
    model.AddOutput(SymScalar(new RVIntermediateVariable(Var(L"area", 4), a * a, false)), L"area");

    std::wstring program = Applet(model, L"Figure");
    ASSERT_FALSE(program.empty());
    external::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    // Java wants a public class in a file of its own name, hence Figure.java. The imports must
    // stand before any class, so the support texts go after the program.
    folder.Write("Figure.java", external::Utf8(program) + utility + canvas);
    std::string output;
    // The exit code decides the result, and the compiler's own messages are shown if it is not 0.
    EXPECT_EQ(external::Run(folder.Path(), {javac, "-nowarn", "-Xlint:none", "Figure.java"}, output), 0)
        << output;
}

TEST(JavaAppletWriter, ModuleListsATracedCurvesNamesWithoutAnEmptyEntry)
{
    // Runs without and with a handle because the curve's names open the variable list in one case
    // and follow the handle's variable in the other.
    for (const bool handle : {false, true}) {
        AppletModel model;
        if (handle)
            model.AddDragHandle(Var(L"x1", 1), Var(L"y1", 2));
        const SymScalar t = Var(L"t", 0);
        auto* traced = static_cast<JavaGeometryPoint*>(
            model.GetObjects().Append(std::make_unique<SymScalarJavaGeometryPoint>(t, t * Var(L"y1", 2))));
        model.GetObjects().Append(
            std::make_unique<SymScalarJavaGeometryLocus>(traced, L"t", SCReal(0), SCReal(0.1), 50, t));
        const std::wstring text = Module(model);
        const std::wstring head = handle ? L"Panel@DynamicModule[ {\r\nUIx1={1,2}\r\n,JGOB1T,JGOB1F,\r\n"
                                         : L"Panel@DynamicModule[ {\r\nJGOB1T,JGOB1F,\r\n";
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        // Two commas in a row would be an empty entry in one of the module's lists.
        EXPECT_FALSE(Has(text, L",,"));
        // The curve is plotted beside the Graphics and not inside it; its range ends at 0 + 49 *
        // 0.1 = 4.9.
        EXPECT_TRUE(Has(text, L"}],ParametricPlot[JGOB1F[JGOB1T],{JGOB1T,0,4.9}]\r\n]}]")) << text;
    }
}
