// Tangencies, right angles and perpendicular lines added through the document.
#include "doc/DocTestFixture.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnTangency.h"
#include "doc/vnDocEquivalence.h"

namespace {

// These three values are compared with type_code() of the engine object behind a tangency item.
constexpr int kPlainTangency = 40;
constexpr int kConicTangency = 58;
constexpr int kCurveTangent = 72;

// Helpers shared by the tests below: short forms for the history count, the current label and the
// engine type code, plus a ready-made conic.
class AddTangencyTest : public DocTestFixture
{
protected:
    std::size_t Entries() { return History().GetCount(); }
    wxString CurrentLabel() { return History().GetCurrentCommand()->GetName(); }
    static int Code(const vnItemPtr& item) { return item->GetSCGObject()->type_code(); }
    // Wraps an engine conic in an item and adds it to the items itself, without going through an
    // Add method of the document. Each call makes three new points and a new conic, so the cases
    // stay independent.
    std::shared_ptr<vnConic> Ellipse()
    {
        auto item = std::make_shared<vnConic>(
            Engine().AddCentralConic(Point(-1, 0)->GetSCGObject(), Point(1, 0)->GetSCGObject(),
                                     Point(0, 2)->GetSCGObject(), 0, false));
        Items().Add(item);
        return item;
    }
};

TEST_F(AddTangencyTest, EngineGetsTheConicSecond)
{
    struct Case
    {
        const char* name;
        bool lineFirst;
        bool conic;
    };
    const Case cases[] = {
        {"line, conic", true, true},
        {"conic, line", false, true},
        {"line, circle", true, false},
        {"circle, line", false, false},
    };
    AddPointStep(9, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches are converted to vnItemPtr because a conditional expression needs a common
        // type, and the two helpers return different ones.
        const vnItemPtr curve = c.conic ? vnItemPtr(Ellipse()) : vnItemPtr(Circle(Point(0, 0), Point(2, 0)));
        const vnItemPtr line = InfiniteLine(0, 1, -3);
        // Read after curve and line exist, so the one extra entry expected below belongs to the
        // tangency alone.
        const std::size_t entries = Entries();
        const vnItemPtr tangency =
            (c.lineFirst ? doc->AddTangency(line, curve) : doc->AddTangency(curve, line)).lock();
        ASSERT_TRUE(std::dynamic_pointer_cast<vnTangency>(tangency));
        // Either code is accepted for either kind of curve; what the test pins down is the order
        // of the two curves.
        EXPECT_TRUE(Code(tangency) == kPlainTangency || Code(tangency) == kConicTangency);
        // A conic always reaches the engine second; other pairs keep their order.
        const vnItemPtr& second = c.conic || c.lineFirst ? curve : line;
        // For "conic, line" the curve was passed first yet must come out second. For "circle,
        // line" the order is kept, so the line is second.
        EXPECT_EQ(std::dynamic_pointer_cast<vnTangency>(tangency)->GetSecondCurve().Get(),
                  second->GetSCGObject().Get());
        EXPECT_EQ(Entries(), entries + 1);
        EXPECT_EQ(CurrentLabel(), "Add Tangency");
        EXPECT_FALSE(doc->AreUpdatesSuspended());
    }
}

TEST_F(AddTangencyTest, PairsThatTakeNoTangencyGetNothing)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(2, 0);
    auto circle = Circle(a, b);
    auto segment = Segment(a, b);
    const std::size_t entries = Entries();
    const std::size_t items = Items().Size();
    // Each pair contains a point, and a point cannot be tangent to anything.
    for (const auto& [p, q] : std::vector<std::pair<vnItemPtr, vnItemPtr>>{{a, b}, {a, circle}, {segment, a}})
        EXPECT_TRUE(doc->AddTangency(p, q).expired());
    // A right angle takes two lines, so a point or a circle in one of the places is refused.
    EXPECT_TRUE(doc->AddPerpendicularConstraint(a, segment).expired());
    EXPECT_TRUE(doc->AddPerpendicularAnnotation(circle, segment).expired());
    // The arguments are in the wrong order: this method wants the line first and then the point.
    EXPECT_TRUE(doc->AddPerpendicularLine(a, segment).expired());
    EXPECT_EQ(Entries(), entries);
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(AddTangencyTest, AnExistingTangencyIsShownAndReturned)
{
    auto circle = Circle(AddPointStep(0, 0), AddPointStep(2, 0));
    auto line = InfiniteLine(0, 1, -2);
    const vnItemPtr tangency = doc->AddTangency(circle, line).lock();
    ASSERT_TRUE(tangency);
    Hide(tangency);
    const std::size_t items = Items().Size();
    // Asked with line and circle swapped, so the match has to ignore the order. Being hidden does
    // not keep the tangency from being found; it is shown again instead.
    EXPECT_EQ(doc->AddTangency(line, circle).lock(), tangency);
    EXPECT_TRUE(IsItemVisible(*tangency));
    EXPECT_EQ(CurrentLabel(), "Show Item");
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(AddTangencyTest, CurveWithoutPointGetsANewPointOfContact)
{
    // The locus of a point held at (T, T^2): a parabola.
    const SymScalar T(std::wstring(L"T"), SCReal(0.5));
    auto traced = AddPointStep(0, 0);
    // From here on the point follows T: with T = 0.5 it belongs at (0.5, 0.25).
    Engine().AddCoordinates(traced->GetSCGObject(), T, T * T);
    auto locus = std::make_shared<vnLocus>(
        Engine().AddLocus(traced->GetSCGObject(), T, SCReal(-2), SCReal(2)), SCReal(-2), SCReal(2));
    Items().Add(locus);
    auto line = InfiniteLine(0, 1, 1);
    // Counted after the traced point was made, so the one extra point below can only be the point
    // of contact.
    const std::size_t points = ItemsOf<vnPoint>().size();
    const auto tangency = std::dynamic_pointer_cast<vnTangency>(doc->AddTangency(line, locus).lock());
    ASSERT_TRUE(tangency);
    EXPECT_EQ(Code(tangency), kCurveTangent);
    ASSERT_EQ(ItemsOf<vnPoint>().size(), points + 1);
    EXPECT_EQ(tangency->GetTangentPointObject().Get(), ItemsOf<vnPoint>().back()->GetSCGObject().Get());
    EXPECT_EQ(CurrentLabel(), "Add Tangency");

    // Given by position, the point standing there is the point of contact,
    // and a point is made only where there is none.
    auto on = AddPointStep(1, 1);
    // Both positions lie on the parabola, since 1 and -1 both square to 1. The point just added
    // stands at (1, 1), so nothing is made there; at (-1, 1) there is none, so one new point is
    // expected.
    for (const auto& [position, made] : {std::pair{s_point(1, 1), 0u}, std::pair{s_point(-1, 1), 1u}}) {
        const std::size_t before = ItemsOf<vnPoint>().size();
        // A new line in each round, so that no tangency from an earlier round can be returned in
        // its place.
        const auto other = std::dynamic_pointer_cast<vnTangency>(
            doc->AddTangency(locus, InfiniteLine(1, 1, position.x.x), position).lock());
        ASSERT_TRUE(other);
        ASSERT_EQ(ItemsOf<vnPoint>().size(), before + made);
        const vnItemPtr contact = made == 0 ? vnItemPtr(on) : ItemsOf<vnPoint>().back();
        EXPECT_EQ(other->GetTangentPointObject().Get(), contact->GetSCGObject().Get());
    }
}

TEST_F(AddTangencyTest, RightAngleFoundInEitherForm)
{
    auto a = AddPointStep(0, 0);
    auto ab = Segment(a, AddPointStep(2, 0));
    auto ac = Segment(a, AddPointStep(0, 2));
    auto ad = Segment(a, AddPointStep(2, 2));
    const vnItemPtr constraint = doc->AddPerpendicularConstraint(ab, ac).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<vnPerpendicularConstraint>(constraint));
    EXPECT_EQ(CurrentLabel(), "Add Perpendicular Constraint");
    // The other form is asked for, with the lines swapped, and the constraint still comes back.
    EXPECT_EQ(doc->AddPerpendicularAnnotation(ac, ab).lock(), constraint);

    // Uses ad because ab and ac already have their right angle. As placed, ab and ad meet at 45
    // degrees, and the annotation is made all the same.
    const vnItemPtr annotation = doc->AddPerpendicularAnnotation(ab, ad).lock();
    ASSERT_TRUE(std::dynamic_pointer_cast<vnPerpendicularAnnotation>(annotation));
    EXPECT_EQ(CurrentLabel(), "Add Perpendicular Annotation");
    EXPECT_EQ(doc->AddPerpendicularConstraint(ad, ab).lock(), annotation);
}

TEST_F(AddTangencyTest, PerpendicularLineReturnsItsConstraint)
{
    auto a = AddPointStep(0, 0);
    auto line = Segment(a, AddPointStep(4, 2));
    auto p = AddPointStep(1, 3);
    const std::size_t entries = Entries();
    // The call returns the right angle, not the new line, which has to be looked up among the
    // items.
    const auto constraint =
        std::dynamic_pointer_cast<vnPerpendicularConstraint>(doc->AddPerpendicularLine(line, p).lock());
    ASSERT_TRUE(constraint);
    // Line and constraint together make one history entry.
    EXPECT_EQ(Entries(), entries + 1);
    EXPECT_EQ(CurrentLabel(), "Add Perpendicular Line");
    const auto lines = ItemsOf<vnLineInfinite>();
    ASSERT_EQ(lines.size(), 1u);
    s_line made = lines[0]->GetNumericLine();
    // With a normal of unit length, evaluating the line at p gives a distance, so the check below
    // says that the line passes through p.
    made.Normalize();
    EXPECT_NEAR(s_line::Evaluate(GetPointLocation(p->GetSCGObject()), made).x, 0, 1e-9);
    // Two lines are perpendicular exactly when their normals are, so the dot product must vanish.
    EXPECT_NEAR(s_vector::Dot(made.n, line->GetNumericLine().n).x, 0, 1e-9);
    EXPECT_FALSE(doc->AreUpdatesSuspended());
}

TEST_F(AddTangencyTest, PerpendicularLineWithoutItsRightAngleIsRemoved)
{
    auto p = AddPointStep(1, 3);
    // A line item whose engine object is gone takes no right angle.
    auto broken = std::make_shared<vnLineInfinite>(SCGObject());
    Items().Add(broken);
    const std::size_t entries = Entries();
    const std::string before = Text();
    // Suspended by the caller beforehand: the call must leave this state as it found it, even when
    // it fails, and not simply turn updates back on.
    doc->SetUpdatesSuspended(true);
    EXPECT_TRUE(doc->AddPerpendicularLine(broken, p).expired());
    EXPECT_TRUE(doc->AreUpdatesSuspended());
    doc->SetUpdatesSuspended(false);
    // The one line left is the broken one, so the line made for the attempt has been taken out
    // again.
    EXPECT_EQ(ItemsOf<vnLineInfinite>().size(), 1u);
    EXPECT_EQ(Entries(), entries);
    // The figure's text must match as well, which covers traces that the counts of items and
    // entries would not show.
    EXPECT_EQ(Text(), before);
}

} // namespace
