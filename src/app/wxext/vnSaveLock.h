#pragma once
// The lock that makes a save one step against every other writer of the
// same file: another process of the program on this computer, or on another
// one that shares the folder. A save looks at the file on disk, merges and
// renames its temporary file over it only while it holds the lock; a second
// writer waits, then finds the first one's file and merges onto it (or asks
// its person).
//
// The lock is a file beside the target, created with the system's exclusive
// create (O_CREAT | O_EXCL, which shared folders honour too):
//     "saved.cvnw" is locked by ".saved.cvnw.corvane-lock"
// It names its owner (computer and process) and is removed when the holder
// lets go, on every path. One that a writer left behind when it was stopped
// hard is stale: its owner is a process of this computer that no longer
// runs, or it is older than any save takes (an owner on another computer
// cannot be asked whether it still runs). A stale lock is broken; a live
// one is waited for, for a bounded time.

#include <chrono>
#include <ctime>
#include <string>

#include <sys/types.h>

#include <wx/string.h>

class vnSaveLock
{
public:
    // Longer than any save takes: a lock this old is stale whoever holds
    // it, and a temporary file this old is no save's any more.
    static constexpr std::chrono::minutes kLongestSave{10};
    // A lock file whose owner record is begun but not whole is one whose
    // writer was stopped between creating and filling it, once it is this
    // old. A file there that holds something else is never taken for a
    // lock left behind.
    static constexpr std::chrono::seconds kIncompleteAge{10};
    // How long a save waits for another writer's lock by default.
    static constexpr std::chrono::seconds kDefaultWait{15};

    // The lock of target; not taken yet.
    explicit vnSaveLock(const wxString& target);
    // Lets go when held.
    ~vnSaveLock();
    vnSaveLock(const vnSaveLock&) = delete;
    vnSaveLock& operator=(const vnSaveLock&) = delete;

    // One try: creates the lock file, breaking a stale one first. False
    // when another live writer holds it (error EEXIST) or the file cannot
    // be created (the system's error, e.g. EACCES in a read-only folder).
    bool TryTake();
    // Tries until it holds the lock or wait has passed.
    bool Take(std::chrono::milliseconds wait = kDefaultWait);
    // Removes the lock file when this object holds it (and it is still
    // this object's file, not one another writer made after breaking it).
    void Release();

    bool IsHeld() const { return m_fd >= 0; }
    // The system's error of the last failed try.
    int GetError() const { return m_error; }
    // The owner named by the live lock that made the last try fail
    // ("host, process 123"); empty when unknown.
    const wxString& GetOwner() const { return m_owner; }

    // The lock file of target, beside it.
    static std::string LockPathFor(const wxString& target);
    // The owner record written into a lock file.
    static std::string OwnerRecord(const std::string& host, pid_t pid);
    // Whether a lock file holding record, of the given age, is stale for a
    // writer on thisHost; processIsGone tells whether a process of this
    // host has ended.
    static bool IsStale(const std::string& record, std::chrono::seconds age, const std::string& thisHost,
                        bool (*processIsGone)(pid_t));
    // This computer's name as lock files give it.
    static std::string ThisHost();

private:
    std::string m_path;
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    int m_error = 0;
    wxString m_owner;
};
