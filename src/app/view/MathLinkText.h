#pragma once
// Reading an expression that Mathematica sends back over the link as its
// text: strings, symbols and numbers as the link gives them, functions as
// head[argument, argument, ...].

#include <string>

#include "links/vnMathLink.h"

// The link's token codes.
enum MathLinkToken {
    kMathLinkString = 34,
    kMathLinkSymbol = 35,
    kMathLinkReal = 42,
    kMathLinkInteger = 43,
    kMathLinkFunction = 70,
};

// Expressions nested deeper, or functions claiming more arguments, are
// refused.
constexpr int kMathLinkMaxDepth = 256;
constexpr int kMathLinkMaxArguments = 65536;

// Appends the next expression's text; false when the link fails or reports
// an error, sends another token, nests too deep or claims too many
// arguments (what was appended so far stays).
bool MathLinkToText(vnMathLink& link, vnMathLink::Link handle, std::string& text);
