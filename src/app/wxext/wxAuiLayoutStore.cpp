/*
 * Reads and writes layout texts as configuration entries, and builds the two built-in texts from
 * tables of panes. Each operation gets the configuration through ConfigAt, which selects the group
 * for the current layout or for the saved ones, and falls back to a plain result when there is
 * none. Names are trimmed and checked before they serve as entry keys. Built-in layouts are never
 * written here, so they are merged in when layouts are counted, listed or looked up.
 */
#include "wxext/wxAuiLayoutStore.h"

#include "wxext/wxConfigEx.h"

#include <wx/intl.h>

namespace {

// The varying part of one pane's section in a layout text. Rows that stop before the floating
// fields keep -1 there, which means no preset place or size.
struct PaneEntry
{
    const char* name;
    const char* caption;
    long state;
    int dir;
    int layer;
    int pos;
    int bestw;
    int besth;
    int floatx = -1;
    int floaty = -1;
    int floatw = -1;
    int floath = -1;
};

// The shown panes of the right dock are stacked with a gap of 19: Draw starts at 0 and is 66 high,
// so Constrain (Input) starts at 85 and Construct at 85 + 66 + 19 = 170. Annotate has the hidden
// bit (2) in its state and takes no room in the stack.
const PaneEntry kDynamicGeometry[] = {
    {"Main Toolbar", "Main Toolbar", 2106096, 1, 10, 0, 855, 34},
    {"FrameNotebook", "", 768, 5, 0, 0, 430, 200},
    {"Draw", "Draw", 18876156, 2, 0, 0, 239, 66},
    {"Constrain (Input)", "Constrain (Input)", 18876156, 2, 0, 85, 206, 66},
    {"Annotate", "Annotate", 18876158, 2, 0, 0, 234, 38},
    {"Construct", "Construct", 18876156, 2, 0, 170, 206, 66},
    {"Calculate (Output)", "Calculate (Output)", 18876156, 2, 0, 255, 181, 92},
    {"Symbols", "Symbols", 18876156, 2, 0, 366, 205, 132},
    {"Variables", "Variables", 18876156, 2, 0, 517, 216, 306},
};

// Annotate is shown here, so Construct starts at 170 + 38 + 19 = 227. Calculate (Output) and
// Variables are the hidden ones.
const PaneEntry kGeometryPublishing[] = {
    {"Main Toolbar", "Main Toolbar", 2106096, 1, 10, 0, 855, 34},
    {"FrameNotebook", "", 768, 5, 0, 0, 430, 200},
    {"Draw", "Draw", 18876156, 2, 0, 0, 241, 66},
    {"Constrain (Input)", "Constrain (Input)", 18876156, 2, 0, 85, 208, 66},
    {"Annotate", "Annotate", 18876156, 2, 0, 170, 236, 38},
    {"Construct", "Construct", 18876156, 2, 0, 227, 208, 66},
    {"Calculate (Output)", "Calculate (Output)", 18876158, 2, 0, 0, 180, 66},
    {"Symbols", "Symbols", 18876156, 2, 0, 312, 207, 132},
    {"Annotation Symbols", "Annotation Symbols", 18876156, 2, 0, 463, 204, 34, 1038, 584, 212, 60},
    {"Variables", "Variables", 18876158, 2, 0, 0, 216, 306},
};

// N is deduced from the table, so a row can be added without changing a count.
template <std::size_t N> wxString LayoutText(const PaneEntry (&panes)[N], int rightDockSize)
{
    wxString text = "layout2|";
    for (const PaneEntry& p : panes) {
        text << wxString::Format("name=%s;caption=%s;state=%ld;dir=%d;layer=%d;row=0;pos=%d;prop=100000;"
                                 "bestw=%d;besth=%d;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=%d;floaty=%d;"
                                 "floatw=%d;floath=%d|",
                                 p.name, p.caption, p.state, p.dir, p.layer, p.pos, p.bestw, p.besth,
                                 p.floatx, p.floaty, p.floatw, p.floath);
    }
    // The three numbers are direction, layer and row. Each size is that of the largest pane across
    // the dock plus 2: 34 gives 36, 430 gives 432, and Draw's width of 239 gives the 241 passed
    // for the right dock.
    text << "dock_size(1,10,0)=36|dock_size(5,0,0)=432|"
         << wxString::Format("dock_size(2,0,0)=%d|", rightDockSize);
    return text;
}

// The configuration with its group set; none when there is no configuration.
wxConfigEx* ConfigAt(const wxString& group)
{
    wxConfigEx* config = wxConfigEx::Get(true);
    // The path stays set after the call, so every operation selects its own absolute group anew.
    if (config)
        config->SetPath(group);
    return config;
}

bool IsStorableName(const wxString& name)
{
    return !name.empty() && name.find_first_of("/\\") == wxString::npos && name != "." && name != "..";
}

} // namespace

wxAuiLayoutStore::wxAuiLayoutStore() : m_basePath("/Perspectives/") {}

wxString wxAuiLayoutStore::DynamicGeometryName()
{
    // Translated at the first call, so the locale must be set up before it; a later language
    // change does not alter the name.
    static const wxString name = wxGetTranslation("Dynamic Geometry");
    return name;
}

wxString wxAuiLayoutStore::GeometryPublishingName()
{
    static const wxString name = wxGetTranslation("Geometry Publishing");
    return name;
}

wxString wxAuiLayoutStore::DynamicGeometryLayout()
{
    return LayoutText(kDynamicGeometry, 241);
}

wxString wxAuiLayoutStore::GeometryPublishingLayout()
{
    return LayoutText(kGeometryPublishing, 243);
}

wxString wxAuiLayoutStore::GetCurrent() const
{
    wxConfigEx* config = ConfigAt(CurrentGroup());
    return config ? config->Read("Current", wxString()) : wxString();
}

bool wxAuiLayoutStore::SetCurrent(const wxString& layout)
{
    // Refusing an empty text keeps the stored layout and lets an empty result of GetCurrent mean
    // that there is none.
    if (layout.empty())
        return false;
    wxConfigEx* config = ConfigAt(CurrentGroup());
    return config && config->Write("Current", layout);
}

int wxAuiLayoutStore::GetCount() const
{
    wxConfigEx* config = ConfigAt(SavedGroup());
    // Subgroups are not counted. A saved layout with a built-in name counts beside the built-in
    // one, as in GetNames: 3 entries give 5.
    return config ? static_cast<int>(config->GetNumberOfEntries(false)) + 2 : 2;
}

void wxAuiLayoutStore::GetNames(wxArrayString& names) const
{
    if (wxConfigEx* config = ConfigAt(SavedGroup())) {
        wxString entry;
        long cookie = 0;
        // The cookie holds the place in the enumeration, so the group must not change inside the
        // loop.
        for (bool more = config->GetFirstEntry(entry, cookie); more;
             more = config->GetNextEntry(entry, cookie))
            names.Add(entry);
    }
    names.Add(DynamicGeometryName());
    names.Add(GeometryPublishingName());
    // The array is not cleared first, so names it already held are sorted in as well.
    names.Sort();
}

bool wxAuiLayoutStore::Save(const wxString& name, const wxString& layout)
{
    // Trim changes its string in place, hence the copy.
    const wxString trimmed = wxString(name).Trim(true).Trim(false);
    if (!IsStorableName(trimmed) || layout.empty())
        return false;
    wxConfigEx* config = ConfigAt(SavedGroup());
    return config && config->Write(trimmed, layout);
}

bool wxAuiLayoutStore::Remove(const wxString& name)
{
    const wxString trimmed = wxString(name).Trim(true).Trim(false);
    if (!IsStorableName(trimmed))
        return false;
    wxConfigEx* config = ConfigAt(SavedGroup());
    // The false keeps the group when its last entry goes. Removing a saved layout with a built-in
    // name uncovers the built-in one.
    return config && config->DeleteEntry(trimmed, false);
}

wxString wxAuiLayoutStore::Get(const wxString& name) const
{
    const wxString trimmed = wxString(name).Trim(true).Trim(false);
    wxString layout;
    if (IsStorableName(trimmed)) {
        if (wxConfigEx* config = ConfigAt(SavedGroup()))
            layout = config->Read(trimmed, wxString());
    }
    // A saved layout takes precedence over the built-in one of the same name.
    if (!layout.empty())
        return layout;
    if (name == DynamicGeometryName())
        return DynamicGeometryLayout();
    if (name == GeometryPublishingName())
        return GeometryPublishingLayout();
    return wxString();
}
