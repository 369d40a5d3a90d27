/*
 * Builds a toolbar from its XRC node, then creates the child objects with the toolbar as their
 * parent. While it does so, m_isInside makes CanHandle accept tools and separators in place of
 * toolbars, and m_toolbar tells DoCreateResource where to add them. Other child controls come from
 * their own handlers and are added to the toolbar as controls.
 */
#include "wxext/wxAuiToolbarXmlHandler.h"

#include <wx/aui/auibar.h>
#include <wx/xml/xml.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxAuiToolbarXmlHandler, wxXmlResourceHandler);

namespace {

// wxTB_DOCKABLE's number, which selects the AUI toolbar's horizontal layout.
constexpr long kDefaultToolbarStyle = 64;

} // namespace

wxAuiToolbarXmlHandler::wxAuiToolbarXmlHandler()
{
    // Some names share a number: wxTB_TOP equals wxTB_HORIZONTAL and wxTB_LEFT equals
    // wxTB_VERTICAL. wxTB_HORZ_TEXT is 2048 + 256, the horizontal layout with text.
    AddStyle("wxTB_FLAT", 32);
    AddStyle("wxTB_DOCKABLE", 64);
    AddStyle("wxTB_VERTICAL", 8);
    AddStyle("wxTB_HORIZONTAL", 4);
    AddStyle("wxTB_3DBUTTONS", 16);
    AddStyle("wxTB_TEXT", 256);
    AddStyle("wxTB_NOICONS", 128);
    AddStyle("wxTB_NODIVIDER", 512);
    AddStyle("wxTB_NOALIGN", 1024);
    AddStyle("wxTB_HORZ_LAYOUT", 2048);
    AddStyle("wxTB_HORZ_TEXT", 2304);
    AddStyle("wxTB_TOP", 4);
    AddStyle("wxTB_LEFT", 8);
    AddStyle("wxTB_RIGHT", 16384);
    AddStyle("wxTB_BOTTOM", 8192);
    AddWindowStyles();
}

bool wxAuiToolbarXmlHandler::CanHandle(wxXmlNode* node)
{
    if (!IsEnabled())
        return false;
    // Tools and separators mean something only within a toolbar, so outside one they are left to
    // other handlers.
    if (m_isInside)
        return IsOfClass(node, "tool") || IsOfClass(node, "separator");
    return IsOfClass(node, "wxToolBar");
}

wxObject* wxAuiToolbarXmlHandler::DoCreateResource()
{
    if (m_class == "tool") {
        if (!m_toolbar)
            return nullptr;
        wxItemKind kind = wxITEM_NORMAL;
        if (GetBool("radio"))
            kind = wxITEM_RADIO;
        // Tested last, so toggle wins when a tool has both flags.
        if (GetBool("toggle"))
            kind = wxITEM_CHECK;
        const int id = GetID();
        m_toolbar->AddTool(id, GetText("label"), GetBitmap("bitmap", wxART_TOOLBAR),
                           GetBitmap("bitmap2", wxART_TOOLBAR), kind, GetText("tooltip"), GetText("longhelp"),
                           nullptr);
        // The tool is looked up by its id, so it must have been added first.
        if (GetBool("disabled"))
            m_toolbar->EnableTool(id, false);
        return m_toolbar;
    }
    if (m_class == "separator") {
        if (!m_toolbar)
            return nullptr;
        m_toolbar->AddSeparator();
        return m_toolbar;
    }
    return CreateToolbar();
}

wxObject* wxAuiToolbarXmlHandler::CreateToolbar()
{
    const long style = GetStyle("style", kDefaultToolbarStyle);
    XRC_MAKE_INSTANCE(toolbar, wxAuiToolBar)
    toolbar->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), style);
    if (HasParam("bitmapsize"))
        toolbar->SetToolBitmapSize(GetSize("bitmapsize"));
    if (HasParam("margins")) {
        const wxSize margins = GetSize("margins");
        // The width serves left and right, the height top and bottom: margins of 4,2 give 4, 4, 2,
        // 2.
        toolbar->SetMargins(margins.x, margins.x, margins.y, margins.y);
    }
    if (HasParam("packing"))
        toolbar->SetToolPacking(GetLong("packing"));
    if (HasParam("separation"))
        toolbar->SetToolSeparation(GetLong("separation"));

    if (!GetParamNode("object") && !GetParamNode("object_ref"))
        return toolbar;

    // Handlers are shared: remember any toolbar being filled around this one.
    wxAuiToolBar* const outer = m_toolbar;
    const bool wasInside = m_isInside;
    // Both members must be set before the loop, since creating a child comes back into CanHandle
    // and DoCreateResource.
    m_isInside = true;
    m_toolbar = toolbar;
    for (wxXmlNode* child = m_node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE ||
            (child->GetName() != "object" && child->GetName() != "object_ref"))
            continue;
        wxObject* created = CreateResFromNode(child, toolbar, nullptr);
        auto* control = dynamic_cast<wxControl*>(created);
        // Tools and separators return the toolbar itself, which is a wxControl too; without the
        // class test it would be added to itself.
        if (control && !IsOfClass(child, "tool") && !IsOfClass(child, "separator"))
            toolbar->AddControl(control, wxEmptyString);
    }
    // Restored before returning, so that an outer toolbar goes on receiving its own tools.
    m_toolbar = outer;
    m_isInside = wasInside;
    // Realize computes the layout, so it follows the last added item.
    toolbar->Realize();
    return toolbar;
}
