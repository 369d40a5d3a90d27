#pragma once
// HTTP connection of the program: reads the whole body of a reply into a text
// while a progress gauge keeps pulsing, plainly or as the online service sends it
// compressed (zlib or gzip data in Base64 text, asked for with "&compress=1").
// The requests go through the program's transport (HttpTransport): Connect
// only names the host, and each read asks https://host/path of it (plain http
// for the loopback host alone). Connecting and every wait for more of the
// reply are given up after the default time-out (SetDefaultTimeout; 4 s once
// ConnectWithRetry ran), and so is a reply that comes slower than
// kMinBytesPerSecond. Synchronous; GUI thread, which an idle function
// (SetIdleFunction) keeps answering meanwhile.

#include <wx/gauge.h>
#include <wx/protocol/http.h>
#include <wx/string.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class wxHTTPEx : public wxHTTP
{
public:
    // ---- Connecting with retries, headers and forms (wxHTTPExService.cpp) ----
    // Declared first: the class's first virtual operation is defined in
    // wxHTTPExService.cpp, which therefore holds the class's virtual table, so
    // that wxHTTPEx.cpp links on its own (the inflate fuzzer) without the
    // prompts the retry question needs.
    //
    // Names the server and checks that it can be reached (its name resolves
    // and it accepts a connection), trying up to five times a second apart
    // within the service's time-out (a try that hangs uses what is left of
    // it); then AskRetry decides whether another series follows. True at once
    // when a previous call succeeded. `wait` is not used.
    virtual bool ConnectWithRetry(const wxString& host, unsigned short port, bool wait);
    // Asks the user whether to try again (Yes/No, No the default).
    virtual bool AskRetry();
    // The question AskRetry shows.
    virtual wxString GetRetryMessage();
    // Every pause between tries goes through this (seconds); none restores
    // the real sleep. Tests install one that only counts.
    using SleepFunction = std::function<void(unsigned seconds)>;
    static void SetSleepFunction(SleepFunction sleep);
    // The time-out of connecting, of every wait for the reply and of a series
    // of tries: kServiceTimeoutSeconds unless a test set another (0 restores).
    static long ServiceTimeoutSeconds();
    static void SetServiceTimeout(long seconds);
    // Called about every 50 ms while a connection attempt, a pause between
    // tries or a read waits; false gives the wait up (the user cancelled).
    void SetIdleFunction(std::function<bool()> idle) { m_idle = std::move(idle); }
    // Whether the idle function gave a wait up.
    bool WasStopped() const { return m_stopped; }
    // Whether a TCP connection to the host, at the port a request for it
    // would use, succeeds within the timeout. Without a proxy in the
    // environment; with one, only the proxy can tell, and this answers true.
    bool CanReach(const wxString& host, unsigned short port, long timeoutSeconds) const;

    // Sets the request header "Content-Type", replacing an earlier value.
    void SetContentType(const wxString& type);
    void SetFormContentType() { SetContentType("application/x-www-form-urlencoded"); }
    // Appends name=value (value form-encoded) to the form body, after "&"
    // when the body is not empty. A form body makes the request a POST.
    void AddFormField(const wxString& name, const wxString& value);
    // The form body so far.
    std::string GetFormBody() const;
    // The whole reply to path as text; empty on any failure.
    wxString ReadReply(const wxString& path);
    // Replies longer than this are refused as they arrive (kMaxReplyBytes
    // unless set lower).
    void SetMaxReplyBytes(uint64_t bytes) { m_maxReplyBytes = std::min(bytes, kMaxReplyBytes); }

    // Size of the blocks in which a reply is read; the gauge pulses once each.
    static constexpr size_t kReadBlock = 2000;
    // Inflated size above which a compressed reply is refused.
    static constexpr size_t kMaxInflatedBytes = 64u << 20;
    // A reply longer than this is refused as it arrives.
    static constexpr uint64_t kMaxReplyBytes = 64u << 20;
    // A reply that arrives slower than this (over the time-out) is given up.
    static constexpr long kMinBytesPerSecond = 100;
    // The longest a whole reply may take.
    static constexpr long kWholeReplySeconds = 300;
    // The time-out ConnectWithRetry sets.
    static constexpr long kServiceTimeoutSeconds = 4;

    using wxHTTP::Connect;
    // Keeps the host and port the reads ask; false for an empty host. Port 0
    // (or 80 for a host other than the loopback host) is the scheme's default.
    bool Connect(const wxString& host, unsigned short port) override;
    bool Connect(const wxString& host) override { return Connect(host, 0); }

    // Appends the reply's text (UTF-8) to text. Returns false, leaving text
    // unchanged, when the request fails (GetError tells how: wxPROTO_NETERR
    // also for a time-out, wxPROTO_ABRT for a cap or a cancelled wait) or
    // nothing was connected.
    bool ReadReplyText(wxString& text, const wxString& path, wxGauge* progress = nullptr);
    // The same for a compressed reply. Damaged Base64 or zlib data give what
    // was decoded up to the damage; a reply that would inflate beyond
    // kMaxInflatedBytes appends nothing and returns false.
    bool ReadCompressedReplyText(wxString& text, const wxString& path, wxGauge* progress = nullptr);

    // The address a read of path asks.
    wxString UrlOf(const wxString& path) const;

    // The reply's bytes as they came; false when there is no reply to read.
    bool ReadReplyBytes(std::string& bytes, const wxString& path, wxGauge* progress = nullptr);

private:

    wxString m_host;
    unsigned short m_port = 0;
    uint64_t m_maxReplyBytes = kMaxReplyBytes;
    bool m_reachable = false;
    mutable bool m_stopped = false;
    std::function<bool()> m_idle;
};

// Inflates zlib or gzip data (detected from the header) up to limit bytes; false
// when the data would exceed the limit. Damaged data give what came before the
// damage.
bool InflateLimited(const std::string& compressed, size_t limit, std::string& inflated);
