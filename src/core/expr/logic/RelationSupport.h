#pragma once
// Steps shared by the equation and the inequality nodes.

#include <string>

#include "expr/core/SymScalar.h"

class MUIObjectRef;
struct DisplayOptions;

namespace relation_support {

// left, the relation text, right on one row.
MUIObjectRef RowDisplay(const SymScalar& left, const std::wstring& relation, const SymScalar& right,
                        const DisplayOptions& options);

// Both sides rationally simplified and cross-multiplied: left := nL·dR and
// right := nR·dL. `denominators` receives dL·dR.
void CrossMultiply(const SymScalar& left, const SymScalar& right, SymScalar& newLeft, SymScalar& newRight,
                   SymScalar& denominators);

} // namespace relation_support
