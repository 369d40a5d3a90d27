/*
 * Installs one resource object as current for both the program and the toolkit, and builds windows
 * from its resources. AddHandlerEx enters a handler in the toolkit's list and in a map by name;
 * the calls that switch handlers on and off reach only those in the map.
 */
#include "wxext/wxXmlResourceEx.h"

#include "wxext/wxXmlResourceHandlerEx.h"

#include <wx/notebook.h>
#include <wx/xml/xml.h>

wxXmlResourceEx* wxXmlResourceEx::ms_current = nullptr;

wxXmlResourceEx::wxXmlResourceEx(int flags, const wxString& domain) : wxXmlResource(flags, domain) {}

wxXmlResourceEx* wxXmlResourceEx::Get()
{
    if (!ms_current)
        Set(new wxXmlResourceEx(wxXRC_USE_LOCALE, wxEmptyString));
    return ms_current;
}

wxXmlResourceEx* wxXmlResourceEx::Set(wxXmlResourceEx* resource)
{
    wxXmlResourceEx* previous = ms_current;
    ms_current = resource;
    // Both pointers change together, so that the toolkit's lookups and Get use the same object.
    wxXmlResource::Set(resource);
    return previous;
}

void wxXmlResourceEx::AddHandlerEx(wxXmlResourceHandlerEx* handler, const wxString& name)
{
    InsertHandler(handler);
    // The map only borrows the handler. A second one under the same name replaces the first here,
    // while both stay in the toolkit's list.
    m_namedHandlers[name.ToStdWstring()] = handler;
}

wxXmlResourceHandlerEx* wxXmlResourceEx::FindHandlerEx(const wxString& name) const
{
    const auto it = m_namedHandlers.find(name.ToStdWstring());
    return it == m_namedHandlers.end() ? nullptr : it->second;
}

bool wxXmlResourceEx::EnableHandler(const wxString& name)
{
    wxXmlResourceHandlerEx* handler = FindHandlerEx(name);
    if (!handler)
        return false;
    handler->SetEnabled(true);
    return true;
}

size_t wxXmlResourceEx::DisableAllHandlers()
{
    for (auto& [name, handler] : m_namedHandlers)
        handler->SetEnabled(false);
    return m_namedHandlers.size();
}

wxNotebook* wxXmlResourceEx::LoadNotebook(wxWindow* parent, const wxString& name)
{
    // The cast gives null when nothing was created or the object is not a notebook.
    return dynamic_cast<wxNotebook*>(LoadObjectRecursively(parent, name, "wxNotebook"));
}

bool wxXmlResourceEx::LoadChildren(wxWindow* window, const wxString& name)
{
    // Only child elements named object or object_ref are built; the resource's own properties are
    // passed over.
    const wxXmlNode* node = GetResourceNode(name);
    if (!node || !window)
        return false;
    // The toolkit's creation reads the nodes; it takes them unqualified only
    // for its own lookups.
    for (wxXmlNode* child = const_cast<wxXmlNode*>(node)->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE &&
            (child->GetName() == "object" || child->GetName() == "object_ref"))
            CreateResFromNode(child, window);
    return true;
}
