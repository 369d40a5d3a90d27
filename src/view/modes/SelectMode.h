#pragma once
// The selection mode, the mode a drawing view is in most of the time. This
// holds its identity (kind, status text, cursor); clicking, rubber-banding
// and dragging come with the selection tools.

#include "view/modes/vnDrawViewMode.h"

class vnDrawView::SelectMode : public vnDrawView::Mode
{
public:
    explicit SelectMode(vnDrawView* view) : m_view(view) {}

    static constexpr int kKind = 0;
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;

protected:
    vnDrawView* m_view;
};
