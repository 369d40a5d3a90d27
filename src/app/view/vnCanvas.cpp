#include "view/vnCanvas.h"

#include "draw/vnValueBufferSet.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/images/vnEnvelopeImage.h"
#include "view/vnDrawView.h"
#include "wxext/wxGCDCEx.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>

namespace {

std::function<void()>& FirstPaintHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

wxBEGIN_EVENT_TABLE(vnCanvas, wxPanel) EVT_MOUSE_EVENTS(vnCanvas::OnMouse) EVT_SIZE(vnCanvas::OnSize)
    EVT_CHAR(vnCanvas::OnChar) EVT_KEY_DOWN(vnCanvas::OnKeyDown) EVT_KEY_UP(vnCanvas::OnKeyUp)
        EVT_SCROLLWIN(vnCanvas::OnScrollWin) EVT_PAINT(vnCanvas::OnPaint) EVT_IDLE(vnCanvas::OnIdle)
            EVT_MOUSE_CAPTURE_LOST(vnCanvas::OnMouseCaptureLost) wxEND_EVENT_TABLE()

                vnCanvas::vnCanvas(wxView* view, wxWindow* parent, const wxPoint& pos, const wxSize& size,
                                   long style)
    : wxPanel(parent, wxID_ANY, pos, size, style, "panel"), m_view(view),
      m_drawView(dynamic_cast<vnDrawView*>(view)), m_zoom(new vnZoom(this))
{
    SetBackgroundColour(*wxWHITE);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Rendered formulas of values, dropped when a value dies and cleared
    // when the zoom changes.
    m_valueBuffers = std::make_shared<vnValueBufferSet>(m_zoom);
    // Rendered envelopes, dropped when the zoom factor or the geometry scale
    // changes and when an envelope or an item it traces changes.
    m_envelopeBuffers = std::make_shared<vnEnvelopeBufferSet>(m_zoom);
}

void vnCanvas::RemoveEnvelopeBuffer(const std::weak_ptr<vnItem>& item)
{
    if (m_envelopeBuffers)
        m_envelopeBuffers->RemoveBuffer(item);
}

void vnCanvas::ClearEnvelopeBuffers()
{
    if (m_envelopeBuffers)
        m_envelopeBuffers->Clear();
}

bool vnCanvas::InvalidateEnvelopeBuffers(const std::weak_ptr<vnItem>& item)
{
    return m_envelopeBuffers && m_envelopeBuffers->InvalidateUsing(item);
}

vnCanvas::~vnCanvas()
{
    // The buffer sets listen to the zoom: they go first.
    m_envelopeBuffers.reset();
    m_valueBuffers.reset();
    delete m_zoom;
    m_bitmap.reset();
}

void vnCanvas::SetFirstPaintHook(std::function<void()> hook)
{
    FirstPaintHook() = std::move(hook);
}

std::shared_ptr<vqDC> vnCanvas::MakeDC(wxDC* dc, bool valueBuffers, bool envelopeBuffers)
{
    auto vdc = std::make_shared<vqDC>();
    if (!dc)
        return vdc;
    if (valueBuffers && m_valueBuffers)
        vdc->SetValueBufferSet(m_valueBuffers);
    vdc->SetEnvelopeBuffersOn(envelopeBuffers);
    if (envelopeBuffers && m_envelopeBuffers)
        vdc->SetEnvelopeBufferSet(m_envelopeBuffers);
    vdc->SetDC(dc);
    return vdc;
}

std::shared_ptr<vqDC> vnCanvas::MakeSharedDC(std::shared_ptr<wxDC> dc, bool valueBuffers,
                                             bool envelopeBuffers)
{
    auto vdc = std::make_shared<vqDC>();
    if (!dc)
        return vdc;
    if (valueBuffers && m_valueBuffers)
        vdc->SetValueBufferSet(m_valueBuffers);
    vdc->SetEnvelopeBuffersOn(envelopeBuffers);
    if (envelopeBuffers && m_envelopeBuffers)
        vdc->SetEnvelopeBufferSet(m_envelopeBuffers);
    vdc->SetDC(std::move(dc));
    return vdc;
}

void vnCanvas::DrawOn(wxDC& dc, bool valueBuffers, bool envelopeBuffers)
{
    if (!m_drawView) {
        if (m_view)
            m_view->OnDraw(&dc);
        return;
    }
    std::shared_ptr<vqDC> vdc = MakeDC(&dc, valueBuffers, envelopeBuffers);
    if (m_zoom)
        vdc->SetVisibleRect(m_zoom->ToPixelRect(m_zoom->GetRegion()));
    m_drawView->Draw(*vdc);
}

void vnCanvas::OnPaint(wxPaintEvent&)
{
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0) {
        wxPaintDC nothingToPaint(this);
        return;
    }
    wxPaintDC window(this);
    if (!m_bitmap || m_bitmap->GetSize() != client) {
        m_bitmap = std::make_shared<wxBitmap>(client);
        m_paintedHolds = false;
    }
    if (!m_paintedHolds) {
        // Holds from here on: a Refresh asked for while the figure draws
        // paints it once more.
        m_paintedHolds = true;
        wxMemoryDC memory(*m_bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        {
            wxGCDCEx gc(memory);
            gc.GetImplEx(&memory);
            DrawOn(gc, true, true);
        }
        memory.SelectObject(wxNullBitmap);
    }
    window.DrawBitmap(*m_bitmap, 0, 0);
    if (FirstPaintHook()) {
        const std::function<void()> hook = std::move(FirstPaintHook());
        FirstPaintHook() = nullptr;
        hook();
    }
}

void vnCanvas::Refresh(bool eraseBackground, const wxRect* rect)
{
    m_paintedHolds = false;
    wxPanel::Refresh(eraseBackground, rect);
}

void vnCanvas::OnSize(wxSizeEvent& event)
{
    const wxSize client = GetClientSize();
    m_bitmap = std::make_shared<wxBitmap>(std::max(client.x, 1), std::max(client.y, 1));
    if (m_zoom)
        m_zoom->UpdateRegion();
    Refresh(true);
    event.Skip();
}

void vnCanvas::ForwardEvent(wxEvent& event)
{
    if (m_drawView)
        m_drawView->ProcessEvent(event);
    else
        event.Skip();
}

void vnCanvas::OnMouse(wxMouseEvent& event)
{
    ForwardEvent(event);
}

void vnCanvas::OnMouseCaptureLost(wxMouseCaptureLostEvent& event)
{
    ForwardEvent(event);
}

void vnCanvas::OnScrollWin(wxScrollWinEvent& event)
{
    ForwardEvent(event);
}

void vnCanvas::OnIdle(wxIdleEvent& event)
{
    ForwardEvent(event);
}

void vnCanvas::OnChar(wxKeyEvent& event)
{
    if (m_drawView)
        m_drawView->OnChar(event);
    else
        event.Skip();
}

void vnCanvas::OnKeyDown(wxKeyEvent& event)
{
    if (m_drawView)
        m_drawView->OnKeyDown(event);
    else
        event.Skip();
}

void vnCanvas::OnKeyUp(wxKeyEvent& event)
{
    if (m_drawView)
        m_drawView->OnKeyUp(event);
    else
        event.Skip();
}
