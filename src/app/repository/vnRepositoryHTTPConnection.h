#pragma once
// One request to one of the program's online services: the figure service
// (browsed by the import dialog) or the figure-gallery service (figure
// submissions). The hosts and the services' web addresses are configuration
// entries, empty by default; without a host nothing is sent. Replies are read
// up to kMaxReplyBytes. Construct, set headers and fields, connect, read,
// close, destroy. While it waits for the service the program keeps answering
// (NetworkWait): a wait that lasts offers Cancel.

#include "wxext/wxHTTPEx.h"

#include <memory>

class NetworkWait;

class vnRepositoryHTTPConnection : public wxHTTPEx
{
public:
    static constexpr uint64_t kMaxReplyBytes = 32u << 20;

    vnRepositoryHTTPConnection();
    ~vnRepositoryHTTPConnection() override;

    // Connects to the selected service's host (port 80 unless the entry names
    // one), retrying and asking as ConnectWithRetry does. False at once when
    // no host is configured.
    virtual bool ConnectToService(bool wait = true);
    // The program's own box: the failure explained in HTML with a link to the
    // service's web site; Yes tries again.
    bool AskRetry() override;
    wxString GetRetryMessage() override;

    // True selects the figure service, false the figure-gallery service.
    bool useSkerryHost = false;

    // The configured host entry ("host" or "host:port") and web address of a
    // service; empty when not configured.
    static wxString ServiceHost(bool skerry);
    static wxString ServiceSite(bool skerry);
    // Splits "host:port"; false for an empty host or a port that is not 1-65535.
    static bool SplitHost(const wxString& entry, wxString& host, unsigned short& port);

private:
    std::unique_ptr<NetworkWait> m_wait;
};
