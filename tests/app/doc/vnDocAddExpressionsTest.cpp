// Adding expressions, functions, regular polygons and curve approximations to
// a document, and the vertex ties the last two items ask for.
#include <gtest/gtest.h>

#include <cmath>

#include "doc/DocTestFixture.h"
#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnNgon.h"
#include "expr/core/RValue.h"
#include "layout/MUIString.h"

namespace {

// Drives the document's add calls for regular polygons, curve approximations, expressions and
// functions, and checks each one against the command history and the item list. Two fixtures split
// the work: one wraps counts for the polygon and approximation tests, the other builds expressions
// and reads results back as numbers or text. Tests that watch the history take its count just
// before the call, so one more entry means a recorded step and an equal count means a refusal or
// an item found again. A refused call hands back an expired reference, so results are locked or
// tested before the item is used.
class AddNgonsTest : public DocTestFixture
{
protected:
    // Plain numbers and named variables both pass through here, so a test can give the count as
    // the literal 6 or as a variable n whose value is 5.
    vnValueRef Count(const SymScalar& count) { return vnValueRef(SymExpression(count), 0); }
    static SymScalar Variable(const wchar_t* name, double value)
    {
        return SymScalar(SCName(name), SCReal(value));
    }
};

} // namespace

TEST_F(AddNgonsTest, ToolNgonIsBuiltWithAPolygonInOneStep)
{
    const auto centre = AddPointStep(0, 0);
    const auto vertex = AddPointStep(2, 0);
    // Taken after the two point steps, so the difference checked below belongs to the polygon
    // alone.
    const std::size_t entries = History().GetCount();
    // The cast yields null both for an expired reference and for an item of another class, so the
    // one assertion below covers both.
    const auto ngon = std::dynamic_pointer_cast<vnNgon>(
        doc->AddNgon(centre, vertex, Count(Variable(L"n", 5)), true).lock());
    ASSERT_TRUE(ngon);
    EXPECT_EQ(ngon->GetVertices().size(), 5u);
    EXPECT_EQ(ngon->GetSides().size(), 5u);
    EXPECT_FALSE(ngon->GetPolygon().expired());
    // Five vertices, five sides and the polygon all go into a single history entry.
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add N-gon");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(AddNgonsTest, NgonOnTheSamePointsIsFoundWhateverItsCount)
{
    const auto centre = AddPointStep(0, 0);
    const auto vertex = AddPointStep(2, 0);
    const vnItemRef first = doc->AddNgon(centre, vertex, Count(SymScalar(6)), true);
    ASSERT_FALSE(first.expired());
    const std::size_t entries = History().GetCount();
    const std::size_t items = Items().Size();
    // Centre and vertex alone decide the match: asking for 9 sides gives back the item made with
    // 6, and no entry is recorded.
    EXPECT_EQ(doc->AddNgon(centre, vertex, Count(SymScalar(9)), true).lock(), first.lock());
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(AddNgonsTest, BadInputAddsNothingAndLeavesNoStep)
{
    const auto centre = AddPointStep(0, 0);
    const auto vertex = AddPointStep(2, 0);
    const auto segment = Segment(centre, vertex);
    // Each row spoils one argument and keeps the rest valid: the segment comes with a good count
    // of 5, and the bad counts come with a good centre.
    const struct
    {
        const char* name;
        vnItemRef centre;
        SymScalar count;
    } cases[] = {
        {"a segment as centre", segment, SymScalar(5)},
        {"above the cap", centre, SymScalar(vnPolyLineCollection::kMaxCount + 1)},
        {"negative", centre, SymScalar(-4)},
        {"no number", centre, SymScalar(SCReal(std::nan("")))},
        {"two sides", centre, SymScalar(2)},
    };
    for (const auto& c : cases) {
        // Both counts are taken anew for every row, so a row that does add something fails by
        // itself and does not upset the rows after it.
        const std::size_t entries = History().GetCount();
        const std::size_t items = Items().Size();
        EXPECT_TRUE(doc->AddNgon(c.centre, vertex, Count(c.count), true).expired()) << c.name;
        EXPECT_EQ(History().GetCount(), entries) << c.name;
        EXPECT_EQ(Items().Size(), items) << c.name;
    }
    // A count of exactly the cap is taken.
    EXPECT_FALSE(
        doc->AddNgon(centre, vertex, Count(SymScalar(vnPolyLineCollection::kMaxCount)), false).expired());
}

TEST_F(AddNgonsTest, TwoApproximationsOfOneCurveAreTwoItems)
{
    const auto centre = Point(0, 0);
    const auto circle = Circle(centre, Point(1, 0));
    // Both calls pass identical arguments. A polygon on the same points would be found again, but
    // here the second call must make an item of its own.
    const auto add = [&] {
        return doc->AddCurveApproximation(circle, SymExpression(SymScalar(0)), SymExpression(SymScalar(2)),
                                          Count(SymScalar(4)), false, true, {}, {});
    };
    const vnItemRef a = add();
    const vnItemRef b = add();
    ASSERT_FALSE(a.expired());
    ASSERT_FALSE(b.expired());
    EXPECT_NE(a.lock(), b.lock());
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Curve Approximation");

    // No curve, or a refused count: nothing.
    EXPECT_TRUE(doc->AddCurveApproximation(centre, SymExpression(SymScalar(0)), SymExpression(SymScalar(1)),
                                           Count(SymScalar(0)), false, true, {}, {})
                    .expired());
    // The same circle was accepted above with a count of 4; with 5000 the call is refused.
    EXPECT_TRUE(doc->AddCurveApproximation(circle, SymExpression(SymScalar(0)), SymExpression(SymScalar(1)),
                                           Count(SymScalar(5000)), false, true, {}, {})
                    .expired());
}

TEST_F(AddNgonsTest, VertexTiesLeaveNoUndoEntry)
{
    const auto centre = AddPointStep(0, 0);
    const auto vertex = AddPointStep(2, 0);
    const vnItemRef ngon = doc->AddNgon(centre, vertex, Count(SymScalar(4)), false);
    ASSERT_FALSE(ngon.expired());
    // The square about the origin has its corners two units out on the axes, so (5, 5) lies on
    // none of them before it is tied.
    const auto loose = AddPointStep(5, 5);
    // Counted after the loose point's own step, which leaves only the two tie calls to be
    // measured.
    const std::size_t entries = History().GetCount();
    // The reference returned is the point passed in; no new point takes its place.
    EXPECT_EQ(doc->AddNgonPoint(ngon, loose, 2).lock(), loose);
    doc->SetNgonPointIndex(ngon, loose, -1);
    EXPECT_EQ(History().GetCount(), entries);
    // With nothing in the history to look at, the tie is read from the engine: it is the edge from
    // the point's object to the polygon's, and it must still be there after the index was set to
    // -1.
    const gobject* tie = loose->GetSCGObject()->edge_to(ngon.lock()->GetSCGObject().Get());
    ASSERT_NE(tie, nullptr);
    EXPECT_EQ(tie->type_code(), 77);
}

namespace {

// Fixture for expressions and functions, with helpers that turn engine values into numbers and
// text the assertions can compare.
class AddExpressionsTest : public DocTestFixture
{
protected:
    // The history's first entry is there, so each step below counts one.
    void SetUp() override
    {
        DocTestFixture::SetUp();
        AddPointStep(9, 9);
    }
    static SymScalar Var(const wchar_t* name, double value = 1)
    {
        return SymScalar(std::wstring(name), SCReal(value));
    }
    // Formulas are compared by their printed text, so two expressions built separately match when
    // they read alike.
    static std::wstring TextOf(const SymScalar& value) { return value.GetText(15); }
    // A value that is not a scalar becomes NaN. No comparison with NaN holds, so EXPECT_NEAR fails
    // on it instead of passing by chance.
    static double Number(const SymExpression& value)
    {
        return value.IsScalar() ? value.ToScalar().GetValue().x : std::nan("");
    }
    // Every expression is placed at (1, 2), so position never tells two of them apart. The value
    // type is 0 for symbolic and 1 for real; a null stored pointer means no value is supplied.
    // Returns null if nothing was added or the item is of another class.
    std::shared_ptr<vnExpression> Expression(const wchar_t* formula, int valueType, bool degrees,
                                             const SymExpression* stored = nullptr)
    {
        return std::dynamic_pointer_cast<vnExpression>(doc->AddExpression(s_point(SCReal(1), SCReal(2)),
                                                                          MUIString::CreateFromText(formula),
                                                                          valueType, stored, nullptr, degrees)
                                                           .lock());
    }
};

} // namespace

TEST_F(AddExpressionsTest, DegreesFlagReadsTrigonometricArgumentsAsDegrees)
{
    const auto degrees = Expression(L"sin(30)", 0, true);
    const auto radians = Expression(L"sin(30)", 0, false);
    ASSERT_TRUE(degrees);
    ASSERT_TRUE(radians);
    // Read as degrees, sin(30) is 0.5; read as radians it is about -0.988, so a flag that was
    // ignored would show at once.
    EXPECT_NEAR(Number(degrees->GetExpression()), 0.5, 1e-12);
    EXPECT_NEAR(Number(radians->GetExpression()), std::sin(30.0), 1e-12);
    EXPECT_EQ(CurrentStepName(), "Add Expression");
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(AddExpressionsTest, RealAndSymbolicExpressionsOfOneFormulaAreTwoItems)
{
    const std::size_t entries = History().GetCount();
    const auto symbolic = Expression(L"1/3", 0, false);
    const auto real = Expression(L"1/3", 1, false);
    ASSERT_TRUE(symbolic);
    ASSERT_TRUE(real);
    // Formula, position and angle flag agree, so the value type is the only thing that keeps the
    // two apart.
    EXPECT_NE(symbolic, real);
    EXPECT_EQ(symbolic->GetValueType(), 0);
    EXPECT_EQ(real->GetValueType(), 1);
    EXPECT_EQ(History().GetCount(), entries + 2);
}

TEST_F(AddExpressionsTest, StoredValueShowsBeforeAnyEvaluation)
{
    // The stored 7 equals what 3+4 evaluates to, so the text alone would prove little. The check
    // that no evaluation is needed shows that the value came from the caller.
    const SymExpression stored = SymScalar(7);
    const auto loaded = Expression(L"3+4", 0, false, &stored);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->NeedsEvaluation());
    EXPECT_EQ(loaded->GetCurrentResult().kind, kResultComplete);
    EXPECT_EQ(loaded->GetCurrentResult().value.GetExpression(0).GetText(15), L"7");
}

TEST_F(AddExpressionsTest, AnnotationExpressionIsOneStepAtItsPosition)
{
    const std::size_t entries = History().GetCount();
    const auto note = std::dynamic_pointer_cast<vnExpressionAnnotation>(
        doc->AddAnnotationExpression(s_point(SCReal(4), SCReal(5)), MUIString::CreateFromText(L"a+b"))
            .lock());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->GetFormulaText(), L"a+b");
    // The frame starts exactly at the given position, with no offset added.
    EXPECT_DOUBLE_EQ(note->GetFrameX(), 4);
    EXPECT_DOUBLE_EQ(note->GetFrameY(), 5);
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Add Annotation Expression");
    EXPECT_EQ(ItemsOf<vnExpressionAnnotation>().size(), 1u);
}

TEST_F(AddExpressionsTest, FunctionOfEachKindIsItsCurveItemInOneStep)
{
    const SymScalar x = Var(L"x");
    const SymScalar t = Var(L"t");
    // In every row the third expression is the variable the curve runs over and the second is the
    // formula read back later. The first is x itself for the Cartesian row and t * t for the
    // parametric one.
    const struct
    {
        int kind;
        SymScalar first, second, third;
        double start, end;
    } cases[] = {
        {vnFunction::kCartesian, x, x * x, x, -2, 2},
        {vnFunction::kPolar, t, SymScalar(2) * t, t, 0, 6},
        {vnFunction::kParametric, t * t, t + SymScalar(1), t, -1, 1},
    };
    for (const auto& c : cases) {
        const std::size_t entries = History().GetCount();
        const auto function = std::dynamic_pointer_cast<vnFunction>(
            doc->AddFunction(c.first, c.second, c.third, c.kind, SymScalar(SCReal(c.start)),
                             SymScalar(SCReal(c.end)))
                .lock());
        ASSERT_TRUE(function) << c.kind;
        EXPECT_EQ(function->GetFunctionKind(), c.kind);
        EXPECT_TRUE(function->GetSCGObject()) << c.kind;
        EXPECT_DOUBLE_EQ(function->GetStart().x, c.start) << c.kind;
        EXPECT_DOUBLE_EQ(function->GetEnd().x, c.end) << c.kind;
        SymScalar formula;
        // A polar curve gives its formula back as a radius, the other two as their y expression;
        // in either case it must match the second argument.
        if (c.kind == vnFunction::kPolar)
            ASSERT_TRUE(function->GetPolarRadius(formula));
        else
            ASSERT_TRUE(function->GetYExpression(formula));
        EXPECT_EQ(TextOf(formula), TextOf(c.second)) << c.kind;
        EXPECT_EQ(History().GetCount(), entries + 1) << c.kind;
        EXPECT_EQ(CurrentStepName(), "Add Function") << c.kind;
    }
}

TEST_F(AddExpressionsTest, FunctionsShareTheEngineVariableOfOneName)
{
    const SymScalar x = Var(L"x");
    // The range 0 to 0 is accepted for a Cartesian function, while the refusal test below shows a
    // polar one of no width turned down.
    const auto add = [&](const SymScalar& k) {
        return std::dynamic_pointer_cast<vnFunction>(
            doc->AddFunction(x, k * x, x, vnFunction::kCartesian, SymScalar(0), SymScalar(0)).lock());
    };
    ASSERT_TRUE(add(Var(L"k", 3)));
    // A fresh k of value 0 becomes the k of value 3 the engine already has.
    const auto second = add(Var(L"k", 0));
    ASSERT_TRUE(second);
    SymScalar y;
    ASSERT_TRUE(second->GetYExpression(y));
    // At x = 1 the formula k * x equals k, so 3 proves that the engine's k is used; a separate new
    // k would give 0.
    EXPECT_DOUBLE_EQ(y.GetNode()->NumericValueAt(x, SCReal(1)).x, 3);
}

TEST_F(AddExpressionsTest, RefusedFunctionAddsNothingAndLeavesNoStep)
{
    const SymScalar t = Var(L"t");
    // The first expression is a SymExpression here, so that a row can leave it empty. The polar
    // row has start equal to end (1 and 1), the parametric row has its end before its start (2 and
    // -2).
    const struct
    {
        const char* name;
        int kind;
        SymExpression first;
        double start, end;
    } cases[] = {
        {"polar range of no width", vnFunction::kPolar, t, 1, 1},
        {"parametric range backwards", vnFunction::kParametric, t, 2, -2},
        {"a locus is no function kind", vnFunction::kLocus, t, 0, 1},
        {"no expression", vnFunction::kCartesian, SymExpression(), 0, 1},
    };
    for (const auto& c : cases) {
        const std::size_t entries = History().GetCount();
        const std::size_t items = Items().Size();
        EXPECT_TRUE(
            doc->AddFunction(c.first, t, t, c.kind, SymScalar(SCReal(c.start)), SymScalar(SCReal(c.end)))
                .expired())
            << c.name;
        EXPECT_EQ(History().GetCount(), entries) << c.name;
        EXPECT_EQ(Items().Size(), items) << c.name;
    }
}
