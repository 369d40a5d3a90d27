#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/items/vnExpression.h"
#include "doc/vnExportSettings.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "expr/names/FunctionApplication.h"
#include "expr/names/SymBaseFunction.h"
#include "layout/MUIString.h"

#include <wx/cmndata.h>

#include <gtest/gtest.h>

namespace {

class SettingsVariableElementsTest : public DocXmlElementsFixture
{
protected:
    // The text of a file: settings included.
    static std::wstring FileXmlOf(vnDoc& document, bool selectionOnly = false)
    {
        std::string bytes;
        EXPECT_TRUE(vnDocIO::WriteText(document, bytes, false, selectionOnly, !selectionOnly, false, false));
        std::wstring text;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return text;
    }

    bool Merge(const std::wstring& body)
    {
        parser = std::make_unique<vnDocXmlParser>(loaded, vnDocXmlParser::LoadMode::Merge);
        return parser->ParseString(L"<vn><document>" + body + L"</document></vn>");
    }

    static std::size_t Count(const std::wstring& text, const std::wstring& part)
    {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    static std::wstring Value(const wchar_t* name, const wchar_t* mathml)
    {
        return std::wstring(L"<symscalar name=\"") + name + L"\"><![CDATA[<math>" + mathml +
               L"</math>]]></symscalar>";
    }

    // An engine variable "a" the document's container knows: the length of a
    // distance constraint.
    void EngineVariable(vnDoc& document, const wchar_t* name = L"a")
    {
        GeometryEngine& engine = *document.GetGeometryEngine();
        const SCGObject p = engine.AddPoint(SymScalar(SCReal(0)), SymScalar(SCReal(0)));
        const SCGObject q = engine.AddPoint(SymScalar(SCReal(2)), SymScalar(SCReal(0)));
        bool ok = false;
        engine.AddDistance(p, q, SymScalar(std::wstring(name), SCReal(2)), &ok);
        engine.UpdateVariables(true);
    }
};

} // namespace

TEST_F(SettingsVariableElementsTest, AFileHoldsTheDefaultsOfEveryKindInOrderAndTheTrimmedHeader)
{
    doc->SetHeader(L"  \tTitle of the figure\n");
    doc->SetFooter(L"page");
    const std::wstring text = FileXmlOf(*doc);
    std::size_t at = 0;
    for (int kind = 0; kind <= 32; ++kind) {
        at = text.find(L"<settings index=\"" + std::to_wstring(kind) + L"\"", at);
        ASSERT_NE(at, std::wstring::npos) << kind;
    }
    EXPECT_EQ(Count(text, L"<settings "), 33u);
    ASSERT_TRUE(Load(text));
    EXPECT_EQ(loaded->GetHeader(), L"Title of the figure");
    EXPECT_EQ(loaded->GetFooter(), L"page");
    // A snapshot carries the header but no settings.
    const std::wstring snapshot = XmlOf(*doc);
    EXPECT_EQ(Count(snapshot, L"<settings "), 0u);
    EXPECT_EQ(Count(snapshot, L"<document_header>"), 1u);
}

TEST_F(SettingsVariableElementsTest, SettingsOfAKindOutsideTheRangeStoreNothing)
{
    const std::wstring record = L"<misc_properties line_eq_style=\"homogeneous\"/>";
    for (const wchar_t* index : {L"33", L"-1", L"", L"four"}) {
        ASSERT_TRUE(
            LoadItems(std::wstring(L"<settings index=\"") + index + L"\">" + record + L"</settings>"));
        for (unsigned kind = 0; kind < 33; ++kind)
            EXPECT_FALSE(parser->GetDefaultDisplayProperties(kind).HasAnyProperty()) << index << " " << kind;
    }
    ASSERT_TRUE(LoadItems(L"<settings index=\"4\">" + record + L"</settings>"));
    EXPECT_TRUE(parser->GetDefaultDisplayProperties(4).HasAnyProperty());
}

TEST_F(SettingsVariableElementsTest, PageSettingsSetPaperAndMargins)
{
    ASSERT_TRUE(LoadItems(
        L"<page_settings paper_id=\"9\" paper_orientation=\"2\" margin_left=\"11\" margin_top=\"12\" "
        L"margin_right=\"13\" margin_bottom=\"14\"/>"));
    wxPageSetupDialogData& data = loaded->GetPageSetupData();
    EXPECT_EQ(static_cast<int>(data.GetPrintData().GetPaperId()), 9);
    EXPECT_EQ(data.GetPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(11, 12));
    EXPECT_EQ(data.GetMarginBottomRight(), wxPoint(13, 14));

    ASSERT_TRUE(LoadItems(L"<page_settings paper_id=\"0\" paper_width=\"100\" paper_height=\"150\" "
                          L"margin_left=\"-5\" margin_top=\"3\"/>"));
    EXPECT_EQ(loaded->GetPageSetupData().GetPaperSize(), wxSize(100, 150));
    // A negative margin is no margin: the earlier ones stay.
    EXPECT_EQ(loaded->GetPageSetupData().GetMarginTopLeft(), wxPoint(11, 12));
}

TEST_F(SettingsVariableElementsTest, PageUnitIsWrittenFromThePageSetupAndReadBack)
{
    for (const bool imperial : {true, false}) {
        SCOPED_TRACE(imperial ? "inches" : "millimetres");
        doc->GetPageSetupData().m_imperial = imperial;
        // The other document starts in the other unit.
        loaded->GetPageSetupData().m_imperial = !imperial;
        const std::wstring text = FileXmlOf(*doc);
        EXPECT_NE(text.find(imperial ? L"imperial=\"1\"" : L"imperial=\"0\""), std::wstring::npos);
        ASSERT_TRUE(Load(text));
        EXPECT_EQ(loaded->GetPageSetupData().m_imperial, imperial);
    }
    // A file without the unit keeps the page's unit; the inch margins stay
    // with the page when the element is read.
    loaded->GetPageSetupData().m_imperial = true;
    loaded->GetPageSetupData().m_marginInch[0] = 1.25;
    ASSERT_TRUE(LoadItems(L"<page_settings paper_id=\"9\"/>"));
    EXPECT_TRUE(loaded->GetPageSetupData().m_imperial);
    EXPECT_EQ(loaded->GetPageSetupData().m_marginInch[0], 1.25);
}

TEST_F(SettingsVariableElementsTest, ExportSettingsKeepInputsAndOutputsApartAndPathsAreSuggestions)
{
    vnAppletSettings applet;
    applet.SetTitle(L"figure");
    applet.SetInput({L"a", L"slider a", 1, true});
    applet.SetOutput({L"m1", L"the distance", 0, false});
    applet.SetFile(wxFileName(L"/tmp/out/applet.html"));
    doc->GetAppletSettings() = applet;
    vnHtmlSettings html;
    html.SetPageTitle(L"Results & more");
    html.SetHeaderText(L"Zeile 1\nZeile 2 <b>");
    html.SetOutputForm(L"Maple", false);
    html.SetOutput({L"m2", L"area", 0, true});
    doc->GetHtmlSettings() = html;

    ASSERT_TRUE(Load(FileXmlOf(*doc)));
    const vnAppletSettings& readApplet = loaded->GetAppletSettings();
    EXPECT_EQ(readApplet.GetTitle(), L"figure");
    ASSERT_EQ(readApplet.GetInputs().size(), 1u);
    ASSERT_EQ(readApplet.GetOutputs().size(), 1u);
    EXPECT_EQ(readApplet.GetInputs().begin()->second.label, L"slider a");
    EXPECT_FALSE(readApplet.GetOutputs().at(L"m1").chosen);
    EXPECT_EQ(readApplet.GetFile().GetFullPath(), L"/tmp/out/applet.html");
    EXPECT_TRUE(readApplet.IsFileSuggested());
    const vnHtmlSettings& readHtml = loaded->GetHtmlSettings();
    EXPECT_EQ(readHtml.GetPageTitle(), L"Results & more");
    EXPECT_EQ(readHtml.GetHeaderText(), L"Zeile 1\nZeile 2 <b>");
    EXPECT_FALSE(readHtml.GetOutputForms().at(L"Maple"));
    EXPECT_TRUE(readHtml.GetOutputForms().at(L"MathML"));
    EXPECT_TRUE(readHtml.GetInputs().empty());

    // A relative path or one through ".." is dropped; an absent form is off;
    // only "0" unchooses an item.
    ASSERT_TRUE(LoadItems(L"<applet_settings applet_name=\"x\" path=\"../../etc/passwd\">"
                          L"<applet_output name=\"m\" shown=\"false\"/></applet_settings>"
                          L"<html_settings path=\"/srv/../etc/page.html\" Maple=\"1\"/>"));
    EXPECT_FALSE(loaded->GetAppletSettings().GetFile().IsOk());
    EXPECT_TRUE(loaded->GetAppletSettings().GetOutputs().at(L"m").chosen);
    EXPECT_FALSE(loaded->GetHtmlSettings().GetFile().IsOk());
    EXPECT_FALSE(loaded->GetHtmlSettings().GetOutputForms().at(L"MathML"));
    EXPECT_TRUE(loaded->GetHtmlSettings().GetOutputForms().at(L"Maple"));

    // A merging load leaves the export settings alone.
    ASSERT_TRUE(Merge(L"<applet_settings applet_name=\"pasted\" path=\"/tmp/elsewhere.html\"/>"));
    EXPECT_EQ(loaded->GetAppletSettings().GetTitle(), L"x");
}

TEST_F(SettingsVariableElementsTest, AppletSettingsKeepTheirRegionAndScaleAndCopiesStandApart)
{
    const vnAppletSettings fresh;
    EXPECT_EQ(fresh.regionX + fresh.regionY + fresh.regionWidth + fresh.regionHeight, 0);
    EXPECT_EQ(fresh.scale, SCReal(0));

    vnAppletSettings applet;
    applet.SetTitle(L"Figure");
    applet.regionX = -0.5;
    applet.regionY = -0.25;
    applet.regionWidth = 11;
    applet.regionHeight = 4.4;
    applet.scale = SCReal(37.795);
    vnAppletSettings copy = applet;
    copy.SetInput({L"a", L"a", 1, true});
    EXPECT_TRUE(applet.GetInputs().empty());
    doc->SetAppletSettings(applet);

    ASSERT_TRUE(Load(FileXmlOf(*doc)));
    const vnAppletSettings& read = loaded->GetAppletSettings();
    EXPECT_EQ(read.GetTitle(), L"Figure");
    EXPECT_DOUBLE_EQ(read.regionX, -0.5);
    EXPECT_DOUBLE_EQ(read.regionY, -0.25);
    EXPECT_DOUBLE_EQ(read.regionWidth, 11);
    EXPECT_DOUBLE_EQ(read.regionHeight, 4.4);
    EXPECT_DOUBLE_EQ(read.scale.x, 37.795);

    // Numbers that are no numbers, not finite or negative sizes read as 0.
    ASSERT_TRUE(LoadItems(L"<applet_settings applet_name=\"x\" region_x=\"nan\" region_y=\"2\" "
                          L"region_width=\"-3\" region_height=\"inf\" scale=\"zwei\"/>"));
    const vnAppletSettings& bad = loaded->GetAppletSettings();
    EXPECT_EQ(bad.regionX, 0);
    EXPECT_EQ(bad.regionY, 2);
    EXPECT_EQ(bad.regionWidth, 0);
    EXPECT_EQ(bad.regionHeight, 0);
    EXPECT_EQ(bad.scale, SCReal(0));
}

TEST_F(SettingsVariableElementsTest, ResultSettingsOverTheUserDefaults)
{
    ASSERT_TRUE(LoadItems(
        L"<expression name=\"\" x=\"1\" y=\"2\" type=\"1\"><result_settings diagram=\"0\"/></expression>"
        L"<expression name=\"\" x=\"1\" y=\"9\">"
        L"<result_settings diagram=\"1\" output=\"true\" assumptions=\"yes\" substitute=\"\"/>"
        L"</expression>"));
    const auto expressions = ItemsOf(*loaded).Of<vnExpression>();
    ASSERT_EQ(expressions.size(), 2u);
    const vnResultSettings defaults;
    std::map<double, vnResultSettings> byY;
    for (const auto& e : expressions)
        e->GetResultSettings(byY[e->GetFrameY()]);
    EXPECT_FALSE(byY[2].diagram);
    EXPECT_EQ(byY[2].output, defaults.output);
    EXPECT_EQ(byY[2].showName, defaults.showName);
    EXPECT_EQ(byY[2].substitute, defaults.substitute);
    EXPECT_TRUE(byY[9].diagram);
    EXPECT_TRUE(byY[9].output);
    EXPECT_FALSE(byY[9].assumptions);
    EXPECT_EQ(byY[9].substitute, defaults.substitute);
    // Without "type" an expression is symbolic, whatever the one before was.
    for (const auto& e : expressions)
        EXPECT_EQ(e->GetValueType(), e->GetFrameY() == 2 ? 1 : 0);
}

TEST_F(SettingsVariableElementsTest, VariablesReadWithTheirDefaultsAndNeverANonFiniteNumber)
{
    // Read outside "variables": the records as the reader makes them.
    ASSERT_TRUE(
        LoadItems(L""
                  L"<variable name=\"a\" value=\"0.5\" min=\"0\" max=\"1\" locked=\"1\" anim_dur=\"7\" "
                  L"anim_mode=\"Continuous\"/>"
                  L"<variable name=\"b\" value=\"nan\" min=\"inf\" max=\"1e999\" locked=\"x\" "
                  L"anim_mode=\"continuous_pingpong\"/>"));
    vnVariable a;
    vnVariable b;
    ASSERT_TRUE(loaded->GetVariableContainer()->Find(L"a", a));
    ASSERT_TRUE(loaded->GetVariableContainer()->Find(L"b", b));
    // A real constant, not the exact fraction one half.
    EXPECT_EQ(a.value.GetText(15), SymScalar(SCReal(0.5)).GetText(15));
    EXPECT_DOUBLE_EQ(a.value.GetValue().x, 0.5);
    EXPECT_TRUE(a.locked);
    EXPECT_EQ(a.animationDuration, 7);
    EXPECT_EQ(a.animationMode, 0);
    EXPECT_DOUBLE_EQ(b.value.GetValue().x, 0);
    EXPECT_DOUBLE_EQ(b.minimum.x, 0);
    EXPECT_DOUBLE_EQ(b.maximum.x, 1);
    EXPECT_FALSE(b.locked);
    EXPECT_EQ(b.animationDuration, 4);
    EXPECT_EQ(b.animationMode, 3);
}

TEST_F(SettingsVariableElementsTest, AMergingLoadKeepsTheDocumentsVariables)
{
    EngineVariable(*loaded);
    vnVariable& a = loaded->GetVariableContainer()->Get(L"a");
    a.minimum = SCReal(-5);
    a.maximum = SCReal(5);
    const std::wstring text =
        L"<variables><variable name=\"a\" value=\"9\" min=\"0\" max=\"10\"/></variables>";
    ASSERT_TRUE(Merge(text));
    vnVariable read;
    ASSERT_TRUE(loaded->GetVariableContainer()->Find(L"a", read));
    EXPECT_DOUBLE_EQ(read.minimum.x, -5);
    EXPECT_DOUBLE_EQ(read.maximum.x, 5);
    ASSERT_TRUE(LoadItems(text));
    ASSERT_TRUE(loaded->GetVariableContainer()->Find(L"a", read));
    EXPECT_DOUBLE_EQ(read.maximum.x, 10);
}

TEST_F(SettingsVariableElementsTest, FunctionVariablesRebuildTheirFunction)
{
    // Read outside "variables": the engine, which has no such functions, does
    // not take the container's records back.
    ASSERT_TRUE(LoadItems(
        L"<function_variable Name=\"f\">" + Value(L"x0", L"<ci>t</ci>") +
        Value(L"f", L"<apply><plus/><apply><times/><ci>a</ci><ci>X</ci></apply><cn>1</cn></apply>") +
        L"<function_variable_component name=\"a\" value=\"2\"/></function_variable>"
        // Written without "x0": kept as the value it is.
        L"<function_variable Name=\"g\">" +
        Value(L"g", L"<apply><plus/><ci>c</ci><cn>3</cn></apply>") +
        L"<function_variable_component name=\"c\" value=\"abc\"/></function_variable>"
        // A body that is no scalar adds nothing.
        L"<function_variable Name=\"h\">" +
        Value(L"x0", L"<ci>t</ci>") + Value(L"h", L"<vector><cn>1</cn><cn>2</cn></vector>") +
        L"</function_variable>"));
    vnFunctionVariable f;
    ASSERT_TRUE(loaded->GetFunctionContainer()->Find(L"f", f));
    const SymFunction function = f.GetFunction();
    ASSERT_TRUE(function);
    EXPECT_DOUBLE_EQ(function->Evaluate(SCReal(3)).x, 7);
    const auto* application = dynamic_cast<const FunctionApplication*>(f.value.GetNode());
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->GetFirstOperand().GetText(15), L"t");
    vnFunctionVariable g;
    ASSERT_TRUE(loaded->GetFunctionContainer()->Find(L"g", g));
    EXPECT_FALSE(g.GetFunction());
    EXPECT_DOUBLE_EQ(g.value.GetValue().x, 3);
    vnFunctionVariable h;
    EXPECT_FALSE(loaded->GetFunctionContainer()->Find(L"h", h));
}

TEST_F(SettingsVariableElementsTest, FunctionVariablesRoundTripWithTheirBody)
{
    const SymScalar x(std::wstring(L"X"), SCReal(1));
    const SymScalar a(std::wstring(L"a"), SCReal(2));
    const SymScalar body = a * x + SymScalar(1);
    auto* named = new SymGenericFunction(SCName(L"f"), SymFunction());
    const SymFunction function(named);
    named->SetDefinition(SymFunction(new SymFunctionBody(body, x)));
    const SymScalar t(std::wstring(L"t"), SCReal(0));
    doc->GetFunctionContainer()->Set(
        vnFunctionVariable(SCName(L"f"), SymScalar(new FunctionApplication(function, t))));
    doc->GetFunctionContainer()->Set(
        vnFunctionVariable(SCName(L"k"), SymScalar(std::wstring(L"q"), SCReal(4))));
    // The loaded document's engine uses f, so the record it reads stays.
    GeometryEngine& engine = *loaded->GetGeometryEngine();
    bool ok = false;
    engine.AddDistance(engine.AddPoint(SymScalar(SCReal(0)), SymScalar(SCReal(0))),
                       engine.AddPoint(SymScalar(SCReal(1)), SymScalar(SCReal(0))),
                       SymScalar(new FunctionApplication(function, SymScalar(SCReal(1)))), &ok);
    engine.UpdateVariables(true);
    const std::wstring text = XmlOf(*doc);
    EXPECT_EQ(Count(text, L"<function_variable_component name=\"a\" value=\"2.0000000000\""), 1u);
    EXPECT_EQ(Count(text, L"name=\"x0\""), 1u);
    ASSERT_TRUE(Load(text));
    vnFunctionVariable f;
    ASSERT_TRUE(loaded->GetFunctionContainer()->Find(L"f", f));
    ASSERT_TRUE(f.GetFunction());
    EXPECT_DOUBLE_EQ(f.GetFunction()->Evaluate(SCReal(5)).x, 11);
    // The value that is no application is written under its own name.
    EXPECT_EQ(Count(text, L"<function_variable Name=\"k\""), 1u);
    EXPECT_EQ(Count(text, L"<function_variable_component name=\"q\" value=\"4.0000000000\""), 1u);
}

TEST_F(SettingsVariableElementsTest, ASelectionCopyAlwaysHoldsBothVariableSections)
{
    const std::wstring text = FileXmlOf(*doc, true);
    EXPECT_EQ(Count(text, L"<variables>") + Count(text, L"<variables/>"), 2u);
    EXPECT_EQ(Count(text, L"<function_variables"), 1u);
    const std::wstring document = XmlOf(*doc);
    EXPECT_EQ(Count(document, L"<function_variables"), 0u);
    EXPECT_EQ(Count(document, L"<function_variable "), 0u);
}
