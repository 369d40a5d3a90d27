#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "doc/DocTestFixture.h"
#include "doc/vnWorkspace.h"
#include "support/ZipFixture.h"

// A view that draws nothing, for the documents a workbook opens.
class WorkbookTestView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(WorkbookTestView);
};
wxIMPLEMENT_DYNAMIC_CLASS(WorkbookTestView, wxView);

namespace {

// A document whose user cancels the question about saving it.
class CancellingDoc : public vnDoc
{
public:
    bool OnSaveModified() override { return false; }
};

class WorkspaceTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        vnDoc::SetDefaultCodec(codec);
        manager = new wxDocManager;
        workbooks = new vnWorkspaceTemplate(manager, CLASSINFO(vnDoc), CLASSINFO(WorkbookTestView));
    }
    void TearDown() override
    {
        manager->CloseDocuments(true);
        delete manager;
        vnDoc::SetDefaultCodec(nullptr);
        DocTestFixture::TearDown();
    }

    // A document with one point at (x, 0) named by path.
    vnDoc* Figure(double x, const wxString& path)
    {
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
        wxDocument* opened = workbooks->CreateDocument(path, 0);
        if (!opened)
            return {};
        EXPECT_TRUE(opened->OnOpenDocument(path));
        return workbooks->GetWorkspace().documents;
    }

    wxDocManager* manager = nullptr;
    vnWorkspaceTemplate* workbooks = nullptr;
};

TEST_F(WorkspaceTest, SavedWorkbookOpensItsFiguresInOrderUnnamed)
{
    std::vector<vnDoc*> figures{Figure(1, "/one/a.cvn"), Figure(2, "/two/a.cvn"), Figure(3, "/three/b.xml")};
    const std::string path = folder / "book.cvnw";
    ASSERT_TRUE(vnWorkspace::Save(path, figures));
    EXPECT_EQ(EntryNames(path), (std::vector<wxString>{"a.cvn", "a-2.cvn", "b.cvn"}));

    const auto opened = Open(path);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 3u);
    for (std::size_t i = 0; i < opened.size(); ++i) {
        EXPECT_EQ(Bytes(opened[i]), Bytes(figures[i])) << i;
        EXPECT_TRUE(opened[i]->GetFilename().empty());
        EXPECT_FALSE(opened[i]->GetDocumentSaved());
        EXPECT_FALSE(opened[i]->IsModified());
        EXPECT_EQ(opened[i]->GetFirstView()->GetDocument(), opened[i]);
    }
    EXPECT_EQ(opened[1]->GetTitle(), "a-2");

    // Opening another workbook closes the documents that were open.
    const auto again = Open(path);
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
    EXPECT_EQ(workbooks->CreateDocument(path, 0), nullptr);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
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
    ASSERT_TRUE(WriteZip(path, {{"../up.cvn", good},
                                {"ok.cvn", good},
                                {"a#zip:b.cvn", good},
                                {"dir/in.cvn", good},
                                {"c:drive.cvn", good}}));
    const auto opened = Open(path);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->GetTitle(), "ok");
    EXPECT_EQ(opened[0]->GetItemSet()->Size(), 1u);
    EXPECT_EQ(messages.size(), 4u);

    struct Case
    {
        const char* name;
        bool taken;
    };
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
    wxFFile(junk, "wb").Write("not a zip", 9);
    EXPECT_EQ(workbooks->CreateDocument(junk, 0), nullptr);
    EXPECT_EQ(workbooks->CreateDocument(folder / "missing.cvnw", 0), nullptr);

    // An entry that is not a figure opens as an empty document with a message.
    const std::string odd = folder / "odd.cvnw";
    ASSERT_TRUE(WriteZip(odd, {{"odd.cvn", "no figure here"}}));
    const auto opened = Open(odd);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->GetItemSet()->Size(), 0u);
    EXPECT_EQ(messages.size(), 1u);
}

} // namespace
