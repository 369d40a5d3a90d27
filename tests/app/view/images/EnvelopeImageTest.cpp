// Envelopes: the traced items drawn once per value, faintly, and on the
// canvas through a buffer that pans reuse and zooms and changes drop.

#include <cmath>
#include <memory>

#include <wx/filename.h>
#include <wx/wfstream.h>

#include "doc/items/vnLocus.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnVariableContainer.h"
#include "doc/xml/vnDocIO.h"
#include "draw/vnImageBuffer.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "view/images/vnEnvelopeImage.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

class EnvelopeImageTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        Paint();
    }

    // The document's variable a (at 1).
    SymScalar A()
    {
        SymScalar a(std::wstring(L"a"), SCReal(1));
        VariableEngine& variables = Engine().GetVariableEngine();
        variables.Consolidate(a);
        gobject_ptr node;
        variables.MakeValueNode(a, node);
        return a;
    }
    // The tangent a x - y - a^2/4 = 0 of y = x^2 for the variable a.
    std::shared_ptr<vnLineInfinite> Tangent()
    {
        const SymScalar a = A();
        auto item = std::make_shared<vnLineInfinite>(Engine().AddLine(
            a, SymScalar(SCReal(-1)), SymScalar(SCReal(0)) - a * a / SymScalar(SCReal(4)), false));
        Items().Add(item);
        Variables().UpdateFromEngine();
        return item;
    }
    std::shared_ptr<vnEnvelope> Trace(const vnItemRefList& items, double from, double to, double steps,
                                      const SymScalar* variable = nullptr)
    {
        return std::dynamic_pointer_cast<vnEnvelope>(
            doc->AddTrace(variable ? *variable : A(), SCReal(from), SCReal(to), SCReal(steps), items, false)
                .lock());
    }
    // Paints as the canvas does, with its envelope buffers (or with the set
    // given).
    wxImage PaintBuffered(std::shared_ptr<vnEnvelopeBufferSet> set = nullptr)
    {
        wxBitmap bitmap(kWidth, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            FixedMetricsDC surface(&dc);
            surface.SetEnvelopeBufferSet(set ? set : canvas->GetEnvelopeBufferSet());
            surface.SetVisibleRect(Zoom().ToPixelRect(Zoom().GetRegion()));
            view->Draw(surface);
        }
        return bitmap.ConvertToImage();
    }
    vnEnvelopeBufferSet& Buffers() { return *canvas->GetEnvelopeBufferSet(); }
    // The pixel of the tangent for the value at x.
    wxPoint OnTangent(double a, double x) { return Pixel(x, a * x - a * a / 4); }
    static int DifferingPixels(const wxImage& a, const wxImage& b)
    {
        int n = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                n += At(a, wxPoint(x, y)) != At(b, wxPoint(x, y)) ? 1 : 0;
        return n;
    }
    static size_t ShapeCount(const ShapeRecorder* shapes)
    {
        size_t n = 0;
        if (shapes)
            shapes->ForEachTarget([&](int, const vqShapeSet& set) { n += set.GetCount(); });
        return n;
    }
};

TEST_F(EnvelopeImageTest, EachValueIsDrawnOnce)
{
    auto line = Tangent();
    struct Case
    {
        double from, to, steps;
        std::vector<double> values;
    };
    for (const Case& c :
         {Case{0, 1, 5, {0, 0.25, 0.5, 0.75, 1}}, Case{0.5, 1, 1, {0.5}}, Case{-1, -1, 3, {-1}}}) {
        auto trace = Trace({line}, c.from, c.to, c.steps);
        ASSERT_TRUE(trace);
        Paint();
        // Equal values draw the same line again.
        EXPECT_EQ(ShapeCount(Shapes(trace)), c.from == c.to ? size_t(c.steps) : c.values.size()) << c.steps;
        for (const double a : c.values)
            EXPECT_TRUE(Hits(trace, 1, OnTangent(a, -1), 2)) << a;
        Items().Remove(trace);
    }
}

TEST_F(EnvelopeImageTest, TransparencyBlendsTracedColoursTowardWhiteAndLeavesTheirRecords)
{
    auto line = Tangent();
    auto trace = Trace({line}, 0, 0, 1);
    ASSERT_TRUE(trace);
    const wxPoint traced = OnTangent(0, -1.5);
    for (const bool buffered : {false, true}) {
        for (const int transparency : {0, 100}) {
            trace->displayProperties.SetTransparency(transparency);
            const wxImage image = buffered ? PaintBuffered() : Paint();
            const wxColour seen = At(image, traced);
            if (transparency == 100)
                EXPECT_TRUE(IsWhite(seen)) << buffered;
            else
                EXPECT_LT(seen.Red() + seen.Green() + seen.Blue(), 3 * 160) << buffered;
        }
    }
    // The faint copies were the items' only for the drawing.
    EXPECT_FALSE(line->displayProperties.HasAnyProperty());
}

TEST_F(EnvelopeImageTest, PanReusesTheBufferZoomRendersAnew)
{
    auto line = Tangent();
    auto trace = Trace({line}, 0, 1, 5);
    ASSERT_TRUE(trace);
    PaintBuffered();
    ASSERT_EQ(Buffers().GetRenderCount(), 1);
    for (int pan = 0; pan < 2; ++pan) {
        Zoom().Translate(s_vector(SCReal(2), SCReal(1)));
        PaintBuffered();
        PaintBuffered();
    }
    EXPECT_EQ(Buffers().GetRenderCount(), 1) << "pans only blit the buffer";
    // The pick shapes moved with the picture.
    const auto target = view->PickItemTarget(OnTangent(0, -1.5), 3, 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->item.lock(), trace);
    EXPECT_FALSE(IsWhite(At(PaintBuffered(), OnTangent(0, -1.5))));

    Zoom().ZoomBy(1.25);
    PaintBuffered();
    EXPECT_EQ(Buffers().GetRenderCount(), 2);
    EXPECT_TRUE(Hits(trace, 1, OnTangent(0.5, -1), 2));
}

// A picture of the drawing at another resolution (an image file, the web
// page's screenshot) draws the trace afresh and leaves the window's stored
// rendering alone: afterwards the window shows the trace as before.
TEST_F(EnvelopeImageTest, AnExportedPictureLeavesTheWindowsTraceAsItWas)
{
    auto line = Tangent();
    auto trace = Trace({line}, 0, 1, 5);
    ASSERT_TRUE(trace);
    const wxImage before = PaintBuffered();
    ASSERT_EQ(Buffers().GetRenderCount(), 1);
    for (const wxRect& region : {wxRect(), wxRect(100, 80, 200, 150)})
        for (const double dpi : {96.0, 300.0}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, region " << region.width);
            wxImage picture;
            ASSERT_TRUE(view->RenderImage(picture, dpi, vnDrawView::kImagePng, region));
            EXPECT_EQ(DifferingPixels(before, PaintBuffered()), 0) << "the window's trace changed";
            EXPECT_TRUE(Hits(trace, 1, OnTangent(0.5, -1), 2));
        }
    EXPECT_EQ(Buffers().GetRenderCount(), 1) << "the window's rendering is kept";
}

// A stored rendering serves only the pixel size it was drawn at, also from a
// set that hears of no zoom.
TEST_F(EnvelopeImageTest, AStoredRenderingServesOnlyThePixelSizeItWasDrawnAt)
{
    auto line = Tangent();
    auto trace = Trace({line}, 0, 1, 5);
    ASSERT_TRUE(trace);
    const auto deaf = std::make_shared<vnEnvelopeBufferSet>(nullptr);
    PaintBuffered(deaf);
    ASSERT_EQ(deaf->GetRenderCount(), 1);
    Zoom().ZoomBy(2);
    const wxImage zoomed = PaintBuffered(deaf);
    EXPECT_EQ(deaf->GetRenderCount(), 2);
    EXPECT_EQ(DifferingPixels(zoomed, PaintBuffered()), 0);
}

TEST_F(EnvelopeImageTest, ChangingATracedItemDropsOnlyItsEnvelope)
{
    auto line = Tangent();
    auto point = Point(2, 2);
    auto ofLine = Trace({line}, 0, 1, 3);
    auto ofPoint = Trace({point}, 0, 1, 3);
    ASSERT_TRUE(ofLine && ofPoint);
    PaintBuffered();
    ASSERT_EQ(Buffers().GetRenderCount(), 2);
    doc->ClearSelection();
    point->SetSelected(true);
    doc->DragSelection(s_point(0, 0), s_point(1, 0), s_point(0, 0), s_point(10, 0));
    PaintBuffered();
    EXPECT_EQ(Buffers().GetRenderCount(), 3);

    // The canvas's requests: the envelopes tracing an item, then one envelope.
    EXPECT_TRUE(canvas->InvalidateEnvelopeBuffers(line));
    EXPECT_EQ(Buffers().GetCount(), 1u);
    EXPECT_FALSE(canvas->InvalidateEnvelopeBuffers(line)) << "dropped already";
    ofPoint->NotifyListeners(ofPoint);
    EXPECT_EQ(Buffers().GetCount(), 0u);
}

TEST_F(EnvelopeImageTest, VariableTheDocumentLacksDrawsNothing)
{
    auto line = Tangent();
    const SymScalar unknown(std::wstring(L"zz"), SCReal(0));
    auto trace = Trace({line}, 0, 1, 5, &unknown);
    ASSERT_TRUE(trace);
    Paint();
    EXPECT_EQ(ShapeCount(Shapes(trace)), 0u);
    PaintBuffered();
    EXPECT_EQ(Buffers().GetRenderCount(), 0);
}

// The ladder: the segment from (s, 0) to (0, 4 - s), its two ends held by
// coordinate constraints on the variable s, traced for s from 0 to 4. Saved
// and opened again, the trace draws the whole family once more.
TEST_F(EnvelopeImageTest, ASavedTraceOfAConstrainedFigureDrawsAgainWhenOpened)
{
    doc->SetCodec(std::make_shared<vnDocIO>());
    const vnItemRef a = doc->AddPoint(s_point(1, 0), SCReal(0));
    const vnItemRef b = doc->AddPoint(s_point(0, 3), SCReal(0));
    const SymScalar s(std::wstring(L"s"), SCReal(1));
    const SymScalar zero(SCReal(0)), four(SCReal(4));
    ASSERT_FALSE(doc->AddCoordinateConstraint(a, vnValueRef(SymExpression(SymVector(s, zero)), 0)).expired());
    ASSERT_FALSE(
        doc->AddCoordinateConstraint(b, vnValueRef(SymExpression(SymVector(zero, four - s)), 0)).expired());
    const vnItemRef ab = doc->AddLineSegment(a, b);
    ASSERT_FALSE(ab.expired());
    ASSERT_FALSE(doc->AddTrace(s, SCReal(0), SCReal(4), SCReal(9), {ab}, false).expired());

    // The midpoint of the segment for s.
    const auto middle = [this](double value) { return Pixel(value / 2, (4 - value) / 2); };
    const auto expectFamily = [&](const char* when) {
        struct FindTrace : vnItemVisitor
        {
            void VisitEnvelope(vnEnvelope&, const vnItemRef& self) override { found = self.lock(); }
            vnItemPtr found;
        } find;
        doc->Accept(find, false);
        const vnItemPtr traces = find.found;
        ASSERT_TRUE(traces) << when;
        const wxImage image = PaintBuffered();
        for (const double value : {0.5, 3.5}) {
            EXPECT_TRUE(Hits(traces, -1, middle(value), 2)) << when << " s=" << value;
            EXPECT_FALSE(IsWhite(At(image, middle(value)))) << when << " s=" << value;
        }
    };
    expectFamily("drawn");

    const wxString path = wxFileName::CreateTempFileName("vnenvelope");
    {
        wxFileOutputStream out(path);
        ASSERT_TRUE(vnDocIO().Save(*doc, out, true));
    }
    doc->ClearContents();
    Buffers().Clear();
    const bool loaded = vnDocIO().Load(*doc, path, true);
    wxRemoveFile(path);
    ASSERT_TRUE(loaded);
    expectFamily("opened");
}

// The traced picture over a coloured surface: its white lets the surface
// through, its lines show, and the blit covers the bitmap's rectangle.
TEST(vnEnvelopeImageBuffer, WhiteLetsTheSurfaceThroughAndLinesShow)
{
    vnEnvelopeImageBuffer buffer;
    EXPECT_TRUE(buffer.IsEmpty());
    EXPECT_TRUE(buffer.BeginTrace(wxSize(0, 5)).GetDC() == nullptr) << "no pixels, no device";
    vqDC& trace = buffer.BeginTrace(wxSize(40, 20));
    ASSERT_TRUE(trace.GetDC());
    trace.GetDC()->SetPen(wxPen(wxColour(0, 0, 128), 3));
    trace.GetDC()->DrawLine(0, 10, 40, 10);
    buffer.Finish();
    EXPECT_EQ(buffer.GetSize(), wxSize(40, 20));

    wxBitmap bitmap(60, 30, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(wxBrush(wxColour(255, 200, 0)));
        memory.Clear();
        vqDC surface(&memory);
        surface.BeginRecording(0);
        buffer.Blit(surface, 10, 5, wxAND);
        surface.EndRecording();
        EXPECT_EQ(surface.GetRecorder().GetBounds(), wxRect(10, 5, 40, 20));
    }
    const wxImage image = bitmap.ConvertToImage();
    // Away from the line: the surface's own colour.
    for (const wxPoint& p : {wxPoint(20, 8), wxPoint(5, 15), wxPoint(30, 22)}) {
        EXPECT_NEAR(image.GetRed(p.x, p.y), 255, 2) << p.x << "," << p.y;
        EXPECT_NEAR(image.GetGreen(p.x, p.y), 200, 2) << p.x << "," << p.y;
        EXPECT_NEAR(image.GetBlue(p.x, p.y), 0, 2) << p.x << "," << p.y;
    }
    // On the line's middle: the line's colour, which has no white in it.
    EXPECT_NEAR(image.GetRed(30, 15), 0, 2);
    EXPECT_NEAR(image.GetGreen(30, 15), 0, 2);
    EXPECT_NEAR(image.GetBlue(30, 15), 128, 2);

    buffer.Clear();
    EXPECT_TRUE(buffer.IsEmpty());
}

} // namespace
