// The lines each document element becomes in its test function: the engine
// call that adds or measures it, the check of every constraint's status, the
// resolve block (once per function, before the first measurement or at the
// end) and the validation of the measurements against their stored values.

#include "harness/vnTestCPP.h"

#include <wx/string.h>

namespace {

std::string Utf8(const std::wstring& text)
{
    return wxString(text).utf8_string();
}

std::string Obj(const std::wstring& id)
{
    return "obj" + Utf8(id);
}

std::string Vq(const std::wstring& id)
{
    return "vq" + Utf8(id);
}

std::string Q(const std::wstring& id)
{
    return "q" + Utf8(id);
}

// A coordinate as the document writes it: a plain decimal number, or
// nothing at all.
bool IsCoordinate(const std::wstring& text)
{
    if (text.empty())
        return true;
    if (text.size() > 64)
        return false;
    const auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    std::size_t i = 0;
    if (text[i] == L'+' || text[i] == L'-')
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && digit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == L'.')
        for (++i; i < text.size() && digit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        ++i;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
            ++i;
        const std::size_t exponent = i;
        while (i < text.size() && digit(text[i]))
            ++i;
        if (i == exponent)
            return false;
    }
    return i == text.size();
}

} // namespace

void vnTestCPP::WriteComment(const std::string& title)
{
    if (Writing())
        AddLine("\t// " + title);
}

void vnTestCPP::WriteBlankLine()
{
    if (Writing())
        AddLine("");
}

void vnTestCPP::WriteConstraintCheck(const std::string& kind)
{
    if (!Writing())
        return;
    AddLine("\tif(!success)");
    AddLine("\t\tConstraintErrorMessage(\"" + kind + "\");");
}

void vnTestCPP::WriteMeasurementCheck(const std::string& variable, const std::string& measured,
                                      const SymScalar& expected)
{
    if (!Writing())
        return;
    AddLine("\tif(!success)");
    AddLine("\t\tMeasurementErrorMessage(\"" + variable + "\", " + measured + ", \"" + ValueText(expected) +
            "\");");
}

// ---- Objects and plain constraints ----

void vnTestCPP::WritePoint(const std::wstring& name, const std::wstring& id, const std::wstring& x,
                           const std::wstring& y)
{
    if (!Accept({&id}))
        return;
    if (!IsCoordinate(x) || !IsCoordinate(y)) {
        Refuse(L"a coordinate of point " + id + L" is not a decimal number");
        return;
    }
    WriteComment("Add point");
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddPoint(SCReal(" + Utf8(x) + "), SCReal(" + Utf8(y) + "));");
    AddLine("\t" + Obj(id) + "->name(\"" + EscapeLiteral(name) + "\");");
    WriteBlankLine();
}

void vnTestCPP::WriteLineSegment(const std::wstring& id, const std::wstring& first,
                                 const std::wstring& second)
{
    if (!Accept({&id, &first, &second}))
        return;
    WriteComment("Add line segment");
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddSegment(" + Obj(first) + ", " + Obj(second) + ", true);");
    WriteBlankLine();
}

void vnTestCPP::WriteCircle(const std::wstring& id, const std::wstring& centre, const std::wstring& radius)
{
    if (!Accept({&id, &centre, &radius}))
        return;
    WriteComment("Add circle");
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddCircle(" + Obj(centre) + ", " + Obj(radius) + ", true);");
    WriteBlankLine();
}

void vnTestCPP::WriteIncidence(const std::wstring& id, const std::wstring& point, const std::wstring& curve)
{
    if (!Accept({&id, &point, &curve}))
        return;
    WriteComment("Add incidence constraint");
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddIncidence(" + Obj(point) + ", " + Obj(curve) +
            ", success);");
    WriteConstraintCheck("Incidence");
    WriteBlankLine();
}

void vnTestCPP::WritePerpendicular(const std::wstring& id, const std::wstring& first,
                                   const std::wstring& second)
{
    if (!Accept({&id, &first, &second}))
        return;
    WriteComment("Add perpendicular constraint");
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddPerpendicularConstraint(" + Obj(first) + ", " +
            Obj(second) + ", success);");
    WriteConstraintCheck("Perpendicular");
    WriteBlankLine();
}

void vnTestCPP::WriteTangency(const std::wstring& id, const std::wstring& first, const std::wstring& second)
{
    if (!Accept({&id, &first, &second}))
        return;
    WriteComment("Add tangency constraint");
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddTangency(" + Obj(first) + ", " + Obj(second) +
            ", success);");
    WriteConstraintCheck("Tangency");
    WriteBlankLine();
}

// ---- Constraints with values ----

namespace {

std::string ValueLine(const std::string& variable, const std::string& text)
{
    return "\tSymScalar " + variable + "=CreateSymScalar(\"" + text + "\");";
}

} // namespace

void vnTestCPP::WriteDistanceConstraint(const std::wstring& id, const std::wstring& p0,
                                        const std::wstring& p1, const SymScalar& value)
{
    if (!Accept({&id, &p0, &p1}))
        return;
    WriteComment("Add distance constraint");
    AddLine(ValueLine(Vq(id), ValueText(value)));
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddDistance(" + Obj(p0) + ", " + Obj(p1) + ", " + Vq(id) +
            ", success);");
    WriteConstraintCheck("Distance");
    WriteBlankLine();
}

void vnTestCPP::WriteRadiusConstraint(const std::wstring& id, const std::wstring& p0, const SymScalar& value)
{
    if (!Accept({&id, &p0}))
        return;
    WriteComment("Add radius constraint");
    AddLine(ValueLine(Vq(id), ValueText(value)));
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddRadius(" + Obj(p0) + ", " + Vq(id) + ", success);");
    WriteConstraintCheck("Radius");
    WriteBlankLine();
}

void vnTestCPP::WriteCoordinateConstraint(const std::wstring& id, const std::wstring& p0, const SymScalar& x,
                                          const SymScalar& y)
{
    if (!Accept({&id, &p0}))
        return;
    WriteComment("Add coordinate constraint");
    AddLine(ValueLine(Vq(id) + "_x", ValueText(x)));
    AddLine(ValueLine(Vq(id) + "_y", ValueText(y)));
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddCoordinates(" + Obj(p0) + ", " + Vq(id) + "_x, " + Vq(id) +
            "_y, success);");
    WriteConstraintCheck("Coordinate");
    WriteBlankLine();
}

void vnTestCPP::WriteAngleConstraint(const std::wstring& id, const std::wstring& p0, const std::wstring& p1,
                                     const SymScalar& value, int quadrant)
{
    if (!Accept({&id, &p0, &p1}))
        return;
    WriteComment("Add angle constraint");
    AddLine(ValueLine(Vq(id), ValueText(value)));
    AddLine("\tvqAngleQuadrant " + Q(id) + ";");
    AddLine("\t" + Q(id) + ".SetIndex(" + std::to_string(quadrant) + ");");
    AddLine("\tint " + Q(id) + "_1=1, " + Q(id) + "_2=1;");
    AddLine("\t" + Q(id) + ".GetLineSides(" + Obj(p0) + "->as_line(), " + Obj(p1) + "->as_line(), " + Q(id) +
            "_1, " + Q(id) + "_2);");
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddAngle(" + Obj(p0) + ", " + Obj(p1) + ", " + Vq(id) +
            ", success, " + Q(id) + "_1, " + Q(id) + "_2);");
    WriteConstraintCheck("Angle");
    WriteBlankLine();
}

void vnTestCPP::WriteLocus(const std::wstring& id, const std::wstring& object, const SymScalar& parameter)
{
    if (!Accept({&id, &object}))
        return;
    WriteComment("Add locus");
    AddLine(ValueLine(Vq(id), ValueText(parameter)));
    AddLine("\tSCGObject " + Obj(id) + "=engine.AddLocus(" + Obj(object) + ", " + Vq(id) + ");");
    WriteBlankLine();
}

// ---- Measurements ----

void vnTestCPP::WriteDistanceMeasure(const std::wstring& id, const std::wstring& p0, const std::wstring& p1,
                                     const SymScalar& expected)
{
    if (!Accept({&id, &p0, &p1}))
        return;
    WriteResolveConstraints();
    WriteComment("Measure distance");
    AddLine("\tSymScalar " + Vq(id) + "=engine.MeasureDistance(" + Obj(p0) + ", " + Obj(p1) + ");");
    AddLine("\t" + Vq(id) + "=mm.Apply(" + Vq(id) + ");");
    WriteBlankLine();
    SetExpected(L"vq" + id, expected);
}

void vnTestCPP::WriteRadiusMeasure(const std::wstring& id, const std::wstring& p0, const SymScalar& expected)
{
    if (!Accept({&id, &p0}))
        return;
    WriteResolveConstraints();
    WriteComment("Measure radius");
    AddLine("\tSymScalar " + Vq(id) + "=engine.MeasureRadius(" + Obj(p0) + ");");
    AddLine("\t" + Vq(id) + "=mm.Apply(" + Vq(id) + ");");
    WriteBlankLine();
    SetExpected(L"vq" + id, expected);
}

void vnTestCPP::WriteAngleMeasure(const std::wstring& id, const std::wstring& p0, const std::wstring& p1,
                                  int quadrant, const SymScalar& expected)
{
    if (!Accept({&id, &p0, &p1}))
        return;
    WriteResolveConstraints();
    WriteComment("Measure angle");
    AddLine("\tvqAngleQuadrant " + Q(id) + ";");
    AddLine("\t" + Q(id) + ".SetIndex(" + std::to_string(quadrant) + ");");
    AddLine("\tint " + Q(id) + "_1=1, " + Q(id) + "_2=1;");
    AddLine("\t" + Q(id) + ".GetLineSides(" + Obj(p0) + "->as_line(), " + Obj(p1) + "->as_line(), " + Q(id) +
            "_1, " + Q(id) + "_2);");
    AddLine("\tSymScalar " + Vq(id) + "=engine.MeasureAngle(" + Obj(p0) + ", " + Obj(p1) + ", " + Q(id) +
            "_1, " + Q(id) + "_2);");
    AddLine("\t" + Vq(id) + "=mm.Apply(" + Vq(id) + ");");
    WriteBlankLine();
    SetExpected(L"vq" + id, expected);
}

void vnTestCPP::WriteCoordinateMeasure(const std::wstring& id, const std::wstring& p0)
{
    if (!Accept({&id, &p0}))
        return;
    WriteResolveConstraints();
    WriteComment("Measure coordinates");
    AddLine("\tSymScalar " + Vq(id) + "_x, " + Vq(id) + "_y;");
    AddLine("\tengine.MeasureCoordinates(" + Obj(p0) + ", " + Vq(id) + "_x, " + Vq(id) + "_y);");
    WriteBlankLine();
}

void vnTestCPP::WriteEquationMeasure(const std::wstring& id, const std::wstring& p0)
{
    if (!Accept({&id, &p0}))
        return;
    WriteResolveConstraints();
    WriteComment("Get equation");
    AddLine("\tSymScalar " + Vq(id) + ";");
    AddLine("\tsuccess=engine.ImplicitCurveEquation(" + Obj(p0) + ", " + Vq(id) + ");");
    WriteBlankLine();
}

// ---- Blocks ----

void vnTestCPP::WriteResolveConstraints()
{
    if (m_constraintsResolved || !Writing())
        return;
    WriteComment("Resolve constraints");
    AddLine("\tgraph_result result=engine.ResolveConstraints();");
    AddLine("\tResolveConstraintMessage(result);");
    WriteBlankLine();
    m_constraintsResolved = true;
}

void vnTestCPP::WriteValidation()
{
    if (m_expected.empty() || !Writing())
        return;
    WriteComment("Validate measurements");
    for (const auto& [variable, expected] : m_expected) {
        AddLine("\tsuccess=ValidateMeasurement(engine, " + variable + ", \"" + ValueText(expected) + "\");");
        WriteMeasurementCheck(variable, variable + ".AsString(TEST_COMPARISON_REAL_DIGITS).Text()", expected);
    }
    WriteBlankLine();
}
