/*
 * Supplies what derived XRC handlers share: button style names, the creation of a bitmap button
 * and a picture loader that can grey its result. The methods read their parameters from the node
 * the base class is working on, so they are of use only while a resource object is being created.
 */
#include "wxext/wxXmlResourceHandlerEx.h"

#include "wxext/ImageUtilities.h"
#include "wxext/wxBitmapButtonEx.h"

#include <wx/log.h>

void wxXmlResourceHandlerEx::AddButtonStyles()
{
    AddStyle("wxBU_AUTODRAW", 4);
    AddStyle("wxBU_LEFT", 64);
    AddStyle("wxBU_RIGHT", 256);
    AddStyle("wxBU_TOP", 128);
    AddStyle("wxBU_BOTTOM", 512);
    AddWindowStyles();
}

wxObject* wxXmlResourceHandlerEx::CreateBitmapButtonEx()
{
    // Uses the instance passed to the loader if there is one, else a new button; Create then makes
    // the actual window.
    XRC_MAKE_INSTANCE(button, wxBitmapButtonEx)
    button->Create(m_parentAsWindow, GetID(), GetBitmap("bitmap", wxART_OTHER), GetPosition(), GetSize(),
                   GetStyle("style", wxBU_AUTODRAW), wxDefaultValidator, GetName());
    if (GetBool("default", false))
        button->SetDefault();
    SetupWindow(button);
    if (!GetParamValue("selected").empty())
        button->SetBitmapPressed(GetBitmap("selected"));
    if (!GetParamValue("focus").empty())
        button->SetBitmapFocus(GetBitmap("focus"));
    if (!GetParamValue("disabled").empty())
        button->SetBitmapDisabled(GetBitmap("disabled"));
    // "default" is mostly a flag ("1"); only a value that is a picture gives
    // the unchecked picture, so that a default button keeps its own.
    if (!GetParamValue("default").empty()) {
        // Keeps the log quiet while a plain flag such as "1" is tried as a picture name.
        wxLogNull quiet;
        const wxBitmap unchecked = GetBitmap("default");
        if (unchecked.IsOk())
            button->SetUncheckedBitmap(unchecked);
    }
    // The same picture serves for the pressed and the checked state.
    if (!GetParamValue("selected").empty())
        button->SetCheckedBitmap(GetBitmap("selected"));
    return button;
}

wxBitmap wxXmlResourceHandlerEx::GetBitmapOrDisabled(const wxString& param, bool disabled)
{
    if (GetParamValue(param).empty())
        return wxNullBitmap;
    const wxBitmap bitmap = GetBitmap(param, wxART_OTHER);
    if (!bitmap.IsOk())
        return wxNullBitmap;
    // Greying works on a wxImage, hence the conversion there and back.
    wxImage image = bitmap.ConvertToImage();
    if (disabled)
        MakeDisabledImage(image);
    return wxBitmap(image, -1);
}
