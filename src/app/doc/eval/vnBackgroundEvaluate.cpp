#include "doc/eval/vnBackgroundEvaluate.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <system_error>

#include <wx/intl.h>
#include <wx/string.h>

#include "algebra/NodeCountFunctional.h"
#include "algebra/SimplificationCache.h"
#include "draw/AngleMode.h"
#include "expr/base/SmallBlockPool.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/core/ValueDependentSteps.h"
#include "geom/SymVector.h"

namespace {

// The worker whose thread is calling, for the cancel hook; null elsewhere.
thread_local const vnBackgroundEvaluateThread* t_currentWorker = nullptr;

std::atomic<int> g_runningCount{0};
std::atomic<int> g_nextWorkerSerial{0};
std::atomic<int> g_cancelGeneration{0};
std::atomic<long long> g_stopWaitMs{10000};
std::atomic<std::int64_t> g_memoryLimit{vnBackgroundEvaluate::kDefaultMemoryBytes};
std::atomic<std::int64_t> g_workLimit{vnBackgroundEvaluate::kDefaultWork};
std::atomic<std::int64_t> g_nodeLimit{vnBackgroundEvaluate::kDefaultNodes};

// Half of the machine's memory, or none known.
std::int64_t DefaultProcessMemoryLimit()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return std::int64_t(pages) * pageSize / 2;
}

std::atomic<std::int64_t> g_processMemoryLimit{DefaultProcessMemoryLimit()};

// The process's resident memory in bytes, -1 when it cannot be read.
std::int64_t ProcessResidentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return -1;
    long size = 0;
    long resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? std::int64_t(resident) * sysconf(_SC_PAGESIZE) : -1;
}

// The size (vnValueRef::GetSize) up to which a stopped run hands over the
// value it had reached.
constexpr int kLargestStoppedValue = 20000;

// The process memory is looked at once in this many cancel checks.
constexpr std::int64_t kProcessMemoryCheckEvery = 4096;

int DefaultConcurrentRuns()
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

// The turns of the runs: at most so many simplify at once, the others wait
// in the order they were made.
struct RunQueue
{
    std::mutex lock;
    std::condition_variable changed;
    std::set<int> waiting; // serials
    int inTurn = 0;
    int allowed = DefaultConcurrentRuns();
};

RunQueue& Runs()
{
    static RunQueue queue;
    return queue;
}

// The workers' threads that have not ended yet.
std::atomic<int> g_liveWorkerThreads{0};
// The process's resident memory after the last trim.
std::atomic<std::int64_t> g_residentAtTrim{0};

// Made first on a worker's thread, so ended last, after the algebra's
// blocks of the thread went back to the general allocator: the memory the
// runs took goes back to the system as they end. Runs wait for their turn
// on threads of their own, and each thread may take an arena of the C
// library of its own; an arena's free memory is not returned by itself, so
// without the trim every arena would keep the most its runs ever took, and a
// figure of many large results would hold that much again for each arena.
// The trim walks every arena of the process, the document's own included,
// so a trim at the end of each of a figure's many runs would cost as much
// as the runs themselves: the last thread of runs to end trims, and one that
// ends while others still run trims only once the memory grew well past
// where the last trim left it (TrimsAtThreadEnd).
// Under the address
// sanitizer its own allocator holds that memory and the C library's arenas
// hold none of it; trimming them from a thread that never used them trips
// the C library's check of the arena at the thread's end, so there is no
// trim.
struct ReturnMemoryAtThreadEnd
{
    bool armed = false;
    void Arm()
    {
        armed = true;
        g_liveWorkerThreads.fetch_add(1);
    }
    ~ReturnMemoryAtThreadEnd()
    {
        if (!armed)
            return;
        const bool last = g_liveWorkerThreads.fetch_sub(1) == 1;
#if !defined(__SANITIZE_ADDRESS__)
        if (vnBackgroundEvaluate::TrimsAtThreadEnd(last, last ? 0 : ProcessResidentBytes(),
                                                   g_residentAtTrim.load())) {
            malloc_trim(0);
            g_residentAtTrim = ProcessResidentBytes();
        }
#else
        (void)last;
#endif
    }
};

thread_local ReturnMemoryAtThreadEnd t_returnMemory;

void WakeWaitingRuns()
{
    RunQueue& runs = Runs();
    std::lock_guard<std::mutex> lock(runs.lock);
    runs.changed.notify_all();
}

std::shared_ptr<vnBackgroundEvaluate::Evaluator>& InstalledEvaluator()
{
    static std::shared_ptr<vnBackgroundEvaluate::Evaluator> evaluator;
    return evaluator;
}

vnBackgroundEvaluate::Pass& InstalledPass()
{
    static vnBackgroundEvaluate::Pass pass;
    return pass;
}

SymExpression AlgebraPass(const SymExpression& expression, const vnSubstituteOptions& options, int pass)
{
    const int flags = (options.useAssumptions ? 1 : 0) | (options.substituteAll ? 1 << 8 : 0);
    return expression.SubstituteGuarded(options.firstLimit, options.secondLimit, flags, pass);
}

// Whether the expression written out has more nodes than the limit allows.
bool HasTooManyNodes(const SymExpression& expression, const vnBackgroundEvaluate::Limits& limits)
{
    double nodes = 0;
    if (expression.IsScalar()) {
        nodes = WrittenOutNodeCount(expression.ToScalar());
    } else if (expression.IsVector()) {
        const SymVector vector = expression.Get()->ToVector();
        nodes = WrittenOutNodeCount(vector.GetX()) + WrittenOutNodeCount(vector.GetY());
    }
    return nodes > static_cast<double>(limits.nodes);
}

bool IsPlainNumber(const SymExpression& expression)
{
    if (!expression.IsScalar())
        return false;
    const RValue* node = expression.ToScalar().GetNode();
    return node != nullptr && node->IsNumeric();
}

// The structure of a scalar value as the algebra's cache of simplified forms
// compares trees (numbers by value, variables by name, never by their
// numbers); empty for any other value, or one with a node of a kind the
// comparison does not cover.
std::vector<std::uint64_t> StructureOf(const SymExpression& expression)
{
    if (expression.IsEmpty() || !expression.IsScalar())
        return {};
    return SimplificationCache::Signature(expression.ToScalar(), 0);
}

// Lowest priority for the calling thread, so that dragging stays smooth.
void LowerThreadPriority()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
}

} // namespace

// --- vnResultSlot ---------------------------------------------------------------

void vnResultSlot::Post(int id, int kind, const vnValueRef& value, vnBackgroundEvaluate::Handler* handler,
                        Reason reason)
{
    vnResultValue handedOver;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pending = vnResultValue(value);
        m_stored.kind = kind;
        m_stored.id = id;
        m_reason = reason;
        if (handler == nullptr)
            return;
        handedOver = m_pending;
        handedOver.MakePrivate();
    }
    handler->OnResult(id, kind, std::move(handedOver));
}

vnResult vnResultSlot::Read()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_pending.IsEmpty()) {
        m_stored.value2 = vnValueRef(m_pending);
        if (!m_stored.value.HasExpression())
            m_stored.value = m_stored.value2;
        m_pending.Clear();
    }
    if (m_reason != kNoReason) {
        m_stored.text = ReasonText(m_reason, m_limits);
        m_reason = kNoReason;
    }
    return m_stored;
}

std::wstring vnResultSlot::ReasonText(Reason reason, const vnBackgroundEvaluate::Limits& limits)
{
    switch (reason) {
    case kTooMuchMemory:
        return wxString::Format(_("(Result too large: its simplification may use at most %lld MB)"),
                                static_cast<long long>(limits.memoryBytes >> 20))
            .ToStdWstring();
    case kTooMuchWork:
        return wxString::Format(_("(Result too large: its simplification may take at most %lld steps)"),
                                static_cast<long long>(limits.work))
            .ToStdWstring();
    case kProcessMemory:
        return wxString::Format(_("(Result too large: the program may use at most %lld MB while it calculates)"),
                                static_cast<long long>(vnBackgroundEvaluate::GetProcessMemoryLimit() >> 20))
            .ToStdWstring();
    case kTooManyNodes:
        return wxString::Format(_("(Result too large: its formula may have at most %lld symbols)"),
                                static_cast<long long>(limits.nodes))
            .ToStdWstring();
    default:
        return std::wstring();
    }
}

void vnResultSlot::SetStoredId(int id)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_stored.id = id;
}

// --- vnBackgroundEvaluateThread ----------------------------------------------------

vnBackgroundEvaluateThread::vnBackgroundEvaluateThread(std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                                                       const vnSubstituteOptions& options, bool isAngle,
                                                       vnBackgroundEvaluate::Pass pass,
                                                       const vnResult& inputTemplate,
                                                       const vnResult& outputTemplate)
    : m_handler(std::move(handler)), m_options(options), m_pass(std::move(pass)), m_input(inputTemplate),
      m_output(outputTemplate), m_serial(g_nextWorkerSerial.fetch_add(1)), m_isAngle(isAngle),
      m_limits(vnBackgroundEvaluate::GetLimits())
{
    m_output.SetLimits(m_limits);
}

vnBackgroundEvaluateThread::~vnBackgroundEvaluateThread()
{
    if (m_thread.joinable())
        m_thread.detach();
}

void vnBackgroundEvaluateThread::Run()
{
    g_runningCount.fetch_add(1);
    try {
        m_thread = std::thread([self = shared_from_this()] {
            t_returnMemory.Arm();
            self->Entry();
        });
    } catch (const std::system_error&) {
        ReleaseRunningCount();
        throw;
    }
}

void vnBackgroundEvaluateThread::ReleaseRunningCount()
{
    if (!m_countReleased.exchange(true))
        g_runningCount.fetch_sub(1);
}

bool vnBackgroundEvaluateThread::CancelAndJoin(std::chrono::milliseconds wait)
{
    m_cancelled = true;
    WakeWaitingRuns();
    if (!m_thread.joinable())
        return true;
    bool ended;
    {
        std::unique_lock<std::mutex> lock(m_doneLock);
        ended = m_doneSignal.wait_for(lock, wait, [this] { return m_done; });
    }
    if (ended) {
        m_thread.join();
        return true;
    }
    // Never killed: the worker keeps its slots and handler through its own
    // reference, its posts are dropped and it no longer counts as running.
    m_abandoned = true;
    ReleaseRunningCount();
    m_thread.detach();
    return false;
}

bool vnBackgroundEvaluateThread::StopRequested() const
{
    return m_cancelled || (m_stoppable && m_serial < g_cancelGeneration);
}

bool vnBackgroundEvaluateThread::IsCancelled() const
{
    if (StopRequested())
        return true;
    if (!m_inPass)
        return false;
    // The limits are the worker's own business: only its thread asks here.
    if (m_tooLarge == vnResultSlot::kNoReason) {
        if (++m_work > m_limits.work) {
            m_tooLarge = vnResultSlot::kTooMuchWork;
        } else if (small_block_pool::ThreadFootprint() - m_footprintBase > m_limits.memoryBytes) {
            m_tooLarge = vnResultSlot::kTooMuchMemory;
        } else if (m_work % kProcessMemoryCheckEvery == 0) {
            // Runs together, and memory the thread's count does not see.
            const std::int64_t limit = g_processMemoryLimit;
            if (limit > 0 && ProcessResidentBytes() > limit)
                m_tooLarge = vnResultSlot::kProcessMemory;
        }
    }
    return m_tooLarge != vnResultSlot::kNoReason;
}

// The passes, in the worker's turn. Reading builds the worker's own value
// objects, which may be cancelled.
void vnBackgroundEvaluateThread::Evaluate(std::optional<vnResult>& read, bool& failed)
{
    m_footprintBase = small_block_pool::ThreadFootprint();
    const vnBackgroundEvaluate::Pass& pass = m_pass ? m_pass : AlgebraPass;
    try {
        read.emplace(m_input.Read());
        vnResult& res = *read;
        SymExpression expr = res.value2.GetExpression(0);
        if (!expr.IsEmpty()) {
            const std::uint64_t stepsBefore = ValueDependentSteps;
            for (int stage = 0; stage < 5; ++stage) {
                res.value2.Reset(expr, 0);
                if (!res.value.HasExpression())
                    res.value = res.value2;
                res.kind = kResultPartial;
                m_inPass = true;
                expr.Get()->Rebuild();
                expr = pass(expr, m_options, stage);
                m_inPass = false;
            }
            // A result too large to write out is not kept either.
            if (HasTooManyNodes(expr, m_limits)) {
                m_tooLarge = vnResultSlot::kTooManyNodes;
                res.value2 = vnValueRef();
                res.kind = kResultComplete;
                return;
            }
            res.value2.Reset(expr, 0);
            if (!res.value.HasExpression())
                res.value = res.value2;
            res.kind = kResultComplete;
            m_byStructureAlone = ValueDependentSteps == stepsBefore;
        }
    } catch (const AlgebraCancel::Exception&) {
        m_inPass = false;
        // Past a limit the run is over for good: it ends without a value,
        // and its message says why.
        if (m_tooLarge != vnResultSlot::kNoReason && read) {
            read->value2 = vnValueRef();
            read->kind = kResultComplete;
        }
    } catch (...) {
        // Nothing escapes the thread: the run reports that it has no result.
        m_inPass = false;
        failed = true;
    }
}

void vnBackgroundEvaluateThread::Entry()
{
    t_currentWorker = this;
    LowerThreadPriority();
    m_inPass = false;
    m_stoppable = true;

    std::optional<vnResult> read;
    bool failed = false;
    RunQueue& runs = Runs();
    bool inTurn = false;
    {
        std::unique_lock<std::mutex> lock(runs.lock);
        runs.waiting.insert(m_serial);
        runs.changed.wait(lock, [&] {
            return StopRequested() || (runs.inTurn < runs.allowed && *runs.waiting.begin() == m_serial);
        });
        runs.waiting.erase(m_serial);
        inTurn = !StopRequested();
        if (inTurn)
            ++runs.inTurn;
        // The next in line may be free to go, or stopped.
        runs.changed.notify_all();
    }
    if (inTurn) {
        Evaluate(read, failed);
        std::lock_guard<std::mutex> lock(runs.lock);
        --runs.inTurn;
        runs.changed.notify_all();
    }
    m_stoppable = false;


    // A stopped run hands over the value it had reached only while that is
    // small: a large one would cost as much again to write, read and show.
    if (read && read->kind == kResultPartial && read->value2.GetSize() > kLargestStoppedValue)
        read.reset();
    bool posted = false;
    if (!failed && read) {
        try {
            vnResult& res = *read;
            res.value2.SetIsAngle(m_isAngle);
            // Derived here so that the GUI thread never derives it.
            if (GetAngleMode() == kAngleModeDegrees)
                res.value2.GetExpression(1);
            m_output.Post(res, m_abandoned ? nullptr : m_handler.get(), m_tooLarge);
            posted = true;
        } catch (...) {
            // A cancel in the final step, or a failure: no result.
        }
    }
    if (!posted)
        m_output.Post(-1, kResultNone, vnValueRef(), m_abandoned ? nullptr : m_handler.get());

    ReleaseRunningCount();
    t_currentWorker = nullptr;
    std::lock_guard<std::mutex> lock(m_doneLock);
    m_done = true;
    m_doneSignal.notify_all();
}

// --- vnBackgroundEvaluateCancel -----------------------------------------------------

bool vnBackgroundEvaluateCancel::IsCancelled() const
{
    const vnBackgroundEvaluateThread* worker = t_currentWorker;
    return worker != nullptr && worker->IsCancelled();
}

// --- vnBackgroundEvaluate -----------------------------------------------------------

vnBackgroundEvaluate::~vnBackgroundEvaluate()
{
    Stop();
}

void vnBackgroundEvaluate::SetEvaluator(std::shared_ptr<Evaluator> evaluator)
{
    InstalledEvaluator() = std::move(evaluator);
}

void vnBackgroundEvaluate::SetPass(Pass pass)
{
    InstalledPass() = std::move(pass);
}

void vnBackgroundEvaluate::SetStopWait(std::chrono::milliseconds wait)
{
    g_stopWaitMs = wait.count();
}

void vnBackgroundEvaluate::SetLimits(const Limits& limits)
{
    g_memoryLimit = limits.memoryBytes;
    g_workLimit = limits.work;
    g_nodeLimit = limits.nodes;
}

vnBackgroundEvaluate::Limits vnBackgroundEvaluate::GetLimits()
{
    Limits limits;
    limits.memoryBytes = g_memoryLimit;
    limits.work = g_workLimit;
    limits.nodes = g_nodeLimit;
    return limits;
}

void vnBackgroundEvaluate::SetProcessMemoryLimit(std::int64_t bytes)
{
    g_processMemoryLimit = std::max<std::int64_t>(bytes, 0);
}

std::int64_t vnBackgroundEvaluate::GetProcessMemoryLimit()
{
    return g_processMemoryLimit;
}

void vnBackgroundEvaluate::SetConcurrentRuns(int runs)
{
    RunQueue& queue = Runs();
    std::lock_guard<std::mutex> lock(queue.lock);
    queue.allowed = std::max(runs, 1);
    queue.changed.notify_all();
}

int vnBackgroundEvaluate::GetConcurrentRuns()
{
    RunQueue& queue = Runs();
    std::lock_guard<std::mutex> lock(queue.lock);
    return queue.allowed;
}

void vnBackgroundEvaluate::CancelAll()
{
    g_cancelGeneration = g_nextWorkerSerial.load();
    WakeWaitingRuns();
}

int vnBackgroundEvaluate::GetRunningCount()
{
    return g_runningCount;
}

bool vnBackgroundEvaluate::TrimsAtThreadEnd(bool last, std::int64_t resident, std::int64_t residentAtTrim)
{
    if (last)
        return true;
    // The step grows with the memory the figure holds: a trim costs as much
    // as that memory is large, and the pages it gives back are taken again
    // by the runs that follow it. A step of its own size would make a large
    // figure trim in proportion to its memory at that cost each time.
    const std::int64_t step = std::max(kTrimAfterGrowth, std::max<std::int64_t>(residentAtTrim, 0) / 2);
    return resident >= 0 && resident > residentAtTrim + step;
}

bool vnBackgroundEvaluate::KeptResultHolds(const std::vector<std::uint64_t>& structure,
                                           const vnSubstituteOptions& options) const
{
    if (structure.empty() || structure != m_structure || !(options == m_options))
        return false;
    // A worker that has ended hands over its result first.
    Poll();
    return !m_worker && m_kept && m_keptHoldsForStructure && m_kept->kind == kResultComplete &&
           m_kept->value2.HasExpression();
}

void vnBackgroundEvaluate::Start(const vnValueRef& value, const vnSubstituteOptions& options)
{
    std::vector<std::uint64_t> structure = StructureOf(value.GetExpression(0));
    if (KeptResultHolds(structure, options)) {
        m_value = value;
        return;
    }
    Stop();
    m_kept.reset();
    m_keptHoldsForStructure = false;
    m_structure = std::move(structure);
    m_options = options;
    m_value = value;
    const SymExpression expr = value.GetExpression(0);
    // A value too large to write out is not evaluated, by any evaluator:
    // simplifying it, showing it or saving it would write it out.
    if (const Limits limits = GetLimits(); !expr.IsEmpty() && HasTooManyNodes(expr, limits)) {
        m_kept = std::make_shared<vnResult>(kResultComplete);
        m_kept->text = vnResultSlot::ReasonText(vnResultSlot::kTooManyNodes, limits);
        return;
    }
    if (const std::shared_ptr<Evaluator> evaluator = InstalledEvaluator()) {
        Deliver(evaluator->Start(value, options));
        return;
    }
    if (expr.IsEmpty())
        return;
    if (IsPlainNumber(expr)) {
        SetCompleteResult(value);
        return;
    }
    // Brings the angle mode the worker reads up to date.
    GetAngleMode();

    const vnResult none(kResultNone);
    vnResult pending(none);
    pending.kind = kResultPending;
    auto worker = std::make_shared<vnBackgroundEvaluateThread>(m_handler, options, m_isAngle, InstalledPass(),
                                                               none, pending);
    vnResult input(value, kResultNone);
    input.AssignNewId();
    try {
        worker->Input().Post(input, nullptr);
    } catch (const AlgebraCancel::Exception&) {
        return;
    }
    worker->Output().SetStoredId(input.id);
    m_worker = worker;
    try {
        worker->Run();
    } catch (const std::system_error&) {
        m_worker.reset();
    }
}

void vnBackgroundEvaluate::SetCompleteResult(const vnValueRef& value)
{
    Stop();
    m_kept = std::make_shared<vnResult>(value, kResultComplete);
    // Where the result came from is not known.
    m_keptHoldsForStructure = false;
    m_structure.clear();
}

void vnBackgroundEvaluate::Deliver(const vnResult& result)
{
    m_kept = std::make_shared<vnResult>(result);
    m_keptHoldsForStructure = false;
    if (!m_handler)
        return;
    vnResultValue record(result.value2);
    record.MakePrivate();
    m_handler->OnResult(result.id, result.kind, std::move(record));
}

void vnBackgroundEvaluate::Stop()
{
    StopWorker();
}

void vnBackgroundEvaluate::StopWorker() const
{
    if (!m_worker)
        return;
    const std::shared_ptr<vnBackgroundEvaluateThread> worker = std::move(m_worker);
    m_worker.reset();
    if (!worker->CancelAndJoin(std::chrono::milliseconds(g_stopWaitMs.load())))
        return;
    const vnResult result = worker->Output().Read();
    if (result.kind == kResultComplete) {
        m_kept = std::make_shared<vnResult>(result);
        m_keptHoldsForStructure = worker->MadeByStructureAlone();
    }
}

vnResult vnBackgroundEvaluate::Poll() const
{
    vnResult result(kResultNone);
    if (m_worker) {
        try {
            result = m_worker->Output().Read();
            if (result.kind == kResultComplete)
                StopWorker();
        } catch (const AlgebraCancel::Exception&) {
            StopWorker();
            result = vnResult(kResultNone);
        }
    } else if (m_kept) {
        result = *m_kept;
    }
    if (m_value.HasExpression())
        result.value = m_value;
    return result;
}
