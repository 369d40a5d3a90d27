/*
 * Keeps one list of colours in memory, filled from the configuration when it is first asked for
 * and written back when it is destroyed. The dialog edits that shared list directly: adding
 * appends to it and rebuilds the rows, removing drops the row and the entry at the same index. Row
 * numbers must therefore match list indices. Since saving happens in the list's destructor, Delete
 * has to run while the configuration can still be obtained.
 */
#include "wxext/wxColorChoice.h"

#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include <wx/brush.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

namespace {

const char kGroup[] = "/Settings/ColorDB";

// The toolkit's colour database values of BLACK, BLUE, BROWN, DARK GREY,
// DARK GREEN, GREY, GREEN, LIGHT BLUE, MAGENTA, ORANGE, RED, YELLOW, PURPLE
// and NAVY, in that order.
const unsigned char kDefaultColours[][3] = {
    {0, 0, 0},       {0, 0, 255},   {165, 42, 42},   {47, 47, 47},  {47, 79, 47},
    {128, 128, 128}, {0, 255, 0},   {191, 216, 216}, {255, 0, 255}, {204, 50, 50},
    {255, 0, 0},     {255, 255, 0}, {176, 0, 255},   {35, 35, 142},
};

// Holds the owner in a function-level static, so Get and Delete work on the same pointer and
// nothing is loaded before the first call of Get.
std::unique_ptr<wxColorChoiceList>& TheList()
{
    static std::unique_ptr<wxColorChoiceList> list;
    return list;
}

// Index 0 gives "color0", index 13 gives "color13"; Load and Save must both use this form to find
// each other's entries.
wxString EntryName(size_t index)
{
    return wxString::Format("%s%d", "color", static_cast<int>(index));
}

} // namespace

wxColorChoiceList::wxColorChoiceList()
{
    Load();
}

wxColorChoiceList::~wxColorChoiceList()
{
    Save();
}

wxColorChoiceList* wxColorChoiceList::Get()
{
    if (!TheList())
        TheList() = std::make_unique<wxColorChoiceList>();
    return TheList().get();
}

// Resetting the pointer runs the destructor and so Save. A later Get would build a fresh list from
// what was stored.
void wxColorChoiceList::Delete()
{
    TheList().reset();
}

void wxColorChoiceList::Load()
{
    m_colours.clear();
    if (wxConfigEx* config = wxConfigEx::Get(true)) {
        config->SetPath(kGroup);
        long count = 0;
        if (config->Read("count", &count) && count >= 0 && count <= kMaxStoredCount) {
            for (long i = 0; i < count; ++i) {
                wxColour colour;
                // An unreadable entry is skipped and the later ones move up: with a count of 3 and
                // "color1" missing, the list holds two colours, at indices 0 and 1.
                if (config->ReadColour(EntryName(static_cast<size_t>(i)), &colour))
                    m_colours.push_back(colour);
            }
        }
    }
    // Reached for a missing or rejected count, but also for a stored count of 0, so a list the
    // user has emptied comes back with the defaults on the next load.
    if (m_colours.empty())
        for (const auto& rgb : kDefaultColours)
            m_colours.emplace_back(rgb[0], rgb[1], rgb[2]);
}

void wxColorChoiceList::Save() const
{
    wxConfigEx* config = wxConfigEx::Get(true);
    if (!config)
        return;
    config->SetPath(kGroup);
    // The count decides what Load reads. After a list shrinks from five to three colours, "color3"
    // and "color4" stay in the configuration but are ignored.
    if (!config->Write("count", static_cast<long>(m_colours.size())))
        return;
    for (size_t i = 0; i < m_colours.size(); ++i)
        config->WriteColour(EntryName(i), m_colours[i]);
}

void wxColorChoiceList::Add(const wxColour& colour)
{
    m_colours.push_back(colour);
}

void wxColorChoiceList::RemoveAt(size_t index)
{
    if (index < m_colours.size())
        m_colours.erase(m_colours.begin() + static_cast<std::ptrdiff_t>(index));
}

bool wxColorChoiceList::Contains(const wxColour& colour) const
{
    return std::find(m_colours.begin(), m_colours.end(), colour) != m_colours.end();
}

wxBitmap MakeColourSwatch(int width, int height, const wxColour& colour)
{
    wxBitmap bitmap(width, height);
    FillBitmapWithColour(bitmap, colour);
    return bitmap;
}

void FillBitmapWithColour(wxBitmap& bitmap, const wxColour& colour)
{
    if (!bitmap.IsOk())
        return;
    // The bitmap stays selected into the device context until dc is destroyed at the end of this
    // function; only then can the caller use it freely elsewhere.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.Clear();
}

wxColorChoiceDialog::wxColorChoiceDialog()
{
    // XRCID maps a name to the same number throughout the program, so the handlers can be bound
    // here, before Load creates the controls.
    Bind(wxEVT_UPDATE_UI, &wxColorChoiceDialog::OnUpdateSelectionCommand, this,
         XRCID("COLOR_CHOICE_REMOVE_COLOR"));
    Bind(wxEVT_UPDATE_UI, &wxColorChoiceDialog::OnUpdateSelectionCommand, this,
         XRCID("COLOR_CHOICE_RENAME_COLOR"));
    Bind(wxEVT_BUTTON, &wxColorChoiceDialog::OnRemoveColour, this, XRCID("COLOR_CHOICE_REMOVE_COLOR"));
    Bind(wxEVT_BUTTON, &wxColorChoiceDialog::OnAddColour, this, XRCID("COLOR_CHOICE_ADD_COLOR"));
}

wxColorChoiceDialog::~wxColorChoiceDialog()
{
    // SetImageList leaves ownership with the dialog, while the list control itself is destroyed
    // later, by the base class. Detaching first keeps the control from holding a pointer to
    // deleted images.
    if (m_list)
        m_list->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    delete m_images;
}

bool wxColorChoiceDialog::Run()
{
    return Load() && ShowModal() == wxID_OK;
}

bool wxColorChoiceDialog::Load()
{
    wxXmlResource* resources = wxXmlResource::Get();
    if (!resources)
        return false;
    {
        // A missing resource is answered by false, not by an error box.
        wxLogNull quiet;
        // Passing this makes the resource system fill in the existing object instead of creating a
        // new dialog.
        if (!resources->LoadDialog(this, nullptr, "COLOR_CHOICE_DIALOG"))
            return false;
    }
    m_list = XRCCTRL(*this, "COLOR_CHOICE_COLORS", wxListCtrl);
    m_remove = XRCCTRL(*this, "COLOR_CHOICE_REMOVE_COLOR", wxButton);
    m_add = XRCCTRL(*this, "COLOR_CHOICE_ADD_COLOR", wxButton);
    if (!m_list || !m_remove || !m_add)
        return false;
    FillList();
    // No row is selected yet; from here on the update handler switches the button with the
    // selection.
    m_remove->Enable(false);
    return true;
}

// Rebuilds rows and swatches from the shared list. Colour i gets image i and row i, which is what
// lets OnRemoveColour use the row number as a list index.
void wxColorChoiceDialog::FillList()
{
    if (!m_list)
        return;
    m_list->DeleteAllItems();
    const wxColorChoiceList* colours = wxColorChoiceList::Get();
    auto* images = new wxImageList(32, 16, true, static_cast<int>(colours->GetCount()));
    for (size_t i = 0; i < colours->GetCount(); ++i)
        images->Add(MakeColourSwatch(32, 16, colours->Item(i)));
    // The new images are installed before the old ones are deleted, so the control never refers to
    // a freed image list.
    m_list->SetImageList(images, wxIMAGE_LIST_SMALL);
    delete m_images;
    m_images = images;
    for (size_t i = 0; i < colours->GetCount(); ++i) {
        const wxColour& colour = colours->Item(i);
        m_list->InsertItem(static_cast<long>(i),
                           wxString::Format("(%d,%d,%d)", colour.Red(), colour.Green(), colour.Blue()),
                           static_cast<int>(i));
    }
}

void wxColorChoiceDialog::OnUpdateSelectionCommand(wxUpdateUIEvent& event)
{
    event.Enable(m_list && m_list->GetSelectedItemCount() == 1);
}

void wxColorChoiceDialog::OnRemoveColour(wxCommandEvent&)
{
    if (!m_list || m_list->GetSelectedItemCount() != 1)
        return;
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item < 0)
        return;
    // The images need no rebuilding, because each row keeps its own image number: removing row 1
    // of three leaves rows 0 and 1 showing images 0 and 2. Row and entry must go together to keep
    // the indices equal.
    m_list->DeleteItem(item);
    wxColorChoiceList::Get()->RemoveAt(static_cast<size_t>(item));
}

void wxColorChoiceDialog::OnAddColour(wxCommandEvent&)
{
    wxColour colour;
    if (!vnPrompts::Get().ChooseColour(&colour, this))
        return;
    wxColorChoiceList* colours = wxColorChoiceList::Get();
    // A colour already in the list is dropped silently, with no second row.
    if (colours->Contains(colour))
        return;
    colours->Add(colour);
    FillList();
}
