#pragma once
// The user's own list of colours, kept in the configuration under
// /Settings/ColorDB, and the dialog in which colours are added and removed.

#include <cstddef>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dialog.h>

class wxButton;
class wxImageList;
class wxListCtrl;
class wxUpdateUIEvent;
class wxCommandEvent;

class wxColorChoiceList
{
public:
    // Loads from the configuration; the fourteen default colours when nothing
    // usable is stored.
    wxColorChoiceList();
    // Saves to the configuration.
    ~wxColorChoiceList();
    wxColorChoiceList(const wxColorChoiceList&) = delete;
    wxColorChoiceList& operator=(const wxColorChoiceList&) = delete;

    // The one list of the program, created and loaded on first use.
    static wxColorChoiceList* Get();
    // Saves and deletes the one list (at exit, before the configuration goes).
    static void Delete();

    void Load();
    void Save() const;

    void Add(const wxColour& colour);
    // Nothing when the index is out of range.
    void RemoveAt(size_t index);
    bool Contains(const wxColour& colour) const;

    size_t GetCount() const { return m_colours.size(); }
    const wxColour& Item(size_t index) const { return m_colours[index]; }

    // A stored count outside 0..kMaxStoredCount counts as no stored list.
    static constexpr long kMaxStoredCount = 10000;

private:
    std::vector<wxColour> m_colours;
};

// A new bitmap of the size, filled with the colour.
wxBitmap MakeColourSwatch(int width, int height, const wxColour& colour);
// Fills the whole bitmap with the colour.
void FillBitmapWithColour(wxBitmap& bitmap, const wxColour& colour);

// Lists the colours of wxColorChoiceList with swatches; the add button asks
// the prompts for a colour, the remove button drops the selected one. Changes
// take effect at once.
class wxColorChoiceDialog : public wxDialog
{
public:
    wxColorChoiceDialog();
    ~wxColorChoiceDialog() override;

    // Load, then shows the dialog modally; true when it closed with OK.
    bool Run();
    // Builds the dialog from the resource COLOR_CHOICE_DIALOG; false when the
    // resource or one of its three controls is missing.
    bool Load();
    void FillList();

    wxListCtrl* GetList() const { return m_list; }

    void OnUpdateSelectionCommand(wxUpdateUIEvent& event);
    void OnRemoveColour(wxCommandEvent& event);
    void OnAddColour(wxCommandEvent& event);

private:
    wxListCtrl* m_list = nullptr;
    wxButton* m_remove = nullptr;
    wxButton* m_add = nullptr;
    wxImageList* m_images = nullptr;
};
