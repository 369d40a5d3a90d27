#pragma once
// A background evaluator for tests and benchmarks that completes every
// evaluation at once with its value as it stands, under a new result id, so
// that a document's results settle without a worker thread.

#include "doc/eval/vnBackgroundEvaluate.h"

class AtOnceEvaluator : public vnBackgroundEvaluate::Evaluator
{
public:
    vnResult Start(const vnValueRef& value, const vnSubstituteOptions&) override
    {
        vnResult result(value, kResultComplete);
        result.AssignNewId();
        return result;
    }
};
