// The equation of a hyperbola drawn on three free points (its foci and a
// vertex) is worked out by the program's own background evaluation, holds on
// both branches, and does so again in the document read back from its file.

#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/BackgroundResultsFixture.h"
#include "doc/items/vnEquation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class FreeConicEquationTest : public BackgroundResultsFixture<DocXmlElementsFixture>
{
protected:
    // The hyperbola with centre (0.4, 0.5), a = 1.5, b = 2 along the x axis:
    // zero at its points on both branches against its value at the centre,
    // and not zero off it.
    static void ExpectHoldsOnBothBranches(const vnResult& result)
    {
        ASSERT_EQ(result.kind, kResultComplete);
        EXPECT_EQ(result.text, L"");
        ASSERT_TRUE(result.value2.HasExpression());
        const SymExpression equation = result.value2.GetExpression(0);
        const double atCentre = At(equation, 0.4, 0.5);
        ASSERT_TRUE(std::isfinite(atCentre));
        ASSERT_GT(std::abs(atCentre), 1e-6);
        for (const int branch : {1, -1}) {
            for (const double t : {0.0, 0.8, -1.7}) {
                SCOPED_TRACE(testing::Message() << "branch " << branch << ", t = " << t);
                const double x = 0.4 + branch * 1.5 * std::cosh(t);
                const double y = 0.5 + 2 * std::sinh(t);
                EXPECT_NEAR(At(equation, x, y) / atCentre, 0, 1e-9);
                EXPECT_GT(std::abs(At(equation, x + 0.3 * branch, y) / atCentre), 1e-3);
            }
        }
    }
};

} // namespace

TEST_F(FreeConicEquationTest, TheEquationOfAFreeHyperbolaHoldsOnBothBranchesBeforeAndAfterReopening)
{
    // Draw > Hyperbola: foci (-2.1, 0.5), (2.9, 0.5), vertex (1.9, 0.5).
    auto f1 = AddPointStep(-2.1, 0.5);
    auto f2 = AddPointStep(2.9, 0.5);
    auto vertex = AddPointStep(1.9, 0.5);
    const vnItemRef hyperbola = doc->AddHyperbola(f1, f2, vertex);
    ASSERT_FALSE(hyperbola.expired());
    const auto item = std::dynamic_pointer_cast<vnEquationMeasure>(
        doc->AddEquationMeasure(hyperbola, vnEquation::kImplicit, 0).lock());
    ASSERT_TRUE(item);
    doc->UpdateItemSymbolicResult(item, true);
    {
        SCOPED_TRACE("as drawn");
        ExpectHoldsOnBothBranches(Finished(*item));
    }

    // File > Save, File > Open: the reopened measure works its equation out
    // again.
    ASSERT_TRUE(Load(XmlOf(*doc)));
    const auto reopened = ItemsOf(*loaded).Of<vnEquationMeasure>();
    ASSERT_EQ(reopened.size(), 1u);
    loaded->UpdateItemSymbolicResult(reopened[0], true);
    {
        SCOPED_TRACE("reopened");
        ExpectHoldsOnBothBranches(Finished(*reopened[0]));
    }
}
