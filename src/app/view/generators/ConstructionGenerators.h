#pragma once
// The construction generators: new geometry that depends on the selection (an
// angle bisector, an intersection, a midpoint, parallel and perpendicular
// lines, a perpendicular bisector, a polygon, a tangent, a locus, a trace, a
// function) and, for the drawing modes, an arc, a curve approximation, an
// N-gon and expression boxes made from what the user clicked. The locus,
// trace and function generators ask for their parameters in a dialog first;
// a cancelled dialog makes nothing.

#include <functional>

#include <wx/string.h>

#include "doc/items/vnItem.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "view/generators/ItemGenerator.h"

class vnDoc;

// What the locus dialog answers: the variable that runs and its range.
struct LocusParameters
{
    SymScalar variable;
    SCReal start;
    SCReal end;
};

// What the trace dialog answers: the variable, its range and the number of
// steps (1 to 200).
struct TraceParameters
{
    SymScalar variable;
    SCReal start;
    SCReal end;
    SCReal steps;
};

// What the function dialog answers: the type (0 function of X, 1 polar
// function of T, 2 parametric curve in T), one or two expressions and the
// range.
struct FunctionParameters
{
    int type = 0;
    SymExpression first;
    SymExpression second;
    SymExpression start;
    SymExpression end;
};

// The dialogs through which the locus, trace and function generators ask
// the user. Each answers false when the user cancelled. A member left empty
// uses the program's own dialog (locus, trace and function dialogs). Tests
// install fakes.
struct ConstructionDialogs
{
    std::function<bool(vnDoc& doc, LocusParameters& parameters)> askLocus;
    std::function<bool(vnDoc& doc, TraceParameters& parameters)> askTrace;
    std::function<bool(vnDoc& doc, FunctionParameters& parameters)> askFunction;

    // Installs dialogs; returns the ones installed before.
    static ConstructionDialogs Set(ConstructionDialogs dialogs);
    static bool AskLocus(vnDoc& doc, LocusParameters& parameters);
    static bool AskTrace(vnDoc& doc, TraceParameters& parameters);
    static bool AskFunction(vnDoc& doc, FunctionParameters& parameters);
};

// ---- Generators over the selection ----

class vnDrawView::AngleBisectorGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// Not of two conics.
class vnDrawView::IntersectionGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// Of two points, or of one segment's end points.
class vnDrawView::MidpointGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// Through a point, parallel to a line, in either order of selection.
class vnDrawView::ParallelGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// Through a point, perpendicular to a line, in either order of selection.
class vnDrawView::PerpendicularGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// Of two points, or of one segment's end points.
class vnDrawView::PerpendicularBisectorGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// From the selected segments, or through the vertices of one N-gon or curve
// approximation.
class vnDrawView::PolygonGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// A tangent to one curve at a new point on it, or through a selected point
// of the curve.
class vnDrawView::TangencyGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// The locus of one point, line or circle while a variable runs.
class vnDrawView::LocusGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// The trace of the whole selection while a variable runs.
class vnDrawView::EnvelopeGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// A function, polar function or parametric curve from the function dialog;
// the function command then constrains it to its equation.
class vnDrawView::FunctionGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;

    // The function item made, empty until then.
    vnItemRef m_function;
};

// ---- Generators the drawing modes build ----

// What the arc and curve approximation generators are built from: a stretch
// of a curve between two parameter values, closed or not, with the points
// at its ends when the user clicked them. The new item opens for editing.
class CurveStretchGenerator : public vnDrawView::ItemGenerator
{
public:
    CurveStretchGenerator(const SCReal& t0, const SCReal& t1, const vnItemRef& curve, bool closed,
                          const vnItemRef& startPoint, const vnItemRef& endPoint)
        : m_t0(t0), m_t1(t1), m_curve(curve), m_closed(closed), m_startPoint(startPoint), m_endPoint(endPoint)
    {
    }

    bool EditsResult() const override { return true; }

    SCReal m_t0;
    SCReal m_t1;
    vnItemRef m_curve;
    bool m_closed;
    vnItemRef m_startPoint;
    vnItemRef m_endPoint;
};

// An arc of a curve between two parameter values.
class vnDrawView::ArcGenerator : public CurveStretchGenerator
{
public:
    using CurveStretchGenerator::CurveStretchGenerator;

    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// A chain of segments along a curve; its count is a new variable of the
// "ts" pool, 5 at first.
class vnDrawView::CurveApproximationGenerator : public CurveStretchGenerator
{
public:
    using CurveStretchGenerator::CurveStretchGenerator;

    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// A regular N-gon about the first point through the second, with its count
// variable "n" at 5, its vertices and the polygon through them.
class vnDrawView::NgonGenerator : public vnDrawView::ItemGenerator
{
public:
    NgonGenerator(const vnItemRef& first, const vnItemRef& second) : m_first(first), m_second(second) {}

    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }

    vnItemRef m_first;
    vnItemRef m_second;
};

// What the expression and annotation expression generators are built from:
// a page position (millimetres) and the flag the box is made with, 0 when
// the expression mode makes it (the runner then updates the symbolic
// results). The new box opens for editing.
class PagePositionGenerator : public vnDrawView::ItemGenerator
{
public:
    PagePositionGenerator(double x, double y, int flag) : m_x(x), m_y(y), m_flag(flag) {}

    bool UpdatesSymbolicResults() const override { return m_flag == 0; }
    bool EditsResult() const override { return true; }

    double m_x;
    double m_y;
    int m_flag;
};

// An expression box at a page position holding "0".
class vnDrawView::ExpressionGenerator : public PagePositionGenerator
{
public:
    using PagePositionGenerator::PagePositionGenerator;

    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// An empty annotation expression box at a page position.
class vnDrawView::ExpressionAnnotationGenerator : public PagePositionGenerator
{
public:
    using PagePositionGenerator::PagePositionGenerator;

    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// Builds the construction generator of a CONSTRUCT_ command or of the locus
// or trace command and hands it to `use`; false (nothing built) for any other
// command.
bool MakeConstructionGenerator(int kind, int command, const GeneratorUse& use);

// The function command: the function and its equation constraint in one undo
// step "Add Function" (none when the dialog was cancelled), then the
// selection mode.
void RunFunctionCommand(vnDrawView& view);
