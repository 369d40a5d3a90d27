#include "export/vnDataObjectFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <wx/dataobj.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "codegen/ExternalProgram.h"
#include "doc/DocTestFixture.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnEquation.h"
#include "draw/AngleMode.h"
#include "draw/vnValueRef.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "support/WxTestEnvironment.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

using namespace vnDataObjectFactory;

class ClipboardDataTest : public DocTestFixture
{
protected:
    // A distance measure between (0, 0) and (3, 4) whose result is complete.
    std::shared_ptr<vnDistanceMeasure> CompleteMeasure()
    {
        auto measure = DistanceMeasure(Point(0, 0), Point(3, 4));
        measure->GetGenerator().SetResult(vnValueRef(std::wstring(L"5"), 0));
        return measure;
    }
    static std::vector<wxString> FormatsOf(const wxDataObjectComposite& composite)
    {
        std::vector<wxDataFormat> formats(composite.GetFormatCount());
        composite.GetAllFormats(formats.data());
        std::vector<wxString> names;
        for (const wxDataFormat& format : formats)
            names.push_back(format.GetType() == wxDF_INVALID || format.GetId().empty()
                                ? wxString::Format("%d", int(format.GetType()))
                                : format.GetId());
        return names;
    }
    static wxString TextOf(const wxDataObjectComposite& composite)
    {
        const auto* text = dynamic_cast<const wxTextDataObject*>(composite.GetObject(wxDF_UNICODETEXT));
        return text ? text->GetText() : wxString();
    }
};

TEST_F(ClipboardDataTest, CopyOfOneMeasureOffersXmlFirstThenItsMathMLAndItsPictures)
{
    auto measure = CompleteMeasure();
    ASSERT_TRUE(measure);
    ASSERT_EQ(measure->GetCurrentResult().kind, kResultComplete);
    doc->SelectItems(vnItemRefList{measure}, true, true);
    wxDataObjectComposite composite;
    EXPECT_TRUE(FillCopyData(*doc, composite));
    wxDataFormat xml;
    EXPECT_EQ(composite.GetPreferredFormat(), MakeXMLDataFormat(xml));
    const std::vector<wxString> formats = FormatsOf(composite);
    ASSERT_GE(formats.size(), 4u);
    EXPECT_EQ(formats.front(), "XML");
    EXPECT_EQ(formats.back(), "image/svg+xml");
    EXPECT_TRUE(composite.IsSupported(wxDF_BITMAP));
    const wxString text = TextOf(composite);
    EXPECT_TRUE(text.StartsWith("<math><semantics>")) << text;
    EXPECT_NE(text.Find("<mn>5</mn>"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("annotation-xml encoding='MathML-Content'"), wxNOT_FOUND);
    // The XML holds the selection as UTF-16.
    const size_t size = composite.GetDataSize(xml);
    std::vector<char> bytes(size);
    ASSERT_TRUE(composite.GetDataHere(xml, bytes.data()));
    ASSERT_GT(size, 8u);
    EXPECT_EQ(bytes[0], '<');
    EXPECT_EQ(bytes[1], '\0');
}

TEST_F(ClipboardDataTest, CopyWithNothingSelectedTakesEveryItemAndLeavesNoneSelected)
{
    Segment(Point(0, 0), Point(1, 1));
    doc->Modify(false);
    wxDataObjectComposite composite;
    EXPECT_TRUE(FillCopyData(*doc, composite));
    EXPECT_EQ(FormatsOf(composite), std::vector<wxString>{"XML"});
    wxDataFormat xml;
    MakeXMLDataFormat(xml);
    std::vector<char> bytes(composite.GetDataSize(xml));
    composite.GetDataHere(xml, bytes.data());
    const wxString utf16(bytes.data(), wxMBConvUTF16LE(), bytes.size());
    EXPECT_GE(utf16.Freq('<'), 4) << utf16;
    EXPECT_NE(utf16.Find("segment"), wxNOT_FOUND) << utf16;
    EXPECT_TRUE(doc->GetSingleSelectedItem().expired());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ClipboardDataTest, CopyAsWritesTheChosenSyntaxAndAnglesInTheDocumentsMode)
{
    auto measure = CompleteMeasure();
    ASSERT_TRUE(measure);
    doc->SelectItems(vnItemRefList{measure}, true, true);
    struct Case
    {
        int code;
        const char* contains;
        const char* lacks;
    } cases[] = {{kContentMathML, "<cn", "<mn>"},
                 {kPresentationMathML, "<mn>5</mn>", "annotation"},
                 {kMapleInput, "5", "<"},
                 {kLinearInput, "5", "<"},
                 {42, "<semantics>", "\n"}};
    for (const Case& c : cases) {
        wxDataObjectComposite composite;
        ASSERT_TRUE(FillCopyAsData(*doc, c.code, composite)) << c.code;
        EXPECT_FALSE(composite.IsSupported(wxDF_BITMAP));
        const wxString text = TextOf(composite);
        EXPECT_NE(text.Find(c.contains), wxNOT_FOUND) << c.code << " " << text;
        EXPECT_EQ(text.Find(c.lacks), wxNOT_FOUND) << c.code << " " << text;
    }
    // Radians for the plain copy, the document's degrees for an algebra system.
    vnDisplayProperties::InitDefaults();
    const int kept = GetAngleMode();
    SetAngleMode(kAngleModeDegrees);
    ASSERT_EQ(GetAngleMode(), kAngleModeDegrees);
    const vnValueRef angle(std::wstring(L"pi/2"), kAngleModeRadians);
    angle.SetIsAngle(true);
    const vnResult right(angle, kResultComplete);
    MathMLVisitor plain(kSemanticsMathML), maple(kMapleInput);
    plain.WriteResult(measure, right);
    maple.WriteResult(measure, right);
    SetAngleMode(kept);
    EXPECT_NE(plain.GetText().find(L"&#960;"), std::wstring::npos) << plain.GetText();
    EXPECT_EQ(maple.GetText(), L"90") << maple.GetText();

    // Nothing selected, or a result still computed: no text at all.
    doc->ClearSelection();
    wxDataObjectComposite none;
    EXPECT_FALSE(FillCopyAsData(*doc, kMapleInput, none));
    doc->SelectItems(vnItemRefList{measure}, true, true);
    MathMLVisitor partial(kMapleInput);
    partial.WriteResult(measure, vnResult(kResultPartial));
    EXPECT_TRUE(partial.GetText().empty());
}

// Maxima reads the copied text with the variables at the values the figure
// holds and must print the number the figure shows: in degree mode an angle
// result in degrees, whatever the mode the figure was made in.
TEST_F(ClipboardDataTest, CopyAsMaximaTextEvaluatesToTheFiguresNumberInEitherAngleMode)
{
    const std::string maxima = external::FindOnPath("maxima");
    if (maxima.empty())
        GTEST_SKIP() << "maxima is not on PATH";
    auto measure = CompleteMeasure();
    ASSERT_TRUE(measure);
    doc->SelectItems(vnItemRefList{measure}, true, true);
    vnDisplayProperties::InitDefaults();

    const double pi = std::acos(-1.0);
    const SymScalar a(L"a", SCReal(3)), b(L"b", SCReal(4));
    // The angle variable of a figure made in radians, and of one made in
    // degrees (whose constraint takes pi theta / 180).
    const SymScalar radiansTheta(L"\u03b8", SCReal(pi / 2)), degreesTheta(L"\u03b8", SCReal(90));
    const auto side = [&](const SymScalar& angle) {
        return Sqrt(a * a + b * b - SymScalar(2) * a * b * Cos(angle));
    };
    const SymScalar inRadians = side(radiansTheta);
    const SymScalar inDegrees = side(Pi() * degreesTheta / SymScalar(180));
    const SymScalar angle = ATan(b / a) + radiansTheta / SymScalar(2);
    struct Case
    {
        const char* what;
        int mode;
        SymScalar radians;
        bool isAngle;
        const wchar_t* theta;
        double expected;
    } cases[] = {
        {"side in radians", kAngleModeRadians, inRadians, false, L"%pi/2", 5},
        {"side of a radians figure in degrees", kAngleModeDegrees, inRadians, false, L"%pi/2", 5},
        {"side of a degrees figure in degrees", kAngleModeDegrees, inDegrees, false, L"90", 5},
        {"angle in radians", kAngleModeRadians, angle, true, L"%pi/2", std::atan(4.0 / 3) + pi / 4},
        {"angle in degrees", kAngleModeDegrees, angle, true, L"%pi/2", std::atan(4.0 / 3) * 180 / pi + 45},
    };

    const int kept = GetAngleMode();
    std::wstring batch = L"display2d:false$\na:3$\nb:4$\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        vnValueRef value(SymExpression(c.radians), kAngleModeRadians);
        value.SetIsAngle(c.isAngle);
        SetAngleMode(c.mode);
        MathMLVisitor visitor(kMaximaInput);
        visitor.WriteResult(measure, vnResult(value, kResultComplete));
        ASSERT_FALSE(visitor.GetText().empty()) << c.what;
        batch += L"%theta:" + std::wstring(c.theta) + L"$\nprint(\"VALUE" + std::to_wstring(i) +
                 L"\", float(" + visitor.GetText() + L"))$\n";
    }
    SetAngleMode(kept);

    external::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    std::string output;
    ASSERT_EQ(external::Run(folder.Path(), {maxima, "--very-quiet", "--batch-string", external::Utf8(batch)},
                            output),
              0)
        << output;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string marker = "VALUE" + std::to_string(i) + " ";
        const std::size_t at = output.find(marker);
        ASSERT_NE(at, std::string::npos) << cases[i].what << "\n" << output;
        const double printed = std::strtod(output.c_str() + at + marker.size(), nullptr);
        EXPECT_NEAR(printed, cases[i].expected, 1e-9 * (1 + std::abs(cases[i].expected)))
            << cases[i].what << "\n"
            << external::Utf8(batch) << "\n"
            << output;
    }
}

namespace {

// A reader of content MathML as any evaluator reads it: its trigonometric
// functions take radians.
double EvaluateContent(const wxXmlNode* node, const std::map<wxString, double>& values)
{
    const auto children = [](const wxXmlNode* parent) {
        std::vector<const wxXmlNode*> list;
        for (const wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
            if (child->GetType() == wxXML_ELEMENT_NODE)
                list.push_back(child);
        return list;
    };
    const wxString name = node->GetName();
    if (name == "math" || name == "semantics")
        return EvaluateContent(children(node).at(0), values);
    if (name == "cn") {
        const wxString text = node->GetNodeContent().Trim().Trim(false);
        if (text == wxString(L"\u03C0"))
            return std::acos(-1.0);
        double x = 0;
        if (!text.ToCDouble(&x))
            throw std::runtime_error("number " + text.ToStdString());
        return x;
    }
    if (name == "pi")
        return std::acos(-1.0);
    if (name == "ci") {
        const wxString text = node->GetNodeContent().Trim().Trim(false);
        if (values.count(text) == 0)
            throw std::runtime_error("no value for " + text.utf8_string());
        return values.at(text);
    }
    if (name != "apply")
        throw std::runtime_error("element " + name.ToStdString());
    const std::vector<const wxXmlNode*> parts = children(node);
    const wxString op = parts.at(0)->GetName();
    std::vector<double> args;
    for (size_t i = 1; i < parts.size(); ++i)
        args.push_back(EvaluateContent(parts[i], values));
    double result = 0;
    if (op == "plus") {
        for (double a : args)
            result += a;
    } else if (op == "times") {
        result = 1;
        for (double a : args)
            result *= a;
    } else if (op == "minus") {
        result = args.size() == 1 ? -args[0] : args.at(0) - args.at(1);
    } else if (op == "divide") {
        result = args.at(0) / args.at(1);
    } else if (op == "power") {
        result = std::pow(args.at(0), args.at(1));
    } else if (op == "root") {
        result = std::sqrt(args.at(0));
    } else if (op == "cos") {
        result = std::cos(args.at(0));
    } else if (op == "sin") {
        result = std::sin(args.at(0));
    } else if (op == "abs") {
        result = std::abs(args.at(0));
    } else if (op == "eq") {
        // An equation reads as its left side less its right: 0 where it holds.
        result = args.at(0) - args.at(1);
    } else {
        throw std::runtime_error("operator " + op.ToStdString());
    }
    return result;
}

} // namespace

// A reader of the copied content MathML evaluates it at the figure's values
// to the number the figure shows, in degree mode too.
TEST_F(ClipboardDataTest, CopyAsContentMathMLEvaluatesToTheFiguresNumberInEitherAngleMode)
{
    auto measure = CompleteMeasure();
    ASSERT_TRUE(measure);
    doc->SelectItems(vnItemRefList{measure}, true, true);
    vnDisplayProperties::InitDefaults();
    const double pi = std::acos(-1.0);
    const double r = 3, theta = 0.7;
    // The height of a pendulum's bob: r (1 - cos theta), theta in radians.
    const SymScalar height =
        SymScalar(L"r", SCReal(r)) * (SymScalar(1) - Cos(SymScalar(L"\u03B8", SCReal(theta))));
    const double expected = r * (1 - std::cos(theta));
    const SymScalar angle = SymScalar(L"\u03B8", SCReal(theta)) / SymScalar(2);
    struct Case
    {
        const char* what;
        int mode;
        SymScalar value;
        bool isAngle;
        double shown;
    } cases[] = {
        {"length in radians", kAngleModeRadians, height, false, expected},
        {"length in degrees", kAngleModeDegrees, height, false, expected},
        {"angle in degrees", kAngleModeDegrees, angle, true, theta / 2 * 180 / pi},
    };
    const int kept = GetAngleMode();
    for (const Case& c : cases) {
        vnValueRef value(SymExpression(c.value), kAngleModeRadians);
        value.SetIsAngle(c.isAngle);
        SetAngleMode(c.mode);
        MathMLVisitor visitor(kContentMathML);
        visitor.WriteResult(measure, vnResult(value, kResultComplete));
        SetAngleMode(kept);
        wxString text(visitor.GetText());
        text.Replace("&pi;", "&#960;");
        wxStringInputStream in(text);
        wxXmlDocument xml;
        ASSERT_TRUE(xml.Load(in)) << c.what << ": " << text;
        double read = 0;
        try {
            read = EvaluateContent(xml.GetRoot(), {{"r", r}, {wxString(L"\u03B8"), theta}});
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.what << ": " << e.what() << " in " << text;
            continue;
        }
        EXPECT_NEAR(read, c.shown, 1e-9) << c.what << ": " << text;
    }
}

// Copy As of an equation (a circle's, a line's; exact and real) writes the
// equation, with its "= 0", in every syntax: content MathML read by our
// reader and, where it is installed, Maxima find its two sides equal at two
// points of the curve and unequal at a point off it.
TEST_F(ClipboardDataTest, CopyAsOfAnEquationWritesTheEquationInEverySyntax)
{
    auto centre = Point(1, 2);
    auto through = Point(4, 6);
    auto circle = Circle(centre, through);
    auto line = Segment(centre, through);
    doc->ResolveAndUpdate();
    vnDisplayProperties::InitDefaults();
    struct Curve
    {
        const char* what;
        vnItemPtr item;
        // Two points on the curve, then one off it.
        double points[3][2];
    } curves[] = {
        {"circle", circle, {{6, 2}, {1, 7}, {1, 2}}},
        {"line", line, {{7, 10}, {-2, -2}, {0, 5}}},
    };
    // The relation each syntax writes.
    const std::pair<int, const wchar_t*> syntaxes[] = {
        {kSemanticsMathML, L"<eq/>"}, {kContentMathML, L"<eq/>"}, {kPresentationMathML, L"<mo>=</mo>"},
        {kMathematicaInput, L"=="},   {kMapleInput, L"="},        {kDeriveInput, L"="},
        {kMupadInput, L"="},          {kMaximaInput, L"="},       {kNspireInput, L"="},
        {kLinearInput, L"="},
    };
    std::wstring batch = L"display2d:false$\n";
    std::vector<std::string> labels;
    // A double as Maxima reads it back exactly.
    const auto number = [](double x) {
        wchar_t text[40];
        std::swprintf(text, std::size(text), L"%.17g", x);
        return std::wstring(text);
    };
    for (const Curve& curve : curves) {
        for (const int valueType : {0, 1}) {
            const std::string label = std::string(curve.what) + (valueType == 0 ? " exact" : " real");
            SCOPED_TRACE(label);
            const auto measure = std::dynamic_pointer_cast<vnEquationMeasure>(
                doc->AddEquationMeasure(curve.item, vnEquation::kImplicit, valueType).lock());
            ASSERT_TRUE(measure);
            if (valueType == 0)
                doc->UpdateSymbolicResults(false);
            else
                doc->ResolveAndUpdate();
            for (int i = 0; i < 3000 && measure->GetCurrentResult().kind != kResultComplete; ++i)
                wxMilliSleep(10);
            ASSERT_EQ(measure->GetCurrentResult().kind, kResultComplete);
            doc->SelectItems(vnItemRefList{measure}, true, true);
            std::map<int, std::wstring> texts;
            for (const auto& [code, relation] : syntaxes) {
                std::unique_ptr<wxTextDataObject> data(CreateResultText(doc, code));
                ASSERT_TRUE(data) << code;
                const std::wstring text = data->GetText().ToStdWstring();
                EXPECT_NE(text.find(relation), std::wstring::npos) << code << ": " << external::Utf8(text);
                texts[code] = text;
            }
            // Our reader of content MathML: the sides agree on the curve only
            // (the real equation holds numbers alone).
            wxStringInputStream in(texts[kContentMathML]);
            wxXmlDocument xml;
            ASSERT_TRUE(xml.Load(in)) << external::Utf8(texts[kContentMathML]);
            const wxXmlNode* apply = xml.GetRoot()->GetChildren();
            ASSERT_TRUE(apply && apply->GetName() == "apply" && apply->GetChildren() &&
                        apply->GetChildren()->GetName() == "eq")
                << external::Utf8(texts[kContentMathML]);
            for (int k = 0; k < 3 && valueType == 1; ++k) {
                double difference = 0;
                try {
                    difference = EvaluateContent(xml.GetRoot(),
                                                 {{"X", curve.points[k][0]}, {"Y", curve.points[k][1]}});
                } catch (const std::exception& e) {
                    ADD_FAILURE() << e.what() << " in " << external::Utf8(texts[kContentMathML]);
                    break;
                }
                if (k < 2)
                    EXPECT_NEAR(difference, 0, 1e-9) << "point " << k;
                else
                    EXPECT_GT(std::abs(difference), 0.5) << "the point off the curve";
            }
            // Maxima gets the figure's parameters of the exact equation (the
            // centre's coordinates, the radius, the line's direction) at
            // their values.
            SymScalarList variables;
            const SymExpression value = measure->GetCurrentResult().GetValue2().GetExpression(0);
            ASSERT_TRUE(value.IsScalar());
            value.ToScalar().GetVariables(variables);
            SymScalarListIterator each(variables);
            for (SymScalar* variable = each.FirstScalar(); variable; variable = each.NextScalar()) {
                const std::wstring name = variable->GetMaximaText();
                if (name != L"X" && name != L"Y")
                    batch += name + L": " + number(variable->GetValue().x) + L"$\n";
            }
            const std::wstring n = std::to_wstring(labels.size());
            batch +=
                L"e" + n + L": " + texts[kMaximaInput] + L"$\nprint(\"REL" + n + L"\", op(e" + n + L"))$\n";
            for (int k = 0; k < 3; ++k)
                batch += L"print(\"AT" + n + L"_" + std::to_wstring(k) + L"\", float(ev(lhs(e" + n +
                         L") - rhs(e" + n + L"), X=" + number(curve.points[k][0]) + L", Y=" +
                         number(curve.points[k][1]) + L")))$\n";
            labels.push_back(label);
            doc->DeleteItemsKeepingSelection({measure});
        }
    }

    // Maxima reads each copied equation as an equation ("=") that holds at
    // the two points on the curve and not at the third.
    const std::string maxima = external::FindOnPath("maxima");
    if (maxima.empty())
        return;
    external::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    std::string output;
    ASSERT_EQ(external::Run(folder.Path(), {maxima, "--very-quiet", "--batch-string", external::Utf8(batch)},
                            output),
              0)
        << output;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(labels[i]);
        const std::string relation = "REL" + std::to_string(i) + " ";
        const std::size_t at = output.find(relation);
        ASSERT_NE(at, std::string::npos) << external::Utf8(batch) << "\n" << output;
        EXPECT_EQ(output.compare(at + relation.size(), 1, "="), 0) << output.substr(at, 40) << "\n"
                                                                   << external::Utf8(batch);
        for (int k = 0; k < 3; ++k) {
            const std::string marker = "AT" + std::to_string(i) + "_" + std::to_string(k) + " ";
            const std::size_t found = output.find(marker);
            ASSERT_NE(found, std::string::npos) << output;
            const double value = std::strtod(output.c_str() + found + marker.size(), nullptr);
            if (k < 2)
                EXPECT_NEAR(value, 0, 1e-9) << marker << "\n" << output;
            else
                EXPECT_GT(std::abs(value), 0.5) << marker << "\n" << output;
        }
    }
}

TEST_F(ClipboardDataTest, StackedFormulasMakeOnePictureOfTheirSummedSize)
{
    const FormulaList list{vnValueRef(std::wstring(L"x+1"), 0).GetExpression(0),
                           vnValueRef(std::wstring(L"y/2"), 0).GetExpression(0)};
    std::unique_ptr<wxBitmapDataObject> one(CreateFormulaBitmap(FormulaList{list[0]}));
    std::unique_ptr<wxBitmapDataObject> two(CreateFormulaBitmap(FormulaList{list[1]}));
    std::unique_ptr<wxBitmapDataObject> both(CreateFormulaBitmap(list));
    ASSERT_TRUE(one && two && both);
    const wxSize a = one->GetBitmap().GetSize() - wxSize(1, 1);
    const wxSize b = two->GetBitmap().GetSize() - wxSize(1, 1);
    EXPECT_EQ(both->GetBitmap().GetSize(), wxSize(a.x + b.x + 1, a.y + b.y + 1));
    std::unique_ptr<wxDataObjectSimple> svg(CreateFormulaMetafile(list));
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->GetFormat().GetId(), "image/svg+xml");
    EXPECT_EQ(CreateFormulaBitmap(FormulaList{}), nullptr);
    EXPECT_EQ(CreateFormulaMetafile(FormulaList{}), nullptr);
}

} // namespace
