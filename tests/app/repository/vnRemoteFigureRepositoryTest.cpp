/*
 * Drives the remote figure repository and the HTTP classes below it against a loopback server with
 * scripted replies, then checks both sides: the request lines and bodies that went out, and the
 * lists and figures built from what came back. The fixture points the configuration at that
 * server, a test calls the repository, and the server's recorded requests are compared afterwards.
 * Failure cases use a refusing port or a hanging one instead, and read the retry questions from
 * the prompts scope. The sleep function, service time-out and configuration outlive a single test,
 * so whatever a test changes there has to be put back.
 */
#include "repository/vnRemoteFigureRepository.h"
#include "repository/vnRepositoryHTTPConnection.h"

#include "GalleryFixture.h"
#include "support/LoopbackHttpServer.h"
#include "encoding/Base64.h"
#include "wxext/wxConfigEx.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <chrono>
#include <tuple>
#include <unistd.h>

#include <wx/app.h>
#include <wx/image.h>

// Registered during static initialisation, before the tests run, because the fixture's SetUp
// dereferences wxTheApp. GoogleTest owns the environment and deletes it.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// The name goes in without escaping, so callers must pass text that is already valid XML. That
// also lets a test supply entity markup of its own.
std::string FigureXml(const std::string& name, const std::string& hash, int id)
{
    return "<figure id='" + std::to_string(id) + "'><name>" + name + "</name><hashCode>" + hash +
           "</hashCode></figure>";
}

// Gives a test an enabled repository, configured site addresses and a pause counter. No service
// host is set here, so a test that expects traffic must call UseServer or write the host entry
// first.
class OnlineService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pauses are added up instead of waited for, which keeps the retry tests quick and lets
        // them check the exact total. The lambda holds a pointer to this fixture, so it must not
        // outlive it.
        wxHTTPEx::SetSleepFunction([this](unsigned seconds) { slept += seconds; });
        wxTheApp->SetAppDisplayName("Corvane");
        Config().Write("/Repository/SkerrySite", "https://figures.example.org/browse");
        Config().Write("/Repository/GallerySite", "https://gallery.example.org/");
        repository.skerryEnabled = true;
    }
    void TearDown() override
    {
        wxHTTPEx::SetSleepFunction(nullptr);
        // Removes the host as well as the sites, so the next test cannot inherit the port of a
        // server that is gone.
        Config().DeleteGroup("/Repository");
    }
    static wxConfigEx& Config() { return *wxConfigEx::Get(true); }
    // The host entry takes the form host:port, and the port differs between servers, so this has
    // to run after the server is constructed.
    void UseServer(const LoopbackHttpServer& server)
    {
        Config().Write("/Repository/SkerryHost", wxString::Format("127.0.0.1:%u", server.Port()));
    }
    // Builds the local side of a merge from name, hash and user-created flag.
    static vnRepositoryList Local(std::initializer_list<std::tuple<const char*, const char*, bool>> entries)
    {
        vnRepositoryList list;
        for (const auto& [name, hash, user] : entries) {
            auto figure = std::make_unique<vnRepositoryFigure>();
            figure->name = name;
            figure->hashCode = hash;
            figure->userCreated = user;
            // The size is read before the push, so ids run 1, 2, 3 in list order. The merge test
            // relies on this when it expects id 2 for its second entry.
            figure->id = static_cast<int>(list.size()) + 1;
            list.push_back(std::move(figure));
        }
        return list;
    }
    static std::vector<wxString> Names(const vnRepositoryList& list)
    {
        std::vector<wxString> names;
        for (const auto& entry : list)
            names.push_back(entry->name);
        return names;
    }

    PromptsScope prompts;
    vnRemoteFigureRepository repository;
    unsigned slept = 0;
};

} // namespace

TEST_F(OnlineService, SwitchedOffItSendsNothing)
{
    LoopbackHttpServer server({LoopbackHttpServer::Ok("<figures/>")});
    UseServer(server);
    repository.skerryEnabled = false;
    vnRepositoryList list = Local({{"Kite", "aa", false}});
    std::unique_ptr<vnRepositoryFigure> figure;
    // A disabled service counts as success with nothing to add, so the calls return true and leave
    // the list and the figure pointer as they were.
    EXPECT_TRUE(repository.GetFigures(list, 3));
    EXPECT_TRUE(repository.Search(list, "kite"));
    EXPECT_TRUE(repository.GetFigureWithId(figure, 3));
    EXPECT_EQ(Names(list), std::vector<wxString>{"Kite"});
    EXPECT_FALSE(figure);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(OnlineService, CategoriesAreAskedWithTheirId)
{
    // The second category has no numFigures attribute, which checks that a reply may omit it.
    const std::string reply = "<categories><category id='40' numFigures='2'><name>Kites</name></category>"
                              "<category id='41'><name>Darts</name></category></categories>";
    LoopbackHttpServer server({LoopbackHttpServer::Ok(reply), LoopbackHttpServer::Ok(reply)});
    UseServer(server);
    vnRepositoryList list;
    ASSERT_TRUE(repository.GetSubcategories(list, 31));
    EXPECT_EQ(Names(list), (std::vector<wxString>{"Kites", "Darts"}));
    EXPECT_EQ(list[0]->remoteId, 40);
    vnRepositoryList all;
    ASSERT_TRUE(repository.GetCategoryList(all));
    const auto heads = server.Requests();
    ASSERT_EQ(heads.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // head begins with this text.
    EXPECT_EQ(heads[0].rfind("GET /skerryAccess.php?mode=categoryList&categoryId=31 HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(heads[0].find("\r\nContent-Type: text/xml\r\n"), std::string::npos);
    // The full category list uses the same request with the id left empty; the parameter itself is
    // still sent.
    EXPECT_EQ(heads[1].rfind("GET /skerryAccess.php?mode=categoryList&categoryId= HTTP/1.1\r\n", 0), 0u);
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_EQ(slept, 0u);
}

TEST_F(OnlineService, FigureListsMergeByNameAndExcludeKnownHashes)
{
    // The third name is escaped twice: XML parsing turns it into the text &#x3B1;, and a further
    // decoding step must turn that into the Greek letter expected below.
    const std::string reply = "<figures>" + FigureXml("Kite", "k2", 1) + FigureXml("Square", "s2", 2) +
                              FigureXml("&amp;#x3B1;", "a1", 3) + "</figures>";
    LoopbackHttpServer server({LoopbackHttpServer::Ok("<figures/>"), LoopbackHttpServer::Ok(reply)});
    UseServer(server);

    vnRepositoryList empty;
    ASSERT_TRUE(repository.GetFigures(empty, 5));
    EXPECT_TRUE(empty.empty());

    // A shipped Kite gives way to the service's; the user's Square stays,
    // marked, beside the service's; a hash that is no hex code stays out.
    vnRepositoryList list =
        Local({{"Kite", "AB12", false}, {"Square", "cd34", true}, {"Odd", "x\" OR 1", false}});
    ASSERT_TRUE(repository.GetFigures(list, 5));
    // Replacement happens in place, so Kite keeps index 0, while the service's unmatched figures
    // are appended after the local ones. Square therefore appears twice, told apart by the added
    // suffix.
    EXPECT_EQ(Names(list), (std::vector<wxString>{"Kite", "Square (local)", "Odd", "Square", L"\x3b1"}));
    EXPECT_EQ(list[0]->remoteId, 1);
    // The entry at index 0 held local id 1 before the merge. Now it carries the service's id in
    // remoteId, and -1 shows it has no local one.
    EXPECT_EQ(list[0]->id, -1);
    EXPECT_EQ(list[1]->id, 2);

    const auto heads = server.Requests();
    const auto bodies = server.Bodies();
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].rfind("POST /skerryAccess.php?mode=figureList&categoryId=5 HTTP/1.1\r\n", 0), 0u);
    EXPECT_NE(heads[0].find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // With no local figures the field is still sent, only with an empty value.
    EXPECT_EQ(bodies[0], "hashes=");
    // Decoded, each known hash adds the text AND hashCode != "AB12", with a leading space and two
    // spaces after AND. The letter case is kept, and the hash of the user's own figure is listed
    // too.
    EXPECT_EQ(bodies[1], "hashes=+AND++hashCode+%21%3d+%22AB12%22+AND++hashCode+%21%3d+%22cd34%22");
}

TEST_F(OnlineService, SearchSendsTheTextInBase64)
{
    LoopbackHttpServer server(
        {LoopbackHttpServer::Ok("<figures>" + FigureXml("Found", "f", 8) + "</figures>")});
    UseServer(server);
    vnRepositoryList list = Local({{"Mine", "0a", true}});
    // This text is chosen because its Base64 form, Pz4/Pj4+, contains both a slash and a plus.
    // They must arrive as %2F and %2B, since a bare plus in a query can be read as a space.
    ASSERT_TRUE(repository.Search(list, "?>?>>>"));
    EXPECT_EQ(Names(list), (std::vector<wxString>{"Mine", "Found"}));
    const auto heads = server.Requests();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].rfind("POST /skerrySearch.php?q=Pz4%2FPj4%2B HTTP/1.1\r\n", 0), 0u);
    // The search qualifies the column as A.hashCode, unlike the plain hashCode sent by GetFigures.
    EXPECT_EQ(server.Bodies()[0], "hashes=+AND++A%2ehashCode+%21%3d+%220a%22");
    // The text is encoded as UTF-8 first: U+00FC becomes the bytes C3 BC, which give w7w=. The
    // padding sign stays unescaped.
    EXPECT_EQ(vnRemoteFigureRepository::SearchPath(L"\xfc"), "/skerrySearch.php?q=w7w=");
}

TEST_F(OnlineService, OneFigureComesWithPictureAndBytes)
{
    std::string png;
    EncodePngBytes(wxImage(9, 7), png);
    // The encoder returns wide characters. Base64 is pure ASCII, so copying them one by one into a
    // narrow string below loses nothing.
    const std::wstring picture = Base64Encode(png.data(), static_cast<long long>(png.size()));
    const std::string detail = "<figureDetail><name>&amp;#x3B1; kite</name><imageData>" +
                               std::string(picture.begin(), picture.end()) +
                               "</imageData><figureData>PGZpZ3VyZS8+</figureData></figureDetail>";
    LoopbackHttpServer server(
        {LoopbackHttpServer::Ok(detail), LoopbackHttpServer::Ok(""), LoopbackHttpServer::Ok("<figures/>")});
    UseServer(server);
    std::unique_ptr<vnRepositoryFigure> figure;
    ASSERT_TRUE(repository.GetFigureWithId(figure, 77));
    EXPECT_EQ(figure->name, L"\x3b1 kite");
    EXPECT_EQ(figure->image.GetSize(), wxSize(9, 7));
    // imageSize is the length of the encoded PNG in bytes, not a pixel count.
    EXPECT_EQ(figure->imageSize, static_cast<int>(png.size()));
    // Stops the test here if no data arrived, because the next check dereferences the pointer.
    ASSERT_TRUE(figure->clipboardData);
    EXPECT_EQ(std::string(static_cast<const char*>(figure->clipboardData->GetData()),
                          figure->clipboardData->GetSize()),
              "<figure/>");
    std::unique_ptr<vnRepositoryFigure> none;
    EXPECT_FALSE(repository.GetFigureWithId(none, 78)); // empty reply
    EXPECT_FALSE(repository.GetFigureWithId(none, 79)); // no figure in it
    EXPECT_FALSE(none);
    // The space after 77 ends the id, so a longer number such as 770 would not match.
    EXPECT_EQ(server.Requests()[0].rfind("GET /skerryAccess.php?mode=figureData&figureId=77 ", 0), 0u);
}

TEST_F(OnlineService, AnUnreachableHostAsksAfterEveryFiveTries)
{
    Config().Write("/Repository/SkerryHost", wxString::Format("127.0.0.1:%u", LoopbackHttpServer::UnusedPort()));
    vnRepositoryList list;
    EXPECT_FALSE(repository.GetSubcategories(list, 1));
    // The port refuses at once, so the round of five tries runs to its end and asks for five
    // seconds of pauses in total.
    EXPECT_EQ(slept, 5u);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].caption, "Connection Error");
    const wxString& message = prompts->shown[0].message;
    EXPECT_TRUE(message.StartsWith("<p>Corvane is unable to connect to the Skerry. <br/>Please make sure:"))
        << message;
    // The configured site address has to appear twice, as the link's target and as its visible
    // text.
    EXPECT_TRUE(
        message.EndsWith("browse the entire Skerry online at:<br><a "
                         "href=\"https://figures.example.org/browse\">https://figures.example.org/browse</"
                         "a></p>"))
        << message;

    // Yes once: five more tries, then the second question.
    prompts->shown.clear();
    slept = 0;
    // Only one answer is queued. It starts a second round, so the pauses come to 5 + 5 = 10
    // seconds, and the second question ends the call.
    prompts->customAnswers = {5430};
    EXPECT_FALSE(repository.GetSubcategories(list, 1));
    EXPECT_EQ(slept, 10u);
    EXPECT_EQ(prompts->shown.size(), 2u);
    EXPECT_TRUE(list.empty());

    // Without a host nothing is tried.
    Config().DeleteEntry("/Repository/SkerryHost");
    prompts->shown.clear();
    // A missing host is a failure, unlike the switched-off service, which returns true; yet the
    // user is not asked about it.
    EXPECT_FALSE(repository.GetFigures(list, 1));
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(OnlineService, TheGalleryServiceIsNamedInItsRetryMessage)
{
    vnRepositoryHTTPConnection connection;
    // No connection is opened: the message can be built from the configuration alone.
    const wxString message = connection.GetRetryMessage();
    EXPECT_NE(message.find("connect to the Figure Gallery."), wxString::npos);
    EXPECT_NE(message.find("<a href=\"https://gallery.example.org/\">"), wxString::npos);
}

TEST(HttpConnection, RetriesAskThePlainQuestionAfterFiveTries)
{
    PromptsScope prompts;
    unsigned slept = 0;
    // There is no fixture here, so the test installs its own counter. The lambda refers to a local
    // variable and must be removed before the function returns.
    wxHTTPEx::SetSleepFunction([&](unsigned seconds) { slept += seconds; });
    wxHTTPEx http;
    // Yes buys a second round of five tries and no ends it, hence ten seconds of pauses and two
    // questions.
    prompts->answers = {wxYES, wxNO};
    EXPECT_FALSE(http.ConnectWithRetry("127.0.0.1", LoopbackHttpServer::UnusedPort(), true));
    EXPECT_EQ(slept, 10u);
    ASSERT_EQ(prompts->shown.size(), 2u);
    EXPECT_EQ(prompts->shown[0].caption, "Connection Failed");
    EXPECT_EQ(prompts->shown[0].message, "Connection attempt failed, retry?");

    LoopbackHttpServer server({LoopbackHttpServer::Ok("ok")});
    slept = 0;
    prompts->shown.clear();
    wxHTTPEx reachable;
    EXPECT_TRUE(reachable.ConnectWithRetry("127.0.0.1", server.Port(), true));
    EXPECT_EQ(reachable.ReadReply("/ping"), "ok");
    EXPECT_EQ(slept, 0u);
    EXPECT_TRUE(prompts->shown.empty());
    wxHTTPEx::SetSleepFunction(nullptr);
}

namespace {

// A loopback port whose new connections never complete: its listener's queue
// is full (one connection waits there, never accepted), so the kernel drops
// every further attempt's handshake and the client waits for the time-out.
class HangingPort
{
public:
    HangingPort()
    {
        // The port stays 0 in the address, so the kernel picks a free one at bind. getsockname
        // then writes the real port into the same structure, which the connect below reuses.
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The calls depend on one another and the chain stops at the first that fails. Returning
        // early leaves ok false, which the test checks before using the port.
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 0) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        m_queued = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // This connection fills the queue, so its socket has to stay open for as long as the port
        // should hang.
        ok = m_queued >= 0 && connect(m_queued, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~HangingPort()
    {
        // A value of -1 means the socket was never opened, which covers a constructor that
        // returned early.
        if (m_queued >= 0)
            close(m_queued);
        if (m_listener >= 0)
            close(m_listener);
    }

    // Kept in host byte order, as ConnectWithRetry takes it.
    unsigned short port = 0;
    bool ok = false;

private:
    int m_listener = -1;
    int m_queued = -1;
};

} // namespace

// However each try fails, quickly refused or never answered, the question
// comes within about the service's time-out, not after five full time-outs.
TEST(HttpConnection, TheQuestionComesWithinTheTimeOutWhenConnectingHangs)
{
    HangingPort hanging;
    ASSERT_TRUE(hanging.ok);
    PromptsScope prompts;
    unsigned slept = 0;
    wxHTTPEx::SetSleepFunction([&](unsigned seconds) { slept += seconds; });
    constexpr long kTimeout = 1;
    wxHTTPEx::SetServiceTimeout(kTimeout);
    prompts->answers = {wxNO};
    wxHTTPEx http;
    // A steady clock is unaffected by changes to the system time, which could otherwise distort
    // the measured wait.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(http.ConnectWithRetry("127.0.0.1", hanging.port, true));
    const auto waited = std::chrono::steady_clock::now() - start;
    // Both process-wide settings are put back before the assertion below, which would leave the
    // function early if it failed.
    wxHTTPEx::SetServiceTimeout(0);
    wxHTTPEx::SetSleepFunction(nullptr);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].caption, "Connection Failed");
    // One hanging try takes the whole time-out: no pause and no second try follow.
    EXPECT_EQ(slept, 0u);
    // With a one-second time-out the limit is three seconds: room for one hanging try on a slow
    // machine, but too little for five full time-outs.
    EXPECT_LT(waited, std::chrono::seconds(3 * kTimeout)) << "the tries outlasted the service's time-out";
}

TEST(HttpConnection, FormFieldsAreJoinedAndEncoded)
{
    wxHTTPEx http;
    http.AddFormField("hashes", "");
    EXPECT_EQ(http.GetFormBody(), "hashes=");
    http.AddFormField("q", "a b\"!=");
    // Fields accumulate in the order added and are joined by an ampersand. A space becomes a plus,
    // and the escapes use lower-case hex, so the equals sign inside the value turns into %3d.
    EXPECT_EQ(http.GetFormBody(), "hashes=&q=a+b%22%21%3d");

    wxString host;
    unsigned short port = 0;
    EXPECT_TRUE(vnRepositoryHTTPConnection::SplitHost("figures.example.org", host, port));
    // port was 0 before the call, so 80 is the default that SplitHost fills in when the text names
    // no port.
    EXPECT_EQ(port, 80);
    EXPECT_TRUE(vnRepositoryHTTPConnection::SplitHost("127.0.0.1:8080", host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 8080);
    // Rejected in turn: an empty text, a colon with no port, port 0, a port above 65535, a port
    // with a letter in it, and a port without a host.
    for (const char* bad : {"", "host:", "host:0", "host:70000", "host:8o", ":80"})
        EXPECT_FALSE(vnRepositoryHTTPConnection::SplitHost(bad, host, port)) << bad;
}
