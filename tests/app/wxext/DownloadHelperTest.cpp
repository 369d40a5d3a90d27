#include "wxext/DownloadHelper.h"
#include "support/LoopbackHttpServer.h"
#include "encoding/Md5.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Records every update; answers "cancel" once the value reaches cancelAt.
class RecordingProgress : public wxProgressDialog
{
public:
    RecordingProgress(std::vector<std::pair<int, wxString>>& log, int cancelAt)
        : wxProgressDialog("Download", "Downloading", 100, nullptr, wxPD_AUTO_HIDE | wxPD_CAN_ABORT),
          m_log(log), m_cancelAt(cancelAt)
    {
    }
    bool Update(int value, const wxString& message, bool* skip) override
    {
        m_log.emplace_back(value, message);
        if (value >= m_cancelAt)
            return false;
        return wxProgressDialog::Update(value, message, skip);
    }

private:
    std::vector<std::pair<int, wxString>>& m_log;
    int m_cancelAt;
};

std::string Body(size_t n)
{
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 131 % 251);
    return s;
}

std::string Md5Of(const std::string& bytes)
{
    std::istringstream in(bytes);
    const std::wstring hex = Md5HexOfStream(in);
    return std::string(hex.begin(), hex.end());
}

std::string FileBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Download : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loopback transfers never go through a proxy of the machine running the tests.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
            unsetenv(name);
        ASSERT_TRUE(DownloadHelper::MakePrivateTarget("http://127.0.0.1/files/setup.bin", target));
        EXPECT_EQ(fs::status(fs::path(target.ToStdString()).parent_path()).permissions() & fs::perms::all,
                  fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(Target().parent_path()); }

    fs::path Target() const { return fs::path(target.utf8_string()); }

    int Run(const std::string& url, int64_t size, const wxString& md5, int cancelAt = 1000)
    {
        DownloadHelper helper(std::make_unique<RecordingProgress>(updates, cancelAt), url, target, size);
        return helper.Download(md5);
    }

    std::string Url(const LoopbackHttpServer& server) const
    {
        return "http://127.0.0.1:" + std::to_string(server.Port()) + "/files/setup.bin";
    }

    wxString target;
    std::vector<std::pair<int, wxString>> updates;
};

} // namespace

TEST_F(Download, WritesTheFileAndReportsProgress)
{
    const std::string body = Body(2500);
    LoopbackHttpServer server({LoopbackHttpServer::Ok(body)});
    EXPECT_EQ(Run(Url(server), 2500, ""), DownloadHelper::kDownloaded);
    EXPECT_EQ(FileBytes(Target()), body);
    const std::vector<std::pair<int, wxString>> expected = {{40, ""}, {80, ""}, {100, "Download Completed"}};
    EXPECT_EQ(updates, expected);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].rfind("GET /files/setup.bin ", 0), 0u);
}

TEST_F(Download, ReplyWithoutAnnouncedSizeRunsToTheEnd)
{
    const std::string body = Body(3000);
    LoopbackHttpServer server({"HTTP/1.0 200 OK\r\nConnection: close\r\n\r\n" + body});
    EXPECT_EQ(Run(Url(server), 0, ""), DownloadHelper::kDownloaded);
    EXPECT_EQ(FileBytes(Target()), body);
    for (const auto& update : updates)
        EXPECT_TRUE(update.first >= 0 && update.first <= 100) << update.first;
}

TEST_F(Download, ChecksTheDigestExactly)
{
    const std::string body = Body(1500);
    const std::string md5 = Md5Of(body);
    {
        LoopbackHttpServer server({LoopbackHttpServer::Ok(body)});
        EXPECT_EQ(Run(Url(server), 1500, md5), DownloadHelper::kDownloaded);
        EXPECT_EQ(updates.back(), std::make_pair(100, wxString("Download Completed")));
    }
    fs::remove(Target());
    {
        LoopbackHttpServer server({LoopbackHttpServer::Ok(body)});
        EXPECT_EQ(Run(Url(server), 1500, wxString(md5).Upper()), DownloadHelper::kDigestDiffers);
        EXPECT_EQ(updates.back(), std::make_pair(100, wxString("Download Corrupted")));
        EXPECT_FALSE(fs::exists(Target())); // not kept
    }
}

TEST_F(Download, CancelRemovesThePartialFile)
{
    LoopbackHttpServer server({LoopbackHttpServer::Ok(Body(10000))});
    EXPECT_EQ(Run(Url(server), 10000, "", 40), DownloadHelper::kNotDownloaded);
    EXPECT_FALSE(fs::exists(Target()));
    EXPECT_EQ(updates.back().first, 40);
}

TEST_F(Download, FailsWithoutTouchingTheTarget)
{
    // A port that was just free: nothing listens there.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    close(probe);

    EXPECT_EQ(Run("http://127.0.0.1:" + std::to_string(port) + "/x", 10, ""), DownloadHelper::kNotDownloaded);
    EXPECT_EQ(Run("http://[bad", 10, ""), DownloadHelper::kNotDownloaded);
    // Plain http reaches the loopback host only.
    EXPECT_EQ(Run("http://updates.example.org/files/setup.bin", 10, ""), DownloadHelper::kNotDownloaded);
    EXPECT_FALSE(fs::exists(Target()));
    EXPECT_TRUE(updates.empty());

    // An existing file (or a link planted in its place) is never written through.
    std::ofstream(Target()) << "mine";
    LoopbackHttpServer server({LoopbackHttpServer::Ok(Body(100))});
    EXPECT_EQ(Run(Url(server), 100, ""), DownloadHelper::kNotDownloaded);
    EXPECT_EQ(FileBytes(Target()), "mine");
}

TEST_F(Download, FailedWriteIsNoDownload)
{
    // The process may write files of at most 1500 bytes: the transfer's second
    // block fails to land on disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1500;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    LoopbackHttpServer server({LoopbackHttpServer::Ok(Body(5000))});
    const int result = Run(Url(server), 5000, "");
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(result, DownloadHelper::kNotDownloaded);
    EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(Download, ConnectionThatBreaksOffIsNoDownload)
{
    const std::string full = LoopbackHttpServer::Ok(Body(5000));
    LoopbackHttpServer server({full.substr(0, full.size() - 2000)});
    EXPECT_EQ(Run(Url(server), 5000, ""), DownloadHelper::kNotDownloaded);
    EXPECT_FALSE(fs::exists(Target()));
}

TEST(DownloadHelperNames, KeepsOnlyASafeBaseName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/updates/setup-2.1_x64.exe", "setup-2.1_x64.exe"},
        {"http://h/get?file=../../etc/passwd", "get"},
        {"http://h/a/..", "download"},
        {"http://h/.bashrc", "bashrc"},
        {"http://h/dir/", "download"},
        {"setup.exe", "setup.exe"},
        {"http://h/x%2f..%2fy z;rm", "x_2f.._2fy_z_rm"},
        {"http://h/a\\..\\b.exe", "a_.._b.exe"},
    };
    for (const auto& [url, name] : cases)
        EXPECT_EQ(DownloadHelper::SafeFileName(url), name) << url;
}

TEST(DownloadHelperProxy, ComesFromTheSessionSettings)
{
    struct Case
    {
        const char* proxy;
        const char* noProxy;
        const char* host;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "example.org", ""},
        {"", nullptr, "example.org", ""},
        {"http://proxy.lan:3128/", nullptr, "example.org", "proxy.lan:3128"},
        {"proxy.lan:8080", nullptr, "example.org", "proxy.lan:8080"},
        {"http://user:secret@proxy.lan:3128", nullptr, "example.org", "proxy.lan:3128"},
        {"proxy.lan:8080", "localhost,127.0.0.1", "127.0.0.1", ""},
        {"proxy.lan:8080", ".example.org", "www.example.org", ""},
        {"proxy.lan:8080", "example.org", "notexample.org", "proxy.lan:8080"},
        {"proxy.lan:8080", "*", "example.org", ""},
    };
    for (const char* name : {"http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"})
        unsetenv(name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        c.proxy ? setenv("http_proxy", c.proxy, 1) : unsetenv("http_proxy");
        c.noProxy ? setenv("no_proxy", c.noProxy, 1) : unsetenv("no_proxy");
        EXPECT_EQ(DownloadHelper::ProxyForHost(c.host), c.expected);
    }
    unsetenv("http_proxy");
    unsetenv("no_proxy");
}
