// The selection, deletion and visibility commands, the drawing's context menu and a
// drawing context on the canvas outside the paint pass.

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnDisplayPropertiesMenuManager.h"
#include "dialogs/vnOutputWindow.h"
#include "doc/vnDoc.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/modes/EditMode.h"
#include "view/modes/SelectMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"
#include "wxext/MenuUtilities.h"

namespace {

// Codes looked for in the three fields of SelectionInfo. Either of them in any field makes
// SelectionHoldsAxis true, which blocks deleting and disables hiding.
constexpr int kAxisInSelection = 39;
constexpr int kTwoAxesSelected = 38;

// One replacement popup shared by all views. As a local static it is created on first use, so it
// does not depend on the order in which globals are initialized.
vnDrawView::MenuPopup& MenuPopupStore()
{
    static vnDrawView::MenuPopup popup;
    return popup;
}

// The position of the item in the menu, or the item count when it is absent.
size_t PositionOf(const wxMenu& menu, int id)
{
    // Looks only at the menu's own entries, not inside submenus. Returning the count for an absent
    // item gives the position just past the end, so inserting there appends.
    const size_t count = menu.GetMenuItemCount();
    for (size_t i = 0; i < count; ++i)
        if (menu.FindItemByPosition(i)->GetId() == id)
            return i;
    return count;
}

// Whether an axis is among the selected items.
bool SelectionHoldsAxis(vnDoc& doc)
{
    const vnDoc::SelectionInfo info = doc.GetSelectionInfo();
    for (const int code : {info.first, info.second, info.third})
        if (code == kAxisInSelection || code == kTwoAxesSelected)
            return true;
    return false;
}

} // namespace

// Leaves the current mode in place and only tells it that the selection has gone. It does not
// update the views, unlike the command handler OnClearSelection.
void vnDrawView::ClearSelection()
{
    if (vnDoc* doc = GetDoc())
        doc->ClearSelection();
    if (const ModePtr mode = GetMode())
        mode->OnSelectionCleared();
}

void vnDrawView::OnSelectAll(wxCommandEvent& event)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    // A text box on the drawing takes it for its own text.
    if (const ModePtr mode = GetMode(); mode && mode->OnSelectAll(event))
        return;
    // Select mode is set before the items are selected, so the new selection is made with that
    // mode active. SelectionChanged and the update of the views come after the selection is
    // complete.
    SetMode(std::make_shared<SelectMode>(this));
    doc->SelectAll();
    doc->SelectionChanged();
    doc->UpdateAllViews();
}

// Besides emptying the selection, this replaces whatever mode was active with a new select mode.
void vnDrawView::OnClearSelection(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    SetMode(std::make_shared<SelectMode>(this));
    doc->ClearSelection();
    doc->SelectionChanged();
    doc->UpdateAllViews();
}

// The active mode is asked first and may use the command for itself; only if it declines does the
// selection go. The conflict lock stops both.
void vnDrawView::OnEditDelete(wxCommandEvent& event)
{
    vnDoc* doc = GetDoc();
    if (!doc || m_conflictLock)
        return;
    if (const ModePtr mode = GetMode(); mode && mode->OnDelete(event))
        return;
    // An axis blocks the whole deletion, not just its own: with a point and an axis selected,
    // neither is deleted.
    if (doc->GetSelectionCount() == 0 || SelectionHoldsAxis(*doc))
        return;
    doc->DeleteSelectedItems();
    if (const ModePtr mode = GetMode())
        mode->OnSelectionCleared();
    doc->UpdateAllViews();
}

// Follows the conditions of OnEditDelete, so the two should be changed together. In EditMode the
// command is enabled even with nothing selected, because there the mode is asked first.
void vnDrawView::OnUpdateDelete(wxUpdateUIEvent& event)
{
    vnDoc* doc = GetDoc();
    bool enable = false;
    if (doc && !m_conflictLock) {
        if (dynamic_cast<const EditMode*>(GetMode().get()))
            enable = true;
        else
            enable = doc->GetSelectionCount() > 0 && !SelectionHoldsAxis(*doc);
    }
    event.Enable(enable);
}

void vnDrawView::OnHide(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (doc && doc->ShowSelectedItems(true) && m_canvas)
        m_canvas->Refresh(false);
}

void vnDrawView::OnUpdateHide(wxUpdateUIEvent& event)
{
    vnDoc* doc = GetDoc();
    if (!doc) {
        event.Enable(false);
        return;
    }
    event.Enable(!SelectionHoldsAxis(*doc) && doc->GetSelectionCount() > 0);
}

void vnDrawView::OnShowHidden(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (doc && doc->ShowHiddenItems() && m_canvas)
        m_canvas->Refresh(false);
}

void vnDrawView::OnUpdateShowHidden(wxUpdateUIEvent& event)
{
    vnDoc* doc = GetDoc();
    event.Enable(doc && doc->CountHiddenItems() > 0);
}

// Enabled only when the selected items share one display kind, since the properties dialog applies
// a single record to them. Kinds 5, 5 and 7 disable the command.
void vnDrawView::OnUpdateProperties(wxUpdateUIEvent& event)
{
    vnDoc* doc = GetDoc();
    bool enable = false;
    if (!m_conflictLock && doc) {
        vnItemRefList selection;
        doc->GetSelection(selection);
        // -1 means that no live item has been seen yet; the first one sets the kind that the rest
        // must match.
        int kind = -1;
        enable = !selection.empty();
        for (const vnItemRef& ref : selection) {
            const vnItemPtr item = ref.lock();
            if (!item)
                continue;
            if (kind == -1)
                kind = item->GetDisplayKind();
            else if (item->GetDisplayKind() != kind)
                enable = false;
        }
    }
    event.Enable(enable);
}

// ---- Context menu ----

void vnDrawView::SetMenuPopup(MenuPopup popup)
{
    // Takes effect for every view, because the store is shared. An empty function brings back the
    // window's own popup.
    MenuPopupStore() = std::move(popup);
}

void vnDrawView::OnContextMenu(wxContextMenuEvent& event)
{
    // Outside the selection mode, or while a constraint conflict is being
    // resolved, the event is consumed silently.
    if (GetModeKind() != 0 || m_conflictInProgress || !m_canvas)
        return;
    wxPoint at = event.GetPosition();
    // wxWidgets reports the default position when the menu was asked for from the keyboard. The
    // canvas's top left corner stands in for the mouse then.
    if (at == wxDefaultPosition)
        at = m_canvas->ClientToScreen(wxPoint(0, 0));
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    // Skipping passes the event on to other handlers when no menu could be shown.
    if (!ShowContextMenu(window ? window : m_canvas.get(), at))
        event.Skip();
}

// Loads the menu from the resources and fits it to the selection: entries are added first, then
// those that would stay disabled are removed, and separators are tidied last. The caller owns the
// result, which is null without a document or when the resource cannot be loaded.
std::unique_ptr<wxMenu> vnDrawView::BuildContextMenu()
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return nullptr;
    const vnDoc::SelectionInfo info = doc->GetSelectionInfo();
    // Code 1 in any of the three fields picks the menu for no selection, which gets the document's
    // title and none of the changes below.
    if (info.first == 1 || info.second == 1 || info.third == 1) {
        std::unique_ptr<wxMenu> menu(wxXmlResource::Get()->LoadMenu("CONTEXT_MENU_SELECTION_NONE"));
        if (menu)
            menu->SetTitle(doc->GetTitle());
        return menu;
    }
    std::unique_ptr<wxMenu> menu(wxXmlResource::Get()->LoadMenu("CONTEXT_MENU_SELECTION"));
    if (!menu)
        return nullptr;
    AddConvertMenuItems(menu.get());
    vnItemRefList selection;
    doc->GetSelection(selection);
    if (!selection.empty())
        InsertPropertiesMenu(menu.get(), selection);

    bool removed = false;
    // Items that stay disabled for this selection go.
    const auto dropIfDisabled = [&](int id, void (vnDrawView::*update)(wxUpdateUIEvent&)) {
        // Runs the command's own update handler on an event made up for the purpose. It starts
        // disabled, so an entry survives only if the handler enables it.
        wxUpdateUIEvent probe(id);
        probe.Enable(false);
        (this->*update)(probe);
        if (probe.GetEnabled() || !menu->FindChildItem(id))
            return;
        menu->Destroy(id);
        removed = true;
    };
    dropIfDisabled(XRCID("SEND_TO_MATHEMATICA"), &vnDrawView::OnUpdateCopyAs);
    dropIfDisabled(XRCID("EDIT_CURVE_DOMAIN"), &vnDrawView::OnUpdateCurveDomain);
    // These submenus have no update handler to probe; IsSubmenuEnabled judges each one instead.
    for (const char* submenu : {"CONSTRAIN_MENU", "CONSTRUCT_MENU", "CALCULATE_MENU"}) {
        const int id = XRCID(submenu);
        if (!menu->FindChildItem(id) || IsSubmenuEnabled(menu.get(), id))
            continue;
        menu->Destroy(id);
        removed = true;
    }
    // Removing entries can leave separators next to each other or at an end; an untouched menu
    // needs no such pass.
    if (removed)
        RemoveRedundantSeparators(menu.get());
    return menu;
}

// Returns false when the window is not a panel or no menu can be built, and OnContextMenu then
// skips the event.
bool vnDrawView::ShowContextMenu(wxWindow* window, const wxPoint& screenPosition)
{
    if (!window || !dynamic_cast<wxPanel*>(window) || !GetDoc())
        return false;
    const std::unique_ptr<wxMenu> menu = BuildContextMenu();
    if (!menu)
        return false;
    const wxPoint client = window->ScreenToClient(screenPosition);
    // The replacement popup receives the menu by reference and must not keep it, because the menu
    // is destroyed when this method returns. Both ways take client coordinates.
    if (MenuPopupStore())
        MenuPopupStore()(window, *menu, client);
    else
        window->PopupMenu(menu.get(), client);
    return true;
}

void vnDrawView::InsertPropertiesMenu(wxMenu* menu, const vnItemRefList& selection)
{
    if (!menu || !m_menuManager)
        return;
    // The new menus go in at the position of the properties entry, or at the end of the menu if
    // there is no such entry.
    m_menuManager->AddPropertiesMenus(menu, PositionOf(*menu, XRCID("EDIT_PROPERTIES")), selection);
}

// Gives a drawing context for use outside painting, or null without a canvas. The clip flag has an
// effect only together with useZoom: with useZoom false and clip true, no visible rectangle is
// set.
std::shared_ptr<vqDC> vnDrawView::CreateCanvasDC(bool useZoom, bool clip)
{
    if (!m_canvas)
        return nullptr;
    auto client = std::make_shared<wxClientDC>(m_canvas.get());
    std::shared_ptr<vqDC> dc = m_canvas->MakeSharedDC(client, false, false);
    if (useZoom && clip)
        if (const vnZoom* zoom = GetZoom())
            dc->SetVisibleRect(zoom->ToPixelRect(zoom->GetRegion()));
    return dc;
}

void vnDrawView::RefreshOutputWindow()
{
    if (m_outputWindow)
        m_outputWindow->RefreshTabImages();
}

void vnDrawView::ShowItemOutputPages(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    if (!locked || !m_outputWindow)
        return;
    // Selects one page for each result, in index order; an item without results leaves the output
    // window as it is.
    for (int i = 0; i < locked->GetResultCount(); ++i)
        m_outputWindow->SelectMeasurement(item, i);
}
