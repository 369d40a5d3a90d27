/*
 * Serves archive locations from memory where it can and passes the rest to a toolkit handler.
 * Opening a zip location takes the file's stamp, reuses or rebuilds the archive held under the
 * location's left part, and unpacks the named entry into a stream of its own. The lock covers only
 * the lookup; unpacking works on a shared archive that is no longer changed. Searches use a
 * separate toolkit handler, with stamps deciding when it must be replaced.
 */
#include "wxext/wxSharedArchiveFSHandler.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

#include <wx/archive.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/hashmap.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxSharedArchiveFSHandler, wxFileSystemHandler);

namespace {

const char* const kZip = "zip";

// Entry names as the toolkit's handler takes them: Unix separators, no
// leading slash, and "." and ".." resolved.
wxString EntryName(wxString right)
{
    // This also matches "../". For "a/../b.png" the name becomes "/a/../b.png", then "/b.png", and
    // finally "b.png", the form used as key in the entry map.
    if (right.Contains("./")) {
        if (!right.StartsWith("/"))
            right.Prepend("/");
        wxFileName name(right, wxPATH_UNIX);
        name.Normalize(wxPATH_NORM_DOTS, "/", wxPATH_UNIX);
        right = name.GetFullPath(wxPATH_UNIX);
    }
    if (right.StartsWith("/"))
        right.Remove(0, 1);
    return right;
}

} // namespace

// An archive's bytes and its directory of entries.
struct wxSharedArchiveFSHandler::Archive
{
    Stamp stamp;
    std::vector<char> bytes;
    std::unordered_map<wxString, std::unique_ptr<wxZipEntry>, wxStringHash, wxStringEqual> entries;
};

wxSharedArchiveFSHandler::wxSharedArchiveFSHandler() = default;
wxSharedArchiveFSHandler::~wxSharedArchiveFSHandler() = default;

// Accepts each protocol that has an archive class registered, so OpenFile must also cope with
// kinds other than zip.
bool wxSharedArchiveFSHandler::CanOpen(const wxString& location)
{
    return wxArchiveClassFactory::Find(GetProtocol(location)) != nullptr;
}

bool wxSharedArchiveFSHandler::StampOf(const wxString& left, Stamp& stamp)
{
    // The left part of a nested location, such as "a.zip#zip:b.zip", has the protocol "zip" and
    // stops here.
    if (GetProtocol(left) != "file")
        return false;
    const wxString fileName =
        left.StartsWith("file:") ? wxFileSystem::URLToFileName(left).GetFullPath() : left;
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(fileName.utf8_string(), error);
    struct stat status
    {
    };
    if (error || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    stamp.path = path.string();
    stamp.size = static_cast<std::uintmax_t>(status.st_size);
    // Nanoseconds in one number: 5 s and 20 ns give 5000000020, so two changes within the same
    // second can still differ.
    stamp.changed = std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return true;
}

// The caller must hold m_lock, since this changes m_archives. Every failure returns null with
// nothing held for left, which sends OpenFile to the toolkit's handler.
std::shared_ptr<const wxSharedArchiveFSHandler::Archive>
wxSharedArchiveFSHandler::KeptArchive(const wxString& left)
{
    Stamp stamp;
    if (!StampOf(left, stamp) || stamp.size > kLargestKept) {
        m_archives.erase(left);
        return nullptr;
    }
    if (const auto kept = m_archives.find(left); kept != m_archives.end() && kept->second->stamp == stamp)
        return kept->second;
    m_archives.erase(left);

    auto archive = std::make_shared<Archive>();
    // The stamp was taken before the read, so a file that changes afterwards differs from it at
    // the next lookup and is read again.
    archive->stamp = stamp;
    wxFFile file(wxString::FromUTF8(stamp.path), "rb");
    if (!file.IsOpened())
        return nullptr;
    archive->bytes.resize(stamp.size);
    if (file.Read(archive->bytes.data(), archive->bytes.size()) != archive->bytes.size())
        return nullptr;
    wxMemoryInputStream memory(archive->bytes.data(), archive->bytes.size());
    wxZipInputStream zip(memory);
    if (!zip.IsOk())
        return nullptr;
    // The map takes ownership of each entry. When a name occurs twice, the first entry stays.
    while (wxZipEntry* entry = zip.GetNextEntry())
        archive->entries.emplace(entry->GetName(wxPATH_UNIX), entry);
    if (zip.GetLastError() == wxSTREAM_READ_ERROR)
        return nullptr;
    m_archives.emplace(left, archive);
    return archive;
}

wxFSFile* wxSharedArchiveFSHandler::OpenFile(wxFileSystem& fs, const wxString& location)
{
    std::shared_ptr<const Archive> archive;
    // The shared pointer keeps the archive alive after the lock is released, even if another
    // thread replaces it in the map.
    if (GetProtocol(location) == kZip) {
        const std::lock_guard<std::mutex> lock(m_lock);
        archive = KeptArchive(GetLeftLocation(location));
    }
    if (!archive) {
        // Read afresh, as a handler of the file system's own would.
        wxArchiveFSHandler fresh;
        return fresh.OpenFile(fs, location);
    }
    const wxString name = EntryName(GetRightLocation(location));
    const auto found = archive->entries.find(name);
    if (found == archive->entries.end())
        return nullptr;
    wxMemoryInputStream memory(archive->bytes.data(), archive->bytes.size());
    wxZipInputStream zip(memory);
    // Opening takes a modifiable entry, so each call uses its own copy and leaves the shared
    // directory untouched.
    wxZipEntry entry(*found->second);
    if (!zip.OpenEntry(entry))
        return nullptr;
    wxMemoryOutputStream contents;
    zip.Read(contents);
    // End of file is the normal result of reading an entry to its end.
    if (zip.GetLastError() != wxSTREAM_EOF && zip.GetLastError() != wxSTREAM_NO_ERROR)
        return nullptr;
    const wxString left = GetLeftLocation(location);
    // No type given: the file works it out from the name when asked, which
    // the first time reads the system's table of types.
    return new wxFSFile(new wxMemoryInputStream(contents), left + "#" + kZip + ":" + name, wxEmptyString,
                        GetAnchor(location), entry.GetDateTime());
}

wxString wxSharedArchiveFSHandler::FindFirst(const wxString& pattern, int flags)
{
    // A search reads the archive's directory again when the file changed
    // since the last search.
    const wxString left = GetLeftLocation(pattern);
    Stamp stamp;
    const bool plain = StampOf(left, stamp);
    const auto known = m_searched.find(left);
    // A handler is reused only for a left part already searched with an equal stamp; otherwise a
    // new one starts without any directory read earlier.
    if (!m_search || !plain || known == m_searched.end() || !(known->second == stamp))
        m_search = std::make_unique<wxArchiveFSHandler>();
    if (plain)
        m_searched[left] = stamp;
    else
        m_searched.erase(left);
    return m_search->FindFirst(pattern, flags);
}

wxString wxSharedArchiveFSHandler::FindNext()
{
    // Empty when no search has been started.
    return m_search ? m_search->FindNext() : wxString();
}
