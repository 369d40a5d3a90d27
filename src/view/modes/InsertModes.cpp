/*
 * Gives each box-placing tool its cursor and status text. The picture, plot, table and expression
 * tools derive from the text tool and pass their own cursor number to its protected constructor,
 * which looks the cursor up once and keeps it in the mode.
 */
#include "view/modes/InsertModes.h"

#include <wx/intl.h>

#include "draw/CursorSet.h"

namespace {

// Numbers of the program's cursor set.
constexpr int kExpressionCursor = 4;
constexpr int kPictureCursor = 5;
constexpr int kPlotCursor = 6;
constexpr int kTableCursor = 8;
constexpr int kTextCursor = 9;

} // namespace

vnDrawView::TextMode::TextMode(vnDrawView* view) : TextMode(view, kTextCursor) {}

vnDrawView::TextMode::TextMode(vnDrawView* view, int cursor)
    : m_view(view), m_cursor(GetCursorSet().Get(cursor))
{
}

wxString vnDrawView::TextMode::GetStatusText() const
{
    return wxGetTranslation("Inserting Text");
}

vnDrawView::PictureMode::PictureMode(vnDrawView* view) : TextMode(view, kPictureCursor) {}

wxString vnDrawView::PictureMode::GetStatusText() const
{
    return wxGetTranslation("Inserting Picture");
}

vnDrawView::PlotMode::PlotMode(vnDrawView* view) : TextMode(view, kPlotCursor) {}

wxString vnDrawView::PlotMode::GetStatusText() const
{
    return wxGetTranslation("Inserting Plot");
}

vnDrawView::TableMode::TableMode(vnDrawView* view) : TextMode(view, kTableCursor) {}

wxString vnDrawView::TableMode::GetStatusText() const
{
    return wxGetTranslation("Inserting Table");
}

// The flag changes only the reported kind, 25 when set and 24 otherwise; cursor and status text
// are the same for both.
vnDrawView::ExpressionMode::ExpressionMode(vnDrawView* view, bool annotation)
    : TextMode(view, kExpressionCursor), m_annotation(annotation)
{
}

wxString vnDrawView::ExpressionMode::GetStatusText() const
{
    return wxGetTranslation("Inserting Expressions");
}
