#pragma once
// Figure objects bound to the exact values of the engine objects they stand
// for. Each hands over the definitions of its program variables (the
// object's name with "X", "Y", "R", "A", "B" or "C", defined as the exact
// coordinate or coefficient), which the Java recalculation method and the
// Mathematica module recompute from the figure's inputs. A traced curve
// writes its coordinate function, its plot variable and its plot into the
// Mathematica module.

#include <cstdint>
#include <string>

#include "applet/JavaGeometryObject.h"
#include "expr/core/SymScalar.h"

class SymScalarJavaGeometryPoint : public JavaGeometryPoint
{
public:
    SymScalarJavaGeometryPoint(const SymScalar& x, const SymScalar& y) : x_(x), y_(y) {}

    // N + "X" := x, N + "Y" := y.
    void CollectDefinitions(SymScalarList& list) const override;
    // (x, y); true.
    bool GetPosition(SymVector& position) const override;

    const SymScalar& GetX() const { return x_; }
    const SymScalar& GetY() const { return y_; }

private:
    SymScalar x_;
    SymScalar y_;
};

// a x + b y + c = 0.
class SymScalarJavaGeometryInfiniteLine : public JavaGeometryInfiniteLine
{
public:
    SymScalarJavaGeometryInfiniteLine(const SymScalar& a, const SymScalar& b, const SymScalar& c)
        : a_(a), b_(b), c_(c)
    {
    }

    // N + "A" := a, N + "B" := b, N + "C" := c.
    void CollectDefinitions(SymScalarList& list) const override;

private:
    SymScalar a_;
    SymScalar b_;
    SymScalar c_;
};

class SymScalarJavaGeometryCircle : public JavaGeometryCircle
{
public:
    SymScalarJavaGeometryCircle(const SymScalar& x, const SymScalar& y, const SymScalar& r)
        : x_(x), y_(y), r_(r)
    {
    }

    // N + "X" := x, N + "Y" := y, N + "R" := r.
    void CollectDefinitions(SymScalarList& list) const override;

private:
    SymScalar x_;
    SymScalar y_;
    SymScalar r_;
};

// The curve a point of the model traces while the parameter runs from
// start; in the module it is the function F = N + "F" of the plot variable
// T = N + "T", plotted from start to start + (count - 1) step.
class SymScalarJavaGeometryLocus : public JavaGeometryLocus
{
public:
    SymScalarJavaGeometryLocus(const JavaGeometryPoint* point, const std::wstring& parameterName,
                               const SCReal& start, const SCReal& step, std::int32_t count,
                               const SymScalar& parameter);

    // Fills the traced point's position and answers the locus, when the
    // point has one.
    const JavaGeometryLocus* LocusOf(SymVector& position) const override;
    // Line: ",ParametricPlot[F[T],{T,start,last}]" with 15 digits; nothing,
    // and a log line, when the start or the step is not a finite number
    // (the range would not be).
    void WriteMathematicaPlot(std::wstring& out) const override;
    // Line "F[p_] := " (p: the parameter's Mathematica text), then the
    // traced point's position as a Mathematica program and ";".
    void WriteModuleFunctions(std::wstring& out) const override;
    // Line: ",", T, ",", F.
    void DeclareModuleVariables(std::wstring& out) const override;

    virtual std::wstring GetXName() const { return GetName() + L"X"; }
    virtual std::wstring GetYName() const { return GetName() + L"Y"; }
    std::wstring GetPlotVariableName() const { return GetName() + L"T"; }
    std::wstring GetFunctionName() const { return GetName() + L"F"; }
    const SymScalar& GetParameter() const { return parameter_; }

private:
    SymScalar parameter_;
};
