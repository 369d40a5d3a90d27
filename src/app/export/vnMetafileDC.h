#pragma once
// The program's vector picture of a drawing: a drawing surface whose picture
// leaves as SVG bytes. It draws into the toolkit's SVG device context on a
// private temporary file, which Close reads back and removes; bitmaps drawn
// on it are embedded as PNG data. The clipboard
// offers the bytes as "image/svg+xml" beside a bitmap; files are written
// through a temporary file renamed over the target.

#include <memory>
#include <string>

#include <wx/string.h>

class wxDC;
class wxSVGFileDC;
class wxDataObjectSimple;

class vnMetafileDC
{
public:
    vnMetafileDC(int width, int height, double dpi = 72);
    ~vnMetafileDC();
    vnMetafileDC(const vnMetafileDC&) = delete;
    vnMetafileDC& operator=(const vnMetafileDC&) = delete;

    // False when no temporary file could be made or the size is not positive.
    bool IsOk() const { return m_dc != nullptr; }
    // The surface to draw on; null once closed or when not made.
    wxDC* GetDC() const;
    // Ends the picture and reads its bytes; true when there are some.
    bool Close();
    const std::string& GetBytes() const { return m_bytes; }
    // Writes the closed picture's bytes to the path through a temporary
    // file in its folder, renamed over the path; false (the path untouched)
    // on failure.
    bool SaveAs(const wxString& path) const;

    // Pictures beyond this many pixels on a side are not made.
    static constexpr int kMaxSide = 32768;

private:
    wxString m_file;
    std::unique_ptr<wxSVGFileDC> m_dc;
    std::string m_bytes;
};

// A clipboard object holding the SVG bytes under "image/svg+xml".
wxDataObjectSimple* MakeSvgDataObject(const std::string& bytes);
// Writes bytes to the path through a temporary file in its folder renamed
// over it. The file gets the mode of the file it replaces, or the mode a new
// file gets under the user's umask.
bool ReplaceFileWith(const wxString& path, const std::string& bytes);
// Gives a private temporary file about to be renamed over the target the
// mode ReplaceFileWith gives its files.
void GiveSavedFileMode(const wxString& temporary, const wxString& target);
