// Greek names through the link, as the algebra systems receive them over a
// real socket: Mathematica gets its named characters (plain ASCII, which the
// reply can carry) and sends them back; Maple gets its words, a word that is
// one of Maple's own constants as a free symbol.

#include "LinkTestClient.h"
#include "doc/vnDoc.h"
#include "shell/FrameTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Command(const std::string& source, const std::string& type, const std::string& name = std::string(),
                    const std::string& payload = std::string())
{
    std::string text = "<command source=\"" + source + "\" type=\"" + type + "\"";
    if (!name.empty())
        text += " exprname=\"" + name + "\"";
    // The payload is the element's character data.
    std::string data;
    for (const char c : payload) {
        if (c == '&')
            data += "&amp;";
        else if (c == '<')
            data += "&lt;";
        else if (c == '>')
            data += "&gt;";
        else
            data += c;
    }
    return text + ">" + data + "</command>";
}

class LinkGreekNamesTest : public FrameTestFixture
{
protected:
    // The output's reply once its result is there (the background evaluation
    // gives it).
    std::string Output(int port, const std::string& source, const std::string& name)
    {
        std::string reply;
        for (int i = 0; i < 200; ++i) {
            reply = linktest::AskMeanwhile(port, Command(source, "Get Output", name));
            if (reply != "The result for this output is still calculating." && reply != "Output not found." &&
                reply != "There is no result for this output.")
                break;
            Settle(1);
        }
        return reply;
    }
};

} // namespace

TEST_F(LinkGreekNamesTest, GreekNamesReachEachSystemInItsOwnPlainSpelling)
{
    const int port = linktest::FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_TRUE(App().GetDocManager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    Settle();
    // Two points held at the distance θ (2) and two at the distance γ (1.5),
    // the two distances measured as "len" and "span".
    auto* doc = dynamic_cast<vnDoc*>(App().GetDocManager()->GetCurrentDocument());
    ASSERT_NE(doc, nullptr);
    std::vector<vnItemPtr> measures;
    const auto measured = [&](double y, double length, const wchar_t* value, const wchar_t* name) {
        const vnItemPtr a = doc->AddPoint(s_point(0, y), SCReal(0)).lock();
        const vnItemPtr b = doc->AddPoint(s_point(length, y), SCReal(0)).lock();
        ASSERT_TRUE(a && b);
        const vnItemPtr middle = doc->AddPoint(s_point(length / 2, y), SCReal(0)).lock();
        ASSERT_TRUE(middle);
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, vnValueRef(value, 0)).expired());
        ASSERT_FALSE(doc->AddMidpointConstraint(a, b, middle).expired());
        vnResultSettings settings;
        settings.name = SCName(name);
        const vnItemPtr measure = doc->AddDistanceMeasure(a, middle, 0, nullptr, &settings).lock();
        ASSERT_TRUE(measure);
        measures.push_back(measure);
    };
    measured(0, 2, L"\u03B8", L"len");
    measured(3, 1.5, L"\u03B3", L"span");
    // Maple sets the values by its names: gamma_ is γ.
    EXPECT_EQ(linktest::AskMeanwhile(port, "<command source=\"Maple\" type=\"Set Input\" exprname=\"theta\" "
                                           "value=\"2\"></command>"),
              "Input updated");
    EXPECT_EQ(linktest::AskMeanwhile(port, "<command source=\"Maple\" type=\"Set Input\" exprname=\"gamma_\" "
                                           "value=\"1.5\"></command>"),
              "Input updated");
    for (const vnItemPtr& measure : measures) {
        for (int i = 0; i < 400 && measure->GetResult(0).kind != kResultComplete; ++i)
            Settle(1);
        ASSERT_EQ(measure->GetResult(0).kind, kResultComplete);
    }
    // Half of each distance, in plain ASCII, as Mathematica reads it.
    const auto ascii = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    const std::string len = Output(port, "Mathematica", "len"), span = Output(port, "Mathematica", "span");
    EXPECT_NE(len.find("\\[Theta]"), std::string::npos) << len;
    EXPECT_NE(span.find("\\[Gamma]"), std::string::npos) << span;
    EXPECT_TRUE(ascii(len) && ascii(span)) << len << " " << span;
    EXPECT_EQ(linktest::AskMeanwhile(port, Command("Mathematica", "Get Inputs")), "{\\[Gamma],\\[Theta]}");
    EXPECT_EQ(linktest::AskMeanwhile(port, Command("Mathematica", "Get Input", "\\[Theta]")), "2.000000");
    EXPECT_EQ(linktest::AskMeanwhile(port, Command("Mathematica", "Get Input", "\\[Gamma]")), "1.500000");

    // Maple's gamma is Euler's constant: the variable is gamma_, both ways.
    EXPECT_NE(Output(port, "Maple", "len").find("theta"), std::string::npos);
    const std::string mapleSpan = Output(port, "Maple", "span");
    EXPECT_NE(mapleSpan.find("gamma_"), std::string::npos) << mapleSpan;
    EXPECT_EQ(mapleSpan.find("gamma"), mapleSpan.find("gamma_")) << mapleSpan;
    EXPECT_EQ(linktest::AskMeanwhile(port, Command("Maple", "Get Inputs")), "[gamma_,theta]");
    EXPECT_EQ(linktest::AskMeanwhile(port, Command("Maple", "Get Input", "gamma_")), "1.500000");
    EXPECT_EQ(linktest::AskMeanwhile(port, Command("Maple", "Get Input", "theta")), "2.000000");
}
