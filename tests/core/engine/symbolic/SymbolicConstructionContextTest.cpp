/*
 * Exercises the naming, placing and measuring done by the symbolic construction context. Values
 * get names from numbered series, free points and lines get parameters valued at their drawn
 * position, and what is placed is recorded as known edges. A measurement runs in a fixed order:
 * PrepareMeasurement marks parameters as zero, the formula is read, and Reset takes the marks off.
 * The marks sit on nodes shared with the figure's formulas, so those also read zero until the
 * reset. RestartParameters clears marks, records and names together once a parameter has been
 * issued.
 */
#include "engine/symbolic/SymbolicConstructionContext.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SymbolicTestKinds.h"
#include "engine/NameSpace.h"
#include "engine/graph/constraint_engine.h"
#include "engine/graph/gcoordinates.h"
#include "engine/symbolic/SymDirectionBetweenPoints.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/names/SymScalarLookupMap.h"
#include "geom/s_line.h"

namespace {

std::wstring Text(const SymScalar& s)
{
    return s.GetText(6);
}

// The name of an intermediate variable or of a variable.
std::wstring NameOf(const SymScalar& s)
{
    // An intermediate variable holds the variable that names it, so the name is read from there.
    // For any other scalar the whole text is returned, which is a name only for a plain variable.
    if (const auto* named = dynamic_cast<const RVIntermediateVariable*>(s.GetNode()))
        return Text(named->GetVariable());
    return Text(s);
}

// A context over a variable-name group holding the user variables.
struct Fixture
{
    Fixture() : group(9), context(&group)
    {
        // The name space is tied to the map itself and not to its present content: variables that
        // a test adds later still count as taken names.
        group.Push(std::make_unique<SymScalarLookupMapNameSpace>(variables));
        context.SetGraphAccess(&access);
    }

    // Members are destroyed in reverse order, so the context goes first, while the group and the
    // graph access it points to still exist.
    SymScalarLookupMap variables;
    NameSpaceArray group;
    sym_test::graph_access access;
    SymbolicConstructionContext context;
};

std::vector<int> KnownCodes(const SymbolicConstructionContext& context)
{
    std::vector<int> codes;
    gob_list_iterator it(context.KnownEdges());
    // The codes come out in the order of the list, and entries that are no longer live are passed
    // over.
    for (gobject* e = it.first_live(); e != nullptr; e = it.next_live())
        codes.push_back(e->type_code());
    return codes;
}

} // namespace

TEST(SymbolicConstructionContext, NamesEverythingButZeroAndOne)
{
    SymbolicConstructionContext context;
    using Namer = SymScalar (SymbolicConstructionContext::*)(const SymScalar&, int);
    // Each namer has a series of its own, so all three start at index 0 although they share one
    // context.
    const struct
    {
        Namer namer;
        const wchar_t* first;
    } namers[] = {
        {&SymbolicConstructionContext::ValueOf, L"\u03C6[0]"},
        {&SymbolicConstructionContext::NameAsDistance, L"d[0]"},
        {&SymbolicConstructionContext::NameAsAngle, L"\u03B8[0]"},
    };
    for (const auto& n : namers) {
        const SymScalar zero(0), one(1);
        // The nodes are compared, not the values: zero and one must come back as the very same
        // object, so that later simplification still sees a literal.
        EXPECT_EQ((context.*n.namer)(zero, 0).GetNode(), zero.GetNode());
        EXPECT_EQ((context.*n.namer)(one, 0).GetNode(), one.GetNode());
        const SymScalar x(std::wstring(L"x"), SCReal(2.0));
        const SymScalar named = (context.*n.namer)(x, 1);
        EXPECT_EQ(named.GetNode()->Kind(), RValue::kIntermediateVariable);
        EXPECT_EQ(NameOf(named), n.first);
        EXPECT_DOUBLE_EQ(named.GetValue().x, 2.0);
    }
    // Naming a computed value does not count as issuing a parameter, and RestartParameters depends
    // on that difference.
    EXPECT_FALSE(context.HasIssued());

    SymVector v(SymScalar(3), SymScalar(4));
    // The components are replaced in place, x from the u series and y from the v series.
    context.NameVectorComponents(v);
    EXPECT_EQ(NameOf(v.GetX()), L"u[0]");
    EXPECT_EQ(NameOf(v.GetY()), L"v[0]");
    EXPECT_DOUBLE_EQ(v.GetY().GetValue().x, 4.0);
}

TEST(SymbolicConstructionContext, ParametersSkipUserVariablesAndRadiiArePositive)
{
    Fixture f;
    // The user's own d[0] makes the context go on to d[1]; sharing the name would mix two
    // different quantities.
    f.variables.Add(SymScalar(std::wstring(L"d[0]"), SCReal(1.0)));
    const SymScalar d = f.context.NewDistanceParameter(SCReal(5.0));
    EXPECT_EQ(Text(d), L"d[1]");
    EXPECT_DOUBLE_EQ(d.GetValue().x, 5.0);
    const SymScalar r = f.context.NewRadiusParameter(SCReal(2.0));
    EXPECT_EQ(Text(r), L"r[0]");
    // The sign is stored with the radius variable itself, so it can be used without looking at the
    // value 2.
    EXPECT_EQ(r.GetNode()->GetStoredSignClass(), RValue::kSignNonNegative);
    EXPECT_TRUE(f.context.HasIssued());
}

TEST(SymbolicConstructionContext, FreeLineIsValuedAtTheDrawnLine)
{
    SymbolicConstructionContext context;
    // Dividing 0, 2, -6 by the normal's length 2 gives 0, 1, -3: the angle is pi / 2, its cosine
    // 0, its sine 1 and the constant -3.
    const SymLine line = context.FreeLine(s_line(0.0, 2.0, -6.0)); // y = 3
    EXPECT_EQ(Text(line.GetA()), L"cos(\u03B8[0])");
    EXPECT_EQ(Text(line.GetB()), L"sin(\u03B8[0])");
    EXPECT_EQ(Text(line.GetConstant()), L"c[0]");
    EXPECT_NEAR(line.GetA().GetValue().x, 0.0, 1e-12);
    EXPECT_NEAR(line.GetB().GetValue().x, 1.0, 1e-12);
    EXPECT_NEAR(line.GetConstant().GetValue().x, -3.0, 1e-12);
}

TEST(SymbolicConstructionContext, FreePointsFromTheOriginOrOnIt)
{
    Fixture f;
    gobject_ptr a = new sym_test::point(s_point(1.0, 1.0));
    gobject_ptr b = new sym_test::point(s_point(1.0, 1.0));
    gobject_ptr c = new sym_test::point(s_point(4.0, 5.0));
    // The first point placed becomes the origin, so the order of these three calls decides the
    // names expected below.
    f.context.PlaceFreePoint(a);
    f.context.PlaceFreePoint(b); // on the origin: coordinates of its own
    f.context.PlaceFreePoint(c);
    const auto& pa = static_cast<sym_test::point&>(*a).exact;
    const auto& pb = static_cast<sym_test::point&>(*b).exact;
    const auto& pc = static_cast<sym_test::point&>(*c).exact;
    EXPECT_EQ(Text(pa.GetX()) + L"," + Text(pa.GetY()), L"u[0],v[0]");
    EXPECT_EQ(Text(pb.GetX()) + L"," + Text(pb.GetY()), L"u[1],v[1]");
    EXPECT_TRUE(pc.GetX().Contains(SymScalar(std::wstring(L"d[0]"), SCReal(0.0))));
    EXPECT_TRUE(pc.GetY().Contains(SymScalar(std::wstring(L"\u03B8[0]"), SCReal(0.0))));
    // From (1, 1) to (4, 5) the steps are 3 and 4, so d[0] is 5 and x = 1 + 5 * 3 / 5 = 4; y = 1 +
    // 5 * 4 / 5 = 5 in the same way.
    EXPECT_NEAR(pc.GetX().GetValue().x, 4.0, 1e-12);
    EXPECT_NEAR(pc.GetY().GetValue().x, 5.0, 1e-12);
    EXPECT_TRUE(a->has_state(gobject::kContextMark));
    EXPECT_EQ(f.context.Origin(), a);
    EXPECT_EQ(KnownCodes(f.context), (std::vector<int>{80, 80, SymDirectionBetweenPoints::kTypeCode, 41}));

    // FindAddedEdge matches either order of the ends.
    const SymDirectionBetweenPoints probe(c.Get(), a.Get(), SymScalar(0));
    const edge* found = f.context.FindAddedEdge(probe);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->type_code(), SymDirectionBetweenPoints::kTypeCode);
    // The point b got coordinates of its own and c was placed from a, so there is no direction
    // between c and b to find.
    const SymDirectionBetweenPoints none(c.Get(), b.Get(), SymScalar(0));
    EXPECT_EQ(f.context.FindAddedEdge(none), nullptr);
}

TEST(SymbolicConstructionContext, MeasurementMarksTheOneAngleParameterAndResetClearsIt)
{
    SymbolicConstructionContext context;
    const SymScalar t0 = context.NewAngleParameter(SCReal(0.5));
    const SymScalar t1 = context.NewAngleParameter(SCReal(1.5));

    // Only t1 occurs in the expression, so it is the one angle that can be set to zero, although
    // the context has issued two.
    context.PrepareMeasurement(Cos(t1) * SymScalar(2));
    SymScalar angle;
    ASSERT_TRUE(context.NormalisingAngle(angle));
    EXPECT_EQ(angle.GetNode(), t1.GetNode());
    EXPECT_TRUE(t1.IsZero());
    EXPECT_FALSE(t0.IsZero());
    context.Reset();
    // The mark only hides the value: after the reset the same node reads 1.5 again.
    EXPECT_FALSE(t1.IsZero());
    EXPECT_DOUBLE_EQ(t1.GetNode()->NumericValue().x, 1.5);

    // With two angles in the expression there is no single one to choose, so neither is marked.
    context.PrepareMeasurement(t0 + t1);
    EXPECT_FALSE(context.NormalisingAngle(angle));
    EXPECT_FALSE(t0.IsZero());
    EXPECT_FALSE(t1.IsZero());
}

TEST(SymbolicConstructionContext, ResetGivesAMeasuredExpressionsNodesTheFiguresNumbersAgain)
{
    // The figure's formula 2 cos t and a measurement built on it share
    // their nodes; the measurement is read with t at zero.
    SymbolicConstructionContext context;
    const SymScalar t = context.NewAngleParameter(SCReal(1.5));
    const SymScalar figure = Cos(t) * SymScalar(2);
    SymScalar measured = figure + SymScalar(1);
    context.PrepareMeasurement(measured);
    // Reevaluate writes numbers into the shared nodes: with t at zero, 2 cos t becomes 2 inside
    // the figure's formula too, which Reset has to undo.
    measured.Reevaluate();
    EXPECT_DOUBLE_EQ(figure.GetNode()->NumericValue().x, 2.0);
    context.Reset();
    EXPECT_DOUBLE_EQ(figure.GetNode()->NumericValue().x, 2 * std::cos(1.5)) << "the figure's formula keeps the measured number";
}

TEST(SymbolicConstructionContext, RestartStartsNamesAgainOnlyAfterIssuing)
{
    Fixture f;
    f.context.ValueOf(SymScalar(std::wstring(L"x"), SCReal(1.0)));
    f.context.RestartParameters(); // nothing issued: the phi names go on
    EXPECT_EQ(NameOf(f.context.ValueOf(SymScalar(std::wstring(L"x"), SCReal(1.0)))), L"\u03C6[1]");

    gobject_ptr a = new sym_test::point(s_point(1.0, 1.0));
    f.context.PlaceFreePoint(a);
    const SymScalar t = f.context.NewAngleParameter(SCReal(1.0));
    // The angle is left marked on purpose, to show that the restart clears a mark without a
    // separate Reset.
    f.context.PrepareMeasurement(t);
    EXPECT_TRUE(t.IsZero());
    f.context.RestartParameters();
    EXPECT_FALSE(t.IsZero());
    EXPECT_FALSE(f.context.HasIssued());
    EXPECT_EQ(f.context.KnownEdges().count_all(), 0);
    EXPECT_EQ(f.context.AngleParameters().GetCount(), 0);
    // The phi series starts at 0 again because parameters had been issued by now; the first
    // restart in this test left the series running.
    EXPECT_EQ(NameOf(f.context.ValueOf(SymScalar(std::wstring(L"x"), SCReal(1.0)))), L"\u03C6[0]");
    const SymPoint p = f.context.NewPointParameters(s_point(0.0, 0.0));
    EXPECT_EQ(Text(p.GetX()), L"u[0]");
}

// A measurement reads the origin as zero while it walks its formula, whose
// tree shares nodes with the figure's: once the marks are cleared, a formula
// built on such a node (the x of a point moved by a vector) reads the
// figure's numbers, not the zero the walk left in the handles inside it.
TEST(SymbolicConstructionContext, ResetLeavesTheWalkedTreesWithTheFiguresNumbers)
{
    // The planner is declared before the fixture so that it outlives the context, which keeps a
    // pointer to it.
    constraint_engine planner;
    Fixture f;
    f.context.SetEngine(&planner);
    gobject_ptr a = new sym_test::point(s_point(1.5, 2.0));
    planner.add_gobject(a.Get());
    f.context.PlaceFreePoint(a);
    const SymPoint origin = static_cast<sym_test::point&>(*a).exact;
    const SymScalar d(std::wstring(L"d"), SCReal(2.0));
    const SymScalar theta = f.context.NewAngleParameter(SCReal(0.25));
    // Another point, placed from the origin, and a measurement over it.
    const SymScalar shared = origin.GetX() + d * Cos(theta);
    const double x = 1.5 + 2.0 * std::cos(0.25);
    ASSERT_NEAR(shared.GetValue().x, x, 1e-12);

    f.context.PrepareMeasurement(shared * shared);
    // This makes sure that the walk did see the origin as zero; without it the last check could
    // pass for no reason.
    ASSERT_TRUE(origin.GetX().IsZero());
    f.context.Reset();

    // The sum takes the shared sum's terms as its own, and its node reads
    // its number from their handles.
    const SymScalar moved = shared + SymScalar(SCReal(3.0));
    // The figure's number is 1.5 + 2 cos 0.25 + 3, about 6.44. Handles left with the origin and
    // the angle at zero would give 0 + 2 + 3 = 5.
    EXPECT_NEAR(moved.GetNode()->NumericValue().x, x + 3.0, 1e-12);
}

TEST(SymbolicConstructionContext, OriginIsMarkedOnlyWhileNothingFixesThePosition)
{
    // A figure with one free point, the origin, and an angle parameter.
    constraint_engine planner;
    Fixture f;
    f.context.SetEngine(&planner);
    gobject_ptr a = new sym_test::point(s_point(1.0, 2.0));
    planner.add_gobject(a.Get());
    f.context.PlaceFreePoint(a);
    const SymPoint origin = static_cast<sym_test::point&>(*a).exact;
    const SymScalar theta = f.context.NewAngleParameter(SCReal(1.0));

    f.context.PrepareMeasurement(origin.GetX() + theta);
    EXPECT_TRUE(origin.GetX().IsZero());
    // The expression uses only x, yet y is marked as well: the origin is moved to zero as a whole
    // point.
    EXPECT_TRUE(origin.GetY().IsZero());
    EXPECT_TRUE(theta.IsZero());
    f.context.Reset();
    EXPECT_DOUBLE_EQ(origin.GetX().GetNode()->NumericValue().x, 1.0);

    // Given coordinates fix the position; a direction fixes the rotation.
    planner.add_gobject(new gcoordinates(a.Get(), s_vector(1.0, 2.0)));
    EXPECT_EQ(f.context.CountPositionFixers(), 1);
    EXPECT_EQ(f.context.CountRotationFixers(), 0);
    EXPECT_FALSE(f.context.TouchesAxis());
    f.context.PrepareMeasurement(origin.GetX() + theta);
    EXPECT_FALSE(origin.GetX().IsZero());
    // Position and rotation are decided apart: the coordinates keep the origin from being marked,
    // while the angle, which nothing fixes, is still set to zero.
    EXPECT_TRUE(theta.IsZero());
    f.context.Reset();
    EXPECT_FALSE(theta.IsZero());
}
