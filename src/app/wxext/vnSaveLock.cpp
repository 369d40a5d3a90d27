/*
 * Guards a save's target with a lock file beside it that one writer at a time can create. TryTake
 * creates the file and writes the owner record into it; when the file already exists, it reads the
 * record back, lets IsStale judge it, and either reports EEXIST or unlinks the file and tries once
 * more. Take repeats TryTake for as long as the error is EEXIST. The device and inode kept from
 * the creation tell Release whether the file at the path is still its own.
 */
#include "wxext/vnSaveLock.h"

#include "wxext/vnSaveLeftovers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kLockSuffix = ".corvane-lock";
const char* const kRecordHead = "corvane save lock\n";

// The value of "key=value" in a record of lines; false when the line is
// missing or not ended.
bool RecordValue(const std::string& record, const std::string& key, std::string& value)
{
    // The newline before the key ties the match to the start of a line; the head ends in one, so
    // the first key is found too.
    const std::string start = "\n" + key + "=";
    const std::size_t at = record.find(start);
    if (at == std::string::npos)
        return false;
    const std::size_t from = at + start.size();
    const std::size_t end = record.find('\n', from);
    if (end == std::string::npos)
        return false;
    value = record.substr(from, end - from);
    return true;
}

// At most nine digits are accepted, so the largest pid, 999999999, still fits a 32-bit pid_t. The
// host may be set even when the answer is false; callers use it only on true.
bool ParseRecord(const std::string& record, std::string& host, pid_t& pid)
{
    std::string pidText;
    if (record.rfind(kRecordHead, 0) != 0 || !RecordValue(record, "host", host) ||
        !RecordValue(record, "pid", pidText) || pidText.empty() ||
        pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9)
        return false;
    pid = static_cast<pid_t>(std::atol(pidText.c_str()));
    return pid > 0;
}

// Signal 0 delivers nothing and only checks the process. EPERM means it exists under another user,
// so only ESRCH counts as gone.
bool ProcessIsGone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::chrono::seconds AgeOf(const struct stat& info)
{
    // A modification time ahead of this clock counts as age 0, so the lock looks fresh.
    const std::time_t now = std::time(nullptr);
    return std::chrono::seconds(now > info.st_mtime ? now - info.st_mtime : 0);
}

} // namespace

vnSaveLock::vnSaveLock(const wxString& target) : m_path(LockPathFor(target)) {}

vnSaveLock::~vnSaveLock()
{
    Release();
}

std::string vnSaveLock::LockPathFor(const wxString& target)
{
    return vnSaveLeftovers::HiddenPathBeside(target, kLockSuffix);
}

std::string vnSaveLock::ThisHost()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "unknown";
    return name;
}

std::string vnSaveLock::OwnerRecord(const std::string& host, pid_t pid)
{
    return std::string(kRecordHead) + "host=" + host + "\npid=" + std::to_string(pid) + "\n";
}

bool vnSaveLock::IsStale(const std::string& record, std::chrono::seconds age, const std::string& thisHost,
                         bool (*processIsGone)(pid_t))
{
    std::string host;
    pid_t pid = 0;
    if (!ParseRecord(record, host, pid)) {
        // A file of that name that is no lock at all is a person's own: it
        // is never taken for a lock left behind.
        const std::string head = kRecordHead;
        // The second test takes a record cut inside the head, such as "corvane sa" or an empty
        // file; the first takes one cut later. Either is stale only from 10 seconds on.
        const bool lockBeingFilled = record.rfind(head, 0) == 0 || head.rfind(record, 0) == 0;
        return lockBeingFilled && age >= kIncompleteAge;
    }
    if (age >= kLongestSave)
        return true;
    // Whether a process of another computer still runs cannot be asked.
    return host == thisHost && processIsGone(pid);
}

bool vnSaveLock::TryTake()
{
    if (IsHeld())
        return true;
    m_owner.clear();
    // Twice at most: once more after breaking a stale lock.
    for (int round = 0; round < 2; ++round) {
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const std::string record = OwnerRecord(ThisHost(), ::getpid());
            struct stat info = {};
            if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) ||
                ::fstat(fd, &info) != 0) {
                m_error = errno ? errno : EIO;
                ::close(fd);
                ::unlink(m_path.c_str());
                return false;
            }
            // The descriptor stays open while the lock is held: it marks the object as holder, and
            // it keeps the inode number from going to a new file, which the comparison in Release
            // rests on.
            m_fd = fd;
            m_device = info.st_dev;
            m_inode = info.st_ino;
            m_error = 0;
            return true;
        }
        m_error = errno;
        if (m_error != EEXIST)
            return false;
        // Held: by a live writer, or left by one stopped hard.
        const int held = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (held < 0) {
            if (errno == ENOENT)
                continue; // let go meanwhile
            m_error = errno;
            return false;
        }
        struct stat info = {};
        char bytes[512];
        ssize_t length = -1;
        if (::fstat(held, &info) == 0 && S_ISREG(info.st_mode))
            length = ::read(held, bytes, sizeof bytes);
        ::close(held);
        // Not a regular file, or not readable: it counts as held and stays in place.
        if (length < 0) {
            m_error = EEXIST;
            return false;
        }
        const std::string record(bytes, static_cast<std::size_t>(length));
        std::string host;
        pid_t pid = 0;
        if (ParseRecord(record, host, pid))
            m_owner = wxString::Format("%s, process %d", wxString::FromUTF8(host), static_cast<int>(pid));
        if (!IsStale(record, AgeOf(info), ThisHost(), &ProcessIsGone)) {
            m_error = EEXIST;
            return false;
        }
        // Broken only while it is still the lock judged stale.
        struct stat now = {};
        if (::lstat(m_path.c_str(), &now) == 0 && now.st_dev == info.st_dev && now.st_ino == info.st_ino)
            ::unlink(m_path.c_str());
    }
    // Neither round created the file; EEXIST keeps Take waiting.
    m_error = EEXIST;
    return false;
}

bool vnSaveLock::Take(std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    // Writers that wait together retry at different moments.
    const auto pause = std::chrono::milliseconds(3 + ::getpid() % 5);
    // The try comes before the deadline check, so a wait of zero still makes one attempt. Other
    // errors, such as EACCES, end the wait at once.
    while (!TryTake()) {
        if (m_error != EEXIST || std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

void vnSaveLock::Release()
{
    if (m_fd < 0)
        return;
    struct stat now = {};
    if (::lstat(m_path.c_str(), &now) == 0 && now.st_dev == m_device && now.st_ino == m_inode)
        ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}
