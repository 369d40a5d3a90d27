#pragma once
// The outlook-bar controls: wxOutBarItem, one picture button of a bar (a
// window with a label, a font, a highlight state and an off-screen buffer
// that its painting goes through); wxOutBar, a column of such buttons; and
// wxOutbarDialog, a dialog whose bar switches between page panels, one shown
// at a time. The preferences dialog is built on the last.

#include <vector>

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/scrolwin.h>
#include <wx/window.h>

class wxBoxSizer;
class wxDC;
class wxEraseEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxStaticText;

class wxOutBarItem : public wxWindow
{
public:
    wxOutBarItem(wxWindow* parent, wxWindowID id, const wxString& label,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlighted(bool highlighted);

    // The off-screen picture of the item, kept at the client size by its users.
    wxBitmap& GetBuffer() { return m_buffer; }

protected:
    // Clears the background and draws the label centred.
    void OnEraseBackground(wxEraseEvent& event);
    // Shows the buffer when it has the client size (what the erase step drew
    // into it), so the item looks the same whichever surface GTK paints on.
    void OnPaint(wxPaintEvent& event);
    // A click sends a button command of the item's id up to its parents.
    void OnLeftUp(wxMouseEvent& event);

    bool m_highlighted = false;
    wxBitmap m_buffer;

    wxDECLARE_EVENT_TABLE();
};

// A vertical column of picture buttons (wxOutBarItemEx), scrolled when they
// do not fit. At most one is highlighted: the selected one.
class wxOutBar : public wxScrolledWindow
{
public:
    // The buttons' size: a 48-pixel picture above a 20-pixel label band.
    static constexpr int kItemWidth = 104;
    static constexpr int kItemHeight = 72;

    wxOutBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);

    // Appends a button; it owns the bitmap (none gives a button without a
    // picture).
    wxOutBarItem* AddItem(wxWindowID id, const wxString& label, wxBitmap* bitmap);
    wxOutBarItem* FindItem(wxWindowID id) const;
    wxOutBarItem* FindItemByLabel(const wxString& label) const;
    // Highlights the button of the id and no other.
    void SetSelection(wxWindowID id);
    std::size_t GetItemCount() const { return m_items.size(); }

private:
    std::vector<wxOutBarItem*> m_items;
    wxBoxSizer* m_column = nullptr;
};

// A dialog with a bar of picture buttons on the left, the current page to
// its right under the page's title, and OK and Cancel below. Callers make
// each page panel as a child of GetPageArea(), at GetPageSize(), and add it
// with AddOutbarPage; button ids are kFirstPageId plus the page's number.
class wxOutbarDialog : public wxDialog
{
public:
    static constexpr int kMaxPages = 16;
    static constexpr int kFirstPageId = 6000;
    // The bar's width: what a page panel's width is less than the page area's.
    static constexpr int kBarWidth = 120;

    wxOutbarDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE, const wxString& name = wxDialogNameStr);

    // The window that holds the bar and the page panels.
    wxWindow* GetPageArea() const { return m_pageArea; }
    // The page area's client size less kBarWidth in width.
    wxSize GetPageSize() const;

    // Adds a page and makes it the current one: the picture read from the
    // path (any image format; a picture that cannot be read leaves the
    // button without one), the button's label, the panel (a child of the
    // page area) and the title (the label when empty). False, with the panel
    // hidden and nothing added, when kMaxPages pages exist already or there
    // is no panel.
    bool AddOutbarPage(const wxString& picturePath, const wxString& label, wxWindow* page,
                       const wxString& title = wxEmptyString);

    // Shows the page whose button has the label; false when none has.
    bool SelectPage(const wxString& label);
    // Shows the page of the number; false when there is none.
    bool SelectPage(int page);
    // The current page's number, -1 before the first page.
    int GetSelection() const { return m_selection; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    wxWindow* GetPage(int page) const;
    wxString GetPageTitle(int page) const;
    wxOutBar* GetBar() const { return m_bar; }

private:
    struct Page
    {
        wxWindow* panel;
        wxString title;
    };

    void OnBarButton(wxCommandEvent& event);
    // Makes the dialog tall enough that every button of the bar shows
    // without scrolling, as far as the screen allows.
    void GrowToShowBar();

    std::vector<Page> m_pages;
    int m_selection = -1;
    wxWindow* m_pageArea = nullptr;
    wxOutBar* m_bar = nullptr;
    wxStaticText* m_title = nullptr;
    wxBoxSizer* m_pageColumn = nullptr;
};
