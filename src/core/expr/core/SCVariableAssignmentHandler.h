#pragma once
// Chooses values for variables that a solver had to fix: given the array of
// those variables, it sets the value of each entry (VariableValueArray's
// SetValueAt). The variable engine owns one and calls it after a solve that
// locked variables.

class VariableValueArray;

class SCVariableAssignmentHandler
{
public:
    virtual ~SCVariableAssignmentHandler() = default;
    virtual void Assign(VariableValueArray& variables) = 0;
};
