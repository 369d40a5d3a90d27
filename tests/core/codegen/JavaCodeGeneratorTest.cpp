/*
 * Checks the Java method written for a list of named outputs, first as text and then by compiling
 * and running it. Inputs and outputs are taken to be fields of the surrounding class, so the
 * method has no parameters and declares only the shared intermediate variables as locals. The text
 * tests cover the empty list and names that Java does not accept. The last test wraps the method
 * in a class, runs it with the JDK tools and compares the printed numbers with the nodes' own
 * values; it is skipped where those tools are absent.
 */
#include "codegen/JavaCodeGenerator.h"
#include "codegen/ExternalProgram.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"
#include "expr/nary/SymScalarList.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const std::wstring kEnd = L"\r\n";

SymScalar Named(const wchar_t* name, const SymScalar& value)
{
    return SymScalar(new RVIntermediateVariable(SCName(name), value));
}

// Inputs p and q; outputs r1 = sqrt(t1 t1 + p) and r2 = 2 t1 - q share the
// intermediate variable t1 = p q.
struct Outputs
{
    // Later members read earlier ones, so the order matters. Here t1 = -0.625, r1 = sqrt(0.390625
    // + 1.25), about 1.28087, and r2 = -1.25 + 0.5 = -0.75.
    SymScalar p{L"p", 1.25};
    SymScalar q{L"q", -0.5};
    SymScalar t1 = Named(L"t1", p* q);
    SymScalar r1 = Named(L"r1", Sqrt(t1* t1 + p));
    SymScalar r2 = Named(L"r2", SymScalar(2) * t1 - q);
    SymScalarList results;

    Outputs()
    {
        results.Append(r1);
        results.Append(r2);
    }
};

// The text is returned whatever the status, so that a caller can check that a refused program left
// nothing behind.
std::wstring Recalc(SymScalarList& results, int* status = nullptr)
{
    JavaAppletCodeGenerator generator;
    std::wstring out;
    const int s = generator.WriteProcedure(L"GeometryRecalc", results, out);
    if (status != nullptr)
        *status = s;
    return out;
}

} // namespace

TEST(JavaAppletCodeGenerator, SharedIntermediateIsDeclaredAndDefinedOnce)
{
    Outputs o;
    const std::wstring method = Recalc(o.results);
    // Only t1 gets a double declaration; r1 and r2 are assigned without one, because a local of
    // the same name would hide the field and the result would be lost.
    EXPECT_EQ(method, L"void GeometryRecalc(" + kEnd + L"){" + kEnd + L"    double t1 = 0;" + kEnd +
                          L"    t1 = (p*q);" + kEnd + L"    r1 = Math.pow(((t1*t1)+p),0.5);" + kEnd +
                          L"    r2 = ((2*t1)+(-1*q));" + kEnd + L"}" + kEnd);
}

TEST(JavaAppletCodeGenerator, WithoutInputsOrOutputsTheHeadClosesOnce)
{
    SymScalarList none;
    EXPECT_EQ(Recalc(none), L"void GeometryRecalc()" + kEnd + L"{" + kEnd + L"}" + kEnd);
}

TEST(JavaAppletCodeGenerator, NamesThatAreNoJavaIdentifiersAreRefused)
{
    struct Case
    {
        const wchar_t* input;
        bool written;
    };
    for (const Case& c : {Case{L"int", false}, Case{L"12", false}, Case{L"null", false}, Case{L"x", true},
                          Case{L"\u03b1", true}}) {
        SymScalarList results;
        results.Append(Named(L"r", SymScalar(c.input, 1.0) + SymScalar(1)));
        // Starting from -1 keeps a status that was never set from passing as success.
        int status = -1;
        const std::wstring out = Recalc(results, &status);
        EXPECT_EQ(status == 0, c.written) << c.input;
        EXPECT_EQ(out.empty(), !c.written) << c.input;
    }
    // An output name is checked too.
    SymScalarList results;
    // The input x is acceptable, so the refusal can come only from the output, a Java keyword.
    results.Append(Named(L"class", SymScalar(L"x", 1.0) + SymScalar(1)));
    int status = 0;
    EXPECT_EQ(Recalc(results, &status), L"");
    EXPECT_EQ(status, CodeGenerator::kInvalidName);
}

TEST(JavaAppletCodeGenerator, MethodCompilesAndComputesTheOutputs)
{
    const std::string javac = external::FindOnPath("javac");
    const std::string java = external::FindOnPath("java");
    if (javac.empty() || java.empty())
        GTEST_SKIP() << "javac or java is not on PATH";
    Outputs o;
    const std::wstring method = Recalc(o.results);
    // The class supplies the four fields the method refers to, with p and q set to the values in
    // Outputs; other values would make the final comparison fail.
    const std::wstring source =
        L"public class Recalc {" + kEnd + L"    double p = 1.25, q = -0.5;" + kEnd + L"    double r1, r2;" +
        kEnd + method + L"    public static void main(String[] args) {" + kEnd +
        L"        Recalc r = new Recalc();" + kEnd + L"        r.GeometryRecalc();" + kEnd +
        L"        System.out.println(r.r1 + \" \" + r.r2);" + kEnd + L"    }" + kEnd + L"}" + kEnd;
    external::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    folder.Write("Recalc.java", external::Utf8(source));
    std::string output;
    ASSERT_EQ(external::Run(folder.Path(), {javac, "Recalc.java"}, output), 0) << output;
    // Run appends to the string, so messages from javac would otherwise stand before the numbers
    // parsed below.
    output.clear();
    ASSERT_EQ(external::Run(folder.Path(), {java, "-cp", ".", "Recalc"}, output), 0) << output;
    std::istringstream values(output);
    double r1 = 0;
    double r2 = 0;
    ASSERT_TRUE(values >> r1 >> r2) << output;
    EXPECT_NEAR(r1, o.r1.GetNode()->NumericValue().x, 1e-12);
    EXPECT_NEAR(r2, o.r2.GetNode()->NumericValue().x, 1e-12);
}
