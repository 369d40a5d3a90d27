#pragma once
// The algebra-system link's TCP server. A client connects, sends one
// "command" element, reads one plain-text reply and the server closes the
// connection. Each connection collects its own bytes up to the first
// "</command>"; the request is decoded as UTF-8 once, parsed with the
// request handler and the reply written back one byte per character
// (ISO 8859-1). Everything runs on the GUI thread, driven by the socket
// events the owner routes here and by a timer; nothing blocks.
//
// Limits: kMaxRequestBytes per request (a longer one is answered that it is
// too large), the time-out from acceptance to the closing tag and again for
// writing the reply, kMaxConnections open at once (past that, the oldest one
// without a complete request is let go for the newcomer; when every one has
// sent its request and waits for the reply, the newcomer is answered that the
// link is busy and let go). A request that asks the person at the screen
// waits for the answer without a time-out.
// The listener accepts loopback peers only unless it was bound to another
// address, when every request must carry the session token instead.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <map>

#include <wx/socket.h>
#include <wx/timer.h>

class vnSocketXMLHandler;

class vnSocketServer
{
public:
    // Event id of the listener.
    static constexpr int kListenerId = 100;
    static constexpr std::size_t kMaxRequestBytes = 1u << 20;
    static constexpr std::size_t kMaxConnections = 64;
    static constexpr int kDefaultTimeoutMs = 10000;
    // Requests are flat: a command element and its text.
    static constexpr std::size_t kMaxRequestDepth = 16;

    // Listens on the address, reusing it (a restart does not wait for the
    // last run's closed connections); `owner` receives the listener's socket
    // events (id kListenerId) and passes them to OnConnection. Accepted
    // connections raise no events: they are plain descriptors read and
    // written on the timer's ticks: the toolkit
    // would close a connection whose first news is the end of the client's
    // sending side before its reply was written. A port that cannot be
    // bound is logged to stderr; IsListening() then answers false.
    vnSocketServer(wxEvtHandler* owner, const wxIPV4address& address, wxSocketFlags flags = wxSOCKET_NONE);
    ~vnSocketServer();
    vnSocketServer(const vnSocketServer&) = delete;
    vnSocketServer& operator=(const vnSocketServer&) = delete;

    bool IsListening() const;
    // Starts the server for the main frame on 127.0.0.1, or on the address
    // of the configuration entry /SocketLink/Address with a session token;
    // null for a port outside 1-65535 (logged) or one that cannot be bound
    // (logged, and said in a message box over the frame). `given` is the
    // port option's text: when it is no number, or one above 65535, that is
    // said in the message box too; 0 and below ask for no link.
    static std::unique_ptr<vnSocketServer> StartForFrame(wxEvtHandler* frame, long port,
                                                         const wxString& given = wxString());

    void OnConnection();

    // With a token, only loopback peers are no longer required; every
    // request must carry the token.
    void SetRequiredToken(const std::wstring& token);
    // The time-out for reading a request and for writing its reply.
    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    // Connections accepted and not yet let go, answered ones included.
    std::size_t GetOpenConnectionCount() const { return connections_.size(); }

    // The port listened on; 0 when not listening.
    unsigned short GetPort() const;

    // The reply bytes to one complete request (its bytes up to and
    // including the first "</command>"), answered by the handler.
    static std::string Serve(vnSocketXMLHandler& handler, const std::string& request);
    // The bytes of a reply no asking system writes (the link's own fixed
    // texts): no-break spaces as spaces, one byte per character; a character
    // above 255 turns the whole reply into a fixed UTF-8 text. A reply to a
    // known system is written by that system's request handler.
    static std::string EncodeReply(std::wstring reply);
    // The length of the request at the start of the bytes (through the first
    // "</command>"), searching from `from`; 0 when the tag is not there yet.
    static std::size_t RequestLength(const std::string& bytes, std::size_t from);

private:
    // A connection's own number, never reused: the system reuses descriptors,
    // and a reply computed for a connection that has gone meanwhile must not
    // reach the next one given the same descriptor.
    using ConnectionId = std::uint64_t;
    struct Connection
    {
        int socket = -1;
        std::string input;
        std::string output;
        std::size_t written = 0;
        std::chrono::steady_clock::time_point deadline;
        bool replying = false;
        bool queued = false;
        // The reply is out; waiting for the client to close.
        bool finished = false;
        // The client has closed its sending side (or the connection).
        bool peerClosed = false;
    };
    class DeadlineTimer : public wxTimer
    {
    public:
        explicit DeadlineTimer(vnSocketServer& server) : server_(server) {}
        void Notify() override { server_.CheckDeadlines(); }

    private:
        vnSocketServer& server_;
    };

    bool IsAcceptedPeer(int socket) const;
    // Answers the connection's request "Invalid XML" without running it.
    void Refuse(ConnectionId id);
    static bool IsBlank(std::string_view bytes);
    // Whether the bytes end in "/>" (white space aside).
    static bool EndsSelfClosed(const std::string& bytes);
    // Lets connections go when the newcomer would pass kMaxConnections;
    // false when none can go, every one waiting for its reply.
    bool MakeRoom();
    void ReadInput(ConnectionId id);
    void Reply(ConnectionId id, const std::string& bytes);
    void ServeQueued();
    void OnPeerClosed(ConnectionId id);
    static std::string TooLargeReply();
    static std::string BusyReply();
    // A port that cannot be bound is said in the frame's window.
    static void TellListeningFailed(wxEvtHandler* frame, const wxString& text);
    void WriteOutput(ConnectionId id);
    void Finish(ConnectionId id);
    void Close(ConnectionId id);
    void CheckDeadlines();

    std::shared_ptr<vnSocketXMLHandler> handler_;
    std::unique_ptr<wxSocketServer> listener_;
    wxEvtHandler* owner_;
    // By id, so in the order of their acceptance.
    std::map<ConnectionId, Connection> connections_;
    ConnectionId nextId_ = 1;
    // Complete requests waiting while another is served (an operation may
    // run a nested event loop, a question about unsaved changes).
    std::deque<ConnectionId> queue_;
    bool inServeQueued_ = false;
    // The connection whose request runs now; 0 for none.
    ConnectionId serving_ = 0;
    bool loopbackOnly_ = true;
    std::chrono::milliseconds timeout_{kDefaultTimeoutMs};
    DeadlineTimer timer_;
};
