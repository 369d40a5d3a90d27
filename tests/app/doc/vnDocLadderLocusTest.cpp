// The sliding ladder as a lesson uses it: the loci of its midpoint and of
// the point a third of the way up over its angle, read as exact equations,
// and its length locked so that dragging an end slides it at that length.
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

#include <wx/cmdproc.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include "doc/LadderFixture.h"
#include "doc/eval/vnResult.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLocus.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnVariableContainer.h"
#include "engine/VariableValueArray.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"
#include "geom/s_vector.h"
#include "geom/vqAngleQuadrant.h"
#include "support/SymValueTestSupport.h"

namespace {

class LadderLocusTest : public LadderFixture
{
protected:
    // Draw > Point A, two infinite lines through it, the first of direction
    // 0 and the second perpendicular to it; the ladder from `foot` on the
    // first to `top` on the second; then Constrain > Coordinates pins A
    // where it was drawn.
    void BuildPinnedLadder(Ladder& ladder, std::shared_ptr<vnPoint>& a, const s_point& corner,
                           const s_point& foot, const s_point& top)
    {
        a = AddPointStep(corner.x.x, corner.y.x);
        const vnItemRef first = doc->AddLineInfinite(s_line(s_vector(0.1, 1), corner), {});
        ASSERT_TRUE(Accepted(doc->AddIncidence(a, first)));
        const vnItemRef second = doc->AddLineInfinite(s_line(s_vector(1, -0.2), corner), {});
        ASSERT_TRUE(Accepted(doc->AddIncidence(a, second)));
        ASSERT_TRUE(Accepted(doc->AddDirectionConstraint(first, 0, Number(0))));
        ASSERT_TRUE(Accepted(doc->AddPerpendicularConstraint(first, second)));
        ladder.floor = first;
        ladder.wall = second;
        BuildLadder(ladder, foot, top);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Accepted(doc->AddCoordinateConstraint(a, Pair(corner.x.x, corner.y.x))));
    }
    // The exact result of an equation measure once its evaluation has
    // ended (bounded far above what these small figures take).
    static SymExpression FinishedEquation(const vnItemRef& measure)
    {
        const auto* equation = dynamic_cast<const vnEquation*>(measure.lock().get());
        if (equation == nullptr)
            return {};
        vnResult result = equation->GetCurrentResult();
        for (int i = 0; i < 3000 && result.kind != kResultComplete; ++i) {
            wxMilliSleep(10);
            result = equation->GetCurrentResult();
        }
        return result.kind == kResultComplete ? result.value2.GetExpression(0) : SymExpression();
    }
};

// Calculate > Equation on the loci over phi: the midpoint's is the circle
// about the corner of radius L/2 and the third's the ellipse about the
// corner with semi-axes 2L/3 along the floor and L/3 along the wall. Each
// holds, whatever L, at the points of its curve all round the corner, with
// no phi left in it, and not at points off it.
TEST_F(LadderLocusTest, LadderLociHaveTheCircleAndTheEllipseAsEquations)
{
    struct Case
    {
        const char* figure;
        bool onAxes;
        s_point corner, foot, top;
    };
    const Case cases[] = {
        {"on the axes, foot right, top up", true, s_point(0, 0), s_point(4.5, -0.8), s_point(-0.8, 4.1)},
        {"pinned, foot right, top up", false, s_point(1, 1), s_point(4.6, 1.4), s_point(0.7, 4.8)},
        {"pinned, foot left, top down", false, s_point(-1, 2), s_point(-5.2, 2.3), s_point(-0.6, -1.5)},
        {"pinned, foot right, top down", false, s_point(1, 1), s_point(4.1, 0.7), s_point(1.3, -2.9)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.figure);
        doc->ClearContents();
        Ladder ladder;
        if (test.onAxes) {
            doc->EnsureAxes();
            doc->GetAxes(ladder.floor, ladder.wall);
            BuildLadder(ladder, test.foot, test.top);
        } else {
            std::shared_ptr<vnPoint> a;
            BuildPinnedLadder(ladder, a, test.corner, test.foot, test.top);
        }
        if (HasFatalFailure())
            return;
        auto middle = Point(At(ladder.foot).x.x, At(ladder.top).y.x);
        ASSERT_FALSE(doc->AddMidpointConstraint(ladder.foot, ladder.top, middle).expired());
        auto third = Point(At(ladder.top).x.x, At(ladder.top).y.x);
        const vnValueRef oneThird(SymExpression(SymScalar(1) / SymScalar(3)), 0);
        ASSERT_FALSE(doc->AddPointProportionality(ladder.rung, third, oneThird).expired());
        const SymScalar phi(std::wstring(L"\u03C6"), SCReal(0.5));
        const vnItemRef circle = doc->AddLocus(middle, phi, SCReal(0.1), SCReal(1.4), false);
        const vnItemRef ellipse = doc->AddLocus(third, phi, SCReal(0.1), SCReal(1.4), false);
        ASSERT_FALSE(circle.expired() || ellipse.expired());
        const vnItemRef circleEquation = doc->AddEquationMeasure(circle, vnEquation::kImplicit, 0);
        const vnItemRef ellipseEquation = doc->AddEquationMeasure(ellipse, vnEquation::kImplicit, 0);
        ASSERT_FALSE(circleEquation.expired() || ellipseEquation.expired());
        doc->ResolveAndUpdate();
        doc->UpdateSymbolicResults(true);

        for (const double length : {5.0, 3.0}) {
            ASSERT_TRUE(doc->SetVariableValue(L"L", length));
            doc->UpdateSymbolicResults(false);
            const std::string at = "L = " + std::to_string(length);
            const auto check = [&](const vnItemRef& measure, double alongFloor, double alongWall,
                                   const char* curve) {
                const SymExpression equation = FinishedEquation(measure);
                ASSERT_TRUE(equation.IsScalar()) << at << ": " << curve;
                SymScalar zero = equation.ToScalar();
                if (zero.GetNode()->Kind() == RValue::kEqual)
                    zero = zero.GetNode()->GetFirstOperand() - zero.GetNode()->GetSecondOperand();
                const std::wstring wide = equation.GetText(15);
                const std::string text = at + ", " + curve + ": " + std::string(wide.begin(), wide.end());
                SymScalarList variables;
                zero.GetVariables(variables);
                SymScalarListIterator it(variables);
                for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar()) {
                    const std::wstring name = v->GetText(15);
                    EXPECT_TRUE(name == L"X" || name == L"Y" || name == L"L")
                        << text << " has " << std::string(name.begin(), name.end());
                }
                auto values = doc->GetVariableValueMap();
                const auto residual = [&](double u, double v) {
                    values[L"X"] = test.corner.x.x + u;
                    values[L"Y"] = test.corner.y.x + v;
                    return ValueWith(zero, values);
                };
                // Scaled by the residual at the corner, which is off both
                // curves, so that the check does not hang on the equation's
                // factor.
                const double scale = std::abs(residual(0, 0));
                ASSERT_GT(scale, 1e-9) << text;
                for (int k = 0; k < 8; ++k) {
                    const double t = 0.3 + k * std::numbers::pi / 4;
                    const double u = alongFloor * std::cos(t), v = alongWall * std::sin(t);
                    EXPECT_NEAR(residual(u, v) / scale, 0, 1e-9) << text << " at t = " << t;
                    EXPECT_GT(std::abs(residual(1.2 * u, 1.2 * v) / scale), 1e-3)
                        << text << " off the curve at t = " << t;
                    if (alongFloor != alongWall) {
                        EXPECT_GT(
                            std::abs(residual(alongWall * std::cos(t), alongFloor * std::sin(t)) / scale),
                            1e-3)
                            << text << " turned a quarter at t = " << t;
                    }
                }
            };
            check(circleEquation, length / 2, length / 2, "the midpoint's circle");
            check(ellipseEquation, 2 * length / 3, length / 3, "the third's ellipse");
        }
    }
}

// The ladder's length locked in the Variables pane, so that dragging an
// end slides the ladder at its length: the lock stays when the figure is
// saved and opened again, and when an edit made after it is undone.
TEST_F(LadderLocusTest, ALockedLengthStaysLockedAfterReopenAndUndo)
{
    doc->SetCodec(nullptr);
    Ladder ladder;
    std::shared_ptr<vnPoint> a;
    BuildPinnedLadder(ladder, a, s_point(1, 1), s_point(4.6, 1.4), s_point(0.7, 4.8));
    if (HasFatalFailure())
        return;
    vnVariable length = doc->GetVariableContainer()->Get(L"L");
    length.locked = true;
    ASSERT_TRUE(doc->ChangeVariable(length, _("Change Variable")));
    const double value = length.value.GetValue().x;
    // The pane's record and the engine's variable, which a drag obeys.
    const auto expectLocked = [&value](vnDoc* d, const char* when) {
        vnVariable record;
        ASSERT_TRUE(d->GetVariableContainer()->Find(L"L", record)) << when;
        EXPECT_TRUE(record.locked) << when << ": the Variables pane";
        EXPECT_DOUBLE_EQ(record.value.GetValue().x, value) << when;
        VariableValueArray values;
        d->GetEngineVariables(values);
        bool found = false;
        for (int i = 0; i < values.Count(); ++i) {
            if (values.NameAt(i).GetText() == L"L") {
                found = true;
                EXPECT_NE(values.FlagAt(i), 0) << when << ": the engine's variable";
            }
        }
        EXPECT_TRUE(found) << when;
    };
    expectLocked(doc, "as locked");

    const std::string path = folder / "locked.xml";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    vnDoc* reopened = NewDocument();
    reopened->SetCodec(nullptr);
    ASSERT_TRUE(reopened->OnOpenDocument(path));
    expectLocked(reopened, "opened again");
    delete reopened;

    AddPointStep(6, 6);
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    expectLocked(doc, "after an undo");
}

} // namespace
