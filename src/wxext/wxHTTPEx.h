#pragma once
// HTTP connection of the program: reads the whole body of a reply into a text
// while a progress gauge keeps pulsing, plainly or as the online service sends it
// compressed (zlib or gzip data in Base64 text, asked for with "&compress=1").
// The requests go through the program's transport (HttpTransport): Connect
// only names the host, and each read asks https://host/path of it (plain http
// for the loopback host alone). Synchronous; GUI thread.

#include <wx/gauge.h>
#include <wx/protocol/http.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

class wxHTTPEx : public wxHTTP
{
public:
    // Size of the blocks in which a reply is read; the gauge pulses once each.
    static constexpr size_t kReadBlock = 2000;
    // Inflated size above which a compressed reply is refused.
    static constexpr size_t kMaxInflatedBytes = 64u << 20;
    // A reply longer than this is refused as it arrives.
    static constexpr uint64_t kMaxReplyBytes = 64u << 20;

    using wxHTTP::Connect;
    // Keeps the host and port the reads ask; false for an empty host. Port 0
    // (or 80 for a host other than the loopback host) is the scheme's default.
    bool Connect(const wxString& host, unsigned short port) override;
    bool Connect(const wxString& host) override { return Connect(host, 0); }

    // Appends the reply's text (UTF-8) to text. Returns false, leaving text
    // unchanged, when the request fails (GetError tells how) or nothing was
    // connected.
    bool ReadReplyText(wxString& text, const wxString& path, wxGauge* progress = nullptr);
    // The same for a compressed reply. Damaged Base64 or zlib data give what
    // was decoded up to the damage; a reply that would inflate beyond
    // kMaxInflatedBytes appends nothing and returns false.
    bool ReadCompressedReplyText(wxString& text, const wxString& path, wxGauge* progress = nullptr);

    // The address a read of path asks.
    wxString UrlOf(const wxString& path) const;

private:
    // The reply's bytes; false when there is no reply to read.
    bool ReadReplyBytes(std::string& bytes, const wxString& path, wxGauge* progress);

    wxString m_host;
    unsigned short m_port = 0;
};

// Inflates zlib or gzip data (detected from the header) up to limit bytes; false
// when the data would exceed the limit. Damaged data give what came before the
// damage.
bool InflateLimited(const std::string& compressed, size_t limit, std::string& inflated);
