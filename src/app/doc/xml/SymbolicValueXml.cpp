#include "doc/xml/SymbolicValueXml.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "doc/eval/vnResult.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "draw/AngleMode.h"
#include "draw/vnValueRef.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableEngine.h"
#include "engine/VariableValueArray.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymExpressionObject.h"
#include "expr/core/SymScalar.h"
#include "expr/names/AbstractName.h"
#include "expr/nary/OrderedSymScalarList.h"
#include "layout/MUIObject.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"
#include "parse/ContentMathMLWriter.h"
#include "parse/SCMuiObjectVisitor.h"
#include "parse/SymScalarVisitor.h"
#include "encoding/Crc32.h"
#include "wxext/wxXmlOutputStream.h"

void WriteSymScalarElement(wxXmlOutputStream& stream, const wxString& name, const SymExpression& expression,
                           bool evaluate, bool withValues, const std::map<std::wstring, double>* currentValues)
{
    if (expression.IsEmpty())
        return;
    MathMLOptions options;
    options.withVariableValues = withValues;
    options.currentValues = currentValues;
    const std::wstring body = ContentMathMLDocument(expression, options);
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
    if (!degrees.IsEmpty())
        WriteSymScalar(name + "_in_degrees", degrees, evaluate);
}

void vnDocXmlOutputVisitor::WriteStoredResult(const vnResult& result)
{
    // value2 is what the evaluation made of the value; the value itself is
    // what was handed to it. The variables carry their values, so that the
    // result reads back with its number as well as its formula: the values
    // the figure's variables have now, not the ones the result was computed
    // with (a variable may have changed since without changing the formula).
    const vnValueRef& value = result.value2;
    if (!value.HasExpression())
        return;
    SymExpression radians;
    SymExpression degrees;
    value.GetStoredForms(&radians, &degrees);
    const std::map<std::wstring, double>& current = CurrentVariableValues();
    WriteSymScalarElement(*m_stream, "value", radians, true, true, &current);
    WriteSymScalarElement(*m_stream, "value_in_degrees", degrees, true, true, &current);
}

const std::map<std::wstring, double>& vnDocXmlOutputVisitor::CurrentVariableValues()
{
    if (m_variableValuesRead || m_document == nullptr)
        return m_variableValues;
    m_variableValuesRead = true;
    m_variableValues = m_document->GetVariableValueMap();
    if (m_document->HasGeometryEngine()) {
        VariableValueArray values;
        m_document->GetEngineVariables(values);
        for (int i = 0; i < values.Count(); ++i)
            m_variableValues[values.NameAt(i).GetText()] = values.NumericValueAt(i).x;
        // The engine's own parameters (a point's place on its curve, a free
        // point's place) at their numbers now: a new value of a variable
        // moves them while a formula kept from before holds their old ones.
        for (const SymScalar& parameter : m_document->GetGeometryEngine()->GetContext().Parameters())
            if (const RValue* node = parameter.GetNode(); node != nullptr && node->Kind() == RValue::kVariable) {
                const auto* variable = static_cast<const RVVariable*>(node);
                m_variableValues[variable->GetName().GetText()] = variable->GetVariableValue().x;
            }
    }
    return m_variableValues;
}

void vnDocXmlOutputVisitor::WriteAnnotation(const wxString& name, const MUIObjectRef& display)
{
    if (!display)
        return;
    const auto markupOf = [](const MUIObject& shown) {
        return std::wstring(kMathMLDeclaration) + L"<math>" + shown.GetMathML() + L"</math>";
    };
    // A display built from typed text nests rows that the reader flattens:
    // it is written as it reads back, so that a reopened document saves the
    // same text again.
    std::wstring body = markupOf(*display);
    MUIObjectRef asRead;
    if (ReadPresentationMathML(body, asRead) && asRead)
        body = markupOf(*asRead);
    m_stream->StartElement("annotation");
    m_stream->WriteAttribute("name", name);
    m_stream->WriteAttribute("angle_mode", static_cast<long>(GetAngleMode()));
    m_stream->WriteCData(body);
    m_stream->EndElement();
}

// ---- Reading ----

bool ReadHexExpression(SymExpression& expression, const std::wstring& text, std::uint32_t length,
                       std::uint32_t crc)
{
    if (length == 0 || length > kMaxHexValueBytes)
        return false;
    // Only lower-case digits count; anything else between them is ignored.
    std::size_t digits = 0;
    for (const wchar_t c : text)
        if ((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))
            ++digits;
    if (digits != std::size_t(length) * 2)
        return false;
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
        std::uint8_t& byte = bytes[sizeof(std::uint32_t) + at / 2];
        byte = static_cast<std::uint8_t>(at % 2 == 0 ? nibble << 4 : byte | nibble);
        ++at;
    }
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
    m_values.clear();
    m_unreadValues.clear();
    m_annotations.clear();
    m_annotationModes.clear();
}

void vnDocXmlParser::SetExpression(const std::wstring& name, const SymExpression& value)
{
    m_values[name] = value;
}

SymExpression vnDocXmlParser::GetExpression(const std::wstring& name)
{
    return m_values[name];
}

vnValueRef vnDocXmlParser::GetValue(const std::wstring& name)
{
    const SymExpression radians = m_values[name];
    const SymExpression degrees = m_values[name + L"_in_degrees"];
    vnValueRef value;
    value.SetForms(radians, degrees);
    return value;
}

void vnDocXmlParser::NoteUnreadValue(const std::wstring& name, bool unread)
{
    if (unread)
        m_unreadValues.insert(name);
    else
        m_unreadValues.erase(name);
}

namespace {

// Variables are compared by their text in this form.
constexpr int kVariableTextFlags = 15;

// The free parameters that the engine's exact formulas introduce, drawn
// afresh by every evaluation: point coordinates (u, v), distances (d),
// radii (r), constants (c) and angles (θ, φ), each with a number as its
// subscript. A figure has them whenever it has exact formulas at all.
bool IsFormulaParameter(const SymScalar& variable)
{
    const RValue* node = variable.GetNode();
    if (node == nullptr || node->Kind() != RValue::kVariable)
        return false;
    std::wstring base;
    std::wstring subscript;
    if (!static_cast<const RVVariable*>(node)->GetName().GetName().GetParts(base, subscript))
        return false;
    static const std::set<std::wstring> kBases = {L"u", L"v", L"d", L"r", L"c", L"\u03B8", L"\u03C6"};
    return kBases.count(base) != 0 && !subscript.empty() &&
           std::all_of(subscript.begin(), subscript.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// The value's variables (intermediate variables are defined inside the
// value and are not among them).
std::vector<SymScalar> VariablesOf(const SymExpression& value)
{
    std::vector<SymScalar> found;
    if (value.IsEmpty())
        return found;
    OrderedSymScalarSet variables;
    value.Get()->GetVariables(variables);
    SymScalarListIterator walk(variables);
    while (const SymScalar* variable = walk.NextScalar())
        found.push_back(*variable);
    return found;
}

} // namespace

bool vnDocXmlParser::TakeStoredResult(const std::wstring& name, vnValueRef& value,
                                      const SymExpression* formula)
{
    const bool unread = m_unreadValues.count(name) != 0 || m_unreadValues.count(name + L"_in_degrees") != 0;
    value = GetValue(name);
    if (!unread && !value.HasExpression())
        return false;
    bool known = !unread;
    if (known) {
        std::set<std::wstring> own;
        if (formula != nullptr)
            for (const SymScalar& variable : VariablesOf(*formula))
                own.insert(variable.GetText(kVariableTextFlags));
        SymExpression radians;
        SymExpression degrees;
        value.GetStoredForms(&radians, &degrees);
        for (const SymExpression* form : {&radians, &degrees})
            for (const SymScalar& variable : VariablesOf(*form)) {
                const std::wstring text = variable.GetText(kVariableTextFlags);
                if (own.count(text) == 0 && !IsFormulaParameter(variable) && !IsFigureVariable(text))
                    known = false;
            }
        // The figure's variables in the result become the engine's own
        // instances, so that its number follows them (a drag, the slider) as
        // the number of a result worked out in this figure does.
        if (known && m_document->HasGeometryEngine()) {
            const VariableEngine& engine = m_document->GetGeometryEngine()->GetVariableEngine();
            for (SymExpression* form : {&radians, &degrees})
                for (const SymScalar& variable : VariablesOf(*form)) {
                    const std::wstring text = variable.GetText(kVariableTextFlags);
                    SymScalar instance;
                    if (own.count(text) == 0 && engine.FindVariableByText(text, instance))
                        form->Get()->UseVariableInstance(instance);
                }
            value.SetForms(radians, degrees);
        }
    }
    if (known)
        return true;
    ++m_discardedResults;
    value = vnValueRef();
    return false;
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
    if (text.empty() || text.size() > 10)
        return false;
    std::uint64_t n = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        n = n * 10 + static_cast<std::uint64_t>(c - L'0');
    }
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
        evaluate = evaluateText.empty() || ParseBool(evaluateText);
        length = 0;
        ParseUnsigned(GetAttribute(attributes, L"length"), length);
        hasCrc = ParseUnsigned(GetAttribute(attributes, L"crc"), crc);
    }

    bool TakesText() const override { return true; }

    void EndElement(const std::wstring&, std::wstring text) override
    {
        SymExpression value;
        if (length != 0) {
            if (hasCrc)
                ReadHexExpression(value, text, length, crc);
        } else if (!ParseMathMLContent(value, text, evaluate)) {
            value = SymExpression();
        }
        parser->SetExpression(name, value);
        parser->NoteUnreadValue(name, value.IsEmpty());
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
        angleMode = GetAngleMode();
    }

    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        name = GetAttribute(attributes, L"name");
        const std::wstring& mode = GetAttribute(attributes, L"angle_mode");
        if (!mode.empty()) {
            wchar_t* end = nullptr;
            const long n = std::wcstol(mode.c_str(), &end, 10);
            if (end && *end == L'\0' && n >= INT32_MIN && n <= INT32_MAX)
                angleMode = static_cast<int>(n);
        }
    }

    bool TakesText() const override { return true; }

    void EndElement(const std::wstring&, std::wstring text) override
    {
        MUIObjectRef display;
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
