/*
 * Deletes items through the selection or through a remover held by the test, and checks what goes
 * with them, what stays and how many undo steps result. A typical test takes the history count,
 * selects, deletes and then expects one more entry, however many items went. Tests often keep
 * shared pointers to their items, so they tell removal by searching the item list; expiry is
 * checked only where the test holds weak references.
 */
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemRemover.h"

namespace {

class ItemRemoverTest : public DocTestFixture
{
protected:
    // The items a walk over all items meets (it drops items that lost a parent).
    std::size_t LiveItems()
    {
        class Counter : public vnItemVisitor
        {
        public:
            void VisitItem(vnItem&, const vnItemRef&) override { ++count; }
            std::size_t count = 0;
        } counter;
        doc->Accept(counter, false);
        return counter.count;
    }
    // Reports the change after selecting, so call this before DeleteSelectedItems.
    void Select(const vnItemRefList& items)
    {
        doc->SelectItems(items, true, true);
        doc->SelectionChanged();
    }
};

TEST_F(ItemRemoverTest, APointTakesWhatRestsOnItInOneStep)
{
    AddPointStep(5, 5);
    vnItemPtr a, b;
    vnItemRef segment;
    {
        // Both points and the segment go into one step, apart from the point at (5, 5) and from
        // the measure added later.
        vnDocUndo undo(doc, "Add Segment");
        a = Point(0, 0);
        b = Point(3, 0);
        segment = Segment(a, b);
        undo.Commit();
    }
    DistanceMeasure(a, b);
    const std::size_t entries = History().GetCount();
    // Five are the point at (5, 5), A, B, the segment and the measure. Deleting A leaves three:
    // the point at (5, 5), B and the measure. The undo then gives four: the point at (5, 5), A, B
    // and the segment.
    ASSERT_EQ(LiveItems(), 5u);

    Select({a});
    doc->DeleteSelectedItems();
    // B stays: it does not depend on A (the test's hold on A keeps the
    // measure among the live items).
    EXPECT_EQ(LiveItems(), 3u);
    EXPECT_NE(Items().FindShared(b.get()), nullptr);
    // The reference is weak, so this shows that the segment was destroyed and not just taken off
    // the list.
    EXPECT_TRUE(segment.expired());
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Remove Items");

    // One undo brings the point and the segment back (the test codec keeps no
    // measures).
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Items().Size(), 4u);
}

TEST_F(ItemRemoverTest, ALabelAloneIsHiddenNotRemoved)
{
    auto a = AddPointStep(0, 0);
    auto label = std::make_shared<vnLabel>();
    label->SetParentItem(a, 0);
    Items().Add(label);
    const std::size_t entries = History().GetCount();
    Select({label});
    doc->DeleteSelectedItems();
    // The label must still be in the list and yet be invisible. Hiding counts as a change, so it
    // records a step under the same name as a removal.
    EXPECT_NE(Items().FindShared(label.get()), nullptr);
    EXPECT_FALSE(IsItemVisible(*label));
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Remove Items");
}

TEST_F(ItemRemoverTest, NothingSelectedRecordsNothing)
{
    AddPointStep(0, 0);
    // Clears the flag left by the setup, so that the check at the end sees only what the calls
    // below do.
    doc->Modify(false);
    const std::size_t entries = History().GetCount();
    doc->SelectionChanged();
    doc->DeleteSelectedItems();
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ItemRemoverTest, RemovalsWhileTheRemoverIsHeldShareItsStep)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 0), c = Point(2, 0);
    const std::size_t entries = History().GetCount();
    {
        // While this pointer lives, GetItemRemover hands out the same object, so the direct
        // removal of b and the deletion of the selected c gather in it. The history stays as it
        // was until the block ends and the hold is released; then both removals appear as one
        // step, and only a is left.
        const std::shared_ptr<vnDocItemRemover> held = doc->GetItemRemover();
        held->RemoveItem(b, true);
        Select({c});
        doc->DeleteSelectedItems();
        EXPECT_EQ(doc->GetItemRemover(), held);
        EXPECT_EQ(History().GetCount(), entries);
    }
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(Items().Size(), 1u);

    // A gone item: nothing removed, no step.
    doc->Modify(false);
    // The remover is a temporary here and is released at the end of the statement, so a step would
    // already be in the history when the count is read.
    doc->GetItemRemover()->RemoveItem(vnItemRef(), false);
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(ItemRemoverTest, PermanentItemsAndAxesStayAndAreSelectedAgain)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 0);
    // Changes a copy and sets it back on the item, instead of editing the item's properties in
    // place.
    vnDisplayProperties permanent = *a->GetDisplayProperties();
    permanent.SetPermanent(true);
    a->SetDisplayProperties(permanent);
    auto axis = std::make_shared<vnLineAxis>(
        Engine().AddLine(SymScalar(SCReal(0)), SymScalar(SCReal(1)), SymScalar(SCReal(0)), false), 0);
    Items().Add(axis);

    // A mixed selection: the permanent point and the axis must not keep b from being deleted, and
    // only those two are selected again afterwards.
    Select({a, b, axis});
    doc->DeleteSelectedItems();
    EXPECT_NE(Items().FindShared(a.get()), nullptr);
    EXPECT_NE(Items().FindShared(axis.get()), nullptr);
    EXPECT_EQ(Items().FindShared(b.get()), nullptr);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(axis->IsSelected());

    // The view's stash of the axes' selection.
    doc->StashAxesSelection(false);
    // The first call takes the selection off the axis and the second brings it back, so the calls
    // only make sense in this order.
    EXPECT_FALSE(axis->IsSelected());
    doc->StashAxesSelection(true);
    EXPECT_TRUE(axis->IsSelected());
}

TEST_F(ItemRemoverTest, AnEquationConstraintTakesItsFunctionEvenAPermanentOne)
{
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    auto function =
        std::make_shared<vnCartesianFunction>(Engine().AddFunction(x * x, x), SCReal(0), SCReal(0));
    Items().Add(function);
    bool ok = false;
    const SCGObject edge = Engine().AddFunctionEquation(function->GetSCGObject(), x * x, x, &ok);
    // The constraint below wraps this engine object, so the test stops here if the engine did not
    // accept the equation.
    ASSERT_TRUE(ok);
    auto constraint = std::make_shared<vnCartesianFunctionEquationConstraint>(edge, function, vnValueRef(),
                                                                              vnEquation::kImplicit);
    Items().Add(constraint);
    auto other = std::make_shared<vnCartesianFunction>(Engine().AddFunction(x, x), SCReal(0), SCReal(0));
    Items().Add(other);

    // The function dialog's look-up of the constraint on its function.
    vnItemRef found;
    EXPECT_TRUE(doc->FindConstraintForFunction(function, found));
    EXPECT_EQ(found.lock(), constraint);
    // found still refers to the constraint from the call before. A failed look-up has to clear it,
    // or a caller that ignores the return value would go on with the wrong constraint.
    EXPECT_FALSE(doc->FindConstraintForFunction(other, found));
    EXPECT_TRUE(found.expired());

    vnDisplayProperties permanent = *function->GetDisplayProperties();
    permanent.SetPermanent(true);
    function->SetDisplayProperties(permanent);
    // Only the constraint is selected. A permanent function has to go along with it, although a
    // permanent item that is selected itself stays.
    Select({constraint});
    doc->DeleteSelectedItems();
    EXPECT_EQ(Items().FindShared(constraint.get()), nullptr);
    EXPECT_EQ(Items().FindShared(function.get()), nullptr);
    EXPECT_NE(Items().FindShared(other.get()), nullptr);
}

TEST_F(ItemRemoverTest, ARotationWithoutAnExplicitPairLeftIsDeletedToo)
{
    AddPointStep(5, 5); // the base snapshot is behind us
    auto centre = Point(0, 0);
    auto source = Point(1, 0);
    auto kept = Point(2, 0);
    // The rotations share one centre, which is never deleted, so they differ only in their
    // explicit pair from one point to another. Deleting source therefore leaves loses and
    // permanentOne without a pair, while keeps still has the pair that starts at kept.
    auto makeRotation = [&](const vnItemPtr& from, const vnItemPtr& to) {
        auto rotation = std::make_shared<vnRotation>(
            Engine().AddRotation(centre->GetSCGObject(), SymScalar(SCReal(1))), centre, vnValueRef());
        rotation->RecordImage(from, to, true);
        Items().Add(rotation);
        return rotation;
    };
    auto loses = makeRotation(source, Point(0, 1));
    auto keeps = makeRotation(kept, Point(0, 2));
    // A permanent one that loses its pair stays, and the deletion ends.
    auto permanentOne = makeRotation(source, Point(0, 3));
    vnDisplayProperties permanent = *permanentOne->GetDisplayProperties();
    permanent.SetPermanent(true);
    permanentOne->SetDisplayProperties(permanent);

    Select({source});
    const std::size_t entries = History().GetCount();
    // Removing source leads to a second deletion, for the rotations left without a pair. It takes
    // loses but cannot take permanentOne, so repeating it until no such rotation remained would
    // never finish.
    doc->DeleteSelectedItems();
    EXPECT_EQ(Items().FindShared(source.get()), nullptr);
    EXPECT_EQ(Items().FindShared(loses.get()), nullptr);
    EXPECT_NE(Items().FindShared(keeps.get()), nullptr);
    EXPECT_NE(Items().FindShared(permanentOne.get()), nullptr);
    EXPECT_EQ(History().GetCount(), entries + 1); // the nested deletion shares the step
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Remove Items");
}

TEST_F(ItemRemoverTest, PlotsAndTablesLoseDeletedResultsAndGoWhenEmpty)
{
    AddPointStep(5, 5);
    auto a = Point(0, 0), b = Point(3, 0), c = Point(0, 4);
    auto first = DistanceMeasure(a, b), second = DistanceMeasure(a, c);
    auto table = [&](std::initializer_list<vnResult> results) {
        auto data = std::make_shared<vnTableData>();
        for (const vnResult& r : results)
            data->AddResult(r);
        auto box = std::make_shared<vnTableBox>(RealRect{0, 0, 10, 10}, data);
        Items().Add(box);
        return box;
    };
    // Each table shows one measure and the plot shows both. When first is deleted, onlyFirst
    // becomes empty and goes, onlySecond is untouched, and the plot drops from two results to one
    // and stays.
    auto onlyFirst = table({first->GetCurrentResult()});
    auto onlySecond = table({second->GetCurrentResult()});
    auto plotData = std::make_shared<vnPlotData>();
    plotData->AddResult(first->GetCurrentResult());
    plotData->AddResult(second->GetCurrentResult());
    auto plot = std::make_shared<vnPlotBox>(RealRect{0, 0, 10, 10}, plotData, 0, 0);
    Items().Add(plot);

    const std::size_t entries = History().GetCount();
    Select({first});
    doc->DeleteSelectedItems();
    EXPECT_EQ(Items().FindShared(first.get()), nullptr);
    EXPECT_EQ(Items().FindShared(onlyFirst.get()), nullptr);
    EXPECT_NE(Items().FindShared(onlySecond.get()), nullptr);
    ASSERT_NE(Items().FindShared(plot.get()), nullptr);
    EXPECT_EQ(plotData->GetResultCount(), 1);
    // The remaining result has moved up to index 0, so an index kept from before the deletion
    // would no longer fit.
    EXPECT_EQ(plotData->GetResultName(0), second->GetResultName().GetText());
    EXPECT_EQ(History().GetCount(), entries + 1);

    // A point no box shows anything of: the boxes and the selection stay.
    Select({b});
    doc->DeleteSelectedItems();
    EXPECT_NE(Items().FindShared(onlySecond.get()), nullptr);
    EXPECT_FALSE(onlySecond->IsSelected());
    EXPECT_EQ(plotData->GetResultCount(), 1);
}

TEST_F(ItemRemoverTest, AStoredTransformationNeedsAnExplicitPairToBeAdded)
{
    auto centre = Point(0, 0), source = Point(1, 0), image = Point(0, 1);
    for (const bool explicitPair : {false, true}) {
        // Each pass makes its own engine object and rotation, so nothing of the refused one
        // reaches the second pass. The pair is recorded before the rotation is offered to the
        // document, because the answer depends on it: without an explicit pair the call returns
        // false and the rotation stays out of the list.
        const SCGObject object = Engine().AddRotation(centre->GetSCGObject(), SymScalar(SCReal(1)));
        auto rotation = std::make_shared<vnRotation>(object, centre, vnValueRef());
        rotation->RecordImage(source, image, explicitPair);
        EXPECT_EQ(doc->AddLoadedTransformation(rotation, object, {}, {}), explicitPair);
        EXPECT_EQ(Items().FindShared(rotation.get()) != nullptr, explicitPair);
    }
}

TEST_F(ItemRemoverTest, APointTakesOnlyWhatDependsOnItNoFreePoint)
{
    // Segment AB, its perpendicular bisector, C on the bisector, and the
    // distances CA and CB, measured or constrained. Deleting A takes the
    // segment, the bisector's constraint and CA; B, C, the line and CB stay.
    for (const bool constrained : {false, true}) {
        SCOPED_TRACE(constrained ? "constraints" : "measures");
        // Both passes run inside one test, so each starts by replacing the document. Otherwise the
        // second pass would find the first one's line as well and fail the check for exactly one
        // line. Tearing down first also keeps the calls paired with those the test framework makes
        // around the body.
        TearDown();
        SetUp();
        // The test keeps no hold on A, so that what hangs on it sees it go.
        const vnItemRef a = Point(-2, 0);
        const auto b = Point(2, 0);
        const vnItemRef segment = doc->AddLineSegment(a, b);
        const vnItemRef bisector = doc->AddPerpendicularBisector(a, b);
        ASSERT_FALSE(bisector.expired());
        // The call above returned the constraint, so the line it made is looked up by its class.
        const auto lines = ItemsOf<vnLineInfinite>();
        ASSERT_EQ(lines.size(), 1u);
        // With A at (-2, 0) and B at (2, 0) the bisector is the line x = 0, so (0, 3) lies on it.
        const vnItemRef c =
            doc->AddPointOnObjects(s_point(SCReal(0), SCReal(3)), lines.front(), {}, SCReal(0));
        ASSERT_FALSE(c.expired());
        const auto distance = [&](const vnItemRef& from) {
            // Both constraints can ask for 4 because every point of the bisector is equally far
            // from A and B: with those two in place, C at (0, 3.46) meets both.
            return constrained
                       ? doc->AddDistanceConstraint(c, from, vnValueRef(SymExpression(SymScalar(4)), 0))
                       : doc->AddDistanceMeasure(c, from);
        };
        const vnItemRef ca = distance(a);
        const vnItemRef cb = distance(b);
        ASSERT_FALSE(ca.expired());
        ASSERT_FALSE(cb.expired());

        // The two distances must be separate items, or CB could not outlive CA.
        ASSERT_NE(ca.lock(), cb.lock());
        Select({a});
        doc->DeleteSelectedItems();
        EXPECT_TRUE(a.expired());
        EXPECT_TRUE(segment.expired());
        EXPECT_TRUE(bisector.expired());
        // Either outcome counts as gone: the item is destroyed, or it is marked as having lost a
        // parent, and such items are dropped by the next walk.
        EXPECT_TRUE(ca.expired() || ca.lock()->HasLostParent());
        EXPECT_TRUE(Items().FindShared(b.get()) != nullptr) << "B is free";
        EXPECT_FALSE(c.expired());
        ASSERT_FALSE(cb.expired());
        EXPECT_FALSE(cb.lock()->HasLostParent());
        // The line outlives the constraint that made it a bisector, and C, which lies on it, stays
        // as well.
        EXPECT_EQ(ItemsOf<vnLineInfinite>().size(), 1u);
    }
}

} // namespace
