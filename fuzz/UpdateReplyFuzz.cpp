// The update service's reply: any bytes, read as the checker reads a reply.
// An update is only ever offered with a digest and an address the transport
// may fetch, and the announced size is never negative.
#include "FuzzTargets.h"

#include "shell/vnUpdateChecker.h"
#include "wxext/HttpTransport.h"

#include <cstdlib>

int FuzzUpdateReply(const uint8_t* data, size_t size)
{
    vnUpdateChecker checker;
    checker.ReadReply(wxString::FromUTF8(reinterpret_cast<const char*>(data), size));
    if (checker.GetSize() < 0)
        std::abort();
    if (checker.GetState() == vnUpdateChecker::kUpdateAvailable &&
        (checker.GetHash().empty() || !HttpTransport::IsAllowedUrl(checker.GetUrl())))
        std::abort();
    return 0;
}
