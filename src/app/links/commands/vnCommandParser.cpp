#include "links/commands/vnCommandParser.h"

#include "algebra/SimplificationLevels.h"
#include "algebra/SimplificationMorphers.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gpoint.h"
#include "expr/names/SCName.h"
#include "geom/s_point.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include <wx/log.h>
#include <wx/string.h>

// ---- Numbers, names and printing ----

bool vnCommandParser::ReadNumber(const std::wstring& text, double& value)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (const wchar_t c : text) {
        if (c < 0x09 || c > 0x7E)
            return false;
        narrow += static_cast<char>(c);
    }
    size_t start = narrow.find_first_not_of(" \t\n\r\v\f");
    if (start == std::string::npos)
        return false;
    if (narrow[start] == '+' && start + 1 < narrow.size() && narrow[start + 1] != '-')
        ++start;
    const char* first = narrow.data() + start;
    const char* last = narrow.data() + narrow.size();
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

bool vnCommandParser::IntegerPart(double value, int& integer)
{
    const double whole = std::trunc(value);
    if (whole < static_cast<double>(std::numeric_limits<int32_t>::min()) ||
        whole > static_cast<double>(std::numeric_limits<int32_t>::max())) {
        PrintLine(L"A number beyond the 32-bit integer range is no operand: " +
                  wxString::Format(wxT("%g"), value).ToStdWstring());
        return false;
    }
    integer = static_cast<int>(whole);
    return true;
}

void vnCommandParser::PrintLine(const std::wstring& line)
{
    wxLogStderr target;
    wxLog* const previous = wxLog::SetActiveTarget(&target);
    wxLogMessage("%s", wxString(line));
    wxLog::SetActiveTarget(previous);
}

namespace {

enum class ArgumentClass { kInteger, kLong, kDouble, kText };

// Whether the format holds exactly one conversion, of the class, with no
// "%n", "*" or "$" and a width and precision below kMaxField.
bool IsSafeFormat(const std::wstring& format, ArgumentClass wanted)
{
    constexpr int kMaxField = 100;
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%')
            continue;
        if (++i >= format.size())
            return false;
        if (format[i] == L'%')
            continue;
        while (i < format.size() && std::wstring(L"-+ #0").find(format[i]) != std::wstring::npos)
            ++i;
        for (int part = 0; part < 2; ++part) {
            int field = 0;
            while (i < format.size() && format[i] >= L'0' && format[i] <= L'9') {
                field = field * 10 + (format[i] - L'0');
                if (field >= kMaxField)
                    return false;
                ++i;
            }
            if (part == 0 && i < format.size() && format[i] == L'.')
                ++i;
            else
                break;
        }
        bool isLong = false;
        if (i < format.size() && format[i] == L'l') {
            isLong = true;
            ++i;
        }
        if (i >= format.size())
            return false;
        const wchar_t conversion = format[i];
        bool matches = false;
        switch (wanted) {
        case ArgumentClass::kInteger:
            matches = !isLong && (conversion == L'd' || conversion == L'i');
            break;
        case ArgumentClass::kLong:
            matches = isLong && (conversion == L'd' || conversion == L'i');
            break;
        case ArgumentClass::kDouble:
            matches = !isLong && std::wstring(L"feEgG").find(conversion) != std::wstring::npos;
            break;
        case ArgumentClass::kText:
            matches = !isLong && conversion == L's';
            break;
        }
        if (!matches || ++conversions > 1)
            return false;
    }
    return conversions == 1;
}

} // namespace

std::wstring vnCommandParser::FormatPrintLine(const std::wstring& format, const std::wstring& type,
                                              const SymScalar& value)
{
    const double number = value.GetValue().IsIndeterminate() ? std::nan("") : value.GetValue().x;
    const wxString pattern(format);
    if (type == L"double" || type == L"float") {
        if (IsSafeFormat(format, ArgumentClass::kDouble))
            return wxString::Format(pattern, number).ToStdWstring();
        return format;
    }
    if (type == L"int" || type == L"long") {
        const bool isLong = type == L"long";
        if (!IsSafeFormat(format, isLong ? ArgumentClass::kLong : ArgumentClass::kInteger))
            return format;
        int integer = 0;
        if (!IntegerPart(number, integer))
            return format;
        return isLong ? wxString::Format(pattern, static_cast<long>(integer)).ToStdWstring()
                      : wxString::Format(pattern, integer).ToStdWstring();
    }
    if (!IsSafeFormat(format, ArgumentClass::kText))
        return format;
    if (type == L"bool")
        return wxString::Format(pattern, wxString(std::trunc(number) != 0 ? wxT("true") : wxT("false")))
            .ToStdWstring();
    return wxString::Format(pattern, wxString(value.GetText(15))).ToStdWstring();
}

// ---- The parser's tables ----

GeometryEngine* vnCommandParser::GetEngine() const
{
    return engines.empty() ? nullptr : engines.back().get();
}

GeometryEngine* vnCommandParser::PushEngine()
{
    engines.push_back(std::make_unique<GeometryEngine>());
    return engines.back().get();
}

GeometryEngine* vnCommandParser::PopEngine()
{
    if (engines.empty())
        return nullptr;
    engines.pop_back();
    return GetEngine();
}

bool vnCommandParser::GetVariable(const std::wstring& name, SymScalar& value) const
{
    const auto found = variables.find(name);
    if (found == variables.end())
        return false;
    value = found->second;
    return true;
}

bool vnCommandParser::GetOperand(const std::wstring& name, SymScalar& value) const
{
    if (GetVariable(name, value))
        return true;
    double number = 0;
    int integer = 0;
    if (!ReadNumber(name, number) || !IntegerPart(number, integer))
        return false;
    value = SymScalar(integer);
    return true;
}

void vnCommandParser::SetVariable(const std::wstring& name, const SymScalar& value)
{
    // A measure without an answer (an object without an exact value) is
    // kept as indeterminate, which prints as such, not as 0.
    variables[name] = value.GetNode() != nullptr ? value : SymScalar(SCReal(SCReal::kIndeterminate));
}

void vnCommandParser::FindObjectVisitor::Visit(gobject& object)
{
    if (found || (filterKind && object.type_code() != kind))
        return;
    if (object.name().GetText() == wanted)
        found = &object;
}

gobject* vnCommandParser::FindObject(const std::wstring& name) const
{
    GeometryEngine* engine = GetEngine();
    if (!engine)
        return nullptr;
    FindObjectVisitor visitor(name);
    engine->VisitObjects(visitor);
    return visitor.GetFound();
}

gobject* vnCommandParser::FindObject(const std::wstring& name, int kind) const
{
    GeometryEngine* engine = GetEngine();
    if (!engine)
        return nullptr;
    FindObjectVisitor visitor(name, kind);
    engine->VisitObjects(visitor);
    return visitor.GetFound();
}

void vnCommandParser::vnCommandHandler::StartElement(const std::wstring&, AttributeMap& attributes)
{
    if (parser)
        Run(attributes);
}

void vnCommandParser::vnCommandHandler::EndElement(const std::wstring&, std::wstring) {}

// ---- The commands ----

namespace {

using AttributeMap = vnXMLHandler::AttributeMap;
using Handler = vnCommandParser::vnCommandHandler;

std::wstring Attribute(AttributeMap& attributes, const wchar_t* name)
{
    return vnXMLHandler::GetAttribute(attributes, name);
}

// The engine names objects only with texts a name may hold.
bool NameObject(GeometryEngine& engine, const gobject_ptr& object, const std::wstring& text)
{
    if (!object || !SCName::IsAcceptedText(text))
        return false;
    engine.SetObjectName(object, SCName(text));
    return true;
}

// dest := src1 op src2.
template <class Operation> class BinaryCommand : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        const std::wstring dest = Attribute(attributes, L"dest");
        SymScalar a;
        SymScalar b;
        if (!parser->GetOperand(Attribute(attributes, L"src1"), a) ||
            !parser->GetOperand(Attribute(attributes, L"src2"), b))
            return;
        const SymScalar result = Operation()(a, b);
        if (!dest.empty())
            parser->SetVariable(dest, result);
    }
};

struct AddOp
{
    SymScalar operator()(const SymScalar& a, const SymScalar& b) const { return a + b; }
};
struct SubOp
{
    SymScalar operator()(const SymScalar& a, const SymScalar& b) const { return a - b; }
};
struct MultOp
{
    SymScalar operator()(const SymScalar& a, const SymScalar& b) const { return a * b; }
};
struct DivOp
{
    SymScalar operator()(const SymScalar& a, const SymScalar& b) const { return a / b; }
};
struct CompareOp
{
    SymScalar operator()(const SymScalar& a, const SymScalar& b) const
    {
        return SymScalar(SimplifyExpressionComparison().Equal(a, b) ? 1 : 0);
    }
};

using CH_Add = BinaryCommand<AddOp>;
using CH_Sub = BinaryCommand<SubOp>;
using CH_Mult = BinaryCommand<MultOp>;
using CH_Div = BinaryCommand<DivOp>;
using CH_SimplifyExpressionComparison = BinaryCommand<CompareOp>;

// dest := f(src).
template <SymScalar (*Function)(const SymScalar&)> class UnaryCommand : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        const std::wstring dest = Attribute(attributes, L"dest");
        SymScalar a;
        if (!parser->GetOperand(Attribute(attributes, L"src"), a))
            return;
        const SymScalar result = Function(a);
        if (!dest.empty())
            parser->SetVariable(dest, result);
    }
};

using CH_Sin = UnaryCommand<&Sin>;
using CH_Cos = UnaryCommand<&Cos>;
using CH_Sqrt = UnaryCommand<&Sqrt>;

class CH_FullSubstituteAndSimplifyMorpher : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        const std::wstring dest = Attribute(attributes, L"dest");
        SymScalar value;
        if (!parser->GetVariable(Attribute(attributes, L"src"), value))
            return;
        const SymScalar result = FullSubstituteAndSimplifyMorpher().Morph(value);
        if (!dest.empty())
            parser->SetVariable(dest, result);
    }
};

class CH_SymScalar : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        const std::wstring name = Attribute(attributes, L"name");
        const std::wstring text = Attribute(attributes, L"value");
        double number = 0;
        if (name.empty() || !SCName::IsAcceptedText(name) || !vnCommandParser::ReadNumber(text, number))
            return;
        parser->SetVariable(name, SymScalar(SCName(name), SCReal(number)));
    }
};

class CH_NewDocument : public Handler
{
public:
    using Handler::Handler;
    void EndElement(const std::wstring&, std::wstring) override
    {
        if (parser)
            parser->PopEngine();
    }

protected:
    void Run(AttributeMap&) override { parser->PushEngine(); }
};

class CH_ResolveConstraints : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap&) override
    {
        if (GeometryEngine* engine = parser->GetEngine())
            engine->ResolveConstraints(false);
    }
};

class CH_Point : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        const std::wstring name = Attribute(attributes, L"name");
        double x = 0;
        double y = 0;
        if (name.empty() || !vnCommandParser::ReadNumber(Attribute(attributes, L"x"), x) ||
            !vnCommandParser::ReadNumber(Attribute(attributes, L"y"), y))
            return;
        if (auto* point = dynamic_cast<gpoint*>(parser->FindObject(name, gobject::kCodePoint))) {
            point->set_position(s_point(SCReal(x), SCReal(y)));
            return;
        }
        GeometryEngine* engine = parser->GetEngine();
        int ix = 0;
        int iy = 0;
        if (!engine || !vnCommandParser::IntegerPart(x, ix) || !vnCommandParser::IntegerPart(y, iy) ||
            !SCName::IsAcceptedText(name))
            return;
        NameObject(*engine, engine->AddPoint(SymScalar(ix), SymScalar(iy), false), name);
    }
};

class CH_Segment : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        const std::wstring name = Attribute(attributes, L"name");
        if (name.empty())
            return;
        gobject* a = parser->FindObject(Attribute(attributes, L"point1"), gobject::kCodePoint);
        gobject* b = parser->FindObject(Attribute(attributes, L"point2"), gobject::kCodePoint);
        if (!a || !b || parser->FindObject(name, gobject::kCodeSegment))
            return;
        GeometryEngine* engine = parser->GetEngine();
        if (engine && SCName::IsAcceptedText(name))
            NameObject(*engine, engine->AddSegment(a, b, false), name);
    }
};

// A constraint between obj1 and obj2, with the value for those that take one.
enum class ConstraintKind { kIncidence, kCongruence, kPerpendicular, kDistance, kAngle };

template <ConstraintKind Kind> class ConstraintCommand : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        gobject* a = parser->FindObject(Attribute(attributes, L"obj1"));
        gobject* b = parser->FindObject(Attribute(attributes, L"obj2"));
        GeometryEngine* engine = parser->GetEngine();
        if (!a || !b || !engine)
            return;
        SymScalar value;
        if constexpr (Kind == ConstraintKind::kDistance || Kind == ConstraintKind::kAngle)
            if (!parser->GetOperand(Attribute(attributes, L"value"), value))
                return;
        bool* const noStatus = nullptr;
        switch (Kind) {
        case ConstraintKind::kIncidence:
            engine->AddIncidence(a, b, noStatus);
            break;
        case ConstraintKind::kCongruence:
            engine->AddCongruence(a, b);
            break;
        case ConstraintKind::kPerpendicular:
            engine->AddPerpendicularConstraint(a, b, noStatus);
            break;
        case ConstraintKind::kDistance:
            engine->AddDistance(a, b, value, noStatus);
            break;
        case ConstraintKind::kAngle:
            engine->AddAngle(a, b, value, noStatus, 1, 1);
            break;
        }
    }
};

using CH_Incidence = ConstraintCommand<ConstraintKind::kIncidence>;
using CH_Congruence = ConstraintCommand<ConstraintKind::kCongruence>;
using CH_PerpendicularConstraint = ConstraintCommand<ConstraintKind::kPerpendicular>;
using CH_Distance = ConstraintCommand<ConstraintKind::kDistance>;
using CH_Angle = ConstraintCommand<ConstraintKind::kAngle>;

class CH_SelectObject : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        const std::wstring name = Attribute(attributes, L"name");
        if (name.empty())
            return;
        gobject* object = parser->FindObject(name);
        GeometryEngine* engine = parser->GetEngine();
        if (object && engine)
            engine->Select(object);
    }
};

class CH_MakePolygonFromSelection : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        GeometryEngine* engine = parser->GetEngine();
        if (!engine)
            return;
        const std::wstring dest = Attribute(attributes, L"dest");
        if (dest.empty() || !SCName::IsAcceptedText(dest))
            return;
        bool made = false;
        const gobject_ptr polygon = engine->AddPolygonFromSelection(&made);
        if (made)
            NameObject(*engine, polygon, dest);
    }
};

class CH_MeasureArea : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        gobject* object = parser->FindObject(Attribute(attributes, L"obj"));
        GeometryEngine* engine = parser->GetEngine();
        if (!object || !engine)
            return;
        const std::wstring dest = Attribute(attributes, L"dest");
        if (!dest.empty())
            parser->SetVariable(dest, engine->MeasureArea(object));
    }
};

class CH_MeasureDistance : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        gobject* a = parser->FindObject(Attribute(attributes, L"obj1"));
        gobject* b = parser->FindObject(Attribute(attributes, L"obj2"));
        GeometryEngine* engine = parser->GetEngine();
        if (!a || !b || !engine)
            return;
        const std::wstring dest = Attribute(attributes, L"dest");
        if (!dest.empty())
            parser->SetVariable(dest, engine->MeasureDistance(a, b));
    }
};

class CH_Print : public Handler
{
public:
    using Handler::Handler;

protected:
    void Run(AttributeMap& attributes) override
    {
        const std::wstring format = Attribute(attributes, L"format");
        const std::wstring arg = Attribute(attributes, L"arg");
        const std::wstring type = Attribute(attributes, L"type");
        if (arg.empty()) {
            vnCommandParser::PrintLine(format);
            return;
        }
        SymScalar value(0);
        parser->GetVariable(arg, value);
        vnCommandParser::PrintLine(vnCommandParser::FormatPrintLine(format, type, value));
    }
};

} // namespace

vnCommandParser::vnCommandParser()
{
    SetMaxElementDepth(kMaxCommandDepth);
    RegisterHandler(L"Add", std::make_shared<CH_Add>(this));
    RegisterHandler(L"Angle", std::make_shared<CH_Angle>(this));
    RegisterHandler(L"Congruence", std::make_shared<CH_Congruence>(this));
    RegisterHandler(L"Cos", std::make_shared<CH_Cos>(this));
    RegisterHandler(L"Distance", std::make_shared<CH_Distance>(this));
    RegisterHandler(L"Div", std::make_shared<CH_Div>(this));
    RegisterHandler(L"FullSubstituteAndSimplifyMorpher",
                    std::make_shared<CH_FullSubstituteAndSimplifyMorpher>(this));
    RegisterHandler(L"Incidence", std::make_shared<CH_Incidence>(this));
    RegisterHandler(L"MakePolygonFromSelection", std::make_shared<CH_MakePolygonFromSelection>(this));
    RegisterHandler(L"MeasureArea", std::make_shared<CH_MeasureArea>(this));
    RegisterHandler(L"MeasureDistance", std::make_shared<CH_MeasureDistance>(this));
    RegisterHandler(L"Mult", std::make_shared<CH_Mult>(this));
    RegisterHandler(L"NewDocument", std::make_shared<CH_NewDocument>(this));
    RegisterHandler(L"PerpendicularConstraint", std::make_shared<CH_PerpendicularConstraint>(this));
    RegisterHandler(L"Point", std::make_shared<CH_Point>(this));
    RegisterHandler(L"Print", std::make_shared<CH_Print>(this));
    RegisterHandler(L"ResolveConstraints", std::make_shared<CH_ResolveConstraints>(this));
    RegisterHandler(L"Segment", std::make_shared<CH_Segment>(this));
    RegisterHandler(L"SelectObject", std::make_shared<CH_SelectObject>(this));
    RegisterHandler(L"SimplifyExpressionComparison", std::make_shared<CH_SimplifyExpressionComparison>(this));
    RegisterHandler(L"Sin", std::make_shared<CH_Sin>(this));
    RegisterHandler(L"Sqrt", std::make_shared<CH_Sqrt>(this));
    RegisterHandler(L"Sub", std::make_shared<CH_Sub>(this));
    RegisterHandler(L"SymScalar", std::make_shared<CH_SymScalar>(this));
}

vnCommandParser::~vnCommandParser()
{
    variables.clear();
    // Engines of a "NewDocument" whose end never came go with the parser.
    engines.clear();
}

bool vnCommandParser::ParseCommands(const std::wstring& text)
{
    if (text.size() > kMaxCommandText)
        return false;
    return ParseString(text);
}
