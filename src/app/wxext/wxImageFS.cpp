/*
 * Opens an image location through a temporary wxFileSystem and passes its stream to wxImage's own
 * loader.
 */
#include "wxext/wxImageFS.h"

#include <memory>

#include <wx/filesys.h>

namespace {

std::unique_ptr<wxFSFile> OpenForReading(const wxString& name)
{
    wxFileSystem fs;
    // Seekable: detecting the image type reads ahead and rewinds.
    return std::unique_ptr<wxFSFile>(fs.OpenFile(name, wxFS_READ | wxFS_SEEKABLE));
}

} // namespace

bool wxImageFS::LoadFile(const wxString& name, wxBitmapType type, int index)
{
    // The file object owns the stream, so it must live until decoding ends; a failed open returns
    // false before the image is touched.
    const auto file = OpenForReading(name);
    return file && file->GetStream() && wxImage::LoadFile(*file->GetStream(), type, index);
}

bool wxImageFS::LoadFile(const wxString& name, const wxString& mimetype, int index)
{
    const auto file = OpenForReading(name);
    return file && file->GetStream() && wxImage::LoadFile(*file->GetStream(), mimetype, index);
}
