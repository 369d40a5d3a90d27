/*
 * Rewrites trigonometric nodes in place by giving the handle a new tree. For a sine or cosine, the
 * argument's node picks the expander method through SplitDispatch, and other kinds stay unchanged;
 * degree and radian conversion is left to the node's own methods.
 */
#include "algebra/TrigExpandFunctional.h"

#include "algebra/TrigExpander.h"
#include "expr/core/RValue.h"

void TrigExpandFunctional::Visit(SymScalar& handle)
{
    const RValue* node = handle.GetNode();
    const int kind = node->Kind();
    if (kind == RValue::kSin) {
        SinTrigExpander expander;
        handle = node->GetFirstOperand().GetNode()->SplitDispatch(expander);
    } else if (kind == RValue::kCos) {
        CosTrigExpander expander;
        handle = node->GetFirstOperand().GetNode()->SplitDispatch(expander);
    }
}

void DegreeTrigsToRadianTrigsFunctional::Visit(SymScalar& handle)
{
    handle = handle.GetNode()->ToRadianForm();
}

void RadianTrigsToDegreeTrigsFunctional::Visit(SymScalar& handle)
{
    handle = handle.GetNode()->ToDegreeForm();
}
