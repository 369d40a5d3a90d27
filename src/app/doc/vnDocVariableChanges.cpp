// Changes of the figure that come from the engine rather than from an edit:
// new variable values (the refresh that follows them and the handler that
// re-reads the containers) and the transformation of the whole model.

#include <memory>
#include <string>
#include <vector>

#include <wx/docview.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"

void vnDoc::RefreshAfterVariableValues()
{
    if (m_resolveBatch > 0)
        return;
    UpdateRealEquationsVisitor equations(this);
    Accept(equations, false);
    OnVariableValueChangedVisitor values;
    Accept(values, false);
    if (values.changed)
        MarkSymbolicUpdatePending();
    UpdateLocusParametricVisitor loci(this);
    Accept(loci, false);
    GeometryEngine* engine = HasGeometryEngine() ? GetGeometryEngine() : nullptr;
    if ((engine && engine->SymbolicResultsChanged()) || m_symbolicUpdatePending) {
        UpdateSymbolicResults(true);
        m_symbolicUpdatePending = false;
    }
}

void vnDoc::SetVariableValues(const VariableValueArray& values)
{
    if (GeometryEngine* engine = GetGeometryEngine())
        engine->SetVariableValues(values);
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
    const bool functionsChanged = m_functions->Synchronize();
    if (!m_variables->Synchronize() && !functionsChanged)
        return;
    UpdatePlotsAndTablesForVariables();
    InvalidateCurveCacheVisitor curves;
    Accept(curves, false);
    InvalidateNumericExpressionsVisitor expressions(this);
    Accept(expressions, false);
    if (wxView* view = GetFirstView()) {
        wxCommandEvent event(vnEVT_DOC_VARIABLES_CHANGED, -1);
        event.SetEventObject(this);
        event.SetInt(kind);
        view->AddPendingEvent(event);
    }
}

namespace {

// Updates the boxes whose variable the engine still has and lists those
// whose variable is gone; a box drawn over no variable is left alone.
class UpdatePlotsAndTableVisitor : public vnItemVisitor
{
public:
    explicit UpdatePlotsAndTableVisitor(std::vector<std::wstring> variables) : variables(std::move(variables))
    {
    }

    void VisitPlotBox(vnPlotBox& item, const vnItemRef& self) override
    {
        const auto data = item.GetPlotData();
        Update(item, self, data ? data->GetVariableName() : std::wstring());
    }
    void VisitTableBox(vnTableBox& item, const vnItemRef& self) override
    {
        const auto data = item.GetTableData();
        Update(item, self, data ? data->GetVariableName() : std::wstring());
    }

    vnItemRefList gone;

private:
    template <class Box> void Update(Box& box, const vnItemRef& self, const std::wstring& variable)
    {
        if (box.UsesVariables(variables))
            box.UpdateVariables(variables);
        else if (!variable.empty())
            gone.push_back(self);
    }

    const std::vector<std::wstring> variables;
};

} // namespace

void vnDoc::UpdatePlotsAndTablesForVariables()
{
    std::vector<std::wstring> names;
    for (const auto& entry : m_variables->GetEntries())
        names.push_back(entry.first);
    UpdatePlotsAndTableVisitor visitor(std::move(names));
    Accept(visitor, false);
    DeleteItemsKeepingSelection(visitor.gone);
}

void vnDoc::OnModelTransformed(const transform& t)
{
    wxView* view = GetFirstView();
    if (view == nullptr)
        return;
    vnModelTransformedEvent event(t);
    event.SetEventObject(this);
    view->AddPendingEvent(event);
}
