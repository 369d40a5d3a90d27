#pragma once
// Evaluates one result's value and keeps the latest result of it. What does
// the evaluation is an installable evaluator: by default the value is its own
// complete result at once; tests install one that keeps results pending and
// deliver them later. The worker thread and its passes replace the default
// evaluator without changing this interface.

#include <memory>

#include "doc/eval/vnResult.h"
#include "doc/eval/vnValueRef.h"

// The limits of the substitute-and-simplify passes of one evaluation.
struct vnSubstituteOptions
{
    int firstLimit = 0;
    int secondLimit = 0;
    bool substituteAll = false;
    bool useAssumptions = false;
};

class vnBackgroundEvaluate
{
public:
    // The document's receiver of results.
    class Handler
    {
    public:
        virtual ~Handler() = default;
        virtual void OnResult(const vnResult& result) = 0;
    };

    // Turns a value into the first result of its evaluation.
    class Evaluator
    {
    public:
        virtual ~Evaluator() = default;
        virtual vnResult Start(const vnValueRef& value, const vnSubstituteOptions& options) = 0;
    };

    // Installs the evaluator of every later Start; null restores the default.
    static void SetEvaluator(std::shared_ptr<Evaluator> evaluator);

    void SetHandler(std::shared_ptr<Handler> handler) { m_handler = std::move(handler); }
    void Start(const vnValueRef& value, const vnSubstituteOptions& options);
    // A result that needs no evaluation.
    void SetCompleteResult(const vnValueRef& value);
    // Takes a later result of the running evaluation and tells the handler.
    void Deliver(const vnResult& result);
    void Stop() {}
    vnResult Poll() const { return m_latest; }

    bool IsAngle() const { return m_isAngle; }
    void SetIsAngle(bool isAngle) { m_isAngle = isAngle; }
    vnValueRef GetValue() const { return m_value; }
    // Keeps the value without evaluating it; the latest result stays.
    void SetValue(const vnValueRef& value) { m_value = value; }

private:
    bool m_isAngle = false;
    vnValueRef m_value;
    std::shared_ptr<Handler> m_handler;
    vnResult m_latest;
};

// Keeps every evaluation pending and remembers how it was started; tests
// install it and deliver the later results through Deliver.
class vnPendingEvaluator : public vnBackgroundEvaluate::Evaluator
{
public:
    vnResult Start(const vnValueRef& value, const vnSubstituteOptions& options) override
    {
        lastOptions = options;
        ++started;
        return vnResult(value, kResultPending);
    }

    vnSubstituteOptions lastOptions;
    int started = 0;
};
