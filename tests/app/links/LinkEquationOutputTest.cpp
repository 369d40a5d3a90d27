// A circle's equation through the link, over a real socket: each system gets
// the equation, "= 0" included; Maxima (where installed) reads Maple's reply as
// an equation that holds at two points of a circle and not at its centre.

#include "LinkTestClient.h"
#include "codegen/ExternalProgram.h"
#include "doc/items/vnEquation.h"
#include "doc/vnDoc.h"
#include "shell/FrameTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

// Starts the application with a link port, builds two circles in a new document and measures each
// one's implicit equation under a name. Output then asks for those names over the socket in each
// dialect, and the test looks for that dialect's equality sign in the reply. Where Maxima is
// found, the numeric equation is also evaluated there, so its value is checked as well as its
// form.
class LinkEquationOutputTest : public FrameTestFixture
{
protected:
    std::string Output(int port, const std::string& source, const std::string& name)
    {
        std::string reply;
        // Only the "still calculating" reply is retried, at most 400 times; any other reply, an
        // error included, ends the loop at once. If the result never comes, the caller gets that
        // last message and its search for a relation fails.
        for (int i = 0; i < 400; ++i) {
            reply = linktest::AskMeanwhile(port, "<command source=\"" + source +
                                                     "\" type=\"Get Output\" exprname=\"" + name +
                                                     "\"></command>");
            if (reply != "The result for this output is still calculating.")
                break;
            Settle(1);
        }
        return reply;
    }
};

} // namespace

TEST_F(LinkEquationOutputTest, AnEquationReachesEverySystemAsAnEquation)
{
    const int port = linktest::FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_TRUE(App().GetDocManager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    Settle();
    auto* doc = dynamic_cast<vnDoc*>(App().GetDocManager()->GetCurrentDocument());
    ASSERT_NE(doc, nullptr);
    // Circles of radius 5 about (1, 2) and (11, 2); the first one's equation
    // exact (in the figure's parameters), the second one's real (in numbers).
    for (const auto& [name, x, valueType] : {std::tuple{L"exact", 1.0, 0}, std::tuple{L"real", 11.0, 1}}) {
        const vnItemRef centre = doc->AddPoint(s_point(x, 2), SCReal(0));
        // The offset from the centre is (3, 4), so the radius is sqrt(9 + 16) = 5.
        const vnItemRef through = doc->AddPoint(s_point(x + 3, 6), SCReal(0));
        const vnItemRef circle = doc->AddCircle(centre, through);
        ASSERT_FALSE(circle.expired());
        vnResultSettings settings;
        settings.name = SCName(std::wstring(name));
        ASSERT_FALSE(
            doc->AddEquationMeasure(circle, vnEquation::kImplicit, valueType, nullptr, &settings).expired());
    }
    doc->ResolveAndUpdate();
    struct Case
    {
        const char* source;
        const char* relation;
    } cases[] = {{"Maple", "=0"}, {"Mathematica", "==0"}, {"MathML", "<eq/>"}};
    for (const Case& c : cases) {
        for (const char* name : {"exact", "real"}) {
            const std::string reply = Output(port, c.source, name);
            EXPECT_NE(reply.find(c.relation), std::string::npos) << c.source << " " << name << ": " << reply;
        }
    }

    const std::string maxima = external::FindOnPath("maxima");
    // Without Maxima the test ends here, and passes on the socket checks alone.
    if (maxima.empty())
        return;
    // The exact equation keeps the figure's parameters, which have no values in Maxima, so only
    // the real one can come out as plain numbers.
    const std::string maple = Output(port, "Maple", "real");
    external::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    std::string output;
    ASSERT_EQ(external::Run(folder.Path(),
                            {maxima, "--very-quiet", "--batch-string",
                             "display2d:false$ e: " + maple +
                                 "$ print(\"REL\", op(e))$ "
                                 "print(\"ON\", float(ev(lhs(e) - rhs(e), X=16, Y=2)), "
                                 "float(ev(lhs(e) - rhs(e), X=11, Y=7)))$ "
                                 "print(\"OFF\", float(ev(lhs(e) - rhs(e), X=11, Y=2)))$"},
                            output),
              0)
        << output;
    EXPECT_NE(output.find("REL = "), std::string::npos) << maple << "\n" << output;
    EXPECT_NE(output.find("ON 0.0 0.0"), std::string::npos) << maple << "\n" << output;
    // At the centre the squared terms vanish and lhs - rhs leaves 0 + 0 - 25; an equation scaled
    // or with its sides swapped would hold on the circle too, but print another number here.
    EXPECT_NE(output.find("OFF -25.0"), std::string::npos) << maple << "\n" << output;
}
