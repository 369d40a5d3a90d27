/*
 * Sends each evaluation through one evaluator shared by all instances and passes the results on.
 * Start and SetCompleteResult both end in Deliver, which stores the result before the handler
 * hears of it, so a handler that polls gets the new one.
 */
#include "doc/eval/vnBackgroundEvaluate.h"

namespace {

// The value is its own complete result.
class ImmediateEvaluator : public vnBackgroundEvaluate::Evaluator
{
public:
    vnResult Start(const vnValueRef& value, const vnSubstituteOptions&) override
    {
        return vnResult(value, kResultComplete);
    }
};

std::shared_ptr<vnBackgroundEvaluate::Evaluator>& InstalledEvaluator()
{
    // Built on first use, so installing an evaluator does not depend on the order in which static
    // objects are initialised.
    static std::shared_ptr<vnBackgroundEvaluate::Evaluator> evaluator;
    return evaluator;
}

} // namespace

void vnBackgroundEvaluate::SetEvaluator(std::shared_ptr<Evaluator> evaluator)
{
    InstalledEvaluator() = std::move(evaluator);
}

void vnBackgroundEvaluate::Start(const vnValueRef& value, const vnSubstituteOptions& options)
{
    m_value = value;
    static ImmediateEvaluator immediate;
    // Looked up at each start; an evaluation already started keeps the evaluator it had.
    Evaluator* evaluator = InstalledEvaluator() ? InstalledEvaluator().get() : &immediate;
    Deliver(evaluator->Start(value, options));
}

void vnBackgroundEvaluate::SetCompleteResult(const vnValueRef& value)
{
    Stop();
    m_value = value;
    Deliver(vnResult(value, kResultComplete));
}

void vnBackgroundEvaluate::Deliver(const vnResult& result)
{
    m_latest = result;
    if (m_handler)
        m_handler->OnResult(result);
}
