#include "expr/logic/RelationSupport.h"

#include "expr/core/RValue.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

namespace relation_support {

MUIObjectRef RowDisplay(const SymScalar& left, const std::wstring& relation, const SymScalar& right,
                        const DisplayOptions& options)
{
    MUIObjectRef row = left.GetNode()->GetDisplay(options);
    row.Append(MUIString::CreateFromText(relation));
    row.Append(right.GetNode()->GetDisplay(options));
    return row;
}

void CrossMultiply(const SymScalar& left, const SymScalar& right, SymScalar& newLeft, SymScalar& newRight,
                   SymScalar& denominators)
{
    const SymScalar l = left.GetNode()->RationalSimplify();
    const SymScalar r = right.GetNode()->RationalSimplify();
    SymScalar nL;
    SymScalar dL;
    SymScalar nR;
    SymScalar dR;
    l.GetNode()->NumeratorDenominator(nL, dL, false);
    r.GetNode()->NumeratorDenominator(nR, dR, false);
    newLeft = nL * dR;
    newRight = nR * dL;
    denominators = dL * dR;
}

} // namespace relation_support
