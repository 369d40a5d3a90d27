// The operations of wxHTTPEx that the online services add: connecting with
// retries and the user's question, request headers and form bodies.
#include "wxext/wxHTTPEx.h"

#include "wxext/HttpTransport.h"
#include "wxext/UrlEncode.h"
#include "wxext/vnPrompts.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Tries in one series before the user is asked.
constexpr int kTriesPerSeries = 5;
// The slices in which the waits run the idle function.
constexpr int kSliceMs = 50;

wxHTTPEx::SleepFunction& Sleeper()
{
    static wxHTTPEx::SleepFunction sleeper;
    return sleeper;
}

// The service's time-out as a test set it; 0: kServiceTimeoutSeconds.
long& ServiceTimeout()
{
    static long seconds = 0;
    return seconds;
}

// False when the idle function gave the pause up.
bool Pause(unsigned seconds, const std::function<bool()>& idle)
{
    if (Sleeper()) {
        Sleeper()(seconds);
        return !idle || idle();
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
        if (idle && !idle())
            return false;
    }
    return true;
}

bool ProxyConfigured()
{
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

// A TCP connection to one address within the timeout; the idle function
// runs between slices of the wait, and false from it gives the wait up.
bool ConnectsWithin(const addrinfo& address, long timeoutSeconds, const std::function<bool()>& idle,
                    bool& stopped)
{
    const int fd =
        socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0)
        return false;
    bool connected = connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
        for (;;) {
            pollfd wait{fd, POLLOUT, 0};
            const int ready = poll(&wait, 1, kSliceMs);
            if (ready == 1) {
                int error = 0;
                socklen_t length = sizeof error;
                connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
                break;
            }
            if (ready < 0 && errno != EINTR)
                break;
            if (std::chrono::steady_clock::now() >= until)
                break;
            if (idle && !idle()) {
                stopped = true;
                break;
            }
        }
    }
    close(fd);
    return connected;
}

} // namespace

void wxHTTPEx::SetSleepFunction(SleepFunction sleep)
{
    Sleeper() = std::move(sleep);
}

bool wxHTTPEx::CanReach(const wxString& host, unsigned short port, long timeoutSeconds) const
{
    const bool loopback = HttpTransport::IsLoopbackHost(host);
    if (!loopback && ProxyConfigured())
        return true;
    // The port a request will use (see UrlOf): as given on the loopback
    // host, https's own elsewhere unless another was named.
    unsigned short target = port;
    if (loopback && port == 0)
        target = 80;
    else if (!loopback && (port == 0 || port == 80))
        target = 443;
    wxString name = host;
    if (name.StartsWith("[") && name.EndsWith("]"))
        name = name.Mid(1, name.length() - 2);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.utf8_str().data(), std::to_string(target).c_str(), &hints, &found) != 0)
        return false;
    bool reached = false;
    bool stopped = false;
    for (const addrinfo* a = found; a != nullptr && !reached && !stopped; a = a->ai_next)
        reached = ConnectsWithin(*a, timeoutSeconds, m_idle, stopped);
    freeaddrinfo(found);
    if (stopped)
        m_stopped = true;
    return reached;
}

bool wxHTTPEx::ConnectWithRetry(const wxString& host, unsigned short port, bool /*wait*/)
{
    if (m_reachable)
        return true;
    const long timeout = ServiceTimeoutSeconds();
    // Connecting and every read of the reply: the service's time-out.
    SetDefaultTimeout(timeout);
    m_stopped = false;
    const std::function<bool()> idle = [this] {
        m_stopped = m_stopped || (m_idle && !m_idle());
        return !m_stopped;
    };
    for (;;) {
        // A series of tries lasts the service's time-out at the most, however
        // long each try takes to fail: the user hears of it within that time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeout);
        for (int attempt = 0; attempt < kTriesPerSeries; ++attempt) {
            const auto left = std::chrono::ceil<std::chrono::seconds>(end - std::chrono::steady_clock::now());
            if (attempt > 0 && left.count() <= 0)
                break;
            const long wait = std::max<long>(1, static_cast<long>(left.count()));
            if (Connect(host, port) && CanReach(host, port, wait)) {
                m_reachable = true;
                return true;
            }
            if (m_stopped)
                return false;
            if (std::chrono::steady_clock::now() < end && !Pause(1, idle))
                return false;
        }
        if (!AskRetry())
            return false;
    }
}

long wxHTTPEx::ServiceTimeoutSeconds()
{
    return ServiceTimeout() > 0 ? ServiceTimeout() : kServiceTimeoutSeconds;
}

void wxHTTPEx::SetServiceTimeout(long seconds)
{
    ServiceTimeout() = seconds;
}

bool wxHTTPEx::AskRetry()
{
    return vnPrompts::Get().Message(GetRetryMessage(), _("Connection Failed"), wxYES_NO | wxNO_DEFAULT,
                                    nullptr) == wxYES;
}

wxString wxHTTPEx::GetRetryMessage()
{
    return _("Connection attempt failed, retry?");
}

void wxHTTPEx::SetContentType(const wxString& type)
{
    SetHeader("Content-Type", type);
}

void wxHTTPEx::AddFormField(const wxString& name, const wxString& value)
{
    wxString field;
    if (m_postBuffer.GetDataLen() > 0)
        field << '&';
    field << name << '=' << UrlEncode(value);
    const wxScopedCharBuffer utf8 = field.utf8_str();
    m_postBuffer.AppendData(utf8.data(), utf8.length());
}

std::string wxHTTPEx::GetFormBody() const
{
    return std::string(static_cast<const char*>(m_postBuffer.GetData()), m_postBuffer.GetDataLen());
}

wxString wxHTTPEx::ReadReply(const wxString& path)
{
    wxString text;
    return ReadReplyText(text, path) ? text : wxString();
}
