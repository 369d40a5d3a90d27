/*
 * Fetches replies over HTTP through the shared transport and hands them out as bytes, as text, or
 * as text unpacked from base64 and zlib data. Connect has to come first, since it stores the host
 * that each request's URL is built from. Both text readers go through ReadReplyBytes, which makes
 * the request, gathers the body and sets the last error. Output is appended to the caller's
 * string, and only once the whole step has succeeded.
 */
#include "wxext/wxHTTPEx.h"

#include "encoding/Base64.h"
#include "wxext/HttpTransport.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <algorithm>
#include <cstring>
#include <memory>

// Opens no connection; it only records where requests go, and fails for an empty host alone.
bool wxHTTPEx::Connect(const wxString& host, unsigned short port)
{
    m_host = host;
    m_port = port;
    m_lastError = host.empty() ? wxPROTO_CONNERR : wxPROTO_NOERR;
    return !host.empty();
}

wxString wxHTTPEx::UrlOf(const wxString& path) const
{
    const bool loopback = HttpTransport::IsLoopbackHost(m_host);
    wxString url = (loopback ? "http://" : "https://") + m_host;
    // Port 80 is dropped for a remote host, whose URL is https, so that the scheme's default port
    // applies. A loopback host keeps it, and other nonzero ports are written for both.
    if (m_port != 0 && (loopback || m_port != 80))
        url << ':' << m_port;
    if (!path.StartsWith("/"))
        url << '/';
    return url + path;
}

bool wxHTTPEx::ReadReplyBytes(std::string& bytes, const wxString& path, wxGauge* progress)
{
    if (m_host.empty()) {
        m_lastError = wxPROTO_CONNERR;
        return false;
    }
    // The reply is taken in blocks of kReadBlock bytes as they fill; the bodies
    // are text, so a zero byte ends what is taken of its block.
    std::string gathered;
    std::string block;
    block.reserve(kReadBlock);
    const auto endBlock = [&] {
        gathered.append(block.data(), strnlen(block.data(), block.size()));
        block.clear();
        if (progress != nullptr) {
            progress->Pulse();
            progress->Update();
        }
    };
    HttpTransport::Request request;
    request.url = UrlOf(path);
    request.maxBytes = m_maxReplyBytes;
    for (auto header = m_headers.begin(); header != m_headers.end(); ++header)
        request.headers.push_back((header->first + ": " + header->second).utf8_string());
    // Data in the post buffer turn the request into a POST; an empty buffer leaves it as it is by
    // default.
    if (m_postBuffer.GetDataLen() > 0) {
        request.post = true;
        request.body.assign(static_cast<const char*>(m_postBuffer.GetData()), m_postBuffer.GetDataLen());
    }
    // At least one second, so a zero or negative timeout setting is never passed on.
    const long timeout = std::max<long>(1, static_cast<long>(m_uiDefaultTimeout));
    request.connectTimeoutSeconds = std::min(timeout, HttpTransport::kConnectTimeoutSeconds);
    request.stallSeconds = timeout;
    request.minBytesPerSecond = kMinBytesPerSecond;
    request.timeoutSeconds = kWholeReplySeconds;
    m_stopped = false;
    if (m_idle)
        request.onIdle = [this] {
            m_stopped = !m_idle();
            return !m_stopped;
        };
    request.onData = [&](const char* data, size_t size) {
        // A piece may span blocks: with 10 bytes free and 25 arriving, 10 complete the block and
        // 15 begin the next.
        while (size > 0) {
            const size_t take = std::min(size, kReadBlock - block.size());
            block.append(data, take);
            data += take;
            size -= take;
            if (block.size() == kReadBlock)
                endBlock();
        }
        return true;
    };
    const HttpTransport::Result result = HttpTransport::Get().Transfer(request);
    switch (result) {
    case HttpTransport::Result::kOk:
        m_lastError = wxPROTO_NOERR;
        break;
    case HttpTransport::Result::kRefused:
        m_lastError = wxPROTO_CONNERR;
        return false;
    case HttpTransport::Result::kTooLarge:
    case HttpTransport::Result::kStopped:
        m_lastError = wxPROTO_ABRT;
        return false;
    case HttpTransport::Result::kFailed:
    case HttpTransport::Result::kErrorStatus:
    case HttpTransport::Result::kTimedOut:
        m_lastError = wxPROTO_NETERR;
        return false;
    }
    // Takes the last, partly filled block; a reply that ended exactly on a block has been taken
    // already. With nothing gathered it still runs, so the gauge moves at least once.
    if (!block.empty() || gathered.empty())
        endBlock();
    if (progress != nullptr)
        progress->Refresh();
    bytes += gathered;
    return true;
}

bool wxHTTPEx::ReadReplyText(wxString& text, const wxString& path, wxGauge* progress)
{
    std::string bytes;
    if (!ReadReplyBytes(bytes, path, progress))
        return false;
    // Decoded only when the reply is complete, because a multi-byte character can be split between
    // two blocks.
    text += wxString::FromUTF8(bytes.data(), bytes.size());
    return true;
}

bool wxHTTPEx::ReadCompressedReplyText(wxString& text, const wxString& path, wxGauge* progress)
{
    std::string bytes;
    if (!ReadReplyBytes(bytes, path, progress))
        return false;
    const std::wstring base64 = wxString::FromUTF8(bytes.data(), bytes.size()).ToStdWstring();
    std::string compressed(Base64DecodedCapacity(base64.size()), '\0');
    // Goes in as the room available and comes back as the bytes decoded, to which the buffer is
    // then cut.
    size_t capacity = compressed.size();
    if (!Base64Decode(base64, compressed.data(), capacity))
        return false;
    compressed.resize(capacity);
    std::string inflated;
    if (!InflateLimited(compressed, kMaxInflatedBytes, inflated))
        return false;
    text += wxString::FromUTF8(inflated.data(), inflated.size());
    return true;
}

bool InflateLimited(const std::string& compressed, size_t limit, std::string& inflated)
{
    inflated.clear();
    if (compressed.empty())
        return true;
    // Damaged data end the output quietly: the reply's reader reports nothing.
    wxLogNull quiet;
    wxMemoryInputStream memory(compressed.data(), compressed.size());
    wxZlibInputStream zlib(memory, wxZLIB_AUTO);
    char block[8192];
    for (;;) {
        zlib.Read(block, sizeof block);
        const size_t read = zlib.LastRead();
        // Subtracting avoids an overflowing sum, and cannot wrap since the output never exceeds
        // the limit. With a limit of 10000, 8192 bytes leave room for 1808; a second read of 2000
        // fails and empties the output.
        if (read > limit - inflated.size()) {
            inflated.clear();
            return false;
        }
        inflated.append(block, read);
        // The bytes read are kept before the error check, as the final read can deliver data and
        // the end of the stream together.
        if (read == 0 || zlib.GetLastError() != wxSTREAM_NO_ERROR)
            break;
    }
    return true;
}
