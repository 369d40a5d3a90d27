/*
 * Checks renaming a document's outputs: which names are refused, how lookups follow the new name,
 * and how an entered expression that uses the old name is rewritten. The tests add items, call
 * SetOutputName and look at its return value, and where names or expressions matter they read
 * those back from the items or the document.
 */
#include <gtest/gtest.h>

#include "DocTestFixture.h"
#include "doc/items/vnExpression.h"
#include "layout/MUIString.h"

namespace {

class OutputNamesTest : public DocTestFixture
{
protected:
    vnItemRef DistanceNamed(const wchar_t* name, const vnItemPtr& a, const vnItemPtr& b)
    {
        vnResultSettings settings;
        settings.name = SCName(std::wstring(name));
        return doc->AddDistanceMeasure(a, b, 1, nullptr, &settings);
    }
};

TEST_F(OutputNamesTest, RefusedNamesChangeNothing)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(3, 4);
    const vnItemRef measure = DistanceNamed(L"d", a, b);
    auto* output = dynamic_cast<vnItemSymbolicResult*>(measure.lock().get());
    ASSERT_TRUE(output);
    ASSERT_EQ(output->GetResultName().GetText(), L"d");
    vnItemRef expired;
    // In turn: the name the measure already has, an empty one, a leading digit, a space inside and
    // a bare operator sign. Each must be refused when not forced.
    const wxString names[] = {"d", "", "1x", "a b", "+"};
    for (const wxString& name : names) {
        EXPECT_FALSE(doc->SetOutputName(measure, name, false)) << name;
        EXPECT_EQ(output->GetResultName().GetText(), L"d") << name;
    }
    EXPECT_FALSE(doc->SetOutputName(expired, "e", true));
}

TEST_F(OutputNamesTest, MeasurementTakesANewNameAndIsFoundByIt)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(3, 4);
    const vnItemRef measure = DistanceNamed(L"d", a, b);
    ASSERT_TRUE(doc->SetOutputName(measure, "w", false));
    vnResult result;
    EXPECT_TRUE(doc->FindMeasurementResult("w", result));
    EXPECT_FALSE(doc->FindMeasurementResult("d", result));
    // A measurement's name is no expression's.
    EXPECT_FALSE(doc->FindExpressionResult("w", result));
}

TEST_F(OutputNamesTest, RenameRewritesWholeNamesOnly)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(3, 4);
    const vnItemRef measure = DistanceNamed(L"a", a, b);
    const SymScalar alpha(std::wstring(L"alpha"), SCReal(1));
    // The letter a also occurs inside alpha and tan, so replacing it as plain text would break
    // both; the expected result is alpha+tan(d).
    auto expression = std::make_shared<vnExpression>(0, 0, MUIString::CreateFromText(L"alpha+tan(a)"), names,
                                                     resultHandler, vnResultSettings(), 0, nullptr, false);
    Items().Add(expression);
    doc->RecompileExpressions(true);
    ASSERT_TRUE(doc->SetOutputName(measure, "d", false));
    // 5 is the distance from (0, 0) to (3, 4), the value d has here.
    const SymScalar dVar(std::wstring(L"d"), SCReal(5));
    EXPECT_EQ(expression->GetEnteredValue().GetExpression(0).GetText(15),
              SymExpression(alpha + Tan(dVar)).GetText(15));
}

TEST_F(OutputNamesTest, TakenPointNameIsRefusedUnlessForced)
{
    auto a = doc->AddPoint(s_point(0, 0), SCReal(0));
    auto b = doc->AddPoint(s_point(1, 0), SCReal(0));
    const std::wstring taken = a.lock()->GetSCGObject().GetNameText();
    // The same name is tried twice, so the last argument alone decides between refusal and
    // acceptance.
    EXPECT_FALSE(doc->SetOutputName(b, taken, false));
    EXPECT_TRUE(doc->SetOutputName(b, taken, true));
}

} // namespace
