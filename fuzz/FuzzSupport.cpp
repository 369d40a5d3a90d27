#include "FuzzTargets.h"

#include "encoding/TextEncoding.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kFolderPrefix = "corvane-fuzz-";

// Removes the folders "corvane-fuzz-<pid>-*" of this user whose process is
// gone.
void RemoveLeftFolders(const std::filesystem::path& temporary)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(temporary, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0)
            continue;
        const std::size_t start = std::string(kFolderPrefix).size();
        const std::size_t dash = name.find('-', start);
        if (dash == std::string::npos || dash == start)
            continue;
        const std::string pid = name.substr(start, dash - start);
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        struct stat info {};
        if (lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
            continue;
        if (std::filesystem::exists("/proc/" + pid, error))
            continue;
        std::filesystem::remove_all(entry.path(), error);
    }
}

void RemoveRunFolder()
{
    std::error_code error;
    std::filesystem::remove_all(FuzzRunFolder(), error);
}

} // namespace

const std::filesystem::path& FuzzRunFolder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path temporary = std::filesystem::temp_directory_path();
        RemoveLeftFolders(temporary);
        std::string pattern =
            (temporary / (kFolderPrefix + std::to_string(getpid()) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }();
    static const bool removedAtExit = std::atexit(&RemoveRunFolder) == 0;
    (void)removedAtExit;
    return folder;
}

std::wstring FuzzWideText(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring text;
    if (Utf8ToWide(bytes, text))
        return text;
    // Not UTF-8: every byte stands for the character of the same number, so
    // that any input still reaches the reader.
    text.assign(bytes.begin(), bytes.end());
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}
