#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "plots/vnPlot.h"
#include "plots/vnTable.h"
#include "plots/vnVariablePlot.h"

namespace {

using UndoTest = DocTestFixture;

// Writes the document's title and file name into the text and reads them
// back, as a format that keeps the document's name would: a snapshot then
// holds the name of its time.
class NamedCodec : public TestDocCodec
{
public:
    bool Write(vnDoc& doc, bool snapshot, std::string& bytes) override
    {
        if (!TestDocCodec::Write(doc, snapshot, bytes))
            return false;
        bytes = "title " + doc.GetTitle().utf8_string() + "\nfile " + doc.GetFilename().utf8_string() + "\n" +
                bytes;
        return true;
    }
    bool Read(vnDoc& doc, const std::string& bytes) override
    {
        std::istringstream in(bytes);
        std::string title, file;
        if (!std::getline(in, title) || title.rfind("title ", 0) != 0 || !std::getline(in, file) ||
            file.rfind("file ", 0) != 0)
            return false;
        doc.SetTitle(wxString::FromUTF8(title.substr(6)));
        doc.SetFilename(wxString::FromUTF8(file.substr(5)), false);
        const std::size_t rest = title.size() + file.size() + 2;
        return TestDocCodec::Read(doc, bytes.substr(std::min(rest, bytes.size())));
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
    doc->SetCodec(std::make_shared<NamedCodec>());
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

// Two steps change the variable b, the radius of a circle; undoing the
// second must bring back every number computed from b, not only b: the
// circle's Real area, and the table and the plot of its exact area f against
// another variable a.
TEST_F(UndoTest, UndoOfAVariableChangeBringsBackTheNumbersComputedFromIt)
{
    // The program's own format: a snapshot keeps constraints, variables,
    // measures, tables and plots.
    doc->SetCodec(nullptr);
    {
        vnDocUndo start(doc, "Start");
        start.Commit();
    }
    const auto named = [](const wchar_t* name, double value) {
        return vnValueRef(SymExpression(SymScalar(name, SCReal(value))), 0);
    };
    ASSERT_FALSE(doc->AddDistanceConstraint(Point(0, 0), Point(2, 0), named(L"a", 2)).expired());
    const auto circle = Circle(Point(5, 5), Point(7, 5));
    ASSERT_FALSE(doc->AddCircleRadiusConstraint(circle, named(L"b", 2)).expired());
    const vnItemRef real = doc->AddAreaMeasure(circle, 1);
    const vnItemRef exact = doc->AddAreaMeasure(circle, 0);
    ASSERT_FALSE(real.expired());
    ASSERT_FALSE(exact.expired());
    // As the drawing view does after making a measure.
    doc->UpdateItemSymbolicResult(real, false);
    doc->UpdateItemSymbolicResult(exact, false);
    const auto measure = std::dynamic_pointer_cast<vnAreaMeasure>(exact.lock());
    ASSERT_TRUE(measure);
    // Bounded far above any evaluation of this small figure.
    for (int i = 0; i < 3000 && measure->GetCurrentResult().kind != kResultComplete; ++i)
        wxMilliSleep(10);
    // The table and the plot name their results as a file stores them.
    vnResult f;
    ASSERT_TRUE(doc->FindMeasurementResult(measure->GetResultName().GetText(), f))
        << measure->GetResultName().GetText();
    vnVariable a;
    ASSERT_TRUE(Variables().Find(L"a", a));
    auto tableData = std::make_shared<vnTableData>();
    tableData->SetVariable(a);
    tableData->rowCount = 3;
    tableData->start = 1;
    tableData->end = 3;
    tableData->AddResult(f);
    ASSERT_FALSE(doc->AddTableBox(RealRect(0, 0, 100, 100), tableData).expired());
    auto plotData = std::make_shared<vnPlotData>();
    plotData->SetVariable(a);
    plotData->start = 0;
    plotData->end = 3;
    plotData->AddResult(f);
    ASSERT_FALSE(doc->AddPlotBox(RealRect(0, 0, 100, 100), plotData, 100, 100).expired());

    // What the figure shows of b: the Real area, the table's cell and the
    // plot's value at a = 3 (undo rebuilds the items: they are found anew).
    const auto shown = [this] {
        struct
        {
            double area = NAN;
            double cell = NAN;
            double plotted = NAN;
        } seen;
        for (const auto& item : ItemsOf<vnAreaMeasure>()) {
            const SymExpression value = item->GetResult(0).value.GetExpression(0);
            if (item->GetValueType() == 1 && value.IsScalar())
                seen.area = value.ToScalar().GetValue().x;
        }
        const auto tables = ItemsOf<vnTableBox>();
        if (tables.size() == 1 && tables[0]->GetTable() && tables[0]->GetTable()->GetNumberRows() > 2 &&
            tables[0]->GetTable()->GetNumberCols() > 1)
            tables[0]->GetTable()->GetCellValue(2, 1).ToCDouble(&seen.cell);
        const auto plots = ItemsOf<vnPlotBox>();
        if (plots.size() == 1 && plots[0]->GetPlot())
            if (const auto* curve = dynamic_cast<const vnVariablePlot*>(plots[0]->GetPlot()->GetLayer(2)))
                seen.plotted = curve->ValueAt(3);
        return seen;
    };
    const double at4 = 16 * std::numbers::pi, at7 = 49 * std::numbers::pi;
    ASSERT_TRUE(doc->SetVariableValue(L"b", 4, "Set Variable Value"));
    const auto before = shown();
    ASSERT_NEAR(before.area, at4, 1e-9);
    ASSERT_TRUE(doc->SetVariableValue(L"b", 7, "Set Variable Value"));
    const auto changed = shown();
    ASSERT_NEAR(changed.area, at7, 1e-9);

    ASSERT_TRUE(History().Undo());
    ASSERT_NEAR(Variables().Get(L"b").value.GetValue().x, 4, 1e-9);
    const auto after = shown();
    EXPECT_NEAR(after.area, at4, 1e-9) << "the Real area";
    EXPECT_NEAR(after.cell, at4, 1e-6) << "the table of f";
    EXPECT_NEAR(after.plotted, at4, 1e-9) << "the plot of f";
}

// A refused addition that took back what it added leaves only the numbers the
// solver found meanwhile: they go back to the last digit, and the items stay
// themselves, also one no step holds. A figure that changed more (a range, an
// item) is left as it is, and so is one whose addition was not refused.
TEST_F(UndoTest, KeptNumbersGoBackAfterARefusalOfAnAdditionThatChangedNothingElse)
{
    struct Case
    {
        const char* name;
        bool refused;
        double maximum;
        bool addPoint;
        bool givenBack;
    };
    const Case cases[] = {
        {"refused, the numbers alone", true, 0, false, true},
        {"refused, a range too", true, 50, false, false},
        {"refused, an item too", true, 0, true, false},
        {"made", false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const auto a = Point(0, 0);
        const auto b = Point(2, 0);
        ASSERT_FALSE(
            doc->AddDistanceConstraint(a, b, vnValueRef(SymExpression(SymScalar(L"d", SCReal(2))), 0)).expired());
        // Drawn outside any step.
        const auto segment = Segment(a, b);
        const auto places = [this] {
            std::vector<double> coordinates;
            for (const auto& point : ItemsOf<vnPoint>()) {
                const s_point p = GetPointLocation(point->GetSCGObject());
                coordinates.insert(coordinates.end(), {p.x.x, p.y.x});
            }
            return coordinates;
        };
        const std::vector<double> at = places();
        const std::map<std::wstring, double> values = doc->GetVariableValueMap();
        std::vector<double> moved;
        {
            vnDocKeptNumbers kept(doc);
            vnVariable changed;
            ASSERT_TRUE(Variables().Find(L"d", changed));
            changed.value = SymScalar(SCReal(2.718281828459045));
            if (c.maximum != 0)
                changed.maximum = SCReal(c.maximum);
            ASSERT_TRUE(doc->ChangeVariable(changed));
            if (c.addPoint)
                Point(5, 5);
            moved = places();
            ASSERT_NE(std::vector<double>(moved.begin(), moved.begin() + 4), at) << "nothing moved";
            if (c.refused)
                kept.Refuse();
        }
        if (c.givenBack) {
            EXPECT_EQ(doc->GetVariableValueMap(), values);
            EXPECT_EQ(places(), at);
        } else {
            EXPECT_NE(doc->GetVariableValueMap(), values);
            EXPECT_EQ(places(), moved);
        }
        const auto points = ItemsOf<vnPoint>();
        ASSERT_GE(points.size(), 2u);
        EXPECT_EQ(points[0], a);
        EXPECT_EQ(points[1], b);
        EXPECT_EQ(ItemsOf<vnLineSegment>(), std::vector<std::shared_ptr<vnLineSegment>>{segment});
    }
}

} // namespace
