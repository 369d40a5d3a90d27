/*
 * Appends the figure's exact values to a caller's definition list and a traced curve's pieces to
 * the Mathematica text. Points, lines and circles send each value through one helper, which binds
 * a name to an expression. A locus writes its declaration, function and plot in separate calls
 * that build their names from the same getters, so the three pieces agree on the symbols. Its
 * function body comes from the traced point's position, handed to the Mathematica generator.
 */
#include "applet/SymScalarJavaGeometry.h"

#include <cmath>

#include "applet/AppletLog.h"
#include "codegen/MathematicaCodeGenerator.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

namespace {

// The program variable `name` defined as `value`.
void AppendDefinition(SymScalarList& list, const std::wstring& name, const SymScalar& value)
{
    // The symbol carries the number the expression has now, while the intermediate variable built
    // from it keeps the expression itself as the definition.
    const SymScalar variable(name, value.GetValue());
    list.Append(SymScalar(new RVIntermediateVariable(variable, value, false)));
}

bool IsFiniteNumber(const SCReal& value)
{
    return value.IsFinite() && std::isfinite(value.x);
}

} // namespace

void SymScalarJavaGeometryPoint::CollectDefinitions(SymScalarList& list) const
{
    AppendDefinition(list, GetXName(), x_);
    AppendDefinition(list, GetYName(), y_);
}

bool SymScalarJavaGeometryPoint::GetPosition(SymVector& position) const
{
    position = SymVector(x_, y_);
    return true;
}

void SymScalarJavaGeometryInfiniteLine::CollectDefinitions(SymScalarList& list) const
{
    AppendDefinition(list, GetAName(), a_);
    AppendDefinition(list, GetBName(), b_);
    AppendDefinition(list, GetCName(), c_);
}

void SymScalarJavaGeometryCircle::CollectDefinitions(SymScalarList& list) const
{
    AppendDefinition(list, GetXName(), x_);
    AppendDefinition(list, GetYName(), y_);
    AppendDefinition(list, GetRadiusName(), r_);
}

SymScalarJavaGeometryLocus::SymScalarJavaGeometryLocus(const JavaGeometryPoint* point,
                                                       const std::wstring& parameterName, const SCReal& start,
                                                       const SCReal& step, std::int32_t count,
                                                       const SymScalar& parameter)
    : JavaGeometryLocus(point, parameterName, start, step, count), parameter_(parameter)
{
}

const JavaGeometryLocus* SymScalarJavaGeometryLocus::LocusOf(SymVector& position) const
{
    // The test itself fills the position, so a caller should read it only when the answer is not
    // null.
    return GetPoint() != nullptr && GetPoint()->GetPosition(position) ? this : nullptr;
}

void SymScalarJavaGeometryLocus::WriteMathematicaPlot(std::wstring& out) const
{
    if (!IsFiniteNumber(GetStart()) || !IsFiniteNumber(GetStep())) {
        AppletLog(L"Applet export: the traced curve " + GetName() +
                  L" has a parameter range that is not finite; it is left out of the plot.");
        return;
    }
    // A count of values spans count - 1 steps: start 0, step 0.5 and count 5 end at 2, and a count
    // of 1 ends at the start.
    const SCReal last = GetStart() + SCReal(GetCount() - 1) * GetStep();
    const std::wstring t = GetPlotVariableName();
    out += L",ParametricPlot[" + GetFunctionName() + L"[" + t + L"],{" + t + L"," + GetStart().ToString(15) +
           L"," + last.ToString(15) + L"}]\r\n";
}

void SymScalarJavaGeometryLocus::WriteModuleFunctions(std::wstring& out) const
{
    out += GetFunctionName() + L"[" + parameter_.GetNode()->GetMathematicaText(0) + L"_] := \r\n";
    SymVector position;
    if (GetPoint() == nullptr || !GetPoint()->GetPosition(position))
        return;
    MathematicaCodeGenerator generator;
    // Writes the definitions of the position's intermediate variables before the coordinate pair
    // that uses them.
    generator.WriteVectorProgram(std::wstring(), position, out);
    out += L";";
}

void SymScalarJavaGeometryLocus::DeclareModuleVariables(std::wstring& out) const
{
    // The leading comma continues a variable list, so an entry must already stand before it.
    out += L"," + GetPlotVariableName() + L"," + GetFunctionName() + L"\r\n";
}
