#include "export/vnMetafileDC.h"

#include <cstdio>

#include <sys/stat.h>

#include <wx/dataobj.h>
#include <wx/dcsvg.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

constexpr const char* kSvgFormat = "image/svg+xml";

bool ReadWholeFile(const wxString& path, std::string& bytes)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length <= 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}

} // namespace

vnMetafileDC::vnMetafileDC(int width, int height, double dpi)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return;
    wxLogNull quiet;
    m_file = wxFileName::CreateTempFileName("corvane-svg");
    if (m_file.empty())
        return;
    m_dc = std::make_unique<wxSVGFileDC>(m_file, width, height, dpi);
    if (!m_dc->IsOk()) {
        m_dc.reset();
        return;
    }
    // Bitmaps (plots, tables, pictures) go into the picture itself: the
    // toolkit's default writes each to a file beside the temporary one and
    // links to it by a name that means nothing once the bytes have left.
    m_dc->SetBitmapHandler(new wxSVGBitmapEmbedHandler);
}

vnMetafileDC::~vnMetafileDC()
{
    m_dc.reset();
    if (!m_file.empty() && wxFileExists(m_file)) {
        wxLogNull quiet;
        wxRemoveFile(m_file);
    }
}

wxDC* vnMetafileDC::GetDC() const
{
    return m_dc.get();
}

bool vnMetafileDC::Close()
{
    if (!m_dc)
        return !m_bytes.empty();
    // The SVG context writes its closing tag as it goes.
    m_dc.reset();
    if (!ReadWholeFile(m_file, m_bytes))
        m_bytes.clear();
    return !m_bytes.empty();
}

bool vnMetafileDC::SaveAs(const wxString& path) const
{
    return !m_bytes.empty() && ReplaceFileWith(path, m_bytes);
}

bool ReplaceFileWith(const wxString& path, const std::string& bytes)
{
    wxLogNull quiet;
    const wxFileName target(path);
    if (!target.IsOk() || target.GetFullName().empty())
        return false;
    // The temporary file beside the target gets the mode a new file gets
    // under the user's umask, or the replaced file's own.
    wxTempFile file;
    if (!file.Open(target.GetFullPath()))
        return false;
    if (!file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
        file.Discard();
        return false;
    }
    return true;
}

void GiveSavedFileMode(const wxString& temporary, const wxString& target)
{
    mode_t mode = 0;
    struct stat existing;
    if (::stat(target.fn_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0077);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(temporary.fn_str(), mode);
}

wxDataObjectSimple* MakeSvgDataObject(const std::string& bytes)
{
    auto* object = new wxCustomDataObject(wxDataFormat(kSvgFormat));
    object->SetData(bytes.size(), bytes.data());
    return object;
}
