// The import dialog's top bar (Back, Home, the search field, Go, the hidden
// editing buttons, the reconnect button and the breadcrumb trail) and bottom
// bar (Cancel, Select, Select & Keep and the progress gauge).

#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <iterator>
#include <vector>

namespace {

const wxColour kBarColour(220, 220, 220);
const wxColour kTrailColour(70, 70, 200);
constexpr size_t kCrumbMaxLength = 13;
constexpr size_t kCrumbKeptLength = 10;

// The cast is unchecked, so pass only a window whose direct parent is the dialog. The trail sits
// one level deeper, which is why LayoutCrumbs passes its parent bar here and not itself.
vnLoadFigureFromDBDialog* OwnerOf(wxWindow* bar)
{
    return static_cast<vnLoadFigureFromDBDialog*>(bar->GetParent());
}

// Uses wxWidgets' two-step creation, the default constructor first and Create later, because only
// that leaves room to hide the window before it exists on screen.
wxBitmapButton* PictureButton(wxWindow* parent, int id, const char* picture, const wxString& tip, bool show)
{
    auto* button = new wxBitmapButton;
    if (!show)
        button->Hide(); // created hidden, never flashing up
    button->Create(parent, id, vnLoadFigureFromDBDialog::Picture(picture), wxDefaultPosition, wxDefaultSize,
                   wxBU_AUTODRAW, wxDefaultValidator, "button");
    button->SetToolTip(tip);
    return button;
}

wxButton* PushButton(wxWindow* parent, int id, const wxString& label)
{
    auto* button = new wxButton(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    // Plain text: the "&" of "Select & Keep" is shown, not taken as a mnemonic.
    button->SetLabelText(label);
    return button;
}

void SetUnderlined(wxWindow* link, bool underlined)
{
    // GetFont answers a copy, so changing it has no effect on the link until SetFont hands it
    // back.
    wxFont font = link->GetFont();
    font.SetUnderlined(underlined);
    link->SetFont(font);
}

} // namespace

// ---- TopPanel ----

vnLoadFigureFromDBDialog::TopPanel::TopPanel(wxWindow* dialog)
    : wxWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "panel")
{
    SetBackgroundColour(kBarColour);
}

// Must run before Layout, LayoutRightButtons or any crumb is pushed, as those use the button
// pointers without a null check.
void vnLoadFigureFromDBDialog::TopPanel::CreateControls()
{
    backButton = PictureButton(this, kBackId, "folder_up.png", _("Back"), true);
    homeButton = PictureButton(this, kHomeId, "home.png", _("Home"), true);
    addCategoryButton = PictureButton(this, kAddCategoryId, "folder_new.png", _("Add Category"), false);
    deleteButton = PictureButton(this, kDeleteId, "delete.png", _("Delete"), false);
    cutButton = PictureButton(this, kCutId, "cut.png", _("Cut"), false);
    pasteButton = PictureButton(this, kPasteId, "paste.png", _("Paste"), false);
    renameButton = PictureButton(this, kRenameId, "edit.png", _("Rename"), false);
    // Starts visible when an earlier dialog already found the service unreachable, since
    // serviceReachable is static and outlives the dialog.
    reconnectButton =
        PictureButton(this, kReconnectId, "refresh.png", _("Attempt to Reconnect"), !serviceReachable);
    // Without wxTE_PROCESS_ENTER the field would not send a text-enter event when Enter is
    // pressed.
    searchText = new wxTextCtrl(this, kSearchTextId, _("Search"), wxDefaultPosition, wxDefaultSize,
                                wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    goButton =
        new wxButton(this, kGoId, _("Go"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    trail = new BreadcrumbDisplay(this);
}

// The order matters: the bar takes its new width before the right-hand buttons are placed by its
// client width, and Go is moved before the trail measures the room left beside it.
bool vnLoadFigureFromDBDialog::TopPanel::Layout()
{
    const int width = GetParent()->GetClientSize().x;
    SetSize(0, 0, width, TileLayout::kTopBarHeight);
    auto size = [](const wxWindow* w) { return TileLayout::Size{w->GetSize().x, w->GetSize().y}; };
    const TileLayout::TopBarLayout layout =
        TileLayout::LayoutTopBar(size(backButton), size(homeButton), size(searchText), size(goButton));
    backButton->Move(layout.back.x, layout.back.y);
    homeButton->Move(layout.home.x, layout.home.y);
    searchText->Move(layout.search.x, layout.search.y);
    goButton->Move(layout.go.x, layout.go.y);
    LayoutRightButtons();
    // Sets the trail's size, which the lines below read to find its position; moving it first
    // would use the size of the previous crumbs.
    trail->LayoutCrumbs();
    const wxSize trailSize = trail->GetSize();
    // GetRight is the last pixel inside the button, so 1 is added to get the first free one: a Go
    // button at x 300 and 75 wide has its right at 374, and 375 is passed.
    const TileLayout::Point at =
        TileLayout::TrailPosition(width, {trailSize.x, trailSize.y}, goButton->GetRect().GetRight() + 1);
    trail->Move(at.x, at.y);
    return true;
}

void vnLoadFigureFromDBDialog::TopPanel::LayoutRightButtons()
{
    // Centres the buttons vertically by the height of Home, taken as the measure for the whole
    // row. A bar 40 high with a button 30 high gives a margin of 5, and the buttons go to y 4.
    const int margin = (TileLayout::kTopBarHeight - homeButton->GetSize().y) / 2;
    wxBitmapButton* const order[] = {renameButton, pasteButton,       cutButton,
                                     deleteButton, addCategoryButton, reconnectButton};
    // A hidden button is entered as -1 instead of being left out, so that widths and xs keep the
    // same indexes as order.
    std::vector<int> widths;
    for (const wxBitmapButton* button : order)
        widths.push_back(button->IsShown() ? button->GetSize().x : -1);
    const std::vector<int> xs = TileLayout::LayoutRightButtons(GetClientSize().x, margin, widths);
    for (size_t i = 0; i < std::size(order); ++i) {
        if (order[i]->IsShown())
            order[i]->Move(xs[i], margin - 1);
    }
}

void vnLoadFigureFromDBDialog::TopPanel::LayoutRightButtons(int)
{
    LayoutRightButtons();
}

// ---- BottomPanel ----

vnLoadFigureFromDBDialog::BottomPanel::BottomPanel(wxWindow* dialog)
    : wxWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, "panel")
{
    SetBackgroundColour(kBarColour);
}

void vnLoadFigureFromDBDialog::BottomPanel::CreateControls()
{
    selectButton = PushButton(this, kSelectId, _("Import"));
    selectButton->SetLabelText(_("Select"));
    selectAndKeepButton = PushButton(this, kSelectAndKeepId, _("Select & Keep"));
    cancelButton = PushButton(this, wxID_CANCEL, _("Cancel"));
    // Reads the mode through the dialog's online repository, so that repository must exist before
    // the controls are created.
    const bool skerry = OwnerOf(this)->IsSkerryMode();
    gauge = new wxGauge;
    if (!skerry)
        gauge->Hide();
    gauge->Create(this, wxID_ANY, 100, wxDefaultPosition, wxSize(200, 20), wxGA_HORIZONTAL,
                  wxDefaultValidator, "gauge");
}

// Measures the dialog's client area, not the bar's own, so the dialog must already have its new
// size. The bar is then pinned to the bottom edge across the full width.
bool vnLoadFigureFromDBDialog::BottomPanel::Layout()
{
    const wxSize dialog = GetParent()->GetClientSize();
    SetSize(0, dialog.y - TileLayout::kBottomBarHeight, dialog.x, TileLayout::kBottomBarHeight);
    auto size = [](const wxWindow* w) { return TileLayout::Size{w->GetSize().x, w->GetSize().y}; };
    // Cancel's size is not passed: its position follows from the other controls. The gauge's size
    // always is, but its position is used in online mode alone.
    const TileLayout::BottomBarLayout layout =
        TileLayout::LayoutBottomBar(dialog.x, size(selectButton), size(selectAndKeepButton), size(gauge));
    selectButton->Move(layout.select.x, layout.select.y);
    cancelButton->Move(layout.cancel.x, layout.cancel.y);
    selectAndKeepButton->Move(layout.keep.x, layout.keep.y);
    if (OwnerOf(this)->IsSkerryMode())
        gauge->Move(layout.gauge.x, layout.gauge.y);
    return true;
}

// ---- BreadcrumbDisplay ----

vnLoadFigureFromDBDialog::BreadcrumbDisplay::BreadcrumbDisplay(wxWindow* topBar)
    : wxWindow(topBar, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel")
{
    SetForegroundColour(kTrailColour);
}

// The limit and the cut agree: 10 kept characters and three dots make 13, so a shortened crumb is
// never wider in characters than an uncut one. "Quadrilaterals", with 14, becomes "Quadrilate...".
wxString vnLoadFigureFromDBDialog::BreadcrumbDisplay::CrumbText(const wxString& text)
{
    if (text.length() <= kCrumbMaxLength)
        return text;
    return text.Left(kCrumbKeptLength) + "...";
}

// Keeps links and leftKinds the same length and separators one shorter. The given leftKind is only
// stored for now; it takes effect when a further crumb is pushed. Pushing "Home" with leftKind 2
// and then "Angles" gives Home kind 2 and an underline, adds one ">", and leaves Angles inert.
void vnLoadFigureFromDBDialog::BreadcrumbDisplay::Push(const wxString& text, int leftKind, int localId,
                                                       int remoteId)
{
    if (!links.empty()) {
        TextLink* last = links.back();
        SetUnderlined(last, true);
        if (!leftKinds.empty())
            last->kind = leftKinds.back();
        auto* separator =
            new wxStaticText(this, wxID_ANY, ">", wxDefaultPosition, wxDefaultSize, 0, "staticText");
        separator->SetForegroundColour(kTrailColour);
        separators.push_back(separator);
    }
    leftKinds.push_back(leftKind);
    // Created with kind 3, because the last crumb stands for the page already shown and clicking
    // it must do nothing.
    auto* link = new TextLink(3, localId, remoteId, this, CrumbText(text));
    link->SetForegroundColour(kTrailColour);
    links.push_back(link);
    LayoutCrumbs();
}

// Reverses Push: three crumbs with two separators become two with one. Removing the only crumb
// leaves all the lists empty, and a call on an empty trail removes nothing.
void vnLoadFigureFromDBDialog::BreadcrumbDisplay::Pop()
{
    if (!links.empty()) {
        links.back()->Destroy();
        links.pop_back();
        if (!leftKinds.empty())
            leftKinds.pop_back();
        if (!links.empty()) {
            SetUnderlined(links.back(), false);
            // The new last crumb turns inert, while its own entry stays at the end of leftKinds so
            // that the next Push can make it a link again.
            links.back()->kind = 3;
        }
    }
    if (!separators.empty()) {
        separators.back()->Destroy();
        separators.pop_back();
    }
    LayoutCrumbs();
}

// Places the crumbs inside the trail and sizes the trail to fit them; where the trail itself
// stands in the bar is decided by TopPanel::Layout. The parent must be a TopPanel whose Go button
// exists.
void vnLoadFigureFromDBDialog::BreadcrumbDisplay::LayoutCrumbs()
{
    auto* topBar = static_cast<TopPanel*>(GetParent());
    vnLoadFigureFromDBDialog* dialog = OwnerOf(topBar);
    const wxRect go = topBar->goButton->GetRect();
    const int available =
        TileLayout::TrailAvailableWidth(dialog->IsSkerryMode(), dialog->GetClientSize().x, go.x, go.width);
    std::vector<TileLayout::Size> crumbs;
    crumbs.reserve(links.size());
    for (const TextLink* link : links)
        crumbs.push_back({link->GetSize().x, link->GetSize().y});
    std::vector<TileLayout::Size> marks;
    marks.reserve(separators.size());
    for (const wxStaticText* separator : separators)
        marks.push_back({separator->GetSize().x, separator->GetSize().y});
    // The first loop below indexes the answer by link, so it must hold a position for every crumb.
    // The second runs over the answered separators, which must not outnumber the windows.
    const TileLayout::TrailLayout layout = TileLayout::LayoutTrail(available, crumbs, marks);
    for (size_t i = 0; i < links.size(); ++i)
        links[i]->Move(layout.crumbs[i].x, layout.crumbs[i].y);
    for (size_t i = 0; i < layout.separators.size(); ++i)
        separators[i]->Move(layout.separators[i].x, layout.separators[i].y);
    SetSize(layout.size.w, layout.size.h);
}
