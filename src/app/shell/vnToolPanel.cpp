#include "shell/vnToolPanel.h"

#include "wxext/awxRadioButton.h"
#include "wxext/awxRadioButtonBox.h"

#include <wx/xrc/xmlres.h>

wxIMPLEMENT_DYNAMIC_CLASS(vnToolPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(vnToolPanelDrawing, vnToolPanel);
wxIMPLEMENT_DYNAMIC_CLASS(vnToolPanelAnnotation, vnToolPanel);

namespace {

enum ModePanel {
    kDrawingPanel,
    kAnnotationPanel,
};

// A command that starts no mode of its own.
constexpr int kNoMode = -1;

struct ModeButton
{
    int panel;
    const char* command;
    // The kind of the mode that the command starts, which the button shows.
    int kind;
};

// The mode buttons of the two panels, in the order they join their groups.
// The curve-approximation command starts a mode of kind 36. The function
// command asks for a function and goes back to selecting, and no command
// starts an envelope mode, so neither button shows a mode.
constexpr ModeButton kModeButtons[] = {
    {kDrawingPanel, "DRAW_CIRCLE_MODE", 9},
    {kDrawingPanel, "DRAW_EXPRESSION_MODE", 24},
    {kDrawingPanel, "DRAW_FUNCTION", kNoMode},
    {kDrawingPanel, "DRAW_LINE_INFINITE_MODE", 6},
    {kDrawingPanel, "DRAW_LINE_SEGMENT_MODE", 5},
    {kDrawingPanel, "DRAW_LINE_VECTOR_MODE", 8},
    {kDrawingPanel, "DRAW_PICTURE_MODE", 32},
    {kDrawingPanel, "DRAW_POINT_MODE", 4},
    {kDrawingPanel, "DRAW_POLYGON_MODE", 7},
    {kDrawingPanel, "DRAW_ELLIPSE_MODE", 10},
    {kDrawingPanel, "DRAW_PARABOLA_MODE", 12},
    {kDrawingPanel, "DRAW_HYPERBOLA_MODE", 11},
    {kDrawingPanel, "DRAW_ENVELOPE_MODE", kNoMode},
    {kDrawingPanel, "DRAW_TEXT_MODE", 23},
    {kDrawingPanel, "DRAW_CURVE_APPROXIMATION", 36},
    {kDrawingPanel, "DRAW_PLOT_MODE", 33},
    {kDrawingPanel, "DRAW_TABLE_MODE", 34},
    {kDrawingPanel, "EDIT_SELECT_MODE", 0},
    {kAnnotationPanel, "DRAW_EXPRESSION_ANNOTATION_MODE", 25},
};

// The command of the panel's button that shows a mode of this kind, or none.
const char* CommandShowingMode(int panel, int kind)
{
    if (kind == kNoMode)
        return nullptr;
    for (const ModeButton& button : kModeButtons)
        if (button.panel == panel && button.kind == kind)
            return button.command;
    return nullptr;
}

} // namespace

void vnToolPanel::CreateModeButtons()
{
    if (!m_modeButtons)
        m_modeButtons = new awxRadioButtonBox(this);
}

void vnToolPanel::AddModeButton(int id)
{
    if (!m_modeButtons)
        return;
    if (auto* button = dynamic_cast<awxRadioButton*>(FindWindow(id)))
        m_modeButtons->Add(button);
}

void vnToolPanel::AddModeButtonsOf(int panel)
{
    for (const ModeButton& button : kModeButtons)
        if (button.panel == panel)
            AddModeButton(wxXmlResource::GetXRCID(button.command));
}

void vnToolPanel::ShowMode(int panel, const vnToolPanelMessage& message)
{
    if (!m_modeButtons)
        return;
    if (message.kind == kModesCleared) {
        m_modeButtons->ReleaseAll();
    } else if (message.kind == kModeChanged) {
        // A panel resource may lack the button: then none stays pressed.
        m_modeButtons->ReleaseAll();
        if (const char* command = CommandShowingMode(panel, message.value))
            m_modeButtons->PressById(wxXmlResource::GetXRCID(command));
    }
}

void vnToolPanelDrawing::InitPanel()
{
    CreateModeButtons();
    AddModeButtonsOf(kDrawingPanel);
    m_modeButtons->PressById(XRCID("EDIT_SELECT_MODE"));
}

void vnToolPanelDrawing::OnNotify(const vnToolPanelMessage& message)
{
    ShowMode(kDrawingPanel, message);
}

void vnToolPanelAnnotation::InitPanel()
{
    CreateModeButtons();
    AddModeButtonsOf(kAnnotationPanel);
}

void vnToolPanelAnnotation::OnNotify(const vnToolPanelMessage& message)
{
    ShowMode(kAnnotationPanel, message);
}
