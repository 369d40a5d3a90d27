#pragma once
// Virtual-file-system handler for locations inside zip archives
// ("...res.zip#zip:images/a.png") that reads each archive file once and keeps
// it for the run.
//
// The toolkit's own archive handler is made afresh for every wxFileSystem
// object, so that each picture or resource opened through a new file system
// opens the archive again and reads its whole directory. This handler is one
// instance shared by every file system: an archive on disk is read into memory
// with its directory at its first use, and read again only when the file's
// size or time of last change differs from what they were then. Entries come
// from memory. An archive that is no plain file (an archive inside an
// archive), is larger than kLargestKept or is of another kind goes to the
// toolkit's handler, read afresh each time as that handler does.
//
// Opening is safe from several threads. A search (FindFirst / FindNext) runs
// one at a time, as with any shared handler.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <wx/fs_arc.h>

class wxSharedArchiveFSHandler : public wxFileSystemHandler
{
    // The toolkit makes a file system's own copy of a handler whose class it
    // can construct; a class it cannot construct is used as it is, shared.
    wxDECLARE_ABSTRACT_CLASS(wxSharedArchiveFSHandler);

public:
    // Archives above this size are not kept in memory.
    static constexpr std::uintmax_t kLargestKept = 64 * 1024 * 1024;

    wxSharedArchiveFSHandler();
    ~wxSharedArchiveFSHandler() override;

    bool CanOpen(const wxString& location) override;
    wxFSFile* OpenFile(wxFileSystem& fs, const wxString& location) override;
    wxString FindFirst(const wxString& pattern, int flags = 0) override;
    wxString FindNext() override;

private:
    // An archive file as last read: where it was (a relative location
    // follows the working folder), its size and time of last change.
    struct Stamp
    {
        std::string path;
        std::uintmax_t size = 0;
        std::int64_t changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Archive;

    // The stamp of the plain file the archive location's left part names;
    // false when it names no plain file.
    static bool StampOf(const wxString& left, Stamp& stamp);
    // The archive kept for left, read again when its file changed; null when
    // it cannot be kept.
    std::shared_ptr<const Archive> KeptArchive(const wxString& left);

    std::mutex m_lock;
    std::map<wxString, std::shared_ptr<const Archive>> m_archives;
    // Searches, which keep their directory between FindFirst and FindNext;
    // made anew when the archive searched may have changed.
    std::unique_ptr<wxArchiveFSHandler> m_search;
    std::map<wxString, Stamp> m_searched;
};
