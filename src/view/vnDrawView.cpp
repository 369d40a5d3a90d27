/*
 * Ties a document view to its canvas, a page in the main frame's notebook. OnCreate makes both,
 * updates and accepted zooms request a repaint, and OnClose or the destructor takes them down. The
 * weak reference to the canvas turns null once that window is destroyed, so later calls test it
 * first.
 */
#include "view/vnDrawView.h"

#include "app/vnFrame.h"
#include "doc/vnDoc.h"
#include "draw/vnCanvas.h"
#include "wxext/wxAuiNotebookEx.h"

wxIMPLEMENT_DYNAMIC_CLASS(vnDrawView, wxView);

int vnDrawView::s_navigationDefault = 1;

namespace {

constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 8.0;

} // namespace

vnDrawView::vnDrawView()
{
    MakeImages();
}

vnDrawView::~vnDrawView()
{
    // The canvas may outlive the view only when the frame did not take its
    // page back (no frame); it must not reach a view that is gone.
    if (vnCanvas* canvas = m_canvas.get()) {
        if (vnFrame* frame = GetMainFrame())
            frame->RemovePageOf(canvas);
        canvas->Destroy();
    }
}

bool vnDrawView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    vnFrame* frame = GetMainFrame();
    if (!frame || !frame->GetNotebook())
        return false;
    m_canvas = new vnCanvas(this, frame->GetNotebook());
    if (!frame->AddPage(m_canvas.get(), doc->GetUserReadableName(), true, wxBitmap())) {
        m_canvas->Destroy();
        return false;
    }
    return true;
}

bool vnDrawView::OnClose(bool deleteWindow)
{
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    if (vnCanvas* canvas = m_canvas.get()) {
        if (vnFrame* frame = GetMainFrame())
            frame->RemovePageOf(canvas);
        // Without deleteWindow the canvas stays referenced, and the destructor destroys it later.
        if (deleteWindow)
            canvas->Destroy();
    }
    return true;
}

void vnDrawView::OnChangeFilename()
{
    wxView::OnChangeFilename();
    vnFrame* frame = GetMainFrame();
    if (frame && m_canvas && GetDocument())
        frame->SetPageTextOf(m_canvas.get(), GetDocument()->GetUserReadableName());
}

bool vnDrawView::ShowInFrame()
{
    vnFrame* frame = GetMainFrame();
    if (!frame || !wxDynamicCast(GetDocument(), vnDoc) || !m_canvas)
        return false;
    return frame->SelectPageOf(m_canvas.get());
}

wxWindow* vnDrawView::GetPageWindow() const
{
    return m_canvas.get();
}

void vnDrawView::OnUpdate(wxView*, wxObject*)
{
    ++m_updateCount;
    if (m_canvas)
        m_canvas->Refresh(false);
}

void vnDrawView::ZoomBy(double factor)
{
    const double scale = m_scale * factor;
    // The negated range test also refuses a NaN factor, and the slack absorbs rounding at the
    // limits. From 4.0, a factor of 2 gives 8.0 and is taken; another gives 16.0 and changes
    // nothing.
    if (!(scale >= kMinScale - 1e-12 && scale <= kMaxScale + 1e-12))
        return;
    m_scale = scale;
    if (m_canvas)
        m_canvas->Refresh(false);
}

void vnDrawView::SetCanvas(vnCanvas* canvas)
{
    // A canvas held before is let go, not destroyed; the new one is destroyed with the view.
    m_canvas = canvas;
}
