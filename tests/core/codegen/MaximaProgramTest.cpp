// Reads the generated Maxima programs back with Maxima itself: each program
// is defined, called at p = 1.25, q = -0.5 (or without arguments) and its
// printed value compared with the result's own number.

#include "codegen/MaximaCodeGenerator.h"
#include "codegen/ExternalProgram.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"
#include "geom/SymVector.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Wraps a value in a named intermediate variable, so that a result built on it refers to it by
// name. These are what the generated program has to define before it uses them.
SymScalar Named(const wchar_t* name, const SymScalar& value)
{
    return SymScalar(new RVIntermediateVariable(SCName(name), value));
}

// One generated program with the call that runs it. The expected list holds one number for a
// scalar result and x then y for a vector; its length is also how many numbers Maxima has to
// print.
struct Program
{
    const char* what;
    std::wstring text;
    std::wstring call;
    std::vector<double> expected;
};

// The numbers after the marker on the line Maxima printed for it: one
// number or a list "[a,b]".
std::vector<double> PrintedValues(const std::string& output, const std::string& marker)
{
    std::vector<double> values;
    // The blank after the marker keeps "VALUE1" from matching inside "VALUE10". A missing marker
    // gives an empty list, which the caller's size check reports.
    const std::size_t at = output.find(marker + " ");
    if (at == std::string::npos)
        return values;
    std::string line = output.substr(at + marker.size() + 1);
    line = line.substr(0, line.find('\n'));
    // Brackets and commas become blanks so that a list such as "[1.5,-0.25]" reads as the two
    // numbers 1.5 and -0.25.
    for (char& c : line)
        if (c == '[' || c == ']' || c == ',')
            c = ' ';
    std::istringstream in(line);
    double v = 0;
    // Reading stops at the first word that is no number, so a value left symbolic gives too short
    // a list instead of a wrong number.
    while (in >> v)
        values.push_back(v);
    return values;
}

} // namespace

TEST(MaximaProgram, MaximaComputesWhatTheResultsDo)
{
    const std::string maxima = external::FindOnPath("maxima");
    if (maxima.empty())
        GTEST_SKIP() << "maxima is not on PATH";

    const SymScalar p(L"p", 1.25);
    const SymScalar q(L"q", -0.5);
    // Two intermediate variables, t2 built on t1.
    const SymScalar t1 = Named(L"t1", p * q + SymScalar(1));
    // With p = 1.25 and q = -0.5, t1 is -0.625 + 1 = 0.375 and t2 is 0.140625 + 0.5 = 0.640625.
    const SymScalar t2 = Named(L"t2", t1 * t1 - q);
    // The distance from (p, q) to (t1, 2), through its two differences.
    const SymScalar dx = Named(L"dx", t1 - p);
    const SymScalar dy = Named(L"dy", SymScalar(2) - q);
    // dx is 0.375 - 1.25 = -0.875 and dy is 2 + 0.5 = 2.5, so the distance is sqrt(7.015625),
    // about 2.649.
    const SymScalar distance = Sqrt(dx * dx + dy * dy);
    // Constants only.
    const SymScalar c1 = Named(L"c1", SymScalar(2) + SymScalar(1));
    // c1 is 3 and c2 is 9, so the programs without parameters have to print 10 and the list 9, 6.
    const SymScalar c2 = Named(L"c2", c1 * SymScalar(3));

    auto value = [](const SymScalar& s) { return s.GetNode()->NumericValue().x; };
    auto scalar = [&](const char* what, const SymScalar& result, const wchar_t* call) {
        MaximaCodeGenerator generator;
        Program program{what, L"", call, {value(result)}};
        // A fatal assertion cannot stand in a lambda that returns a value, so a failed write is
        // noted here and the program is returned all the same.
        EXPECT_EQ(generator.WriteProgram(L"", result, program.text), 0) << what;
        return program;
    };
    auto vector = [&](const char* what, const SymVector& result, const wchar_t* call) {
        MaximaCodeGenerator generator;
        Program program{what, L"", call, {value(result.GetX()), value(result.GetY())}};
        EXPECT_EQ(generator.WriteVectorProgram(L"", result, program.text), 0) << what;
        return program;
    };
    const std::vector<Program> programs = {
        scalar("two intermediates", t2 / t1 + p, L"proc(1.25, -0.5)"),
        scalar("distance", distance, L"proc(1.25, -0.5)"),
        vector("vector", SymVector(t1 + p, t2 * q), L"proc(1.25, -0.5)"),
        scalar("result that is an intermediate", t2, L"proc(1.25, -0.5)"),
        scalar("no parameters", c2 + SymScalar(1), L"proc()"),
        vector("vector without parameters", SymVector(c2, c1 * SymScalar(2)), L"proc()"),
    };

    // One-line output is needed because PrintedValues reads a single line; the two-dimensional
    // display would spread a fraction over several.
    std::wstring batch = L"display2d:false$\r\n";
    for (std::size_t i = 0; i < programs.size(); ++i) {
        batch += programs[i].text + L";\r\n";
        // float turns exact results into decimals. Without it a fraction such as 1/3 would be read
        // as 1. The index in the marker ties each printed line to its program.
        batch += L"print(\"VALUE" + std::to_wstring(i) + L"\", float(" + programs[i].call + L"))$\r\n";
    }
    external::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    std::string output;
    ASSERT_EQ(external::Run(folder.Path(), {maxima, "--very-quiet", "--batch-string", external::Utf8(batch)},
                            output),
              0)
        << output;
    EXPECT_EQ(output.find("incorrect syntax"), std::string::npos) << output;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const std::vector<double> printed = PrintedValues(output, "VALUE" + std::to_string(i));
        // This has to stop the test on a mismatch, because the loop below uses the printed count
        // to index the expected values.
        ASSERT_EQ(printed.size(), programs[i].expected.size()) << programs[i].what << "\n" << output;
        for (std::size_t k = 0; k < printed.size(); ++k)
            EXPECT_NEAR(printed[k], programs[i].expected[k], 1e-9) << programs[i].what;
    }
}
