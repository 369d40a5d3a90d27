#include "wxext/vnSaveLeftovers.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The six characters the toolkit's temporary files add (those of mkstemp).
constexpr std::size_t kTempSuffixLength = 6;
// Without the list of open files, a leftover must be this old.
constexpr std::chrono::hours kMinimumAge{1};

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the file is empty or begins as a figure (zlib stream or UTF-16
// text) or a workbook (zip archive) does.
bool BeginsAsOwnFile(const fs::path& file, std::uintmax_t size)
{
    if (size == 0)
        return true;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in)
        return false;
    unsigned char head[4] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, in);
    std::fclose(in);
    if (got >= 2 && head[0] == 0x78 && (head[0] * 256 + head[1]) % 31 == 0)
        return true;
    if (got >= 2 && head[0] == 0xff && head[1] == 0xfe)
        return true;
    return got == 4 && head[0] == 'P' && head[1] == 'K' && head[2] == 3 && head[3] == 4;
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

unsigned vnSaveLeftovers::RemoveBeside(const wxString& target)
{
    std::error_code error;
    // The folder as the system names it, as the list of open files does.
    const fs::path path = fs::weakly_canonical(fs::path(std::string(target.fn_str())), error);
    if (error)
        return 0;
    const fs::path folder = path.parent_path();
    std::set<std::string> stems{path.stem().string()};
    std::vector<fs::path> candidates;
    fs::directory_iterator files(folder, error);
    if (error)
        return 0;
    std::vector<std::string> names;
    for (const fs::directory_entry& file : files)
        names.push_back(file.path().filename().string());
    for (const std::string& name : names) {
        const fs::path file(name);
        const std::string extension = file.extension().string();
        if (extension == ".cvn" || extension == ".cvnw" || extension == ".xml")
            stems.insert(file.stem().string());
    }
    for (const std::string& name : names) {
        if (name.size() <= kTempSuffixLength)
            continue;
        const std::string stem = name.substr(0, name.size() - kTempSuffixLength);
        bool suffix = true;
        for (std::size_t i = stem.size(); i < name.size(); ++i)
            suffix = suffix && IsAsciiAlnum(name[i]);
        if (suffix && !stem.empty() && stems.count(stem) != 0)
            candidates.push_back(folder / name);
    }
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
        if (!BeginsAsOwnFile(file, static_cast<std::uintmax_t>(info.st_size)))
            continue;
        if (knowOpen) {
            if (open.count(file.string()) != 0)
                continue;
        } else {
            const auto changed = std::chrono::system_clock::from_time_t(info.st_mtime);
            if (now - changed < kMinimumAge)
                continue;
        }
        std::error_code removeError;
        if (fs::remove(file, removeError))
            ++removed;
    }
    return removed;
}
