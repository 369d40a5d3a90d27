#include "view/modes/TemporaryModes.h"

#include <wx/event.h>
#include <wx/intl.h>

#include "draw/CursorSet.h"
#include "view/modes/SelectMode.h"

namespace {

// Numbers of the program's cursor set.
constexpr int kCopyMarqueeCursor = 11;

} // namespace

vnDrawView::CopyMarqueeMode::CopyMarqueeMode(vnDrawView* view, bool copy, bool first, bool second,
                                             const wxRect& rect)
    : m_view(view), m_copy(copy), m_first(first), m_second(second), m_rect(rect),
      m_cursor(GetCursorSet().Get(kCopyMarqueeCursor))
{
}

wxString vnDrawView::CopyMarqueeMode::GetStatusText() const
{
    return wxGetTranslation("Create Region to Copy");
}

void vnDrawView::DragFromOutsideMode::OnMouseEvent(wxMouseEvent& event)
{
    if (!event.LeftIsDown() && m_view && m_view->GetMode().get() == this)
        m_view->PopMode();
}

vnDrawView::ResolveConstraintConflictMode::ResolveConstraintConflictMode(
    vnDrawView* view, std::shared_ptr<vnDocConstraintAddedReport> conflict)
    : m_view(view), m_conflict(std::move(conflict))
{
}

vnDrawView::ResolveConstraintConflictMode::~ResolveConstraintConflictMode()
{
    if (m_view)
        m_view->SetConflictInProgress(false);
}

wxString vnDrawView::ResolveConstraintConflictMode::GetStatusText() const
{
    return wxGetTranslation("Resolving Constraint Conflicts");
}

void vnDrawView::ResolveConstraintConflictMode::Activate()
{
    if (m_view)
        m_view->SetConflictDisplay(true);
}

void vnDrawView::ResolveConstraintConflictMode::Deactivate()
{
    if (m_view)
        m_view->SetConflictDisplay(false);
}

void vnDrawView::ResolveConstraintConflictMode::Cancel()
{
    if (!m_view)
        return;
    vnDrawView* view = m_view;
    view->SetConflictLock(false);
    view->SetMode(std::make_shared<SelectMode>(view));
}
