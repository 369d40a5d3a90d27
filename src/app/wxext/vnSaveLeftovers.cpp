#include "wxext/vnSaveLeftovers.h"

#include "wxext/vnSaveLock.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

const char* const vnSaveLeftovers::kMark = ".corvane-save-";

namespace {

// The characters mkstemp puts in place of "XXXXXX".
constexpr std::size_t kUniqueLength = 6;
// The longest file name the folders of the system take, in bytes.
constexpr std::size_t kMaxNameBytes = 255;

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string MarkText()
{
    return vnSaveLeftovers::kMark;
}

// The longest start of a UTF-8 name that holds at most limit bytes and ends
// on a whole character.
std::string CutUtf8(const std::string& name, std::size_t limit)
{
    if (name.size() <= limit)
        return name;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

bool IsTemporaryName(const std::string& name)
{
    const std::string mark = MarkText();
    const std::size_t fixed = 1 + mark.size() + kUniqueLength;
    if (name.size() <= fixed || name.size() > kMaxNameBytes || name[0] != '.')
        return false;
    const std::size_t markAt = name.size() - kUniqueLength - mark.size();
    if (name.compare(markAt, mark.size(), mark) != 0)
        return false;
    for (std::size_t i = name.size() - kUniqueLength; i < name.size(); ++i)
        if (!IsAsciiAlnum(name[i]))
            return false;
    return true;
}

// The files the user's processes hold open, as the system names them; false
// when they cannot be listed.
bool ListOpenFiles(std::set<std::string>& open)
{
    std::error_code error;
    fs::directory_iterator processes("/proc", error);
    if (error)
        return false;
    bool any = false;
    for (const fs::directory_entry& process : processes) {
        const std::string pid = process.path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code fdError;
        fs::directory_iterator fds(process.path() / "fd", fdError);
        if (fdError)
            continue; // another user's process, or one that ended
        any = true;
        for (const fs::directory_entry& fd : fds) {
            std::error_code linkError;
            const fs::path target = fs::read_symlink(fd.path(), linkError);
            if (!linkError)
                open.insert(target.string());
        }
    }
    return any;
}

} // namespace

std::string vnSaveLeftovers::HiddenPathBeside(const wxString& target, const std::string& suffix)
{
    const fs::path path(std::string(target.fn_str()));
    const std::string carried = CutUtf8(path.filename().string(), kMaxNameBytes - 1 - suffix.size());
    return (path.parent_path() / ("." + carried + suffix)).string();
}

wxString vnSaveLeftovers::TemporaryTemplateFor(const wxString& target)
{
    const std::string temporary = HiddenPathBeside(target, MarkText() + std::string(kUniqueLength, 'X'));
    return wxString(temporary.c_str(), *wxConvFileName);
}

bool vnSaveLeftovers::IsTemporaryName(const wxString& name)
{
    return ::IsTemporaryName(std::string(name.fn_str()));
}

namespace {

// The leftovers of target in its folder: the files whose name is its
// temporary name, as the system names them.
std::vector<fs::path> CandidatesOf(const wxString& target)
{
    std::vector<fs::path> candidates;
    std::error_code error;
    const fs::path path = fs::weakly_canonical(fs::path(std::string(target.fn_str())), error);
    if (error)
        return candidates;
    const std::string mark = MarkText();
    const std::string prefix =
        fs::path(vnSaveLeftovers::HiddenPathBeside(wxString(path.c_str(), *wxConvFileName), mark))
            .filename()
            .string();
    fs::directory_iterator files(path.parent_path(), error);
    if (error)
        return candidates;
    for (const fs::directory_entry& file : files) {
        const std::string name = file.path().filename().string();
        if (name.size() == prefix.size() + kUniqueLength && name.compare(0, prefix.size(), prefix) == 0 &&
            ::IsTemporaryName(name))
            candidates.push_back(file.path());
    }
    return candidates;
}

} // namespace

unsigned vnSaveLeftovers::RemoveBeside(const wxString& target)
{
    if (CandidatesOf(target).empty())
        return 0;
    // A live writer's temporary file is its own until it lets go.
    vnSaveLock lock(target);
    if (!lock.TryTake())
        return 0;
    return RemoveBeside(target, lock);
}

unsigned vnSaveLeftovers::RemoveBeside(const wxString& target, const vnSaveLock& held)
{
    if (!held.IsHeld())
        return 0;
    const std::vector<fs::path> candidates = CandidatesOf(target);
    if (candidates.empty())
        return 0;
    std::set<std::string> open;
    const bool knowOpen = ListOpenFiles(open);
    const auto now = std::chrono::system_clock::now();
    unsigned removed = 0;
    for (const fs::path& file : candidates) {
        struct stat info = {};
        if (lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid())
            continue;
        // Younger than the longest save: it may be a save's that took the
        // lock as stale, or one of a writer that takes no lock.
        if (now - std::chrono::system_clock::from_time_t(info.st_mtime) < vnSaveLock::kLongestSave)
            continue;
        if (knowOpen && open.count(file.string()) != 0)
            continue;
        std::error_code removeError;
        if (fs::remove(file, removeError))
            ++removed;
    }
    return removed;
}
