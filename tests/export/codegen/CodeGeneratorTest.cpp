/*
 * Checks the programs that the code generators write for an expression with named intermediate
 * variables. Collecting the variables orders the parameters by first use and puts an intermediate
 * variable after those its value needs; each generator then writes a head, the definitions and the
 * result in its own syntax. The expected texts of the worked program take the definitions and the
 * result from the nodes themselves, so what is compared is the frame around them: declarations,
 * separators, indents and line ends. The last test covers the text call of the scalar itself,
 * which switches between plain text and a whole program.
 */
#include "export/codegen/DeriveCodeGenerator.h"
#include "export/codegen/MapleCodeGenerator.h"
#include "export/codegen/MathematicaCodeGenerator.h"
#include "export/codegen/MaximaCodeGenerator.h"
#include "export/codegen/MupadCodeGenerator.h"
#include "export/codegen/NSpireCodeGenerator.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

#include <gtest/gtest.h>

namespace {

using Syntax = RVIntermediateVariable::DefinitionSyntax;

// Parameters x and y, intermediate variables t1 = x + 1 and t2 = t1 y, and
// the result t2 + x.
struct Program
{
    // Members are built from the ones above them, so their order must stay. With x = 2 and y = 3
    // the values are t1 = 3, t2 = 9 and result = 11.
    SymScalar x{L"x", 2.0};
    SymScalar y{L"y", 3.0};
    SymScalar t1{new RVIntermediateVariable(SCName(L"t1"), SymScalar(new SumRValue(x, SymScalar(1))))};
    SymScalar t2{new RVIntermediateVariable(SCName(L"t2"), SymScalar(new ProductRValue(t1, y)))};
    SymScalar result{new SumRValue(t2, x)};

    std::wstring Definition(const SymScalar& t, Syntax syntax) const
    {
        // The cast is unchecked: t must hold an intermediate variable, as t1 and t2 do; passing x,
        // y or result would be undefined behaviour.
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
    // This x is a separate node with another value, 5 instead of 2, to see which node remains
    // after collecting.
    results.Append(SymScalar(new SumRValue(SymScalar(L"z", 1.0), SymScalar(L"x", 5.0))));
    SymScalarList parameters;
    SymScalarList intermediates;
    MapleCodeGenerator generator;
    // CollectVariables also changes results: the later x is replaced by the first node of that
    // name, which the pointer comparison at the end confirms. The walk through t2 meets x inside
    // t1 and then y, so z of the second result comes third.
    ASSERT_EQ(generator.CollectVariables(results, parameters, intermediates), 0);
    EXPECT_EQ(parameters.GetText(15), L"{x,y,z}"); // the second x is the first one's node now
    EXPECT_EQ(intermediates.GetText(15), L"{t1,t2}");
    EXPECT_EQ(results.GetSecond()->GetNode()->GetSecondOperand().GetNode(), p.x.GetNode());
}

TEST(CodeGenerator, EachSyntaxWritesTheWorkedProgram)
{
    Program p;
    auto run = [&](CodeGenerator& generator) {
        std::wstring out;
        EXPECT_EQ(generator.WriteProgram(L"", p.result, out), 0);
        return out;
    };
    // The node's own text serves as the last line of each program; the text call on the scalar
    // would give the whole program again, since the result has intermediate variables.
    const RValue& r = *p.result.GetNode();

    MapleCodeGenerator maple;
    EXPECT_EQ(run(maple), L"proc(" + kEnd + L"x, y )" + kIndent + L"local t1," + kEnd + kIndent + L"t2;" +
                              kEnd + kIndent + p.Definition(p.t1, Syntax::kMaple) + L";" + kEnd + kIndent +
                              p.Definition(p.t2, Syntax::kMaple) + L";" + kEnd + kIndent + r.GetMapleText(0) +
                              L";" + kEnd + L"end;" + kEnd);

    MupadCodeGenerator mupad;
    EXPECT_EQ(run(mupad), L"proc(" + kEnd + L"x, y )" + kIndent + L"local t1," + kEnd + kIndent + L"t2;" +
                              kEnd + L"begin " + kEnd + kIndent + p.Definition(p.t1, Syntax::kMupad) + L";" +
                              kEnd + kIndent + p.Definition(p.t2, Syntax::kMupad) + L";" + kEnd + kIndent +
                              r.GetMupadText(0) + L";" + kEnd + L"end_proc;" + kEnd);

    // The intermediates stand in the argument list after the parameters, each with := 0, and the
    // body follows as one Prog call.
    DeriveCodeGenerator derive;
    EXPECT_EQ(run(derive), L"Func(" + kEnd + L"x, y" + kIndent + L", t1 := 0," + kEnd + L" t2 := 0" + kEnd +
                               L") := Prog(" + kIndent + kIndent + p.Definition(p.t1, Syntax::kDerive) +
                               L", " + kEnd + kIndent + p.Definition(p.t2, Syntax::kDerive) + L", " + kEnd +
                               kIndent + L"RETURN " + r.GetDeriveText(0) + L")" + kEnd);

    // No locals are declared; the definitions and the result form one list separated by commas.
    MaximaCodeGenerator maxima;
    EXPECT_EQ(run(maxima), L"proc(" + kEnd + L"x, y ) := ( " + kIndent + p.Definition(p.t1, Syntax::kMaxima) +
                               L"," + kEnd + kIndent + p.Definition(p.t2, Syntax::kMaxima) + L"," + kEnd +
                               kIndent + r.GetMaximaText(0) + kEnd + L")" + kEnd);

    // Only the intermediates are named in the head; x and y do not appear there.
    MathematicaCodeGenerator mathematica;
    EXPECT_EQ(run(mathematica), kIndent + L"Module[ {" + kEnd + L"t1, t2}," + kIndent +
                                    p.Definition(p.t1, Syntax::kMathematica) + L";" + kEnd + kIndent +
                                    p.Definition(p.t2, Syntax::kMathematica) + L";" + kEnd + kIndent +
                                    r.GetMathematicaText(0) + kEnd + kIndent + L"]" + kEnd);

    // Lines begin with a colon instead of an indent, each local is set to 0 before the
    // definitions, and no line end follows EndFunc.
    NSpireCodeGenerator nspire;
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
    // The value of t is 2 + 1, so no parameter occurs in the result or in the definition it needs.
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
    for (const Case& c : {Case{&maple, L"proc()" + kEnd + kIndent + L"local t;" + kEnd},
                          Case{&maxima, L"proc() := (" + kEnd + kIndent},
                          Case{&mathematica, kIndent + L"Module[ {" + kEnd + L"t},"},
                          Case{&derive, L"Func(" + kEnd + kIndent + L", t := 0" + kEnd}}) {
        std::wstring out;
        c.generator->WriteProgram(L"", result, out);
        // Only the start is compared, cut to the expected length; a shorter output gives a shorter
        // substring and so a plain mismatch.
        EXPECT_EQ(out.substr(0, c.start.size()), c.start);
    }
    // No intermediate variables: Mathematica still closes its local list.
    std::wstring out;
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
    EXPECT_EQ(p.result.GetMapleText(), program);

    // A vector result in Mathematica: its list text before the closing line.
    std::wstring vectorProgram;
    MathematicaCodeGenerator mathematica;
    ASSERT_EQ(mathematica.WriteVectorProgram(L"", SymVector(p.t1, p.y), vectorProgram), 0);
    const std::wstring tail = kIndent + L"{t1,y}" + kEnd + kIndent + L"]" + kEnd;
    // If the program were shorter than the tail, the unsigned difference would wrap round and
    // substr would throw std::out_of_range, which also fails the test.
    EXPECT_EQ(vectorProgram.substr(vectorProgram.size() - tail.size()), tail);
}
