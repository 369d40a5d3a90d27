/*
 * Answers a request for an http link by starting the browser and returning a page to show in its
 * place. The click is held as one normalised text in a function-level static, shared by all
 * handlers. NoteUserClick must run before OpenFile, which takes the click, launches, and then
 * returns the confirmation or the page the query names.
 */
#include "wxext/wxHyperlinkFSHandler.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/sstream.h>
#include <wx/tokenzr.h>
#include <wx/uri.h>
#include <wx/url.h>
#include <wx/utils.h>

namespace {

const char* const kHttp = "http";

// The clicked link waiting to be opened, in its StripProtocolAnchor form.
wxString& PendingClick()
{
    static wxString pending;
    return pending;
}

// Works in a single pass, so the ampersand of an entity it adds is not escaped a second time.
wxString EscapeHtml(const wxString& text)
{
    wxString out;
    for (const wxUniChar c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// A path below a root: segments of ordinary names only, so that it cannot
// leave the root, name another protocol or archive, or be absolute.
bool IsPlainRelativePath(const wxString& path)
{
    if (path.empty() || path[0] == '/')
        return false;
    for (const wxUniChar c : path) {
        if (c == '\\' || c == ':' || c == '#' || c < 0x20)
            return false;
    }
    // The null character turns off wxSplit's escape handling. "a//b" and "a/../b" are refused
    // here, while "a..b" passes.
    for (const wxString& segment : wxSplit(path, '/', '\0')) {
        if (segment.empty() || segment == "." || segment == "..")
            return false;
    }
    return true;
}

} // namespace

wxString StripProtocolAnchor(const wxString& location)
{
    // BeforeLast gives an empty text when there is no "#", hence the fallback to the whole
    // location.
    wxString rest = location.BeforeLast('#');
    if (rest.empty())
        rest = location;
    rest = rest.AfterFirst(':');
    if (!rest.StartsWith("//"))
        rest.Prepend(rest.StartsWith("/") ? "/" : "//");
    if (rest.find('/', 2) == wxString::npos)
        rest += "/";
    return rest;
}

wxHyperlinkFSHandler::wxHyperlinkFSHandler(std::vector<wxString> pageRoots, BrowserLauncher launcher)
    : m_pageRoots(std::move(pageRoots)), m_launcher(std::move(launcher))
{
    if (!m_launcher)
        m_launcher = [](const wxString& url) { return wxLaunchDefaultBrowser(url); };
}

void wxHyperlinkFSHandler::NoteUserClick(const wxString& location)
{
    PendingClick() = StripProtocolAnchor(location);
}

bool wxHyperlinkFSHandler::TakeUserClick(const wxString& location)
{
    wxString& pending = PendingClick();
    const bool clicked = !pending.empty() && pending == StripProtocolAnchor(location);
    // A location that does not match leaves the click pending, so a picture loaded in between does
    // not use it up.
    if (clicked)
        pending.clear();
    return clicked;
}

bool wxHyperlinkFSHandler::CanOpen(const wxString& location)
{
    if (GetProtocol(location) != kHttp)
        return false;
    wxURL url(wxString(kHttp) + ":" + StripProtocolAnchor(location));
    return url.GetError() == wxURL_NOERR;
}

wxFSFile* wxHyperlinkFSHandler::OpenFile(wxFileSystem&, const wxString& location)
{
    const wxURI uri(location);
    wxURL url(uri);
    if (url.GetError() != wxURL_NOERR)
        return nullptr;
    // The click is used up even when the launcher then fails.
    const bool launched = TakeUserClick(location) && m_launcher(url.BuildURI());
    // Unescaping comes before the path check, so "%2E%2E/a" is seen as "../a" and refused. The
    // page opens whether or not a browser started.
    if (uri.HasQuery())
        return OpenQueryPage(wxURI::Unescape(uri.GetQuery()));
    // The confirmation would be untrue without a browser.
    if (!launched)
        return nullptr;
    const wxString page =
        "<p>" + EscapeHtml(url.BuildURI()) + " " + _("was opened in your default browser") + "</p>";
    return new wxFSFile(new wxStringInputStream(page), wxEmptyString, "text/html", wxEmptyString,
                        wxDateTime::Now());
}

wxFSFile* wxHyperlinkFSHandler::OpenQueryPage(const wxString& query) const
{
    if (!IsPlainRelativePath(query))
        return nullptr;
    wxFileSystem pages;
    // The roots are tried in order and the first that has the page wins.
    for (const wxString& root : m_pageRoots) {
        if (wxFSFile* file = pages.OpenFile(root + query, wxFS_READ))
            return file;
    }
    return nullptr;
}
