#pragma once
// Text sink of the XML writer: every string reaches the target as UTF-16LE code
// units, without character conversion or end-of-line translation, so stored
// documents have the same bytes on every platform.

#include <wx/stream.h>
#include <wx/txtstrm.h>

class wxUnicodeOutputStream : public wxTextOutputStream
{
public:
    // The conversion and end-of-line mode only satisfy the base class. With
    // writeByteOrderMark the code unit U+FEFF is written at once (document
    // saves); snapshots and clipboard XML go without it.
    wxUnicodeOutputStream(wxOutputStream& target, const wxMBConv& conv = wxConvAuto(),
                          bool writeByteOrderMark = false, wxEOL mode = wxEOL_UNIX);
    ~wxUnicodeOutputStream() override;

    // Characters above U+FFFF become surrogate pairs (wchar_t holds whole code
    // points on Linux).
    void WriteString(const wxString& text) override;
};
