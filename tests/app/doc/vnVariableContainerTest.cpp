/*
 * Checks how the document's variable and function records stay in step with the geometry engine.
 * AddVariable changes the engine, after which the container is expected to hold a matching record.
 * In the other direction a test edits a record through Get and sends it on with ApplyToEngine,
 * which returns false for an unknown name. Further tests cover the refresh held back by a batch
 * and the plots whose variable the engine does not have.
 */
#include <string>

#include "doc/DocTestFixture.h"
#include "doc/items/vnPlotBox.h"
#include "doc/vnDocUndo.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "expr/names/SymBaseFunction.h"

namespace {

class VariableContainerTest : public DocTestFixture
{
protected:
    // Adds a variable of the given value to the engine through a distance
    // constraint whose value it is.
    void AddVariable(const std::wstring& name, double value)
    {
        const SCGObject a = Engine().AddPoint(SymScalar(SCReal(0)), SymScalar(SCReal(0)));
        // The points lie exactly value apart, so the constraint already holds when it is added.
        const SCGObject b = Engine().AddPoint(SymScalar(SCReal(value)), SymScalar(SCReal(0)));
        bool ok = false;
        Engine().AddDistance(a, b, SymScalar(name, SCReal(value)), &ok);
        Engine().UpdateVariables(true);
    }
    vnVariableContainer& Variables() { return *doc->GetVariableContainer(); }
};

TEST_F(VariableContainerTest, NewVariablesGetARangeAroundTheirValue)
{
    struct Case
    {
        const wchar_t* name;
        double value, minimum, maximum;
    };
    // The range runs from half the value to twice the value, so 3 gives 1.5 to 6.
    for (const Case& c : {Case{L"a", 3, 1.5, 6}, Case{L"b", 0.5, 0.25, 1}}) {
        AddVariable(c.name, c.value);
        vnVariable record;
        ASSERT_TRUE(Variables().Find(c.name, record)) << c.name;
        EXPECT_DOUBLE_EQ(record.minimum.x, c.minimum) << c.name;
        EXPECT_DOUBLE_EQ(record.maximum.x, c.maximum) << c.name;
    }
}

TEST_F(VariableContainerTest, AKnownVariableKeepsItsRangeWhenItsValueChanges)
{
    AddVariable(L"a", 3);
    // Get returns a reference to the container's own record, so this write lasts. A range worked
    // out anew from the value 5 would start at 2.5 instead of -10.
    Variables().Get(L"a").minimum = SCReal(-10);
    Variables().Get(L"a").value = SymScalar(SCReal(5));
    ASSERT_TRUE(Variables().ApplyToEngine(L"a"));
    EXPECT_DOUBLE_EQ(Variables().Get(L"a").minimum.x, -10);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(VariableContainerTest, UnknownNamesChangeNothing)
{
    vnVariable& fallback = Variables().Get(L"nothing");
    // Unknown names share one fallback record, so something written through it would also appear
    // under other unknown names.
    EXPECT_EQ(&fallback, &Variables().Get(L"other"));
    vnVariable record;
    EXPECT_FALSE(Variables().Find(L"nothing", record));
    // Cleared first, so that the flag below tells of ApplyToEngine alone.
    doc->Modify(false);
    EXPECT_FALSE(Variables().ApplyToEngine(L"nothing"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(Variables().GetEntries().empty());

    vnVariableContainer alone;
    EXPECT_FALSE(alone.ApplyToEngine(L"a"));
}

TEST_F(VariableContainerTest, RecordTexts)
{
    vnVariable record(SCName(L"a"), SymScalar(SCReal(2)), true);
    record.minimum = SCReal(0);
    record.maximum = SCReal(8);
    EXPECT_EQ(record.GetLockedText(), L"+");
    // The rate is the range divided by the duration, here (8 - 0) / 4000 with the default
    // duration. A duration of 0 gives a rate of 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(record.GetAnimationRate(), 8 / 4000.0);
    record.animationDuration = 0;
    EXPECT_EQ(record.GetAnimationRate(), 0);
    EXPECT_FALSE(record.GetValueText().empty());
    EXPECT_TRUE(vnFunctionVariable().GetValueText().empty());
}

TEST_F(VariableContainerTest, AValueChangedInsideABatchIsRefreshedAtItsEnd)
{
    AddVariable(L"a", 3);
    {
        vnDocResolveConstraints batch(doc);
        EXPECT_EQ(doc->GetResolveBatchCount(), 1);
        // The mark is set by hand to make the refresh visible: it must outlast ApplyToEngine and
        // be cleared when batch is destroyed at the end of the block.
        doc->MarkSymbolicUpdatePending();
        Variables().Get(L"a").value = SymScalar(SCReal(4));
        Variables().ApplyToEngine(L"a");
        // The refresh waited: the pending mark is still set.
        EXPECT_TRUE(doc->IsSymbolicUpdatePending());
    }
    EXPECT_FALSE(doc->IsSymbolicUpdatePending());
}

TEST_F(VariableContainerTest, AFunctionRedefinedKeepsItsVariablesAndStartsNewOnesAt07)
{
    vnFunctionContainer& functions = *doc->GetFunctionContainer();
    // The 5 of b differs from the 0.7 expected at the end, so the last result shows which one was
    // used: 2 * 3 + 0.7 is 6.7, while 5 would give 11.
    const SymScalar x(std::wstring(L"x"), SCReal(0)), a(std::wstring(L"a"), SCReal(2)),
        b(std::wstring(L"b"), SCReal(5));

    vnFunctionVariable record(SCName(L"f"), SymScalar());
    record.SetDefinition(a * x, nullptr); // no document: nothing
    EXPECT_FALSE(record.GetFunction());
    record.SetDefinition(a * x, doc);
    ASSERT_TRUE(record.GetFunction());
    // SetDefinition leaves an application of the new function in value. Handing that back must not
    // wrap it in a second function, which the unchanged node proves.
    const SymScalar application = record.value;
    record.SetDefinition(application, nullptr); // an application is taken as it is
    EXPECT_EQ(record.value.GetNode(), application.GetNode());

    SymFunctionArray list;
    list.Resize(1);
    list.SetFunctionAt(0, record.GetFunction());
    // The figure gains the function as a reader hands it to the engine.
    doc->GetGeometryEngine()->SetFunctions(list);
    vnFunctionVariable engineRecord;
    ASSERT_TRUE(functions.Find(L"f", engineRecord));
    EXPECT_DOUBLE_EQ(engineRecord.GetFunction()->Evaluate(SCReal(3)).x, 6);

    functions.Get(L"f").SetDefinition(a * x + b, doc);
    doc->Modify(false);
    ASSERT_TRUE(functions.ApplyToEngine(L"f"));
    EXPECT_TRUE(doc->IsModified());
    SymFunctionArray engine;
    doc->GetEngineFunctions(engine);
    ASSERT_EQ(engine.Count(), 1);
    // a keeps the engine's 2; b, new to the function, starts at 0.7.
    EXPECT_DOUBLE_EQ(engine.FunctionAt(0)->Evaluate(SCReal(3)).x, 6.7);

    EXPECT_FALSE(functions.ApplyToEngine(L"g"));
}

TEST_F(VariableContainerTest, APlotOverAVariableTheEngineLostIsDeletedAndTheSelectionKept)
{
    AddPointStep(0, 0);
    AddVariable(L"a", 3);
    auto plot = [&](const wchar_t* variable) {
        auto data = std::make_shared<vnPlotData>();
        data->SetVariable(vnVariable(SCName(variable), SymScalar(std::wstring(variable), SCReal(0)), false));
        // The test keeps its own shared_ptr to each box, so the raw pointers searched for below
        // stay valid after the document drops one.
        auto box = std::make_shared<vnPlotBox>(RealRect{0, 0, 10, 10}, data, 0, 0);
        Items().Add(box);
        return box;
    };
    auto overA = plot(L"a"), overGone = plot(L"gone");
    // Without plot data there is no variable to look up, and such a box has to survive the check.
    auto noVariable = std::make_shared<vnPlotBox>(RealRect{0, 0, 10, 10}, nullptr, 0, 0);
    Items().Add(noVariable);
    auto selected = Point(1, 1);
    doc->SelectItems({selected}, true, true);
    doc->SelectionChanged();

    AddVariable(L"b", 2); // a change of the engine's variables
    EXPECT_NE(Items().FindShared(overA.get()), nullptr);
    EXPECT_EQ(Items().FindShared(overGone.get()), nullptr);
    EXPECT_NE(Items().FindShared(noVariable.get()), nullptr);
    EXPECT_NE(Items().FindShared(selected.get()), nullptr);
    EXPECT_TRUE(selected->IsSelected());
}

} // namespace
