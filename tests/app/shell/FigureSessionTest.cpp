// A whole session with the program as a person has it: two segments drawn
// with the tool, one measured, the other's length constrained to a typed 5,
// an end point dragged, the drag undone and redone, the figure saved, closed
// and opened again. After each step the values the figure shows and the
// pixels of the canvas are checked.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/xrc/xmlres.h>
#include <wx/zstream.h>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "draw/vnZoom.h"
#include "shell/FrameTestFixture.h"
#include "shell/vnZoomSliderPanel.h"
#include "shell/wxDocManagerEx.h"
#include "view/modes/EditMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"
#include "wxext/wxAuiNotebookEx.h"

namespace {

class FigureSessionTest : public FrameTestFixture
{
protected:
    void SetUp() override
    {
        FrameTestFixture::SetUp();
        Start();
        if (HasFatalFailure())
            return;
        // A figure file's name, so that opening finds its template.
        const wxString temporary = wxFileName::CreateTempFileName("corvane-session");
        ASSERT_FALSE(temporary.empty());
        wxRemoveFile(temporary);
        path = temporary + ".cvn";
        ASSERT_TRUE(FindView());
    }
    void Started() override
    {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        frame->SetSize(900, 700);
    }
    void TearDown() override
    {
        FrameTestFixture::TearDown();
        if (!path.empty())
            wxRemoveFile(path);
    }

    // The view of the notebook's selected page.
    bool FindView()
    {
        view = nullptr;
        wxAuiNotebookEx* notebook = frame->GetNotebook();
        if (notebook->GetPageCount() > 0)
            view = frame->FindViewOfPage(notebook->GetPage(notebook->GetSelection()));
        doc = view ? view->GetDoc() : nullptr;
        return view && doc && view->GetCanvas();
    }
    vnZoom& Zoom() { return *view->GetCanvas()->GetZoom(); }

    void Command(const char* name) { Command(XRCID(name)); }
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
        Settle(3);
    }
    void Type(const std::wstring& text)
    {
        for (const wchar_t ch : text) {
            wxKeyEvent key(wxEVT_CHAR);
            key.m_keyCode = ch;
            key.m_uniChar = ch;
            view->ProcessEvent(key);
        }
    }
    void Enter()
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = WXK_RETURN;
        key.m_uniChar = 13;
        view->ProcessEvent(key);
        Settle(3);
    }

    template <class T> std::vector<std::shared_ptr<T>> ItemsOf()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder())
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found.push_back(typed);
        return found;
    }
    wxPoint PixelOf(const vnItemPtr& point)
    {
        return Zoom().ToPixel(GetPointLocation(point->GetSCGObject()));
    }
    static double Length(const vnLineSegment& segment)
    {
        s_point p, q;
        if (!segment.GetStartPoint(p) || !segment.GetEndPoint(q))
            return NAN;
        return std::hypot(p.x.x - q.x.x, p.y.x - q.y.x);
    }
    // The pixel of the segment's end (or start).
    wxPoint EndPixel(const vnLineSegment& segment, bool end = true)
    {
        s_point p;
        if (!(end ? segment.GetEndPoint(p) : segment.GetStartPoint(p)))
            return wxDefaultPosition;
        return Zoom().ToPixel(p);
    }
    // The segment with an end drawn nearest the pixel.
    std::shared_ptr<vnLineSegment> SegmentAt(const wxPoint& pixel)
    {
        std::shared_ptr<vnLineSegment> best;
        int bestDistance = 1 << 30;
        for (const auto& segment : ItemsOf<vnLineSegment>())
            for (const bool end : {false, true}) {
                const wxPoint at = EndPixel(*segment, end);
                const int distance = std::abs(at.x - pixel.x) + std::abs(at.y - pixel.y);
                if (distance < bestDistance)
                    bestDistance = distance, best = segment;
            }
        return best;
    }
    // The point item drawn nearest the pixel.
    vnItemPtr PointAt(const wxPoint& pixel)
    {
        vnItemPtr best;
        int bestDistance = 1 << 30;
        for (const auto& point : ItemsOf<vnPoint>()) {
            const wxPoint at = PixelOf(point);
            const int distance = std::abs(at.x - pixel.x) + std::abs(at.y - pixel.y);
            if (distance < bestDistance)
                bestDistance = distance, best = point;
        }
        return best;
    }
    // The measure's value once the background evaluation has it.
    double MeasuredValue(vnDistanceMeasure& measure)
    {
        vnResult result = measure.GetCurrentResult();
        for (int i = 0; i < 400 && result.kind != kResultComplete; ++i) {
            wxMilliSleep(5);
            wxTheApp->ProcessPendingEvents();
            result = measure.GetCurrentResult();
        }
        EXPECT_EQ(result.kind, kResultComplete);
        return result.kind == kResultComplete ? result.value.GetExpression(0).ToScalar().GetValue().x : NAN;
    }

    // What the canvas shows now, after a repaint.
    wxImage CanvasShot()
    {
        vnCanvas* canvas = view->GetCanvas();
        canvas->Refresh(false);
        canvas->Update();
        Settle(3);
        return Screenshot(canvas);
    }
    // Whether a pixel darker than mid grey lies within `radius` of p.
    static bool DarkNear(const wxImage& image, const wxPoint& p, int radius = 3)
    {
        for (int y = p.y - radius; y <= p.y + radius; ++y)
            for (int x = p.x - radius; x <= p.x + radius; ++x)
                if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() &&
                    image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128)
                    return true;
        return false;
    }
    // Non-white pixels in the rectangle.
    static int InkIn(const wxImage& image, const wxRect& rect)
    {
        int count = 0;
        const wxRect r = rect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
        for (int y = r.y; y < r.GetBottom(); ++y)
            for (int x = r.x; x < r.GetRight(); ++x)
                if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 220)
                    ++count;
        return count;
    }
    // The device box the item's label was drawn in; empty when none.
    wxRect LabelBox(const vnItemPtr& item)
    {
        const ShapeRecorder* shapes = view->GetPickSet().FindShapes(item);
        return shapes ? shapes->GetBounds(1) : wxRect();
    }

    vnDrawView* view = nullptr;
    vnDoc* doc = nullptr;
    wxString path;
};

TEST_F(FigureSessionTest, DrawMeasureConstrainDragUndoRedoSaveAndReopen)
{
    // 1. A segment drawn with the tool: two points and the segment between.
    Command("DRAW_LINE_SEGMENT_MODE");
    ASSERT_EQ(view->GetModeKind(), 5);
    const wxPoint a(80, 80), b(240, 80);
    Drag(*view, a, b);
    ASSERT_EQ(ItemsOf<vnPoint>().size(), 2u);
    ASSERT_EQ(ItemsOf<vnLineSegment>().size(), 1u);
    const auto first = ItemsOf<vnLineSegment>().front();
    const double firstLength = Length(*first);
    EXPECT_NEAR(std::abs(EndPixel(*first).x - EndPixel(*first, false).x), 160, 3);
    wxImage shot = CanvasShot();
    EXPECT_TRUE(DarkNear(shot, a));
    EXPECT_TRUE(DarkNear(shot, b));
    EXPECT_TRUE(DarkNear(shot, (a + b) / 2, 1));

    // 2. Its length measured: the measure shows the segment's length.
    Command("EDIT_SELECT_MODE");
    doc->SelectItems({first}, true, true);
    doc->SelectionChanged();
    Command("CALC_DISTANCE_REAL");
    ASSERT_EQ(ItemsOf<vnDistanceMeasure>().size(), 1u);
    const auto measure = ItemsOf<vnDistanceMeasure>().front();
    EXPECT_NEAR(MeasuredValue(*measure), firstLength, 1e-9);
    shot = CanvasShot();
    const wxRect measureLabel = LabelBox(measure);
    ASSERT_FALSE(measureLabel.IsEmpty());
    EXPECT_GT(InkIn(shot, measureLabel), 10);

    // 3. A second segment, its length constrained to a typed 5.
    Command("DRAW_LINE_SEGMENT_MODE");
    const wxPoint c(80, 260), d(300, 260);
    Drag(*view, c, d);
    ASSERT_EQ(ItemsOf<vnLineSegment>().size(), 2u);
    const auto second = SegmentAt(d);
    ASSERT_TRUE(second && second != first);
    Command("EDIT_SELECT_MODE");
    doc->SelectItems({second}, true, true);
    doc->SelectionChanged();
    Command("CONSTRAIN_DISTANCE");
    ASSERT_TRUE(std::dynamic_pointer_cast<vnDrawView::EditMode>(view->GetMode()));
    // The value box has no status text of its own.
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(1).empty());
    Type(L"5");
    Enter();
    EXPECT_EQ(view->GetModeKind(), 0);
    ASSERT_EQ(ItemsOf<vnDistanceConstraint>().size(), 1u);
    const auto constraint = ItemsOf<vnDistanceConstraint>().front();
    EXPECT_EQ(constraint->GetValueText(), L"5");
    EXPECT_NEAR(Length(*second), 5, 1e-9);
    shot = CanvasShot();
    const wxRect constraintLabel = LabelBox(constraint);
    ASSERT_FALSE(constraintLabel.IsEmpty());
    EXPECT_GT(InkIn(shot, constraintLabel), 10);

    // 4. The constrained segment's end dragged: the length stays 5, the
    // end follows the pointer round its other end.
    const wxPoint endBefore = EndPixel(*second);
    const wxPoint secondEndAt = PixelOf(PointAt(endBefore));
    Drag(*view, secondEndAt, secondEndAt + wxPoint(0, 60));
    EXPECT_NEAR(Length(*second), 5, 1e-9);
    const wxPoint endAfter = EndPixel(*second);
    EXPECT_GT(std::abs(endAfter.y - endBefore.y), 20);
    // The measure follows its segment (solving may rescale the figure).
    const double measuredLength = Length(*first);
    EXPECT_NEAR(MeasuredValue(*measure), measuredLength, 1e-9);
    shot = CanvasShot();
    EXPECT_TRUE(DarkNear(shot, endAfter));

    // 5. Undo puts the end back, Redo moves it again. Undo rebuilds the
    // items, so they are found again by place.
    Command(wxID_UNDO);
    ASSERT_TRUE(FindView());
    {
        const auto segment = SegmentAt(endBefore);
        ASSERT_TRUE(segment);
        EXPECT_NEAR(Length(*segment), 5, 1e-9);
        EXPECT_NEAR(EndPixel(*segment).y, endBefore.y, 2);
        ASSERT_EQ(ItemsOf<vnDistanceMeasure>().size(), 1u);
        EXPECT_NEAR(MeasuredValue(*ItemsOf<vnDistanceMeasure>().front()), Length(*SegmentAt(a)), 1e-9);
        shot = CanvasShot();
        EXPECT_TRUE(DarkNear(shot, endBefore));
        EXPECT_FALSE(DarkNear(shot, endAfter));
    }
    Command(wxID_REDO);
    {
        const auto segment = SegmentAt(endAfter);
        ASSERT_TRUE(segment);
        EXPECT_NEAR(Length(*segment), 5, 1e-9);
        EXPECT_NEAR(EndPixel(*segment).y, endAfter.y, 2);
        ASSERT_EQ(ItemsOf<vnDistanceConstraint>().size(), 1u);
        EXPECT_EQ(ItemsOf<vnDistanceConstraint>().front()->GetValueText(), L"5");
        shot = CanvasShot();
        EXPECT_TRUE(DarkNear(shot, endAfter));
    }

    // 6. Saved: the file holds the constraint's 5.
    ASSERT_TRUE(doc->OnSaveDocument(path));
    {
        // The document text, inflated when the file is compressed.
        wxFFile file(path, "rb");
        ASSERT_TRUE(file.IsOpened());
        std::string raw(static_cast<size_t>(file.Length()), '\0');
        ASSERT_EQ(file.Read(raw.data(), raw.size()), raw.size());
        std::string text = raw;
        if (raw.find("<distance_constraint") == std::string::npos) {
            wxMemoryInputStream memory(raw.data(), raw.size());
            wxZlibInputStream zlib(memory, wxZLIB_AUTO);
            text.clear();
            char buffer[4096];
            do {
                zlib.Read(buffer, sizeof buffer);
                text.append(buffer, zlib.LastRead());
            } while (zlib.LastRead() > 0);
        }
        // The text is UTF-16 behind its byte-order mark.
        if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF &&
            static_cast<unsigned char>(text[1]) == 0xFE)
            text = wxString(text.data() + 2, wxMBConvUTF16LE(), text.size() - 2).utf8_string();
        const size_t start = text.find("<distance_constraint");
        ASSERT_NE(start, std::string::npos);
        const size_t end = text.find("</distance_constraint>", start);
        ASSERT_NE(end, std::string::npos);
        const std::string element = text.substr(start, end - start);
        // The value element holds the integer 5.
        const size_t value = element.find("name=\"value\"");
        ASSERT_NE(value, std::string::npos) << element;
        EXPECT_NE(element.find(">5</cn>", value), std::string::npos) << element;
    }

    // 7. Closed and opened again: the same items, values and pixels.
    Command(wxID_CLOSE);
    EXPECT_EQ(App().GetDocManager()->GetDocuments().GetCount(), 0u);
    ASSERT_TRUE(App().GetDocManager()->CreateDocument(path, wxDOC_SILENT));
    Settle(10);
    ASSERT_TRUE(FindView());
    EXPECT_EQ(ItemsOf<vnPoint>().size(), 4u);
    EXPECT_EQ(ItemsOf<vnLineSegment>().size(), 2u);
    ASSERT_EQ(ItemsOf<vnDistanceConstraint>().size(), 1u);
    EXPECT_EQ(ItemsOf<vnDistanceConstraint>().front()->GetValueText(), L"5");
    ASSERT_EQ(ItemsOf<vnDistanceMeasure>().size(), 1u);
    EXPECT_NEAR(MeasuredValue(*ItemsOf<vnDistanceMeasure>().front()), measuredLength, 1e-9);
    const auto reopened = SegmentAt(endAfter);
    ASSERT_TRUE(reopened);
    EXPECT_NEAR(Length(*reopened), 5, 1e-9);
    shot = CanvasShot();
    for (const auto& segment : ItemsOf<vnLineSegment>())
        for (const bool end : {false, true})
            EXPECT_TRUE(DarkNear(shot, EndPixel(*segment, end))) << end;
    EXPECT_GT(InkIn(shot, LabelBox(ItemsOf<vnDistanceConstraint>().front())), 10);
}

// A figure saved at another zoom and opened again: the status bar shows the
// reopened view's zoom, and each segment keeps its stored width, a default
// one and one widened through its properties alike, drawn as that width
// times the zoom.
TEST_F(FigureSessionTest, AReopenedFigureShowsItsZoomAndDrawsItsSegmentsAsWideAsStored)
{
    Command("DRAW_LINE_SEGMENT_MODE");
    const wxPoint a(80, 100), b(300, 100), c(80, 220), d(300, 220);
    Drag(*view, a, b);
    Drag(*view, c, d);
    Command("EDIT_SELECT_MODE");
    ASSERT_EQ(ItemsOf<vnLineSegment>().size(), 2u);
    constexpr int kWide = 4;
    SegmentAt(d)->displayProperties.SetLineWidth(kWide);
    doc->Modify(true);
    view->ZoomBy(1.5);
    Settle(3);
    const double scale = view->GetScale();
    ASSERT_GT(scale, 1.01);

    // The pixels across a horizontal segment at its middle.
    const auto thickness = [&](const wxImage& shot, const vnLineSegment& segment) {
        const wxPoint middle = (EndPixel(segment) + EndPixel(segment, false)) / 2;
        int ink = 0;
        for (int y = middle.y - 15; y <= middle.y + 15; ++y)
            if (y >= 0 && y < shot.GetHeight() &&
                shot.GetRed(middle.x, y) + shot.GetGreen(middle.x, y) + shot.GetBlue(middle.x, y) < 3 * 200)
                ++ink;
        return ink;
    };
    struct Drawn
    {
        int width;
        int pixels;
    };
    const auto measure = [&] {
        const wxImage shot = CanvasShot();
        std::vector<Drawn> drawn;
        for (const auto& segment : ItemsOf<vnLineSegment>())
            drawn.push_back({segment->displayProperties.GetLineWidth(segment->GetDisplayKind()),
                             thickness(shot, *segment)});
        // Top to bottom.
        std::sort(drawn.begin(), drawn.end(), [](const Drawn& p, const Drawn& q) { return p.width < q.width; });
        return drawn;
    };
    const std::vector<Drawn> before = measure();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[1].width, kWide);
    for (const Drawn& segment : before)
        EXPECT_NEAR(segment.pixels, std::max(1.0, std::floor(segment.width * scale)), 1) << segment.width;
    EXPECT_GT(before[1].pixels, before[0].pixels);

    ASSERT_TRUE(doc->OnSaveDocument(path));
    Command(wxID_CLOSE);
    ASSERT_EQ(App().GetDocManager()->GetDocuments().GetCount(), 0u);
    ASSERT_TRUE(App().GetDocManager()->CreateDocument(path, wxDOC_SILENT));
    Settle(10);
    ASSERT_TRUE(FindView());
    EXPECT_NEAR(view->GetScale(), scale, 1e-9);
    ASSERT_TRUE(frame->GetZoomSlider());
    EXPECT_EQ(frame->GetZoomSlider()->GetView(), view);
    EXPECT_EQ(frame->GetZoomSlider()->GetLabelText(),
              wxString::Format("%d%%", static_cast<int>(std::floor(scale * 100.0 + 0.5))));
    const std::vector<Drawn> after = measure();
    ASSERT_EQ(after.size(), 2u);
    // The stored widths come back, and each line is drawn exactly as wide as
    // it was before the figure was saved.
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].width, before[i].width) << i;
        EXPECT_EQ(after[i].pixels, before[i].pixels) << i;
        EXPECT_NEAR(after[i].pixels, std::max(1.0, std::floor(after[i].width * scale)), 1) << i;
    }
    EXPECT_GT(after[1].pixels, after[0].pixels);
}

} // namespace
