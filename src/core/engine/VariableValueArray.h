#pragma once
// Plain arrays in which the document, its containers, the dialogs and the
// variable engine hand sets of variables and user functions to each other,
// the functional that writes such a set of values into an expression, and
// the assignment handlers the variable engine can be given.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "algebra/SymScalarFunctional.h"
#include "expr/core/SCVariableAssignmentHandler.h"
#include "expr/core/SymScalar.h"
#include "expr/names/AbstractName.h"
#include "expr/names/SCName.h"
#include "expr/names/SymFunction.h"
#include "expr/numbers/SCReal.h"

class RVVariable;

// Variables (each entry a handle on a variable node) with one flag byte each;
// the variable engine stores each variable's lock byte there.
class VariableValueArray
{
public:
    VariableValueArray() = default;

    // Drops the old contents; n zero-valued entries and n flag bytes of 0.
    void Resize(int n);
    int Count() const { return static_cast<int>(values_.size()); }

    const SymScalar& ValueAt(int i) const { return values_[static_cast<std::size_t>(i)]; }
    SymScalar& ValueAt(int i) { return values_[static_cast<std::size_t>(i)]; }
    void SetEntryAt(int i, const SymScalar& variable) { values_[static_cast<std::size_t>(i)] = variable; }
    std::uint8_t FlagAt(int i) const { return flags_[static_cast<std::size_t>(i)]; }
    void SetFlagAt(int i, std::uint8_t flag) { flags_[static_cast<std::size_t>(i)] = flag; }

    // The name of entry i's variable (an empty name when it holds none).
    SCName NameAt(int i) const;
    // The value of entry i, evaluated from its node.
    SCReal NumericValueAt(int i) const;
    // Copies the variable's domain range and answers true; answers false
    // (outputs untouched) when it has none or the entry is no variable.
    bool GetRangeAt(int i, SCReal& min, SCReal& max) const;
    void SetRangeAt(int i, const SCReal& min, const SCReal& max);
    // Sets the entry's cached value and the variable's own value.
    void SetValueAt(int i, const SCReal& value);

private:
    RVVariable* VariableAt(int i) const;

    std::vector<SymScalar> values_;
    std::vector<std::uint8_t> flags_;
};

// User functions, in the order they were given.
class SymFunctionArray
{
public:
    SymFunctionArray() = default;

    // Drops the old handles; n empty handles.
    void Resize(int n);
    int Count() const { return static_cast<int>(functions_.size()); }
    const SymFunction& FunctionAt(int i) const { return functions_[static_cast<std::size_t>(i)]; }
    void SetFunctionAt(int i, const SymFunction& f) { functions_[static_cast<std::size_t>(i)] = f; }

    SCName NameAt(int i) const;
    // What function i stands for: itself for a function given by a body, the
    // definition of a generic function.
    SymFunction DefinitionAt(int i) const;
    // Gives a generic function (kind 3) the definition and returns its answer;
    // other kinds are left alone and their kind is returned.
    int SetDefinitionAt(int i, const SymFunction& definition);

private:
    std::vector<SymFunction> functions_;
};

// Writes the values of a variable array into the variables of an expression
// (by name), both into each variable node's own value and into the handles'
// cached values, so that the expression evaluates at those values.
class ApplyVariablesFunctional : public RecurseFirstSymScalarFunctional
{
public:
    explicit ApplyVariablesFunctional(const VariableValueArray& variables);
    void Visit(SymScalar& handle) override;

private:
    std::map<std::wstring, SCReal, CodeUnitLess> values_;
};

// Applies the array's values to the expression in place and returns a copy.
SymScalar ApplyVariables(SymScalar& expression, const VariableValueArray& variables);

// Gives the variables the values 1, 2, 3, ... in array order; for tests.
class TestVariableAssignmentHandler : public SCVariableAssignmentHandler
{
public:
    void Assign(VariableValueArray& variables) override;
};

// Leaves every variable at its current value: the fixed variables keep what
// the figure had when they were fixed.
class KeepValuesAssignmentHandler : public SCVariableAssignmentHandler
{
public:
    void Assign(VariableValueArray& variables) override;
};
