// Changes of the variables and of the figure that come from the engine
// rather than from an edit: the one operation through which a variable's
// value changes, the refresh that follows new values, the handler that
// re-reads the containers, and the transformation of the whole model.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/docview.h>
#include <wx/intl.h>

#include "doc/eval/vnResult.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/output/vnVisualOutputData.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnDocSolutionCheck.h"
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

// Counts one variable operation in progress for its lifetime, so that the
// count comes down also when the engine throws: while it is above zero the
// engine's reports wait for the operation's own refresh.
class VariableChangeInProgress
{
public:
    explicit VariableChangeInProgress(int& count) : count(count) { ++count; }
    ~VariableChangeInProgress() { --count; }
    VariableChangeInProgress(const VariableChangeInProgress&) = delete;
    VariableChangeInProgress& operator=(const VariableChangeInProgress&) = delete;

private:
    int& count;
};

} // namespace

vnSolution vnDoc::ChangeEngineValues(const std::function<void(GeometryEngine&)>& change, bool check)
{
    GeometryEngine* engine = GetGeometryEngine();
    if (engine == nullptr)
        return vnSolution::kHeld;
    // Taken before the change writes anything: a record's value shares its
    // node with the engine's variable. While a slider or an animation is on
    // values without a solution, the figure is compared with the one at the
    // values that last had one.
    std::shared_ptr<vnFigureState> before;
    if (check)
        before = m_withoutSolution && m_heldState ? m_heldState
                                                  : std::make_shared<vnFigureState>(FigureStateOf(*engine));
    change(*engine);
    if (!check)
        return vnSolution::kHeld;
    engine->ResolveWithVariableValues();
    const vnSolution solution = SolutionWith(*engine, SCGObject(), *before);
    if (solution != vnSolution::kHeld)
        m_heldState = before;
    return solution;
}

bool vnDoc::RollsBackWhole(bool ownStep) const
{
    // The change's own step is the outermost one: it starts from the last
    // snapshot, or keeps the figure itself when the figure changed since.
    return ownStep && m_undoNesting == 1 && GetCommandProcessor() != nullptr;
}

bool vnDoc::FinishVariableChange(vnSolution solution, VariableRoute route, vnDocXmlCommand* kept)
{
    const bool solved = solution == vnSolution::kHeld;
    if (!solved && route != VariableRoute::kContinuous) {
        // The figure comes back as the change found it: at once from the
        // figure kept before the change when the change was given inside a
        // step of other edits (a drag under way, which goes on from there),
        // else as the change's own step closes.
        if (kept == nullptr || !PutBackFigure(*kept))
            RequestRollback();
        if (route == VariableRoute::kTyped)
            ShowMessageAfterStep(RefusedValueMessage(solution), _("Set Value"));
        if (!m_withoutSolution)
            m_heldState.reset();
        return false;
    }
    if (route == VariableRoute::kContinuous || m_withoutSolution) {
        m_withoutSolution = !solved;
        if (solved) {
            m_heldValues.clear();
            m_heldState.reset();
        }
    }
    RefreshAfterVariableValues();
    RefreshAfterVariableChange();
    Modify(true);
    return true;
}

bool vnDoc::ChangeVariable(const vnVariable& changed, const wxString& undoLabel, VariableRoute route)
{
    const std::wstring name = changed.name.GetText();
    const auto& entries = m_variables->GetEntries();
    if (name.empty() || entries.find(name) == entries.end())
        return false;
    const bool continuous = route == VariableRoute::kContinuous;
    // What is asked for, apart from the record: a caller may have written
    // into the record itself.
    vnVariable wanted = changed;
    wanted.value = SymScalar(changed.value.GetValue());
    // A value given at once starts from a figure that has a solution: one a
    // slider or an animation left without goes back to where it had one.
    if (!continuous)
        RestoreHeldValues();
    // A value that may be refused is given inside a step: without one of
    // the caller's, the change opens its own.
    std::optional<vnDocUndo> undo;
    if (!undoLabel.empty() || (!continuous && m_undoNesting == 0))
        undo.emplace(this, undoLabel);
    // Without a step of its own (and outside the caller's), the change is
    // one the last snapshot does not hold.
    NoteChangeOutsideSteps();
    if (continuous && !m_withoutSolution)
        m_heldValues = GetVariableValueMap();
    const bool check = GetGeometryEngine() != nullptr;
    const std::shared_ptr<vnDocXmlCommand> kept =
        !continuous && check && !RollsBackWhole(undo.has_value()) ? KeepFigure() : nullptr;
    vnSolution solution = vnSolution::kHeld;
    {
        const VariableChangeInProgress inProgress(m_variableChanges);
        solution = ChangeEngineValues(
            [&](GeometryEngine& engine) {
                vnVariable& record = m_variables->Get(name);
                record.minimum = wanted.minimum;
                record.maximum = wanted.maximum;
                record.locked = wanted.locked;
                record.animationMode = wanted.animationMode;
                record.animationDuration = wanted.animationDuration;
                record.displayProperties = wanted.displayProperties;
                const SCReal value = wanted.value.GetValue();
                if (record.value.GetNode() != nullptr && record.value.GetValue() != value)
                    record.value.SetValue(value);
                VariableValueArray values;
                values.Resize(1);
                values.SetEntryAt(0, record.value);
                values.SetFlagAt(0, record.locked ? 1 : 0);
                values.SetRangeAt(0, record.minimum, record.maximum);
                // The engine re-resolves and reports the new values, which
                // brings the containers up to date.
                engine.SetVariableValues(values);
            },
            check);
    }
    const bool taken = FinishVariableChange(solution, route, kept.get());
    if (undo && taken && !undoLabel.empty())
        undo->Commit();
    if (undo && undoLabel.empty() && taken) {
        // The step was only there for a roll-back and stores nothing.
        undo.reset();
        NoteChangeOutsideSteps();
    }
    return taken;
}

bool vnDoc::SetVariableValue(const std::wstring& name, double value, const wxString& undoLabel,
                             VariableRoute route)
{
    vnVariable record;
    if (!m_variables->Find(name, record))
        return false;
    // A value of its own: the record's shares its node with the engine.
    record.value = SymScalar(SCReal(value));
    return ChangeVariable(record, undoLabel, route);
}

bool vnDoc::ChangeFunction(const vnFunctionVariable& changed, const wxString& undoLabel)
{
    const std::wstring name = changed.name.GetText();
    vnFunctionVariable previous;
    if (name.empty() || !m_functions->Find(name, previous))
        return false;
    std::optional<vnDocUndo> undo;
    if (!undoLabel.empty() || m_undoNesting == 0)
        undo.emplace(this, undoLabel);
    // The figure a refusal puts back, with the record as it was: a caller
    // may have written into the record itself.
    const vnFunctionVariable asked = changed;
    vnFunctionVariable& record = m_functions->Get(name);
    record = previous;
    const std::shared_ptr<vnDocXmlCommand> kept = RollsBackWhole(undo.has_value()) ? nullptr : KeepFigure();
    record = asked;
    SymFunctionArray functions;
    if (!m_functions->EngineListFor(name, functions)) {
        // A definition that gives no function is not taken.
        m_functions->Get(name) = previous;
        return false;
    }
    vnSolution solution = vnSolution::kHeld;
    {
        const VariableChangeInProgress inProgress(m_variableChanges);
        solution = ChangeEngineValues(
            [&functions](GeometryEngine& engine) { engine.SetFunctions(functions); }, true);
    }
    const bool taken = FinishVariableChange(solution, VariableRoute::kTyped, kept.get());
    if (undo && taken && !undoLabel.empty())
        undo->Commit();
    return taken;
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
    RefreshVariableUsers(1);
    UpdateAllViews();
}

void vnDoc::RefreshVariableUsers(int kind)
{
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
        event.SetInt(kind);
        view->AddPendingEvent(event);
    }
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

void vnDoc::RestoreHeldValues()
{
    if (!m_withoutSolution || GetGeometryEngine() == nullptr)
        return;
    VariableValueArray values;
    m_variables->FillEngineList(values);
    for (int i = 0; i < values.Count(); ++i) {
        const auto held = m_heldValues.find(values.NameAt(i).GetText());
        if (held != m_heldValues.end())
            values.SetValueAt(i, SCReal(held->second));
    }
    {
        // As a slider's step back to those values is taken: the one resolve
        // that takes them starts from where the run without a solution left
        // the figure, and may leave without a place an object the figure
        // has one for there (a point on a curve beside a tangent); resolved
        // once more on the values the variables give, it is placed, as the
        // file written from here places it when opened.
        const VariableChangeInProgress inProgress(m_variableChanges);
        ChangeEngineValues([&values](GeometryEngine& engine) { engine.SetVariableValues(values); }, true);
    }
    m_withoutSolution = false;
    m_heldValues.clear();
    m_heldState.reset();
    RefreshAfterVariableValues();
    RefreshAfterVariableChange();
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
    if (GetGeometryEngine() == nullptr)
        return;
    // The figure read is the one the file holds: its values are not checked,
    // and no earlier slider's values are kept for it.
    m_withoutSolution = false;
    m_heldValues.clear();
    m_heldState.reset();
    ChangeEngineValues(
        [this](GeometryEngine& engine) {
            // The values and locks as read: the engine's report of the
            // functions below gives every record the value and lock its
            // engine variable has, which are the numbers the items' formulas
            // were written with (a function's parameters as they were when
            // it was drawn, a constraint's value as measured), not the
            // variables' own.
            std::map<std::wstring, std::pair<SymScalar, bool>> read;
            for (const auto& [name, record] : m_variables->GetEntries())
                read[name] = {record.value, record.locked};
            SymFunctionArray functions;
            m_functions->FillEngineList(functions);
            engine.SetFunctions(functions);
            for (const auto& [name, record] : read)
                if (m_variables->GetEntries().contains(name)) {
                    m_variables->Get(name).value = record.first;
                    m_variables->Get(name).locked = record.second;
                }
            // Filled after the functions are in: the engine's report of them
            // brings the records up to date first.
            VariableValueArray values;
            m_variables->FillEngineList(values);
            engine.SetVariableValues(values);
        },
        false);
    // The reader is still at work: the containers and what uses the
    // variables are refreshed by the engine's report and after the read.
    RefreshAfterVariableValues();
    Modify(true);
}

void vnDoc::OnEngineVariablesChanged(int kind)
{
    const bool functionsChanged = m_functions->Synchronize();
    if (!m_variables->Synchronize() && !functionsChanged)
        return;
    // Inside the variable operation the refresh follows once, at its end.
    if (m_variableChanges > 0)
        return;
    RefreshVariableUsers(kind);
}

namespace {

// Hands the boxes whose variable the engine still has the current values
// and lists those whose variable is gone; a box drawn over no variable is
// left alone.
class UpdatePlotsAndTableVisitor : public vnItemVisitor
{
public:
    UpdatePlotsAndTableVisitor(vnDoc& doc, const vnVariableValues& values) : doc(doc), values(values)
    {
        for (const auto& entry : values)
            variables.push_back(entry.first);
    }

    void VisitPlotBox(vnPlotBox& item, const vnItemRef& self) override
    {
        const auto data = item.GetPlotData();
        Update(item, self, data.get(), data ? data->GetVariableName() : std::wstring());
    }
    void VisitTableBox(vnTableBox& item, const vnItemRef& self) override
    {
        const auto data = item.GetTableData();
        Update(item, self, data.get(), data ? data->GetVariableName() : std::wstring());
    }

    vnItemRefList gone;

private:
    template <class Box>
    void Update(Box& box, const vnItemRef& self, const vnVisualOutputData* data, const std::wstring& variable)
    {
        if (!box.UsesVariables(variables)) {
            if (!variable.empty())
                gone.push_back(self);
            return;
        }
        // The box reads its complete results again before its cells or
        // samples are computed: a formula the new values find stale is
        // derived anew as it is read.
        for (int i = 0; data != nullptr && i < data->GetResultCount(); ++i)
            if (const vnResult* result = Current(data->GetResultName(i));
                result != nullptr && result->kind == kResultComplete)
                box.UpdateResult(*result);
        box.UpdateVariables(values);
    }
    const vnResult* Current(const std::wstring& name)
    {
        if (!listed) {
            doc.GetMeasurementsAndExpressions(measurements, expressions);
            listed = true;
        }
        auto found = measurements.find(wxString(name));
        if (found != measurements.end())
            return &found->second;
        found = expressions.find(wxString(name));
        return found != expressions.end() ? &found->second : nullptr;
    }

    vnDoc& doc;
    const vnVariableValues& values;
    std::vector<std::wstring> variables;
    bool listed = false;
    vnDoc::ResultMap measurements;
    vnDoc::ResultMap expressions;
};

} // namespace

void vnDoc::UpdatePlotsAndTablesForVariables()
{
    const vnVariableValues values = GetVariableValueMap();
    UpdatePlotsAndTableVisitor visitor(*this, values);
    Accept(visitor, false);
    DeleteItemsKeepingSelection(visitor.gone);
}

void vnDoc::OnModelTransformed(const transform& t)
{
    // Inside a step the view hears of it when the step closes: a step rolled
    // back puts the figure back where it was, and the view stays.
    if (m_undoNesting > 0) {
        m_transformsAfterStep.push_back(t);
        return;
    }
    wxView* view = GetFirstView();
    if (view == nullptr)
        return;
    vnModelTransformedEvent event(t);
    event.SetEventObject(this);
    view->AddPendingEvent(event);
}
