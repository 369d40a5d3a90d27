/*
 * Connects to one of two configured online services and words the question shown when that fails.
 * useSkerryHost selects the service and has to be set before ConnectToService, which reads the
 * host entry afresh on each call, splits it and passes host and port to ConnectWithRetry. The
 * retry text follows the same flag, so prompt and connection name the same service. One wait
 * object, created with the connection, supplies the idle function and is paused while the question
 * is open.
 */
#include "repository/vnRepositoryHTTPConnection.h"

#include "wxext/NetworkWait.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

#include <wx/app.h>
#include <wx/intl.h>

namespace {

constexpr unsigned short kServicePort = 80;

wxString ServiceProductName()
{
    return wxTheApp != nullptr && !wxTheApp->GetAppDisplayName().empty() ? wxTheApp->GetAppDisplayName()
                                                                         : wxString("Corvane");
}

wxString ReadEntry(const wxString& key)
{
    // A null configuration gives an empty string, just as an absent key does; SplitHost refuses an
    // empty host, so neither case leads to a connection attempt.
    const wxConfigEx* config = wxConfigEx::Get(false);
    return config != nullptr ? config->Read(key, wxString()).Strip(wxString::both) : wxString();
}

// What to check before trying again.
wxString ConnectionHintsText()
{
    return wxString::Format(
        _("Please make sure:<br/><ul><li>You are connected to internet</li><li>You are not "
          "behind a proxy server</li><li>Any firewall has been set to allow %s to access the "
          "internet</li></ul>"),
        ServiceProductName());
}

// Works character by character on the source, so the ampersands of the entities it adds are not
// escaped again: a"b&c becomes a&quot;b&amp;c. The double quote matters because the result is also
// placed inside a quoted href.
wxString HtmlEscaped(const wxString& text)
{
    wxString out;
    for (const wxUniChar c : text) {
        if (c == '&')
            out << "&amp;";
        else if (c == '<')
            out << "&lt;";
        else if (c == '>')
            out << "&gt;";
        else if (c == '"')
            out << "&quot;";
        else
            out << c;
    }
    return out;
}

} // namespace

vnRepositoryHTTPConnection::vnRepositoryHTTPConnection()
    : m_wait(std::make_unique<NetworkWait>(ServiceProductName(), _("Waiting for the online service...")))
{
    SetMaxReplyBytes(kMaxReplyBytes);
    SetIdleFunction(m_wait->IdleFunction());
}

// Defined here, where NetworkWait is complete; the header only declares it, and unique_ptr needs
// the whole type to delete it.
vnRepositoryHTTPConnection::~vnRepositoryHTTPConnection() = default;

wxString vnRepositoryHTTPConnection::ServiceHost(bool skerry)
{
    return ReadEntry(skerry ? "/Repository/SkerryHost" : "/Repository/GalleryHost");
}

wxString vnRepositoryHTTPConnection::ServiceSite(bool skerry)
{
    return ReadEntry(skerry ? "/Repository/SkerrySite" : "/Repository/GallerySite");
}

// Searches for the colon from the end: "host:8080" gives "host" and 8080, plain "host" keeps port
// 80. On failure host and port may already have been overwritten, so callers must go by the return
// value.
bool vnRepositoryHTTPConnection::SplitHost(const wxString& entry, wxString& host, unsigned short& port)
{
    host = entry;
    port = kServicePort;
    const int colon = entry.Find(':', true);
    if (colon != wxNOT_FOUND && !entry.StartsWith("[")) {
        unsigned long number = 0;
        const wxString digits = entry.Mid(static_cast<size_t>(colon) + 1);
        // The range test comes last because number is set only by ToULong; ports 0 and 65536 are
        // both refused.
        if (digits.empty() || !digits.IsNumber() || !digits.ToULong(&number) || number == 0 || number > 65535)
            return false;
        host = entry.Left(static_cast<size_t>(colon));
        port = static_cast<unsigned short>(number);
    }
    return !host.empty();
}

bool vnRepositoryHTTPConnection::ConnectToService(bool wait)
{
    wxString host;
    unsigned short port = kServicePort;
    if (!SplitHost(ServiceHost(useSkerryHost), host, port))
        return false;
    return ConnectWithRetry(host, port, wait);
}

bool vnRepositoryHTTPConnection::AskRetry()
{
    // The question takes the input; the wait takes it back afterwards.
    m_wait->Rest();
    return vnPrompts::Get().CustomDialog(_("Connection Error"), GetRetryMessage(), _("Yes"), "No", false,
                                         true, nullptr) == 5430;
}

wxString vnRepositoryHTTPConnection::GetRetryMessage()
{
    const wxString service = useSkerryHost ? _("Skerry") : _("Figure Gallery");
    const wxString site = HtmlEscaped(ServiceSite(useSkerryHost));
    const wxString link = "<a href=\"" + site + "\">" + site + "</a>";
    // The five placeholders are filled in order, the service name twice, so a translation must
    // keep their number and order.
    return wxString::Format(
        _("<p>%s is unable to connect to the %s. <br/>%s</p><p>Would you like to try to connect "
          "again?</p><p>If you continue to experience connectivity problems you can browse the "
          "entire %s online at:<br>%s</p>"),
        ServiceProductName(), service, ConnectionHintsText(), service, link);
}
