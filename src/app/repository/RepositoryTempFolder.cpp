/*
 * Makes a uniquely named folder, creates files in it and removes the whole tree at the end of the
 * object's life. An empty m_path records that the folder could not be made; PathOf, WriteFile and
 * the destructor test it first. ReadFile needs no folder, as it takes a full path.
 */
#include "repository/RepositoryTempFolder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <wx/filename.h>

RepositoryTempFolder::RepositoryTempFolder()
{
    const wxString pattern = wxFileName(wxFileName::GetTempDir(), "corvane-gallery-XXXXXX").GetFullPath();
    const wxScopedCharBuffer utf8 = pattern.utf8_str();
    // mkdtemp replaces the X characters in place, so it needs a writable copy; the + 1 takes the
    // terminating null along.
    std::vector<char> buffer(utf8.data(), utf8.data() + utf8.length() + 1);
    if (mkdtemp(buffer.data()) != nullptr) // mode 0700
        m_path = wxString::FromUTF8(buffer.data());
}

RepositoryTempFolder::~RepositoryTempFolder()
{
    if (m_path.empty())
        return;
    // With an error code, a failed removal is dropped and not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(m_path.utf8_string()), ignored);
}

wxString RepositoryTempFolder::PathOf(const char* name) const
{
    return m_path.empty() ? wxString() : wxFileName(m_path, name).GetFullPath();
}

bool RepositoryTempFolder::WriteFile(const char* name, const std::string& bytes) const
{
    if (m_path.empty())
        return false;
    // O_EXCL makes a second write under the same name fail.
    const int fd = ::open(PathOf(name).utf8_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    size_t written = 0;
    while (written < bytes.size()) {
        // One call may take fewer bytes than offered, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    // Closing comes first in the condition, so the descriptor is released after a short write too.
    return ::close(fd) == 0 && written == bytes.size();
}

bool RepositoryTempFolder::ReadFile(const wxString& path, std::string& bytes)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
