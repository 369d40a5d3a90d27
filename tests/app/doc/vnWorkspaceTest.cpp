/*
 * Checks workbooks, zip archives that hold one figure per entry, from saving through opening to
 * saving again. The fixture sets up a wxDocManager with a vnWorkspaceTemplate, whose
 * CreateDocument reads the archive and closes the documents open before. Tests compare the opened
 * figures, the messages collected by the fixture and the raw entries on disk. Much of the code is
 * about entries that could not be opened: later saves must carry them along unchanged until
 * ForgetUnopened is called. The rest covers refused names, unreadable archives and old temporary
 * files.
 */
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "doc/DocTestFixture.h"
#include "doc/vnWorkspace.h"
#include "encoding/ZipArchive.h"
#include "support/ZipFixture.h"
#include "wxext/vnSaveLock.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

// A view that draws nothing, for the documents a workbook opens.
class WorkbookTestView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    // The template is given only the class info and creates the view from it, which needs this
    // declaration, its counterpart below and a default constructor.
    wxDECLARE_DYNAMIC_CLASS(WorkbookTestView);
};
wxIMPLEMENT_DYNAMIC_CLASS(WorkbookTestView, wxView);

namespace {

// A document whose user cancels the question about saving it.
class CancellingDoc : public vnDoc
{
public:
    // wxDocument asks this before it closes, and false keeps the document open.
    bool OnSaveModified() override { return false; }
};

class WorkspaceTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        // The template creates its documents from class info, with no chance to hand them a codec,
        // so the default has to be in place before a workbook is opened.
        vnDoc::SetDefaultCodec(codec);
        manager = new wxDocManager;
        workbooks = new vnWorkspaceTemplate(manager, CLASSINFO(vnDoc), CLASSINFO(WorkbookTestView));
    }
    void TearDown() override
    {
        // Forced closing, so that no document can hold up the end of a test. The manager goes next
        // and deletes the template associated with it, which is why workbooks is not deleted here.
        // The default codec is taken back before the base fixture ends.
        manager->CloseDocuments(true);
        delete manager;
        vnDoc::SetDefaultCodec(nullptr);
        DocTestFixture::TearDown();
    }

    // A document with one point at (x, 0) named by path.
    vnDoc* Figure(double x, const wxString& path)
    {
        // The figure does not join manager, so the document counts in the tests leave it out and
        // the caller has to delete it.
        vnDoc* figure = NewDocument();
        figure->GetItemSet()->Add(std::make_shared<vnPoint>(
            figure->GetGeometryEngine()->AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(0)))));
        figure->SetFilename(path);
        return figure;
    }

    std::vector<wxString> EntryNames(const std::string& path)
    {
        std::vector<wxString> names;
        wxFFileInputStream file(path);
        wxZipInputStream zip(file);
        // GetNextEntry hands over ownership of each entry and returns null after the last, which
        // ends the loop.
        while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()})
            names.push_back(entry->GetInternalName());
        return names;
    }

    std::string Bytes(vnDoc* d)
    {
        std::string bytes;
        EXPECT_TRUE(d->WriteBytes(bytes, false));
        return bytes;
    }

    std::vector<vnDoc*> Open(const std::string& path)
    {
        // Opening takes two steps, as with other wx templates: create the document, then let it
        // read the path. A null from the first means that nothing was opened and gives an empty
        // list.
        wxDocument* opened = workbooks->CreateDocument(path, 0);
        if (!opened)
            return {};
        EXPECT_TRUE(opened->OnOpenDocument(path));
        return workbooks->GetWorkspace().documents;
    }

    // A document with one segment from (x, 0) to (x, 1) named by path.
    vnDoc* SegmentFigure(double x, const wxString& path)
    {
        vnDoc* figure = NewDocument();
        GeometryEngine& engine = *figure->GetGeometryEngine();
        auto a = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(0))));
        auto b = std::make_shared<vnPoint>(engine.AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(1))));
        figure->GetItemSet()->Add(a);
        figure->GetItemSet()->Add(b);
        // The end points are in the set before the segment that names them as parents, so such a
        // figure counts three items.
        figure->GetItemSet()->AddWithParents(
            std::make_shared<vnLineSegment>(engine.AddSegment(a->GetSCGObject(), b->GetSCGObject(), false)),
            {a, b});
        figure->SetFilename(path);
        return figure;
    }

    static std::string FileBytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Each entry of the archive at path: its name, its stored bytes and
    // whether its data reads whole.
    struct Stored
    {
        std::string name;
        std::string stored;
        bool reads;
    };
    static std::vector<Stored> StoredEntries(const std::string& path)
    {
        const std::string bytes = FileBytes(path);
        ZipArchive::MemorySource source(bytes.data(), bytes.size());
        ZipArchive archive;
        std::vector<Stored> entries;
        // An archive that does not open gives an empty list, so callers check the size before they
        // index it.
        if (!archive.Open(source))
            return entries;
        for (std::size_t i = 0; i < archive.GetEntries().size(); ++i) {
            Stored entry{archive.GetEntries()[i].name, {}, false};
            EXPECT_TRUE(archive.ReadStored(i, entry.stored));
            std::string data;
            // Reading unpacks the entry and is limited to 64 MiB. ReadStored above takes the bytes
            // as they lie in the archive, so it works for a damaged entry too.
            entry.reads = archive.Read(i, data, 1u << 26) == ZipArchive::Status::Ok;
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    // The workbook of three one-segment figures a.cvn, b.cvn and c.cvn with
    // one byte of b.cvn's compressed data flipped: its CRC no longer
    // matches, the other two are whole.
    std::string DamagedWorkbook()
    {
        const std::string path = folder / "damaged.cvnw";
        std::vector<vnDoc*> figures{SegmentFigure(1, "a.cvn"), SegmentFigure(2, "b.cvn"),
                                    SegmentFigure(3, "c.cvn")};
        EXPECT_TRUE(vnWorkspace::Save(path, figures));
        for (vnDoc* figure : figures)
            delete figure;
        std::string bytes = FileBytes(path);
        ZipArchive::MemorySource source(bytes.data(), bytes.size());
        ZipArchive archive;
        EXPECT_TRUE(archive.Open(source));
        const ZipArchive::Entry entry = archive.GetEntries().at(1);
        // A local header has 30 fixed bytes followed by the name, here 5 characters, and then the
        // data, provided there is no extra field. Half the compressed size further on lies in the
        // middle of the data, so the headers stay readable and only the content is spoilt.
        bytes[entry.localHeaderOffset + 30 + entry.name.size() + entry.compressedSize / 2] ^= 0x55;
        // The temporary stream closes at the end of this statement, so the file is complete when
        // the path is returned.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        return path;
    }

    wxDocManager* manager = nullptr;
    vnWorkspaceTemplate* workbooks = nullptr;
};

TEST_F(WorkspaceTest, SavedWorkbookOpensItsFiguresInOrderUnnamed)
{
    // The folders are dropped from the entry names, the ending becomes .cvn, and the second a.cvn
    // is numbered to keep the names apart.
    std::vector<vnDoc*> figures{Figure(1, "/one/a.cvn"), Figure(2, "/two/a.cvn"), Figure(3, "/three/b.xml")};
    const std::string path = folder / "book.cvnw";
    ASSERT_TRUE(vnWorkspace::Save(path, figures));
    EXPECT_EQ(EntryNames(path), (std::vector<wxString>{"a.cvn", "a-2.cvn", "b.cvn"}));

    const auto opened = Open(path);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 3u);
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(Bytes(opened[i]), Bytes(figures[i])) << i;
        // A figure from a workbook has no file of its own: its filename is empty and it does not
        // count as saved, yet it starts out unmodified.
        EXPECT_TRUE(opened[i]->GetFilename().empty());
        EXPECT_FALSE(opened[i]->GetDocumentSaved());
        EXPECT_FALSE(opened[i]->IsModified());
        EXPECT_EQ(opened[i]->GetFirstView()->GetDocument(), opened[i]);
    }
    EXPECT_EQ(opened[1]->GetTitle(), "a-2");

    // Opening another workbook closes the documents that were open.
    const auto again = Open(path);
    // The second opening closed the first three documents, so the pointers in opened must not be
    // used from here on.
    EXPECT_EQ(again.size(), 3u);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 3u);
    for (vnDoc* figure : figures)
        delete figure;
}

TEST_F(WorkspaceTest, CancelledSaveQuestionOpensNothing)
{
    const std::string path = folder / "book.cvnw";
    vnDoc* figure = Figure(1, "/a.cvn");
    ASSERT_TRUE(vnWorkspace::Save(path, {figure}));
    delete figure;

    auto* modified = new CancellingDoc;
    manager->AddDocument(modified);
    // The open document is asked to close before anything is loaded. Its refusal makes the whole
    // opening return null and leaves it as the only document.
    EXPECT_EQ(workbooks->CreateDocument(path, 0), nullptr);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
    // Taken out of the manager before it is deleted, or TearDown would reach a dead pointer.
    manager->RemoveDocument(modified);
    delete modified;
}

TEST_F(WorkspaceTest, RefusedEntriesAreSkippedAndTheOthersOpen)
{
    vnDoc* figure = Figure(4, "x.xml");
    std::string good;
    ASSERT_TRUE(figure->SaveBytes(good, true));
    delete figure;
    const std::string path = folder / "mixed.cvnw";
    // All five entries hold the same good figure, so only their names can decide. In wxWidgets
    // "#zip:" leads into an archive, which is why a name containing it is refused along with paths
    // and drive letters.
    ASSERT_TRUE(WriteZip(path, {{"../up.cvn", good},
                                {"ok.cvn", good},
                                {"a#zip:b.cvn", good},
                                {"dir/in.cvn", good},
                                {"c:drive.cvn", good}}));
    const auto opened = Open(path);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->GetTitle(), "ok");
    EXPECT_EQ(opened[0]->GetItemSet()->Size(), 1u);
    // One message names the four refused entries.
    ASSERT_EQ(messages.size(), 1u);
    for (const char* name : {"../up.cvn", "a#zip:b.cvn", "dir/in.cvn", "c:drive.cvn"})
        EXPECT_TRUE(messages[0].Contains(name)) << name;

    struct Case
    {
        const char* name;
        bool taken;
    };
    // A name has to be a plain file name: spaces are fine, but empty text, "..", and slashes of
    // either kind are not.
    for (const Case& test : {Case{"a.cvn", true}, Case{"a b.cvn", true}, Case{"", false}, Case{"..", false},
                             Case{"a/b.cvn", false}, Case{"a\\b.cvn", false}, Case{"/a.cvn", false}})
        EXPECT_EQ(vnWorkspace::IsAcceptableEntryName(test.name), test.taken) << test.name;
}

TEST_F(WorkspaceTest, EmptyOrUnreadableArchiveOpensNothing)
{
    const std::string empty = folder / "empty.cvnw";
    ASSERT_TRUE(WriteZip(empty, {}));
    EXPECT_EQ(workbooks->CreateDocument(empty, 0), nullptr);
    const std::string junk = folder / "junk.cvnw";
    WriteZip(junk, {});
    // Replaces the archive with nine bytes of text. The temporary wxFFile closes at the end of the
    // statement, before the file is opened as a workbook.
    wxFFile(junk, "wb").Write("not a zip", 9);
    EXPECT_EQ(workbooks->CreateDocument(junk, 0), nullptr);
    EXPECT_EQ(workbooks->CreateDocument(folder / "missing.cvnw", 0), nullptr);

    EXPECT_TRUE(messages.empty());
}

TEST_F(WorkspaceTest, ADamagedEntryCostsOnlyItselfAndIsKeptByEverySave)
{
    const std::string path = DamagedWorkbook();
    // Taken before any save, as the reference for the stored bytes compared later.
    const std::vector<Stored> before = StoredEntries(path);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_FALSE(before[1].reads);

    // The entries on either side of the damaged one open; the message names
    // the damaged entry and says it is kept.
    const auto opened = Open(path);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]->GetTitle(), "a");
    EXPECT_EQ(opened[1]->GetTitle(), "c");
    EXPECT_EQ(opened[1]->GetItemSet()->Size(), 3u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Contains("b.cvn: damaged")) << messages[0];
    EXPECT_TRUE(messages[0].Contains("They are kept")) << messages[0];

    // Saving the workbook writes the open figures and copies the damaged
    // entry exactly as it was stored, in its place.
    opened[0]->Modify(true);
    // The last argument names the workbook whose unopened entries are to be carried along, here
    // the file being overwritten.
    ASSERT_TRUE(vnWorkspace::Save(path, *manager, path));
    std::vector<Stored> after = StoredEntries(path);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].name, "a.cvn");
    EXPECT_EQ(after[1].name, "b.cvn");
    EXPECT_EQ(after[2].name, "c.cvn");
    EXPECT_EQ(after[1].stored, before[1].stored);
    EXPECT_TRUE(after[0].reads && after[2].reads);

    // So does a figure's own save into its entry.
    opened[1]->Modify(true);
    // Only c.cvn is replaced. The damaged entry has to be copied in its stored form, since it
    // cannot be unpacked and packed again.
    ASSERT_TRUE(vnWorkspace::SaveEntry(path, *opened[1], "c.cvn"));
    after = StoredEntries(path);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1].name, "b.cvn");
    EXPECT_EQ(after[1].stored, before[1].stored);
    // Both figures are unmodified for the next save and still have to be written: the other
    // workbook gets a.cvn, c.cvn and the kept b.cvn.
    opened[0]->Modify(false);
    opened[1]->Modify(false);

    // A save under another path takes the kept entry along; without an
    // open workbook, nothing of it is added to other workbooks.
    const std::string other = folder / "other.cvnw";
    ASSERT_TRUE(vnWorkspace::Save(other, *manager, path));
    EXPECT_EQ(StoredEntries(other).size(), 3u);
    vnWorkspace::ForgetUnopened();
    // Only the two open figures are left to write, as nothing is kept any more and no source
    // workbook is named.
    ASSERT_TRUE(vnWorkspace::Save(other, *manager, wxString()));
    EXPECT_EQ(StoredEntries(other).size(), 2u);
}

TEST_F(WorkspaceTest, SavesAndOpensRemoveWhatAnEarlierStopLeftAndNothingElse)
{
    // What a hard stop during a save of a file left beside it, once older
    // than any save takes, goes at the next save or open of that file; a
    // person's file of the shape the temporary files once had stays, and
    // so does a temporary file made lately (a save elsewhere may be writing
    // it).
    vnDoc* figure = SegmentFigure(1, "a.cvn");
    // The first two have the former shape of temporary names. The third has the present shape, but
    // it is new and so might belong to a save still running.
    const std::vector<std::string> own = {"figR4t5Y6", "bookQ1w2E3", ".fig.cvn.corvane-save-Young1"};
    for (const std::string& name : own)
        std::ofstream(folder / name, std::ios::binary);
    const auto leftover = [this](const std::string& name) {
        std::ofstream(folder / name, std::ios::binary).close();
        // Dated one minute beyond the longest time a save may take, just past the age at which a
        // leftover may be removed. The file has to exist before its time can be set.
        std::filesystem::last_write_time(folder / name, std::filesystem::file_time_type::clock::now() -
                                                            vnSaveLock::kLongestSave -
                                                            std::chrono::minutes(1));
    };
    leftover(".fig.cvn.corvane-save-R4t5Y6");
    ASSERT_TRUE(figure->OnSaveDocument(folder / "fig.cvn"));
    EXPECT_FALSE(std::filesystem::exists(folder / ".fig.cvn.corvane-save-R4t5Y6"));
    leftover(".book.cvnw.corvane-save-Q1w2E3");
    ASSERT_TRUE(vnWorkspace::Save(folder / "book.cvnw", {figure}));
    EXPECT_FALSE(std::filesystem::exists(folder / ".book.cvnw.corvane-save-Q1w2E3"));
    // Opening has to clean up as well, so a new leftover is made after the saves have removed
    // theirs.
    leftover(".fig.cvn.corvane-save-A1s2D3");
    ASSERT_TRUE(figure->OnOpenDocument(folder / "fig.cvn"));
    EXPECT_FALSE(std::filesystem::exists(folder / ".fig.cvn.corvane-save-A1s2D3"));
    for (const std::string& name : own)
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    delete figure;
}

TEST_F(WorkspaceTest, AnEntryThatIsNoFigureIsKeptRatherThanOpenedEmpty)
{
    vnDoc* figure = SegmentFigure(1, "x.cvn");
    std::string good;
    ASSERT_TRUE(figure->SaveBytes(good, true));
    delete figure;
    const std::string path = folder / "odd.cvnw";
    // Unlike the damaged entry above, this one unpacks without error; it is the figure reader that
    // turns it down.
    ASSERT_TRUE(WriteZip(path, {{"good.cvn", good}, {"odd.cvn", "no figure here"}}));
    const auto opened = Open(path);
    ASSERT_EQ(opened.size(), 1u);
    // The document begun for the odd entry must not stay behind in the manager as an empty figure.
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().Contains("odd.cvn")) << messages.back();
    ASSERT_TRUE(vnWorkspace::Save(path, *manager, path));
    const std::vector<Stored> after = StoredEntries(path);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].name, "odd.cvn");
    // Its data still reads whole after the save, so the refused entry went through as a valid one.
    EXPECT_TRUE(after[1].reads);
}

} // namespace
