#include "wxext/HttpTransport.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using Result = HttpTransport::Result;

std::string UrlOf(const LoopbackHttpServer& server, const std::string& path)
{
    return "http://127.0.0.1:" + std::to_string(server.Port()) + path;
}

} // namespace

TEST(HttpTransport, OnlyHttpsLeavesTheMachine)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://updates.example.org/updates/check.php?major=2", true},
        {"https://127.0.0.1/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.4.5.6/x", true},
        {"http://localhost/x", true},
        {"http://LocalHost:81/x", true},
        {"http://[::1]:8080/x", true},
        {"http://updates.example.org/x", false},
        {"http://127.0.0.1.example.org/x", false},
        {"http://128.0.0.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1/x", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases)
        EXPECT_EQ(HttpTransport::IsAllowedUrl(url), allowed) << url;
}

TEST(HttpTransport, RefusedAddressesAreNeverAsked)
{
    CurlHttpTransport transport;
    std::string body = "old";
    // No server listens on the outside host: a refusal comes before any connection.
    EXPECT_EQ(transport.Fetch("http://updates.example.org/updates/checkForUpdates.php", body),
              Result::kRefused);
    EXPECT_EQ(transport.Fetch("file:///etc/hostname", body), Result::kRefused);
    EXPECT_TRUE(body.empty());
}

TEST(HttpTransport, FetchesTheBodyAndFailsOnErrors)
{
    CurlHttpTransport transport;
    std::string body;
    {
        LoopbackHttpServer server({LoopbackHttpServer::Ok("<reply/>")});
        EXPECT_EQ(transport.Fetch(UrlOf(server, "/a/b?c=1&d=2"), body), Result::kOk);
        EXPECT_EQ(body, "<reply/>");
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0].rfind("GET /a/b?c=1&d=2 HTTP/1.1\r\n", 0), 0u);
    }
    const std::string full = LoopbackHttpServer::Ok(std::string(3000, 'x'));
    const std::pair<std::string, Result> failures[] = {
        {"HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", Result::kErrorStatus},
        {"HTTP/1.0 500 Internal Server Error\r\n\r\n", Result::kErrorStatus},
        {full.substr(0, full.size() - 1000), Result::kFailed}, // the connection breaks off
    };
    for (const auto& [reply, result] : failures) {
        LoopbackHttpServer server({reply});
        body = "old";
        EXPECT_EQ(transport.Fetch(UrlOf(server, "/x"), body), result) << reply.substr(0, 30);
        EXPECT_TRUE(body.empty());
    }
}

TEST(HttpTransport, BodiesPastTheCapAreRefused)
{
    CurlHttpTransport transport;
    std::string body;
    const std::string big(5000, 'x');
    // Announced up front, and found out only while it arrives.
    const std::string replies[] = {
        LoopbackHttpServer::Ok(big),
        "HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n" + big,
    };
    for (const std::string& reply : replies) {
        LoopbackHttpServer server({reply});
        EXPECT_EQ(transport.Fetch(UrlOf(server, "/x"), body, 4999), Result::kTooLarge);
        EXPECT_TRUE(body.empty());
    }
    LoopbackHttpServer server({LoopbackHttpServer::Ok(big)});
    EXPECT_EQ(transport.Fetch(UrlOf(server, "/x"), body, 5000), Result::kOk);
    EXPECT_EQ(body, big);
}

TEST(HttpTransport, RedirectsAreFollowedOnlyToHttps)
{
    CurlHttpTransport transport;
    LoopbackHttpServer server({LoopbackHttpServer::Ok("plain")});
    // The server's first reply sends the client on to its own plain address.
    LoopbackHttpServer redirecting({"HTTP/1.1 302 Found\r\nLocation: " + UrlOf(server, "/plain") +
                                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"});
    std::string body;
    EXPECT_EQ(transport.Fetch(UrlOf(redirecting, "/start"), body), Result::kRefused);
    EXPECT_EQ(redirecting.Requests().size(), 1u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpTransport, CallbacksStopTheTransfer)
{
    CurlHttpTransport transport;
    LoopbackHttpServer server({LoopbackHttpServer::Ok(std::string(100000, 'x'))});
    size_t received = 0;
    HttpTransport::Request request;
    request.url = UrlOf(server, "/x");
    request.onData = [&](const char*, size_t size) {
        received += size;
        return false;
    };
    EXPECT_EQ(transport.Transfer(request), Result::kStopped);
    EXPECT_GT(received, 0u);
    EXPECT_LT(received, 100000u);
}

TEST(HttpTransport, TestsInstallTheirOwn)
{
    struct Scripted : HttpTransport
    {
        Result Transfer(const Request& request) override
        {
            asked = request.url;
            return request.onData("scripted", 8) ? Result::kOk : Result::kStopped;
        }
        wxString asked;
    };
    auto owned = std::make_unique<Scripted>();
    Scripted* scripted = owned.get();
    std::unique_ptr<HttpTransport> previous = HttpTransport::Set(std::move(owned));
    std::string body;
    EXPECT_EQ(HttpTransport::Get().Fetch("https://example.org/x", body), Result::kOk);
    EXPECT_EQ(body, "scripted");
    EXPECT_EQ(scripted->asked, "https://example.org/x");
    HttpTransport::Set(std::move(previous));
    EXPECT_NE(dynamic_cast<CurlHttpTransport*>(&HttpTransport::Get()), nullptr);
}
