/*
 * Builds results from a shared value or a fresh expression and takes ids from one atomic counter
 * that starts at 0, above the unset id of -1.
 */
#include "doc/eval/vnResult.h"

#include <atomic>

namespace {

std::atomic<int> g_nextResultId{0};

} // namespace

vnResult::vnResult(const vnValueRef& value, int kind) : value(value), value2(value), kind(kind) {}

vnResult::vnResult(const SymExpression& expression, int kind)
    : value(expression, 0), value2(expression, 0), kind(kind)
{
}

void vnResult::AssignNewId()
{
    id = g_nextResultId.fetch_add(1, std::memory_order_relaxed);
}
