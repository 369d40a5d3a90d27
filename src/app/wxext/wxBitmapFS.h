#pragma once
// A bitmap loaded through the toolkit's virtual file system, so that pictures
// can come from the resource archive as well as from plain files.

#include <wx/bitmap.h>

class wxBitmapFS : public wxBitmap
{
public:
    wxBitmapFS() = default;
    // Invalid when the location holds no readable picture.
    wxBitmapFS(const wxString& location, wxBitmapType type = wxBITMAP_TYPE_ANY);

    // Loads a picture of any type (type is not consulted) at the screen's
    // depth; false, with the bitmap unchanged, when there is none.
    bool LoadFile(const wxString& location, wxBitmapType type = wxBITMAP_TYPE_ANY) override;
};
