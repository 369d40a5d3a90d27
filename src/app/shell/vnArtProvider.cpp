/*
 * Answers the toolkit's requests for art by looking the id up in a fixed table and loading the
 * matching PNG through the application's resource path.
 */
#include "shell/vnArtProvider.h"

#include "shell/vnApp.h"
#include "wxext/wxBitmapFS.h"

#include <wx/log.h>

namespace {

struct ArtPicture
{
    const char* id;
    const char* file;
};

const ArtPicture kPictures[] = {
    {wxART_ADD_BOOKMARK, "art_add_bookmark.png"},
    {wxART_DEL_BOOKMARK, "art_del_bookmark.png"},
    {wxART_GO_BACK, "art_go_back.png"},
    {wxART_GO_DOWN, "art_go_down.png"},
    {wxART_GO_FORWARD, "art_go_forward.png"},
    {wxART_GO_TO_PARENT, "art_go_to_parent.png"},
    {wxART_GO_UP, "art_go_up.png"},
    {wxART_HELP_SETTINGS, "art_help_settings.png"},
    {wxART_HELP_SIDE_PANEL, "art_help_side_panel.png"},
    {wxART_PRINT, "art_print.png"},
};

} // namespace

wxBitmap vnArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient&, const wxSize&)
{
    auto* app = dynamic_cast<vnApp*>(wxTheApp);
    if (!app)
        return wxNullBitmap;
    for (const ArtPicture& picture : kPictures) {
        if (id == picture.id) {
            // Silences the log until the return, so a picture that fails to load yields an invalid
            // bitmap without a message.
            wxLogNull quiet;
            return wxBitmapFS(app->GetResourcePath(wxString("art/") + picture.file), wxBITMAP_TYPE_PNG);
        }
    }
    // An invalid bitmap makes the toolkit turn to its next provider.
    return wxNullBitmap;
}
