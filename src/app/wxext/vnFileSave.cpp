#include "wxext/vnFileSave.h"

#include "wxext/vnCustomDialog.h"
#include "wxext/vnFileStamp.h"
#include "wxext/vnPrompts.h"
#include "wxext/vnSaveLeftovers.h"
#include "wxext/vnSaveLock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/toplevel.h>

namespace {

// A temporary file beside a target, removed unless committed.
class TemporaryFile
{
public:
    explicit TemporaryFile(const wxString& target) : m_target(target.fn_str())
    {
        const std::string pattern(vnSaveLeftovers::TemporaryTemplateFor(target).fn_str());
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        m_fd = ::mkstemp(name.data());
        if (m_fd >= 0)
            m_path = name.data();
        else
            m_error = errno;
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOk() const { return m_fd >= 0; }
    // The system's error of the step that failed; 0 when none did.
    int GetError() const { return m_error; }

    bool Write(const char* bytes, std::size_t length)
    {
        while (length > 0) {
            const ssize_t written = ::write(m_fd, bytes, length);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                m_error = written < 0 ? errno : EIO;
                return false;
            }
            bytes += written;
            length -= static_cast<std::size_t>(written);
        }
        return true;
    }

    // Gives the file the target's permissions (or those a new file gets),
    // makes it durable and, while stillSame says the target is the one the
    // save looked at, renames it over the target. *overtaken tells when it
    // was not.
    bool Commit(const std::function<bool()>& stillSame, bool* overtaken)
    {
        *overtaken = false;
        struct stat existing = {};
        mode_t mode = 0;
        if (::stat(m_target.c_str(), &existing) == 0) {
            mode = existing.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        const bool ok = ::fchmod(m_fd, mode) == 0 && ::fsync(m_fd) == 0;
        if (!ok)
            m_error = errno;
        const bool closed = ::close(m_fd) == 0;
        if (ok && !closed)
            m_error = errno;
        m_fd = -1;
        if (!ok || !closed)
            return false;
        // Looked at as late as can be: the making durable above takes long.
        if (!stillSame()) {
            *overtaken = true;
            return false;
        }
        if (::rename(m_path.c_str(), m_target.c_str()) != 0) {
            m_error = errno;
            return false;
        }
        m_path.clear();
        return true;
    }

private:
    std::string m_target;
    std::string m_path;
    int m_fd = -1;
    int m_error = 0;
};

// What says that a file is still the one a save looked at: a writer that
// takes no lock and renames over the file gives it another identity.
struct Identity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};

    static Identity Of(const wxString& path)
    {
        Identity identity;
        struct stat info = {};
        if (::stat(path.fn_str(), &info) != 0)
            return identity;
        identity.exists = true;
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
        identity.size = info.st_size;
        identity.modified = info.st_mtim;
        return identity;
    }
    bool operator==(const Identity& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// How often a save looks again when other writers keep coming between.
constexpr int kMaxAttempts = 8;

// Whether the file at path may be written, looked at before anything is:
// an existing file must be writable by the person and carry a write
// permission at all (a file made read-only stays so, also for an
// administrator), and the name must fit its folder.
bool MayWrite(const wxString& path, wxString& reason)
{
    const std::string name(path.fn_str());
    struct stat info = {};
    if (::stat(name.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            reason = vnFileSave::DescribeError(EISDIR, true);
            return false;
        }
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            reason = _("The file is read-only.");
            return false;
        }
        if (::access(name.c_str(), W_OK) != 0) {
            reason = vnFileSave::DescribeError(errno, true);
            return false;
        }
    }
    const std::filesystem::path file(name);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0)
        longest = 255;
    if (file.filename().string().size() > static_cast<std::size_t>(longest)) {
        reason = vnFileSave::DescribeError(ENAMETOOLONG, false);
        return false;
    }
    return true;
}

} // namespace

vnFileSave::Result vnFileSave::Write(const wxString& path, vnFileStamp& stamp, Kind kind, wxWindow* parent,
                                     const Writer& write, wxString* reason)
{
    const auto fail = [reason](const wxString& why) {
        if (reason)
            *reason = why;
        return Result::kFailed;
    };
    wxString why;
    if (!MayWrite(path, why))
        return fail(why);
    vnSaveLock lock(path);
    // The person's answer to the question: a workbook's merge reads the
    // file as it is when written, so it holds for later changes too; an
    // overwrite holds for the file as it was when asked.
    bool merge = false;
    vnFileStamp asked;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        if (!lock.Take()) {
            if (lock.GetError() != EEXIST)
                return fail(DescribeError(lock.GetError(), false));
            wxString busy = _("Another program is saving this file and has not finished.");
            if (!lock.GetOwner().empty())
                busy << " (" << lock.GetOwner() << ")";
            return fail(busy);
        }
        // Another program's work saved since this window read or wrote the
        // file is not replaced without a word.
        if (stamp.IsOf(path) && stamp.IsChangedOnDisk()) {
            const bool answered =
                kind == Kind::kWorkbook ? merge : !asked.IsEmpty() && !asked.IsChangedOnDisk();
            if (!answered) {
                lock.Release();
                const Result answer = Ask(path, kind, parent);
                if (answer != Result::kWritten)
                    return answer;
                merge = true;
                asked = vnFileStamp::Take(path);
                continue;
            }
        }
        vnSaveLeftovers::RemoveBeside(path, lock);
        const Identity before = Identity::Of(path);
        TemporaryFile file(path);
        if (!file.IsOk())
            return fail(DescribeError(file.GetError(), false));
        if (!write([&file](const char* bytes, std::size_t length) {
                return length == 0 || file.Write(bytes, length);
            }))
            return fail(file.GetError() != 0 ? DescribeError(file.GetError(), false)
                                             : wxString(_("Its contents could not be made.")));
        bool overtaken = false;
        if (!file.Commit([&path, &before] { return Identity::Of(path) == before; }, &overtaken)) {
            if (!overtaken)
                return fail(DescribeError(file.GetError(), false));
            // A writer that takes no lock came between: look again.
            lock.Release();
            continue;
        }
        stamp = vnFileStamp::Take(path);
        return Result::kWritten;
    }
    return fail(_("Other programs kept changing the file while it was saved."));
}

bool vnFileSave::CanCreate(const wxString& path, wxString* reason)
{
    wxString why;
    if (!MayWrite(path, why)) {
        if (reason)
            *reason = why;
        return false;
    }
    const TemporaryFile file(path);
    if (!file.IsOk() && reason)
        *reason = DescribeError(file.GetError(), false);
    return file.IsOk();
}

wxString vnFileSave::DescribeError(int error, bool inFile)
{
    wxString text;
    switch (error) {
    case EACCES:
    case EPERM:
        text = inFile ? _("You are not allowed to write this file.")
                      : _("You are not allowed to make files in its folder.");
        break;
    case EROFS:
        text = _("The disk it is on can only be read.");
        break;
    case ENAMETOOLONG:
        text = _("The file name is too long.");
        break;
    case ENOSPC:
    case EDQUOT:
        text = _("The disk is full.");
        break;
    case ENOENT:
    case ENOTDIR:
        text = _("Its folder does not exist.");
        break;
    case EISDIR:
        text = _("It is a folder.");
        break;
    default:
        text = _("The system refused it.");
        break;
    }
    if (error != 0)
        text << " (" << wxString(std::strerror(error), *wxConvCurrent) << ")";
    return text;
}

vnFileSave::Result vnFileSave::Ask(const wxString& path, Kind kind, wxWindow* parent)
{
    wxString message;
    wxString first;
    if (kind == Kind::kWorkbook) {
        message = wxString::Format(
            _("The workbook \"%s\" was changed by another program since this window last opened or saved "
              "it.\n\nMerge keeps the other program's changes: the figures changed here are written into the "
              "workbook, the others stay as the other program saved them, and a figure changed in both "
              "places is kept twice. Save As... saves this window's workbook under another name."),
            path);
        first = _("Merge");
    } else {
        message = wxString::Format(
            _("The file \"%s\" was changed by another program since this window last opened or saved "
              "it.\n\nSave As... keeps both: this window's figure goes into a file of its own. Overwrite "
              "replaces the file and loses the other program's changes."),
            path);
        first = _("Overwrite");
    }
    const wxString caption = wxTheApp && !wxTheApp->GetAppDisplayName().empty()
                                 ? wxTheApp->GetAppDisplayName()
                                 : wxString(_("Save"));
    // The box is centred on the window that asks, whole.
    wxWindow* owner = parent ? wxGetTopLevelParent(parent) : nullptr;
    if (!owner && wxTheApp)
        owner = wxTheApp->GetTopWindow();
    switch (vnPrompts::Get().CustomDialog(caption, message, first, _("Save As..."), true, false, owner)) {
    case vnCustomDialog::FirstButtonId:
        return Result::kWritten;
    case vnCustomDialog::SecondButtonId:
        return Result::kSaveElsewhere;
    default:
        return Result::kCancelled;
    }
}
