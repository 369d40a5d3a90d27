#include "doc/vnDocPipeline.h"

#include <algorithm>

#include <wx/intl.h>

#include "doc/items/vnArcDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnExpressionDependencies.h"
#include "doc/items/vnLocus.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocSolutionCheck.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gobject.h"

void vnDoc::ResolveAndUpdate()
{
    if (m_updateLock > 0)
        return;
    if (!m_rollbackRequested) {
        if (GeometryEngine* engine = GetGeometryEngine()) {
            if (engine->ResolveConstraints(false) == 1) {
                // Over-constrained: the step of the constraint just added
                // stays open through the conflict report until the view
                // resolves the conflict.
                if (m_constraintAddedReport)
                    m_conflictReport = m_constraintAddedReport;
            } else if (RefusesConstraintAdded(*engine)) {
                // The step rolls back as it closes, and the figure with it.
                RequestRollback();
                ShowMessageAfterStep(_("The constraint was not added: the figure has no solution with it."),
                                     m_stepLabel);
            } else if (RefusesIntersectionAdded()) {
                RequestRollback();
                ShowMessageAfterStep(_("The intersection was not added: the objects do not meet."),
                                     m_stepLabel);
            } else {
                UpdateLocusParametricVisitor loci(this);
                Accept(loci, false);
                UpdateRealEquationsVisitor equations(this);
                Accept(equations, false);
                InvalidateCurveCacheVisitor curves;
                Accept(curves, false);
                InvalidateNumericExpressionsVisitor expressions(this);
                Accept(expressions, false);
                if (engine->SymbolicResultsChanged() || m_symbolicUpdatePending) {
                    UpdateSymbolicResults(true);
                    m_symbolicUpdatePending = false;
                } else {
                    StartNewSymbolicResults();
                }
            }
        }
    }
    m_constraintAddedReport.reset();
    m_figureBeforeConstraint.reset();
    m_intersectionsAdded.clear();
}

bool vnDoc::RefusesConstraintAdded(const GeometryEngine& engine) const
{
    // Only the resolve that closes a constraint's addition: its step is
    // still open, and a refusal puts back the figure it found.
    return m_constraintAddedReport && m_figureBeforeConstraint && m_undoNesting > 0 &&
           BrokeConstraint(engine, *m_figureBeforeConstraint);
}

bool vnDoc::RefusesIntersectionAdded() const
{
    // Objects that do not meet have no common point: the solve leaves the
    // point without a place, and its incidences would read against the
    // numbers it was seeded with. Refused as a drag or a typed value that
    // pulls the objects apart is, only while its step is still open.
    if (m_undoNesting <= 0)
        return false;
    return std::any_of(m_intersectionsAdded.begin(), m_intersectionsAdded.end(), [](const vnItemRef& point) {
        const vnItemPtr item = point.lock();
        const gobject* object = item ? item->GetSCGObject().Get() : nullptr;
        return object != nullptr && (IsUnsolved(*object) || !object->has_value());
    });
}

void vnDoc::UpdateLocusParametricVisitor::VisitLocus(vnLocus& item, const vnItemRef&)
{
    if (doc)
        item.UpdateParametricForm(doc->GetGeometryEngine());
}

void vnDoc::UpdateRealEquationsVisitor::VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef&)
{
    if (doc)
        item.UpdateReal(doc->GetGeometryEngine());
}

bool vnDoc::UpdateSymbolicResults(bool force)
{
    if (m_updateLock > 0 || m_updatesSuspended)
        return false;
    GeometryEngine* engine = GetGeometryEngine();
    MarkCircularReferences(this);
    const GeometryEngine::MeasurementBatch batch(engine);
    UpdateSymbolicResultsVisitor measurements(this, engine, force ? 1 : 0, 1);
    Accept(measurements, false);
    UpdateSymbolicResultsVisitor expressions(this, engine, force ? 1 : 0, 2);
    Accept(expressions, false);
    // Every result now follows the figure as it stands, however it moved.
    if (force)
        m_figureDragged = false;
    return measurements.changed || expressions.changed;
}

void vnDoc::StartNewSymbolicResults()
{
    if (m_updateLock > 0 || m_updatesSuspended)
        return;
    const GeometryEngine::MeasurementBatch batch(GetGeometryEngine());
    UpdateSymbolicResultsVisitor visitor(this, GetGeometryEngine(), 3, 1);
    Accept(visitor, false);
}

bool vnDoc::UpdateItemSymbolicResult(const vnItemRef& item, bool force)
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return false;
    UpdateSymbolicResultsVisitor visitor(this, GetGeometryEngine(), force ? 1 : 0, 3);
    locked->Accept(visitor, item);
    return visitor.changed;
}

bool vnDoc::NeedsSymbolicUpdate()
{
    if (m_updateLock > 0)
        return false;
    UpdateSymbolicResultsVisitor visitor(this, GetGeometryEngine(), 2, 3);
    Accept(visitor, false);
    return visitor.changed;
}

bool vnDoc::UpdateAll(bool force)
{
    if (m_updateLock > 0 || m_updatesSuspended || HasUnconstructedObjects())
        return false;
    ResolveAndUpdate();
    return UpdateSymbolicResults(force);
}

bool vnDoc::HasUnconstructedObjects()
{
    if (m_updateLock > 0)
        return false;
    GeometryEngine* engine = GetGeometryEngine();
    return engine && engine->TestPlan();
}

void vnDoc::MarkSymbolicUpdatePending()
{
    if (m_updateLock <= 0 && !m_updatesSuspended)
        m_symbolicUpdatePending = true;
}

// ---- Measurements' symbolic results ----

template <class Measure> void vnDoc::UpdateSymbolicResultsVisitor::UpdateMeasure(Measure& item)
{
    if ((phases & 1) == 0 || !engine)
        return;
    // Only results never asked for yet, which a figure that did not change
    // would otherwise never start.
    if (mode == 3 && (item.GetValueType() != 0 || item.GetGenerator().HasValue()))
        return;
    // A forced update evaluates again even an unchanged quantity.
    if (mode == 1 && item.GetValueType() == 0)
        item.SetDirty(true);
    if (mode == 2) {
        changed = changed || item.NeedsUpdate();
        return;
    }
    if (item.Update(*engine))
        changed = true;
}

void vnDoc::UpdateSymbolicResultsVisitor::VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef&)
{
    UpdateMeasure(item);
}
void vnDoc::UpdateSymbolicResultsVisitor::VisitArcDistanceMeasure(vnArcDistanceMeasure& item,
                                                                  const vnItemRef&)
{
    UpdateMeasure(item);
}
void vnDoc::UpdateSymbolicResultsVisitor::VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef&)
{
    UpdateMeasure(item);
}
void vnDoc::UpdateSymbolicResultsVisitor::VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item,
                                                                   const vnItemRef&)
{
    UpdateMeasure(item);
}
void vnDoc::UpdateSymbolicResultsVisitor::VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef&)
{
    UpdateMeasure(item);
}
void vnDoc::UpdateSymbolicResultsVisitor::VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef&)
{
    UpdateMeasure(item);
}
void vnDoc::UpdateSymbolicResultsVisitor::VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef&)
{
    UpdateMeasure(item);
}
void vnDoc::UpdateSymbolicResultsVisitor::VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef&)
{
    // The same protocol as UpdateMeasure; the equation asks for the engine
    // by pointer and gives its real form in the real-equations pass.
    if ((phases & 1) == 0 || !engine || item.GetValueType() != 0)
        return;
    if (mode == 3 && item.GetGenerator().HasValue())
        return;
    if (mode == 1)
        item.SetDirty(true);
    if (mode == 2) {
        changed = changed || item.NeedsUpdate();
        return;
    }
    if (item.Update(engine))
        changed = true;
}
void vnDoc::UpdateSymbolicResultsVisitor::VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef&)
{
    UpdateMeasure(item);
}
void vnDoc::UpdateSymbolicResultsVisitor::VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item,
                                                                        const vnItemRef&)
{
    UpdateMeasure(item);
}
