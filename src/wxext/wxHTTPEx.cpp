/*
 * Fetches a reply's body in blocks and turns it into text. ReadReplyBytes collects the raw bytes
 * for both public readers; the compressed one then decodes Base64, inflates the result through
 * InflateLimited and converts from UTF-8. The caller's text is appended to last, so a step that
 * fails leaves it as it was.
 */
#include "wxext/wxHTTPEx.h"

#include "wxext/Base64.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <cstring>
#include <memory>

bool wxHTTPEx::ReadReplyBytes(std::string& bytes, const wxString& path, wxGauge* progress)
{
    // The caller owns the stream that GetInputStream returns, hence the unique_ptr.
    std::unique_ptr<wxInputStream> stream(GetInputStream(path));
    if (GetError() != wxPROTO_NOERR || !stream)
        return false;
    char block[kReadBlock];
    for (;;) {
        std::memset(block, 0, sizeof block);
        stream->Read(block, sizeof block);
        const size_t read = stream->LastRead();
        // The bodies are text: a zero byte ends what is taken of its block.
        bytes.append(block, strnlen(block, read));
        if (progress != nullptr) {
            progress->Pulse();
            progress->Update();
        }
        // Tested after the append, so a last block that arrives together with the end of the
        // stream is kept.
        if (read == 0 || stream->Eof() || stream->GetLastError() != wxSTREAM_NO_ERROR)
            break;
    }
    if (progress != nullptr)
        progress->Refresh();
    return true;
}

bool wxHTTPEx::ReadReplyText(wxString& text, const wxString& path, wxGauge* progress)
{
    std::string bytes;
    if (!ReadReplyBytes(bytes, path, progress))
        return false;
    // Converted in one go, because a multi-byte character may be split between two blocks.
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
    size_t capacity = compressed.size();
    if (!Base64Decode(base64, compressed.data(), capacity))
        return false;
    // The string was sized for the largest possible result; the decoder has set capacity to the
    // length really written.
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
        // inflated never exceeds limit, so the subtraction cannot wrap. With a limit of 10000, a
        // first block of 8192 leaves 1808, and a second block of 3000 is refused; reaching the
        // limit exactly is allowed.
        if (read > limit - inflated.size()) {
            inflated.clear();
            return false;
        }
        inflated.append(block, read);
        if (read == 0 || zlib.GetLastError() != wxSTREAM_NO_ERROR)
            break;
    }
    return true;
}
