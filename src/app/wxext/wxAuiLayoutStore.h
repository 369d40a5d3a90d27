#pragma once
// The pane layouts kept in the configuration: the current layout, the user's
// named layouts and the two built-in ones. Layouts are the docking manager's
// layout texts, stored verbatim. The object holds only its base path and may
// be made whenever needed.

#include <wx/arrstr.h>
#include <wx/string.h>

class wxAuiLayoutStore
{
public:
    wxAuiLayoutStore();

    // The built-in layouts' names, translated once.
    static wxString DynamicGeometryName();
    static wxString GeometryPublishingName();
    // Their texts.
    static wxString DynamicGeometryLayout();
    static wxString GeometryPublishingLayout();

    wxString GetCurrent() const;
    // False for an empty text or without configuration.
    bool SetCurrent(const wxString& layout);

    // Saved layouts plus the two built-in ones.
    int GetCount() const;
    // The saved names, then the built-in names, sorted.
    void GetNames(wxArrayString& names) const;
    // Names are trimmed. A name that is empty, holds "/" or "\", or is "." or
    // "..", is refused (false, nothing written): the configuration would file
    // it under another group, where it could not be listed or removed.
    bool Save(const wxString& name, const wxString& layout);
    bool Remove(const wxString& name);
    // The saved layout of that name, else the built-in one of that name,
    // else empty.
    wxString Get(const wxString& name) const;

private:
    wxString SavedGroup() const { return m_basePath + "Saved"; }
    wxString CurrentGroup() const { return m_basePath + "Current"; }

    wxString m_basePath;
};
