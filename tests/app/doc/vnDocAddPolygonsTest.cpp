/*
 * Adds polygons, infinite lines and temporary incidences through the document and inspects both
 * the items and the engine objects behind them. Polygons come from a list of corners, from a list
 * of sides with a kind, or from a regular N-gon that owns one. The corner form refuses input with
 * fewer than three distinct points, while the side form drops what it cannot use and still makes
 * an item. Exact area and perimeter are read from the engine polygon and the outline from the
 * item, so the two views can be compared with known figures.
 */
#include <cmath>
#include <vector>

#include "doc/DocTestFixture.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnNgon.h"
#include "doc/items/vnPolygon.h"
#include "engine/graph/gcurvilinear_polygon.h"
#include "engine/symbolic/SymGCurvilinearPolygon.h"
#include "geom/s_line.h"

namespace {

class AddPolygonsTest : public DocTestFixture
{
protected:
    // Looks the item up in the document's map of draw order indexes; a higher index is drawn
    // later. The item must be in the draw order, because at() throws for a key that is not in the
    // map.
    int DrawPosition(const vnItemPtr& item)
    {
        std::map<const vnItem*, int> indexes;
        doc->GetDrawOrderIndexes(indexes);
        return indexes.at(item.get());
    }
};

TEST_F(AddPolygonsTest, PolygonNeedsThreePointCorners)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(4, 0), c = Point(4, 3), d = Point(0, 3);
    auto circle = Circle(a, b);
    const std::size_t entries = History().GetCount();
    const std::size_t items = Items().Size();

    // Two points: no item, no undo entry.
    EXPECT_TRUE(doc->AddPolygon({a->GetSCGObject(), b->GetSCGObject()}, {}).expired());
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(Items().Size(), items);

    // A circle among the corners is left out: three points, three sides.
    const vnItemPtr polygon =
        doc->AddPolygon({a->GetSCGObject(), b->GetSCGObject(), circle->GetSCGObject(), d->GetSCGObject()},
                        {a})
            .lock();
    ASSERT_TRUE(dynamic_cast<vnPolygon*>(polygon.get()));
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Polygon");
    // Only the polygon itself is added; its sides do not become items of their own.
    EXPECT_EQ(Items().Size(), items + 1);
    (void)c;
}

TEST_F(AddPolygonsTest, InfiniteLineGoesBeneathItsFirstParentOrOnTop)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 1);
    // The first parent is b, so that is the item the line has to lie beneath; where it stands
    // relative to a is not checked.
    const vnItemPtr beneath = doc->AddLineInfinite(s_line(s_vector(0, 1), SCReal(-1)), {b, a}).lock();
    ASSERT_TRUE(beneath);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Line Infinite");
    EXPECT_LT(DrawPosition(beneath), DrawPosition(b));

    const vnItemPtr top = doc->AddLineInfinite(s_line(s_vector(1, 0), SCReal(2)), {}).lock();
    ASSERT_TRUE(top);
    // Indexes start at 0, so the topmost item has the index size - 1.
    EXPECT_EQ(DrawPosition(top), static_cast<int>(Items().DrawOrderSize()) - 1);
}

TEST_F(AddPolygonsTest, TemporaryIncidenceOnlyForAPointAndACurve)
{
    auto a = Point(0, 0), b = Point(2, 0), c = Point(0, 2), p = Point(1, 1);
    auto first = Segment(a, b);
    auto second = Segment(a, c);
    const s_line tangent(s_vector(0, 1), SCReal(0));
    // Two segments contain no point, and the next call has an empty reference for its curve. Both
    // must return false.
    EXPECT_FALSE(doc->CreateTempIncidence(first, second, tangent));
    EXPECT_FALSE(doc->CreateTempIncidence(p, vnItemRef(), tangent));
    const std::size_t items = Items().Size();
    EXPECT_TRUE(doc->CreateTempIncidence(p, first, tangent));
    // Even a successful temporary incidence stays out of the document's items.
    EXPECT_EQ(Items().Size(), items);
}

TEST_F(AddPolygonsTest, SidesThatDoNotFitTheirKindAreLeftOut)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(4, 0);
    auto c = Point(0, 3);
    auto circle = Circle(a, b);
    vnItemRef gone;
    {
        // The inner block matters: the local pointer owns the point too, and the weak reference
        // can expire only after that owner has been released.
        auto temporary = Point(9, 9);
        gone = temporary;
        Items().Remove(temporary);
    }
    // Each side holds its two ends, the curve it runs along, and its kind. Of the five sides only
    // a to b and b to c are usable, hence the count of 2 below, even though those two do not close
    // the figure.
    const std::vector<vnDoc::PolygonSide> sides = {
        {a, b, {}, 0},    {b, c, {}, 0}, {c, a, circle, 1}, // along a circle: no such side
        {c, gone, {}, 0},                                   // an end that is gone
        {c, a, {}, 7},                                      // no such kind
    };
    const vnItemPtr polygon = doc->AddPolygon(sides, {}).lock();
    ASSERT_TRUE(dynamic_cast<vnPolygon*>(polygon.get()));
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Polygon");
    const auto* object = dynamic_cast<const gcurvilinear_polygon*>(polygon->GetSCGObject().Get());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->sides().count_all(), 2);

    // Even with no side at all the polygon item is made.
    EXPECT_FALSE(doc->AddPolygon(std::vector<vnDoc::PolygonSide>{}, {}).expired());
}

} // namespace

namespace {

class PolygonMeasuresTest : public AddPolygonsTest
{
protected:
    // Only for polygons whose engine object is a SymGCurvilinearPolygon, since the result of the
    // cast is dereferenced at once.
    static const SymGCurvilinearPolygon& Exact(const vnItemPtr& polygon)
    {
        return *dynamic_cast<const SymGCurvilinearPolygon*>(polygon->GetSCGObject().Get());
    }
};

TEST_F(PolygonMeasuresTest, RepeatedOrInLineCornersGiveNoSideOfTheirOwnAndNoNaN)
{
    auto a = Point(0, 0), b = Point(4, 0), c = Point(4, 3), m = Point(2, 0);
    const SCGObject A = a->GetSCGObject(), B = b->GetSCGObject(), C = c->GetSCGObject(),
                    M = m->GetSCGObject();
    struct Case
    {
        const char* name;
        std::vector<SCGObject> corners;
        int sides; // 0: refused
        double area;
        double perimeter;
    };
    // A, B, C is a right triangle with legs 4 and 3 and hypotenuse 5: area 4 * 3 / 2 = 6,
    // perimeter 12. A repeated corner must not change that. With M between A and B the sides are
    // 2, 2 and 4, so the perimeter is 8 around an area of 0.
    const Case cases[] = {
        {"a corner twice in a row", {A, B, B, C}, 3, 6, 12},
        {"the first corner again at the end", {A, B, C, A}, 3, 6, 12},
        {"only two corners", {A, B, A}, 0, 0, 0},
        {"one corner", {A, A, A}, 0, 0, 0},
        {"three corners on a line", {A, M, B}, 3, 0, 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::size_t entries = History().GetCount();
        const vnItemPtr polygon = doc->AddPolygon(k.corners, {}).lock();
        // A refusal leaves neither item nor step, and the rest of the loop body needs a polygon,
        // so the case ends here.
        if (k.sides == 0) {
            EXPECT_FALSE(polygon);
            EXPECT_EQ(History().GetCount(), entries);
            continue;
        }
        ASSERT_TRUE(polygon);
        const SymGCurvilinearPolygon& exact = Exact(polygon);
        EXPECT_EQ(exact.sides().count_all(), k.sides);
        const SCReal area = exact.SymbolicArea().GetValue();
        const SCReal perimeter = exact.SymbolicPerimeter().GetValue();
        // A NaN or an infinity stops the test here, before the values are compared.
        ASSERT_TRUE(area.IsFinite());
        ASSERT_TRUE(perimeter.IsFinite());
        EXPECT_NEAR(area.x, k.area, 1e-9);
        EXPECT_NEAR(perimeter.x, k.perimeter, 1e-9);
        // The flat polygon is drawn as the path it is.
        std::vector<s_point> outline;
        // One outline point is expected for each side, so the middle corner M of the flat polygon
        // is kept as well.
        std::dynamic_pointer_cast<vnPolygon>(polygon)->GetOutline(outline, s_region());
        EXPECT_EQ(outline.size(), static_cast<std::size_t>(k.sides));
    }
}

TEST_F(PolygonMeasuresTest, ARegularPolygonsOwnPolygonIsOutlinedAndMeasured)
{
    auto centre = AddPointStep(1, 1);
    // Two to the right of the centre, which makes the radius 2.
    auto vertex = Point(3, 1);
    const auto ngon = std::dynamic_pointer_cast<vnNgon>(
        doc->AddNgon(centre, vertex, vnValueRef(SymExpression(SymScalar(6)), 0), true).lock());
    ASSERT_TRUE(ngon);
    // Adding the N-gon has already made its polygon, and there must be exactly one.
    const auto polygons = ItemsOf<vnPolygon>();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(ngon->GetPolygon().lock(), polygons.front());

    // Six corners on the circle of radius 2 about the centre.
    std::vector<s_point> outline;
    polygons.front()->GetOutline(outline, s_region());
    ASSERT_EQ(outline.size(), 6u);
    for (const s_point& p : outline)
        EXPECT_NEAR(std::hypot(p.x.x - 1, p.y.x - 1), 2, 1e-9);
    s_point middle;
    ASSERT_TRUE(polygons.front()->GetPosition(middle));
    EXPECT_NEAR(middle.x.x, 1, 1e-9);
    EXPECT_NEAR(middle.y.x, 1, 1e-9);

    // Area 3 sqrt(3) / 2 R^2 and perimeter 6 R, from the polygon's measures.
    EXPECT_NEAR(Exact(polygons.front()).SymbolicArea().GetValue().x, 6 * std::sqrt(3.0), 1e-9);
    // A regular hexagon's side equals its radius, so the perimeter is 6 * 2 = 12; the area above
    // is 3 sqrt(3) / 2 * 4 = 6 sqrt(3).
    EXPECT_NEAR(Exact(polygons.front()).SymbolicPerimeter().GetValue().x, 12, 1e-9);
    // Makes the polygon the selected item and tells the document about it before the measures are
    // added.
    doc->ClearSelection();
    polygons.front()->SetSelected(true);
    doc->SelectionChanged();
    EXPECT_TRUE(dynamic_cast<vnAreaMeasure*>(doc->AddAreaMeasure(polygons.front()).lock().get()));
    EXPECT_TRUE(dynamic_cast<vnPerimeterMeasure*>(doc->AddPerimeterMeasure(polygons.front()).lock().get()));

    // Asked again, the N-gon keeps its one polygon and stores no step.
    const std::size_t entries = History().GetCount();
    EXPECT_EQ(ngon->MakePolygon().lock(), polygons.front());
    EXPECT_EQ(ItemsOf<vnPolygon>().size(), 1u);
    EXPECT_EQ(History().GetCount(), entries);
}

} // namespace
