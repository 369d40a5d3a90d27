/*
 * Checks the text that six program generators write from symbolic expressions, and the variable
 * collection that orders their definitions. The tests build small graphs of SymScalar handles,
 * pass them to CollectVariables, WriteProgram or WriteVectorProgram, and compare the text or the
 * lists that come back, with status 0 meaning success. Some expected programs borrow the
 * expression text from the nodes and so pin only the frame around it; the constant programs are
 * spelled out to the last character. A final test runs a chain of 10000 dependent variables to
 * hold the collection to linear work and bounded stack depth.
 */
#include "codegen/DeriveCodeGenerator.h"
#include "codegen/MapleCodeGenerator.h"
#include "codegen/MathematicaCodeGenerator.h"
#include "codegen/MaximaCodeGenerator.h"
#include "codegen/MupadCodeGenerator.h"
#include "codegen/NSpireCodeGenerator.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Syntax = RVIntermediateVariable::DefinitionSyntax;

// Parameters x and y, intermediate variables t1 = x + 1 and t2 = t1 y, and
// the result t2 + x.
struct Program
{
    SymScalar x{L"x", 2.0};
    SymScalar y{L"y", 3.0};
    // The members must stay in this order, because their initializers run in declaration order and
    // each of these three reads members above it. With x = 2 and y = 3 the values are t1 = 3, t2 =
    // 9 and result = 11.
    SymScalar t1{new RVIntermediateVariable(SCName(L"t1"), SymScalar(new SumRValue(x, SymScalar(1))))};
    SymScalar t2{new RVIntermediateVariable(SCName(L"t2"), SymScalar(new ProductRValue(t1, y)))};
    SymScalar result{new SumRValue(t2, x)};

    // The cast is unchecked, so only a handle whose node is an RVIntermediateVariable may be
    // passed: t1 or t2, but not x, y or result.
    std::wstring Definition(const SymScalar& t, Syntax syntax) const
    {
        return static_cast<const RVIntermediateVariable*>(t.GetNode())->GetDefinitionText(syntax);
    }
};

const std::wstring kEnd = L"\r\n";
const std::wstring kIndent = L"    ";

} // namespace

TEST(CodeGenerator, ParametersFollowFirstUseAndIntermediatesFollowDependencies)
{
    Program p;
    // The result uses t2 before t1 directly, and t2's value uses t1.
    SymScalarList results;
    results.Append(SymScalar(new SumRValue(p.t2, SymScalar(new SumRValue(p.t1, p.y)))));
    // This x is a separate node with value 5 instead of 2, so parameters have to be matched by
    // name, not by node or value.
    results.Append(SymScalar(new SumRValue(SymScalar(L"z", 1.0), SymScalar(L"x", 5.0))));
    SymScalarList parameters;
    SymScalarList intermediates;
    MapleCodeGenerator generator;
    ASSERT_EQ(generator.CollectVariables(results, parameters, intermediates), 0);
    // The order comes from following t2 into t1, whose x + 1 yields x, then back to the factor y;
    // z appears only in the second result. Likewise t1 precedes t2, since a definition may use
    // only names defined before it.
    EXPECT_EQ(parameters.GetText(15), L"{x,y,z}"); // the second x is the first one's node now
    EXPECT_EQ(intermediates.GetText(15), L"{t1,t2}");
    // Two nodes named x print alike, so only comparing the pointers proves that the collection
    // rewrote the second result in place to share the first x.
    EXPECT_EQ(results.GetSecond()->GetNode()->GetSecondOperand().GetNode(), p.x.GetNode());
}

TEST(CodeGenerator, EachSyntaxWritesTheWorkedProgram)
{
    Program p;
    // A wrong status is reported but does not stop the run, so the text comparison still shows
    // what was written.
    auto run = [&](CodeGenerator& generator) {
        std::wstring out;
        EXPECT_EQ(generator.WriteProgram(L"", p.result, out), 0);
        return out;
    };
    const RValue& r = *p.result.GetNode();

    MapleCodeGenerator maple;
    // Definitions and result come from the nodes' own text methods, so a change in how expressions
    // print does not break this test; the header, separators and order of statements do.
    EXPECT_EQ(run(maple), L"proc(" + kEnd + L"x, y )" + kIndent + L"local t1," + kEnd + kIndent + L"t2;" +
                              kEnd + kIndent + p.Definition(p.t1, Syntax::kMaple) + L";" + kEnd + kIndent +
                              p.Definition(p.t2, Syntax::kMaple) + L";" + kEnd + kIndent + r.GetMapleText(0) +
                              L";" + kEnd + L"end;" + kEnd);

    MupadCodeGenerator mupad;
    EXPECT_EQ(run(mupad), L"proc(" + kEnd + L"x, y )" + kIndent + L"local t1," + kEnd + kIndent + L"t2;" +
                              kEnd + L"begin " + kEnd + kIndent + p.Definition(p.t1, Syntax::kMupad) + L";" +
                              kEnd + kIndent + p.Definition(p.t2, Syntax::kMupad) + L";" + kEnd + kIndent +
                              r.GetMupadText(0) + L";" + kEnd + L"end_proc;" + kEnd);

    DeriveCodeGenerator derive;
    // Derive has no separate local list here: locals follow the parameters as extra arguments with
    // the default 0, hence the comma before t1.
    EXPECT_EQ(run(derive), L"Func(" + kEnd + L"x, y" + kIndent + L", t1 := 0," + kEnd + L" t2 := 0" + kEnd +
                               L") := Prog(" + kIndent + kIndent + p.Definition(p.t1, Syntax::kDerive) +
                               L", " + kEnd + kIndent + p.Definition(p.t2, Syntax::kDerive) + L", " + kEnd +
                               kIndent + L"RETURN " + r.GetDeriveText(0) + L")" + kEnd);

    MaximaCodeGenerator maxima;
    // Maxima declares no locals, and commas separate the steps, so the result, as the last one,
    // must not be followed by a comma.
    EXPECT_EQ(run(maxima), L"proc(" + kEnd + L"x, y ) := ( " + kIndent + p.Definition(p.t1, Syntax::kMaxima) +
                               L"," + kEnd + kIndent + p.Definition(p.t2, Syntax::kMaxima) + L"," + kEnd +
                               kIndent + r.GetMaximaText(0) + kEnd + L")" + kEnd);

    MathematicaCodeGenerator mathematica;
    // Only t1 and t2 are listed in the Module; the parameters x and y appear nowhere but in the
    // expressions.
    EXPECT_EQ(run(mathematica), kIndent + L"Module[ {" + kEnd + L"t1, t2}," + kIndent +
                                    p.Definition(p.t1, Syntax::kMathematica) + L";" + kEnd + kIndent +
                                    p.Definition(p.t2, Syntax::kMathematica) + L";" + kEnd + kIndent +
                                    r.GetMathematicaText(0) + kEnd + kIndent + L"]" + kEnd);

    NSpireCodeGenerator nspire;
    // The first local list separates names by a bare comma, and the text stops at EndFunc without
    // a closing line break.
    EXPECT_EQ(run(nspire), L"define function(x, y) = Func" + kEnd + L":Local t1,t2" + kEnd + L":t1 := 0" +
                               kEnd + L":t2 := 0" + kEnd + L":" + p.Definition(p.t1, Syntax::kNspire) + L" " +
                               kEnd + L":" + p.Definition(p.t2, Syntax::kNspire) + L" " + kEnd + L":RETURN " +
                               r.GetNspireText(0) + kEnd + L":EndFunc");
}

TEST(CodeGenerator, StartsWithoutParametersOrLocals)
{
    // A constant result with one intermediate variable of a constant value.
    const SymScalar t(
        new RVIntermediateVariable(SCName(L"t"), SymScalar(new SumRValue(SymScalar(2), SymScalar(1)))));
    // With t = 3 the result is 9, and no parameter occurs anywhere in it.
    const SymScalar result(new ProductRValue(t, SymScalar(3)));
    struct Case
    {
        CodeGenerator* generator;
        std::wstring start;
    };
    MapleCodeGenerator maple;
    MaximaCodeGenerator maxima;
    MathematicaCodeGenerator mathematica;
    DeriveCodeGenerator derive;
    // Only the openings are compared, as that is where an empty parameter list shows: Maple closes
    // the parenthesis before the line break instead of after the names, and Derive must drop the
    // comma that otherwise precedes its first local.
    for (const Case& c : {Case{&maple, L"proc()" + kEnd + kIndent + L"local t;" + kEnd},
                          Case{&maxima, L"proc() := (" + kEnd + kIndent},
                          Case{&mathematica, kIndent + L"Module[ {" + kEnd + L"t},"},
                          Case{&derive, L"Func(" + kEnd + kIndent + L"t := 0" + kEnd + L") := Prog("}}) {
        std::wstring out;
        c.generator->WriteProgram(L"", result, out);
        // Taking a prefix from position 0 cannot throw, so an output that is too short simply
        // fails the comparison.
        EXPECT_EQ(out.substr(0, c.start.size()), c.start);
    }
    // No intermediate variables: Mathematica still closes its local list.
    std::wstring out;
    // The same generator wrote a program with the local t in the loop above, so this also shows
    // that no local is carried over to the next program.
    mathematica.WriteProgram(L"", SymScalar(L"x", 1.0), out);
    const std::wstring closed = kIndent + L"Module[ {" + kEnd + L"},";
    EXPECT_EQ(out.substr(0, closed.size()), closed);
}

TEST(CodeGenerator, HandleTextsCarryTheDefinitionsOnlyWhenNeeded)
{
    Program p;
    // Without intermediate variables the handle writes the node's own text.
    const SymScalar plain(new SumRValue(p.x, p.y));
    EXPECT_EQ(plain.GetMapleText(), plain.GetNode()->GetMapleText(1));
    // With them, the program.
    std::wstring program;
    MapleCodeGenerator maple;
    maple.WriteProgram(L"", p.result, program);
    // The text of the result alone would mention t2 without saying what it is, so the handle has
    // to give the definitions as well.
    EXPECT_EQ(p.result.GetMapleText(), program);

    // A vector result in Mathematica: its list text before the closing line.
    std::wstring vectorProgram;
    MathematicaCodeGenerator mathematica;
    // The status is asserted because the tail is cut by an unsigned subtraction below, which would
    // wrap around if a failed write left a text shorter than the tail.
    ASSERT_EQ(mathematica.WriteVectorProgram(L"", SymVector(p.t1, p.y), vectorProgram), 0);
    const std::wstring tail = kIndent + L"{t1,y}" + kEnd + kIndent + L"]" + kEnd;
    EXPECT_EQ(vectorProgram.substr(vectorProgram.size() - tail.size()), tail);
}

TEST(CodeGenerator, ConstantProgramsDefineResultsThatAreIntermediates)
{
    // No parameters; the vector's first component and the scalar result are
    // intermediate variables themselves, so each program must define them
    // before naming them, and open no parameter list.
    const SymScalar t1(
        new RVIntermediateVariable(SCName(L"t1"), SymScalar(new SumRValue(SymScalar(2), SymScalar(1)))));
    const SymScalar t2(
        new RVIntermediateVariable(SCName(L"t2"), SymScalar(new ProductRValue(t1, SymScalar(3)))));
    // The values are t1 = 3 and t2 = 9, so the vector is (9, 6). Both components depend on t1,
    // which must still be defined just once.
    const SymVector vector(t2, SymScalar(new ProductRValue(t1, SymScalar(2))));

    MapleCodeGenerator maple;
    MupadCodeGenerator mupad;
    DeriveCodeGenerator derive;
    MaximaCodeGenerator maxima;
    MathematicaCodeGenerator mathematica;
    NSpireCodeGenerator nspire;
    struct Case
    {
        CodeGenerator* generator;
        bool isVector;
        const wchar_t* expected; // with \n for CR LF
    };
    // These texts do not use the nodes' text methods, so they also fix how sums, products and
    // assignments print. In the scalar cases the program ends with the bare name t2, which is
    // valid only because its definition stands above.
    const Case cases[] = {
        {&maple, true,
         L"proc()\n    local t1,\n    t2;\n    t1 := (2+1);\n    t2 := (t1*3);\n    [t2,(t1*2)];\nend;\n"},
        {&maple, false,
         L"proc()\n    local t1,\n    t2;\n    t1 := (2+1);\n    t2 := (t1*3);\n    t2;\nend;\n"},
        {&mupad, true,
         L"proc()\n    local t1,\n    t2;\nbegin \n    t1 := (2+1);\n    t2 := (t1*3);\n    [t2,(t1*2)];\n"
         L"end_proc;\n"},
        {&derive, true,
         L"Func(\n    t1 := 0,\n t2 := 0\n) := Prog(        t1 := (2+1), \n    t2 := (t1*3), \n"
         L"    RETURN [t2,(t1*2)])\n"},
        {&maxima, true, L"proc() := (\n    t1 : (2+1),\n    t2 : (t1*3),\n    [t2,(t1*2)]\n)\n"},
        {&maxima, false, L"proc() := (\n    t1 : (2+1),\n    t2 : (t1*3),\n    t2\n)\n"},
        {&mathematica, false, L"    Module[ {\nt1, t2},    t1 = (2+1);\n    t2 = (t1*3);\n    t2\n    ]\n"},
        {&nspire, true,
         L"define function() = Func\n:Local t1,t2\n:t1 := 0\n:t2 := 0\n:t1 := (2+1) \n:t2 := (t1*3) \n"
         L":RETURN [t2,(t1*2)]\n:EndFunc"},
    };
    for (const Case& c : cases) {
        std::wstring expected;
        // Each \n becomes the two characters CR LF and everything else is copied, so the literals
        // above stay readable while the comparison remains exact.
        for (const wchar_t* p = c.expected; *p != 0; ++p)
            expected += *p == L'\n' ? kEnd : std::wstring(1, *p);
        std::wstring out;
        const int status = c.isVector ? c.generator->WriteVectorProgram(L"", vector, out)
                                      : c.generator->WriteProgram(L"", t2, out);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out, expected);
    }
}

TEST(CodeGenerator, LongAndBranchingChainsOfIntermediatesAreCollectedOnce)
{
    // t_k = (t_{k-1} + t_{k-2}) x: a walk that entered every use of a value
    // would take 2^k steps, and one that recursed would go k levels deep.
    const SymScalar x(L"x", 0.5);
    // The two seeds stand in for the terms before t0, so t0 = (x + 1) x = 0.75 and t_k sits at
    // index k + 2. With x = 0.5 each value is the mean of the two before it, so the chain stays
    // between 0.5 and 1 and neither overflows nor fades to zero.
    std::vector<SymScalar> t{SymScalar(1), x};
    constexpr int kCount = 10000;
    for (int k = 0; k < kCount; ++k) {
        // The sum is an unnamed node between two variables; it must not be counted as a variable
        // itself.
        const SymScalar sum(new SumRValue(t[t.size() - 1], t[t.size() - 2]));
        t.emplace_back(new RVIntermediateVariable(SCName(L"t" + std::to_wstring(k)),
                                                  SymScalar(new ProductRValue(sum, x))));
    }
    {
        // The block ends before the release loop, so whatever these lists and the generator hold
        // is gone by then and cannot keep the chain alive.
        SymScalarList results;
        results.Append(SymScalar(new SumRValue(t.back(), x)));
        SymScalarList parameters;
        SymScalarList intermediates;
        MaximaCodeGenerator generator;
        ASSERT_EQ(generator.CollectVariables(results, parameters, intermediates), 0);
        // Every definition multiplies by x, yet it may be listed only once.
        EXPECT_EQ(parameters.GetText(15), L"{x}");
        // The count is asserted because the first and last entries are dereferenced next.
        ASSERT_EQ(intermediates.GetCount(), kCount);
        EXPECT_EQ(intermediates.GetFirst()->GetText(15), L"t0");
        EXPECT_EQ(intermediates.GetLast()->GetText(15), L"t" + std::to_wstring(kCount - 1));

        // The program defines all of them, in that order.
        std::wstring out;
        ASSERT_EQ(generator.WriteProgram(L"", t.back(), out), 0);
        const std::wstring head = L"proc(" + kEnd + L"x ) := ( ";
        EXPECT_EQ(out.substr(0, head.size()), head);
        // The colon picks out the definition rather than a use of the name. The literal numbers
        // are kCount - 1 and kCount - 2 and must change along with it.
        EXPECT_NE(out.find(L"t9999 : "), std::wstring::npos);
        // If t9998 were missing, find would give npos, the largest value, and this comparison
        // would fail too.
        EXPECT_LT(out.find(L"t9998 : "), out.find(L"t9999 : "));
    }
    // Release the chain from its end while the rest is still held, so that
    // no destructor recurses through it.
    while (!t.empty())
        t.pop_back();
}
