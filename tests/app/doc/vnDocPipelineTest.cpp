#include "doc/DocTestFixture.h"

namespace {

class PipelineTest : public DocTestFixture
{
protected:
    // A pipeline run walks the items in priority order; this item counts it.
    std::shared_ptr<TestDocItem> Counter()
    {
        auto item = std::make_shared<TestDocItem>(50);
        Items().Add(item);
        return item;
    }

    // Two points held by their coordinates and a distance between them that
    // the planner takes but the figure cannot meet: resolving reports the
    // figure over-constrained.
    std::shared_ptr<TestDocItem> AddImpossibleDistance()
    {
        auto a = Point(0, 0);
        auto b = Point(3, 0);
        Engine().AddCoordinates(a->GetSCGObject(), SymScalar(0), SymScalar(0));
        Engine().AddCoordinates(b->GetSCGObject(), SymScalar(3), SymScalar(0));
        doc->ResolveAndUpdate();
        doc->ClearUndoHistory();
        AddPointStep(9, 9); // base snapshot and one entry
        ConstraintAddTransaction transaction(doc, "Add Distance Constraint");
        bool ok = false;
        const SCGObject constraint =
            Engine().AddDistance(a->GetSCGObject(), b->GetSCGObject(), SymScalar(5), &ok);
        EXPECT_TRUE(constraint);
        auto item = std::make_shared<TestDocItem>(7, constraint);
        Items().Add(item);
        doc->Modify(true);
        transaction.SetResult(item);
        return item;
    }
};

TEST_F(PipelineTest, NestedBatchesRunThePipelineOnceAtTheOuterClose)
{
    auto counter = Counter();
    {
        vnDocResolveConstraints outer(doc);
        {
            vnDocResolveConstraints inner(doc);
        }
        EXPECT_EQ(counter->visits, 0);
    }
    EXPECT_GT(counter->visits, 0);
    const int once = counter->visits;
    doc->ResolveAndUpdate();
    EXPECT_EQ(counter->visits, 2 * once);
    doc->EndResolveBatch(); // unbalanced: nothing
    EXPECT_EQ(counter->visits, 2 * once);
}

TEST_F(PipelineTest, ConflictKeepsTheStepOpenUntilTheReportIsReleased)
{
    std::weak_ptr<TestDocItem> added = AddImpossibleDistance();
    EXPECT_EQ(History().GetCount(), 2u);
    EXPECT_EQ(doc->GetUndoNesting(), 1);
    auto report = doc->TakeConflictReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->item.lock(), added.lock());
    EXPECT_FALSE(doc->TakeConflictReport());

    // Letting the constraint stand: the step closes and stores its entry.
    report.reset();
    EXPECT_EQ(doc->GetUndoNesting(), 0);
    ASSERT_EQ(History().GetCount(), 3u);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Distance Constraint");
}

TEST_F(PipelineTest, RollbackRestoresTheFigureWithoutTheConstraintAndStoresNothing)
{
    AddImpossibleDistance();
    const std::string before = SnapshotTexts().back();
    auto report = doc->TakeConflictReport();
    ASSERT_TRUE(report);
    report->undo->Rollback();
    report.reset();
    EXPECT_EQ(doc->GetUndoNesting(), 0);
    EXPECT_FALSE(doc->IsRollbackRequested());
    EXPECT_EQ(History().GetCount(), 2u);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Items().Size(), 3u); // the two points and the extra one
}

TEST_F(PipelineTest, LockedUpdatesRunNothingAndTheNextRunReleasesTheReport)
{
    auto counter = Counter();
    AddPointStep(0, 0);
    const std::size_t entries = History().GetCount();
    counter->visits = 0;
    doc->LockUpdates();
    {
        ConstraintAddTransaction transaction(doc, "Add Incidence");
        transaction.SetResult(counter);
    }
    EXPECT_EQ(counter->visits, 0);
    EXPECT_FALSE(doc->IsSymbolicUpdatePending()); // not marked while locked
    EXPECT_EQ(doc->GetUndoNesting(), 1);          // the report holds the step
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_FALSE(doc->UpdateAll(false));
    EXPECT_FALSE(doc->HasUnconstructedObjects());
    EXPECT_FALSE(doc->NeedsSymbolicUpdate());
    EXPECT_EQ(doc->UnlockUpdates(), 0);
    EXPECT_EQ(doc->UnlockUpdates(), 0);

    doc->ResolveAndUpdate();
    EXPECT_GT(counter->visits, 0);
    EXPECT_EQ(doc->GetUndoNesting(), 0);
    EXPECT_EQ(History().GetCount(), entries + 1);
}

TEST_F(PipelineTest, SuspendedUpdatesRefuseUpdateAllAndPendingMarks)
{
    doc->SetUpdatesSuspended(true);
    doc->MarkSymbolicUpdatePending();
    EXPECT_FALSE(doc->IsSymbolicUpdatePending());
    EXPECT_FALSE(doc->UpdateAll(false));
    EXPECT_FALSE(doc->UpdateSymbolicResults(true));
    doc->SetUpdatesSuspended(false);
    doc->MarkSymbolicUpdatePending();
    EXPECT_TRUE(doc->IsSymbolicUpdatePending());
    doc->ResolveAndUpdate();
    EXPECT_FALSE(doc->IsSymbolicUpdatePending());
}

} // namespace
