/*
 * Checks the array through which variables are listed, read and set, and the code that works on
 * it. An entry refers to the variable itself, so setting a value through the array changes the
 * variable for every expression that contains it. Handlers fill such an array by position, whereas
 * ApplyVariables carries its values into an expression by name. Two short tests cover the function
 * array and the angle value.
 */
#include "engine/VariableValueArray.h"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/symbolic/SymAngleValue.h"
#include "expr/core/RVVariable.h"

namespace {

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

VariableValueArray ArrayOf(std::initializer_list<SymScalar> variables)
{
    VariableValueArray array;
    // The array needs its size before entries can be set; list order becomes index order.
    array.Resize(static_cast<int>(variables.size()));
    int i = 0;
    for (const SymScalar& v : variables)
        array.SetEntryAt(i++, v);
    return array;
}

} // namespace

TEST(VariableValueArray, EntriesGiveNamesValuesAndRanges)
{
    SymScalar a = Var(L"a", 2.5);
    SymScalar b = Var(L"b[1]", -1);
    static_cast<RVVariable*>(b.GetNode())->SetRange(SCReal(0), SCReal(4));
    VariableValueArray array = ArrayOf({a, b});
    EXPECT_EQ(array.NameAt(0).GetText(), L"a");
    EXPECT_EQ(array.NameAt(1).GetText(), L"b[1]");
    EXPECT_DOUBLE_EQ(array.NumericValueAt(0).x, 2.5);

    // The seeds 7 and 8 reveal any write: a variable without a range must return false and leave
    // both outputs alone.
    SCReal lo(7), hi(8);
    EXPECT_FALSE(array.GetRangeAt(0, lo, hi));
    EXPECT_DOUBLE_EQ(lo.x, 7); // untouched
    EXPECT_TRUE(array.GetRangeAt(1, lo, hi));
    EXPECT_DOUBLE_EQ(hi.x, 4);

    array.SetValueAt(0, SCReal(9));
    EXPECT_DOUBLE_EQ(a.GetNode()->NumericValue().x, 9); // the variable itself changed
}

TEST(VariableValueArray, AssignmentHandlers)
{
    SymScalar a = Var(L"a", 5), b = Var(L"b", 6), c = Var(L"c", 7);
    VariableValueArray array = ArrayOf({a, b, c});
    KeepValuesAssignmentHandler keep;
    keep.Assign(array);
    EXPECT_DOUBLE_EQ(array.NumericValueAt(2).x, 7);
    TestVariableAssignmentHandler test;
    // Replaces 5, 6, 7 by 1, 2, 3, each entry getting its index plus one.
    test.Assign(array);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(array.NumericValueAt(i).x, i + 1);
}

TEST(ApplyVariablesFunctional, WritesValuesByNameAndEmptyArrayChangesNothing)
{
    SymScalar x = Var(L"x", 1), y = Var(L"y", 2);
    SymScalar e = x * x + y;
    VariableValueArray empty;
    SymScalar same = ApplyVariables(e, empty);
    // With x = 1 and y = 2 the expression is 1 * 1 + 2 = 3.
    EXPECT_DOUBLE_EQ(same.GetValue().x, 3);
    EXPECT_DOUBLE_EQ(x.GetNode()->NumericValue().x, 1);

    // Other variables of the same name (another instance) carry the values.
    VariableValueArray values = ArrayOf({Var(L"x", 3), Var(L"y", 10)});
    SymScalar result = ApplyVariables(e, values);
    // 3 * 3 + 10 = 19. The values are written into the expression's own variables, so x itself is
    // 3 afterwards and not just the returned result.
    EXPECT_DOUBLE_EQ(result.GetValue().x, 19);
    EXPECT_DOUBLE_EQ(x.GetNode()->NumericValue().x, 3);
}

TEST(SymFunctionArray, ResizeGivesEmptyHandles)
{
    SymFunctionArray array;
    array.Resize(2);
    EXPECT_EQ(array.Count(), 2);
    EXPECT_FALSE(array.FunctionAt(1));
    EXPECT_FALSE(array.DefinitionAt(0));
}

TEST(SymAngleValue, UnitVectorAndRadians)
{
    const SymAngleValue right(SymScalar(90), false, true);
    // The tolerance is needed because the cosine of the double nearest to pi / 2 is not exactly 0.
    EXPECT_NEAR(right.UnitVector().x.x, 0, 1e-12);
    EXPECT_NEAR(right.UnitVector().y.x, 1, 1e-12);
    const SymAngleValue flat(SymScalar(0), true, false);
    // The second argument reverses the direction: angle 0 points along -x here, not +x.
    EXPECT_NEAR(flat.UnitVector().x.x, -1, 1e-12);
    EXPECT_NEAR(flat.UnitVector().y.x, 0, 1e-12);
    EXPECT_NEAR(right.GetRadians().x, std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(right.symbolic_radians().GetValue().x, std::numbers::pi / 2, 1e-12);
}
