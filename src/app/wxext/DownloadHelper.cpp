#include "wxext/DownloadHelper.h"

#include "wxext/HttpTransport.h"
#include "encoding/Md5.h"

#include <wx/evtloop.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/translation.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The dialog is updated each time this many more bytes have arrived.
constexpr size_t kProgressStep = 1000;
constexpr size_t kMaxFileNameLength = 200;

wxString Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? wxString::FromUTF8(value) : wxString();
}

bool HostMatches(const wxString& host, wxString pattern)
{
    pattern.Trim(true).Trim(false);
    if (pattern.empty())
        return false;
    if (pattern == "*")
        return true;
    pattern = pattern.Lower();
    if (pattern.StartsWith("."))
        pattern.Remove(0, 1);
    const wxString h = host.Lower();
    return h == pattern || h.EndsWith("." + pattern);
}

} // namespace

DownloadHelper::DownloadHelper(const wxString& title, const wxString& message, const wxString& url,
                               const wxString& targetPath, int64_t expectedSize, int maximum,
                               wxWindow* parent, int style)
    : m_dialog(std::make_unique<wxProgressDialog>(title, message, maximum, parent, style)), m_url(url),
      m_targetPath(targetPath), m_expectedSize(expectedSize), m_maximum(maximum)
{
}

DownloadHelper::DownloadHelper(std::unique_ptr<wxProgressDialog> dialog, const wxString& url,
                               const wxString& targetPath, int64_t expectedSize)
    : m_dialog(std::move(dialog)), m_url(url), m_targetPath(targetPath), m_expectedSize(expectedSize),
      m_maximum(m_dialog ? m_dialog->GetRange() : 100)
{
}

DownloadHelper::~DownloadHelper()
{
    if (m_dialog)
        m_dialog->Destroy();
    (void)m_dialog.release(); // Destroy deletes the window (at once or when idle)
}

int DownloadHelper::Download(const wxString& expectedMd5)
{
    // Failures are answered by the result; no log window pops up for them.
    wxLogNull quiet;

    if (!HttpTransport::IsAllowedUrl(m_url))
        return kNotDownloaded;

    // The file is created when the first bytes arrive, so that a failed
    // request leaves the target alone. Exclusive creation: an existing file or
    // a planted link is never written through.
    wxFile file;
    bool created = false;
    const auto create = [&] {
        created = file.Create(m_targetPath, false, wxS_IRUSR | wxS_IWUSR);
        return created;
    };
    int64_t count = 0;
    bool cancelled = false;
    bool failed = false;
    // The dialog is updated each time another kProgressStep bytes have arrived.
    const auto progress = [&] {
        const double percent =
            m_expectedSize > 0 ? static_cast<double>(count) / static_cast<double>(m_expectedSize) * 100 : 0;
        // Until the end the bar stays below its maximum, which would finish the dialog.
        const int value = static_cast<int>(std::clamp(percent, 0.0, static_cast<double>(m_maximum - 1)));
        return !m_dialog || m_dialog->Update(value, wxEmptyString);
    };

    HttpTransport::Request request;
    request.url = m_url;
    request.maxBytes = kMaxDownloadBytes;
    request.onData = [&](const char* data, size_t size) {
        if (!created && !create()) {
            failed = true;
            return false;
        }
        while (size > 0) {
            const size_t room = kProgressStep - static_cast<size_t>(count % kProgressStep);
            const size_t take = std::min(size, room);
            if (file.Write(data, take) != take) {
                failed = true;
                return false;
            }
            data += take;
            size -= take;
            count += static_cast<int64_t>(take);
            if (take == room && !progress()) {
                cancelled = true;
                return false;
            }
        }
        return true;
    };
    // While nothing arrives the dialog still answers its Cancel button.
    request.onIdle = [&] {
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
        if (m_dialog && m_dialog->WasCancelled()) {
            cancelled = true;
            return false;
        }
        return true;
    };

    const HttpTransport::Result result = HttpTransport::Get().Transfer(request);
    if (result == HttpTransport::Result::kOk && !created && !create())
        return kNotDownloaded; // an empty file that could not be made
    if (created && !file.Close())
        failed = true;
    // A connection that broke off (fewer bytes than announced), a refused
    // redirect or an oversized body is not a complete download.
    if (result != HttpTransport::Result::kOk)
        failed = true;

    if (cancelled || failed) {
        if (created)
            wxRemoveFile(m_targetPath);
        return kNotDownloaded;
    }
    if (expectedMd5.empty() || Md5HexOfFile(m_targetPath.ToStdWstring()) == expectedMd5.ToStdWstring()) {
        Finish(_("Download Completed"));
        return kDownloaded;
    }
    // A file that is not what was announced is not kept.
    wxRemoveFile(m_targetPath);
    Finish(_("Download Corrupted"));
    return kDigestDiffers;
}

void DownloadHelper::Finish(const wxString& message)
{
    if (m_dialog)
        m_dialog->Update(std::min(100, m_maximum), message);
}

wxString DownloadHelper::SafeFileName(const wxString& url)
{
    wxString path = url.BeforeFirst('#').BeforeFirst('?');
    wxString name = path.AfterLast('/');
    wxString safe;
    for (const wxUniChar c : name) {
        const auto v = c.GetValue();
        const bool keep = (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9') ||
                          v == '.' || v == '-' || v == '_';
        safe += keep ? wxUniChar(c) : wxUniChar('_');
    }
    while (safe.StartsWith("."))
        safe.Remove(0, 1);
    if (safe.length() > kMaxFileNameLength)
        safe = safe.Right(kMaxFileNameLength);
    return safe.empty() ? wxString("download") : safe;
}

bool DownloadHelper::MakePrivateTarget(const wxString& url, wxString& targetPath)
{
    const wxString pattern = wxFileName(wxFileName::GetTempDir(), "corvane-download-XXXXXX").GetFullPath();
    std::vector<char> buffer(pattern.utf8_str().length() + 1);
    std::copy_n(pattern.utf8_str().data(), buffer.size(), buffer.begin());
    if (mkdtemp(buffer.data()) == nullptr) // mode 0700
        return false;
    targetPath = wxFileName(wxString::FromUTF8(buffer.data()), SafeFileName(url)).GetFullPath();
    return true;
}

wxString DownloadHelper::ProxyForHost(const wxString& host)
{
    wxString proxy = Environment("http_proxy");
    if (proxy.empty())
        proxy = Environment("HTTP_PROXY");
    proxy.Trim(true).Trim(false);
    if (proxy.empty())
        return {};
    wxString noProxy = Environment("no_proxy");
    if (noProxy.empty())
        noProxy = Environment("NO_PROXY");
    wxStringTokenizer hosts(noProxy, ",");
    while (hosts.HasMoreTokens())
        if (HostMatches(host, hosts.GetNextToken()))
            return {};
    // "http://user:secret@host:port/" -> "host:port"; the toolkit's proxy takes
    // a bare address and no credentials.
    if (proxy.Find("://") != wxNOT_FOUND)
        proxy = proxy.AfterFirst(':').Mid(2);
    proxy = proxy.BeforeFirst('/');
    if (proxy.Find('@') != wxNOT_FOUND)
        proxy = proxy.AfterLast('@');
    return proxy;
}
