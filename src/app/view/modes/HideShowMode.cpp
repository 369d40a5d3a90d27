/*
 * Toggles items between shown and hidden by a click, and highlights the item under the pointer
 * according to its present state. A left press on a picked item goes to ToggleHidden; other mouse
 * events only update the highlight. Both paths decide through IsShownItem, so the highlight agrees
 * with what a click will do.
 */
#include "view/modes/HideShowMode.h"

#include <wx/event.h>
#include <wx/intl.h>

#include "doc/items/vnLocus.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemLookup.h"
#include "draw/CursorSet.h"
#include "view/images/vnItemImage.h"

namespace {

constexpr int kHideShowCursor = 12;
constexpr int kPickRadius = 2;
// Highlights of the item under the pointer: shown, hidden.
constexpr int kShownHighlight = 7;
constexpr int kHiddenHighlight = 20;

// An item that fails either test counts as hidden, so a click on it asks for it to be shown.
bool IsShownItem(vnItem& item, const vnItem::ItemLookup& lookup)
{
    return item.IsShown(lookup, false) && IsItemVisible(item);
}

} // namespace

vnDrawView::HideShowMode::HideShowMode(vnDrawView* view)
    : m_view(view), m_cursor(GetCursorSet().Get(kHideShowCursor))
{
    InvalidateEnvelopes();
}

vnDrawView::HideShowMode::~HideShowMode()
{
    InvalidateEnvelopes();
}

void vnDrawView::HideShowMode::InvalidateEnvelopes()
{
    if (vnDoc* doc = m_view ? m_view->GetDoc() : nullptr)
        doc->InvalidateEnvelopes(true);
}

wxString vnDrawView::HideShowMode::GetStatusText() const
{
    return wxGetTranslation("Toggling Hidden");
}

void vnDrawView::HideShowMode::OnMouseEvent(wxMouseEvent& event)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc || !m_view->GetZoom())
        return;
    const wxPoint pointer = event.GetPosition();
    m_view->ShowPointerPosition(pointer);
    // Hidden items must be pickable too, or they could not be brought back.
    const std::shared_ptr<vnItemTarget> target = m_view->PickItemTarget(pointer, kPickRadius, kPickHidden);
    if (!target) {
        doc->ClearSelection();
        return;
    }
    if (event.LeftDown()) {
        ToggleHidden(target->item);
        return;
    }
    doc->ClearSelection();
    // The target holds only a weak reference, so the item may be gone.
    if (const vnItemPtr item = target->item.lock()) {
        const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
        item->highlightKind = IsShownItem(*item, *lookup) ? kShownHighlight : kHiddenHighlight;
    }
}

void vnDrawView::HideShowMode::ToggleHidden(const vnItemRef& item)
{
    vnDoc* doc = m_view->GetDoc();
    if (const vnItemPtr locked = item.lock()) {
        const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
        // Read before ShowItem changes the state, because the parents' step below depends on the
        // old one.
        const bool visible = IsShownItem(*locked, *lookup);
        // The second argument works as "hide": a shown item passes true, a hidden one false.
        doc->ShowItem(item, visible);
        // A hidden item comes back with what it was built from.
        if (!visible)
            for (const vnItemRef& parent : locked->GetParentItems(*lookup))
                doc->ShowItem(parent, false);
        if (auto* envelope = dynamic_cast<vnEnvelope*>(locked.get()))
            envelope->NotifyListeners(item);
    }
    m_view->OnUpdate(nullptr);
}
