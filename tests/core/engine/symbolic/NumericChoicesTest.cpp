#include "engine/symbolic/NumericChoices.h"

#include <gtest/gtest.h>

#include "algebra/SCRealReevaluateFunctional.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "expr/core/RVVariable.h"
#include "geom/SymBaseVector.h"
#include "geom/SymVector.h"

namespace {

// A polar vector at the angle theta turned over: the choice of pi added or
// taken away is noted wherever the thread's observer says.
void TurnOver(const SymScalar& theta)
{
    const SymVector v(new SymPolarVector(SymScalar(1), theta));
    (void)v.Negated();
}

void SetOwnNumber(const SymScalar& variable, double x)
{
    variable.GetNode()->SetValue(SCReal(x));
}

} // namespace

// A step's record keeps a few choices and then is full; a measurement's
// record grows, and holds while every choice would come out the same.
TEST(NumericChoices, AGrowingRecordKeepsEveryChoiceAndHoldsWhileEachDoes)
{
    const SymScalar theta(std::wstring(L"t"), SCReal(1.0));
    NumericChoices few;
    NumericChoices growing(NumericChoices::kGrowing);
    for (NumericChoices* record : {&few, &growing}) {
        SymbolicConstructionContext context;
        const NoteChoicesScope noting(&context, *record);
        for (int i = 0; i < 10; ++i)
            TurnOver(theta);
    }
    EXPECT_TRUE(few.IsFull());
    EXPECT_FALSE(growing.IsFull());
    EXPECT_EQ(growing.Count(), 10);

    SCRealReevaluateFunctional reevaluate;
    SetOwnNumber(theta, 2.5);
    EXPECT_TRUE(growing.Hold(reevaluate)) << "still below pi";
    SetOwnNumber(theta, 3.5);
    EXPECT_FALSE(growing.Hold(reevaluate)) << "across pi the turn goes the other way";
    EXPECT_FALSE(few.Hold(reevaluate));
}

// A step that runs within a measurement notes its choices into its own
// record; the measurement's record takes the choices after it again, both
// the vector operations' and the context's.
TEST(NumericChoices, AStepWithinAMeasurementHandsTheRecordBackWhenItEnds)
{
    SymbolicConstructionContext context;
    const SymScalar theta(std::wstring(L"t"), SCReal(1.0));
    NumericChoices measured(NumericChoices::kGrowing);
    NumericChoices step;
    {
        const NoteChoicesScope outer(&context, measured);
        TurnOver(theta);
        {
            const NoteChoicesScope inner(&context, step);
            TurnOver(theta);
            TurnOver(theta);
            EXPECT_EQ(context.NotingChoicesIn(), &step);
        }
        EXPECT_EQ(context.NotingChoicesIn(), &measured);
        TurnOver(theta);
    }
    EXPECT_EQ(context.NotingChoicesIn(), nullptr);
    EXPECT_EQ(measured.Count(), 2);
    EXPECT_EQ(step.Count(), 2);
    TurnOver(theta); // no record takes it
    EXPECT_EQ(measured.Count(), 2);
}

// Two runs of the same steps end with the same digest exactly when they
// chose alike, in the same order.
TEST(NumericChoices, TheChoiceDigestTellsRunsThatChoseOtherwise)
{
    const SymScalar below(std::wstring(L"a"), SCReal(1.0));
    const SymScalar above(std::wstring(L"b"), SCReal(4.0));
    const auto run = [](const SymScalar& first, const SymScalar& second) {
        SetChoiceDigest(0);
        TurnOver(first);
        TurnOver(second);
        return ChoiceDigest();
    };
    const std::uint64_t once = run(below, above);
    EXPECT_NE(once, 0u);
    EXPECT_EQ(run(below, above), once);
    EXPECT_NE(run(above, below), once) << "the order counts";
    EXPECT_NE(run(below, below), once);
    SetOwnNumber(above, 2.0);
    SymScalar reread = above;
    reread.Reevaluate();
    EXPECT_NE(run(below, reread), once) << "a turn the other way";
}
