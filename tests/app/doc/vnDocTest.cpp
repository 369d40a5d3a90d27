#include <fstream>

#include <wx/filefn.h>

#include "doc/DocTestFixture.h"

namespace {

class DocumentTest : public DocTestFixture
{
protected:
    void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(DocumentTest, MaxDiagramResultWeightIsProcessWideClampedAndStored)
{
    struct Case
    {
        int weight;
        int stored;
        int limit;
    };
    vnDoc* second = NewDocument();
    for (const Case& test : {Case{9, 6, 2147483647}, Case{-2, 0, 0}, Case{3, 3, 64}, Case{1, 1, 16}}) {
        doc->SetMaxDiagramResultWeight(test.weight);
        EXPECT_EQ(vnDoc::GetMaxDiagramResultWeight(), test.stored);
        EXPECT_EQ(vnDoc::MaxDiagramResultWeightLimit(), test.limit);
        long written = -1;
        config->SetPath("/DocDefaults");
        EXPECT_TRUE(config->Read("MaxDiagramResultWeight", &written));
        EXPECT_EQ(written, test.stored);
    }
    second->SetMaxDiagramResultWeight(5);
    EXPECT_EQ(vnDoc::GetMaxDiagramResultWeight(), 5);
    delete second;
    vnDoc* third = NewDocument();
    EXPECT_EQ(vnDoc::GetMaxDiagramResultWeight(), 5);
    delete third;
    doc->SetMaxDiagramResultWeight(4);
}

TEST_F(DocumentTest, CompressionFollowsTheExtension)
{
    EXPECT_FALSE(vnDoc::IsCompressedFileName("a.xml"));
    EXPECT_FALSE(vnDoc::IsCompressedFileName("/x/a.XML"));
    EXPECT_TRUE(vnDoc::IsCompressedFileName("a.cvn"));
    EXPECT_TRUE(vnDoc::IsCompressedFileName("a"));
    EXPECT_TRUE(vnDoc::IsCompressedFileName("a.xml.cvn"));
}

TEST_F(DocumentTest, OpensPlainTextByAnXmlExtensionWhateverItsCase)
{
    const std::string path = folder / "figure.XML";
    WriteFile(path, "corvane-test\nP 0 1 2\nP 1 3 4\nS 2 0 1\n");
    ASSERT_TRUE(doc->OnOpenDocument(path));
    EXPECT_EQ(Items().Size(), 3u);
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_FALSE(doc->IsModified());
    // The loaded figure is the one entry of a fresh history: nothing to undo.
    EXPECT_EQ(History().GetCount(), 1u);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ(SnapshotTexts()[0], Text());
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocumentTest, SavesCompressedAndOpensTheSavedFile)
{
    auto a = Point(1, 2);
    Segment(a, Point(3, 4));
    const std::string path = folder / "figure.cvn";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_EQ(doc->GetFilename(), path);
    const std::string stored = ReadFile(path);
    EXPECT_NE(stored.find('\x78'), std::string::npos);
    EXPECT_EQ(stored.find("corvane-test"), std::string::npos); // not plain text

    vnDoc* other = NewDocument();
    ASSERT_TRUE(other->OnOpenDocument(path));
    std::string reread;
    ASSERT_TRUE(other->WriteBytes(reread, false));
    EXPECT_EQ(reread, Text());
    delete other;
}

TEST_F(DocumentTest, FailedSaveKeepsTheFileAndTheFileName)
{
    const std::string path = folder / "figure.xml";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const std::string saved = ReadFile(path);
    Point(1, 1);
    codec->failWrites = true;
    const std::string other = folder / "other.xml";
    EXPECT_FALSE(doc->OnSaveDocument(other));
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_FALSE(wxFileExists(other));
    EXPECT_FALSE(doc->OnSaveDocument(path));
    EXPECT_EQ(ReadFile(path), saved);
}

TEST_F(DocumentTest, UnreadableFileLeavesTheDocumentAndItsHistoryAlone)
{
    AddPointStep(1, 1);
    doc->Modify(false); // a modified document would ask about saving first
    const std::string before = Text();
    const std::size_t entries = History().GetCount();
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    for (const Case& test : {Case{"bad.xml", "something else\n"}, Case{"bad.cvn", "not deflated"},
                             Case{"half.xml", "corvane-test\nP 0 1 2\nS 1 0 7\n"}}) {
        const std::string path = folder / test.name;
        WriteFile(path, test.bytes);
        messages.clear();
        EXPECT_FALSE(doc->OnOpenDocument(path)) << test.name;
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Sorry, could not open this file.");
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(History().GetCount(), entries);
    }
    EXPECT_FALSE(doc->OnOpenDocument(folder / "missing.xml"));

    // A fresh document keeps its empty history too.
    vnDoc* fresh = NewDocument();
    EXPECT_FALSE(fresh->OnOpenDocument(folder / "bad.xml"));
    EXPECT_EQ(fresh->GetCommandProcessor()->GetCommands().GetCount(), 0u);
    delete fresh;
}

TEST_F(DocumentTest, EngineIsMadeOnFirstUseAndGoesWithTheContents)
{
    vnDoc* fresh = NewDocument();
    EXPECT_FALSE(fresh->HasGeometryEngine());
    fresh->ClearContents();
    EXPECT_FALSE(fresh->HasGeometryEngine());
    delete fresh; // no engine, no items: nothing to delete

    Point(0, 0);
    GeometryEngine* engine = doc->GetGeometryEngine();
    EXPECT_EQ(doc->GetGeometryEngine(), engine);
    EXPECT_NE(engine->GetVariableChangeHandler(), nullptr);
    doc->ClearContents();
    EXPECT_FALSE(doc->HasGeometryEngine());
    EXPECT_EQ(Items().Size(), 0u);
    EXPECT_NE(doc->GetGeometryEngine(), nullptr);
}

TEST_F(DocumentTest, UpdateLockNeverGoesNegative)
{
    {
        vnDocUpdateLock lock(doc);
        vnDocUpdateLock nested(doc);
        EXPECT_EQ(doc->GetUpdateLockCount(), 2);
    }
    EXPECT_EQ(doc->GetUpdateLockCount(), 0);
    EXPECT_EQ(doc->UnlockUpdates(), 0);
    vnDocUpdateLock none(nullptr);
}

} // namespace
