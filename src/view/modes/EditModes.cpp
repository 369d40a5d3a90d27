#include "view/modes/EditModes.h"

#include <wx/event.h>

#include "draw/CursorSet.h"
#include "view/images/vnItemImage.h"

namespace {

// Numbers of the program's cursor set.
constexpr int kEditCursor = 2;
constexpr int kEditSymbolicCursor = 3;

} // namespace

vnDrawView::EditMode::EditMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool flag,
                               int cursor)
    : m_view(view), m_request(std::move(request)), m_flag(flag), m_cursor(GetCursorSet().Get(cursor))
{
    if (m_request)
        m_text = m_request->text;
}

void vnDrawView::EditMode::OnChar(wxKeyEvent& event)
{
    const wxChar c = event.GetUnicodeKey();
    if (c == WXK_NONE || c < 32)
        return;
    m_text.push_back(static_cast<wchar_t>(c));
    event.Skip(false);
}

vnDrawView::EditExpressionMode::EditExpressionMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                                   bool flag)
    : EditMode(view, std::move(request), flag, kEditSymbolicCursor)
{
}

vnDrawView::EditLabelMode::EditLabelMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request, bool flag)
    : EditMode(view, std::move(request), flag, kEditCursor)
{
}

vnDrawView::EditSymbolicMode::EditSymbolicMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                               bool flag)
    : EditMode(view, std::move(request), flag, kEditSymbolicCursor)
{
}

vnDrawView::EditAnnotationMode::EditAnnotationMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                                   bool flag)
    : EditMode(view, std::move(request), flag, kEditSymbolicCursor)
{
}

vnDrawView::EditOutputNameMode::EditOutputNameMode(vnDrawView* view, std::shared_ptr<vnEditRequest> request,
                                                   bool flag)
    : EditMode(view, std::move(request), flag, kEditSymbolicCursor)
{
}
