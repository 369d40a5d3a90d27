/*
 * Checks which equation text an item shows for a line, depending on the form asked for and on the
 * line-equation style in its display properties. A constraint takes its value from the engine edge
 * it is bound to, while a measure takes it from a stored value or from an evaluation that Update
 * starts and Post completes. The style counts as part of a measure's state: a complete result
 * stops asking for evaluation until the style changes. The tests compare structure and text, so
 * the variables carry a placeholder value of 0. The last test covers a measure whose line is gone
 * and the geometry kinds reported for several items.
 */
#include "doc/items/vnEquation.h"

#include "QuantityFixture.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnItemVisitor.h"
#include "expr/core/RValue.h"
#include "geom/SymLine.h"

class EquationItem : public QuantityFixture
{
protected:
    static SymScalar Var(const wchar_t* name) { return SymScalar(std::wstring(name), SCReal(0)); }
    // The equation lhs = rhs.
    static SymScalar Eq(const SymScalar& lhs, const SymScalar& rhs);
    // The scalar test comes first because a parametric value is a vector, for which ToScalar must
    // not be reached.
    static bool IsEquation(const SymExpression& e)
    {
        return e.IsScalar() && e.ToScalar().ContainsType(RValue::kEqual);
    }
};

SymScalar EquationItem::Eq(const SymScalar& lhs, const SymScalar& rhs)
{
    return MakeEquation(lhs, rhs);
}

TEST_F(EquationItem, LineConstraintFollowsTheLineEquationStyle)
{
    const auto line = LineItem(1, -1, 2); // y = x + 2
    bool ok = false;
    const SCGObject edge =
        engine.AddLineEquation(line->GetSCGObject(), Eq(Var(L"Y"), Var(L"X") + SymScalar(2)), &ok, false);
    ASSERT_TRUE(ok);
    vnEquationConstraint homogeneous(edge, line, vnEquation::kImplicit);
    const std::wstring plain = homogeneous.GetValue().GetExpression(0).ToScalar().GetText(15);
    const int style = homogeneous.GetDisplayProperties()->GetLineEquationStyle(4);
    // The style is flipped relative to whatever it was, so the two texts differ by style without
    // the test fixing a default.
    homogeneous.GetDisplayProperties()->SetLineEquationStyle(style == 0 ? 1 : 0);
    // Binding to the same edge again has the constraint derive its value anew, this time under the
    // flipped style.
    ASSERT_TRUE(homogeneous.SetSCGObject(edge));
    const std::wstring sloped = homogeneous.GetValue().GetExpression(0).ToScalar().GetText(15);
    EXPECT_NE(plain, sloped);
    // The slope-intercept form is solved for Y.
    EXPECT_EQ((style == 0 ? sloped : plain).rfind(L"Y", 0), 0u);
    // Despite its name, sloped is the text after the flip, whichever style that is; the edit text
    // has to match the current value, not the first one.
    EXPECT_EQ(homogeneous.GetEditText(), sloped);

    // Parametric: a vector in t.
    const vnEquationConstraint parametric(edge, line, vnEquation::kParametric);
    EXPECT_TRUE(parametric.GetValue().GetExpression(0).IsVector());

    // Other edges are refused and change nothing.
    EXPECT_FALSE(homogeneous.SetSCGObject(SCGObject()));
    // The line's own object is a valid engine object but no equation edge, so it is refused just
    // as the empty one is. The checks after it show that the earlier binding stays.
    EXPECT_FALSE(homogeneous.SetSCGObject(line->GetSCGObject()));
    EXPECT_EQ(homogeneous.GetSCGObject().Get(), edge.Get());
    EXPECT_EQ(homogeneous.GetConstraintKind(), 2);
    EXPECT_EQ(homogeneous.GetDisplayKind(), 3);
}

// A stored value gives UpdateFormula something to show without an evaluation. An implicit X + 1
// has to come out as an equation, and X = 3, which is one already, has to stay one. A parametric
// vector is treated by component: (X, X = 1) shows as (X = X, X = 1).
TEST_F(EquationItem, ShownEquationByForm)
{
    const auto line = LineItem(1, -1, 2);
    struct Case
    {
        int form;
        SymExpression value;
        bool firstIsEquation;
    };
    const SymScalar X = Var(L"X");
    for (const Case& c :
         {Case{vnEquation::kImplicit, SymExpression(X + SymScalar(1)), true},
          Case{vnEquation::kImplicit, SymExpression(Eq(X, SymScalar(3))), true},
          Case{vnEquation::kParametric, SymExpression(SymVector(X, Eq(X, SymScalar(1)))), true}}) {
        const vnValueRef stored(c.value, 0);
        const auto measure = Measure<vnEquationMeasure>(vnItemRef(line), c.form, 0, &stored, 0);
        measure->UpdateFormula();
        const SymExpression shown = measure->GetShownResult().value2.GetExpression(0);
        if (c.form == vnEquation::kImplicit) {
            ASSERT_TRUE(IsEquation(shown));
        } else {
            ASSERT_TRUE(shown.IsVector());
            const SymVector v = shown.Get()->ToVector();
            EXPECT_EQ(v.Component(0).GetText(15), Eq(Var(L"X"), X).GetText(15));
            // A component that already is an equation is left alone.
            EXPECT_EQ(v.Component(1).GetText(15), Eq(X, SymScalar(1)).GetText(15));
        }
    }
}

TEST_F(EquationItem, StyleChangeAsksForANewEvaluation)
{
    const auto line = LineItem(1, -1, 2);
    Resolve();
    // The measure is made in the style that fresh display properties report, so the flip further
    // down is a real change for either default.
    const int style = vnDisplayProperties().GetLineEquationStyle(4);
    const auto measure =
        Measure<vnEquationMeasure>(vnItemRef(line), vnEquation::kImplicit, 0, nullptr, style);
    EXPECT_TRUE(measure->NeedsEvaluation());
    ASSERT_TRUE(measure->Update(&engine));
    Post(*measure, kResultComplete);
    // A complete result in the same style asks for nothing more.
    EXPECT_FALSE(measure->NeedsEvaluation());
    const std::wstring before =
        measure->GetGenerator().GetEvaluate().GetValue().GetExpression(0).ToScalar().GetText(15);

    measure->GetDisplayProperties()->SetLineEquationStyle(style == 0 ? 1 : 0);
    EXPECT_TRUE(measure->NeedsEvaluation());
    ASSERT_TRUE(measure->Update(&engine));
    // No result is posted after the second Update, so the new text is what Update itself put into
    // the generator for evaluation, not an answer that came back.
    const std::wstring after =
        measure->GetGenerator().GetEvaluate().GetValue().GetExpression(0).ToScalar().GetText(15);
    EXPECT_NE(before, after);

    const auto parametric =
        Measure<vnEquationMeasure>(vnItemRef(line), vnEquation::kParametric, 0, nullptr, 0);
    EXPECT_FALSE(parametric->HasSymbolicResult());
    EXPECT_TRUE(measure->HasSymbolicResult());
    EXPECT_FALSE(measure->Update(nullptr));
}

TEST_F(EquationItem, LostParentUpdatesNothingAndClassifiesAsNothing)
{
    vnItemRef gone;
    {
        const auto line = LineItem(1, -1, 2);
        // The reference does not keep the line alive; it expires when the block ends, which makes
        // the measure below one that never had a living parent.
        gone = line;
    }
    const auto measure = Measure<vnEquationMeasure>(gone, vnEquation::kImplicit, 0, nullptr, 0);
    EXPECT_FALSE(measure->Update(&engine));
    EXPECT_FALSE(measure->GetGenerator().HasValue());
    // Kind 0 is not a sign of a lost item alone: the living point at the end of this test gives 0
    // too.
    EXPECT_EQ(GetItemGeometryKind(gone), 0);

    const SymScalar x = Var(L"x");
    const auto function =
        std::make_shared<vnCartesianFunction>(engine.AddFunction(x * x, x), SCReal(0), SCReal(0));
    const SCGObject a = Point(0, 0), b = Point(1, 1);
    EXPECT_EQ(GetItemGeometryKind(VectorItem(a, b)), 2);
    EXPECT_EQ(GetItemGeometryKind(CircleItem(a, b)), 1);
    EXPECT_EQ(GetItemGeometryKind(function), 4);
    EXPECT_EQ(GetItemGeometryKind(std::make_shared<vnPoint>(a)), 0);
}
