#include "doc/items/vnItemVisitor.h"

#include "TestItems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Hands the stand-in item to a visit of another class. Every item class has
// vnItem as its first base, so the address is the same; the tests below check
// only where each default visit forwards to, never the class's own members.
template <class Base, class Item> Base& vnVisitAs(Item& item)
{
    // Base is named by the caller and Item is deduced: vnItem in the table's functions, TestItem
    // in the Accept test. The result refers to the same object and copies nothing, which lets the
    // first test compare the recorded address with item.get().
    return *reinterpret_cast<Base*>(&item);
}

// kLine means that the default passes through VisitLine, and kItem that it does not. Both kinds
// still finish in VisitItem, since the recorder must receive exactly one item for every row. A hop
// through some other visit on the way would not show up in either value.
enum Target { kItem, kLine };

// One visit operation of the visitor, called on an item.
struct VisitOperation
{
    // Counts from 1 and equals the row's place in the table, so the row with order N is found at
    // index N - 1. Inserting a row means renumbering the ones after it and the fixed indexes in
    // the first test.
    int order;
    // Printed with each failed expectation so that the row can be told from the loop. Four of the
    // names are also compared as text, so the spelling has to match the operation exactly.
    const char* name;
    // A plain function pointer, so only a lambda without captures converts to it. All that a row
    // needs must arrive through the three parameters: the visitor under test, the item and the
    // reference passed along with it.
    void (*call)(vnItemVisitor&, vnItem&, const vnItemRef&);
    // The rows for VisitLine, VisitLineAxis, VisitLineInfinite and VisitLineSegment hold kLine;
    // the remaining rows hold kItem.
    Target defaultTarget; // where the base visitor's default ends up
};

// Each row names its operation three times, as text, as the method called and as the class in the
// cast, and the three must be changed together. VisitMath2D is the exception: it takes a plain
// vnItem, so its row passes the item on without a cast.
const std::vector<VisitOperation>& AllVisitOperations()
{
    // Built on the first call and kept until the program ends, so the reference returned below
    // stays valid for every caller.
    static const std::vector<VisitOperation> operations = {
        {1, "VisitAngleAnnotation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             // The cast only gives the argument the static type that the method's signature asks
             // for. The call itself is virtual, so the visitor passed in decides whether an
             // override or the base default runs.
             v.VisitAngleAnnotation(vnVisitAs<vnAngleAnnotation>(i), r);
         },
         kItem},
        {2, "VisitAngleBisectorConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitAngleBisectorConstraint(vnVisitAs<vnAngleBisectorConstraint>(i), r);
         },
         kItem},
        {3, "VisitAngleConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitAngleConstraint(vnVisitAs<vnAngleConstraint>(i), r);
         },
         kItem},
        {4, "VisitAngleMeasure",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitAngleMeasure(vnVisitAs<vnAngleMeasure>(i), r);
         },
         kItem},
        {5, "VisitArc",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitArc(vnVisitAs<vnArc>(i), r); }, kItem},
        {6, "VisitArcDistanceAnnotation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitArcDistanceAnnotation(vnVisitAs<vnArcDistanceAnnotation>(i), r);
         },
         kItem},
        {7, "VisitArcDistanceMeasure",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitArcDistanceMeasure(vnVisitAs<vnArcDistanceMeasure>(i), r);
         },
         kItem},
        {8, "VisitAreaMeasure",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitAreaMeasure(vnVisitAs<vnAreaMeasure>(i), r);
         },
         kItem},
        {9, "VisitCartesianFunction",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitCartesianFunction(vnVisitAs<vnCartesianFunction>(i), r);
         },
         kItem},
        {10, "VisitConic",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitConic(vnVisitAs<vnConic>(i), r); },
         kItem},
        {11, "VisitCircle",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitCircle(vnVisitAs<vnCircle>(i), r); },
         kItem},
        {12, "VisitCircleRadiusAnnotation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitCircleRadiusAnnotation(vnVisitAs<vnCircleRadiusAnnotation>(i), r);
         },
         kItem},
        {13, "VisitCircleRadiusMeasure",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitCircleRadiusMeasure(vnVisitAs<vnCircleRadiusMeasure>(i), r);
         },
         kItem},
        {14, "VisitCircleRadiusConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitCircleRadiusConstraint(vnVisitAs<vnCircleRadiusConstraint>(i), r);
         },
         kItem},
        {15, "VisitCongruenceAnnotation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitCongruenceAnnotation(vnVisitAs<vnCongruenceAnnotation>(i), r);
         },
         kItem},
        {16, "VisitCongruenceConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitCongruenceConstraint(vnVisitAs<vnCongruenceConstraint>(i), r);
         },
         kItem},
        {17, "VisitCoordinateAnnotation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitCoordinateAnnotation(vnVisitAs<vnCoordinateAnnotation>(i), r);
         },
         kItem},
        {18, "VisitCoordinateConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitCoordinateConstraint(vnVisitAs<vnCoordinateConstraint>(i), r);
         },
         kItem},
        {19, "VisitCoordinateMeasure",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitCoordinateMeasure(vnVisitAs<vnCoordinateMeasure>(i), r);
         },
         kItem},
        {20, "VisitCurveApproximation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitCurveApproximation(vnVisitAs<vnCurveApproximation>(i), r);
         },
         kItem},
        {21, "VisitDilation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitDilation(vnVisitAs<vnDilation>(i), r);
         },
         kItem},
        {22, "VisitDirectionAnnotation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitDirectionAnnotation(vnVisitAs<vnDirectionAnnotation>(i), r);
         },
         kItem},
        {23, "VisitDirectionConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitDirectionConstraint(vnVisitAs<vnDirectionConstraint>(i), r);
         },
         kItem},
        {24, "VisitDirectionMeasure",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitDirectionMeasure(vnVisitAs<vnDirectionMeasure>(i), r);
         },
         kItem},
        {25, "VisitDistanceAnnotation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitDistanceAnnotation(vnVisitAs<vnDistanceAnnotation>(i), r);
         },
         kItem},
        {26, "VisitDistanceConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitDistanceConstraint(vnVisitAs<vnDistanceConstraint>(i), r);
         },
         kItem},
        {27, "VisitDistanceMeasure",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitDistanceMeasure(vnVisitAs<vnDistanceMeasure>(i), r);
         },
         kItem},
        {28, "VisitEnvelope",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitEnvelope(vnVisitAs<vnEnvelope>(i), r);
         },
         kItem},
        {29, "VisitExpression",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitExpression(vnVisitAs<vnExpression>(i), r);
         },
         kItem},
        {30, "VisitFunction",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitFunction(vnVisitAs<vnFunction>(i), r);
         },
         kItem},
        {31, "VisitFunctionEquationConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitFunctionEquationConstraint(vnVisitAs<vnFunctionEquationConstraint>(i), r);
         },
         kItem},
        {32, "VisitIncidence",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitIncidence(vnVisitAs<vnIncidence>(i), r);
         },
         kItem},
        {33, "VisitExpressionAnnotation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitExpressionAnnotation(vnVisitAs<vnExpressionAnnotation>(i), r);
         },
         kItem},
        {34, "VisitLabel",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitLabel(vnVisitAs<vnLabel>(i), r); },
         kItem},
        {35, "VisitLine",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitLine(vnVisitAs<vnLine>(i), r); },
         kLine},
        {36, "VisitLineAxis",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             // LineCounter does not override this visit, so the count of 1 expected for the row
             // can only come from the base default calling VisitLine. The same holds for the
             // infinite line and segment rows, while the VisitLine row hits the override directly.
             v.VisitLineAxis(vnVisitAs<vnLineAxis>(i), r);
         },
         kLine},
        {37, "VisitLineInfinite",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitLineInfinite(vnVisitAs<vnLineInfinite>(i), r);
         },
         kLine},
        {38, "VisitLineSegment",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitLineSegment(vnVisitAs<vnLineSegment>(i), r);
         },
         kLine},
        {39, "VisitLocus",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitLocus(vnVisitAs<vnLocus>(i), r); },
         kItem},
        {40, "VisitEquationConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             // From here on the rows expect kItem again: a constraint or measure that reached
             // VisitLine would raise the line count to 1 and fail the test.
             v.VisitEquationConstraint(vnVisitAs<vnEquationConstraint>(i), r);
         },
         kItem},
        {41, "VisitEquationMeasure",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitEquationMeasure(vnVisitAs<vnEquationMeasure>(i), r);
         },
         kItem},
        {42, "VisitMath2D", [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitMath2D(i, r); },
         kItem},
        {43, "VisitMidpointConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitMidpointConstraint(vnVisitAs<vnMidpointConstraint>(i), r);
         },
         kItem},
        {44, "VisitNgon",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitNgon(vnVisitAs<vnNgon>(i), r); },
         kItem},
        {45, "VisitParallelAnnotation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitParallelAnnotation(vnVisitAs<vnParallelAnnotation>(i), r);
         },
         kItem},
        {46, "VisitParallelConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitParallelConstraint(vnVisitAs<vnParallelConstraint>(i), r);
         },
         kItem},
        {47, "VisitParametricCurve",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitParametricCurve(vnVisitAs<vnParametricCurve>(i), r);
         },
         kItem},
        {48, "VisitPerimeterMeasure",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitPerimeterMeasure(vnVisitAs<vnPerimeterMeasure>(i), r);
         },
         kItem},
        {49, "VisitPerpendicularConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitPerpendicularConstraint(vnVisitAs<vnPerpendicularConstraint>(i), r);
         },
         kItem},
        {50, "VisitPerpendicularAnnotation",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitPerpendicularAnnotation(vnVisitAs<vnPerpendicularAnnotation>(i), r);
         },
         kItem},
        {51, "VisitPerpendicularBisectorConstraint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) {
             v.VisitPerpendicularBisectorConstraint(vnVisitAs<vnPerpendicularBisectorConstraint>(i), r);
         },
         kItem},
        {52, "VisitPicture",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitPicture(vnVisitAs<vnPicture>(i), r); },
         kItem},
        {53, "VisitPlotBox",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitPlotBox(vnVisitAs<vnPlotBox>(i), r); },
         kItem},
        {54, "VisitPoint",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitPoint(vnVisitAs<vnPoint>(i), r); },
         kItem},
        {55, "VisitPolarFunction",
         [](vnItemVisitor& v, vnItem& i,
            const vnItemRef& r) { v.VisitPolarFunction(vnVisitAs<vnPolarFunction>(i), r); },
         kItem},
        {56, "VisitPolygon",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitPolygon(vnVisitAs<vnPolygon>(i), r); },
         kItem},
        {57, "VisitPointProportional",
         [](vnItemVisitor& v, vnItem& i,
            const vnItemRef& r) { v.VisitPointProportional(vnVisitAs<vnPointProportional>(i), r); },
         kItem},
        {58, "VisitReflection",
         [](vnItemVisitor& v, vnItem& i,
            const vnItemRef& r) { v.VisitReflection(vnVisitAs<vnReflection>(i), r); },
         kItem},
        {59, "VisitRotation",
         [](vnItemVisitor& v, vnItem& i,
            const vnItemRef& r) { v.VisitRotation(vnVisitAs<vnRotation>(i), r); },
         kItem},
        {60, "VisitTableBox",
         [](vnItemVisitor& v, vnItem& i,
            const vnItemRef& r) { v.VisitTableBox(vnVisitAs<vnTableBox>(i), r); },
         kItem},
        {61, "VisitTangency",
         [](vnItemVisitor& v, vnItem& i,
            const vnItemRef& r) { v.VisitTangency(vnVisitAs<vnTangency>(i), r); },
         kItem},
        {62, "VisitText",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitText(vnVisitAs<vnText>(i), r); },
         kItem},
        {63, "VisitTranslation",
         [](vnItemVisitor& v, vnItem& i,
            const vnItemRef& r) { v.VisitTranslation(vnVisitAs<vnTranslation>(i), r); },
         kItem},
        {64, "VisitVector",
         [](vnItemVisitor& v, vnItem& i, const vnItemRef& r) { v.VisitVector(vnVisitAs<vnVector>(i), r); },
         kItem},
        {65, "VisitVectorCoefficientAnnotation",
         [](vnItemVisitor& v, vnItem& i,
            const vnItemRef&
                r) { v.VisitVectorCoefficientAnnotation(vnVisitAs<vnVectorCoefficientAnnotation>(i), r); },
         kItem},
        {66, "VisitVectorCoefficientMeasure",
         [](vnItemVisitor& v, vnItem& i,
            const vnItemRef&
                r) { v.VisitVectorCoefficientMeasure(vnVisitAs<vnVectorCoefficientMeasure>(i), r); },
         kItem},
        {67, "VisitVectorCoefficientConstraint",
         [](vnItemVisitor& v, vnItem& i,
            const vnItemRef&
                r) { v.VisitVectorCoefficientConstraint(vnVisitAs<vnVectorCoefficientConstraint>(i), r); },
         kItem},
    };
    return operations;
}

// Records what reaches VisitItem.
class ItemRecorder : public vnItemVisitor
{
public:
    // The end point of the default chain. Only this visit is overridden, so every other operation
    // runs its base default, and a recorded entry proves that the default forwarded.
    void VisitItem(vnItem& item, const vnItemRef& self) override
    {
        // Keeps the address and not a copy, so that the test can check identity. The pointer does
        // not own the item, which therefore has to outlive the recorder's use.
        items.push_back(&item);
        // Pushed in the same call as the address, so equal indexes in the two lists belong to the
        // same visit.
        refs.push_back(self);
    }
    std::vector<vnItem*> items;
    std::vector<vnItemRef> refs;
};

// Overrides only VisitLine.
class LineCounter : public vnItemVisitor
{
public:
    // Does not call the base version, so a line visit stops here and goes no further to VisitItem.
    // Visits that are not for lines run their base defaults and leave the count alone.
    void VisitLine(vnLine&, const vnItemRef&) override { ++lines; }
    int lines = 0;
};

} // namespace

// Runs each row twice, once with the recorder to prove that the item and its reference arrive
// unchanged, and once with the counter to prove whether VisitLine lies on the way.
TEST(vnItemVisitor, EveryVisitEndsInItsDefault)
{
    const auto& operations = AllVisitOperations();
    // Stops the test before the fixed indexes below, the highest being 66, could run past the end
    // of a shorter table. A new visit operation needs a new row and a new number here.
    ASSERT_EQ(operations.size(), 67u);
    // One item serves all rows, because the target depends on the operation called and not on what
    // the item is. It is held by a shared_ptr so that the reference made from it can be locked
    // later.
    auto item = std::make_shared<TestItem>();
    const vnItemRef self = item;
    for (const VisitOperation& op : operations) {
        // A new recorder for each row makes a size of 1 mean one arrival from this operation. With
        // a shared one, the second row would already find 2 entries.
        ItemRecorder items;
        op.call(items, *item, self);
        // Must be an ASSERT, since the next two lines read element 0. It catches both a default
        // that forwards nowhere and one that forwards twice.
        ASSERT_EQ(items.items.size(), 1u) << op.name;
        EXPECT_EQ(items.items[0], item.get()) << op.name;
        // Locking gives back the owning pointer, so this compares owners: a default that passed on
        // an empty or different reference would fail here even with the right item.
        EXPECT_EQ(items.refs[0].lock(), item) << op.name;

        LineCounter lines;
        op.call(lines, *item, self);
        // For VisitLineAxis the target is kLine and the count must be 1; for VisitPoint it is
        // kItem and the count must stay 0. A default that skipped VisitLine and went straight to
        // VisitItem is caught only here.
        EXPECT_EQ(lines.lines, op.defaultTarget == kLine ? 1 : 0) << op.name;
    }
    // Spot checks that the rows still sit at their numbered places, written as order minus 1. The
    // last one, 67 - 1, is also the final row of the table.
    EXPECT_EQ(operations[35 - 1].name, std::string("VisitLine"));
    EXPECT_EQ(operations[36 - 1].name, std::string("VisitLineAxis"));
    EXPECT_EQ(operations[38 - 1].name, std::string("VisitLineSegment"));
    EXPECT_EQ(operations[67 - 1].name, std::string("VisitVectorCoefficientConstraint"));
}

// Enters through Accept, as a caller holding only items would, while the first test calls the
// visit operations directly.
TEST(vnItemVisitor, LineVisitorSeesSegmentsInfiniteLinesAndAxesThroughAccept)
{
    std::vector<std::shared_ptr<TestItem>> items;
    // The parameter is auto because each lambda passed in has its own type; the assignment to the
    // item's accept member brings them to a common one.
    const auto add = [&](auto accept) {
        auto item = std::make_shared<TestItem>();
        // Stands in for the override of Accept that a real item class would have: it chooses which
        // visit operation the item answers with. The counts at the end hold only if Accept runs
        // it.
        item->accept = accept;
        items.push_back(item);
    };
    // The three line kinds come first; each relies on its base default to get to VisitLine.
    add([](vnItemVisitor& v, TestItem& i, const vnItemRef& r) {
        v.VisitLineSegment(vnVisitAs<vnLineSegment>(i), r);
    });
    add([](vnItemVisitor& v, TestItem& i, const vnItemRef& r) {
        v.VisitLineInfinite(vnVisitAs<vnLineInfinite>(i), r);
    });
    add([](vnItemVisitor& v, TestItem& i, const vnItemRef& r) {
        v.VisitLineAxis(vnVisitAs<vnLineAxis>(i), r);
    });
    // The point and the vector are the counterexamples. Without them, a counter that counted every
    // item would pass as well.
    add([](vnItemVisitor& v, TestItem& i, const vnItemRef& r) { v.VisitPoint(vnVisitAs<vnPoint>(i), r); });
    add([](vnItemVisitor& v, TestItem& i, const vnItemRef& r) { v.VisitVector(vnVisitAs<vnVector>(i), r); });

    // Both visitors live across the whole loop, so their totals add up over the five items, unlike
    // the fresh ones made for each row in the first test.
    LineCounter lines;
    ItemRecorder all;
    for (const auto& item : items) {
        // The same shared pointer supplies the object and the reference to itself, so the two
        // arguments always agree.
        item->Accept(lines, item);
        item->Accept(all, item);
    }
    // Segment, infinite line and axis make 3; the point and the vector add nothing.
    EXPECT_EQ(lines.lines, 3);
    // All 5 items arrive, the three line kinds included, because the base VisitLine forwards to
    // VisitItem when it is not overridden.
    EXPECT_EQ(all.items.size(), items.size());
}
