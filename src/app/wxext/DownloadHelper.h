#pragma once
// Fetches one file through the program's transport (HttpTransport: https, or
// http to the loopback host) into a local file while a progress dialog shows
// how far it got; the user may cancel, and the result may be checked against
// an expected MD5 digest. The update checker fetches updates with it. Runs on
// the GUI thread; the dialog's updates keep the interface alive.

#include <wx/progdlg.h>
#include <wx/string.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>

class DownloadHelper
{
public:
    enum Result {
        kDownloaded = 0, // and verified when a digest was given
        kNotDownloaded =
            1, // refused URL, no connection, cancelled, too large, or the file could not be written
        kDigestDiffers = 2, // the file is deleted
    };

    // Creates the progress dialog at once with (title, message, maximum, parent,
    // style). The target must not exist yet: it is created exclusively.
    // A body longer than this is refused as it arrives.
    static constexpr uint64_t kMaxDownloadBytes = 1ull << 30;

    DownloadHelper(const wxString& title, const wxString& message, const wxString& url,
                   const wxString& targetPath, int64_t expectedSize, int maximum, wxWindow* parent,
                   int style);
    // With a progress dialog made by the caller (its maximum is taken from it).
    DownloadHelper(std::unique_ptr<wxProgressDialog> dialog, const wxString& url, const wxString& targetPath,
                   int64_t expectedSize);
    ~DownloadHelper();

    // expectedMd5: lowercase hex digest, or empty for no check; compared exactly.
    int Download(const wxString& expectedMd5);

    // The last segment of the URL's path reduced to a harmless file name:
    // letters, digits, ".", "-" and "_" (others become "_"), no leading dot,
    // "download" when nothing is left.
    static wxString SafeFileName(const wxString& url);
    // A path for the URL's file inside a freshly created folder that only the
    // user can enter, under the temporary directory. False when the folder
    // cannot be made.
    static bool MakePrivateTarget(const wxString& url, wxString& targetPath);
    // The HTTP proxy ("host:port") configured for the user's session for this
    // host (http_proxy or HTTP_PROXY, minus the hosts of no_proxy); empty for
    // none. The transport reads the same settings itself.
    static wxString ProxyForHost(const wxString& host);

private:
    void Finish(const wxString& message);

    std::unique_ptr<wxProgressDialog> m_dialog;
    wxString m_url;
    wxString m_targetPath;
    int64_t m_expectedSize;
    int m_maximum;
};
