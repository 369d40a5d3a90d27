#pragma once
// Evaluates one result's value on a worker thread and keeps the latest result
// of it. The worker runs five substitute-and-simplify passes and posts once,
// at the end, to the handler: Complete after the fifth pass, Partial when it
// was cancelled during a pass, None when its final step was cancelled.
// Values cross threads only as vnResultValue bytes through locked slots.
//
// A value built again node for node as the one of the kept Complete result,
// over the same variables with other numbers (a figure that moved, a new
// value of a variable), is not evaluated again when the passes that made the
// result decided nothing by the numbers of the tree: they would make the same
// result. The value is kept and the result stays.
//
// Tests may install a synchronous evaluator in place of the worker, or a pass
// function in place of the algebra's passes.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "doc/eval/vnResult.h"
#include "draw/vnValueRef.h"
#include "expr/base/AlgebraCancel.h"

// The limits of the substitute-and-simplify passes of one evaluation.
struct vnSubstituteOptions
{
    int firstLimit = 0;
    int secondLimit = 0;
    bool substituteAll = false;
    bool useAssumptions = false;

    bool operator==(const vnSubstituteOptions&) const = default;
};

class vnBackgroundEvaluateThread;

class vnBackgroundEvaluate
{
public:
    // The document's receiver of results. OnResult runs on the worker thread
    // with no lock held; the record has buffers of its own, and a receiver
    // that queues it for another thread must move it there, so that the
    // worker changes no count of those buffers afterwards.
    class Handler
    {
    public:
        virtual ~Handler() = default;
        virtual void OnResult(int id, int kind, vnResultValue value) = 0;
    };

    // Turns a value into the first result of its evaluation synchronously, in
    // place of the worker.
    class Evaluator
    {
    public:
        virtual ~Evaluator() = default;
        virtual vnResult Start(const vnValueRef& value, const vnSubstituteOptions& options) = 0;
    };

    // One substitute-and-simplify pass (0 to 4) on the worker thread.
    using Pass = std::function<SymExpression(const SymExpression&, const vnSubstituteOptions&, int)>;

    vnBackgroundEvaluate() = default;
    ~vnBackgroundEvaluate();
    vnBackgroundEvaluate(const vnBackgroundEvaluate&) = delete;
    vnBackgroundEvaluate& operator=(const vnBackgroundEvaluate&) = delete;

    // Installs the evaluator of every later Start; null restores the worker.
    static void SetEvaluator(std::shared_ptr<Evaluator> evaluator);
    // Installs the pass of workers started later; null restores the algebra's.
    static void SetPass(Pass pass);
    // How long Stop waits for a cancelled worker before abandoning it.
    static void SetStopWait(std::chrono::milliseconds wait);
    // The most one run may take inside its passes: the bytes of expression
    // memory its thread holds (small_block_pool::ThreadFootprint) and the
    // algebra's cancel checks it passes, a count of its work. A run that
    // reaches either ends Complete without a value and with a message that
    // says so. Both count the same on every run of the same expression.
    // A value, or a result, whose formula written out (every shared part
    // repeated where it is used, as a file or a text holds it) has more than
    // nodes nodes ends the same way: a value is not simplified then, and a
    // result is not kept.
    struct Limits
    {
        std::int64_t memoryBytes = kDefaultMemoryBytes;
        std::int64_t work = kDefaultWork;
        std::int64_t nodes = kDefaultNodes;
    };
    static constexpr std::int64_t kDefaultMemoryBytes = std::int64_t(1) << 30;
    static constexpr std::int64_t kDefaultWork = std::int64_t(4) << 30;
    static constexpr std::int64_t kDefaultNodes = std::int64_t(4) << 20;
    // For workers started later.
    static void SetLimits(const Limits& limits);
    static Limits GetLimits();
    // The most memory the whole process may hold while runs simplify; a run
    // that sees it passed ends like one past its own memory limit. By
    // default half of the machine's memory; 0 lifts the bound.
    static void SetProcessMemoryLimit(std::int64_t bytes);
    static std::int64_t GetProcessMemoryLimit();
    // How many runs simplify at once; later ones wait their turn, counted
    // as running and shown as pending. At least 1.
    static void SetConcurrentRuns(int runs);
    static int GetConcurrentRuns();
    // Every worker made so far stops at its next cancel check before its
    // final step, and a waiting one at once: it ends Partial or None.
    static void CancelAll();
    // Workers started and not yet ended (abandoned ones not counted).
    static int GetRunningCount();
    // Whether a worker's thread that ends gives the C library's free memory
    // back to the system, given the process's resident bytes now (-1 when
    // unknown) and after the last trim: the last thread of runs to end
    // always; one that ends while others still run once the memory grew past
    // the last trim by half of what it held then, and by kTrimAfterGrowth at
    // least.
    static bool TrimsAtThreadEnd(bool last, std::int64_t resident, std::int64_t residentAtTrim);
    static constexpr std::int64_t kTrimAfterGrowth = std::int64_t(32) << 20;

    void SetHandler(std::shared_ptr<Handler> handler) { m_handler = std::move(handler); }
    // Evaluates the value: nothing for an empty value, at once for a number,
    // otherwise on a new worker.
    void Start(const vnValueRef& value, const vnSubstituteOptions& options);
    // A result that needs no evaluation; the handler is not told.
    void SetCompleteResult(const vnValueRef& value);
    // Takes a later result of a synchronous evaluator and tells the handler.
    void Deliver(const vnResult& result);
    // Ends the worker, keeping its result when it was Complete. A worker that
    // does not end within the stop wait is abandoned: nothing of it is kept.
    void Stop();
    // The latest result; joins a worker that posted Complete.
    vnResult Poll() const;
    bool HasWorker() const { return m_worker != nullptr; }

    bool IsAngle() const { return m_isAngle; }
    void SetIsAngle(bool isAngle) { m_isAngle = isAngle; }
    vnValueRef GetValue() const { return m_value; }
    // Keeps the value without evaluating it; the latest result stays.
    void SetValue(const vnValueRef& value) { m_value = value; }

private:
    void StopWorker() const;
    // Whether the kept result holds for a value of the structure and options.
    bool KeptResultHolds(const std::vector<std::uint64_t>& structure, const vnSubstituteOptions& options) const;

    bool m_isAngle = false;
    vnValueRef m_value; // the value last given to Start
    // The structure and options of the value the kept result (or the
    // running worker) was started from; empty when unknown.
    std::vector<std::uint64_t> m_structure;
    vnSubstituteOptions m_options;
    // Whether the kept result was made by passes that decided nothing by the
    // numbers of the tree.
    mutable bool m_keptHoldsForStructure = false;
    std::shared_ptr<Handler> m_handler;
    // A finished worker is collected by Poll, which callers use as a query.
    mutable std::shared_ptr<vnResult> m_kept;
    mutable std::shared_ptr<vnBackgroundEvaluateThread> m_worker;
};

// One direction of the hand-over between the GUI thread and a worker: one
// thread posts, the other reads. The poster writes only the pending bytes and
// the stored kind and id; the stored values are made by the reader.
class vnResultSlot
{
public:
    // Why a run ended without a value.
    enum Reason : int {
        kNoReason = 0,
        kTooMuchMemory = 1,
        kTooMuchWork = 2,
        kProcessMemory = 3,
        kTooManyNodes = 4,
    };

    explicit vnResultSlot(const vnResult& stored) : m_stored(stored) {}

    void Post(int id, int kind, const vnValueRef& value, vnBackgroundEvaluate::Handler* handler,
              Reason reason = kNoReason);
    void Post(const vnResult& result, vnBackgroundEvaluate::Handler* handler, Reason reason = kNoReason)
    {
        Post(result.id, result.kind, result.value2, handler, reason);
    }
    // The result as last posted; a reason posted with it becomes its text,
    // in the user's language (on the reading thread).
    vnResult Read();
    void SetStoredId(int id);
    // The limits the reasons' messages name.
    void SetLimits(const vnBackgroundEvaluate::Limits& limits) { m_limits = limits; }

    // The message of a run that ended for the reason, under the limits.
    static std::wstring ReasonText(Reason reason, const vnBackgroundEvaluate::Limits& limits);

private:
    std::mutex m_lock;
    vnResultValue m_pending;
    vnResult m_stored;
    Reason m_reason = kNoReason;
    vnBackgroundEvaluate::Limits m_limits;
};

// The worker of one run. Held by its vnBackgroundEvaluate and by its own
// thread, so an abandoned worker keeps its slots and handler to its end.
class vnBackgroundEvaluateThread : public std::enable_shared_from_this<vnBackgroundEvaluateThread>
{
public:
    vnBackgroundEvaluateThread(std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                               const vnSubstituteOptions& options, bool isAngle,
                               vnBackgroundEvaluate::Pass pass, const vnResult& inputTemplate,
                               const vnResult& outputTemplate);
    ~vnBackgroundEvaluateThread();

    // Counts the worker as running and starts its thread.
    void Run();
    // Sets the cancel flag and waits at most `wait` for the end; then joins,
    // or abandons the worker when it has not ended.
    bool CancelAndJoin(std::chrono::milliseconds wait);
    // On the worker's own thread (the algebra's cancel hook): also true,
    // once and for good, when the run passes one of its limits inside a pass.
    bool IsCancelled() const;
    // Whether a stop was asked of this worker, by its own flag or by the
    // cancel generation.
    bool StopRequested() const;

    vnResultSlot& Input() { return m_input; }
    vnResultSlot& Output() { return m_output; }
    // After a Complete run: whether its passes decided nothing by the
    // numbers of the tree, so that every tree of the same structure has the
    // same result.
    bool MadeByStructureAlone() const { return m_byStructureAlone; }

private:
    void Entry();
    void Evaluate(std::optional<vnResult>& read, bool& failed);
    void ReleaseRunningCount();

    std::shared_ptr<vnBackgroundEvaluate::Handler> m_handler;
    vnSubstituteOptions m_options;
    vnBackgroundEvaluate::Pass m_pass;
    vnResultSlot m_input;
    vnResultSlot m_output;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_inPass{false};
    // From the start of the run to its final step, the cancel generation
    // stops it wherever it is.
    std::atomic<bool> m_stoppable{false};
    std::atomic<bool> m_abandoned{false};
    std::atomic<bool> m_countReleased{false};
    std::atomic<bool> m_byStructureAlone{false};
    const int m_serial;
    const bool m_isAngle;
    const vnBackgroundEvaluate::Limits m_limits;
    // Worker thread only: the work counted so far, its memory when it
    // began, and the limit it passed.
    mutable std::int64_t m_work = 0;
    std::int64_t m_footprintBase = 0;
    mutable vnResultSlot::Reason m_tooLarge = vnResultSlot::kNoReason;
    std::thread m_thread;
    std::mutex m_doneLock;
    std::condition_variable m_doneSignal;
    bool m_done = false;
};

// The algebra's cancel hook: true on a worker whose own flag is set, or whose
// serial is below the cancel generation while it is inside a pass; never on
// any other thread.
class vnBackgroundEvaluateCancel : public AlgebraCancel
{
public:
    bool IsCancelled() const override;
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
