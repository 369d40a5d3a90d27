// The link's transport and dispatch: requests answered from their bytes, and
// a real server on 127.0.0.1 driven by clients on threads while the test
// runs the toolkit's events, every wait bounded.
#include "links/socket/vnSocketServer.h"
#include "encoding/TextEncoding.h"
#include "links/socket/vnSocketLinkFiles.h"
#include "links/socket/vnSocketRequestHandler.h"
#include "links/socket/vnSocketXMLHandler.h"
#include "wxext/vnPrompts.h"

#include "support/WxTestEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/utils.h>

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

std::string Request(const std::string& attributes, const std::string& body = "")
{
    return "<command " + attributes + ">" + body + "</command>";
}

TEST(SocketRequest, RepliesFromTheRequestBytes)
{
    // No document manager: every operation answers its failure text.
    struct Case
    {
        std::string request;
        std::string reply;
    };
    std::string nested = "<command source=\"Maple\" type=\"Get Inputs\">";
    for (int i = 0; i < 40; ++i)
        nested += "<a>";
    nested += "</command>";
    std::string manyAttributes = "<command source=\"Maple\" type=\"Get Inputs\"";
    for (int i = 0; i < 10000; ++i)
        manyAttributes += " a" + std::to_string(i) + "=\"1\"";
    manyAttributes += "></command>";
    const Case cases[] = {
        {"", "Invalid XML"},
        {"hello", "Invalid XML"},
        {"<other></other></command>", "Invalid XML"},
        {Request("source=\"maple\" type=\"Get Inputs\""), "Invalid Request"},
        {Request("source=\"Maple\" type=\"get inputs\""), "Invalid Request"},
        {Request("source=\"Maple\""), "Invalid Request"},
        {Request("type=\"Get Inputs\""), "Invalid Request"},
        {Request("source=\"Maple\" type=\"Get Inputs\""), "No inputs found."},
        {Request("source=\"Mathematica\" type=\"Get Outputs\""), "No outputs found."},
        {Request("source=\"MathML\" type=\"Get Output\" exprname=\"d\""), "Output not found."},
        {Request("source=\"Maple\" type=\"Get Files\""), "No Files Found."},
        {Request("source=\"Maple\" type=\"Get Image\" filename=\"a.jpg\""),
         "Image could not be created. No figure is open."},
        {Request("source=\"Maple\" type=\"Save File As\" filename=\"a.cvn\""),
         "File could not be saved. No figure is open."},
        {Request("source=\"Maple\" type=\"Load XML\"", "<vn/>"), "Invalid XML."},
        {Request("source=\"Maple\" type=\"Set Input\" exprname=\"d\" value=\"nan\""), "Invalid Input Value."},
        {Request("source=\"Maple\" type=\"Set Input\" exprname=\"d\" value=\"2\""), "Input not found."},
        // XML that breaks after the start tag: the request does not run.
        {Request("source=\"Maple\" type=\"Get Inputs\"", "a & b"), "Invalid Request"},
        {Request("source=\"Maple\" type=\"Get Files\"", "<a>"), "Invalid Request"},
        {Request("source=\"Maple\" type=\"Load XML\"", "a & b"), "Invalid Request"},
        {Request("source=\"Maple\" type=\"Get Files\"", "<a/>"), "No Files Found."},
        // Refused XML.
        {"<!DOCTYPE command [<!ENTITY x \"y\">]>" + Request("source=\"Maple\" type=\"Get Inputs\""),
         "Invalid XML"},
        {nested, "Invalid Request"},
        {manyAttributes, "No inputs found."},
        {"<a/>" + Request("source=\"Maple\" type=\"Get Inputs\""), "Invalid XML"},
        // A command inside another: neither runs, whether the outer one ends
        // or (as the link reads it, up to the first closing tag) not.
        {Request("source=\"Maple\" type=\"Get Files\"", Request("source=\"Maple\" type=\"Close File\"")),
         "Invalid XML"},
        {"<command source=\"Maple\" type=\"Get Files\">" + Request("source=\"Maple\" type=\"Get Inputs\""),
         "Invalid XML"},
        // A second command after the first, or anything else after it that
        // is no XML of its own: neither runs.
        {"<command source=\"Maple\" type=\"Get Files\"/>" + Request("source=\"Maple\" type=\"Get Inputs\""),
         "Invalid XML"},
        {"<command source=\"Maple\" type=\"Get Files\"/>text</command>", "Invalid XML"},
        // Not UTF-8 inside an attribute.
        {Request("source=\"Maple\" type=\"Get Input\" exprname=\"\xFF\xFE\""), "Invalid XML"},
    };
    vnSocketXMLHandler handler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.substr(0, 80));
        EXPECT_EQ(vnSocketServer::Serve(handler, c.request), c.reply);
    }
}

TEST(SocketRequest, RequestsPastTheNestingBoundAreRefused)
{
    std::string deep = "<command source=\"Maple\" type=\"Load XML\">";
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    deep += "</command>";
    vnSocketXMLHandler handler;
    EXPECT_EQ(vnSocketServer::Serve(handler, deep), "Invalid Request");
}

TEST(SocketRequest, ATokenIsRequiredOnceSet)
{
    vnSocketXMLHandler handler;
    handler.SetRequiredToken(L"0123456789abcdef0123456789abcdef");
    EXPECT_EQ(vnSocketServer::Serve(handler, Request("source=\"Maple\" type=\"Get Inputs\"")),
              "Invalid Request");
    EXPECT_EQ(vnSocketServer::Serve(handler, Request("source=\"Maple\" type=\"Get Inputs\" token=\"x\"")),
              "Invalid Request");
    EXPECT_EQ(vnSocketServer::Serve(handler, Request("source=\"Maple\" type=\"Get Inputs\" "
                                                     "token=\"0123456789abcdef0123456789abcdef\"")),
              "No inputs found.");
}

TEST(SocketRequest, TheSessionTokenIsFreshAndPrivate)
{
    TempFolder runtime;
    ASSERT_TRUE(wxSetEnv(wxT("XDG_RUNTIME_DIR"), wxString(runtime.Path().string())));
    const wxString first = vnSocketLinkFiles::WriteSessionToken();
    const wxString second = vnSocketLinkFiles::WriteSessionToken();
    wxUnsetEnv(wxT("XDG_RUNTIME_DIR"));
    ASSERT_EQ(first.length(), 32u);
    EXPECT_TRUE(first.find_first_not_of(wxT("0123456789abcdef")) == wxString::npos);
    EXPECT_NE(first, second);
    const std::filesystem::path file = runtime.Path() / "corvane-link-token";
    std::ifstream in(file);
    const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(stored, second.ToStdString());
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(SocketRequest, RepliesAreOneBytePerCharacter)
{
    // A backslash is one byte: the reply is text the system reads as it stands.
    EXPECT_EQ(vnSocketServer::EncodeReply(L"a\\b"), "a\\b");
    EXPECT_EQ(vnSocketServer::EncodeReply(L"a\u00A0b"), "a b");
    EXPECT_EQ(vnSocketServer::EncodeReply(L"\u00E9\u00FC"), "\xE9\xFC");
    EXPECT_EQ(vnSocketServer::EncodeReply(L"x\u03B1"), "The requested value contains invalid characters.");
}

// Each system's replies in its own bytes: any character carried, a backslash
// and Latin-1 as they stand where the system reads them so; only a code that
// is no character (in MathML also one XML has not) turns the reply into the
// text that says so.
TEST(SocketRequest, EachSystemWritesAnyCharacterInItsOwnWay)
{
    const vnMapleSocketRequestHandler maple;
    const vnMathematicaSocketRequestHandler mathematica;
    const vnMathMLSocketRequestHandler mathml;
    const std::wstring text = L"a\\\u00A0\u00E9\u03B1\u0436\u4E09e\u0301\U0001D400";
    EXPECT_EQ(maple.EncodeReply(text), "a\\ \xC3\xA9\xCE\xB1\xD0\xB6\xE4\xB8\x89"
                                       "e\xCC\x81\xF0\x9D\x90\x80");
    EXPECT_EQ(mathematica.EncodeReply(text), "a\\ \xE9\\[Alpha]\\:0436\\:4e09e\\:0301\\|01d400");
    EXPECT_EQ(mathml.EncodeReply(text), "a\\ \xE9&#x3B1;&#x436;&#x4E09;e&#x301;&#x1D400;");
    const std::string cannot = "The requested value contains invalid characters.";
    const std::wstring surrogate = std::wstring(L"x") + wchar_t(0xD800);
    EXPECT_EQ(maple.EncodeReply(surrogate), cannot);
    EXPECT_EQ(mathematica.EncodeReply(surrogate), cannot);
    EXPECT_EQ(mathml.EncodeReply(surrogate), cannot);
    EXPECT_EQ(mathml.EncodeReply(L"x\u0001"), cannot);
    EXPECT_EQ(maple.EncodeReply(L"x\u0001"), "x\x01");
    // Through the server, a reply goes in the asking system's bytes.
    vnSocketXMLHandler handler;
    EXPECT_EQ(vnSocketServer::Serve(handler, Request("source=\"Maple\" type=\"Get Files\"")),
              "No Files Found.");
}

TEST(SocketRequest, MapleNamesAreReadBackAsCharacters)
{
    const vnMapleSocketRequestHandler maple;
    EXPECT_EQ(maple.ConvertCharacters(L"alpha"), L"\u03B1");
    EXPECT_EQ(maple.ConvertCharacters(L"alpha[1]"), L"\u03B1[1]");
    EXPECT_EQ(maple.ConvertCharacters(L"ab[12]"), L"ab[12]");
    EXPECT_EQ(maple.ConvertCharacters(L"x["), L"x[]");
    EXPECT_EQ(maple.FormatName(L"\u03B1x"), L"alphax");
    EXPECT_EQ(maple.FormatList({L"a", L"b"}, true), L"[\"a\",\"b\"]");
    EXPECT_EQ(vnMathematicaSocketRequestHandler().FormatList({L"a", L"b"}, false), L"{a,b}");
    EXPECT_EQ(vnMathematicaSocketRequestHandler().ConvertCharacters(L"alpha"), L"alpha");
    // A name that is no plain Maple word goes in backquotes, its backquotes
    // and backslashes escaped; each system reads the names it was sent back
    // as the characters they were.
    EXPECT_EQ(maple.FormatName(L"\u0436"), L"`\u0436`");
    EXPECT_EQ(maple.FormatName(L"\u03B1[\u0436]"), L"alpha[`\u0436`]");
    EXPECT_EQ(maple.FormatName(L"a`b\\c"), L"`a\\`b\\\\c`");
    EXPECT_EQ(maple.FormatString(L"a\"b\\c"), L"\"a\\\"b\\\\c\"");
    EXPECT_EQ(vnMathMLSocketRequestHandler().FormatString(L"a\"&<b"), L"\"a&quot;&amp;&lt;b\"");
    const vnMathematicaSocketRequestHandler mathematica;
    for (const std::wstring name : {L"x", L"\u03B1", L"\u0436", L"\u4E09\u89D2", L"e\u0301", L"a`b\\c",
                                    L"\u03B1[1]", L"\u03B1[\u0436]", L"ab[12]"}) {
        EXPECT_EQ(maple.ConvertCharacters(maple.FormatName(name)), name) << WideToUtf8(name);
        EXPECT_EQ(mathematica.ConvertCharacters(mathematica.FormatName(name)), name) << WideToUtf8(name);
    }
}

TEST(SocketRequest, TheRequestEndsAtTheFirstClosingTag)
{
    const std::string bytes = "<command></command>rest</command>";
    EXPECT_EQ(vnSocketServer::RequestLength(bytes, 0), 19u);
    EXPECT_EQ(vnSocketServer::RequestLength("<command></comm", 0), 0u);
}

// ---- A real server ----

// Routes the server's socket events as the main frame does.
class Router : public wxEvtHandler
{
public:
    vnSocketServer* server = nullptr;
    Router()
    {
        Bind(wxEVT_SOCKET, [this](wxSocketEvent& event) {
            if (!server)
                return;
            if (event.GetId() == vnSocketServer::kListenerId)
                server->OnConnection();
        });
    }
};

// A client on 127.0.0.1: sends the parts with the pauses between them and
// reads until the server closes, within a bounded time.
struct Client
{
    static int Connect(unsigned short port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval limit{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    static void Send(int fd, const std::string& bytes)
    {
        ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    static std::string ReadAll(int fd)
    {
        std::string reply;
        char chunk[4096];
        ssize_t n = 0;
        while ((n = ::recv(fd, chunk, sizeof chunk, 0)) > 0)
            reply.append(chunk, static_cast<size_t>(n));
        return reply;
    }
};

class SocketServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxIPV4address address;
        address.Hostname(wxT("127.0.0.1"));
        address.Service(0);
        server = std::make_unique<vnSocketServer>(&router, address);
        ASSERT_TRUE(server->IsListening());
        router.server = server.get();
        port = server->GetPort();
        ASSERT_NE(port, 0);
    }
    void TearDown() override
    {
        router.server = nullptr;
        server.reset();
    }

    // Runs the toolkit's events until the clients are done (at most 15 s).
    void RunClients(std::vector<std::function<void()>> clients)
    {
        std::atomic<int> done{0};
        std::vector<std::thread> threads;
        for (auto& client : clients)
            threads.emplace_back([&done, client] {
                client();
                ++done;
            });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (done < static_cast<int>(threads.size()) && std::chrono::steady_clock::now() < limit) {
            wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(1);
        }
        for (auto& t : threads)
            t.join();
    }

    // One client's whole exchange.
    std::string Exchange(const std::string& request)
    {
        std::string reply;
        RunClients({[&] {
            const int fd = Client::Connect(port);
            if (fd < 0)
                return;
            Client::Send(fd, request);
            reply = Client::ReadAll(fd);
            ::close(fd);
        }});
        return reply;
    }

    Router router;
    std::unique_ptr<vnSocketServer> server;
    unsigned short port = 0;
};

const std::string kGetInputs = "<command source=\"Maple\" type=\"Get Inputs\"></command>";

TEST_F(SocketServerTest, ARequestIsAnsweredAndTheConnectionClosed)
{
    EXPECT_EQ(Exchange(kGetInputs), "No inputs found.");
    // A connection carries one request: a second one sent with it is no
    // next request, and the first does not run either.
    EXPECT_EQ(Exchange(kGetInputs + "<command source=\"Maple\" type=\"Get Files\">"), "Invalid XML");
    EXPECT_EQ(Exchange("<command source=\"Maple\" type=\"Get Files\"></command>"), "No Files Found.");
    // The server lets a connection go once its client has closed it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server->GetOpenConnectionCount() > 0 && std::chrono::steady_clock::now() < limit) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    EXPECT_EQ(server->GetOpenConnectionCount(), 0u);
}

TEST_F(SocketServerTest, SlowAndInterleavedClientsGetTheirOwnReplies)
{
    const std::string files = "<command source=\"Maple\" type=\"Get Files\"></command>";
    std::string first;
    std::string second;
    auto byteAtATime = [this](const std::string& request, std::string& reply, int pauseMs) {
        return [this, &request, &reply, pauseMs] {
            const int fd = Client::Connect(port);
            if (fd < 0)
                return;
            for (const char c : request) {
                Client::Send(fd, std::string(1, c));
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            }
            reply = Client::ReadAll(fd);
            ::close(fd);
        };
    };
    // A multi-byte character split between reads still decodes: the
    // exprname "ü" is no input.
    const std::string umlaut =
        "<command source=\"Maple\" type=\"Get Input\" exprname=\"\xC3\xBC\"></command>";
    RunClients({byteAtATime(files, first, 3), byteAtATime(umlaut, second, 2)});
    EXPECT_EQ(first, "No Files Found.");
    EXPECT_EQ(second, "Input not found.");
}

TEST_F(SocketServerTest, LateOversizedAndBrokenRequestsAreAnsweredAndOthersStillServed)
{
    server->SetTimeout(std::chrono::milliseconds(300));
    std::string late;
    std::string oversized;
    std::string served;
    RunClients({[&] {
                    const int fd = Client::Connect(port);
                    Client::Send(fd, "<command source=\"Maple\"");
                    late = Client::ReadAll(fd);
                    ::close(fd);
                },
                [&] {
                    const int fd = Client::Connect(port);
                    const std::string chunk(64 * 1024, ' ');
                    for (size_t sent = 0; sent <= vnSocketServer::kMaxRequestBytes; sent += chunk.size())
                        Client::Send(fd, chunk);
                    oversized = Client::ReadAll(fd);
                    ::close(fd);
                },
                [&] {
                    const int fd = Client::Connect(port);
                    Client::Send(fd, kGetInputs);
                    served = Client::ReadAll(fd);
                    ::close(fd);
                }});
    const std::string tooLarge = "Request too large: the link reads at most 1048576 bytes a request.";
    EXPECT_EQ(late, "Invalid XML");
    EXPECT_EQ(oversized, tooLarge);
    EXPECT_EQ(served, "No inputs found.");
    // A whole request past the limit, closing tag and all, is no broken XML.
    const std::string wholeButLarge = "<command source=\"Maple\" type=\"Load XML\">" +
                                      std::string(vnSocketServer::kMaxRequestBytes, ' ') + "</command>";
    EXPECT_EQ(Exchange(wholeButLarge), tooLarge);
    EXPECT_EQ(Exchange("<command source=\"Maple\" type=\"Get Input\" exprname=\"\xFF\"></command>"),
              "Invalid XML");
    EXPECT_EQ(Exchange(kGetInputs), "No inputs found.");
}

// Clients that connect and send nothing cannot lock the others out: past the
// limit, the one that has waited longest makes room for the newcomer.
TEST_F(SocketServerTest, TheOldestIdleConnectionMakesRoomForANewClient)
{
    std::vector<int> idle;
    std::string extra = "unset";
    bool oldestClosed = false;
    bool newestOpen = false;
    RunClients({[&] {
        for (size_t i = 0; i < vnSocketServer::kMaxConnections; ++i)
            idle.push_back(Client::Connect(port));
        // Give the server time to accept the idle ones first.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const int fd = Client::Connect(port);
        Client::Send(fd, kGetInputs);
        extra = Client::ReadAll(fd);
        ::close(fd);
        char byte = 0;
        oldestClosed = ::recv(idle.front(), &byte, 1, MSG_DONTWAIT) == 0;
        newestOpen = ::recv(idle.back(), &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
    }});
    EXPECT_EQ(extra, "No inputs found.");
    EXPECT_TRUE(oldestClosed) << "the oldest idle connection was kept";
    EXPECT_TRUE(newestOpen) << "a newer idle connection was let go";
    EXPECT_LE(server->GetOpenConnectionCount(), vnSocketServer::kMaxConnections);
    for (const int fd : idle)
        ::close(fd);
}

TEST_F(SocketServerTest, AClientThatStopsSendingBeforeTheClosingTagGetsInvalidXml)
{
    // The client closes its sending side, at once or after a pause, having
    // sent part of a request or nothing, and waits for the answer.
    struct Case
    {
        std::string sent;
        int pauseMs;
        std::string reply = "unset";
    };
    std::vector<Case> cases = {
        {"<command source=\"Maple\" type=\"Get Files\">", 0},
        {"<command source=\"Maple\" type=\"Get Files\">", 150},
        {"", 0},
        {"", 150},
    };
    std::vector<std::function<void()>> clients;
    for (Case& c : cases)
        clients.push_back([this, &c] {
            const int fd = Client::Connect(port);
            if (!c.sent.empty())
                Client::Send(fd, c.sent);
            std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));
            ::shutdown(fd, SHUT_WR);
            c.reply = Client::ReadAll(fd);
            ::close(fd);
        });
    RunClients(clients);
    for (const Case& c : cases)
        EXPECT_EQ(c.reply, "Invalid XML") << c.sent.size() << " bytes, pause " << c.pauseMs;
    // A whole request followed by the half-close is still served.
    std::string served;
    RunClients({[&] {
        const int fd = Client::Connect(port);
        Client::Send(fd, kGetInputs);
        ::shutdown(fd, SHUT_WR);
        served = Client::ReadAll(fd);
        ::close(fd);
    }});
    EXPECT_EQ(served, "No inputs found.");
}

TEST_F(SocketServerTest, ADeliveryIsOneRequestWhateverFormItsCommandTakes)
{
    // Sent at once and half-closed: a second command behind the first is
    // refused whole (the first does not answer), and a command written as
    // one self-closed element is served once the client stops sending.
    struct Case
    {
        std::string sent;
        std::string expected;
        std::string reply = "unset";
    };
    const std::string getFiles = "<command source=\"Maple\" type=\"Get Files\"></command>";
    std::vector<Case> cases = {
        {getFiles + kGetInputs, "Invalid XML"},
        {getFiles + "\n" + kGetInputs + "\n", "Invalid XML"},
        {getFiles + "text", "Invalid XML"},
        {getFiles + " \r\n", "No Files Found."},
        {"<command source=\"Maple\" type=\"Get Inputs\"/>", "No inputs found."},
        {"<command source=\"Maple\" type=\"Get Inputs\"/>\n", "No inputs found."},
        {"<command source=\"Maple\" type=\"Get Inputs\"/><command source=\"Maple\" type=\"Get Files\"/>",
         "Invalid XML"},
        {"<a/>", "Invalid XML"},
    };
    std::vector<std::function<void()>> clients;
    for (Case& c : cases)
        clients.push_back([this, &c] {
            const int fd = Client::Connect(port);
            Client::Send(fd, c.sent);
            ::shutdown(fd, SHUT_WR);
            c.reply = Client::ReadAll(fd);
            ::close(fd);
        });
    RunClients(clients);
    for (const Case& c : cases)
        EXPECT_EQ(c.reply, c.expected) << c.sent;
}

TEST_F(SocketServerTest, TheLinkListensAgainAtOnceOnTheSamePort)
{
    // Served connections, closed by the server first, leave the port in the
    // kernel's wait after closing; a new run must listen all the same.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Exchange(kGetInputs), "No inputs found.");
    const unsigned short used = port;
    router.server = nullptr;
    server.reset();
    wxTheApp->ProcessPendingEvents();
    wxEvtHandler owner;
    std::unique_ptr<vnSocketServer> again = vnSocketServer::StartForFrame(&owner, used);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPort(), used);
}

// Records the messages the program would show.
class RecordingPrompts : public vnPrompts
{
public:
    int Message(const wxString& message, const wxString&, long, wxWindow*) override
    {
        messages.push_back(message);
        return wxOK;
    }
    std::vector<wxString> messages;
};

TEST(SocketServerStart, OnlyPortsOneTo65535Listen)
{
    auto recording = std::make_unique<RecordingPrompts>();
    RecordingPrompts* prompts = recording.get();
    std::unique_ptr<vnPrompts> previous = vnPrompts::Set(std::move(recording));
    wxEvtHandler owner;
    EXPECT_EQ(vnSocketServer::StartForFrame(&owner, 0), nullptr);
    EXPECT_EQ(vnSocketServer::StartForFrame(&owner, -5), nullptr);
    EXPECT_EQ(vnSocketServer::StartForFrame(&owner, 65536 + 80), nullptr);
    EXPECT_EQ(vnSocketServer::StartForFrame(&owner, 0, "0"), nullptr);
    EXPECT_EQ(vnSocketServer::StartForFrame(&owner, -5, "-5"), nullptr);
    // A port in use is logged and leaves no server.
    wxIPV4address address;
    address.Hostname(wxT("127.0.0.1"));
    address.Service(0);
    vnSocketServer first(&owner, address);
    ASSERT_TRUE(first.IsListening());
    EXPECT_EQ(vnSocketServer::StartForFrame(&owner, first.GetPort()), nullptr);
    // A port option that names no usable port is said as well.
    EXPECT_EQ(vnSocketServer::StartForFrame(&owner, 70000, "70000"), nullptr);
    EXPECT_EQ(vnSocketServer::StartForFrame(&owner, -1, "abc"), nullptr);
    // Said to the person once the events run; without a port option text,
    // or with one of 0 and below, nothing is said.
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(prompts->messages.size(), 3u);
    EXPECT_TRUE(prompts->messages[0].StartsWith(
        wxString::Format("The algebra link could not listen on port %u: another program is using it.",
                         static_cast<unsigned>(first.GetPort()))));
    EXPECT_TRUE(prompts->messages[1].StartsWith(
        "The algebra link could not listen on port 70000: it is no port number from 1 to 65535."));
    EXPECT_TRUE(prompts->messages[2].StartsWith(
        "The algebra link could not listen on port abc: it is no port number from 1 to 65535."));
    vnPrompts::Set(std::move(previous));
}

} // namespace
