#pragma once
// Stand-in for the add-on control kit's radio-button group: an invisible child
// window of a panel (id -1, name "panel") that keeps its radio buttons, of
// which at most one is shown pressed.

#include <vector>

#include <wx/window.h>

class awxRadioButton;

class awxRadioButtonBox : public wxWindow
{
public:
    explicit awxRadioButtonBox(wxWindow* parent);

    // Links the button to the group and keeps it.
    void Add(awxRadioButton* button);
    void ReleaseAll();
    // Presses the button with the id and releases the others; false, with
    // nothing changed, when the group has no such button.
    bool PressById(int id);

    const std::vector<awxRadioButton*>& GetButtons() const { return m_buttons; }

private:
    std::vector<awxRadioButton*> m_buttons; // sibling windows, not owned
};
