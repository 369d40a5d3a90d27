/*
 * Decodes the picture into a temporary image first and assigns the bitmap from it only once that
 * image is valid.
 */
#include "wxext/wxBitmapFS.h"

#include "wxext/wxImageFS.h"

wxBitmapFS::wxBitmapFS(const wxString& location, wxBitmapType type)
{
    LoadFile(location, type);
}

bool wxBitmapFS::LoadFile(const wxString& location, wxBitmapType)
{
    wxImageFS image;
    if (!image.LoadFile(location, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return false;
    *static_cast<wxBitmap*>(this) = wxBitmap(image, -1);
    return true;
}
