#include "view/vnCanvas.h"
#include "draw/vqDC.h"

#include "shell/vnApp.h"

#include "support/WxTestEnvironment.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i)
        wxYield();
}

} // namespace

TEST(vnCanvasTest, WithoutAViewItPaintsWhiteAndKeepsAnOffscreenBitmapOfAtLeastOnePixel)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(10, 10), wxSize(300, 200));
    frame->SetBackgroundColour(*wxRED);
    auto* canvas = new vnCanvas(nullptr, frame);
    frame->Show();
    Settle();
    canvas->Refresh();
    canvas->Update();
    Settle();

    const wxSize size = canvas->GetClientSize();
    ASSERT_GT(size.x, 10);
    const auto screenshot = [&] {
        wxBitmap shot(size.x, size.y);
        {
            wxClientDC client(canvas);
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
        }
        return shot.ConvertToImage();
    };
    // A loaded X server may show the paint a little later.
    wxImage image = screenshot();
    for (int wait = 0; wait < 50 && image.GetRed(size.x / 2, size.y / 2) != 255; ++wait) {
        wxMilliSleep(20);
        Settle();
        image = screenshot();
    }
    for (const wxPoint p : {wxPoint(0, 0), wxPoint(size.x / 2, size.y / 2), wxPoint(size.x - 1, size.y - 1)})
        EXPECT_EQ(wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y)),
                  *wxWHITE);
    ASSERT_TRUE(canvas->GetOffscreenBitmap());
    EXPECT_EQ(canvas->GetOffscreenBitmap()->GetSize(), size);

    canvas->SetSize(0, 0);
    wxSizeEvent resized(wxSize(0, 0), canvas->GetId());
    resized.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(resized);
    EXPECT_EQ(canvas->GetOffscreenBitmap()->GetSize(), wxSize(1, 1));

    // Drawing contexts asked for value buffers get the canvas's own set.
    ASSERT_TRUE(canvas->GetValueBufferSet());
    wxMemoryDC memory(*canvas->GetOffscreenBitmap());
    EXPECT_EQ(canvas->MakeDC(&memory, true, false)->GetValueBufferSet(), canvas->GetValueBufferSet());
    EXPECT_FALSE(canvas->MakeDC(&memory, false, false)->GetValueBufferSet());

    // Input without a drawing view is passed over.
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(click.GetSkipped());
    frame->Destroy();
    Settle();
}

namespace {

// Counts the figure's drawings.
class CountingCanvas : public vnCanvas
{
public:
    explicit CountingCanvas(wxWindow* parent) : vnCanvas(nullptr, parent) {}
    void DrawOn(wxDC& dc, bool valueBuffers, bool envelopeBuffers) override
    {
        ++draws;
        vnCanvas::DrawOn(dc, valueBuffers, envelopeBuffers);
    }
    int draws = 0;
};

// Counts the paints that reach the canvas, whoever asked for them.
class PaintCounter : public wxEvtHandler
{
public:
    PaintCounter() { Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { ++paints, event.Skip(); }); }
    int paints = 0;
};

} // namespace

TEST(vnCanvasTest, APaintNobodyAskedForShowsTheLastPictureAndARefreshDrawsAgain)
{
    // A large figure takes long to draw; the toolkit repaints the canvas on
    // its own whenever the window around it changes (a status text at every
    // pointer move): those paints must not draw the figure again.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(10, 10), wxSize(300, 200));
    auto* canvas = new CountingCanvas(frame);
    PaintCounter counter;
    canvas->PushEventHandler(&counter);
    frame->Show();
    Settle();
    canvas->Refresh();
    canvas->Update();
    Settle();
    const int draws = canvas->draws;
    ASSERT_GE(draws, 1);

    const int paints = counter.paints;
    canvas->wxPanel::Refresh();
    canvas->Update();
    frame->Refresh();
    frame->Update();
    Settle();
    ASSERT_GT(counter.paints, paints) << "the toolkit painted the canvas";
    EXPECT_EQ(canvas->draws, draws) << "and showed the last picture";

    canvas->Refresh();
    canvas->Update();
    Settle();
    EXPECT_EQ(canvas->draws, draws + 1) << "a Refresh draws the figure again";

    canvas->PopEventHandler();
    frame->Destroy();
    Settle();
}
