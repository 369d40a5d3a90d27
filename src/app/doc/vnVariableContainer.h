#pragma once
// The document's records of the engine's variables and one-argument user
// functions: what the engine does not hold (slider range, animation, display
// properties) beside the last value. Both containers follow the engine: they
// re-read it after every change of values and write records back into it.

#include <map>
#include <memory>
#include <string>

#include <wx/clntdata.h>
#include <wx/event.h>

#include "doc/items/vnDisplayProperties.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"
#include "expr/names/SymFunction.h"
#include "expr/numbers/SCReal.h"
#include "geom/s_point.h"
#include "geom/transform.h"

class vnDoc;
class VariableValueArray;
class SymFunctionArray;

// Posted to the document's first view after the engine's variables changed
// (integer: 1 values, 2 function variables) and after the whole model was
// transformed (a vnModelTransformedEvent).
wxDECLARE_EVENT(vnEVT_DOC_VARIABLES_CHANGED, wxCommandEvent);
wxDECLARE_EVENT(vnEVT_DOC_MODEL_TRANSFORMED, wxCommandEvent);

// The payload of a model-transformed event: the scale, the image of the
// origin and the transformation itself.
class vnModelTransform : public wxClientData
{
public:
    explicit vnModelTransform(const transform& t)
        : scale(t.GetScale()), origin(transform::ApplyToPoint(t, s_point(0, 0))), transformation(t)
    {
    }
    SCReal scale;
    s_point origin;
    transform transformation;
};

// The model-transformed event the document posts. It owns its record, shared
// with every copy the event queue makes, so a record whose event is never
// handled is freed with the event; handlers only read it.
class vnModelTransformedEvent : public wxCommandEvent
{
public:
    explicit vnModelTransformedEvent(const transform& t)
        : wxCommandEvent(vnEVT_DOC_MODEL_TRANSFORMED, -1), m_record(std::make_shared<vnModelTransform>(t))
    {
        SetClientObject(m_record.get());
    }
    wxEvent* Clone() const override { return new vnModelTransformedEvent(*this); }

private:
    std::shared_ptr<vnModelTransform> m_record;
};

class vnBaseVariable
{
public:
    virtual ~vnBaseVariable() = default;
    // The numeric value with the decimal digits of display kind 16.
    virtual std::wstring GetValueText() const;

    vnDisplayProperties displayProperties;
    SymScalar value;
    SCName name;
    int mark = 0;
};

class vnVariable : public vnBaseVariable
{
public:
    vnVariable() = default;
    vnVariable(const SCName& name, const SymScalar& value, bool locked);

    std::wstring GetMinimumText() const;
    std::wstring GetMaximumText() const;
    std::wstring GetLockedText() const { return locked ? L"+" : L"-"; }
    // The change of value per millisecond of an animation; 0 without a duration.
    double GetAnimationRate() const;

    SCReal minimum{0};
    SCReal maximum{0};
    int animationMode = 0;
    int animationDuration = 4;
    bool locked = false;
};

class vnFunctionVariable : public vnBaseVariable
{
public:
    vnFunctionVariable() = default;
    vnFunctionVariable(const SCName& name, const SymScalar& value);

    // The function applied to X; empty when the value is no application.
    std::wstring GetValueText() const override;
    // The function of the value when it is an application; empty otherwise.
    SymFunction GetFunction() const;
    // An application becomes the value unchanged; with a document, another
    // expression in x becomes a function of the record's name whose body is
    // the expression in X, on the engine's own variables and functions, and
    // the value its application to X. Without a document nothing changes.
    void SetDefinition(const SymScalar& expression, vnDoc* document);
};

// The formal variable X of function records.
SymScalar FormalFunctionVariable();

class vnVariableBaseContainer
{
public:
    virtual ~vnVariableBaseContainer() = default;
    virtual bool ApplyToEngine(const std::wstring& name) = 0;
    virtual void UpdateFromEngine() = 0;

    void SetDocument(vnDoc* doc) { m_doc = doc; }
    vnDoc* GetDocument() const { return m_doc; }

    // The name the variables pane has selected for this document; empty for
    // none. Kept here so that each figure keeps its own selection.
    void SetSelectedName(const std::wstring& name) { m_selectedName = name; }
    const std::wstring& GetSelectedName() const { return m_selectedName; }

protected:
    vnDoc* m_doc = nullptr;
    std::wstring m_selectedName;
    // Set by UpdateFromEngine when a record came or changed.
    bool m_changed = false;
};

// The records of one kind by name, with what both containers do alike with
// them; instantiated for vnVariable and vnFunctionVariable only.
template <class Record> class vnRecordContainer : public vnVariableBaseContainer
{
public:
    using Map = std::map<std::wstring, Record>;

    // UpdateFromEngine, dropping the records the engine no longer has; true,
    // with the document marked modified, when a record came, went or took
    // another value (or, for variables, another lock).
    bool Synchronize();
    // The record of the name, else the shared default record.
    Record& Get(const std::wstring& name);
    bool Find(const std::wstring& name, Record& record) const;
    const Map& GetEntries() const { return m_entries; }
    // For the document reader.
    void Set(const Record& record) { m_entries[record.name.GetText()] = record; }
    void Clear() { m_entries.clear(); }

protected:
    Map m_entries;
};

extern template class vnRecordContainer<vnVariable>;
extern template class vnRecordContainer<vnFunctionVariable>;

class vnVariableContainer : public vnRecordContainer<vnVariable>
{
public:
    // The record of the name as it stands goes to the engine through
    // vnDoc::ChangeVariable (no undo step of its own); false for a name
    // without a record or without a document.
    bool ApplyToEngine(const std::wstring& name) override;
    void UpdateFromEngine() override;
    void FillEngineList(VariableValueArray& list);
};

class vnFunctionContainer : public vnRecordContainer<vnFunctionVariable>
{
public:
    // The record of the name as it stands goes to the engine through
    // vnDoc::ChangeFunction (no undo step of its own); false for a name
    // without a record or without a document, and for a refused definition.
    bool ApplyToEngine(const std::wstring& name) override;
    // The engine's list for the record of the name: its function with the
    // body in the formal variable, on the variable instances the engine's
    // body uses (a variable new to the figure starts at 0.7); false when the
    // record gives no function.
    bool EngineListFor(const std::wstring& name, SymFunctionArray& list);
    void UpdateFromEngine() override;
    void FillEngineList(SymFunctionArray& list);
};
