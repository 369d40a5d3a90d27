// Saving figures in the running program: the file a Save As writes for the
// name given and the form that follows its extension, a figure never
// written over a workbook, and a file that another program (another
// Corvane window among them) changed since this window read or wrote it.

#include "doc/vnDocItemSet.h"
#include "shell/ShellTestFixture.h"
#include "support/ZipFixture.h"
#include "wxext/vnCustomDialog.h"

#include <sys/time.h>

#include <wx/cmdproc.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written in place, as another program might.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool IsPlainXml(const std::string& bytes)
{
    return bytes.compare(0, 4, std::string("\xff\xfe<\0", 4)) == 0;
}

bool IsZlib(const std::string& bytes)
{
    return bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0x78;
}

} // namespace

class DocSaveTest : public ShellTestFixture
{
protected:
    // Starts the program (with -x when asked); the figure on top gets a
    // segment.
    vnDoc* StartWithFigure(bool xml)
    {
        Start(xml ? std::vector<std::string>{"-x"} : std::vector<std::string>{});
        vnDoc* doc = SelectedDoc();
        EXPECT_TRUE(doc);
        if (!doc)
            return nullptr;
        const vnItemRef a = doc->AddPoint(s_point(SCReal(-1), SCReal(0)), SCReal(0));
        const vnItemRef b = doc->AddPoint(s_point(SCReal(1), SCReal(1)), SCReal(0));
        EXPECT_FALSE(doc->AddLineSegment(a, b).expired());
        return doc;
    }

    static void AddPointStep(vnDoc* doc, double x)
    {
        doc->BeginUndo("Add Point");
        doc->AddPoint(s_point(SCReal(x), SCReal(3)), SCReal(0));
        doc->EndUndo(0);
    }

    static std::string FileBytesOf(vnDoc* doc)
    {
        std::string bytes;
        EXPECT_TRUE(doc->SaveBytes(bytes, true));
        return bytes;
    }

    TempFolder folder;
};

TEST_F(DocSaveTest, SaveAsKeepsATypedFigureExtensionAndTheFormFollowsIt)
{
    // The chooser proposes "unnamed1.xml" (with -x; "unnamed1.cvn" without)
    // with only "unnamed1" selected: "fig.cvn" typed over it comes back as
    // "fig.cvn.xml".
    struct Case
    {
        const char* chosen;
        const char* written;
        bool plain;
    };
    const Case withX[] = {
        {"typed.cvn.xml", "typed.cvn", false},
        {"plain.xml", "plain.xml", true},
        {"bare", "bare.xml", true},
        {"caps.CVN", "caps.CVN", false},
        {"other.txt.xml", "other.txt.xml", true},
    };
    const Case withoutX[] = {
        {"typed.cvn.cvn", "typed.cvn", false},
        {"bare", "bare.cvn", false},
    };
    for (const bool xml : {true, false}) {
        vnDoc* doc = StartWithFigure(xml);
        ASSERT_TRUE(doc);
        for (const Case& c : xml ? std::vector<Case>(std::begin(withX), std::end(withX))
                                 : std::vector<Case>(std::begin(withoutX), std::end(withoutX))) {
            SCOPED_TRACE(std::string(xml ? "-x " : "") + c.chosen);
            const std::string dir = folder / (xml ? "x" : "plain");
            std::filesystem::create_directories(dir);
            prompts->saveFiles = {dir + "/" + c.chosen};
            MenuCommand(wxID_SAVEAS);
            EXPECT_TRUE(prompts->messages.empty()) << prompts->messages[0];
            const std::string written = dir + "/" + c.written;
            EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(written));
            const std::string bytes = ReadBytes(written);
            EXPECT_EQ(IsPlainXml(bytes), c.plain);
            EXPECT_EQ(IsZlib(bytes), !c.plain);
            if (std::string(c.chosen) != c.written) {
                EXPECT_FALSE(wxFileExists(dir + "/" + c.chosen));
            }
        }
        // Without -x a typed ".xml" is refused with the reason: plain XML
        // needs the switch.
        if (!xml) {
            prompts->saveFiles = {folder / "plain/typed.xml.cvn"};
            MenuCommand(wxID_SAVEAS);
            ASSERT_EQ(prompts->messages.size(), 1u);
            EXPECT_TRUE(prompts->messages[0].Contains("-x")) << prompts->messages[0];
            EXPECT_FALSE(wxFileExists(folder / "plain/typed.xml"));
            EXPECT_FALSE(wxFileExists(folder / "plain/typed.xml.cvn"));
        }
        doc->Modify(false);
        Stop();
        prompts->messages.clear();
    }
}

TEST_F(DocSaveTest, AFigureIsNeverWrittenOverAWorkbook)
{
    vnDoc* doc = StartWithFigure(false);
    ASSERT_TRUE(doc);
    const std::string workbookBytes = [&] {
        const std::string made = folder / "made.zip";
        EXPECT_TRUE(WriteZip(made, {{"a.cvn", FileBytesOf(doc)}, {"b.cvn", FileBytesOf(doc)}}));
        return ReadBytes(made);
    }();

    // File > Save, after another program put a workbook where the figure's
    // file was: even when the person says to overwrite the changed file.
    const std::string figurePath = folder / "fig.cvn";
    prompts->saveFiles = {figurePath};
    MenuCommand(wxID_SAVEAS);
    ASSERT_TRUE(wxFileExists(figurePath));
    WriteBytes(figurePath, workbookBytes);
    AddPointStep(doc, 4);
    prompts->customAnswers = {vnCustomDialog::FirstButtonId};
    MenuCommand(wxID_SAVE);
    EXPECT_TRUE(ReadBytes(figurePath) == workbookBytes);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_TRUE(prompts->messages[0].StartsWith("A figure cannot be saved as a workbook file"))
        << prompts->messages[0];
    EXPECT_TRUE(doc->IsModified());

    // A save by path, as the algebra link and the test suite write figures.
    const std::string workbookPath = folder / "book.cvnw";
    WriteBytes(workbookPath, workbookBytes);
    EXPECT_FALSE(doc->OnSaveDocument(workbookPath));
    EXPECT_TRUE(ReadBytes(workbookPath) == workbookBytes);
    EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(figurePath));
}

TEST_F(DocSaveTest, AFileAnotherProgramChangedIsWrittenOverOnlyWhenThePersonSaysSo)
{
    vnDoc* doc = StartWithFigure(false);
    ASSERT_TRUE(doc);
    // The other window's figure: the same one with another point.
    AddPointStep(doc, 9);
    const std::string theirs = FileBytesOf(doc);
    doc->GetCommandProcessor()->Undo();
    Settle();

    const std::string shared = folder / "shared.cvn";
    struct Case
    {
        const char* name;
        int answer;
        bool overwritten;
        const char* elsewhere;
    };
    const Case cases[] = {
        {"cancel", wxID_CANCEL, false, nullptr},
        {"another name", vnCustomDialog::SecondButtonId, false, "mine.cvn"},
        {"overwrite", vnCustomDialog::FirstButtonId, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(shared);
        prompts->boxes.clear();
        prompts->saveFiles = {shared};
        MenuCommand(wxID_SAVEAS);
        ASSERT_EQ(doc->GetFilename(), wxString::FromUTF8(shared));
        ASSERT_TRUE(prompts->boxes.empty());
        // The other program saves its work over the file in place.
        WriteBytes(shared, theirs);
        AddPointStep(doc, 4);
        const std::string mine = FileBytesOf(doc);
        prompts->customAnswers = {c.answer};
        if (c.elsewhere)
            prompts->saveFiles = {folder / c.elsewhere};
        MenuCommand(wxID_SAVE);
        ASSERT_EQ(prompts->boxes.size(), 1u);
        EXPECT_TRUE(prompts->boxes[0].text.Contains("was changed by another program"))
            << prompts->boxes[0].text;
        EXPECT_TRUE(prompts->boxes[0].text.Contains(shared)) << prompts->boxes[0].text;
        EXPECT_TRUE(ReadBytes(shared) == (c.overwritten ? mine : theirs));
        if (c.elsewhere) {
            const std::string written = ReadBytes(folder / c.elsewhere);
            EXPECT_TRUE(IsZlib(written));
            EXPECT_FALSE(written == theirs);
            EXPECT_EQ(doc->GetFilename(), wxString::FromUTF8(folder / c.elsewhere));
            EXPECT_EQ(doc->GetTitle(), c.elsewhere);
        }
        EXPECT_EQ(doc->IsModified(), !c.overwritten && !c.elsewhere);
    }

    // Once written here, a save asks nothing; nor does a file only touched
    // or written again with the same bytes.
    AddPointStep(doc, 5);
    MenuCommand(wxID_SAVE);
    const timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
    ASSERT_EQ(utimes(shared.c_str(), later), 0);
    AddPointStep(doc, 6);
    MenuCommand(wxID_SAVE);
    WriteBytes(shared, ReadBytes(shared));
    AddPointStep(doc, 7);
    MenuCommand(wxID_SAVE);
    EXPECT_EQ(prompts->boxes.size(), 1u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(ReadBytes(shared) == FileBytesOf(doc));
}
