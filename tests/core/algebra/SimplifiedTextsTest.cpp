// The texts that simplification gives for a table of formulas of the kinds
// figures produce: the lengths and angles of a jointed chain, distances and
// angles of a small triangle at every level, and derivatives raw and
// quick-simplified. The texts are recorded in data/simplified_texts.txt; work
// on the simplifier's speed must leave every one of them as it is.
//
// After an intended change of results, record the texts again with
// CORVANE_RECORD_SIMPLIFIED_TEXTS=1 and review the difference.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "algebra/SimplificationLevels.h"
#include "algebra/SimplificationMorphers.h"
#include "engine/GeometryEngine.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymExpressionObject.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"

namespace {

// ASCII with \uXXXX for anything else, one formula per line.
std::string Escaped(const std::wstring& w)
{
    std::string out;
    for (const wchar_t c : w) {
        const auto u = static_cast<std::uint32_t>(c);
        if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else {
            char code[12];
            std::snprintf(code, sizeof code, "\\u%04x", u);
            out += code;
        }
    }
    return out;
}

SymScalar Named(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(SCName(std::wstring(name)), definition));
}

SymScalar Square(const SymScalar& e)
{
    return Pow(e, SymScalar(2));
}

// A triangle ABC with A at the origin, B = (c, 0), |AC| = b, the angle at A
// theta, a circle of radius r about C, and the coordinates of C named as
// constructions name them.
struct Triangle
{
    SymScalar b{std::wstring(L"b"), SCReal(3)};
    SymScalar c{std::wstring(L"c"), SCReal(4)};
    SymScalar theta{std::wstring(L"theta"), SCReal(1.1)};
    SymScalar r{std::wstring(L"r"), SCReal(0.5)};
    SymScalar x{std::wstring(L"x"), SCReal(0.3)};
    SymScalar cx = Named(L"u1", b* Cos(theta));
    SymScalar cy = Named(L"u2", b* Sin(theta));

    SymScalar SideA() const { return Sqrt(Square(cx - c) + Square(cy)); }

    static constexpr int kFormulas = 8;
    SymScalar Formula(int which) const
    {
        switch (which) {
        case 0:
            return Sqrt(Square(b * Cos(theta) - c) + Square(b * Sin(theta)));
        case 1:
            return Fabs(c * cy - SymScalar(0) * cx) / SymScalar(2);
        case 2:
            return ATan(cy / cx);
        case 3:
            return Sqrt(Square(SideA()) - Square(r));
        case 4:
            return Fabs(SideA() - r - SymScalar(1));
        case 5:
            return Square(b * Cos(theta) + c * Sin(theta)) + Square(b * Sin(theta) - c * Cos(theta));
        case 6:
            return ACos((b * Cos(theta) * c + r * Sin(theta)) / (Sqrt(Square(b) + Square(r)) * c));
        default:
            return Square(SideA() * Cos(x) - r * Sin(x)) + Square(SideA() * Sin(x) + r * Cos(x));
        }
    }
};

// A chain of 34 points about an ellipse, each link of a stated length and
// every joint free.
struct JointedChain
{
    static constexpr int kPoints = 34;

    JointedChain()
    {
        for (int i = 0; i < kPoints; ++i) {
            const double t = 2 * M_PI * i / kPoints;
            points.push_back(engine.AddPoint(SCReal(6 * std::cos(t)), SCReal(4 * std::sin(t))));
        }
        for (int i = 1; i < kPoints; ++i) {
            segments.push_back(engine.AddSegment(points[i - 1], points[i], false));
            const s_vector d = points[i]->as_point() - points[i - 1]->as_point();
            const auto length = static_cast<int>(std::lround(d.Length().x * 1000));
            engine.AddDistance(points[i - 1], points[i], SymScalar(length) / SymScalar(1000));
        }
        resolved = engine.ResolveConstraints() == 0;
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> segments;
    bool resolved = false;
};

// What a measurement's label shows (flags 0), or the same with assumptions
// (flags 1).
SymScalar AsShown(const SymScalar& value, int flags = 0)
{
    std::unique_ptr<SymExpressionObject> result(value.PartialSubstitute(15, 45, flags, -1));
    const auto* scalar = dynamic_cast<const SymScalar*>(result.get());
    return scalar != nullptr ? *scalar : value;
}

std::vector<std::pair<std::string, std::string>> SimplifiedTexts()
{
    std::vector<std::pair<std::string, std::string>> texts;
    const auto add = [&texts](const std::string& name, const SymScalar& value) {
        texts.emplace_back(name, Escaped(value.GetText(15)));
    };
    for (int which = 0; which < Triangle::kFormulas; ++which) {
        const std::string name = "triangle " + std::to_string(which);
        // A fresh triangle for each step: levels 0 and 1 simplify shared
        // definitions in place.
        for (const int level : {0, 1, 3, 4, -1}) {
            const Triangle t;
            add(name + " level " + std::to_string(level), SimplifyAtLevel(t.Formula(which), true, level));
        }
        {
            const Triangle t;
            add(name + " quick", QuickSimplifyMorpher().Morph(t.Formula(which)));
        }
        {
            const Triangle t;
            add(name + " full", FullSimplifyMorpher().Morph(RebuiltCopy(t.Formula(which))));
        }
        {
            const Triangle t;
            add(name + " shown with assumptions", AsShown(t.Formula(which), 1));
        }
        for (const bool byAngle : {true, false}) {
            const Triangle t;
            const SymScalar derivative = t.Formula(which).Derivative(byAngle ? t.theta : t.b);
            const std::string d = name + (byAngle ? " d/dtheta" : " d/db");
            add(d + " raw", derivative);
            add(d + " quick", QuickSimplifyMorpher().Morph(derivative));
        }
    }
    JointedChain chain;
    EXPECT_TRUE(chain.resolved);
    SymScalar ends = chain.engine.MeasureDistance(chain.points.front(), chain.points.back());
    ends.DeepCopy();
    add("chain ends shown", AsShown(ends));
    for (const auto& [a, b] : {std::pair{0, 7}, std::pair{5, 28}}) {
        add("chain distance " + std::to_string(a) + "-" + std::to_string(b),
            AsShown(chain.engine.MeasureDistance(chain.points[a], chain.points[b])));
    }
    for (const auto& [a, b] : {std::pair{0, 4}, std::pair{3, 19}, std::pair{10, 21}}) {
        const SymScalar angle = chain.engine.MeasureAngle(chain.segments[a], chain.segments[b], 1, 1);
        add("chain angle " + std::to_string(a) + "-" + std::to_string(b) + " raw", angle);
        add("chain angle " + std::to_string(a) + "-" + std::to_string(b) + " shown", AsShown(angle));
    }
    return texts;
}

std::string RecordPath()
{
    const char* source = std::getenv("CORVANE_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/tests/core/algebra/data/simplified_texts.txt";
}

} // namespace

TEST(SimplifiedTexts, AreTheRecordedOnes)
{
    const auto texts = SimplifiedTexts();
    const std::string path = RecordPath();
    if (std::getenv("CORVANE_RECORD_SIMPLIFIED_TEXTS") != nullptr) {
        std::ofstream out(path, std::ios::binary);
        for (const auto& [name, text] : texts)
            out << name << '\t' << text << '\n';
        ASSERT_TRUE(out.good()) << path;
        GTEST_SKIP() << "recorded " << texts.size() << " texts in " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << path;
    std::map<std::string, std::string> recorded;
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            recorded[line.substr(0, tab)] = line.substr(tab + 1);
    }
    EXPECT_EQ(recorded.size(), texts.size());
    for (const auto& [name, text] : texts) {
        const auto it = recorded.find(name);
        ASSERT_NE(it, recorded.end()) << name;
        EXPECT_EQ(text, it->second) << name;
    }
}
