#pragma once
// The program's XRC resource object: the toolkit's, plus a set of the
// program's own handlers recorded by name so that they can be switched on and
// off while the frame builds its toolbar and tool panels.

#include <map>
#include <string>

#include <wx/xrc/xmlres.h>

class wxNotebook;
class wxXmlResourceHandlerEx;

class wxXmlResourceEx : public wxXmlResource
{
public:
    // Texts in resources are translated (wxXRC_USE_LOCALE) with no domain.
    explicit wxXmlResourceEx(int flags = wxXRC_USE_LOCALE, const wxString& domain = wxEmptyString);

    // The program's resource object, created and installed on first use.
    static wxXmlResourceEx* Get();
    // Makes the object (may be none) the program's and the toolkit's current
    // one; returns the previous program object, which the caller then owns.
    static wxXmlResourceEx* Set(wxXmlResourceEx* resource);

    // Asks the handler before every handler already there; the toolkit's
    // handler list owns it.
    void AddHandlerEx(wxXmlResourceHandlerEx* handler, const wxString& name);
    wxXmlResourceHandlerEx* FindHandlerEx(const wxString& name) const;
    // Switches the named handler on; false when there is none.
    bool EnableHandler(const wxString& name);
    // Switches every named handler off; returns how many there are.
    size_t DisableAllHandlers();

    // The notebook object of that name (searched recursively), or none.
    wxNotebook* LoadNotebook(wxWindow* parent, const wxString& name);

    // Creates the children of the named resource (its sizer and controls)
    // in a window made before, which takes the place of the resource's own
    // object: a window can be shown empty first and filled when needed.
    // False when there is no such resource.
    bool LoadChildren(wxWindow* window, const wxString& name);

private:
    std::map<std::wstring, wxXmlResourceHandlerEx*> m_namedHandlers;

    static wxXmlResourceEx* ms_current;
};
