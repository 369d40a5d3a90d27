// Changes of the figure that come from the engine rather than from an edit:
// new variable values (the refresh that follows them and the handler that
// re-reads the containers) and the transformation of the whole model.

#include <memory>

#include <wx/docview.h>

#include "doc/vnDocPipeline.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"

void vnDoc::RefreshAfterVariableValues()
{
    // While a batch is open nothing below runs, so several changes inside it do not walk the items
    // each time.
    if (m_resolveBatch > 0)
        return;
    UpdateRealEquationsVisitor equations(this);
    Accept(equations, false);
    OnVariableValueChangedVisitor values;
    Accept(values, false);
    // This must come before the test of the pending flag below, so that a changed value leads to a
    // symbolic update even when the engine reports none.
    if (values.changed)
        MarkSymbolicUpdatePending();
    UpdateLocusParametricVisitor loci(this);
    Accept(loci, false);
    GeometryEngine* engine = HasGeometryEngine() ? GetGeometryEngine() : nullptr;
    if ((engine && engine->SymbolicResultsChanged()) || m_symbolicUpdatePending) {
        UpdateSymbolicResults(true);
        // Clearing the flag after the update also drops requests raised while it ran.
        m_symbolicUpdatePending = false;
    }
}

void vnDoc::SetVariableValues(const VariableValueArray& values)
{
    if (GeometryEngine* engine = GetGeometryEngine())
        engine->SetVariableValues(values);
    // The refresh runs even when there is no engine to take the values.
    RefreshAfterVariableValues();
}

void vnDoc::SetFunctionVariableValues(const SymFunctionArray& functions)
{
    if (GeometryEngine* engine = GetGeometryEngine())
        engine->SetFunctions(functions);
    RefreshAfterVariableValues();
}

void vnDoc::GetEngineVariables(VariableValueArray& values)
{
    // Without an engine the caller's array is left as it came.
    if (GeometryEngine* engine = GetGeometryEngine())
        engine->GetVariableEngine().GetVariables(values);
}

void vnDoc::GetEngineFunctions(SymFunctionArray& functions)
{
    if (GeometryEngine* engine = GetGeometryEngine())
        engine->GetVariableEngine().GetFunctions(functions);
}

void vnDoc::RefreshEngineVariables()
{
    if (GeometryEngine* engine = GetGeometryEngine())
        engine->UpdateVariables(true);
}

void vnDoc::ApplyLoadedVariables()
{
    GeometryEngine* engine = GetGeometryEngine();
    if (!engine)
        return;
    // The engine is filled directly rather than through SetFunctionVariableValues and
    // SetVariableValues, which would each refresh the items. Here one refresh follows when both
    // functions and variables are in place.
    SymFunctionArray functions;
    m_functions->FillEngineList(functions);
    engine->SetFunctions(functions);
    VariableValueArray values;
    m_variables->FillEngineList(values);
    engine->SetVariableValues(values);
    RefreshAfterVariableValues();
    Modify(true);
}

void vnDoc::OnEngineVariablesChanged(int kind)
{
    // The result is stored first so that both containers are synchronized. Joined into one
    // condition, a change in the first would skip the second and leave it outdated.
    const bool functionsChanged = m_functions->Synchronize();
    if (!m_variables->Synchronize() && !functionsChanged)
        return;
    // Plot and table boxes keep no variables of their own yet.
    InvalidateCurveCacheVisitor curves;
    Accept(curves, false);
    InvalidateNumericExpressionsVisitor expressions(this);
    Accept(expressions, false);
    // The event is queued for the first view and handled later, after the caches and expressions
    // above are up to date. Without a view only the notification is left out.
    if (wxView* view = GetFirstView()) {
        wxCommandEvent event(vnEVT_DOC_VARIABLES_CHANGED, -1);
        event.SetEventObject(this);
        event.SetInt(kind);
        view->AddPendingEvent(event);
    }
}

void vnDoc::OnModelTransformed(const transform& t)
{
    wxView* view = GetFirstView();
    // This is tested before the transform is allocated, since without a view nobody would take it
    // over.
    if (view == nullptr)
        return;
    wxCommandEvent event(vnEVT_DOC_MODEL_TRANSFORMED, -1);
    event.SetEventObject(this);
    // The event does not own its client object, and the queued copy carries the same pointer. The
    // handler that receives it therefore has to delete the transform.
    event.SetClientObject(new vnModelTransform(t));
    view->AddPendingEvent(event);
}
