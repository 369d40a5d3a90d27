#pragma once
// Virtual-file-system handler for "http" links followed in the program's HTML
// windows: the link opens in the user's web browser instead of being fetched,
// and the HTML window shows a short confirmation page, or the local page that
// the link's query names.
//
// The browser is started only for a link the user clicked: the program's HTML
// windows report each clicked link with NoteUserClick before following it, and
// a location loaded for any other reason (a picture, a frame) starts nothing.
// A query is opened only when it is a plain relative path, and only under one
// of the page roots the handler was given (the help and resource roots).

#include <functional>
#include <vector>

#include <wx/filesys.h>
#include <wx/string.h>

// The location without protocol and anchor, beginning with "//" and holding a
// "/" after the host: "http:host/a#b" gives "//host/a", "http:host" "//host/".
wxString StripProtocolAnchor(const wxString& location);

class wxHyperlinkFSHandler : public wxFileSystemHandler
{
public:
    // Starts the browser on a URL; the default is the toolkit's default browser.
    using BrowserLauncher = std::function<bool(const wxString& url)>;

    // pageRoots: location prefixes ending in "/" (a folder) or ":" (an archive,
    // "...res.zip#zip:") under which a query may name a page.
    explicit wxHyperlinkFSHandler(std::vector<wxString> pageRoots = {}, BrowserLauncher launcher = {});

    bool CanOpen(const wxString& location) override;
    // A new file owned by the caller, or none.
    wxFSFile* OpenFile(wxFileSystem& fs, const wxString& location) override;

    // Marks the location as clicked by the user; the next opening of the same
    // link (anchor aside) may start the browser, once.
    static void NoteUserClick(const wxString& location);

private:
    static bool TakeUserClick(const wxString& location);
    wxFSFile* OpenQueryPage(const wxString& query) const;

    std::vector<wxString> m_pageRoots;
    BrowserLauncher m_launcher;
};
