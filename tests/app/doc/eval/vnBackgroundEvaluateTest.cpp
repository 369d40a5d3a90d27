/*
 * Tests the evaluator that works out a value on a worker thread, through what it posts to a
 * handler and what its owner polls. Most tests replace the algebra with a fake pass. A typical
 * test installs that pass, starts a run, waits until the worker stands at a gate inside a known
 * pass, then restarts, cancels or stops it and reads the posts. The pass, the stop wait and the
 * number of concurrent runs are static settings shared by the evaluators, so the fixture sets them
 * again after each test.
 */
#include "doc/eval/vnBackgroundEvaluate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "doc/items/vnDisplayProperties.h"
#include "draw/AngleMode.h"
#include "expr/core/SymScalar.h"
#include "expr/core/ValueDependentSteps.h"
#include "parse/AlgebraParser.h"

namespace {

using namespace std::chrono_literals;

// The longest a wait may take. A passing test goes on as soon as its condition holds; a run that
// hangs leads to a failed check instead of a hung test.
constexpr auto kBound = 30s;

// One call of the handler. The holders are counted on arrival, because the copies of posts that
// the tests take later could add holders of their own.
struct Post
{
    int id;
    int kind;
    vnResultValue value;
    int holders; // of the radians buffer, as received
};

// Collects the posts of workers; the test thread waits on them.
class Receiver : public vnBackgroundEvaluate::Handler
{
public:
    // Runs on the worker's thread, so the list is touched only under the lock.
    void OnResult(int id, int kind, vnResultValue value) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Counted before the value is moved into the list below, which may leave this one without
        // its buffer.
        const int holders = value.radians ? value.radians->UseCount() : 0;
        m_posts.push_back({id, kind, std::move(value), holders});
        m_changed.notify_all();
    }

    // The posts once there are at least n, or what there is after the bound.
    std::vector<Post> WaitFor(size_t n)
    {
        // The condition is tested before the first sleep, so posts that came earlier count too.
        // After a timeout the list is shorter than n, which is why callers check its size before
        // they index it.
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait_for(lock, kBound, [&] { return m_posts.size() >= n; });
        return m_posts;
    }

    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_posts.size();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Post> m_posts;
};

// A fake algebra: pass k answers the variable "s<k>". In the gated pass it
// waits until the gate opens, polling the cancel hook (unless told to ignore
// it), so a test can act while a worker is inside a pass.
class Gate
{
public:
    explicit Gate(int gatedPass, bool pollCancel = true) : m_gatedPass(gatedPass), m_pollCancel(pollCancel) {}

    // The pass holds a plain pointer to this gate, so the gate must outlive every worker that can
    // still call it. Its answer ignores the input and names the pass, so the text of a posted
    // value tells which pass finished last: a run stopped in pass 2 shows s1.
    vnBackgroundEvaluate::Pass MakePass()
    {
        return [this](const SymExpression&, const vnSubstituteOptions& options, int pass) {
            if (pass == m_gatedPass)
                Wait();
            // Taken after the wait, since Wait locks the same mutex itself.
            std::lock_guard<std::mutex> lock(m_lock);
            lastOptions = options;
            return SymExpression(SymScalar(L"s" + std::to_wstring(pass), SCReal(1.0)));
        };
    }

    void Open()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_open = true;
        m_changed.notify_all();
    }

    // Until n workers have reached the gate.
    bool WaitUntilReached(int n)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, kBound, [&] { return m_reached >= n; });
    }

    vnSubstituteOptions lastOptions;

private:
    // Holds the worker until the gate opens, the bound runs out or the cancel hook ends the pass.
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        // Counts arrivals and is never lowered, so a second run through the same gate is awaited
        // with n = 2, not 1.
        ++m_reached;
        m_changed.notify_all();
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (!m_open && std::chrono::steady_clock::now() < deadline) {
            // A short sleep, so that a cancel, which does not signal this condition, is noticed
            // within about a millisecond.
            m_changed.wait_for(lock, 1ms);
            if (m_pollCancel) {
                // The hook runs without the lock, so Open and other workers can get in meanwhile.
                // When the run is cancelled the pass ends here, and the value of the pass before
                // stands.
                lock.unlock();
                AlgebraCancel::CheckCancel();
                lock.lock();
            }
        }
    }

    const int m_gatedPass;
    const bool m_pollCancel;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
    int m_reached = 0;
};

std::wstring Text(const vnResultValue& record)
{
    return vnValueRef(record).GetExpression(0).GetText(6);
}

// A value with variables, so that Start needs a worker for it. The text is quick to work out; it
// is the gate that makes the run last.
vnValueRef Slow(const wchar_t* text = L"x+y")
{
    AlgebraParser parser;
    return vnValueRef(parser.Parse(text), 0);
}

class BackgroundEvaluate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gate::Wait asks the current cancel object, so the evaluator's own must be in place
        // before a run starts.
        AlgebraCancel::SetCurrent(RefCountPtr<AlgebraCancel>(new vnBackgroundEvaluateCancel));
        evaluate.SetHandler(receiver);
    }
    // The gate opens first, so that a worker still held in a pass can leave it and Stop need not
    // wait for the bound. Only then are the shared settings changed, and the count shows that no
    // run is left over for the next test.
    void TearDown() override
    {
        gate.Open();
        evaluate.Stop();
        vnBackgroundEvaluate::SetPass(nullptr);
        vnBackgroundEvaluate::SetStopWait(10s);
        vnBackgroundEvaluate::SetConcurrentRuns(concurrentRuns);
        EXPECT_EQ(vnBackgroundEvaluate::GetRunningCount(), 0);
    }

    void UseGate() { vnBackgroundEvaluate::SetPass(gate.MakePass()); }

    // Pass 2 is gated, so passes 0 and 1 are done while a worker is held. Declared before the
    // evaluator, the gate is destroyed after it.
    Gate gate{2};
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    vnBackgroundEvaluate evaluate;
    vnSubstituteOptions options;
    // Read as the fixture is built, before a test body can change it, so TearDown can put it back.
    const int concurrentRuns = vnBackgroundEvaluate::GetConcurrentRuns();
};

} // namespace

TEST_F(BackgroundEvaluate, NumbersAndEmptyValuesNeedNoWorker)
{
    const vnValueRef number(SymExpression(SymScalar(7)), 0);
    evaluate.Start(number, options);
    EXPECT_FALSE(evaluate.HasWorker());
    const vnResult result = evaluate.Poll();
    EXPECT_EQ(result.kind, kResultComplete);
    // No run took place, so there is no run id; real ids are 0 or more.
    EXPECT_EQ(result.id, -1);
    EXPECT_TRUE(result.value == number);
    EXPECT_TRUE(result.value2 == number);

    // An empty value and a text that does not parse both leave nothing to show. The result kept
    // for 7 is gone as well, or Poll would still answer complete.
    for (const vnValueRef& nothing : {vnValueRef(), vnValueRef(L"1+*", 0)}) {
        evaluate.Start(nothing, options);
        EXPECT_FALSE(evaluate.HasWorker());
        EXPECT_EQ(evaluate.Poll().kind, kResultNone);
    }
    EXPECT_EQ(receiver->Count(), 0u);
}

TEST_F(BackgroundEvaluate, PendingRunPostsCompleteOnceAndIsJoinedByPoll)
{
    UseGate();
    const vnValueRef value = Slow();
    // Only a mark, by which the test sees that the options given to Start reach the pass.
    options.firstLimit = 75;
    evaluate.Start(value, options);
    EXPECT_EQ(vnBackgroundEvaluate::GetRunningCount(), 1);
    const vnResult pending = evaluate.Poll();
    EXPECT_EQ(pending.kind, kResultPending);
    EXPECT_GE(pending.id, 0);
    EXPECT_TRUE(pending.value == value);
    // In a result, value is what was asked and value2 what came out of it, empty while the run is
    // pending.
    EXPECT_FALSE(pending.value2.HasExpression());

    gate.Open();
    const std::vector<Post> posts = receiver->WaitFor(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].id, pending.id);
    EXPECT_EQ(posts[0].kind, kResultComplete);
    // A whole run makes five passes, 0 to 4, so the last answer is s4.
    EXPECT_EQ(Text(posts[0].value), L"s4");
    EXPECT_EQ(gate.lastOptions.firstLimit, 75);

    // This Poll takes the result over and joins the worker. The next one answers the same result
    // from what was kept, and the handler hears nothing more.
    const vnResult complete = evaluate.Poll();
    EXPECT_EQ(complete.kind, kResultComplete);
    EXPECT_EQ(complete.id, pending.id);
    EXPECT_FALSE(evaluate.HasWorker());
    const vnResult kept = evaluate.Poll();
    EXPECT_EQ(kept.kind, kResultComplete);
    EXPECT_TRUE(kept.value2 == complete.value2);
    EXPECT_TRUE(kept.value == value);
    EXPECT_EQ(vnBackgroundEvaluate::GetRunningCount(), 0);
    EXPECT_EQ(receiver->Count(), 1u);

    // The next run takes the next id.
    evaluate.Start(Slow(L"x*y"), options);
    EXPECT_EQ(evaluate.Poll().id, pending.id + 1);
}

TEST_F(BackgroundEvaluate, RestartCancelsTheOldRunWhichReportsOnceUnderItsOwnId)
{
    UseGate();
    evaluate.Start(Slow(), options);
    const int first = evaluate.Poll().id;
    ASSERT_TRUE(gate.WaitUntilReached(1));

    // The gate is still closed, so the old run can end only through the cancel hook. Its post
    // carries the first id, by which a handler can tell it from the run that replaced it.
    evaluate.Start(Slow(L"x*y"), options);
    const int second = evaluate.Poll().id;
    EXPECT_EQ(second, first + 1);
    std::vector<Post> posts = receiver->WaitFor(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].id, first);
    EXPECT_EQ(posts[0].kind, kResultPartial);
    EXPECT_EQ(Text(posts[0].value), L"s1"); // as it stood before pass 2

    gate.Open();
    posts = receiver->WaitFor(2);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].id, second);
    EXPECT_EQ(posts[1].kind, kResultComplete);
    EXPECT_EQ(evaluate.Poll().kind, kResultComplete);
}

TEST_F(BackgroundEvaluate, CancelAllStopsRunningWorkersButNotLaterOnes)
{
    UseGate();
    evaluate.Start(Slow(), options);
    ASSERT_TRUE(gate.WaitUntilReached(1));
    vnBackgroundEvaluate::CancelAll();
    std::vector<Post> posts = receiver->WaitFor(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].kind, kResultPartial);
    EXPECT_EQ(Text(posts[0].value), L"s1");
    const vnResult partial = evaluate.Poll();
    EXPECT_EQ(partial.kind, kResultPartial);
    EXPECT_EQ(partial.value2.GetExpression(0).GetText(6), L"s1");

    // The same value again: a partial result is not kept as the answer, so a new worker starts. It
    // is the second arrival at the gate, hence the 2 below.
    evaluate.Start(Slow(), options);
    ASSERT_TRUE(gate.WaitUntilReached(2));
    gate.Open();
    posts = receiver->WaitFor(2);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].kind, kResultComplete);
}

TEST_F(BackgroundEvaluate, DegreeModeRecordCarriesBothFormsInBuffersOfItsOwn)
{
    vnDisplayProperties::InitDefaults();
    SetAngleMode(kAngleModeDegrees);
    // The pass hands the value back unchanged, so a difference between the two forms comes from
    // the angle unit alone.
    vnBackgroundEvaluate::SetPass([](const SymExpression& e, const vnSubstituteOptions&, int) { return e; });
    evaluate.SetIsAngle(true);
    evaluate.Start(Slow(L"x"), options);
    const std::vector<Post> posts = receiver->WaitFor(1);
    // Put back only once the post is in, so the whole run sees degrees, and before the first
    // ASSERT, which would leave the test early and the mode set for later tests.
    SetAngleMode(kAngleModeRadians);
    DestroyDefaultDisplayProperties();
    ASSERT_EQ(posts.size(), 1u);
    ASSERT_TRUE(posts[0].value.radians);
    ASSERT_TRUE(posts[0].value.degrees);
    EXPECT_TRUE(posts[0].value.isAngle);
    // The handler is the buffers' only holder.
    EXPECT_EQ(posts[0].holders, 1);

    // Read on this thread, the degrees form is there already: nothing is derived.
    const vnResult result = evaluate.Poll();
    SymExpression degrees;
    result.value2.GetStoredForms(nullptr, &degrees);
    EXPECT_FALSE(degrees.IsEmpty());
    EXPECT_EQ(degrees.GetText(6), vnValueRef(posts[0].value).GetExpression(1).GetText(6));
    EXPECT_NE(degrees.GetText(6), L"x");
}

TEST_F(BackgroundEvaluate, WorkerThatIgnoresCancelIsAbandonedAndItsLatePostDropped)
{
    // Holds the worker in pass 1 and never asks the cancel hook, so Stop can only give up on it
    // after the 50 ms set below.
    Gate deaf(1, false);
    vnBackgroundEvaluate::SetPass(deaf.MakePass());
    vnBackgroundEvaluate::SetStopWait(50ms);
    {
        vnBackgroundEvaluate owner;
        owner.SetHandler(receiver);
        owner.Start(Slow(), options);
        ASSERT_TRUE(deaf.WaitUntilReached(1));
        owner.Stop();
        EXPECT_FALSE(owner.HasWorker());
        EXPECT_EQ(owner.Poll().kind, kResultNone);
        EXPECT_EQ(vnBackgroundEvaluate::GetRunningCount(), 0);
        // A new run does not wait on the abandoned one.
        vnBackgroundEvaluate::SetPass(
            [](const SymExpression& e, const vnSubstituteOptions&, int) { return e; });
        owner.Start(Slow(L"x*y"), options);
        ASSERT_EQ(receiver->WaitFor(1).size(), 1u);
        EXPECT_EQ(owner.Poll().kind, kResultComplete);
    }
    // Opened once the owner is gone, so the abandoned worker finishes its pass with no evaluator
    // behind it.
    deaf.Open();
    // The abandoned worker shares the handler until its end.
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    // The worker's share of the handler is the sign that it still runs. The wait also keeps the
    // local gate alive until the worker is done with it.
    while (receiver.use_count() > 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(receiver.use_count(), 2); // this fixture and its evaluate
    // The one post is that of the second run.
    EXPECT_EQ(receiver->Count(), 1u);
}

TEST_F(BackgroundEvaluate, FailingPassPostsNoneAndEndsTheRun)
{
    vnBackgroundEvaluate::SetPass(
        [](const SymExpression&, const vnSubstituteOptions&, int pass) -> SymExpression {
            // Passes 0 to 2 have answered by then, yet their value is not handed over: the post is
            // empty and has the id -1 instead of the run's.
            if (pass == 3)
                throw std::runtime_error("broken pass");
            return SymExpression(SymScalar(1));
        });
    evaluate.Start(Slow(), options);
    const std::vector<Post> posts = receiver->WaitFor(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].id, -1);
    EXPECT_EQ(posts[0].kind, kResultNone);
    EXPECT_TRUE(posts[0].value.IsEmpty());
    evaluate.Stop();
    EXPECT_EQ(evaluate.Poll().kind, kResultNone);
}

TEST_F(BackgroundEvaluate, AlgebraPassesSimplifyTheValue)
{
    // No pass is set here, so the real algebra does the work.
    evaluate.Start(Slow(L"x+x"), options);
    const std::vector<Post> posts = receiver->WaitFor(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].kind, kResultComplete);
    EXPECT_EQ(Text(posts[0].value), L"(x*2)");
}

TEST_F(BackgroundEvaluate, CancelAllEndsWaitingAndRunningRunsAndLaterRunsGoAgain)
{
    // One run at a time: the second waits its turn, shown as pending.
    vnBackgroundEvaluate::SetConcurrentRuns(1);
    UseGate();
    vnBackgroundEvaluate waiting;
    waiting.SetHandler(receiver);
    evaluate.Start(Slow(), options);
    // The first run must hold the only turn before the second starts, or either of them could be
    // the one that waits.
    ASSERT_TRUE(gate.WaitUntilReached(1));
    waiting.Start(Slow(L"x*y"), options);
    // A run that waits for its turn counts as running too.
    EXPECT_EQ(vnBackgroundEvaluate::GetRunningCount(), 2);
    EXPECT_EQ(waiting.Poll().kind, kResultPending);

    vnBackgroundEvaluate::CancelAll();
    std::vector<Post> posts = receiver->WaitFor(2);
    ASSERT_EQ(posts.size(), 2u);
    // The two runs end in no fixed order, so the posts are counted by kind instead of read by
    // index.
    int partial = 0;
    int none = 0;
    for (const Post& post : posts) {
        partial += post.kind == kResultPartial;
        none += post.kind == kResultNone;
    }
    EXPECT_EQ(partial, 1); // the running one, as it stood before its pass
    EXPECT_EQ(none, 1);    // the waiting one never began
    waiting.Stop();
    evaluate.Stop();
    EXPECT_EQ(vnBackgroundEvaluate::GetRunningCount(), 0);
    EXPECT_EQ(waiting.Poll().kind, kResultNone);

    // Asked again, both run to the end, one after the other.
    gate.Open();
    evaluate.Start(Slow(), options);
    waiting.Start(Slow(L"x*y"), options);
    // The list still holds the two posts of the cancelled runs, so the new ones are at 2 and 3.
    posts = receiver->WaitFor(4);
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_EQ(posts[2].kind, kResultComplete);
    EXPECT_EQ(posts[3].kind, kResultComplete);
    EXPECT_EQ(waiting.Poll().kind, kResultComplete);
}

TEST_F(BackgroundEvaluate, StoppingAWaitingRunEndsItWithoutItsTurn)
{
    vnBackgroundEvaluate::SetConcurrentRuns(1);
    UseGate();
    evaluate.Start(Slow(), options);
    ASSERT_TRUE(gate.WaitUntilReached(1));
    {
        vnBackgroundEvaluate waiting;
        waiting.SetHandler(receiver);
        waiting.Start(Slow(L"x*y"), options);
        // The first run keeps the only turn behind the closed gate, so Stop must end this one
        // while it waits.
        waiting.Stop();
        EXPECT_FALSE(waiting.HasWorker());
        EXPECT_EQ(waiting.Poll().kind, kResultNone);
    }
    EXPECT_EQ(vnBackgroundEvaluate::GetRunningCount(), 1);
    gate.Open();
    // The stopped run posts once as well, so the result of the first run is the second post.
    const std::vector<Post> posts = receiver->WaitFor(2);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].kind, kResultComplete);
}

TEST_F(BackgroundEvaluate, AStoppedRunHandsOverOnlyASmallValue)
{
    // Pass 1 answers a sum of many variables (size above 20000); pass 2
    // waits at the gate.
    std::wstring text = L"v0";
    for (int i = 1; i < 25000; ++i)
        text += L"+v" + std::to_wstring(i);
    const SymExpression large = AlgebraParser().Parse(text);
    // Checks the premise: were the sum smaller, the round with the big value would test nothing.
    ASSERT_GT(vnValueRef(large, 0).GetSize(), 20000);
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big);
        // A gate for each round, so its count of arrivals starts at 0 again.
        Gate gated(2);
        const vnBackgroundEvaluate::Pass inner = gated.MakePass();
        vnBackgroundEvaluate::SetPass(
            [&](const SymExpression& e, const vnSubstituteOptions& o, int pass) {
                // In both rounds pass 1 is done and pass 2 is held, so the cancel finds either the
                // large sum or s1 as the value so far.
                return pass == 1 && big ? large : inner(e, o, pass);
            });
        evaluate.Start(Slow(), options);
        ASSERT_TRUE(gated.WaitUntilReached(1));
        // Posts pile up over the rounds: 0 before the first, 1 before the second.
        const std::size_t before = receiver->Count();
        vnBackgroundEvaluate::CancelAll();
        const std::vector<Post> posts = receiver->WaitFor(before + 1);
        ASSERT_EQ(posts.size(), before + 1);
        if (big) {
            EXPECT_EQ(posts.back().kind, kResultNone);
            EXPECT_TRUE(posts.back().value.IsEmpty());
        } else {
            EXPECT_EQ(posts.back().kind, kResultPartial);
            EXPECT_EQ(Text(posts.back().value), L"s1");
        }
        gated.Open();
        // The pass refers to locals of this round, so the worker must have ended before they go.
        evaluate.Stop();
    }
}

namespace {

// x + y·x over variables at the numbers given.
vnValueRef SumAt(double x, double y)
{
    const SymScalar vx(std::wstring(L"x"), SCReal(x));
    const SymScalar vy(std::wstring(L"y"), SCReal(y));
    return vnValueRef(SymExpression(vx + vy * vx), 0);
}

} // namespace

TEST_F(BackgroundEvaluate, AValueOfTheKeptResultsStructureIsNotEvaluatedAgainUnlessItsPassesReadNumbers)
{
    struct Case
    {
        const char* what;
        vnValueRef next;
        // Set in the options of the second run; 9 makes them differ from those of the first.
        int nextFirstLimit;
        bool passReadsNumbers;
        bool evaluatedAgain;
    };
    const Case cases[] = {
        {"the same tree at other numbers", SumAt(5, -3), 0, false, false},
        {"another tree", vnValueRef(SymExpression(SymScalar(std::wstring(L"x"), SCReal(5.0)) * SymScalar(3)), 0),
         0, false, true},
        {"other options", SumAt(5, -3), 9, false, true},
        {"a result whose passes decided by numbers", SumAt(5, -3), 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int passes = 0;
        vnBackgroundEvaluate::SetPass([&](const SymExpression& e, const vnSubstituteOptions&, int) {
            ++passes;
            // Marks the run as one whose steps looked at the numbers, so its result holds for
            // those numbers only and must not serve others.
            if (c.passReadsNumbers)
                NoteValueDependentStep();
            return e;
        });
        vnBackgroundEvaluate runs;
        runs.Start(SumAt(1, 2), options);
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        // No handler is set on this evaluator, so the test polls for the end. The Poll that
        // answers complete has joined the worker, so the counter can be read without a lock.
        while (runs.Poll().kind != kResultComplete && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        const vnResult first = runs.Poll();
        ASSERT_EQ(first.kind, kResultComplete);
        ASSERT_EQ(passes, 5);

        vnSubstituteOptions nextOptions = options;
        nextOptions.firstLimit = c.nextFirstLimit;
        runs.Start(c.next, nextOptions);
        // A worker, once started, stays until Poll or Stop takes it, so this does not depend on
        // how fast the run is.
        EXPECT_EQ(runs.HasWorker(), c.evaluatedAgain);
        runs.Stop();
        if (!c.evaluatedAgain) {
            const vnResult kept = runs.Poll();
            EXPECT_EQ(kept.kind, kResultComplete);
            // The old id shows that no new run was made: the kept result is answered together with
            // the value now asked.
            EXPECT_EQ(kept.id, first.id);
            EXPECT_TRUE(kept.value2 == first.value2);
            EXPECT_TRUE(kept.value == c.next);
        }
    }
}

// A thread that ends while others still run trims once the memory grew past
// the last trim by half of what it held then: a figure holding much memory
// trims no more often than one holding little, however its runs churn.
TEST(BackgroundEvaluateTrim, ALargerFigureTrimsAfterAGrowthInProportionToItsMemory)
{
    constexpr std::int64_t MB = std::int64_t(1) << 20;
    const struct
    {
        bool last;
        // Both sizes are in bytes, and a resident size of -1 stands for memory that could not be
        // told.
        std::int64_t resident;
        std::int64_t residentAtTrim;
        bool trims;
    } cases[] = {
        {true, -1, 0, true},             // the last to end always trims
        {true, 10 * MB, 400 * MB, true}, //
        {false, 20 * MB, 0, false},      // below the least step
        {false, 33 * MB, 0, true},       //
        {false, 100 * MB, 60 * MB, true},
        {false, 400 * MB, 360 * MB, false}, // 40 MB on 360 MB: below half of it
        {false, 540 * MB, 360 * MB, false},
        {false, 541 * MB, 360 * MB, true},
        {false, -1, 0, false}, // unknown memory
    };
    // The growth must exceed half, not just reach it: from 360 MB the half is 180 MB, so 540 MB
    // does not trim and 541 MB does. From 0 half would be nothing, and there the least step keeps
    // 20 MB from trimming.
    for (const auto& c : cases)
        EXPECT_EQ(vnBackgroundEvaluate::TrimsAtThreadEnd(c.last, c.resident, c.residentAtTrim), c.trims)
            << "last " << c.last << ", resident " << c.resident / MB << " MB, at the last trim "
            << c.residentAtTrim / MB << " MB";
}
