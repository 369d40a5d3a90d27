#pragma once
// The pictures of the help browser's toolbar, taken from the program's
// resources; every other picture is left to the toolkit.

#include <wx/artprov.h>

class vnArtProvider : public wxArtProvider
{
protected:
    // An empty bitmap for ids without a picture of ours or when the picture
    // is missing; client and size are not consulted.
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override;
};
