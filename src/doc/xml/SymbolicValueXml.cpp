/*
 * Moves exact values and formula displays between memory and document XML. Writing emits the
 * stored radian and degree forms of a value as separate elements and leaves out what is empty. On
 * reading, a handler's StartElement keeps the attributes, its EndElement turns the text into an
 * object, and the result goes into the parser's maps under its local name, where the lookups find
 * it. Text that cannot be read ends up as an empty value or display, not as an error. An owner has
 * to look its values up after the child elements have ended.
 */
#include "doc/xml/SymbolicValueXml.h"

#include <cstring>
#include <vector>

#include "doc/eval/vnValueRef.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "draw/AngleMode.h"
#include "draw/Crc32.h"
#include "draw/layout/MUIObject.h"
#include "draw/layout/MUIObjectRef.h"
#include "draw/layout/MUIString.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/SymExpression.h"
#include "parse/ContentMathMLWriter.h"
#include "parse/SCMuiObjectVisitor.h"
#include "parse/SymScalarVisitor.h"
#include "wxext/wxXmlOutputStream.h"

void WriteSymScalarElement(wxXmlOutputStream& stream, const wxString& name, const SymExpression& expression,
                           bool evaluate)
{
    if (expression.IsEmpty())
        return;
    const std::wstring body = ContentMathMLDocument(expression, MathMLOptions());
    stream.StartElement("symscalar");
    stream.WriteAttribute("name", name);
    stream.WriteAttribute("evaluate", static_cast<long>(evaluate ? 1 : 0));
    stream.WriteCData(body);
    stream.EndElement();
}

void vnDocXmlOutputVisitor::WriteSymScalar(const wxString& name, const SymExpression& expression,
                                           bool evaluate)
{
    WriteSymScalarElement(*m_stream, name, expression, evaluate);
}

void vnDocXmlOutputVisitor::WriteValue(const wxString& name, const vnValueRef& value, bool evaluate)
{
    if (!value.HasExpression())
        return;
    // The stored forms as they are: neither is derived from the other here.
    SymExpression radians;
    SymExpression degrees;
    value.GetStoredForms(&radians, &degrees);
    if (!radians.IsEmpty())
        WriteSymScalar(name, radians, evaluate);
    // The suffix must match the one GetValue appends, or the degree form is lost on reading. A
    // value with both forms gives two elements, such as "x" and "x_in_degrees".
    if (!degrees.IsEmpty())
        WriteSymScalar(name + "_in_degrees", degrees, evaluate);
}

void vnDocXmlOutputVisitor::WriteAnnotation(const wxString& name, const MUIObjectRef& display)
{
    if (!display)
        return;
    const wxString body =
        wxString(kMathMLDeclaration) + "<math>" + wxString(display->GetMathML()) + "</math>";
    m_stream->StartElement("annotation");
    m_stream->WriteAttribute("name", name);
    // The mode in force at writing time is stored beside the display, and DXH_Annotation hands it
    // back with it.
    m_stream->WriteAttribute("angle_mode", static_cast<long>(GetAngleMode()));
    m_stream->WriteCData(body);
    m_stream->EndElement();
}

// ---- Reading ----

bool ReadHexExpression(SymExpression& expression, const std::wstring& text, std::uint32_t length,
                       std::uint32_t crc)
{
    // The length comes from the document, so it is bounded before it sizes a buffer. On each
    // failure path the caller's expression stays as it was, because the result is assigned only at
    // the end.
    if (length == 0 || length > kMaxHexValueBytes)
        return false;
    // Only lower-case digits count; anything else between them is ignored.
    std::size_t digits = 0;
    for (const wchar_t c : text)
        if ((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))
            ++digits;
    // Two digits make one byte, so a length of 3 needs exactly 6 digits. This also keeps the index
    // in the decoding loop inside the buffer. Upper-case digits are not counted, so text using
    // them fails here.
    if (digits != std::size_t(length) * 2)
        return false;
    // The buffer begins with the length in native byte order, followed by the decoded bytes;
    // ReadFromBuffer gets both.
    std::vector<std::uint8_t> bytes(sizeof(std::uint32_t) + length);
    std::memcpy(bytes.data(), &length, sizeof length);
    std::size_t at = 0;
    for (const wchar_t c : text) {
        int nibble = -1;
        if (c >= L'0' && c <= L'9')
            nibble = c - L'0';
        else if (c >= L'a' && c <= L'f')
            nibble = c - L'a' + 10;
        if (nibble < 0)
            continue;
        // Even positions set the high half of a byte and odd ones add the low half: "1f" gives
        // 0x10 first, then 0x1f.
        std::uint8_t& byte = bytes[sizeof(std::uint32_t) + at / 2];
        byte = static_cast<std::uint8_t>(at % 2 == 0 ? nibble << 4 : byte | nibble);
        ++at;
    }
    // The checksum covers the decoded bytes only, not the length in front of them.
    if (Crc32(bytes.data() + sizeof(std::uint32_t), length) != crc)
        return false;
    SymExpression read;
    read.ReadFromBuffer(bytes.data(), bytes.size());
    if (read.IsEmpty())
        return false;
    expression = read;
    return true;
}

// ---- Registries ----

void vnDocXmlParser::ClearValues()
{
    // The three maps are emptied together, since a leftover name would otherwise answer for a
    // later item that lacks it.
    m_values.clear();
    m_annotations.clear();
    m_annotationModes.clear();
}

void vnDocXmlParser::SetExpression(const std::wstring& name, const SymExpression& value)
{
    m_values[name] = value;
}

SymExpression vnDocXmlParser::GetExpression(const std::wstring& name)
{
    // An unknown name gives an empty expression, and the lookup adds that empty entry to the map.
    return m_values[name];
}

vnValueRef vnDocXmlParser::GetValue(const std::wstring& name)
{
    // Either form may be missing and then comes back empty; no conversion between the two is made
    // here.
    const SymExpression radians = m_values[name];
    const SymExpression degrees = m_values[name + L"_in_degrees"];
    vnValueRef value;
    value.SetForms(radians, degrees);
    return value;
}

void vnDocXmlParser::SetAnnotation(const std::wstring& name, const MUIObjectRef& display, int angleMode)
{
    m_annotations[name] = display;
    m_annotationModes[name] = angleMode;
}

bool vnDocXmlParser::GetAnnotation(const std::wstring& name, MUIObjectRef& display, int& angleMode) const
{
    const auto found = m_annotations.find(name);
    if (found == m_annotations.end())
        return false;
    // The outputs are written only when the name is known, so a caller can preset its defaults.
    display = found->second;
    const auto mode = m_annotationModes.find(name);
    if (mode != m_annotationModes.end())
        angleMode = mode->second;
    return true;
}

namespace {

// A whole unsigned decimal number of at most 32 bits.
bool ParseUnsigned(const std::wstring& text, std::uint32_t& value)
{
    // Ten digits are enough for 4294967295, and the cap keeps the sum far from overflowing 64
    // bits. A longer number is refused even if its extra digits are leading zeros.
    if (text.empty() || text.size() > 10)
        return false;
    std::uint64_t n = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        n = n * 10 + static_cast<std::uint64_t>(c - L'0');
    }
    // Ten digits can still exceed 32 bits, as 4294967296 does. On failure the caller's value is
    // left alone, which the handler below relies on.
    if (n > UINT32_MAX)
        return false;
    value = static_cast<std::uint32_t>(n);
    return true;
}

// "symscalar": one exact value under a local name, for the owner's end tag.
class DXH_SymExpression : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        name.clear();
        length = 0;
        crc = 0;
        hasCrc = false;
        evaluate = true;
    }

    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        name = GetAttribute(attributes, L"name");
        const std::wstring& evaluateText = GetAttribute(attributes, L"evaluate");
        // A missing flag counts as true; a present one must be a spelling ParseBool accepts,
        // otherwise it is false.
        evaluate = evaluateText.empty() || ParseBool(evaluateText);
        // ParseUnsigned does not touch its output on failure, so a missing or malformed length
        // stays 0 and selects the MathML reading.
        length = 0;
        ParseUnsigned(GetAttribute(attributes, L"length"), length);
        hasCrc = ParseUnsigned(GetAttribute(attributes, L"crc"), crc);
    }

    bool TakesText() const override { return true; }

    void EndElement(const std::wstring&, std::wstring text) override
    {
        SymExpression value;
        // A nonzero length means hexadecimal text. Without a readable checksum it is not decoded,
        // and the value stays empty.
        if (length != 0) {
            if (hasCrc)
                ReadHexExpression(value, text, length, crc);
        } else if (!ParseMathMLContent(value, text, evaluate)) {
            // Drops anything a failed parse may have left in the value.
            value = SymExpression();
        }
        // Stored even when empty, so it replaces an earlier value of the same name.
        parser->SetExpression(name, value);
    }

private:
    std::wstring name;
    std::uint32_t length = 0;
    std::uint32_t crc = 0;
    bool hasCrc = false;
    bool evaluate = true;
};

// "annotation": one formula display under a local name.
class DXH_Annotation : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        name.clear();
        // The fallback for elements without a usable "angle_mode": StartElement changes the field
        // only when the attribute parses.
        angleMode = GetAngleMode();
    }

    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        name = GetAttribute(attributes, L"name");
        const std::wstring& mode = GetAttribute(attributes, L"angle_mode");
        if (!mode.empty()) {
            wchar_t* end = nullptr;
            const long n = std::wcstol(mode.c_str(), &end, 10);
            // The whole text must be consumed, so "1x" is refused, and the number must fit the int
            // it is stored in.
            if (end && *end == L'\0' && n >= INT32_MIN && n <= INT32_MAX)
                angleMode = static_cast<int>(n);
        }
    }

    bool TakesText() const override { return true; }

    void EndElement(const std::wstring&, std::wstring text) override
    {
        MUIObjectRef display;
        // A failed or null result becomes an empty string object, so the map never receives a null
        // display from here.
        if (!ReadPresentationMathML(text, display) || !display)
            display = MUIObjectRef(new MUIString());
        parser->SetAnnotation(name, display, angleMode);
    }

private:
    std::wstring name;
    int angleMode = 0;
};

} // namespace

void RegisterSymbolicValueElementHandlers(vnDocXmlParser& parser)
{
    parser.RegisterHandler(L"symscalar", std::make_shared<DXH_SymExpression>(&parser));
    parser.RegisterHandler(L"annotation", std::make_shared<DXH_Annotation>(&parser));
}
