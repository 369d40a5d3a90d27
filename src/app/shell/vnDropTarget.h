#pragma once
// What the main frame does with files dropped on it: pictures go into the
// current drawing as a pasted picture would, figure files open as documents,
// anything else is passed over. Only regular files count: a dropped folder
// or device is ignored whatever its name.

#include <wx/dnd.h>

class wxDocManager;

class vnDropTarget : public wxFileDropTarget
{
public:
    explicit vnDropTarget(wxDocManager* manager) : m_manager(manager) {}

    // Handles the files in the order given; the drop always counts as
    // accepted.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

    // What a dropped file is taken for, by its extension (any case).
    enum class Kind { kIgnored, kPicture, kFigure };
    static Kind KindOf(const wxString& path);

private:
    void InsertPicture(const wxString& path) const;

    wxDocManager* const m_manager;
};
