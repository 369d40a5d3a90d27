#pragma once
// Solves the figure's variables from the values of its quantitative
// constraints. Every constraint value that holds variables becomes a value
// vertex (gexpression) of a small graph of its own, joined to one vertex per
// variable (gvariable); the planner orders that graph like the geometric one
// and its constructions evaluate expressions or solve one variable from one
// prescribed expression. The engine also owns the figure's variable and
// function maps, through which every expression entering it shares one
// instance per variable and per function name.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/construct/construction.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gobject.h"
#include "expr/core/SCVariableAssignmentHandler.h"
#include "expr/core/SymScalar.h"
#include "expr/numbers/SCReal.h"
#include "expr/names/SymFunctionLookupMap.h"
#include "expr/names/SymScalarLookupMap.h"

class SymFunctionArray;
class VariableValueArray;

// A value vertex: an exact scalar with its numeric value and an auxiliary
// value kept for the vertex's owner.
class gSymScalar : public vertex
{
public:
    explicit gSymScalar(const SymScalar& value);

    int type_code() const override { return 0; }
    // Sets the value's cached number and the node's own value, and the
    // numeric value.
    void set_value(const SCReal& x) override;
    SCReal numeric_value() const override { return numeric_; }
    void set_auxiliary(const SymScalar& value) { auxiliary_ = value; }
    const SymScalar& auxiliary() const { return auxiliary_; }

    const SymScalar& value() const { return value_; }
    SymScalar& value() { return value_; }

protected:
    SymScalar value_;
    SCReal numeric_;
    SymScalar auxiliary_;
};

// The value of a constraint. A prescribed expression (given a number by its
// constraint through set_value) has its variables solved to that number; a
// held one keeps its number as a hard condition.
class gexpression : public gSymScalar
{
public:
    // Working bits of the display word during planning.
    static constexpr uint16_t kHeldValue = 1u << 0;
    static constexpr uint16_t kPrescribedValue = 1u << 1;

    explicit gexpression(const SymScalar& value) : gSymScalar(value), target_(numeric_) {}

    int type_code() const override { return 16; }
    int dof_check() const override;
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    void notify_processed(edge& e, constraint_engine& engine, bool create) override;
    void reset_for_planning() override;
    // Only the value's cached number and the numeric value change (the
    // variables are untouched); the expression becomes prescribed.
    void set_value(const SCReal& x) override;

    bool is_prescribed() const { return prescribed_ != 0; }
    void set_prescribed(bool on) { prescribed_ = on ? 1 : 0; }
    bool is_held() const { return held_ != 0; }
    void set_held(bool on) { held_ = on ? 1 : 0; }
    bool processed_flag() const { return processed_ != 0; }
    // Re-evaluates the cached numbers of the value and its intermediate
    // variables.
    void reevaluate() { value_.Reevaluate(); }
    // Re-evaluates the value from its variables and takes its number as the
    // one the constraint reads. A prescription keeps its number for the
    // solves to come (target_value).
    void follow_variables()
    {
        value_.Reevaluate();
        numeric_ = value_.GetValue();
    }
    // The number the expression's variables are solved to: the prescribed
    // one, else the number it holds.
    SCReal target_value() const { return prescribed_ != 0 ? target_ : numeric_; }
    // The number it holds, now that its variables give it, is its
    // prescription too.
    void settle_target() { target_ = numeric_; }

private:
    bool ready_to_construct() const;

    SCReal target_;
    uint8_t processed_ = 0;
    uint8_t prescribed_ = 0;
    uint8_t held_ = 0;
};

// A variable of the figure; a locked one is never changed by the solver.
class gvariable : public gSymScalar
{
public:
    explicit gvariable(const SymScalar& value);

    int type_code() const override { return 79; }
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    // Does nothing while locked.
    void set_value(const SCReal& x) override;
    bool is_locked() const { return locked_ != 0; }
    // Also sets the lock of the variable node.
    void SetLocked(bool locked);

private:
    uint8_t locked_ = 0;
};

// Joins a variable to an expression that uses it. Direction 0 undirected, 1
// from the variable to the expression, -1 from the expression to the
// variable.
class variable_expression_dependency : public edge
{
public:
    variable_expression_dependency(gvariable* variable, gexpression* expression, bool linear);

    int type_code() const override { return 0; }
    gvariable* variable() const { return static_cast<gvariable*>(first()); }
    gexpression* expression() const { return static_cast<gexpression*>(second()); }
    int32_t direction() const { return direction_; }
    void set_direction(int32_t d) { direction_ = d; }
    int32_t default_direction() const { return default_direction_; }
    bool is_linear() const { return linear_ != 0; }
    // Whether the edge may determine v (undirected or pointing to v), and
    // whether it may be determined by v (undirected or pointing away).
    bool admits_target(const gobject* v) const;
    bool admits_source(const gobject* v) const;

private:
    int32_t direction_ = 0;
    int32_t default_direction_ = 0;
    uint8_t linear_ = 0;
};

// Evaluates an expression from its variables.
class construct_gexpression : public construction
{
public:
    explicit construct_gexpression(gexpression* expression) : expression_(expression) {}
    bool queue_priority() const override;
    void construct() override;
    gobject_ptr target() const override { return expression_; }

private:
    RefCountPtr<gexpression> expression_;
};

// A variable that keeps its value.
class null_variable_construction : public construction
{
public:
    explicit null_variable_construction(gvariable* variable) : variable_(variable) {}
    gobject_ptr target() const override { return variable_; }

private:
    RefCountPtr<gvariable> variable_;
};

// Solves a variable so that a prescribed expression takes its number: by the
// linear rule when the expression is linear in it, else by a root search.
class construct_gvariable_from_expression : public construction
{
public:
    construct_gvariable_from_expression(gvariable* variable, gexpression* expression, bool linear)
        : variable_(variable), expression_(expression), linear_(linear)
    {
    }
    void construct() override;
    gobject_ptr target() const override { return variable_; }

private:
    RefCountPtr<gvariable> variable_;
    RefCountPtr<gexpression> expression_;
    bool linear_;
};

class VariableEngine : public constraint_engine
{
public:
    VariableEngine();
    ~VariableEngine() override;

    gobject* when_stuck() override;

    // Replaces every variable (then every user function) of the expression by
    // the engine's instance of the same text, adding unseen ones.
    virtual void Consolidate(SymScalar& expression);
    // A value vertex (a gexpression) for the value, entered in the engine and
    // joined to a vertex per variable; false (and no vertex) for a value
    // without variables.
    virtual bool MakeValueNode(const SymScalar& value, gobject_ptr& out);
    // Keeps a value vertex at the end of the object list, as a marked object
    // (entering it when it is not there yet), and marks the engine changed.
    virtual void AddValueNode(const gobject_ptr& node);
    // The current number of a value vertex.
    virtual SCReal NodeValue(const gobject& node) const { return node.numeric_value(); }
    bool FindVariableNode(const SymScalar& variable, gvariable*& out) const;
    void GetOrAddVariableNode(const SymScalar& variable, gvariable*& out);
    bool FindVariableByText(const std::wstring& text, SymScalar& out) const;

    void GetVariables(VariableValueArray& array) const;
    // The own number of every variable of the engine and of each parameter
    // that is a variable, by its text, replacing what the map held. A mark a
    // measurement left on a variable does not count: formulas that keep the
    // numbers they were made with are evaluated at these.
    void CollectNumbers(const std::vector<SymScalar>& parameters,
                        std::unordered_map<std::wstring, SCReal>& numbers) const;
    void GetFunctions(SymFunctionArray& array) const;
    void SetFunctions(const SymFunctionArray& array);
    int FunctionCount() const { return static_cast<int>(functions_.GetCount()); }
    // Writes the array's values (and locks) into the engine's variables and
    // re-evaluates the expressions; answers whether a lock changed.
    bool ApplyVariableValues(const VariableValueArray& array);
    void ReevaluateExpressions();
    void SyncExpressionValues();
    // Plans and runs the value graph; answers the planner's result.
    int Solve();
    void Clear();

    // Replaces the assignment handler (null keeps the current one).
    void SetAssignmentHandler(std::unique_ptr<SCVariableAssignmentHandler> handler);
    SCVariableAssignmentHandler& assignment_handler() const { return *handler_; }
    // The variables when_stuck fixed in the last solve.
    const gob_list& fixed_by_engine() const { return fixed_; }
    SymScalarLookupMap& variable_map() { return variables_; }
    SymFunctionLookupMap& function_map() { return functions_; }
    // Resets the planning marks and counters, as the start of a plan does.
    void BeginPlanning() { reset_graph(false); }

private:
    SymScalarLookupMap variables_;
    SymFunctionLookupMap functions_;
    gob_list fixed_;
    std::unique_ptr<SCVariableAssignmentHandler> handler_;
};
