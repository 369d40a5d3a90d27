#pragma once
// The frame's tool panels: a panel that is set up once its pane is in place
// and that takes the frame's messages. The drawing and annotation panels keep
// the button of the view's current mode pressed.

#include <wx/panel.h>

#include "view/vnViewFrame.h"

class awxRadioButtonBox;

// What the frame hands to a tool panel (vnToolPanelMessage, declared with
// the frame's interface to the view): senders fill what their kind needs, an
// integer value or an object.
class vnToolPanel : public wxPanel
{
public:
    vnToolPanel() = default;

    // Runs once the panel's pane was added; empty here.
    virtual void InitPanel() {}
    // A message from the frame; ignored here.
    virtual void OnNotify(const vnToolPanelMessage& message) { (void)message; }

    // Message kinds that concern the mode buttons.
    static constexpr int kModesCleared = 0;
    static constexpr int kModeChanged = 1; // value: the new mode's kind

protected:
    // Makes the panel's group of mode buttons (an invisible child window).
    void CreateModeButtons();
    // Links the radio button of that id, found among the panel's descendants,
    // to the group. Without a group, or when the window is missing or of
    // another class, nothing happens.
    void AddModeButton(int id);
    // Adds the buttons of this panel's rows of the mode-button table, in
    // table order; the panel's own tag picks the rows.
    void AddModeButtonsOf(int panel);
    // Kind 0 releases every button; kind 1 presses the button that shows the
    // mode, or releases all when none does. Nothing before the group exists.
    void ShowMode(int panel, const vnToolPanelMessage& message);

    awxRadioButtonBox* m_modeButtons = nullptr; // a child window; none until InitPanel

private:
    wxDECLARE_DYNAMIC_CLASS(vnToolPanel);
};

// The Draw pane: a button per drawing tool, the current mode's pressed.
class vnToolPanelDrawing : public vnToolPanel
{
public:
    void InitPanel() override;
    void OnNotify(const vnToolPanelMessage& message) override;

private:
    wxDECLARE_DYNAMIC_CLASS(vnToolPanelDrawing);
};

// The Annotate pane: its expression-annotation button is pressed while that
// mode is current.
class vnToolPanelAnnotation : public vnToolPanel
{
public:
    void InitPanel() override;
    void OnNotify(const vnToolPanelMessage& message) override;

private:
    wxDECLARE_DYNAMIC_CLASS(vnToolPanelAnnotation);
};
