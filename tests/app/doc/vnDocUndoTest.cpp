#include "doc/DocTestFixture.h"

namespace {

using UndoTest = DocTestFixture;

// Writes the document's title into the text and reads it back, as the
// program's own format does: a snapshot then holds the title of its time.
class TitledCodec : public TestDocCodec
{
public:
    bool Write(vnDoc& doc, bool snapshot, std::string& bytes) override
    {
        if (!TestDocCodec::Write(doc, snapshot, bytes))
            return false;
        bytes = "title " + doc.GetTitle().ToStdString() + "\n" + bytes;
        return true;
    }
    bool Read(vnDoc& doc, const std::string& bytes) override
    {
        const std::size_t end = bytes.find('\n');
        if (bytes.rfind("title ", 0) != 0 || end == std::string::npos)
            return false;
        doc.SetTitle(bytes.substr(6, end - 6));
        return TestDocCodec::Read(doc, bytes.substr(end + 1));
    }
};

TEST_F(UndoTest, FirstEditStoresTheBaseSnapshotAndTheEditUnderItsLabel)
{
    AddPointStep(1, 2);
    ASSERT_EQ(History().GetCount(), 2u);
    const auto texts = SnapshotTexts();
    EXPECT_EQ(texts[0], "corvane-test\n");
    EXPECT_EQ(texts[1], Text());
    for (wxObject* entry : History().GetCommands())
        EXPECT_EQ(static_cast<wxCommand*>(entry)->GetName(), "Add Point");
    EXPECT_TRUE(History().CanUndo());
    EXPECT_EQ(History().GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Add Point");

    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Items().Size(), 0u);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_FALSE(History().Undo());
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(Items().Size(), 1u);
    EXPECT_EQ(Text(), texts[1]);
}

TEST_F(UndoTest, UndoRedoUndoGivesTheSameTextsAndKeepsOnlyCompressedText)
{
    AddPointStep(0, 0);
    AddPointStep(3, 4);
    const std::string before = Text();
    ASSERT_TRUE(History().Undo());
    const std::string undone = Text();
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(Text(), before);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Text(), undone);
    const auto texts = SnapshotTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], before);
    for (wxObject* entry : History().GetCommands()) {
        const auto* command = static_cast<vnDocXmlCommand*>(entry);
        EXPECT_FALSE(command->HasRawText());
        EXPECT_GT(command->GetCompressedLength(), 0u);
        EXPECT_EQ(command->GetRawLength(), command->GetText().size());
    }
    // A new step drops the entries after the current one.
    AddPointStep(5, 5);
    EXPECT_EQ(History().GetCount(), 3u);
    EXPECT_EQ(History().GetCurrentIndex(), 2);
}

TEST_F(UndoTest, NestedStepsStoreOneSnapshotUnderTheOuterLabel)
{
    AddPointStep(0, 0);
    const int writes = codec->snapshotWrites;
    {
        vnDocUndo outer(doc, "Add Midpoint");
        AddPointStep(1, 1);
        AddPointStep(2, 2);
        outer.Commit();
        EXPECT_EQ(History().GetCount(), 2u);
    }
    EXPECT_EQ(codec->snapshotWrites, writes + 1);
    ASSERT_EQ(History().GetCount(), 3u);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Midpoint");
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Items().Size(), 1u);
}

TEST_F(UndoTest, UncommittedStepLeavesNoEntry)
{
    AddPointStep(0, 0);
    {
        // An engine refusal: the operation returns before committing.
        vnDocUndo undo(doc, "Add Line Segment");
        vnDocResolveConstraints batch(doc);
        EXPECT_FALSE(Engine().AddSegment(SCGObject(), SCGObject(), false));
    }
    EXPECT_EQ(History().GetCount(), 2u);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Point");
}

TEST_F(UndoTest, SnapshotThatCannotBeWrittenIsNotStored)
{
    codec->failWrites = true;
    Point(0, 0);
    {
        vnDocUndo undo(doc, "Add Point");
        undo.Commit();
    }
    EXPECT_EQ(History().GetCount(), 0u); // neither the base nor the step
    EXPECT_EQ(log->texts.size(), 2u);

    codec->failWrites = false;
    AddPointStep(1, 0); // the base was attempted once; this step stores normally
    EXPECT_EQ(History().GetCount(), 1u);
    codec->failWrites = true;
    AddPointStep(2, 0);
    EXPECT_EQ(History().GetCount(), 1u);
}

TEST_F(UndoTest, UnreadableSnapshotLeavesThePresentStateInPlace)
{
    AddPointStep(0, 0);
    auto* garbage = new vnDocXmlCommand(doc, true, "Broken");
    garbage->SetRawText("not a figure");
    ASSERT_TRUE(doc->StoreSnapshot(garbage));
    AddPointStep(1, 1);
    const std::string present = Text();
    ASSERT_EQ(History().GetCount(), 4u);

    EXPECT_FALSE(History().Undo());
    EXPECT_EQ(History().GetCurrentIndex(), 3);
    EXPECT_EQ(Text(), present);

    vnDocXmlCommand empty(doc, true, "Empty");
    EXPECT_FALSE(empty.Do());
    vnDocXmlCommand orphan(nullptr, true, "No document");
    orphan.SetRawText("corvane-test\n");
    EXPECT_FALSE(orphan.Do());
}

TEST_F(UndoTest, EachSnapshotRestoresIntoItsOwnDocument)
{
    AddPointStep(0, 0);
    vnDoc* other = NewDocument();
    {
        vnDocUndo undo(other, "Add Point");
        auto item = std::make_shared<vnPoint>(
            other->GetGeometryEngine()->AddPoint(SymScalar(SCReal(7)), SymScalar(SCReal(7))));
        other->GetItemSet()->Add(item);
        undo.Commit();
    }
    auto* history = static_cast<vnDocXmlCommandProcessor*>(other->GetCommandProcessor());
    ASSERT_TRUE(history->Undo());
    EXPECT_EQ(other->GetItemSet()->Size(), 0u);
    EXPECT_EQ(Items().Size(), 1u);
    delete other;
}

TEST_F(UndoTest, ClearingTheHistoryTakesANewBaseSnapshot)
{
    AddPointStep(0, 0);
    doc->ClearUndoHistory();
    EXPECT_EQ(History().GetCount(), 0u);
    AddPointStep(1, 0);
    ASSERT_EQ(History().GetCount(), 2u);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Items().Size(), 1u);
}

TEST(SnapshotCompressionTest, RoundTripAndWrongLength)
{
    const std::string raw(100000, 'x');
    std::string compressed;
    ASSERT_TRUE(vnDocXmlCommand::Compress(raw, compressed));
    EXPECT_LT(compressed.size(), raw.size());
    std::string back;
    ASSERT_TRUE(vnDocXmlCommand::Inflate(compressed, static_cast<std::uint32_t>(raw.size()), back));
    EXPECT_EQ(back, raw);
    EXPECT_FALSE(vnDocXmlCommand::Inflate(compressed, 10, back));
    EXPECT_FALSE(vnDocXmlCommand::Inflate("junk", 4, back));
}

TEST(OperationResultTextTest, CodesAndUnknownCodes)
{
    EXPECT_EQ(OperationResultText(0), "No error");
    EXPECT_EQ(OperationResultText(1), "Object not found");
    EXPECT_EQ(OperationResultText(2), "Over constrained");
    EXPECT_EQ(OperationResultText(3), "Wrong object type");
    EXPECT_EQ(OperationResultText(4), "");
    EXPECT_EQ(OperationResultText(-1), "");
}

TEST_F(UndoTest, UndoAndRedoKeepTheNameTheDocumentWasSavedUnder)
{
    doc->SetCodec(std::make_shared<TitledCodec>());
    doc->SetTitle("unnamed1");
    AddPointStep(0, 0);
    // Saved under a new name, then edited.
    doc->SetTitle("x.xml");
    doc->SetFilename("/figures/x.xml", false);
    AddPointStep(3, 4);

    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Items().Size(), 1u);
    EXPECT_EQ(doc->GetTitle(), "x.xml");
    EXPECT_EQ(doc->GetFilename(), "/figures/x.xml");
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Items().Size(), 0u);
    EXPECT_EQ(doc->GetTitle(), "x.xml");
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(doc->GetUserReadableName(), "x.xml");
}

} // namespace
