#pragma once
// The outcome of a calculation: the value given for evaluation, the evaluated
// value, how far the evaluation got, the run's id, and the result's name and
// settings. A plain record; values are shared between copies, not cloned.

#include <string>

#include "doc/eval/vnResultSettings.h"
#include "draw/vnValueRef.h"
#include "expr/names/SCName.h"

enum vnResultKind {
    kResultNone = 0,
    kResultPending = 1,
    kResultPartial = 2,
    kResultComplete = 3,
};

class vnResult
{
public:
    vnResult() = default;
    explicit vnResult(int kind) : kind(kind) {}
    // Both value slots hold the same value.
    vnResult(const vnValueRef& value, int kind);
    // Each value slot holds its own new value made from the expression.
    vnResult(const SymExpression& expression, int kind);

    vnResultSettings GetSettings() const { return settings; }
    vnValueRef GetValue() const { return value; }
    vnValueRef GetValue2() const { return value2; }
    // id := the process-wide result-id counter, which then counts up.
    void AssignNewId();

    vnResultSettings settings;
    SCName name;
    int id = -1;
    vnValueRef value;
    vnValueRef value2;
    int kind = kResultNone;
    std::wstring text;
    // The quantity has no value on the figure as it stands (an object it
    // measures has no place, or the figure no solution at its variables'
    // values): kind None, and text says so. Neither stopped nor pending, and
    // never to be written as a number.
    bool withoutValue = false;
};
