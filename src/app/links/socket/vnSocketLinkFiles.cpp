/*
 * Turns the file names a socket peer sends into local paths, and makes the session token. Writing
 * is stricter than opening: a write target is cut to its last component and lands directly in the
 * link folder, while an open request may be absolute or name a subfolder. Both look the folder up
 * afresh through LinkFolder, which may create it. Failure comes back as an empty string, so
 * callers test for that before using a path.
 */
#include "links/socket/vnSocketLinkFiles.h"

#include "wxext/wxConfigEx.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace vnSocketLinkFiles {

namespace {

// The part after the last separator of either kind: a peer may send a
// Windows path.
wxString FileNamePart(const wxString& path)
{
    const size_t slash = path.find_last_of(wxT("/\\"));
    return slash == wxString::npos ? path : path.substr(slash + 1);
}

bool HasExtension(const wxString& name, std::initializer_list<const char*> extensions)
{
    const size_t dot = name.rfind(wxT('.'));
    // A dot in first place marks a hidden name, so ".cvn" has no extension; "a.b.cvn" is judged by
    // "cvn" alone.
    if (dot == wxString::npos || dot == 0)
        return false;
    const wxString extension = name.substr(dot + 1);
    for (const char* allowed : extensions)
        if (extension.CmpNoCase(allowed) == 0)
            return true;
    return false;
}

} // namespace

wxString LinkFolder()
{
    wxString folder;
    if (const wxConfigEx* config = wxConfigEx::Get(false))
        config->Read(wxT("/SocketLink/Folder"), &folder);
    if (folder.empty())
        folder = wxGetHomeDir() + wxT("/Corvane/Link");
    if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
        return wxString();
    return folder;
}

wxString LinkFolderPath(const wxString& peerPath, std::initializer_list<const char*> extensions)
{
    const wxString name = FileNamePart(peerPath);
    // The leading-dot test also turns away ".." and the names PartialPathFor makes.
    if (name.empty() || name[0] == wxT('.') || !HasExtension(name, extensions))
        return wxString();
    const wxString folder = LinkFolder();
    if (folder.empty())
        return wxString();
    return folder + wxT("/") + name;
}

wxString OpenPath(const wxString& peerPath)
{
    if (peerPath.empty() || peerPath[0] == wxT('/'))
        return peerPath;
    const wxString folder = LinkFolder();
    if (folder.empty())
        return wxString();
    // Component by component, so that ".." cannot climb above the folder.
    wxString resolved = folder;
    // Counts the components below the folder: "a/../b.cvn" goes 1, 0, 1 and resolves, while
    // "a/../../b.cvn" meets the second ".." at 0 and is refused.
    size_t depth = 0;
    // The null escape character turns off wxSplit's backslash escaping, so a backslash stays part
    // of its component.
    for (const wxString& part : wxSplit(peerPath, wxT('/'), wxT('\0'))) {
        if (part.empty() || part == wxT("."))
            continue;
        if (part == wxT("..")) {
            if (depth == 0)
                return wxString();
            --depth;
            resolved = resolved.BeforeLast(wxT('/'));
            continue;
        }
        ++depth;
        resolved += wxT("/") + part;
    }
    // Depth 0 here means the path named the folder itself, as "." or "a/.." do, and not a file in
    // it.
    return depth == 0 ? wxString() : resolved;
}

bool IsOpenableFigure(const wxString& path)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a link to a regular file passes.
    if (::stat(path.utf8_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return HasExtension(FileNamePart(path), {"cvn", "xml"});
}

wxString PartialPathFor(const wxString& target)
{
    // "/d/a.cvn" gives "/d/.a.cvn.part"; sharing the directory keeps the later rename within one
    // file system.
    const wxFileName file(target);
    return file.GetPath() + wxT("/.") + file.GetFullName() + wxT(".part");
}

wxString WriteSessionToken()
{
    unsigned char bytes[16];
    {
        FILE* random = std::fopen("/dev/urandom", "rb");
        if (!random)
            return wxString();
        const size_t got = std::fread(bytes, 1, sizeof bytes, random);
        std::fclose(random);
        if (got != sizeof bytes)
            return wxString();
    }
    wxString token;
    for (const unsigned char b : bytes)
        token += wxString::Format(wxT("%02x"), b);

    wxString path;
    if (wxGetEnv(wxT("XDG_RUNTIME_DIR"), &path) && !path.empty()) {
        path += wxT("/corvane-link-token");
    } else {
        const wxString folder = wxGetHomeDir() + wxT("/.config/corvane");
        if (!wxFileName::DirExists(folder) && !wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
            return wxString();
        path = folder + wxT("/link-token");
    }
    // A fresh file each start, never one another user left there.
    ::unlink(path.utf8_str());
    // O_EXCL makes the open fail if the name exists again after the unlink, so mode 0600 applies
    // to a file created here.
    const int fd = ::open(path.utf8_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0)
        return wxString();
    const wxScopedCharBuffer text = token.utf8_str();
    // A short write counts as failure, so a returned token is one the file holds whole.
    const bool written = ::write(fd, text.data(), text.length()) == static_cast<ssize_t>(text.length());
    ::close(fd);
    return written ? token : wxString();
}

} // namespace vnSocketLinkFiles
