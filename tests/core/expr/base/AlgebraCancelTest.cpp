/*
 * Checks the cancel hook that all threads share: SetCurrent installs it, CheckCancel throws when
 * it answers true, and ClearCurrent drops it. Both tests end by clearing the hook, because one
 * left behind would reach whatever runs next.
 */
#include "expr/base/AlgebraCancel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Cancels every thread but the one that made it, like the background hook
// that never cancels the GUI thread.
class OffThreadCancel : public AlgebraCancel
{
public:
    explicit OffThreadCancel(int* deletions) : deletions_(deletions) {}
    ~OffThreadCancel() override { ++*deletions_; }
    bool IsCancelled() const override { return std::this_thread::get_id() != owner_; }

private:
    // Taken at construction, so the hook must be made on the thread that is to be spared.
    std::thread::id owner_ = std::this_thread::get_id();
    int* deletions_;
};

class AlwaysCancel : public AlgebraCancel
{
public:
    bool IsCancelled() const override { return true; }
};

bool CheckThrowsOnOtherThread()
{
    std::atomic<bool> threw{false};
    std::thread worker([&] {
        // The exception has to be caught inside the worker, since one that leaves a thread's
        // function ends the program.
        try {
            AlgebraCancel::CheckCancel();
        } catch (const AlgebraCancel::Exception&) {
            threw = true;
        }
    });
    // Joining first ensures that the worker has stored its answer before it is read.
    worker.join();
    return threw;
}

} // namespace

TEST(AlgebraCancel, ChecksOnlyWhileAHookAnswersTrue)
{
    EXPECT_NO_THROW(AlgebraCancel::CheckCancel());

    AlgebraCancel::SetCurrent(RefCountPtr<AlgebraCancel>(new AlwaysCancel));
    EXPECT_THROW(AlgebraCancel::CheckCancel(), AlgebraCancel::Exception);

    AlgebraCancel::ClearCurrent();
    EXPECT_NO_THROW(AlgebraCancel::CheckCancel());
}

TEST(AlgebraCancel, HookAnswersPerThreadAndIsLetGoWhenReplaced)
{
    int deletions = 0;
    AlgebraCancel::SetCurrent(RefCountPtr<AlgebraCancel>(new OffThreadCancel(&deletions)));
    EXPECT_NO_THROW(AlgebraCancel::CheckCancel());
    EXPECT_TRUE(CheckThrowsOnOtherThread());

    AlgebraCancel::SetCurrent(RefCountPtr<AlgebraCancel>(new OffThreadCancel(&deletions)));
    // The list of holders is down to none once the second hook takes over, so the first is deleted
    // at once.
    EXPECT_EQ(deletions, 1);
    AlgebraCancel::ClearCurrent();
    EXPECT_EQ(deletions, 2);
    EXPECT_FALSE(CheckThrowsOnOtherThread());
}
