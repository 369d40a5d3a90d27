/*
 * Builds new geometry and expression boxes from the selection, from the answers of a dialog, or
 * from data stored in the generator beforehand. A Generate method checks its input, asks the
 * document to add the item and returns an empty reference when nothing was made. Locus, trace and
 * function parameters come through ConstructionDialogs, whose shared set of replaceable callbacks
 * is tried before a real dialog is opened. RunFunctionCommand chains two generators, since the
 * equation needs the function made just before it. MakeConstructionGenerator serves the kinds that
 * need no stored data.
 */
#include "view/generators/ConstructionGenerators.h"

#include <memory>
#include <utility>

#include <wx/intl.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnEnvelopeDialog.h"
#include "dialogs/vnFunctionDialog.h"
#include "dialogs/vnLocusDialog.h"
#include "doc/items/vnPolyLineCollection.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnDocUndo.h"
#include "doc/vnSelectionType.h"
#include "draw/vnValueRef.h"
#include "engine/GeometryEngine.h"
#include "geom/s_point.h"
#include "layout/MUIString.h"
#include "view/generators/ConstraintGenerators.h"
#include "view/generators/GeneratorSelection.h"
#include "view/modes/SelectMode.h"

using namespace GeneratorSelection;

namespace {

// First codes of a selection of geometry.
constexpr int kFirstGeometryCode = 2;
// Both ends are included: EnvelopeGenerator takes codes 2 and 29 and refuses 1 and 30.
constexpr int kLastGeometryCode = 29;

// The count a new curve approximation or N-gon starts with.
constexpr int kInitialCount = 5;

// The point and the line of a point-and-line selection, whichever came first.
bool SelectedPointAndLine(vnDoc& doc, vnItemRef& point, vnItemRef& line)
{
    // The shape test comes first, so the references are filled from a selection already known to
    // be a point and a line. When this returns false they are not to be used.
    return Accepts(doc, {kPointAndLine}) && doc.GetSelectedPointAndOther(point, line);
}

// One set serves the whole program. It is created empty on first use, so the real dialogs are used
// until Set installs something else.
ConstructionDialogs& InstalledDialogs()
{
    static ConstructionDialogs dialogs;
    return dialogs;
}

} // namespace

// ---- Dialogs ----

ConstructionDialogs ConstructionDialogs::Set(ConstructionDialogs dialogs)
{
    // The previous set is handed back, so a caller that replaces the dialogs for a while can
    // restore them by passing that result to Set again.
    return std::exchange(InstalledDialogs(), std::move(dialogs));
}

bool ConstructionDialogs::AskLocus(vnDoc& doc, LocusParameters& parameters)
{
    // An empty slot falls through to the real dialog, and each slot is tested by itself, so
    // replacing one question leaves the other two as they were.
    if (const auto& ask = InstalledDialogs().askLocus)
        return ask(doc, parameters);
    vnLocusDialog dialog(&doc);
    // The dialog writes straight into the caller's structure; the result says whether to go on,
    // and the generator drops the parameters when it is false.
    return dialog.EditNewLocus(&parameters.variable, &parameters.start, &parameters.end);
}

bool ConstructionDialogs::AskTrace(vnDoc& doc, TraceParameters& parameters)
{
    if (const auto& ask = InstalledDialogs().askTrace)
        return ask(doc, parameters);
    vnEnvelopeDialog dialog(&doc);
    return dialog.AskTraceParameters(&parameters.variable, &parameters.start, &parameters.end,
                                     &parameters.steps);
}

bool ConstructionDialogs::AskFunction(vnDoc& doc, FunctionParameters& parameters)
{
    if (const auto& ask = InstalledDialogs().askFunction)
        return ask(doc, parameters);
    // An empty domain of a function of X leaves the range at 0 to 0.
    SCReal start(0), end(0);
    // The dialog gives the range as plain numbers, while the parameters hold expressions, so it
    // goes through two locals. They are wrapped after the dialog is accepted; on a refusal the
    // caller's start and end stay untouched.
    vnFunctionDialog dialog(&doc);
    if (!dialog.AskNewFunction(&parameters.type, &parameters.first, &parameters.second, &start, &end))
        return false;
    parameters.start = SymExpression(SymScalar(start));
    parameters.end = SymExpression(SymScalar(end));
    return true;
}

// ---- Angle bisector ----

vnItemRef vnDrawView::AngleBisectorGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kTwoLines}, first, second))
        return {};
    // The last quadrant is the fallback and must be set before the call, which may replace it with
    // a quadrant chosen relative to the model origin.
    int quadrant = kLastQuadrant;
    doc.ChooseAngleBisectorQuadrant(first, second, s_point(0, 0), quadrant);
    return doc.AddAngleBisector(first, second, quadrant);
}

wxString vnDrawView::AngleBisectorGenerator::GetName() const
{
    return _("Add Angle Bisector");
}

// ---- Intersection ----

vnItemRef vnDrawView::IntersectionGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kLineAndConic, kLineAndCircle, kTwoCircles, kTwoSegments, kTwoLines}, first,
                      second))
        return {};
    return doc.AddIntersection(first, second);
}

wxString vnDrawView::IntersectionGenerator::GetName() const
{
    return _("Add Intersection");
}

// ---- Midpoint and perpendicular bisector ----

vnItemRef vnDrawView::MidpointGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kTwoPoints}, first, second))
        return {};
    return doc.AddMidpoint(first, second);
}

wxString vnDrawView::MidpointGenerator::GetName() const
{
    return _("Add Midpoint");
}

vnItemRef vnDrawView::PerpendicularBisectorGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kTwoPoints}, first, second))
        return {};
    return doc.AddPerpendicularBisector(first, second);
}

wxString vnDrawView::PerpendicularBisectorGenerator::GetName() const
{
    return _("Add Perpendicular Bisector");
}

// ---- Parallel and perpendicular lines ----

vnItemRef vnDrawView::ParallelGenerator::Generate(vnDoc& doc)
{
    vnItemRef point, line;
    if (!SelectedPointAndLine(doc, point, line))
        return {};
    // The helper gives the point first, but the document takes the line first, here and for the
    // perpendicular line below.
    return doc.AddParallelLine(line, point);
}

wxString vnDrawView::ParallelGenerator::GetName() const
{
    return _("Add Parallel Line");
}

vnItemRef vnDrawView::PerpendicularGenerator::Generate(vnDoc& doc)
{
    vnItemRef point, line;
    if (!SelectedPointAndLine(doc, point, line))
        return {};
    return doc.AddPerpendicularLine(line, point);
}

wxString vnDrawView::PerpendicularGenerator::GetName() const
{
    return _("Add Perpendicular Line");
}

// ---- Polygon ----

vnItemRef vnDrawView::PolygonGenerator::Generate(vnDoc& doc)
{
    // A single chain selected alone makes the polygon itself, with no need to gather sides from
    // the selection.
    if (Accepts(doc, {kOneNgon, kOneApproximation})) {
        vnItemRef item;
        if (!doc.GetSelectedItem(item))
            return {};
        const auto collection = std::dynamic_pointer_cast<vnPolygonPolyLineCollection>(item.lock());
        // A chain that has its polygon already makes no second one.
        return collection && !collection->HasPolygon() ? collection->MakePolygon() : vnItemRef();
    }
    if (Accepts(doc, {kSegmentsAndApproximations, kSegmentsAndNgons})) {
        // Each chain stands in the selection for its current side while the
        // polygon is formed from the selected segments.
        vnItemRefList selection;
        // The loop works on a list taken beforehand, because it deselects and reselects chains as
        // it goes and the document's own selection changes under it.
        doc.GetSelection(selection);
        vnItemRef result;
        for (const vnItemRef& entry : selection) {
            // Plain segments in the list fail this cast and are skipped. They stay selected, which
            // is how they become sides of the polygon.
            const auto collection = std::dynamic_pointer_cast<vnPolygonPolyLineCollection>(entry.lock());
            if (!collection)
                continue;
            collection->ShowCurrentSide(true);
            // The chain itself must leave the selection, and the document must be told, before
            // AddPolygon reads the selection; otherwise the chain would still be counted beside
            // the side that stands for it.
            collection->SetSelected(false);
            doc.SelectionChanged();
            result = doc.AddPolygon(vnItemRefList());
            // The chain is put back as it was, whether or not a polygon was made, and the document
            // is told again so that its selection data matches.
            collection->SetSelected(true);
            collection->ShowCurrentSide(false);
            doc.SelectionChanged();
        }
        // With several chains this is the outcome of the last one handled, since each pass
        // overwrites the result.
        return result;
    }
    // Other selections are not filtered here; whether they form a polygon is left to the document.
    return doc.AddPolygon(vnItemRefList());
}

wxString vnDrawView::PolygonGenerator::GetName() const
{
    return _("Add Polygon");
}

// ---- Tangent ----

vnItemRef vnDrawView::TangencyGenerator::Generate(vnDoc& doc)
{
    if (!Accepts(doc, {kOneLocus, kOneConic, kOneCircle, kPointAndCircle, kOneCurve, kPointAndCurve}))
        return {};
    vnItemRef curve, point;
    // With one item selected the point stays an empty reference, which is how the document is told
    // that no point was given.
    if (doc.GetSelectedItem(curve))
        return doc.AddTangentToCurve(curve, point);
    // A point and the curve, selected in either order.
    if (doc.GetSelectedPointAndOther(point, curve))
        return doc.AddTangentToCurve(curve, point);
    return {};
}

wxString vnDrawView::TangencyGenerator::GetName() const
{
    return _("Add Tangent to Curve");
}

// ---- Locus, trace and function ----

vnItemRef vnDrawView::LocusGenerator::Generate(vnDoc& doc)
{
    vnItemRef traced;
    // The selection is settled before the dialog opens, so the user is not asked for a range that
    // could not be used.
    if (!Accepts(doc, {kOnePoint, kOneLine, kOneCircle}) || !doc.GetSelectedItem(traced))
        return {};
    LocusParameters parameters;
    if (!ConstructionDialogs::AskLocus(doc, parameters))
        return {};
    // An item deleted while the dialog was open makes nothing, even when
    // something else still holds it.
    const vnItemPtr item = traced.lock();
    if (!item || !doc.GetItemSet() || !doc.GetItemSet()->FindShared(item.get()))
        return {};
    const vnItemRef locus = doc.AddLocus(traced, parameters.variable, parameters.start, parameters.end, true);
    // Resolving the document and building the parametric form are skipped when no locus was made,
    // as there is nothing new to bring up to date.
    if (!locus.expired()) {
        // The new locus has its parametric form before the view repaints.
        doc.ResolveAndUpdate();
        vnDoc::UpdateLocusParametricVisitor parametric(&doc);
        doc.Accept(parametric, false);
    }
    return locus;
}

wxString vnDrawView::LocusGenerator::GetName() const
{
    return _("Add Locus");
}

vnItemRef vnDrawView::EnvelopeGenerator::Generate(vnDoc& doc)
{
    // The selection code is checked before the dialog, so a selection outside the geometry range
    // is refused without a question.
    const int first = doc.GetSelectionInfo().first;
    if (first < kFirstGeometryCode || first > kLastGeometryCode)
        return {};
    TraceParameters parameters;
    if (!ConstructionDialogs::AskTrace(doc, parameters))
        return {};
    return doc.AddTraceOfSelection(parameters.variable, parameters.start, parameters.end, parameters.steps,
                                   true);
}

wxString vnDrawView::EnvelopeGenerator::GetName() const
{
    return _("Add Trace");
}

vnItemRef vnDrawView::FunctionGenerator::Generate(vnDoc& doc)
{
    FunctionParameters parameters;
    if (!ConstructionDialogs::AskFunction(doc, parameters))
        return {};
    const wchar_t* variableName = nullptr;
    // The type fixes the variable's name: X for type 0, T for the polar type 1 and the parametric
    // type 2. Any other type must return here, since the string built below needs a name that is
    // not null.
    switch (parameters.type) {
    case 0:
        variableName = L"X";
        break;
    case 1:
    case 2:
        variableName = L"T";
        break;
    default:
        return {};
    }
    const SymScalar variable(std::wstring(variableName), SCReal(0));
    // A function of one expression has no second: the document takes zero.
    const SymExpression second =
        parameters.second.IsEmpty() ? SymExpression(SymScalar(0)) : parameters.second;
    // The document takes (X, f(X), X), (T, r(T), T) or (x(T), y(T), T).
    m_function = parameters.type == 2 ? doc.AddFunction(parameters.first, second, variable, parameters.type,
                                                        parameters.start, parameters.end)
                                      : doc.AddFunction(variable, parameters.first, second, parameters.type,
                                                        parameters.start, parameters.end);
    // The reference is kept in the generator as well as returned, because RunFunctionCommand reads
    // it from there once the run is over.
    return m_function;
}

wxString vnDrawView::FunctionGenerator::GetName() const
{
    return _("Add Function");
}

// Makes a function and its defining equation in one undo step. The function generator must run
// first and stay alive until its m_function has been read, as that reference is the sole input of
// the equation generator.
void RunFunctionCommand(vnDrawView& view)
{
    vnDoc* doc = view.GetDoc();
    if (!doc || view.IsConflictLocked())
        return;
    {
        vnDocUndo undo(doc, _("Add Function"));
        vnDrawView::FunctionGenerator function;
        view.RunGenerator(function);
        // An expired reference means the dialog was refused or no function was made; then there is
        // no equation to add and nothing to commit.
        if (!function.m_function.expired()) {
            vnDrawView::FunctionEquationConstraintGenerator equation(function.m_function);
            view.RunGenerator(equation);
            undo.Commit();
        }
    }
    // The view goes back to selecting whether or not a function was made. This stands after the
    // inner block, so the undo object is already destroyed when the mode changes.
    view.SetMode(std::make_shared<vnDrawView::SelectMode>(&view));
}

// ---- Arc and curve approximation ----

vnItemRef vnDrawView::ArcGenerator::Generate(vnDoc& doc)
{
    // The document gets copies, so the stored references to the end points stay as they were
    // whatever it does with its arguments.
    vnItemRef start = m_startPoint;
    vnItemRef end = m_endPoint;
    return doc.AddArc(m_curve, m_t0, m_t1, m_closed, start, end);
}

wxString vnDrawView::ArcGenerator::GetName() const
{
    return _("Add Arc");
}

vnItemRef vnDrawView::CurveApproximationGenerator::Generate(vnDoc& doc)
{
    GeometryEngine* engine = doc.GetGeometryEngine();
    if (!engine)
        return {};
    SCName name;
    // NewParameterValue is no use here, since it gives the value 0 in the current angle mode,
    // while this count must start at 5 and is no angle. The name comes from the proportion pool
    // and the mode is fixed at 0.
    engine->NextParameterName(&name, kProportionParameterPool, true);
    const vnValueRef count(SymScalar(name, SCReal(kInitialCount)), 0);
    return doc.AddCurveApproximation(m_curve, SymScalar(m_t0), SymScalar(m_t1), count, m_closed, true,
                                     m_startPoint, m_endPoint);
}

wxString vnDrawView::CurveApproximationGenerator::GetName() const
{
    return _("Add Curve Approximation");
}

// ---- N-gon ----

vnItemRef vnDrawView::NgonGenerator::Generate(vnDoc& doc)
{
    // The name is always n and does not come from the engine, so no engine is asked for, unlike in
    // the curve approximation. The count 5 makes a new N-gon start as a pentagon.
    const vnValueRef count(SymScalar(std::wstring(L"n"), SCReal(kInitialCount)), 0);
    return doc.AddNgon(m_first, m_second, count, true);
}

wxString vnDrawView::NgonGenerator::GetName() const
{
    return _("Add N-gon");
}

// ---- Expression boxes ----

vnItemRef vnDrawView::ExpressionGenerator::Generate(vnDoc& doc)
{
    // The box is placed at the stored coordinates and starts with the text 0; the selection plays
    // no part.
    return doc.AddExpression(s_point(SCReal(m_x), SCReal(m_y)), MUIString::CreateFromText(L"0"), m_flag,
                             nullptr, nullptr, false);
}

wxString vnDrawView::ExpressionGenerator::GetName() const
{
    return _("Add Expression");
}

vnItemRef vnDrawView::ExpressionAnnotationGenerator::Generate(vnDoc& doc)
{
    // Placed from stored coordinates in the same way, but as an annotation, which takes no flag.
    return doc.AddAnnotationExpression(s_point(SCReal(m_x), SCReal(m_y)), MUIString::CreateFromText(L""));
}

wxString vnDrawView::ExpressionAnnotationGenerator::GetName() const
{
    return _("Add Annotation Expression");
}

// ---- The commands ----

bool MakeConstructionGenerator(int kind, int /*command*/, const GeneratorUse& use)
{
    // No kind handled here depends on the command, so that argument goes unnamed. Functions have
    // their own entry in RunFunctionCommand, while arcs, approximations, N-gons and expression
    // boxes need data set on the generator first; none of them has a case here.
    switch (kind) {
    case kAngleBisectorGenerator:
        UseNew<vnDrawView::AngleBisectorGenerator>(use);
        return true;
    case kIntersectionGenerator:
        UseNew<vnDrawView::IntersectionGenerator>(use);
        return true;
    case kMidpointGenerator:
        UseNew<vnDrawView::MidpointGenerator>(use);
        return true;
    case kParallelGenerator:
        UseNew<vnDrawView::ParallelGenerator>(use);
        return true;
    case kPerpendicularGenerator:
        UseNew<vnDrawView::PerpendicularGenerator>(use);
        return true;
    case kPerpendicularBisectorGenerator:
        UseNew<vnDrawView::PerpendicularBisectorGenerator>(use);
        return true;
    case kPolygonGenerator:
        UseNew<vnDrawView::PolygonGenerator>(use);
        return true;
    case kTangencyGenerator:
        UseNew<vnDrawView::TangencyGenerator>(use);
        return true;
    case kLocusGenerator:
        UseNew<vnDrawView::LocusGenerator>(use);
        return true;
    case kEnvelopeGenerator:
        UseNew<vnDrawView::EnvelopeGenerator>(use);
        return true;
    // The callback has not been run in this case, so the caller can still try another maker.
    default:
        return false;
    }
}
