// Regular polygons as document items: their vertex places, the engine
// numbering of the vertices around the gap side, growing and shrinking
// around the current side, the label's side, and the refused counts.
#include <gtest/gtest.h>

#include <cmath>

#include "doc/DocTestFixture.h"
#include "doc/items/vnNgon.h"
#include "engine/graph/gngon_center.h"
#include "engine/symbolic/SymGNgon.h"

namespace {

constexpr double kTolerance = 1e-9;

class NgonTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        centre = Point(0, 0);
        first = Point(1, 0);
    }

    // A built N-gon on the fixture's centre and first vertex.
    std::shared_ptr<vnNgon> Ngon(const SymScalar& count)
    {
        const vnItemRef made = doc->AddNgon(centre, first, vnValueRef(SymExpression(count), 0), true);
        return std::dynamic_pointer_cast<vnNgon>(made.lock());
    }

    static SymScalar Variable(const wchar_t* name, double value)
    {
        return SymScalar(SCName(name), SCReal(value));
    }

    static bool IsPermanent(const vnItemRef& ref)
    {
        const vnItemPtr item = ref.lock();
        return item && item->GetDisplayProperties()->IsPermanent(item->GetDisplayKind());
    }
    static bool IsVisible(const vnItemRef& ref)
    {
        const vnItemPtr item = ref.lock();
        return item && item->GetDisplayProperties()->IsVisible(item->GetDisplayKind());
    }

    std::shared_ptr<vnPoint> centre;
    std::shared_ptr<vnPoint> first;
};

} // namespace

TEST_F(NgonTest, NewCollectionPutsItsLabelOnTheMiddleSide)
{
    const struct
    {
        int count;
        int side;
    } cases[] = {{7, 3}, {6, 3}, {1, 1}, {0, 1}};
    for (const auto& c : cases) {
        const vnNgon ngon(SCGObject(), doc, SymScalar(c.count), centre, first);
        EXPECT_EQ(ngon.GetCurrentSide(), c.side) << c.count;
    }
}

TEST_F(NgonTest, VerticesTurnNegativelyByTheUnroundedStep)
{
    const auto six = Ngon(SymScalar(6));
    ASSERT_TRUE(six);
    std::vector<s_point> points;
    ASSERT_TRUE(six->ComputeVertexPositions(points));
    ASSERT_EQ(points.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(points[k].x.x, std::cos(k * M_PI / 3), kTolerance) << k;
        EXPECT_NEAR(points[k].y.x, -std::sin(k * M_PI / 3), kTolerance) << k;
    }

    // 5.7 sides: five vertices at steps of 2 pi / 5.7.
    six->SetCount(SymScalar(SCReal(5.7)));
    points.clear();
    ASSERT_TRUE(six->ComputeVertexPositions(points));
    ASSERT_EQ(points.size(), 5u);
    EXPECT_NEAR(std::atan2(points[1].y.x, points[1].x.x), -2 * M_PI / 5.7, kTolerance);
}

// Vertex k of the item is the engine polygon's vertex k: the place the item
// gives it is the place the engine keeps after resolving.
TEST_F(NgonTest, ItemVerticesAreTheEngineVerticesOfTheSameNumber)
{
    const auto five = Ngon(SymScalar(5));
    ASSERT_TRUE(five);
    const vnItemRefList& vertices = five->GetVertices();
    ASSERT_EQ(vertices.size(), 5u);
    std::vector<s_point> drawn;
    for (const vnItemRef& ref : vertices)
        drawn.push_back(ref.lock()->GetSCGObject()->as_point());
    doc->ResolveAndUpdate();
    const gobject* ngon = five->GetSCGObject().Get();
    int tied = 0;
    for (int k = 0; k < 5; ++k) {
        const gobject* point = vertices[k].lock()->GetSCGObject().Get();
        for (const edge* e = point->first_edge(); e != nullptr; e = point->next_edge(*e)) {
            if (e->type_code() != 77 || e->other_end(point) != ngon)
                continue;
            // Past the current side the engine counts back from the end.
            EXPECT_EQ((static_cast<const gngon_point*>(e)->vertex_index() + 5) % 5, k);
            ++tied;
        }
        const s_point now = point->as_point();
        const double turn = -2 * M_PI * k / 5;
        EXPECT_NEAR(now.x.x, std::cos(turn), kTolerance) << k;
        EXPECT_NEAR(now.y.x, std::sin(turn), kTolerance) << k;
        EXPECT_NEAR(now.x.x, drawn[k].x.x, kTolerance) << k;
        EXPECT_NEAR(now.y.x, drawn[k].y.x, kTolerance) << k;
    }
    EXPECT_GE(tied, 4); // vertex 0 may be the polygon's own first vertex alone
}

TEST_F(NgonTest, FirstBuildMakesPermanentVerticesAndSidesAndAPolygon)
{
    const auto ngon = Ngon(SymScalar(6));
    ASSERT_TRUE(ngon);
    const vnItemRefList& vertices = ngon->GetVertices();
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_EQ(ngon->GetSides().size(), 6u);
    EXPECT_EQ(vertices.front().lock(), first);
    for (const vnItemRef& part : vertices)
        EXPECT_TRUE(IsPermanent(part));
    for (const vnItemRef& part : ngon->GetSides())
        EXPECT_TRUE(IsPermanent(part));
    EXPECT_FALSE(ngon->GetPolygon().expired());
    EXPECT_EQ(ngon->GetCurrentSide(), 3);
    // A numeric count shows its current side.
    EXPECT_TRUE(IsVisible(ngon->GetSides()[3]));
    EXPECT_EQ(ngon->GetCountText(), "6");

    // Selecting the collection makes its parts deletable with it.
    ngon->SetSelected(true);
    EXPECT_FALSE(IsPermanent(vertices[2]));
    ngon->SetSelected(false);
    EXPECT_TRUE(IsPermanent(vertices[2]));
}

TEST_F(NgonTest, VerticesAfterTheCurrentSideCountBackFromTheEnd)
{
    const auto ngon = Ngon(SymScalar(6));
    ASSERT_TRUE(ngon);
    ngon->SetCurrentSide(2);
    const int expected[] = {0, 1, 2, -3, -2, -1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ngon->ToEngineIndex(i), expected[i]) << i;
}

TEST_F(NgonTest, SymbolicCountKeepsItsCurrentSideHidden)
{
    const auto ngon = Ngon(Variable(L"n", 5));
    ASSERT_TRUE(ngon);
    ASSERT_EQ(ngon->GetVertices().size(), 5u);
    EXPECT_TRUE(ngon->IsCountSymbolic());
    EXPECT_EQ(ngon->GetCountText(), "n");
    EXPECT_FALSE(IsVisible(ngon->GetSides()[ngon->GetCurrentSide()]));
    EXPECT_TRUE(IsVisible(ngon->GetSides()[0]));
}

// Growing and shrinking through Resize: which vertices stay, where the label
// moves and that the user's first vertex survives.
TEST_F(NgonTest, ResizeGrowsAndShrinksAroundTheCurrentSide)
{
    const struct
    {
        const char* name;
        int from;
        int side;
        int to;
        int newSide;
        // Old vertex indexes expected in order (-1 for a new vertex).
        std::vector<int> kept;
    } cases[] = {
        {"grow 5 to 8", 5, 2, 8, 4, {0, 1, 2, -1, -1, -1, 3, 4}},
        {"shrink 10 by 3", 10, 5, 7, 3, {0, 1, 2, 3, 7, 8, 9}},
        // Shrinking at side 0 takes the generated vertices after the first.
        {"shrink at 0", 6, 0, 4, 0, {0, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const auto ngon = Ngon(Variable(L"n", c.from));
        ASSERT_TRUE(ngon) << c.name;
        ASSERT_EQ(static_cast<int>(ngon->GetVertices().size()), c.from) << c.name;
        ngon->SetCurrentSide(c.side);
        const vnItemRefList before = ngon->GetVertices();

        ASSERT_TRUE(ngon->Resize(doc, c.to, ngon)) << c.name;
        const vnItemRefList& after = ngon->GetVertices();
        ASSERT_EQ(after.size(), c.kept.size()) << c.name;
        EXPECT_EQ(ngon->GetSides().size(), c.kept.size()) << c.name;
        EXPECT_EQ(ngon->GetCurrentSide(), c.newSide) << c.name;
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            if (c.kept[i] >= 0)
                EXPECT_EQ(after[i].lock(), before[c.kept[i]].lock()) << c.name << " vertex " << i;
            else
                EXPECT_FALSE(after[i].expired()) << c.name << " vertex " << i;
        }
        EXPECT_EQ(after.front().lock(), first) << c.name;
        EXPECT_TRUE(ngon->GetSCGObject()->is_live()) << c.name;
    }
}

TEST_F(NgonTest, UnchangedOrRefusedCountsLeaveNoStep)
{
    const auto ngon = Ngon(Variable(L"n", 5));
    ASSERT_TRUE(ngon);
    const std::size_t entries = History().GetCount();
    EXPECT_FALSE(ngon->Rebuild(doc, ngon));
    EXPECT_EQ(History().GetCount(), entries);

    // The variable far above the cap, without a number, or below three
    // sides: the parts stay as they were.
    SymScalar n = ngon->GetCount();
    for (const double value : {5000.0, std::nan(""), 2.0}) {
        n.SetValue(SCReal(value));
        EXPECT_FALSE(ngon->Rebuild(doc, ngon)) << value;
        EXPECT_EQ(ngon->GetVertices().size(), 5u) << value;
        EXPECT_EQ(History().GetCount(), entries) << value;
    }
    n.SetValue(SCReal(5));
    EXPECT_FALSE(ngon->Resize(doc, vnPolyLineCollection::kMaxCount + 2, ngon));
    EXPECT_EQ(ngon->GetVertices().size(), 5u);
}

TEST_F(NgonTest, DeletingSelectedVerticesUntiesThemFirst)
{
    const auto ngon = Ngon(SymScalar(5));
    ASSERT_TRUE(ngon);
    const auto vertex = std::dynamic_pointer_cast<vnPoint>(ngon->GetVertices()[2].lock());
    ASSERT_TRUE(vertex);
    const SCGObject point = vertex->GetSCGObject();
    ASSERT_NE(point->edge_to(ngon->GetSCGObject().Get()), nullptr);
    ngon->SetPartPermanent(vertex, false);
    doc->SelectItems({vertex}, true, true);
    ngon->DeleteSelectedParts(doc);
    EXPECT_EQ(point->edge_to(ngon->GetSCGObject().Get()), nullptr);
    EXPECT_TRUE(ngon->GetSCGObject()->is_live());
}

// After a resize every vertex is tied once to the engine polygon, by its
// engine number, whether the polygon is the one the vertices were tied to
// or one the engine has just made for a new count; nothing stays selected.
TEST_F(NgonTest, ResizeTiesEveryVertexOnceByItsEngineNumber)
{
    const struct
    {
        const char* name;
        bool newObject;
        int from;
        int to;
    } cases[] = {
        {"same polygon grows", false, 5, 8},
        {"same polygon shrinks", false, 8, 6},
        {"new polygon grows", true, 6, 9},
        {"new polygon shrinks", true, 9, 4},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const auto ngon = Ngon(c.newObject ? SymScalar(c.from) : Variable(L"n", c.from));
        ASSERT_TRUE(ngon) << c.name;
        if (c.newObject)
            ASSERT_TRUE(doc->SetNgonValue(ngon, vnValueRef(SymExpression(SymScalar(c.to)), 0), false))
                << c.name;
        else
            ASSERT_TRUE(ngon->Resize(doc, c.to, ngon)) << c.name;

        const gobject* polygon = ngon->GetSCGObject().Get();
        const vnItemRefList& vertices = ngon->GetVertices();
        ASSERT_EQ(static_cast<int>(vertices.size()), c.to) << c.name;
        int ties = 0;
        for (const edge* e = polygon->first_edge(); e != nullptr; e = polygon->next_edge(*e))
            ties += dynamic_cast<const gngon_point*>(e) != nullptr ? 1 : 0;
        EXPECT_EQ(ties, c.to) << c.name;
        for (int i = 0; i < c.to; ++i) {
            const auto vertex = std::dynamic_pointer_cast<vnPoint>(vertices[i].lock());
            ASSERT_TRUE(vertex) << c.name << " vertex " << i;
            const auto* tie = dynamic_cast<const gngon_point*>(vertex->GetSCGObject()->edge_to(polygon));
            ASSERT_NE(tie, nullptr) << c.name << " vertex " << i;
            EXPECT_EQ(tie->vertex_index(), ngon->ToEngineIndex(i)) << c.name << " vertex " << i;
            EXPECT_FALSE(vertex->GetSCGObject().IsMarked()) << c.name << " vertex " << i;
        }
        vnItemRefList selection;
        doc->GetSelection(selection);
        EXPECT_TRUE(selection.empty()) << c.name;
    }
}

TEST_F(NgonTest, LabelDragMovesToTheNearestSideAndIgnoresNoSide)
{
    const auto ngon = Ngon(SymScalar(6));
    ASSERT_TRUE(ngon);
    ngon->SetSelected(true);
    // Near the closing side, between the last vertex and vertex 0.
    const s_point last = ngon->GetVertices().back().lock()->GetPosition();
    const s_point nearClosing((last.x.x + 1) * 0.45, last.y.x * 0.45);
    ngon->Drag(s_point(0, 0), nearClosing, 1);
    EXPECT_EQ(ngon->GetCurrentSide(), 5);
    s_point a;
    s_point b;
    EXPECT_TRUE(ngon->GetCurrentSideEnds(a, b));

    // A collection without two live vertices keeps its side.
    vnNgon empty(SCGObject(), doc, SymScalar(7), centre, first);
    empty.SetSelected(true);
    empty.Drag(s_point(0, 0), s_point(1, 1), 1);
    EXPECT_EQ(empty.GetCurrentSide(), 3);
    EXPECT_FALSE(empty.GetCurrentSideEnds(a, b));
}
