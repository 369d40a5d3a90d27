#include "doc/vnDocResults.h"

#include <climits>

#include <wx/xrc/xmlres.h>

#include "doc/items/vnItem.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocSelection.h"
#include "engine/GeometryEngine.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RVVariable.h"
#include "expr/core/RValue.h"

int DocResultChangedId()
{
    static const int id = wxXmlResource::GetXRCID("DOC_RESULT_CHANGED");
    return id;
}

// ---- The handler ----

void vnDoc::BackgroundEvaluateHandler::OnResult(int id, int kind, vnResultValue value)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_doc == nullptr)
        return;
    vnResultChangedEvent event(id, kind, value);
    m_doc->AddPendingEvent(event);
}

void vnDoc::BackgroundEvaluateHandler::Detach()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_doc = nullptr;
}

// ---- The result manager ----

SCName vnDoc::ResultManager::MakeResultName(const SCName& proposed, bool keepIfFree)
{
    GeometryEngine* engine = m_doc ? m_doc->GetGeometryEngine() : nullptr;
    if (engine == nullptr)
        return SCName();
    SubscriptNameGenerator& names = engine->GetResultNameGenerator();
    if (proposed.GetText().empty())
        return names.NextName();
    if (keepIfFree && names.GetGroup() != nullptr && !names.GetGroup()->Contains(proposed)) {
        names.Reserve(proposed);
        return proposed;
    }
    return names.MakeUnique(proposed);
}

bool vnDoc::ResultManager::ReserveName(const SCName& name)
{
    GeometryEngine* engine = m_doc ? m_doc->GetGeometryEngine() : nullptr;
    if (engine == nullptr)
        return false;
    SubscriptNameGenerator& names = engine->GetResultNameGenerator();
    if (names.GetGroup() == nullptr || names.GetGroup()->Contains(name))
        return false;
    names.Reserve(name);
    return true;
}

void vnDoc::ResultManager::NoteUsedName(const SCName& name)
{
    if (GeometryEngine* engine = m_doc && m_doc->HasGeometryEngine() ? m_doc->GetGeometryEngine() : nullptr)
        engine->GetResultNameGenerator().Release(name);
}

int vnDoc::ResultManager::MaxResultWeight()
{
    return m_doc ? vnDoc::MaxDiagramResultWeightLimit() : INT_MAX;
}

bool vnDoc::ResultManager::FigureHasSolution() const
{
    return m_doc == nullptr || !m_doc->IsWithoutSolution();
}

std::map<std::wstring, double> vnDoc::ResultManager::VariableValues() const
{
    if (m_doc == nullptr)
        return {};
    std::map<std::wstring, double> values = m_doc->GetVariableValueMap();
    // The engine's own parameters (a free point's place) at their numbers
    // now; the document's variables keep theirs.
    if (GeometryEngine* engine = m_doc->HasGeometryEngine() ? m_doc->GetGeometryEngine() : nullptr)
        for (const SymScalar& parameter : engine->GetContext().Parameters())
            if (const RValue* node = parameter.GetNode(); node != nullptr && node->Kind() == RValue::kVariable) {
                const auto* variable = static_cast<const RVVariable*>(node);
                values.emplace(variable->GetName().GetText(), variable->GetVariableValue().x);
            }
    return values;
}

std::uint64_t vnDoc::ResultManager::FigureStamp() const
{
    const GeometryEngine* engine = m_doc && m_doc->HasGeometryEngine() ? m_doc->GetGeometryEngine() : nullptr;
    return engine != nullptr ? engine->ValueStamp() : 0;
}

bool vnDoc::ResultManager::RederiveStale(vnItemSymbolicResult& holder)
{
    if (m_doc == nullptr || m_doc->m_updateLock > 0 || m_doc->m_updatesSuspended ||
        !m_doc->HasGeometryEngine())
        return false;
    GeometryEngine* engine = m_doc->GetGeometryEngine();
    return engine != nullptr && holder.Rederive(*engine);
}

// ---- The document's side ----

void vnDoc::OnResultChanged(wxCommandEvent& event)
{
    const auto* changed = dynamic_cast<const vnResultChangedEvent*>(&event);
    if (changed == nullptr)
        return;
    if (changed->kind == kResultComplete && changed->resultId != -1) {
        m_results[changed->resultId] = vnValueRef(changed->value);
        UpdatePlotsAndTables();
    }
    if (m_selection)
        m_selection->MarkStale();
    UpdateAllViews(nullptr, nullptr);
}

vnResult vnDoc::GetResult(int resultId) const
{
    if (resultId == -1)
        return vnResult();
    const auto found = m_results.find(resultId);
    if (found == m_results.end())
        return vnResult();
    vnResult result(found->second, kResultComplete);
    result.id = resultId;
    return result;
}

namespace {

// Brings every plot and table up to date with the results of the listing;
// lists the plots left with nothing to show.
class UpdatePlotAndTableResultVisitor : public vnItemVisitor
{
public:
    explicit UpdatePlotAndTableResultVisitor(vnDoc& doc)
    {
        doc.GetMeasurementsAndExpressions(measurements, expressions);
    }

    void VisitPlotBox(vnPlotBox& item, const vnItemRef& self) override
    {
        if (const auto data = item.GetPlotData())
            for (int i = 0; i < data->GetResultCount(); ++i)
                if (const vnResult* result = Find(data->GetResultName(i)))
                    item.UpdateResult(*result);
        if (item.RemoveInvalidExpressions())
            toDelete.push_back(self);
    }
    void VisitTableBox(vnTableBox& item, const vnItemRef&) override
    {
        const auto data = item.GetTableData();
        if (!data)
            return;
        for (int i = 0; i < data->GetResultCount(); ++i)
            if (const vnResult* result = Find(data->GetResultName(i)))
                item.UpdateResult(*result);
        // The cells are computed again from the new results, at the figure's
        // current values.
        item.UpdateVariables(data->GetVariableValues());
    }

    vnItemRefList toDelete;

private:
    const vnResult* Find(const std::wstring& name) const
    {
        const wxString key(name);
        auto found = measurements.find(key);
        if (found != measurements.end())
            return &found->second;
        found = expressions.find(key);
        return found != expressions.end() ? &found->second : nullptr;
    }

    vnDoc::ResultMap measurements;
    vnDoc::ResultMap expressions;
};

class UpdatePlotAndTableResultNameVisitor : public vnItemVisitor
{
public:
    UpdatePlotAndTableResultNameVisitor(std::wstring oldName, std::wstring newName)
        : oldName(std::move(oldName)), newName(std::move(newName))
    {
    }
    void VisitPlotBox(vnPlotBox& item, const vnItemRef&) override { item.RenameResult(oldName, newName); }
    void VisitTableBox(vnTableBox& item, const vnItemRef&) override { item.RenameResult(oldName, newName); }

private:
    const std::wstring oldName;
    const std::wstring newName;
};

} // namespace

void vnDoc::UpdatePlotsAndTables()
{
    // The listing reads every result: only worth it when a box shows some.
    // Asked once for each result that arrives, so the item set answers
    // without a walk.
    if (!m_items || !m_items->HasPlotOrTableBox())
        return;
    UpdatePlotAndTableResultVisitor visitor(*this);
    Accept(visitor, false);
    DeleteItemsKeepingSelection(visitor.toDelete);
}

void vnDoc::RenameResultInPlotsAndTables(const SCName& oldName, const SCName& newName)
{
    UpdatePlotAndTableResultNameVisitor visitor(oldName.GetText(), newName.GetText());
    Accept(visitor, false);
}
