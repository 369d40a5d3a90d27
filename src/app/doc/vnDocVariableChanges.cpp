// Changes of the variables and of the figure that come from the engine
// rather than from an edit: the one operation through which a variable's
// value changes, the refresh that follows new values, the handler that
// re-reads the containers, and the transformation of the whole model.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/docview.h>

#include "doc/items/vnArcDistance.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnDocUndo.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"

namespace {

// Real (numeric) measurements that keep the number they computed last take
// it from the engine again; the others compute it whenever they are read.
class UpdateRealResultsVisitor : public vnItemVisitor
{
public:
    explicit UpdateRealResultsVisitor(GeometryEngine& engine) : engine(engine) {}

    void VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef&) override { Update(item); }
    void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef&) override { Update(item); }
    void VisitArcDistanceMeasure(vnArcDistanceMeasure& item, const vnItemRef&) override { Update(item); }

private:
    template <class Measure> void Update(Measure& item)
    {
        if (item.GetValueType() == 1)
            item.Update(engine);
    }

    GeometryEngine& engine;
};

} // namespace

bool vnDoc::ChangeVariable(const vnVariable& changed, const wxString& undoLabel)
{
    const std::wstring name = changed.name.GetText();
    const auto& entries = m_variables->GetEntries();
    if (name.empty() || entries.find(name) == entries.end())
        return false;
    std::optional<vnDocUndo> undo;
    if (!undoLabel.empty())
        undo.emplace(this, undoLabel);
    // Without a step of its own (and outside the caller's), the change is
    // one the last snapshot does not hold.
    NoteChangeOutsideSteps();
    vnVariable& record = m_variables->Get(name);
    if (&record != &changed) {
        record.minimum = changed.minimum;
        record.maximum = changed.maximum;
        record.locked = changed.locked;
        record.animationMode = changed.animationMode;
        record.animationDuration = changed.animationDuration;
        record.displayProperties = changed.displayProperties;
        const SCReal value = changed.value.GetValue();
        if (record.value.GetNode() != nullptr && record.value.GetValue() != value)
            record.value.SetValue(value);
    }
    if (GeometryEngine* engine = GetGeometryEngine()) {
        VariableValueArray values;
        values.Resize(1);
        values.SetEntryAt(0, record.value);
        values.SetFlagAt(0, record.locked ? 1 : 0);
        values.SetRangeAt(0, record.minimum, record.maximum);
        // The engine re-resolves and reports the new values, which brings
        // the containers up to date.
        engine->SetVariableValues(values);
        RefreshAfterVariableValues();
    }
    RefreshAfterVariableChange();
    Modify(true);
    if (undo)
        undo->Commit();
    return true;
}

bool vnDoc::SetVariableValue(const std::wstring& name, double value, const wxString& undoLabel)
{
    vnVariable record;
    if (!m_variables->Find(name, record))
        return false;
    record.value = SymScalar(SCReal(value));
    return ChangeVariable(record, undoLabel);
}

std::map<std::wstring, double> vnDoc::GetVariableValueMap() const
{
    std::map<std::wstring, double> values;
    for (const auto& [name, record] : m_variables->GetEntries())
        values[name] = record.value.GetValue().x;
    return values;
}

void vnDoc::RefreshAfterVariableChange()
{
    if (GetUpdateLockCount() > 0)
        return;
    m_functions->Synchronize();
    m_variables->Synchronize();
    if (GeometryEngine* engine = GetGeometryEngine(); engine && m_resolveBatch <= 0) {
        UpdateRealResultsVisitor reals(*engine);
        Accept(reals, false);
    }
    InvalidateCurveCacheVisitor curves;
    Accept(curves, false);
    InvalidateNumericExpressionsVisitor expressions(this);
    Accept(expressions, false);
    UpdatePlotsAndTablesForVariables();
    // The variables pane learns of the change through the view, as of any
    // change the engine reports.
    if (wxView* view = GetFirstView()) {
        wxCommandEvent event(vnEVT_DOC_VARIABLES_CHANGED, -1);
        event.SetEventObject(this);
        event.SetInt(1);
        view->AddPendingEvent(event);
    }
    UpdateAllViews();
}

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
    NoteChangeOutsideSteps();
    if (GeometryEngine* engine = GetGeometryEngine())
        engine->SetVariableValues(values);
    RefreshAfterVariableValues();
}

void vnDoc::SetFunctionVariableValues(const SymFunctionArray& functions)
{
    NoteChangeOutsideSteps();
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

// Hands the boxes whose variable the engine still has the current values
// and lists those whose variable is gone; a box drawn over no variable is
// left alone.
class UpdatePlotsAndTableVisitor : public vnItemVisitor
{
public:
    explicit UpdatePlotsAndTableVisitor(const vnVariableValues& values) : values(values)
    {
        for (const auto& entry : values)
            variables.push_back(entry.first);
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
            box.UpdateVariables(values);
        else if (!variable.empty())
            gone.push_back(self);
    }

    const vnVariableValues& values;
    std::vector<std::wstring> variables;
};

} // namespace

void vnDoc::UpdatePlotsAndTablesForVariables()
{
    const vnVariableValues values = GetVariableValueMap();
    UpdatePlotsAndTableVisitor visitor(values);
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
