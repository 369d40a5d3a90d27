/*
 * Checks the items that show the components of a vector as a measure, a constraint or an
 * annotation. The fixture resolves a vector from (1, 2) to (4, 0), so the expected pair is (4 - 1,
 * 0 - 2) = (3, -2) throughout. Measures follow the vector item, while a constraint reads its
 * engine edge unless a value was typed.
 */
#include "doc/items/vnVectorCoefficient.h"

#include "QuantityFixture.h"

class VectorCoefficientItems : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        from = Point(1, 2);
        to = Point(4, 0);
        vector = VectorItem(from, to);
        Resolve();
    }

    SCGObject from;
    SCGObject to;
    std::shared_ptr<vnVector> vector;
};

TEST_F(VectorCoefficientItems, RealAndSymbolicMeasures)
{
    auto real = Measure<vnVectorCoefficientMeasure>(vector, 1, nullptr);
    ExpectPair(real->GetCurrentResult().value, 3, -2);
    EXPECT_FALSE(real->GetCurrentResult().settings.exact);

    auto symbolic = Measure<vnVectorCoefficientMeasure>(vector, 0, nullptr);
    ASSERT_TRUE(symbolic->Update(engine));
    // The symbolic measure has to be updated and sent its result before there is a value to read;
    // the real one above needs neither.
    Post(*symbolic, kResultComplete);
    ExpectPair(symbolic->GetCurrentResult().value, 3, -2);
    EXPECT_TRUE(symbolic->IsCoefficientOf(vector->GetSCGObject()));

    // The measures do not keep the vector alive, so dropping it here leaves them with a zero pair
    // and no item.
    vector.reset();
    ExpectPair(real->GetCurrentResult().value, 0, 0);
    EXPECT_FALSE(real->IsCoefficientOf(SCGObject()));
    EXPECT_EQ(real->GetVectorItem(), nullptr);
}

TEST_F(VectorCoefficientItems, ConstraintsShowTheEdgesVectorOrTheTypedOne)
{
    const SCGObject edge = engine.AddVectorDifference(from, to, SymScalar(3), SymScalar(-2));
    ASSERT_TRUE(edge);
    vnVectorCoefficientConstraint fromEdge(edge, vector, vnValueRef());
    ExpectPair(fromEdge.GetCurrentResult().value, 3, -2);
    // The variable u has the value 3, so typed and engine values agree in number; comparing with
    // the reference itself shows which one is used.
    const vnValueRef typed(SymExpression(SymVector(SymScalar(L"u", SCReal(3)), SymScalar(-2))), 0);
    vnVectorCoefficientConstraint withTyped(edge, vector, typed);
    EXPECT_TRUE(withTyped.GetCurrentResult().value == typed);
    // A vector's engine object is not a coefficient edge, so it is refused and the old edge stays
    // bound.
    EXPECT_FALSE(fromEdge.SetSCGObject(vector->GetSCGObject()));
    EXPECT_EQ(fromEdge.GetSCGObject(), edge);
}

TEST_F(VectorCoefficientItems, NamesMaskAndFormulaText)
{
    vnVectorCoefficientAnnotation annotation(vector, MUIString::CreateFromText(L"(p, q)"));
    auto measure = Measure<vnVectorCoefficientMeasure>(vector, 0, nullptr);
    EXPECT_EQ(annotation.GetTypeName(), "coefficient");
    EXPECT_EQ(measure->GetTypeName(), "Coefficient measure");
    EXPECT_EQ(annotation.GetFormulaText(), L"(p, q)");
    vnPropertyMask added;
    vnPropertyMask kept;
    measure->GetExtraPropertiesMask(added, kept);
    EXPECT_TRUE(added.test(kDecimalDigitsId));
    EXPECT_FALSE(added.test(kHideSymbolId));
}
