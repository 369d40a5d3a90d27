/*
 * Turns XML files of geometry figures into the source of one C++ test program: a document element
 * becomes a function, and main calls the functions. The parser drives the work: handlers read
 * attributes, gather the parents and values nested in an element into the generator, and call its
 * writing methods at the start or end tag. Lines collect in a text file held in memory, in
 * stretches that a refusal takes back whole, so that one bad figure leaves the others in place.
 * The order of calls is OpenOutput, WriteHead, ProcessFile for the inputs, WriteMain,
 * WriteAndClose.
 */
#include "harness/vnTestCPP.h"

#include "doc/vnVersion.h"
#include "expr/core/SymExpression.h"
#include "parse/SymScalarVisitor.h"
#include "xml/XMLParserSafety.h"
#include "xml/vnXMLHandler.h"
#include "xml/vnXMLParser.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>
#include <filesystem>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

std::string Utf8(const std::wstring& text)
{
    return wxString(text).utf8_string();
}

// Empty text fails, and so do signs, blanks and digits outside ASCII. The length is checked before
// the characters, so an overlong text is turned down without a scan.
bool IsDigits(const std::wstring& text, std::size_t maxLength)
{
    return !text.empty() && text.size() <= maxLength &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool IsFunctionName(const std::wstring& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](wchar_t c) {
        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_';
    });
}

// The quadrant attribute: a whole decimal integer (leading blanks and a sign
// allowed) that fits in 32 bits.
bool ReadQuadrant(const std::wstring& text, int& quadrant)
{
    if (text.empty())
        return false;
    // wcstoll sets errno on overflow but does not reset it on success, so an older error would
    // otherwise be taken for one of this call.
    errno = 0;
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(text.c_str(), &end, 10);
    // An end that has not moved means no number was found, and an end short of the terminator
    // means text follows it, as in "12a". Base 10 reads "010" as 10 and stops "0x10" at the x,
    // which fails here.
    if (errno != 0 || end == text.c_str() || *end != L'\0' || value < INT_MIN || value > INT_MAX)
        return false;
    // wcstoll also skips blanks between the sign and the digits; the digits
    // must follow the sign at once.
    const std::size_t first = text.find_first_not_of(L" \t\r\n\f\v");
    // There is a non-blank character, since wcstoll has just found a number. For " -2" first is 1,
    // the sign moves digit to 2, and the "2" there lets the value -2 through.
    std::size_t digit = first;
    if (text[digit] == L'+' || text[digit] == L'-')
        ++digit;
    if (digit >= text.size() || text[digit] < L'0' || text[digit] > L'9')
        return false;
    // The caller's variable is written only here, after the checks, so a failed read leaves it as
    // it was.
    quadrant = static_cast<int>(value);
    return true;
}

} // namespace

// ---- Element handlers ----

class vnTestCPP::TXH_Base : public vnXMLHandler
{
public:
    explicit TXH_Base(vnTestCPP* generator) : m_generator(generator) {}
    bool TakesText() const override { return false; }

protected:
    // Begins an element whose parents and values follow inside it.
    void BeginParented(AttributeMap& attributes)
    {
        // The id is kept because the end tag, where the element is written, brings no attributes.
        m_id = GetAttribute(attributes, L"id");
        // The generator holds one list of parents and one map of values for all handlers. Clearing
        // them at the start tag keeps the previous element's entries out, and it also means that
        // such an element must not be nested in another, whose entries it would drop.
        m_generator->ClearParents();
        m_generator->ClearValues();
    }

    // Not owned: the generator holds the parser that these handlers are registered with.
    vnTestCPP* m_generator;
    std::wstring m_id;
};

// Declares a handler with both tag methods. The two fields carry attributes from the start tag to
// the end tag: m_quadrant serves the two angle handlers and m_stored the locus; the other classes
// leave them unused.
#define VN_TESTCPP_HANDLER(Class)                                                                            \
    class vnTestCPP::Class : public vnTestCPP::TXH_Base                                                      \
    {                                                                                                        \
    public:                                                                                                  \
        using TXH_Base::TXH_Base;                                                                            \
        void StartElement(const std::wstring& name, AttributeMap& attributes) override;                      \
        void EndElement(const std::wstring& name, std::wstring text) override;                               \
                                                                                                             \
    private:                                                                                                 \
        int m_quadrant = 0;                                                                                  \
        std::wstring m_stored;                                                                               \
    };

// A new element needs a line here, definitions of its two tag methods (or a line in the list of
// handlers without an end action), and a registration under its tag name in ProcessFile.
VN_TESTCPP_HANDLER(TXH_AngleConstraint)
VN_TESTCPP_HANDLER(TXH_AngleMeasure)
VN_TESTCPP_HANDLER(TXH_Circle)
VN_TESTCPP_HANDLER(TXH_CoordinateConstraint)
VN_TESTCPP_HANDLER(TXH_CoordinateMeasure)
VN_TESTCPP_HANDLER(TXH_DistanceConstraint)
VN_TESTCPP_HANDLER(TXH_DistanceMeasure)
VN_TESTCPP_HANDLER(TXH_Document)
VN_TESTCPP_HANDLER(TXH_EquationMeasure)
VN_TESTCPP_HANDLER(TXH_Incidence)
VN_TESTCPP_HANDLER(TXH_LineSegment)
VN_TESTCPP_HANDLER(TXH_Locus)
VN_TESTCPP_HANDLER(TXH_Parent)
VN_TESTCPP_HANDLER(TXH_Perpendicular)
VN_TESTCPP_HANDLER(TXH_Point)
VN_TESTCPP_HANDLER(TXH_RadiusConstraint)
VN_TESTCPP_HANDLER(TXH_RadiusMeasure)
VN_TESTCPP_HANDLER(TXH_Tangency)

#undef VN_TESTCPP_HANDLER

// The one handler that reads its element's text: the value's MathML.
class vnTestCPP::TXH_SymScalar : public vnTestCPP::TXH_Base
{
public:
    using TXH_Base::TXH_Base;
    bool TakesText() const override { return true; }
    void StartElement(const std::wstring& name, AttributeMap& attributes) override;
    void EndElement(const std::wstring& name, std::wstring text) override;

private:
    // The name attribute, kept from the start tag until the text is complete at the end tag.
    std::wstring m_stored;
};

// Handlers that act at their start tag only.
#define VN_TESTCPP_NO_END(Class)                                                                             \
    void vnTestCPP::Class::EndElement(const std::wstring&, std::wstring) {}

VN_TESTCPP_NO_END(TXH_Circle)
VN_TESTCPP_NO_END(TXH_Incidence)
VN_TESTCPP_NO_END(TXH_LineSegment)
VN_TESTCPP_NO_END(TXH_Parent)
VN_TESTCPP_NO_END(TXH_Perpendicular)
VN_TESTCPP_NO_END(TXH_Point)
VN_TESTCPP_NO_END(TXH_Tangency)

#undef VN_TESTCPP_NO_END

void vnTestCPP::TXH_Document::StartElement(const std::wstring&, AttributeMap& attributes)
{
    m_generator->BeginDocument(GetAttribute(attributes, L"name"));
}

void vnTestCPP::TXH_Document::EndElement(const std::wstring&, std::wstring)
{
    m_generator->EndDocument();
}

void vnTestCPP::TXH_Point::StartElement(const std::wstring&, AttributeMap& a)
{
    m_generator->WritePoint(GetAttribute(a, L"name"), GetAttribute(a, L"id"), GetAttribute(a, L"x"),
                            GetAttribute(a, L"y"));
}

void vnTestCPP::TXH_LineSegment::StartElement(const std::wstring&, AttributeMap& a)
{
    m_generator->WriteLineSegment(GetAttribute(a, L"id"), GetAttribute(a, L"pt1"), GetAttribute(a, L"pt2"));
}

void vnTestCPP::TXH_Circle::StartElement(const std::wstring&, AttributeMap& a)
{
    m_generator->WriteCircle(GetAttribute(a, L"id"), GetAttribute(a, L"center"), GetAttribute(a, L"radius"));
}

void vnTestCPP::TXH_Incidence::StartElement(const std::wstring&, AttributeMap& a)
{
    m_generator->WriteIncidence(GetAttribute(a, L"id"), GetAttribute(a, L"point"), GetAttribute(a, L"curve"));
}

void vnTestCPP::TXH_Perpendicular::StartElement(const std::wstring&, AttributeMap& a)
{
    m_generator->WritePerpendicular(GetAttribute(a, L"id"), GetAttribute(a, L"line1"),
                                    GetAttribute(a, L"line2"));
}

void vnTestCPP::TXH_Tangency::StartElement(const std::wstring&, AttributeMap& a)
{
    m_generator->WriteTangency(GetAttribute(a, L"id"), GetAttribute(a, L"object1"),
                               GetAttribute(a, L"object2"));
}

void vnTestCPP::TXH_Parent::StartElement(const std::wstring&, AttributeMap& a)
{
    m_generator->AddParent(GetAttribute(a, L"id"));
}

void vnTestCPP::TXH_SymScalar::StartElement(const std::wstring&, AttributeMap& a)
{
    m_stored = GetAttribute(a, L"name");
}

void vnTestCPP::TXH_SymScalar::EndElement(const std::wstring&, std::wstring text)
{
    // Files the value under its name in the generator, where the enclosing element fetches it at
    // its own end tag, which comes later.
    m_generator->SetValue(m_stored, text);
}

void vnTestCPP::TXH_DistanceConstraint::StartElement(const std::wstring&, AttributeMap& a)
{
    BeginParented(a);
}

void vnTestCPP::TXH_DistanceConstraint::EndElement(const std::wstring&, std::wstring)
{
    // Parents count in the order of their tags. With id 7 and the parents 3 and 4 inside it, the
    // element is written as constraint 7 between 3 and 4, with the value named "value".
    m_generator->WriteDistanceConstraint(m_id, m_generator->GetParent(0), m_generator->GetParent(1),
                                         m_generator->GetValue(L"value"));
}

void vnTestCPP::TXH_DistanceMeasure::StartElement(const std::wstring&, AttributeMap& a)
{
    BeginParented(a);
}

void vnTestCPP::TXH_DistanceMeasure::EndElement(const std::wstring&, std::wstring)
{
    m_generator->WriteDistanceMeasure(m_id, m_generator->GetParent(0), m_generator->GetParent(1),
                                      m_generator->GetValue(L"value"));
}

void vnTestCPP::TXH_AngleConstraint::StartElement(const std::wstring&, AttributeMap& a)
{
    BeginParented(a);
    ReadQuadrant(GetAttribute(a, L"quadrant"), m_quadrant);
}

void vnTestCPP::TXH_AngleConstraint::EndElement(const std::wstring&, std::wstring)
{
    m_generator->WriteAngleConstraint(m_id, m_generator->GetParent(0), m_generator->GetParent(1),
                                      m_generator->GetValue(L"value"), m_quadrant);
}

void vnTestCPP::TXH_AngleMeasure::StartElement(const std::wstring&, AttributeMap& a)
{
    BeginParented(a);
    ReadQuadrant(GetAttribute(a, L"quadrant"), m_quadrant);
}

void vnTestCPP::TXH_AngleMeasure::EndElement(const std::wstring&, std::wstring)
{
    // The quadrant comes before the value here, while WriteAngleConstraint takes it after the
    // value.
    m_generator->WriteAngleMeasure(m_id, m_generator->GetParent(0), m_generator->GetParent(1), m_quadrant,
                                   m_generator->GetValue(L"value"));
}

void vnTestCPP::TXH_RadiusConstraint::StartElement(const std::wstring&, AttributeMap& a)
{
    BeginParented(a);
}

void vnTestCPP::TXH_RadiusConstraint::EndElement(const std::wstring&, std::wstring)
{
    m_generator->WriteRadiusConstraint(m_id, m_generator->GetParent(0), m_generator->GetValue(L"value"));
}

void vnTestCPP::TXH_RadiusMeasure::StartElement(const std::wstring&, AttributeMap& a)
{
    BeginParented(a);
}

void vnTestCPP::TXH_RadiusMeasure::EndElement(const std::wstring&, std::wstring)
{
    m_generator->WriteRadiusMeasure(m_id, m_generator->GetParent(0), m_generator->GetValue(L"value"));
}

void vnTestCPP::TXH_CoordinateConstraint::StartElement(const std::wstring&, AttributeMap& a)
{
    BeginParented(a);
}

void vnTestCPP::TXH_CoordinateConstraint::EndElement(const std::wstring&, std::wstring)
{
    m_generator->WriteCoordinateConstraint(m_id, m_generator->GetParent(0), m_generator->GetValue(L"value_x"),
                                           m_generator->GetValue(L"value_y"));
}

void vnTestCPP::TXH_CoordinateMeasure::StartElement(const std::wstring&, AttributeMap& a)
{
    BeginParented(a);
}

void vnTestCPP::TXH_CoordinateMeasure::EndElement(const std::wstring&, std::wstring)
{
    // Takes only the first parent; the values inside the element are not used.
    m_generator->WriteCoordinateMeasure(m_id, m_generator->GetParent(0));
}

void vnTestCPP::TXH_EquationMeasure::StartElement(const std::wstring&, AttributeMap& a)
{
    BeginParented(a);
}

void vnTestCPP::TXH_EquationMeasure::EndElement(const std::wstring&, std::wstring)
{
    m_generator->WriteEquationMeasure(m_id, m_generator->GetParent(0));
}

void vnTestCPP::TXH_Locus::StartElement(const std::wstring&, AttributeMap& a)
{
    BeginParented(a);
    // The object comes from an attribute, not from the parents, so it has to be kept for the end
    // tag.
    m_stored = GetAttribute(a, L"object");
}

void vnTestCPP::TXH_Locus::EndElement(const std::wstring&, std::wstring)
{
    m_generator->WriteLocus(m_id, m_stored, m_generator->GetValue(L"t"));
}

// ---- The generator ----

namespace {

// The parser's class takes its memory from the XML library, which must be
// set up before the first one is made on the heap.
std::unique_ptr<vnXMLParser> MakeParser()
{
    EnsureXMLLibrary();
    return std::make_unique<vnXMLParser>();
}

} // namespace

// The working directory is noted first, so that the destructor can put it back. The parser comes
// from MakeParser because the library setup must precede its construction, which happens in this
// initializer list.
vnTestCPP::vnTestCPP() : m_savedDirectory(wxGetCwd()), m_parser(MakeParser())
{
    m_parser->SetMaxElementDepth(kMaxElementDepth);
}

vnTestCPP::~vnTestCPP()
{
    if (!m_savedDirectory.empty())
        wxSetWorkingDirectory(m_savedDirectory);
}

bool vnTestCPP::OpenOutput(const wxString& path, bool append)
{
    // A file still open from an earlier call is closed without being written; the lines gathered
    // in it are dropped.
    if (m_open)
        m_output.Close();
    m_open = false;
    // A failure is answered, and the caller tells it.
    wxLogNull quiet;
    // Create fails when the file exists, so an existing one is opened and, unless appending,
    // emptied. Clear empties only the lines in memory; the file on disk keeps its old text until
    // WriteAndClose.
    if (wxFileName::FileExists(path)) {
        if (!m_output.Open(path))
            return false;
        if (!append)
            m_output.Clear();
    } else if (!m_output.Create(path)) {
        return false;
    }
    m_open = true;
    // When appending, the stretch begins after the lines already in the file, so a refusal cannot
    // remove them.
    StartStretch();
    return true;
}

void vnTestCPP::WriteHead()
{
    if (!m_open)
        return;
    // Read once, so that the date and the time in the heading belong to the same moment. A clock
    // set in m_clock replaces the system's, which makes the heading repeatable.
    const wxDateTime now = m_clock ? m_clock() : wxDateTime::Now();
    // The console base of the application: the generator also runs without
    // the window toolkit (the build's driver).
    const wxAppConsole* app = wxAppConsole::GetInstance();
    const wxString product =
        app && !app->GetAppDisplayName().empty() ? app->GetAppDisplayName() : wxString("Corvane");
    AddLine("// Test file generated " + now.Format("%Y-%m-%d").utf8_string() + " " +
            now.Format("%H:%M:%S").utf8_string());
    AddLine("// " + product.utf8_string() + " version " + vnVersion::Program().ToString(".").utf8_string());
    AddLine("// Geometry engine version " + vnVersion::Engine().ToString(".").utf8_string());
    AddLine("");
    AddLine("#include \"GeometryEngine.h\"");
    AddLine("#include \"SupportFunctions.h\"");
    AddLine("#include \"simplify.h\"");
    AddLine("#include \"vqAngleQuadrant.h\"");
    AddLine("");
    // Starts a new stretch behind the heading, which puts its lines out of a refusal's reach.
    StartStretch();
}

// Answers whether the file was read and parsed, not whether it gave tests: a well-formed file
// whose figures were all refused still returns true. The refusals tell what was left out.
bool vnTestCPP::ProcessFile(const wxString& path)
{
    // Registration happens once; the same handler objects then serve the later files too, so what
    // they keep in their fields outlasts a file.
    if (!m_handlersRegistered) {
        const auto add = [this](const wchar_t* name, std::shared_ptr<vnXMLHandler> handler) {
            m_parser->RegisterHandler(name, std::move(handler));
        };
        add(L"angle_constraint", std::make_shared<TXH_AngleConstraint>(this));
        add(L"angle_measure", std::make_shared<TXH_AngleMeasure>(this));
        add(L"circle", std::make_shared<TXH_Circle>(this));
        add(L"coordinate_constraint", std::make_shared<TXH_CoordinateConstraint>(this));
        add(L"coordinate_measure", std::make_shared<TXH_CoordinateMeasure>(this));
        add(L"distance_constraint", std::make_shared<TXH_DistanceConstraint>(this));
        add(L"distance_measure", std::make_shared<TXH_DistanceMeasure>(this));
        add(L"document", std::make_shared<TXH_Document>(this));
        add(L"equation_measure", std::make_shared<TXH_EquationMeasure>(this));
        add(L"incidence", std::make_shared<TXH_Incidence>(this));
        add(L"line_segment", std::make_shared<TXH_LineSegment>(this));
        add(L"locus", std::make_shared<TXH_Locus>(this));
        add(L"parent", std::make_shared<TXH_Parent>(this));
        add(L"perpendicular", std::make_shared<TXH_Perpendicular>(this));
        add(L"point", std::make_shared<TXH_Point>(this));
        add(L"radius_constraint", std::make_shared<TXH_RadiusConstraint>(this));
        add(L"radius_measure", std::make_shared<TXH_RadiusMeasure>(this));
        add(L"symscalar", std::make_shared<TXH_SymScalar>(this));
        add(L"tangency", std::make_shared<TXH_Tangency>(this));
        m_handlersRegistered = true;
    }
    // Refuse puts this path before its reason, so it must be set before the first possible
    // refusal.
    m_currentFile = path.ToStdWstring();
    m_inDocument = false;
    StartStretch();
    // Local regular files only, within the size cap.
    std::string bytes;
    if (!ReadLocalFileBytes(std::filesystem::path(path.utf8_string()), bytes, kMaxInputBytes)) {
        Refuse(L"the file could not be read");
        // Clears the refused mark, which would otherwise keep Writing false after this file.
        StartStretch();
        return false;
    }
    // These counts let the code after the parse tell whether this file already has a refusal and
    // whether it has given a function.
    const std::size_t refusalsBefore = m_refusals.size();
    const std::size_t functionsBefore = m_functionNames.size();
    // The handlers write into the output during this call, so a parse that fails late may already
    // have left lines, and even whole functions, behind.
    const bool parsed = m_parser->ParseBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    if (m_inDocument) {
        // A document that never ends would leave a function without its end;
        // the program would not compile.
        Refuse(L"the document ends before its end tag");
        m_inDocument = false;
        StartStretch();
    } else if (!parsed && m_refusals.size() == refusalsBefore) {
        // What the damaged file wrote outside its documents is taken back.
        Refuse(m_functionNames.size() > functionsBefore ? L"the rest of the file is not well-formed XML"
                                                        : L"the file is not well-formed XML");
        // The refusal covers only lines since the last stretch began. If a first document was
        // complete and the text after it is damaged, the first function stays and the message
        // speaks of the rest of the file.
        StartStretch();
    }
    return parsed;
}

void vnTestCPP::WriteMain()
{
    if (!m_open)
        return;
    // Sorting a copy makes the order of the calls independent of the order in which the files were
    // processed.
    std::vector<std::wstring> names = m_functionNames;
    std::sort(names.begin(), names.end());
    if (!m_refusals.empty()) {
        // Which files gave no test, and why. Each line is escaped as a
        // literal is and ends in ".", so that no text of a file ends the
        // comment or joins the next line to it.
        AddLine("// Figures left out of this program:");
        for (const std::wstring& refusal : m_refusals)
            AddLine("//   " + EscapeLiteral(refusal) + ".");
        AddLine("");
    }
    AddLine("void main(int argc, char **argv)");
    AddLine("{");
    for (const std::wstring& name : names)
        AddLine("\t" + Utf8(name) + "();");
    AddLine("}");
}

bool vnTestCPP::WriteAndClose()
{
    if (!m_open)
        return false;
    wxLogNull quiet;
    // The lines reach the disk here. wxTextFileType_None keeps the line ending stored with each
    // line, so appended lines have DOS endings while those read from an existing file keep their
    // own.
    const bool written = m_output.Write(wxTextFileType_None, wxConvUTF8);
    m_output.Close();
    m_open = false;
    return written;
}

// Cuts the name at its first dot, turns spaces into "_" and drops round brackets: "Two Circles
// (3).v1" gives "Two_Circles_3". Other characters are kept, and BeginDocument refuses a name that
// still holds an unsuitable one. A name that starts with a dot gives an empty result.
std::wstring vnTestCPP::FunctionNameOf(const std::wstring& documentName)
{
    std::wstring name;
    for (const wchar_t c : documentName.substr(0, documentName.find(L'.'))) {
        if (c == L' ')
            name += L'_';
        else if (c != L'(' && c != L')')
            name += c;
    }
    return name;
}

// Gives the inside of a string literal in UTF-8, without the surrounding quotes.
std::string vnTestCPP::EscapeLiteral(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text) {
        if (c == L'\\' || c == L'"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            // Three octal digits: an octal escape never takes more, so a
            // following digit stays a character of its own.
            const unsigned code = static_cast<unsigned>(c);
            // A newline, code 10, gives the digits 0, 1 and 2 and so becomes \012; code 127
            // becomes \177. Codes here are below 128, so three digits are enough.
            out += '\\';
            out += static_cast<char>('0' + ((code >> 6) & 7));
            out += static_cast<char>('0' + ((code >> 3) & 7));
            out += static_cast<char>('0' + (code & 7));
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c >= 0xd800 && c <= 0xdfff) || static_cast<unsigned long>(c) > 0x10ffff) {
            // Surrogates and values above the Unicode range have no UTF-8 form. One bad character
            // would make FromUTF8 in AddLine return an empty string and lose the whole line.
            out += '?';
        } else {
            out += Utf8(std::wstring(1, c));
        }
    }
    return out;
}

void vnTestCPP::AddParent(const std::wstring& id)
{
    m_parents.push_back(id);
}

void vnTestCPP::ClearParents()
{
    m_parents.clear();
}

std::wstring vnTestCPP::GetParent(std::size_t position) const
{
    // A missing parent gives an empty id, which Accept refuses because IsDigits does not take
    // empty text.
    return position < m_parents.size() ? m_parents[position] : std::wstring();
}

void vnTestCPP::SetValue(const std::wstring& name, const std::wstring& mathml)
{
    SymExpression value;
    // Text that does not parse, or that gives something other than a scalar, stores nothing, and
    // GetValue then answers 0 for a name not set before. A repeated name replaces the earlier
    // value.
    if (ParseMathMLContent(value, mathml, true) && value.IsScalar())
        m_values[name] = value.ToScalar();
}

SymScalar vnTestCPP::GetValue(const std::wstring& name)
{
    const auto found = m_values.find(name);
    if (found != m_values.end())
        return found->second;
    // Not const, because a missing name is entered with the value 0 before a copy is returned.
    return m_values[name] = SymScalar(0);
}

void vnTestCPP::ClearValues()
{
    m_values.clear();
}

void vnTestCPP::SetExpected(const std::wstring& variable, const SymScalar& value)
{
    m_expected[Utf8(variable)] = value;
}

void vnTestCPP::ClearExpected()
{
    m_expected.clear();
}

void vnTestCPP::BeginDocument(const std::wstring& documentName)
{
    m_inDocument = true;
    // The stretch must begin before the function header is written, so that a refusal inside the
    // document removes the header as well.
    StartStretch();
    const std::wstring function = FunctionNameOf(documentName);
    // With no output open there is nothing to refuse; the call only resets the state kept per
    // document.
    if (!m_open)
        return WriteFunctionHeader(function);
    if (!IsFunctionName(function)) {
        // WriteFunctionHeader is skipped on this path, so the state it would reset is reset here.
        // The refusal then keeps the document's elements from being written until EndDocument
        // begins a new stretch.
        ClearExpected();
        m_constraintsResolved = false;
        Refuse(L"the function name \"" + function + L"\" is not made of letters, digits and \"_\"");
        return;
    }
    WriteFunctionHeader(function);
}

void vnTestCPP::EndDocument()
{
    // Constraints are resolved before validation, and the footer closes the function last. The new
    // stretch comes after all three: begun earlier, it would lift the refused mark and let a
    // footer be written for a function that was removed.
    WriteResolveConstraints();
    WriteValidation();
    WriteFunctionFooter();
    m_inDocument = false;
    StartStretch();
}

void vnTestCPP::WriteFunctionHeader(const std::wstring& functionName)
{
    if (Writing()) {
        const std::string name = Utf8(functionName);
        AddLine("void " + name + "()");
        AddLine("{");
        AddLine("\tGeometryEngine engine;");
        AddLine("\tFullSubstituteAndSimplifyMorpher mm;");
        // The newline inside the text makes a blank line in the file, yet the entry counts as one
        // line in memory, which is the count that Refuse works with.
        AddLine("\tbool success;\n");
        AddLine("\tFunctionHeaderMessage(\"" + EscapeLiteral(functionName) + "\");\n");
        // Noted only when the header is really written, since WriteMain calls exactly the names in
        // this list.
        m_functionNames.push_back(functionName);
    }
    ClearExpected();
    m_constraintsResolved = false;
}

void vnTestCPP::WriteFunctionFooter()
{
    if (!Writing())
        return;
    AddLine("\tFunctionFooterMessage();");
    AddLine("}\n");
}

bool vnTestCPP::Writing() const
{
    return m_open && !m_stretchRefused;
}

void vnTestCPP::AddLine(const std::string& utf8)
{
    // The text must be valid UTF-8, which is why names and values go through Utf8 or EscapeLiteral
    // first.
    m_output.AddLine(wxString::FromUTF8(utf8), wxTextFileType_Dos);
}

void vnTestCPP::StartStretch()
{
    m_stretchStart = m_open ? m_output.GetLineCount() : 0;
    m_functionNamesAtStretch = m_functionNames.size();
    m_stretchElements = 0;
    m_stretchRefused = false;
}

void vnTestCPP::Refuse(const std::wstring& reason)
{
    // The first reason stands for the whole stretch; later ones are neither recorded nor acted on.
    if (m_stretchRefused)
        return;
    if (m_open) {
        while (m_output.GetLineCount() > m_stretchStart)
            m_output.RemoveLine(m_output.GetLineCount() - 1);
        // A function whose header was written is no longer there to call.
        if (m_functionNames.size() > m_functionNamesAtStretch)
            m_functionNames.resize(m_functionNamesAtStretch);
    }
    m_stretchRefused = true;
    // Recorded even when no output is open, so that the list of reasons does not depend on one.
    m_refusals.push_back(m_currentFile + L": " + reason);
    wxLogVerbose("Test program: %s", wxString(m_refusals.back()));
}

// The gate for writing an element: false means that nothing may be written for it. A failed check
// refuses the whole stretch, not just the element, because later elements may refer to the one
// left out.
bool vnTestCPP::Accept(std::initializer_list<const std::wstring*> ids)
{
    if (!Writing())
        return false;
    // Counted before the ids are looked at. The element that reaches the limit still passes; the
    // next one refuses the document.
    if (++m_stretchElements > kMaxElementsPerDocument) {
        Refuse(L"more than " + std::to_wstring(kMaxElementsPerDocument) + L" elements");
        return false;
    }
    for (const std::wstring* id : ids) {
        if (!IsDigits(*id, kMaxIdLength)) {
            // The id is cut to 40 characters, so that a huge attribute does not fill the message.
            Refuse(L"the id \"" + id->substr(0, 40) + L"\" is not a decimal number");
            return false;
        }
    }
    return true;
}

std::string vnTestCPP::ValueText(const SymScalar& value)
{
    // Escaped so that the text can stand between quotes in the generated source; the quotes are
    // left to the caller.
    return EscapeLiteral(value.GetText(6));
}
