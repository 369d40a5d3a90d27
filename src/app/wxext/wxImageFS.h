#pragma once
// An image whose files are read through the toolkit's virtual file system, so
// that a picture can come from inside the resource archive
// ("...res.zip#zip:images/a.png") as well as from disk.

#include <wx/image.h>

class wxImageFS : public wxImage
{
public:
    using wxImage::LoadFile; // the stream forms

    // False when the location cannot be opened or holds no readable image.
    bool LoadFile(const wxString& name, wxBitmapType type = wxBITMAP_TYPE_ANY, int index = -1) override;
    bool LoadFile(const wxString& name, const wxString& mimetype, int index = -1) override;
};
