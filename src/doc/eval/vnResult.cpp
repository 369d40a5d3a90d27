/*
 * From a handle both values share one object; from an expression each gets its own, in radians
 * form.
 */
#include "doc/eval/vnResult.h"

vnResult::vnResult(const vnValueRef& value, int kind) : value(value), value2(value), kind(kind) {}

vnResult::vnResult(const SymExpression& expression, int kind)
    : value(expression, 0), value2(expression, 0), kind(kind)
{
}
