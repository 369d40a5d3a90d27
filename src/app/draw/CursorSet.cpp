/*
 * Turns a fixed table of picture files into mouse cursors and hands them out by number. The first
 * request for the shared set creates it and loads the table; later requests return the same object
 * until a release destroys it, and the next request then loads everything anew. Cursor and hot
 * spot are stored in one entry, so both lookups agree on which numbers exist.
 */
#include "draw/CursorSet.h"

#include "wxext/vnAppServices.h"

#include <memory>

#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

struct CursorPicture
{
    int number;
    const char* file;
    int hotX;
    int hotY;
};

const CursorPicture kCursors[] = {
    {11, "CUR_copy_marquee.png", 9, 9},  {0, "CUR_drag_geometry.png", 16, 16},
    {1, "CUR_drag_grid.png", 16, 16},    {2, "CUR_edit.png", 4, 13},
    {3, "CUR_edit_symbolic.png", 4, 13}, {4, "CUR_expression.png", 9, 9},
    {12, "CUR_hide_show.png", 4, 7},     {5, "CUR_picture.png", 9, 9},
    {6, "CUR_plot.png", 9, 9},           {7, "CUR_scale_select.png", 9, 9},
    {8, "CUR_table.png", 9, 9},          {9, "CUR_text.png", 9, 9},
    {10, "CUR_zoom_select.png", 9, 9},
};

std::unique_ptr<CursorSet>& TheSet()
{
    static std::unique_ptr<CursorSet> set;
    return set;
}

// A picture from a plain file or an archive location; invalid when none.
wxImage LoadPicture(const wxString& location)
{
    // A picture that cannot be opened or decoded is reported by an invalid image alone, so
    // wxWidgets' log messages are suppressed until return.
    wxLogNull quiet;
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(location));
    if (!file || !file->GetStream())
        return wxImage();
    wxImage image;
    image.LoadFile(*file->GetStream(), wxBITMAP_TYPE_ANY);
    return image;
}

} // namespace

wxCursor CursorSet::Get(int number) const
{
    const auto it = m_cursors.find(number);
    return it == m_cursors.end() ? *wxSTANDARD_CURSOR : it->second.cursor;
}

wxPoint CursorSet::GetHotSpot(int number) const
{
    const auto it = m_cursors.find(number);
    return it == m_cursors.end() ? wxDefaultPosition : it->second.hotSpot;
}

bool CursorSet::Load(int number, const wxString& location, int hotX, int hotY)
{
    wxImage image = LoadPicture(location);
    if (!image.IsOk())
        return false;
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    // The upper limit is applied first, then the negative case: on a picture 32 pixels wide, 40
    // becomes 31 and -1 becomes 16.
    if (hotX >= w)
        hotX = w - 1;
    if (hotY >= h)
        hotY = h - 1;
    if (hotX < 0)
        hotX = w / 2;
    if (hotY < 0)
        hotY = h / 2;
    // The cursor constructor reads these options from the image, so they must be set before it
    // runs.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    m_cursors[number] = Entry{wxCursor(image), wxPoint(hotX, hotY)};
    return true;
}

void CursorSet::LoadAll()
{
    const vnAppServices* app = vnAppServices::Get();
    for (const CursorPicture& c : kCursors) {
        const wxString location = app ? app->GetResourcePath(wxString("cursors/") + c.file)
                                      : GetExecutableFolder() + "res/cursors/" + c.file;
        // The result is ignored: a picture that fails leaves its number without an entry, and the
        // others still load.
        Load(c.number, location, c.hotX, c.hotY);
    }
}

CursorSet& GetCursorSet()
{
    std::unique_ptr<CursorSet>& set = TheSet();
    if (!set) {
        set = std::make_unique<CursorSet>();
        set->LoadAll();
    }
    return *set;
}

void ReleaseCursorSet()
{
    // References obtained earlier from GetCursorSet become invalid here.
    TheSet().reset();
}
