// A theorem measured exactly in a document: the figure is built from items,
// its lengths are measured on the document's engine, and the quotient of two
// of them is simplified level after level as the background evaluation
// does. The theorem's number must come out, not a formula equal to it.

#include "doc/DocTestFixture.h"

#include <string>

#include "algebra/SimplificationLevels.h"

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
        EXPECT_TRUE(
            Engine().AddProportionalPoint(point->GetSCGObject(), a->GetSCGObject(), b->GetSCGObject(), r, &ok));
        EXPECT_TRUE(ok);
        return point;
    }
    SymScalar Distance(const vnItemPtr& a, const vnItemPtr& b)
    {
        return Engine().MeasureDistance(a->GetSCGObject(), b->GetSCGObject());
    }
    // Levels 0 to 4, each on the result of the one before.
    static std::string Evaluated(const SymScalar& value)
    {
        SymScalar s = value;
        for (int level = 0; level <= 4; ++level)
            s = SimplifyAtLevel(s, false, level);
        const std::wstring text = s.GetText(15);
        return std::string(text.begin(), text.end());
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
