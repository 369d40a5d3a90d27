#include "links/socket/vnSocketServer.h"

#include "doc/xml/vnXMLParser.h"
#include "links/socket/vnSocketLinkFiles.h"
#include "links/socket/vnSocketXMLHandler.h"
#include "wxext/TextEncoding.h"
#include "wxext/wxConfigEx.h"

#include <cstdio>
#include <exception>
#include <sys/socket.h>
#include <vector>

#include <wx/intl.h>

namespace {

constexpr char kClosingTag[] = "</command>";
constexpr std::size_t kClosingTagLength = sizeof kClosingTag - 1;
// How often the timer looks at the connections' deadlines and pending writes.
constexpr int kTimerPeriodMs = 50;
constexpr int kReadsPerEvent = 64;
constexpr int kListenBacklog = 128;

// Sockets are closed at once and released through the toolkit's deferred
// destruction, so that events already queued for them find them alive.
void DestroySocket(wxSocketBase* socket)
{
    socket->Notify(false);
    socket->Close();
    socket->Destroy();
}

} // namespace

vnSocketServer::vnSocketServer(wxEvtHandler* owner, const wxIPV4address& address, wxSocketFlags flags)
    : handler_(std::make_shared<vnSocketXMLHandler>()), owner_(owner), timer_(*this)
{
    listener_.reset(new wxSocketServer(address, flags));
    if (!listener_->IsOk()) {
        std::fprintf(stderr, "The algebra link could not listen on %s port %u.\n",
                     static_cast<const char*>(address.IPAddress().utf8_str()),
                     static_cast<unsigned>(address.Service()));
        return;
    }
    // The toolkit listens with a backlog of 5; clients beyond it would wait
    // for their connection to be retried. Listening again sets a longer one.
    ::listen(listener_->GetSocket(), kListenBacklog);
    listener_->SetEventHandler(*owner_, kListenerId);
    listener_->SetNotify(wxSOCKET_CONNECTION_FLAG);
    listener_->Notify(true);
}

vnSocketServer::~vnSocketServer()
{
    timer_.Stop();
    for (auto& entry : connections_)
        DestroySocket(entry.first);
    connections_.clear();
    if (listener_)
        DestroySocket(listener_.release());
}

bool vnSocketServer::IsListening() const
{
    return listener_ && listener_->IsOk();
}

std::unique_ptr<vnSocketServer> vnSocketServer::StartForFrame(wxEvtHandler* frame, long port)
{
    if (port <= 0)
        return nullptr;
    if (port > 65535) {
        std::fprintf(stderr, "The algebra link's port %ld lies outside 1-65535; nothing listens.\n", port);
        return nullptr;
    }
    wxString configured;
    if (const wxConfigEx* config = wxConfigEx::Get(false))
        config->Read(wxT("/SocketLink/Address"), &configured);
    wxIPV4address address;
    const bool loopback = configured.empty() || configured.StartsWith(wxT("127."));
    if (!address.Hostname(loopback ? wxString(wxT("127.0.0.1")) : configured)) {
        std::fprintf(stderr, "The algebra link's address %s is no IPv4 address; nothing listens.\n",
                     static_cast<const char*>(configured.utf8_str()));
        return nullptr;
    }
    address.Service(static_cast<unsigned short>(port));
    auto server = std::make_unique<vnSocketServer>(frame, address);
    if (!server->IsListening())
        return nullptr;
    if (!loopback) {
        const wxString token = vnSocketLinkFiles::WriteSessionToken();
        if (token.empty()) {
            std::fprintf(stderr, "The algebra link's session token could not be written; nothing listens.\n");
            return nullptr;
        }
        server->SetRequiredToken(token.ToStdWstring());
    }
    return server;
}

void vnSocketServer::SetRequiredToken(const std::wstring& token)
{
    handler_->SetRequiredToken(token);
    loopbackOnly_ = token.empty();
}

bool vnSocketServer::IsAcceptedPeer(wxSocketBase& socket) const
{
    if (!loopbackOnly_)
        return true;
    wxIPV4address peer;
    return socket.GetPeer(peer) && peer.IPAddress().StartsWith(wxT("127."));
}

void vnSocketServer::OnConnection()
{
    if (!listener_)
        return;
    while (wxSocketBase* socket = listener_->Accept(false)) {
        // Answered connections only wait for their client to close; they
        // do not count, but are let go early when too many wait.
        std::size_t open = 0;
        std::vector<wxSocketBase*> answered;
        for (const auto& [other, connection] : connections_) {
            if (connection.finished)
                answered.push_back(other);
            else
                ++open;
        }
        if (answered.size() >= kMaxConnections)
            for (wxSocketBase* other : answered)
                Close(other);
        if (open >= kMaxConnections || !IsAcceptedPeer(*socket)) {
            DestroySocket(socket);
            continue;
        }
        socket->SetFlags(wxSOCKET_NOWAIT);
        socket->SetEventHandler(*owner_, kConnectionId);
        socket->SetNotify(wxSOCKET_INPUT_FLAG | wxSOCKET_OUTPUT_FLAG | wxSOCKET_LOST_FLAG);
        socket->Notify(true);
        Connection& connection = connections_[socket];
        connection.deadline = std::chrono::steady_clock::now() + timeout_;
        if (!timer_.IsRunning())
            timer_.Start(kTimerPeriodMs);
        // Bytes that came with the connection raise no event of their own.
        ReadInput(socket);
    }
}

void vnSocketServer::OnSocketEvent(wxSocketEvent& event)
{
    wxSocketBase* socket = event.GetSocket();
    const auto found = connections_.find(socket);
    if (found == connections_.end())
        return;
    switch (event.GetSocketEvent()) {
    case wxSOCKET_INPUT:
        ReadInput(socket);
        break;
    case wxSOCKET_OUTPUT:
        if (found->second.replying && !found->second.finished)
            WriteOutput(socket);
        break;
    case wxSOCKET_LOST:
        Close(socket);
        break;
    default:
        break;
    }
}

std::size_t vnSocketServer::RequestLength(const std::string& bytes, std::size_t from)
{
    const std::size_t at = bytes.find(kClosingTag, from);
    return at == std::string::npos ? 0 : at + kClosingTagLength;
}

void vnSocketServer::ReadInput(wxSocketBase* socket)
{
    Connection& connection = connections_.at(socket);
    char chunk[4096];
    // Bounded, so that a peer sending without pause cannot hold the GUI
    // thread; the rest comes with the next input event.
    for (int reads = 0; reads < kReadsPerEvent; ++reads) {
        socket->Read(chunk, sizeof chunk);
        const std::size_t count = socket->LastReadCount();
        if (count == 0)
            break;
        // After the request, later bytes are dropped.
        if (connection.replying || connection.queued)
            continue;
        const std::size_t before = connection.input.size();
        connection.input.append(chunk, count);
        const std::size_t end =
            RequestLength(connection.input, before >= kClosingTagLength ? before - kClosingTagLength + 1 : 0);
        if (end > 0) {
            connection.input.resize(end);
            connection.queued = true;
            queue_.push_back(socket);
        } else if (connection.input.size() > kMaxRequestBytes) {
            connection.input.clear();
            Reply(socket, EncodeReply(wxGetTranslation(wxT("Invalid XML")).ToStdWstring()));
            return;
        }
    }
    if (connection.queued)
        ServeQueued();
}

void vnSocketServer::ServeQueued()
{
    // An operation may run a nested event loop (a question about unsaved
    // changes); requests completed meanwhile wait here for their turn.
    if (serving_)
        return;
    serving_ = true;
    while (!queue_.empty()) {
        wxSocketBase* socket = queue_.front();
        queue_.pop_front();
        auto found = connections_.find(socket);
        if (found == connections_.end())
            continue;
        const std::string request = std::move(found->second.input);
        found->second.input.clear();
        const std::string reply = Serve(*handler_, request);
        // The connection may have gone while the request ran.
        if (connections_.count(socket) != 0)
            Reply(socket, reply);
    }
    serving_ = false;
}

unsigned short vnSocketServer::GetPort() const
{
    wxIPV4address local;
    if (!IsListening() || !listener_->GetLocal(local))
        return 0;
    return local.Service();
}

std::string vnSocketServer::Serve(vnSocketXMLHandler& handler, const std::string& request)
{
    handler.ClearReply();
    std::wstring text;
    if (request.size() <= kMaxRequestBytes && Utf8ToWide(request, text)) {
        vnXMLParser parser;
        parser.SetMaxElementDepth(kMaxRequestDepth);
        // The parser shares the handler without owning it.
        parser.RegisterHandler(L"command",
                               std::shared_ptr<vnXMLHandler>(std::shared_ptr<vnXMLHandler>(), &handler));
        try {
            parser.ParseString(text);
        } catch (const std::exception&) {
            // An operation that failed this way has left no reply of its own.
        }
    }
    std::wstring reply = handler.GetReply();
    if (reply.empty())
        reply = wxGetTranslation(wxT("Invalid XML")).ToStdWstring();
    return EncodeReply(std::move(reply));
}

std::string vnSocketServer::EncodeReply(std::wstring reply)
{
    std::string bytes;
    bytes.reserve(reply.size());
    for (const wchar_t c : reply) {
        if (c == 0xA0) {
            bytes += ' ';
        } else if (c == L'\\') {
            bytes += "\\\\";
        } else if (static_cast<unsigned long>(c) < 256) {
            bytes += static_cast<char>(static_cast<unsigned char>(c));
        } else {
            return WideToUtf8(
                wxGetTranslation(wxT("The requested value contains invalid characters.")).ToStdWstring());
        }
    }
    return bytes;
}

void vnSocketServer::Reply(wxSocketBase* socket, const std::string& bytes)
{
    Connection& connection = connections_.at(socket);
    connection.output = bytes;
    connection.written = 0;
    connection.replying = true;
    connection.deadline = std::chrono::steady_clock::now() + timeout_;
    WriteOutput(socket);
}

void vnSocketServer::WriteOutput(wxSocketBase* socket)
{
    Connection& connection = connections_.at(socket);
    while (connection.written < connection.output.size()) {
        socket->Write(connection.output.data() + connection.written,
                      connection.output.size() - connection.written);
        const std::size_t count = socket->LastWriteCount();
        if (count == 0) {
            if (socket->Error() && socket->LastError() != wxSOCKET_WOULDBLOCK)
                Close(socket);
            // Else the rest goes with the next output event or timer tick.
            return;
        }
        connection.written += count;
    }
    Finish(socket);
}

void vnSocketServer::Finish(wxSocketBase* socket)
{
    // The client reads up to the end of the stream. Closing only the
    // sending side, and the socket once the client has closed its own, keeps
    // bytes it is still sending from resetting the connection under its
    // reply.
    Connection& connection = connections_.at(socket);
    if (connection.finished)
        return;
    connection.finished = true;
    connection.deadline = std::chrono::steady_clock::now() + timeout_;
    ::shutdown(socket->GetSocket(), SHUT_WR);
}

void vnSocketServer::Close(wxSocketBase* socket)
{
    DestroySocket(socket);
    connections_.erase(socket);
    for (auto at = queue_.begin(); at != queue_.end();)
        at = *at == socket ? queue_.erase(at) : at + 1;
    if (connections_.empty())
        timer_.Stop();
}

void vnSocketServer::CheckDeadlines()
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<wxSocketBase*> late;
    std::vector<wxSocketBase*> writing;
    for (const auto& [socket, connection] : connections_) {
        if (now > connection.deadline && (connection.replying || !connection.queued))
            late.push_back(socket);
        else if (connection.replying && !connection.finished)
            writing.push_back(socket);
    }
    for (wxSocketBase* socket : late) {
        const auto found = connections_.find(socket);
        if (found == connections_.end())
            continue;
        if (found->second.replying)
            Close(socket);
        else
            Reply(socket, EncodeReply(wxGetTranslation(wxT("Invalid XML")).ToStdWstring()));
    }
    for (wxSocketBase* socket : writing)
        if (connections_.count(socket) != 0)
            WriteOutput(socket);
}
