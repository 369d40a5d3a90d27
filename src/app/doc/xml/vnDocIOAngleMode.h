#pragma once
// The dialog that asks, before a document opens, whether to keep the angle
// mode in force or change to the one the file was saved in. It is loaded from
// the resource "FILE_ANGLE_MODE_DIFFERS_DLG".

#include <wx/dialog.h>

#include "doc/xml/vnDocIO.h"

class wxCheckBox;
class wxRadioButton;
class wxStaticText;

class vnDocIO::ResolveFileAngleModeDialog : public wxDialog
{
public:
    // Loads the resource and fills in the names of both modes; the change
    // choice starts selected when changeByDefault is set. False when the
    // resource or one of its four controls is missing.
    bool Create(int fileMode, bool changeByDefault);

    wxStaticText* text = nullptr;
    wxRadioButton* keep = nullptr;
    wxRadioButton* change = nullptr;
    wxCheckBox* always = nullptr;
};
