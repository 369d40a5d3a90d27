#pragma once
// The base of the frame's tool panels: a panel that is set up once its pane is
// in place and that takes the frame's messages.

#include <wx/panel.h>

// What the frame hands to a tool panel. Senders fill what their kind needs:
// an integer value or an object.
struct vnToolPanelMessage
{
    int kind = 0;
    int value = 0;
    wxObject* object = nullptr;
    int detail = 0;
};

class vnToolPanel : public wxPanel
{
public:
    vnToolPanel() = default;

    // Runs once the panel's pane was added; empty here.
    virtual void InitPanel() {}
    // A message from the frame; ignored here.
    virtual void OnNotify(const vnToolPanelMessage& message) { (void)message; }

private:
    wxDECLARE_DYNAMIC_CLASS(vnToolPanel);
};
