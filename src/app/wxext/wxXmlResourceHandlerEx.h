#pragma once
// Base of the program's XRC handlers: a handler that can be switched off, so
// that the toolkit's handler for the same class is used instead, plus the
// button creation that several of them share.

#include <wx/xrc/xmlres.h>

class wxXmlResourceHandlerEx : public wxXmlResourceHandler
{
public:
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

protected:
    void AddButtonStyles();
    // A wxBitmapButtonEx from the current object: "bitmap", "pos", "size",
    // "style", "default", "selected", "focus" and "disabled".
    wxObject* CreateBitmapButtonEx();
    // The picture of a parameter at the screen's depth, greyed when disabled
    // is set; none when the parameter is empty or names no valid picture.
    wxBitmap GetBitmapOrDisabled(const wxString& param, bool disabled);

private:
    bool m_enabled = true;
};
