// The save lock beside a file: one writer at a time, released on every path,
// and a lock left by a writer stopped hard recognised as stale.

#include "wxext/vnSaveLock.h"

#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

bool Gone(pid_t pid)
{
    return pid == 4242;
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A process of this computer that has ended.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

} // namespace

TEST(vnSaveLock, ALockIsStaleWhenItsOwnerHereEndedOrWhenItIsOlderThanAnySave)
{
    using std::chrono::seconds;
    const std::string here = "here";
    const seconds longest = vnSaveLock::kLongestSave;
    const struct
    {
        const char* what;
        std::string record;
        seconds age;
        bool stale;
    } cases[] = {
        {"a live writer here", vnSaveLock::OwnerRecord(here, 17), seconds(0), false},
        {"an ended writer here", vnSaveLock::OwnerRecord(here, 4242), seconds(0), true},
        {"a writer on another computer", vnSaveLock::OwnerRecord("there", 4242), seconds(0), false},
        {"the same, older than any save", vnSaveLock::OwnerRecord("there", 4242), longest, true},
        {"a live writer here, older than any save", vnSaveLock::OwnerRecord(here, 17), longest, true},
        {"a lock being filled", "corvane save lock\nhost=here\n", seconds(1), false},
        {"a lock never filled", "", vnSaveLock::kIncompleteAge, true},
        {"a lock never filled, lately", "", seconds(1), false},
        {"a person's file of that name", "my notes", longest, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vnSaveLock::IsStale(c.record, c.age, here, &Gone), c.stale) << c.what;
}

TEST(vnSaveLock, OneWriterAtATimeAndTheLockGoesWithItsHolder)
{
    TempFolder folder;
    const wxString target = wxString::FromUTF8(folder / "term1.cvnw");
    const std::string lockPath = vnSaveLock::LockPathFor(target);
    EXPECT_EQ(lockPath, folder / ".term1.cvnw.corvane-lock");
    {
        vnSaveLock first(target);
        ASSERT_TRUE(first.TryTake());
        EXPECT_EQ(Read(lockPath), vnSaveLock::OwnerRecord(vnSaveLock::ThisHost(), getpid()));
        vnSaveLock second(target);
        EXPECT_FALSE(second.TryTake());
        EXPECT_EQ(second.GetError(), EEXIST);
        EXPECT_TRUE(second.GetOwner().Contains(wxString::Format("process %d", static_cast<int>(getpid()))));
        EXPECT_FALSE(second.Take(std::chrono::milliseconds(30)));
        first.Release();
        EXPECT_FALSE(std::filesystem::exists(lockPath));
        EXPECT_TRUE(second.TryTake());
    }
    // Gone with its holder.
    EXPECT_FALSE(std::filesystem::exists(lockPath));

    // Left by a writer of this computer that ended, or by one elsewhere too
    // long ago: broken. Of a writer elsewhere, lately: kept.
    const auto old =
        std::filesystem::file_time_type::clock::now() - vnSaveLock::kLongestSave - std::chrono::minutes(1);
    std::ofstream(lockPath) << vnSaveLock::OwnerRecord(vnSaveLock::ThisHost(), EndedProcess());
    {
        vnSaveLock taker(target);
        EXPECT_TRUE(taker.TryTake());
    }
    std::ofstream(lockPath) << vnSaveLock::OwnerRecord("another-computer", 1);
    {
        vnSaveLock taker(target);
        EXPECT_FALSE(taker.TryTake());
        EXPECT_EQ(taker.GetOwner(), "another-computer, process 1");
        std::filesystem::last_write_time(lockPath, old);
        EXPECT_TRUE(taker.TryTake());
    }
    EXPECT_FALSE(std::filesystem::exists(lockPath));

    // A holder whose lock was broken and taken by another leaves the
    // other's lock alone.
    vnSaveLock broken(target);
    ASSERT_TRUE(broken.TryTake());
    std::filesystem::remove(lockPath);
    vnSaveLock next(target);
    ASSERT_TRUE(next.TryTake());
    broken.Release();
    EXPECT_TRUE(std::filesystem::exists(lockPath));
}
