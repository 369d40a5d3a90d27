/*
 * Tests the three calls that list a document's measurement and expression results by name.
 * Measures are put straight into the item list, and the maps that each call fills are compared.
 * The same maps serve several calls in a row, which works only because a call empties them before
 * filling them.
 */
#include "doc/DocTestFixture.h"
#include "doc/items/vnCoordinate.h"

namespace {

class ListingTest : public DocTestFixture
{
protected:
    // The tests pass valueType 0 for the symbolic measure that waits for the evaluator and 1 for
    // those that are listed as complete.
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
    // A leftover entry, to show that the call clears the map.
    measurements["stale"] = vnResult();
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    EXPECT_EQ(measurements.size(), 2u);
    EXPECT_EQ(measurements.count("stale"), 0u);
    EXPECT_TRUE(expressions.empty());

    // The listing meant for use in expressions leaves out the coordinate pair, so only the
    // distance remains.
    doc->GetMeasurementsAndExpressionsForExpressions(measurements, expressions);
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements.begin()->first, wxString(distanceName));

    doc->GetCompleteMeasurementsAndExpressions(measurements, expressions);
    EXPECT_EQ(measurements.count(wxString(coordinateName)), 1u);
}

TEST_F(ListingTest, CompleteOnlyAndOneEntryPerName)
{
    // The distance from a to b is 3 and from a to c is 4, so the value listed under the shared
    // name tells which measure won.
    auto a = Point(0, 0), b = Point(3, 0), c = Point(0, 4);
    auto first = Named(a, b, L"d", 1);
    auto second = Named(a, c, L"d", 1);
    vnDoc::ResultMap measurements, expressions;
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    ASSERT_EQ(measurements.size(), 1u);

    // The later of the two in item order is listed.
    class Last : public vnItemVisitor
    {
    public:
        // Overwritten at each visit, so the last measure in item order remains.
        void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef&) override { last = &item; }
        const vnDistanceMeasure* last = nullptr;
    } last;
    doc->Accept(last, false);
    EXPECT_EQ(measurements["d"].GetValue().GetExpression(0).ToScalar().GetText(15),
              last.last->GetCurrentResult().GetValue().GetExpression(0).ToScalar().GetText(15));

    // A symbolic measure still waiting for its result is left out.
    const auto pending = std::make_shared<vnPendingEvaluator>();
    // Installed before the new measure is made, so that its evaluation stays pending.
    vnBackgroundEvaluate::SetEvaluator(pending);
    auto waiting = Named(b, c, L"w", 0);
    doc->UpdateSymbolicResults(true);
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    // The plain listing shows the waiting measure too; only the complete one leaves it out.
    EXPECT_EQ(measurements.count("w"), 1u);
    doc->GetCompleteMeasurementsAndExpressions(measurements, expressions);
    EXPECT_EQ(measurements.count("w"), 0u);
    EXPECT_EQ(measurements.count("d"), 1u);
    // The evaluator is shared by the whole process and has to be taken off again, or later tests
    // would wait on it.
    vnBackgroundEvaluate::SetEvaluator(nullptr);
}

} // namespace
