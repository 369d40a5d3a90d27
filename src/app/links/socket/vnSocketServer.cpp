#include "links/socket/vnSocketServer.h"

#include "encoding/TextEncoding.h"
#include "links/socket/vnSocketLinkFiles.h"
#include "links/socket/vnSocketRequestHandler.h"
#include "links/socket/vnSocketXMLHandler.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"
#include "xml/vnXMLParser.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <optional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

namespace {

constexpr char kClosingTag[] = "</command>";
constexpr std::size_t kClosingTagLength = sizeof kClosingTag - 1;
// How often the timer looks for input, at the deadlines and pending writes.
constexpr int kTimerPeriodMs = 20;
constexpr int kReadsPerEvent = 64;
constexpr int kListenBacklog = 128;

// The listener is closed at once and released through the toolkit's deferred
// destruction, so that events already queued for it find it alive.
void DestroyListener(wxSocketBase* socket)
{
    socket->Notify(false);
    socket->Close();
    socket->Destroy();
}

void CloseDescriptor(int socket)
{
    while (::close(socket) != 0 && errno == EINTR) {
    }
}

} // namespace

vnSocketServer::vnSocketServer(wxEvtHandler* owner, const wxIPV4address& address, wxSocketFlags flags)
    : handler_(std::make_shared<vnSocketXMLHandler>()), owner_(owner), timer_(*this)
{
    // With address reuse, a restart finds the port free although the last
    // run's connections still wait out their close; a port another socket
    // listens on stays refused.
    listener_.reset(new wxSocketServer(address, flags | wxSOCKET_REUSEADDR));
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
    for (const auto& [id, connection] : connections_)
        CloseDescriptor(connection.socket);
    connections_.clear();
    if (listener_)
        DestroyListener(listener_.release());
}

bool vnSocketServer::IsListening() const
{
    return listener_ && listener_->IsOk();
}

std::unique_ptr<vnSocketServer> vnSocketServer::StartForFrame(wxEvtHandler* frame, long port,
                                                              const wxString& given)
{
    if (port <= 0 || port > 65535) {
        long number = 0;
        const bool isNumber = !given.empty() && given.ToLong(&number, 10);
        if (isNumber && number <= 0)
            return nullptr;
        if (port <= 0 && given.empty())
            return nullptr;
        const wxString shown = given.empty() ? wxString::Format(wxT("%ld"), port) : given;
        std::fprintf(stderr,
                     "The algebra link's port %s is no port number from 1 to 65535; nothing listens.\n",
                     static_cast<const char*>(shown.utf8_str()));
        if (!given.empty())
            TellListeningFailed(
                frame,
                wxString::Format(_("The algebra link could not listen on port %s: it is no port number "
                                   "from 1 to 65535."),
                                 shown));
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
    if (!server->IsListening()) {
        TellListeningFailed(frame, wxString::Format(_("The algebra link could not listen on port %u: another "
                                                      "program is using it."),
                                                    static_cast<unsigned>(port)));
        return nullptr;
    }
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

void vnSocketServer::TellListeningFailed(wxEvtHandler* frame, const wxString& problem)
{
    // Said in the window once it shows: whoever started the program with a
    // port expects algebra systems to reach it.
    wxWindow* window = dynamic_cast<wxWindow*>(frame);
    if (wxTheApp == nullptr)
        return;
    const wxString text =
        problem + wxT(" ") +
        wxString::Format(_("Algebra systems cannot reach %s until it is started with a free port."),
                         wxTheApp->GetAppDisplayName());
    const wxString caption = wxTheApp->GetAppDisplayName();
    wxTheApp->CallAfter([text, caption, window] {
        // The frame may be gone by then.
        wxWindow* parent = window != nullptr && wxTheApp->GetTopWindow() == window ? window : nullptr;
        vnPrompts::Get().Message(text, caption, wxOK | wxICON_WARNING | wxCENTRE, parent);
    });
}

void vnSocketServer::SetRequiredToken(const std::wstring& token)
{
    handler_->SetRequiredToken(token);
    loopbackOnly_ = token.empty();
}

bool vnSocketServer::IsAcceptedPeer(int socket) const
{
    if (!loopbackOnly_)
        return true;
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET)
        return false;
    return (ntohl(peer.sin_addr.s_addr) >> 24) == 127;
}

void vnSocketServer::OnConnection()
{
    if (!listener_)
        return;
    std::vector<ConnectionId> accepted;
    for (;;) {
        const int socket = ::accept4(listener_->GetSocket(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            break;
        }
        if (!IsAcceptedPeer(socket)) {
            CloseDescriptor(socket);
            continue;
        }
        const bool room = MakeRoom();
        const ConnectionId id = nextId_++;
        Connection& connection = connections_[id];
        connection.socket = socket;
        connection.deadline = std::chrono::steady_clock::now() + timeout_;
        accepted.push_back(id);
        // Every connection there is waits for its reply: the newcomer is
        // told so and let go; what it sends is not read.
        if (!room)
            Reply(id, BusyReply());
    }
    // The toolkit stops watching the listener at each notification and
    // watches it again when the socket is read through it; a read of no bytes
    // does only that (pending connections notify again).
    char none = 0;
    listener_->Read(&none, 0);
    if (!accepted.empty() && !timer_.IsRunning())
        timer_.Start(kTimerPeriodMs);
    // What came with the connections is read at once, the rest on the
    // timer's ticks. A request may run a nested event loop: the listener is
    // watched again before.
    for (const ConnectionId id : accepted)
        if (connections_.count(id) != 0)
            ReadInput(id);
}

bool vnSocketServer::MakeRoom()
{
    // Answered connections only wait for their client to close; they do not
    // count, but are let go early when too many wait.
    std::size_t open = 0;
    std::vector<ConnectionId> answered;
    std::optional<ConnectionId> oldestIdle;
    // Ids grow with each connection: the map's order is their age.
    for (const auto& [id, connection] : connections_) {
        if (connection.finished) {
            answered.push_back(id);
            continue;
        }
        ++open;
        if (!oldestIdle && !connection.replying && !connection.queued)
            oldestIdle = id;
    }
    if (answered.size() >= kMaxConnections)
        for (const ConnectionId id : answered)
            Close(id);
    // Clients that connect and send nothing must not lock the others out:
    // the one that has waited longest without a complete request goes.
    if (open < kMaxConnections)
        return true;
    if (!oldestIdle)
        return false;
    Close(*oldestIdle);
    return true;
}

std::size_t vnSocketServer::RequestLength(const std::string& bytes, std::size_t from)
{
    const std::size_t at = bytes.find(kClosingTag, from);
    return at == std::string::npos ? 0 : at + kClosingTagLength;
}

std::string vnSocketServer::BusyReply()
{
    return EncodeReply(wxGetTranslation(wxT("The link is busy: earlier requests are still waiting for their "
                                            "replies. Send this one again later."))
                           .ToStdWstring());
}

std::string vnSocketServer::TooLargeReply()
{
    return EncodeReply(wxString::Format(wxGetTranslation(wxT("Request too large: the link reads at most %lu "
                                                             "bytes a request.")),
                                        static_cast<unsigned long>(kMaxRequestBytes))
                           .ToStdWstring());
}

void vnSocketServer::ReadInput(ConnectionId id)
{
    Connection& connection = connections_.at(id);
    const int socket = connection.socket;
    char chunk[4096];
    bool ended = false;
    // Bounded, so that a peer sending without pause cannot hold the GUI
    // thread; the rest comes with the next tick.
    for (int reads = 0; reads < kReadsPerEvent; ++reads) {
        const ssize_t read = ::recv(socket, chunk, sizeof chunk, MSG_DONTWAIT);
        if (read < 0 && errno == EINTR)
            continue;
        if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
            ended = true;
        if (read <= 0)
            break;
        const auto count = static_cast<std::size_t>(read);
        // A second request behind the first, in the bytes that came with it,
        // makes the whole delivery a refused request: neither runs. Bytes
        // that come once the request has run are dropped.
        if (connection.replying || connection.queued) {
            if (connection.queued && !connection.replying && !IsBlank(std::string_view(chunk, count))) {
                Refuse(id);
                if (connections_.count(id) == 0)
                    return;
            }
            continue;
        }
        const std::size_t before = connection.input.size();
        connection.input.append(chunk, count);
        const std::size_t end =
            RequestLength(connection.input, before >= kClosingTagLength ? before - kClosingTagLength + 1 : 0);
        if (end > kMaxRequestBytes || (end == 0 && connection.input.size() > kMaxRequestBytes)) {
            connection.input.clear();
            Reply(id, TooLargeReply());
            return;
        }
        if (end > 0) {
            const bool trailing = !IsBlank(std::string_view(connection.input).substr(end));
            connection.input.resize(end);
            connection.queued = true;
            queue_.push_back(id);
            if (trailing) {
                Refuse(id);
                if (connections_.count(id) == 0)
                    return;
            }
        }
    }
    if (connection.queued && !connection.replying)
        ServeQueued();
    if (ended && connections_.count(id) != 0)
        OnPeerClosed(id);
}

void vnSocketServer::OnPeerClosed(ConnectionId id)
{
    // The client has closed its sending side, or the whole connection. A
    // request that is still incomplete never will be, and is answered like a
    // late one. A reply is still written: a client that only half-closed
    // reads it.
    const auto found = connections_.find(id);
    if (found == connections_.end())
        return;
    Connection& connection = found->second;
    connection.peerClosed = true;
    if (connection.finished) {
        Close(id);
        return;
    }
    if (!connection.replying && !connection.queued) {
        // A request written as one self-closed element has no closing tag:
        // it is whole once the client stops sending, and is served then.
        if (EndsSelfClosed(connection.input)) {
            connection.queued = true;
            queue_.push_back(id);
            ServeQueued();
            return;
        }
        connection.input.clear();
        Reply(id, EncodeReply(wxGetTranslation(wxT("Invalid XML")).ToStdWstring()));
    }
}

void vnSocketServer::Refuse(ConnectionId id)
{
    Connection& connection = connections_.at(id);
    std::erase(queue_, id);
    connection.queued = false;
    connection.input.clear();
    Reply(id, EncodeReply(wxGetTranslation(wxT("Invalid XML")).ToStdWstring()));
}

bool vnSocketServer::IsBlank(std::string_view bytes)
{
    return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

bool vnSocketServer::EndsSelfClosed(const std::string& bytes)
{
    const std::size_t last = bytes.find_last_not_of(" \t\r\n");
    return last != std::string::npos && last >= 1 && bytes[last] == '>' && bytes[last - 1] == '/';
}

void vnSocketServer::ServeQueued()
{
    // An operation may run a nested event loop (a question about unsaved
    // changes); requests completed meanwhile wait here for their turn.
    if (inServeQueued_)
        return;
    inServeQueued_ = true;
    while (!queue_.empty()) {
        const ConnectionId id = queue_.front();
        queue_.pop_front();
        auto found = connections_.find(id);
        if (found == connections_.end())
            continue;
        const std::string request = std::move(found->second.input);
        found->second.input.clear();
        // A request that asks the person waits for the answer however long
        // it takes; its connection is not let go as late meanwhile.
        serving_ = id;
        const std::string reply = Serve(*handler_, request);
        serving_ = 0;
        // The connection may have gone while the request ran; its id is
        // never given to another, whatever descriptor the system reuses.
        if (connections_.count(id) != 0)
            Reply(id, reply);
    }
    inServeQueued_ = false;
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
    if (request.size() > kMaxRequestBytes)
        return TooLargeReply();
    if (Utf8ToWide(request, text)) {
        // Whether an operation may ask the person is the handler's to say.
        vnXMLParser parser;
        parser.SetMaxElementDepth(kMaxRequestDepth);
        // The parser shares the handler without owning it.
        parser.RegisterHandler(L"command",
                               std::shared_ptr<vnXMLHandler>(std::shared_ptr<vnXMLHandler>(), &handler));
        try {
            // The request runs only once the whole text has been read.
            handler.RunRequest(parser.ParseString(text));
        } catch (const std::exception&) {
            // An operation that failed this way has left no reply of its own.
        }
    }
    std::wstring reply = handler.GetReply();
    if (reply.empty())
        reply = wxGetTranslation(wxT("Invalid XML")).ToStdWstring();
    // The asking system's replies are written in its own bytes.
    if (const vnSocketRequestHandler* system = handler.GetReplySystem())
        return system->EncodeReply(reply);
    return EncodeReply(std::move(reply));
}

std::string vnSocketServer::EncodeReply(std::wstring reply)
{
    std::string bytes;
    bytes.reserve(reply.size());
    for (const wchar_t c : reply) {
        if (c == 0xA0) {
            bytes += ' ';
        } else if (static_cast<unsigned long>(c) < 256) {
            bytes += static_cast<char>(static_cast<unsigned char>(c));
        } else {
            return WideToUtf8(
                wxGetTranslation(wxT("The requested value contains invalid characters.")).ToStdWstring());
        }
    }
    return bytes;
}

void vnSocketServer::Reply(ConnectionId id, const std::string& bytes)
{
    Connection& connection = connections_.at(id);
    connection.output = bytes;
    connection.written = 0;
    connection.replying = true;
    connection.deadline = std::chrono::steady_clock::now() + timeout_;
    WriteOutput(id);
}

void vnSocketServer::WriteOutput(ConnectionId id)
{
    Connection& connection = connections_.at(id);
    while (connection.written < connection.output.size()) {
        const ssize_t count =
            ::send(connection.socket, connection.output.data() + connection.written,
                   connection.output.size() - connection.written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                Close(id);
            // Else the rest goes with the next timer tick.
            return;
        }
        connection.written += static_cast<std::size_t>(count);
    }
    Finish(id);
}

void vnSocketServer::Finish(ConnectionId id)
{
    // The client reads up to the end of the stream. Closing only the
    // sending side, and the socket once the client has closed its own, keeps
    // bytes it is still sending from resetting the connection under its
    // reply.
    Connection& connection = connections_.at(id);
    if (connection.finished)
        return;
    connection.finished = true;
    connection.deadline = std::chrono::steady_clock::now() + timeout_;
    ::shutdown(connection.socket, SHUT_WR);
    if (connection.peerClosed)
        Close(id);
}

void vnSocketServer::Close(ConnectionId id)
{
    const auto found = connections_.find(id);
    if (found == connections_.end())
        return;
    CloseDescriptor(found->second.socket);
    connections_.erase(found);
    for (auto at = queue_.begin(); at != queue_.end();)
        at = *at == id ? queue_.erase(at) : at + 1;
    if (connections_.empty())
        timer_.Stop();
}

void vnSocketServer::CheckDeadlines()
{
    // What came since the last look: more of a request, or the end of the
    // client's sending side (see ReadInput).
    std::vector<ConnectionId> reading;
    for (const auto& [id, connection] : connections_)
        if (!connection.peerClosed)
            reading.push_back(id);
    for (const ConnectionId id : reading)
        if (connections_.count(id) != 0)
            ReadInput(id);
    const auto now = std::chrono::steady_clock::now();
    std::vector<ConnectionId> late;
    std::vector<ConnectionId> writing;
    for (const auto& [id, connection] : connections_) {
        // A complete request waiting behind one that has not returned is
        // late too: no connection waits past its limit for another, but the
        // one whose request runs waits as long as the request does.
        if (now > connection.deadline && id != serving_)
            late.push_back(id);
        else if (connection.replying && !connection.finished)
            writing.push_back(id);
    }
    for (const ConnectionId id : late) {
        const auto found = connections_.find(id);
        if (found == connections_.end())
            continue;
        if (found->second.replying) {
            Close(id);
        } else if (found->second.queued) {
            // Its turn has not come: the request before it waits for the
            // person. It is told so, and does not run.
            std::erase(queue_, id);
            found->second.queued = false;
            Reply(id, BusyReply());
        } else {
            Reply(id, EncodeReply(wxGetTranslation(wxT("Invalid XML")).ToStdWstring()));
        }
    }
    for (const ConnectionId id : writing)
        if (connections_.count(id) != 0)
            WriteOutput(id);
}
