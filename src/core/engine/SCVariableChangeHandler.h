#pragma once
// Told by the geometry engine after the figure's variables changed: code 1
// when values changed, 2 when the values were bound to the variable engine
// again or the functions were replaced. The document registers one.

class SCVariableChangeHandler
{
public:
    virtual ~SCVariableChangeHandler() = default;
    virtual void OnVariablesChanged(int code) = 0;
};
