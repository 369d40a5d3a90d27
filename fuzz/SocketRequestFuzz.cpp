// A peer's bytes on the algebra-system link, cut at the first closing tag as
// the server cuts them and answered without a document: every request gets
// a reply, and a reply is never empty.
#include "FuzzTargets.h"

#include "links/socket/vnSocketServer.h"
#include "links/socket/vnSocketXMLHandler.h"

#include <cstdlib>
#include <string>

int FuzzSocketRequest(const uint8_t* data, size_t size)
{
    std::string request(reinterpret_cast<const char*>(data), size);
    if (const size_t end = vnSocketServer::RequestLength(request, 0))
        request.resize(end);
    static vnSocketXMLHandler handler;
    if (vnSocketServer::Serve(handler, request).empty())
        std::abort();
    return 0;
}
