/*
 * Follows expressions from formula text to shown result. Update compiles the formula, replacing
 * names by the results they have at that moment, and then starts the evaluator, whose count of
 * starts tells whether a compile got that far. An expression therefore has to be updated after the
 * ones it names. When a compile fails, the last result stays on show. The last two tests leave
 * evaluation aside and deal with the frame's place, which decides equivalence and follows the
 * geometry once anchored.
 */
#include <gtest/gtest.h>

#include "ExpressionFixture.h"
#include "draw/vnZoom.h"

using Expressions = ExpressionFixture;

TEST_F(Expressions, NewZeroIsNamedDirtyAndEvaluatesOnItsFirstUpdate)
{
    auto e = Expression(L"0");
    // No name was passed, so the expression has to come with one of its own; others could not
    // refer to it otherwise.
    EXPECT_FALSE(e->GetNameText().empty());
    EXPECT_TRUE(e->IsDirty());
    EXPECT_FALSE(e->IsCompiled());
    EXPECT_EQ(e->GetCategory(), 8);
    EXPECT_EQ(e->GetDisplayKind(), 5);

    EXPECT_TRUE(Update(*e));
    EXPECT_FALSE(e->IsDirty());
    EXPECT_TRUE(e->IsCompiled());
    const vnResult result = e->GetCurrentResult();
    EXPECT_EQ(result.kind, kResultComplete);
    EXPECT_EQ(Text(result.value), L"0");
    EXPECT_EQ(result.name.GetText(), e->GetNameText());
    EXPECT_EQ(evaluator->started, 1);

    EXPECT_EQ(e->GetResult(0).kind, kResultComplete);
    // An expression has a single result at index 0; a higher index gives an empty result, not an
    // error.
    EXPECT_EQ(e->GetResult(1).kind, kResultNone);
    EXPECT_TRUE(e->GetResult(1).value.IsEmpty());
}

TEST_F(Expressions, StoredValueShowsAtOnceAndNeedsNoEvaluation)
{
    const SymExpression stored = SymScalar(7);
    auto e = Expression(L"3+4", L"s", 0, &stored);
    // A stored value makes the expression start clean, unlike the new one above, so it shows 7
    // without the evaluator being started.
    EXPECT_FALSE(e->IsDirty());
    EXPECT_FALSE(e->NeedsEvaluation());
    EXPECT_EQ(e->GetCurrentResult().kind, kResultComplete);
    EXPECT_EQ(Text(e->GetCurrentResult().value), L"7");
    EXPECT_EQ(evaluator->started, 0);
}

TEST_F(Expressions, CompileSubstitutesTheResultsOfNamedExpressions)
{
    auto a = Expression(L"2", L"a");
    auto b = Expression(L"a+1", L"b");
    // a goes first because the compile of b takes over the result a has at that time: 2 + 1 = 3.
    ASSERT_TRUE(Update(*a));
    ASSERT_TRUE(Update(*b));
    EXPECT_DOUBLE_EQ(Number(b->GetCurrentResult().value), 3);
    EXPECT_EQ(b->GetDependsOn(), (std::set<std::wstring>{L"a"}));
    EXPECT_FALSE(b->UsesRealValues());

    // A name without a result stays a variable.
    auto c = Expression(L"q+1", L"c");
    ASSERT_TRUE(Update(*c));
    // The name is recorded as a dependency even though nothing in the document is called q.
    EXPECT_EQ(c->GetDependsOn(), (std::set<std::wstring>{L"q"}));
    EXPECT_NE(Text(c->GetCurrentResult().value).find(L"q"), std::wstring::npos);
}

TEST_F(Expressions, OwnNameStopsTheCompileAndKeepsTheLastResult)
{
    const SymExpression stored = SymScalar(5);
    auto e = Expression(L"e+1", L"e", 0, &stored);
    // The stored value left the expression clean, so it is marked dirty to make Update attempt the
    // compile.
    e->SetDirty(true);
    EXPECT_FALSE(Update(*e));
    EXPECT_FALSE(e->IsCompiled());
    EXPECT_TRUE(e->GetDependsOn().empty());
    EXPECT_EQ(Text(e->GetCurrentResult().value), L"5");
    EXPECT_EQ(evaluator->started, 0);
}

TEST_F(Expressions, FormulaThatDoesNotParseKeepsTheLastResult)
{
    const SymExpression stored = SymScalar(9);
    // An unfinished sum, an open bracket and an empty formula all have to fail without throwing
    // and before the evaluator is started.
    for (const wchar_t* formula : {L"1+", L"(", L""}) {
        auto e = Expression(formula, L"", 0, &stored);
        e->SetDirty(true);
        EXPECT_NO_THROW(EXPECT_FALSE(Update(*e))) << formula;
        EXPECT_EQ(Text(e->GetCurrentResult().value), L"9") << formula;
    }
    EXPECT_EQ(evaluator->started, 0);
}

TEST_F(Expressions, RealDistanceSwitchesToRealValuesAndVariablesBecomeNumbers)
{
    RealDistance(L"d");
    Variable(L"t", 2);
    auto real = Expression(L"d+t", L"x");
    ASSERT_TRUE(Update(*real));
    EXPECT_TRUE(real->UsesRealValues());
    // The distance measures 5 and t is 2. One real distance in the formula is enough to have t
    // replaced by its number as well.
    EXPECT_NEAR(Number(real->GetCurrentResult().value), 7, 1e-9);
    EXPECT_EQ(real->GetDependsOn(), (std::set<std::wstring>{L"d", L"t"}));
    // A real expression is compiled again on every update.
    EXPECT_TRUE(real->NeedsUpdate());

    auto symbolic = Expression(L"t+1", L"y");
    ASSERT_TRUE(Update(*symbolic));
    EXPECT_FALSE(symbolic->UsesRealValues());
    // Without a real distance t stays in the result by name, although it has the value 2.
    EXPECT_NE(Text(symbolic->GetCurrentResult().value).find(L"t"), std::wstring::npos);
}

TEST_F(Expressions, RealExpressionResultIsTheTypedFormulaUnnamed)
{
    auto e = Expression(L"1+x", L"f", 1);
    // No Update has run: with 1 as the third argument the entered formula is itself the complete
    // result, with x left in it.
    const vnResult result = e->GetCurrentResult();
    EXPECT_EQ(result.kind, kResultComplete);
    EXPECT_TRUE(result.name.GetText().empty());
    EXPECT_TRUE(result.settings.exact);
    EXPECT_EQ(Text(result.value), Text(e->GetEnteredValue()));
}

TEST_F(Expressions, CircularExpressionShowsCircularReference)
{
    auto e = Expression(L"1", L"e");
    ASSERT_TRUE(Update(*e));
    e->SetCircular(true);
    EXPECT_EQ(e->GetCurrentResult().text, L"Circular Reference");
    // The circular mark changes only the text; the last value is still there, so code that reads
    // the value has to ask IsCircular itself.
    EXPECT_EQ(Text(e->GetCurrentResult().value), L"1");
}

// A result that holds its own name would bring it back on every pass.
TEST_F(Expressions, ResultLeadingBackToItsNameEndsCircular)
{
    // The stored result of a is a + 1. Replacing a in a * 2 gives (a + 1) * 2, which holds a
    // again, so replacement alone would never finish.
    const SymExpression loop = SymScalar(L"a", SCReal(0)) + SymExpression(SymScalar(1));
    Expression(L"0", L"a", 0, &loop);
    auto b = Expression(L"a*2", L"b");
    EXPECT_FALSE(Update(*b));
    EXPECT_TRUE(b->IsCircular());
    EXPECT_FALSE(b->IsCompiled());

    // A name that comes back through another result without a cycle is
    // replaced again: b2 = a2 + c with c's result a2 + 1 and a2 = 2.
    const SymExpression two = SymScalar(2);
    const SymExpression viaA = SymScalar(L"a2", SCReal(0)) + SymExpression(SymScalar(1));
    Expression(L"2", L"a2", 0, &two);
    Expression(L"0", L"c", 0, &viaA);
    auto b2 = Expression(L"a2+c", L"b2");
    ASSERT_TRUE(Update(*b2));
    EXPECT_FALSE(b2->IsCircular());
    // a2 is replaced once in the formula and once more inside c: 2 + (2 + 1) = 5. Meeting a name
    // twice must therefore not count as a cycle by itself.
    EXPECT_DOUBLE_EQ(Number(b2->GetCurrentResult().value), 5);
}

TEST_F(Expressions, EquivalentWhenFramesShareTheHundredthCell)
{
    const struct
    {
        double x1, y1, x2, y2;
        bool equivalent;
    } cases[] = {
        {1.004, 2.0, 1.009, 2.0, true},
        {1.004, 2.0, 1.011, 2.0, false},
        {-0.004, 0, 0.004, 0, true},
    };
    // Coordinates times 100 are cut toward zero, not rounded: 1.004 and 1.009 both give 100, while
    // 1.011 gives 101. Both -0.004 and 0.004 give 0, so the cell around zero is twice as wide as
    // the others. The formulas differ in every case and play no part.
    for (const auto& c : cases) {
        auto first = std::make_shared<vnExpressionAnnotation>(c.x1, c.y1, MUIString::CreateFromText(L"1"));
        auto second = std::make_shared<vnExpressionAnnotation>(c.x2, c.y2, MUIString::CreateFromText(L"2"));
        EXPECT_EQ(first->IsEquivalent(second), c.equivalent) << c.x1 << " " << c.x2;
        // An item is not equivalent to itself, so a search for equivalents does not report the
        // item it started from.
        EXPECT_FALSE(first->IsEquivalent(first));
    }
    auto annotation = std::make_shared<vnExpressionAnnotation>(0, 0, MUIString::CreateFromText(L"1"));
    // The kinds may differ too: an expression matches an annotation in the same cell.
    EXPECT_TRUE(Expression(L"1", L"", 0, nullptr, false)->IsEquivalent(annotation));
}

TEST_F(Expressions, UnpinnedFormulaMovesAndIsAnchoredAtItsNewPlace)
{
    vnZoom zoom(nullptr);
    auto e = std::make_shared<vnExpressionAnnotation>(10, 20, MUIString::CreateFromText(L"x+1"));
    EXPECT_EQ(e->GetFormulaText(), L"x+1");
    e->GetFramePosition(&zoom); // anchors it
    e->MoveBy(s_vector(3, 4), 0);
    EXPECT_DOUBLE_EQ(e->GetFrameX(), 13);
    EXPECT_DOUBLE_EQ(e->GetFrameY(), 24);
    // Drawing after the move has to use the new place; an anchor left over from the first call
    // would bring the frame back to (10, 20).
    const s_point drawn = e->GetFramePosition(&zoom);
    EXPECT_DOUBLE_EQ(drawn.x.x, 13);
    EXPECT_DOUBLE_EQ(drawn.y.x, 24);

    // Once anchored, the frame follows the model point when the geometry moves.
    zoom.MoveGeometry(s_vector(5, 0));
    // The geometry moved by 5, so the anchored frame goes from 13 to 18 without another MoveBy.
    EXPECT_DOUBLE_EQ(e->GetFramePosition(&zoom).x.x, 18);
}
