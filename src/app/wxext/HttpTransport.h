#pragma once
// The one way the program fetches anything over HTTP: the update check, the
// download of an update and the replies of the online services. The installed
// transport is libcurl's unless a test installed a scripted one.
//
// What every transfer may rely on: only https addresses reach other machines
// (plain http is accepted for the loopback host alone, where the tests' servers
// listen), the peer's certificate and host name are verified, a connection is
// given up after the request's connect time-out, a transfer that stalls
// (moves fewer than its minimum bytes a second for its stall time) is given
// up, a redirect is followed only to an
// https address, and a body longer than the request's cap is refused. The proxy
// comes from the session's settings (http_proxy, https_proxy, no_proxy).

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class HttpTransport
{
public:
    static constexpr long kConnectTimeoutSeconds = 5;
    static constexpr int kMaxRedirects = 5;
    static constexpr uint64_t kDefaultMaxBytes = 16u << 20;
    static constexpr long kDefaultStallSeconds = 60;

    enum class Result {
        kOk,
        kRefused,  // the address is not one the transport may ask (or does not parse)
        kFailed,   // no connection, a broken transfer
        kErrorStatus, // the server answered with an HTTP error status (4xx, 5xx)
        kTimedOut, // no connection, or no progress, within the request's time-outs
        kTooLarge, // the body passed the request's cap
        kStopped,  // a callback of the request asked to stop
    };

    struct Request
    {
        wxString url;
        uint64_t maxBytes = kDefaultMaxBytes;
        // The whole transfer is given up after this many seconds; 0: no limit.
        long timeoutSeconds = 0;
        // Connecting is given up after this many seconds.
        long connectTimeoutSeconds = kConnectTimeoutSeconds;
        // The transfer is given up once it has moved fewer than
        // minBytesPerSecond for stallSeconds (waiting for the reply included).
        long stallSeconds = kDefaultStallSeconds;
        long minBytesPerSecond = 1;
        // Receives the body in order, in pieces of any size; false stops the transfer.
        std::function<bool(const char* data, size_t size)> onData;
        // Request header lines ("Name: value").
        std::vector<std::string> headers;
        // A POST with this body instead of a GET.
        bool post = false;
        std::string body;
        // Called about every 50 ms while the transfer waits (never from inside
        // libcurl), so that a caller can keep its window alive; false stops the
        // transfer.
        std::function<bool()> onIdle;
    };

    virtual ~HttpTransport() = default;

    // Fetches the body of request.url (GET, or POST with the request's body).
    // Blocks until it is done.
    virtual Result Transfer(const Request& request) = 0;

    // The whole body into body (replaced; empty unless the transfer succeeded),
    // with every option of the request (address, cap, time-outs, headers, idle
    // callback); the request's own onData is not used.
    Result Fetch(Request request, std::string& body);
    // The same for a GET of url with the default options but the cap.
    Result Fetch(const wxString& url, std::string& body, uint64_t maxBytes = kDefaultMaxBytes);

    // Whether the transport may ask this address: https to any host, or http
    // to the loopback host (localhost, 127.0.0.0/8, ::1).
    static bool IsAllowedUrl(const wxString& url);
    // localhost, 127.0.0.0/8 or [::1], as a URL spells the host.
    static bool IsLoopbackHost(const wxString& host);

    // The installed transport (libcurl's unless a test installed another).
    static HttpTransport& Get();
    // Installs a transport (none: libcurl's again); returns the previous one.
    static std::unique_ptr<HttpTransport> Set(std::unique_ptr<HttpTransport> transport);
};

// The transport on libcurl.
class CurlHttpTransport : public HttpTransport
{
public:
    Result Transfer(const Request& request) override;
};
