/*
 * Brings evaluation results into the document and manages the names given to results. The handler
 * turns a result into an event queued on the document; OnResultChanged later stores the value
 * under its id, and GetResult reads it back. The handler's lock guards its document pointer, so
 * after Detach further results are dropped. The result manager takes its names from the engine's
 * name generator.
 */
#include "doc/vnDocResults.h"

#include <climits>

#include <wx/xrc/xmlres.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/vnDocSelection.h"
#include "engine/GeometryEngine.h"

int DocResultChangedId()
{
    // The id is looked up on the first call only and stays the same afterwards.
    static const int id = wxXmlResource::GetXRCID("DOC_RESULT_CHANGED");
    return id;
}

// ---- The handler ----

void vnDoc::BackgroundEvaluateHandler::OnResult(int id, int kind, vnResultValue value)
{
    // The lock is held until the event is queued, so Detach cannot return while a result is still
    // being posted to the document.
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_doc == nullptr)
        return;
    vnResultChangedEvent event(id, kind, value);
    // The queue takes a copy of the event, so the local one may go out of scope here.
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
    // Without a name group it cannot be told whether the proposal is free, so it goes to
    // MakeUnique like a taken one. A name that is kept must be reserved, or a later request could
    // receive it too.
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
    // False means that the name was taken or could not be checked; nothing is reserved then.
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
    // Without a document INT_MAX stands for no limit.
    return m_doc ? vnDoc::MaxDiagramResultWeightLimit() : INT_MAX;
}

// ---- The document's side ----

void vnDoc::OnResultChanged(wxCommandEvent& event)
{
    const auto* changed = dynamic_cast<const vnResultChangedEvent*>(&event);
    if (changed == nullptr)
        return;
    // An incomplete result or one with id -1 is not stored, but the selection and the views are
    // still refreshed below.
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
    // The value is handed out as complete because OnResultChanged stores no other kind.
    vnResult result(found->second, kResultComplete);
    result.id = resultId;
    return result;
}

// Plot and table boxes will take their results from the document by name
// and a plot left showing nothing will be deleted; the boxes keep no results
// yet, so there is nothing to bring up to date or rename.
void vnDoc::UpdatePlotsAndTables() {}

void vnDoc::RenameResultInPlotsAndTables(const SCName&, const SCName&) {}
