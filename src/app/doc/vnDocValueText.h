#pragma once
// Reading typed values for the set operations: a text parsed into a scalar,
// a number or a plain variable, and a vector or point value split into its
// two components. Each answers false, its outputs untouched, for anything
// else.

#include <string>

#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/numbers/SCReal.h"

// The parser mode the typed numbers and variable names are read in.
constexpr int kValueTextParserMode = 1;
// Values are compared by their texts with this many significant digits.
constexpr int kValueTextDigits = 15;

// Parses text in the given parser mode; true, with the result, when the parse
// reported no error and gave a scalar.
bool ParseScalarText(const std::wstring& text, SymScalar& result, int parserMode);
// True only for a scalar whose node is a number; the number is given.
bool ParseNumberText(const std::wstring& text, SCReal& result);
// Why a text typed where a number belongs was not taken.
enum class NumberTextError {
    kNone,         // taken
    kUnreadable,   // no formula of one value
    kUsesVariable, // a formula of a variable, not of numbers
    kNotReal,      // a formula of numbers whose value is no finite real number
};
// Reads a number typed as a number or as a formula of numbers (2*pi, 1/2,
// -sqrt(2)); kNone with the value, else why not, with the first variable's
// name for kUsesVariable when asked. The result is untouched on refusal.
NumberTextError ReadNumberExpression(const std::wstring& text, SCReal& result,
                                     std::wstring* variable = nullptr);
// A number or formula of numbers whose value is a finite real: the ends of
// a curve's domain are typed this way.
bool ParseRealValue(const std::wstring& text, SCReal& result);
// True only for a plain variable.
bool ParseVariableText(const std::wstring& text, SymScalar& result);
// True for a vector or a point, with its components.
bool SplitVectorValue(const SymExpression& value, SymScalar& x, SymScalar& y);
// Whether the scalar is a plain variable (not an intermediate one).
bool IsPlainVariable(const SymScalar& value);
// The comparison text of a value: empty for an empty one.
std::wstring ValueText(const SymExpression& value);
