// The link's operations on the running program: figures created, loaded,
// read, changed, saved and closed through the request handlers of the three
// algebra systems, as the requests reach them.
#include "LinkTestClient.h"
#include "shell/FrameTestFixture.h"
#include "support/TestPrompts.h"
#include "wxext/vnPrompts.h"

#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/vnVariableContainer.h"
#include "doc/xml/vnDocIO.h"
#include "links/socket/vnSocketLinkFiles.h"
#include "links/socket/vnSocketRequestHandler.h"
#include "links/socket/vnSocketServer.h"
#include "engine/GeometryEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>
#include <chrono>
#include <functional>
#include <thread>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>
#include <string>

#include <wx/cmdproc.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/strconv.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/xrc/xmlres.h>

namespace {

std::wstring FigureXml()
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    std::ifstream in(std::string(source) + "/tests/app/links/data/figure.xml");
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return std::wstring(bytes.begin(), bytes.end()); // ASCII
}

// Two more points held at the distance of the variable alpha.
const std::wstring kAlphaFigure =
    L"<vn><document><point id=\"1\" name=\"C\" x=\"0\" y=\"1\"/><point id=\"2\" name=\"D\" x=\"2\" y=\"1\"/>"
    L"<distance_constraint id=\"3\"><parent id=\"1\"/><parent id=\"2\"/><symscalar name=\"value\">"
    L"<![CDATA[<math><ci>\u03B1</ci></math>]]></symscalar></distance_constraint>"
    L"<variables><variable name=\"\u03B1\" value=\"2\"/></variables></document></vn>";

class SocketRequestHandlerTest : public FrameTestFixture
{
protected:
    void Started() override
    {
        ASSERT_EQ(maple.NewFile(), L"New file created.");
        ASSERT_EQ(maple.LoadXml(FigureXml()), L"XML accepted.");
        ASSERT_EQ(maple.LoadXml(kAlphaFigure), L"XML accepted.");
    }

    vnDoc* Current() { return dynamic_cast<vnDoc*>(App().GetDocManager()->GetCurrentDocument()); }

    vnMapleSocketRequestHandler maple;
    vnMathematicaSocketRequestHandler mathematica;
    vnMathMLSocketRequestHandler mathml;
};

TEST_F(SocketRequestHandlerTest, InputsAreListedReadAndSetPerSystem)
{
    Start();
    EXPECT_EQ(maple.GetInputs(), L"[d,alpha]");
    // Mathematica gets its named character, which it also sends back.
    EXPECT_EQ(mathematica.GetInputs(), L"{d,\\[Alpha]}");
    EXPECT_EQ(maple.GetInput(L"alpha"), L"2.000000");
    EXPECT_EQ(mathematica.GetInput(L"\\[Alpha]"), L"2.000000");
    EXPECT_EQ(mathematica.GetInput(L"alpha"), L"Input not found.");

    wxCommandProcessor& history = *Current()->GetCommandProcessor();
    const std::wstring before = maple.GetInput(L"d");
    EXPECT_EQ(maple.SetInput(L"d", L"1e3"), L"Input updated");
    // The change is one named step of the history, which undo takes back.
    const size_t steps = history.GetCommands().size();
    ASSERT_TRUE(history.GetCurrentCommand());
    EXPECT_EQ(history.GetCurrentCommand()->GetName(), wxT("Set Input"));
    EXPECT_EQ(maple.GetInput(L"d"), L"1000.000000");
    EXPECT_TRUE(Current()->IsModified());
    // The Variables pane shows the new value.
    Settle(3);
    auto* list = dynamic_cast<wxListCtrl*>(frame->GetAuiManager()
                                               .GetPane("Variables")
                                               .window->FindWindow(wxXmlResource::GetXRCID("wxID_PV_LIST")));
    ASSERT_TRUE(list);
    const long row = list->FindItem(-1, "d");
    ASSERT_NE(row, -1);
    EXPECT_EQ(list->GetItemText(row, 1),
              wxString(Current()->GetVariableContainer()->Get(L"d").GetValueText()));
    ASSERT_TRUE(history.CanUndo());
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(maple.GetInput(L"d"), before);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(maple.GetInput(L"d"), L"1000.000000");
    for (const wchar_t* bad : {L"nan", L"inf", L"1e999", L"0x10", L"4,5", L"", L"four", L"4 ", L"+-4"})
        EXPECT_EQ(maple.SetInput(L"d", bad), L"Invalid Input Value.") << std::wstring(bad).size();
    EXPECT_EQ(maple.GetInput(L"d"), L"1000.000000");
    EXPECT_EQ(maple.SetInput(L"nothing", L"2"), L"Input not found.");
    EXPECT_EQ(history.GetCommands().size(), steps);
}

TEST_F(SocketRequestHandlerTest, OutputsAreListedAndWrittenPerSystem)
{
    Start();
    EXPECT_EQ(maple.GetOutputs(), L"[dist]");
    EXPECT_EQ(mathematica.GetOutputs(), L"{dist}");
    EXPECT_EQ(maple.GetOutput(L"nothing"), L"Output not found.");
    // The stored value, or its evaluation once done.
    std::wstring text;
    for (int i = 0; i < 200; ++i) {
        text = mathml.GetOutput(L"dist");
        if (text != L"The result for this output is still calculating.")
            break;
        Settle(1);
    }
    EXPECT_EQ(text.rfind(L"<math>", 0), 0u) << text;
    EXPECT_NE(text.find(L"<semantics>"), std::wstring::npos);
    EXPECT_NE(text.find(L"<annotation-xml encoding='MathML-Content'>"), std::wstring::npos);
    // The distance in terms of the figure's parameter, in each system's syntax.
    EXPECT_EQ(maple.GetOutput(L"dist"), L"d[0]");
    EXPECT_EQ(mathematica.GetOutput(L"dist"), L"Subscript[d,0]");
}

TEST_F(SocketRequestHandlerTest, FilesGoOnlyIntoTheLinkFolderUnderAllowedNames)
{
    Start();
    const wxString folder = vnSocketLinkFiles::LinkFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(std::filesystem::status(folder.ToStdString()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // Only the name part counts; the figure keeps its new name.
    EXPECT_EQ(maple.SaveFileAs(L"/etc/../tmp/Figure.CVN"), L"File saved Successfully");
    const wxString saved = folder + wxT("/Figure.CVN");
    EXPECT_TRUE(wxFileExists(saved));
    EXPECT_EQ(Current()->GetFilename(), saved);
    EXPECT_FALSE(Current()->IsModified());
    // A refused name is said, after the fixed first sentence.
    for (const wchar_t* bad :
         {L"", L"dir/", L".hidden.cvn", L"figure.txt", L"figure", L"a.cvn.sh", L"figure.xml"})
        EXPECT_EQ(maple.SaveFileAs(bad),
                  L"File could not be saved. The name must be a file name ending in .cvn.")
            << std::wstring(bad).size();

    EXPECT_EQ(maple.GetImage(L"C:\\pictures\\view.jpg"), L"Image succesfully created.");
    const wxString picture = folder + wxT("/view.jpg");
    ASSERT_TRUE(wxFileExists(picture));
    wxImage image;
    EXPECT_TRUE(image.LoadFile(picture, wxBITMAP_TYPE_JPEG));
    for (const wchar_t* bad : {L"view.png", L"", L".jpg"})
        EXPECT_EQ(maple.GetImage(bad),
                  L"Image could not be created. The name must be a file name ending in .jpg or .jpeg.");

    // With the figure the program opened at start-up.
    EXPECT_EQ(maple.GetFiles(), L"[\"unnamed1\",\"" + saved.ToStdWstring() + L"\"]");
    EXPECT_EQ(mathematica.GetFiles(), L"{\"unnamed1\",\"" + saved.ToStdWstring() + L"\"}");
}

TEST_F(SocketRequestHandlerTest, OpeningFindsOpenFiguresAndRefusesOtherFiles)
{
    Start();
    ASSERT_EQ(maple.SaveFileAs(L"open.cvn"), L"File saved Successfully");
    const wxString saved = Current()->GetFilename();
    ASSERT_EQ(maple.NewFile(), L"New file created.");
    const size_t count = App().GetDocManager()->GetDocuments().size();
    // The open figure, named in other letter case, is brought forward.
    wxString upper = saved;
    upper.MakeUpper();
    EXPECT_EQ(maple.OpenFile(upper.ToStdWstring()), L"File loaded successfully");
    EXPECT_EQ(App().GetDocManager()->GetDocuments().size(), count);
    EXPECT_EQ(Current()->GetFilename(), saved);

    EXPECT_EQ(maple.OpenFile(vnSocketLinkFiles::LinkFolder().ToStdWstring()), L"File does not exist");
    EXPECT_EQ(maple.OpenFile(L"/no/such/file.cvn"), L"File does not exist");
    EXPECT_EQ(maple.OpenFile(L"/etc/passwd"), L"Could not open File");

    EXPECT_EQ(maple.CloseFile(), L"File closed Successfully");
    EXPECT_EQ(maple.OpenFile(saved.ToStdWstring()), L"File loaded successfully");
    EXPECT_EQ(maple.GetInput(L"d"), L"3.000000");
}

TEST_F(SocketRequestHandlerTest, WithPlainXmlEnabledFiguresAreSavedAsXmlToo)
{
    Start({"-x"});
    EXPECT_EQ(maple.SaveFileAs(L"plain.xml"), L"File saved Successfully");
    EXPECT_EQ(maple.SaveFileAs(L"plain.txt"),
              L"File could not be saved. The name must be a file name ending in .cvn or .xml.");
    // Written as XML text (UTF-16 after its byte-order mark), which opens again.
    const wxString path = vnSocketLinkFiles::LinkFolder() + wxT("/plain.xml");
    std::ifstream in(path.ToStdString(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        bytes = wxString(bytes.data() + 2, wxMBConvUTF16LE(), bytes.size() - 2).utf8_string();
    EXPECT_NE(bytes.find("<distance_measure"), std::string::npos) << bytes.substr(0, 80);
    ASSERT_EQ(maple.CloseFile(), L"File closed Successfully");
    EXPECT_EQ(maple.OpenFile(L"plain.xml"), L"File loaded successfully");
    EXPECT_EQ(maple.GetOutputs(), L"[dist]");
}

TEST_F(SocketRequestHandlerTest, ABareNameOpensFromTheLinkFolder)
{
    Start();
    ASSERT_EQ(maple.SaveFileAs(L"circle.cvn"), L"File saved Successfully");
    ASSERT_EQ(maple.CloseFile(), L"File closed Successfully");
    EXPECT_EQ(maple.OpenFile(L"circle.cvn"), L"File loaded successfully");
    EXPECT_EQ(Current()->GetFilename(), vnSocketLinkFiles::LinkFolder() + wxT("/circle.cvn"));
    EXPECT_EQ(maple.GetInput(L"alpha"), L"2.000000");
    // Open already: brought forward, not opened twice.
    const size_t count = App().GetDocManager()->GetDocuments().size();
    EXPECT_EQ(maple.OpenFile(L"./sub/../circle.cvn"), L"File loaded successfully");
    EXPECT_EQ(App().GetDocManager()->GetDocuments().size(), count);
    // Relative names stay inside the link folder.
    const wxString outside = wxFileName(vnSocketLinkFiles::LinkFolder()).GetPath() + wxT("/outside.cvn");
    ASSERT_TRUE(wxCopyFile(vnSocketLinkFiles::LinkFolder() + wxT("/circle.cvn"), outside));
    EXPECT_EQ(maple.OpenFile(L"../outside.cvn"), L"File does not exist");
    EXPECT_EQ(maple.OpenFile(L"sub/../../outside.cvn"), L"File does not exist");
    EXPECT_EQ(maple.OpenFile(L"nothing.cvn"), L"File does not exist");
    wxRemoveFile(outside);
}

TEST_F(SocketRequestHandlerTest, ADeclaredEncodingOfTheLoadedTextIsNoObstacle)
{
    Start();
    const std::wstring figure = L"<vn><document><point id=\"1\" name=\"P\u00E9\" x=\"5\" y=\"5\"/>"
                                L"</document></vn>";
    const std::wstring texts[] = {
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + figure,
        L"\uFEFF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n" + figure,
        L"\n  <?xml version='1.0' encoding='ISO-8859-1'?>" + figure,
        L"<?xml version=\"1.0\"?>" + figure,
    };
    for (const std::wstring& text : texts) {
        const size_t before = Current()->GetItemSet()->Size();
        EXPECT_EQ(maple.LoadXml(text), L"XML accepted.") << text.substr(0, 40);
        EXPECT_GT(Current()->GetItemSet()->Size(), before);
    }
    EXPECT_EQ(vnSocketRequestHandler::WithoutXmlDeclaration(L"<?xml-stylesheet href=\"a\"?><vn/>"),
              L"<?xml-stylesheet href=\"a\"?><vn/>");
}

TEST_F(SocketRequestHandlerTest, LoadedItemsComeBackWhenTheirDeletionIsUndone)
{
    Start();
    // A fresh figure whose history starts with the load.
    ASSERT_EQ(maple.NewFile(), L"New file created.");
    Settle();
    vnDoc* doc = Current();
    ASSERT_EQ(maple.LoadXml(FigureXml()), L"XML accepted.");
    Settle();
    const size_t loaded = doc->GetItemSet()->Size();
    ASSERT_GT(loaded, 0u);
    auto command = [this](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
        Settle(3);
    };
    command(XRCID("EDIT_SELECT_ALL"));
    command(XRCID("EDIT_DELETE"));
    ASSERT_EQ(doc->GetItemSet()->Size(), 0u);
    command(wxID_UNDO);
    EXPECT_EQ(doc->GetItemSet()->Size(), loaded);
    EXPECT_EQ(maple.GetOutputs(), L"[dist]");
    // The load is a step of its own: undoing it takes its items out.
    command(wxID_UNDO);
    EXPECT_EQ(doc->GetItemSet()->Size(), 0u);
}

TEST_F(SocketRequestHandlerTest, BrokenXmlLeavesTheFigureAsItWas)
{
    Start();
    EXPECT_EQ(maple.LoadXml(L"<vn><document><point id=\"1\"</document></vn>"), L"Invalid XML.");
    EXPECT_EQ(maple.LoadXml(L""), L"Invalid XML.");
    EXPECT_EQ(maple.GetInputs(), L"[d,alpha]");
}

// The frame listens only with a port of 1-65535 that it can bind.
class SocketFrameTest : public FrameTestFixture
{
protected:
    static int FreePort() { return linktest::FreePort(); }
};

TEST_F(SocketFrameTest, APortStartsTheServer)
{
    const int port = FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_NE(frame->GetSocketServer(), nullptr);
    EXPECT_EQ(frame->GetSocketServer()->GetPort(), port);
}

using linktest::Ask;

// Asks with the program's events going on meanwhile, so that it can answer.
using linktest::AskMeanwhile;

// A triangle with AB = a, AC = 5 and the angle 1.1 at A, drawn as the Draw
// menu draws it (points with their labels) with a = 3.
void BuildTriangle(vnDoc& doc)
{
    const vnItemRef a = doc.AddPoint(s_point(0, 0), SCReal(0));
    const vnItemRef b = doc.AddPoint(s_point(3, 0), SCReal(0));
    const vnItemRef c = doc.AddPoint(s_point(5 * std::cos(1.1), 5 * std::sin(1.1)), SCReal(0));
    const vnItemRef ab = doc.AddLineSegment(a, b);
    const vnItemRef ac = doc.AddLineSegment(a, c);
    ASSERT_FALSE(doc.AddLineSegment(b, c).expired());
    ASSERT_FALSE(doc.AddDistanceConstraint(a, b, vnValueRef(L"a", 0)).expired());
    ASSERT_FALSE(doc.AddDistanceConstraint(a, c, vnValueRef(L"5", 0)).expired());
    ASSERT_FALSE(doc.AddAngleConstraint(0, ab, ac, vnValueRef(L"1.1", 0)).expired());
}

TEST_F(SocketFrameTest, SetInputRefusesAValueTheFigureCannotHaveAndKeepsTheOldOne)
{
    const int port = FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_NE(frame->GetSocketServer(), nullptr);
    vnMapleSocketRequestHandler maple;
    ASSERT_EQ(maple.NewFile(), L"New file created.");
    auto* doc = dynamic_cast<vnDoc*>(App().GetDocManager()->GetCurrentDocument());
    ASSERT_NE(doc, nullptr);
    BuildTriangle(*doc);
    ASSERT_EQ(AskMeanwhile(port, "<command source=\"Maple\" type=\"Set Input\" exprname=\"a\" value=\"3\"></command>"),
              "Input updated");
    Settle(2);
    const auto places = [&] {
        std::vector<double> found;
        for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder())
            if (std::dynamic_pointer_cast<vnPoint>(item)) {
                const s_point p = GetPointLocation(item->GetSCGObject());
                found.push_back(p.x.x);
                found.push_back(p.y.x);
            }
        return found;
    };
    const std::vector<double> figure = places();
    ASSERT_EQ(figure.size(), 6u);
    wxCommandProcessor& history = *doc->GetCommandProcessor();
    const size_t steps = history.GetCommands().size();
    doc->Modify(false);

    for (const char* impossible : {"-3", "0"}) {
        SCOPED_TRACE(impossible);
        EXPECT_EQ(AskMeanwhile(port, std::string("<command source=\"Maple\" type=\"Set Input\" exprname=\"a\" "
                                                "value=\"") +
                                        impossible + "\"></command>"),
                  "Invalid Input Value.");
        EXPECT_EQ(AskMeanwhile(port, "<command source=\"Maple\" type=\"Get Input\" exprname=\"a\"></command>"),
                  "3.000000");
        Settle(2);
        // Undo rebuilds the items: the figure is read again.
        const std::vector<double> after = places();
        ASSERT_EQ(after.size(), 6u);
        for (size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(after[i], figure[i], 1e-9) << i;
        EXPECT_EQ(history.GetCommands().size(), steps);
        EXPECT_FALSE(doc->IsModified());
    }
    EXPECT_EQ(AskMeanwhile(port, "<command source=\"Maple\" type=\"Set Input\" exprname=\"a\" value=\"7\"></command>"),
              "Input updated");
    EXPECT_EQ(AskMeanwhile(port, "<command source=\"Maple\" type=\"Get Input\" exprname=\"a\"></command>"),
              "7.000000");
}

// Runs the program's events in an event loop of its own, as a modal window
// does, until `done` holds (at most `seconds`).
void RunEventsUntil(const std::function<bool()>& done, int seconds)
{
    wxGUIEventLoop loop;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    wxTimer look;
    // The loop may be an outer one when its wait ends (a question opened an
    // event loop inside it): it ends once control is back in it.
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!done() && std::chrono::steady_clock::now() <= limit)
            return;
        look.Stop();
        loop.ScheduleExit();
    });
    look.Start(5);
    loop.Run();
}

// One request from another thread while the program's events go on in an
// event loop (in which a request that asks the person runs one of its own).
std::string AskInLoop(int port, const std::string& request)
{
    std::atomic<bool> done{false};
    std::string reply;
    std::thread client([&] {
        reply = Ask(port, request);
        done = true;
    });
    RunEventsUntil([&] { return done.load(); }, 40);
    client.join();
    return reply;
}

// The person at the screen, who takes their time over the question: while it
// is open the program's events go on and `meanwhile` runs on another thread;
// once it is done, the person gives the answer.
class PersonAtTheScreen : public vnPrompts
{
public:
    int Message(const wxString& text, const wxString&, long, wxWindow*) override
    {
        questions.push_back(text);
        std::atomic<bool> done{false};
        std::thread other([&] {
            if (meanwhile)
                meanwhile();
            done = true;
        });
        RunEventsUntil([&] { return done.load(); }, 30);
        other.join();
        return answer;
    }
    int answer = wxCANCEL;
    std::function<void()> meanwhile;
    std::vector<wxString> questions;
};

const std::string kCloseFile = "<command source=\"Maple\" type=\"Close File\"></command>";
const std::string kGetFiles = "<command source=\"Maple\" type=\"Get Files\"></command>";
const std::string kBusy =
    "The link is busy: earlier requests are still waiting for their replies. Send this one again later.";

bool IsOpenDocument(const wxDocument* figure)
{
    for (const wxObject* doc : wxDocManager::GetDocumentManager()->GetDocuments())
        if (doc == figure)
            return true;
    return false;
}

TEST_F(SocketFrameTest, CloseFileOfAModifiedFigureAsksThePersonAndRepliesWithTheAnswer)
{
    const int port = FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_NE(frame->GetSocketServer(), nullptr);
    // Far shorter than a person takes to answer.
    frame->GetSocketServer()->SetTimeout(std::chrono::milliseconds(300));
    struct Case
    {
        int answer;
        std::string reply;
        bool closed;
    } const cases[] = {
        {wxCANCEL, "Could not close File", false},
        {wxNO, "File closed Successfully", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        vnMapleSocketRequestHandler maple;
        ASSERT_EQ(maple.NewFile(), L"New file created.");
        wxDocument* figure = App().GetDocManager()->GetCurrentDocument();
        ASSERT_NE(figure, nullptr);
        figure->Modify(true);
        std::atomic<bool> closeAnswered{false};
        bool answeredBeforeThePerson = true;
        std::string other;
        auto owned = std::make_unique<PersonAtTheScreen>();
        PersonAtTheScreen* person = owned.get();
        person->answer = c.answer;
        person->meanwhile = [&] {
            // Past the link's time-out, another client asks for the files.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            other = Ask(port, kGetFiles);
            answeredBeforeThePerson = closeAnswered;
        };
        std::unique_ptr<vnPrompts> previous = vnPrompts::Set(std::move(owned));
        std::string closing;
        {
            std::atomic<bool> done{false};
            std::thread client([&] {
                closing = Ask(port, kCloseFile);
                closeAnswered = true;
                done = true;
            });
            RunEventsUntil([&] { return done.load(); }, 40);
            client.join();
        }
        const std::vector<wxString> questions = person->questions;
        vnPrompts::Set(std::move(previous));

        // The person was asked, and the link waited for the answer however
        // long it took; a request behind it was told that the link is busy.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_TRUE(questions[0].StartsWith("Do you want to save changes to ")) << questions[0];
        EXPECT_FALSE(answeredBeforeThePerson);
        EXPECT_EQ(closing, c.reply);
        EXPECT_EQ(other, kBusy);
        EXPECT_EQ(IsOpenDocument(figure), !c.closed);
        if (!c.closed) {
            EXPECT_TRUE(figure->IsModified());
        }
    }
}

TEST_F(SocketFrameTest, WhenEveryConnectionWaitsForItsReplyANewcomerIsToldTheLinkIsBusy)
{
    const int port = FreePort();
    Start({"-port", std::to_string(port)});
    vnSocketServer* server = frame->GetSocketServer();
    ASSERT_NE(server, nullptr);
    // No request is late while the test runs: the newcomer's reply comes at
    // once or not at all.
    server->SetTimeout(std::chrono::seconds(60));
    vnMapleSocketRequestHandler maple;
    ASSERT_EQ(maple.NewFile(), L"New file created.");
    App().GetDocManager()->GetCurrentDocument()->Modify(true);

    // While the person is asked about the figure, the close request and 63
    // more wait for their replies: all the link holds. One more comes.
    std::vector<int> waiting;
    std::string newcomer = "unset";
    auto owned = std::make_unique<PersonAtTheScreen>();
    owned->answer = wxCANCEL;
    owned->meanwhile = [&] {
        for (size_t i = 1; i < vnSocketServer::kMaxConnections; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            timeval limit{15, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                ::send(fd, kGetFiles.data(), kGetFiles.size(), MSG_NOSIGNAL);
            waiting.push_back(fd);
        }
        // Time for the link to read them all.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        newcomer = Ask(port, kGetFiles);
    };
    std::unique_ptr<vnPrompts> previous = vnPrompts::Set(std::move(owned));
    const std::string closing = AskInLoop(port, kCloseFile);
    vnPrompts::Set(std::move(previous));

    EXPECT_EQ(newcomer, kBusy);
    EXPECT_EQ(closing, "Could not close File");
    // Once the person has answered, every waiting request is served: none
    // was let go for the newcomer.
    const std::string files = wxString(maple.GetFiles()).utf8_string();
    int served = 0;
    for (const int fd : waiting) {
        std::string reply;
        char chunk[4096];
        ssize_t n = 0;
        while ((n = ::recv(fd, chunk, sizeof chunk, 0)) > 0)
            reply.append(chunk, static_cast<size_t>(n));
        ::close(fd);
        served += reply == files ? 1 : 0;
    }
    EXPECT_EQ(served, static_cast<int>(vnSocketServer::kMaxConnections) - 1);
}

// A request whose root holds another "command" is invalid as a whole: neither
// runs.
TEST_F(SocketFrameTest, ACommandInsideAnotherIsInvalidXmlAndRunsNothing)
{
    const int port = FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_NE(frame->GetSocketServer(), nullptr);
    vnMapleSocketRequestHandler maple;
    ASSERT_EQ(maple.NewFile(), L"New file created.");
    wxDocument* figure = App().GetDocManager()->GetCurrentDocument();
    const size_t open = App().GetDocManager()->GetDocuments().size();
    for (const std::string& inner :
         {kCloseFile, std::string("<command source=\"Maple\" type=\"New File\"/>")}) {
        SCOPED_TRACE(inner);
        EXPECT_EQ(AskMeanwhile(port, "<command source=\"Maple\" type=\"Get Files\">" + inner + "</command>"),
                  "Invalid XML");
        EXPECT_EQ(App().GetDocManager()->GetDocuments().size(), open);
        EXPECT_TRUE(IsOpenDocument(figure));
    }
    EXPECT_EQ(AskMeanwhile(port, kGetFiles), wxString(maple.GetFiles()).utf8_string());
}

TEST_F(SocketFrameTest, APortThatCannotBeUsedIsSaidInTheWindow)
{
    const std::string outside = std::to_string(65536 + FreePort());
    for (const std::string& port : {outside, std::string("abc")}) {
        SCOPED_TRACE(port);
        TestPromptsScope<> prompts;
        Start({"-port", port});
        EXPECT_EQ(frame->GetSocketServer(), nullptr);
        Settle();
        ASSERT_EQ(prompts->boxes.size(), 1u);
        EXPECT_EQ(prompts->boxes[0].text,
                  "The algebra link could not listen on port " + port +
                      ": it is no port number from 1 to 65535. Algebra systems cannot reach " +
                      wxTheApp->GetAppDisplayName() + " until it is started with a free port.");
        Stop();
    }
    // No link asked for: nothing is said.
    TestPromptsScope<> prompts;
    Start({"-port", "0"});
    Settle();
    EXPECT_TRUE(prompts->boxes.empty());
}

// While the window asks about a figure (the question about unsaved changes,
// the Save As chooser), an algebra system saves it through the link and asks
// to close it; the person then answers.
class LinkMeanwhile : public TestPrompts
{
public:
    explicit LinkMeanwhile(int port) : m_port(port) {}
    int Message(const wxString& text, const wxString& caption, long style, wxWindow* parent) override
    {
        if ((style & wxYES_NO) != 0)
            AskLink();
        return TestPrompts::Message(text, caption, style, parent);
    }
    wxString SaveFile(const wxString& title, const wxString& folder, const wxString& name,
                      const wxString& wildcard, wxWindow* parent) override
    {
        AskLink();
        return TestPrompts::SaveFile(title, folder, name, wildcard, parent);
    }
    std::vector<std::string> replies;

private:
    void AskLink()
    {
        replies.push_back(linktest::AskMeanwhile(
            m_port, "<command source=\"Maple\" type=\"Save File As\" filename=\"repro.cvn\"></command>"));
        replies.push_back(
            linktest::AskMeanwhile(m_port, "<command source=\"Maple\" type=\"Close File\"></command>"));
    }
    int m_port;
};

TEST_F(SocketFrameTest, TheLinkCannotCloseAFigureTheWindowIsWorkingOn)
{
    const int port = FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_NE(frame->GetSocketServer(), nullptr);
    TempFolder folder;
    const wxString chosen = wxString(folder.Path().string()) + wxT("/chosen.cvn");
    struct Case
    {
        const char* name;
        int command;
    };
    for (const Case c : {Case{"close, answered No", wxID_CLOSE}, Case{"save as", wxID_SAVEAS}}) {
        SCOPED_TRACE(c.name);
        vnMapleSocketRequestHandler maple;
        ASSERT_EQ(maple.NewFile(), L"New file created.");
        ASSERT_EQ(maple.LoadXml(FigureXml()), L"XML accepted.");
        wxDocument* figure = App().GetDocManager()->GetCurrentDocument();
        const size_t open = App().GetDocManager()->GetDocuments().size();
        TestPromptsScope<LinkMeanwhile> person(std::make_unique<LinkMeanwhile>(port));
        person->answers = {wxNO};
        person->savePaths = {chosen};
        wxCommandEvent command(wxEVT_MENU, c.command);
        frame->ProcessWindowEvent(command);
        Settle();
        // The link saved the figure, but could not close it under the window.
        ASSERT_EQ(person->replies.size(), 2u);
        EXPECT_EQ(person->replies[0], "File saved Successfully");
        EXPECT_EQ(person->replies[1], "Could not close File");
        if (c.command == wxID_CLOSE) {
            // The person's answer was carried out: the figure closed.
            EXPECT_EQ(App().GetDocManager()->GetDocuments().size(), open - 1);
        } else {
            // Saved where the person chose.
            EXPECT_EQ(App().GetDocManager()->GetDocuments().size(), open);
            EXPECT_EQ(figure->GetFilename(), chosen);
            EXPECT_TRUE(wxFileExists(chosen));
            EXPECT_EQ(maple.CloseFile(), L"File closed Successfully");
        }
    }
}

// The figure as the link leaves it, each part on its own so that a
// difference names the part: the places of its points to the last bit, the
// value of a as the link reads it, and the document as written.
struct LinkedFigure
{
    std::string places;
    std::string input;
    std::string text;
};

LinkedFigure FigureOf(vnDoc& doc, int port)
{
    LinkedFigure figure;
    std::ostringstream places;
    places.precision(17);
    for (const vnItemPtr& item : doc.GetItemSet()->DrawOrder())
        if (std::dynamic_pointer_cast<vnPoint>(item)) {
            const s_point p = GetPointLocation(item->GetSCGObject());
            places << p.x.x << ',' << p.y.x << ' ';
        }
    figure.places = places.str();
    figure.input = AskMeanwhile(port, "<command source=\"Maple\" type=\"Get Input\" exprname=\"a\"></command>");
    // The document writes UTF-16; compared line by line in UTF-8.
    std::string bytes;
    EXPECT_TRUE(doc.WriteBytes(bytes, false));
    figure.text = wxString(bytes.data(), wxMBConvUTF16LE(), bytes.size()).utf8_string();
    return figure;
}

// The first line where the texts differ, with both versions of it; empty
// when they are the same.
std::string FirstDifference(const std::string& after, const std::string& before)
{
    const auto lines = [](const std::string& text) {
        std::vector<std::string> found;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            found.push_back(line);
        return found;
    };
    const std::vector<std::string> a = lines(after), b = lines(before);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x != y)
            return "line " + std::to_string(i + 1) + ": " + x + " instead of " + y;
    }
    return after == before ? std::string() : "the same lines in other bytes";
}

void ExpectSameFigure(const LinkedFigure& after, const LinkedFigure& before)
{
    EXPECT_EQ(after.input, before.input);
    EXPECT_EQ(after.places, before.places);
    EXPECT_EQ(FirstDifference(after.text, before.text), "");
}

std::string SetInput(const std::string& value)
{
    return "<command source=\"Maple\" type=\"Set Input\" exprname=\"a\" value=\"" + value + "\"></command>";
}

// Every request the link refuses, one after another on the same figure,
// leaves it as it was: a broken figure to load, values the figure cannot
// have (also after the broken load), and a request that holds a second
// command after its first.
TEST_F(SocketFrameTest, ARefusedRequestLeavesTheFigureAsItWas)
{
    const int port = FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_NE(frame->GetSocketServer(), nullptr);
    vnMapleSocketRequestHandler maple;
    ASSERT_EQ(maple.NewFile(), L"New file created.");
    auto* doc = dynamic_cast<vnDoc*>(App().GetDocManager()->GetCurrentDocument());
    ASSERT_NE(doc, nullptr);
    BuildTriangle(*doc);
    ASSERT_EQ(AskMeanwhile(port, SetInput("3")), "Input updated");
    Settle(2);
    doc->Modify(false);
    const LinkedFigure before = FigureOf(*doc, port);
    ASSERT_EQ(before.input, "3.000000");
    wxCommandProcessor& history = *doc->GetCommandProcessor();
    const size_t steps = history.GetCommands().size();

    const struct
    {
        const char* name;
        std::string request;
        std::string reply;
    } refused[] = {
        {"a broken figure to load",
         "<command source=\"Maple\" type=\"Load XML\"><![CDATA[<vn><document><point id=\"1\" x=\"0\" "
         "y=\"0\"</document></vn>]]></command>",
         "Invalid XML."},
        {"a = -2", SetInput("-2"), "Invalid Input Value."},
        {"a = 0", SetInput("0"), "Invalid Input Value."},
        {"a = 1e308", SetInput("1e308"), "Invalid Input Value."},
        {"a second command after the first",
         "<command source=\"Maple\" type=\"Set Input\" exprname=\"a\" value=\"8\"/>"
         "<command source=\"Maple\" type=\"Get Inputs\"></command>",
         "Invalid XML"},
        {"a command that sets after one that reads",
         "<command source=\"Maple\" type=\"Get Inputs\"/>" + SetInput("8"), "Invalid XML"},
    };
    for (const auto& request : refused) {
        SCOPED_TRACE(request.name);
        EXPECT_EQ(AskMeanwhile(port, request.request), request.reply);
        Settle(2);
        ExpectSameFigure(FigureOf(*doc, port), before);
        EXPECT_EQ(history.GetCommands().size(), steps);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->GetUndoNesting(), 0);
    }
    // Nothing of the refusals lingers: a value the figure can have is taken.
    EXPECT_EQ(AskMeanwhile(port, SetInput("7")), "Input updated");
    EXPECT_EQ(AskMeanwhile(port, "<command source=\"Maple\" type=\"Get Input\" exprname=\"a\"></command>"),
              "7.000000");
    EXPECT_EQ(history.GetCommands().size(), steps + 1);
}

// A person drags A while an algebra system asks for a value the figure
// cannot have: the request is refused at once, and the release keeps the
// drag.
TEST_F(SocketFrameTest, AValueRefusedDuringADragLeavesTheDrag)
{
    const int port = FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_NE(frame->GetSocketServer(), nullptr);
    vnMapleSocketRequestHandler maple;
    ASSERT_EQ(maple.NewFile(), L"New file created.");
    auto* doc = dynamic_cast<vnDoc*>(App().GetDocManager()->GetCurrentDocument());
    ASSERT_NE(doc, nullptr);
    BuildTriangle(*doc);
    ASSERT_EQ(AskMeanwhile(port, SetInput("3")), "Input updated");
    Settle(2);
    const LinkedFigure start = FigureOf(*doc, port);
    wxCommandProcessor& history = *doc->GetCommandProcessor();
    const size_t steps = history.GetCommands().size();
    vnItemRefList first;
    for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder())
        if (first.empty() && std::dynamic_pointer_cast<vnPoint>(item))
            first.push_back(item);
    ASSERT_EQ(first.size(), 1u);
    doc->SelectItems(first, true, true);
    doc->SelectionChanged();
    LinkedFigure dragged;
    {
        // As the drag mode does: one step from the press to the release.
        vnDocUndo drag(doc, _("Drag"));
        doc->DragSelection(s_point(0, 0), s_point(1, 0.5), s_point(0, 0), s_point(1, 0.5));
        drag.Commit();
        dragged = FigureOf(*doc, port);
        ASSERT_NE(dragged.places, start.places);
        EXPECT_EQ(AskMeanwhile(port, SetInput("0")), "Invalid Input Value.");
        ExpectSameFigure(FigureOf(*doc, port), dragged);
        doc->DragSelectedItems();
    }
    Settle(2);
    ExpectSameFigure(FigureOf(*doc, port), dragged);
    EXPECT_EQ(history.GetCommands().size(), steps + 1);
    ASSERT_TRUE(history.GetCurrentCommand());
    EXPECT_EQ(history.GetCurrentCommand()->GetName(), _("Drag"));
}

} // namespace
