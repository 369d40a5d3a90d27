#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/GeometryEngine.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/s_vector.h"

namespace {

using Readings = std::map<std::wstring, double>;

// The readings by name; a name read twice fails the test.
Readings ByName(const std::vector<GeometryEngine::VariableReading>& readings)
{
    Readings byName;
    for (const GeometryEngine::VariableReading& r : readings) {
        EXPECT_NE(r.name, nullptr);
        if (r.name == nullptr)
            continue;
        const bool fresh = byName.emplace(r.name->GetText(), r.value.x).second;
        EXPECT_TRUE(fresh) << "read twice: " << std::string(r.name->GetText().begin(), r.name->GetText().end());
    }
    return byName;
}

Readings Read(const GeometryEngine& engine)
{
    std::vector<GeometryEngine::VariableReading> readings;
    engine.CurrentVariableValues(readings);
    return ByName(readings);
}

// A chain of n points, each joined to the one before by a segment held at
// its drawn length: a number, or a variable a_i when named. With angles,
// neighbouring segments also keep the angle they are drawn at.
struct Chain
{
    Chain(int n, bool named, bool angles)
    {
        for (int i = 0; i < n; ++i) {
            const double t = 0.5 * i;
            points.push_back(engine.AddPoint(SCReal(i + 0.3 * std::sin(t)), SCReal((i % 2) * 0.8 + 0.1 * i)));
        }
        for (int i = 1; i < n; ++i) {
            segments.push_back(engine.AddSegment(points[i - 1], points[i], false));
            const SCReal length = s_vector::Distance(points[i - 1]->as_point(), points[i]->as_point());
            const SymScalar value = named ? SymScalar(SCName(L"a", std::to_wstring(i)), length) : SymScalar(length);
            engine.AddDistance(points[i - 1], points[i], value);
        }
        if (angles)
            for (int i = 1; i + 1 < n; i += 2) {
                const s_vector u = points[i]->as_point() - points[i - 1]->as_point();
                const s_vector v = points[i + 1]->as_point() - points[i]->as_point();
                const double turn = std::acos((u.x * v.x + u.y * v.y).x / (u.Length() * v.Length()).x);
                // Stated between the segments as drawn: the supplement of the turn.
                engine.AddAngle(segments[i - 1], segments[i], SymScalar(SCReal(M_PI - turn)), 1, 1, false);
            }
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> segments;
};

// The figure's exact measurements a person reads: every point's
// coordinates, the distances from the first point and the angles between
// neighbouring segments, with the number each stands for.
struct Measurement
{
    SymScalar formula;
    double expected;
};

std::vector<Measurement> MeasureAll(Chain& chain)
{
    std::vector<Measurement> all;
    GeometryEngine& engine = chain.engine;
    for (const gobject_ptr& p : chain.points) {
        SymScalar x;
        SymScalar y;
        engine.MeasureCoordinates(p, x, y);
        all.push_back({x, p->as_point().x.x});
        all.push_back({y, p->as_point().y.x});
        if (p != chain.points.front())
            all.push_back({engine.MeasureDistance(chain.points.front(), p),
                           s_vector::Distance(chain.points.front()->as_point(), p->as_point()).x});
    }
    for (std::size_t i = 1; i < chain.segments.size(); ++i) {
        SymScalar angle = engine.MeasureAngle(chain.segments[i - 1], chain.segments[i], 1, 1);
        all.push_back({angle, angle.GetValue().x});
    }
    return all;
}

// Whether the handle holds a variable of the figure. The distance formulas
// also hold a variable node written "0", standing for the origin's zero
// offset, which belongs to no store of the figure.
bool IsFigureVariable(const SymScalar& v)
{
    const RValue* node = v.GetNode();
    return node != nullptr && node->Kind() == RValue::kVariable && v.GetText(15) != L"0";
}

// The names of the variables the formulas use.
std::set<std::wstring> VariablesOf(const std::vector<Measurement>& measurements)
{
    std::set<std::wstring> names;
    for (const Measurement& m : measurements) {
        SymScalarList variables;
        m.formula.GetVariables(variables);
        SymScalarListIterator it(variables);
        for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
            if (IsFigureVariable(*v))
                names.insert(v->GetText(15));
    }
    return names;
}

} // namespace

// After a drag (and after a second one that goes on from the first), one
// call reads every variable the measured formulas hold, each once, and
// nothing else; its numbers are the very numbers the formulas evaluate
// with, and with them each formula gives the dragged figure's measure.
TEST(GeometryEngineVariableReading, ReadingsAfterADragAreTheNumbersOfTheMeasuredFormulas)
{
    const struct
    {
        const char* name;
        int points;
        bool named;
        bool angles;
    } cases[] = {
        {"34 points held by stated lengths", 34, false, false},
        {"8 points held by lengths a_i", 8, true, false},
        {"9 points with lengths a_i and angles", 9, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain(c.points, c.named, c.angles);
        ASSERT_EQ(chain.engine.ResolveConstraints(), 0);
        const Readings before = Read(chain.engine);
        chain.engine.Select(chain.points[static_cast<std::size_t>(c.points / 2)]);
        // The caller's vector, holding what an earlier call left, is refilled.
        std::vector<GeometryEngine::VariableReading> readings(3);
        for (int step = 0; step < 2; ++step) {
            ASSERT_TRUE(chain.engine.DragSelection(SCReal(0.05), SCReal(-0.04)));
            ASSERT_EQ(chain.engine.ResolveConstraints(), 0);
            chain.engine.CurrentVariableValues(readings);
        }
        const Readings after = ByName(readings);

        const std::vector<Measurement> measurements = MeasureAll(chain);
        const std::set<std::wstring> used = VariablesOf(measurements);
        std::set<std::wstring> read;
        for (const auto& [name, value] : after)
            read.insert(name);
        EXPECT_EQ(read, used);
        if (c.named) {
            EXPECT_EQ(after.count(L"a[1]"), 1u);
        }

        bool moved = false;
        for (const Measurement& m : measurements) {
            SymScalarList variables;
            m.formula.GetVariables(variables);
            SymScalarListIterator it(variables);
            for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar()) {
                if (!IsFigureVariable(*v))
                    continue;
                const auto found = after.find(v->GetText(15));
                ASSERT_NE(found, after.end());
                EXPECT_EQ(found->second, v->GetNode()->NumericValue().x);
                const auto old = before.find(found->first);
                moved = moved || old == before.end() || old->second != found->second;
            }
            SymScalar formula(m.formula);
            formula.Reevaluate();
            EXPECT_NEAR(formula.GetValue().x, m.expected, 1e-9);
        }
        EXPECT_TRUE(moved) << "no reading changed with the drag";
    }
}

// Removing an object takes its variables out of the readings once the
// figure has resolved: a stated length's variable goes with its constraint,
// and a removed point's parameters with the point; what stays is exactly
// what the remaining formulas use.
TEST(GeometryEngineVariableReading, ARemovedObjectsVariablesAreGone)
{
    Chain chain(6, true, false);
    const gobject_ptr lone = chain.engine.AddPoint(SCReal(9), SCReal(-3));
    ASSERT_EQ(chain.engine.ResolveConstraints(), 0);
    const Readings whole = Read(chain.engine);
    ASSERT_EQ(whole.count(L"a[5]"), 1u);

    // The last point takes the segment and the stated length a_5 with it.
    chain.engine.RemoveObject(chain.points.back(), nullptr, true);
    chain.points.pop_back();
    chain.segments.pop_back();
    const Readings shorter = Read(chain.engine);
    EXPECT_EQ(shorter.count(L"a[5]"), 0u);
    EXPECT_EQ(shorter.count(L"a[4]"), 1u);
    EXPECT_LT(shorter.size(), whole.size());
    std::set<std::wstring> used = VariablesOf(MeasureAll(chain));
    SymScalar x;
    SymScalar y;
    chain.engine.MeasureCoordinates(lone, x, y);
    used.merge(VariablesOf({{x, 0}, {y, 0}}));
    std::set<std::wstring> read;
    for (const auto& [name, value] : shorter)
        read.insert(name);
    EXPECT_EQ(read, used);

    // A free point's own parameters go with it.
    chain.engine.RemoveObject(lone, nullptr, true);
    const Readings chainOnly = Read(chain.engine);
    EXPECT_LT(chainOnly.size(), shorter.size());
    read.clear();
    for (const auto& [name, value] : chainOnly)
        read.insert(name);
    EXPECT_EQ(read, VariablesOf(MeasureAll(chain)));
}
