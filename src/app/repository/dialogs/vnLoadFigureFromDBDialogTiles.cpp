// The tiles of the import dialog's grid and the clickable texts of tiles and
// the breadcrumb trail. Names, headers and footers are set as plain text:
// neither "&" nor markup in a repository's text has any effect.

#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

#include <wx/arrstr.h>
#include <wx/dcclient.h>

#include <algorithm>

using Dialog = vnLoadFigureFromDBDialog;

// Starts invalid and is filled by GiveTileFont, once there is a label whose font can be copied.
wxFont vnLoadFigureFromDBDialog::tileFont;

namespace {

const wxColour kWhite(255, 255, 255);
const wxColour kSelectedColour(100, 100, 150);
const wxColour kCutColour(200, 200, 200);
constexpr int kTileFontPoints = 17;

// Sizes the label to its text, measured line by line in its own font: the
// toolkit's own answer for a hidden label can still be that of its previous
// font.
void FitLabel(wxStaticText* label)
{
    int width = 0;
    int height = 0;
    // The width is that of the widest line and the height is the sum of the lines: 80 by 20 above
    // 50 by 20 gives 80 by 40. The '\0' switches off wxSplit's escape character, so a backslash in
    // a name stays as it is.
    for (const wxString& line : wxSplit(label->GetLabelText(), '\n', '\0')) {
        // An empty line is measured as a space, so that it still takes up the height of a line.
        const wxSize extent = label->GetTextExtent(line.empty() ? wxString(" ") : line);
        width = std::max(width, extent.x);
        height += extent.y;
    }
    label->SetSize(width, height);
}

// The shared font of the name labels, made from the first label that needs it.
void GiveTileFont(wxStaticText* label)
{
    if (!Dialog::tileFont.IsOk()) {
        // The copy is changed, not the label's own font: wxFont separates shared data before it is
        // modified.
        Dialog::tileFont = label->GetFont();
        Dialog::tileFont.SetPointSize(kTileFontPoints);
    }
    label->SetFont(Dialog::tileFont);
}

// Sets the text and wraps it at width; a text that cannot be wrapped there
// (one long word) is cut to the width, so that no label widens its tile.
void SetWrappedText(wxStaticText* label, const wxString& text, int width)
{
    // Wrapping writes line breaks into the label itself. A label wrapped earlier therefore differs
    // from the text and gets the unbroken text back, so it can be wrapped afresh at another width.
    if (label->GetLabelText() != text)
        label->SetLabelText(text);
    // A one-line text that fits needs no wrapping: measured once.
    if (!text.Contains('\n')) {
        const wxSize extent = label->GetTextExtent(text.empty() ? wxString(" ") : text);
        if (extent.x <= width) {
            label->SetSize(extent);
            return;
        }
    }
    // Wrap breaks between words. A single word 140 pixels wide at width 100 is still measured as
    // 140 by FitLabel, and the last step cuts the label to 100 while keeping its height.
    label->Wrap(width);
    FitLabel(label);
    const wxSize size = label->GetSize();
    if (size.x > width)
        label->SetSize(width, size.y);
}

void SetLabelBackground(wxWindow* label, const wxColour& colour)
{
    // Only on change: a background set while painting must not ask for
    // another paint.
    if (label != nullptr && label->GetBackgroundColour() != colour)
        label->SetBackgroundColour(colour);
}

} // namespace

// ---- TextLink ----

// clang-format off
wxBEGIN_EVENT_TABLE(vnLoadFigureFromDBDialog::TextLink, wxStaticText)
    EVT_LEFT_DOWN(vnLoadFigureFromDBDialog::TextLink::OnLeftDown)
    EVT_MOUSEWHEEL(vnLoadFigureFromDBDialog::TextLink::OnMouseWheel)
wxEND_EVENT_TABLE()
    // clang-format on

    vnLoadFigureFromDBDialog::TextLink::TextLink(int linkKind, int local, int remote, wxWindow* parent,
                                                 const wxString& text)
    : wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE,
                   "staticText"),
      kind(linkKind), localId(local), remoteId(remote)
{
    // Set here and not through the base constructor, which would take "&" as the mark of a
    // shortcut key; SetLabelText escapes it.
    SetLabelText(text);
}

// Mouse clicks do not travel from a child window to its parent, so a click on a name does not
// reach the tile's OnMouseClick. The link reports its kind and both ids to the dialog instead.
void vnLoadFigureFromDBDialog::TextLink::OnLeftDown(wxMouseEvent&)
{
    if (currentDialog != nullptr)
        currentDialog->OnLinkClicked(kind, localId, remoteId);
}

void vnLoadFigureFromDBDialog::TextLink::OnMouseWheel(wxMouseEvent& event)
{
    // The label covers part of its tile, so it passes the wheel on just as the tile does;
    // otherwise scrolling would stall over a name.
    if (currentDialog != nullptr)
        currentDialog->OnMouseWheel(event);
}

// ---- RepositoryObjectDisplayPanel ----

// clang-format off
wxBEGIN_EVENT_TABLE(vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel, wxWindow)
    EVT_KEY_DOWN(vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnKeyDown)
    EVT_LEFT_DOWN(vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnMouseClick)
    EVT_LEFT_DCLICK(vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnMouseClick)
    EVT_PAINT(vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnPaint)
    EVT_MOUSEWHEEL(vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnMouseWheel)
wxEND_EVENT_TABLE()
    // clang-format on

    vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::RepositoryObjectDisplayPanel(
        std::unique_ptr<vnRepositoryObject> shown, wxWindow* grid)
    : object(std::move(shown))
{
    // Made hidden: a page's tiles show once the grid has placed them, so that
    // the toolkit does not lay out the grid again for every tile made.
    Hide();
    // From here on the grid is the tile's parent and deletes it, and the repository object goes
    // with the tile that owns it. Derived constructors can make child windows because the window
    // exists by the time they run.
    Create(grid, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel");
}

vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::~RepositoryObjectDisplayPanel() = default;

void vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnPaint(wxPaintEvent&)
{
    // A paint handler must create its paint context even when it draws nothing; on Windows the
    // area would otherwise stay invalid and paint events would keep coming.
    wxPaintDC dc(this);
}

void vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}

void vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnMouseWheel(wxMouseEvent& event)
{
    if (currentDialog != nullptr)
        currentDialog->OnMouseWheel(event);
}

// Neutral defaults for a tile without a type of its own. The event table names the base methods,
// and the figure, category and detail tiles take part in clicks and painting by overriding them.
void vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnMouseClick(wxMouseEvent&) {}
void vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::Select() {}
void vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::LayoutContents() {}

// The kinds are 0 for the plain base, 1 for a figure, 2 for a category and 3 for the detail page.
// The grid's layout tests for 1 and 3, so a changed number must be changed there too.
int vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::GetKind() const
{
    return 0;
}

vnRepositoryFigure* vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::GetFigure() const
{
    return nullptr;
}

vnRepositoryCategory* vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::GetCategory() const
{
    return nullptr;
}

bool vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::IsSelected() const
{
    return false;
}

bool vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::IsCut() const
{
    // Being cut belongs to the tile itself, while selection in the derived classes is judged by
    // the repository object the tile holds.
    return currentDialog != nullptr && currentDialog->cutPanel == this;
}

wxColour vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::StateColour() const
{
    // Cut is tested first, so a tile that is both cut and selected is painted in the cut colour.
    if (IsCut())
        return kCutColour;
    if (IsSelected())
        return kSelectedColour;
    return kWhite;
}

// ---- FigureDisplayPanel ----

vnLoadFigureFromDBDialog::FigureDisplayPanel::FigureDisplayPanel(std::unique_ptr<vnRepositoryFigure> figure,
                                                                 wxWindow* grid)
    : RepositoryObjectDisplayPanel(std::move(figure), grid)
{
    // Lists carry their thumbnails encoded: each is decoded as its tile is made.
    object->DecodeImage();
    SetBackgroundColour(kWhite);
    // The label gets the plain name and no final size yet; LayoutContents wraps and sizes it
    // before the grid places the tile.
    nameLabel = new TextLink(3, object->id, object->remoteId, this, object->name);
    GiveTileFont(nameLabel);
}

// Paints from back to front: the coloured plate of a selected or cut tile, the picture's frame,
// the picture, and last the cut mark over them.
void vnLoadFigureFromDBDialog::FigureDisplayPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    const int labelY = nameLabel->GetPosition().y;
    const int labelH = nameLabel->GetSize().y;
    const wxColour state = StateColour();
    if (IsSelected() || IsCut()) {
        const wxBrush remembered = dc.GetBrush();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(state, wxBRUSHSTYLE_SOLID));
        dc.DrawRoundedRectangle(1, 1, client.x - 2, client.y - 2, 5);
        dc.SetBrush(remembered);
    }
    // The label is a window with a background of its own, so it has to follow the plate. This also
    // runs for an ordinary tile, which turns the label white again after a selection ends.
    SetLabelBackground(nameLabel, state);

    constexpr int P = 3;
    dc.SetPen(wxPen(wxColour(100, 100, 100), P, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxWHITE_BRUSH);
    // The frame is widened around the picture's box for the 3 pixel pen. A box at 10, 40 of 100 by
    // 80 gives a frame at 8, 38 of 104 by 87, with a corner radius of 1 from the integer division.
    const TileLayout::Box picture = TileLayout::FigurePictureFrame({client.x, client.y}, labelY, labelH);
    const int frameX = picture.x - P + 1;
    const int frameY = picture.y - P + 1;
    const int frameW = picture.w + P + 1;
    dc.DrawRoundedRectangle(frameX, frameY, frameW, picture.h + 2 * P + 1, P / 2);
    const wxBitmap& image = object->image;
    // The picture is centred in its box: 60 pixels wide in a box of 100, it starts 20 pixels in.
    if (image.IsOk())
        dc.DrawBitmap(image, picture.x + (picture.w - image.GetWidth()) / 2,
                      picture.y + (picture.h - image.GetHeight()) / 2, false);
    if (IsCut()) {
        const wxBitmap& cut = Picture("cut.png");
        if (cut.IsOk())
            dc.DrawBitmap(cut, frameX + frameW - cut.GetWidth() - 5, frameY + 5, false);
    }
}

void vnLoadFigureFromDBDialog::FigureDisplayPanel::OnMouseClick(wxMouseEvent& event)
{
    Dialog* dialog = currentDialog;
    if (dialog == nullptr)
        return;
    // A double click opens the figure in import mode. In a category picker it is swallowed, while
    // a single click still selects.
    if (event.ButtonDClick()) {
        if (dialog->pickMode == 0)
            dialog->OpenFigure(object->id, object->remoteId);
        return;
    }
    Select();
}

void vnLoadFigureFromDBDialog::FigureDisplayPanel::Select()
{
    if (currentDialog != nullptr)
        currentDialog->SelectPanel(this);
}

void vnLoadFigureFromDBDialog::FigureDisplayPanel::LayoutContents()
{
    nameLabel->SetSize(TileLayout::kFigureLabelWidth, nameLabel->GetSize().y);
    // The name is wrapped before the tile is sized, because the label's height goes into the
    // tile's height. A figure without a picture counts as having an image height of 0.
    SetWrappedText(nameLabel, object->name, TileLayout::kFigureLabelWidth);
    const int labelY = nameLabel->GetPosition().y;
    const int labelH = nameLabel->GetSize().y;
    const int imageH = object->image.IsOk() ? object->image.GetHeight() : 0;
    SetSize(TileLayout::kTileWidth, TileLayout::FigureTileHeight(imageH, labelH, labelY));
    nameLabel->Move(TileLayout::kPad, TileLayout::kPad);
}

int vnLoadFigureFromDBDialog::FigureDisplayPanel::GetKind() const
{
    return 1;
}

vnRepositoryFigure* vnLoadFigureFromDBDialog::FigureDisplayPanel::GetFigure() const
{
    // The cast holds because the constructor accepts nothing but a figure. The tile keeps
    // ownership, though ImportCurrentFigure moves the clipboard data out of the figure it gets
    // here.
    return static_cast<vnRepositoryFigure*>(object.get());
}

bool vnLoadFigureFromDBDialog::FigureDisplayPanel::IsSelected() const
{
    return currentDialog != nullptr && currentDialog->selectedFigure != nullptr &&
           currentDialog->selectedFigure == object.get();
}

// ---- CategoryDisplayPanel ----

vnLoadFigureFromDBDialog::CategoryDisplayPanel::CategoryDisplayPanel(
    std::unique_ptr<vnRepositoryCategory> category, wxWindow* grid)
    : RepositoryObjectDisplayPanel(std::move(category), grid)
{
    SetBackgroundColour(kWhite);
    nameLabel = new TextLink(3, object->id, object->remoteId, this,
                             LabelText(static_cast<const vnRepositoryCategory&>(*object)));
    GiveTileFont(nameLabel);
    // A figure's label is sized when its name is wrapped; this one now.
    FitLabel(nameLabel);
}

wxString vnLoadFigureFromDBDialog::CategoryDisplayPanel::LabelText(const vnRepositoryCategory& category)
{
    // Both values mean that there is no count to show, so the name stands alone. A count of 4
    // turns "Angles" into "Angles (4)", and 0 is shown as "(0)".
    if (category.numFigures == -1 || category.numFigures == -2)
        return category.name;
    return category.name + wxString::Format(" (%d)", category.numFigures);
}

void vnLoadFigureFromDBDialog::CategoryDisplayPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    const wxBitmap& cut = Picture("cut.png");
    const int cutW = cut.IsOk() ? cut.GetWidth() : 0;
    if (IsSelected() || IsCut()) {
        wxBrush recoloured = dc.GetBrush();
        recoloured.SetColour(StateColour());
        recoloured.SetStyle(wxBRUSHSTYLE_SOLID);
        const wxBrush remembered = dc.GetBrush();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(recoloured);
        dc.DrawRoundedRectangle(1, 1, client.x - 2, client.y - 2, 5);
        dc.SetBrush(remembered);
        SetLabelBackground(nameLabel, StateColour());
        if (IsCut()) {
            // The label gives way to the cut mark in the top right corner. In a tile 150 wide with
            // a mark of 16, a label from 60 to 140 reaches past 134 and is moved to 54.
            const wxRect label = nameLabel->GetRect();
            if (label.x + label.width > client.x - cutW)
                nameLabel->Move(client.x - cutW - nameLabel->GetClientSize().x, TileLayout::kPad);
            if (cut.IsOk())
                dc.DrawBitmap(cut, client.x - cutW - 1, 0, false);
        }
    } else {
        SetLabelBackground(nameLabel, kWhite);
    }
    const wxBitmap& folder = Picture("folder.png");
    if (folder.IsOk()) {
        // Read after the label may have been moved, since the folder hangs below it. Without the
        // folder picture the tile shows just its name.
        const wxRect label = nameLabel->GetRect();
        dc.DrawBitmap(folder, TileLayout::HalfTrunc(client.x - folder.GetWidth()),
                      label.y + label.height + TileLayout::kGap, false);
    }
}

void vnLoadFigureFromDBDialog::CategoryDisplayPanel::OnMouseClick(wxMouseEvent& event)
{
    Dialog* dialog = currentDialog;
    if (dialog == nullptr)
        return;
    // Unlike a figure, a category opens in pick mode too, since that is how the user moves through
    // the tree. A cut category does not open; a double click on it selects it.
    if (event.ButtonDClick() && dialog->cutPanel != this) {
        dialog->OpenCategory(object->id, object->remoteId);
        return;
    }
    Select();
}

void vnLoadFigureFromDBDialog::CategoryDisplayPanel::Select()
{
    if (currentDialog != nullptr)
        currentDialog->SelectPanel(this);
}

void vnLoadFigureFromDBDialog::CategoryDisplayPanel::LayoutContents()
{
    // A label that fits is left alone. After wrapping, the label is no wider than kTileWidth, so
    // later layouts skip this step. The text is read back from the label because it includes the
    // figure count.
    if (nameLabel->GetSize().x > TileLayout::kTileWidth) {
        const wxString text = nameLabel->GetLabelText();
        nameLabel->SetSize(TileLayout::kTileWidth, 1);
        SetWrappedText(nameLabel, text, TileLayout::kTileWidth);
    }
    const wxBitmap& folder = Picture("folder.png");
    const wxBitmap& cut = Picture("cut.png");
    const TileLayout::Size folderSize =
        folder.IsOk() ? TileLayout::Size{folder.GetWidth(), folder.GetHeight()} : TileLayout::Size{};
    const wxSize label = nameLabel->GetSize();
    // The width of the cut mark is passed in whether or not the tile is cut, so cutting a category
    // does not call for another size.
    const TileLayout::Size size =
        TileLayout::CategoryTileSize({label.x, label.y}, folderSize, cut.IsOk() ? cut.GetWidth() : 0);
    SetSize(size.w, size.h);
    // Centred after SetSize, because the client width must be the new one. The grid centres the
    // label again once it knows the widest tile.
    nameLabel->Move(TileLayout::HalfTrunc(GetClientSize().x - label.x), TileLayout::kPad);
}

int vnLoadFigureFromDBDialog::CategoryDisplayPanel::GetKind() const
{
    return 2;
}

vnRepositoryCategory* vnLoadFigureFromDBDialog::CategoryDisplayPanel::GetCategory() const
{
    return static_cast<vnRepositoryCategory*>(object.get());
}

bool vnLoadFigureFromDBDialog::CategoryDisplayPanel::IsSelected() const
{
    return currentDialog != nullptr && currentDialog->selectedCategory != nullptr &&
           currentDialog->selectedCategory == object.get();
}

// ---- FigureDetailDisplayPanel ----

vnLoadFigureFromDBDialog::FigureDetailDisplayPanel::FigureDetailDisplayPanel(
    std::unique_ptr<vnRepositoryFigure> figure, wxWindow* grid)
    : FigureDisplayPanel(std::move(figure), grid)
{
    // Its name is centred by its width before anything else sizes it.
    FitLabel(nameLabel);
    // Both texts start empty; LayoutContents fills, wraps and places them. They are plain labels,
    // so a click on them does not act as a link.
    headerText =
        new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    footerText =
        new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

void vnLoadFigureFromDBDialog::FigureDetailDisplayPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxBitmap& image = object->image;
    if (!image.IsOk())
        return;
    // The picture's place is read from the header label, so it is right once LayoutContents has
    // placed and sized the header.
    const wxRect header = headerText->GetRect();
    dc.DrawBitmap(image, (GetClientSize().x - image.GetWidth()) / 2,
                  header.y + header.height + TileLayout::kGap, false);
}

void vnLoadFigureFromDBDialog::FigureDetailDisplayPanel::OnMouseClick(wxMouseEvent& event)
{
    // A single click does nothing here. A double click starts the import, which refuses by itself
    // in a category picker and may end the dialog.
    if (currentDialog != nullptr && event.ButtonDClick())
        currentDialog->ImportCurrentFigure();
}

// Overrides the figure tile's Select, so the detail page does not become the dialog's selection;
// IsSelected below answers to match.
void vnLoadFigureFromDBDialog::FigureDetailDisplayPanel::Select() {}

void vnLoadFigureFromDBDialog::FigureDetailDisplayPanel::LayoutContents()
{
    const auto* figure = static_cast<const vnRepositoryFigure*>(object.get());
    // The grid's client width and the label's current width decide the tile's width, the label's
    // place and the wrap widths. A labelWrap of 0 leaves the name as it is.
    const TileLayout::DetailLayout layout =
        TileLayout::LayoutDetail(GetParent()->GetClientSize().x, nameLabel->GetSize().x);
    if (layout.labelWrap > 0)
        SetWrappedText(nameLabel, figure->name, layout.labelWrap);
    nameLabel->Move(layout.labelX, TileLayout::kPad);

    SetWrappedText(headerText, figure->header, layout.wrapWidth);
    SetWrappedText(footerText, figure->footer, layout.wrapWidth);
    // The rows are worked out from measured heights, so the name must be moved and all three texts
    // wrapped before this point. Moving the texts first would stack them by old heights.
    const wxRect label = nameLabel->GetRect();
    const int imageH = figure->image.IsOk() ? figure->image.GetHeight() : 0;
    const TileLayout::DetailRows rows = TileLayout::DetailTileRows(
        label.y, label.height, headerText->GetSize().y, imageH, footerText->GetSize().y);
    headerText->Move(0, rows.headerY);
    footerText->Move(0, rows.footerY);
    SetSize(layout.width, rows.height);
}

int vnLoadFigureFromDBDialog::FigureDetailDisplayPanel::GetKind() const
{
    return 3;
}

bool vnLoadFigureFromDBDialog::FigureDetailDisplayPanel::IsSelected() const
{
    return false;
}
