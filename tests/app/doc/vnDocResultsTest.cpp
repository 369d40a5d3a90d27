/*
 * Checks how a document takes in results that arrive through its background evaluate handler, and
 * what its result manager answers about names and weights. Reports are made on a worker thread
 * that is joined before the toolkit's pending events are dispatched on the test's own thread, so
 * an effect is looked for only after that dispatch. The tests then read the stored result, the
 * plots and tables, or the history to tell a complete report from a partial one. One test installs
 * its own evaluator for the background evaluation and takes it away again at its end.
 */
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <wx/app.h>

#include "doc/DocTestFixture.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/vnDocResults.h"
#include "support/AtOnceEvaluator.h"
#include "support/SymValueTestSupport.h"

namespace {

class ResultsTest : public DocTestFixture
{
protected:
    // Static, because the worker in the test of the gone document calls it from a lambda that
    // captures no fixture.
    static vnResultValue Value(double x)
    {
        return vnResultValue(vnValueRef(SymExpression(SymScalar(SCReal(x))), 0));
    }
    // Reports from a worker thread, then lets the toolkit dispatch the queue.
    void Report(int id, int kind, double x)
    {
        std::thread worker(
            [this, id, kind, x] { doc->GetBackgroundEvaluateHandler()->OnResult(id, kind, Value(x)); });
        // Joining first guarantees that the report has been made before the queue is dispatched;
        // otherwise the dispatch could run too early and miss it.
        worker.join();
        wxTheApp->ProcessPendingEvents();
    }
};

TEST_F(ResultsTest, CompleteResultsAreKeptByIdPartialOnesAreNot)
{
    // An id without a stored result answers with kResultNone, which is also what a partial report
    // leaves behind.
    Report(7, kResultPartial, 1);
    EXPECT_EQ(doc->GetResult(7).kind, kResultNone);

    Report(7, kResultComplete, 2);
    // The second complete report under id 7 replaces the first, so the text read below is 3 and
    // not 2.
    Report(7, kResultComplete, 3);
    const vnResult result = doc->GetResult(7);
    EXPECT_EQ(result.kind, kResultComplete);
    EXPECT_EQ(result.id, 7);
    EXPECT_EQ(result.value.GetExpression(0).ToScalar().GetText(15), L"3");

    // A negative id is not kept, even when the report is complete.
    Report(-1, kResultComplete, 4);
    EXPECT_EQ(doc->GetResult(-1).kind, kResultNone);

    // An event of another class with the same id is ignored.
    wxCommandEvent other(wxEVT_MENU, DocResultChangedId());
    doc->ProcessEvent(other);
    EXPECT_EQ(doc->GetResult(7).kind, kResultComplete);
}

TEST_F(ResultsTest, CompleteResultsBringPlotsAndTablesUpToDate)
{
    AddPointStep(9, 9);
    auto a = Point(0, 0), b = Point(3, 0), kept = Point(5, 5);
    auto distance = DistanceMeasure(a, b);
    // A copy of the measure's result with both values overwritten by 0. The points are 3 apart, so
    // the table shows 0 until it is refreshed from the measure and 3 afterwards.
    vnResult stale = distance->GetCurrentResult();
    stale.value = stale.value2 = vnValueRef(SymExpression(SymScalar(SCReal(0))), 0);
    auto tableData = std::make_shared<vnTableData>();
    tableData->AddResult(stale);
    auto table = std::make_shared<vnTableBox>(RealRect{0, 0, 10, 10}, tableData);
    Items().Add(table);
    // A plot of a result that no longer has a value: nothing left to show.
    vnResult empty;
    empty.name = SCName(L"gone");
    auto plotData = std::make_shared<vnPlotData>();
    plotData->AddResult(empty);
    auto plot = std::make_shared<vnPlotBox>(RealRect{0, 0, 10, 10}, plotData, 0, 0);
    Items().Add(plot);
    // This point has nothing to do with the results; it is selected to show that the refresh
    // neither removes it nor loses its selection.
    doc->SelectItems({kept}, true, true);
    doc->SelectionChanged();

    Report(3, kResultPartial, 1);
    EXPECT_EQ(tableData->GetResultValue(0).GetExpression(0).GetText(15), L"0");
    EXPECT_NE(Items().FindShared(plot.get()), nullptr);

    const std::size_t entries = History().GetCount();
    // One complete report does both jobs, refreshing the table and removing the empty plot, and
    // adds a single history entry for them.
    Report(3, kResultComplete, 1);
    EXPECT_EQ(tableData->GetResultValue(0).GetExpression(0).GetText(15), L"3");
    EXPECT_EQ(Items().FindShared(plot.get()), nullptr);
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_NE(Items().FindShared(kept.get()), nullptr);
    EXPECT_TRUE(kept->IsSelected());

    doc->RenameResultInPlotsAndTables(distance->GetResultName(), SCName(L"len"));
    EXPECT_EQ(tableData->GetResultName(0), L"len");
}

TEST_F(ResultsTest, ALateReportOfAGoneDocumentQueuesNothing)
{
    // The handler and the manager are held by shared pointers and so outlive the document. They
    // must then answer without it: no weight limit but INT_MAX, an empty name, and a refused
    // reservation.
    vnDoc* other = NewDocument();
    const std::shared_ptr<vnDoc::BackgroundEvaluateHandler> handler = other->GetBackgroundEvaluateHandler();
    const std::shared_ptr<vnDoc::ResultManager> manager = other->GetResultManager();
    delete other;
    std::thread worker([handler] { handler->OnResult(1, kResultComplete, Value(1)); });
    worker.join();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(manager->MaxResultWeight(), INT_MAX);
    EXPECT_TRUE(manager->MakeResultName(SCName(L"a"), true).GetText().empty());
    EXPECT_FALSE(manager->ReserveName(SCName(L"a")));
}

TEST_F(ResultsTest, ResultNamesComeFromTheEngine)
{
    const std::shared_ptr<vnDoc::ResultManager> manager = doc->GetResultManager();
    const SCName first = manager->MakeResultName(SCName(), false);
    EXPECT_FALSE(first.GetText().empty());
    EXPECT_NE(manager->MakeResultName(SCName(), false).GetText(), first.GetText());
    // The free name d is handed out as it stands and is taken from then on. The same request
    // therefore gives another name, and reserving d fails while e still succeeds.
    EXPECT_EQ(manager->MakeResultName(SCName(L"d"), true).GetText(), L"d");
    EXPECT_NE(manager->MakeResultName(SCName(L"d"), true).GetText(), L"d");
    EXPECT_FALSE(manager->ReserveName(SCName(L"d")));
    EXPECT_TRUE(manager->ReserveName(SCName(L"e")));
    EXPECT_EQ(manager->MaxResultWeight(), vnDoc::MaxDiagramResultWeightLimit());
}

// A formula that agrees with the figure when read, but names a variable the
// measured distance does not depend on, is found stale once that variable
// takes another value, though no point of the distance moved; read again
// at the same values, the mended result stands.
TEST_F(ResultsTest, AFormulaConfirmedOnceIsFoundStaleAfterAChangeOfAVariable)
{
    vnBackgroundEvaluate::SetEvaluator(std::make_shared<AtOnceEvaluator>());
    const vnItemRef b = doc->AddPoint(s_point(4, 0), SCReal(0));
    const vnItemRef c = doc->AddPoint(s_point(1, 3), SCReal(0));
    const vnItemRef d = doc->AddPoint(s_point(6, 0), SCReal(0));
    const vnItemRef e = doc->AddPoint(s_point(8, 0), SCReal(0));
    // Brings in the variable c = 2 as the distance from 6 to 8, between two points the measured
    // distance does not use.
    ASSERT_FALSE(
        doc->AddDistanceConstraint(d, e, vnValueRef(SymExpression(SymScalar(L"c", SCReal(2))), 0)).expired());
    const vnItemPtr measure = doc->AddDistanceMeasure(b, c).lock();
    doc->UpdateAll(false);
    auto* holder = dynamic_cast<vnItemSymbolicResult*>(measure.get());
    ASSERT_NE(holder, nullptr);
    const double drawn = std::hypot(3.0, 3.0);
    // |BC| + c - 2: the distance drawn while c = 2.
    holder->GetGenerator().SetResult(
        vnValueRef(SymExpression(SymScalar(SCReal(drawn)) + SymScalar(L"c", SCReal(2)) - SymScalar(2)), 0));
    // Evaluates the formula with the document's present variable values, not with the numbers
    // stored in the formula itself.
    const auto valueRead = [&] {
        const SymExpression formula = measure->GetResult(0).value2.GetExpression(0);
        return ValueWith(formula.ToScalar(), doc->GetVariableValueMap());
    };
    EXPECT_NEAR(valueRead(), drawn, 1e-9);
    EXPECT_NEAR(valueRead(), drawn, 1e-9);

    // With c = 3 the planted formula would read one too much, the drawn distance + 3 - 2. Reading
    // the drawn distance again shows that it was replaced.
    ASSERT_TRUE(doc->SetVariableValue(L"c", 3));
    EXPECT_NEAR(GetPointLocation(c.lock()->GetSCGObject()).x.x, 1, 1e-9);
    EXPECT_NEAR(valueRead(), drawn, 1e-9);
    EXPECT_NEAR(valueRead(), drawn, 1e-9);
    vnBackgroundEvaluate::SetEvaluator(nullptr);
}

} // namespace
