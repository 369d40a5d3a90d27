#pragma once
// A version of the program or of its geometry engine: major, minor and build.
// The About box shows both; the update checker sends the program's with its
// request.

#include <wx/string.h>

struct vnVersion
{
    int major = 0;
    int minor = 0;
    int build = 0;

    // The three numbers in decimal, joined by the separator: "2.2.5" for ".".
    wxString ToString(const wxString& separator) const;
    // The label with its first "%s" replaced by ToString("."); a label
    // without one comes back unchanged. No other "%" is read.
    wxString FillPlaceholder(const wxString& label) const;

    // This build of the program.
    static vnVersion Program();
    // The geometry engine it carries.
    static vnVersion Engine();
};
