// The document manager as a person meets it in the File menu: a plain XML
// figure in a run without -x is refused with the reason whichever way it is
// opened, a recent file that is gone is told, and the recent-files list
// that several instances of the program share keeps what each of them did.

#include "shell/ShellTestFixture.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <fstream>
#include <string>

class DocManagerExTest : public ShellTestFixture
{
protected:
    // The recent files as the configuration file holds them.
    static std::vector<wxString> StoredRecentFiles()
    {
        wxStringInputStream text(wxString::FromUTF8(ReadConfig()));
        wxFileConfig stored(text);
        stored.SetPath("/MRU");
        std::vector<wxString> files;
        for (int i = 1;; ++i) {
            wxString file;
            if (!stored.Read(wxString::Format("file%d", i), &file) || file.empty())
                break;
            files.push_back(file);
        }
        return files;
    }

    TempFolder folder;
};

TEST_F(DocManagerExTest, APlainXmlFigureWithoutTheSwitchIsRefusedWithTheReasonOnEveryRoute)
{
    // A plain XML figure, as a run with -x saves it.
    const std::string poly = folder / "poly.xml";
    Start({"-x"});
    vnDoc* doc = SelectedDoc();
    ASSERT_TRUE(doc);
    doc->AddPoint(s_point(SCReal(1), SCReal(2)), SCReal(0));
    ASSERT_TRUE(doc->OnSaveDocument(poly));
    Stop();

    enum class Route { kCommandLine, kRecentFiles, kFileOpen };
    for (const Route route : {Route::kCommandLine, Route::kRecentFiles, Route::kFileOpen}) {
        SCOPED_TRACE(static_cast<int>(route));
        WriteConfig("[MRU]\nfile1=" + poly + "\n");
        prompts->messages.clear();
        Start(route == Route::kCommandLine ? std::vector<std::string>{poly} : std::vector<std::string>{});
        if (route == Route::kRecentFiles)
            MenuCommand(wxID_FILE1);
        if (route == Route::kFileOpen) {
            prompts->files = {poly};
            MenuCommand(wxID_OPEN);
        }
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_TRUE(prompts->messages[0].Contains(poly)) << prompts->messages[0];
        EXPECT_TRUE(prompts->messages[0].Contains("Plain XML figures (.xml) are opened and saved only when "
                                                  "Corvane is started with the -x switch"))
            << prompts->messages[0];
        for (wxDocument* open : Manager().GetDocumentsVector())
            EXPECT_NE(open->GetFilename(), wxString::FromUTF8(poly));
        Stop();
    }

    // With -x the recent file opens.
    WriteConfig("[MRU]\nfile1=" + poly + "\n");
    prompts->messages.clear();
    Start({"-x"});
    MenuCommand(wxID_FILE1);
    EXPECT_TRUE(prompts->messages.empty()) << prompts->messages[0];
    ASSERT_TRUE(SelectedDoc());
    EXPECT_EQ(SelectedDoc()->GetFilename(), wxString::FromUTF8(poly));
}

TEST_F(DocManagerExTest, TheRecentFilesMergeWithWhatAnotherInstanceStoredMeanwhile)
{
    const std::string a = folder / "a.cvn", b = folder / "b.cvn", c = folder / "gone.cvn",
                      d = folder / "d.cvn", e = folder / "e.cvn";
    WriteConfig("[MRU]\nfile1=" + a + "\nfile2=" + b + "\nfile3=" + c + "\n");
    Start();
    ASSERT_EQ(Manager().GetHistoryFilesCount(), 3u);

    // This instance: a recent file that is gone is told and dropped; d is
    // opened.
    MenuCommand(wxID_FILE1 + 2);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->messages[0].Contains("The file does not exist.")) << prompts->messages[0];
    EXPECT_TRUE(prompts->messages[0].Contains("It was removed from the recent files."))
        << prompts->messages[0];
    Manager().AddFileToHistory(d);

    // Meanwhile another instance, which read the same list, opened e and
    // dropped b, and ended first.
    {
        std::string text = ReadConfig();
        text = "[MRU]\nfile1=" + e + "\nfile2=" + a + "\nfile3=" + c + "\n";
        WriteConfig(text);
    }
    Stop();

    // What each did stays done: d and e are there, most recent first; b,
    // dropped there, and gone.cvn, dropped here, stay out.
    EXPECT_EQ(StoredRecentFiles(), (std::vector<wxString>{d, e, a}));

    // One instance alone keeps its own order.
    Start();
    Manager().AddFileToHistory(a);
    Stop();
    EXPECT_EQ(StoredRecentFiles(), (std::vector<wxString>{a, d, e}));
}
