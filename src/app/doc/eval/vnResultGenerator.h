#pragma once
// The result holder of a measure or expression: keeps the result's name
// (unique in the document through the manager the document supplies) and its
// settings, starts the evaluation of the item's value and hands the latest
// result back with name and settings.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/eval/vnResult.h"
#include "doc/eval/vnResultSettings.h"
#include "expr/names/SCName.h"

class vnItemSymbolicResult;

class vnResultGenerator
{
public:
    // The document's manager of result names.
    class Manager
    {
    public:
        virtual ~Manager() = default;
        // A unique name: requested itself when keep is set and it is free.
        virtual SCName MakeResultName(const SCName& requested, bool keep) = 0;
        // Takes a name the user chose; false when it is in use.
        virtual bool ReserveName(const SCName& name) = 0;
        // A name the generator no longer holds, for the names made later.
        virtual void NoteUsedName(const SCName& name) = 0;
        // The largest result weight shown in the drawing.
        virtual int MaxResultWeight() = 0;
        // Whether the figure has a solution at its variables' values now; a
        // slider or an animation may pass through values where it has none.
        virtual bool FigureHasSolution() const { return true; }
        // The figure's variables at their current values, by name.
        virtual std::map<std::wstring, double> VariableValues() const { return {}; }
        // A number that moves whenever the figure's coordinates or its
        // variables' values may have changed (never back to an earlier one);
        // 0 when the manager cannot tell, and every read is checked afresh.
        virtual std::uint64_t FigureStamp() const { return 0; }
        // Has the holder's exact result derived again for the figure as it
        // is now (its formula was found stale); false when none was derived.
        virtual bool RederiveStale(vnItemSymbolicResult& holder)
        {
            (void)holder;
            return false;
        }
    };

    vnResultGenerator(std::shared_ptr<Manager> manager,
                      std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                      const vnResultSettings& settings);
    ~vnResultGenerator();
    vnResultGenerator(const vnResultGenerator&) = delete;
    vnResultGenerator& operator=(const vnResultGenerator&) = delete;

    bool Rename(const SCName& newName);
    const SCName& GetName() const { return m_name; }
    int GetSizeLimit() const;
    bool FigureHasSolution() const { return !m_manager || m_manager->FigureHasSolution(); }
    Manager* GetManager() const { return m_manager.get(); }
    // A copy of the settings; with checkSize, tooBig tells whether the size
    // limit is below the size of the evaluated value.
    vnResultSettings GetSettings(bool checkSize) const;
    void SetSettings(vnResultSettings settings) { m_settings = std::move(settings); }
    vnResult GetResult(bool checkSize) const;
    void Evaluate(const vnValueRef& value);
    void SetResult(const vnValueRef& value);
    // Keeps the value as the holder's value without evaluating it.
    void KeepValue(const vnValueRef& value) { m_evaluate.SetValue(value); }
    vnValueRef GetValue() const { return m_evaluate.GetValue(); }
    bool HasValue() const { return m_evaluate.GetValue().HasExpression(); }
    bool IsIdle() const;
    void SetIsAngle(bool isAngle) { m_evaluate.SetIsAngle(isAngle); }
    // For results delivered later by an evaluator that keeps them pending.
    vnBackgroundEvaluate& GetEvaluate() { return m_evaluate; }

private:
    vnBackgroundEvaluate m_evaluate;
    std::shared_ptr<Manager> m_manager;
    SCName m_name;
    vnResultSettings m_settings;
};

// The document's store of finished results: the bytes of each Complete result
// by its id.
class vnResultMap
{
public:
    // Id -1 is ignored; an entry of the id is replaced.
    void Store(int id, const vnResultValue& value);
    // A Complete result read back from the entry; an empty result (kind None,
    // id -1) for id -1, no entry, or an entry without a form.
    vnResult Get(int id) const;
    void Clear() { m_entries.clear(); }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    std::map<int, vnResultValue> m_entries;
};

// Names a result after its value: a variable gives its name; a vector of the
// coordinates A[x], A[y] (or P[1x], P[1y]) gives A (or P[1]). Anything else
// leaves target as it is.
void NameFromValue(SCName& target, const SymExpression& value);

// The process-wide maximum-size level (0 to 6); other levels are refused.
bool SetMaxSizeLevel(int level);
int GetMaxSizeLevel();
