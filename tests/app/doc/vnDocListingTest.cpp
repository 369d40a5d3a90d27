/*
 * Checks which results a document hands out as measurements and expressions, and under which
 * names. The tests build measures by hand, put them into the item list and ask the document to
 * fill maps keyed by name, or an index that is searched by name. Two tests also swap the
 * background evaluator, which is state outside the fixture, so that a symbolic measure stays
 * without its result while listings are read; they set it back to nullptr at the end.
 */
#include "doc/DocTestFixture.h"
#include "doc/items/vnArcDistance.h"
#include "doc/items/vnCoordinate.h"
#include "doc/vnVariableContainer.h"

namespace {

class ListingTest : public DocTestFixture
{
protected:
    // Builds the measure directly and not through the document, which lets the tests give two
    // items the same name. Value type 0 makes a symbolic measure and 1 a real one.
    std::shared_ptr<vnDistanceMeasure> Named(const vnItemPtr& a, const vnItemPtr& b, const wchar_t* name,
                                             int valueType)
    {
        vnResultSettings settings;
        settings.name = SCName(name);
        auto item =
            std::make_shared<vnDistanceMeasure>(names, resultHandler, settings, a, b, valueType, nullptr);
        Items().Add(item);
        return item;
    }
    std::shared_ptr<vnCoordinateMeasure> Coordinates(const vnItemPtr& point)
    {
        auto item = std::make_shared<vnCoordinateMeasure>(names, resultHandler, vnResultSettings(), point, 1,
                                                          nullptr);
        Items().Add(item);
        return item;
    }
};

TEST_F(ListingTest, ModesSelectTheirGroups)
{
    auto a = Point(0, 0), b = Point(3, 0);
    auto distance = DistanceMeasure(a, b);
    auto coordinates = Coordinates(b);
    const std::wstring distanceName = distance->GetResultName().GetText();
    const std::wstring coordinateName = coordinates->GetResultName().GetText();

    vnDoc::ResultMap measurements, expressions;
    // The stale entry shows that a listing replaces what the map held; if it only added, the count
    // below would be 3.
    measurements["stale"] = vnResult();
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    EXPECT_EQ(measurements.size(), 2u);
    EXPECT_EQ(measurements.count("stale"), 0u);
    EXPECT_TRUE(expressions.empty());

    doc->GetMeasurementsAndExpressionsForExpressions(measurements, expressions);
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements.begin()->first, wxString(distanceName));

    doc->GetCompleteMeasurementsAndExpressions(measurements, expressions);
    EXPECT_EQ(measurements.count(wxString(coordinateName)), 1u);
}

TEST_F(ListingTest, CompleteOnlyAndOneEntryPerName)
{
    auto a = Point(0, 0), b = Point(3, 0), c = Point(0, 4);
    // Both are called d but measure different lengths, 3 and 4, so the comparison of texts below
    // can tell which one the map kept.
    auto first = Named(a, b, L"d", 1);
    auto second = Named(a, c, L"d", 1);
    vnDoc::ResultMap measurements, expressions;
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    ASSERT_EQ(measurements.size(), 1u);

    // The later of the two in item order is listed.
    class Last : public vnItemVisitor
    {
    public:
        void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef&) override { last = &item; }
        const vnDistanceMeasure* last = nullptr;
    } last;
    doc->Accept(last, false);
    EXPECT_EQ(measurements["d"].GetValue().GetExpression(0).ToScalar().GetText(15),
              last.last->GetCurrentResult().GetValue().GetExpression(0).ToScalar().GetText(15));

    // A symbolic measure still waiting for its result is left out.
    const auto pending = std::make_shared<vnPendingEvaluator>();
    // Set before w is created and updated, so that its evaluation cannot finish before the
    // listings are read.
    vnBackgroundEvaluate::SetEvaluator(pending);
    auto waiting = Named(b, c, L"w", 0);
    doc->UpdateSymbolicResults(true);
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    // The plain listing keeps a name whose result is still pending; the complete one drops it,
    // while the real d stays.
    EXPECT_EQ(measurements.count("w"), 1u);
    doc->GetCompleteMeasurementsAndExpressions(measurements, expressions);
    EXPECT_EQ(measurements.count("w"), 0u);
    EXPECT_EQ(measurements.count("d"), 1u);
    vnBackgroundEvaluate::SetEvaluator(nullptr);
}

TEST_F(ListingTest, EveryModeSelectsItsGroupAndValueType)
{
    auto a = Point(0, 0), b = Point(3, 0), c = Point(0, 4);
    auto symbolic = Named(a, b, L"d", 0);
    Named(a, c, L"r", 1);
    vnResultSettings settings;
    settings.name = SCName(L"xy");
    Items().Add(std::make_shared<vnCoordinateMeasure>(names, resultHandler, settings, b, 1, nullptr));
    // The symbolic d stays waiting for its result, whatever the worker's timing.
    vnBackgroundEvaluate::SetEvaluator(std::make_shared<vnPendingEvaluator>());
    doc->UpdateSymbolicResults(true);

    struct Case
    {
        int mode;
        // The measurements' names in key order; the symbolic d has no
        // complete result in the fixture.
        const wchar_t* listed;
        bool real;
    };
    // Modes 0 and 1 take all three measures, 2 and 3 the coordinates, 4 and 5 the distances; the
    // odd mode of each pair reads values as real. Mode 6 drops d because its result is incomplete,
    // and mode 7 selects nothing.
    for (const Case& c :
         {Case{0, L"d r xy", false}, Case{1, L"d r xy", true}, Case{2, L"xy", false}, Case{3, L"xy", true},
          Case{4, L"d r", false}, Case{5, L"d r", true}, Case{6, L"r xy", false}, Case{7, L"", false}}) {
        vnDoc::ResultMap measurements, expressions;
        doc->GetMeasurementsAndExpressions(measurements, expressions, c.mode);
        std::wstring listed;
        // Joining the names in map order lets one comparison catch both a missing and an extra
        // name: d, r and xy give "d r xy".
        for (const auto& [name, result] : measurements)
            listed += (listed.empty() ? L"" : L" ") + name.ToStdWstring();
        EXPECT_EQ(listed, c.listed) << "mode " << c.mode;
        if (measurements.count("d") != 0) {
            // Read as real, a symbolic measure gives its number, not an exact value.
            EXPECT_EQ(measurements["d"].GetSettings().exact, !c.real) << "mode " << c.mode;
        }
        // Reading as real must not switch the measure itself, or later modes in this loop would
        // meet a real d.
        EXPECT_EQ(symbolic->GetValueType(), 0) << "mode " << c.mode;
    }
    vnBackgroundEvaluate::SetEvaluator(nullptr);
}

TEST_F(ListingTest, ArcDistancesAreNeverListed)
{
    auto a = Point(0, 0), b = Point(3, 0);
    auto circle = Circle(a, b);
    Items().Add(std::make_shared<vnArcDistanceMeasure>(names, resultHandler, vnResultSettings(), a, b, circle,
                                                       1, nullptr));
    // Mode 7 would prove nothing here, since it lists no measure of the other kinds either.
    for (int mode = 0; mode <= 6; ++mode) {
        vnDoc::ResultMap measurements, expressions;
        doc->GetMeasurementsAndExpressions(measurements, expressions, mode);
        EXPECT_TRUE(measurements.empty()) << "mode " << mode;
    }
}

TEST_F(ListingTest, AResultUsesOnlyTheDocumentsVariablesItNames)
{
    vnVariableContainer& variables = *doc->GetVariableContainer();
    variables.Set(vnVariable(SCName(L"a"), SymScalar(std::wstring(L"a"), SCReal(1)), false));
    variables.Set(vnVariable(SCName(L"t"), SymScalar(std::wstring(L"t"), SCReal(2)), false));
    variables.Set(vnVariable(SCName(L"unused"), SymScalar(std::wstring(L"unused"), SCReal(3)), false));
    const SymScalar a(std::wstring(L"a"), SCReal(1)), b(std::wstring(L"b"), SCReal(0)),
        t(std::wstring(L"t"), SCReal(2));
    // The expression names a, b and t. The container lacks b, and the expression lacks unused, so
    // a and t are left. As b is 0, the product b * t is 0 too, yet t must still be found: the
    // names count, not the values.
    const auto found = doc->GetResultVariables(vnResult(SymExpression(a + b * t), kResultComplete));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.begin()->first, "a");
    EXPECT_EQ(found.rbegin()->first, "t");
    EXPECT_DOUBLE_EQ(found.rbegin()->second->value.GetValue().x, 2);
    EXPECT_TRUE(doc->GetResultVariables(vnResult()).empty());
}

TEST_F(ListingTest, TheIndexReadsOnlyTheNamedResultAsTheListingWould)
{
    auto a = Point(0, 0), b = Point(3, 0), c = Point(0, 4);
    Named(a, b, L"d", 1);
    // The later d is symbolic with length 4, the earlier one real with length 3. They share one
    // index entry, and the lookup has to pick the same one as the listing does.
    auto later = Named(a, c, L"d", 0);
    Coordinates(b);
    vnDoc::ResultIndex index;
    doc->IndexExpressionResults(index);
    EXPECT_EQ(index.entries.size(), 1u); // coordinates are not for expressions

    vnDoc::ResultMap measurements, expressions;
    doc->GetRealMeasurementsAndExpressionsForExpressions(measurements, expressions);
    vnResult found;
    ASSERT_TRUE(index.Find(L"d", true, found));
    EXPECT_EQ(found.GetValue2().GetExpression(0).ToScalar().GetText(15),
              measurements["d"].GetValue2().GetExpression(0).ToScalar().GetText(15));
    EXPECT_EQ(later->GetValueType(), 0);
    EXPECT_FALSE(index.Find(L"e", false, found));
}

} // namespace
