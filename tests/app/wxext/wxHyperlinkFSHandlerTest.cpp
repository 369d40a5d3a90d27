/*
 * Tests the file system handler that answers http links in an HTML window. A link the user clicked
 * goes to the browser callback, replaced here by a recorder, and yields a short confirmation page;
 * a link with a query yields a local page from below a page root instead. The click has to be
 * noted through NoteUserClick before the link is opened, and opening that link uses it up.
 */
#include "wxext/wxHyperlinkFSHandler.h"

#include "support/WxTestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <wx/stream.h>

namespace {

wxString ReadAll(wxFSFile& file)
{
    // The stream belongs to the wxFSFile, so it must not be deleted here and is valid only as long
    // as the file.
    wxInputStream* in = file.GetStream();
    std::string bytes;
    char buffer[256];
    while (in->Read(buffer, sizeof buffer).LastRead() > 0)
        bytes.append(buffer, in->LastRead());
    // Decoded once at the end, because a multi-byte character may be split between two blocks of
    // 256 bytes.
    return wxString::FromUTF8(bytes);
}

// A handler whose browser is a recorder, with one page root holding topic.htm.
class wxHyperlinkFSHandlerOpen : public ::testing::Test
{
protected:
    wxHyperlinkFSHandlerOpen()
    {
        std::filesystem::create_directories(folder.Path() / "help" / "sub");
        std::ofstream(folder / "help/topic.htm") << "<p>local topic</p>";
        std::ofstream(folder / "help/sub/deep.htm") << "<p>deep</p>";
        // Lies next to the page root help, not inside it, so that a query that climbs out of the
        // root would find a real file.
        std::ofstream(folder / "secret.htm") << "<p>secret</p>";
        handler = std::make_unique<wxHyperlinkFSHandler>(
            std::vector<wxString>{wxString(folder / "help") + "/"}, [this](const wxString& url) {
                launched.push_back(url);
                return true;
            });
    }
    std::unique_ptr<wxFSFile> Open(const wxString& location)
    {
        // OpenFile hands over a new object or null; the unique_ptr takes ownership.
        return std::unique_ptr<wxFSFile>(handler->OpenFile(fs, location));
    }

    // Declared first and so destroyed last, after the handler that serves pages from it.
    TempFolder folder;
    wxFileSystem fs;
    std::vector<wxString> launched;
    std::unique_ptr<wxHyperlinkFSHandler> handler;
};

} // namespace

TEST(wxHyperlinkFSHandler, StripProtocolAnchorNormalisesTheLocation)
{
    // The protocol goes, the slashes in front of the host become exactly two, and a host without a
    // path gets a closing slash. The anchor is cut at the last #, so a#b#c keeps a#b.
    const std::pair<const char*, const char*> cases[] = {
        {"http:host#anchor", "//host/"},     {"http://host/a/b#x", "//host/a/b"},
        {"http:/path", "//path/"},           {"http://host", "//host/"},
        {"http://host/a#b#c", "//host/a#b"}, {"http:host/page?q=1", "//host/page?q=1"},
    };
    for (const auto& [location, expected] : cases)
        EXPECT_EQ(StripProtocolAnchor(location), expected) << location;
}

TEST(wxHyperlinkFSHandler, CanOpenOnlyPlainHttp)
{
    wxHyperlinkFSHandler handler({}, [](const wxString&) { return true; });
    // The protocol is compared case-sensitively, and the slashes after the colon are optional.
    EXPECT_TRUE(handler.CanOpen("http:example.invalid#top"));
    EXPECT_TRUE(handler.CanOpen("http://example.invalid/a/b.htm"));
    EXPECT_FALSE(handler.CanOpen("https://example.invalid/"));
    EXPECT_FALSE(handler.CanOpen("HTTP://example.invalid/"));
    EXPECT_FALSE(handler.CanOpen("file:///etc/passwd"));
}

TEST_F(wxHyperlinkFSHandlerOpen, ClickedLinkWithoutQueryOpensBrowserAndConfirms)
{
    wxHyperlinkFSHandler::NoteUserClick("http://example.invalid/page.htm#part");
    auto page = Open("http://example.invalid/page.htm#part");
    ASSERT_TRUE(page);
    EXPECT_EQ(launched, std::vector<wxString>{"http://example.invalid/page.htm#part"});
    EXPECT_EQ(page->GetMimeType(), "text/html");
    EXPECT_EQ(ReadAll(*page),
              "<p>http://example.invalid/page.htm#part was opened in your default browser</p>");

    // The click is used up: the same link loaded again starts nothing.
    EXPECT_FALSE(Open("http://example.invalid/page.htm#part"));
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(wxHyperlinkFSHandlerOpen, LinkNotClickedStartsNoBrowser)
{
    // A click is pending, but for another address: a picture loaded meanwhile must neither use it
    // nor start the browser.
    wxHyperlinkFSHandler::NoteUserClick("http://example.invalid/other.htm");
    EXPECT_FALSE(Open("http://example.invalid/picture.png"));
    EXPECT_TRUE(launched.empty());
}

TEST_F(wxHyperlinkFSHandlerOpen, QueryShowsTheLocalPageUnderAPageRoot)
{
    wxHyperlinkFSHandler::NoteUserClick("http://example.invalid/?topic.htm");
    auto page = Open("http://example.invalid/?topic.htm");
    ASSERT_TRUE(page);
    EXPECT_EQ(ReadAll(*page), "<p>local topic</p>");
    EXPECT_EQ(launched.size(), 1u);

    // The query is percent-decoded before the lookup, so sub%2Fdeep.htm becomes sub/deep.htm under
    // the root.
    auto deep = Open("http://example.invalid/?sub%2Fdeep.htm");
    ASSERT_TRUE(deep);
    EXPECT_EQ(ReadAll(*deep), "<p>deep</p>");
    EXPECT_EQ(launched.size(), 1u); // not clicked: page shown, no browser
}

TEST_F(wxHyperlinkFSHandlerOpen, QueryOutsideThePageRootsIsRefused)
{
    const wxString secret = wxString(folder / "secret.htm");
    // The first five all lead to the existing secret.htm: by climbing up, by climbing from a
    // subfolder, by encoded dots and slash, by absolute path and by file URL. Their refusal is
    // therefore not due to a missing file, which the last one covers.
    const wxString queries[] = {"../secret.htm", "sub/../../secret.htm", "%2E%2E%2Fsecret.htm",
                                secret,          "file:" + secret,       "missing.htm"};
    for (const wxString& query : queries)
        EXPECT_FALSE(Open("http://example.invalid/?" + query)) << query;
}
