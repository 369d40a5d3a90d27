// Writes the seed inputs of the fuzzers into <folder>/<reader>/: a figure
// holding items of every kind, read by the program and written back by it as
// a compressed and a plain file, as clipboard text and inside a workbook,
// with the values, annotations, pictures and rich text it stores; the SVG
// pictures it puts on the clipboard; and requests, replies, command
// documents and view states of the links and services. Seeds of what the
// program reads but never writes (font metrics, the figure service's replies,
// GIFs of several frames or interlaced, a test-program document with every
// element the generator reads) are kept by hand; this leaves them alone.
//   xvfb-run -a build/fuzz/fuzz_write_seeds fuzz/seeds
#include "FuzzToolkit.h"

#include "doc/items/vnText.h"
#include "doc/vnDoc.h"
#include "doc/vnImageManager.h"
#include "doc/vnWorkspace.h"
#include "doc/xml/vnDocIO.h"
#include "draw/RealRect.h"
#include "encoding/TextEncoding.h"
#include "export/vnDataObjectFactory.h"
#include "export/vnMetafileDC.h"
#include "expr/core/SCBufObject.h"
#include "expr/core/SymExpression.h"
#include "parse/AlgebraParser.h"
#include "parse/SymScalarVisitor.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

namespace {

std::filesystem::path g_root;

void Save(const std::string& reader, const std::string& name, const std::string& bytes)
{
    if (bytes.empty() && reader != "md5")
        return; // what the toolkit could not write
    const std::filesystem::path folder = g_root / reader;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Utf8(const std::wstring& text)
{
    return WideToUtf8(text);
}

std::wstring Value(const wchar_t* name, const wchar_t* mathml)
{
    return std::wstring(L"<symscalar name=\"") + name + L"\"><![CDATA[<math>" + mathml +
           L"</math>]]></symscalar>";
}

std::wstring Parents(std::initializer_list<const wchar_t*> ids)
{
    std::wstring text;
    for (const wchar_t* id : ids)
        text += std::wstring(L"<parent id=\"") + id + L"\"/>";
    return text;
}

std::wstring Child(int id, const wchar_t* type)
{
    return L"<transformed_child id=\"" + std::to_wstring(id) + L"\" type=\"" + type +
           L"\" explicit_transform=\"1\"/>";
}

// Items of every kind, as a figure text names them; what the reader cannot
// rebuild is left out of what is written back.
std::wstring FigureBody(const std::wstring& pictureData)
{
    return L"<point id=\"1\" name=\"A\" x=\"0\" y=\"0\"/><point id=\"2\" name=\"B\" x=\"4\" y=\"0\"/>"
           L"<point id=\"3\" name=\"C\" x=\"0\" y=\"3\"/><point id=\"30\" x=\"1\" y=\"1\"/>"
           L"<point id=\"31\" x=\"2\" y=\"1\"/>"
           L"<line_infinite id=\"4\" a=\"1\" b=\"0\" c=\"0\"/><line_infinite id=\"5\" a=\"0\" b=\"1\" "
           L"c=\"0\"/>"
           L"<line_segment id=\"6\" pt1=\"1\" pt2=\"2\"/><line_segment id=\"7\" pt1=\"1\" pt2=\"3\"/>"
           L"<line_segment id=\"8\" pt1=\"2\" pt2=\"3\"/>"
           L"<circle id=\"9\" center=\"1\" radius=\"2\"/>"
           L"<line_axis id=\"12\" type=\"2\"/>"
           L"<conic id=\"13\" type=\"3\" focus0=\"1\" focus1=\"2\" perimeter0=\"3\"/>"
           L"<arc id=\"14\" curve=\"9\" pt1=\"2\" pt2=\"3\"/>"
           L"<polygon id=\"15\"><polygon_segment pt1=\"1\" pt2=\"2\" type=\"segment\"/>"
           L"<polygon_segment pt1=\"2\" pt2=\"3\" type=\"segment\"/>"
           L"<polygon_segment pt1=\"3\" pt2=\"1\" type=\"segment\"/></polygon>"
           L"<ngon id=\"16\" center_pt=\"30\" radius_pt=\"31\" n=\"5\"/>"
           L"<vector id=\"17\" pt1=\"1\" pt2=\"30\"/>"
           L"<translation id=\"18\" vector=\"17\">" +
           Child(3, L"source") + L"</translation>" + L"<rotation id=\"19\" point=\"1\" x=\"0\" y=\"0\">" +
           Child(31, L"source") + Value(L"value", L"<cn>1</cn>") + L"</rotation>" +
           L"<tangency id=\"20\" object1=\"9\" object2=\"4\" point=\"0\"/>"
           L"<perpendicular id=\"21\" line1=\"4\" line2=\"5\"/>"
           L"<perpendicular_annotation id=\"22\" line1=\"4\" line2=\"5\"/>"
           L"<midpoint_constraint id=\"23\" pt1=\"1\" pt2=\"2\" midpoint=\"30\"/>"
           L"<angle_annotation id=\"24\" quadrant=\"3\">" +
           Parents({L"4", L"5"}) + L"</angle_annotation>" +
           L"<distance_measure id=\"25\" name=\"d\" x=\"1\" y=\"1\" type=\"0\" value_is_valid=\"1\">" +
           Parents({L"1", L"2"}) + Value(L"value", L"<cn>4</cn>") + L"</distance_measure>" +
           L"<angle_measure id=\"26\" name=\"w\" x=\"1\" y=\"1\" type=\"0\" quadrant=\"2\" radius=\"2.5\" "
           L"value_is_valid=\"1\">" +
           Parents({L"4", L"5"}) + Value(L"value", L"<apply><divide/><pi/><cn>2</cn></apply>") +
           L"</angle_measure>" +
           L"<coordinate_measure id=\"27\" type=\"0\" value_x_is_valid=\"1\" "
           L"value_y_is_valid=\"1\">" +
           Parents({L"3"}) + Value(L"value_x", L"<cn>0</cn>") + Value(L"value_y", L"<cn>3</cn>") +
           L"</coordinate_measure>" + L"<distance_constraint id=\"28\" type=\"0\">" + Parents({L"2", L"3"}) +
           Value(L"value", L"<cn>5</cn>") + L"</distance_constraint>" +
           L"<expression name=\"e\" x=\"0\" y=\"0\" type=\"0\" value_is_valid=\"1\">" +
           Value(L"value", L"<apply><plus/><ci>a</ci><cn>5</cn></apply>") + L"</expression>" +
           L"<label x=\"9\" y=\"9\">" + Parents({L"1", L"2"}) + L"</label>" +
           L"<expression_annotation x=\"3\" y=\"4\"><annotation name=\"expression\"><![CDATA[<math><mrow>"
           L"<msup><mi>x</mi><mn>2</mn></msup><mo>+</mo><mfrac><mn>1</mn><mi>y</mi></mfrac></mrow></math>]]>"
           L"</annotation></expression_annotation>"
           L"<text x=\"1\" y=\"2\" width=\"3\" height=\"4\"><![CDATA[<html><b>bold</b> and <i>italic</i>"
           L"<p>para <span style=\"color: red; font-size: 14pt\">red</span></p></html>]]></text>"
           L"<picture x=\"0\" y=\"0\" width=\"1\" height=\"1\" source_width=\"4\" source_height=\"3\" "
           L"path=\"p.png\" "
           L"key=\"k\"><![CDATA[" +
           pictureData + L"]]></picture>" +
           L"<plot id=\"40\" x=\"0\" y=\"0\" width=\"5\" height=\"5\" var=\"t\" min=\"-1\" max=\"2\">"
           L"<plot_layer layer_exp=\"e\"/></plot>"
           L"<variables><variable name=\"a\">" +
           Value(L"value", L"<cn>2</cn>") + L"</variable></variables>";
}

std::string ImageBytes(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, type))
        return {};
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::wstring FromUtf16(const std::string& bytes)
{
    std::wstring text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

// The CDATA bodies of the elements called name in the text.
std::vector<std::wstring> Bodies(const std::wstring& text, const std::wstring& name)
{
    std::vector<std::wstring> found;
    for (std::size_t at = text.find(L"<" + name + L" "); at != std::wstring::npos;
         at = text.find(L"<" + name + L" ", at + 1)) {
        const std::size_t open = text.find(L"<![CDATA[", at);
        const std::size_t close = text.find(L"]]>", open);
        if (open == std::wstring::npos || close == std::wstring::npos)
            break;
        found.push_back(text.substr(open + 9, close - open - 9));
    }
    return found;
}

} // namespace

// The readers of the links and services, which a figure does not reach:
// requests of every kind on the algebra-system link, replies of the update
// service, scripted MathLink replies, command documents and view states.
void SaveProtocolSeeds()
{
    const struct
    {
        const char* name;
        const char* text;
    } requests[] = {
        {"get-files.xml", "<command source=\"Maple\" type=\"Get Files\"></command>"},
        {"get-inputs.xml", "<command source=\"Maple\" type=\"Get Inputs\"></command>"},
        {"get-outputs.xml", "<command source=\"Mathematica\" type=\"Get Outputs\"></command>"},
        {"get-input.xml", "<command source=\"MathML\" type=\"Get Input\" exprname=\"a\"></command>"},
        {"get-output.xml", "<command source=\"Maple\" type=\"Get Output\" exprname=\"d\"></command>"},
        {"get-input-quoted.xml", "<command source=\"Maple\" type=\"Get Input\" "
                                 "exprname=\"`\xD0\xB6\\`x`[`\xE4\xB8\x89`]\"></command>"},
        {"set-input.xml", "<command source=\"Maple\" type=\"Set Input\" exprname=\"a\">"
                          "<math><apply><plus/><cn>1</cn><ci>x</ci></apply></math></command>"},
        {"new-file.xml", "<command source=\"Maple\" type=\"New File\"></command>"},
        {"close-file.xml", "<command source=\"Maple\" type=\"Close File\"></command>"},
        {"open-file.xml", "<command source=\"Maple\" type=\"Open File\" filename=\"figure.cvn\"></command>"},
        {"save-file-as.xml",
         "<command source=\"Mathematica\" type=\"Save File As\" filename=\"figure.cvn\"></command>"},
        {"get-image.xml", "<command source=\"Maple\" type=\"Get Image\" filename=\"figure.jpg\"></command>"},
        {"load-xml.xml", "<command source=\"Maple\" type=\"Load XML\"><![CDATA[<vn><document>"
                         "<point id=\"1\" x=\"0\" y=\"0\"/></document></vn>]]></command>"},
        // Refused as a whole: a second command after the first.
        {"sibling-commands.xml", "<command source=\"Maple\" type=\"Set Input\" exprname=\"a\" value=\"8\"/>"
                                 "<command source=\"Maple\" type=\"Get Inputs\"></command>"},
    };
    for (const auto& r : requests)
        Save("socket_request", r.name, r.text);

    Save("update_reply", "update.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vnupdate_result result=\"2\" "
         "url=\"https://updates.example.org/files/corvane-2.3.0.run\" "
         "hash=\"0123456789abcdef0123456789abcdef\" size=\"5500\"/>\n");
    Save("update_reply", "current.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vnupdate_result result=\"0\"/>\n");

    // Token scripts (see the harness): Plus[x, 2], a string, a list of two
    // numbers.
    Save("mathlink_reply", "plus.bin",
         std::string("\x04\x02\x00\x00\x00\x01\x04Plus\x01\x01x\x03\x01"
                     "2",
                     17));
    Save("mathlink_reply", "string.bin", std::string("\x00\x05hello", 7));
    Save("mathlink_reply", "list.bin",
         std::string("\x04\x02\x00\x00\x00\x01\x04List\x02\x03"
                     "1.5\x03\x02-7",
                     20));

    Save("command_document", "figure.xml",
         "<commands><NewDocument><Point name=\"A\" x=\"0\" y=\"0\"/><Point name=\"B\" x=\"3\" y=\"0\"/>"
         "<Point name=\"C\" x=\"3\" y=\"4\"/><Segment name=\"s\" point1=\"A\" point2=\"B\"/>"
         "<Segment name=\"t\" point1=\"B\" point2=\"C\"/><Distance obj1=\"A\" obj2=\"B\" value=\"6\"/>"
         "<PerpendicularConstraint obj1=\"s\" obj2=\"t\"/><ResolveConstraints/>"
         "<MeasureDistance obj1=\"A\" obj2=\"C\" dest=\"ac\"/><Print format=\"%s\" arg=\"ac\"/>"
         "</NewDocument></commands>");
    Save("command_document", "numbers.xml",
         "<commands><SymScalar name=\"a\" value=\"3\"/><SymScalar name=\"b\" value=\"4\"/>"
         "<Mult src1=\"a\" src2=\"a\" dest=\"c\"/><Add src1=\"c\" src2=\"b\" dest=\"d\"/>"
         "<Sqrt src=\"d\" dest=\"r\"/><Print format=\"%d\" arg=\"r\" type=\"int\"/></commands>");

    Save("view_state", "state.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document id=\"7\" title=\"t\">\n\t<draw_view>\n"
         "\t\t<geometry originx=\"105.0000000000\" originy=\"148.5000000000\" scale=\"2.0000000000\" "
         "axes_visible=\"1\" grid_visible=\"0\"/>\n\t\t<display panx=\"0.0000000000\" pany=\"0.0000000000\" "
         "zoom=\"1.0000000000\"/>\n\t</draw_view>\n</document>\n");
    Save("view_state", "geometry-only.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document id=\"1\" title=\"figure\">\n\t<draw_view>\n"
         "\t\t<geometry originx=\"0.0000000000\" originy=\"0.0000000000\" scale=\"0.5000000000\" "
         "axes_visible=\"0\" grid_visible=\"1\"/>\n\t</draw_view>\n</document>\n");
}

// The bytes of a clipboard object.
std::string DataBytes(const wxDataObjectSimple& object)
{
    std::string bytes(object.GetDataSize(), '\0');
    if (bytes.empty() || !object.GetDataHere(bytes.data()))
        return std::string();
    return bytes;
}

// SVG pictures as the program puts them on the clipboard: a drawing with
// lines, shapes, text and an embedded bitmap, and a stack of formulas.
void SaveSvgPictureSeeds(const wxImage& image)
{
    {
        vnMetafileDC svg(160, 120);
        if (wxDC* dc = svg.GetDC()) {
            dc->SetPen(wxPen(*wxBLUE, 2));
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
            dc->DrawLine(10, 100, 150, 20);
            dc->DrawCircle(80, 60, 30);
            const wxPoint triangle[] = {wxPoint(20, 20), wxPoint(60, 20), wxPoint(40, 50)};
            dc->SetBrush(wxBrush(wxColour(255, 200, 0)));
            dc->DrawPolygon(3, triangle);
            dc->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
            dc->DrawText(L"AB = \u221a(a\u00b2 + b\u00b2)", 10, 100);
            dc->DrawBitmap(wxBitmap(image.Scale(24, 18)), 120, 90, false);
        }
        if (svg.Close())
            Save("svg_picture", "drawing.svg", svg.GetBytes());
    }
    AlgebraParser parser;
    int n = 0;
    for (const wchar_t* text : {L"sqrt(a^2+b^2-2*a*b*cos(theta))", L"x^2/(1+x)"}) {
        const SymExpression value = parser.Parse(text, true);
        if (value.IsEmpty())
            continue;
        const std::unique_ptr<wxDataObjectSimple> picture(
            vnDataObjectFactory::CreateExpressionMetafile(value));
        if (picture)
            Save("svg_picture", "formula-" + std::to_string(n++) + ".svg", DataBytes(*picture));
    }
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    FuzzStartToolkit();
    vnDocIO::EnablePlainXml(true);
    vnDocIO io;

    // Pictures as the picture store keeps them.
    wxImage image(4, 3);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            image.SetRGB(x, y, static_cast<unsigned char>(60 * x), static_cast<unsigned char>(80 * y), 128);
    const std::string png = ImageBytes(image, wxBITMAP_TYPE_PNG);
    Save("picture", "image.png", png);
    Save("picture", "image.bmp", ImageBytes(image, wxBITMAP_TYPE_BMP));
    Save("picture", "image.jpg", ImageBytes(image, wxBITMAP_TYPE_JPEG));
    Save("picture", "image.gif", ImageBytes(image.ConvertToGreyscale(), wxBITMAP_TYPE_GIF));
    Save("picture", "image.tif", ImageBytes(image, wxBITMAP_TYPE_TIFF));
    Save("picture", "image.pcx", ImageBytes(image, wxBITMAP_TYPE_PCX));
    Save("picture", "image.xpm", ImageBytes(image, wxBITMAP_TYPE_XPM));
    const std::wstring pictureData = vnImageManager::Get().GetData(vnImageManager::Get().AddFromImage(image));
    Save("picture", "stored-png.txt", Utf8(pictureData));

    // The figure, read by the program and written back by it.
    const std::unique_ptr<vnDoc> doc(FuzzNewDocument());
    const std::string body = Utf8(L"<vn><document>" + FigureBody(pictureData) + L"</document></vn>");
    wxCustomDataObject text;
    text.SetData(body.size(), body.data());
    if (!io.LoadXmlText(*doc, text)) {
        std::fprintf(stderr, "the seed figure does not read\n");
        return 1;
    }
    std::string compressed;
    std::string plain;
    std::string clipboard;
    if (!doc->SaveBytes(compressed, true) || !doc->SaveBytes(plain, false) ||
        !vnDocIO::WriteText(*doc, clipboard, false, false, false, false, false)) {
        std::fprintf(stderr, "the seed figure does not write\n");
        return 1;
    }
    Save("figure_file", "figure.cvn", compressed);
    // The whole figure as plain text only in UTF-8 (below): its UTF-16 form is
    // too large a seed; the small figure gives that form.
    Save("md5", "figure.cvn", compressed);
    Save("md5", "empty", "");
    Save("md5", "abc", "abc");

    // A smaller second figure: three points.
    const std::unique_ptr<vnDoc> small(FuzzNewDocument());
    const std::string points =
        "<vn><document><point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"1\" y=\"0\"/>"
        "<line_segment id=\"3\" pt1=\"1\" pt2=\"2\"/></document></vn>";
    text.SetData(points.size(), points.data());
    std::string smallFile;
    std::string smallText;
    if (!io.LoadXmlText(*small, text) || !small->SaveBytes(smallFile, true) ||
        !vnDocIO::WriteText(*small, smallText, false, false, false, false, false))
        return 1;
    Save("figure_file", "segment.cvn", smallFile);
    Save("clipboard_text", "segment.xml", smallText);
    Save("figure_file", "segment.xml", smallText);

    // A workbook of both.
    const std::filesystem::path workbook = g_root / "workbook.cvnw";
    if (!vnWorkspace::Save(wxString(workbook.wstring()), std::vector<vnDoc*>{doc.get(), small.get()}))
        return 1;
    {
        std::ifstream in(workbook, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Save("workbook", "two-figures.cvnw", bytes);
    }
    std::filesystem::remove(workbook);

    // The same text in UTF-8, which the readers take as well and in which the
    // fuzzers' dictionaries of names work.
    std::wstring written = FromUtf16(clipboard);
    const std::wstring utf16Name = L"encoding=\"UTF-16\"";
    const std::size_t declared = written.find(utf16Name);
    std::wstring utf8Text = written;
    if (declared != std::wstring::npos)
        utf8Text.replace(declared, utf16Name.size(), L"encoding=\"UTF-8\"");
    Save("figure_file", "figure-utf8.xml", Utf8(utf8Text));
    Save("clipboard_text", "figure-utf8.xml", Utf8(utf8Text));
    // The test-program generator reads the plain figure as well.
    Save("test_document", "figure-utf8.xml", Utf8(utf8Text));

    // The values, annotations and rich text the figure stores.
    int n = 0;
    for (const std::wstring& mathml : Bodies(written, L"symscalar")) {
        Save("content_mathml", "figure-" + std::to_string(n) + ".xml", Utf8(mathml));
        SymExpression value;
        if (ParseMathMLContent(value, mathml, false) && !value.IsEmpty()) {
            const auto buffer = value.WriteToBuffer();
            const std::string bytes(reinterpret_cast<const char*>(buffer->GetBytes()), buffer->GetSize());
            Save("hex_expression", "value-" + std::to_string(n) + ".bin", bytes);
            Save("binary_expression", "value-" + std::to_string(n) + ".bin", bytes);
        }
        ++n;
    }
    n = 0;
    for (const std::wstring& mathml : Bodies(written, L"annotation"))
        Save("presentation_mathml", "figure-" + std::to_string(n++) + ".xml", Utf8(mathml));
    n = 0;
    for (const std::wstring& rich : Bodies(written, L"text")) {
        // The text editor reads the rich text that text boxes store.
        Save("rich_text", "figure-" + std::to_string(n) + ".xml", Utf8(rich));
        Save("text_editor", "figure-" + std::to_string(n++) + ".xml", Utf8(rich));
    }
    SaveProtocolSeeds();

    // The toolkit-free readers: algebra text, numbers, Base64, compressed
    // replies and XML.
    n = 0;
    for (const char* text : {"x^2+2*x+1", "sin(a)/cos(b)-sqrt(2)*pi", "diff(f(x),x)+int(x^3,x,0,1)",
                             "solve(x^2=2,x)", "[1,2,3]", "a:=3/4; b:=a^(1/2)"})
        Save("algebra_text", "text-" + std::to_string(n++) + ".txt", text);
    n = 0;
    for (const char* text : {"0", "-12345678901234567890", "3.14159", "-2.5e-10", "1e308", "007"})
        Save("number_parsers", "number-" + std::to_string(n++) + ".txt", text);
    Save("base64", "picture.txt", Utf8(pictureData));
    Save("base64", "short.txt", "aGVsbG8gd29ybGQ=");
    {
        uLongf length = compressBound(static_cast<uLong>(smallText.size()));
        std::string packed(length, '\0');
        if (compress(reinterpret_cast<Bytef*>(packed.data()), &length,
                     reinterpret_cast<const Bytef*>(smallText.data()),
                     static_cast<uLong>(smallText.size())) == Z_OK) {
            packed.resize(length);
            Save("inflate", "figure.zlib", packed);
        }
    }
    SaveSvgPictureSeeds(image);
    Save("xml_document", "segment.xml", points);
    Save("xml_document", "figure-utf8.xml", Utf8(utf8Text));
    Save("rich_text", "html.txt",
         "<html><b>bold</b> <i>italic</i> <u>under</u><p>para <span style=\"color: navy; font-size: 12pt\">"
         "span</span></p></html>");
    return 0;
}
