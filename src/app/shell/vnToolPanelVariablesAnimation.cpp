// The variables pane's animation: the selected variable runs between its
// limits in idle time while the figure follows, by the time actually passed
// since the previous step. Modes: 0 once up and back to the start value,
// 1 up and again from the lower limit, 2 up, down and back to the start
// value, 3 up and down until stopped. Also the mode and duration settings
// with their pictures.

#include "shell/vnToolPanelVariables.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>

#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "shell/vnApp.h"
#include "wxext/wxBitmapButtonEx.h"

namespace {

const char* const kModePictureFiles[4] = {
    "panels/TB32x16_anim_once.png",
    "panels/TB32x16_anim_cont.png",
    "panels/TB32x16_anim_once_pp.png",
    "panels/TB32x16_anim_cont_pp.png",
};

// The clock face of the duration picture: its centre and the top of the
// hand, in the picture's pixels. A duration of i seconds shows i/60 of a
// turn.
constexpr int kClockX = 11;
constexpr int kClockY = 13;
constexpr int kClockTop = 5;
constexpr int kSecondsPerTurn = 60;
// Pictures are read with their alpha turned into a mask at this level.
constexpr unsigned char kMaskAlphaThreshold = 128;

void SetPressed(wxBitmapButtonEx* button, bool pressed)
{
    if (button && button->m_checked != pressed) {
        button->m_checked = pressed;
        button->Update();
    }
}

wxBitmap ReadResourcePicture(const wxString& name)
{
    auto* app = dynamic_cast<vnApp*>(wxTheApp);
    if (!app)
        return wxBitmap();
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(app->GetResourcePath(name)));
    if (!file || !file->GetStream())
        return wxBitmap();
    wxImage image;
    {
        wxLogNull quiet;
        if (!image.LoadFile(*file->GetStream(), wxBITMAP_TYPE_PNG))
            return wxBitmap();
    }
    if (image.HasAlpha())
        image.ConvertAlphaToMask(kMaskAlphaThreshold);
    return wxBitmap(image);
}

} // namespace

// ---- Pictures ----

void vnToolPanelVariables::PreparePictures()
{
    for (int mode = 0; mode < 4; ++mode)
        m_modePictures[mode] = ReadResourcePicture(kModePictureFiles[mode]);
    if (m_modeBitmap)
        m_modeBitmap->SetBitmap(m_modePictures[0]);
    PrepareDurationPictures();
}

void vnToolPanelVariables::PrepareDurationPictures()
{
    m_durationPictures.clear();
    m_durationFace = wxImage();
    if (!m_durationBitmap)
        return;
    const wxBitmap resource = m_durationBitmap->GetBitmap();
    if (!resource.IsOk())
        return;
    // The face as plain colours, before its white is masked out.
    m_durationFace = resource.ConvertToImage();
    if (m_durationFace.HasAlpha())
        m_durationFace.ClearAlpha();
    wxImage masked = m_durationFace.Copy();
    masked.SetMaskColour(255, 255, 255);
    m_durationBase = wxBitmap(masked);
    if (!m_duration)
        return;
    // The pictures are drawn when first shown; start-up draws none.
    m_durationPicturesFrom = m_duration->GetMin();
    m_durationPictures.resize(size_t(std::max(0, m_duration->GetMax() - m_duration->GetMin() + 1)));
}

wxBitmap vnToolPanelVariables::DrawDurationPicture(int seconds) const
{
    if (seconds <= 0)
        return m_durationBase;
    // The slice in red on white, then put on the face by a bitwise AND of
    // each colour, so that the face's dark lines stay on top.
    wxBitmap slice(m_durationFace.GetWidth(), m_durationFace.GetHeight(), 24);
    {
        wxMemoryDC dc(slice);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxRED_PEN);
        dc.SetBrush(*wxRED_BRUSH);
        if (seconds == 1) {
            dc.DrawLine(kClockX, kClockY, kClockX, kClockTop);
        } else {
            // From the hand turned clockwise by the duration back to 12
            // o'clock: the toolkit's arc runs counter-clockwise.
            const double angle = seconds * 2 * M_PI / kSecondsPerTurn;
            const double radius = kClockY - kClockTop;
            const int startX = static_cast<int>(kClockX + radius * std::sin(angle));
            const int startY = static_cast<int>(kClockY - radius * std::cos(angle));
            dc.DrawArc(startX, startY, kClockX, kClockTop, kClockX, kClockY);
        }
    }
    wxImage picture = m_durationFace.Copy();
    const wxImage overlay = slice.ConvertToImage();
    unsigned char* out = picture.GetData();
    const unsigned char* over = overlay.GetData();
    const size_t bytes = size_t(picture.GetWidth()) * size_t(picture.GetHeight()) * 3;
    for (size_t b = 0; b < bytes; ++b)
        out[b] &= over[b];
    picture.SetMaskColour(255, 255, 255);
    return wxBitmap(picture);
}

const wxBitmap& vnToolPanelVariables::GetModePicture(int mode) const
{
    // A mode no picture belongs to shows the first one.
    return m_modePictures[mode >= 0 && mode < 4 ? mode : 0];
}

const wxBitmap& vnToolPanelVariables::GetDurationPicture(int value) const
{
    const long index = long(value) - m_durationPicturesFrom;
    if (index < 0 || index >= long(m_durationPictures.size()))
        return m_emptyPicture;
    wxBitmap& picture = m_durationPictures[size_t(index)];
    if (!picture.IsOk())
        picture = DrawDurationPicture(value);
    return picture;
}

void vnToolPanelVariables::ShowModePicture(int mode)
{
    if (!m_modeBitmap)
        return;
    const wxBitmap& picture = GetModePicture(mode);
    if (!m_modeBitmap->GetBitmap().IsSameAs(picture))
        m_modeBitmap->SetBitmap(picture);
}

void vnToolPanelVariables::ShowDurationPicture(int value)
{
    if (!m_durationBitmap)
        return;
    const wxBitmap& picture = GetDurationPicture(value);
    if (!m_durationBitmap->GetBitmap().IsSameAs(picture))
        m_durationBitmap->SetBitmap(picture);
}

// ---- Playing ----

void vnToolPanelVariables::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

long long vnToolPanelVariables::Now() const
{
    if (m_clock)
        return m_clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void vnToolPanelVariables::SetAnimationState(int state)
{
    if (state == m_animationState)
        return;
    if (m_animationState == kPaused)
        SetPressed(m_pause, false);
    if (m_animationState == kPlaying)
        SetPressed(m_play, false);
    if (state == kPaused)
        SetPressed(m_pause, true);
    if (state == kPlaying) {
        SetPressed(m_play, true);
        if (m_animationState == kStopped) {
            vnVariable changed = EditedVariable();
            m_startValue = changed.value.GetValue().x;
            m_hasStartValue = true;
            m_direction = 1;
            // The sweep starts at the lower limit, which the figure takes
            // as it takes every step.
            changed.value = SymScalar(changed.minimum);
            CommitVariable(changed, vnDoc::VariableRoute::kContinuous);
        }
    }
    if (state == kPlaying || state == kPaused)
        m_stepStart = Now();
    m_animationState = state;
}

void vnToolPanelVariables::Play()
{
    SetAnimationState(m_animationState == kPlaying ? kPaused : kPlaying);
}

void vnToolPanelVariables::Pause()
{
    if (m_animationState == kPaused)
        SetAnimationState(kPlaying);
    else if (m_animationState == kPlaying)
        SetAnimationState(kPaused);
}

double vnToolPanelVariables::StopAnimation()
{
    vnVariable changed = EditedVariable();
    // Without a start since the variable was chosen there is nothing to go
    // back to: the value stays.
    if (m_hasStartValue)
        changed.value = SymScalar(SCReal(m_startValue));
    SetAnimationState(kStopped);
    const double lower = std::min(changed.minimum.x, changed.maximum.x);
    const double upper = std::max(changed.minimum.x, changed.maximum.x);
    const double value = std::clamp(changed.value.GetValue().x, lower, upper);
    if (value != changed.value.GetValue().x)
        changed.value = SymScalar(SCReal(value));
    CommitVariable(changed, vnDoc::VariableRoute::kContinuous);
    return value;
}

void vnToolPanelVariables::GoToBeginning()
{
    vnVariable changed = EditedVariable();
    changed.value = SymScalar(changed.minimum);
    CommitVariable(changed, vnDoc::VariableRoute::kContinuous);
}

void vnToolPanelVariables::GoToEnd()
{
    vnVariable changed = EditedVariable();
    changed.value = SymScalar(changed.maximum);
    CommitVariable(changed, vnDoc::VariableRoute::kContinuous);
}

void vnToolPanelVariables::StepAnimation()
{
    if (m_animationState != kPlaying)
        return;
    vnVariable variable = EditedVariable();
    const long long now = Now();
    const double step = variable.GetAnimationRate() * double(now - m_stepStart);
    m_stepStart = now;
    const double lower = variable.minimum.x;
    const double upper = variable.maximum.x;
    double value = variable.value.GetValue().x;
    if (m_direction > 0) {
        value += step;
        if (value >= upper) {
            if (variable.animationMode == 1) {
                value = lower;
            } else if (variable.animationMode == 2 || variable.animationMode == 3) {
                m_direction = -1;
                value = upper;
            } else {
                StopAnimation();
                return;
            }
        }
    } else {
        value -= step;
        if (value <= lower) {
            if (variable.animationMode == 3) {
                m_direction = 1;
                value = lower;
            } else {
                StopAnimation();
                return;
            }
        }
    }
    if (upper >= lower)
        value = std::clamp(value, lower, upper);
    variable.value = SymScalar(SCReal(value));
    CommitVariable(variable, vnDoc::VariableRoute::kContinuous);
}

void vnToolPanelVariables::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (m_animationState != kPlaying)
        return;
    // Within the same millisecond there is nothing to move.
    if (Now() != m_stepStart)
        StepAnimation();
    // A step need not cause a repaint, and without one the toolkit would not
    // go idle again until the next input: ask for the next step directly.
    if (m_animationState == kPlaying)
        event.RequestMore();
}

void vnToolPanelVariables::OnBeginning(wxCommandEvent&)
{
    GoToBeginning();
}

void vnToolPanelVariables::OnEnd(wxCommandEvent&)
{
    GoToEnd();
}

void vnToolPanelVariables::OnPlay(wxCommandEvent&)
{
    Play();
}

void vnToolPanelVariables::OnPause(wxCommandEvent&)
{
    Pause();
}

void vnToolPanelVariables::OnStop(wxCommandEvent&)
{
    StopAnimation();
}

// ---- Settings ----

void vnToolPanelVariables::ApplyAnimationMode(int mode)
{
    ApplyPendingEdits();
    vnVariable& variable = GetSelectedVariable();
    if (&variable == &m_blankVariable)
        return;
    vnDocUndo undo(GetDocument(), _("Set Animation Mode"));
    if (variable.animationMode == mode)
        return;
    variable.animationMode = mode;
    RefreshDetails();
    undo.Commit();
}

void vnToolPanelVariables::OnModeSpin(wxSpinEvent& event)
{
    ApplyAnimationMode(event.GetPosition());
}

void vnToolPanelVariables::ApplyDurationChange()
{
    if (!m_duration)
        return;
    vnVariable& variable = GetSelectedVariable();
    if (&variable == &m_blankVariable)
        return;
    vnDocUndo undo(GetDocument(), _("Set Animation Duration"));
    const int value = m_duration->GetValue();
    if (variable.animationDuration == value)
        return;
    variable.animationDuration = value;
    ShowDurationPicture(value);
    undo.Commit();
}

void vnToolPanelVariables::OnDurationSpin(wxSpinEvent&)
{
    ApplyDurationChange();
}

void vnToolPanelVariables::ApplyDuration()
{
    if (!m_duration || IsBeingDeleted())
        return;
    vnVariable& variable = GetSelectedVariable();
    if (&variable == &m_blankVariable)
        return;
    vnDocUndo undo(GetDocument(), _("Set Animation Duration"));
    const int value = std::clamp(m_duration->GetValue(), m_duration->GetMin(), m_duration->GetMax());
    if (value == variable.animationDuration)
        return;
    variable.animationDuration = value;
    m_duration->SetValue(value);
    ShowDurationPicture(value);
    undo.Commit();
}
