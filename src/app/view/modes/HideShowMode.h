#pragma once
// Toggling items hidden (kind 22): while it is current hidden items can be
// picked too; the item under the pointer is marked (selection colour when it
// is shown, kind 20 when hidden) and a left press hides a shown item or shows
// a hidden one together with its parents. Entering and leaving the mode has
// every envelope trace itself again.

#include <wx/cursor.h>

#include "doc/items/vnItem.h"
#include "view/modes/vnDrawViewMode.h"

class vnDrawView::HideShowMode : public vnDrawView::Mode
{
public:
    static constexpr int kKind = 22;

    explicit HideShowMode(vnDrawView* view);
    ~HideShowMode() override;

    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() const override;
    int GetKind() const override { return kKind; }
    const wxCursor* GetCursor() const override { return &m_cursor; }

private:
    void ToggleHidden(const vnItemRef& item);
    void InvalidateEnvelopes();

    vnDrawView* m_view;
    wxCursor m_cursor;
};
