#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/GeometryEngine.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/grelation.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGTransform.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarList.h"

namespace {

s_point At(const gobject_ptr& point)
{
    return point->as_point();
}

int DefinitionEdges(const gobject_ptr& t, int weight)
{
    int n = 0;
    for (const edge* e = t->first_edge(); e != nullptr; e = t->next_edge(*e))
        if (e->type_code() == gobject::kCodeTransformDefinition && e->weight() == weight)
            ++n;
    return n;
}

// The nodes of the tree that are its own: the walk stops at the nodes in
// `shared` and at nodes already counted, and goes through the operands of
// sums and products and the definitions of named values.
int OwnNodes(const SymScalar& tree, const std::set<const RValue*>& shared, std::set<const RValue*>& seen)
{
    const RValue* node = tree.GetNode();
    if (node == nullptr || shared.count(node) != 0 || !seen.insert(node).second)
        return 0;
    int count = 1;
    if (const auto* nary = dynamic_cast<const NaryRValue*>(node)) {
        SymScalarListIterator it(nary->GetOperands());
        for (const SymScalar* operand = it.FirstScalar(); operand != nullptr; operand = it.NextScalar())
            count += OwnNodes(*operand, shared, seen);
    } else if (const auto* named = dynamic_cast<const RVIntermediateVariable*>(node)) {
        count += OwnNodes(named->GetDefinition(), shared, seen);
    }
    return count;
}

const SymBasicGeomObj& Part(const gobject_ptr& o)
{
    return dynamic_cast<const SymBasicGeomObj&>(*o);
}

// The own nodes of a segment's three trees, its ends' coordinates shared.
int OwnNodesOfLine(const gobject_ptr& segment)
{
    std::set<const RValue*> shared;
    for (const gobject* end : {segment->part(0), segment->part(1)})
        for (int i = 0; i < 2; ++i)
            shared.insert(dynamic_cast<const SymBasicGeomObj&>(*end).scalar(i).GetNode());
    std::set<const RValue*> seen;
    int count = 0;
    for (int i = 0; i < 3; ++i)
        count += OwnNodes(Part(segment).scalar(i), shared, seen);
    return count;
}

// The segment's exact line passes through both of its ends.
void ExpectExactLineThroughEnds(const gobject_ptr& segment)
{
    const s_line exact = Part(segment).SymbolicLine().ToNumeric();
    for (const gobject* end : {segment->part(0), segment->part(1)})
        EXPECT_NEAR(s_line::Evaluate(end->as_point(), exact).x, 0, 1e-9);
}

} // namespace

TEST(GeometryEngineTransform, RotationDefaultsANewVariableOnly)
{
    GeometryEngine engine;
    gobject_ptr centre = engine.AddPoint(SymScalar(1), SymScalar(1));
    const SymScalar theta(L"theta", SCReal(0.3));
    gobject_ptr rotation = engine.AddRotation(centre, theta);
    ASSERT_TRUE(rotation);
    EXPECT_NEAR(theta.GetNode()->NumericValue().x, M_PI / 2, 1e-12);
    EXPECT_EQ(DefinitionEdges(rotation, 2), 1);
    EXPECT_EQ(static_cast<gtransform*>(rotation.Get())->defining_object(), centre.Get());

    const SymScalar third = Pi() / SymScalar(3);
    gobject_ptr fixed = engine.AddRotation(centre, third);
    ASSERT_TRUE(fixed);
    EXPECT_FALSE(fixed->has_bound_nodes());
    EXPECT_NEAR(static_cast<grotation*>(fixed.Get())->parameter().x, M_PI / 3, 1e-12);

    EXPECT_FALSE(engine.AddRotation(gobject_ptr(), theta));
    EXPECT_FALSE(engine.AddDilatation(rotation, SymScalar(2)));
}

// A caller's start number replaces the default, and the images are made at
// it: a rotation by 0 and a dilatation by 1 leave the image on its source.
TEST(GeometryEngineTransform, AGivenStartNumberReplacesTheDefault)
{
    struct Case
    {
        bool rotation;
        double start;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        GeometryEngine engine;
        gobject_ptr centre = engine.AddPoint(SymScalar(1), SymScalar(1));
        const SymScalar value(c.rotation ? L"alpha" : L"a", SCReal(c.start));
        gobject_ptr t = c.rotation ? engine.AddRotation(centre, value, SCReal(c.start))
                                   : engine.AddDilatation(centre, value, SCReal(c.start));
        ASSERT_TRUE(t);
        EXPECT_NEAR(value.GetNode()->NumericValue().x, c.start, 1e-12) << c.rotation;
        EXPECT_EQ(DefinitionEdges(t, 2), 1);

        gobject_ptr p = engine.AddPoint(SymScalar(4), SymScalar(3));
        engine.Select(p);
        struct Collector : image_collector
        {
            void collect(const gobject_ptr& image, const gobject_ptr&, int) override
            {
                images.push_back(image);
            }
            std::vector<gobject_ptr> images;
        } got;
        engine.ApplyTransformToSelection(t, &got);
        ASSERT_EQ(got.images.size(), 1u);
        EXPECT_EQ(engine.ResolveConstraints(), 0);
        EXPECT_NEAR(At(got.images[0]).x.x, 4, 1e-9) << c.rotation;
        EXPECT_NEAR(At(got.images[0]).y.x, 3, 1e-9) << c.rotation;
    }
}

// A variable the figure has already keeps its number: the start is for a
// variable the transformation brings in, as a constraint naming a known
// variable leaves it as it is.
TEST(GeometryEngineTransform, AVariableTheFigureHasKeepsItsNumberWhateverTheStart)
{
    for (const bool rotation : {true, false}) {
        GeometryEngine engine;
        gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
        gobject_ptr b = engine.AddPoint(SymScalar(3), SymScalar(0));
        ASSERT_TRUE(engine.AddDistance(a, b, SymScalar(L"d", SCReal(3))));
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        const SymScalar named(L"d", SCReal(5));
        gobject_ptr t = rotation ? engine.AddRotation(a, named, SCReal(5)) : engine.AddDilatation(a, named, SCReal(5));
        ASSERT_TRUE(t);
        EXPECT_EQ(engine.ResolveConstraints(), 0) << rotation;
        SymScalar d;
        ASSERT_TRUE(engine.GetVariableEngine().FindVariableByText(L"d", d));
        EXPECT_NEAR(d.GetNode()->NumericValue().x, 3, 1e-12) << rotation;
        EXPECT_NEAR(static_cast<gcentral_transform*>(t.Get())->parameter().x, 3, 1e-12) << rotation;
        EXPECT_NEAR(s_vector::Distance(At(a), At(b)).x, 3, 1e-9) << rotation;
    }
}

TEST(GeometryEngineTransform, ImagesFollowTheirSourceAfterAResolve)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(2), SymScalar(1));
    gobject_ptr v = engine.AddVector(a, b, false);
    gobject_ptr shift = engine.AddTranslation(v);
    ASSERT_TRUE(shift);
    EXPECT_EQ(DefinitionEdges(shift, 1), 3);
    ASSERT_NE(SymbolicTransformOf(shift.Get()), nullptr);

    gobject_ptr p = engine.AddPoint(SymScalar(5), SymScalar(5));
    engine.Select(p);
    struct Collector : image_collector
    {
        void collect(const gobject_ptr& image, const gobject_ptr&, int) override { images.push_back(image); }
        std::vector<gobject_ptr> images;
    } got;
    engine.ApplyTransformToSelection(shift, &got);
    ASSERT_EQ(got.images.size(), 1u);
    const gobject_ptr image = got.images[0];
    EXPECT_NEAR(At(image).x.x, 7, 1e-9);
    EXPECT_NEAR(At(image).y.x, 6, 1e-9);
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(At(image).x.x, 7, 1e-9);

    gobject_ptr q = engine.AddPoint(SymScalar(0), SymScalar(3));
    gobject_ptr q2 = engine.AddPoint(SymScalar(9), SymScalar(9));
    EXPECT_TRUE(engine.LinkImages(q, q2, shift));
    EXPECT_FALSE(engine.LinkImages(q, q2, a));
    EXPECT_FALSE(engine.LinkImages(q, gobject_ptr(), shift));
}

// A drag that keeps the plan re-evaluates the formulas of a translation's
// images rather than building them again: a point translated twice along
// the vector AB keeps the very trees of its coordinates, and they give its
// new place, whether the drag moves the source or an end of the vector.
TEST(GeometryEngineTransform, ImagesKeepTheirFormulasThroughADrag)
{
    struct Case
    {
        const char* what;
        int dragged; // 0: the source P, 1: the vector's end B
    };
    for (const Case c : {Case{"source", 0}, Case{"vector end", 1}}) {
        SCOPED_TRACE(c.what);
        GeometryEngine engine;
        gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
        gobject_ptr b = engine.AddPoint(SymScalar(2), SymScalar(1));
        gobject_ptr shift = engine.AddTranslation(engine.AddVector(a, b, false));
        gobject_ptr p = engine.AddPoint(SymScalar(5), SymScalar(5));
        struct Collector : image_collector
        {
            void collect(const gobject_ptr& image, const gobject_ptr&, int) override
            {
                images.push_back(image);
            }
            std::vector<gobject_ptr> images;
        } got;
        engine.Select(p);
        engine.ApplyTransformToSelection(shift, &got);
        ASSERT_EQ(got.images.size(), 1u);
        engine.ClearSelection();
        engine.Select(got.images[0]);
        engine.ApplyTransformToSelection(shift, &got);
        ASSERT_EQ(got.images.size(), 2u);
        engine.ClearSelection();
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        const auto* image = dynamic_cast<const SymBasicGeomObj*>(got.images[1].Get());
        ASSERT_NE(image, nullptr);
        const SymScalar x = image->scalar(0);
        const SymScalar y = image->scalar(1);

        engine.Select(c.dragged == 0 ? p : b);
        ASSERT_TRUE(engine.DragSelection(SCReal(0.3), SCReal(-0.2)));
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        engine.ClearSelection();
        const s_point expected = At(p) + SCReal(2) * (At(b) - At(a));
        const s_point placed = At(got.images[1]);
        EXPECT_NEAR(placed.x.x, expected.x.x, 1e-9);
        EXPECT_NEAR(placed.y.x, expected.y.x, 1e-9);
        EXPECT_EQ(image->scalar(0).GetNode(), x.GetNode()) << "the x formula was built again";
        EXPECT_EQ(image->scalar(1).GetNode(), y.GetNode()) << "the y formula was built again";
        // The exact values are those of the new place.
        EXPECT_NEAR(image->scalar(0).GetNode()->NumericValue().x, placed.x.x, 1e-9);
        EXPECT_NEAR(image->scalar(1).GetNode()->NumericValue().x, placed.y.x, 1e-9);
        EXPECT_NEAR(image->scalar(0).GetValue().x, placed.x.x, 1e-9);
        EXPECT_NEAR(image->scalar(1).GetValue().x, placed.y.x, 1e-9);
    }
}

TEST(GeometryEngineTransform, DerivedObjectsRefuseWrongMembers)
{
    GeometryEngine engine;
    gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(4), SymScalar(0));
    gobject_ptr m = engine.AddPoint(SymScalar(1), SymScalar(1));
    gobject_ptr line = engine.AddLine(SymScalar(0), SymScalar(1), SymScalar(0), false);
    const int before = engine.objects().GetCount();
    EXPECT_FALSE(engine.AddMidpointConstraint(a, b, line));
    EXPECT_FALSE(engine.AddMidpointConstraint(a, gobject_ptr(), m));
    EXPECT_FALSE(engine.AddPerpendicularBisectorConstraint(a, line, gobject_ptr()));
    EXPECT_FALSE(engine.AddAngleBisectorConstraint(line, a, gobject_ptr(), 1, 1));
    EXPECT_FALSE(engine.AddReflection(a));
    bool ok = true;
    EXPECT_FALSE(engine.AddProportionalPoint(a, a, b, SymScalar(1), &ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(engine.objects().GetCount(), before);

    gobject_ptr mid = engine.AddMidpointConstraint(a, b, m);
    ASSERT_TRUE(mid);
    EXPECT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(At(m).x.x, 2, 1e-9);
    EXPECT_NEAR(At(m).y.x, 0, 1e-9);
    gobject_ptr bisector = engine.AddPerpendicularBisectorConstraint(a, b, gobject_ptr());
    ASSERT_TRUE(bisector);
    EXPECT_NE(static_cast<grelation*>(bisector.Get())->member(2), nullptr);
    gobject_ptr ratio = engine.AddProportionalPoint(engine.AddPoint(SymScalar(3), SymScalar(3)), a, b,
                                                    SymScalar(1) / SymScalar(4), &ok);
    EXPECT_TRUE(ok);
    gobject_ptr mirror = engine.AddReflection(line);
    ASSERT_TRUE(mirror);
    EXPECT_EQ(DefinitionEdges(mirror, 2), 1);
}

TEST(GeometryEngineTransform, SetTransformValueCarriesTheNumberOver)
{
    GeometryEngine engine;
    gobject_ptr centre = engine.AddPoint(SymScalar(0), SymScalar(0));
    gobject_ptr a = engine.AddPoint(SymScalar(1), SymScalar(0));
    gobject_ptr b = engine.AddPoint(SymScalar(0), SymScalar(1));
    gobject_ptr v = engine.AddVector(a, b, false);
    const SymScalar k(L"k", SCReal(3));
    gobject_ptr dilatation = engine.AddDilatation(centre, k);
    ASSERT_TRUE(dilatation);
    k.GetNode()->SetValue(SCReal(3));
    static_cast<SymGDilatation*>(dilatation.Get())->set_number(SCReal(3));
    gobject_ptr p = engine.AddPoint(SymScalar(1), SymScalar(1));
    gobject_ptr image = engine.AddPoint(SymScalar(9), SymScalar(9));
    ASSERT_TRUE(engine.LinkImages(p, image, dilatation));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    EXPECT_NEAR(At(image).x.x, 3, 1e-9);

    // The new variable m takes k's number; the figure is resolved with it.
    const SymScalar m(L"m", SCReal(0.5));
    engine.SetTransformValue(dilatation, m);
    EXPECT_NEAR(m.GetNode()->NumericValue().x, 3, 1e-12);
    EXPECT_EQ(static_cast<SymGDilatation*>(dilatation.Get())->Parameter().GetNode(), m.GetNode());
    EXPECT_NEAR(At(image).x.x, 3, 1e-9);

    // A constant: no variable, the images follow the new factor.
    engine.SetTransformValue(dilatation, SymScalar(2));
    EXPECT_FALSE(dilatation->has_bound_nodes());
    EXPECT_NEAR(At(image).y.x, 2, 1e-9);

    // Not a rotation or dilatation: nothing happens.
    gobject_ptr shift = engine.AddTranslation(v);
    const int before = engine.objects().GetCount();
    engine.SetTransformValue(shift, m);
    engine.SetTransformValue(gobject_ptr(), m);
    EXPECT_EQ(engine.objects().GetCount(), before);
    const transform t = static_cast<gtranslation*>(shift.Get())->numeric_transform();
    EXPECT_NEAR(transform::ApplyToPoint(t, s_point(0, 0)).x.x, -1, 1e-9);
}

// The segment through two points translated again and again along one
// vector: their coordinates are sums that grow with every step, and the
// segment's line holds them whole instead of copying them term by term, so
// its own trees are as small after twelve steps as after one (and a drag
// walks only those). The exact line goes through both ends, either way
// round, before and after a drag that keeps its trees.
TEST(GeometryEngineTransform, LineThroughTranslatedPointsHoldsTheirTreesWhole)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "from Q to P" : "from P to Q");
        GeometryEngine engine;
        const gobject_ptr a = engine.AddPoint(SymScalar(0), SymScalar(0));
        const gobject_ptr b = engine.AddPoint(SymScalar(2), SymScalar(1));
        const gobject_ptr shift = engine.AddTranslation(engine.AddVector(a, b, false));
        std::vector<gobject_ptr> ps = {engine.AddPoint(SymScalar(5), SymScalar(5))};
        std::vector<gobject_ptr> qs = {engine.AddPoint(SymScalar(6), SymScalar(3))};
        struct Collector : image_collector
        {
            void collect(const gobject_ptr& image, const gobject_ptr& source, int) override
            {
                images[source.Get()] = image;
            }
            std::map<const gobject*, gobject_ptr> images;
        };
        for (int step = 0; step < 12; ++step) {
            Collector got;
            engine.Select(ps.back());
            engine.Select(qs.back());
            engine.ApplyTransformToSelection(shift, &got);
            engine.ClearSelection();
            ASSERT_EQ(got.images.count(ps.back().Get()), 1u);
            ASSERT_EQ(got.images.count(qs.back().Get()), 1u);
            const gobject_ptr p = got.images[ps.back().Get()];
            const gobject_ptr q = got.images[qs.back().Get()];
            ps.push_back(p);
            qs.push_back(q);
        }
        const auto segment = [&](std::size_t k) {
            return reversed ? engine.AddSegment(qs[k], ps[k], false) : engine.AddSegment(ps[k], qs[k], false);
        };
        const gobject_ptr first = segment(1);
        const gobject_ptr last = segment(12);
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        EXPECT_EQ(OwnNodesOfLine(last), OwnNodesOfLine(first)) << "the line copies its ends' sums";
        ExpectExactLineThroughEnds(first);
        ExpectExactLineThroughEnds(last);
        const SymScalar kept = Part(last).scalar(2);

        engine.Select(b);
        ASSERT_TRUE(engine.DragSelection(SCReal(0.3), SCReal(-0.2)));
        ASSERT_EQ(engine.ResolveConstraints(), 0);
        engine.ClearSelection();
        EXPECT_EQ(Part(last).scalar(2).GetNode(), kept.GetNode());
        ExpectExactLineThroughEnds(first);
        ExpectExactLineThroughEnds(last);
        const s_point expected = At(ps[0]) + SCReal(12) * (At(b) - At(a));
        EXPECT_NEAR(At(ps[12]).x.x, expected.x.x, 1e-9);
        EXPECT_NEAR(At(ps[12]).y.x, expected.y.x, 1e-9);
    }
}

// A point mirrored in a segment and held at a distance from a free point:
// the plan keeps the segment's line where it stands and puts the segment's
// ends on it, each from where it stands. The same figure built again in one
// go from its solved places, as a file read back builds it, solves to the
// same places: the new segment's ends are not turned along the line by a
// turn from a line the segment never had.
TEST(GeometryEngineTransform, AFigureMirroredInASegmentBuiltAgainFromItsPlacesStaysWhereItWas)
{
    struct Places
    {
        s_point p1, p2, p3, p4;
    };
    // Builds the figure at the places given and solves it, with the
    // distance from P1 to the image of P2 given as 3.937.
    const auto solve = [](const Places& at) {
        GeometryEngine engine;
        const gobject_ptr p1 = engine.AddPoint(SymScalar(at.p1.x), SymScalar(at.p1.y));
        const gobject_ptr p2 = engine.AddPoint(SymScalar(at.p2.x), SymScalar(at.p2.y));
        const gobject_ptr p3 = engine.AddPoint(SymScalar(at.p3.x), SymScalar(at.p3.y));
        const gobject_ptr p4 = engine.AddPoint(SymScalar(at.p4.x), SymScalar(at.p4.y));
        const gobject_ptr segment = engine.AddSegment(p3, p4, false);
        const gobject_ptr mirror = engine.AddReflection(segment);
        EXPECT_TRUE(mirror);
        const gobject_ptr image = engine.AddPoint(SymScalar(0), SymScalar(0));
        EXPECT_TRUE(engine.LinkImages(p2, image, mirror));
        EXPECT_TRUE(engine.AddDistance(p1, image, SymScalar(SCReal(3.937))));
        EXPECT_EQ(engine.ResolveConstraints(), 0);
        EXPECT_NEAR(s_vector::Distance(At(p1), At(image)).x, 3.937, 1e-9);
        return Places{At(p1), At(p2), At(p3), At(p4)};
    };
    const Places drawn{s_point(SCReal(3.565), SCReal(2.649)), s_point(SCReal(3.902), SCReal(3.262)),
                       s_point(SCReal(-3.559), SCReal(2.849)), s_point(SCReal(3.835), SCReal(0.244))};
    const Places solved = solve(drawn);
    const Places again = solve(solved);
    const std::pair<const char*, std::pair<s_point, s_point>> points[] = {{"P1", {solved.p1, again.p1}},
                                                                          {"P2", {solved.p2, again.p2}},
                                                                          {"P3", {solved.p3, again.p3}},
                                                                          {"P4", {solved.p4, again.p4}}};
    for (const auto& [name, pair] : points) {
        EXPECT_NEAR(pair.second.x.x, pair.first.x.x, 1e-9) << name << " moved along the segment's line";
        EXPECT_NEAR(pair.second.y.x, pair.first.y.x, 1e-9) << name << " moved along the segment's line";
    }
}

// The segment turned in an earlier run (its end C was moved, and the run
// put its line through the ends again); a later plan keeps its line where it
// stands and puts C and D on it. Each run after that finds the figure solved
// and leaves C and D where they are: the turn of the earlier run is not
// followed again at every run.
TEST(GeometryEngineTransform, EndsOnASegmentThatTurnedInAnEarlierRunStayPutThroughLaterRuns)
{
    GeometryEngine engine;
    const gobject_ptr a = engine.AddPoint(SymScalar(SCReal(3.565)), SymScalar(SCReal(2.649)));
    const gobject_ptr b = engine.AddPoint(SymScalar(SCReal(3.902)), SymScalar(SCReal(3.262)));
    const gobject_ptr c = engine.AddPoint(SymScalar(SCReal(-3.559)), SymScalar(SCReal(2.849)));
    const gobject_ptr d = engine.AddPoint(SymScalar(SCReal(3.835)), SymScalar(SCReal(0.244)));
    const gobject_ptr segment = engine.AddSegment(c, d, false);
    // The first given dimension: later distances do not move the drawing.
    ASSERT_TRUE(engine.AddDistance(a, b, SymScalar(SCReal(s_vector::Distance(At(a), At(b)).x))));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    static_cast<gpoint*>(c.Get())->set_position(s_point(SCReal(-2.5), SCReal(4.849)));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const gobject_ptr mirror = engine.AddReflection(segment);
    ASSERT_TRUE(mirror);
    const gobject_ptr image = engine.AddPoint(SymScalar(0), SymScalar(0));
    ASSERT_TRUE(engine.LinkImages(b, image, mirror));
    ASSERT_TRUE(engine.AddDistance(a, image, SymScalar(SCReal(3.937))));
    ASSERT_EQ(engine.ResolveConstraints(), 0);
    const s_point solved = At(c);
    for (const bool keepPlan : {false, true, false}) {
        ASSERT_EQ(engine.ResolveConstraints(keepPlan), 0);
        EXPECT_NEAR(At(c).x.x, solved.x.x, 1e-9) << "C slid along the segment's line, keepPlan " << keepPlan;
        EXPECT_NEAR(At(c).y.x, solved.y.x, 1e-9) << "C slid along the segment's line, keepPlan " << keepPlan;
    }
}
