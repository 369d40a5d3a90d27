/*
 * Tests HTTP replies read as text, the size limit on inflating, and the URL built from a host and
 * port. The reply tests run against a loopback server that is given one canned reply, and pass in
 * text that already holds "A", so appending can be told from replacing. Compressed bodies are made
 * here by deflating a string and encoding it as Base64, the reverse of what the reader has to
 * undo.
 */
#include "wxext/wxHTTPEx.h"
#include "support/LoopbackHttpServer.h"
#include "encoding/Base64.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gauge.h>

#include <zlib.h>

#include <memory>
#include <string>

namespace {

class PulseCounter : public wxGauge
{
public:
    explicit PulseCounter(wxWindow* parent) : wxGauge(parent, wxID_ANY, 100) {}
    void Pulse() override
    {
        ++pulses;
        wxGauge::Pulse();
    }
    int pulses = 0;
};

// windowBits 15 gives a zlib stream, 31 a gzip one.
std::string Deflated(const std::string& text, int windowBits)
{
    // Zeroed because deflateInit2 reads the allocator fields, where null selects zlib's own
    // allocator.
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // With room for the whole result, the single deflate call with Z_FINISH can complete the
    // stream; the unused tail is cut off afterwards.
    std::string out(deflateBound(&z, text.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string Base64Of(const std::string& bytes)
{
    const std::wstring text = Base64Encode(bytes.data(), static_cast<long long>(bytes.size()));
    // Base64 text is plain ASCII, so narrowing each wide character loses nothing.
    return std::string(text.begin(), text.end());
}

class HttpReply : public ::testing::Test
{
protected:
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "http"); }
    // Destroying the frame also deletes the gauges created as its children.
    void TearDown() override { frame->Destroy(); }

    // Reads the one reply of a fresh server into text.
    bool Read(const std::string& reply, wxString& text, bool compressed, PulseCounter* gauge = nullptr)
    {
        LoopbackHttpServer server({reply});
        wxHTTPEx http;
        http.SetTimeout(10);
        if (!http.Connect("127.0.0.1", server.Port()))
            return false;
        const wxString path = compressed ? "/figure?id=1&compress=1" : "/figure?id=1";
        const bool ok = compressed ? http.ReadCompressedReplyText(text, path, gauge)
                                   : http.ReadReplyText(text, path, gauge);
        if (!server.Requests().empty()) {
            // rfind with position 0 matches at the start alone, and the space after the path makes
            // sure the request asks for nothing longer.
            EXPECT_EQ(server.Requests()[0].rfind("GET " + path.ToStdString() + " ", 0), 0u);
        }
        return ok;
    }

    wxFrame* frame = nullptr;
};

} // namespace

TEST_F(HttpReply, PlainReplyIsAppendedBlockByBlock)
{
    std::string body;
    for (int i = 0; i < 4500; ++i)
        body.push_back(static_cast<char>('a' + i % 26));
    // Two bytes replace two, so the body stays at 4500 bytes but decodes to 4499 characters.
    body.replace(0, 2, "\xc3\xa9"); // é in UTF-8

    auto* gauge = new PulseCounter(frame);
    wxString text = "A";
    ASSERT_TRUE(Read(LoopbackHttpServer::Ok(body), text, false, gauge));
    EXPECT_EQ(text, "A" + wxString::FromUTF8(body.data(), body.size()));
    EXPECT_EQ(gauge->pulses, 3);
}

TEST_F(HttpReply, CompressedRepliesInflateFromZlibOrGzip)
{
    const std::string xml = "<figure name=\"\xcf\x80\">" + std::string(3000, 'x') + "</figure>";
    for (const int windowBits : {15, 31}) {
        SCOPED_TRACE(windowBits);
        std::string base64 = Base64Of(Deflated(xml, windowBits));
        // Position 10 falls inside the third group of four characters, so the decoder has to carry
        // a partly read group across the line break.
        base64.insert(10, "\r\n"); // line breaks in the Base64 text are skipped
        wxString text = "A";
        ASSERT_TRUE(Read(LoopbackHttpServer::Ok(base64), text, true));
        EXPECT_EQ(text, "A" + wxString::FromUTF8(xml.data(), xml.size()));
    }
    wxString text = "A";
    // An empty text still deflates to a few bytes of stream; inflating it succeeds and appends
    // nothing.
    EXPECT_TRUE(Read(LoopbackHttpServer::Ok(Base64Of(Deflated("", 15))), text, true));
    EXPECT_EQ(text, "A");
}

TEST_F(HttpReply, FailedRequestLeavesTheTextUnchanged)
{
    wxString text = "A";
    // The error reply has a body, "no!", which must not end up in the text.
    EXPECT_FALSE(Read("HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n\r\nno!", text, false));
    EXPECT_EQ(text, "A");

    wxHTTPEx unconnected;
    EXPECT_FALSE(unconnected.ReadReplyText(text, "/x"));
    EXPECT_EQ(text, "A");
}

TEST(InflateLimited, RefusesOversizedOutputAndStopsAtDamage)
{
    const std::string zeros(1 << 20, '\0');
    const std::string bomb = Deflated(zeros, 15);
    std::string out;
    // About a million zeros shrink to a tiny stream, so the limit has to apply to the output and
    // not to the input. Going over it leaves out empty, while a limit equal to the exact size is
    // accepted.
    EXPECT_FALSE(InflateLimited(bomb, 1000, out));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(InflateLimited(bomb, zeros.size(), out));
    EXPECT_EQ(out, zeros);

    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i * 7919 % 10007);
    const std::string deflated = Deflated(text, 15);
    // Half a stream still counts as success and yields the part that could be decoded. As out held
    // 1048576 zeros before the call, the size check below also shows that old content is replaced,
    // not appended to.
    ASSERT_TRUE(InflateLimited(deflated.substr(0, deflated.size() / 2), text.size(), out));
    EXPECT_FALSE(out.empty());
    EXPECT_LT(out.size(), text.size());
    EXPECT_EQ(text.compare(0, out.size(), out), 0);
}

TEST(HttpConnection, OnlyTheLoopbackHostIsAskedOverPlainHttp)
{
    struct Case
    {
        const char* host;
        unsigned short port;
        const char* url;
    };
    // Port 0 adds no port to the URL. For a host other than loopback the scheme becomes https, and
    // port 80 is dropped with it, while 8443 is kept.
    const Case cases[] = {
        {"127.0.0.1", 8080, "http://127.0.0.1:8080/figure?id=1"},
        {"localhost", 0, "http://localhost/figure?id=1"},
        {"figures.example.org", 0, "https://figures.example.org/figure?id=1"},
        {"figures.example.org", 80, "https://figures.example.org/figure?id=1"},
        {"figures.example.org", 8443, "https://figures.example.org:8443/figure?id=1"},
    };
    for (const Case& c : cases) {
        wxHTTPEx http;
        ASSERT_TRUE(http.Connect(c.host, c.port));
        EXPECT_EQ(http.UrlOf("/figure?id=1"), c.url);
        // A path without its leading slash gets one, so both forms give the same URL.
        EXPECT_EQ(http.UrlOf("figure?id=1"), c.url);
    }
    wxHTTPEx none;
    EXPECT_FALSE(none.Connect(""));
}
