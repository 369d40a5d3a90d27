// Importing a figure of the online service in the real program: the figure
// opens as a new document of its own, unsaved and modified, without a file
// in the temporary folder and without an entry among the recent files.
#include "shell/FrameTestFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/dataobj.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

#include "doc/vnDoc.h"
#include "export/vnDataObjectFactory.h"
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"
#include "repository/dialogs/vnResetLabelLocationVisitor.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestPrompts.h"
#include "encoding/Base64.h"
#include "wxext/wxConfigEx.h"
#include "wxext/wxHTTPEx.h"

namespace {

using Dialog = vnLoadFigureFromDBDialog;

class OnlineImportTest : public FrameTestFixture
{
protected:
    // The gallery's import dialog runs for real; the test ends it.
    const ExpectModalWindows galleryDialog{
        [](wxDialog& dialog) { return dynamic_cast<vnLoadFigureFromDBDialog*>(&dialog) != nullptr; }};
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        wxHTTPEx::SetSleepFunction([](unsigned) {});
        const char* tmp = std::getenv("TMPDIR");
        previousTmp = tmp != nullptr ? tmp : "";
        setenv("TMPDIR", temporary.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (previousTmp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", previousTmp.c_str(), 1);
        wxHTTPEx::SetSleepFunction(nullptr);
        if (wxConfigEx* config = wxConfigEx::Get(false))
            config->DeleteGroup("/Repository");
        FrameTestFixture::TearDown();
    }

    // The "XML" bytes of a figure of three points, as Copy writes them, in
    // Base64.
    static std::string KiteData()
    {
        vnDoc source;
        source.SetCommandProcessor(source.OnCreateCommandProcessor());
        for (const auto& [x, y] : {std::pair{0.0, 2.0}, {1.0, 0.0}, {-1.0, 0.0}})
            source.AddPoint(s_point(SCReal(x), SCReal(y)), SCReal(0));
        source.SelectAll();
        std::unique_ptr<wxCustomDataObject> data(vnDataObjectFactory::CreateXMLData(source));
        return wxString(Base64Encode(data->GetData(), static_cast<long long>(data->GetSize()))).utf8_string();
    }
    static int Points(vnDoc& doc)
    {
        vnPointVisitor points;
        doc.Accept(points, false);
        return static_cast<int>(points.points.size());
    }

    TempFolder temporary;
    std::string previousTmp;
};

TEST_F(OnlineImportTest, AFigureOfTheServiceOpensAsANewModifiedDocumentWithoutAFile)
{
    Start();
    LoopbackHttpServer server(
        {LoopbackHttpServer::Ok("<categories></categories>"),
         LoopbackHttpServer::Ok("<figures><figure id='7'><name>Kite</name><hashCode>7a</hashCode></figure>"
                                "</figures>"),
         LoopbackHttpServer::Ok("<figureDetail><name>Kite</name><figureData>" + KiteData() +
                                "</figureData></figureDetail>")});
    wxConfigEx::Get(true)->Write("/Repository/SkerryHost", wxString::Format("127.0.0.1:%u", server.Port()));
    wxDocManager* manager = App().GetDocManager();
    const size_t documents = manager->GetDocuments().GetCount();
    const size_t recent = manager->GetHistoryFilesCount();

    // The script works the dialog once it is shown (the requests before it
    // let queued calls run while they wait).
    std::function<void()> work = [&work] {
        Dialog* dialog = Dialog::currentDialog;
        if (dialog == nullptr)
            return;
        if (!dialog->IsModal()) {
            wxTheApp->CallAfter(work);
            return;
        }
        wxIdleEvent idle;
        dialog->ProcessWindowEvent(idle);
        dialog->OpenFigure(-1, 7);
        dialog->ProcessWindowEvent(idle);
        wxCommandEvent select(wxEVT_BUTTON, Dialog::kSelectId);
        dialog->ProcessWindowEvent(select);
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    };
    wxTheApp->CallAfter(work);
    wxCommandEvent command(wxEVT_MENU, XRCID("FILE_LOAD_FIGURE_FROM_SKERRY"));
    frame->ProcessWindowEvent(command);
    Settle();

    ASSERT_EQ(manager->GetDocuments().GetCount(), documents + 1);
    auto* doc = dynamic_cast<vnDoc*>(manager->GetDocuments().GetLast()->GetData());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetUserReadableName(), "Kite");
    EXPECT_EQ(doc->GetFilename(), "Kite");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->IsOnlineImport());
    EXPECT_FALSE(doc->IsLoadedFromFile());
    EXPECT_EQ(Points(*doc), 3);
    EXPECT_EQ(manager->GetHistoryFilesCount(), recent);
    EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}

// One request to the algebra link on 127.0.0.1:port; its whole reply (empty
// when none came within 10 s).
std::string AskLink(unsigned short port, const std::string& request)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    std::string reply;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        for (int polls = 0; polls < 100;) {
            pollfd in{fd, POLLIN, 0};
            if (poll(&in, 1, 100) == 0) {
                ++polls;
                continue;
            }
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            reply.append(buffer, static_cast<size_t>(n));
        }
    }
    close(fd);
    return reply;
}

// File > Open from the Skerry against a service of this machine that never
// answers, or sends its reply a byte a second: meanwhile the window goes on
// handling its events (a timer keeps firing) and the algebra link answers a
// request; within a few time-outs the command ends in one message saying the
// service is unavailable, and no document opens.
TEST_F(OnlineImportTest, ASilentOrTricklingServiceEndsInOneMessageWhileTheWindowAnswers)
{
    const unsigned short linkPort = LoopbackHttpServer::UnusedPort();
    Start({"-port", std::to_string(linkPort)});
    TestPromptsScope<> prompts;
    Dialog::serviceReachable = true;
    wxDocManager* manager = App().GetDocManager();
    const size_t documents = manager->GetDocuments().GetCount();
    const struct
    {
        const char* name;
        int replyDelayMs;
        int byteIntervalMs;
    } cases[] = {{"silent", 60000, 0}, {"trickling", 0, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server({LoopbackHttpServer::Ok("<categories><category id='3'><name>Kites</name>"
                                                          "</category></categories>")});
        server.SetReplyDelay(c.replyDelayMs);
        server.SetByteInterval(c.byteIntervalMs);
        wxConfigEx::Get(true)->Write("/Repository/SkerryHost", wxString::Format("127.0.0.1:%u", server.Port()));
        prompts->boxes.clear();

        int ticks = 0;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&ticks](wxTimerEvent&) { ++ticks; });
        timer.Start(50);
        // A peer of the link asks one second into the wait.
        std::string linkReply;
        std::chrono::steady_clock::time_point linkAnswered{};
        std::thread peer([&] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            linkReply = AskLink(linkPort, "<command source=\"Maple\" type=\"Get Files\"></command>");
            linkAnswered = std::chrono::steady_clock::now();
        });
        const auto start = std::chrono::steady_clock::now();
        wxCommandEvent command(wxEVT_MENU, XRCID("FILE_LOAD_FIGURE_FROM_SKERRY"));
        frame->ProcessWindowEvent(command);
        const auto ended = std::chrono::steady_clock::now();
        const auto waited = ended - start;
        timer.Stop();
        peer.join();
        Settle();

        EXPECT_FALSE(linkReply.empty());
        EXPECT_LT(linkAnswered, ended) << "the link waited for the service";

        EXPECT_LT(waited, std::chrono::seconds(3 * wxHTTPEx::kServiceTimeoutSeconds));
        EXPECT_GE(ticks, 10) << "the wait held the window's events";
        ASSERT_EQ(server.Requests().size(), 1u);
        ASSERT_EQ(prompts->boxes.size(), 1u);
        EXPECT_NE(prompts->boxes[0].text.Find("the Skerry is unavailable"), wxNOT_FOUND);
        EXPECT_EQ(manager->GetDocuments().GetCount(), documents);
        EXPECT_EQ(Dialog::currentDialog, nullptr);
        Dialog::serviceReachable = true;
    }
}

} // namespace
