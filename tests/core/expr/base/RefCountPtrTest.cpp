/*
 * Checks the counting pointer through objects that report their own deletion. Copies share one
 * count kept in the object, and the object dies when the last holder lets go. The assignment tests
 * cover the cases where old and new object are the same or one owns the other.
 */
#include "expr/base/RefCountPtr.h"
#include "expr/base/RefCountObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reports its own destruction; may hold a child to show ownership chains.
class Tracked : public RefCountObject
{
public:
    explicit Tracked(int* deletions) : deletions_(deletions) {}
    ~Tracked() override { ++*deletions_; }

    RefCountPtr<Tracked> child;

private:
    int* deletions_;
};

} // namespace

TEST(RefCountPtr, LastHolderDeletesOthersOnlyLetGo)
{
    int deletions = 0;
    auto* object = new Tracked(&deletions);
    // A new object starts at 0, so the first pointer to take it brings the count to 1.
    EXPECT_EQ(object->UseCount(), 0);
    {
        RefCountPtr<Tracked> first(object);
        EXPECT_EQ(object->UseCount(), 1);
        {
            RefCountPtr<Tracked> second = first;
            EXPECT_EQ(object->UseCount(), 2);
        }
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(object->UseCount(), 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(RefCountPtr, AssigningTheHeldObjectKeepsTheCount)
{
    int deletions = 0;
    RefCountPtr<Tracked> a(new Tracked(&deletions));
    RefCountPtr<Tracked> b = a;
    RefCountPtr<Tracked>& alias = a;
    a = alias;
    // Both pointers hold the same object, so the hold gained and the hold dropped cancel out and
    // the count stays 2.
    a = b;
    EXPECT_EQ(a->UseCount(), 2);
    a = std::move(b); // both held it: one hold goes
    EXPECT_EQ(a->UseCount(), 1);
    a.Reset();
    EXPECT_EQ(deletions, 1);
}

TEST(RefCountPtr, AssigningFromWhatTheOldObjectOwnsHoldsItFirst)
{
    int deletions = 0;
    RefCountPtr<Tracked> parent(new Tracked(&deletions));
    parent->child = new Tracked(&deletions);
    // The parent is the child's only holder, and the parent dies here.
    parent = parent->child;
    // Only the parent was deleted. Had it been released before the child was held, the child would
    // have died with it and the count would be 2.
    EXPECT_EQ(deletions, 1);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->UseCount(), 1);
}

TEST(RefCountPtr, ManyHoldersDoNotWrapTheCount)
{
    int deletions = 0;
    RefCountPtr<Tracked> keeper(new Tracked(&deletions));
    {
        // 40000 is beyond the signed 16-bit maximum of 32767, so a count that narrow would fail
        // here; keeper adds the one that makes 40001.
        std::vector<RefCountPtr<Tracked>> holders(40000, keeper);
        EXPECT_EQ(keeper->UseCount(), 40001);
    }
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(keeper->UseCount(), 1);
}
