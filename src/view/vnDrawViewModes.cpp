// The drawing view's stack of interaction modes: the mode on top receives
// the canvas's events; tool commands replace the stack, temporary modes are
// pushed over it and pop themselves.

#include <wx/xrc/xmlres.h>

#include "app/vnFrame.h"
#include "app/vnToolPanel.h"
#include "draw/vnCanvas.h"
#include "view/modes/SelectMode.h"
#include "view/vnDrawView.h"

namespace {

// Tells the drawing and annotation tool panels about the current mode.
void NotifyModePanels(int kind, int value)
{
    vnFrame* frame = GetMainFrame();
    if (!frame)
        return;
    vnToolPanelMessage message;
    message.kind = kind;
    message.value = value;
    frame->NotifyToolPanel(XRCID("wxID_PANEL_DRAWING_AUI"), message);
    frame->NotifyToolPanel(XRCID("wxID_PANEL_ANNOTATIONS_AUI"), message);
}

} // namespace

vnDrawView::ModePtr vnDrawView::GetMode() const
{
    return m_modes.empty() ? nullptr : m_modes.front();
}

int vnDrawView::GetModeKind() const
{
    return m_modes.empty() ? -1 : m_modes.front()->GetKind();
}

void vnDrawView::PushMode(const ModePtr& mode)
{
    if (!mode)
        return;
    // Taken before the push, because OnModeChanged reads the new top from the stack itself and
    // needs the former one handed over.
    const ModePtr old = GetMode();
    m_modes.push_front(mode);
    OnModeChanged(old);
}

void vnDrawView::PopMode()
{
    if (m_modes.empty())
        return;
    // This shared pointer keeps the popped mode alive until OnModeChanged has deactivated it.
    const ModePtr old = GetMode();
    m_modes.pop_front();
    OnModeChanged(old);
}

void vnDrawView::SetMode(ModePtr mode)
{
    if (!mode)
        return;
    // Choosing the tool that is already active switches back to selection. The kinds are compared
    // before ClearModes, since GetModeKind gives -1 on an empty stack.
    if (!m_modes.empty() && mode->GetKind() == GetModeKind())
        mode = std::make_shared<SelectMode>(this);
    ClearModes();
    PushMode(mode);
}

void vnDrawView::ClearModes()
{
    // Modes leave one at a time, so with B over A, A is activated when B goes and deactivated
    // again when it is popped itself.
    while (!m_modes.empty())
        PopMode();
    NotifyModePanels(0, 0);
}

void vnDrawView::OnModeChanged(const ModePtr& old)
{
    // The old mode is shut down before the new one activates. After a push it stays on the stack
    // underneath, and is activated again once the mode above it pops.
    if (old)
        old->Deactivate();
    vnCanvas* canvas = m_canvas.get();
    if (canvas && canvas->HasCapture())
        canvas->ReleaseMouse();
    const ModePtr current = GetMode();
    if (current) {
        if (vnFrame* frame = GetMainFrame())
            frame->SetStatusTextOf(1, current->GetStatusText());
        if (canvas && current->GetCursor())
            canvas->SetCursor(*current->GetCursor());
        current->Activate();
        NotifyModePanels(1, current->GetKind());
    }
    // Keys held under the old mode do not carry over into the new one.
    m_keyStates = {};
    if (canvas)
        canvas->Refresh(false);
}

void vnDrawView::SetConflictLock(bool on)
{
    if (on == m_conflictLock)
        return;
    if (vnFrame* frame = GetMainFrame())
        frame->SetLocked(on);
    m_outputSuppressed = on;
    m_conflictLock = on;
}
