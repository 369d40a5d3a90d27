/*
 * Turns a configured service address into a version query, fetches it and maps the reply onto
 * m_state, which then decides the message or download the user gets. The synchronous check and the
 * start-up check share two steps: PrepareRequest, which claims the checker and fills the request,
 * and TakeReply, which parses the body and stores the date. Only the transfer between them
 * differs, running either under a wait window or on a worker thread. The configuration object's
 * current path is shared state, so the helpers that enter the /Updates group set it back to the
 * root before they return.
 */
#include "shell/vnUpdateChecker.h"

#include "doc/vnVersion.h"
#include "wxext/DownloadHelper.h"
#include "wxext/HttpTransport.h"
#include "wxext/NetworkWait.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/translation.h>
#include <wx/uri.h>

#include <wx/app.h>

#include <atomic>
#include <cmath>
#include <utility>
#include <limits>
#include <memory>

namespace {

const wxString kUpdatesGroup = "/Updates";
const wxString kRequestPath = "/updates/checkForUpdates.php";
// The platform code the service knows this build by.
constexpr int kPlatform = 1;


wxString ProductName()
{
    return _("Corvane");
}

// The window the messages are centred on: the program's main window once it
// shows.
wxWindow* MessageParent()
{
    // A null parent is returned while the top window is missing or still hidden, as it can be
    // during start-up.
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    return top != nullptr && top->IsShown() ? top : nullptr;
}

// A decimal integer, the whole text, with an optional "-" when negatives are
// allowed.
bool ParseDecimal(const std::wstring& text, bool allowNegative, int64_t& value)
{
    // On failure value is left as it was, so callers must test the return value. Spaces, a "+" and
    // any other non-digit make the text fail.
    size_t i = 0;
    const bool negative = allowNegative && !text.empty() && text[0] == L'-';
    if (negative)
        i = 1;
    // Catches both an empty text and a lone "-", which would otherwise pass as 0.
    if (i == text.size())
        return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9')
            return false;
        const int digit = c - L'0';
        // Tests before multiplying, because signed overflow is undefined. The maximum is
        // 9223372036854775807: with v at 922337203685477580 a next digit of 7 passes, while for 8
        // the bound drops to 922337203685477579 and the text is refused. Since v is built as a
        // positive number, negating it cannot overflow either.
        if (v > (std::numeric_limits<int64_t>::max() - digit) / 10)
            return false;
        v = v * 10 + digit;
    }
    value = negative ? -v : v;
    return true;
}

// Escapes character by character, so an "&" that is written out is not escaped again. The double
// quote is included because the result also goes inside a quoted href attribute.
wxString HtmlEscaped(const wxString& text)
{
    wxString out;
    for (const wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The maker's web site: the scheme and host of the service.
wxString SiteAddress()
{
    const wxURI service(vnUpdateChecker::ServiceAddress());
    // An empty or relative service address has no server part, and the result is then empty. Any
    // path in the configured address is dropped; an explicit port is kept.
    if (!service.HasServer())
        return {};
    wxString site = service.GetScheme() + "://" + service.GetServer();
    if (service.HasPort())
        site << ':' << service.GetPort();
    return site;
}

wxString WithoutScheme(const wxString& address)
{
    const int separator = address.Find("://");
    return separator == wxNOT_FOUND ? address : address.Mid(separator + 3);
}

// Where users are sent when a download keeps failing: /Updates/Support, else the site.
wxString SupportAddress()
{
    wxString support;
    // The configuration object may be null; support then stays empty and the site address is used
    // instead.
    if (wxConfigEx* config = wxConfigEx::Get(false)) {
        config->SetPath(kUpdatesGroup);
        support = config->Read("Support", wxString());
        config->SetPath("/");
    }
    support.Trim(true).Trim(false);
    return support.empty() ? WithoutScheme(SiteAddress()) : support;
}

// Whether the last successful check lies kCheckIntervalDays or more whole days
// back; always when no valid date is stored.
bool IsRequestDue(wxConfigEx& config)
{
    config.SetPath(kUpdatesGroup);
    long year = 0;
    long month = 0;
    long day = 0;
    // The && chain stops at the first missing entry, so a date counts as stored only when all
    // three parts were read.
    const bool stored =
        config.Read("Year", &year) && config.Read("Month", &month) && config.Read("Day", &day);
    config.SetPath("/");
    // Months run from 0 to 11, as wxDateTime numbers them and WriteCheckDate stores them. The
    // order matters: year and month are checked before they are cast for GetNumberOfDays. A stored
    // 29 February 2023 (month 1, day 29) fails against 28 days and makes a request due.
    if (!stored || year < 1 || year > 9999 || month < 0 || month > 11 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month), static_cast<int>(year)))
        return true;
    const wxDateTime last(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month),
                          static_cast<int>(year));
    // Whole calendar days between the two midnights; rounding keeps a change
    // of summer time from cutting one short.
    const long days = std::lround((wxDateTime::Today() - last).GetMinutes() / (24.0 * 60));
    // Thirty calendar days that include the change to summer time last 719 hours, or 29.96 days.
    // Rounded, that is 30 and a request is due; cut off, it would be 29 and the check would slip
    // by a day.
    return days >= vnUpdateChecker::kCheckIntervalDays;
}

void WriteCheckDate(wxConfigEx& config)
{
    const wxDateTime today = wxDateTime::Today();
    const vnVersion version = vnVersion::Program();
    config.SetPath(kUpdatesGroup);
    config.Write("Year", static_cast<long>(today.GetYear()));
    config.Write("Month", static_cast<long>(today.GetMonth()));
    config.Write("Day", static_cast<long>(today.GetDay()));
    config.Write("major", static_cast<long>(version.major));
    config.Write("minor", static_cast<long>(version.minor));
    config.Write("build", static_cast<long>(version.build));
    config.SetPath("/");
    // Writes the entries out at once, so that the date does not depend on an orderly end of the
    // program.
    config.Flush();
}

} // namespace

// --- the reply ---

vnUpdateChecker::UpdateResponseParser::UpdateResponseParser()
{
    // The handler holds a plain pointer back to this parser and writes the results straight into
    // its fields, so it must not be used after the parser is gone.
    RegisterHandler(L"vnupdate_result", std::make_shared<Handler>(this));
}

bool vnUpdateChecker::UpdateResponseParser::Parse(const std::wstring& text)
{
    // Without this reset, well-formed XML that lacks the vnupdate_result element would leave the
    // previous reply's values standing. With it, result stays -1, which ReadReply turns into
    // kNotAsked.
    result = -1;
    url.clear();
    hash.clear();
    size = 0;
    sizeValid = true;
    return ParseString(text);
}

void vnUpdateChecker::UpdateResponseParser::Handler::StartElement(const std::wstring&,
                                                                  AttributeMap& attributes)
{
    int64_t value = 0;
    // Every field is set again for each element, so if the element occurs twice the last one
    // counts as a whole and no values are mixed.
    m_parser->result = -1;
    // The range is checked before narrowing to int. Otherwise 4294967298 could wrap to 2 and pass
    // for kUpdateAvailable.
    if (ParseDecimal(GetAttribute(attributes, L"result"), true, value) &&
        value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        m_parser->result = static_cast<int>(value);
    m_parser->url = GetAttribute(attributes, L"url");
    m_parser->hash = GetAttribute(attributes, L"hash");
    m_parser->size = 0;
    m_parser->sizeValid = true;
    // Looked up with find rather than GetAttribute to tell a missing size, which is allowed and
    // means 0, from an empty or malformed one, which makes the whole reply unusable.
    const auto size = attributes.find(L"size");
    if (size != attributes.end()) {
        m_parser->sizeValid = ParseDecimal(size->second, false, value);
        if (m_parser->sizeValid)
            m_parser->size = value;
    }
}

void vnUpdateChecker::ReadReply(const wxString& text)
{
    UpdateResponseParser parser;
    const bool parsed = parser.Parse(text.ToStdWstring());
    m_url = parser.url;
    m_hash = parser.hash;
    m_size = parser.size;
    // The code is taken over even when it matches no State value: a 3 is stored as 3, counts as
    // answered, and ShowMessage says nothing for it. kNotAsked also reopens the checker, since
    // PrepareRequest accepts only that state.
    m_state = parsed && parser.sizeValid ? parser.result : kNotAsked;
    // No digest, no download: an update that could not be checked, or not
    // fetched, is not offered.
    if (m_state == kUpdateAvailable && (m_hash.empty() || !HttpTransport::IsAllowedUrl(m_url)))
        m_state = kNotAsked;
}

// --- the request ---

wxString vnUpdateChecker::ServiceAddress()
{
    wxConfigEx* config = wxConfigEx::Get(false);
    if (!config)
        return {};
    config->SetPath(kUpdatesGroup);
    wxString service = config->Read("Service", wxString());
    config->SetPath("/");
    return service.Trim(true).Trim(false);
}

bool vnUpdateChecker::BuildRequestUrl(wxURI& uri) const
{
    wxConfigEx* config = wxConfigEx::Get(false);
    if (!config)
        return false;
    // update_test lies at the root, so the path is set before reading it. ServiceAddress then
    // moves to the group and back.
    config->SetPath("/");
    const bool test = config->Read("update_test", wxString()) == "1";
    wxString service = ServiceAddress();
    // The request's path and query are the program's own.
    if (service.empty() || service.find_first_of("?#") != wxString::npos)
        return false;
    // kRequestPath starts with a slash, so all trailing ones are removed to avoid a doubled
    // separator.
    while (service.EndsWith("/"))
        service.RemoveLast();
    const vnVersion version = vnVersion::Program();
    wxString address = service + kRequestPath;
    // Version 5.2 build 31, for instance, gives "?major=5&minor=2&build=31&platform=1".
    address << "?major=" << version.major << "&minor=" << version.minor << "&build=" << version.build
            << "&platform=" << kPlatform;
    if (test)
        address << "&d=1";
    // The finished address is tested, not just the configured part, so whatever passes here is
    // what the transport's rule was applied to.
    return uri.Create(address) && uri.HasServer() && HttpTransport::IsAllowedUrl(address);
}

bool vnUpdateChecker::PrepareRequest(HttpTransport::Request& request, bool now)
{
    // One checker sends one request. Later calls return false and the caller goes on with the
    // state already there.
    if (m_state != kNotAsked)
        return false;
    // Set before the tests below, so a missing service, a bad address or a request that is not due
    // also leaves kNoAnswer. A failed transfer keeps it too, because TakeReply changes the state
    // only for kOk.
    m_state = kNoAnswer;
    wxConfigEx* config = wxConfigEx::Get(true);
    wxURI uri;
    // With now set, the stored date is not even read.
    if (!config || !BuildRequestUrl(uri) || !(now || IsRequestDue(*config)))
        return false;
    request = HttpTransport::Request();
    request.url = uri.BuildURI();
    request.maxBytes = kMaxReplyBytes;
    request.timeoutSeconds = kRequestTimeoutSeconds;
    request.connectTimeoutSeconds = kStallSeconds;
    request.stallSeconds = kStallSeconds;
    request.minBytesPerSecond = kMinBytesPerSecond;
    return true;
}

vnUpdateChecker::Outcome vnUpdateChecker::TakeReply(HttpTransport::Result result, const std::string& body)
{
    switch (result) {
    case HttpTransport::Result::kOk:
        // Bytes that are not valid UTF-8 give an empty text, which holds no result and so ends as
        // kUnreadable.
        ReadReply(wxString::FromUTF8(body.data(), body.size()));
        // The date is stored for any completed transfer, whatever ReadReply made of the body. The
        // other results leave the old date, so a later start finds the request still due.
        if (wxConfigEx* config = wxConfigEx::Get(true))
            WriteCheckDate(*config);
        return m_state == kNotAsked ? kUnreadable : kAnswered;
    case HttpTransport::Result::kTooLarge:
        return kUnreadable;
    case HttpTransport::Result::kTimedOut:
        return kLate;
    case HttpTransport::Result::kErrorStatus:
        return kServiceError;
    default:
        return kUnreachable;
    }
}

bool vnUpdateChecker::Check(int flags)
{
    const bool interactive = (flags & kReportAll) != 0;
    // This value also stands when no request is sent; the message then follows from the state left
    // by PrepareRequest or by an earlier check.
    Outcome outcome = kAnswered;
    bool cancelled = false;
    HttpTransport::Request request;
    if (PrepareRequest(request, (flags & kAskNow) != 0)) {
        // The window keeps answering; a check the user asked for can be
        // cancelled once it lasts.
        NetworkWait wait(wxString::Format(_("%s Update"), ProductName()), _("Checking for updates..."),
                         interactive);
        // The idle function belongs to wait, so the fetch has to finish inside this block. The
        // wait also ends here, before any message is shown.
        request.onIdle = wait.IdleFunction();
        std::string body;
        const HttpTransport::Result result = HttpTransport::Get().Fetch(std::move(request), body);
        cancelled = wait.WasCancelled();
        outcome = TakeReply(result, body);
    }
    // The user cancelled, so no message follows, although TakeReply has already processed the
    // result.
    if (cancelled)
        return false;
    // kUnreachable is left out because its state is still kNoAnswer, for which ShowMessage has its
    // own text with advice on the connection.
    if (interactive && outcome != kAnswered && outcome != kUnreachable) {
        ShowFailure(outcome);
        return false;
    }
    if ((flags & (kReportUpdate | kReportAll)) != 0)
        return ShowMessage(m_state, flags);
    return m_state == kUpdateAvailable;
}

void vnUpdateChecker::ShowFailure(Outcome outcome) const
{
    wxString text;
    switch (outcome) {
    case kUnreadable:
        // The service answered, but not so that the answer could be used.
        text = wxString::Format(_("The update service sent a reply that %s cannot read.  Please try "
                                  "again later."),
                                ProductName());
        break;
    case kLate:
        text = _("The update service did not answer in time.  Please try again later.");
        break;
    case kServiceError:
        // The connection is fine: the service itself refused the request.
        text = _("The update service answered with an error.  Please try again later.");
        break;
    default:
        // The remaining outcomes have no text here; Check does not pass them.
        return;
    }
    vnPrompts::Get().Message(text, _("Update Error"), wxOK | wxICON_ERROR, MessageParent());
}

// --- the check at start-up ---

// What the worker thread and the GUI thread share: the request is made on
// the GUI thread, sent on the worker, and the reply goes back to the GUI
// thread with the result.
struct vnBackgroundUpdateCheck::Shared
{
    // Set by the destructor on the GUI thread and polled by the worker, hence atomic.
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    // Neither result nor body is atomic. The worker writes them before it posts the completion,
    // and Finish reads them only after joining the worker.
    HttpTransport::Result result = HttpTransport::Result::kFailed;
    std::string body;
};

vnBackgroundUpdateCheck::vnBackgroundUpdateCheck(std::function<void(vnUpdateChecker&)> then)
    : m_then(std::move(then)), m_shared(std::make_shared<Shared>())
{
    HttpTransport::Request request;
    if (!m_checker.PrepareRequest(request, false)) {
        // No request means no worker: the check counts as finished at once and the callback is not
        // run.
        m_shared->finished = true;
        return;
    }
    // Nothing on the worker may stop the program from ending: the transfer
    // looks at the flag between its slices.
    std::shared_ptr<Shared> shared = m_shared;
    // The lambda holds its own reference to the shared block, so the flag exists for as long as
    // the request does.
    request.onIdle = [shared] { return !shared->stop.load(); };
    HttpTransport& transport = HttpTransport::Get();
    wxEvtHandler* owner = this;
    // The lambda is mutable so that the captured request can be moved into Fetch. The transport is
    // captured by reference and must outlive the thread.
    m_worker = std::thread([shared, request = std::move(request), &transport, owner]() mutable {
        shared->result = transport.Fetch(std::move(request), shared->body);
        // owner stays valid during this call because the destructor joins the worker before the
        // object goes away.
        if (!shared->stop)
            owner->CallAfter([owner] { static_cast<vnBackgroundUpdateCheck*>(owner)->Finish(); });
    });
}

vnBackgroundUpdateCheck::~vnBackgroundUpdateCheck()
{
    // The order matters: raising the flag lets the transfer give up, so the join is short, and
    // only after the join can no new completion be queued, which makes deleting the pending ones
    // final.
    m_shared->stop = true;
    if (m_worker.joinable())
        m_worker.join();
    // A completion queued before the stop goes with this handler.
    DeletePendingEvents();
}

bool vnBackgroundUpdateCheck::IsFinished() const
{
    return m_shared->finished;
}

void vnBackgroundUpdateCheck::Finish()
{
    // The join comes first, because it guarantees that the worker is done with result and body.
    if (m_worker.joinable())
        m_worker.join();
    // Set before the callback, so that IsFinished is already true inside it. The callback may call
    // Run on the checker without a second request, since an answered checker is no longer in
    // kNotAsked.
    m_shared->finished = true;
    // A check nobody asked for says nothing when it fails.
    if (m_checker.TakeReply(m_shared->result, m_shared->body) == vnUpdateChecker::kAnswered && m_then)
        m_then(m_checker);
}

// --- what the user sees ---

bool vnUpdateChecker::ShowMessage(int state, int flags) const
{
    const bool report = (flags & (kReportUpdate | kReportAll)) != 0;
    const bool interactive = (flags & kReportAll) != 0;
    const wxString product = ProductName();
    vnPrompts& prompts = vnPrompts::Get();
    switch (state) {
    case kNoAnswer:
        if (interactive) {
            const wxString advice = wxString::Format(
                _("Please make sure:<br/><ul><li>You are connected to internet</li><li>You are not behind a "
                  "proxy "
                  "server</li><li>Any firewall has been set to allow %s to access the internet</li></ul>"),
                product);
            prompts.HtmlMessage(
                wxString::Format(
                    _("<p>%s is unable to connect to the internet to check for updates. <br/>%s</p>"),
                    product, advice),
                _("Update Error"), MessageParent());
        }
        return false;
    case kUpToDate:
        if (interactive)
            prompts.Message(
                wxString::Format(_("You are currently using the most recent version of %s."), product),
                _("Up to Date"), wxOK | wxICON_INFORMATION, MessageParent());
        return false;
    case kUpdateAvailable:
        // Without a report flag the && stops here: no question is asked and the answer is false.
        return report &&
               prompts.Message(
                   wxString::Format(
                       _("There is a new update of %s available.  Would you like to download it now?"),
                       product),
                   _("Update Available"), wxYES_NO | wxICON_QUESTION, MessageParent()) == wxYES;
    case kMajorUpgrade:
        if (report) {
            // The link carries the scheme, so that it opens; the text shows the site without it.
            const wxString site = SiteAddress();
            prompts.HtmlMessage(
                wxString::Format(_("<p>There is a new major upgrade of %s available.</p><p>Please "
                                   "visit <a href=\"%s\">%s</a> for details on pricing.</p>"),
                                 product, HtmlEscaped(site), HtmlEscaped(WithoutScheme(site))),
                _("Update Available"), MessageParent());
        }
        return false;
    // Reached for kNotAsked and for codes the service may send that State does not name.
    default:
        return false;
    }
}

bool vnUpdateChecker::Run(wxWindow* parent)
{
    // If this checker was already asked, for example by the start-up check, its stored answer is
    // used and nothing is sent. Past this point ReadReply guarantees a non-empty digest and an
    // address the transport allows.
    if (!Check(kAskSilently))
        return false;
    wxString target;
    if (!DownloadHelper::MakePrivateTarget(m_url, target))
        return false;
    // Kept for the failure paths below. wxRmdir removes only an empty folder, so the downloaded
    // file must be gone before it is called.
    const wxString folder = wxFileName(target).GetPath();
    const wxString product = ProductName();
    int result = DownloadHelper::kNotDownloaded;
    {
        // The helper lives only in this block, so it is destroyed before any of the messages below
        // appears.
        DownloadHelper download(wxString::Format(_("%s Update"), product), _("Downloading update file"),
                                m_url, target, m_size, 100, parent,
                                wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME |
                                    wxPD_REMAINING_TIME);
        result = download.Download(m_hash);
    }
    vnPrompts& prompts = vnPrompts::Get();
    switch (result) {
    case DownloadHelper::kDownloaded:
        prompts.Message(
            wxString::Format(_("The update of %s was downloaded and its digest checked. It has not been "
                               "started.\n\nYou will find it here:\n%s\n\nClose %s before you install "
                               "it."),
                             product, target, product),
            wxString::Format(_("%s Update"), product), wxOK | wxICON_INFORMATION, parent);
        return true;
    case DownloadHelper::kDigestDiffers:
        prompts.Message(
            wxString::Format(_("The update file is corrupted.  Please try downloading the file again.  "
                               "If this problem persists contact %s."),
                             SupportAddress()),
            _("Update Error"), wxOK | wxICON_ERROR, parent);
        wxRmdir(folder); // the download deleted the file
        return false;
    default:
        // Cancelled or failed: the partial file is gone already.
        wxRmdir(folder);
        return false;
    }
}
