/*
 * Checks coordinate items of a point: measures, constraints and annotations. Real measures (mode
 * 1) read the point directly without starting an evaluation; symbolic ones (mode 0) go through
 * Update, which starts one, and get their result when it is posted. The values are pairs, compared
 * through ExpectPair.
 */
#include "doc/items/vnCoordinate.h"

#include "QuantityFixture.h"

class CoordinateItems : public QuantityFixture
{
};

TEST_F(CoordinateItems, RealMeasuresReadThePointAndGiveTheOriginOnceItIsGone)
{
    auto p = PointItem(2, -3);
    Resolve();
    auto measure = Measure<vnCoordinateMeasure>(p, 1, nullptr);
    const vnResult result = measure->GetCurrentResult();
    EXPECT_EQ(result.kind, kResultComplete);
    EXPECT_FALSE(result.settings.exact);
    EXPECT_FALSE(result.value.IsAngle());
    ExpectPair(result.value, 2, -3);
    EXPECT_EQ(pending->started, 0);

    // The measure does not keep the point alive; once it is gone the pair is (0, 0) and Update
    // refuses.
    p.reset();
    ExpectPair(measure->GetCurrentResult().value, 0, 0);
    measure->SetDirty(true);
    EXPECT_FALSE(measure->Update(engine));
}

TEST_F(CoordinateItems, SymbolicMeasuresEvaluateTheEnginesPoint)
{
    auto p = PointItem(2, -3);
    Resolve();
    auto measure = Measure<vnCoordinateMeasure>(p, 0, nullptr);
    ASSERT_TRUE(measure->Update(engine));
    EXPECT_EQ(pending->started, 1);
    Post(*measure, kResultComplete);
    ExpectPair(measure->GetResult(0).value, 2, -3);
    // The posted result fills index 0; index 1 still has kind none.
    EXPECT_EQ(measure->GetResult(1).kind, kResultNone);
    ExpectPair(vnValueRef(measure->GetSymbolicValue(0), 0), 2, -3);
    EXPECT_TRUE(measure->IsOfPoint(p->GetSCGObject()));
    EXPECT_FALSE(measure->IsOfPoint(SCGObject()));
}

TEST_F(CoordinateItems, ConstraintsShowTheFixedPositionOrTheTypedValue)
{
    auto p = PointItem(2, -3);
    const SCGObject edge = engine.AddCoordinates(p->GetSCGObject(), SymScalar(2), SymScalar(-3));
    ASSERT_TRUE(edge);
    vnCoordinateConstraint fromEdge(edge, p, vnValueRef());
    EXPECT_EQ(fromEdge.GetCurrentResult().kind, kResultComplete);
    ExpectPair(fromEdge.GetCurrentResult().value, 2, -3);
    EXPECT_FALSE(fromEdge.GetValueText().empty());

    // The first component is the symbol a with value 2, equal to the edge's number but different
    // in form, and the constraint must return the typed form.
    const vnValueRef typed(SymExpression(SymVector(SymScalar(L"a", SCReal(2)), SymScalar(-3))), 0);
    vnCoordinateConstraint withTyped(edge, p, typed);
    EXPECT_TRUE(withTyped.GetCurrentResult().value == typed);

    // A point's object and a null one are both refused, and the old edge stays.
    EXPECT_FALSE(fromEdge.SetSCGObject(p->GetSCGObject()));
    EXPECT_FALSE(fromEdge.SetSCGObject(SCGObject()));
    EXPECT_EQ(fromEdge.GetSCGObject(), edge);
}

TEST_F(CoordinateItems, DecimalDigitsButNoHideSymbol)
{
    auto p = PointItem(2, -3);
    vnCoordinateAnnotation annotation(p, MUIString::CreateFromText(L"(a, b)"));
    vnPropertyMask added;
    vnPropertyMask kept;
    annotation.GetExtraPropertiesMask(added, kept);
    EXPECT_TRUE(added.test(kDecimalDigitsId));
    EXPECT_FALSE(added.test(kHideSymbolId));
    EXPECT_EQ(annotation.GetFormulaText(), L"(a, b)");
    // This annotation has its text but no symbolic value behind it.
    EXPECT_TRUE(annotation.GetSymbolicValue(0).IsEmpty());
}
