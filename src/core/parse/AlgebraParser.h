#pragma once
// Turns a text of the algebra input language into a symbolic value, and
// applies named functions to argument lists for that language and for the
// content-MathML reader. Callers make one per use, parse once or a few times
// and read the last error code (0 after a successful parse) and message.

#include <map>
#include <string>

#include "expr/core/SymExpression.h"

class AlgebraParser
{
public:
    // Ids of the function-name table.
    enum FunctionId : int {
        kCos = 1,
        kSin = 2,
        kTan = 3,
        kArcCos = 4,
        kArcSin = 5,
        kArcTan = 6,
        kSqrt = 7,
        kCosh = 11,
        kSinh = 12,
        kTanh = 13,
        kAbs = 17,
        kSignum = 18,
        kExp = 19,
        kLog = 20,
        kExpand = 21,
        kGcd = 22,
        kSimplify = 23,
        kDiff = 24,
        kImplicitize = 25,
        kSolve = 26,
        kPiecewise = 27,
    };

    // With a nonzero low byte of `mode`, a name that is not in the table is
    // applied as a generic user function; with zero it has no value.
    explicit AlgebraParser(int mode = 1);

    // Parses `text` (up to its first U+0000). On failure the result is a
    // scalar error node carrying the code, and the code and message are kept;
    // an empty result is an error node with code 0. With `simplify` the value
    // is returned simplified.
    SymExpression Parse(const std::wstring& text, bool simplify = false);

    // The named function applied to `arguments` (one value or a list of
    // them); empty when the application has no value. A non-scalar argument
    // is returned unchanged. A name outside the table applies a new generic
    // user function (mode permitting); such a name must be acceptable to
    // SCName, which throws InvalidNameText otherwise.
    SymExpression ApplyFunction(const std::wstring& name, const SymExpression& arguments) const;

    int GetLastErrorCode() const { return m_lastErrorCode; }
    const std::wstring& GetLastErrorMessage() const { return m_lastErrorMessage; }

    // The message of the failure raised by rule actions (code 13).
    static const wchar_t* const kActionFailedMessage;
    // The message of a token the grammar does not accept (code 16).
    static const wchar_t* const kSyntaxErrorMessage;
    // Deepest tree the algebra text and the content MathML reader accept;
    // deeper input fails (code 17) with kTooDeepMessage. The presentation
    // MathML reader refuses elements nested deeper than this as well.
    static constexpr int kMaxNestingDepth = 1000;
    static const wchar_t* const kTooDeepMessage;
    // The message of an integer literal too large to hold (code 17).
    static const wchar_t* const kIntegerTooLargeMessage;
    // The message of a derivative whose carried-out form would exceed
    // DerivativeRValue::kMaxCarriedOutNodes (code 17); the content MathML
    // reader refuses such a value with it as well.
    static const wchar_t* const kDerivativeTooLargeMessage;
    // Longest message kept from a failure.
    static constexpr std::size_t kMaxMessageLength = 127;

private:
    SymExpression ApplyPiecewise(const SymExpression& arguments) const;
    SymExpression ApplyUnknownFunction(const std::wstring& name, const SymScalar& argument) const;

    std::map<std::wstring, int> m_functions;
    int m_mode;
    int m_lastErrorCode = 0;
    std::wstring m_lastErrorMessage;
};
