#pragma once
// The one object through which the document, the command handlers and test
// programs build a figure, change it and resolve it. It is the figure's
// planner itself and composes the variable engine, the name spaces and name
// generators of variables and objects, the symbolic construction context and
// the pools of parameter names.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/NameGenerator.h"
#include "engine/NameSpace.h"
#include "engine/SCVariableChangeHandler.h"
#include "engine/VariableEngine.h"
#include "engine/graph/constraint_engine.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/names/AbstractName.h"
#include "expr/names/SCName.h"

class AddedVariableNotifier;
class RemovedObjectCollector;
class SymFunctionArray;
class VariableValueArray;
class gobjectVisitor;

class GeometryEngine : public constraint_engine
{
public:
    GeometryEngine();
    ~GeometryEngine() override;

    // ---- Composition and lifecycle ----
    static std::wstring GetAboutText();
    // Deletes the handler registered before and takes the new one (null allowed).
    void SetVariableChangeHandler(std::unique_ptr<SCVariableChangeHandler> handler);
    SCVariableChangeHandler* GetVariableChangeHandler() const { return changeHandler_.get(); }
    // Names the object; reserves the name for points, lines, segments and
    // vectors; enters it into the lookup map. Always true.
    bool SetObjectName(const gobject_ptr& object, const SCName& name);
    // The object entered under the text, or null.
    gobject_ptr FindObjectByName(const std::wstring& text) const;
    // Every entry of the object list, removed ones included, in list order.
    void VisitObjects(gobjectVisitor& visitor) const;
    // Kinds 0, 1, 2, 3 and 9: the next free name of the pool into name;
    // other kinds leave name alone.
    SCName* NextParameterName(SCName* name, unsigned kind, bool restart);
    // Kinds 4 to 8 and 10: the first free set of names, one per letter of the
    // pool's pattern; other kinds do nothing.
    void NextParameterNames(unsigned kind, SCName* names);

    // ---- Removal, selection and tentative changes ----
    void Select(const gobject_ptr& object);
    void ClearSelection();
    int RemoveSelected(RemovedObjectCollector* collector, bool resolve);
    void RemoveObject(const gobject_ptr& object, RemovedObjectCollector* collector, bool resolve);
    void RemoveEdgesBetween(const gobject_ptr& a, const gobject_ptr& b, RemovedObjectCollector* collector);
    bool RemoveAxisIncidences(const gobject_ptr& point, RemovedObjectCollector* collector);
    void PurgeRemoved(RemovedObjectCollector* collector);
    static void CollectRemoved(const gob_list& list, RemovedObjectCollector* collector);
    // Rolls back an open tentative change.
    void CloseTentative();

    // ---- Resolution and variable updates ----
    int ResolveConstraints(bool keepPlan = false);
    void UpdateVariables(bool force);
    void RebindValues();
    void RefreshValues();
    void ReorderVariables();
    void SetVariableValues(const VariableValueArray& values);
    void SetFunctions(const SymFunctionArray& functions);
    void SetFunctionsAndValues(const VariableValueArray& values, const SymFunctionArray& functions);
    bool TestPlan();
    int IndexOfObject(const gobject_ptr& object) const;
    void SwapObjectPosition(const gobject_ptr& object, int position);
    void ReportAddedVariables(AddedVariableNotifier& target);
    static SymScalar InlineIntermediateVariables(const SymScalar& value);

    // ---- State ----
    VariableEngine& GetVariableEngine() { return variables_; }
    SymbolicConstructionContext& GetContext() { return context_; }
    SymConstructionFormulas* GetFormulas() const { return formulas_.get(); }
    GeometryNameGenerator& GetObjectNameGenerator() { return objectNameGenerator_; }
    NameSpaceArray& GetVariableNameSpaces() { return variableNames_; }
    bool VariablesChanged() const { return variablesChanged_ != 0; }
    bool ValuesDirty() const { return valuesDirty_ != 0; }
    void SetValuesDirty() { valuesDirty_ = 1; }
    bool SymbolicResultsChanged() const { return symbolicResultsChanged_ != 0; }
    bool ResolveSuspended() const { return resolveSuspended_ != 0; }
    void SetResolveSuspended(bool on) { resolveSuspended_ = on ? 1 : 0; }
    std::uint32_t VariableOrderStamp() const { return variableOrderStamp_; }
    std::size_t LookupMapSize() const { return lookup_.size(); }

private:
    void NotifyVariablesChanged(int code);
    // Drops the lookup entries of objects that are no longer live.
    void ForgetRemovedNames();

    VariableEngine variables_;
    std::uint8_t variablesChanged_ = 1;
    std::uint8_t valuesDirty_ = 0;
    std::uint32_t variableOrderStamp_ = 0;
    std::uint8_t symbolicResultsChanged_ = 0;
    std::uint8_t resolveSuspended_ = 0;
    NameSpaceArray variableNames_;
    NameSpaceArray objectNames_;
    SubscriptNameGenerator resultNames_;
    GeometryNameGenerator objectNameGenerator_;
    std::map<std::wstring, gobject_ptr, CodeUnitLess> lookup_;
    SymbolicConstructionContext context_;
    std::unique_ptr<SymConstructionFormulas> formulas_;
    std::unique_ptr<SCVariableChangeHandler> changeHandler_;
    // The scalar pools (kinds 0, 2, 1, 3, 9) and the name-set pools (kinds
    // 4, 6, 8, 7, 5, 10), indexed by kind.
    std::array<std::unique_ptr<NameGenerator>, 11> scalarPools_;
    std::array<std::unique_ptr<SubscriptNameArrayGenerator>, 11> setPools_;
};
