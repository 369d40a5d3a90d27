// Curves drawn from line caches, axis lines, conics, arcs, vectors, polygons
// and N-gons: what each draws and records for picking.

#include <cmath>

#include "algebra/SCFunction.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnNgon.h"
#include "doc/items/vnPolygon.h"
#include "doc/vnDocItemLookup.h"
#include "engine/graph/gellipse.h"
#include "geom/s_line.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "view/images/vnArcImage.h"
#include "view/images/vnConicImage.h"
#include "view/images/vnLineCacheItemImage.h"
#include "view/images/vnPolygonImage.h"
#include "view/images/vnVectorImage.h"

// Draws view images onto an in-memory surface, or paints the whole view, and checks the resulting
// shapes by count, bounds and pixel hits. Record runs a drawing callback on a device context of
// fixed character width and hands back its recorder, which ShapeCount, Empty and Intersects then
// question. Tests of picking go through Paint and ask Hits or Shapes about an item, so a changed
// item has to be painted again before it is asked. SetUp paints once first, because pixel
// positions and the visible region come from the zoom. The global environment is registered during
// static initialization, before the tests run, and googletest owns it.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// k / x, counting how often its graph is sampled.
class ReciprocalFunction : public SCFunction
{
public:
    explicit ReciprocalFunction(double k) : m_k(k) {}
    SCReal Evaluate(SCReal x) override
    {
        // Within 1e-12 of the pole the value is indeterminate, so x = 0 never reaches the
        // division. Elsewhere k = 2 at x = 0.5, for example, gives 4.
        return std::fabs(x.x) < 1e-12 ? SCReal(SCReal::kIndeterminate) : SCReal(m_k / x.x);
    }
    std::unique_ptr<SCFunction> Clone() const override { return std::make_unique<ReciprocalFunction>(*this); }

private:
    double m_k;
};

// Adds one to a counter it does not own on every Draw and then lets SimpleGraph do the real work,
// so counting leaves the curve unchanged. The counter must outlive the graph, since only its
// address is kept.
class CountingGraph : public SimpleGraph
{
public:
    CountingGraph(double k, int* draws) : SimpleGraph(std::make_unique<ReciprocalFunction>(k)), m_draws(draws)
    {
    }
    void Draw(GraphDrawTarget& target) override
    {
        ++*m_draws;
        SimpleGraph::Draw(target);
    }

private:
    int* m_draws;
};

// A curve item over k / x, or without a graph when k is 0.
class ReciprocalCurve : public vnLineCacheItem
{
public:
    void Accept(vnItemVisitor&, const vnItemRef&) override {}
    int GetDisplayKind() const override { return 18; }
    wxString GetTypeName() const override { return "curve"; }
    // Each call builds a fresh graph with the k of that moment, but they all count into the same
    // draws, so the total carries on across resampling. After a null result the image is left with
    // whatever segments the cache holds.
    std::unique_ptr<Graph> CreateGraph() const override
    {
        return k != 0 ? std::make_unique<CountingGraph>(k, &draws) : nullptr;
    }

    double k = 1;
    // Mutable because the const CreateGraph hands out its address for the graph to count through.
    mutable int draws = 0;
};

class CurveImagesTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        // The fixture has to be set up before anything can be painted, and the paint that follows
        // gives Zoom() the state that Pixel and Record rely on.
        ViewTestFixture::SetUp();
        Paint();
    }

    // Draws with the image on a recording surface whose character width is
    // `charWidth`; the recorder keeps the shapes.
    template <class Image, class F> ShapeRecorder Record(Image& image, F&& draw, int charWidth = 10)
    {
        // The bitmap and the memory context come before dc because dc draws through them, and
        // locals are destroyed in reverse order.
        wxBitmap bitmap(kWidth, kHeight, 24);
        wxMemoryDC memory(bitmap);
        WidthDC dc(&memory, charWidth);
        // The visible rectangle is the zoom's region in pixels at the time of the call, so a test
        // that moves the zoom gets the matching rectangle on its next Record.
        dc.SetVisibleRect(Zoom().ToPixelRect(Zoom().GetRegion()));
        dc.BeginRecording(0);
        draw(image, dc);
        dc.EndRecording();
        // Returned by value, so the shapes can still be examined after dc and its bitmap are gone.
        return dc.GetRecorder();
    }
    // Shapes that cover a pixel: a clipped polyline wholly outside the view
    // leaves an empty piece that nothing can hit.
    static size_t ShapeCount(const ShapeRecorder& shapes)
    {
        size_t n = 0;
        // The callback ignores the target's number, so the result says how many visible pieces
        // were drawn in total, not which target they belong to.
        shapes.ForEachTarget([&](int, const vqShapeSet& set) {
            for (size_t i = 0; i < set.GetCount(); ++i)
                if (!set.GetShape(i).GetBounds().IsEmpty())
                    ++n;
        });
        return n;
    }
    static bool Empty(const ShapeRecorder& shapes) { return ShapeCount(shapes) == 0; }

    // Pins the character width to one number, so that sizes derived from it, such as a vector's
    // head, do not depend on the installed fonts.
    class WidthDC : public vqDC
    {
    public:
        WidthDC(wxDC* dc, int width) : vqDC(dc), m_width(width) {}
        int GetCharWidth() const override { return m_width; }
        int GetCharWidthOf(const wxFont&) override { return m_width; }

    private:
        int m_width;
    };

    // The tests use kind 0 for an ellipse, 1 for a hyperbola and 2 for a parabola. For the first
    // two, a and b are the foci and c is a point on the curve.
    std::shared_ptr<vnConic> Conic(const vnItemPtr& a, const vnItemPtr& b, const vnItemPtr& c, int kind)
    {
        auto item = std::make_shared<vnConic>(
            Engine().AddCentralConic(a->GetSCGObject(), b->GetSCGObject(), c->GetSCGObject(), kind, false));
        Items().Add(item);
        return item;
    }
    // Replaces the engine conic's numbers by a line pair.
    static void MakeLinePair(vnConic& conic, const s_line& first, const s_line& second)
    {
        s_ellipse pair;
        pair.kind = s_ellipse::kLinePair;
        pair.line1 = first;
        pair.line2 = second;
        // The cast is unchecked: the conic's engine object must be a gellipse, as it is for the
        // items that Conic creates. The vnConic item itself stays the same, so one item can take
        // on several line pairs in turn.
        static_cast<gellipse*>(conic.GetSCGObject().Get())->set_conic(pair);
    }
};

// ---- Line caches ----

TEST_F(CurveImagesTest, CurveIsSampledOnceAndDrawnAsOnePolylinePerBranch)
{
    auto curve = std::make_shared<ReciprocalCurve>();
    vnFunctionImage image;
    const auto draw = [&](vnFunctionImage& i, vqDC& dc) { i.Draw(&dc, &Zoom(), curve); };
    // k is still 1 here, so the curve passes through (1, 1), the point probed below.
    const ShapeRecorder first = Record(image, draw);
    EXPECT_EQ(curve->draws, 1);
    // The pole at 0 splits the curve.
    EXPECT_EQ(ShapeCount(first), 2u);
    // A one-pixel rectangle inflated by 2 becomes 5 by 5 pixels, which absorbs the rounding of
    // curve points to pixels.
    EXPECT_TRUE(first.Intersects(wxRect(Pixel(1, 1), wxSize(1, 1)).Inflate(2), 1));

    Record(image, draw);
    EXPECT_EQ(curve->draws, 1) << "an unchanged curve is not sampled again";
    Zoom().Translate(s_vector(SCReal(1), SCReal(0)));
    Record(image, draw);
    EXPECT_EQ(curve->draws, 1) << "a short pan stays inside the sampled region";

    // Only k changes, with no call to InvalidateCache, so the image has to notice the difference
    // itself. The step after it is the reverse: k stays 2 and the invalidation alone forces the
    // third sampling.
    curve->k = 2;
    const ShapeRecorder changed = Record(image, draw);
    EXPECT_EQ(curve->draws, 2) << "a changed curve is sampled again";
    curve->InvalidateCache();
    Record(image, draw);
    EXPECT_EQ(curve->draws, 3);
}

TEST_F(CurveImagesTest, CacheWithoutGraphIsDrawnAsItStandsAndNothingWithoutEither)
{
    auto curve = std::make_shared<ReciprocalCurve>();
    curve->k = 0;
    vnFunctionImage image;
    const auto draw = [&](vnFunctionImage& i, vqDC& dc) { i.Draw(&dc, &Zoom(), curve); };
    // With k at 0 CreateGraph returns null, and no segments have been cached yet, so neither
    // source has anything to draw.
    EXPECT_TRUE(Empty(Record(image, draw)));
    // Two chains that do not meet: two polylines.
    curve->SetCachedSegments({CurveSegment{s_point(0, 0), s_point(1, 0), SCReal(0), SCReal(1)},
                              CurveSegment{s_point(1, 0), s_point(2, 0), SCReal(1), SCReal(2)},
                              CurveSegment{s_point(0, 2), s_point(1, 2), SCReal(3), SCReal(4)}});
    // The first two segments share (1, 0) and join into one polyline. The third starts at (0, 2),
    // away from the previous end at (2, 0), and opens the second.
    EXPECT_EQ(ShapeCount(Record(image, draw)), 2u);
    // A range needs a curve that answers points by parameter.
    const auto ranged = [&](vnFunctionImage& i, vqDC& dc) {
        i.DrawRange(&dc, &Zoom(), curve, SCReal(0), SCReal(1));
    };
    // The cached parameters run from 0 to 4 and cover the range asked for, yet nothing appears:
    // DrawRange does not cut its range out of the cached segments.
    EXPECT_TRUE(Empty(Record(image, ranged)));
}

// A curve drawn again from an unchanged cache at an unchanged zoom reuses its
// device polylines; a new cache, a pan or another clip box must not.
TEST_F(CurveImagesTest, RedrawFollowsTheCacheTheZoomAndTheClip)
{
    auto curve = std::make_shared<ReciprocalCurve>();
    curve->k = 0; // no graph: the cache is drawn as it stands
    vnFunctionImage image;
    // Captured by reference, so assigning it later changes how the same draw callback clips.
    bool clip = true;
    const auto draw = [&](vnFunctionImage& i, vqDC& dc) {
        dc.SetClipToVisible(clip);
        i.Draw(&dc, &Zoom(), curve);
    };
    const auto hits = [](const ShapeRecorder& shapes, const wxPoint& p) {
        return shapes.Intersects(wxRect(p, wxSize(1, 1)).Inflate(1), 1);
    };
    // This end lies a million units up, well beyond the view. The segment from (1, 0) to it leans
    // so little that at y = 2 it is still at x = 0.999999, clear of the probe at (0.5, 2).
    const auto far = [] { return s_point(SCReal(0.5), SCReal(1e6)); };
    curve->SetCachedSegments({CurveSegment{s_point(0, 0), s_point(1, 0), SCReal(0), SCReal(1)},
                              CurveSegment{s_point(1, 0), far(), SCReal(1), SCReal(2)}});
    // The first pass builds the device polylines; the second finds cache, zoom and clip unchanged,
    // so both must answer alike.
    for (int pass = 0; pass < 2; ++pass) {
        const ShapeRecorder shapes = Record(image, draw);
        EXPECT_TRUE(hits(shapes, Pixel(0.5, 0))) << pass;
        EXPECT_FALSE(hits(shapes, Pixel(0.5, 2))) << pass;
    }
    // Same curve and same zoom, but new segments: polylines kept from the passes above would still
    // hit (0.5, 0).
    curve->SetCachedSegments({CurveSegment{s_point(0, 2), s_point(1, 2), SCReal(0), SCReal(1)}});
    ShapeRecorder shapes = Record(image, draw);
    EXPECT_TRUE(hits(shapes, Pixel(0.5, 2)));
    EXPECT_FALSE(hits(shapes, Pixel(0.5, 0)));

    const wxPoint before = Pixel(0.5, 2);
    Zoom().Translate(s_vector(SCReal(0), SCReal(1)));
    const wxPoint after = Pixel(0.5, 2);
    // Without a real shift in pixels the two checks below would contradict each other.
    ASSERT_NE(before, after);
    shapes = Record(image, draw);
    EXPECT_TRUE(hits(shapes, after));
    EXPECT_FALSE(hits(shapes, before));

    // Unclipped, the far end of a segment is drawn where it lies; clipped,
    // it stops at the clip box.
    curve->SetCachedSegments({CurveSegment{s_point(0, 0), far(), SCReal(0), SCReal(1)}});
    // The callback still clips here and only the flag differs for the second drawing, so polylines
    // reused across the switch would give equal heights and fail the comparison.
    const wxRect clipped = Record(image, draw).GetBounds(1);
    clip = false;
    const wxRect whole = Record(image, draw).GetBounds(1);
    EXPECT_GT(whole.height, clipped.height);
}

TEST_F(CurveImagesTest, NearestPointOfSegments)
{
    // A segment only 1e-9 long is passed over as having no usable direction. With nothing else in
    // the list the result is false, just as for an empty list.
    const PointList degenerate = {CurveSegment{s_point(1, 1), s_point(1 + 1e-9, 1), SCReal(0), SCReal(1)}};
    s_point nearest;
    EXPECT_FALSE(NearestPointOnLineCache(degenerate, s_point(0, 0), &nearest, nullptr));
    EXPECT_FALSE(NearestPointOnLineCache({}, s_point(0, 0), &nearest, nullptr));
    const PointList two = {CurveSegment{s_point(0, 0), s_point(4, 0), SCReal(0), SCReal(1)},
                           CurveSegment{s_point(10, 10), s_point(10, 20), SCReal(1), SCReal(2)}};
    s_line line;
    // From (6, 1) the first segment's end (4, 0) is about 2.24 away and the second's end (10, 10)
    // about 9.85, so the first is chosen. Its line is y = 0, which puts the foot at (6, 0), two
    // units past the end.
    ASSERT_TRUE(NearestPointOfSegments(two, s_point(6, 1), &nearest, &line));
    // The foot on the nearer segment's line, not clamped to the segment.
    EXPECT_NEAR(nearest.x.x, 6, 1e-9);
    EXPECT_NEAR(nearest.y.x, 0, 1e-9);
    // Evaluating the returned line at (2, 0), a point of the chosen segment, gives 0 because the
    // line passes through it.
    EXPECT_NEAR(s_line::Evaluate(s_point(2, 0), line).x, 0, 1e-9);
}

TEST_F(CurveImagesTest, AxisLineDrawsWithTicksOnlyWhenVisible)
{
    view->GetAxesProperties().SetVisible(true);
    view->SyncAxesItem();
    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    const vnItemPtr axis = horizontal.lock();
    ASSERT_TRUE(axis);
    const wxImage image = Paint();
    EXPECT_TRUE(Hits(axis, 0, Pixel(0.5, 0)));
    const int row = Pixel(0, 0).y, column = Pixel(0, 0).x;
    // Counts coloured pixels more than 2 away from both axis lines. The margin leaves out the
    // lines with their pen width, so what remains was drawn beside them.
    int beside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (std::abs(y - row) > 2 && std::abs(x - column) > 2 && !IsWhite(At(image, wxPoint(x, y))))
                ++beside;
    EXPECT_GT(beside, 0) << "tick marks or numbers beside the axes";

    // Both axes out of view: neither lines nor ticks.
    Zoom().Translate(s_vector(SCReal(500), SCReal(500)));
    EXPECT_EQ(DarkPixels(Paint()), 0);
    // No recorder at all and a recorder with empty bounds both count as not drawn. The null test
    // comes first so that the second half never dereferences a null recorder.
    EXPECT_TRUE(!Shapes(axis) || Shapes(axis)->GetBounds().IsEmpty());
}

// ---- Conics ----

TEST_F(CurveImagesTest, FilledEllipseIsHitInsideTransparentOnlyOnItsOutline)
{
    // The distances from (0, 1) to the foci add up to 2√5, so the half axes are √5 along x and 1
    // along y. Hence (0, 0.5) is inside and (√5, 0) is on the outline.
    auto ellipse = Conic(Point(-2, 0), Point(2, 0), Point(0, 1), 0);
    ellipse->displayProperties.SetFillStyle(wxBRUSHSTYLE_SOLID);
    ellipse->displayProperties.SetTransparency(0);
    Paint();
    const wxPoint inside = Pixel(0, 0.5), outline = Pixel(std::sqrt(5.0), 0);
    EXPECT_TRUE(Hits(ellipse, 1, inside));
    EXPECT_TRUE(Hits(ellipse, 1, outline, 2));
    // Only the fill changes, so the outline must go on being hit. The second Paint is needed
    // because hits are tested against the shapes recorded while painting.
    ellipse->displayProperties.SetFillStyle(wxBRUSHSTYLE_TRANSPARENT);
    Paint();
    EXPECT_FALSE(Hits(ellipse, 1, inside));
    EXPECT_TRUE(Hits(ellipse, 1, outline, 2));
}

TEST_F(CurveImagesTest, ConicsOutOfViewDrawAndRecordNothing)
{
    vnConicImage image;
    struct Case
    {
        const char* what;
        std::shared_ptr<vnConic> conic;
    };
    // The vertices are at x = 101 and x = 103. The left branch opens toward the view, but it
    // reaches x = 0 only at y of about ±177, far above and below it.
    auto hyperbola = Conic(Point(100, 0), Point(104, 0), Point(101, 0), 1);
    auto parabola = Conic(Point(100, 100), Point(100, 101), Point(100, 101), 2);
    // Starts as an ordinary ellipse and is then overwritten. With -100 as the constant term, one
    // line is vertical and the other horizontal, each 100 units from the origin.
    auto pair = Conic(Point(-2, 0), Point(2, 0), Point(0, 1), 0);
    MakeLinePair(*pair, s_line(1, 0, -100), s_line(0, 1, -100));
    for (const Case& c :
         {Case{"hyperbola", hyperbola}, Case{"parabola", parabola}, Case{"line pair", pair}}) {
        const ShapeRecorder shapes =
            Record(image, [&](vnConicImage& i, vqDC& dc) { i.Draw(&dc, &Zoom(), c.conic); });
        EXPECT_TRUE(Empty(shapes)) << c.what;
    }
    // Lines through the view are drawn, but never at a trial value.
    MakeLinePair(*pair, s_line(1, 0, 0), s_line(0, 1, 0));
    EXPECT_EQ(ShapeCount(Record(image, [&](vnConicImage& i, vqDC& dc) { i.Draw(&dc, &Zoom(), pair); })), 2u);
    // The pair still crosses the view, so the empty recording below comes from DrawWithValue
    // itself and not from clipping.
    const SymScalar a(std::wstring(L"a"), SCReal(0));
    EXPECT_TRUE(Empty(Record(image, [&](vnConicImage& i, vqDC& dc) {
        i.DrawWithValue(&dc, &Zoom(), pair, nullptr, a, SCReal(1));
    })));
}

TEST_F(CurveImagesTest, ConicArcsAndWholeConics)
{
    auto ellipse = Conic(Point(-2, 0), Point(2, 0), Point(0, 1), 0);
    // Foci at (-2, 0) and (2, 0) with (1, 0) on the curve put the vertices at (1, 0) and (-1, 0),
    // the two points probed at the end.
    auto hyperbola = Conic(Point(-2, 0), Point(2, 0), Point(1, 0), 1);
    vnConicImage image;
    const auto arc = [&](const std::shared_ptr<vnConic>& conic, double from, double to) {
        return Record(image, [&](vnConicImage& i, vqDC& dc) {
            i.DrawConicArc(&dc, &Zoom(), conic, SCReal(from), SCReal(to));
        });
    };
    // Equal ends: the whole closed ellipse, as Draw gives it.
    const ShapeRecorder whole = arc(ellipse, 1, 1);
    EXPECT_EQ(ShapeCount(whole), 1u);
    EXPECT_TRUE(whole.Intersects(wxRect(Pixel(-std::sqrt(5.0), 0), wxSize(1, 1)).Inflate(2), 1));
    // Through angle 0: two runs meeting there, nothing on the far side.
    const ShapeRecorder passing = arc(ellipse, 5 * M_PI / 3, 7 * M_PI / 3);
    // The range runs from 300° to 420° and is cut at 360° into 300° to 360° and 0° to 60°. Both
    // runs reach (√5, 0), while the opposite vertex at 180° is in neither.
    EXPECT_EQ(ShapeCount(passing), 2u);
    EXPECT_TRUE(passing.Intersects(wxRect(Pixel(std::sqrt(5.0), 0), wxSize(1, 1)).Inflate(2), 1));
    EXPECT_FALSE(passing.Intersects(wxRect(Pixel(-std::sqrt(5.0), 0), wxSize(1, 1)).Inflate(2), 1));
    // A hyperbola: four quarter branches, both vertices drawn.
    const ShapeRecorder branches = arc(hyperbola, 0, 0);
    EXPECT_EQ(ShapeCount(branches), 4u);
    EXPECT_TRUE(branches.Intersects(wxRect(Pixel(1, 0), wxSize(1, 1)).Inflate(2), 1));
    EXPECT_TRUE(branches.Intersects(wxRect(Pixel(-1, 0), wxSize(1, 1)).Inflate(2), 1));
}

// ---- Arcs ----

TEST_F(CurveImagesTest, ArcOnCircleDrawsTheRangeAndWithoutItsCircleItsCache)
{
    auto centre = Point(0, 0);
    auto circle = Circle(centre, Point(2, 0));
    auto arc = Arc(circle, Point(-2, 0), Point(0, -2));
    vnArcImage image;
    const ShapeRecorder range = Record(
        image, [&](vnArcImage& i, vqDC& dc) { i.DrawRange(&dc, &Zoom(), arc, SCReal(0), SCReal(M_PI / 2)); });
    // √2 gives the points at 45° and 225° on the circle of radius 2. The arc itself runs from 180°
    // to 270°, so a hit at 45° and none at 225° shows that DrawRange follows the given parameters
    // and not the arc's own extent.
    const double r = std::sqrt(2.0);
    EXPECT_TRUE(range.Intersects(wxRect(Pixel(r, r), wxSize(1, 1)).Inflate(2), 1));
    EXPECT_FALSE(range.Intersects(wxRect(Pixel(-r, -r), wxSize(1, 1)).Inflate(2), 1));

    // The segment along y = 1 passes through (0, 1), which is not on the circle of radius 2, so
    // the hit at the end can only come from the cache.
    arc->SetCachedSegments({CurveSegment{s_point(-3, 1), s_point(3, 1), SCReal(0), SCReal(1)}});
    Items().Remove(circle);
    // The local pointer is an owner as well; both it and the entry in the item list have to go
    // before the arc loses its circle.
    circle.reset();
    ASSERT_FALSE(vnArcImage::IsArcOnCircle(*arc));
    const ShapeRecorder cached = Record(image, [&](vnArcImage& i, vqDC& dc) { i.Draw(&dc, &Zoom(), arc); });
    EXPECT_TRUE(cached.Intersects(wxRect(Pixel(0, 1), wxSize(1, 1)).Inflate(2), 1));
}

// ---- Vectors ----

TEST_F(CurveImagesTest, VectorHeadFollowsTheCharacterWidthAndAGoneEndDrawsNothing)
{
    // The vector is horizontal, so the height of its recorded bounds is the width of its head; the
    // shaft adds no more than its pen.
    auto vector = std::make_shared<vnVector>(
        Engine().AddVector(Point(-2, 0)->GetSCGObject(), Point(2, 0)->GetSCGObject(), false));
    Items().Add(vector);
    vnVectorImage image;
    const auto draw = [&](vnVectorImage& i, vqDC& dc) { i.Draw(&dc, &Zoom(), vector); };
    // 8 pixels to each side of the shaft at width 10; at width 1 hardly more
    // than the shaft's own pen.
    EXPECT_GE(Record(image, draw, 10).GetBounds(1).height, 16);
    EXPECT_LE(Record(image, draw, 1).GetBounds(1).height, 5);
    // Built on an empty SCGObject, this vector has no engine object to read its ends from, so Draw
    // must leave the recorder empty.
    auto gone = std::make_shared<vnVector>(SCGObject());
    EXPECT_TRUE(Empty(Record(image, [&](vnVectorImage& i, vqDC& dc) { i.Draw(&dc, &Zoom(), gone); })));
}

// ---- Polygons and N-gons ----

TEST_F(CurveImagesTest, PolygonIsHitInsideAndOutOfViewRecordsNothing)
{
    // Builds a right triangle with legs of 2 and its right angle at (x, 0). For x = 0 the probe
    // (0.5, 0.5) is inside, as 0.5 + 0.5 is below 2. The cast gives null if the document did not
    // create a vnPolygon, which the assertion below catches.
    const auto polygon = [&](double x) {
        auto a = Point(x, 0), b = Point(x + 2, 0), c = Point(x, 2);
        return std::dynamic_pointer_cast<vnPolygon>(
            doc->AddPolygon({a->GetSCGObject(), b->GetSCGObject(), c->GetSCGObject()}, {}).lock());
    };
    auto near = polygon(0);
    auto far = polygon(500);
    ASSERT_TRUE(near && far);
    Paint();
    EXPECT_TRUE(Hits(near, 1, Pixel(0.5, 0.5)));
    EXPECT_TRUE(!Shapes(far) || Shapes(far)->GetBounds().IsEmpty());
}

TEST_F(CurveImagesTest, NgonLabelSelectsTheConstraintItsMarkOnlyItself)
{
    auto centre = Point(0, 0);
    auto vertex = Point(2, 0);
    auto ngon = std::dynamic_pointer_cast<vnNgon>(
        doc->AddNgon(centre, vertex, vnValueRef(SymExpression(SymScalar(4)), 0), true).lock());
    ASSERT_TRUE(ngon);
    Paint();
    const ShapeRecorder* shapes = Shapes(ngon);
    ASSERT_NE(shapes, nullptr);
    // Both boxes must be non-empty, since the targets below are built from them.
    const wxRect label = shapes->GetBounds(vnPolyLineCollectionImage::kLabelPart);
    const wxRect mark = shapes->GetBounds(vnPolyLineCollectionImage::kMarkPart);
    ASSERT_FALSE(label.IsEmpty());
    ASSERT_FALSE(mark.IsEmpty());

    vnNgonImage image;
    auto labelTarget = image.CreateTarget(ngon, label, vnPolyLineCollectionImage::kLabelPart);
    auto markTarget = image.CreateTarget(ngon, mark, vnPolyLineCollectionImage::kMarkPart);
    // The two targets belong to one item but keep separate states. The label sets the object's
    // mark, while the mark's target makes the item selected without IsObjectMarked, so a caller
    // has to ask for the right one of the two.
    labelTarget->SetSelected(true);
    EXPECT_TRUE(ngon->IsObjectMarked());
    EXPECT_FALSE(markTarget->IsSelected());
    EXPECT_TRUE(labelTarget->CreateEditRequest(doc));
    // Deselected before the mark is selected, so that the false answer of IsObjectMarked below
    // also shows that deselecting took the object's mark away.
    labelTarget->SetSelected(false);
    markTarget->SetSelected(true);
    EXPECT_FALSE(ngon->IsObjectMarked());
    EXPECT_FALSE(labelTarget->IsSelected());
    EXPECT_TRUE(markTarget->IsSelected());
    EXPECT_TRUE(ngon->IsSelected());
    EXPECT_FALSE(markTarget->CreateEditRequest(doc));
    markTarget->SetSelected(false);
    EXPECT_FALSE(ngon->IsSelected());

    // A count of 1 shows neither label nor mark.
    ngon->SetCount(SymScalar(1));
    EXPECT_TRUE(Empty(Record(image, [&](vnNgonImage& i, vqDC& dc) { i.Draw(&dc, &Zoom(), ngon); })));
}

} // namespace
