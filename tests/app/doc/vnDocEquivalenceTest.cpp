/*
 * Checks how the document finds an item it already holds that stands for the same thing as a set
 * of engine objects, and what it does when only a near match or a free place is left. Each test
 * puts items straight into the fixture's document, then sends search visitors over it or calls the
 * document's own search methods, and compares what comes back with the item made earlier. The
 * results depend on what the document holds at that moment, so the order of adding and searching
 * matters within a test. The last test covers the axes, which the document reuses instead of
 * making again.
 */
#include <functional>
#include <string>
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDocEquivalence.h"

namespace {

// Items here are built from engine objects and added to the item set directly, so a test decides
// exactly which items a search can meet.
class EquivalenceTest : public DocTestFixture
{
protected:
    // One line of a search table. The search is a callable, so it runs inside Check and not while
    // the table is being written; the lambdas capture locals by reference, which holds because
    // Check finishes before those locals go.
    struct Row
    {
        const char* name;
        std::function<vnItemRef()> search;
        vnItemPtr expected; // null: nothing found
    };
    static void Check(const std::vector<Row>& rows)
    {
        // Compares shared pointers, so the very item is expected and not one with equal values. An
        // empty reference locks to null and so matches a null expectation. EXPECT_EQ does not stop
        // the loop, and the row's name tells which search failed.
        for (const Row& row : rows)
            EXPECT_EQ(row.search().lock(), row.expected) << row.name;
    }
    // Runs the visitor over the document and gives its found item.
    template <class V> vnItemRef Run(V&& visitor)
    {
        // The forwarding reference takes temporaries and named visitors alike. A named visitor is
        // not copied, so its caller can ask it for more after the run, as the locus test does with
        // IsNearMatch.
        doc->Accept(visitor, false);
        return visitor.GetFoundItem();
    }
    // Hands the item back with its own type, so a test can add it and still call the members of
    // its class.
    template <class T> std::shared_ptr<T> Add(std::shared_ptr<T> item)
    {
        Items().Add(item);
        return item;
    }
    // The coefficients are those of ax + by + c = 0: Line(0, 1, -1) is y = 1 and Line(1, 0, 0) is
    // x = 0.
    vnItemPtr Line(double a, double b, double c)
    {
        return Add(std::make_shared<vnLineInfinite>(
            Engine().AddLine(SymScalar(SCReal(a)), SymScalar(SCReal(b)), SymScalar(SCReal(c)), false)));
    }
    static vnValueRef Value(double x) { return vnValueRef(SymExpression(SymScalar(SCReal(x))), 0); }
};

TEST_F(EquivalenceTest, Quantities)
{
    const vnItemPtr a = Point(0, 0), b = Point(3, 0), c = Point(0, 4);
    // The visitors take engine objects while the annotations take items, so both are kept: lower
    // case for the item, capitals for its engine object.
    const SCGObject A = a->GetSCGObject(), B = b->GetSCGObject(), C = c->GetSCGObject();
    const auto circle = Circle(a, b);
    const auto vector = Add(std::make_shared<vnVector>(Engine().AddVector(A, C, false)));
    const vnItemPtr l1 = Line(1, 0, 0), l2 = Line(0, 1, -1);
    const SCGObject L1 = l1->GetSCGObject(), L2 = l2->GetSCGObject();

    const auto distance = Add(std::make_shared<vnDistanceAnnotation>(a, b, MUIObjectRef()));
    // The value agrees with the figure: the circle has its centre at (0, 0) and passes through (3,
    // 0), so its radius is 3.
    const auto radius = Add(std::make_shared<vnCircleRadiusConstraint>(
        Engine().AddRadius(circle->GetSCGObject(), SymScalar(SCReal(3))), circle, Value(3)));
    const auto coordinate = Add(std::make_shared<vnCoordinateAnnotation>(c, MUIObjectRef()));
    // Not kept in a variable because no search should return it; it is there so that the vector
    // search has a constraint to pass over.
    Add(std::make_shared<vnVectorCoefficientConstraint>(SCGObject(), vector, Value(1)));
    const auto direction =
        Add(std::make_shared<vnDirectionAnnotation>(l1, vnDirection::kSlope, MUIObjectRef()));
    const auto angle =
        Add(std::make_shared<vnAngleAnnotation>(vqAngleQuadrant(true, false), l1, l2, MUIObjectRef()));

    using D = vnDoc;
    // The angle's two flags go with its lines in order: (true, false) on L1, L2 is the same
    // quadrant as (false, true) on L2, L1. Swapping only the lines or only the flags names a
    // different quadrant, and the search finds nothing.
    Check({
        {"distance, pair reversed", [&] { return Run(D::FindEquivalentDistanceVisitor(doc, B, A)); },
         distance},
        {"distance, other pair", [&] { return Run(D::FindEquivalentDistanceVisitor(doc, A, C)); }, nullptr},
        {"distance, empty input", [&] { return Run(D::FindEquivalentDistanceVisitor(doc, A, SCGObject())); },
         nullptr},
        {"radius measure finds the constraint",
         [&] { return Run(D::FindEquivalentCircleRadiusVisitor(doc, circle->GetSCGObject())); }, radius},
        {"coordinate of the point", [&] { return Run(D::FindEquivalentCoordinateVisitor(doc, C)); },
         coordinate},
        {"coordinate of another point", [&] { return Run(D::FindEquivalentCoordinateVisitor(doc, A)); },
         nullptr},
        {"coefficient constraints are not compared",
         [&] { return Run(D::FindEquivalentVectorVisitor(doc, vector->GetSCGObject())); }, nullptr},
        {"direction of the line", [&] { return Run(D::FindEquivalentDirectionVisitor(doc, L1)); }, direction},
        {"direction of another line", [&] { return Run(D::FindEquivalentDirectionVisitor(doc, L2)); },
         nullptr},
        {"angle, same quadrant",
         [&] { return Run(D::FindEquivalentAngleVisitor(doc, vqAngleQuadrant(true, false), L1, L2)); },
         angle},
        {"angle, other quadrant",
         [&] { return Run(D::FindEquivalentAngleVisitor(doc, vqAngleQuadrant(false, true), L1, L2)); },
         nullptr},
        {"angle, lines swapped with flags swapped",
         [&] { return Run(D::FindEquivalentAngleVisitor(doc, vqAngleQuadrant(false, true), L2, L1)); },
         angle},
        {"angle, lines swapped, flags kept",
         [&] { return Run(D::FindEquivalentAngleVisitor(doc, vqAngleQuadrant(true, false), L2, L1)); },
         nullptr},
    });

    // A coefficient annotation on the vector is found.
    const auto coefficient = Add(std::make_shared<vnVectorCoefficientAnnotation>(vector, MUIObjectRef()));
    // The annotation has to come after the table, where the same search expects nothing. The
    // constraint is still present and is again passed over.
    EXPECT_EQ(Run(D::FindEquivalentVectorVisitor(doc, vector->GetSCGObject())).lock(), coefficient);
}

TEST_F(EquivalenceTest, AnglesAndBisectorsChooseAFreeQuadrant)
{
    const vnItemPtr l1 = Line(1, 0, 0), l2 = Line(0, 1, 0);
    const SCGObject L1 = l1->GetSCGObject(), L2 = l2->GetSCGObject();
    const auto bisector = Add(std::make_shared<vnAngleBisectorConstraint>(
        Engine().AddAngleBisectorConstraint(L1, L2, SCGObject(), 1, -1)));
    const int own = QuadrantNumber(bisector->GetQuadrant());
    // Taking a number from 3 flips both of its bits and gives the opposite quadrant, which the
    // same bisector line crosses. With own = 1 the opposite is 2.
    const vqAngleQuadrant opposite = QuadrantFromNumber(3 - own);
    EXPECT_EQ(
        Run(vnDoc::FindEquivalentAngleBisectorConstraintVisitor(doc, L1, L2, opposite, SCGObject())).lock(),
        bisector);
    // Flipping the low bit alone moves to the other diagonal pair: own = 1 gives 0, whose opposite
    // is 3.
    const vqAngleQuadrant other = QuadrantFromNumber(own ^ 1);
    EXPECT_TRUE(
        Run(vnDoc::FindEquivalentAngleBisectorConstraintVisitor(doc, L1, L2, other, SCGObject())).expired());

    // One bisector leaves the other diagonal pair free; both pairs taken leave none.
    int quadrant = -1;
    ASSERT_TRUE(doc->ChooseAngleBisectorQuadrant(l1, l2, s_point(1, 1), quadrant));
    EXPECT_TRUE(quadrant == (own ^ 1) || quadrant == (3 - (own ^ 1))) << quadrant;
    std::shared_ptr<vnAngleBisectorConstraint> second;
    // Which signs give which quadrant is not assumed: each pair is tried and its quadrant number
    // read back, until one falls outside the first bisector's pair. Only the constraint kept at
    // the end becomes an item of the document.
    for (const auto& flags : {std::pair(1, 1), std::pair(-1, 1)}) {
        second = std::make_shared<vnAngleBisectorConstraint>(
            Engine().AddAngleBisectorConstraint(L1, L2, SCGObject(), flags.first, flags.second));
        const int number = QuadrantNumber(second->GetQuadrant());
        if (number != own && number != 3 - own)
            break;
    }
    Add(second);
    // Set back to -1 so that the check below shows a failed choice leaves the output alone, not
    // that it kept an earlier answer.
    quadrant = -1;
    EXPECT_FALSE(doc->ChooseAngleBisectorQuadrant(l1, l2, s_point(1, 1), quadrant));
    EXPECT_EQ(quadrant, -1);

    // Angles: with none present the quadrant nearest to the point; with all
    // four present none.
    quadrant = -1;
    ASSERT_TRUE(doc->ChooseAngleQuadrant(l1, l2, s_point(1, 1), quadrant));
    // Saved now because the later calls write to the same variable. The two bisectors already
    // present do not use up quadrants for angles.
    const int nearest = quadrant;
    // A point in place of the second line is refused.
    EXPECT_FALSE(doc->ChooseAngleQuadrant(l1, Point(5, 5), s_point(1, 1), quadrant));
    for (int n = 0; n < 4; ++n)
        Add(std::make_shared<vnAngleAnnotation>(QuadrantFromNumber(n), l1, l2, MUIObjectRef()));
    quadrant = -1;
    EXPECT_FALSE(doc->ChooseAngleQuadrant(l1, l2, s_point(1, 1), quadrant));
    EXPECT_EQ(quadrant, -1);
    EXPECT_GE(nearest, 0);
}

TEST_F(EquivalenceTest, Geometry)
{
    const vnItemPtr a = Point(0, 0), b = Point(2, 0), c = Point(0, 2);
    const SCGObject A = a->GetSCGObject(), B = b->GetSCGObject(), C = c->GetSCGObject();
    const auto segment = Segment(a, b);
    const auto vector = Add(std::make_shared<vnVector>(Engine().AddVector(A, C, false)));
    const auto circle = Circle(a, b);
    const SCGObject circleObject = circle->GetSCGObject();
    const auto parabola = Add(std::make_shared<vnConic>(Engine().AddParabola(B, C, false)));

    using D = vnDoc;
    Check({
        {"segment, ends reversed", [&] { return doc->FindEquivalentLineSegment(B, A); }, segment},
        {"vector, ends reversed", [&] { return doc->FindEquivalentLineSegment(C, A); }, vector},
        {"segment, other ends", [&] { return doc->FindEquivalentLineSegment(B, C); }, nullptr},
        {"circle, same centre", [&] { return Run(D::FindEquivalentCircleVisitor(doc, A, B)); }, circle},
        {"circle, centre and point swapped", [&] { return Run(D::FindEquivalentCircleVisitor(doc, B, A)); },
         nullptr},
        {"incidence with a circle drawn through the point",
         [&] { return Run(D::FindEquivalentIncidenceVisitor(doc, B, circleObject)); }, circle},
        {"incidence with a circle's centre",
         [&] { return Run(D::FindEquivalentIncidenceVisitor(doc, A, circleObject)); }, nullptr},
        {"parabola in its roles", [&] { return Run(D::FindEquivalentConicVisitor(doc, B, C)); }, parabola},
        {"parabola, roles swapped", [&] { return Run(D::FindEquivalentConicVisitor(doc, C, B)); }, nullptr},
        {"ellipse kind of a parabola", [&] { return Run(D::FindEquivalentConicVisitor(doc, B, C, A, 0)); },
         nullptr},
    });

    // Points known on both curves: B lies on the segment and on the circle.
    D::FindEquivalentIntersectionVisitor both(segment->GetSCGObject(), circleObject);
    // Run directly and not through Run, because the answer is a list of points and not one found
    // item. B is the segment's end and the point the circle was drawn through, so it is the single
    // answer; a curve paired with itself gives none.
    doc->Accept(both, false);
    ASSERT_EQ(both.GetPoints().size(), 1u);
    EXPECT_EQ(both.GetPoints().front().Get(), B.Get());
    D::FindEquivalentIntersectionVisitor itself(circleObject, circleObject);
    doc->Accept(itself, false);
    EXPECT_TRUE(itself.GetPoints().empty());

    D::GetEquivalentPointCountVisitor count(doc, A);
    doc->Accept(count, false);
    // The three points lie at different places, so the one counted is A itself.
    EXPECT_EQ(count.GetCount(), 1);
}

TEST_F(EquivalenceTest, HiddenPointsWithinTheTolerance)
{
    auto hide = [](const vnItemPtr& item) {
        // Changes a copy of the properties and gives it back through SetDisplayProperties.
        vnDisplayProperties properties = *item->GetDisplayProperties();
        properties.SetVisible(false);
        item->SetDisplayProperties(properties);
    };
    const vnItemPtr hidden = Point(1, 1);
    hide(hidden);
    Point(5, 5); // visible
    const SCReal t(0.5);
    using V = vnDoc::FindEquivalentHiddenPointVisitor;
    // The first place is about 0.32 from (1, 1), since 0.25² + 0.2² = 0.1025. The second is
    // exactly 0.5 away, a distance binary numbers hold without rounding, so the comparison must be
    // strict.
    Check({
        {"within the tolerance", [&] { return Run(V(s_point(1.25, 0.8), t)); }, hidden},
        {"exactly the tolerance away", [&] { return Run(V(s_point(1.5, 1), t)); }, nullptr},
        {"a visible point at the very place", [&] { return Run(V(s_point(5, 5), t)); }, nullptr},
    });

    // Of two hidden points within the tolerance, the last in priority order.
    const vnItemPtr second = Point(1.1, 1);
    hide(second);
    // Overwrites its pointer at each hidden point, so it ends with the last one in the order
    // Accept visits. The expected item thus comes from the document's own order and not from a
    // guess.
    class Last : public vnItemVisitor
    {
    public:
        void VisitPoint(vnPoint& item, const vnItemRef&) override
        {
            if (!IsItemVisible(item))
                last = &item;
        }
        const vnItem* last = nullptr;
    } last;
    doc->Accept(last, false);
    // The first hidden point lies at this very place and the second 0.1 away. Both are within 0.5,
    // and the order decides, not the distance.
    EXPECT_EQ(Run(V(s_point(1, 1), t)).lock().get(), last.last);
}

TEST_F(EquivalenceTest, CircleLocusAtTheOtherPositionIsOnlyANearMatch)
{
    const auto circle = Circle(Point(0, 0), Point(1, 0));
    const SymScalar T(std::wstring(L"T"), SCReal(1));
    auto locus = std::make_shared<vnLocus>(Engine().AddCircleEnvelope(circle->GetSCGObject(), T, 1),
                                           SCReal(-10), SCReal(10));
    locus->SetCircleEnvelopePosition(1);
    Add(locus);

    // Same circle and variable but position 0, while the locus is at 1: no item is given, yet the
    // visitor remembers the near match. IsNearMatch has meaning only after the run.
    vnDoc::FindEquivalentLocusVisitor other(doc, circle->GetSCGObject(), T, 0);
    EXPECT_TRUE(Run(other).expired());
    EXPECT_TRUE(other.IsNearMatch());
    vnDoc::FindEquivalentLocusVisitor same(doc, circle->GetSCGObject(), T, 1);
    EXPECT_EQ(Run(same).lock(), locus);
    EXPECT_FALSE(same.IsNearMatch());
}

TEST_F(EquivalenceTest, GetAxisReusesAnAxisAndLeavesTheModifiedMark)
{
    EXPECT_FALSE(doc->IsModified());
    const vnItemRef x = doc->GetAxis(0, s_line(0, 1, 0));
    ASSERT_FALSE(x.expired());
    EXPECT_FALSE(doc->IsModified());
    const std::size_t size = Items().Size();
    // The mark was clear when the axis was made and is set before it is reused, so the test shows
    // that GetAxis leaves it alone either way.
    doc->Modify(true);
    EXPECT_EQ(doc->GetAxis(0, s_line(0, 1, 0)).lock(), x.lock());
    EXPECT_EQ(Items().Size(), size);
    EXPECT_TRUE(doc->IsModified());

    const vnItemRef y = doc->GetAxis(1, s_line(1, 0, 0));
    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    EXPECT_EQ(horizontal.lock(), x.lock());
    EXPECT_EQ(vertical.lock(), y.lock());
}

} // namespace
