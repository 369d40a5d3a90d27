// The import dialog's tile grid: a scrolled panel between the bars that shows
// the current page's tiles in equal cells over a white rounded background.

#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

#include <wx/dcclient.h>

#include <algorithm>

// clang-format off
wxBEGIN_EVENT_TABLE(vnLoadFigureFromDBDialog::MainPanel, wxScrolledWindow)
    EVT_KEY_DOWN(vnLoadFigureFromDBDialog::MainPanel::OnKeyDown)
    EVT_PAINT(vnLoadFigureFromDBDialog::MainPanel::OnPaint)
    EVT_LEFT_DOWN(vnLoadFigureFromDBDialog::MainPanel::OnLeftDown)
wxEND_EVENT_TABLE()
    // clang-format on

    vnLoadFigureFromDBDialog::MainPanel::MainPanel(wxWindow* dialog)
    : wxScrolledWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxVSCROLL | wxBORDER_SIMPLE | wxWANTS_CHARS, "panel"),
      m_tileTimer(this)
{
    // A horizontal rate of 0 turns sideways scrolling off. Vertically, scroll positions count in
    // steps of kWheelStep pixels, so they are not pixel offsets.
    SetScrollRate(0, TileLayout::kWheelStep);
    Bind(wxEVT_TIMER, &MainPanel::OnTileTimer, this, m_tileTimer.GetId());
}

vnLoadFigureFromDBDialog::MainPanel::~MainPanel()
{
    m_tileTimer.Stop();
}

void vnLoadFigureFromDBDialog::MainPanel::OnPaint(wxPaintEvent&)
{
    SetCursor(wxNullCursor);
    wxPaintDC dc(this);
    dc.SetBrush(wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(wxColour(140, 140, 140), 3, wxPENSTYLE_SOLID));
    const wxSize client = GetClientSize();
    const wxSize virtualSize = GetVirtualSize();
    // The paint context is not shifted for scrolling here, so the frame has to be moved up by hand
    // by the distance scrolled.
    const int offset =
        TileLayout::BackgroundOffset(GetScrollPos(wxVERTICAL), GetScrollRange(wxVERTICAL), virtualSize.y);
    const int m = TileLayout::kGridMargin;
    dc.DrawRoundedRectangle(m, m - offset, client.x - 2 * m, virtualSize.y - 2 * m, 10);
    // An empty gallery says so, and how a figure gets into it; so does a
    // page that could not be read.
    const auto* dialog = static_cast<const vnLoadFigureFromDBDialog*>(GetParent());
    // The cast holds as long as the grid is a direct child of the dialog; LayoutPanels relies on
    // the same parent.
    const wxString empty = dialog->GridText();
    if (!empty.empty()) {
        dc.SetFont(GetFont().Scaled(1.2f));
        dc.SetTextForeground(wxColour(80, 80, 80));
        const wxSize text = dc.GetMultiLineTextExtent(empty);
        // Centred in the visible area, not in the virtual one, so the text stays in the middle
        // wherever the panel is scrolled.
        dc.DrawLabel(empty, wxRect((client.x - text.x) / 2, (client.y - text.y) / 2, text.x, text.y),
                     wxALIGN_CENTRE);
    }
}

void vnLoadFigureFromDBDialog::MainPanel::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}

void vnLoadFigureFromDBDialog::MainPanel::OnLeftDown(wxMouseEvent&)
{
    if (currentDialog != nullptr)
        currentDialog->SelectPanel(nullptr);
}

// The last entry of pages is the current page. False means there is no page at all; a page without
// tiles still gives true.
bool vnLoadFigureFromDBDialog::MainPanel::ShowCurrentPage(bool show)
{
    if (pages.empty())
        return false;
    for (RepositoryObjectDisplayPanel* tile : pages.back())
        tile->Show(show);
    return true;
}

void vnLoadFigureFromDBDialog::MainPanel::LayoutPanels()
{
    Freeze();
    // Children are placed relative to the scrolled view. At the top, grid coordinates and window
    // coordinates agree, so the boxes below can be used unconverted.
    Scroll(0, 0);
    const wxSize dialog = GetParent()->GetClientSize();
    Move(0, TileLayout::kTopBarHeight);
    SetSize(dialog.x, std::max(0, dialog.y - TileLayout::kBottomBarHeight - TileLayout::kTopBarHeight));
    if (pages.empty()) {
        // Freeze calls are counted, so each way out after the one above needs its Thaw, or the
        // panel stops repainting.
        Thaw();
        return;
    }

    const Page& page = pages.back();
    // The detail tile takes its width from the grid, so it is laid out again at each full pass.
    // Other tiles keep the size they come with.
    if (page.size() == 1 && page.front()->GetKind() == 3) {
        RepositoryObjectDisplayPanel* detail = page.front();
        detail->LayoutContents();
        const wxSize size = detail->GetSize();
        // Room for the vertical scroll bar.
        if (size.y > GetSize().y - 2 * TileLayout::kGridMargin)
            detail->SetSize(size.x - 20, size.y);
    }

    // The length of m_sizes also records how many tiles have been placed; LayoutNewTiles starts
    // from it.
    m_sizes.resize(page.size());
    m_boxes.clear();
    int maxW = 0;
    for (size_t i = 0; i < page.size(); ++i) {
        const wxSize size = page[i]->GetSize();
        m_sizes[i] = {size.x, size.y};
        maxW = std::max(maxW, size.x);
    }
    // Labels are centred against the widest tile. The detail tile, kind 3 without a category, is
    // passed over because it places its own label.
    for (RepositoryObjectDisplayPanel* tile : page) {
        if (tile->GetCategory() == nullptr && tile->GetKind() != 1)
            continue;
        if (TextLink* label = tile->GetNameLabel())
            label->Move(TileLayout::HalfTrunc(maxW - label->GetSize().x), TileLayout::kPad);
    }

    const int virtualHeight = TileLayout::LayoutGrid(GetClientSize().x, m_sizes, m_boxes);
    for (size_t i = 0; i < page.size(); ++i) {
        const TileLayout::Box& box = m_boxes[i];
        page[i]->SetSize(box.x, box.y, box.w, box.h);
    }
    m_tileWidth = maxW;
    SetVirtualSize(dialog.x, virtualHeight);
    // New tiles are made hidden; they show once they stand in their cells.
    ShowCurrentPage(true);
    Thaw();
}

// Places the tiles appended since the last pass. With 8 sizes recorded and 12 tiles on the page,
// tiles 8 to 11 are new.
void vnLoadFigureFromDBDialog::MainPanel::LayoutNewTiles()
{
    if (pages.empty())
        return;
    const Page& page = pages.back();
    const size_t placed = m_sizes.size();
    if (page.size() <= placed || placed > m_boxes.size())
        return;
    int maxW = m_tileWidth;
    for (size_t i = placed; i < page.size(); ++i)
        maxW = std::max(maxW, page[i]->GetSize().x);
    if (maxW != m_tileWidth) {
        // A wider tile widens them all: a whole pass, keeping the scroll position.
        int x = 0;
        int y = 0;
        // Read before LayoutPanels, which scrolls to the top. Both GetViewStart and Scroll count
        // in scroll steps, so the values go back unchanged.
        GetViewStart(&x, &y);
        LayoutPanels();
        Scroll(x, y);
        return;
    }
    Freeze();
    for (size_t i = placed; i < page.size(); ++i) {
        const wxSize size = page[i]->GetSize();
        m_sizes.push_back({size.x, size.y});
        RepositoryObjectDisplayPanel* tile = page[i];
        if (tile->GetCategory() != nullptr || tile->GetKind() == 1)
            if (TextLink* label = tile->GetNameLabel())
                label->Move(TileLayout::HalfTrunc(maxW - label->GetSize().x), TileLayout::kPad);
    }
    // LayoutGrid rewrites m_boxes, so the old boxes are copied to tell which tiles really moved.
    const std::vector<TileLayout::Box> before = m_boxes;
    const int virtualHeight = TileLayout::LayoutGrid(GetClientSize().x, m_sizes, m_boxes);
    for (size_t i = 0; i < page.size(); ++i) {
        const TileLayout::Box& box = m_boxes[i];
        // An old tile whose box is unchanged is left alone; new tiles and moved ones are placed.
        if (i < before.size() && i < placed && box.x == before[i].x && box.y == before[i].y &&
            box.w == before[i].w && box.h == before[i].h)
            continue;
        // Children of a scrolled window stand where the scrolling put them.
        int x = 0;
        int y = 0;
        // With the view scrolled down 60 pixels, a box at y 200 belongs at window y 140.
        CalcScrolledPosition(box.x, box.y, &x, &y);
        page[i]->SetSize(x, y, box.w, box.h);
    }
    SetVirtualSize(GetParent()->GetClientSize().x, virtualHeight);
    for (size_t i = placed; i < page.size(); ++i)
        page[i]->Show();
    Thaw();
}
