#include "wxext/HttpTransport.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <chrono>
#include <mutex>
#include <utility>

namespace {

// The caller's idle callback runs at most this often.
constexpr auto kIdleInterval = std::chrono::milliseconds(50);
// The longest a wait for the sockets lasts before the idle callback runs.
constexpr int kPollMs = 50;

std::unique_ptr<HttpTransport>& Installed()
{
    static std::unique_ptr<HttpTransport> transport;
    return transport;
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TransferState
{
    const HttpTransport::Request* request = nullptr;
    uint64_t received = 0;
    bool tooLarge = false;
    bool stopped = false;
    std::chrono::steady_clock::time_point lastIdle;
};

size_t OnCurlData(char* data, size_t size, size_t count, void* user)
{
    auto& state = *static_cast<TransferState*>(user);
    const size_t n = size * count;
    if (n > state.request->maxBytes - state.received) {
        state.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    state.received += n;
    if (state.request->onData && !state.request->onData(data, n)) {
        state.stopped = true;
        return 0;
    }
    return n;
}

// Runs the transfer to its end in slices of at most kPollMs, calling the
// request's idle callback between them, so that the caller's events go on
// while the network is silent. The callback runs outside libcurl: whatever it
// does (another transfer included) cannot disturb this one.
CURLcode Perform(CURL* curl, TransferState& state)
{
    CURLM* multi = curl_multi_init();
    if (multi == nullptr)
        return CURLE_OUT_OF_MEMORY;
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        curl_multi_cleanup(multi);
        return CURLE_FAILED_INIT;
    }
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            code = CURLE_FAILED_INIT;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
                    code = message->data.result;
            break;
        }
        if (state.stopped || state.tooLarge) {
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        const auto now = std::chrono::steady_clock::now();
        if (state.request->onIdle && now - state.lastIdle >= kIdleInterval) {
            state.lastIdle = now;
            if (!state.request->onIdle()) {
                state.stopped = true;
                code = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
        }
    }
    curl_multi_remove_handle(multi, curl);
    curl_multi_cleanup(multi);
    return code;
}

} // namespace

HttpTransport::Result HttpTransport::Fetch(Request request, std::string& body)
{
    body.clear();
    request.onData = [&body](const char* data, size_t size) {
        body.append(data, size);
        return true;
    };
    const Result result = Transfer(request);
    if (result != Result::kOk)
        body.clear();
    return result;
}

HttpTransport::Result HttpTransport::Fetch(const wxString& url, std::string& body, uint64_t maxBytes)
{
    Request request;
    request.url = url;
    request.maxBytes = maxBytes;
    return Fetch(std::move(request), body);
}

bool HttpTransport::IsAllowedUrl(const wxString& url)
{
    InitCurlOnce();
    CURLU* parsed = curl_url();
    if (parsed == nullptr)
        return false;
    bool allowed = false;
    char* scheme = nullptr;
    char* host = nullptr;
    // No scheme is guessed: an address without one is refused.
    if (curl_url_set(parsed, CURLUPART_URL, url.utf8_str().data(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        const std::string s = scheme;
        allowed = s == "https" || (s == "http" && IsLoopbackHost(wxString::FromUTF8(host)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return allowed;
}

bool HttpTransport::IsLoopbackHost(const wxString& host)
{
    const wxString h = host.Lower();
    if (h == "localhost" || h == "[::1]" || h == "::1")
        return true;
    in_addr address{};
    return inet_pton(AF_INET, h.utf8_str().data(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

HttpTransport& HttpTransport::Get()
{
    std::unique_ptr<HttpTransport>& transport = Installed();
    if (!transport)
        transport = std::make_unique<CurlHttpTransport>();
    return *transport;
}

std::unique_ptr<HttpTransport> HttpTransport::Set(std::unique_ptr<HttpTransport> transport)
{
    std::unique_ptr<HttpTransport> previous = std::move(Installed());
    Installed() = std::move(transport);
    return previous;
}

HttpTransport::Result CurlHttpTransport::Transfer(const Request& request)
{
    if (!IsAllowedUrl(request.url))
        return Result::kRefused;
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
        return Result::kFailed;

    TransferState state;
    state.request = &request;
    state.lastIdle = std::chrono::steady_clock::now();

    curl_easy_setopt(curl, CURLOPT_URL, request.url.utf8_str().data());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, request.minBytesPerSecond);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Corvane");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnCurlData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);

    // Headers as given; a POST body goes out at once, without waiting for
    // "100 Continue".
    curl_slist* headers = nullptr;
    for (const std::string& line : request.headers)
        headers = curl_slist_append(headers, line.c_str());
    if (request.post) {
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    }
    if (headers != nullptr)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = Perform(curl, state);
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);

    if (code == CURLE_OK)
        return Result::kOk;
    if (state.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return Result::kTooLarge;
    if (state.stopped)
        return Result::kStopped;
    // A redirect to an address of a refused scheme.
    if (code == CURLE_UNSUPPORTED_PROTOCOL)
        return Result::kRefused;
    if (code == CURLE_OPERATION_TIMEDOUT)
        return Result::kTimedOut;
    if (code == CURLE_HTTP_RETURNED_ERROR)
        return Result::kErrorStatus;
    return Result::kFailed;
}
