// Exact formulas kept from one resolve to the next: a figure that grows keeps
// the formulas of what did not change and ends with the names and formulas a
// figure built in one go gets; a figure that moved gets formulas of its new
// numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/NameSpace.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "support/SymValueTestSupport.h"

namespace {

// Free points on a bent row, each joined to the one before by a segment.
struct Row
{
    void Grow(int count)
    {
        while (static_cast<int>(points.size()) < count) {
            const int i = static_cast<int>(points.size());
            points.push_back(engine.AddPoint(Real(i), Real(0.5 * i + (i * i) % 5)));
            if (i > 0)
                segments.push_back(engine.AddSegment(points[i - 1], points[i], false));
        }
    }
    // A point joined to nothing, as a click in an empty place adds one.
    void AddLonePoint() { points.push_back(engine.AddPoint(Real(2.5), Real(-3))); }
    // The variable group takes the name, as a variable of the user would.
    void TakeName(const SCName& name)
    {
        std::unique_ptr<NameSpace> space = std::make_unique<SimpleNameSpace>(&names);
        space->Add(name, &names);
        ASSERT_TRUE(engine.GetVariableNameSpaces().Push(space));
    }
    std::vector<gobject_ptr> Objects() const
    {
        std::vector<gobject_ptr> all = points;
        all.insert(all.end(), segments.begin(), segments.end());
        all.insert(all.end(), others.begin(), others.end());
        return all;
    }

    GeometryEngine engine;
    std::vector<gobject_ptr> points;
    std::vector<gobject_ptr> segments;
    std::vector<gobject_ptr> others;
    int names = 0; // the owner of the taken names
};

const SymBasicGeomObj& PartOf(const gobject_ptr& object)
{
    return dynamic_cast<const SymBasicGeomObj&>(*object);
}

// The stored scalars as written, names and all, and with the named
// intermediate values written out.
std::wstring ExactText(GeometryEngine& engine, const gobject_ptr& object)
{
    const auto* part = dynamic_cast<const SymBasicGeomObj*>(object.Get());
    if (part == nullptr)
        return L"(not exact)";
    std::wstring text;
    for (int i = 0; i < 3; ++i) {
        const SymScalar& s = part->scalar(i);
        text += s.GetText(15) + L" = " + engine.InlineIntermediateVariables(s).GetText(15) + L"; ";
    }
    return text;
}

// Each point's formulas give its place, and each segment's line formulas
// pass through both its ends.
void ExpectFormulasFollowPlaces(Row& row)
{
    for (const gobject_ptr& point : row.points) {
        const s_point at = point->as_point();
        EXPECT_NEAR(Fresh(row.engine.InlineIntermediateVariables(PartOf(point).scalar(0))), at.x.x, 1e-9);
        EXPECT_NEAR(Fresh(row.engine.InlineIntermediateVariables(PartOf(point).scalar(1))), at.y.x, 1e-9);
    }
    for (const gobject_ptr& segment : row.segments) {
        const SymLine line = PartOf(segment).SymbolicLine();
        const double nx = Fresh(row.engine.InlineIntermediateVariables(line.GetNormal().GetX()));
        const double ny = Fresh(row.engine.InlineIntermediateVariables(line.GetNormal().GetY()));
        const double c = Fresh(row.engine.InlineIntermediateVariables(line.GetConstant()));
        for (int end = 0; end < 2; ++end) {
            const s_point p = segment->part(end)->as_point();
            EXPECT_NEAR(nx * p.x.x + ny * p.y.x + c, 0.0, 1e-9);
        }
    }
}

} // namespace

TEST(SymExactRecipe, GrownFigureKeepsUnchangedFormulasAndMatchesOneBuiltInOneGo)
{
    Row grown;
    grown.Grow(6);
    ASSERT_EQ(grown.engine.ResolveConstraints(false), 0);
    const RValue* keptPoint = PartOf(grown.points[3]).scalar(0).GetNode();
    grown.AddLonePoint();
    ASSERT_EQ(grown.engine.ResolveConstraints(false), 0);
    // Nothing about it changed, so it holds the very same formula. (The
    // lines take new names here: the new point draws a distance name first.)
    EXPECT_EQ(PartOf(grown.points[3]).scalar(0).GetNode(), keptPoint);

    Row whole;
    whole.Grow(6);
    whole.AddLonePoint();
    ASSERT_EQ(whole.engine.ResolveConstraints(false), 0);
    const std::vector<gobject_ptr> a = grown.Objects();
    const std::vector<gobject_ptr> b = whole.Objects();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(ExactText(grown.engine, a[i]), ExactText(whole.engine, b[i])) << "object " << i;
}

TEST(SymExactRecipe, MovedFigureGetsFormulasOfItsNewNumbers)
{
    Row row;
    row.Grow(6);
    ASSERT_EQ(row.engine.ResolveConstraints(false), 0);
    ASSERT_EQ(row.engine.ResolveConstraints(false), 0);
    row.engine.Select(row.points[3]);
    ASSERT_TRUE(row.engine.DragSelection(SCReal(1.25), SCReal(-0.5)));
    ASSERT_EQ(row.engine.ResolveConstraints(), 0);
    ExpectFormulasFollowPlaces(row);
}

// A point moved in place, with the plan kept, stops the run's head from
// standing there: it and what follows take formulas of the new numbers.
TEST(SymExactRecipe, PointMovedInPlaceGetsFormulasOfItsNewPlace)
{
    Row row;
    row.Grow(6);
    ASSERT_EQ(row.engine.ResolveConstraints(false), 0);
    ASSERT_EQ(row.engine.ResolveConstraints(true), 0);
    row.points[3]->translate_by(s_vector(SCReal(1.25), SCReal(-0.5)));
    ASSERT_EQ(row.engine.ResolveConstraints(true), 0);
    ExpectFormulasFollowPlaces(row);
}

// A resolve runs the plan on behind the constructions that would only repeat
// their last run. Whatever the change, a figure resolved before and after it
// ends as the same figure built in one go: the same formulas under the same
// names, and the same measurement; resolving it once more changes nothing.
TEST(SymExactRecipe, ChangedFigureResolvedAgainMatchesOneBuiltInOneGo)
{
    struct Case
    {
        const char* change;
        std::function<void(Row&)> apply;
    };
    const Case cases[] = {
        {"a lone point", [](Row& row) { row.AddLonePoint(); }},
        {"a segment to a new point",
         [](Row& row) {
             row.AddLonePoint();
             row.segments.push_back(row.engine.AddSegment(row.points[2], row.points.back(), false));
         }},
        {"a circle on two points",
         [](Row& row) { row.others.push_back(row.engine.AddCircle(row.points[4], row.points[1], false)); }},
        {"a distance constraint", [](Row& row) { row.others.push_back(row.engine.AddDistance(row.points[3], row.points[4], Real(2))); }},
        {"a point on a segment",
         [](Row& row) {
             row.points.push_back(row.engine.AddPoint(Real(1.5), Real(1.25)));
             row.others.push_back(row.engine.AddIncidence(row.points.back(), row.segments[1]));
         }},
        {"a regular pentagon",
         [](Row& row) {
             bool ok = false;
             row.others.push_back(row.engine.AddNgon(row.points[0], row.points[5], Real(5), &ok));
             ASSERT_TRUE(ok);
         }},
        {"a variable taking a name the figure drew", [](Row& row) { row.TakeName(SCName(L"d", L"2")); }},
        {"nothing", [](Row&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Row changed;
        changed.Grow(6);
        ASSERT_EQ(changed.engine.ResolveConstraints(false), 0);
        ASSERT_EQ(changed.engine.ResolveConstraints(false), 0);
        c.apply(changed);
        ASSERT_EQ(changed.engine.ResolveConstraints(false), 0);

        Row whole;
        whole.Grow(6);
        c.apply(whole);
        ASSERT_EQ(whole.engine.ResolveConstraints(false), 0);

        const std::vector<gobject_ptr> a = changed.Objects();
        const std::vector<gobject_ptr> b = whole.Objects();
        ASSERT_EQ(a.size(), b.size());
        std::vector<std::wstring> texts;
        for (std::size_t i = 0; i < a.size(); ++i) {
            texts.push_back(ExactText(changed.engine, a[i]));
            EXPECT_EQ(texts.back(), ExactText(whole.engine, b[i])) << "object " << i;
        }
        EXPECT_EQ(changed.engine.MeasureDistance(changed.points[0], changed.points.back()).GetText(15),
                  whole.engine.MeasureDistance(whole.points[0], whole.points.back()).GetText(15));

        ASSERT_EQ(changed.engine.ResolveConstraints(false), 0);
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(ExactText(changed.engine, a[i]), texts[i]) << "object " << i << " resolved again";
    }
}
