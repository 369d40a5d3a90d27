// A peer's bytes on the algebra-system link, cut at the first closing tag as
// the server cuts them and answered without a document: every request gets
// a reply, and a reply is never empty. The payload's XML declaration is taken
// off the text as a loaded figure's is: what stays is the text's end.
#include "FuzzTargets.h"

#include "links/socket/vnSocketRequestHandler.h"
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
    const std::wstring text(request.begin(), request.end());
    const std::wstring rest = vnSocketRequestHandler::WithoutXmlDeclaration(text);
    if (rest.size() > text.size() || text.compare(text.size() - rest.size(), rest.size(), rest) != 0)
        std::abort();
    return 0;
}
