#pragma once
// Small helpers for tests of expression nodes: variables with values, the
// eight text syntaxes of a node, and a round trip through the binary form.

#include <string>
#include <vector>

#include "expr/core/RValue.h"
#include "expr/core/SCBufObject.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"

inline SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Linear (15 digits), Mathematica, Java/C, Maple, MuPAD, Derive, Maxima,
// TI-Nspire: the order of the spelling tables.
inline std::vector<std::wstring> Texts(const SymScalar& s)
{
    const RValue* n = s.GetNode();
    return {n->GetText(15),     n->GetMathematicaText(1), n->GetJavaText(),    n->GetMapleText(1),
            n->GetMupadText(1), n->GetDeriveText(1),      n->GetMaximaText(1), n->GetNspireText(1)};
}

// Written to the binary form and read back; an empty handle when the read
// fails.
inline SymScalar RoundTrip(const SymScalar& value)
{
    const RefCountPtr<SCBufObject> buffer = SymExpression(value).WriteToBuffer();
    SymExpression holder;
    if (holder.ReadFromBuffer(*buffer) != 0)
        return SymScalar(static_cast<RValue*>(nullptr));
    return holder.ToScalar();
}
