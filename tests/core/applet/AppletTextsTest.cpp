// What the figure objects and the controls write into the Java applet and
// the Mathematica module, byte for byte.

#include "applet/AppletModel.h"
#include "applet/AppletText.h"
#include "applet/AppletVariableFilter.h"
#include "applet/JavaGeometryObject.h"
#include "applet/SymScalarJavaGeometry.h"
#include "applet/UIElement.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// The value matters only where a number is written out, such as a drag handle's start position;
// most of the texts use the name alone.
SymScalar Var(const wchar_t* name, double value = 0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// A result named `name` with the value of `value`.
SymScalar Result(const wchar_t* name, const SymScalar& value)
{
    // The new node carries its own name and refers to the value, so a control made from it is
    // called after the result and not after the variable it is computed from.
    return SymScalar(new RVIntermediateVariable(Var(name), value, false));
}

// Append takes over the point and returns a plain pointer to it, valid as long as the list lives.
// The cast down is sound because the object appended here is a point.
JavaGeometryPoint* AddPoint(JavaGeometryObjectList& list)
{
    return static_cast<JavaGeometryPoint*>(
        list.Append(std::make_unique<SymScalarJavaGeometryPoint>(Var(L"x"), Var(L"y"))));
}

// Points JGOB0..JGOB2, then a segment, an unfilled circle, a labelled
// point, a polygon and an infinite line, coloured as the generator does.
struct Figure
{
    // Owns all the objects; the pointers below only refer into it, so they are good for as long as
    // this figure exists.
    JavaGeometryObjectList list;
    JavaGeometryObject* segment = nullptr;
    JavaGeometryObject* circle = nullptr;
    JavaGeometryPoint* labelled = nullptr;
    JavaGeometryObject* polygon = nullptr;
    JavaGeometryObject* line = nullptr;
    JavaGeometryPoint* plain = nullptr;

    Figure()
    {
        // Names follow the position in the list, so the three points must be appended first to
        // become JGOB0 to JGOB2, the names that the segment's and the polygon's texts refer to.
        JavaGeometryPoint* p0 = AddPoint(list);
        JavaGeometryPoint* p1 = AddPoint(list);
        JavaGeometryPoint* p2 = AddPoint(list);
        segment = list.Append(std::make_unique<JavaGeometrySegment>(p0, p1)); // JGOB3
        segment->SetColour(255, 0, 0);
        segment->SetWidth(2);
        circle = list.Append(std::make_unique<SymScalarJavaGeometryCircle>(Var(L"x"), Var(L"y"), Var(L"r")));
        circle->SetColour(0, 0, 255); // JGOB4
        // Turns the fill argument of DrawCircle to 0; the points, which leave it alone, write 1
        // there.
        circle->SetFilled(false);
        circle->SetWidth(3);
        labelled = AddPoint(list); // JGOB5
        labelled->SetLabel(L"A");
        labelled->SetColour(10, 20, 30);
        // A negative component falls back to the point's own colour: (-1, 5, -1) over (10, 20, 30)
        // gives a label colour of (10, 5, 30).
        labelled->SetLabelColour(-1, 5, -1);
        labelled->SetSize(SCReal(6));
        // The vertices are set while the polygon is still held by its own type, because Append
        // returns a pointer to the base class. The vertices are borrowed from the list, not owned
        // by the polygon.
        auto polygonObject = std::make_unique<JavaGeometryPolygon>(3);
        polygonObject->SetVertex(0, p0);
        polygonObject->SetVertex(1, p1);
        polygonObject->SetVertex(2, p2);
        polygon = list.Append(std::move(polygonObject)); // JGOB6
        polygon->SetColour(1, 2, 3);
        // Gets no colour, so its expected text shows the default, black.
        line =
            list.Append(std::make_unique<SymScalarJavaGeometryInfiniteLine>(Var(L"a"), Var(L"b"), Var(L"c")));
        // The same object as the polygon's third vertex. Colouring it now does not touch the
        // polygon's text, which takes just the vertex's variable names.
        plain = p2;
        plain->SetColour(7, 8, 9);
        plain->SetSize(SCReal(2.5));
    }
};

// The name passed in, G here, is the graphics object that the written Java statements draw on.
std::wstring Java(const JavaGeometryObject& o)
{
    std::wstring out;
    o.WriteDraw(L"G", out);
    return out;
}

std::wstring Mathematica(const JavaGeometryObject& o, bool isLast)
{
    std::wstring out;
    o.WriteMathematica(out, isLast);
    return out;
}

// Stays empty for objects that do not widen the drawing's bounds. A segment or polygon needs no
// entry, as its points are in the list and extend the box themselves, and an infinite line has no
// bounds to give.
std::wstring Extent(const JavaGeometryObject& o)
{
    std::wstring out;
    o.WriteExtent(L"B", out);
    return out;
}

} // namespace

TEST(AppletFigureObjects, WriteTheirJavaAndMathematicaLines)
{
    Figure f;
    struct Case
    {
        const char* what;
        const JavaGeometryObject* object;
        std::wstring java;
        std::wstring mathematica; // not the list's last element
        std::wstring extent;
    };
    // The labelled point sets two colours in Java, the label's first and then its own again before
    // the dot. In Mathematica the label takes the place of the dot and is written in the point's
    // own colour. Point sizes are written with six decimals, so 6 becomes 6.000000.
    const Case cases[] = {
        {"segment", f.segment,
         L"G.setColor(new Color(255,0,0));\r\nDrawLine(G , JGOB0X , JGOB0Y , JGOB1X , JGOB1Y,2 );\r\n",
         L"RGBColor[255/255,0/255,0/255],\r\nLine[{{JGOB0X , JGOB0Y},{JGOB1X , JGOB1Y }}],\r\n", L""},
        {"unfilled circle", f.circle,
         L"G.setColor(new Color(0,0,255));\r\nDrawCircle(G , JGOB4X , JGOB4Y , JGOB4R , 0,3);\r\n",
         L"RGBColor[0/255,0/255,255/255],\r\nCircle[{JGOB4X,JGOB4Y},JGOB4R],\r\n",
         L"B.Extend(JGOB4X - JGOB4R , JGOB4Y - JGOB4R);\r\nB.Extend(JGOB4X + JGOB4R , JGOB4Y + JGOB4R);\r\n"},
        {"labelled point", f.labelled,
         L"G.setColor(new Color(10,5,30));\r\nDrawString(G , JGOB5X , JGOB5Y , \"A\");\r\n"
         L"G.setColor(new Color(10,20,30));\r\nDrawCircle(G , JGOB5X , JGOB5Y , 6.000000 , 1,1);\r\n",
         L"RGBColor[10/255,20/255,30/255],\r\nText[\"A\" , {JGOB5X,JGOB5Y},{1,1}],\r\n",
         L"B.Extend(JGOB5X , JGOB5Y);\r\n"},
        {"point", f.plain,
         L"G.setColor(new Color(7,8,9));\r\nDrawCircle(G , JGOB2X , JGOB2Y , 2.500000 , 1,1);\r\n",
         L"RGBColor[7/255,8/255,9/255],\r\nPoint[{JGOB2X , JGOB2Y}],\r\n", L"B.Extend(JGOB2X , JGOB2Y);\r\n"},
        {"polygon", f.polygon,
         L"G.setColor(new Color(1,2,3));\r\n"
         L"double[] JGOB6X = new double[3];\r\ndouble[] JGOB6Y = new double[3];\r\n"
         L"JGOB6X[0] = JGOB0X;\r\nJGOB6Y[0] = JGOB0Y;\r\nJGOB6X[1] = JGOB1X;\r\nJGOB6Y[1] = JGOB1Y;\r\n"
         L"JGOB6X[2] = JGOB2X;\r\nJGOB6Y[2] = JGOB2Y;\r\n"
         L"DrawPolygon(G , JGOB6X , JGOB6Y , 3 , 1 );\r\n",
         L"RGBColor[1/255,2/255,3/255],\r\nPolygon[{{JGOB0X,JGOB0Y},{JGOB1X,JGOB1Y},{JGOB2X,JGOB2Y}}],\r\n",
         L""},
        {"infinite line", f.line,
         L"G.setColor(new Color(0,0,0));\r\nDrawInfiniteLine(G , JGOB7A , JGOB7B , JGOB7C );\r\n",
         L"RGBColor[0/255,0/255,0/255],\r\nRed,\r\n", L""},
    };
    for (const Case& c : cases) {
        // Names the object in the message when one of the comparisons in the loop fails.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Java(*c.object), c.java);
        EXPECT_EQ(Mathematica(*c.object, false), c.mathematica);
        EXPECT_EQ(Extent(*c.object), c.extent);
        // The last element of the graphics list has no trailing comma.
        std::wstring last = c.mathematica;
        // The text ends in a comma, a carriage return and a line feed, so the comma is the third
        // character from the end.
        last.erase(last.size() - 3, 1);
        EXPECT_EQ(Mathematica(*c.object, true), last);
    }
}

TEST(AppletFigureObjects, LabelsStayInsideTheirLiterals)
{
    struct Case
    {
        std::wstring label;
        std::wstring java;
        std::wstring mathematica;
    };
    const Case cases[] = {
        {L"say \"hi\"", L"say \\\"hi\\\"", L"say \\\"hi\\\""},
        {L"a\\b", L"a\\\\b", L"a\\\\b"},
        {L"two\r\nlines\t", L"two\\r\\nlines\\t", L"two\\r\\nlines\\t"},
        {L"\x1b\x7f", L"\\033\\177", L"\x1b\x7f"},
        {L"\u00e9\u03b1", L"\\u00e9\\u03b1", L"\u00e9\u03b1"},
        {L"\U0001F600", L"\\ud83d\\ude00", L"\U0001F600"},
        {L"\");System.exit(0);//", L"\\\");System.exit(0);//", L"\\\");System.exit(0);//"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JavaStringText(c.label), c.java);
        EXPECT_EQ(MathematicaStringText(c.label), c.mathematica);
        // A fresh list for each label, so the point is JGOB0 every time and the expected text can
        // name it.
        JavaGeometryObjectList list;
        JavaGeometryPoint* point = AddPoint(list);
        point->SetLabel(c.label);
        // Searches for the whole statement, which shows that WriteDraw puts the escaped text
        // between the quotes and not the label itself.
        EXPECT_NE(Java(*point).find(L"DrawString(G , JGOB0X , JGOB0Y , \"" + c.java + L"\");\r\n"),
                  std::wstring::npos);
        EXPECT_NE(Mathematica(*point, true).find(L"Text[\"" + c.mathematica + L"\" , "), std::wstring::npos);
    }
}

TEST(AppletFigureObjects, LocusSamplesFiftyValuesAndRestoresItsParameter)
{
    JavaGeometryObjectList list;
    JavaGeometryPoint* traced = AddPoint(list);
    // The arguments are the traced point, the parameter's name, the start, the step, the number of
    // samples and the parameter itself. The locus borrows the point, which the list keeps alive.
    JavaGeometryObject* locus = list.Append(
        std::make_unique<SymScalarJavaGeometryLocus>(traced, L"t", SCReal(-1), SCReal(0.08), 50, Var(L"t")));
    locus->SetColour(0, 128, 0);
    std::wstring arrays;
    std::wstring sampling;
    locus->DeclareArrays(arrays);
    locus->WriteSampling(sampling);
    EXPECT_EQ(arrays, L"double[] JGOB1__x = new double[50];\r\ndouble[] JGOB1__y = new double[50];\r\n");
    // The loop works on the applet's own variable t, since GeometryRecalc reads the parameter from
    // there. After 50 additions of 0.08 it stands at -1 + 4 = 3, so the value saved in JGOB1__temp
    // has to be put back for the figure to keep its state.
    EXPECT_EQ(sampling, L"double JGOB1__temp = t;\r\n"
                        L"t = -1;\r\n"
                        L"for ( int JGOB1__i = 0 ;JGOB1__i <  50;JGOB1__i++)\r\n"
                        L"{\r\n"
                        L"GeometryRecalc();\r\n"
                        L"JGOB1__x[JGOB1__i] = JGOB0X;\r\n"
                        L"JGOB1__y[JGOB1__i] = JGOB0Y;\r\n"
                        L"t+=0.08;\r\n"
                        L"}\r\n"
                        L"t = JGOB1__temp;\r\n");
    EXPECT_EQ(Java(*locus), L"G.setColor(new Color(0,128,0));\r\nDrawPolyLine(G,JGOB1__x,JGOB1__y,50);\r\n");
    EXPECT_EQ(Extent(*locus), L"for (i = 0;i<50;i++) B.Extend(JGOB1__x[i],JGOB1__y[i]);\r\n");
    // A locus writes nothing into the graphics list, not even a colour, although it has been given
    // one.
    EXPECT_EQ(Mathematica(*locus, true), L"");

    // A locus last in the list leaves the element before it its comma.
    std::wstring graphics;
    // Being last goes by position among all the objects: the point is the first of two and so
    // keeps its comma, even though the locus after it adds no text.
    list.WriteMathematica(graphics);
    EXPECT_EQ(graphics, L"RGBColor[0/255,0/255,0/255],\r\nPoint[{JGOB0X , JGOB0Y}],\r\n");
}

TEST(AppletControls, WriteTheirJavaAndModulePieces)
{
    AppletModel model;
    // The values 1 and 2 are the handle's start position and turn up in the module variables at
    // the end.
    model.AddDragHandle(Var(L"x1", 1), Var(L"y1", 2));
    // The quotes in the label must come out escaped in the Java creation text as well as in the
    // module's row.
    model.AddSliderInput(Var(L"a"), SCReal(0), SCReal(4), L"Side \"a\"");
    model.AddTextInput(Var(L"b"), L"b:");
    model.AddOutput(Result(L"d", Var(L"a")), L"Distance");
    const UIElementList& in = model.GetInputs();
    // Stops the test here if an input is missing, because the cases below fetch the inputs by
    // position.
    ASSERT_EQ(in.GetCount(), 3u);

    struct Case
    {
        const char* what;
        const UIElement* element;
        std::wstring declaration;
        std::wstring creation;
        std::wstring update;  // input or output update
        std::wstring control; // not the last row
    };
    // Java names are built from the variable: UIa for an input, UIOUTd for an output, and UIx1 for
    // a handle, after its first coordinate. The handle has no module row, as it appears as a
    // Locator in the graphics instead. A module row puts a blank after its label, while the Java
    // label has none.
    const Case cases[] = {
        {"drag handle", in.Get(0), L"DraggableHandle UIx1;\r\n",
         L"UIx1 = new DraggableHandle( UICanvas,UICanvas.x1,UICanvas.y1 );\r\nUIhandles.AddHandle(UIx1);\r\n",
         L"UICanvas.x1 = UIx1.GetXValue();\r\nUICanvas.y1 = UIx1.GetYValue();\r\n", L""},
        {"slider", in.Get(1), L"AnimateScrollbar UIa;\r\n",
         L"UIa = new AnimateScrollbar( Scrollbar.HORIZONTAL,0,4,UICanvas.a );\r\n"
         L"UIPanel.add(new Label( \"Side \\\"a\\\"\"));\r\nUIPanel.add(UIa);\r\nanimbutton = "
         L"UIa.GetButton();\r\n",
         L"UICanvas.a = UIa.GetValue();\r\n",
         L"Row[{Text[\"Side \\\"a\\\" \"],Slider[Dynamic[a],{0,4}]}],\r\n"},
        {"text field", in.Get(2), L"RealTextField UIb;\r\n",
         L"UIb = new RealTextField( UICanvas.b );\r\nUIPanel.add(new Label( "
         L"\"b:\"));\r\nUIPanel.add(UIb);\r\n",
         L"UICanvas.b = UIb.GetValue();\r\n", L"Row[{Text[\"b: \"],InputField[Dynamic[b]]}],\r\n"},
        {"output", model.GetOutputs().Get(0), L"RealLabel UIOUTd;\r\n",
         L"UIOUTd = new RealLabel( UICanvas.d );\r\nUIPanel.add(new Label( "
         L"\"Distance\"));\r\nUIPanel.add(UIOUTd);\r\n",
         L"UIOUTd.SetValue(UICanvas.d);\r\n", L"Row[{Text[\"Distance \"],Dynamic[d]}],\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring declaration, creation, update, control;
        c.element->WriteDeclaration(declaration);
        c.element->WriteCreation(L"UICanvas", L"UIPanel", creation);
        c.element->WriteInputUpdate(L"UICanvas", update);
        // Both updates go into the same string: an input adds text in the first call and an output
        // in the second, and the other call adds nothing, so one expected text serves both kinds.
        c.element->WriteOutputUpdate(L"UICanvas", update);
        c.element->WriteModuleControl(control, false);
        EXPECT_EQ(declaration, c.declaration);
        EXPECT_EQ(creation, c.creation);
        EXPECT_EQ(update, c.update);
        EXPECT_EQ(control, c.control);
    }

    // The handle's module pieces, at the variables' values.
    std::wstring variables, definitions, graphics;
    // Returns whether there was a variable to write, which tells the caller whether a separating
    // comma is needed; without handles it returns false.
    EXPECT_TRUE(in.WriteModuleVariables(variables));
    in.WriteModuleDefinitions(definitions);
    in.WriteModuleGraphics(graphics);
    EXPECT_EQ(variables, L"UIx1={1,2}\r\n");
    // The Locator holds the position as one pair, so each coordinate is defined as an element of
    // it: First gives x1, and First of Rest gives y1.
    EXPECT_EQ(definitions, L"x1=Dynamic@First[UIx1];\r\ny1=Dynamic@First[Rest[UIx1]];\r\n");
    EXPECT_EQ(graphics, L",Locator[Dynamic[UIx1]]\r\n");
}

TEST(AppletControls, SliderStepsAFortiethOfItsRange)
{
    struct Case
    {
        double lower, upper;
        std::wstring lines;
    };
    // For 0 to 4 the step is 4 / 40 = 0.1, and the direction turns one step before either end, at
    // 3.9 and 0.1. With equal limits the step is 0 and both bounds are 2, so neither comparison
    // holds and the value stays put.
    const Case cases[] = {
        {0, 4,
         L"O.a += direction *0.1;\r\nif (O.a > 3.9 ) direction = -1;\r\nif (O.a < 0.1 ) direction = 1;\r\n"},
        {2, 2, L"O.a += direction *0;\r\nif (O.a > 2 ) direction = -1;\r\nif (O.a < 2 ) direction = 1;\r\n"},
    };
    for (const Case& c : cases) {
        SliderInputUIElement slider(Var(L"a"), SCReal(c.lower), SCReal(c.upper));
        std::wstring out;
        slider.WriteIncrement(L"O", out);
        EXPECT_EQ(out, c.lines);
    }
    // Limits are written with 15 significant digits, which turns 1/3 into 0.333333333333333, and
    // the tiny lower limit 1e-13 comes out as 0.
    SliderInputUIElement third(Var(L"a"), SCReal(1e-13), SCReal(1.0 / 3.0));
    std::wstring creation;
    third.WriteCreation(L"O", L"P", creation);
    // Compares the first line alone; the limits appear nowhere after it.
    EXPECT_EQ(creation.substr(0, creation.find(L"\r\n")),
              L"UIa = new AnimateScrollbar( Scrollbar.HORIZONTAL,0,0.333333333333333,O.a );");
}

TEST(AppletControls, ControlRowsAndPanelRowsSkipDragHandles)
{
    // A text field before a drag handle keeps its comma; the handle writes no
    // row and takes no panel row.
    AppletModel fieldThenHandle;
    fieldThenHandle.AddTextInput(Var(L"a"), L"a");
    fieldThenHandle.AddDragHandle(Var(L"x"), Var(L"y"));
    std::wstring rows;
    fieldThenHandle.GetInputs().WriteModuleControls(rows);
    EXPECT_EQ(rows, L"Row[{Text[\"a \"],InputField[Dynamic[a]]}],\r\n");

    AppletModel single;
    single.AddTextInput(Var(L"a"), L"a");
    // The writers append to the string they are given, so it has to be emptied before it is used
    // again.
    rows.clear();
    single.GetInputs().WriteModuleControls(rows);
    // The field is the last input here and gets no comma, unlike the same field with a handle
    // after it.
    EXPECT_EQ(rows, L"Row[{Text[\"a \"],InputField[Dynamic[a]]}]\r\n");

    AppletModel two;
    two.AddTextInput(Var(L"a"), L"a");
    two.AddDragHandle(Var(L"x"), Var(L"y"));
    two.AddTextInput(Var(L"b"), L"b");
    // Three inputs, of which the handle in the middle does not count.
    EXPECT_EQ(two.GetInputs().CountPanelRows(), 2);

    // Two handles: the second variable line starts with the comma.
    AppletModel handles;
    handles.AddDragHandle(Var(L"x1", 1), Var(L"y1", 2));
    // Fractional and negative start values go into the pair in plain notation, 0.5 and -3.
    handles.AddDragHandle(Var(L"x2", 0.5), Var(L"y2", -3));
    std::wstring variables;
    EXPECT_TRUE(handles.GetInputs().WriteModuleVariables(variables));
    EXPECT_EQ(variables, L"UIx1={1,2}\r\n,UIx2={0.5,-3}\r\n");
    // A model with a text field but no handle has no such variable, hence false.
    EXPECT_FALSE(single.GetInputs().WriteModuleVariables(variables));
}

TEST(AppletInputKey, OnlyNamesSpelledAlikeEverywhereAreOffered)
{
    struct Case
    {
        SCName name;
        // Holds the name as the applet would use it, or nothing when the name cannot be offered as
        // an input.
        std::optional<std::wstring> key;
    };
    // Plain letters and digits pass through unchanged. An empty name is turned down along with the
    // subscripted and the Greek one.
    const Case cases[] = {
        {SCName(L"a"), L"a"},
        {SCName(L"side2"), L"side2"},
        {SCName(L"x[1]"), std::nullopt},   // subscripted
        {SCName(L"\u03b1"), std::nullopt}, // Greek: spelled "alpha" by Maple
        {SCName(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppletInputKey(c.name), c.key) << c.name.GetText().size();
}
