// A theorem measured exactly in a document: the figure is built from items,
// its lengths are measured on the document's engine, and the quotient of two
// of them is simplified level after level as the background evaluation
// does. The theorem's number must come out, not a formula equal to it.

#include "doc/DocTestFixture.h"

#include <cmath>
#include <set>
#include <string>

#include "algebra/SimplificationLevels.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"

namespace {

class TheoremMeasuresTest : public DocTestFixture
{
protected:
    // A point on the circle, placed near (x, y).
    std::shared_ptr<vnPoint> OnCircle(const std::shared_ptr<vnCircle>& circle, double x, double y)
    {
        auto point = Point(x, y);
        EXPECT_TRUE(Engine().AddIncidence(point->GetSCGObject(), circle->GetSCGObject()));
        return point;
    }
    // The point dividing a and b in the ratio r.
    std::shared_ptr<vnPoint> Dividing(const vnItemPtr& a, const vnItemPtr& b, const SymScalar& r)
    {
        auto point = Point(0.3, 0.7);
        bool ok = false;
        EXPECT_TRUE(Engine().AddProportionalPoint(point->GetSCGObject(), a->GetSCGObject(), b->GetSCGObject(),
                                                  r, &ok));
        EXPECT_TRUE(ok);
        return point;
    }
    SymScalar Distance(const vnItemPtr& a, const vnItemPtr& b)
    {
        return Engine().MeasureDistance(a->GetSCGObject(), b->GetSCGObject());
    }
    // Levels 0 to 4, each on the result of the one before.
    static SymScalar Simplified(const SymScalar& value, bool assumptions = false)
    {
        SymScalar s = value;
        for (int level = 0; level <= 4; ++level)
            s = SimplifyAtLevel(s, assumptions, level);
        return s;
    }
    static std::string Evaluated(const SymScalar& value) { return TextOf(Simplified(value)); }
    static std::string TextOf(const SymScalar& value)
    {
        const std::wstring text = value.GetText(15);
        return std::string(text.begin(), text.end());
    }
    // The names of the variables a formula uses.
    static std::set<std::wstring> VariablesOf(const SymScalar& value)
    {
        SymScalarList list;
        value.GetVariables(list);
        std::set<std::wstring> names;
        for (SymScalarListIterator it(list); SymScalar* v = it.NextScalar();)
            names.insert(v->GetText(15));
        return names;
    }

    // A triangle ABC whose sides AB and AC are the variables c and b, the
    // bisector of the angle at A meeting BC at D; answers BD/DC. With
    // rightAngle the sides at A are held perpendicular, else the angle at A
    // is free.
    SymScalar BisectedSideRatio(const SymScalar& b, const SymScalar& c, bool rightAngle)
    {
        auto a = Point(0, 0);
        auto pb = Point(4, 0);
        auto pc = Point(1, 3);
        auto ab = Segment(a, pb);
        auto ac = Segment(a, pc);
        auto bc = Segment(pb, pc);
        EXPECT_TRUE(Engine().AddDistance(a->GetSCGObject(), pb->GetSCGObject(), c));
        EXPECT_TRUE(Engine().AddDistance(a->GetSCGObject(), pc->GetSCGObject(), b));
        if (rightAngle) {
            bool ok = false;
            Engine().AddPerpendicularConstraint(ab->GetSCGObject(), ac->GetSCGObject(), &ok);
            EXPECT_TRUE(ok);
        }
        // The sides' flags that pick the angle inside the triangle.
        auto bisector = InfiniteLine(-0.3, 1, 0);
        EXPECT_TRUE(Engine().AddAngleBisectorConstraint(ab->GetSCGObject(), ac->GetSCGObject(),
                                                        bisector->GetSCGObject(), 1, -1));
        auto d = Point(2, 1.2);
        EXPECT_TRUE(Engine().AddIncidence(d->GetSCGObject(), bisector->GetSCGObject()));
        EXPECT_TRUE(Engine().AddIncidence(d->GetSCGObject(), bc->GetSCGObject()));
        EXPECT_EQ(Engine().ResolveConstraints(), 0);
        const SymScalar bd = Distance(pb, d);
        const SymScalar dc = Distance(d, pc);
        // D lies between B and C.
        EXPECT_NEAR(bd.GetValue().x + dc.GetValue().x, Distance(pb, pc).GetValue().x, 1e-9);
        return bd / dc;
    }
};

} // namespace

// The centroid of a triangle inscribed in a circle cuts the median from A
// at F, two thirds of the way to the midpoint D of BC: AF/FD is 2.
TEST_F(TheoremMeasuresTest, CentroidCutsAMedianTwoToOne)
{
    auto o = Point(0, 0);
    auto a = Point(5, 0);
    auto circle = Circle(o, a);
    auto b = OnCircle(circle, -3, 4);
    auto c = OnCircle(circle, -4, -3);
    auto d = Dividing(b, c, SymScalar(1) / SymScalar(2));
    auto f = Dividing(a, d, SymScalar(2) / SymScalar(3));
    ASSERT_EQ(Engine().ResolveConstraints(), 0);

    const SymScalar af = Distance(a, f);
    const SymScalar fd = Distance(f, d);
    EXPECT_NEAR(af.GetValue().x, 2 * fd.GetValue().x, 1e-9);
    EXPECT_EQ(Evaluated(af / fd), "2");
    EXPECT_EQ(Evaluated(fd / af), "1/2");
}

// The bisector of the angle at A cuts BC in the ratio of the sides at A:
// BD/DC = c/b. With a right angle at A the levels reduce the ratio to |c/b|
// (the signs of b and c are not known to them). With the angle at A free they
// do not: the bisector's direction is the half sum of the two sides'
// directions, and the trigonometric expansion takes an angle apart only into
// its terms and integer multiples, so sines and cosines of the half angles
// never meet those of the whole angles they came from. The ratio keeps the
// value c/b and still names the sides' directions.
TEST_F(TheoremMeasuresTest, AngleBisectorCutsTheOppositeSideInTheRatioOfTheSides)
{
    const SymScalar b(std::wstring(L"b"), SCReal(std::sqrt(10.0)));
    const SymScalar c(std::wstring(L"c"), SCReal(4));
    const std::string sidesRatio = TextOf((c / b).GetNode()->SimplifiedCopy());

    const SymScalar right = BisectedSideRatio(b, c, true);
    EXPECT_NEAR(right.GetValue().x, 4 / std::sqrt(10.0), 1e-9);
    EXPECT_EQ(Evaluated(right), "abs(" + sidesRatio + ")");

    delete doc;
    doc = NewDocument();
    const SymScalar free = BisectedSideRatio(b, c, false);
    EXPECT_NEAR(free.GetValue().x, 4 / std::sqrt(10.0), 1e-9);
    const SymScalar simplified = Simplified(free);
    EXPECT_NEAR(simplified.GetValue().x, 4 / std::sqrt(10.0), 1e-9);
    EXPECT_NE(TextOf(simplified), sidesRatio);
    EXPECT_GT(VariablesOf(simplified).size(), VariablesOf(c / b).size());
}

// An inscribed angle is half the central angle on the same arc. The central
// angle reduces to the difference of the two points' positions on the
// circle; the inscribed angle stays the arc tangent of a quotient of sines
// and cosines of whole angles (its half angle is made by no rule of the
// levels, with or without assumptions), so twice it minus the central angle
// is 0 in value only.
TEST_F(TheoremMeasuresTest, InscribedAngleIsHalfTheCentralAngleInValue)
{
    auto o = Point(0, 0);
    auto p = Point(5, 0);
    auto circle = Circle(o, p);
    auto a = OnCircle(circle, -3, 4);
    auto b = OnCircle(circle, -4, -3);
    auto c = OnCircle(circle, 4, -3);
    auto ab = Segment(a, b);
    auto ac = Segment(a, c);
    auto ob = Segment(o, b);
    auto oc = Segment(o, c);
    ASSERT_EQ(Engine().ResolveConstraints(), 0);

    const SymScalar inscribed = Engine().MeasureAngle(ab->GetSCGObject(), ac->GetSCGObject(), 1, -1);
    const SymScalar central = Engine().MeasureAngle(ob->GetSCGObject(), oc->GetSCGObject(), 1, -1);
    EXPECT_NEAR(2 * inscribed.GetValue().x, central.GetValue().x, 1e-9);
    for (const bool assumptions : {false, true}) {
        const std::string centralText = TextOf(Simplified(central, assumptions));
        EXPECT_EQ(centralText.find("arctan"), std::string::npos) << centralText;
        EXPECT_EQ(centralText.find("sin"), std::string::npos) << centralText;
        const SymScalar twice = Simplified(SymScalar(2) * inscribed - central, assumptions);
        EXPECT_NEAR(twice.GetValue().x, 0, 1e-9);
        EXPECT_NE(TextOf(twice).find("arctan"), std::string::npos);
    }
}
