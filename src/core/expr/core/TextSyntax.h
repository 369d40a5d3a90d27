#pragma once
// The eight text syntaxes of the nodes: the program's own linear text and the
// algebra systems' texts (Java/C included).

enum class TextSyntax {
    kLinear,
    kMathematica,
    kJava,
    kMaple,
    kMupad,
    kDerive,
    kMaxima,
    kNspire,
};
