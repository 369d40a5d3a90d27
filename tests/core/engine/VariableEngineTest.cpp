/*
 * Checks how the engine changes variables until expressions reach prescribed values. An expression
 * is first consolidated, so that variables of the same name become one instance, then turned into
 * a value vertex, and the vertex is given its target; Solve then works on the variables.
 * Expressions, handles and the engine share the variable nodes, so a solved value shows up in the
 * handles the test already holds. When there are more free variables than the values can fix, the
 * engine locks some, and an assignment handler decides what the locked ones are worth.
 */
#include "engine/VariableEngine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/VariableValueArray.h"
#include "expr/core/RVVariable.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

// Reads through the shared node, so a handle made before Solve gives the value after it.
double ValueOf(const SymScalar& variable)
{
    return variable.GetNode()->NumericValue().x;
}

// An engine with the value e bound to a vertex prescribed to the target.
gexpression* Bind(VariableEngine& engine, SymScalar& e, double target)
{
    // Consolidate must come before MakeValueNode: it takes e by reference and may swap its
    // variables for the instances the engine already knows.
    engine.Consolidate(e);
    gobject_ptr node;
    // EXPECT and not ASSERT, since a failing ASSERT returns without a value and would not compile
    // in a function that returns a pointer.
    EXPECT_TRUE(engine.MakeValueNode(e, node));
    node->set_value(SCReal(target));
    // The raw pointer holds no reference of its own, and the one held by node ends with this
    // function.
    return static_cast<gexpression*>(node.Get());
}

} // namespace

TEST(VariableEngine, ConstantValueGivesNoVertexAndNewZeroVariableEntersAtOne)
{
    VariableEngine engine;
    gobject_ptr node;
    // A constant has no variable that could be adjusted, so the call reports false, leaves the
    // handle empty and adds no object.
    EXPECT_FALSE(engine.MakeValueNode(SymScalar(3), node));
    EXPECT_FALSE(node);
    EXPECT_EQ(engine.objects().count_all(), 0);

    SymScalar z = Var(L"z", 0);
    SymScalar e = z + SymScalar(1);
    engine.Consolidate(e);
    ASSERT_TRUE(engine.MakeValueNode(e, node));
    VariableValueArray vars;
    engine.GetVariables(vars);
    ASSERT_EQ(vars.Count(), 1);
    // The variable was made with 0 but is held at 1 once the engine has taken it in.
    EXPECT_DOUBLE_EQ(vars.NumericValueAt(0).x, 1);
    SymScalar found;
    EXPECT_TRUE(engine.FindVariableByText(L"z", found));
    EXPECT_FALSE(engine.FindVariableByText(L"w", found));
}

TEST(VariableEngine, LinearRuleSolvesAndNearTargetChangesNothing)
{
    struct Case
    {
        // The expression is 2a with a = 1, so it starts at 2. Target 6 gives a = 3 and -4 gives a
        // = -2. The middle target is only 1e-9 away from 2, which counts as reached: a stays
        // exactly 1 instead of moving to 1.0000000005.
        double target;
        double expected;
    } cases[] = {{6, 3}, {2.000000001, 1}, {-4, -2}};
    for (const Case& c : cases) {
        VariableEngine engine;
        SymScalar a = Var(L"a", 1);
        SymScalar e = SymScalar(2) * a;
        Bind(engine, e, c.target);
        EXPECT_EQ(engine.Solve(), 0);
        EXPECT_DOUBLE_EQ(ValueOf(a), c.expected) << c.target;
    }
}

TEST(VariableEngine, NonLinearValueIsSolvedByTheRootFinder)
{
    VariableEngine engine;
    SymScalar a = Var(L"a", 1);
    SymScalar e = a * a + a;
    Bind(engine, e, 6);
    EXPECT_EQ(engine.Solve(), 0);
    // a * a + a = 6 has the roots 2 and -3; starting from 1 the search ends at 2. The wide
    // tolerance allows for an iterative result.
    EXPECT_NEAR(ValueOf(a), 2, 1e-3);
}

TEST(VariableEngine, SharedVariablesAreConsolidated)
{
    // Two expressions in two instances of a: both bind to one vertex.
    VariableEngine engine;
    SymScalar e1 = SymScalar(3) * Var(L"a", 1);
    SymScalar e2 = Var(L"a", 1) + Var(L"b", 2);
    Bind(engine, e1, 6);
    gobject_ptr made;
    engine.Consolidate(e2);
    ASSERT_TRUE(engine.MakeValueNode(e2, made));
    auto* second = static_cast<gexpression*>(made.Get());
    VariableValueArray vars;
    engine.GetVariables(vars);
    EXPECT_EQ(vars.Count(), 2);
    EXPECT_EQ(engine.Solve(), 0);
    // The variables were temporaries inside the expressions, so the test holds no handle and must
    // look a up by its text.
    SymScalar a;
    ASSERT_TRUE(engine.FindVariableByText(L"a", a));
    EXPECT_DOUBLE_EQ(ValueOf(a), 2);
    // 3a = 6 gives a = 2. The second vertex has no target of its own and follows: 2 + 2 = 4.
    EXPECT_DOUBLE_EQ(second->value().GetValue().x, 4); // re-evaluated from the new a
}

TEST(VariableEngine, WhenStuckKeepsOneVariableAndLocksTheOther)
{
    VariableEngine engine;
    SymScalar a = Var(L"a", 1), b = Var(L"b", 2);
    SymScalar e = a + b;
    Bind(engine, e, 10);
    // The planning steps are called directly instead of through Solve, so the lock can be seen
    // before values are assigned or solved. One target for two variables leaves one too many free.
    engine.BeginPlanning();
    engine.when_stuck();
    ASSERT_EQ(engine.fixed_by_engine().count_all(), 1);
    // Both are linear: the first met is kept free, the other locked and listed.
    const auto* locked =
        static_cast<const gvariable*>(gob_list::object_at(engine.fixed_by_engine().GetFirstNode()));
    EXPECT_TRUE(locked->is_locked());
    const bool aLocked = static_cast<RVVariable*>(a.GetNode())->IsFixed();
    const bool bLocked = static_cast<RVVariable*>(b.GetNode())->IsFixed();
    EXPECT_NE(aLocked, bLocked);
    EXPECT_EQ(locked->value().GetNode(), aLocked ? a.GetNode() : b.GetNode());
}

TEST(VariableEngine, DeterminedSystemIsUnstuckByLockingAndTheHandlerSetsTheLockedValues)
{
    // a + b = 10 and a - b = 2 leave the planner stuck; one variable is
    // locked, the handler gives it a value, the other is solved.
    for (bool testHandler : {false, true}) {
        VariableEngine engine;
        if (testHandler)
            engine.SetAssignmentHandler(std::make_unique<TestVariableAssignmentHandler>());
        SymScalar a = Var(L"a", 4), b = Var(L"b", 3);
        SymScalar sum = a + b, difference = a - b;
        Bind(engine, sum, 10);
        Bind(engine, difference, 2);
        EXPECT_EQ(engine.Solve(), 0);
        ASSERT_EQ(engine.fixed_by_engine().count_all(), 1);
        const auto* locked =
            static_cast<const gvariable*>(gob_list::object_at(engine.fixed_by_engine().GetFirstNode()));
        EXPECT_TRUE(locked->is_locked());
        const double lockedValue = locked->value().GetNode()->NumericValue().x;
        // The first locked variable gets 1 from the test handler; the default handler keeps what
        // it had, 4 for a or 3 for b.
        EXPECT_DOUBLE_EQ(lockedValue,
                         testHandler ? 1.0 : (locked->value().GetNode() == a.GetNode() ? 4.0 : 3.0));
        // One of the two values holds exactly, with the locked value kept.
        const double s = ValueOf(a) + ValueOf(b), d = ValueOf(a) - ValueOf(b);
        // One variable is locked, so the remaining one can satisfy only one of the two equations.
        // With a kept at 4, for instance, the sum gives b = 6, and then a - b is -2 and not 2.
        EXPECT_TRUE(std::fabs(s - 10) < 1e-9 || std::fabs(d - 2) < 1e-9);
    }
}

TEST(VariableEngine, LockedVariableNeverChanges)
{
    VariableEngine engine;
    SymScalar a = Var(L"a", 1);
    SymScalar e = SymScalar(5) * a;
    Bind(engine, e, 20);
    VariableValueArray vars;
    engine.GetVariables(vars);
    // The flag is changed in the array first; ApplyVariableValues hands it to the engine. Flag 1
    // locks, flag 0 frees again.
    vars.SetFlagAt(0, 1);
    EXPECT_TRUE(engine.ApplyVariableValues(vars));
    engine.Solve();
    // The target 20 would need a = 4, but the lock wins over the target.
    EXPECT_DOUBLE_EQ(ValueOf(a), 1);
    vars.SetFlagAt(0, 0);
    EXPECT_TRUE(engine.ApplyVariableValues(vars));
    engine.Solve();
    EXPECT_DOUBLE_EQ(ValueOf(a), 4);
}

TEST(VariableEngine, ClearEmptiesTheMaps)
{
    VariableEngine engine;
    SymScalar e = Var(L"a", 1) * Var(L"b", 1);
    Bind(engine, e, 2);
    EXPECT_EQ(engine.variable_map().GetCount(), 2u);
    engine.Clear();
    EXPECT_EQ(engine.variable_map().GetCount(), 0u);
    EXPECT_EQ(engine.objects().count_all(), 0);
}
