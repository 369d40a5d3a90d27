#pragma once
// How results of background evaluations reach the document: the handler that
// queues each report on the document as an event (the only part that runs on
// the worker thread), the event itself, and the document's result manager,
// which names results and tells the items how large a shown result may be.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include <wx/event.h>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/eval/vnResultGenerator.h"
#include "doc/output/vnVisualOutputData.h"
#include "doc/vnDoc.h"
#include "draw/vnValueRef.h"

// The resource id of the document's result events.
int DocResultChangedId();

// One report of a background evaluation, queued on the document.
class vnResultChangedEvent : public wxCommandEvent
{
public:
    vnResultChangedEvent(int resultId, int kind, const vnResultValue& value)
        : wxCommandEvent(wxEVT_MENU, DocResultChangedId()), resultId(resultId), kind(kind), value(value)
    {
    }
    wxEvent* Clone() const override { return new vnResultChangedEvent(*this); }

    int resultId;
    int kind;
    vnResultValue value;
};

// Called on the worker thread; it only queues an event on its document. The
// document detaches it when it goes, under the same lock.
class vnDoc::BackgroundEvaluateHandler : public vnBackgroundEvaluate::Handler
{
public:
    explicit BackgroundEvaluateHandler(vnDoc* doc) : m_doc(doc) {}
    void OnResult(int id, int kind, vnResultValue value) override;
    void Detach();

private:
    std::mutex m_lock;
    vnDoc* m_doc;
};

// Result names come from the engine's result-name generator; without a
// document (or engine) names are empty and no weight limit applies.
class vnDoc::ResultManager : public vnResultGenerator::Manager
{
public:
    explicit ResultManager(vnDoc* doc) : m_doc(doc) {}
    SCName MakeResultName(const SCName& proposed, bool keepIfFree) override;
    bool ReserveName(const SCName& name) override;
    void NoteUsedName(const SCName& name) override;
    int MaxResultWeight() override;
    bool FigureHasSolution() const override;
    std::map<std::wstring, double> VariableValues() const override;
    // The engine's value stamp; 0 before the document has an engine.
    std::uint64_t FigureStamp() const override;
    // Derives the result again on the document's engine, unless the figure
    // is being built or read (its items are not all there yet).
    bool RederiveStale(vnItemSymbolicResult& holder) override;
    void Detach() { m_doc = nullptr; }

private:
    vnDoc* m_doc;
};

// The figure's current variable values for its plots and tables; none once
// the document is gone.
class vnDoc::VariableValueSource : public vnVariableValueSource
{
public:
    explicit VariableValueSource(const vnDoc* doc) : m_doc(doc) {}
    vnVariableValues GetCurrentValues() const override
    {
        return m_doc ? m_doc->GetVariableValueMap() : vnVariableValues();
    }
    void Detach() { m_doc = nullptr; }

private:
    const vnDoc* m_doc;
};
