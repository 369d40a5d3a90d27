/*
 * Builds a wxDialogEx from a dialog node of an XRC resource. The constructor registers the style
 * names that the node's text may use; DoCreateResource then creates the window, sizes it, adds its
 * children and finally centres it if asked.
 */
#include "wxext/wxDialogExXmlHandler.h"

#include "wxext/wxDialogEx.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxDialogExXmlHandler, wxXmlResourceHandler);

wxDialogExXmlHandler::wxDialogExXmlHandler()
{
    AddStyle("wxSTAY_ON_TOP", 32768);
    AddStyle("wxCAPTION", 536870912);
    // The sum of three bits registered here: caption 536870912, system menu 2048 and close box
    // 4096.
    AddStyle("wxDEFAULT_DIALOG_STYLE", 536877056);
    AddStyle("wxSYSTEM_MENU", 2048);
    AddStyle("wxRESIZE_BORDER", 64);
    AddStyle("wxCLOSE_BOX", 4096);
    AddStyle("wxDIALOG_NO_PARENT", 1);
    AddStyle("wxTAB_TRAVERSAL", 524288);
    AddStyle("wxWS_EX_VALIDATE_RECURSIVELY", 1);
    AddStyle("wxCLIP_CHILDREN", 4194304);
    AddStyle("wxMAXIMIZE_BOX", 512);
    AddStyle("wxMINIMIZE_BOX", 1024);
    AddWindowStyles();
}

bool wxDialogExXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsEnabled() && IsOfClass(node, "wxDialog");
}

wxObject* wxDialogExXmlHandler::DoCreateResource()
{
    // Uses the object handed to the resource loader if there is one, and otherwise makes a new
    // wxDialogEx.
    XRC_MAKE_INSTANCE(dialog, wxDialogEx)
    const long style = m_fixedStyle ? *m_fixedStyle : GetStyle("style", wxDEFAULT_DIALOG_STYLE);
    dialog->Create(m_parentAsWindow, GetID(), GetText("title"), wxDefaultPosition, wxDefaultSize, style,
                   GetName());
    // Needs the created window, because sizes given in dialog units are converted with its font.
    if (HasParam("size"))
        dialog->SetClientSize(GetSize("size", dialog));
    if (HasParam("pos"))
        dialog->Move(GetPosition());
    SetupWindow(dialog);
    CreateChildren(dialog);
    // Comes last, so centring uses the final size and overrides a given "pos".
    if (GetBool("centered", false))
        dialog->Centre(wxBOTH);
    return dialog;
}
