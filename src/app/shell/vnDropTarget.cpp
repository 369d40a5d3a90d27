/*
 * Sorts dropped files by extension and routes each to the current drawing or the document manager.
 * The name is judged first, so the disk is consulted only for paths of a known kind.
 */
#include "shell/vnDropTarget.h"

#include "view/vnDrawView.h"

#include <sys/stat.h>

#include <wx/bitmap.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

// A path that names a regular file (links followed); folders, devices and
// pipes are not opened.
bool IsRegularFile(const wxString& path)
{
    struct stat info = {};
    return stat(path.fn_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

vnDropTarget::Kind vnDropTarget::KindOf(const wxString& path)
{
    // The extension comes without its dot and in lower case: "Plan.PNG" gives "png", a picture.
    const wxString ext = wxFileName(path).GetExt().Lower();
    if (ext == "png" || ext == "gif" || ext == "jpg" || ext == "bmp" || ext == "tiff")
        return Kind::kPicture;
    if (ext == "xml" || ext == "cvn")
        return Kind::kFigure;
    return Kind::kIgnored;
}

bool vnDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    for (const wxString& path : files) {
        const Kind kind = KindOf(path);
        if (kind == Kind::kIgnored || !IsRegularFile(path))
            continue;
        if (kind == Kind::kPicture)
            InsertPicture(path);
        else if (m_manager)
            m_manager->CreateDocument(path, wxDOC_SILENT);
    }
    return true;
}

void vnDropTarget::InsertPicture(const wxString& path) const
{
    // Looked up anew for each picture, so a figure opened earlier in the same drop can receive it.
    // Without a current drawing view the picture is skipped.
    auto* view = m_manager ? dynamic_cast<vnDrawView*>(m_manager->GetCurrentView()) : nullptr;
    if (!view)
        return;
    wxImage image;
    {
        // A picture that does not load is passed over without a message.
        wxLogNull quiet;
        if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
            return;
    }
    view->PasteImage(wxBitmap(image));
}
