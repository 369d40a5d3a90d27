/*
 * Builds a dialog in which a scrolling column of buttons chooses the one page that is visible.
 * AddOutbarPage gives each page a button whose id is kFirstPageId plus the page's index in
 * m_pages, and that relation carries the whole selection. Releasing the mouse on a button sends a
 * button event, which rises through the parent windows to the dialog; OnBarButton turns the id
 * back into the index, and SelectPage swaps the pages, the title and the highlight. Pages are only
 * ever appended here, so the numbers stay valid.
 */
#include "wxext/wxOutBar.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "wxext/wxBitmapFS.h"
#include "wxext/wxOutBarItemEx.h"

// ---- wxOutBarItem ----

wxBEGIN_EVENT_TABLE(wxOutBarItem, wxWindow) EVT_ERASE_BACKGROUND(wxOutBarItem::OnEraseBackground)
    EVT_PAINT(wxOutBarItem::OnPaint) EVT_LEFT_UP(wxOutBarItem::OnLeftUp) wxEND_EVENT_TABLE()

        wxOutBarItem::wxOutBarItem(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                   const wxSize& size)
    : wxWindow(parent, id, pos, size, wxNO_BORDER)
{
    SetLabel(label);
}

void wxOutBarItem::SetHighlighted(bool highlighted)
{
    // SetSelection calls this on every item, so the early return limits repainting to the items
    // whose state changes.
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    Refresh();
}

void wxOutBarItem::OnEraseBackground(wxEraseEvent& event)
{
    wxClientDC client(this);
    wxDC* dc = event.GetDC() ? event.GetDC() : &client;
    dc->SetBackground(*wxWHITE_BRUSH);
    dc->Clear();
    dc->SetFont(GetFont());
    const wxSize clientSize = GetClientSize();
    const wxSize text = dc->GetTextExtent(GetLabel());
    // A label larger than the item starts at 0 instead of being centred: a text 130 wide in an
    // item 100 wide would otherwise begin at -15 and lose its first letters.
    dc->DrawText(GetLabel(), std::max(0, (clientSize.x - text.x) / 2),
                 std::max(0, (clientSize.y - text.y) / 2));
}

void wxOutBarItem::OnPaint(wxPaintEvent&)
{
    // The paint DC is created even when nothing is drawn, as a paint handler must do. A buffer of
    // another size than the window is stale and is left out, so what the erase step drew stays
    // visible.
    wxPaintDC dc(this);
    if (m_buffer.IsOk() && m_buffer.GetSize() == GetClientSize())
        dc.DrawBitmap(m_buffer, 0, 0);
}

void wxOutBarItem::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    // A release outside the item is no click. The event is skipped first so that other handlers
    // still see the release.
    if (!GetClientRect().Contains(event.GetPosition()))
        return;
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}

// ---- wxOutBar ----

namespace {

constexpr int kItemGap = 4;

// A button of the bar, painted in its paint event alone: what the erase step
// draws through a client DC is not clipped to the bar on GTK, so a button
// scrolled partly out of the bar would show past its edge.
class BarButton : public wxOutBarItemEx
{
public:
    BarButton(wxWindow* parent, wxWindowID id, const wxString& label, wxBitmap* bitmap)
        : wxOutBarItemEx(parent, id, label, bitmap, wxDefaultPosition,
                         wxSize(wxOutBar::kItemWidth, wxOutBar::kItemHeight))
    {
        // This style stops the separate erase step. A handler added with Bind is tried before the
        // event table's, and as it does not skip the event, the inherited OnPaint does not run.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &BarButton::OnPaintButton, this);
    }

private:
    void OnPaintButton(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        RenderToBuffer();
        if (GetBuffer().IsOk())
            dc.DrawBitmap(GetBuffer(), 0, 0);
    }
};

} // namespace

wxOutBar::wxOutBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxScrolledWindow(parent, id, pos, size, wxVSCROLL | wxBORDER_SUNKEN, "outbar")
{
    SetBackgroundColour(*wxWHITE);
    m_column = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_column);
    // No horizontal scrolling; vertically one step is twice the gap, 8 pixels.
    SetScrollRate(0, kItemGap * 2);
}

wxOutBarItem* wxOutBar::AddItem(wxWindowID id, const wxString& label, wxBitmap* bitmap)
{
    auto* item = new BarButton(this, id, label, bitmap);
    item->SetMinSize(wxSize(kItemWidth, kItemHeight));
    m_column->Add(item, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, kItemGap);
    m_items.push_back(item);
    // Recomputes the scrollable height, without which the new item could lie beyond the scroll
    // range. The item is a child window of the bar, which destroys it.
    FitInside();
    return item;
}

wxOutBarItem* wxOutBar::FindItem(wxWindowID id) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [id](const wxOutBarItem* item) { return item->GetId() == id; });
    return found == m_items.end() ? nullptr : *found;
}

// Labels need not be unique: the first item added with the label is found.
wxOutBarItem* wxOutBar::FindItemByLabel(const wxString& label) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&label](const wxOutBarItem* item) { return item->GetLabel() == label; });
    return found == m_items.end() ? nullptr : *found;
}

void wxOutBar::SetSelection(wxWindowID id)
{
    // An id that no item has clears the highlight everywhere.
    for (wxOutBarItem* item : m_items)
        item->SetHighlighted(item->GetId() == id);
}

// ---- wxOutbarDialog ----

wxOutbarDialog::wxOutbarDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name)
{
    m_pageArea = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                             "outbar_pages");
    m_bar = new wxOutBar(m_pageArea, wxID_ANY, wxDefaultPosition, wxSize(kBarWidth, -1));
    // The bar scrolls: its buttons' height must not stretch the dialog.
    m_bar->SetMinSize(wxSize(kBarWidth, wxOutBar::kItemHeight));
    m_title = new wxStaticText(m_pageArea, wxID_ANY, wxEmptyString);
    m_title->SetFont(m_title->GetFont().Bold().Larger());

    m_pageColumn = new wxBoxSizer(wxVERTICAL);
    m_pageColumn->Add(m_title, 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, 6);
    // The bar keeps its width (proportion 0) and the column of title and page takes the rest.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_bar, 0, wxEXPAND);
    row->Add(m_pageColumn, 1, wxEXPAND);
    m_pageArea->SetSizer(row);

    auto* dialog = new wxBoxSizer(wxVERTICAL);
    dialog->Add(m_pageArea, 1, wxEXPAND);
    dialog->Add(CreateSeparatedButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizer(dialog);
    // The page area has its size before any page is made at it.
    Layout();

    Bind(wxEVT_BUTTON, &wxOutbarDialog::OnBarButton, this, kFirstPageId, kFirstPageId + kMaxPages - 1);
}

wxSize wxOutbarDialog::GetPageSize() const
{
    // The height is that of the whole page area, title included. An area narrower than the bar
    // gives width 0, not a negative one.
    const wxSize area = m_pageArea->GetClientSize();
    return wxSize(std::max(0, area.x - kBarWidth), area.y);
}

bool wxOutbarDialog::AddOutbarPage(const wxString& picturePath, const wxString& label, wxWindow* page,
                                   const wxString& title)
{
    if (!page)
        return false;
    // The dialog listens to exactly kMaxPages button ids, so a button beyond them would do
    // nothing. The refused page is hidden because no sizer would place it.
    if (GetPageCount() >= kMaxPages) {
        wxLogDebug("Page \"%s\" refused: the bar holds %d pages at most", label, kMaxPages);
        page->Hide();
        return false;
    }
    wxBitmap* picture = nullptr;
    if (!picturePath.empty()) {
        wxLogNull quiet; // a missing picture leaves the button without one
        wxBitmapFS loaded(picturePath);
        if (loaded.IsOk())
            picture = new wxBitmap(loaded);
    }
    // Taken before the page is stored, so number and index agree: the third page gets 2 and the id
    // kFirstPageId + 2.
    const int number = GetPageCount();
    m_bar->AddItem(kFirstPageId + number, label, picture);
    m_pages.push_back(Page{page, title.empty() ? label : title});
    m_pageColumn->Add(page, 1, wxEXPAND);
    // The page must already be in m_pages, or the range check would refuse it. The page added last
    // is therefore the one shown until another is selected.
    SelectPage(number);
    GrowToShowBar();
    return true;
}

void wxOutbarDialog::GrowToShowBar()
{
    const int border = m_bar->GetSize().y - m_bar->GetClientSize().y;
    // One gap above each item and one below the last: three pages need three item heights plus 16
    // pixels, plus the bar's border.
    int needed = GetPageCount() * (wxOutBar::kItemHeight + kItemGap) + kItemGap + std::max(0, border);
    // Beyond the screen the bar scrolls.
    const int display = wxDisplay::GetFromWindow(this) != wxNOT_FOUND
                            ? wxDisplay(wxDisplay::GetFromWindow(this)).GetClientArea().height
                            : wxDisplay().GetClientArea().height;
    const int chrome = GetSize().y - m_pageArea->GetSize().y;
    // With a display height of 768 and 100 pixels outside the page area, the bar asks for 620 at
    // most, but never for less than one item.
    if (display > 0)
        needed = std::min(needed, std::max(wxOutBar::kItemHeight, display - chrome - 48));
    m_bar->SetMinSize(wxSize(kBarWidth, needed));
    const wxSize fitting = GetSizer()->ComputeFittingWindowSize(this);
    // The dialog only grows, and only in height; a larger size stays as it is.
    if (fitting.y > GetSize().y)
        SetSize(GetSize().x, fitting.y);
    Layout();
}

bool wxOutbarDialog::SelectPage(const wxString& label)
{
    // Compares with the button's label, which can differ from the title shown above the page.
    const wxOutBarItem* item = m_bar->FindItemByLabel(label);
    return item && SelectPage(item->GetId() - kFirstPageId);
}

bool wxOutbarDialog::SelectPage(int page)
{
    if (page < 0 || page >= GetPageCount())
        return false;
    // The others are hidden before the layout below, since a sizer gives hidden windows no room
    // and the shown page then gets all of it.
    for (int i = 0; i < GetPageCount(); ++i)
        if (i != page)
            m_pages[static_cast<std::size_t>(i)].panel->Hide();
    m_selection = page;
    const Page& shown = m_pages[static_cast<std::size_t>(page)];
    shown.panel->Show();
    m_title->SetLabel(shown.title);
    m_bar->SetSelection(kFirstPageId + page);
    m_pageArea->Layout();
    return true;
}

wxWindow* wxOutbarDialog::GetPage(int page) const
{
    return page >= 0 && page < GetPageCount() ? m_pages[static_cast<std::size_t>(page)].panel : nullptr;
}

wxString wxOutbarDialog::GetPageTitle(int page) const
{
    return page >= 0 && page < GetPageCount() ? m_pages[static_cast<std::size_t>(page)].title : wxString();
}

void wxOutbarDialog::OnBarButton(wxCommandEvent& event)
{
    // SelectPage ignores an id in the range that has no page yet.
    SelectPage(event.GetId() - kFirstPageId);
}
