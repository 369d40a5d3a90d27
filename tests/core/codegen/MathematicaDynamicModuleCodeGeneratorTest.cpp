/*
 * Checks the variable list and the definitions written for a Mathematica dynamic module. Inputs
 * enter the list with their current numeric values, while intermediates and outputs enter by name
 * and are then defined as Dynamic expressions in order of dependency. The tests also cover values
 * without an ordinary number, an empty output list and names that are refused.
 */
#include "codegen/MathematicaDynamicModuleCodeGenerator.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"
#include "expr/nary/SymScalarList.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

const std::wstring kEnd = L"\r\n";

SymScalar Named(const wchar_t* name, const SymScalar& value)
{
    return SymScalar(new RVIntermediateVariable(SCName(name), value));
}

std::wstring Module(SymScalarList& results, int* status = nullptr)
{
    MathematicaDynamicModuleCodeGenerator generator;
    // The caller opens the variable list and the generator appends to it and closes it, so the
    // brace here belongs to the test and not to the generated text.
    std::wstring out = L"{";
    const int s = generator.WriteProcedure(L"", results, out);
    if (status != nullptr)
        *status = s;
    return out;
}

} // namespace

TEST(MathematicaDynamicModuleCodeGenerator, InputsHoldValuesAndEverythingElseIsDynamic)
{
    // x = 2 and y = 1e-13 (written as 0); t2 uses t1; r1 and r2 share t2.
    const SymScalar x(L"x", 2.0);
    const SymScalar y(L"y", 1e-13);
    const SymScalar t1 = Named(L"t1", x + y);
    const SymScalar t2 = Named(L"t2", t1 * x);
    SymScalarList results;
    results.Append(Named(L"r1", t2 + SymScalar(1)));
    results.Append(Named(L"r2", t2 * t1));
    // Although y is written as 0, it stays in t1 as a name: rounding touches the listed value, not
    // the expression.
    EXPECT_EQ(Module(results), L"{x=2, y=0, t1, t2, r1, r2},"
                               L"    t1 =Dynamic@ (x+y);" +
                                   kEnd + L"    t2 =Dynamic@ (t1*x);" + kEnd + L"    r1 =Dynamic@ (t2+1);" +
                                   kEnd + L"    r2 =Dynamic@ (t2*t1);" + kEnd);
}

TEST(MathematicaDynamicModuleCodeGenerator, ValuesAndEmptyListsCloseTheVariableList)
{
    struct Case
    {
        SCReal value;
        const wchar_t* written;
    };
    // Infinite kinds, and doubles that overflowed or are not numbers.
    const double inf = std::numeric_limits<double>::infinity();
    // The special kinds of SCReal and the matching doubles must print the same words, and a
    // negative infinity keeps its sign. An ordinary value such as 1/3 is cut to 15 significant
    // digits.
    for (const Case& c : {Case{SCReal(SCReal::kPlusInfinity), L"{x=infinity, r},"},
                          Case{SCReal(SCReal::kIndeterminate), L"{x=indeterminate, r},"},
                          Case{inf, L"{x=infinity, r},"}, Case{-inf, L"{x=-infinity, r},"},
                          Case{std::numeric_limits<double>::quiet_NaN(), L"{x=indeterminate, r},"},
                          Case{1.0 / 3.0, L"{x=0.333333333333333, r},"}}) {
        SymScalarList results;
        results.Append(Named(L"r", SymScalar(L"x", c.value) * SymScalar(2)));
        EXPECT_EQ(Module(results), c.written + (L"    r =Dynamic@ (x*2);" + kEnd));
    }
    // No outputs: nothing to list, but the list is closed.
    SymScalarList none;
    EXPECT_EQ(Module(none), L"{},");
}

TEST(MathematicaDynamicModuleCodeGenerator, NamesThatAreNoSymbolsAreRefused)
{
    SymScalarList results;
    results.Append(Named(L"r", SymScalar(L"12", 1.0) + SymScalar(1)));
    int status = 0;
    // Only the brace put there by the helper remains, so a refusal appends nothing, not even a
    // partial list.
    EXPECT_EQ(Module(results, &status), L"{");
    EXPECT_EQ(status, CodeGenerator::kInvalidName);

    // A subscripted name and a Greek letter are symbols.
    SymScalarList fine;
    fine.Append(Named(L"r", SymScalar(L"\u03b1", 1.0) + SymScalar(1)));
    // Four characters cover the brace, the letter, the equals sign and the value 1.
    EXPECT_EQ(Module(fine, &status).substr(0, 4), L"{\u03b1=1");
    EXPECT_EQ(status, 0);
}
