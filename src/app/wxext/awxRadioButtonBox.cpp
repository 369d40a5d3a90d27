/*
 * Keeps a group of toggle buttons exclusive by releasing all of them and then pressing the one
 * whose id was asked for.
 */
#include "wxext/awxRadioButtonBox.h"

#include "wxext/awxRadioButton.h"

#include <algorithm>

awxRadioButtonBox::awxRadioButtonBox(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0), 0, "panel")
{
    Hide();
}

void awxRadioButtonBox::Add(awxRadioButton* button)
{
    button->SetGroup(this);
    m_buttons.push_back(button);
}

void awxRadioButtonBox::ReleaseAll()
{
    for (awxRadioButton* button : m_buttons)
        button->SetValue(false);
}

bool awxRadioButtonBox::PressById(int id)
{
    const auto it = std::find_if(m_buttons.begin(), m_buttons.end(),
                                 [id](awxRadioButton* b) { return b->GetId() == id; });
    if (it == m_buttons.end())
        return false;
    // SetValue sends no toggle event, so a press made here does not come back through the button's
    // click handler.
    ReleaseAll();
    (*it)->SetValue(true);
    return true;
}
