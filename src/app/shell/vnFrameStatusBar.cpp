/*
 * Builds the five-field status bar, lays the angle choice and the zoom slider over its last two
 * fields, and keeps both up to date. The controls are children of the bar but not managed by its
 * layout, so they are placed again from the field rectangles whenever the bar or the frame changes
 * size. Refreshes are posted as events to the frame and end in RefreshStatusBar, which also syncs
 * the title.
 */
#include "shell/vnFrame.h"

#include "draw/AngleMode.h"
#include "shell/vnZoomSliderPanel.h"

#include <wx/choice.h>
#include <wx/statusbr.h>
#include <wx/xrc/xmlres.h>

namespace {

constexpr int kFieldCount = 5;
constexpr int kAngleField = 3;
constexpr int kZoomField = 4;
constexpr int kTimerPeriod = 500;

} // namespace

void vnFrame::CreateStatusBarControls()
{
    wxStatusBar* bar =
        CreateStatusBar(kFieldCount, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    if (!bar)
        return;
    // The order matters: SyncAngleModeChoice selects degrees as 0 and radians as 1.
    const wxString choices[] = {_("Degrees"), _("Radians")};
    m_angleChoice = new wxChoice(bar, XRCID("ANGLE_MODE_CHANGE"), wxDefaultPosition, wxDefaultSize, 2,
                                 choices, 0, wxDefaultValidator, "choice");
    m_angleChoice->SetSize(65, 5);
    // The toolkit may not go below the control's natural height.
    const int choiceHeight =
        std::max(m_angleChoice->GetSize().GetHeight(), m_angleChoice->GetBestSize().GetHeight());
    // Leaves room around the choice: a height of 24 gives 33.6, cut to 33.
    bar->SetMinHeight(static_cast<int>(choiceHeight * 1.4));
    m_zoomSlider = new vnZoomSliderPanel(bar);
    // The two -1 fields share equally what the fixed widths leave over.
    const int widths[kFieldCount] = {-1, -1, 150, m_angleChoice->GetSize().GetWidth() + 45, 250};
    bar->SetStatusWidths(kFieldCount, widths);
    bar->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        PlaceStatusBarControls();
        // Skipped so that the bar's own size handling still runs.
        event.Skip();
    });
    m_statusTimer = new StatusBarUpdateTimer(this);
    m_statusTimer->Start(kTimerPeriod);
}

void vnFrame::PlaceStatusBarControls()
{
    wxStatusBar* bar = GetStatusBar();
    if (!bar)
        return;
    wxRect field;
    // A control whose field has no rectangle stays where it is.
    if (m_angleChoice && bar->GetFieldRect(kAngleField, field))
        m_angleChoice->SetSize(field.x + 3, field.y + 1, m_angleChoice->GetBestSize().x,
                               m_angleChoice->GetBestSize().y);
    if (m_zoomSlider && bar->GetFieldRect(kZoomField, field))
        m_zoomSlider->SetSize(field.x + 3, field.y + 1, m_zoomSlider->GetBestSize().x,
                              m_zoomSlider->GetBestSize().y);
}

void vnFrame::OnSize(wxSizeEvent& event)
{
    PlaceStatusBarControls();
    PostStatusBarUpdate();
    event.Skip();
}

void vnFrame::PostStatusBarUpdate()
{
    // The queue owns the event; the refresh runs later, and repeated calls each queue their own.
    wxQueueEvent(this, new wxCommandEvent(vnEVT_STATUS_BAR_UPDATE, wxID_ANY));
}

void vnFrame::RefreshStatusBar(wxCommandEvent&)
{
    // A change that no notification reached (a document modified by a
    // panel, a figure closed) shows at the latest here.
    SyncWithSelectedFigure();
    if (wxStatusBar* bar = GetStatusBar())
        bar->Refresh(true);
}

void vnFrame::SyncAngleModeChoice()
{
    if (!m_angleChoice)
        return;
    // Any other mode leaves the selection alone. SetSelection raises no choice event, so
    // OnAngleModeChange is not triggered from here.
    const int mode = GetAngleMode();
    if (mode == kAngleModeDegrees)
        m_angleChoice->SetSelection(0);
    else if (mode == kAngleModeRadians)
        m_angleChoice->SetSelection(1);
}

void vnFrame::UpdateZoomSlider()
{
    wxDocManager* manager = GetDocumentManager();
    if (manager && m_zoomSlider)
        m_zoomSlider->SetView(manager->GetCurrentView());
}

void vnFrame::SetStatusTextOf(int field, const wxString& text)
{
    if (GetStatusBar())
        SetStatusText(text, field);
}

int vnFrame::GetAngleMode() const
{
    // The leading :: picks the global function; without it the method would call itself endlessly.
    return ::GetAngleMode();
}
